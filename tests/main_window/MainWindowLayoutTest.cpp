#include "MainWindowTestSupport.h"

#include "canvas/PanView.h"
#include "controls/InfoStrip.h"
#include "controls/Splitter.h"
#include "editor/BookmarkBar.h"
#include "grid/AttrGridView.h"
#include "main_window/ControlAnchors.h"
#include "platform/CooperativeThread.h"
#include "ribbon/CommandBand.h"

#include "editor/CodeEditField.h"
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>

namespace {

struct Place
{
    const char* name;
    QRect rect;
};

QWidget* control(MainWindow& w, const char* name)
{
    return w.findChild<QWidget*>(QLatin1String(name));
}

} // namespace

TEST_F(MainWindowFixture, BuiltAtTheDesignSizeWithTheGridColumnOpened)
{
    MainWindow& w = build();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Vexlor Tool"));
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.contentWidth(), 1024);
    EXPECT_EQ(w.contentHeight(), 408);
    EXPECT_EQ(w.content()->minimumSize(), QSize(600, 400));

    // The grid column's opening moved Splitter2 to 824: the grid, the canvas's vertical bar
    // and the canvas's right edge moved 155 pixels left; everything else is where designed.
    // Without a picture neither bar is needed: both are hidden and the canvas covers their
    // places, the bars keeping the canvas's length.
    const Place places[] = {
        {"vScrollbar", QRect(806, 116, 16, 269)},   {"hScrollBar", QRect(371, 369, 451, 16)},
        {"Skin_Canvas", QRect(371, 116, 451, 269)}, {"Skin_EditField", QRect(24, 116, 316, 253)},
        {"horizontalSB", QRect(1, 369, 339, 16)},   {"Splitter1", QRect(357, 116, 13, 269)},
        {"verticalSB", QRect(340, 116, 16, 253)},   {"AttrGrid", QRect(837, 116, 187, 269)},
        {"Splitter2", QRect(824, 116, 13, 269)},    {"Ribbon", QRect(0, 0, 1024, 116)},
        {"Zoom_StaticText", QRect(897, 3, 98, 20)}, {"Progress_Bar", QRect(860, 420, 100, 10)},
        {"BookmarkBar1", QRect(0, 116, 24, 253)},   {"Preview", QRect(1118, 278, 32, 116)},
        {"macBar", QRect(0, 385, 1024, 32)},
    };
    for (const Place& p : places) {
        QWidget* c = control(w, p.name);
        ASSERT_NE(c, nullptr) << p.name;
        EXPECT_EQ(c->geometry(), p.rect) << p.name;
    }
    EXPECT_TRUE(w.vScrollbar()->isHidden());
    EXPECT_TRUE(w.hScrollBar()->isHidden());

    // A picture larger than the view needs both bars: the canvas gives their places back and
    // stands at its designed height, the bars beside and under it.
    w.Skin_Canvas()->setBackGround(Picture(QImage(2000, 1500, QImage::Format_ARGB32)));
    EXPECT_FALSE(w.vScrollbar()->isHidden());
    EXPECT_FALSE(w.hScrollBar()->isHidden());
    EXPECT_EQ(w.Skin_Canvas()->geometry(), QRect(371, 116, 435, 253));
    EXPECT_EQ(w.vScrollbar()->geometry(), QRect(806, 116, 16, 253));
    EXPECT_EQ(w.hScrollBar()->geometry(), QRect(371, 369, 435, 16));
    EXPECT_EQ(w.hScrollBar()->maximum(), 2000 - 435);
    EXPECT_EQ(w.vScrollbar()->maximum(), 1500 - 253);
    EXPECT_EQ(w.Splitter1()->Maximum, 237);
    EXPECT_EQ(w.Splitter2()->Minimum, 20);
    EXPECT_FALSE(w.Splitter2()->Minimized);
    EXPECT_EQ(w.Zoom_StaticText()->parentWidget(), w.Ribbon());
    EXPECT_EQ(w.Zoom_StaticText()->text(), QStringLiteral("Zoom: 100%"));
    EXPECT_FALSE(w.Preview()->isVisibleTo(&w));
    EXPECT_FALSE(w.Progress_Bar()->isVisibleTo(&w));
    EXPECT_TRUE(w.Ribbon()->isVisibleTo(&w));
}

TEST_F(MainWindowFixture, NewWindowStartsClearedWithOnlyTheParseTimerRunning)
{
    MainWindow& w = build();
    EXPECT_TRUE(w.Document.isEmpty());
    EXPECT_TRUE(w.SkinName.isEmpty());
    EXPECT_FALSE(w.TextHasChanged());
    EXPECT_FALSE(w.ProjectFile);
    EXPECT_FALSE(w.Recovered);
    EXPECT_FALSE(w.WritingXML);
    EXPECT_FALSE(w.FloatingAttrGrid);
    EXPECT_EQ(w.TotalSeconds, 0);
    EXPECT_TRUE(w.Skin_XML_Timer()->isActive());
    EXPECT_EQ(w.Skin_XML_Timer()->interval(), 1000);
    EXPECT_TRUE(w.Skin_XML_Timer()->isSingleShot());
    EXPECT_FALSE(w.Skin_Redraw_Timer()->isActive());
    EXPECT_FALSE(w.PropertyTimer()->isActive());
    EXPECT_FALSE(w.UpdatePictureTimer()->isActive());
    EXPECT_FALSE(w.Skin_XML_Thread()->IsRunning());
    EXPECT_FALSE(w.PictureHighLighter()->IsRunning());
}

TEST_F(MainWindowFixture, TheArmedParseTimerRunsTheParseOnceAfterASecond)
{
    QElapsedTimer armed;
    armed.start();
    MainWindow& w = build();
    EXPECT_EQ(w.parseRuns(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(w.parseRuns(), 1, 30000);
    // Not before the second is over, however late a busy machine runs the timer (a coarse timer
    // may come up to a twentieth early).
    EXPECT_GE(armed.elapsed(), 950);
    QTest::qWait(1200);
    EXPECT_EQ(w.parseRuns(), 1);
    // An empty text leaves no recovery copy behind.
    EXPECT_FALSE(QFileInfo::exists(ownCopy()));
}

TEST_F(MainWindowFixture, StatusStripHasSixPartsAndPreviewItsSetUp)
{
    MainWindow& w = build();
    EXPECT_EQ(w.macBar()->PartCount(), 6);
    EXPECT_EQ(w.macBar()->Style, 4);
    EXPECT_EQ(w.Preview()->ZoomValues, (std::vector<float>{1.0f, 2.0f, 4.0f}));
    EXPECT_TRUE(w.Preview()->BackGroundSingleColor);
    EXPECT_EQ(w.Preview()->BackgroundColor1, QColor(0, 0, 0));
    EXPECT_EQ(w.Preview()->BackgroundColor2, QColor(0, 0, 0));
    EXPECT_TRUE(w.Preview()->AllowRefresh);
    EXPECT_FALSE(w.Skin_Canvas()->AllowRefresh);
    EXPECT_FALSE(w.Preview_MouseWheel(1, 2, 3, 4));
}

TEST_F(MainWindowFixture, AResizeKeepsEveryControlOnItsEdgeLocks)
{
    // Without a picture the canvas covers the places of its hidden bars; with a large one it
    // leaves them room.
    for (const bool withPicture : {false, true}) {
        SCOPED_TRACE(withPicture ? "with a picture" : "without a picture");
        window.reset();
        MainWindow& w = build();
        if (withPicture)
            w.Skin_Canvas()->setBackGround(Picture(QImage(3000, 2000, QImage::Format_ARGB32)));
        QHash<QString, QRect> before;
        for (QWidget* c : w.content()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            before.insert(c->objectName(), c->geometry());
        const QRect zoomBefore = w.Zoom_StaticText()->geometry();

        const int dw = 150;
        const int dh = 90;
        // The resize starts the redraw timer; on a slow machine it may already have run by the
        // time the window is exposed.
        QSignalSpy redraws(w.Skin_Redraw_Timer(), &QTimer::timeout);
        w.resize(w.width() + dw, w.height() + dh);
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        ASSERT_EQ(w.contentWidth(), 1024 + dw);
        ASSERT_EQ(w.contentHeight(), 408 + dh);

        const auto now = [&](const char* name) { return control(w, name)->geometry(); };
        const auto was = [&](const char* name) { return before.value(QLatin1String(name)); };
        // The editor and the grid keep their shares of the window's width: the splitters move
        // in proportion, the editor column widening and the grid column with them; all grow
        // with the height.
        const double f = (1024.0 + dw) / 1024.0;
        EXPECT_NEAR(now("Splitter1").x(), was("Splitter1").x() * f, 1.5);
        EXPECT_NEAR(1024 + dw - now("Splitter2").x(), (1024 - was("Splitter2").x()) * f, 1.5);
        const int d1 = now("Splitter1").x() - was("Splitter1").x();
        const int d2 = now("Splitter2").x() - was("Splitter2").x() - dw;
        EXPECT_EQ(now("Skin_EditField"), was("Skin_EditField").adjusted(0, 0, d1, dh));
        for (const char* name : {"verticalSB", "Splitter1"})
            EXPECT_EQ(now(name), was(name).translated(d1, 0).adjusted(0, 0, 0, dh)) << name;
        EXPECT_EQ(now("BookmarkBar1"), was("BookmarkBar1").adjusted(0, 0, 0, dh));
        for (const char* name : {"Splitter2", "vScrollbar"})
            EXPECT_EQ(now(name), was(name).translated(dw + d2, 0).adjusted(0, 0, 0, dh)) << name;
        EXPECT_EQ(now("AttrGrid"), was("AttrGrid").adjusted(dw + d2, 0, dw, dh));
        EXPECT_EQ(now("horizontalSB"), was("horizontalSB").translated(0, dh).adjusted(0, 0, d1, 0));
        EXPECT_EQ(now("Ribbon"), was("Ribbon").adjusted(0, 0, dw, 0));
        EXPECT_EQ(w.Zoom_StaticText()->geometry(), zoomBefore.translated(dw, 0));
        EXPECT_EQ(now("macBar"), was("macBar").adjusted(0, dh, dw, dh));
        EXPECT_EQ(now("Progress_Bar"), was("Progress_Bar").translated(dw, dh));
        EXPECT_EQ(now("Preview"), was("Preview"));
        // The canvas fills the gap between the splitters, its horizontal bar under it; 18
        // pixels stay for its vertical bar, which it covers while that bar is hidden.
        EXPECT_EQ(w.vScrollbar()->isHidden(), !withPicture);
        EXPECT_EQ(w.hScrollBar()->isHidden(), !withPicture);
        const int barRoom = withPicture ? 0 : 16;
        const QRect canvas = now("Skin_Canvas");
        EXPECT_EQ(canvas.left(), w.Splitter1()->x() + w.Splitter1()->width() + 1);
        EXPECT_EQ(canvas.width(), w.Splitter2()->x() - canvas.left() - 18 + barRoom);
        EXPECT_EQ(canvas.height(), was("Skin_Canvas").height() + dh);
        EXPECT_EQ(canvas.height(), w.Splitter1()->height() - 16 + barRoom);
        EXPECT_EQ(now("hScrollBar").left(), canvas.left());
        EXPECT_EQ(now("hScrollBar").width(), canvas.width());
        EXPECT_EQ(now("hScrollBar").top(), was("hScrollBar").top() + dh);
        EXPECT_TRUE(canvasJoinsItsBars(w));
        EXPECT_TRUE(w.Skin_Redraw_Timer()->isActive() || redraws.count() > 0);
    }
}

TEST_F(MainWindowFixture, TheNarrowestWindowShrinksEveryPaneInProportion)
{
    MainWindow& w = build();
    // The narrowest window: the editor and the grid give up room alike, none is folded, and
    // the canvas keeps its share.
    w.resize(600, w.height());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_EQ(w.contentWidth(), 600);
    EXPECT_FALSE(w.Splitter1()->Minimized);
    EXPECT_FALSE(w.Splitter2()->Minimized);
    EXPECT_NEAR(w.Splitter1()->x(), 357 * 600 / 1024, 2);
    EXPECT_NEAR(600 - w.Splitter2()->x(), 200 * 600 / 1024, 2);
    EXPECT_EQ(w.Splitter2()->Minimum, w.Splitter1()->x() + 13 + 50);
    EXPECT_GE(w.Skin_Canvas()->width(), 30);
    EXPECT_TRUE(canvasJoinsItsBars(w));
}

TEST_F(MainWindowFixture, WithTheEditorCollapsedANarrowerWindowNarrowsTheGrid)
{
    MainWindow& w = build();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.Splitter1()->ToggleMinimized(false, false);
    ASSERT_EQ(w.Splitter1()->x(), 80);
    dragSplitter(w.Splitter2(), -900);
    ASSERT_EQ(w.Splitter2()->x(), 80 + 13 + 50);
    ASSERT_EQ(w.vScrollbar()->x() - w.Skin_Canvas()->x(), 31);

    // The canvas already has only the room dragging leaves it: the grid gives up the width,
    // its splitter stays 50 pixels right of Splitter1, and the canvas is 31 pixels wide again.
    w.resize(w.width() - 24, w.height());
    QTRY_COMPARE(w.contentWidth(), 1000);
    EXPECT_FALSE(w.Splitter2()->Minimized);
    EXPECT_EQ(w.Splitter2()->x(), 80 + 13 + 50);
    // 31 pixels of room beside the vertical bar's place, which the canvas covers while it has
    // no picture.
    EXPECT_EQ(w.vScrollbar()->x() - w.Skin_Canvas()->x(), 31);
    EXPECT_TRUE(w.vScrollbar()->isHidden());
    EXPECT_EQ(w.Skin_Canvas()->width(), 31 + 16);
    EXPECT_TRUE(canvasJoinsItsBars(w));
    EXPECT_EQ(w.AttrGrid()->x(), w.Splitter2()->x() + 13);
    EXPECT_EQ(w.AttrGrid()->x() + w.AttrGrid()->width(), 1000);
}

TEST_F(MainWindowFixture, DraggedSplittersKeepFiftyPixelsApart)
{
    MainWindow& w = build();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    Splitter* s1 = w.Splitter1();
    Splitter* s2 = w.Splitter2();

    dragSplitter(s1, 200 - s1->x());
    EXPECT_EQ(s1->x(), 200);
    EXPECT_EQ(s2->Minimum, 263);
    EXPECT_EQ(w.Skin_EditField()->width(), 316 + 200 - 357);
    EXPECT_EQ(w.Skin_Canvas()->x(), 214);

    // Far right: Splitter1 stops 50 pixels left of Splitter2.
    dragSplitter(s1, 900);
    EXPECT_EQ(s1->x(), s2->x() - 50);
    // Far left: Splitter2 stops 50 pixels right of Splitter1's right edge.
    dragSplitter(s1, 300 - s1->x());
    dragSplitter(s2, -900);
    EXPECT_EQ(s2->x(), 300 + 13 + 50);
    EXPECT_EQ(s1->Maximum, w.contentWidth() - s2->x() - 13 + 50);
    // Every drag left the canvas between the splitters, over the place of its hidden vertical
    // bar.
    EXPECT_EQ(w.Skin_Canvas()->x(), 314);
    EXPECT_TRUE(w.vScrollbar()->isHidden());
    EXPECT_EQ(w.Skin_Canvas()->x() + w.Skin_Canvas()->width(), w.vScrollbar()->x() + 16);
    EXPECT_EQ(w.vScrollbar()->x() + 18, s2->x());
    EXPECT_TRUE(canvasJoinsItsBars(w));
}

TEST_F(MainWindowFixture, MinimisingTheRibbonLiftsAndStretchesThePanes)
{
    // Hidden bars (no picture) and shown bars (a large picture) move with the panes alike.
    for (const bool withPicture : {false, true}) {
        SCOPED_TRACE(withPicture ? "with a picture" : "without a picture");
        window.reset();
        MainWindow& w = build();
        if (withPicture)
            w.Skin_Canvas()->setBackGround(Picture(QImage(3000, 2000, QImage::Format_ARGB32)));
        ASSERT_EQ(w.vScrollbar()->isHidden(), !withPicture);
        ASSERT_EQ(w.hScrollBar()->isHidden(), !withPicture);
        QHash<QString, QRect> before;
        for (const char* name : {"Skin_EditField", "verticalSB", "Splitter1", "Skin_Canvas", "vScrollbar",
                                 "Splitter2", "AttrGrid", "BookmarkBar1", "horizontalSB", "hScrollBar"})
            before.insert(QLatin1String(name), control(w, name)->geometry());

        // An animated minimise: two steps, each followed by the event.
        for (const int height : {70, 30}) {
            w.Ribbon()->resize(w.Ribbon()->width(), height);
            w.Ribbon_Minimized();
            EXPECT_TRUE(canvasJoinsItsBars(w)) << "ribbon height " << height;
        }
        // The bookmark bar goes up with the editor's lines, so its marks stay beside them.
        for (const char* name : {"Skin_EditField", "verticalSB", "Splitter1", "Skin_Canvas", "vScrollbar",
                                 "Splitter2", "AttrGrid", "BookmarkBar1"})
            EXPECT_EQ(control(w, name)->geometry(), before.value(QLatin1String(name)).adjusted(0, -86, 0, 0))
                << name;
        EXPECT_EQ(w.BookmarkBar1()->geometry().top(), w.Skin_EditField()->geometry().top());
        for (const char* name : {"horizontalSB", "hScrollBar"})
            EXPECT_EQ(control(w, name)->geometry(), before.value(QLatin1String(name))) << name;

        w.Ribbon()->resize(w.Ribbon()->width(), 116);
        w.Ribbon_Restored();
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            EXPECT_EQ(control(w, it.key().toLatin1().constData())->geometry(), it.value())
                << it.key().toStdString();
    }
}

TEST_F(MainWindowFixture, ScrollBarsDriveTheCanvasAndTheEditor)
{
    MainWindow& w = build();
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("<line number=\"%1\"/>").arg(i);
    w.Skin_EditField()->setText(lines.join(QLatin1Char('\n')));
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_GT(w.verticalSB()->maximum(), 40);

    w.BookmarkBar1_SelectLine(40);
    EXPECT_EQ(w.verticalSB()->value(), 35);
    EXPECT_EQ(w.Skin_EditField()->ScrollPosition(), 35);
    EXPECT_EQ(w.Skin_EditField()->SelText(), lines.at(40));
    EXPECT_TRUE(w.Skin_EditField()->hasFocus() || QApplication::focusWidget() == nullptr);

    // A bookmark near the top shows the first line.
    w.BookmarkBar1_SelectLine(2);
    EXPECT_EQ(w.verticalSB()->value(), 0);
    EXPECT_EQ(w.Skin_EditField()->SelText(), lines.at(2));

    w.Skin_Canvas()->setBackGround(Picture(QImage(2000, 1500, QImage::Format_ARGB32)));
    w.Skin_Canvas()->AllowRefresh = true;
    w.Skin_Canvas()->resizeScrollBars();
    ASSERT_GT(w.vScrollbar()->maximum(), 100);
    w.vScrollbar()->setValue(100);
    EXPECT_EQ(w.Skin_Canvas()->scrollDeltaY(), 100);
    w.hScrollBar()->setValue(60);
    EXPECT_EQ(w.Skin_Canvas()->scrollDeltaX(), 60);
}

TEST_F(MainWindowFixture, ControlAnchorsFollowTheirLocks)
{
    struct Row
    {
        int edges;
        QRect expected;
    };
    const QRect r(10, 20, 100, 50);
    const Row rows[] = {
        {0, r},
        {ControlAnchors::Left | ControlAnchors::Top, r},
        {ControlAnchors::Right, r.translated(30, 0)},
        {ControlAnchors::Bottom, r.translated(0, -5)},
        {ControlAnchors::Left | ControlAnchors::Right, r.adjusted(0, 0, 30, 0)},
        {ControlAnchors::Top | ControlAnchors::Bottom, r.adjusted(0, 0, 0, -5)},
        {ControlAnchors::AllEdges, r.adjusted(0, 0, 30, -5)},
        {ControlAnchors::Right | ControlAnchors::Bottom, r.translated(30, -5)},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ControlAnchors::follow(r, row.edges, 30, -5), row.expected) << row.edges;
}

TEST_F(MainWindowFixture, ScreenshotOfTheOpenedWindow)
{
    // A settings file as the program writes it, with the notice dismissed.
    INI_Read_Write::RunOnce = {0, 1};
    build();
    ASSERT_TRUE(INI_Read_Write::WriteConfig());
    window.reset();
    MainWindow& w = open();
    w.Skin_EditField()->setText(
        QStringLiteral("<skin name=\"Demo\" width=\"1024\" height=\"768\">\n  <button action=\"play\">\n"
                       "    <size width=\"40\" height=\"20\"/>\n  </button>\n</skin>"));
    // The design size, whatever the stored bounds became on this screen.
    w.resize(1024, 408 + w.height() - w.contentHeight());
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::qWait(50);
    const QImage shot = w.grab().toImage();
    const QString path = QDir::temp().filePath(QStringLiteral("vexlor-main-window.png"));
    EXPECT_TRUE(shot.save(path));
    // The status strip shows the version at the right of its fifth part.
    EXPECT_EQ(w.macBar()->PartText(4), QStringLiteral("Version 3.1.4     "));
}

namespace {

// Random resizes, splitter drags and ribbon height changes keep the columns joined: the canvas
// between the splitters with its bars beside and under it, the grid out to the right edge, the
// editor column closed up to Splitter1, and every pane starting at the ribbon's bottom.
void checkRandomLayoutChanges(MainWindow& w, bool barsShown)
{
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QRandomGenerator random(20261214);
    const int frameHeight = w.height() - w.contentHeight();
    for (int step = 0; step < 150; ++step) {
        const int what = random.bounded(4);
        QString done;
        if (what == 0) {
            const QSize size(random.bounded(620, 1700), random.bounded(420, 900));
            w.resize(size.width(), size.height() + frameHeight);
            QTRY_COMPARE(w.contentWidth(), size.width());
            done = QStringLiteral("resize %1 x %2").arg(size.width()).arg(size.height());
        } else if (what == 1 || what == 2) {
            Splitter* s = what == 1 ? w.Splitter1() : w.Splitter2();
            const int dx = random.bounded(-400, 400);
            dragSplitter(s, dx);
            done = QStringLiteral("drag %1 by %2").arg(s->objectName()).arg(dx);
        } else {
            const int height = random.bounded(30, 117);
            w.Ribbon()->resize(w.Ribbon()->width(), height);
            w.Ribbon_Minimized();
            done = QStringLiteral("ribbon height %1").arg(height);
        }
        SCOPED_TRACE(QStringLiteral("step %1: %2").arg(step).arg(done).toStdString());
        const QRect s1 = w.Splitter1()->geometry();
        const QRect s2 = w.Splitter2()->geometry();
        ASSERT_EQ(w.vScrollbar()->isHidden(), !barsShown);
        ASSERT_EQ(w.hScrollBar()->isHidden(), !barsShown);
        ASSERT_TRUE(canvasJoinsItsBars(w));
        const QRect canvas = w.Skin_Canvas()->geometry();
        ASSERT_EQ(canvas.left(), s1.right() + 2);
        ASSERT_EQ(canvas.right() + 1, w.vScrollbar()->x() + (barsShown ? 0 : 16));
        ASSERT_EQ(w.vScrollbar()->x() + 18, s2.left());
        ASSERT_EQ(w.hScrollBar()->x(), canvas.left());
        ASSERT_EQ(w.hScrollBar()->width(), canvas.width());
        ASSERT_EQ(w.AttrGrid()->x(), s2.right() + 1);
        ASSERT_EQ(w.AttrGrid()->geometry().right() + 1, w.contentWidth());
        ASSERT_EQ(w.Skin_EditField()->geometry().right() + 1, w.verticalSB()->x());
        ASSERT_EQ(w.verticalSB()->geometry().right() + 2, s1.left());
        ASSERT_GE(s1.left(), w.Splitter1()->Minimum);
        const int top = w.Ribbon()->geometry().bottom() + 1;
        for (QWidget* pane : {static_cast<QWidget*>(static_cast<CodeEditField*>(w.Skin_EditField())),
                              static_cast<QWidget*>(w.verticalSB()), static_cast<QWidget*>(w.Splitter1()),
                              static_cast<QWidget*>(w.Skin_Canvas()), static_cast<QWidget*>(w.vScrollbar()),
                              static_cast<QWidget*>(w.Splitter2()), static_cast<QWidget*>(w.AttrGrid())})
            ASSERT_EQ(pane->y(), top) << pane->objectName().toStdString();
        ASSERT_EQ(w.Skin_EditField()->geometry().bottom() + 1, w.horizontalSB()->y());
        ASSERT_EQ(canvas.bottom() + 1, w.hScrollBar()->y() + (barsShown ? 0 : 16));
    }
}

} // namespace

TEST_F(MainWindowFixture, RandomLayoutChangesKeepThePanesJoined)
{
    // Without a picture both canvas bars stay hidden; a picture larger than any view keeps both
    // shown.
    for (const bool withPicture : {false, true}) {
        SCOPED_TRACE(withPicture ? "with a picture" : "without a picture");
        window.reset();
        build();
        if (withPicture)
            window->Skin_Canvas()->setBackGround(Picture(QImage(3000, 2000, QImage::Format_ARGB32)));
        checkRandomLayoutChanges(*window, withPicture);
        if (HasFatalFailure())
            return;
    }
}

// The window's layout leaves room for the vertical bar; a picture that is wider than that room
// but fits once the canvas covers the hidden bar's place needs no horizontal bar either.
TEST_F(MainWindowFixture, APictureThatFitsOverTheHiddenBarsPlaceNeedsNoBar)
{
    MainWindow& w = build();
    ASSERT_EQ(w.Skin_Canvas()->width(), 451);
    w.Skin_Canvas()->setBackGround(Picture(QImage(443, 100, QImage::Format_ARGB32)));
    ASSERT_TRUE(w.hScrollBar()->isHidden());
    // Hidden, the window never repaints: its layout alone must settle the bars, here after a
    // size change that left the canvas where it was (the settings reader's, for one).
    w.Event_Resized();
    EXPECT_TRUE(w.hScrollBar()->isHidden());
    EXPECT_TRUE(w.vScrollbar()->isHidden());
    EXPECT_EQ(w.Skin_Canvas()->geometry(), QRect(371, 116, 451, 269));
    EXPECT_TRUE(canvasJoinsItsBars(w));
    // One pixel more than the canvas can show over both places brings the bar back.
    w.Skin_Canvas()->setBackGround(Picture(QImage(452, 100, QImage::Format_ARGB32)));
    w.Event_Resized();
    EXPECT_FALSE(w.hScrollBar()->isHidden());
    EXPECT_TRUE(w.vScrollbar()->isHidden());
    EXPECT_EQ(w.Skin_Canvas()->geometry(), QRect(371, 116, 451, 253));
    EXPECT_TRUE(canvasJoinsItsBars(w));

    // Opening such a picture while a large one shows both bars: both go.
    w.Skin_Canvas()->setBackGround(Picture(QImage(2000, 1500, QImage::Format_ARGB32)));
    ASSERT_FALSE(w.vScrollbar()->isHidden());
    w.Open_Picture(writeSkinPicture(folders.documents() + QStringLiteral("/fits.png"), 443, 100), false);
    ASSERT_EQ(w.Skin_Canvas()->BackGround().width(), 443);
    EXPECT_TRUE(w.hScrollBar()->isHidden());
    EXPECT_TRUE(w.vScrollbar()->isHidden());
    EXPECT_EQ(w.Skin_Canvas()->geometry(), QRect(371, 116, 451, 269));
    EXPECT_TRUE(canvasJoinsItsBars(w));
}
