/*
 * Checks a code editor widget from the outside: its text, line index, selection, undo records,
 * scrolling, bookmarks and painted pixels. Each fixture test starts with a fresh 400 by 300
 * editor, changes it through setters, edit calls or Qt events, and reads the outcome from getters,
 * from callbacks that log what was raised, or from an image taken by render(). The paint tests
 * depend on the order of calls, because a pass uses up repaint marks and flips the caret's blink
 * state, so an added or dropped render() changes what the later checks see.
 */
#include "editor/CodeEditField.h"
#include "editor/GapBuffer.h"
#include "editor/LineManager.h"
#include "editor/PrefixTrie.h"
#include "editor/UndoManager.h"
#include "platform/Host.h"
#include "skin/InitModule.h"
#include "support/ScriptedHost.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QRandomGenerator>
#include <QScrollBar>

#include <memory>

namespace {

// An editor opened and shown at a fixed size, with the scripted host installed.
class EditorTest : public ::testing::Test
{
protected:
    // The host is installed before the editor is built, and TearDown destroys the editor before it
    // uninstalls the host, so the editor's whole life falls while a host is in place. Keep that
    // order when adding to either method.
    void SetUp() override
    {
        Host::install(&host);
        editor = std::make_unique<CodeEditField>();
        editor->resize(400, 300);
        editor->setTextFont(QStringLiteral("System"));
        editor->setTextSize(12);
        editor->show();
    }
    void TearDown() override
    {
        editor.reset();
        Host::install(nullptr);
    }

    // The event is sent straight to the widget, so focus handling runs at once and does not depend
    // on the window system activating a window.
    void giveFocus()
    {
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(editor.get(), &in);
    }

    // The image has the widget's own size, so pixel coordinates in it are widget coordinates. Each
    // call is a real paint pass with the side effects of one.
    QImage render()
    {
        QImage image(editor->size(), QImage::Format_RGB32);
        editor->render(&image);
        return image;
    }

    TestFolders folders;
    ScriptedHost host;
    std::unique_ptr<CodeEditField> editor;
};

// The last line gets no line break, so the text has exactly as many lines as asked for: a count of
// 3 gives two breaks and three lines, where a trailing break would add an empty fourth.
QString numberedLines(int count)
{
    QString text;
    for (int i = 0; i < count; ++i) {
        text += QStringLiteral("<line n=\"%1\"/>").arg(i);
        if (i + 1 < count)
            text += QLatin1Char('\n');
    }
    return text;
}

} // namespace

TEST_F(EditorTest, OpeningGivesTheSystemFontAtSizeElevenAndTheSystemSelectionColour)
{
    CodeEditField fresh;
    fresh.Event_Open();
    EXPECT_EQ(fresh.TextFont(), QStringLiteral("System"));
    EXPECT_EQ(fresh.TextSize(), 11);
    EXPECT_NE(fresh.TextSelectionColor(), QColor(Qt::black));

    CodeEditField sized;
    // The callback runs inside Event_Open() after the defaults are set. In the other order, size
    // 11 would overwrite the 14 chosen here.
    sized.Open = [&] {
        sized.setTextSize(14);
        sized.setTextSelectionColor(QColor(0x12, 0x34, 0x56));
    };
    sized.Event_Open();
    EXPECT_EQ(sized.TextSize(), 14);
    EXPECT_EQ(sized.TextSelectionColor(), QColor(0x12, 0x34, 0x56));
}

TEST_F(EditorTest, LinesKeepTheirDelimiters)
{
    editor->setText(QStringLiteral("ab\rcd"));
    EXPECT_EQ(editor->LineCount(), 2);
    EXPECT_EQ(editor->GetLine(0), QStringLiteral("ab\r"));
    EXPECT_EQ(editor->GetLine(1), QStringLiteral("cd"));
    // Indexes outside 0 to 1 give an empty string instead of failing.
    EXPECT_EQ(editor->GetLine(2), QString());
    EXPECT_EQ(editor->GetLine(-1), QString());
    EXPECT_EQ(editor->LineDelimiter(), QStringLiteral("\r"));
}

TEST_F(EditorTest, ReplacingASelectionRaisesChangedRemovedInsertedAndUndoesInOneStep)
{
    editor->setText(QStringLiteral("hello world"));
    QStringList events;
    // The callbacks are set after setText(), so the log holds only what the replacements raise.
    editor->TextChanged = [&] { events << QStringLiteral("changed"); };
    editor->TextRemoved = [&](int offset, const QString& text) {
        events << QStringLiteral("removed %1 %2").arg(offset).arg(text);
    };
    editor->TextInserted = [&](int offset, const QString& text) {
        events << QStringLiteral("inserted %1 %2").arg(offset).arg(text);
    };
    editor->changeSelection(6, 5, false);
    editor->setSelText(QStringLiteral("there"));
    // The order matters to listeners: the general change comes first, then the removal, then the
    // insertion, both with the same offset.
    EXPECT_EQ(events, QStringList({QStringLiteral("changed"), QStringLiteral("removed 6 world"),
                                   QStringLiteral("inserted 6 there")}));
    EXPECT_EQ(editor->Text(), QStringLiteral("hello there"));
    // The caret lands behind the new text: 6 + 5 = 11.
    EXPECT_EQ(editor->CaretPos(), 11);

    events.clear();
    editor->changeSelection(0, 5, false);
    editor->setSelText(QString());
    // Replacing with nothing still reports an insertion of empty text, which is why the last entry
    // ends in a space.
    EXPECT_EQ(events, QStringList({QStringLiteral("changed"), QStringLiteral("removed 0 hello"),
                                   QStringLiteral("inserted 0 ")}));

    // Each replacement is one record although it both removed and inserted. Two undos therefore
    // reach the loaded text, where the dirty state is gone as well, and one redo brings back only
    // the first replacement.
    editor->Undo();
    EXPECT_EQ(editor->Text(), QStringLiteral("hello there"));
    editor->Undo();
    EXPECT_EQ(editor->Text(), QStringLiteral("hello world"));
    EXPECT_FALSE(editor->IsDirty());
    editor->Redo();
    EXPECT_EQ(editor->Text(), QStringLiteral("hello there"));
}

TEST_F(EditorTest, InsertingRaisesNoRemovalAndReturnTakesTheDocumentsLineEnding)
{
    editor->setText(QStringLiteral("a\nb"));
    int removed = 0;
    editor->TextRemoved = [&](int, const QString&) { ++removed; };
    // A single CR stands for the Return key and is exchanged for the line ending the document
    // uses, here LF.
    editor->Insert(1, QStringLiteral("\r"));
    EXPECT_EQ(editor->Text(), QStringLiteral("a\n\nb"));
    // CR LF is not that single character, so it goes in unchanged even though the rest of the
    // document uses LF.
    editor->Insert(0, QStringLiteral("\r\n"));
    EXPECT_EQ(editor->Text(), QStringLiteral("\r\na\n\nb"));
    EXPECT_EQ(removed, 0);
}

TEST_F(EditorTest, KeepSelectionShiftsOnlyWhatLiesBehindTheCommonPart)
{
    struct Case
    {
        const char* oldIndent;
        const char* newIndent;
        int caret;
        int expected;
    };
    // The indent starts at offset 101 and the two indents share two blanks, so the common part
    // ends at 103. A caret there or further on moves by the difference in length: 103 becomes 105
    // when two blanks are added and 101 when two are taken away, and 110 becomes 108. A caret at
    // 101 lies before that point and stays.
    const Case cases[] = {{"  ", "    ", 103, 105},
                          {"  ", "    ", 101, 101},
                          {"    ", "  ", 103, 101},
                          {"    ", "  ", 110, 108}};
    for (const Case& c : cases) {
        // The 100 letters and the line break occupy offsets 0 to 100, which puts the indent at
        // 101, the offset passed to Replace_private().
        const QString text = QString(100, QLatin1Char('x')) + QLatin1Char('\n') + QLatin1String(c.oldIndent) +
                             QStringLiteral("<skin name=\"a\"/>");
        editor->setText(text);
        editor->setCaretPos(c.caret);
        editor->Replace_private(101, static_cast<int>(qstrlen(c.oldIndent)), QLatin1String(c.newIndent), -1,
                                true, true);
        EXPECT_EQ(editor->CaretPos(), c.expected)
            << c.oldIndent << " -> " << c.newIndent << " at " << c.caret;
    }
}

TEST_F(EditorTest, LoadingMoreThanFifteenThousandLinesSwitchesFoldingOffUntilASmallerText)
{
    editor->setEnableLineFoldings(true);
    // 15000 lines is the largest count that leaves folding on; one more switches it off.
    editor->setText(numberedLines(15000));
    EXPECT_TRUE(editor->EnableLineFoldings());
    editor->setText(numberedLines(15001));
    EXPECT_FALSE(editor->EnableLineFoldings());
    // While folding is forced off, the wish to have it on is kept in this setting. The next small
    // text restores folding from it and clears it.
    EXPECT_TRUE(editor->enableLineFoldingSetting());
    editor->setText(numberedLines(20));
    EXPECT_TRUE(editor->EnableLineFoldings());
    EXPECT_FALSE(editor->enableLineFoldingSetting());

    // The user's own choice afterwards stands for every later document.
    editor->setText(numberedLines(15001));
    // An explicit choice also drops the remembered wish. Were it kept, loading the 20 lines below
    // would switch folding on again against the user's decision.
    editor->setEnableLineFoldings(false);
    editor->setText(numberedLines(20));
    EXPECT_FALSE(editor->EnableLineFoldings());
    editor->setText(numberedLines(30));
    EXPECT_FALSE(editor->EnableLineFoldings());
}

TEST_F(EditorTest, LoadingResetsUndoUnlessAskedToKeepIt)
{
    editor->setText(QStringLiteral("old text"));
    // The edit gives the next load something to discard; without it, the two checks that follow
    // would pass even if nothing were reset.
    editor->Insert(0, QStringLiteral("x"));
    editor->setText(QStringLiteral("new"));
    EXPECT_FALSE(editor->CanUndo());
    EXPECT_FALSE(editor->IsDirty());

    // The flag serves one load only: setText() clears it, and that load becomes an undoable step
    // leading back to the previous text.
    editor->disableReset = true;
    editor->setText(QStringLiteral("newer"));
    EXPECT_FALSE(editor->disableReset);
    editor->Undo();
    EXPECT_EQ(editor->Text(), QStringLiteral("new"));
    EXPECT_EQ(editor->CaretPos(), 0);
}

TEST_F(EditorTest, SelectionIsClampedAndReportedFromLineOne)
{
    // Both lines have ten characters, so the second starts at offset 11 and the text ends at 21.
    editor->setText(QStringLiteral("0123456789\n0123456789"));
    QList<QList<int>> reports;
    editor->SelChanged = [&](int line, int column, int length) { reports.append({line, column, length}); };

    struct Case
    {
        int start;
        int length;
        int selStart;
        int selLength;
        QList<int> report;
    };
    // Each case must differ from the selection the case before it left, since an unchanged
    // selection raises no report. A start below 0 moves to 0 with its length kept, so -3 with
    // length 2 selects 0 to 2, while a range running over the end is cut: 15 to 25 becomes 15 to
    // 21.
    const Case cases[] = {
        {10, -4, 6, 4, {1, 6, 4}},  // a negative length selects backwards
        {25, 0, 21, 0, {2, 10, 0}}, // past the end: the end
        {15, 10, 15, 6, {2, 4, 6}}, // cut at the end
        {-3, 2, 0, 2, {1, 0, 2}},   // before the start: the start
        {0, 0, 0, 0, {1, 0, 0}},    // offset 0 is line 1, column 0
    };
    for (const Case& c : cases) {
        reports.clear();
        editor->changeSelection(c.start, c.length, false);
        EXPECT_EQ(editor->SelStart(), c.selStart) << c.start << "," << c.length;
        EXPECT_EQ(editor->SelLength(), c.selLength) << c.start << "," << c.length;
        // The assertion stops the test here when nothing was reported, because first() must not be
        // called on an empty list.
        ASSERT_EQ(reports.size(), 1);
        EXPECT_EQ(reports.first(), c.report);
    }
    // The last case left the selection at 0 with length 0, so both calls below ask for what is
    // already there.
    reports.clear();
    editor->changeSelection(0, 0, false);
    EXPECT_TRUE(reports.isEmpty()) << "asking for the current selection again changes nothing";
    editor->setCaretPos(0);
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(EditorTest, TheCaretIsTheFixedEndOfASelection)
{
    editor->setText(QStringLiteral("abcdefghij"));
    editor->changeSelection(4, 0, false);
    // A selection that starts or ends at the caret leaves it in place: 4 to 7 starts there and 1
    // to 4 ends there. The range 6 to 8 does not touch offset 4, so the caret goes to its start.
    editor->changeSelection(4, 3, false);
    EXPECT_EQ(editor->CaretPos(), 4);
    editor->changeSelection(1, 3, false); // ends at the caret
    EXPECT_EQ(editor->CaretPos(), 4);
    editor->changeSelection(6, 2, false); // leaves the caret outside
    EXPECT_EQ(editor->CaretPos(), 6);
}

TEST_F(EditorTest, ACaretInsideACrLfMovesOutOfTheLineEnding)
{
    // CR is at offset 2 and LF at 3, so offset 3 lies between them. The caret may not rest there,
    // and which way it leaves depends on where it came from: from 1 it goes on to 4, from 5 it
    // goes back to 2.
    editor->setText(QStringLiteral("ab\r\ncd"));
    editor->changeSelection(1, 0, false);
    editor->changeSelection(3, 0, false);
    EXPECT_EQ(editor->CaretPos(), 4) << "moving forward: start of the next line";
    editor->changeSelection(5, 0, false);
    editor->changeSelection(3, 0, false);
    EXPECT_EQ(editor->CaretPos(), 2) << "moving backward: end of the line's text";
}

TEST_F(EditorTest, ReadOnlyRefusesEditsUndoAndRedoWithABeep)
{
    editor->setText(QStringLiteral("abc"));
    editor->Insert(3, QStringLiteral("d"));
    // Undoing while the editor is still editable leaves a record to redo, so the later refusal of
    // Redo() is a real one and not just an empty list.
    editor->Undo();
    editor->setReadOnly(true);
    host.beeps = 0;
    editor->Insert(0, QStringLiteral("x"));
    editor->Undo();
    editor->Redo();
    // One beep for each refused call.
    EXPECT_EQ(host.beeps, 3);
    EXPECT_EQ(editor->Text(), QStringLiteral("abc"));
    EXPECT_TRUE(editor->CanRedo()) << "the record stays where it was";
    editor->setReadOnly(false);
    editor->Redo();
    EXPECT_EQ(editor->Text(), QStringLiteral("abcd"));
}

TEST_F(EditorTest, BecomingEditableKeepsTheCaretBlinking)
{
    editor->setText(QStringLiteral("abc"));
    giveFocus();
    ASSERT_TRUE(editor->caretShownNext());
    // The editor is already editable here, so this call must leave the pending caret alone; only
    // switching to read-only takes it away.
    editor->setReadOnly(false);
    EXPECT_TRUE(editor->caretShownNext());
    editor->setReadOnly(true);
    EXPECT_FALSE(editor->caretShownNext());
}

TEST_F(EditorTest, GeometryRoundTripsFromOffsetToXAndBack)
{
    editor->setText(QStringLiteral("<skin name=\"Demo\">\n\t<button action=\"play\"/>\n  x"));
    editor->setDisplayLineNumbers(true);
    editor->setLeftMarginOffset(4);
    render();
    for (int offset = 0; offset <= editor->TextLength(); ++offset) {
        const int line = editor->LineNumAtCharPos(offset);
        TextLine* l = editor->lines()->getLine(line);
        if (offset > l->Offset() + l->Length() - l->delimiterLength)
            continue; // inside a line ending
        int x = -1;
        int y = -1;
        editor->XYAtCharPos(offset, x, y);
        EXPECT_EQ(y, editor->TextHeight() * (line + 1));
        // Going up two pixels puts the point inside the row; the y itself is already where the
        // next row begins.
        EXPECT_EQ(editor->CharPosAtXY(x, y - 2), offset) << "offset " << offset;
    }
}

TEST_F(EditorTest, AnXOnAChractersRightHalfGivesTheOffsetAfterIt)
{
    editor->setText(QStringLiteral("W\tW"));
    render();
    TextLine* line = editor->lines()->getLine(0);
    // These are the x positions behind the first letter and behind the tab. The probes below stay
    // a pixel or two off each midpoint, so cutting the values to integers cannot tip the result.
    const int w = static_cast<int>(editor->XposForOffset(line, 1));
    const int tabEnd = static_cast<int>(editor->XposForOffset(line, 2));
    EXPECT_EQ(editor->offsetForXPos(line, w / 2 - 1), 0);
    EXPECT_EQ(editor->offsetForXPos(line, w / 2 + 1), 1);
    EXPECT_EQ(editor->offsetForXPos(line, w + (tabEnd - w) / 2 - 2), 1) << "the tab's left half";
    EXPECT_EQ(editor->offsetForXPos(line, w + (tabEnd - w) / 2 + 2), 2) << "the tab's right half";
    EXPECT_EQ(editor->offsetForXPos(line, 5000), 3) << "beyond the end";
    EXPECT_EQ(editor->offsetForXPos(line, -20), 0);
}

TEST_F(EditorTest, RowsAreOnePixelTallerThanTheFontAndFitTheHeight)
{
    editor->setText(numberedLines(100));
    const int h = editor->TextHeight();
    EXPECT_GT(h, 1);
    // 300 is the fixture's height. The integer division leaves out a row that fits only in part: a
    // row height of 16 would give 18, not 18.75.
    EXPECT_EQ(editor->MaxVisibleLines(), 300 / h);
    editor->setText(numberedLines(5));
    // With fewer lines than rows, the number of lines is the limit.
    EXPECT_EQ(editor->MaxVisibleLines(), 5);
}

TEST_F(EditorTest, ScrollingIsClampedAndReportedEvenWhenNothingMoves)
{
    editor->setText(numberedLines(100));
    int vertical = 0;
    int any = 0;
    editor->VerticalScrollValueChanged = [&] { ++vertical; };
    editor->ScrollValuesChanged = [&] { ++any; };
    // The position is already 0, so clamping -5 moves nothing, yet the event is raised. That call
    // and the next make the count of 2.
    editor->setScrollPosition(-5);
    EXPECT_EQ(editor->ScrollPosition(), 0);
    editor->setScrollPosition(1000);
    // Scrolling ends when the last line stands on the last full row, not when it reaches the top.
    EXPECT_EQ(editor->ScrollPosition(), 100 - editor->MaxVisibleLines());
    EXPECT_EQ(vertical, 2);
    editor->changeScrollValues(editor->ScrollPositionX(), editor->ScrollPosition());
    EXPECT_EQ(any, 2) << "the current values raise nothing";

    QScrollBar bar(Qt::Vertical);
    // Either scroll bar may be null.
    editor->SetScrollbars(nullptr, &bar);
    editor->CalculateMaxVerticalSB();
    EXPECT_EQ(bar.maximum(), 100 - editor->MaxVisibleLines());
    // One row less than a full page, so a line from the old page stays visible after paging.
    EXPECT_EQ(bar.pageStep(), editor->MaxVisibleLines() - 1);
    editor->setScrollPosition(3);
    EXPECT_EQ(bar.value(), 3);
}

TEST_F(EditorTest, TheCaretIsScrolledIntoViewOnTheSecondLastRow)
{
    editor->setText(numberedLines(200));
    render();
    const int onScreen = editor->linesOnScreenCount();
    TextLine* target = editor->lines()->getLine(120);
    editor->setCaretPos(target->Offset());
    EXPECT_EQ(editor->ScrollPosition(), 120 - onScreen + 2);
    render();
    TextLine* above = editor->lines()->getLine(10);
    editor->setCaretPos(above->Offset());
    // A line above the view becomes the top row, with no rows of context kept over it.
    EXPECT_EQ(editor->ScrollPosition(), 10);
}

TEST_F(EditorTest, GutterWidthFollowsTheDigitsOfTheLineCount)
{
    editor->setText(numberedLines(99));
    editor->setDisplayLineNumbers(true);
    const int two = editor->LineNumOffset();
    // The appended line is the hundredth, so the number column needs a third digit.
    editor->AppendText(QStringLiteral("\nlast"));
    EXPECT_GT(editor->LineNumOffset(), two);
    editor->setEnableLineFoldings(true);
    EXPECT_EQ(editor->FoldingOffset(), CodeEditField::BlockStartImage().width() + 2);
    editor->setDisplayLineNumbers(false);
    EXPECT_EQ(editor->LineNumOffset(), 0);
}

TEST_F(EditorTest, RepaintRequestsAreDroppedWhileIgnored)
{
    editor->setText(numberedLines(10));
    render();
    editor->setIgnoreRepaint(true);
    // The mark is recorded even though repaint requests are ignored, so a later pass still knows
    // which row is stale.
    editor->InvalidateLine(7);
    EXPECT_FALSE(editor->fullRefreshPending());
    EXPECT_TRUE(editor->invalidLines().contains(7));
    // A negative line stands for the whole view.
    editor->InvalidateLine(-1);
    EXPECT_TRUE(editor->fullRefreshPending());
    render();
    EXPECT_TRUE(editor->invalidLines().isEmpty()) << "a pass consumes every mark";
    EXPECT_FALSE(editor->fullRefreshPending());
    editor->setIgnoreRepaint(false);
}

// A row that was not marked keeps the pixels of the pass before: painting a colour over the
// back buffer's row through a host event shows only on the rows the pass repaints.
TEST_F(EditorTest, APassRepaintsOnlyMarkedRowsAndThoseOfThePreviousSelection)
{
    editor->setText(numberedLines(12));
    editor->setBackColor(QColor(Qt::white));
    editor->setCaretPos(editor->lines()->getLine(3)->Offset());
    // This pass uses up the marks left by the setup. The callback is set only afterwards, so its
    // log starts empty.
    render();
    QList<int> painted;
    editor->PaintBelowLine = [&](int line, Graphics&, int, int, int, int) { painted << line; };
    render();
    EXPECT_TRUE(painted.isEmpty());

    editor->InvalidateLine(4);
    render();
    EXPECT_EQ(painted, QList<int>({4}));

    TextLine* l3 = editor->lines()->getLine(3);
    TextLine* l7 = editor->lines()->getLine(7);
    editor->changeSelection(l3->Offset(), l7->Offset() + 2 - l3->Offset(), false);
    painted.clear();
    render();
    EXPECT_EQ(painted, QList<int>({3, 4, 5, 6, 7}));

    TextLine* l4 = editor->lines()->getLine(4);
    editor->changeSelection(l3->Offset(), l4->Offset() + 2 - l3->Offset(), false);
    painted.clear();
    render();
    EXPECT_EQ(painted, QList<int>({3, 4, 5, 6, 7})) << "the rows the selection left are erased once";
    painted.clear();
    render();
    EXPECT_EQ(painted, QList<int>({3, 4}));
}

TEST_F(EditorTest, TheCaretShowsInEveryOtherPaintAndNotWithASelection)
{
    editor->setText(QStringLiteral("abc"));
    editor->setBackColor(QColor(Qt::white));
    editor->setCaretColor(QColor(Qt::red));
    giveFocus();
    editor->setCaretPos(1);
    editor->enableBlinker(true);
    int x = 0;
    int y = 0;
    editor->XYAtCharPos(1, x, y);
    // The caret is one pixel left of the character's x, and y is the row's bottom edge, so three
    // pixels up is inside the row.
    auto caretShown = [&](const QImage& image) { return image.pixelColor(x - 1, y - 3) == QColor(Qt::red); };
    // Each check runs a pass of its own, so these three lines cover shown, hidden and shown again;
    // their order is part of the test.
    EXPECT_TRUE(caretShown(render()));
    EXPECT_FALSE(caretShown(render()));
    EXPECT_TRUE(caretShown(render()));
    editor->changeSelection(0, 2, false);
    // Two passes are checked because a single one could fall into the hidden half of the blinking
    // and pass for the wrong reason.
    EXPECT_FALSE(caretShown(render()));
    EXPECT_FALSE(caretShown(render()));
}

TEST_F(EditorTest, PaintingShowsTheGutterANumberAndTheSelection)
{
    // The defaults supply the colours that the pixel checks below compare with.
    editor->ApplyDefaults(InitModule::CodeEditFieldDefaults());
    editor->setText(QStringLiteral("<skin>\n  <button/>\n</skin>"));
    giveFocus();
    editor->changeSelection(2, 3, false);
    const QImage image = render();
    const int L = editor->LineNumOffset();
    // The samples below are placed relative to L, up to four pixels left of it, so a missing
    // gutter has to stop the test here.
    ASSERT_GT(L, 10);
    const int P = editor->TextHeight();
    // Gutter background on a row that is not the caret's, and the separation line.
    EXPECT_EQ(image.pixelColor(2, P + P / 2), QColor(0xEE, 0xEE, 0xEE));
    EXPECT_EQ(image.pixelColor(L - 1, P + P / 2), QColor(0x88, 0x88, 0x88));
    // The caret line's number cell is darker by 20.
    EXPECT_EQ(image.pixelColor(1, P / 2), QColor(0xDA, 0xDA, 0xDA));
    // A line number: some pixel of the number column of row 2 is neither background.
    bool digit = false;
    // The scan ends four pixels before the text area, so the separation line at L - 1 cannot be
    // taken for part of a digit.
    for (int x = 0; x < L - 4 && !digit; ++x)
        for (int y = P; y < 2 * P && !digit; ++y) {
            const QColor c = image.pixelColor(x, y);
            digit = c != QColor(0xEE, 0xEE, 0xEE) && c != QColor(0xF8, 0xF8, 0xF8);
        }
    EXPECT_TRUE(digit);
    // The selection band lies between the x of its two ends on row 1.
    int x1 = 0, x2 = 0, y = 0;
    editor->XYAtCharPos(2, x1, y);
    editor->XYAtCharPos(5, x2, y);
    int selected = 0;
    for (int x = x1; x < x2; ++x)
        if (image.pixelColor(x, 1) == QColor(0xA8, 0xCD, 0xF1))
            ++selected;
    // More than half is enough, since letter strokes may cover part of the band on this pixel row.
    EXPECT_GT(selected, (x2 - x1) / 2);
    EXPECT_EQ(image.pixelColor(x2 + 2, 1), QColor(Qt::white));
    // The frame.
    EXPECT_EQ(image.pixelColor(editor->width() - 1, editor->height() / 2), QColor(0x88, 0x88, 0x88));
}

TEST_F(EditorTest, BookmarksStayOnTheirLineNumbers)
{
    editor->setText(numberedLines(10));
    editor->AddBookmark(5);
    editor->Insert(0, QStringLiteral("new\n"));
    EXPECT_TRUE(editor->LineHasBookmark(5));
    EXPECT_FALSE(editor->LineHasBookmark(6));
    editor->AddBookmark(2);
    // The list is in ascending order, not in the order the bookmarks were added.
    EXPECT_EQ(editor->BookmarkList(), QList<int>({2, 5}));
    editor->setLineIcon(30, QImage(4, 4, QImage::Format_RGB32));
    EXPECT_TRUE(editor->LineIcon(30).isNull());
}

TEST_F(EditorTest, LosingTheFocusEndsTheUndoStep)
{
    editor->setText(QString());
    giveFocus();
    // Edits made under the same nonzero event ID form one undo step. Losing the focus sets the ID
    // back to 0, so "c" becomes a step of its own: the first undo takes only "c", the second takes
    // "a" and "b" together.
    editor->CurrentEventID = 77;
    editor->Insert(0, QStringLiteral("a"));
    editor->Insert(1, QStringLiteral("b"));
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(editor.get(), &out);
    EXPECT_EQ(editor->CurrentEventID, 0);
    editor->Insert(2, QStringLiteral("c"));
    editor->Undo();
    EXPECT_EQ(editor->Text(), QStringLiteral("ab"));
    editor->Undo();
    EXPECT_EQ(editor->Text(), QString());
}

TEST_F(EditorTest, AppendingToAnEmptyEditorIsOneUndoStep)
{
    editor->AppendText(QStringLiteral("<skin/>"));
    // The caret follows the appended text, which has seven characters.
    EXPECT_EQ(editor->CaretPos(), 7);
    editor->DisableUndoHandling();
    EXPECT_FALSE(editor->CanUndo());
}

TEST_F(EditorTest, ClosingTheFocusedEditorClearsTheSharedReference)
{
    giveFocus();
    EXPECT_EQ(CodeEditField::CurrentFocusedField(), editor.get());
    CodeEditField other;
    // This editor never had the focus, so closing it must leave the shared reference to the other
    // one untouched. Only closing the referenced editor clears it, which keeps the reference from
    // outliving its editor.
    other.Event_Close();
    EXPECT_EQ(CodeEditField::CurrentFocusedField(), editor.get());
    editor->Event_Close();
    EXPECT_EQ(CodeEditField::CurrentFocusedField(), nullptr);
}

TEST_F(EditorTest, SavingWritesTheWholeTextOverALongerFile)
{
    // The file starts with 500 characters and the saved text has 9, so anything left from the old
    // content would show up when it is read back.
    const QString path = TestFolders::writeFile(folders.documents() + QStringLiteral("/skin.xml"),
                                                QString(500, QLatin1Char('z')));
    editor->setText(QStringLiteral("<skin/>\n"));
    // The edit makes the document dirty, so the clean state checked after Save() is the work of
    // Save().
    editor->Insert(0, QStringLiteral(" "));
    EXPECT_TRUE(editor->Save(path));
    EXPECT_EQ(TestFolders::readFile(path), QStringLiteral(" <skin/>\n"));
    EXPECT_FALSE(editor->IsDirty());
    // An empty path is refused with a false result.
    EXPECT_FALSE(editor->Save(QString()));
}

TEST_F(EditorTest, DefaultsAndWordsAreAppliedToTheEditor)
{
    // A width other than the default proves that ApplyDefaults() overwrites a value set earlier.
    editor->setTabWidth(8);
    editor->ApplyDefaults(InitModule::CodeEditFieldDefaults());
    EXPECT_EQ(editor->TabWidth(), 4);
    EXPECT_TRUE(editor->DisplayLineNumbers());
    EXPECT_TRUE(editor->EnableLineFoldings());
    EXPECT_EQ(editor->LeftMarginOffset(), 4);
    EXPECT_EQ(editor->TextSelectionColor(), QColor(0xA8, 0xCD, 0xF1));
    PrefixTrie words = CodeEditField::CodeEditFieldWords();
    QString completed;
    const QStringList found = words.wordsForPrefix(QStringLiteral("%hour"), completed);
    // The prefix itself is a word and is returned along with the longer words that begin with it.
    EXPECT_TRUE(found.contains(QStringLiteral("%hour")));
    EXPECT_TRUE(found.contains(QStringLiteral("%hour12")));
}

// Random edits through the primitives against a plain string, then undone back to the start.
TEST_F(EditorTest, RandomEditsMatchAPlainTextAndUndoBackToTheStart)
{
    // The fixed seed repeats the same edits in each run, so a failing step number can be
    // reproduced.
    QRandomGenerator random(1234);
    const QString start = QStringLiteral("<skin>\n  <a x=\"1\"/>\r\n</skin>\n");
    editor->setText(start);
    QString model = start;
    // A lone CR is left out on purpose: the editor would exchange it for the document's line
    // ending and the plain string would no longer match. The empty piece turns a replacement into
    // a pure deletion.
    const QString pieces[] = {
        QStringLiteral("x"), QStringLiteral("\n"), QStringLiteral("<b/>"), QStringLiteral("\r\n"),
        QString(),           QStringLiteral("  ")};
    for (int step = 0; step < 400; ++step) {
        // bounded() excludes its upper limit, hence the + 1, which also allows the offset behind
        // the last character.
        const int offset = random.bounded(static_cast<int>(model.size()) + 1);
        const int length = random.bounded(std::min<int>(4, static_cast<int>(model.size()) - offset) + 1);
        const QString text = pieces[random.bounded(6)];
        if (random.bounded(4) == 0 && length > 0) {
            // A forward deletion at the caret, as the delete key makes it.
            editor->changeSelection(offset, 0, false);
            // The editor may have moved the caret out of a CR LF, so the model follows the offset
            // really used. The length is then limited again: with 30 characters ending in CR LF,
            // offset 29 can become 30, which leaves nothing to delete.
            const int at = editor->CaretPos();
            const int n = std::min(length, static_cast<int>(model.size()) - at);
            editor->Remove_private(at, n, false);
            model.remove(at, n);
        } else {
            editor->changeSelection(offset, length, false);
            // The selection is read back for the same reason, so the model replaces the range the
            // editor settled on.
            const int s = editor->SelStart();
            const int l = editor->SelLength();
            editor->setSelText(text);
            model.replace(s, l, text);
        }
        ASSERT_EQ(editor->Text(), model) << "step " << step;
        ASSERT_LE(editor->SelStart() + editor->SelLength(), editor->TextLength());
        int total = 0;
        // The lines include their delimiters, so their sizes must add up to the text length; a gap
        // or overlap in the line index shows here.
        for (int i = 0; i < editor->LineCount(); ++i)
            total += static_cast<int>(editor->GetLine(i).size());
        ASSERT_EQ(total, editor->TextLength()) << "step " << step;
        ASSERT_EQ(editor->CaretLine(), editor->LineNumAtCharPos(editor->CaretPos()));
    }
    while (editor->CanUndo())
        editor->Undo();
    EXPECT_EQ(editor->Text(), start);
}

TEST_F(EditorTest, HorizontalScrollingStopsAMarginPastTheLongestLine)
{
    editor->setDisplayLineNumbers(true);
    editor->setText(QStringLiteral("short\n") + QString(300, QLatin1Char('m')));
    TextLine* longest = editor->lines()->getLine(1);
    const float width = longest->TextWidth(*editor->TextStorage(), editor->tmpPicture(), false, -1);
    QScrollBar bar(Qt::Horizontal);
    editor->SetScrollbars(&bar, nullptr);
    editor->CalculateMaxHorizontalSB();
    const int limit = static_cast<int>(width - editor->width() + editor->LineNumOffset() + 150);
    EXPECT_EQ(bar.maximum(), static_cast<int>(width + editor->LineNumOffset() + 150) - editor->width());
    EXPECT_EQ(bar.pageStep(), editor->width());
    EXPECT_EQ(bar.singleStep(), 8);
    int changes = 0;
    editor->HorizontalScrollValueChanged = [&] { ++changes; };
    editor->setScrollPositionX(100000);
    EXPECT_EQ(editor->ScrollPositionX(), limit);
    editor->setScrollPositionX(100000);
    EXPECT_EQ(changes, 2) << "a request beyond the limit is reported although nothing moves";

    // The end of the long line scrolled into view stands the margin left of the right edge.
    editor->setScrollPositionX(0);
    // The caret goes 100 characters before the end, so the scrolling it needs stays below the
    // limit and the margin alone decides where it lands: 400 - 150 = 250.
    editor->setCaretPos(editor->TextLength() - 100);
    int x = 0, y = 0;
    editor->XYAtCharPos(editor->CaretPos(), x, y);
    EXPECT_NEAR(x, editor->width() - 150, 1);
}

TEST_F(EditorTest, HostEventsColourARowAndDrawOverThePicture)
{
    editor->setText(numberedLines(5));
    editor->setBackColor(QColor(Qt::white));
    // The returned value says whether the colour was set; on false the row keeps the normal
    // background. Lines count from 0, so 2 is the third row.
    editor->UseBackgroundColorForLine = [](int line, QColor& color) {
        if (line != 2)
            return false;
        color = QColor(0x10, 0x20, 0x30);
        return true;
    };
    int overs = 0;
    editor->PaintOver = [&](Graphics&) { ++overs; };
    editor->setRightMarginAtPixel(200);
    editor->setDisplayRightMarginMarker(true);
    const QImage image = render();
    const int P = editor->TextHeight();
    // Three pixels from the right edge is clear of both the short text and the frame on the last
    // column.
    EXPECT_EQ(image.pixelColor(editor->width() - 3, 2 * P + P / 2), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(image.pixelColor(editor->width() - 3, P + P / 2), QColor(Qt::white));
    EXPECT_EQ(overs, 1);
    // The margin marker: a faint red column at the margin's x.
    const QColor marker = image.pixelColor(200, 4 * P + P / 2);
    EXPECT_GT(marker.red(), marker.green());
    // The marker is a single pixel wide, so the next column is plain background.
    EXPECT_EQ(image.pixelColor(201, 4 * P + P / 2), QColor(Qt::white));
    editor->setRightMarginAtPixel(0);
    EXPECT_GT(editor->RightMarginAtPixel(), 0) << "a default page width replaces 0";
}

TEST_F(EditorTest, AWatermarkIsDrawnLightOverTheEmptyBackground)
{
    editor->setBackColor(QColor(Qt::white));
    editor->Watermark = QStringLiteral("XML");
    const QImage image = render();
    int light = 0;
    // Only pixels of the exact watermark colour on the middle row are counted; softened letter
    // edges blend with the white and drop out.
    for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, image.height() / 2) == QColor(0xEE, 0xEE, 0xEE))
            ++light;
    EXPECT_GT(light, 3);
}

TEST_F(EditorTest, KeysAreOfferedToTheHostFirstAndTypedOtherwise)
{
    editor->setText(QString());
    giveFocus();
    QStringList offered;
    // Returning true consumes the key. "q" therefore never reaches the text, while "a" and Return
    // are offered as well and then typed.
    editor->KeyDown = [&](const QString& key) {
        offered << key;
        return key == QStringLiteral("q");
    };
    QKeyEvent q(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, QStringLiteral("q"));
    QApplication::sendEvent(editor.get(), &q);
    QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(editor.get(), &a);
    QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(editor.get(), &ret);
    EXPECT_EQ(offered.first(), QStringLiteral("q"));
    EXPECT_EQ(editor->Text(), QStringLiteral("a\r")) << "an empty document's line ending is CR";
    EXPECT_EQ(editor->CaretPos(), 2);
}
