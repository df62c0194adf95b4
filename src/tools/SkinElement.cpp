/*
 * Tests whether a point lies in an element's rectangle, adding in 64 bits so that large positions
 * and sizes cannot overflow.
 */
#include "tools/SkinElement.h"

bool SkinElement::InRange(int x, int y, bool down) const
{
    if (type.compare(QLatin1String("page"), Qt::CaseInsensitive) != 0) {
        if (down ? !Down : !Selected)
            return false;
    }
    if (!Pos || !Size)
        return false;
    const qint64 left = Pos->x();
    const qint64 top = Pos->y();
    return left <= x && x <= left + Size->width() && top <= y && y <= top + Size->height();
}
