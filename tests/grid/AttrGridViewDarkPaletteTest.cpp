// The grid's drawn glyphs under a dark system palette: they stand on the cell backgrounds of the
// grid's styles, so they take their colour from those styles too.
#include "GridViewTestSupport.h"

#include "support/DarkPalette.h"

#include <optional>

namespace {

// The pixels of an area that stand out from its background colour (contrast 3 or more).
int standingOut(const QImage& image, const QRect& area, const QColor& ground)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += contrastRatio(image.pixelColor(x, y), ground) >= 3.0 ? 1 : 0;
    return count;
}

} // namespace

TEST_F(GridView, DropDownAndSpinArrowsShowUnderADarkPalette)
{
    const auto group = addHeader(QStringLiteral("Element"));
    const auto type = addProperty(QStringLiteral("Type"), group, 5, QString());
    const auto panel = addProperty(QStringLiteral("Panel"), group, 6, QString());
    const auto x = addProperty(QStringLiteral("X"), group, 12, QString());
    grid.LoadRows(false);
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark palette" : "light palette");
        std::optional<ScopedDarkPalette> palette;
        if (dark)
            palette.emplace();
        // The pictures are made with the palette of the moment, as at the program's start.
        grid.LoadButtons(true);
        for (const bool selected : {false, true}) {
            grid.ListIndex = selected ? rowOf(x) : -1;
            view.viewport()->repaint();
            const QImage image = shot();
            for (const auto& line : {type, panel, x}) {
                SCOPED_TRACE(line->Name.toStdString());
                const QRect cell = view.cellRect(rowOf(line), 1);
                const int k = grid.ButtonPopupArrow.width();
                // The arrows at the cell's right end, on the background the cell was filled with.
                const QRect arrows(cell.left() + cell.width() - k - 2, cell.top(), k, cell.height() - 1);
                const QColor ground = image.pixelColor(cell.left() + 2, cell.top() + 2);
                EXPECT_GE(standingOut(image, arrows, ground), line == x ? 20 : 10)
                    << ground.name().toStdString();
            }
            const QString folder = qEnvironmentVariable("VEXLOR_SCREENSHOT_DIR");
            if (dark && !folder.isEmpty())
                image.save(folder + (selected ? QStringLiteral("/grid-dark-palette-arrows-selected.png")
                                              : QStringLiteral("/grid-dark-palette-arrows.png")));
        }
    }
}
