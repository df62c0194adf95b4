#include "ControlsTestSupport.h"

#include "controls/InfoStrip.h"
#include "platform/Graphics.h"
#include "support/DarkPalette.h"
#include "support/HighDensity.h"

#include <gtest/gtest.h>

#include <QTest>

#include <optional>
#include <stdexcept>

using namespace ControlsTest;

namespace {

// Opens the strip's protected part lists to the tests.
class ProbeStrip : public InfoStrip
{
public:
    using InfoStrip::Parts3D;
    using InfoStrip::PartsIcon;
    using InfoStrip::PartsText;
    using InfoStrip::PartsWidth;
};

QRgb at(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

} // namespace

TEST(InfoStripTest, PressesHitTheParts)
{
    ProbeStrip strip;
    strip.resize(1000, 22);
    for (const int w : {100, 190, 120, 300, 150, 0})
        strip.AppendPart(w, false);
    QList<int> clicked;
    strip.ClickedPart = [&](int index) { clicked << index; };
    const struct
    {
        int x;
        int part;
    } cases[] = {{0, 0},   {99, 0},  {100, 1}, {289, 1}, {290, 2},
                 {410, 3}, {709, 3}, {710, 4}, {860, 5}, {999, 5}};
    for (const auto& c : cases) {
        clicked.clear();
        EXPECT_TRUE(strip.Event_MouseDown(c.x, 5)) << c.x;
        EXPECT_EQ(clicked, QList<int>({c.part})) << c.x;
    }
    clicked.clear();
    EXPECT_FALSE(strip.Event_MouseDown(1000, 5));
    EXPECT_FALSE(strip.Event_MouseDown(-1, 5));
    EXPECT_TRUE(clicked.isEmpty());

    // Through the platform's press as well.
    click(strip, QPoint(150, 5));
    EXPECT_EQ(clicked, QList<int>({1}));
}

TEST(InfoStripTest, LastPartAnswersToTheRightEdgeAndEmptyStripToNothing)
{
    InfoStrip strip;
    strip.resize(500, 22);
    int hits = 0;
    strip.ClickedPart = [&](int) { ++hits; };
    EXPECT_FALSE(strip.Event_MouseDown(10, 5));
    strip.AppendPart(0, false); // width 0 and not last: never pressed
    strip.AppendPart(50, false);
    int last = -1;
    strip.ClickedPart = [&](int index) { last = index; };
    EXPECT_TRUE(strip.Event_MouseDown(0, 5));
    EXPECT_EQ(last, 1);
    EXPECT_TRUE(strip.Event_MouseDown(499, 5));
    EXPECT_EQ(last, 1);
    EXPECT_EQ(hits, 0);
}

TEST(InfoStripTest, PercentagePartsFollowTheWidthAtTheNextPaint)
{
    ProbeStrip strip;
    strip.resize(301, 22);
    strip.show();
    strip.AppendPart(50, true);
    strip.AppendPart(50, true);
    EXPECT_EQ(strip.PartsWidth, QList<int>({150, 150}));
    strip.resize(400, 22);
    EXPECT_EQ(strip.PartsWidth, QList<int>({150, 150}));
    render(strip);
    EXPECT_EQ(strip.PartsWidth, QList<int>({200, 200}));

    // Appended before the strip had a size: no pixels until the first paint.
    ProbeStrip early;
    early.resize(0, 22);
    early.AppendPart(25, true);
    EXPECT_EQ(early.PartsWidth, QList<int>({0}));
    early.resize(200, 22);
    early.show();
    render(early);
    EXPECT_EQ(early.PartsWidth, QList<int>({50}));
}

TEST(InfoStripTest, IndexOutsideThePartsChangesNothing)
{
    ProbeStrip strip;
    EXPECT_THROW(strip.SetText("x", 0, 0), std::out_of_range);
    strip.AppendPart(40, false);
    strip.SetText("first", 0, 1);
    EXPECT_THROW(strip.SetText("x", 1, 0), std::out_of_range);
    EXPECT_THROW(strip.SetIcon(Picture(4, 4), -1, false), std::out_of_range);
    EXPECT_THROW(strip.Set3D(3, true), std::out_of_range);
    EXPECT_THROW(strip.Is3D(1), std::out_of_range);
    EXPECT_EQ(strip.PartsText, QList<QString>({"first"}));
    EXPECT_FALSE(strip.Is3D(0));
    strip.RemoveAllParts();
    EXPECT_TRUE(strip.PartsWidth.isEmpty());
}

TEST(InfoStripTest, MaskedIconTakesItsMaskFromTheRightHalf)
{
    ProbeStrip strip;
    strip.AppendPart(100, false);
    QImage source(32, 16, QImage::Format_ARGB32);
    source.fill(Qt::red);
    for (int y = 0; y < 16; ++y)
        for (int x = 16; x < 32; ++x)
            source.setPixel(x, y, x < 24 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    strip.SetIcon(Picture(source), 0, true);
    const Picture& icon = strip.PartsIcon[0];
    ASSERT_EQ(icon.size(), QSize(16, 16));
    EXPECT_EQ(qAlpha(icon.image().pixel(2, 2)), 255);
    EXPECT_EQ(qAlpha(icon.image().pixel(12, 2)), 0);
    strip.SetIcon(Picture(), 0, true);
    EXPECT_TRUE(strip.PartsIcon[0].isNull());
}

TEST(InfoStripTest, StyleZeroFrameAndSeparators)
{
    InfoStrip strip;
    strip.resize(1000, 22);
    strip.show();
    for (const int w : {100, 190, 120, 300, 150, 0})
        strip.AppendPart(w, false);
    strip.Set3D(5, true);
    strip.Set3D(0, true);
    const QImage image = render(strip);
    const QPalette palette = QGuiApplication::palette();
    const QRgb dark = palette.color(QPalette::Dark).rgb() & 0xFFFFFF;
    const QRgb light = palette.color(QPalette::Light).rgb() & 0xFFFFFF;
    // The fill part's frame: left line at L + 1 = 861, right line at W - 2 = 998.
    EXPECT_EQ(at(image, 861, 10), dark);
    EXPECT_EQ(at(image, 998, 10), light);
    EXPECT_EQ(at(image, 930, 21), light);
    // The first part's frame and its separator at x 99.
    EXPECT_EQ(at(image, 1, 10), dark);
    EXPECT_EQ(at(image, 98, 10), light);
    const int v = (palette.color(QPalette::Mid).red() + palette.color(QPalette::Window).red()) / 2;
    EXPECT_EQ(at(image, 99, 10), qRgb(v, v, v) & 0xFFFFFF);
    EXPECT_EQ(at(image, 289, 10), qRgb(v, v, v) & 0xFFFFFF);
    // No separator after the fill part; the top line in the frame colour.
    EXPECT_EQ(at(image, 999, 10), palette.color(QPalette::Window).rgb() & 0xFFFFFF);
    EXPECT_EQ(at(image, 500, 0), palette.color(QPalette::Mid).rgb() & 0xFFFFFF);
}

TEST(InfoStripTest, BackgroundStyles)
{
    InfoStrip strip;
    strip.resize(200, 22);
    strip.show();
    strip.AppendPart(100, false);
    strip.AppendPart(0, false);
    strip.Set3D(0, true);

    strip.Style = 2;
    QImage image = render(strip);
    EXPECT_EQ(at(image, 50, 0), 0xFFFFFFu);
    EXPECT_EQ(at(image, 50, 11), 0xE1E1E1u);
    EXPECT_EQ(at(image, 99, 5), 0xCCCCCCu);
    EXPECT_EQ(at(image, 100, 5), 0x808080u);
    EXPECT_EQ(at(image, 101, 5), 0xCCCCCCu);
    EXPECT_NE(at(image, 1, 10), QGuiApplication::palette().color(QPalette::Dark).rgb() & 0xFFFFFF);

    strip.Style = 4;
    image = render(strip);
    EXPECT_EQ(at(image, 50, 0), 0x515151u);
    EXPECT_EQ(at(image, 50, 1), 0xCBCBCBu);
    EXPECT_EQ(at(image, 50, 21), 0xA7A7A7u);
    EXPECT_EQ(at(image, 99, 5), at(image, 98, 5)); // no separators in style 4
    strip.Deactivate = true;
    image = render(strip);
    EXPECT_EQ(at(image, 50, 0), 0x999999u);
    EXPECT_EQ(at(image, 50, 1), 0xEAEAEAu);
    EXPECT_EQ(at(image, 50, 21), 0xD8D8D8u);

    strip.Style = 1;
    image = render(strip);
    EXPECT_EQ(at(image, 50, 0), 0xD7D7D7u);
    EXPECT_EQ(at(image, 50, 3), 0xE6E6E6u);
    EXPECT_EQ(at(image, 50, 10), 0xECECECu);

    // An unknown style paints nothing at all behind the texts: the new picture stays white.
    strip.Style = 9;
    image = render(strip);
    EXPECT_EQ(at(image, 50, 10), 0xFFFFFFu);
    EXPECT_EQ(at(image, 99, 10), 0xFFFFFFu);
}

// The texts take their colour from where the background comes from, so they stay readable on
// every style under a light or a dark system palette.
TEST(InfoStripTest, TextsAreReadableOnEveryStyleUnderLightAndDarkPalettes)
{
    for (const bool dark : {false, true}) {
        std::optional<ScopedDarkPalette> palette;
        if (dark)
            palette.emplace();
        for (const int style : {0, 1, 2, 3, 4, 9}) {
            SCOPED_TRACE(
                QStringLiteral("style %1, %2 palette").arg(style).arg(dark ? "dark" : "light").toStdString());
            InfoStrip strip;
            strip.resize(300, 22);
            strip.show();
            strip.Style = style;
            strip.AppendPart(0, false);
            strip.SetText(QStringLiteral("WWWW"), 0, 0);
            const QImage image = render(strip);
            // The strongest contrast a pixel of the text has against the background of its row
            // (taken right of the text, where only the background is).
            double best = 1;
            for (int y = 4; y < 19; ++y) {
                const QColor ground = image.pixelColor(250, y);
                for (int x = 2; x < 80; ++x)
                    best = std::max(best, contrastRatio(image.pixelColor(x, y), ground));
            }
            EXPECT_GE(best, 4.5);
            EXPECT_GE(contrastRatio(strip.TextColor(), image.pixelColor(250, 11)), 4.5);
        }
    }
}

TEST(InfoStripTest, LongTextIsCondensedWithinItsPart)
{
    InfoStrip strip;
    strip.resize(300, 22);
    strip.show();
    strip.Style = 9; // white, so every text pixel shows
    strip.AppendPart(80, false);
    strip.AppendPart(0, false);
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::green);
    strip.SetIcon(Picture(icon), 0, false);
    strip.SetText(QString(40, QLatin1Char('W')), 0, 2);
    const QImage image = render(strip);
    // Icon at L + 2 for a right-aligned text that does not fit (it starts where a left one does).
    EXPECT_EQ(at(image, 2, 11), 0x00FF00u);
    // The text takes the room the empty fill part leaves (all but the resize grip's) and is
    // shortened within it: nothing is drawn past the part's end.
    QImage scratch(1, 1, QImage::Format_ARGB32);
    Graphics g(&scratch);
    g.TextSize = strip.TextSize;
    g.TextFont = strip.TextFont;
    const int end = strip.FittedWidths(g).at(0);
    EXPECT_GT(end, 80);
    EXPECT_LE(end, 300 - 16);
    EXPECT_TRUE(strip.PartCut(0));
    bool inked = false;
    for (int y = 0; y < 22; ++y) {
        for (int x = end; x < 300; ++x)
            EXPECT_EQ(at(image, x, y), 0xFFFFFFu) << x << "," << y;
        for (int x = 20; x < end - 4; ++x)
            inked = inked || at(image, x, y) != 0xFFFFFFu;
    }
    EXPECT_TRUE(inked);
}

TEST(InfoStripTest, HiddenOrEmptyStripPaintsNothing)
{
    InfoStrip strip;
    strip.resize(100, 22);
    const QImage hidden = render(strip);
    EXPECT_EQ(hidden.pixel(5, 5), qRgb(255, 0, 255));
    EXPECT_TRUE(strip.buffer().isNull());
    strip.show();
    render(strip);
    EXPECT_EQ(strip.buffer().size(), QSize(100, 22));
    strip.resize(0, 22);
    render(strip);
    EXPECT_EQ(strip.buffer().size(), QSize(100, 22));
}

TEST(InfoStripTest, OpenAndActivationEvents)
{
    InfoStrip strip;
    int opened = 0;
    strip.Open = [&] { ++opened; };
    strip.Event_Open();
    EXPECT_EQ(opened, 1);
}

// A strip inside a window follows that window's activation, and style 4 shows it.
TEST(InfoStripTest, FollowsTheActivationOfItsWindow)
{
    QWidget window;
    window.resize(300, 60);
    auto* strip = new InfoStrip(&window);
    strip->setGeometry(0, 30, 300, 30);
    strip->Style = 4;
    QWidget other;
    other.resize(100, 100);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_FALSE(strip->Deactivate);
    EXPECT_EQ(at(ControlsTest::render(*strip), 10, 0), 0x515151u);

    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_TRUE(strip->Deactivate);
    EXPECT_EQ(at(ControlsTest::render(*strip), 10, 0), 0x999999u);

    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_FALSE(strip->Deactivate);
}

TEST(InfoStripTest, EmbeddedControlsAreDrawnIntoTheStrip)
{
    QWidget window;
    window.resize(300, 140);
    auto* strip = new InfoStrip(&window);
    strip->setGeometry(0, 100, 300, 30);
    auto* well = new QWidget(&window);
    well->setGeometry(50, 104, 20, 10);
    well->setAutoFillBackground(true);
    QPalette palette = well->palette();
    palette.setColor(QPalette::Window, QColor(0x12, 0xAB, 0x34));
    well->setPalette(palette);
    strip->EmbeddedControls.append(well);
    window.show();
    const QImage image = ControlsTest::render(*strip);
    EXPECT_EQ(at(image, 55, 8), 0x12AB34u); // the control's Left, its Top less the strip's
    EXPECT_NE(at(image, 55, 20), 0x12AB34u);
}

// The strip's picture holds the screen's pixels (the controls program runs this test a second
// time at QT_SCALE_FACTOR=2).
TEST(HighDensityStrip, TheStripIsDrawnAtTheScreensDensity)
{
    InfoStrip strip;
    strip.resize(300, 22);
    strip.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&strip));
    strip.Style = 4;
    strip.AppendPart(0, false);
    strip.SetText(QStringLiteral("Version 3.1.4"), 0, 0);
    (void)strip.grab();
    const qreal ratio = strip.devicePixelRatioF();
    EXPECT_EQ(ratio, testScaleFactor());
    EXPECT_EQ(strip.buffer().devicePixelRatio(), ratio);
    EXPECT_EQ(strip.buffer().size(), picturePixels(strip.size(), ratio));
    // The background's gradient spans the strip's height whatever the density.
    EXPECT_EQ(strip.buffer().pixel(150, strip.buffer().height() - 1) & 0xFFFFFF, 0xA7A7A7u);
    if (ratio >= 2)
        EXPECT_GT(detailedBlocks(strip.buffer()), 20);
}
