// The helper the tests use to tell which part of a text an edit changed (support/ChangedSpan.h),
// kept beside the element edits it judges first: a table of edits with the start and end the two
// texts share, and a seeded walk of random edits checked against what a common start and end are.
#include "support/ChangedSpan.h"
#include "support/LineDiff.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// What any span between two texts must be: both texts start with its head and end with its tail,
// the two do not overlap, neither could take one more character, and the text before with its
// middle replaced by the middle of the text after is the text after.
::testing::AssertionResult isTheChangedSpan(const ChangedSpan& span, const QString& before,
                                            const QString& after)
{
    const qsizetype shorter = std::min(before.size(), after.size());
    if (span.head < 0 || span.tail < 0 || span.head + span.tail > shorter)
        return ::testing::AssertionFailure() << "head " << span.head << " and tail " << span.tail
                                             << " do not fit the shorter text's " << shorter;
    if (before.left(span.head) != after.left(span.head))
        return ::testing::AssertionFailure() << "the texts do not start with the head " << span.head;
    if (before.right(span.tail) != after.right(span.tail))
        return ::testing::AssertionFailure() << "the texts do not end with the tail " << span.tail;
    if (span.head < shorter && before.at(span.head) == after.at(span.head))
        return ::testing::AssertionFailure() << "the head " << span.head << " stops short";
    if (span.head + span.tail < shorter &&
        before.at(before.size() - 1 - span.tail) == after.at(after.size() - 1 - span.tail))
        return ::testing::AssertionFailure() << "the tail " << span.tail << " stops short";
    if (before.left(span.head) + span.middle(after) + before.right(span.tail) != after)
        return ::testing::AssertionFailure() << "the middles do not turn one text into the other";
    if (span.end(before) - span.head != span.middle(before).size())
        return ::testing::AssertionFailure() << "the end " << span.end(before) << " is not the middle's";
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(ChangedSpan, EditsTable)
{
    struct Case
    {
        const char* what;
        QString before;
        QString after;
        qsizetype head;
        qsizetype tail;
        const char* removed;
        const char* inserted;
        // Each counted on its own, as places where an edit in a run of repeats could stand.
        qsizetype commonStart;
        qsizetype commonEnd;
    };
    const QList<Case> cases = {
        {"equal texts", QStringLiteral("abc"), QStringLiteral("abc"), 3, 0, "", "", 3, 3},
        {"both empty", QString(), QString(), 0, 0, "", "", 0, 0},
        {"an empty text filled", QString(), QStringLiteral("abc"), 0, 0, "", "abc", 0, 0},
        {"a text emptied", QStringLiteral("abc"), QString(), 0, 0, "abc", "", 0, 0},
        {"insert at the start", QStringLiteral("bc"), QStringLiteral("abc"), 0, 2, "", "a", 0, 2},
        {"insert at the end", QStringLiteral("ab"), QStringLiteral("abc"), 2, 0, "", "c", 2, 0},
        {"insert in the middle", QStringLiteral("ac"), QStringLiteral("abc"), 1, 1, "", "b", 1, 1},
        {"delete in the middle", QStringLiteral("abc"), QStringLiteral("ac"), 1, 1, "b", "", 1, 1},
        {"delete at the start", QStringLiteral("abc"), QStringLiteral("bc"), 0, 2, "a", "", 0, 2},
        {"replace one character", QStringLiteral("abc"), QStringLiteral("axc"), 1, 1, "b", "x", 1, 1},
        {"replace by a longer run", QStringLiteral("a1c"), QStringLiteral("a123c"), 2, 1, "", "23", 2, 1},
        {"replace everything", QStringLiteral("abc"), QStringLiteral("xyz"), 0, 0, "abc", "xyz", 0, 0},
        {"one of a run taken", QStringLiteral("aaa"), QStringLiteral("aa"), 2, 0, "a", "", 2, 2},
        {"one added to a run", QStringLiteral("aa"), QStringLiteral("aaa"), 2, 0, "", "a", 2, 2},
        {"a repeated pair taken", QStringLiteral("abab"), QStringLiteral("ab"), 2, 0, "ab", "", 2, 2},
        {"a run inside other text", QStringLiteral("xaay"), QStringLiteral("xay"), 2, 1, "a", "", 2, 2},
        {"an element pasted above itself", QStringLiteral("<a/>\n"), QStringLiteral("<a/>\n<a/>\n"), 5, 0, "",
         "<a/>\n", 5, 5},
        {"a character beyond Latin-1", QStringLiteral("x\u00e9y"), QStringLiteral("x\u20acy"), 1, 1, "\u00e9",
         "\u20ac", 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ChangedSpan span = ChangedSpan::Between(c.before, c.after);
        EXPECT_EQ(span.head, c.head);
        EXPECT_EQ(span.tail, c.tail);
        EXPECT_EQ(span.middle(c.before), QString::fromUtf8(c.removed));
        EXPECT_EQ(span.middle(c.after), QString::fromUtf8(c.inserted));
        EXPECT_TRUE(isTheChangedSpan(span, c.before, c.after));
        EXPECT_EQ(ChangedSpan::CommonStart(c.before, c.after), c.commonStart);
        EXPECT_EQ(ChangedSpan::CommonEnd(c.before, c.after), c.commonEnd);
        // The other way round the same span: what was put in is what is taken out.
        const ChangedSpan back = ChangedSpan::Between(c.after, c.before);
        EXPECT_EQ(back.head, c.head);
        EXPECT_EQ(back.tail, c.tail);
    }
}

// With the start taken no further than where an edit is known to have begun, the edit in a run
// of repeats is found there, and the end still takes all the rest it can.
TEST(ChangedSpan, StartAtMostTable)
{
    struct Case
    {
        QString before;
        QString after;
        qsizetype startAtMost;
        qsizetype head;
        qsizetype tail;
    };
    const QList<Case> cases = {
        {QStringLiteral("aaa"), QStringLiteral("aa"), 0, 0, 2},
        {QStringLiteral("aaa"), QStringLiteral("aa"), 1, 1, 1},
        {QStringLiteral("aaa"), QStringLiteral("aa"), 5, 2, 0},
        {QStringLiteral("a\n\nb"), QStringLiteral("a\nb"), 1, 1, 2},
        {QStringLiteral("a\n\nb"), QStringLiteral("a\nb"), 2, 2, 1},
        {QStringLiteral("abc"), QStringLiteral("abc"), 1, 1, 2},
        {QStringLiteral("abc"), QStringLiteral("axc"), -1, 0, 1},
        {QString(), QStringLiteral("a"), 0, 0, 0},
    };
    for (const Case& c : cases) {
        const ChangedSpan span = ChangedSpan::Between(c.before, c.after, c.startAtMost);
        EXPECT_EQ(span.head, c.head) << c.before.toStdString() << " / " << c.startAtMost;
        EXPECT_EQ(span.tail, c.tail) << c.before.toStdString() << " / " << c.startAtMost;
        EXPECT_EQ(c.before.left(span.head) + span.middle(c.after) + c.before.right(span.tail), c.after);
    }
}

// Over lines as over characters, as the failure messages of the tests compare two texts.
TEST(ChangedSpan, LinesTable)
{
    struct Case
    {
        QString before;
        QString after;
        qsizetype head;
        qsizetype tail;
        const char* described;
    };
    const QList<Case> cases = {
        {QStringLiteral("a\nb\nc"), QStringLiteral("a\nx\nc"), 1, 1, "    2 -b\n    2 +x"},
        {QStringLiteral("a\nb"), QStringLiteral("a\nb"), 2, 0, "    (the same lines)"},
        {QStringLiteral("a\na\na"), QStringLiteral("a\na"), 2, 0, "    3 -a"},
        {QStringLiteral("b"), QStringLiteral("a\nb"), 0, 1, "    1 +a"},
    };
    for (const Case& c : cases) {
        const ChangedSpan span =
            ChangedSpan::Between(c.before.split(QLatin1Char('\n')), c.after.split(QLatin1Char('\n')));
        EXPECT_EQ(span.head, c.head) << c.after.toStdString();
        EXPECT_EQ(span.tail, c.tail) << c.after.toStdString();
        EXPECT_EQ(LineDiff::Describe(c.before, c.after).toStdString(), c.described);
    }
}

// Seeded random edits on texts of few letters, where repeats are everywhere: every span found is
// the changed span, and the edit made lies between the common start and end.
TEST(ChangedSpan, RandomEditsKeepTheRule)
{
    std::mt19937 random(20261218);
    const QString letters = QStringLiteral("ab\n");
    const auto pick = [&](int most) { return std::uniform_int_distribution<int>(0, most)(random); };
    const auto word = [&](int most) {
        QString s;
        for (int n = pick(most); n > 0; --n)
            s += letters.at(pick(int(letters.size()) - 1));
        return s;
    };
    for (int step = 0; step < 3000; ++step) {
        const QString before = word(12);
        const int at = pick(int(before.size()));
        const int removed = pick(int(before.size()) - at);
        const QString inserted = word(4);
        const QString after = before.left(at) + inserted + before.mid(at + removed);
        SCOPED_TRACE(("seed 20261218, step " + std::to_string(step) + ": \"" + before.toStdString() +
                      "\" -> \"" + after.toStdString() + "\""));
        const ChangedSpan span = ChangedSpan::Between(before, after);
        ASSERT_TRUE(isTheChangedSpan(span, before, after));
        // The edit made was no smaller than the span found.
        ASSERT_LE(span.middle(before).size(), removed);
        ASSERT_LE(span.middle(after).size(), inserted.size());
        // Counted on their own, the common start and end reach over the edit from either side:
        // the start is the span's, the end no shorter than its tail.
        const qsizetype commonEnd = ChangedSpan::CommonEnd(before, after);
        ASSERT_EQ(ChangedSpan::CommonStart(before, after), span.head);
        ASSERT_GE(span.head, at);
        ASSERT_GE(commonEnd, before.size() - at - removed);
        ASSERT_EQ(span.tail, std::min(commonEnd, std::min(before.size(), after.size()) - span.head));
        // Asked to start no further than where the edit began, the span starts there, and is no
        // larger than the edit made.
        const ChangedSpan there = ChangedSpan::Between(before, after, at);
        ASSERT_EQ(there.head, at);
        ASSERT_LE(there.middle(before).size(), removed);
        ASSERT_LE(there.middle(after).size(), inserted.size());
        ASSERT_EQ(before.left(there.head) + there.middle(after) + before.right(there.tail), after);
    }
}
