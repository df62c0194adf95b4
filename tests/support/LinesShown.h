#pragma once

#include "editor/CodeEditField.h"
#include "platform/Graphics.h"

#include <algorithm>
#include <vector>

// The lines an editor shows whole, read from what it paints (its line numbers must show): every
// row painted afresh, and the numbers its gutter draws, one for each shown line in that line's
// row, kept where the row lies wholly inside the field. The row the bottom edge cuts does not
// count, nor does a line a fold hides, which has no row.
inline std::vector<int> linesShownWhole(CodeEditField& editor)
{
    std::vector<Graphics::DrawnText> log;
    Graphics::setTextLog(&log);
    editor.InvalidateAllLines();
    (void)editor.grab();
    Graphics::setTextLog(nullptr);
    const int rowHeight = editor.TextHeight();
    std::vector<int> lines;
    for (const Graphics::DrawnText& drawn : log) {
        if (drawn.device != &editor.gutterPicture())
            continue;
        const int row = static_cast<int>(drawn.box.center().y()) / rowHeight;
        if ((row + 1) * rowHeight <= editor.height())
            lines.push_back(drawn.text.toInt() - 1);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}
