/*
 * Checks what a definition makes of text: coloured segments, placeholders, symbols, and the
 * answers of its block and continuation markers. The tests that need more than an empty definition
 * build one from an XML fragment with definitionFrom. Segment results come from the local
 * highlight helper and are compared as one string from describeSegments. The context left open by
 * one line is the only state that passes to the next, so the multi-line tests hand it over by
 * pointer.
 */
#include "HighlightCheck.h"

#include "editor/HighlightContext.h"
#include "editor/HighlightDefinition.h"
#include "editor/SymbolsDefinition.h"

#include <gtest/gtest.h>

namespace {

// Everything one call of Highlight yields; open is the context still unfinished at the end of the
// text, to be passed in with the next line.
struct Line
{
    SegmentList segments;
    PlaceholderList placeholders;
    HighlightContextPtr open;
};

// Starts each scan with empty lists, since Highlight fills the two it is given. A null open means
// the text starts outside every context.
Line highlight(HighlightDefinition& d, const QString& text, const HighlightContextPtr& open = nullptr)
{
    Line line;
    line.open = d.Highlight(text, line.segments, line.placeholders, open);
    return line;
}

// The angle brackets of the patterns are XML-escaped because this text is parsed as XML first; the
// patterns that reach the scanner are <!-- and -->.
const QString CommentContext =
    QStringLiteral("<highlightContext name=\"Comment\" highlightColor=\"#808080\">"
                   "<startRegEx>&lt;!--</startRegEx><endRegEx>--&gt;</endRegEx></highlightContext>");

} // namespace

TEST(HighlightDefinition, ANewDefinitionHoldsOnlyTheWhitespaceContext)
{
    HighlightDefinition d;
    ASSERT_EQ(d.allContexts().size(), 1u);
    EXPECT_EQ(d.allContexts()[0]->Name(), QStringLiteral("fieldwhitespace"));
    EXPECT_EQ(d.searchPatternText(),
              QLatin1Char('(') + HighlightContext::WhitespacePattern + QLatin1Char(')'));
    // The whitespace context begins at group 1 and uses two group numbers, so the total is 2 and a
    // context added next would begin at 3.
    EXPECT_EQ(d.subExpressionTable(), std::vector<int>{1});
    EXPECT_EQ(d.subExpressionTotal(), 2);
    // Contexts() leaves out the built-in whitespace context that allContexts() lists.
    EXPECT_TRUE(d.Contexts().empty());
    EXPECT_TRUE(d.ScanSymbols(QStringLiteral("anything")).isEmpty());
    EXPECT_EQ(d.IsBlockStart(QStringLiteral("<a>")), 0);
    EXPECT_FALSE(d.IsBlockEnd(QStringLiteral("</a>")));
    EXPECT_EQ(d.IsLineContinuation(QStringLiteral("x")), 0);
    EXPECT_FALSE(d.SupportsCodeBlocks());

    // Empty text gives no segment at all, rather than one of length zero.
    const Line empty = highlight(d, QString());
    EXPECT_TRUE(empty.segments.empty());
    EXPECT_EQ(empty.open, nullptr);
    // Only the whitespace context matches: plain runs in the default colour between one
    // segment per blank, tab and line end.
    d.setDefaultColor(QColor(0x12, 0x34, 0x56));
    // Each item reads type(offset,length)colour. In these tests type 0 is ordinary text, 1 a
    // blank, 2 a tab, 3 a line end and 4 a placeholder. The \r\n pair at offset 5 is one segment
    // of length 2, so "d" starts at 7.
    EXPECT_EQ(describeSegments(highlight(d, QStringLiteral("ab c\t\r\nd")).segments),
              "0(0,2)#123456 1(2,1) 0(3,1)#123456 2(4,1) 3(5,2) 0(7,1)#123456");
}

TEST(HighlightDefinition, GroupNumbersMapToTheirContexts)
{
    auto d = definitionFrom(QStringLiteral(
        "<contexts><highlightContext name=\"Groups\" "
        "highlightColor=\"#FF0000\"><entryRegEx>(a)(b)(?:c)</entryRegEx>"
        "</highlightContext><highlightContext name=\"Next\" highlightColor=\"#FF\"><entryRegEx>d</entryRegEx>"
        "</highlightContext></contexts>"));
    ASSERT_TRUE(d);
    // Each entry is the first group number of a context. Whitespace takes 1 and 2; "Groups" takes
    // 3 for itself plus 4 and 5 for (a) and (b), while (?:c) takes none; so "Next" begins at 6.
    // Without counting inner groups, a match of "d" would be credited to the wrong context.
    EXPECT_EQ(d->subExpressionTable(), (std::vector<int>{1, 3, 6}));
    EXPECT_EQ(describeSegments(highlight(*d, QStringLiteral("abc d")).segments),
              "0(0,3)#FF0000 1(3,1) 0(4,1)#FF");
    EXPECT_EQ(d->syntaxRegEx(),
              QLatin1Char('(') + HighlightContext::WhitespacePattern + QStringLiteral("|(a)(b)(?:c)|d)"));
}

TEST(HighlightDefinition, OpenContextsCarryOverLines)
{
    auto d = definitionFrom(QStringLiteral("<contexts>") + CommentContext + QStringLiteral("</contexts>"));
    ASSERT_TRUE(d);
    const HighlightContextPtr comment = d->Contexts().at(0);

    const Line opening = highlight(*d, QStringLiteral("a <!-- b\r"));
    // Compared as a pointer: the open context is the very object held by the definition, not an
    // equal copy.
    EXPECT_EQ(opening.open, comment);
    // The blank at 6 lies inside the comment and still gets its own uncoloured segment, which
    // splits the comment into (2,4) and (7,1).
    EXPECT_EQ(describeSegments(opening.segments), "0(0,1) 1(1,1) 0(2,4)#808080 1(6,1) 0(7,1)#808080 3(8,1)");

    // The whole line inside: only the context's runs, and it stays open.
    const Line inside = highlight(*d, QStringLiteral("x\r"), comment);
    EXPECT_EQ(inside.open, comment);
    EXPECT_EQ(describeSegments(inside.segments), "0(0,1)#808080 3(1,1)");

    // Closed on the line: scanning goes on after the end.
    const Line closing = highlight(*d, QStringLiteral("x --> <!--y-->\r"), comment);
    EXPECT_EQ(closing.open, nullptr);
    // The second comment opens and closes on this line and holds no blank, so it is one segment of
    // 4 + 1 + 3 = 8 characters, and nothing is left open.
    EXPECT_EQ(describeSegments(closing.segments),
              "0(0,1)#808080 1(1,1) 0(2,3)#808080 1(5,1) 0(6,8)#808080 3(14,1)");
}

TEST(HighlightDefinition, PlaceholdersAtTheTopLevel)
{
    auto d = definitionFrom(QStringLiteral("<placeholders highlightColor=\"#FF00FF\" bold=\"true\">"
                                           "&lt;#(\\w+)#&gt;</placeholders>"));
    ASSERT_TRUE(d);
    const Line line = highlight(*d, QStringLiteral("x <#name#> y"));
    ASSERT_EQ(line.placeholders.size(), 1u);
    EXPECT_EQ(describeSegments(line.segments), "0(0,1) 1(1,1) 4(2,8)#FF00FFb 1(10,1) 0(11,1)");
    // The placeholder list shares its object with the segment list, so a change through one shows
    // in the other.
    EXPECT_EQ(line.placeholders[0].get(), line.segments[2].get());
    // The text range covers the captured group only: "<#" takes offsets 2 and 3, so "name" starts
    // at 4 with length 4.
    EXPECT_EQ(line.placeholders[0]->textRange.Offset(), 4);
    EXPECT_EQ(line.placeholders[0]->textRange.Length(), 4);
}

// Patterns that match the empty string still let every scan end, and the line stays covered.
TEST(HighlightDefinition, EmptyMatchesDoNotStallTheScan)
{
    // All four patterns use *, so they match with length zero at a character they do not accept,
    // such as the "a" at offset 0.
    auto d = definitionFrom(QStringLiteral(
        "<placeholders>x*</placeholders><contexts><highlightContext name=\"E\" highlightColor=\"#FF\">"
        "<entryRegEx>y*</entryRegEx></highlightContext><highlightContext "
        "name=\"S\"><startRegEx>q*</startRegEx>"
        "<endRegEx>z*</endRegEx></highlightContext></contexts>"));
    ASSERT_TRUE(d);
    const Line line = highlight(*d, QStringLiteral("ab yy q\r"));
    int covered = 0;
    for (const auto& s : line.segments) {
        // Each segment must start where the one before ended, which rules out gaps and overlaps;
        // the final sum of 8 shows that the line end is included.
        EXPECT_EQ(s->Offset(), covered);
        covered += s->Length();
    }
    EXPECT_EQ(covered, 8);
}

TEST(HighlightDefinition, MarkerTests)
{
    auto d = definitionFrom(QStringLiteral("<blockStartMarker indent=\"2\">^&lt;[a-z]+&gt;</blockStartMarker>"
                                           "<blockStartMarker indent=\"5\">never</blockStartMarker>"
                                           "<blockEndMarker>^&lt;/</blockEndMarker>"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->IsBlockStart(QStringLiteral("<a>")), 2);
    // The ^ in the pattern ties the marker to the start of the text.
    EXPECT_EQ(d->IsBlockStart(QStringLiteral("x <a>")), 0);
    EXPECT_EQ(d->IsBlockStart(QStringLiteral("never")), 0); // only the first marker is tested
    EXPECT_TRUE(d->IsBlockEnd(QStringLiteral("</a>")));
    EXPECT_TRUE(d->SupportsCodeBlocks());
    EXPECT_EQ(d->LineContinuationIndent(), 0);

    auto zero =
        definitionFrom(QStringLiteral("<blockStartMarker indent=\"0\">a</blockStartMarker>"
                                      "<lineContinuationMarker indent=\"3\">\\\\$</lineContinuationMarker>"));
    ASSERT_TRUE(zero);
    // The marker matches here, but its indent of 0 gives the same answer as no match, so callers
    // cannot tell the two apart.
    EXPECT_EQ(zero->IsBlockStart(QStringLiteral("a")), 0);
    EXPECT_EQ(zero->IsLineContinuation(QStringLiteral("x \\")), 3);
    EXPECT_EQ(zero->LineContinuationIndent(), 3);
    EXPECT_FALSE(zero->SupportsCodeBlocks());
}

TEST(HighlightDefinition, Symbols)
{
    auto d = definitionFrom(
        QStringLiteral("<symbols><symbol type=\"element\"><entryRegEx>&lt;(\\w+)</entryRegEx></symbol>"
                       "<symbol type=\"space\"><entryRegEx>\\s+</entryRegEx></symbol>"
                       "<symbol type=\"id\"><entryRegEx>#\\w+</entryRegEx></symbol></symbols>"));
    ASSERT_TRUE(d);
    // Each symbol pattern is wrapped in a group of its own and joined with |, in document order.
    EXPECT_EQ(d->symbolPatternText(), QStringLiteral("(<(\\w+))|(\\s+)|(#\\w+)"));
    // The table is keyed by the matched text, so the "<a" at 0 and the one at 6 share an entry,
    // leaving "<a", "#x" and "#y".
    const SymbolTable symbols = d->ScanSymbols(QStringLiteral("<a #x <a   #y"));
    ASSERT_EQ(symbols.size(), 3);                             // blanks alone make no symbol
    EXPECT_EQ(symbols.value(QStringLiteral("<a")).Offset, 6); // the later one
    EXPECT_EQ(symbols.value(QStringLiteral("<a")).Type, QStringLiteral("element"));
    EXPECT_EQ(symbols.value(QStringLiteral("#y")).Offset, 11);
    EXPECT_TRUE(d->ScanSymbols(QStringLiteral("nothing")).isEmpty());
}

TEST(HighlightDefinition, CaseSensitivity)
{
    auto d = definitionFrom(
        QStringLiteral("<contexts><highlightContext name=\"K\" highlightColor=\"#FF\">"
                       "<keywords><string>skin</string></keywords></highlightContext></contexts>"));
    ASSERT_TRUE(d);
    EXPECT_EQ(describeSegments(highlight(*d, QStringLiteral("SKIN")).segments), "0(0,4)#FF");
    d->setCaseSensitive(true);
    // Once case counts, "SKIN" no longer matches the keyword "skin" and falls back to one plain
    // segment.
    EXPECT_EQ(describeSegments(highlight(*d, QStringLiteral("SKIN")).segments), "0(0,4)");
    // The context keeps the case sensitivity it was built with.
    EXPECT_FALSE(d->Contexts().at(0)->scannerCaseSensitive());
    EXPECT_EQ(d->Keywords(), QStringList{QStringLiteral("skin")});
}
