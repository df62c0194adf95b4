/*
 * Checks the store behind the editor's text: one array with an unused gap that moves to the place
 * of an edit, so that typing there shifts few characters. The tests cover how the gap grows and
 * shrinks, reads on either side of it and across it, clipping of ranges, refused positions and
 * memory use. In the size figures, physical is always logical plus gap, which helps when working
 * out a new row. Each case starts from a new buffer.
 */
#include "editor/GapBuffer.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <malloc.h>

namespace {

// Text may be null, which means that only the sizes are compared.
struct StatsCase
{
    const char* name;
    std::function<void(GapBuffer&)> work;
    const char* stats;
    const char* text;
};

} // namespace

TEST(GapBuffer, StatsAfterSampleOperations)
{
    const std::vector<StatsCase> cases = {
        {"new buffer", [](GapBuffer&) {}, "buffer physical: 0, logical: 0, gap: 0, lastOp µs: 0", ""},
        {"one character into a new buffer", [](GapBuffer& b) { b.insert(0, "x"); },
         "buffer physical: 256, logical: 1, gap: 255, lastOp µs: 0", "x"},
        {"setText of five", [](GapBuffer& b) { b.setText("abcde"); },
         "buffer physical: 5, logical: 5, gap: 0, lastOp µs: 0", "abcde"},
        {"append after setText",
         [](GapBuffer& b) {
             // setText leaves no gap. The first insert makes one of 256 and uses one place: 5 +
             // 256 = 261 in all, 255 free.
             b.setText("abcde");
             b.insert(5, "f");
         },
         "buffer physical: 261, logical: 6, gap: 255, lastOp µs: 0", "abcdef"},
        {"300 characters into a gap of 100",
         [](GapBuffer& b) {
             b.setText("abcde");
             b.insert(5, "f");                      // gap 255
             b.insert(6, QString(155, QChar('g'))); // gap 100
             // 300 do not fit into 100 and exceed the usual 256, so the gap is made exactly as
             // large as the insert: 161 + 300 = 461, none left.
             b.insert(161, QString(300, QChar('h')));
         },
         "buffer physical: 461, logical: 461, gap: 0, lastOp µs: 0", nullptr},
        {"removal of 1000 widens the gap",
         [](GapBuffer& b) {
             b.setText(QString(2000, QChar('a')));
             b.insert(0, "b"); // gap 255
             // Removed characters become gap, and the array keeps its size: 255 + 1000 = 1255 free
             // of 2256.
             b.remove(1, 1000);
         },
         "buffer physical: 2256, logical: 1001, gap: 1255, lastOp µs: 0", nullptr},
        {"insert after a large removal shrinks the gap to 32 first",
         [](GapBuffer& b) {
             b.setText(QString(2000, QChar('a')));
             b.insert(0, "b");
             b.remove(1, 1000);
             // The gap of 1255 is first cut to 32, then one place is used: 1002 + 31 = 1033.
             b.insert(1, "c");
         },
         "buffer physical: 1033, logical: 1002, gap: 31, lastOp µs: 0", nullptr},
        {"the next insert after a full gap grows it to 256",
         [](GapBuffer& b) {
             b.setText("abcde");
             // After this the array is full at 305. The next insert opens 256 new places and uses
             // one, so 561 in all and 255 free.
             b.insert(5, QString(300, QChar('h'))); // grows to 300, leaves 0
             b.insert(0, "z");
         },
         "buffer physical: 561, logical: 306, gap: 255, lastOp µs: 0", nullptr},
    };
    for (const auto& c : cases) {
        GapBuffer b;
        c.work(b);
        EXPECT_EQ(b.Stats().toStdString(), c.stats) << c.name;
        if (c.text) {
            EXPECT_EQ(b.getText(0, b.Length()).toStdString(), c.text) << c.name;
        }
    }
}

TEST(GapBuffer, ReadsAcrossAndAroundTheGap)
{
    GapBuffer b;
    EXPECT_EQ(b.getText(0, 5), QString());
    // An empty buffer refuses a removal at offset 0, which is also its end, whereas "abcde"
    // accepts one at its end and removes nothing.
    EXPECT_FALSE(b.remove(0, 1));
    b.setText("abcde");
    EXPECT_EQ(b.getText(0, 5), "abcde");
    // Reading at the end gives an empty string and does not throw.
    EXPECT_EQ(b.getCharAt(5), QString());
    b.insert(5, "f");
    EXPECT_EQ(b.getText(4, 2), "ef"); // ends where the gap begins
    b.insert(2, "XY");                // gap now after "abXY"
    EXPECT_EQ(b.getText(0, 8), "abXYcdef");
    EXPECT_EQ(b.getText(1, 3), "bXY"); // before the gap
    EXPECT_EQ(b.getText(4, 2), "cd");  // behind the gap
    EXPECT_EQ(b.getText(3, 3), "Ycd"); // across it
    EXPECT_EQ(b.getByteAt(2), 'X');
    EXPECT_EQ(b.getCharAt(7), "f");
}

TEST(GapBuffer, RangePastTheEndIsClipped)
{
    GapBuffer b;
    b.setText("abcde");
    EXPECT_EQ(b.getText(3, 10), "de");
    b.insert(1, "Z"); // the gap sits inside the text
    EXPECT_EQ(b.getText(0, 100), "aZbcde");
    // The text is 6 long, so a read that starts at 6 has nothing left to return.
    EXPECT_EQ(b.getText(6, 3), QString());
}

TEST(GapBuffer, RemoveTable)
{
    struct Case
    {
        int offset, length;
        bool ok;
        const char* text;
    };
    // An offset from 0 to the length is accepted and the length clipped: 3 with 10 removes just
    // "de". Offsets -1 and 6 are refused and leave the text alone.
    const Case cases[] = {
        {3, 10, true, "abc"},    {3, 0, true, "abcde"},  {0, 5, true, ""},
        {-1, 1, false, "abcde"}, {6, 1, false, "abcde"}, {5, 1, true, "abcde"},
    };
    for (const auto& c : cases) {
        GapBuffer b;
        b.setText("abcde");
        EXPECT_EQ(b.remove(c.offset, c.length), c.ok) << c.offset << "," << c.length;
        EXPECT_EQ(b.getText(0, b.Length()).toStdString(), c.text) << c.offset << "," << c.length;
    }
}

// Lengths near the largest integer must clip to the end of the text, not wrap around.
TEST(GapBuffer, HugeLengthsClipWithoutOverflow)
{
    struct Case
    {
        const char* name;
        std::function<void(GapBuffer&)> edit;
        const char* text;
    };
    // 2 + INT_MAX no longer fits an int. 1 + INT_MAX - 5 does, but not once a gap of 256 is added
    // to it, so the clipping must come before such sums.
    const Case cases[] = {
        {"remove(2, INT_MAX)", [](GapBuffer& b) { EXPECT_TRUE(b.remove(2, INT_MAX)); }, "ab"},
        {"replace(1, INT_MAX - 5, Z)", [](GapBuffer& b) { b.replace(1, INT_MAX - 5, "Z"); }, "aZ"},
        {"remove(0, INT_MAX)", [](GapBuffer& b) { EXPECT_TRUE(b.remove(0, INT_MAX)); }, ""},
        {"replace(5, INT_MAX, !)", [](GapBuffer& b) { b.replace(5, INT_MAX, "!"); }, "abcde!"},
    };
    for (const auto& c : cases) {
        // -1 keeps the buffer as setText made it, without a gap.
        for (int gapAt : {-1, 0, 3, 5}) {
            GapBuffer b;
            b.setText("abcde");
            if (gapAt >= 0) { // the gap somewhere inside, before or after the edit
                // Inserting and removing one character leaves the text as it was but a gap of 256
                // at this place.
                b.insert(gapAt, "x");
                b.remove(gapAt, 1);
            }
            c.edit(b);
            const std::string where = std::string(c.name) + " gap at " + std::to_string(gapAt);
            EXPECT_EQ(b.getText(0, b.Length()).toStdString(), c.text) << where;
            EXPECT_EQ(b.Length(), static_cast<int>(strlen(c.text))) << where;
            // A sum that wrapped around could show up as a negative gap.
            EXPECT_GE(b.GapLength(), 0) << where;
            // The buffer still works after the clipped edit.
            b.insert(b.Length(), "#");
            EXPECT_EQ(b.getText(0, b.Length()).toStdString(), std::string(c.text) + "#") << where;
        }
    }
}

TEST(GapBuffer, OutOfBoundsMessage)
{
    GapBuffer b;
    b.setText("abcde");
    try {
        // A negative index is refused even though nothing would be removed.
        b.replace(-1, 0, "x");
        FAIL() << "no exception";
    } catch (const OutOfBoundsException& e) {
        EXPECT_EQ(e.message(), "Tried to access the buffer at invalid index.\nLogic length = 5, index = -1");
    }
    // 5 is the last valid place for an insert, as the line below the text check shows; 6 lies past
    // the end.
    EXPECT_THROW(b.insert(6, "x"), OutOfBoundsException);
    EXPECT_EQ(b.getText(0, 5), "abcde"); // nothing changed
    b.insert(5, "!");
    EXPECT_EQ(b.getText(0, 6), "abcde!");
}

TEST(GapBuffer, CharactersCountAsOne)
{
    GapBuffer b;
    // 6 bytes of UTF-8 (1 + 2 + 3) become 3 characters, and offsets count those.
    b.setText(QString::fromUtf8("a\xC3\xA9\xE2\x82\xAC")); // a, e acute, euro sign
    EXPECT_EQ(b.Length(), 3);
    EXPECT_EQ(b.getCharAt(1), QString::fromUtf8("\xC3\xA9"));
}

// The heap in use, in bytes.
size_t heapInUse()
{
    // glibc keeps large blocks outside the ordinary heap, in mappings of their own. hblkhd counts
    // these and uordblks the rest; a text of megabytes would be missed without the first.
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

TEST(GapBuffer, KeysTypedIntoALargeTextCostMemoryInProportionToThem)
{
    // At 2 bytes a character the text takes 16 MB, so an additional copy would stand out far
    // beyond the 64 KB allowed.
    const int n = 8 * 1000 * 1000;
    GapBuffer b;
    b.setText(QString(n, QLatin1Char('a')));
    const size_t loaded = heapInUse();
    // The first keys find room: the text is not copied into a larger store.
    for (int k = 0; k < 100; ++k)
        b.insert(100 + k, QStringLiteral("x"));
    EXPECT_LT(heapInUse(), loaded + 64 * 1024);
    // Reading the whole text across the gap costs the text once.
    const QString whole = b.getText(0, b.Length());
    EXPECT_EQ(whole.size(), n + 100);
    // Room for one result of 2 bytes a character: 8,000,100 characters make 16,000,200 bytes. A
    // second copy still held would break the limit.
    EXPECT_LT(heapInUse(), loaded + size_t(n + 100) * 2 + 64 * 1024);
    // Positions 98 and 99 are still "a"; the typed keys begin at 100.
    EXPECT_EQ(whole.mid(98, 4), QStringLiteral("aaxx"));
}
