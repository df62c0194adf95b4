/*
 * Stores the picture, caption and number handed to its constructor.
 */
#include "grid/AttrGridButton.h"

AttrGridButton::AttrGridButton(const QImage& pic, const QString& caption, int id)
    : ID(id), Caption(caption), Pic(pic)
{
}
