/*
 * Works out, without moving any widget, how far a drawn layout must grow; differences stop at
 * zero, so nothing gets smaller than drawn.
 */
#include "app/GrowingLayout.h"

#include <QWidget>

#include <algorithm>

namespace GrowingLayout {

QSize SizeFor(const Drawn& drawn)
{
    return drawn.control->sizeHint().expandedTo(drawn.size);
}

int RowGrowth(std::initializer_list<Drawn> row)
{
    int growth = 0;
    for (const Drawn& drawn : row)
        growth = std::max(growth, SizeFor(drawn).height() - drawn.size.height());
    return growth;
}

int TextGrowth(int textHeight, int drawnRoom)
{
    return std::max(0, textHeight - drawnRoom);
}

} // namespace GrowingLayout
