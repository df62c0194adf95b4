#pragma once

#include <QPoint>
#include <QString>

class CodeEditField;
class MainWindow;
class PanView;

// The steps and checks the seeded walks over the element path share: lines and carets put with
// the real keys, points of the canvas, the window at rest, and the text judged as a reader does.
namespace WalkSteps {

// The text read as an XML reader reads it, once the bare "&" that the skin format allows (one
// that starts no reference) is read as the character it is.
bool wellFormedSkin(const QString& text);

// The lines from first through last (counted from 0) selected with the keyboard, the editor
// holding the keys.
bool selectLinesWithKeys(CodeEditField& editor, int first, int last);

// The caret put at a place with the keys: the line's start, then Right along it.
bool caretWithKeys(CodeEditField& editor, int position);

// Where the canvas shows a point of the picture.
QPoint shownOnCanvas(const PanView& canvas, int px, int py);

// True when the point lies on or within a few pixels of the rectangle the canvas shows.
bool nearTheRectangle(const PanView& canvas, const QPoint& p);

// No dialog, menu or pending follow-up of a gesture (the rows' timer, a repaint): the window is
// at rest.
bool windowAtRest(MainWindow& window);

// A ribbon button clicked with the real pointer, its tab shown first and the button laid out.
bool clickOnRibbon(MainWindow& window, int tab, const QString& section, const QString& button);

// Where two texts part, as a reader sees it: the first line that differs, before and after.
QString whereTheyPart(const QString& before, const QString& now);

} // namespace WalkSteps
