/*
 * Checks the images painted for an AttrGridBox by sampling single pixels for alpha and colour. The
 * fixture installs the AttrGridPictures instance as the view hooks and then opens the grid. After
 * that the tests read the picture members directly, switch the look with setMacOSStyle, or add
 * caption buttons with CreateButton. The colour helper drops the alpha, so opacity is checked on
 * its own where it matters. The last test paints into an image of its own and needs no grid.
 */
#include "grid/AttrGridPictures.h"
#include "controls/SystemColors.h"
#include "grid/AttrGridBox.h"
#include "platform/Graphics.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>

#include <cmath>

namespace {

int alphaAt(const QImage& image, int x, int y)
{
    return qAlpha(image.pixel(x, y));
}

QRgb rgbAt(const QImage& image, int x, int y)
{
    // The mask removes the alpha byte, so expected values can be written as plain RRGGBB and a
    // transparent pixel compares like an opaque one of the same colour.
    return image.pixel(x, y) & 0xFFFFFFu;
}

struct PicturesGrid : ::testing::Test
{
    AttrGridBox grid;
    void SetUp() override
    {
        // The hooks go in before Event_Open because the tests ask for no pictures themselves: the
        // images must be there once the grid has opened.
        grid.setViewHooks(&AttrGridPictures::instance());
        grid.Event_Open(); // the round look
    }
};

TEST_F(PicturesGrid, RoundButtonsArePaintedPixelByPixel)
{
    EXPECT_EQ(grid.ButtonEdit.size(), QSize(11, 11));
    EXPECT_EQ(grid.ButtonColor.size(), QSize(11, 11));
    EXPECT_EQ(grid.ButtonPopupArrow.size(), QSize(14, 7));
    EXPECT_EQ(grid.ButtonPopupArrowUp.size(), QSize(14, 7));
    EXPECT_EQ(grid.Star.size(), QSize(11, 11));

    // The disc: opaque grey inside, transparent corners, three white dots on the edit button.
    EXPECT_EQ(alphaAt(grid.ButtonEdit, 0, 0), 0);
    EXPECT_EQ(alphaAt(grid.ButtonEdit, 5, 5), 255);
    EXPECT_EQ(rgbAt(grid.ButtonEdit, 5, 5), 0xBABABAu);
    // These compare the whole ARGB value, so the dots must be fully opaque as well as white.
    for (int x : {3, 5, 7})
        EXPECT_EQ(grid.ButtonEdit.pixel(x, 6), 0xFFFFFFFFu) << x;
    // The colour button's dots, red lower left to blue upper right, without the white dots.
    EXPECT_EQ(rgbAt(grid.ButtonColor, 3, 7), 0xFF0000u);
    EXPECT_EQ(rgbAt(grid.ButtonColor, 2, 6), 0xDC5E5Eu);
    EXPECT_EQ(rgbAt(grid.ButtonColor, 5, 5), 0x00FF00u);
    EXPECT_EQ(rgbAt(grid.ButtonColor, 7, 3), 0x0000FFu);
    EXPECT_EQ(rgbAt(grid.ButtonColor, 3, 6), 0xDC5E5Eu);

    // The arrows: a triangle pointing down (up) with faint slopes.
    EXPECT_EQ(alphaAt(grid.ButtonPopupArrow, 2, 0), 255);
    EXPECT_EQ(alphaAt(grid.ButtonPopupArrow, 12, 0), 255);
    EXPECT_EQ(alphaAt(grid.ButtonPopupArrow, 7, 5), 255);
    EXPECT_EQ(alphaAt(grid.ButtonPopupArrow, 0, 0), 0);
    EXPECT_EQ(alphaAt(grid.ButtonPopupArrow, 1, 0), 0);
    // The faint edges are written as 255 minus a level, so a higher level is fainter: 0xEF leaves
    // alpha 16 and 0xE1 leaves alpha 30. The two sides of the triangle differ on purpose here, and
    // swapping them fails the test.
    EXPECT_EQ(alphaAt(grid.ButtonPopupArrow, 2, 1), 255 - 0xEF);
    EXPECT_EQ(alphaAt(grid.ButtonPopupArrow, 12, 1), 255 - 0xE1);
    EXPECT_EQ(alphaAt(grid.ButtonPopupArrowUp, 2, 6), 255);
    EXPECT_EQ(alphaAt(grid.ButtonPopupArrowUp, 7, 1), 255);
    // Where the two slopes meet, the one drawn afterwards wins.
    EXPECT_EQ(alphaAt(grid.ButtonPopupArrowUp, 7, 0), 255 - 0xEF);
    // The winning level is not the same for both tips: the upward arrow ends with 0xEF (alpha 16),
    // the downward one with 0xE1 (alpha 30). Changing the drawing order of the slopes changes
    // these two pixels.
    EXPECT_EQ(alphaAt(grid.ButtonPopupArrow, 7, 6), 255 - 0xE1);
    EXPECT_EQ(alphaAt(grid.ButtonPopupArrowUp, 0, 6), 0);

    // The star: a black shape, opaque inside its outline, transparent outside.
    EXPECT_EQ(grid.Star.pixel(5, 5), 0xFF000000u);
    EXPECT_EQ(alphaAt(grid.Star, 0, 0), 0);
    EXPECT_EQ(alphaAt(grid.Star, 10, 10), 0);
    // Outline pixels are partly transparent: 0xA5 leaves alpha 90, and 0x80 below leaves 127,
    // about half.
    EXPECT_EQ(alphaAt(grid.Star, 5, 0), 255 - 0xA5);
    EXPECT_EQ(alphaAt(grid.Star, 0, 4), 255);
    EXPECT_EQ(alphaAt(grid.Star, 5, 8), 255 - 0x80);
    EXPECT_EQ(alphaAt(grid.Star, 5, 2), 255);
}

TEST_F(PicturesGrid, SquareLookIsRebuiltWhenTheStyleChanges)
{
    // QImage shares its data until one copy is written to, so this keeps the star of the round
    // look, and the later comparison is by picture content.
    const QImage star = grid.Star;
    grid.setMacOSStyle(false);
    EXPECT_EQ(grid.ButtonEdit.size(), QSize(14, 14));
    EXPECT_EQ(grid.ButtonColor.size(), QSize(14, 14));
    EXPECT_EQ(rgbAt(grid.ButtonColor, 3, 9), 0xFF0000u);
    EXPECT_EQ(rgbAt(grid.ButtonColor, 6, 6), 0x00FF00u);
    EXPECT_EQ(rgbAt(grid.ButtonColor, 9, 3), 0x0000FFu);
    EXPECT_EQ(alphaAt(grid.ButtonEdit, 0, 0), 255); // bevel boxes have no mask
    EXPECT_EQ(grid.Star, star);

    // Setting the same look again rebuilds nothing.
    grid.ButtonEdit = QImage();
    // The emptied image serves as a marker: repainting the button would fill it again, so it is
    // still null afterwards only if the call left it alone.
    grid.setMacOSStyle(false);
    EXPECT_TRUE(grid.ButtonEdit.isNull());
}

TEST_F(PicturesGrid, CaptionButtonsAreTextWidthPlusSix)
{
    // This image is there just to measure text. The expected widths come from the font at hand
    // instead of fixed numbers, so TextSize has to match the size the buttons are drawn with.
    QImage scratch(1, 1, QImage::Format_ARGB32);
    Graphics g(&scratch);
    g.TextSize = 12;
    for (const QString& caption : {QString(), QStringLiteral("?"), QStringLiteral("Add text field")}) {
        grid.CreateButton(caption, 3);
        const QImage& pic = grid.CustomButtons.back().Pic;
        // The cast cuts the sum, not the text width alone: a caption 20.7 wide gives 26.7 and so a
        // picture 26 pixels wide.
        EXPECT_EQ(pic.width(), static_cast<int>(g.StringWidth(caption) + 6)) << caption.toStdString();
        EXPECT_EQ(pic.height(), 14);
        EXPECT_EQ(grid.CustomButtons.back().ID, 3);
    }
    // The round look frames a gradient in dark grey.
    const QImage& pic = grid.CustomButtons.back().Pic;
    EXPECT_EQ(rgbAt(pic, 0, 7), 0x4E4E4Eu);
    // Row 1 of the ramp from FEFEFE to A9A9A9 over 14 rows.
    const int level = static_cast<int>(0xFE * (1 - 1 / 14.0) + 0xA9 * (1 / 14.0));
    // With 0xFE = 254 and 0xA9 = 169, row 1 is 254 * 13/14 + 169/14 = 247.93, cut to 247. qRgb
    // sets an opaque alpha, which is masked off to match rgbAt.
    EXPECT_EQ(rgbAt(pic, 1, 1), qRgb(level, level, level) & 0xFFFFFFu);
}

// Messages Qt logs while a test step runs.
struct CapturedMessages
{
    // The object's lifetime is the capture: the constructor keeps the handler it replaces and the
    // destructor puts that one back, so nested captures must end in reverse order.
    CapturedMessages() { previous = qInstallMessageHandler(&CapturedMessages::handler); }
    ~CapturedMessages() { qInstallMessageHandler(previous); }
    // Qt takes a plain function pointer with no user data, so the handler is static and has to
    // collect into shared storage.
    static void handler(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        texts().append(message);
    }
    static QStringList& texts()
    {
        // The list outlives the capturing object, which lets a test read it after the old handler
        // is back. It also keeps its messages from one capture to the next, so it must be cleared
        // before use.
        static QStringList list;
        return list;
    }
    QtMessageHandler previous;
};

TEST_F(PicturesGrid, SquareLookCaptionButtonsAreBevelBoxes)
{
    grid.setMacOSStyle(false);
    CapturedMessages::texts().clear();
    {
        // The inner scope limits the capture to CreateButton; the old handler is back before the
        // checks run.
        CapturedMessages captured;
        grid.CreateButton(QStringLiteral("Add"), 5);
    }
    EXPECT_TRUE(CapturedMessages::texts().isEmpty()) << CapturedMessages::texts().join('\n').toStdString();
    const QImage& pic = grid.CustomButtons.back().Pic;
    const int b = pic.width();
    // More than 8 columns keep the probes at 0 to 2 apart from those at b - 3 to b - 1, and leave
    // the caption loop below at least three columns to search.
    ASSERT_GT(b, 8);
    // Several probes sit where two edges meet. The light bevel owns the lower left corner (1, 12),
    // the dark one the upper right corner (b - 2, 1), so drawing the edges in another order or one
    // pixel longer shows up.
    const struct
    {
        int x, y;
        QColor colour;
    } points[] = {
        {0, 0, SystemColors::Frame()},         {b - 1, 13, SystemColors::Frame()},
        {0, 7, SystemColors::Frame()},         {1, 1, SystemColors::LightBevel()},
        {1, 12, SystemColors::LightBevel()},   {b - 3, 1, SystemColors::LightBevel()},
        {2, 12, SystemColors::DarkBevel()},    {b - 2, 12, SystemColors::DarkBevel()},
        {b - 2, 1, SystemColors::DarkBevel()}, {2, 2, SystemColors::Fill()},
        {2, 11, SystemColors::Fill()},
    };
    for (const auto& p : points)
        EXPECT_EQ(rgbAt(pic, p.x, p.y), p.colour.rgb() & 0xFFFFFFu) << p.x << "," << p.y;
    // The caption is drawn over the fill in the text colour.
    bool text = false;
    // One pixel that differs from the fill is enough, so the check depends on neither the font nor
    // its smoothing.
    for (int y = 2; y < 12; ++y)
        for (int x = 3; x < b - 3; ++x)
            text = text || rgbAt(pic, x, y) != (SystemColors::Fill().rgb() & 0xFFFFFFu);
    EXPECT_TRUE(text);
}

TEST(AttrGridPictures, RoundShadeRampsBetweenTheRedLevels)
{
    // The image is not filled first, so the colours checked below have to be written by RoundShade
    // itself.
    QImage picture(11, 11, QImage::Format_ARGB32);
    AttrGridPictures::RoundShade(picture, 5, 5, 4.7, 1.3, Qt::black, Qt::white);
    EXPECT_EQ(rgbAt(picture, 5, 5), 0x000000u);
    EXPECT_EQ(rgbAt(picture, 0, 0), 0xFFFFFFu);
    // Pixel (10, 5) lies 5 from the centre, 0.3 into a ramp that starts at 4.7 and is 1.3 wide:
    // 255 * 0.3 / 1.3 = 58.8, cut to 58. The corner (0, 0) is about 7.07 away, past the end of the
    // ramp at 6.0, and is plain white.
    const int u = static_cast<int>(255 * (5 - 4.7) / 1.3);
    EXPECT_EQ(rgbAt(picture, 10, 5), qRgb(u, u, u) & 0xFFFFFFu);
}

} // namespace
