#pragma once

#include <QImage>
#include <QString>

class AttrGridBox;

// What the grid model asks of the view that draws it: the pictures drawn in cells and on
// custom header buttons. The model works without a view; until one is attached it uses
// AttrGridPlainHooks, which makes plain placeholder pictures.
class AttrGridViewHooks
{
public:
    virtual ~AttrGridViewHooks() = default;

    // Makes the cell button pictures (ButtonEdit, ButtonColor, ButtonPopupArrow,
    // ButtonPopupArrowUp, Star) that the grid lacks, or all of them when force is set, in the
    // look the grid's MacOSStyle selects.
    virtual void LoadButtons(AttrGridBox& grid, bool force) = 0;
    // Draws the picture of one custom header button: 14 pixels high, the caption at text size
    // 12 with 3 pixels on each side.
    virtual QImage DrawCustomButton(const AttrGridBox& grid, const QString& caption) = 0;
};
