/*
 * Checks small editor helpers apart from the editor itself: colour arithmetic, the common prefix
 * of two strings, pictures cut from a masked bitmap, the caret's blink timer and the picture of a
 * drag. Each test builds what it needs and shares nothing with the others. In the blink test the
 * order matters, since the owner is deleted before the last tick.
 */
#include "editor/CaretBlinker.h"
#include "editor/CaretOwner.h"
#include "editor/DragImage.h"
#include "editor/EditFieldGlobals.h"
#include "platform/AppResources.h"

#include <gtest/gtest.h>

#include <QDrag>
#include <QPixmap>
#include <QWidget>

using namespace EditFieldGlobals;

TEST(EditFieldGlobals, Colours)
{
    // The amount is taken from each channel and the result held at 0: 16 - 32 gives 0, 48 - 32
    // gives 16.
    EXPECT_EQ(DarkerColor(QColor(16, 32, 48), 32), QColor(0, 0, 16));
    // Held at the upper end too: 240 + 32 and 224 + 32 both stop at 255, while 208 + 32 is 240.
    EXPECT_EQ(LighterColor(QColor(240, 224, 208), 32), QColor(255, 255, 240));
    EXPECT_EQ(InvertColor(Qt::white), QColor(0, 0, 0));
    EXPECT_EQ(InvertColor(QColor(51, 102, 153)), QColor(204, 153, 102));
    EXPECT_EQ(DarkerColor(QColor(1, 2, 3), 0), QColor(1, 2, 3));
}

TEST(EditFieldGlobals, CommonPrefixTable)
{
    struct Case
    {
        const char* a;
        const char* b;
        int n;
    };
    const Case cases[] = {{"abcd", "abXd", 2}, {"", "abc", 0}, {"Abc", "abcde", 3}, {"same", "same", 4}};
    for (const auto& c : cases)
        EXPECT_EQ(LongestCommonPrefixIndex(c.a, c.b), c.n) << c.a << " " << c.b;
}

TEST(EditFieldGlobals, MaskedPicture)
{
    EXPECT_TRUE(loadMaskedPicture(QImage()).isNull());
    QImage source(32, 16, QImage::Format_RGB32);
    source.fill(Qt::red);
    // The right half is the mask: columns 16..23 black, 24..31 white. Pixel x of the result takes
    // its alpha from column x + 16, so x = 2 reads 18 and x = 12 reads 28.
    for (int y = 0; y < 16; ++y)
        for (int x = 16; x < 32; ++x)
            source.setPixel(x, y, x < 24 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    const QImage p = loadMaskedPicture(source);
    ASSERT_EQ(p.size(), QSize(16, 16));
    EXPECT_EQ(qAlpha(p.pixel(2, 3)), 255); // black mask shows
    EXPECT_EQ(qAlpha(p.pixel(12, 3)), 0);  // white mask hides
    EXPECT_EQ(qRed(p.pixel(2, 3)), 255);
}

TEST(EditFieldGlobals, TrailPictureIsSharedOrAbsent)
{
    const QImage a = BlockFoldedTrailImage();
    const QImage b = BlockFoldedTrailImage();
    EXPECT_EQ(a.isNull(), x_blockFoldedTrailMarker::blockFoldedTrailMarker() == nullptr);
    if (!a.isNull()) {
        // Equal cache keys mean both calls return the same image data, not two copies.
        EXPECT_EQ(a.cacheKey(), b.cacheKey());
    }
}

namespace {

struct Owner : QObject, CaretOwner
{
    int redraws = 0;
    void RedrawCaret() override { ++redraws; }
};

} // namespace

TEST(CaretBlinker, TicksReachTheOwnerWhileItLives)
{
    // On the heap, so that it can be deleted while the blinker still exists.
    auto* owner = new Owner;
    CaretBlinker blinker(owner);
    EXPECT_EQ(blinker.interval(), 500);
    EXPECT_TRUE(blinker.isRepeating());
    blinker.Event_Action();
    EXPECT_EQ(owner->redraws, 1);
    blinker.setRepeating(false);
    EXPECT_FALSE(blinker.isActive());
    blinker.setRepeating(true);
    EXPECT_TRUE(blinker.isActive());
    delete owner;
    blinker.Event_Action(); // the editor is gone: nothing is called
}

TEST(DragImage, CentredOnThePointer)
{
    EXPECT_EQ(DragImage::ImageOffset(QImage(100, 20, QImage::Format_ARGB32)), QPointF(-50, -10));
    EXPECT_EQ(DragImage::ImageOffset(QImage(11, 7, QImage::Format_ARGB32)), QPointF(-5.5, -3.5));
    EXPECT_TRUE(DragImage::NewCGImage(QImage()).isNull());

    QWidget source;
    // The source widget is the drag's parent and deletes it.
    auto* drag = new QDrag(&source);
    DragImage::SetImage(drag, QImage());
    EXPECT_TRUE(drag->pixmap().isNull()); // no picture: the default image stays
    QImage picture(100, 20, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    DragImage::SetImage(drag, picture);
    EXPECT_EQ(drag->pixmap().size(), QSize(100, 20));
    EXPECT_EQ(drag->hotSpot(), QPoint(50, 10));
}
