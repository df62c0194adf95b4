/*
 * Pins down the arithmetic of a rectangle held as two inclusive corners, which may stand in either
 * order. The sign of a size tells the order, and the comparison works on these signed sizes. The
 * text form instead uses ordered corners and positive sizes, so both directions read alike. The
 * size setters move the second corner and leave the first in place.
 */
#include "skin/PictureSelection.h"

#include <gtest/gtest.h>

#include <QLocale>

TEST(PictureSelectionTest, EmptyRectangleIsOnePixelAtTheOrigin)
{
    const PictureSelection r;
    EXPECT_EQ(r.Width(), 1);
    EXPECT_EQ(r.Height(), 1);
    EXPECT_EQ(r.RealX(), 0);
    EXPECT_EQ(r.RealY(), 0);
    EXPECT_EQ(r.SelectionText(), "0,0-->0,0 (W=1 H=1 W/H=1)");
}

TEST(PictureSelectionTest, SignedInclusiveSizes)
{
    struct Case
    {
        int x1, x2, width, realX;
    };
    // A forward span counts both ends, 10 - 5 + 1 = 6, and a reversed one gives 5 - 10 - 1 = -6.
    // Swapping the ends therefore changes only the sign, and no size is 0.
    const Case cases[] = {{10, 5, -6, 5}, {5, 10, 6, 5}, {7, 7, 1, 7}, {-3, -1, 3, -3}, {0, -1, -2, -1}};
    for (const Case& c : cases) {
        PictureSelection r(c.x1, c.x1, c.x2, c.x2, false, QColor());
        EXPECT_EQ(r.Width(), c.width) << c.x1 << ".." << c.x2;
        EXPECT_EQ(r.Height(), c.width) << c.x1 << ".." << c.x2;
        EXPECT_EQ(r.RealX(), c.realX);
        EXPECT_EQ(r.RealY(), c.realX);
    }
    PictureSelection r(10, 20, 5, 20, false, QColor());
    EXPECT_EQ(r.SelectionText(), "5,20-->10,20 (W=6 H=1 W/H=6)");
}

TEST(PictureSelectionTest, SizeSettersMoveTheSecondCorner)
{
    PictureSelection r(4, 8, 4, 8, false, QColor());
    r.setWidth(10);
    r.setHeight(3);
    EXPECT_EQ(r.X2, 13);
    EXPECT_EQ(r.Y2, 10);
    // The setter computes X2 = X1 + width - 1, here 4 + 0 - 1 = 3. That lies before X1, so Width
    // reads 3 - 4 - 1 = -2, not the 0 that was set. In the same way -4 gives X2 = -1 and reads
    // back as -6.
    r.setWidth(0);
    EXPECT_EQ(r.X2, 3);
    EXPECT_EQ(r.Width(), -2);
    r.setWidth(-4);
    EXPECT_EQ(r.Width(), -6);
}

TEST(PictureSelectionTest, DescriptionRatios)
{
    struct Case
    {
        int w, h;
        const char* ratio;
    };
    // The ratio is rounded to at most three decimals and drops trailing zeros and a leading 0: 2 /
    // 3 gives .667 and 150 / 100 gives 1.5.
    const Case cases[] = {{100, 300, ".333"}, {300, 100, "3"}, {150, 100, "1.5"}, {2, 3, ".667"},
                          {100, 100, "1"},    {1, 8, ".125"},  {5000, 1, "5000"}};
    for (const Case& c : cases) {
        PictureSelection r(0, 0, c.w - 1, c.h - 1, false, QColor());
        const QString expected = QStringLiteral("0,0-->%1,%2 (W=%3 H=%4 W/H=%5)")
                                     .arg(c.w - 1)
                                     .arg(c.h - 1)
                                     .arg(c.w)
                                     .arg(c.h)
                                     .arg(QLatin1String(c.ratio));
        EXPECT_EQ(r.SelectionText(), expected);
    }
    const PictureSelection example(10, 20, 109, 69, false, QColor());
    EXPECT_EQ(example.SelectionText(), "10,20-->109,69 (W=100 H=50 W/H=2)");
    const PictureSelection reversed(109, 69, 10, 20, false, QColor());
    EXPECT_EQ(reversed.SelectionText(), example.SelectionText());
    EXPECT_EQ(reversed.Operator_Convert(), example.SelectionText());
}

TEST(PictureSelectionTest, RatioUsesTheLocaleDecimalSeparator)
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const PictureSelection r(0, 0, 149, 99, false, QColor());
    const PictureSelection third(0, 0, 99, 299, false, QColor());
    const QString text = r.SelectionText();
    const QString thirdText = third.SelectionText();
    // The default locale belongs to the whole process, so it is put back before later tests can
    // format with it.
    QLocale::setDefault(saved);
    EXPECT_TRUE(text.endsWith("W/H=1,5)")) << text.toStdString();
    EXPECT_TRUE(thirdText.endsWith("W/H=,333)")) << thirdText.toStdString();
}

TEST(PictureSelectionTest, ComparesByArea)
{
    const PictureSelection tenByTen(0, 0, 9, 9, false, QColor());
    const PictureSelection fiveByTwenty(3, 3, 7, 22, false, QColor());
    const PictureSelection backwards(10, 0, 5, 3, false, QColor()); // -6 x 4
    EXPECT_EQ(tenByTen.Operator_Compare(&fiveByTwenty), 0);
    EXPECT_EQ(tenByTen.Operator_Compare(nullptr), 1);
    EXPECT_EQ(backwards.Operator_Compare(&tenByTen), -1);
    EXPECT_EQ(tenByTen.Operator_Compare(&backwards), 1);
    const PictureSelection one;
    // The area keeps its sign: -6 x 4 = -24 is less than 1 x 1 = 1. Compared by magnitude, the
    // result would be -1.
    EXPECT_EQ(one.Operator_Compare(&backwards), 1);
}

TEST(PictureSelectionTest, CopyTakesCornersButKeepsItsColour)
{
    const PictureSelection source(1, 2, 3, 4, true, QColor(255, 0, 0));
    PictureSelection target;
    target.Copy(source);
    EXPECT_EQ(target.X1, 1);
    EXPECT_EQ(target.Y1, 2);
    EXPECT_EQ(target.X2, 3);
    EXPECT_EQ(target.Y2, 4);
    EXPECT_FALSE(target.UseCustomColor);
    // The default colour is a valid black; an invalid QColor() would not compare equal to it.
    EXPECT_EQ(target.CustomColor, QColor(0, 0, 0));
}

TEST(PictureSelectionTest, NormalizePutsTheCornersInOrder)
{
    PictureSelection r(20, 30, 11, 21, false, QColor());
    // Width is 11 - 20 - 1 = -10 before the swap and 20 - 11 + 1 = 10 after it.
    r.Normalize();
    EXPECT_EQ(r.X1, 11);
    EXPECT_EQ(r.Y1, 21);
    EXPECT_EQ(r.X2, 20);
    EXPECT_EQ(r.Y2, 30);
    EXPECT_EQ(r.Width(), 10);
    EXPECT_EQ(r.Height(), 10);
}
