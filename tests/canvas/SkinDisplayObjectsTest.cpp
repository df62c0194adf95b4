/*
 * Checks the canvas objects used for skins: invisible targets, fake selections, panel layers and
 * element previews. Apart from the first test, which drags with the mouse on a real canvas, they
 * are drawn straight onto a small image by calling Draw with a scroll offset and a zoom. Sampled
 * pixels then show position, scaling and colour, and a known background reveals where nothing was
 * painted. Some objects keep state from one draw to the next, such as a cached picture or hover
 * and selected flags, so the order of the draws matters.
 */
#include "CanvasInteraction.h"

#include "canvas/DisplayFakeSelection.h"
#include "canvas/DisplayObjectInvisible.h"
#include "canvas/DisplaySkinElement.h"
#include "canvas/DisplaySkinPannel.h"
#include "ribbon/ColorArithmetic.h"

#include <QGuiApplication>
#include <QPalette>

using namespace CanvasTest;

namespace {

// A fully opaque colour that none of the objects here uses, so a pixel that still has it was not
// painted. Being opaque, it is stored unchanged in the premultiplied format.
constexpr QRgb kUntouched = 0xFF102030;

QImage surface(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(kUntouched);
    return image;
}

// Forces alpha to 255, so a sampled pixel compares with qRgb by colour alone.
QRgb opaque(QRgb c)
{
    return c | 0xFF000000u;
}

Picture solid(int width, int height, QRgb colour)
{
    return makePicture(width, height, [colour](int, int) { return colour; });
}

// Read from the palette when needed, because the highlight colour depends on the platform and its
// theme.
QColor highlight()
{
    return QGuiApplication::palette().color(QPalette::Highlight);
}

// Adds nothing to the base; it gives these tests their own suite name while they use the base's
// canvas and mouse helpers.
class SkinDisplayObjectsTest : public CanvasInteraction
{
};

} // namespace

TEST_F(SkinDisplayObjectsTest, AnInvisibleTargetIsNeverDrawnButIsPickedAndDragged)
{
    // Taken before the target is added, as the reference for the comparison at the end.
    const QImage before = render(*canvas);
    auto target = std::make_shared<DisplayObjectInvisible>(40, 40, 30, 20, QColor(0, 0, 0), QColor(0, 0, 0));
    canvas->AddObject(target);
    std::shared_ptr<DisplayObject> picked;
    canvas->ObjectSelected = [&](const std::shared_ptr<DisplayObject>& o) { picked = o; };
    // The press at (50, 50) falls inside the target, which spans 40 to 69 and 40 to 59. The
    // pointer moves by 10 and 7, and so does the target: 40 + 10 = 50 and 40 + 7 = 47.
    drag({50, 50}, {{60, 57}});
    EXPECT_EQ(picked, target);
    EXPECT_TRUE(target->Selected);
    EXPECT_EQ(target->X, 50);
    EXPECT_EQ(target->Y, 47);
    // Selected or not, the canvas looks as it did without it.
    EXPECT_EQ(render(*canvas), before);
}

TEST_F(SkinDisplayObjectsTest, DefaultConstructorsTakeTheHighlightColour)
{
    DisplayObjectInvisible invisible;
    DisplayFakeSelection fake;
    DisplaySkinPannel panel;
    for (const DisplayObject* o : std::initializer_list<const DisplayObject*>{&invisible, &fake, &panel}) {
        EXPECT_EQ(o->SelectedColor, highlight());
        EXPECT_EQ(o->Width, 1);
    }
    EXPECT_EQ(invisible.MaskColor, QColor(0x44, 0x44, 0x44));
    EXPECT_TRUE(invisible.Movable);
    EXPECT_FALSE(panel.Movable);
    DisplaySkinPannel layer(1, 2, 3, 4, solid(3, 4, qRgb(1, 1, 1)), QStringLiteral("deck1"),
                            QStringLiteral("g"));
    EXPECT_FALSE(layer.Selectable);
    EXPECT_EQ(layer.Name, QStringLiteral("deck1"));
    // The panel has a Name of its own that hides the one in the base class. Code holding a plain
    // DisplayObject reads the base member, which stays empty.
    EXPECT_TRUE(static_cast<DisplayObject&>(layer).Name.isEmpty());
    DisplaySkinElement element(0, 0, 5, 5);
    EXPECT_TRUE(element.Selectable);
    EXPECT_FALSE(element.Movable);
}

TEST_F(SkinDisplayObjectsTest, AFakeSelectionIsRenderedOncePerZoom)
{
    DisplayFakeSelection fake;
    fake.X = 5;
    fake.Y = 5;
    fake.Width = 10;
    fake.Height = 10;
    fake.BackGroundColor = QColor(0xDD, 0xDD, 0xDD);
    fake.MaskColor = QColor(0x44, 0x44, 0x44);

    QImage image = surface(100, 100);
    image.fill(Qt::black);
    {
        QPainter g(&image);
        fake.Draw(&g, 0, 0, 100, nullptr);
    }
    EXPECT_EQ(fake.cachedPicture().size(), QSize(10, 10));
    EXPECT_EQ(opaque(image.pixel(5, 5)), qRgb(0xDD, 0xDD, 0xDD));
    EXPECT_EQ(opaque(image.pixel(14, 14)), qRgb(0xDD, 0xDD, 0xDD));
    // The interior lets 187/255 of the colour through.
    const int seen = 0xDD * 187 / 255;
    EXPECT_TRUE(near(image.pixel(9, 9), qRgb(seen, seen, seen))) << std::hex << image.pixel(9, 9);
    EXPECT_EQ(opaque(image.pixel(4, 4)), qRgb(0, 0, 0));

    image.fill(Qt::black);
    {
        QPainter g(&image);
        fake.Draw(&g, 0, 0, 200, nullptr);
    }
    // A new zoom replaces the cached picture: 10 * 200 / 100 = 20 pixels a side, drawn from 10 to
    // 29.
    ASSERT_EQ(fake.cachedPicture().size(), QSize(20, 20));
    EXPECT_EQ(opaque(image.pixel(10, 10)), qRgb(0xDD, 0xDD, 0xDD));
    EXPECT_EQ(opaque(image.pixel(29, 29)), qRgb(0xDD, 0xDD, 0xDD));
    // Scrolling alone only moves it.
    const qint64 key = fake.cachedPicture().cacheKey();
    image.fill(Qt::black);
    {
        QPainter g(&image);
        fake.Draw(&g, 6, 4, 200, nullptr);
    }
    EXPECT_EQ(fake.cachedPicture().cacheKey(), key);
    EXPECT_EQ(opaque(image.pixel(4, 6)), qRgb(0xDD, 0xDD, 0xDD));
    EXPECT_EQ(opaque(image.pixel(3, 6)), qRgb(0, 0, 0));

    // Below one pixel at this zoom it draws nothing.
    DisplayFakeSelection tiny(0, 0, 1, 1, QColor(0xDD, 0xDD, 0xDD), QColor(0x44, 0x44, 0x44));
    image.fill(Qt::black);
    QPainter g(&image);
    tiny.Draw(&g, 0, 0, 50, nullptr);
    g.end();
    EXPECT_EQ(opaque(image.pixel(0, 0)), qRgb(0, 0, 0));
}

TEST_F(SkinDisplayObjectsTest, APanelLayerDrawsItsPictureFramesAndChildren)
{
    // A 2 x 1 picture, red then blue, so scaling shows whether the pixels stay hard-edged.
    const Picture twoColours =
        makePicture(2, 1, [](int x, int) { return x == 0 ? qRgb(255, 0, 0) : qRgb(0, 0, 255); });
    auto layer = std::make_shared<DisplaySkinPannel>(10, 10, 2, 1, twoColours, "deck", "");
    auto nested =
        std::make_shared<DisplaySkinPannel>(20, 20, 1, 1, solid(1, 1, qRgb(0, 255, 0)), "inner", "");
    layer->AddChild(nested);
    ASSERT_EQ(nested->Parent(), layer);

    QImage image = surface(100, 100);
    {
        QPainter g(&image);
        // Smoothing is requested on purpose: the layer has to draw with hard edges in spite of it,
        // or red and blue would mix at columns 43 and 44.
        g.setRenderHint(QPainter::SmoothPixmapTransform, true);
        layer->Draw(&g, 0, 0, 400, nullptr);
    }
    // At 400 % the layer covers columns 40 to 47 and rows 40 to 43, with the colour change at
    // column 44.
    EXPECT_EQ(opaque(image.pixel(40, 41)), qRgb(255, 0, 0));
    EXPECT_EQ(opaque(image.pixel(43, 42)), qRgb(255, 0, 0));
    EXPECT_EQ(opaque(image.pixel(44, 42)), qRgb(0, 0, 255));
    EXPECT_EQ(opaque(image.pixel(47, 43)), qRgb(0, 0, 255));
    // The nested layer is found at 20 * 4 = 80, so a child's coordinates count from the canvas,
    // not from its parent.
    EXPECT_EQ(opaque(image.pixel(81, 81)), qRgb(0, 255, 0));
    // The frame lies outside the picture, two pixels thick: the plain highlight on row 38 and the
    // shifted shade on row 39. Column 37 is already beyond it.
    EXPECT_EQ(opaque(image.pixel(43, 38)), highlight().rgb() | 0xFF000000u);
    EXPECT_EQ(opaque(image.pixel(43, 39)),
              RibbonModule::ShiftColor(highlight(), -30, -1, -1, false).rgb() | 0xFF000000u);
    EXPECT_EQ(image.pixel(37, 42), kUntouched);

    // Hidden, or without a picture, neither it nor its children are drawn.
    for (int variant = 0; variant < 2; ++variant) {
        auto other = std::make_shared<DisplaySkinPannel>(10, 10, 2, 1, twoColours, "deck", "");
        // This child would cover columns 44 to 47 if drawn, well inside the image, so a clean
        // surface shows that it was skipped along with its parent.
        other->AddChild(
            std::make_shared<DisplaySkinPannel>(11, 10, 1, 1, solid(1, 1, qRgb(0, 255, 0)), "i", ""));
        if (variant == 0)
            other->Visible = false;
        else
            other->Pic = Picture();
        QImage blank = surface(100, 100);
        QPainter g(&blank);
        other->Draw(&g, 0, 0, 400, nullptr);
        g.end();
        EXPECT_EQ(blank, surface(100, 100)) << variant;
    }
}

TEST_F(SkinDisplayObjectsTest, AnElementPreviewIsCentredAndScaledToTheZoom)
{
    DisplaySkinElement element(7, 9, 100, 50);
    element.pPos = solid(100, 50, qRgb(0, 200, 0));
    struct Case
    {
        int zoom;
        QRect box;
    };
    // The element's own position (7, 9) plays no part; half the spare room decides. At 50 % the
    // box is 50 x 25, so top is (300 - 25) / 2 = 137, rounded down.
    const std::vector<Case> cases = {
        {100, QRect(150, 125, 100, 50)},
        {200, QRect(100, 100, 200, 100)},
        {50, QRect(175, 137, 50, 25)},
    };
    for (const Case& c : cases) {
        QImage image = surface(400, 300);
        QPainter g(&image);
        element.Draw(&g, 0, 0, c.zoom, nullptr);
        g.end();
        const QRect& b = c.box;
        EXPECT_EQ(opaque(image.pixel(b.left(), b.top())), qRgb(0, 200, 0)) << c.zoom;
        EXPECT_EQ(opaque(image.pixel(b.right(), b.bottom())), qRgb(0, 200, 0)) << c.zoom;
        // QRect's right and bottom are the last pixels inside, so one step further must still show
        // the background.
        EXPECT_EQ(image.pixel(b.left() - 1, b.top()), kUntouched) << c.zoom;
        EXPECT_EQ(image.pixel(b.right() + 1, b.bottom()), kUntouched) << c.zoom;
        EXPECT_EQ(image.pixel(b.right(), b.bottom() + 1), kUntouched) << c.zoom;
    }
}

TEST_F(SkinDisplayObjectsTest, AnElementPreviewShowsItsPressedAndHoverPictures)
{
    DisplaySkinElement element(0, 0, 10, 10);
    element.pPos = solid(10, 10, qRgb(0, 200, 0));
    element.pDown = solid(10, 10, qRgb(200, 0, 0));
    element.pOver = solid(10, 10, qRgb(0, 0, 200));
    // Samples the middle of the 40 x 40 surface, which the centred preview covers at 100, 200 and
    // 400 %.
    const auto centre = [&](int zoom) {
        QImage image = surface(40, 40);
        QPainter g(&image);
        element.Draw(&g, 0, 0, zoom, nullptr);
        g.end();
        return opaque(image.pixel(20, 20));
    };
    EXPECT_EQ(centre(100), qRgb(0, 200, 0));
    element.Selected = true;
    EXPECT_EQ(centre(100), qRgb(200, 0, 0));
    EXPECT_EQ(centre(200), qRgb(200, 0, 0));
    // Hovering clears the selection and shows the hover picture.
    EXPECT_EQ(element.MouseMove(5, 5), CanvasGlobals::StandardCursor);
    EXPECT_TRUE(element.MouseOver);
    EXPECT_FALSE(element.Selected);
    EXPECT_EQ(centre(200), qRgb(0, 0, 200));
    element.ClearSelected();
    EXPECT_FALSE(element.MouseOver);
    EXPECT_EQ(centre(100), qRgb(0, 200, 0));
    // Without a pressed picture a selected element shows the hover picture.
    element.pDown = Picture();
    element.Selected = true;
    EXPECT_EQ(centre(400), qRgb(0, 0, 200));
}
