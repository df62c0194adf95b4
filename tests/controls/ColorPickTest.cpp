/*
 * Clicks a ColorPick while a ScriptedHost supplies the answers a colour dialog would give, then
 * checks the stored colour and the number of ColorChanged calls. A second test renders the control
 * into an image and compares single pixels with the palette's bevel colours.
 */
#include "ControlsTestSupport.h"

#include "controls/ColorPick.h"
#include "support/ScriptedHost.h"

#include <gtest/gtest.h>

using namespace ControlsTest;

TEST(ColorPickTest, ConfirmedColoursAreReportedAndCancelChangesNothing)
{
    ScriptedHost host;
    ScopedHost scope(host);
    ColorPick well;
    well.resize(30, 20);
    EXPECT_EQ(well.Couleur, QColor(0, 0, 0));
    int changes = 0;
    well.ColorChanged = [&] { ++changes; };

    // The answer has to be queued before the click, because the well asks for it while handling
    // the press.
    host.queueColor(QColor(0x12, 0x34, 0x56));
    click(well, QPoint(5, 5));
    EXPECT_EQ(well.Couleur, QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(host.calls.last(), "pickColor: Select a Color");

    host.queueColor(std::nullopt);
    EXPECT_FALSE(well.Event_MouseDown(1, 1));
    EXPECT_EQ(well.Couleur, QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(changes, 1);

    // The same colour again still counts as a confirmation.
    host.queueColor(QColor(0x12, 0x34, 0x56));
    EXPECT_FALSE(well.Event_MouseDown(1, 1));
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(host.allAnswersUsed());
}

TEST(ColorPickTest, SwatchInsideARaisedBevel)
{
    ColorPick well;
    well.resize(20, 10);
    well.Couleur = QColor(0xAA, 0x10, 0x20);
    const QImage image = render(well);
    const QPalette palette = QGuiApplication::palette();
    const QRgb light = palette.color(QPalette::Light).rgb() & 0xFFFFFF;
    const QRgb dark = palette.color(QPalette::Dark).rgb() & 0xFFFFFF;
    // The colour fills (1,1) to (18,8) of the 20 by 10 control. The top-right and bottom-left
    // corners, where light and dark lines meet, belong to the dark ones.
    const struct
    {
        int x, y;
        QRgb colour;
    } cases[] = {{1, 1, 0xAA1020}, {18, 8, 0xAA1020}, {0, 0, light}, {5, 0, light}, {0, 5, light},
                 {19, 0, dark},    {0, 9, dark},      {19, 9, dark}, {10, 9, dark}, {19, 5, dark}};
    for (const auto& c : cases)
        EXPECT_EQ(image.pixel(c.x, c.y) & 0xFFFFFF, c.colour) << c.x << "," << c.y;

    // Two pixels high: bevel lines only.
    ColorPick thin;
    // Taking one bevel line off the top and one off the bottom leaves no height for the swatch.
    thin.resize(20, 2);
    thin.Couleur = QColor(0xAA, 0x10, 0x20);
    const QImage lines = render(thin);
    for (int x = 0; x < 20; ++x)
        for (int y = 0; y < 2; ++y)
            EXPECT_NE(lines.pixel(x, y) & 0xFFFFFF, 0xAA1020u);
}
