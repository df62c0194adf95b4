/*
 * Checks how the line index collapses blocks, translates between visible rows and lines, and keeps
 * both right while the text is edited. Most tests use a small fixture that joins a text store to
 * its index and marks block starts and ends by hand; toggling a marked line then hides the lines
 * below the block's start. Text changes must reach the store before the index. The last test sends
 * an edit through the editor harness instead, so that undo and redo are covered as well.
 */
#include "EditorHarness.h"
#include "LineCheck.h"

#include "editor/GapBuffer.h"
#include "editor/LineManager.h"
#include "editor/Message.h"
#include "editor/MessageCenter.h"
#include "editor/MessageReceiver.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace {

// Counts messages of one kind, read from Info(1), so other traffic from the index does not disturb
// the numbers.
struct CountLog : MessageReceiver
{
    int lineCountMessages = 0;
    void receiveMessage(Message& m) override
    {
        if (m.Info(1).toInt() == LineManager::LineCountChangedKind)
            ++lineCountMessages;
    }
};

// Lines 0..n-1 of "lN"; block markers set by hand as the highlighter would.
struct Blocks
{
    GapBuffer storage;
    // Built with the address of the storage, so the storage has to be declared before it.
    LineManager lines{&storage, 4};
    CountLog log;
    explicit Blocks(int n, std::initializer_list<int> starts, std::initializer_list<int> ends,
                    const QString& lineEnd = "\n")
    {
        QString text;
        for (int i = 0; i < n; ++i)
            text += QString("line%1").arg(i) + lineEnd;
        storage.setText(text);
        // Only the length is handed over, so the storage must already hold the text.
        lines.setText(storage.Length());
        for (int s : starts)
            lines.getLine(s)->isBlockStart = true;
        for (int e : ends)
            lines.getLine(e)->isBlockEnd = true;
        // Registered after loading, so the count starts with the first fold and not with the
        // set-up.
        MessageCenter::registerForMessage(&log, &lines);
    }
    // An edit as the editor makes it: the storage first, then the index.
    void replace(int offset, int length, const QString& text)
    {
        storage.replace(offset, length, text);
        lines.replace(offset, length, text);
    }
    QString text() const { return storage.getText(0, storage.Length()); }
    std::string hidden()
    {
        std::string out;
        for (int i = 0; i < lines.Count(); ++i)
            if (!lines.getLine(i)->visible)
                out += std::to_string(i) + " ";
        return out;
    }
};

} // namespace

TEST(Folding, BlockThreeToSevenFromEitherEnd)
{
    for (int from : {3, 7}) {
        Blocks b(12, {3}, {7});
        EXPECT_EQ(b.lines.toggleLineFolding(from), 3) << from;
        EXPECT_EQ(b.hidden(), "4 5 6 7 ") << from;
        EXPECT_TRUE(b.lines.getLine(3)->folded);
        EXPECT_TRUE(b.lines.getLine(3)->visible);
        EXPECT_EQ(b.log.lineCountMessages, 1);
        EXPECT_EQ(b.lines.invisibleLines(), 4);
        // Mappings with lines 4..7 hidden.
        EXPECT_EQ(b.lines.getNumberOfLinesNeededToView(4), 8);
        EXPECT_EQ(b.lines.getNumberOfVisibleLinesUpToLine(8), 4);
        EXPECT_EQ(b.lines.getNumberOfVisibleLinesUpToLine(5), 3);
        EXPECT_EQ(b.lines.getNumberOfLinesNeededToView(100), b.lines.Count() - 1);
        // Toggling again unfolds.
        EXPECT_EQ(b.lines.toggleLineFolding(from == 3 ? 7 : 3), 3);
        EXPECT_EQ(b.hidden(), "");
        // With nothing hidden a row is returned unchanged, even 100 in a text of 13 lines. While a
        // block was folded the same request was held at the last line.
        EXPECT_EQ(b.lines.getNumberOfLinesNeededToView(100), 100);
    }
}

TEST(Folding, RequestsThatFoldNothing)
{
    // Two starts and no end, so neither block can be closed.
    Blocks b(10, {2, 6}, {});
    EXPECT_EQ(b.lines.toggleLineFolding(1), -1); // plain line
    EXPECT_EQ(b.lines.toggleLineFolding(99), -1);
    EXPECT_EQ(b.log.lineCountMessages, 0);
    EXPECT_EQ(b.lines.toggleLineFolding(6), -1); // never closes: loses its flag
    EXPECT_FALSE(b.lines.getLine(6)->isBlockStart);
    // The mirror case: an end with no start above it is refused and loses its flag as well.
    Blocks e(10, {}, {4});
    EXPECT_EQ(e.lines.toggleLineFolding(4), -1);
    EXPECT_FALSE(e.lines.getLine(4)->isBlockEnd);
}

TEST(Folding, NestedFoldSurvivesOuterToggle)
{
    // Block 4..6 lies inside block 1..10.
    Blocks b(14, {1, 4}, {6, 10});
    EXPECT_EQ(b.lines.toggleLineFolding(4), 4); // inner 4..6
    EXPECT_EQ(b.hidden(), "5 6 ");
    EXPECT_EQ(b.lines.toggleLineFolding(1), 1); // outer 1..10
    EXPECT_EQ(b.hidden(), "2 3 4 5 6 7 8 9 10 ");
    EXPECT_EQ(b.lines.toggleLineFolding(1), 1);
    EXPECT_EQ(b.hidden(), "5 6 ");
    EXPECT_TRUE(b.lines.getLine(4)->folded);
    // revealLine opens what hides a line, outermost first.
    b.lines.toggleLineFolding(1);
    b.lines.revealLine(5);
    EXPECT_EQ(b.hidden(), "");
}

// Line 5 closes the block of line 3 and opens its own up to line 7.
TEST(Folding, FoldedBlockOpenedOnAClosingLineStaysCollapsedInsideAnOuterBlock)
{
    Blocks b(12, {1, 3, 5}, {5, 7, 9});
    EXPECT_EQ(b.lines.toggleLineFolding(5), 5);
    EXPECT_EQ(b.hidden(), "6 7 ");
    EXPECT_EQ(b.lines.toggleLineFolding(1), 1);
    EXPECT_EQ(b.hidden(), "2 3 4 5 6 7 8 9 ");
    EXPECT_EQ(b.lines.toggleLineFolding(1), 1);
    EXPECT_EQ(b.hidden(), "6 7 ");
    EXPECT_EQ(foldingProblem(b.lines), "");
    // The same with the block of line 3 folded: line 5 is its closing line and stays hidden.
    b.lines.toggleLineFolding(3);
    b.lines.toggleLineFolding(1);
    b.lines.toggleLineFolding(1);
    // Block 3..5 hides 4 and 5. Block 5..7 is still folded from before and hides 6 and 7, although
    // its own first line is now hidden.
    EXPECT_EQ(b.hidden(), "4 5 6 7 ");
    EXPECT_EQ(foldingProblem(b.lines), "");
}

TEST(Folding, BlockMatching)
{
    // The pairs are 1..3, 3..9 and 5..8.
    Blocks b(12, {1, 3, 5}, {3, 8, 9}); // line 3 closes one block and opens the next
    EXPECT_EQ(b.lines.nextBlockEndLine(1, false), 3);
    EXPECT_EQ(b.lines.nextBlockEndLine(2, false), -1);
    EXPECT_EQ(b.lines.nextBlockEndLine(2, true), 3);
    EXPECT_EQ(b.lines.nextBlockEndLine(5, false), 8);
    // Going up from 9, the end at 8 is used up by the start at 5, so the partner is 3.
    EXPECT_EQ(b.lines.previousBlockStartLine(9, false), 3);
    EXPECT_EQ(b.lines.toggleLineFolding(3), 3); // both: treated as a start
    EXPECT_EQ(b.hidden(), "4 5 6 7 8 9 ");
}

TEST(Folding, FoldAllUnfoldAllAndNeighbours)
{
    Blocks b(12, {1, 3}, {5, 9});
    b.lines.foldAll();
    EXPECT_EQ(b.hidden(), "2 3 4 5 6 7 8 9 ");
    EXPECT_TRUE(b.lines.getLine(3)->folded);
    EXPECT_EQ(b.lines.nextVisibleLine(4), 10);
    EXPECT_EQ(b.lines.previousVisibleLine(4), 1);
    // Cleared so that only the messages of unfoldAll count: one for the whole call, though two
    // blocks open.
    b.log.lineCountMessages = 0;
    b.lines.unfoldAll();
    EXPECT_EQ(b.hidden(), "");
    EXPECT_EQ(b.log.lineCountMessages, 1);
    b.lines.unfoldAll();
    EXPECT_EQ(b.log.lineCountMessages, 1); // nothing folded: no message

    Blocks tail(6, {3}, {5});
    tail.lines.toggleLineFolding(3);
    EXPECT_EQ(tail.lines.nextVisibleLine(5), 6); // the empty last line
    Blocks top(6, {0}, {5});
    top.lines.getLine(0)->visible = false; // as if hidden from above
    top.lines.toggleLineFolding(0);
    EXPECT_EQ(top.lines.previousVisibleLine(3), -1);
}

TEST(Folding, ReturnBelowACollapsedBlockKeepsMappingsRight)
{
    Blocks b(12, {2}, {5});
    b.lines.toggleLineFolding(2);
    // Warm the caches, then type Return in line 8.
    for (int row = 0; row < 10; ++row)
        b.lines.getNumberOfLinesNeededToView(row);
    const int at = b.lines.getLine(8)->Offset() + 1;
    b.storage.insert(at, "\n");
    b.lines.insert(at, "\n");
    for (int line = 0; line < b.lines.Count(); ++line) {
        if (!b.lines.getLine(line)->visible)
            continue;
        // Line to row and back must return to the same line. Hidden lines are skipped: they share
        // the row of the folded line and would come back as that line.
        const int row = b.lines.getNumberOfVisibleLinesUpToLine(line);
        EXPECT_EQ(b.lines.getNumberOfLinesNeededToView(row), line) << line;
    }
}

TEST(Folding, TypingAtTheEndOfAFoldedLineUnfoldsIt)
{
    Blocks b(10, {2}, {5});
    b.lines.toggleLineFolding(2);
    // EndOffset() includes the delimiter. Taking 1 off is right for "\n" only; with "\r\n" it
    // would fall between the two characters.
    const int at = b.lines.getLine(2)->EndOffset() - 1; // before its delimiter
    b.storage.insert(at, "\n");
    b.lines.insert(at, "\n");
    for (int i = 0; i < b.lines.Count(); ++i)
        EXPECT_TRUE(b.lines.getLine(i)->visible) << i;
}

namespace {

// The edit is a function and not fixed numbers because its offsets depend on the length of the
// line end, which differs from run to run.
struct EditCase
{
    const char* name;
    // Returns (offset, length, text) of the edit, given the index with lines 3..7 collapsed.
    std::function<std::tuple<int, int, QString>(LineManager&)> edit;
};

int startOf(LineManager& l, int line)
{
    return l.getLine(line)->Offset();
}
// Where the line's text ends and its delimiter begins. The delimiter's length is read from the
// line, so this holds for one or two characters.
int delimiterOf(LineManager& l, int line)
{
    return l.getLine(line)->EndOffset() - l.getLine(line)->delimiterLength;
}

} // namespace

// Edits that touch a collapsed block (lines 3..7, line 3 folded): afterwards every hidden line
// must still lie in a collapsed block that unfolds, and counts and mappings must match.
TEST(Folding, EditsTouchingACollapsedBlockKeepItConsistent)
{
    const std::vector<EditCase> cases = {
        {"delete the folded line's line end",
         [](LineManager& l) {
             return std::tuple(delimiterOf(l, 3), l.getLine(3)->delimiterLength, QString());
         }},
        {"type a letter in a hidden line",
         [](LineManager& l) { return std::tuple(startOf(l, 5) + 2, 0, QString("x")); }},
        {"insert a word in a hidden line",
         [](LineManager& l) { return std::tuple(startOf(l, 5) + 2, 0, QString("xy")); }},
        {"replace inside a hidden line",
         [](LineManager& l) { return std::tuple(startOf(l, 5) + 1, 2, QString("Z")); }},
        {"break a hidden line",
         [](LineManager& l) { return std::tuple(startOf(l, 5) + 2, 0, l.lineEnding); }},
        {"remove inside a hidden line",
         [](LineManager& l) { return std::tuple(startOf(l, 5) + 1, 3, QString()); }},
        {"delete one letter of a hidden line",
         [](LineManager& l) { return std::tuple(startOf(l, 5) + 1, 1, QString()); }},
        {"join two hidden lines",
         [](LineManager& l) {
             return std::tuple(delimiterOf(l, 5), l.getLine(5)->delimiterLength, QString());
         }},
        {"remove the closing line",
         [](LineManager& l) { return std::tuple(startOf(l, 7), l.getLine(7)->Length(), QString()); }},
        {"remove from line 2 into the block",
         [](LineManager& l) {
             return std::tuple(startOf(l, 2) + 2, startOf(l, 5) + 2 - startOf(l, 2) - 2, QString());
         }},
        {"remove from line 2 to past the block",
         [](LineManager& l) {
             return std::tuple(startOf(l, 2) + 2, startOf(l, 9) + 2 - startOf(l, 2) - 2, QString());
         }},
        {"remove the whole folded line",
         [](LineManager& l) { return std::tuple(startOf(l, 3), l.getLine(3)->Length(), QString()); }},
        {"break the folded line in its middle",
         [](LineManager& l) { return std::tuple(startOf(l, 3) + 2, 0, l.lineEnding); }},
        {"paste two lines into the folded line",
         [](LineManager& l) { return std::tuple(startOf(l, 3) + 2, 1, "a" + l.lineEnding + "b"); }},
        {"Return at the end of the folded line",
         [](LineManager& l) { return std::tuple(delimiterOf(l, 3), 0, l.lineEnding); }},
        {"join the line above with the folded line",
         [](LineManager& l) {
             return std::tuple(delimiterOf(l, 2), l.getLine(2)->delimiterLength, QString());
         }},
        {"remove the line above whole",
         [](LineManager& l) { return std::tuple(startOf(l, 2), l.getLine(2)->Length(), QString()); }},
        {"remove the two lines above whole",
         [](LineManager& l) { return std::tuple(startOf(l, 1), startOf(l, 3) - startOf(l, 1), QString()); }},
        {"put a line in at the folded line's start",
         [](LineManager& l) { return std::tuple(startOf(l, 3), 0, "new" + l.lineEnding); }},
        {"replace the line above with two lines",
         [](LineManager& l) {
             // One line becomes two, so the folded line moves from 3 to 4 and its hidden lines
             // move with it.
             return std::tuple(startOf(l, 2), l.getLine(2)->Length(),
                               "a" + l.lineEnding + "b" + l.lineEnding);
         }},
        {"put a line in at the closing line's start",
         [](LineManager& l) { return std::tuple(startOf(l, 7), 0, "new" + l.lineEnding); }},
        {"remove the whole block with the line above",
         [](LineManager& l) { return std::tuple(startOf(l, 2), startOf(l, 8) - startOf(l, 2), QString()); }},
        {"join the closing line with the line below",
         [](LineManager& l) {
             return std::tuple(delimiterOf(l, 7), l.getLine(7)->delimiterLength, QString());
         }},
    };
    // "\r\n" is the case with a delimiter of two characters; an index that counts one for each
    // line end goes wrong there.
    for (const QString& lineEnd : {QString("\n"), QString("\r\n"), QString("\r")}) {
        for (const auto& c : cases) {
            const std::string name = std::string(c.name) + (lineEnd == "\n"   ? " (LF)"
                                                            : lineEnd == "\r" ? " (CR)"
                                                                              : " (CR LF)");
            Blocks b(12, {3}, {7}, lineEnd);
            // Collapsed before the edit is measured, since the table describes edits to a folded
            // index.
            ASSERT_EQ(b.lines.toggleLineFolding(3), 3);
            ASSERT_EQ(foldingProblem(b.lines), "") << name; // warms the caches too
            // All offsets are worked out before the text changes; afterwards the line numbers in
            // the table may mean other lines.
            const auto [offset, length, text] = c.edit(b.lines);
            b.replace(offset, length, text);
            // The check gives an empty string when the index agrees with the text, otherwise a
            // description that shows in the failure.
            EXPECT_EQ(lineTableProblem(b.lines, b.text()), "") << name;
            EXPECT_EQ(foldingProblem(b.lines), "") << name;
            // Every hidden line can be brought back by revealing it; nothing needs unfoldAll.
            for (int i = 0; i < b.lines.Count(); ++i) {
                b.lines.revealLine(i);
                EXPECT_TRUE(b.lines.getLine(i)->visible) << name << ": line " << i << " cannot be revealed";
            }
            // Checked apart from the visible flags: a hidden-line count that has drifted from them
            // shows up here.
            EXPECT_EQ(b.lines.invisibleLines(), 0) << name;
        }
    }
}

// Undo and redo replay edits through the same paths: joining a collapsed block's first line
// with its next line, then undoing and redoing it, leaves nothing hidden that cannot be shown.
TEST(Folding, UndoAndRedoOfAnEditIntoACollapsedBlock)
{
    EditorHarness e;
    QString text;
    for (int i = 0; i < 10; ++i)
        text += QString("line%1\r\n").arg(i);
    e.setText(text);
    e.lines.getLine(3)->isBlockStart = true;
    e.lines.getLine(7)->isBlockEnd = true;
    ASSERT_EQ(e.lines.toggleLineFolding(3), 3);
    e.currentEventID = 1;
    e.Remove_private(e.lines.getLine(3)->EndOffset() - 2, 2, false); // the folded line's CR LF
    EXPECT_EQ(foldingProblem(e.lines), "");
    e.undo.Undo();
    EXPECT_EQ(e.text(), text);
    // Undo has to restore the line table too, not just the characters, since the removal had
    // merged two lines into one.
    EXPECT_EQ(lineTableProblem(e.lines, text), "");
    EXPECT_EQ(foldingProblem(e.lines), "");
    e.undo.Redo();
    EXPECT_EQ(foldingProblem(e.lines), "");
    // The redone join must not leave lines hidden that have lost the fold they belonged to.
    EXPECT_EQ(e.lines.invisibleLines(), 0);
}
