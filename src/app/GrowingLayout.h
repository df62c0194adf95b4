#pragma once

#include <QSize>

#include <initializer_list>

class QWidget;

// The fixed layouts of the small windows (the once-only notice, Contact Me), grown where their
// texts need more room than the layout was drawn with: a wrapped text taller than its room
// pushes what stands below it down by the difference, and a row of controls grows by the most
// any of its captions needs. At the usual font and a text that fits, nothing moves.
namespace GrowingLayout {

// A control with the size the layout gives it at the usual font.
struct Drawn
{
    const QWidget* control;
    QSize size;
};

// The control's size: the drawn one, or what its caption needs in its font where that is more.
QSize SizeFor(const Drawn& drawn);

// How much taller than drawn a row of controls must be for the tallest caption among them.
int RowGrowth(std::initializer_list<Drawn> row);

// How much further down what stands below a wrapped text must go: what the text is taller
// than the room drawn for it, or nothing.
int TextGrowth(int textHeight, int drawnRoom);

} // namespace GrowingLayout
