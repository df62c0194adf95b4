#include "CanvasInteraction.h"

#include "canvas/DisplayObject.h"

using namespace CanvasTest;

namespace {

class PanViewHoverTest : public CanvasInteraction
{
};

} // namespace

TEST_F(PanViewHoverTest, ZonesOfTheSelectionAt100And400Percent)
{
    struct Case
    {
        int zoom;
        QPoint at;
        int code; // 0: outside the near box
        Qt::CursorShape shape;
    };
    // The rectangle (10, 10)-(19, 19) spans control pixels 10 to 20 at 100 %, 40 to 80 at 400 %.
    // The zones reach 5 pixels outside and up to 6 inside (a third of a small rectangle).
    const std::vector<Case> cases = {
        {100, {15, 15}, 5, Qt::SizeAllCursor},
        {100, {10, 15}, 4, Qt::SizeHorCursor},
        {100, {5, 7}, 1, Qt::SizeFDiagCursor},
        {100, {25, 25}, 9, Qt::SizeFDiagCursor},
        {100, {26, 15}, 0, Qt::CrossCursor},
        {100, {5, 12}, 1, Qt::SizeFDiagCursor},
        {100, {5, 14}, 4, Qt::SizeHorCursor},
        {100, {25, 5}, 3, Qt::SizeBDiagCursor},
        {100, {5, 25}, 7, Qt::SizeBDiagCursor},
        {100, {15, 5}, 2, Qt::SizeVerCursor},
        {100, {15, 25}, 8, Qt::SizeVerCursor},
        {100, {20, 15}, 6, Qt::SizeHorCursor},
        {400, {35, 60}, 4, Qt::SizeHorCursor},
        {400, {34, 60}, 0, Qt::CrossCursor},
        {400, {60, 60}, 5, Qt::SizeAllCursor},
        {400, {84, 84}, 9, Qt::SizeFDiagCursor},
        {400, {60, 36}, 2, Qt::SizeVerCursor},
        {400, {60, 85}, 8, Qt::SizeVerCursor},
        {400, {60, 86}, 0, Qt::CrossCursor},
        // The frame resizes from a few pixels inside it too: the visible corner and edges grab.
        {400, {44, 60}, 4, Qt::SizeHorCursor},
        {400, {76, 76}, 9, Qt::SizeFDiagCursor},
        {400, {42, 42}, 1, Qt::SizeFDiagCursor},
        {400, {60, 77}, 8, Qt::SizeVerCursor},
        {400, {47, 60}, 5, Qt::SizeAllCursor},
    };
    for (const Case& c : cases) {
        zoomTo(*canvas, c.zoom);
        ASSERT_EQ(canvas->Zoom(), c.zoom);
        ASSERT_EQ(canvas->scrollDeltaX(), 0);
        select(10, 10, 19, 19);
        // Start from another zone so every case shows its own.
        moveTo(*canvas, {200, 200});
        moveTo(*canvas, c.at);
        EXPECT_EQ(canvas->selectionEdit(), c.code != 0) << c.zoom << " " << c.at.x() << "," << c.at.y();
        if (c.code != 0) {
            EXPECT_EQ(canvas->editBorder(), c.code) << c.zoom << " " << c.at.x() << "," << c.at.y();
        }
        EXPECT_EQ(canvas->cursor().shape(), c.shape) << c.zoom << " " << c.at.x() << "," << c.at.y();
    }
}

TEST_F(PanViewHoverTest, ZoomSliderCursors)
{
    render(*canvas);
    const int W = canvas->width();
    const int H = canvas->height();
    const int Q = 104;
    select(0, 0, 399, 299);
    struct Case
    {
        int y;
        Qt::CursorShape shape;
    };
    const std::vector<Case> cases = {
        {H - Q - 10, Qt::PointingHandCursor}, {H - Q + 22, Qt::PointingHandCursor},
        {H - 15, Qt::PointingHandCursor},     {H - Q + 40, Qt::OpenHandCursor},
        {H - 31, Qt::OpenHandCursor},
    };
    for (const Case& c : cases) {
        moveTo(*canvas, {W - 20, c.y});
        EXPECT_EQ(canvas->cursor().shape(), c.shape) << c.y - H;
        EXPECT_FALSE(canvas->selectionEdit());
    }
    // Above the slider the ordinary hover applies.
    moveTo(*canvas, {W - 20, H - Q - 15});
    EXPECT_EQ(canvas->cursor().shape(), Qt::SizeAllCursor);
}

TEST_F(PanViewHoverTest, ObjectsSupplyCursorAndHelpTag)
{
    // A canvas whose help tag is set before it opens keeps it as its own.
    auto view = std::make_unique<PanView>();
    view->resize(400, 300);
    CanvasDesign::applySkinCanvasValues(*view);
    view->setToolTip(QStringLiteral("canvas"));
    view->Event_Open();
    view->setBackGround(makePicture(300, 200, [](int, int) { return qRgb(5, 5, 5); }));
    view->AllowRefresh = true;

    auto panel = std::make_shared<DisplayObject>(20, 20, 100, 100, true, true, QColor(1, 1, 1), "", "");
    panel->HelpTag = QStringLiteral("Pannel: deck1");
    auto plain = std::make_shared<DisplayObject>(200, 20, 50, 50, true, true, QColor(1, 1, 1), "", "");
    view->AddObject(panel);
    view->AddObject(plain);

    moveTo(*view, {50, 50});
    EXPECT_EQ(view->toolTip(), QStringLiteral("Pannel: deck1"));
    EXPECT_EQ(view->cursor().shape(), Qt::SizeAllCursor);
    // Up to 5 picture pixels outside an unselected object its cursor already shows.
    moveTo(*view, {124, 50});
    EXPECT_EQ(view->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(view->toolTip(), QStringLiteral("Pannel: deck1"));
    // An object without a help tag keeps the last one.
    moveTo(*view, {220, 40});
    EXPECT_EQ(view->toolTip(), QStringLiteral("Pannel: deck1"));
    // Empty picture brings the canvas's own back.
    moveTo(*view, {150, 180});
    EXPECT_EQ(view->toolTip(), QStringLiteral("canvas"));
    EXPECT_EQ(view->cursor().shape(), Qt::CrossCursor);
}

TEST_F(PanViewHoverTest, WhileAButtonIsHeldOnlyTheEventIsRaised)
{
    select(10, 10, 19, 19);
    moveTo(*canvas, {15, 15});
    ASSERT_EQ(canvas->editBorder(), 5);
    int moves = 0;
    canvas->MouseMove = [&](int, int, int, int) { ++moves; };
    pause();
    QTest::mousePress(canvas.get(), Qt::LeftButton, Qt::NoModifier, {15, 15});
    moveTo(*canvas, {40, 40}, Qt::LeftButton);
    EXPECT_EQ(moves, 1);
    EXPECT_EQ(canvas->cursor().shape(), Qt::SizeAllCursor);
    EXPECT_EQ(canvas->editBorder(), 5);
    QTest::mouseRelease(canvas.get(), Qt::LeftButton, Qt::NoModifier, {40, 40});
    EXPECT_EQ(corners(), (std::array<int, 4>{35, 35, 44, 44}));
}

TEST_F(PanViewHoverTest, TheHandGivesWayToTheStandardCursorAwayFromObjects)
{
    canvas->setEnableDrag(true);
    moveTo(*canvas, {50, 50});
    EXPECT_EQ(canvas->cursor().shape(), Qt::CrossCursor);
    // Over an object the object's own cursor shows instead.
    auto object = std::make_shared<DisplayObject>(40, 40, 20, 20, true, true, QColor(1, 1, 1), "", "");
    canvas->AddObject(object);
    moveTo(*canvas, {50, 50});
    EXPECT_EQ(canvas->cursor().shape(), Qt::SizeAllCursor);
}
