#include "HighlightCheck.h"
#include "HighlighterHarness.h"

#include "support/SkinCorpus.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

const QColor CommentColor(0x80, 0x80, 0x80);

QString twentyLineSkin()
{
    QStringList lines;
    lines << QStringLiteral("<skin name=\"Demo\" version=\"700\" width=\"1024\" height=\"768\">");
    for (int i = 1; i < 19; ++i)
        lines << QStringLiteral("  <button action=\"play_pause\" x=\"%1\" y=\"2\"/>").arg(i);
    lines << QStringLiteral("</skin>");
    return lines.join(QLatin1Char('\n'));
}

// Whether every text run of a line is drawn in the comment colour.
bool isComment(HighlighterHarness& h, int line)
{
    const TextLine* l = h.lines.getLine(line);
    bool any = false;
    for (const auto& w : l->Segments()) {
        if (w->Type != TextSegment::TextRun)
            continue;
        any = true;
        if (w->TextColor != CommentColor)
            return false;
    }
    return any;
}

std::vector<int> commentLines(HighlighterHarness& h)
{
    std::vector<int> result;
    for (int i = 0; i < h.lines.Count(); ++i)
        if (isComment(h, i))
            result.push_back(i + 1); // numbered as the user sees them
    return result;
}

std::vector<int> numbers(int from, int to)
{
    std::vector<int> v;
    for (int i = from; i <= to; ++i)
        v.push_back(i);
    return v;
}

} // namespace

TEST(LineHighlighter, TypingACommentColoursTheLinesBelowOnceTheEventLoopRuns)
{
    HighlighterHarness h(shippedDefinition());
    ASSERT_TRUE(h.syntax);
    h.setText(twentyLineSkin());
    h.runUntilIdle();
    EXPECT_TRUE(commentLines(h).empty());
    EXPECT_TRUE(h.lines.getLine(5)->isHighlighted());

    h.replace(h.offsetOfLine(2), 0, QStringLiteral("<!--"));
    EXPECT_TRUE(commentLines(h).empty()); // nothing before the event loop has run
    h.runUntilIdle();
    EXPECT_EQ(commentLines(h), numbers(3, 20));

    h.replace(h.endOfLine(4), 0, QStringLiteral("-->"));
    h.runUntilIdle();
    EXPECT_EQ(commentLines(h), numbers(3, 5));
    EXPECT_EQ(h.lines.getLine(19)->Context, nullptr);
}

TEST(LineHighlighter, ARunWithoutPendingLinesOnlySaysItIsDone)
{
    HighlighterHarness h(shippedDefinition());
    h.Highlight();
    h.visible.setOffset(0);
    h.visible.setLength(5);
    h.runUntilIdle();
    EXPECT_TRUE(h.highlighted.empty());
    EXPECT_EQ(h.screenDone, 0);
    EXPECT_EQ(h.runsDone, 1);
    EXPECT_TRUE(h.reindent.empty());
}

TEST(LineHighlighter, ARunWithoutItsEditorSendsNothing)
{
    HighlighterHarness h(shippedDefinition());
    h.storage.setText(QStringLiteral("<a>\n<b>"));
    h.lines.setText(h.storage.Length());
    auto* gone = new HighlighterHarness(nullptr);
    LineHighlighter highlighter(gone, h.syntax, h.changed, &h.storage, &h.lines);
    MessageCenter::registerForMessage(&h, &highlighter);
    delete gone;
    h.runUntilIdle();
    QCoreApplication::processEvents();
    EXPECT_TRUE(h.highlighted.empty());
    EXPECT_EQ(h.runsDone, 0);
    EXPECT_FALSE(h.lines.getLine(0)->isHighlighted());
}

TEST(LineHighlighter, ScreenLinesComeFirstAndEachLineOnce)
{
    HighlighterHarness h(shippedDefinition());
    h.storage.setText(twentyLineSkin());
    h.lines.setText(h.storage.Length()); // noted as (0, 20)
    h.visible.setOffset(12);
    h.visible.setLength(3);
    h.Highlight();
    h.runUntilIdle();
    ASSERT_GE(h.highlighted.size(), 3u);
    EXPECT_EQ(std::vector<int>(h.highlighted.begin(), h.highlighted.begin() + 3),
              (std::vector<int>{12, 13, 14}));
    EXPECT_EQ(h.screenDone, 1);
    EXPECT_EQ(h.screenDoneAfter, 3);
    std::vector<int> sorted = h.highlighted;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, numbers(0, 19)); // every line once
    EXPECT_EQ(h.runsDone, 1);

    // The editor's direct call colours a line again, even when the run has done it.
    h.clearRecord();
    h.highlighter->HighlightLine(12, nullptr);
    EXPECT_EQ(h.highlighted, std::vector<int>{12});
}

TEST(LineHighlighter, ContextsAreCarriedDownAndReleased)
{
    HighlighterHarness h(shippedDefinition());
    h.setText(QStringLiteral("<a>\nx\ny -->\nz\n<b>\nw"));
    h.runUntilIdle();

    // Line 0 now opens a comment: lines 1 and 2 follow it, line 2 closes it, and line 3 goes
    // back as a range of its own, taken next; line 4 is left alone.
    h.clearRecord();
    h.replace(0, 0, QStringLiteral("<!--"));
    h.runUntilIdle();
    EXPECT_EQ(h.highlighted, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(h.invalidated, std::vector<int>{3});
    EXPECT_EQ(commentLines(h), numbers(1, 3));

    // Line 1 inside the open comment is passed over without colouring when the context
    // carried down already is its own.
    h.clearRecord();
    h.replace(0, 0, QStringLiteral(" "));
    h.runUntilIdle();
    EXPECT_EQ(h.highlighted, (std::vector<int>{0, 2, 3}));

    // Line 0 no longer opens the comment: the lines inside it are released.
    h.clearRecord();
    // Line 1 is released; line 2, which closed the comment, left nothing open before and
    // goes back as a range of its own.
    h.replace(0, 5, QString());
    h.runUntilIdle();
    EXPECT_EQ(h.highlighted, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(h.invalidated, std::vector<int>{2});
    EXPECT_TRUE(commentLines(h).empty());

    // A comment never closed: every line below is examined and nothing is handed back.
    h.clearRecord();
    h.replace(h.offsetOfLine(2), 0, QStringLiteral("<!--"));
    h.replace(h.endOfLine(2) - 3, 3, QString());
    h.runUntilIdle();
    EXPECT_EQ(commentLines(h), numbers(3, 6));
    EXPECT_TRUE(h.invalidated.empty());
}

TEST(LineHighlighter, FoldsThatNoLongerAgreeAreRepaired)
{
    HighlighterHarness h(shippedDefinition());
    h.setText(QStringLiteral("<a>\n  <b/>\n</a>\nx"));
    h.runUntilIdle();
    ASSERT_TRUE(h.lines.getLine(0)->isBlockStart);
    ASSERT_TRUE(h.lines.getLine(2)->isBlockEnd);

    struct Case
    {
        const char* what;
        bool folded;   // the start line's fold before colouring
        bool endShown; // whether its block end is shown
        bool expectFolded;
    };
    const Case cases[] = {
        {"folded while its end shows", true, true, false},
        {"unfolded while its end is hidden", false, false, true},
        {"folded and hidden agree", true, false, true},
    };
    for (const Case& c : cases) {
        TextLine* start = h.lines.getLine(0);
        start->folded = c.folded;
        for (int i = 1; i <= 2; ++i)
            h.lines.getLine(i)->visible = c.endShown;
        h.highlighter->HighlightLine(0, nullptr);
        EXPECT_EQ(h.lines.getLine(0)->folded, c.expectFolded) << c.what;
        EXPECT_EQ(h.lines.getLine(2)->visible, !c.expectFolded) << c.what;
    }

    // A folded line that lost its block-start marker is unfolded and keeps the flag until it
    // is coloured again.
    if (!h.lines.getLine(0)->folded)
        h.lines.toggleLineFolding(0);
    ASSERT_TRUE(h.lines.getLine(0)->folded);
    h.storage.replace(0, 3, QStringLiteral("<a/"));
    h.highlighter->HighlightLine(0, nullptr);
    EXPECT_FALSE(h.lines.getLine(0)->folded);
    EXPECT_TRUE(h.lines.getLine(0)->isBlockStart);
    EXPECT_TRUE(h.lines.getLine(2)->visible);

    // An unfolded block inside a folded one is hidden, its end with it: coloured again (an edit
    // anywhere in the text), it stays unfolded, and shows when the outer block is unfolded.
    h.setText(QStringLiteral("<a>\n  <b>\n    <c/>\n  </b>\n</a>\nx"));
    h.runUntilIdle();
    ASSERT_TRUE(h.lines.getLine(1)->isBlockStart);
    ASSERT_TRUE(h.lines.getLine(3)->isBlockEnd);
    h.lines.toggleLineFolding(0);
    ASSERT_FALSE(h.lines.getLine(1)->visible);
    h.highlighter->HighlightLine(1, nullptr);
    EXPECT_FALSE(h.lines.getLine(1)->folded);
    h.lines.toggleLineFolding(0);
    for (int i = 1; i <= 4; ++i)
        EXPECT_TRUE(h.lines.getLine(i)->visible) << i;

    // With folding off nothing is repaired.
    h.folding = false;
    h.storage.replace(0, 3, QStringLiteral("<a>"));
    h.highlighter->HighlightLine(0, nullptr);
    h.lines.getLine(0)->folded = true;
    h.highlighter->HighlightLine(0, nullptr);
    EXPECT_TRUE(h.lines.getLine(0)->folded);
}

// Over every skin of the corpus: each block that holds blocks of its own, folded and coloured
// again line by line (as after an edit anywhere), is the only block folded, and unfolded shows
// every line it hid.
TEST(LineHighlighter, ColouringAgainFoldsNoBlockInsideAFoldedOne)
{
    int checked = 0;
    for (const QString& skin : SkinCorpus::Skins()) {
        SCOPED_TRACE(skin.toStdString());
        QString text = TestFolders::readFile(TestFolders::dataFile(skin));
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        HighlighterHarness h(shippedDefinition());
        h.setText(text);
        h.runUntilIdle();
        for (int start = 0; start < h.lines.Count(); ++start) {
            const int end = h.lines.nextBlockEndLine(start, false);
            if (end < 0)
                continue;
            bool nested = false;
            for (int i = start + 1; i < end && !nested; ++i)
                nested = h.lines.getLine(i)->isBlockStart;
            if (!nested)
                continue;
            ++checked;
            h.lines.toggleLineFolding(start);
            for (int i = start + 1; i <= end; ++i)
                h.highlighter->HighlightLine(i, nullptr);
            std::vector<int> folded;
            for (int i = 0; i < h.lines.Count(); ++i)
                if (h.lines.getLine(i)->folded)
                    folded.push_back(i);
            EXPECT_EQ(folded, std::vector<int>{start}) << "line " << start;
            h.lines.toggleLineFolding(start);
            int hidden = 0;
            for (int i = 0; i < h.lines.Count(); ++i)
                hidden += h.lines.getLine(i)->visible ? 0 : 1;
            ASSERT_EQ(hidden, 0) << "line " << start;
        }
    }
    EXPECT_GT(checked, 20);
}

TEST(LineHighlighter, ReindentRequests)
{
    struct Case
    {
        bool undo;
        bool visually;
        std::vector<std::pair<int, int>> expected;
    };
    const Case cases[] = {
        {false, false, {{11, 12}}},
        {true, false, {}},
        {true, true, {{10, 12}}},
    };
    for (const Case& c : cases) {
        HighlighterHarness h(shippedDefinition());
        h.setText(twentyLineSkin());
        h.runUntilIdle();
        h.clearRecord();
        h.keepIndented = true;
        h.indentVisually = c.visually;
        h.caretLine = 10;
        h.undoing = c.undo;
        h.changed->AddRange(std::make_shared<ModifiedLineRange>(10, 3));
        h.Highlight();
        h.runUntilIdle();
        EXPECT_EQ(h.reindent, c.expected) << c.undo << c.visually;
        EXPECT_EQ(h.runsDone, 1);
    }

    // A request made while one waits in the queue is dropped, whatever lines it names; so is
    // an end-of-run message while one waits.
    HighlighterHarness h(shippedDefinition());
    h.setText(twentyLineSkin());
    h.runUntilIdle();
    h.clearRecord();
    h.keepIndented = true;
    h.indentVisually = true;
    h.changed->AddRange(std::make_shared<ModifiedLineRange>(3, 1));
    // The whole run fits in its first slice, which comes before the queue's first delivery.
    h.highlighter->SetPriority(1000);
    h.Highlight();
    Message waitingRequest(h.highlighter.get(), h.highlighter.get());
    waitingRequest.AddInfo(1, static_cast<int>(LineHighlighter::StartReindentingKind));
    waitingRequest.AddInfo(2, 0);
    waitingRequest.AddInfo(3, 1);
    MessageCenter::queueMessage(waitingRequest);
    Message waitingDone(h.highlighter.get(), h.highlighter.get());
    waitingDone.AddInfo(1, static_cast<int>(LineHighlighter::HighlightingDoneKind));
    MessageCenter::queueMessage(waitingDone);
    h.runUntilIdle();
    EXPECT_EQ(h.reindent, (std::vector<std::pair<int, int>>{{0, 1}}));
    EXPECT_EQ(h.runsDone, 1);
}

// A first colouring of a long text full of comments over two lines: each line is coloured
// once, in order, and the run does not pile up ranges for lines its own range reaches next.
TEST(LineHighlighter, FirstColouringOfCommentsOverTwoLines)
{
    HighlighterHarness h(shippedDefinition());
    QStringList lines;
    for (int i = 0; i < 300; ++i)
        lines << QStringLiteral("<a x=\"1\"/> <!-- one") << QStringLiteral("two --> <b/>")
              << QStringLiteral("<c/>");
    h.setText(lines.join(QLatin1Char('\n')));
    int mostPending = 0;
    while (h.highlighter->IsRunning()) {
        QCoreApplication::processEvents();
        mostPending = std::max(mostPending, h.changed->RangeCount());
    }
    h.runUntilIdle();
    EXPECT_LE(mostPending, 1);
    EXPECT_EQ(h.highlighted, numbers(0, 899));
    for (int i = 0; i < 900; ++i)
        EXPECT_EQ(isComment(h, i), false) << i; // every line has text outside the comment too
    const TextLine* second = h.lines.getLine(1);
    EXPECT_EQ(second->Segments().front()->TextColor, CommentColor);
    EXPECT_EQ(second->Context, nullptr);
    EXPECT_NE(h.lines.getLine(0)->Context, nullptr);
}

TEST(LineHighlighter, WithoutADefinitionLinesArePlainWords)
{
    HighlighterHarness h(nullptr);
    h.setText(QStringLiteral("<!-- a\nb -->"));
    h.runUntilIdle();
    EXPECT_EQ(h.highlighted, (std::vector<int>{0, 1}));
    for (int i = 0; i < 2; ++i) {
        const TextLine* l = h.lines.getLine(i);
        EXPECT_EQ(l->Context, nullptr);
        ASSERT_FALSE(l->runs.empty());
        for (const auto& w : l->Segments())
            EXPECT_EQ(w->TextColor, QColor(0, 0, 0));
    }
    EXPECT_EQ(describeSegments(h.lines.getLine(0)->Segments()), "0(0,4) 1(4,1) 0(5,1) 3(6,1)");
}

// The lines on screen below the coloured ones start from the nearest line above whose context
// is known: the lines between are coloured first, so a comment opened there shows at once.
TEST(LineHighlighter, TheScreenLeadsUpFromTheNearestKnownLine)
{
    HighlighterHarness h(shippedDefinition());
    QStringList lines;
    for (int i = 0; i < 400; ++i)
        lines << QStringLiteral("<e n=\"%1\"/>").arg(i);
    lines[45] = QStringLiteral("<!-- spare");
    lines[70] = QStringLiteral("-->");
    h.setText(lines.join(QLatin1Char('\n')));
    while (!h.lines.getLine(30)->isHighlighted())
        QCoreApplication::processEvents();
    ASSERT_FALSE(h.lines.getLine(44)->isHighlighted());
    h.clearRecord();
    h.visible.setOffset(60);
    h.visible.setLength(3);
    h.visible.ResetIndex();
    while (!h.lines.getLine(60)->isHighlighted())
        QCoreApplication::processEvents();
    EXPECT_TRUE(isComment(h, 60)) << "coloured inside the comment opened above the screen";
    EXPECT_FALSE(h.lines.getLine(60)->contextGuessed);
    EXPECT_TRUE(h.lines.getLine(59)->isHighlighted());
    EXPECT_FALSE(h.lines.getLine(100)->isHighlighted()) << "the pass itself is still above";
}

// Far below the coloured lines the screen starts from the safe point (no open context); the
// pass puts it right when it arrives, even where the line's own context happens to agree, and
// the final colours are those of a full pass.
TEST(LineHighlighter, AGuessedScreenIsCorrectedToTheColoursOfAFullPass)
{
    QStringList lines;
    for (int i = 0; i < 400; ++i)
        lines << QStringLiteral("<e n=\"%1\"/>").arg(i);
    lines[100] = QStringLiteral("<!-- start");
    for (int i = 101; i < 300; ++i)
        lines[i] = QStringLiteral("foo <!-- bar %1").arg(i);
    lines[300] = QStringLiteral("-->");
    const QString text = lines.join(QLatin1Char('\n'));

    HighlighterHarness full(shippedDefinition());
    full.setText(text);
    full.runUntilIdle();

    HighlighterHarness h(shippedDefinition());
    h.visible.setOffset(250);
    h.visible.setLength(3);
    h.visible.ResetIndex();
    h.setText(text);
    while (!h.lines.getLine(252)->isHighlighted())
        QCoreApplication::processEvents();
    EXPECT_EQ(std::vector<int>(h.highlighted.begin(), h.highlighted.begin() + 3),
              (std::vector<int>{250, 251, 252}));
    EXPECT_TRUE(h.lines.getLine(250)->contextGuessed);
    EXPECT_FALSE(isComment(h, 250)) << "guessed from outside any comment";
    h.runUntilIdle();
    for (int i = 0; i < 400; ++i) {
        EXPECT_EQ(describeSegments(h.lines.getLine(i)->Segments()),
                  describeSegments(full.lines.getLine(i)->Segments()))
            << i;
        EXPECT_FALSE(h.lines.getLine(i)->contextGuessed) << i;
    }
}
