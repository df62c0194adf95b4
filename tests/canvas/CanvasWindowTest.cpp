#include "CanvasTestSupport.h"

#include "canvas/DisplayObject.h"
#include "canvas/PictureSelection.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWidget>

// A window laid out like the main window's picture area, holding a real picture at 400 %
// with a selection and a display object. With VEXLOR_CANVAS_SCREENSHOT set to a file name,
// the window as the screen shows it is saved there.
TEST(CanvasWindowTest, PictureAt400PercentWithSelectionAndObject)
{
    const Picture picture = Picture::load(QStringLiteral(VEXLOR_SOURCE_RESOURCES_DIR "/Splashscreen3.png"));
    ASSERT_FALSE(picture.isNull());

    QWidget window;
    window.setWindowTitle(QStringLiteral("Canvas"));
    window.resize(640 + 15, 420 + 15);
    auto* canvas = new PanView(&window);
    canvas->setGeometry(0, 0, 640, 420);
    auto* horizontal = new QScrollBar(Qt::Horizontal, &window);
    horizontal->setGeometry(0, 420, 640, 15);
    auto* vertical = new QScrollBar(Qt::Vertical, &window);
    vertical->setGeometry(640, 0, 15, 420);
    CanvasDesign::applySkinCanvasValues(*canvas);
    canvas->Event_Open();
    canvas->SelectionColor = QColor(0x33, 0x99, 0xFF);
    CanvasDesign::forwardScrollBars(*canvas, horizontal, vertical);
    canvas->SetScrollbars(horizontal, vertical, true);
    canvas->setBackGround(picture);
    canvas->AllowRefresh = true;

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

    const QString target = qEnvironmentVariable("VEXLOR_CANVAS_SCREENSHOT");
    if (!target.isEmpty()) {
        QImage shot;
        if (QScreen* screen = window.screen())
            shot = screen->grabWindow(window.winId()).toImage();
        if (shot.isNull() || shot.size().isEmpty())
            shot = window.grab().toImage();
        EXPECT_TRUE(shot.save(target));
    }
}
