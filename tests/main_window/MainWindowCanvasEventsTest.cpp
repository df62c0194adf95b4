/*
 * Calls the canvas handlers of the main window directly and checks what reaches the rest of the
 * window: status parts, grid pane, zoom label, preview, editor selection, layers and picture. A
 * test opens the window, plants a selection, display objects or drop data, calls a handler and
 * reads the result. Timers stand for work asked for but not yet done, so a test looks at whether
 * one is running instead of waiting for it. Questions to the user are answered from a queue in the
 * host, so an answer has to be queued before the call that asks.
 */
#include "SyncTestSupport.h"
#include "canvas/DisplayFakeSelection.h"
#include "canvas/DisplayObjectInvisible.h"
#include "canvas/DisplaySkinPannel.h"
#include "controls/Splitter.h"
#include "skin/TextSelection.h"

#include <QLabel>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

namespace {

using CanvasEventsTest = SyncFixture;

TEST_F(CanvasEventsTest, ThePointerPositionShowsInStatusPartTwoUntilItLeaves)
{
    MainWindow& w = openSkin();
    // The last two arguments are the position in the picture. A negative y is shown as it stands,
    // while the move below has a negative x and leaves the text alone.
    w.Skin_Canvas_MouseMove(30, 40, 12, -3);
    EXPECT_EQ(status(2), QStringLiteral("X:Y = 12:-3"));
    // Left of the picture the last position stays.
    w.Skin_Canvas_MouseMove(0, 40, -1, 5);
    EXPECT_EQ(status(2), QStringLiteral("X:Y = 12:-3"));
    // The canvas x is 0 again, as in the ignored move, but the picture position 7:8 is not left of
    // the picture, so it replaces 12:-3.
    w.Skin_Canvas_MouseDrag(0, 40, 7, 8);
    EXPECT_EQ(status(2), QStringLiteral("X:Y = 7:8"));
    w.Skin_Canvas_MouseExit();
    EXPECT_EQ(status(2), QString());
}

TEST_F(CanvasEventsTest, DraggingOnTheCanvasOpensACollapsedGridPane)
{
    MainWindow& w = openSkin();
    Splitter& splitter = *w.Splitter2();
    // Toggled only when open, so the test starts from a collapsed pane whichever state the window
    // came up in.
    if (!splitter.Minimized)
        splitter.ToggleMinimized(true, true);
    ASSERT_TRUE(splitter.Minimized);
    w.Skin_Canvas_MouseDrag(5, 5, 5, 5);
    EXPECT_FALSE(splitter.Minimized);
    // A second drag must leave the pane open: dragging opens it and does not toggle it.
    w.Skin_Canvas_MouseDrag(6, 6, 6, 6);
    EXPECT_FALSE(splitter.Minimized);
}

TEST_F(CanvasEventsTest, ALogoSelectionKeepsTheLogoProportionsWhenReleased)
{
    MainWindow& w = openSkin();
    PanView& canvas = *w.Skin_Canvas();
    const struct
    {
        // The factor 4.116279 is 177 / 43, so the second row's result has exactly the logo's
        // proportions. That row also shows that the type is matched whatever its case. The third
        // row has another type, so its 100 x 10 stays and no repaint is asked for.
        const char* type;
        int width, height;
        int expectedWidth, expectedHeight;
        bool repaint;
    } cases[] = {
        {"Logo", 100, 10, 69, 17, true}, // 17 x 4.116279 = 69.98, fraction dropped
        {"logo", 200, 43, 177, 43, true},
        {"Button", 100, 10, 100, 10, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        setGridType(QString::fromLatin1(c.type));
        // Both corners belong to the selection, hence the - 1: from 30 to 129 is a width of 100.
        setCanvasSelection(30, 40, 30 + c.width - 1, 40 + c.height - 1);
        // Stopped after the setup, so that a running timer afterwards can only come from the
        // release of the mouse.
        w.Skin_Redraw_Timer()->stop();
        w.Skin_Canvas_MouseUp(0, 0);
        const PictureSelection& s = *canvas.Selection();
        EXPECT_EQ(s.X1, 30);
        EXPECT_EQ(s.Y1, 40);
        EXPECT_EQ(s.Width(), c.expectedWidth);
        EXPECT_EQ(s.Height(), c.expectedHeight);
        EXPECT_EQ(w.Skin_Redraw_Timer()->isActive(), c.repaint);
    }
    // Without a selection nothing changes.
    setGridType(QStringLiteral("Logo"));
    setCanvasSelection(30, 40, 129, 49);
    // Only the flag is cleared; the 100 x 10 rectangle stays, so the handler has to go by the flag
    // and not by the rectangle.
    canvas.Selected = false;
    w.Skin_Redraw_Timer()->stop();
    w.Skin_Canvas_MouseUp(0, 0);
    EXPECT_EQ(canvas.Selection()->Width(), 100);
    EXPECT_FALSE(w.Skin_Redraw_Timer()->isActive());
}

TEST_F(CanvasEventsTest, ASelectionShowsInStatusPartThreeAndArmsTheGridOnlyWithAPicture)
{
    MainWindow& w = open();
    PanView& canvas = *w.Skin_Canvas();
    setCanvasSelection(10, 20, 49, 39);
    canvas.setSelectionChange(true);
    EXPECT_EQ(status(3), canvas.Selection()->SelectionText());
    EXPECT_FALSE(w.PropertyTimer()->isActive()) << "no picture: the grid is not touched";

    // The skin text is opened before the picture is copied to its folder, so loading the picture
    // is left to the explicit Open_Picture below.
    w.OpenFile(copyData(QStringLiteral("main_window/sync_skin.xml"), QStringLiteral("Sync.xml")), true, true);
    copyData(QStringLiteral("main_window/sync_skin.png"), QStringLiteral("Sync.png"));
    w.Open_Picture(docs(QStringLiteral("Sync.png")), false);
    ASSERT_FALSE(canvas.BackGround().isNull());
    setCanvasSelection(10, 20, 49, 39);
    canvas.setSelectionChange(true);
    EXPECT_TRUE(w.PropertyTimer()->isActive());
    canvas.Selected = false;
    canvas.setSelectionChange(true);
    EXPECT_EQ(status(3), QString());
}

TEST_F(CanvasEventsTest, ANewSelectionByHandDropsPositionMarksButKeepsLayersAndOverlays)
{
    MainWindow& w = openSkin();
    PanView& canvas = *w.Skin_Canvas();
    canvas.DisplayObjects.clear();
    const auto layer =
        std::make_shared<DisplaySkinPannel>(0, 0, 50, 50, Picture(50, 50), QStringLiteral("p"), QString());
    const auto overlay = std::make_shared<DisplayObjectInvisible>(10, 10, 5, 5, QColor(), QColor());
    const auto mark = std::make_shared<DisplayFakeSelection>(1, 1, 2, 2, QColor(), QColor());
    // Marks stand at both ends of the list, so the clearing has to reach the first and the last
    // entry and keep the order of the two that stay.
    canvas.DisplayObjects = {mark, layer, overlay, std::make_shared<DisplayFakeSelection>()};

    // Same coordinates in both calls: the last argument, whether the selection was started by
    // hand, makes the whole difference.
    w.Skin_Canvas_SelChanged(0, 0, 0, 0, false);
    EXPECT_EQ(canvas.DisplayObjects.size(), 4u) << "only a selection started by hand clears";
    w.Skin_Canvas_SelChanged(0, 0, 0, 0, true);
    ASSERT_EQ(canvas.DisplayObjects.size(), 2u);
    EXPECT_EQ(canvas.DisplayObjects[0], layer);
    EXPECT_EQ(canvas.DisplayObjects[1], overlay);
}

TEST_F(CanvasEventsTest, TheZoomLabelAndThePreviewFollowEveryZoomChange)
{
    MainWindow& w = openSkin();
    PanView& preview = *w.Preview();
    const struct
    {
        int zoom;
        // The preview is held between 100 and 400: 800 gives 400 and 75 gives 100. A value between
        // its steps is not taken over, as 300 gives 200. The preview keeps its zoom from one row
        // to the next, so the order makes it both rise and fall.
        int preview;
    } steps[] = {{800, 400}, {75, 100}, {400, 400}, {200, 200}, {300, 200}, {100, 100}, {200, 200}};
    for (const auto& step : steps) {
        w.Skin_Canvas_ZoomChanged(step.zoom);
        EXPECT_EQ(w.Zoom_StaticText()->text(), QStringLiteral("Zoom: %1%").arg(step.zoom));
        EXPECT_EQ(preview.Zoom(), step.preview) << step.zoom;
    }

    // The real canvas raises it at every step of its zoom.
    PanView& canvas = *w.Skin_Canvas();
    // The label is compared with the zoom the canvas reports, so the test does not depend on how
    // large a step is.
    canvas.ChangeZoom(1, true);
    EXPECT_EQ(w.Zoom_StaticText()->text(), QStringLiteral("Zoom: %1%").arg(canvas.Zoom()));
    canvas.ChangeZoom(-1, true);
    EXPECT_EQ(w.Zoom_StaticText()->text(), QStringLiteral("Zoom: %1%").arg(canvas.Zoom()));
}

TEST_F(CanvasEventsTest, ADoubleClickWithoutAPictureAsksBeforeOfferingThePictureDialog)
{
    MainWindow& w = open();
    // Text that was never saved is what makes the window ask.
    w.Skin_EditField()->setText(QStringLiteral("<skin/>"));
    ASSERT_TRUE(w.TextHasChanged());
    host.queueMessage(MessageAnswer::Cancel);
    // Cancel still counts as handled, hence true, but no file dialog may follow. The used-up
    // answer proves that the question was really put.
    EXPECT_TRUE(w.Skin_Canvas_DblClick(5, 5, 5, 5));
    EXPECT_TRUE(host.fileRequests.isEmpty());
    EXPECT_TRUE(host.allAnswersUsed());
}

TEST_F(CanvasEventsTest, ADoubleClickWithAPictureIsHandledOnlyInsideTheSelection)
{
    MainWindow& w = openSkin();
    setCanvasSelection(10, 20, 49, 39);
    // The second pair is the one tested against 10..49 by 20..39. The corner 49:39 still belongs
    // to the selection, 51 lies beyond it.
    EXPECT_TRUE(w.Skin_Canvas_DblClick(0, 0, 49, 39));
    EXPECT_FALSE(w.Skin_Canvas_DblClick(0, 0, 51, 39));
    w.Skin_Canvas()->Selected = false;
    // 20:30 lies within the rectangle just used, so only the cleared flag can make this false.
    EXPECT_FALSE(w.Skin_Canvas_DblClick(0, 0, 20, 30));
}

TEST_F(CanvasEventsTest, ClickingAnElementOverlaySelectsItsLines)
{
    MainWindow& w = openSkin();
    CodeEditField& e = *w.Skin_EditField();
    auto overlay = std::make_shared<DisplayObjectInvisible>(10, 20, 40, 20, QColor(), QColor());
    // Lines count from zero and both ends are included: 2 to 4 selects three lines, with the line
    // end of the last.
    overlay->Tag = TextSelection{2, 4, QString()};
    w.Skin_Canvas_ObjectSelected(overlay);
    EXPECT_EQ(e.SelStart(), e.CharPosAtLineNum(2));
    EXPECT_EQ(e.SelText(), e.GetLine(2) + e.GetLine(3) + e.GetLine(4));
    EXPECT_TRUE(e.SelText().endsWith(QLatin1Char('\n')));

    // An overlay made before the text was shortened is ignored.
    e.changeSelection(0, 0, false);
    overlay->Tag = TextSelection{500, 502, QString()};
    w.Skin_Canvas_ObjectSelected(overlay);
    EXPECT_EQ(e.SelStart(), 0);
    EXPECT_EQ(e.SelLength(), 0);
    // Other objects are not handled.
    auto mark = std::make_shared<DisplayFakeSelection>(10, 20, 40, 20, QColor(), QColor());
    // The tag is the valid one from above, so only the kind of object can be the reason that
    // nothing is selected.
    mark->Tag = TextSelection{2, 4, QString()};
    w.Skin_Canvas_ObjectSelected(mark);
    EXPECT_EQ(e.SelLength(), 0);
}

TEST_F(CanvasEventsTest, ADroppedPictureFileOpensAfterTheUnsavedQuestion)
{
    MainWindow& w = open();
    const QString first = copyData(QStringLiteral("main_window/sync_skin.png"), QStringLiteral("Drop.png"));
    const QString second = copyData(QStringLiteral("main_window/sync_skin.png"), QStringLiteral("Other.png"));
    QMimeData item;
    item.setUrls({QUrl::fromLocalFile(first), QUrl::fromLocalFile(second)});
    EXPECT_TRUE(w.Skin_Canvas()->AcceptsDrop(item));

    w.Skin_EditField()->setText(QStringLiteral("<skin/>"));
    // The host keeps its messages for the whole test, so the question is counted from here.
    const qsizetype before = host.messages.size();
    host.queueMessage(MessageAnswer::Cancel);
    w.Skin_Canvas_DropObject(item, Qt::CopyAction);
    EXPECT_TRUE(w.Skin_Canvas()->BackGround().isNull());
    EXPECT_EQ(host.messages.size(), before + 1);

    // "Don't save", then no skin text is found beside the picture.
    host.queueMessage(MessageAnswer::Alternate);
    host.setDefaultMessageAnswer(MessageAnswer::Cancel);
    w.Skin_Canvas_DropObject(item, Qt::CopyAction);
    // The default answer served only the messages that follow "Don't save"; it is taken back so
    // that it cannot answer a later one.
    host.setDefaultMessageAnswer(std::nullopt);
    EXPECT_EQ(w.Skin_Canvas()->BackGround().width(), 200);
    EXPECT_EQ(w.PicturePath, first) << "only the first item counts";

    QMimeData text;
    text.setText(QStringLiteral("not a picture"));
    EXPECT_FALSE(w.Skin_Canvas()->AcceptsDrop(text));
    // The drop is sent although it was refused above: the handler itself has to ignore data that
    // holds no picture.
    w.Skin_Canvas_DropObject(text, Qt::CopyAction);
    EXPECT_EQ(w.PicturePath, first);
}

TEST_F(CanvasEventsTest, ADroppedPictureWithoutAFileBecomesTheCanvasPicture)
{
    MainWindow& w = open();
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QMimeData item;
    item.setImageData(picture);
    w.Skin_Canvas_DropObject(item, Qt::CopyAction);
    EXPECT_EQ(w.Skin_Canvas()->BackGround().width(), 30);
    // The skin takes its size from the picture, 30 x 20. No file stands behind it, so the picture
    // path stays empty.
    EXPECT_EQ(document().Skin_Width, 30);
    EXPECT_EQ(document().Skin_Height, 20);
    EXPECT_TRUE(w.Skin_Canvas()->AllowRefresh);
    EXPECT_TRUE(w.PicturePath.isEmpty());
}

} // namespace
