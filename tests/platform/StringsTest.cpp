/*
 * Checks number reading and writing, case handling, MD5, Base64 and the conversion from double to
 * int against fixed values. The tests share no state, so their order does not matter. The last one
 * compares digests made from two parts with Qt's own hash of the whole text.
 */
#include "platform/Strings.h"

#include <QCryptographicHash>
#include <algorithm>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(StringsTest, ValReadsTheLeadingNumber)
{
    // Reading stops at the first character that cannot continue the number and keeps what came
    // before: "3e" has no exponent digits and gives 3, "1,5" stops at the comma.
    struct Case
    {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"12abc", 12}, {"1.2.9", 1.2}, {"abc", 0}, {"", 0},        {"  -3", -3}, {"+4", 4},        {"-", 0},
        {".5", 0.5},   {"3e2", 300},   {"3e", 3},  {"2E-1x", 0.2}, {"7 8", 7},   {"-0.25", -0.25}, {"1,5", 1},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Strings::Val(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(StringsTest, StrWritesWholeNumbersWithoutPoint)
{
    EXPECT_EQ(Strings::Str(3.0), "3");
    EXPECT_EQ(Strings::Str(-12.0), "-12");
    EXPECT_EQ(Strings::Str(2.5), "2.5");
    EXPECT_EQ(Strings::Str(0.1), "0.1");
    EXPECT_DOUBLE_EQ(Strings::Val(Strings::Str(1.0 / 3.0)), 1.0 / 3.0);
}

TEST(StringsTest, TitleCaseAndCaseBlindCompare)
{
    EXPECT_EQ(Strings::TitleCase("hello WORLD foo-bar"), "Hello World Foo-Bar");
    EXPECT_EQ(Strings::TitleCase(""), "");
    EXPECT_TRUE(Strings::EqualsCI("Skin", "sKIN"));
    EXPECT_FALSE(Strings::EqualsCI("Skin", "Skins"));
    // By character code 'B' (66) comes before 'a' (97), so a compare that minds case would not be
    // negative here.
    EXPECT_LT(Strings::CompareCI("apple", "Banana"), 0);
}

TEST(StringsTest, Md5AndBase64)
{
    EXPECT_EQ(Strings::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Strings::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Strings::EncodeBase64("Vexlor"), QByteArray("VmV4bG9y"));
    EXPECT_EQ(Strings::DecodeBase64("VmV4bG9y"), QByteArray("Vexlor"));
}

TEST(StringsTest, ToIntClampsAndMapsNaN)
{
    // C++ leaves the plain conversion of NaN or an out-of-range double to int undefined, so these
    // values need a rule of their own.
    EXPECT_EQ(Strings::ToInt(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(Strings::ToInt(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(Strings::ToInt(-1e300), std::numeric_limits<int>::min());
    EXPECT_EQ(Strings::ToInt(std::numeric_limits<double>::infinity()), std::numeric_limits<int>::max());
    EXPECT_EQ(Strings::ToInt(41.9), 41);
    // The fraction is cut towards zero; rounding down would give -42.
    EXPECT_EQ(Strings::ToInt(-41.9), -41);
}

// The digest of a text in two parts, made a megabyte at a time, is the whole text's: wherever
// the parts meet, a surrogate pair included, and across slices of a long text.
TEST(StringsTest, Md5HexOfTwoPartsIsTheWholeTextsDigest)
{
    const QString pair = QString::fromUtf8("\xF0\x9F\x8E\xA7"); // one character, two UTF-16 units
    QString longText(3 * 1024 * 1024 + 7, QLatin1Char('x'));
    // The pair takes units 1048575 and 1048576, so a slice boundary at 1024 * 1024 units falls
    // between its halves.
    longText.replace(1024 * 1024 - 1, 2, pair);
    const QString texts[] = {QString(), QStringLiteral("abc"),
                             QStringLiteral("a") + pair + QStringLiteral("b\u00E9"), longText};
    for (const QString& text : texts) {
        const QString whole =
            QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
        EXPECT_EQ(Strings::Md5Hex(text), whole);
        for (qsizetype cut : {qsizetype(0), qsizetype(1), qsizetype(2), text.size() / 2, text.size()}) {
            // A short text has no unit at some of these cuts, and sliced must not start past the
            // end.
            cut = std::min(cut, text.size());
            EXPECT_EQ(Strings::Md5Hex(QStringView(text).first(cut), QStringView(text).sliced(cut)), whole)
                << text.size() << " cut at " << cut;
        }
    }
}
