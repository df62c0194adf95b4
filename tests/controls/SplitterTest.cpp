/*
 * Drives splitter bars with simulated drags and clicks and checks where the bar and its sibling
 * panes end up. Most tests build the Layout arrangement, whose panes lie edge to edge, so a move
 * by some distance shows up as the same distance in a neighbour's position or width. Which
 * siblings follow depends on their object names, their parent, whether they are hidden and whether
 * they lie within the bar's length. The bar's own limits and the room its siblings can give up
 * decide together how far it goes.
 */
#include "ControlsTestSupport.h"

#include "controls/Splitter.h"

#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>

using namespace ControlsTest;

namespace {

// The parent owns the new widget, so callers keep plain pointers that are valid as long as the
// window lives. The object name is more than a label here, since the splitter selects panes by it.
QWidget* pane(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(geometry);
    return w;
}

QScrollBar* bar(QWidget* parent, const char* name, Qt::Orientation orientation, const QRect& geometry)
{
    auto* w = new QScrollBar(orientation, parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(geometry);
    return w;
}

// The main window's arrangement in small: editor | Splitter1 | canvas | Splitter2 | grid,
// each pane with its scroll bars, a status strip below the bars' span and a foreign
// container beside them.
struct Layout
{
    // Owns the whole arrangement: the pointers below are children of this window and are deleted
    // with it.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QWidget* editor;
    QScrollBar* editorV;
    QScrollBar* editorH;
    Splitter* splitter1;
    QWidget* canvas;
    QScrollBar* canvasV;
    QScrollBar* canvasH;
    Splitter* splitter2;
    QWidget* grid;
    QWidget* status;
    QWidget* tall;
    QWidget* nested;

    Layout()
    {
        window->resize(800, 320);
        editor = pane(window.get(), "Skin_EditField", QRect(0, 0, 185, 255));
        editorV = bar(window.get(), "verticalSB", Qt::Vertical, QRect(185, 0, 15, 255));
        editorH = bar(window.get(), "horizontalSB", Qt::Horizontal, QRect(0, 255, 185, 14));
        splitter1 = new Splitter(window.get());
        splitter1->setObjectName("Splitter1");
        splitter1->setGeometry(200, 0, 13, 269);
        // Minimum is the lowest position of the bar, and Maximum is the space kept free behind it.
        // In a window 800 wide this bar can stand from 80 to 800 - 40 - 13 = 747.
        splitter1->Minimum = 80;
        splitter1->Maximum = 40;
        canvas = pane(window.get(), "Skin_Canvas", QRect(213, 0, 300, 255));
        canvasV = bar(window.get(), "vScrollbar", Qt::Vertical, QRect(513, 0, 15, 255));
        canvasH = bar(window.get(), "hScrollBar", Qt::Horizontal, QRect(213, 255, 300, 14));
        splitter2 = new Splitter(window.get());
        splitter2->setObjectName("Splitter2");
        splitter2->setGeometry(528, 0, 13, 269);
        splitter2->Minimum = 90;
        splitter2->Maximum = 1;
        grid = pane(window.get(), "AttrGrid", QRect(541, 0, 259, 269));
        status = pane(window.get(), "StatusBar", QRect(0, 290, 800, 30));
        tall = pane(window.get(), "Tall", QRect(400, 0, 20, 300)); // sticks out below the span
        auto* container = pane(window.get(), "Box", QRect(700, 280, 50, 5));
        // Its coordinates are relative to the box. Read as window coordinates they would fall
        // within the bars' span, so this pane reveals a bar that reaches into other containers.
        nested = pane(container, "Nested", QRect(0, 0, 10, 5));
        // Called once the panes exist and the bars have their names, geometry and limits.
        splitter1->Event_Open();
        splitter2->Event_Open();
    }
};

} // namespace

TEST(SplitterTest, DragMovesAndResizesExactlyTheNamedSiblings)
{
    Layout l;
    int moved = 0;
    l.splitter1->Moved = [&] { ++moved; };
    // A drag of 50 to the right. The editor and its lower scroll bar grow by 50 and the upright
    // one shifts by 50, while the canvas starts 50 later and loses the same width, so its right
    // edge stays at 513.
    drag(*l.splitter1, QPoint(6, 100), QPoint(56, 100));
    EXPECT_EQ(moved, 1); // on release only
    EXPECT_EQ(l.splitter1->geometry(), QRect(250, 0, 13, 269));
    EXPECT_EQ(l.editor->geometry(), QRect(0, 0, 235, 255));
    EXPECT_EQ(l.editorH->geometry(), QRect(0, 255, 235, 14));
    EXPECT_EQ(l.editorV->geometry(), QRect(235, 0, 15, 255));
    EXPECT_EQ(l.canvas->geometry(), QRect(263, 0, 250, 255));
    EXPECT_EQ(l.canvasH->geometry(), QRect(263, 255, 250, 14));
    // Left alone by name, or lying outside the bar's span or container.
    EXPECT_EQ(l.canvasV->geometry(), QRect(513, 0, 15, 255));
    EXPECT_EQ(l.splitter2->geometry(), QRect(528, 0, 13, 269));
    EXPECT_EQ(l.grid->geometry(), QRect(541, 0, 259, 269));
    EXPECT_EQ(l.status->geometry(), QRect(0, 290, 800, 30));
    EXPECT_EQ(l.tall->geometry(), QRect(400, 0, 20, 300));
    EXPECT_EQ(l.nested->geometry(), QRect(0, 0, 10, 5));
    EXPECT_FALSE(l.splitter1->Minimized);

    drag(*l.splitter2, QPoint(6, 100), QPoint(-44, 100));
    EXPECT_EQ(l.splitter2->x(), 478);
    EXPECT_EQ(l.canvas->geometry(), QRect(263, 0, 200, 255));
    EXPECT_EQ(l.canvasH->geometry(), QRect(263, 255, 200, 14));
    // This scroll bar stayed put for the first splitter but follows the second, so which panes are
    // left alone differs from bar to bar.
    EXPECT_EQ(l.canvasV->geometry(), QRect(463, 0, 15, 255));
    EXPECT_EQ(l.grid->geometry(), QRect(491, 0, 309, 269));
    EXPECT_EQ(l.editor->geometry(), QRect(0, 0, 235, 255));
    EXPECT_EQ(l.splitter1->x(), 250);
}

TEST(SplitterTest, DragStopsAtTheBarsLimits)
{
    Layout l;
    drag(*l.splitter1, QPoint(6, 100), QPoint(-500, 100));
    EXPECT_EQ(l.splitter1->x(), 80);
    // The bar asked for far more but moved from 200 to 80, and the editor lost those 120 pixels of
    // its 185.
    EXPECT_EQ(l.editor->width(), 65);

    // Far edge: window width - Maximum; the grid is excluded, so the canvas limits first.
    Layout far;
    far.splitter2->Minimum = 0;
    drag(*far.splitter2, QPoint(6, 100), QPoint(600, 100));
    EXPECT_EQ(far.splitter2->x() + 13, 800 - 1);

    // When both limits cannot hold, the far edge wins.
    QWidget window;
    window.resize(800, 300);
    auto* lone = new Splitter(&window);
    lone->setGeometry(200, 0, 13, 269);
    lone->Minimum = 760;
    lone->Maximum = 40;
    lone->Event_Open();
    // A drag of no distance still applies the limits. The near limit is 760 and the far one 800 -
    // 40 - 13 = 747, so the bar jumps from 200 to 747.
    drag(*lone, QPoint(6, 100), QPoint(6, 100));
    EXPECT_EQ(lone->x(), 800 - 40 - 13);
}

TEST(SplitterTest, SiblingsKeepTheirMinimumWidth)
{
    Layout l;
    // Set after Event_Open and still respected, so the minimum is read when the bar moves. The
    // canvas can give up 300 - 100 = 200 pixels, which stops the bar at 400, well before its own
    // limit of 747.
    l.canvas->setMinimumWidth(100);
    drag(*l.splitter1, QPoint(6, 100), QPoint(6 + 400, 100));
    EXPECT_EQ(l.canvas->width(), 100);
    EXPECT_EQ(l.splitter1->x(), 400);
    EXPECT_EQ(l.canvas->x(), 413);

    // Without a minimum no sibling ever gets a negative width.
    Layout m;
    m.splitter1->Maximum = 0;
    drag(*m.splitter1, QPoint(6, 100), QPoint(700, 100));
    EXPECT_GE(m.canvas->width(), 0);
    EXPECT_GE(m.canvasH->width(), 0);
    // The canvas can give up its full 300 pixels and no more, so the bar stops at 200 + 300
    // although its own limit would allow 787.
    EXPECT_EQ(m.splitter1->x(), 500);
    for (QWidget* w : m.window->findChildren<QWidget*>())
        EXPECT_GE(w->width(), 0) << w->objectName().toStdString();
}

// A hidden helper within the bar's span (the main window's preview canvas, once the window is
// taller than designed) sets no limit: the bar still goes as far as its visible siblings allow.
TEST(SplitterTest, AHiddenSiblingSetsNoLimit)
{
    Layout l;
    // If it counted like the canvas, its width of 32 would stop the bar at 232 instead of the 300
    // asked for.
    QWidget* helper = pane(l.window.get(), "Helper", QRect(600, l.splitter1->y() + 10, 32, 20));
    helper->hide();
    drag(*l.splitter1, QPoint(6, 100), QPoint(6 + 100, 100));
    EXPECT_EQ(l.splitter1->x(), 300);
    EXPECT_EQ(l.canvas->x(), 313);
}

TEST(SplitterTest, RightClicksFoldAndRestore)
{
    Layout l;
    int moved = 0;
    l.splitter1->Moved = [&] { ++moved; };
    click(*l.splitter1, QPoint(6, 100), Qt::RightButton);
    EXPECT_EQ(moved, 2); // the fold and the release
    EXPECT_TRUE(l.splitter1->Minimized);
    EXPECT_EQ(l.splitter1->x(), 80);
    // The fold remembers the position it left, and the next right click takes the bar back there.
    EXPECT_EQ(l.splitter1->restorePos, 200);
    EXPECT_EQ(l.editor->width(), 65);
    // The canvas takes over the 120 pixels the bar moved: it starts at 93 and is 420 wide, with
    // its right edge still at 513.
    EXPECT_EQ(l.canvas->geometry(), QRect(93, 0, 420, 255));

    click(*l.splitter1, QPoint(6, 100), Qt::RightButton);
    EXPECT_FALSE(l.splitter1->Minimized);
    EXPECT_EQ(l.splitter1->x(), 200);
    EXPECT_EQ(l.editor->width(), 185);
    EXPECT_EQ(l.canvas->geometry(), QRect(213, 0, 300, 255));

    // Splitter2 folds to the far side.
    click(*l.splitter2, QPoint(6, 100), Qt::RightButton);
    EXPECT_EQ(l.splitter2->x(), 800 - 1 - 13);
    click(*l.splitter2, QPoint(6, 100), Qt::RightButton);
    EXPECT_EQ(l.splitter2->x(), 528);
}

TEST(SplitterTest, LockStopsOnlyUnforcedFolds)
{
    Layout l;
    int moved = 0;
    l.splitter1->Moved = [&] { ++moved; };
    l.splitter1->Lock = true;
    l.splitter1->ToggleMinimized(false, false);
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(l.splitter1->x(), 200);
    // A right click folds the bar in spite of the lock, unlike the call above with false as its
    // first argument.
    click(*l.splitter1, QPoint(6, 100), Qt::RightButton);
    EXPECT_EQ(l.splitter1->x(), 80);
    drag(*l.splitter1, QPoint(6, 100), QPoint(16, 100));
    EXPECT_EQ(l.splitter1->x(), 90);
    // A drag is not held back by the lock either, and moving a folded bar by hand ends its folded
    // state, so the next toggle folds it again.
    EXPECT_FALSE(l.splitter1->Minimized);
}

TEST(SplitterTest, HorizontalBarUnfoldsToItsPositionExactly)
{
    QWidget window;
    window.resize(300, 400);
    QWidget* top = pane(&window, "Top", QRect(0, 0, 300, 150));
    auto* splitter = new Splitter(&window);
    splitter->setGeometry(0, 150, 300, 8);
    QWidget* bottom = pane(&window, "Bottom", QRect(0, 158, 300, 242));
    splitter->Event_Open();
    // This bar moves up and down: 20 pixels take it to 170, the upper pane grows to meet it, and
    // the lower one runs from 178 to the window's end at 400.
    drag(*splitter, QPoint(100, 4), QPoint(100, 24));
    EXPECT_EQ(splitter->y(), 170);
    EXPECT_EQ(top->height(), 170);
    EXPECT_EQ(bottom->geometry(), QRect(0, 178, 300, 222));
    splitter->ToggleMinimized(true, false);
    EXPECT_EQ(splitter->y(), 400 - 8);
    EXPECT_EQ(bottom->height(), 0);
    // Overwrites the 170 which the fold has just stored, to show that unfolding goes to whatever
    // restorePos holds, to the exact pixel.
    splitter->restorePos = 33;
    splitter->ToggleMinimized(true, false);
    EXPECT_EQ(splitter->y(), 33);
}

TEST(SplitterTest, PaintsGripAndPadlock)
{
    Layout l;
    l.splitter1->show();
    l.splitter1->enableLock = true;
    const QImage image = ControlsTest::render(*l.splitter1);
    // The grip is centred on the bar: 13 / 2 and 269 / 2 in whole numbers give (6, 134). Its five
    // dark dots are 4 pixels apart, each with a white one diagonally below it.
    const int cx = 6;
    const int cy = 134;
    for (const int d : {-8, -4, 0, 4, 8}) {
        EXPECT_EQ(image.pixel(cx, cy + d) & 0xFFFFFF, 0x333333u) << d;
        EXPECT_EQ(image.pixel(cx + 1, cy + d + 1) & 0xFFFFFF, 0xFFFFFFu) << d;
    }
    EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0xEDEDEDu);
    // The padlock's yellow glint at (2, 1) of the picture, drawn at ((13 - 6) / 2, 269 - 7 - 4).
    EXPECT_EQ(image.pixel(3 + 2, 258 + 1) & 0xFFFFFF, 0xFFFF33u);
    EXPECT_EQ(Splitter::LockPicture().size(), QSize(6, 7));

    l.splitter1->setEnabled(false);
    const QImage disabled = ControlsTest::render(*l.splitter1);
    // A disabled bar drops its grip, so the middle dot's pixel shows the plain background.
    EXPECT_EQ(disabled.pixel(cx, cy) & 0xFFFFFF, 0xEDEDEDu);
}
