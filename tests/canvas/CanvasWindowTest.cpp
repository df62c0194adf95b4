#include "CanvasTestSupport.h"

#include "canvas/DisplayFakeSelection.h"
#include "canvas/DisplayObject.h"
#include "canvas/DisplayObjectInvisible.h"
#include "canvas/DisplaySkinElement.h"
#include "canvas/DisplaySkinPannel.h"
#include "platform/Ticks.h"
#include "skin/PictureSelection.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

namespace {

// With the environment variable set to a file name, saves the window there as the screen
// shows it (or as it paints itself where the screen cannot be read).
void saveScreenshot(QWidget& window, const char* variable)
{
    const QString target = qEnvironmentVariable(variable);
    if (target.isEmpty())
        return;
    QImage shot;
    if (QScreen* screen = window.screen())
        shot = screen->grabWindow(window.winId()).toImage();
    if (shot.isNull() || shot.size().isEmpty())
        shot = window.grab().toImage();
    EXPECT_TRUE(shot.save(target));
}

} // namespace

// A window laid out like the main window's picture area, holding a real picture at 400 %
// with a selection and a display object. With VEXLOR_CANVAS_SCREENSHOT set to a file name,
// the window as the screen shows it is saved there.
TEST(CanvasWindowTest, PictureAt400PercentWithSelectionAndObject)
{
    const Picture picture =
        Picture::load(TestFolders::sourceFile(QStringLiteral("resources/Splashscreen3.png")));
    ASSERT_FALSE(picture.isNull());

    CanvasTest::ScrolledCanvas host(640, 420);
    QWidget& window = host.window;
    window.setWindowTitle(QStringLiteral("Canvas"));
    PanView* canvas = host.canvas;
    QScrollBar* horizontal = host.horizontal;
    canvas->SelectionColor = QColor(0x33, 0x99, 0xFF);
    host.loadPicture(picture, true);

    canvas->setSelection(std::make_shared<PictureSelection>(250, 150, 299, 179, false, QColor()));
    canvas->Selected = true;
    auto object = std::make_shared<DisplayObject>(200, 190, 60, 25, true, true, QColor(0xFF, 0x80, 0x00),
                                                  QStringLiteral("button"), QStringLiteral("b1"));
    object->Selected = true;
    canvas->AddObject(object);
    canvas->setShowGrid(true);
    canvas->ChangeZoom(1, 0, 0, false);
    canvas->ChangeZoom(1, 0, 0, false);
    ASSERT_EQ(canvas->Zoom(), 400);
    canvas->CenterOnSelection();

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(50);

    // Picture pixel under a control point, read back from the painted canvas.
    const QImage painted = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(painted.size(), canvas->size());
    EXPECT_EQ(canvas->scrollDeltaX(), horizontal->value() / 4 * 4);
    const int px = (2 + canvas->scrollDeltaX()) / 4;
    const int py = (2 + canvas->scrollDeltaY()) / 4;
    EXPECT_EQ(painted.pixel(2, 2) | 0xFF000000, picture.image().pixel(px, py) | 0xFF000000);
    // The selection is centred: its left edge is at (250 x 4 - value) on screen.
    const int selectionLeft = 250 * 4 - canvas->scrollDeltaX();
    EXPECT_GT(selectionLeft, 0);
    EXPECT_LT(selectionLeft, canvas->width());
    EXPECT_NE(painted.pixel(selectionLeft, 2 + 150 * 4 - canvas->scrollDeltaY()) | 0xFF000000,
              picture.image().pixel(250, 150) | 0xFF000000);

    saveScreenshot(window, "VEXLOR_CANVAS_SCREENSHOT");
}

// The skin canvas as the user works with it: panel layers with a nested layer, a position
// mark and an invisible click target over a real picture at 200 %, a rectangle drawn with
// the mouse and then widened with the keyboard, the pointer resting on its right edge, and
// beside it the preview canvas showing the element under the rectangle. With
// VEXLOR_CANVAS_INTERACTION_SCREENSHOT set to a file name, the window is saved there.
TEST(CanvasWindowTest, SkinObjectsAndADrawnSelection)
{
    const Picture picture =
        Picture::load(TestFolders::sourceFile(QStringLiteral("resources/Splashscreen3.png")));
    ASSERT_FALSE(picture.isNull());
    Ticks::setSource([] { return qint64(0); });

    CanvasTest::ScrolledCanvas host(640, 420);
    QWidget& window = host.window;
    window.setWindowTitle(QStringLiteral("Canvas"));
    window.resize(640 + 15 + 10 + 200, 420 + 15);
    PanView* canvas = host.canvas;
    canvas->SelectionColor = QColor(0x33, 0x99, 0xFF);
    host.loadPicture(picture, true);
    canvas->ChangeZoom(1, 0, 0, false);
    ASSERT_EQ(canvas->Zoom(), 200);

    const auto region = [&](int x, int y, int w, int h) { return Picture(picture.image().copy(x, y, w, h)); };
    auto panel = std::make_shared<DisplaySkinPannel>(20, 20, 120, 80, region(20, 20, 120, 80), "deck1", "");
    panel->HelpTag = QStringLiteral("Pannel: deck1");
    panel->AddChild(std::make_shared<DisplaySkinPannel>(40, 40, 40, 30, region(40, 40, 40, 30), "pads", ""));
    canvas->AddObject(panel);
    auto mark = std::make_shared<DisplayFakeSelection>();
    mark->BackGroundColor = QColor(0xDD, 0xDD, 0xDD);
    mark->MaskColor = QColor(0x44, 0x44, 0x44);
    mark->X = 170;
    mark->Y = 40;
    mark->Width = 50;
    mark->Height = 30;
    canvas->AddObject(mark);
    canvas->AddObject(
        std::make_shared<DisplayObjectInvisible>(170, 120, 60, 40, QColor(0, 0, 0), QColor(0, 0, 0)));

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // Drawn from picture pixel (160, 110) to (229, 149), then one pixel wider by key.
    QTest::mousePress(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(320, 220));
    CanvasTest::moveTo(*canvas, QPoint(400, 260), Qt::LeftButton);
    CanvasTest::moveTo(*canvas, QPoint(459, 299), Qt::LeftButton);
    QTest::mouseRelease(canvas, Qt::LeftButton, Qt::NoModifier, QPoint(459, 299));
    QTest::keyClick(canvas, Qt::Key_Right, Qt::MetaModifier);
    CanvasTest::releaseModifiers(*canvas);
    EXPECT_EQ(canvas->Selection()->SelectionText(),
              QStringLiteral("160,110-->230,149 (W=71 H=40 W/H=1.775)"));
    // Ctrl is the control key too: the rectangle narrows again, its first corner stays.
    QTest::keyClick(canvas, Qt::Key_Left, Qt::ControlModifier);
    CanvasTest::releaseModifiers(*canvas);
    EXPECT_EQ(canvas->Selection()->SelectionText(), QStringLiteral("160,110-->229,149 (W=70 H=40 W/H=1.75)"));
    QTest::keyClick(canvas, Qt::Key_Right, Qt::MetaModifier);
    CanvasTest::releaseModifiers(*canvas);
    CanvasTest::moveTo(*canvas, QPoint(462, 260));
    EXPECT_EQ(canvas->editBorder(), 6);
    EXPECT_EQ(canvas->cursor().shape(), Qt::SizeHorCursor);

    auto* preview = new PanView(&window);
    preview->setGeometry(640 + 15 + 10, 0, 200, 150);
    CanvasDesign::applySkinCanvasValues(*preview);
    preview->Event_Open();
    preview->ShowZoomSlider = false;
    preview->AllowRefresh = true;
    preview->show();
    const PictureSelection& s = *canvas->Selection();
    auto element = std::make_shared<DisplaySkinElement>(0, 0, s.Width(), s.Height());
    element->pPos = region(s.RealX(), s.RealY(), s.Width(), s.Height());
    preview->AddObject(element);
    preview->ZoomValues = {1, 2, 4};
    preview->ChangeZoom(1, false);
    ASSERT_EQ(preview->Zoom(), 200);
    QTest::qWait(50);

    const QImage painted = canvas->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The nested layer's frame lies inside its parent's picture.
    const int scrollX = canvas->scrollDeltaX();
    const int scrollY = canvas->scrollDeltaY();
    const QColor highlight = QGuiApplication::palette().color(QPalette::Highlight);
    EXPECT_EQ(painted.pixel(40 * 2 - 2 - scrollX, 50 * 2 - scrollY), highlight.rgb() | 0xFF000000u);
    const QImage shown = preview->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The preview's element fills its centred box: 142 x 80 control pixels.
    EXPECT_EQ(shown.pixel(29, 35), picture.image().pixel(160, 110) | 0xFF000000u);
    EXPECT_EQ(shown.pixel(170, 114), picture.image().pixel(230, 149) | 0xFF000000u);

    saveScreenshot(window, "VEXLOR_CANVAS_INTERACTION_SCREENSHOT");
    Ticks::setSource({});
}
