/*
 * Paints single ribbon buttons onto a small grey image and compares chosen pixels and reported
 * widths with fixed numbers. The usual path is to build a button, set its style, lay it out with
 * Simulate, set the state fields and let drawn paint it. Pixels are read through at, whose
 * coordinates start at the button's corner, so an expected row or column is the button's own.
 * Where the font decides what a pixel shows, a range of rows or columns is searched instead of one
 * point.
 */
#include "RibbonTestSupport.h"
#include "platform/Graphics.h"
#include "ribbon/RibbonButton.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>

namespace {

constexpr QRgb kGround = 0xFFEEEEEEu;
constexpr int kLeft = 10;
constexpr int kTop = 5;

// The fixed width of 60 keeps the columns independent of the font. Simulate follows SetStyle
// because the style sets the heights and the caption layout; State, Selected and Enabled may be
// set afterwards.
RibbonButton largeButton(const QString& caption, const Picture& icon = Picture())
{
    RibbonButton b(QStringLiteral("b"), caption, icon, Picture(), 60, false, false, true, true, QString(),
                   Picture());
    b.SetStyle(3);
    b.Simulate(0);
    return b;
}

// The surface leaves bare ground round a large button: 60 by 67 pixels placed at (10, 5) end at
// column 69 and row 71 of 120 by 90. Pixels just outside the button can therefore be checked as
// well.
QImage drawn(RibbonButton& b, bool sectionEnabled = true, int* width = nullptr)
{
    QImage surface(120, 90, QImage::Format_ARGB32);
    surface.fill(kGround);
    Graphics g(&surface);
    const int w = b.Draw(g, kLeft, kTop, 0, 0, sectionEnabled);
    if (width)
        *width = w;
    g.painter().end();
    return surface;
}

// Drops the alpha byte, so expected colours can be written with six digits.
unsigned at(const QImage& image, int x, int y)
{
    return image.pixel(kLeft + x, kTop + y) & 0xFFFFFFu;
}

// Compares red and blue with green: 0x8D8D8D passes, 0xFF0000 fails with 255 against 0. The ground
// colour passes too, so a pass alone does not show that anything was drawn.
bool isGrey(unsigned colour)
{
    return (colour >> 16) == ((colour >> 8) & 0xFF) && (colour & 0xFF) == ((colour >> 8) & 0xFF);
}

// The darkest and the lightest pixel of a band of rows within the button's columns.
std::pair<unsigned, unsigned> extremes(const QImage& image, int width, int fromRow, int toRow)
{
    // Both start outside the 0 to 255 that qGray returns, so the first pixel sets dark and light
    // alike.
    int darkest = 256;
    int lightest = -1;
    unsigned dark = 0;
    unsigned light = 0;
    for (int y = fromRow; y <= toRow; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned c = at(image, x, y);
            const int level = qGray(QRgb(c));
            if (level < darkest)
                darkest = level, dark = c;
            if (level > lightest)
                lightest = level, light = c;
        }
    return {dark, light};
}

} // namespace

TEST(RibbonButtonDrawingTest, StyleThreeLargeButtonLooks)
{
    struct Case
    {
        const char* look;
        int state;
        bool selected;
        bool enabled;
        unsigned inside; // (3, 33): inside the face, beside the icon
        unsigned edge;   // (30, 0) and (30, 66): top and bottom border
    };
    // The pressed value at row 33 is 199 + 41 * 32 / 65, about 219 or 0xDB. Selected shares it,
    // and a disabled button shows the bare ground whatever its state or selection.
    const Case cases[] = {
        {"normal", 0, false, true, 0xEEEEEE, 0xEEEEEE},
        // Rows 1..65 ramp from #FAFAFA to #F3F3F3; row 33 is 32/65 of the way.
        {"hover", 1, false, true, 0xF6F6F6, 0xD5D5D5},
        // #C7C7C7 to #F0F0F0.
        {"pressed", 2, false, true, 0xDBDBDB, 0xD5D5D5},
        {"selected", 0, true, true, 0xDBDBDB, 0xD5D5D5},
        {"disabled and hovered", 1, false, false, 0xEEEEEE, 0xEEEEEE},
        {"disabled and selected", 0, true, false, 0xEEEEEE, 0xEEEEEE},
    };
    for (const Case& c : cases) {
        RibbonButton b = largeButton(QStringLiteral("Open"), filled(32, 32, Qt::red));
        b.State = c.state;
        b.Selected = c.selected;
        b.Enabled = c.enabled;
        int width = 0;
        const QImage image = drawn(b, true, &width);
        EXPECT_EQ(width, 60) << c.look;
        EXPECT_EQ(at(image, 3, 33), c.inside) << c.look;
        EXPECT_EQ(at(image, 30, 0), c.edge) << c.look;
        EXPECT_EQ(at(image, 30, 66), c.edge) << c.look;
        // The button covers rows 0 to 66, so row 67 must still be ground.
        EXPECT_EQ(at(image, 30, 67), 0xEEEEEEu) << c.look;
        // The icon band: red, or a grey copy when disabled.
        const unsigned icon = at(image, 30, 3 + 16);
        // Column 30 and row 19 lie inside the icon. The grey test also rules out the ground
        // colour, which would otherwise pass if no icon were drawn.
        if (c.enabled)
            EXPECT_EQ(icon, 0xFF0000u) << c.look;
        else
            EXPECT_TRUE(isGrey(icon) && icon != 0xEEEEEEu) << c.look << " " << std::hex << icon;
        // The caption in its colour over a white shadow one pixel lower.
        const auto [dark, light] = extremes(image, 60, 38, 52);
        EXPECT_EQ(dark, c.enabled ? 0x000000u : 0x8D8D8Du) << c.look;
        // Text blending may leave the shadow a level short of white, well above every face colour.
        EXPECT_GE(qGray(QRgb(light)), 253) << c.look;
    }
}

// The button itself stays enabled and hovered, which alone would give 0xF6F6F6 at (3, 33); the
// false handed to Draw overrides both.
TEST(RibbonButtonDrawingTest, ASectionDisabledDrawsItsButtonsDisabled)
{
    RibbonButton b = largeButton(QStringLiteral("Open"), filled(32, 32, Qt::red));
    b.State = 1;
    const QImage image = drawn(b, false);
    EXPECT_EQ(at(image, 3, 33), 0xEEEEEEu);
    EXPECT_TRUE(isGrey(at(image, 30, 19)));
    EXPECT_EQ(extremes(image, 60, 38, 52).first, 0x8D8D8Du);
}

TEST(RibbonButtonDrawingTest, BlinkingLooksPressedAndLabelsNeverLightUp)
{
    RibbonButton blinking = largeButton(QStringLiteral("Open"));
    blinking.Blink = true;
    EXPECT_EQ(at(drawn(blinking), 3, 33), 0xDBDBDBu);

    for (int kind = 0; kind < 3; ++kind) {
        RibbonButton quiet = largeButton(QStringLiteral("Open"));
        // State 2 would give an ordinary button the border 0xD5D5D5 at (30, 0).
        quiet.State = 2;
        quiet.WhiteSpace = kind == 0;
        quiet.Checkbox = kind == 1;
        quiet.RadioButton = kind == 2;
        // Laid out again because a check box or radio button is one row high, unlike the large
        // button it was built as.
        quiet.Simulate(0);
        EXPECT_EQ(at(drawn(quiet), 30, 0), 0xEEEEEEu) << kind;
    }
}

TEST(RibbonButtonDrawingTest, OneRowHoverAndCheckBox)
{
    RibbonButton row(QStringLiteral("r"), QStringLiteral("Zoom"), Picture(), Picture(), 0, true, false, true,
                     true, QString(), Picture());
    row.SetStyle(3);
    const int w = row.Simulate(0);
    row.State = 1;
    const QImage image = drawn(row);
    EXPECT_EQ(at(image, 2, 11), 0xF6F6F6u); // rows 1..21 from #FAFAFA to #F3F3F3
    EXPECT_EQ(at(image, w / 2, 0), 0xD5D5D5u);
    EXPECT_EQ(at(image, w / 2, 21), 0xD5D5D5u);
    EXPECT_EQ(at(image, w / 2, 22), 0xEEEEEEu);

    RibbonButton box(QStringLiteral("c"), QStringLiteral("Grid"), Picture(), Picture(), 0, false, false, true,
                     true, QString(), Picture());
    box.Checkbox = true;
    box.Selected = true;
    box.SetStyle(3);
    box.Simulate(0);
    const QImage boxImage = drawn(box);
    // The box is 14 pixels high and centred in a row of 22, so it starts at row 4 and the three
    // probes read rows 11, 10 and 7.
    const int by = (22 - 14) / 2;
    EXPECT_EQ(at(boxImage, 3, by + 7), 0x6179A0u); // the box's left side
    EXPECT_EQ(at(boxImage, 9, by + 6), 0xFF0000u); // the red cross
    EXPECT_EQ(at(boxImage, 5, by + 3), 0xFFFFFFu); // the white inside
    // No text left of x + 19: the caption begins there.
    for (int y = 0; y < 22; ++y)
        EXPECT_EQ(at(boxImage, 18, y), 0xEEEEEEu) << y;
}

TEST(RibbonButtonDrawingTest, StyleThreeSeparatorIsADottedPair)
{
    RibbonButton separator;
    separator.SetStyle(3);
    int width = 0;
    const QImage image = drawn(separator, true, &width);
    EXPECT_EQ(width, 8);
    int dots = 0;
    for (int row = 0; row < 60; ++row) {
        // Dots stand on rows 5, 7 and so on to 59, which makes (59 - 5) / 2 + 1 = 28.
        const bool dot = row >= 5 && row <= 59 && (row - 5) % 2 == 0;
        EXPECT_EQ(at(image, 3, row), dot ? 0xFAFAFAu : 0xEEEEEEu) << row;
        EXPECT_EQ(at(image, 4, row), dot ? 0x999999u : 0xEEEEEEu) << row;
        dots += dot;
    }
    EXPECT_EQ(dots, 28);
    EXPECT_EQ(at(image, 5, 5), 0xEEEEEEu);
}

TEST(RibbonButtonDrawingTest, WidthsAndPositionOfADrawing)
{
    RibbonButton hidden = largeButton(QStringLiteral("Open"));
    // An arbitrary position that shows whether Draw writes X: a hidden button keeps it, while a
    // visible one takes over the corner it was drawn at.
    hidden.X = 77;
    hidden.Visible = false;
    EXPECT_EQ(hidden.Simulate(0), 0);
    int width = -1;
    drawn(hidden, true, &width);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(hidden.X, 77);

    RibbonButton fixed(QStringLiteral("f"), QStringLiteral("Open"), Picture(), Picture(), 40, false, false,
                       true, true, QString(), Picture());
    fixed.Simulate(0);
    drawn(fixed, true, &width);
    EXPECT_EQ(width, 40);
    EXPECT_EQ(fixed.X, kLeft);
    EXPECT_EQ(fixed.Y, kTop);
    // Draw reports the width of the latest Simulate, so each change of mode needs a new Simulate
    // before the drawing.
    const int small = fixed.Simulate(1);
    drawn(fixed, true, &width);
    EXPECT_EQ(width, small);
    const int popup = fixed.Simulate(3);
    drawn(fixed, true, &width);
    EXPECT_EQ(width, popup);
}

TEST(RibbonButtonDrawingTest, TwoLineCaptionWithTheArrowAfterTheSecondLine)
{
    RibbonButton b(QStringLiteral("p"), QStringLiteral("Format Painter"), Picture(), Picture(), 0, false,
                   true, true, true, QString(), Picture());
    b.SetStyle(3);
    const int w = b.Simulate(0);
    // The space in "Format Painter" has index 6. Without this cut there is no second line, and the
    // rows read below would mean nothing.
    ASSERT_EQ(b.CaptionCut, 6);
    const QImage image = drawn(b);
    // Text on both lines.
    EXPECT_EQ(extremes(image, w, 38, 50).first, 0x000000u);
    EXPECT_EQ(extremes(image, w, 53, 63).first, 0x000000u);
    // The arrow's top row, in the arrow colour, somewhere on row 56 right of the second line.
    int arrowPixels = 0;
    // The arrow's column depends on the font, so its pixels are counted along the row; five is the
    // width of its top row.
    for (int x = 0; x < w + 10; ++x)
        arrowPixels += at(image, x, 56) == 0x3E3E3Eu;
    EXPECT_GE(arrowPixels, 5);
}
