/*
 * Tests an emulator window that shows a skin page inside a picture of a device. Load turns the
 * page's text into Elements, picks and turns the frame by the page's size and sets the offsets XX
 * and YY; presses, drags and releases then work on that state, and the results are read from the
 * window's buffer or from the messages the scripted host has collected. The frames come from the
 * global IconsModule::IconList and the emulator is one shared instance, so the fixture fills the
 * list before a test and removes both afterwards. Page links go through Pages, which a test fills
 * before it presses a link.
 */
#include "tools/SkinEmulator.h"
#include "document/iRemotePage.h"
#include "language/Language.h"
#include "platform/Host.h"
#include "skin/IconsModule.h"
#include "skin/Module1.h"
#include "support/ScriptedHost.h"
#include "tools/SkinButton.h"
#include "tools/SkinTextzone.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

constexpr QRgb kFrameIPhone = 0xFF202020;
constexpr QRgb kFrameIPad = 0xFF303030;

// Device pictures of the right sizes, in one flat colour each, with a marked top-left pixel.
void installFrames()
{
    QImage phone(395, 760, QImage::Format_ARGB32);
    phone.fill(kFrameIPhone);
    // The marked corner shows which way the frame was turned when a landscape page is loaded.
    phone.setPixel(0, 0, 0xFFFF0000);
    QImage pad(1004, 1298, QImage::Format_ARGB32);
    pad.fill(kFrameIPad);
    IconsModule::IconList.insert(QStringLiteral("iphone"), Picture(phone));
    IconsModule::IconList.insert(QStringLiteral("ipad"), Picture(pad));
}

// A page picture: white, with a blue down state at (200, 20) and a green selected one at
// (200, 60), each 40 x 30.
Picture pagePicture(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // The state pictures end at x = 200 + 40 = 240 and y = 60 + 30 = 90, so they are painted only
    // on pages larger than that. Smaller pages stay plain white.
    if (w > 240 && h > 90) {
        p.fillRect(200, 20, 40, 30, Qt::blue);
        p.fillRect(200, 60, 40, 30, Qt::green);
    }
    return Picture(image);
}

QString page(int w, int h, const QString& body = QString())
{
    // The body goes in last, so a place marker such as "%1" inside it would not be replaced by a
    // later arg call.
    return QStringLiteral("<skin name=\"r\" width=\"%1\" height=\"%2\">\n%3\n</skin>\n")
        .arg(w)
        .arg(h)
        .arg(body);
}

// Two buttons at the same position, the first with only a down state and the second with only a
// selected one. The second also tests the parser: tags in capitals, sizes as sums ("20*2" is 40,
// "10+5" is 15) and signed offsets counted from the button's own position, so "+190" from 10 gives
// 200 and "+40" from 20 gives 60.
const QString kButton = QStringLiteral("  <button action=\"play_pause\">\n"
                                       "    <pos x=\"10\" y=\"20\"/>\n"
                                       "    <size width=\"40\" height=\"30\"/>\n"
                                       "    <down x=\"200\" y=\"20\"/>\n"
                                       "  </button>\n"
                                       "  <BUTTON action=\"cue\">\n"
                                       "    <POS x=\"10\" y=\"20\"/>\n"
                                       "    <size width=\"20*2\" height=\"10+5\"/>\n"
                                       "    <selected x=\"+190\" y=\"+40\"/>\n"
                                       "  </BUTTON>\n");

class SkinEmulatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        installFrames();
        host.setDefaultMessageAnswer(MessageAnswer{});
    }
    void TearDown() override
    {
        // Existing() is null when the test has closed the window itself. Otherwise the window is
        // deleted at once rather than later, so that no elements, pages or running timer reach the
        // next test; Qt drops a deferred delete still posted for it.
        if (SkinEmulator* emulator = SkinEmulator::Existing()) {
            emulator->close();
            delete emulator;
        }
        IconsModule::IconList.clear();
    }

    ScriptedHost host;
    // Declared after the host it refers to, so it is destroyed first.
    ScopedHost scoped{host};
};

// Coordinates are those of the frame, not of the skin: a point of the skin needs XX and YY added.
QRgb pixel(const SkinEmulator& emulator, int x, int y)
{
    return emulator.buffer().image().pixel(x, y);
}

} // namespace

TEST(SkinEmulatorModelTest, InRangeBoundsAndStates)
{
    SkinButton b;
    b.Pos = QPoint(10, 20);
    b.Size = QSize(40, 30);
    b.Down = QPoint(200, 20);
    // The far edges count as inside: 10 + 40 = 50 and 20 + 30 = 50 are hit, 51 is not. The last
    // argument chooses the state asked for, true for the down picture and false for the selected
    // one; this button has no selected picture, so the point (20, 30) misses although it lies
    // within the rectangle.
    EXPECT_TRUE(b.InRange(10, 20, true));
    EXPECT_TRUE(b.InRange(50, 50, true));
    EXPECT_FALSE(b.InRange(51, 50, true));
    EXPECT_FALSE(b.InRange(20, 30, false));
    SkinButton link;
    link.type = QStringLiteral("page");
    link.Pos = QPoint(0, 0);
    link.Size = QSize(5, 5);
    // A page link is hit for both states, though it has neither picture.
    EXPECT_TRUE(link.InRange(5, 5, true));
    EXPECT_TRUE(link.InRange(0, 0, false));
    // Without a size there is no rectangle to hit.
    SkinButton bare;
    bare.Down = QPoint(0, 0);
    EXPECT_FALSE(bare.InRange(0, 0, true));
}

TEST(SkinEmulatorModelTest, SampleValues)
{
    // A fixed time keeps the samples independent of the clock.
    const QTime morning(9, 5, 3);
    const struct
    {
        const char* format;
        // The longer names have to win over the shorter ones they begin with: if "%bpm" were
        // replaced first, "%bpmexx" would end as "130.0exx" and not as "130.006". Hours, minutes
        // and seconds are not padded, so 09:05:03 gives "9:5:3".
        const char* sample;
    } cases[] = {{"%bpm", "130.0"},
                 {"%BPM", "130.0"},
                 {"%bpmex", "130.01"},
                 {"%bpmexx", "130.006"},
                 {"%key  %camelot", "D#m 01A"},
                 {"%title - %author", "title - author"},
                 {"Tempo: %bpm", "130.0"},
                 {"just words", "just words"},
                 {"", ""},
                 {"`get bpm`", "130.0"},
                 {"%fullhour", "9:5:3"},
                 {"%hour", "9:5"},
                 {"%hour12", "9:5AM"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(Module1::ParseTextzoneFormat(QString::fromUtf8(c.format), morning),
                  QString::fromUtf8(c.sample));
    }
    EXPECT_EQ(Module1::ParseTextzoneFormat("%hour12", QTime(23, 45)), "11:45PM");
    EXPECT_EQ(Module1::ParseTextzoneFormat("%hour12", QTime(12, 30)), "12:30AM");
    EXPECT_EQ(Module1::ParseTextzoneFormat("%hour12", QTime(13, 7)), "1:7PM");
    EXPECT_EQ(Module1::ParseTextzoneFormat("%hour12", QTime(0, 15)), "0:15AM");
}

TEST(SkinEmulatorModelTest, RotateTurnsAQuarter)
{
    QImage source(3, 2, QImage::Format_ARGB32);
    source.fill(Qt::black);
    source.setPixel(0, 0, 0xFFFF0000);
    source.setPixel(2, 1, 0xFF00FF00);
    const Picture picture(source);
    // Equal cache keys mean that a whole turn hands back the same image data and makes no new
    // picture.
    for (double angle : {0.0, 360.0, -360.0})
        EXPECT_EQ(SkinEmulator::Rotate(picture, angle).image().cacheKey(), picture.image().cacheKey());
    // In a left turn of an image 3 wide, pixel (x, y) moves to (y, 2 - x): the red (0, 0) goes to
    // (0, 2) and the green (2, 1) to (1, 0). In the right turn below, with a height of 2, it moves
    // to (1 - y, x), so red goes to (1, 0).
    const Picture left = SkinEmulator::Rotate(picture, -90);
    ASSERT_EQ(left.image().size(), QSize(2, 3));
    EXPECT_EQ(left.image().pixel(0, 2), 0xFFFF0000);
    EXPECT_EQ(left.image().pixel(1, 0), 0xFF00FF00);
    const Picture right = SkinEmulator::Rotate(picture, 90);
    EXPECT_EQ(right.image().pixel(1, 0), 0xFFFF0000);
    EXPECT_TRUE(SkinEmulator::Rotate(Picture(), 90).isNull());
}

TEST_F(SkinEmulatorTest, LoaderReadsButtonsAndTextZones)
{
    SkinEmulator* emulator = SkinEmulator::Shared();
    // Seven blocks give only four elements... the button that has just a position and the one that
    // is never closed are left out. The others keep the order of the text, which matters because
    // Down and Selected are indexes into Elements.
    const QString text = page(
        320, 480,
        kButton +
            "<button action=\"x\"><pos x=\"1\" y=\"1\"/></button>\n"
            "<textzone>\n<pos x=\"5\" y=\"5\"/>\n<center x=\"100\" y=\"300\"/>\n"
            "<text font=\"Arial\" size=\"12\" color=\"#FF8000\" format=\"%bpm\" angle=\"90\"/>\n</textzone>\n"
            "<page x=\"2\" y=\"1\">\n<pos x=\"0\" y=\"400\"/>\n<size width=\"100\" height=\"50\"/>\n</page>\n"
            "<button action=\"never closed\">");
    emulator->Load(text, pagePicture(320, 480), false);
    ASSERT_EQ(emulator->Elements.size(), 4);
    const auto* play = dynamic_cast<SkinButton*>(emulator->Elements.at(0).get());
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->action, "play_pause");
    EXPECT_EQ(play->Pos, QPoint(10, 20));
    EXPECT_EQ(play->Size, QSize(40, 30));
    EXPECT_EQ(play->Down, QPoint(200, 20));
    EXPECT_FALSE(play->Selected.has_value());
    const auto* cue = dynamic_cast<SkinButton*>(emulator->Elements.at(1).get());
    EXPECT_EQ(cue->Size, QSize(40, 15));
    EXPECT_EQ(cue->Selected, QPoint(200, 60));
    const auto* zone = dynamic_cast<SkinTextzone*>(emulator->Elements.at(2).get());
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->Font, "Arial");
    EXPECT_EQ(zone->TextSize, 12);
    EXPECT_EQ(zone->Textcolor, QColor(255, 128, 0));
    // The zone keeps the sample that will be drawn, not the format it was read from.
    EXPECT_EQ(zone->Format, "130.0");
    EXPECT_EQ(zone->Angle, 90);
    const auto* link = dynamic_cast<SkinButton*>(emulator->Elements.at(3).get());
    EXPECT_EQ(link->type, "page");
    // A link has no action attribute; its action is the text of its opening tag, the closing
    // bracket included.
    EXPECT_EQ(link->action, "page x=\"2\" y=\"1\">");
    EXPECT_TRUE(emulator->Timer1()->isActive());

    // A second load without elements empties the page; a page switch arms no notice.
    emulator->Timer1()->stop();
    emulator->Load(page(320, 480), pagePicture(320, 480), true);
    EXPECT_TRUE(emulator->Elements.isEmpty());
    EXPECT_FALSE(emulator->Timer1()->isActive());
}

TEST_F(SkinEmulatorTest, FrameChoiceBySize)
{
    // A side must exceed 960 to get the iPad frame, and a square page counts as portrait. Turning
    // the iPhone frame left swaps its offsets: the old top margin 157 becomes XX, and the old
    // right margin, 395 - 39 - 320 = 36, becomes YY.
    const struct
    {
        int w, h;
        bool iPad, landscape;
        int xx, yy;
        QSize window;
    } cases[] = {{320, 480, false, false, 39, 157, QSize(395, 760)},
                 {480, 320, false, true, 157, 36, QSize(760, 395)},
                 {961, 100, true, true, 147, 117, QSize(1298, 1004)},
                 {960, 960, false, false, 39, 157, QSize(395, 760)}};
    SkinEmulator* emulator = SkinEmulator::Shared();
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(c.w).arg(c.h).toStdString());
        emulator->Load(page(c.w, c.h), pagePicture(c.w, c.h), false);
        EXPECT_EQ(emulator->iPad, c.iPad);
        EXPECT_EQ(emulator->Landscape, c.landscape);
        EXPECT_EQ(QPoint(emulator->XX, emulator->YY), QPoint(c.xx, c.yy));
        EXPECT_EQ(emulator->DevicePic.image().size(), c.window);
        // The window shows the whole frame, scaled down when the screen is smaller, and lies
        // on the screen: the home button can always be reached.
        const QRect room = emulator->screen()->availableGeometry();
        // Worked out from the actual screen, so the test holds on displays of different sizes.
        // With 600 pixels of height available, the 760 high frame gets a scale of about 0.789 and
        // its width of 395 is cut down to 311.
        const double scale = std::min(
            {1.0, double(room.width()) / c.window.width(), double(room.height()) / c.window.height()});
        EXPECT_DOUBLE_EQ(emulator->Scale, scale);
        EXPECT_EQ(emulator->size(), QSize(int(c.window.width() * scale), int(c.window.height() * scale)));
        EXPECT_TRUE(room.contains(emulator->geometry()))
            << emulator->geometry().x() << "," << emulator->geometry().y();
    }
    // The turned iPhone frame: the portrait top-left pixel is now at the bottom-left.
    emulator->Load(page(480, 320), pagePicture(480, 320), false);
    // The row is 395 - 1 - 0 = 394, the last one of the turned frame.
    EXPECT_EQ(emulator->DevicePic.image().pixel(0, 394), 0xFFFF0000);
}

TEST_F(SkinEmulatorTest, PressShowsTheStateAndReleaseClearsIt)
{
    SkinEmulator* emulator = SkinEmulator::Shared();
    emulator->Load(page(320, 480, kButton), pagePicture(320, 480), false);
    // Read after Load, which sets both offsets from the frame it has chosen.
    const int xx = emulator->XX;
    const int yy = emulator->YY;
    // Idle: the screen at its place in the frame, the frame around it.
    EXPECT_EQ(pixel(*emulator, xx + 15, yy + 25), 0xFFFFFFFFu);
    EXPECT_EQ(pixel(*emulator, xx - 5, yy), kFrameIPhone);

    // A plain click on the button shows its down picture over it.
    QTest::mousePress(emulator, Qt::LeftButton, {}, QPoint(xx + 15, yy + 25));
    // Down holds the index of the pressed element in Elements, and -1 when none is pressed.
    EXPECT_EQ(emulator->Down, 0);
    // The point lies 5 pixels right of and below the button's corner, so it shows the page
    // picture's pixel at (205, 25), inside the blue patch.
    EXPECT_EQ(pixel(*emulator, xx + 15, yy + 25), QColor(Qt::blue).rgb());
    QTest::mouseRelease(emulator, Qt::LeftButton, {}, QPoint(xx + 15, yy + 25));
    EXPECT_EQ(emulator->Down, -1);
    EXPECT_EQ(pixel(*emulator, xx + 15, yy + 25), 0xFFFFFFFFu);

    // A right click falls through to the button that has a selected picture.
    EXPECT_TRUE(emulator->Event_MouseDown(xx + 15, yy + 25, true));
    EXPECT_EQ(emulator->Selected, 1);
    EXPECT_EQ(pixel(*emulator, xx + 15, yy + 25), QColor(Qt::green).rgb());
    emulator->Event_MouseUp(0, 0);

    // The corner of the screen is on it; one pixel further starts a drag.
    EXPECT_FALSE(emulator->Event_MouseDown(xx + 320, yy + 480, false));
    EXPECT_FALSE(emulator->DragWindow);
    EXPECT_TRUE(emulator->Event_MouseDown(xx + 321, yy + 480, false));
    EXPECT_TRUE(emulator->DragWindow);
    emulator->Event_MouseUp(0, 0);
    EXPECT_FALSE(emulator->DragWindow);
}

TEST_F(SkinEmulatorTest, DragMovesTheWindowAndHomeCloses)
{
    SkinEmulator* emulator = SkinEmulator::Shared();
    emulator->Load(page(320, 480), pagePicture(320, 480), false);
    emulator->move(100, 100);
    // The position is read back rather than taken as (100, 100), since the window system may place
    // the window elsewhere.
    const QPoint before = emulator->pos();
    ASSERT_TRUE(emulator->Event_MouseDown(5, 5, false));
    // The window moves by the distance between the grabbed point and the pointer: (20, 15) - (5,
    // 5) = (15, 10). Releasing at the same point must not move it again.
    emulator->Event_MouseDrag(20, 15);
    EXPECT_EQ(emulator->pos(), before + QPoint(15, 10));
    emulator->Event_MouseUp(20, 15);
    EXPECT_EQ(emulator->pos(), before + QPoint(15, 10));

    // Just outside the home button a press drags; inside it the window closes.
    EXPECT_TRUE(emulator->Event_MouseDown(161, 644, false));
    emulator->Event_MouseUp(161, 644);
    // A QPointer becomes null when its object is destroyed, so it can show the deletion where a
    // plain pointer would dangle.
    QPointer<SkinEmulator> watch(emulator);
    EXPECT_FALSE(emulator->Event_MouseDown(162, 644, false));
    EXPECT_FALSE(emulator->isVisible());
    // The close only schedules the deletion, and no event loop runs here to carry it out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(SkinEmulator::Existing(), nullptr);
}

TEST_F(SkinEmulatorTest, PageLinksLoadTheLinkedPage)
{
    // The two numbers after the path are what a link's x and y are matched against, so this page
    // answers to x="2" y="1".
    auto first = std::make_shared<iRemotePage>(QStringLiteral("a.xml"), 2, 1);
    first->XML = page(320, 480,
                      QStringLiteral("<button action=\"second\">\n<pos x=\"0\" y=\"0\"/>\n"
                                     "<size width=\"5\" height=\"5\"/>\n<down x=\"0\" y=\"0\"/>\n</button>"));
    first->Pic = pagePicture(320, 480);
    auto missingPicture = std::make_shared<iRemotePage>(QStringLiteral("b.xml"), 3, 1);
    missingPicture->XML = page(320, 480);
    SkinEmulator* emulator = SkinEmulator::Shared();
    emulator->Pages << first << missingPicture;
    const QString links = QStringLiteral("<page x=\"2\" y=\"1\">\n<pos x=\"0\" y=\"0\"/>\n"
                                         "<size width=\"50\" height=\"50\"/>\n</page>\n"
                                         "<page x=\"3\" y=\"1\">\n<pos x=\"100\" y=\"0\"/>\n"
                                         "<size width=\"50\" height=\"50\"/>\n</page>");
    emulator->Load(page(320, 480, links), pagePicture(320, 480), false);
    const QPoint place = emulator->pos();
    // A link to a page whose picture is missing keeps the current page, and says which picture.
    ASSERT_TRUE(emulator->Event_MouseDown(emulator->XX + 110, emulator->YY + 10, false));
    emulator->Event_MouseUp(0, 0);
    EXPECT_EQ(emulator->Elements.size(), 2);
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(host.messages.first().message.contains(QLatin1String("\"b\"")))
        << host.messages.first().message.toStdString();
    // The picture is expected beside the page's text, under the same base name with the ending
    // bmp.
    EXPECT_TRUE(host.messages.first().explanation.endsWith(QLatin1String("b.bmp")));
    host.messages.clear();
    // A link to an existing page loads it where the window is; the pointer may have left the link.
    emulator->Timer1()->stop();
    ASSERT_TRUE(emulator->Event_MouseDown(emulator->XX + 10, emulator->YY + 10, false));
    emulator->Event_MouseUp(500, 500);
    ASSERT_EQ(emulator->Elements.size(), 1);
    EXPECT_EQ(dynamic_cast<SkinButton*>(emulator->Elements.at(0).get())->action, "second");
    // The pressed index belonged to the old page. Left at 0, it would now stand for the new page's
    // only button and show it as pressed.
    EXPECT_EQ(emulator->Down, -1);
    EXPECT_EQ(emulator->pos(), place);
    EXPECT_FALSE(emulator->Timer1()->isActive());
}

TEST_F(SkinEmulatorTest, NoticeAfterTheCommandOnly)
{
    // Fills in the message texts, so it has to run before the notice compared below is shown.
    Language::SetMessages();
    SkinEmulator* emulator = SkinEmulator::Shared();
    emulator->Load(page(320, 480), pagePicture(320, 480), false);
    EXPECT_EQ(emulator->Timer1()->interval(), 600);
    ASSERT_TRUE(emulator->Timer1()->isActive());
    // The wait keeps the event loop running, which the timer needs in order to fire. It ends as
    // soon as the timer has stopped; the 30 seconds are only the upper limit.
    QTRY_VERIFY_WITH_TIMEOUT(!emulator->Timer1()->isActive(), 30000);
    ASSERT_EQ(host.messages.size(), 1) << host.calls.join('|').toStdString();
    EXPECT_TRUE(host.messages.at(0).message.startsWith("This is the iPod / iPad emulator"));
}

TEST_F(SkinEmulatorTest, TextZonesAreDrawnAtTheirCentre)
{
    SkinEmulator* emulator = SkinEmulator::Shared();
    emulator->Load(
        page(320, 480,
             QStringLiteral("<textzone>\n<center x=\"160\" y=\"300\"/>\n"
                            "<text font=\"DejaVu Sans\" size=\"40\" color=\"#FF0000\" format=\"WWWW\"/>\n"
                            "</textzone>\n<textzone>\n"
                            "<text font=\"DejaVu Sans\" size=\"40\" color=\"#FF00FF\" format=\"WWWW\"/>\n"
                            "</textzone>")),
        pagePicture(320, 480), false);
    // Red ink on both sides of the centre, above the baseline; no magenta (that zone has no centre).
    int redLeft = 0, redRight = 0, magenta = 0;
    // This is the page's own picture with the text drawn into it, so the coordinates below are
    // those of the skin, without the frame's offsets.
    const QImage& skin = emulator->Skin.image();
    for (int y = 0; y < skin.height(); ++y)
        for (int x = 0; x < skin.width(); ++x) {
            const QColor c = skin.pixelColor(x, y);
            // Only rows 251 to 304 count, a band above the baseline at 300 with a few pixels to
            // spare below it. The loose colour limits let partly covered edge pixels count as
            // well.
            if (c.red() > 200 && c.green() < 80 && y < 305 && y > 250)
                (x < 160 ? redLeft : redRight)++;
            if (c.red() > 200 && c.blue() > 200 && c.green() < 80)
                ++magenta;
        }
    EXPECT_GT(redLeft, 20);
    EXPECT_GT(redRight, 20);
    // The two halves need not match exactly, as glyph edges vary with the font. With 300 red
    // pixels on the left and 200 on the right, the difference of 100 is still below 500 / 3 = 166.
    EXPECT_LT(std::abs(redLeft - redRight), (redLeft + redRight) / 3);
    EXPECT_EQ(magenta, 0);
}

TEST_F(SkinEmulatorTest, ShippedFramesHoldTheScreen)
{
    // The device pictures the program ships, as start-up loads them.
    IconsModule::IconList.clear();
    IconsModule::Open();
    SkinEmulator* emulator = SkinEmulator::Shared();
    Picture skin = pagePicture(320, 480);
    {
        // The inner block ends the painter before the picture is handed to Load.
        QPainter p(&skin.image());
        p.fillRect(0, 0, 320, 60, QColor(30, 30, 60));
        p.fillRect(20, 120, 120, 120, QColor(230, 90, 40));
        p.fillRect(180, 120, 120, 120, QColor(40, 160, 230));
    }
    emulator->Load(
        page(320, 480,
             QStringLiteral("<textzone>\n<center x=\"160\" y=\"40\"/>\n"
                            "<text font=\"DejaVu Sans\" size=\"24\" color=\"#FFFFFF\" format=\"%bpm\"/>\n"
                            "</textzone>")),
        skin, false);
    emulator->Timer1()->stop();
    ASSERT_TRUE(emulator->SetupOk);
    // This and the fixed pixel positions below need a screen with room for the whole frame; on a
    // smaller one the window would be scaled down.
    EXPECT_EQ(emulator->size(), QSize(395, 760));
    // The skin's corners sit at the screen offsets of the frame.
    EXPECT_EQ(QColor(pixel(*emulator, 39, 157)), QColor(30, 30, 60));
    // The last pixel lies at size minus one, 39 + 319 = 358 and 157 + 479 = 636. It is white
    // because none of the patches painted above reaches that corner.
    EXPECT_EQ(QColor(pixel(*emulator, 39 + 319, 157 + 479)), QColor(Qt::white));
    const QByteArray file = qgetenv("VEXLOR_EMULATOR_SCREENSHOT");
    // The picture is written only when the environment variable names a file, so a normal run
    // leaves nothing behind.
    if (!file.isEmpty())
        emulator->grab().save(QString::fromLocal8Bit(file));
}

// A linked page whose picture or text is missing says what is missing (the picture, the text or
// both) with the place of each, and the page shown stays, drawn and answering its buttons.
TEST_F(SkinEmulatorTest, AMissingLinkedPageNamesWhatIsMissing)
{
    // Real files are needed because an empty page and a missing one both have empty XML in memory.
    // They differ only in whether the file exists: e.xml is there with 0 bytes, while c.xml and
    // d.xml are never created.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString present = folder.filePath(QStringLiteral("b.xml"));
    QFile file(present);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(page(320, 480).toUtf8());
    file.close();
    // A page file that is there but empty (0 bytes): the page is empty, its text not missing.
    const QString empty = folder.filePath(QStringLiteral("e.xml"));
    QFile emptyFile(empty);
    ASSERT_TRUE(emptyFile.open(QIODevice::WriteOnly));
    emptyFile.close();
    const struct
    {
        const char* name;
        QString path;
        QString text;
        bool picture;
        QString said;
        // The paths expected in the explanation, one to a line, with the text's place before the
        // picture's.
        QStringList places;
    } cases[] = {
        {"picture missing",
         present,
         page(320, 480),
         false,
         QStringLiteral("its picture is missing"),
         {folder.filePath(QStringLiteral("b.bmp"))}},
        {"text and picture missing",
         folder.filePath(QStringLiteral("c.xml")),
         QString(),
         false,
         QStringLiteral("its text and its picture are missing"),
         {folder.filePath(QStringLiteral("c.xml")), folder.filePath(QStringLiteral("c.bmp"))}},
        {"text missing",
         folder.filePath(QStringLiteral("d.xml")),
         QString(),
         true,
         QStringLiteral("its text is missing"),
         {folder.filePath(QStringLiteral("d.xml"))}},
        {"empty page", empty, QString(), true, QStringLiteral(": the page is empty."), {empty}},
        {"empty page without its picture",
         empty,
         QString(),
         false,
         QStringLiteral(": the page is empty and its picture is missing."),
         {empty, folder.filePath(QStringLiteral("e.bmp"))}},
    };
    for (const auto& c : cases) {
        auto missing = std::make_shared<iRemotePage>(c.path, 3, 1);
        missing->XML = c.text;
        if (c.picture)
            missing->Pic = pagePicture(320, 480);
        SkinEmulator* emulator = SkinEmulator::Shared();
        // The emulator is shared by all rounds of the loop, so the page of the round before has to
        // go, or the link could still find it.
        emulator->Pages.clear();
        emulator->Pages << missing;
        // The shown page: its link, a button beside it, and a mark of its own in its picture.
        const QString links = QStringLiteral("<page x=\"3\" y=\"1\">\n<pos x=\"0\" y=\"0\"/>\n"
                                             "<size width=\"50\" height=\"50\"/>\n</page>\n"
                                             "<button action=\"play\">\n<pos x=\"100\" y=\"0\"/>\n"
                                             "<size width=\"50\" height=\"50\"/>\n<down x=\"0\" y=\"0\"/>\n"
                                             "</button>");
        Picture shown = pagePicture(320, 480);
        {
            QPainter p(&shown.image());
            // The linked page's picture lacks this patch, so a wrong switch to it would change the
            // grabbed image even though both pictures are otherwise alike.
            p.fillRect(200, 200, 60, 60, QColor(200, 40, 40));
        }
        emulator->Load(page(320, 480, links), shown, false);
        // Keeps the start-up notice from adding a second message to the one that is counted below.
        emulator->Timer1()->stop();
        const QImage before = emulator->grab().toImage();
        host.messages.clear();
        ASSERT_TRUE(emulator->Event_MouseDown(emulator->XX + 10, emulator->YY + 10, false)) << c.name;
        emulator->Event_MouseUp(0, 0);
        EXPECT_EQ(emulator->Elements.size(), 2) << c.name;
        EXPECT_EQ(emulator->grab().toImage(), before) << c.name;
        // Its buttons still answer.
        EXPECT_TRUE(emulator->Event_MouseDown(emulator->XX + 110, emulator->YY + 10, false)) << c.name;
        // The link is element 0 and the button element 1, so this index shows that the old page's
        // elements are still in use.
        EXPECT_EQ(emulator->Down, 1) << c.name;
        emulator->Event_MouseUp(0, 0);
        ASSERT_EQ(host.messages.size(), 1) << c.name;
        const MessageRequest& said = host.messages.first();
        EXPECT_TRUE(said.message.contains(c.said)) << c.name << ": " << said.message.toStdString();
        // The page is named by its file name without folder and ending, in quotes: b.xml appears
        // as "b".
        EXPECT_TRUE(said.message.contains(QStringLiteral("\"%1\"").arg(QFileInfo(c.path).completeBaseName())))
            << said.message.toStdString();
        EXPECT_EQ(said.explanation.split(QLatin1Char('\n')), c.places) << c.name;
    }
}
