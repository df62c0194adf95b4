/*
 * Checks how a line splits its text into words, how highlighting changes its context, block flags
 * and symbols, and how it answers questions about positions. The line holds an offset and a
 * length, while the text stays in a gap buffer passed to each call that needs it. Most splitting
 * tests turn the words into one string and compare that with a literal. The position tests plant
 * segments by hand instead, so they depend on neither parsing nor fonts. Word offsets count from
 * the start of the line, whereas placeholder lookups take document offsets.
 */
#include "editor/TextLine.h"
#include "editor/GapBuffer.h"
#include "editor/HighlightDefinition.h"
#include "editor/TextPlaceholder.h"

#include <gtest/gtest.h>

namespace {

// Writes each word as type(offset,length) followed by a space, so expected strings end in a space
// too. In the results below, 0 is text, 1 a space, 2 a tab, 3 the line end and 4 a placeholder.
std::string words(const TextLine& line)
{
    std::string out;
    for (const auto& w : line.Segments())
        out += std::to_string(w->Type) + "(" + std::to_string(w->Offset()) + "," +
               std::to_string(w->Length()) + ") ";
    return out;
}

// Fills the caller's buffer as a side effect; pass that same buffer to later calls on the line.
// The length includes the delimiter characters.
TextLine lineOver(GapBuffer& b, const QString& text, int delimiter)
{
    b.setText(text);
    return TextLine(0, static_cast<int>(text.size()), delimiter, 4, 0, -1);
}

// A definition with one context that runs from "<" to ">" and is left open when the line
// has no ">", block markers on "<a" and "</", and "name" as a symbol.
std::unique_ptr<HighlightDefinition> openTagDefinition()
{
    auto def = std::make_unique<HighlightDefinition>();
    // The XML reader turns the entities back into characters, so the block patterns become "^<a"
    // and "^</".
    const bool loaded = def->LoadFromXml(QStringLiteral(
        "<highlightDefinition version=\"1.2\"><name>T</name>"
        "<blockStartMarker indent=\"1\">^&lt;a</blockStartMarker><blockEndMarker>^&lt;/</blockEndMarker>"
        "<symbols><symbol type=\"tag\"><entryRegEx>name</entryRegEx></symbol></symbols>"
        "<contexts><highlightContext name=\"Open\"><startRegEx>&lt;</startRegEx><endRegEx>&gt;</endRegEx>"
        "</highlightContext></contexts></highlightDefinition>"));
    // An ASSERT macro returns without a value and would not compile in a function that returns a
    // pointer.
    EXPECT_TRUE(loaded);
    return def;
}

} // namespace

TEST(TextLine, ParseLineTable)
{
    struct Case
    {
        const char* text;
        int delimiter;
        const char* expected;
    };
    // Neighbouring spaces stay separate words of length 1, while "\r\n" is a single word of length
    // 2. In the first row the words cover columns 0 to 8 without a gap.
    const Case cases[] = {
        {"ab  c\td\r\n", 2, "0(0,2) 1(2,1) 1(3,1) 0(4,1) 2(5,1) 0(6,1) 3(7,2) "},
        {"abc", 0, "0(0,3) "},
        {"\r", 1, "3(0,1) "},
        {"", 0, ""},
        {"a\n", 1, "0(0,1) 3(1,1) "},
    };
    for (const auto& c : cases) {
        GapBuffer b;
        TextLine line = lineOver(b, c.text, c.delimiter);
        line.ParseLine(b, Qt::black);
        EXPECT_EQ(words(line), c.expected) << c.text;
    }
}

TEST(TextLine, HighlightDropsTheAppendedLineEnd)
{
    GapBuffer b;
    const auto def = openTagDefinition();
    const HighlightContextPtr open = def->Contexts().at(0);
    TextLine line = lineOver(b, "<a name\r", 1);
    // No context is carried in from a previous line. "<" opens one, and as no ">" follows it is
    // still open at the end, so it is both returned and kept in the line.
    auto context = line.Highlight(def.get(), b, nullptr, Qt::black);
    EXPECT_EQ(context, open);
    EXPECT_EQ(line.Context, open);
    // The line has its own CR at column 7, and exactly one line-end word may remain there: 2 + 1 +
    // 4 + 1 = 8 characters.
    EXPECT_EQ(words(line), "0(0,2) 1(2,1) 0(3,4) 3(7,1) ");
    EXPECT_TRUE(line.isBlockStart);
    EXPECT_FALSE(line.isBlockEnd);
    EXPECT_TRUE(line.isHighlighted());
    EXPECT_EQ(line.LineSymbols.size(), 1);

    // A line of length 0 returns no context and leaves its stored context and block flag
    // untouched, but its symbols are still cleared. The values planted here make each of these
    // visible.
    TextLine empty(0, 0, 0, 4, 0, -1);
    empty.Context = open;
    empty.isBlockStart = true;
    empty.LineSymbols.insert("x", DocumentSymbol());
    EXPECT_EQ(empty.Highlight(def.get(), b, nullptr, Qt::black), nullptr);
    EXPECT_EQ(empty.Context, open);
    EXPECT_TRUE(empty.isBlockStart);
    EXPECT_TRUE(empty.runs.empty());
    EXPECT_TRUE(empty.LineSymbols.isEmpty());
}

TEST(TextLine, HighlightWithoutDefinitionKeepsContextAndBlockFlags)
{
    GapBuffer b;
    const auto def = openTagDefinition();
    const HighlightContextPtr open = def->Contexts().at(0);
    TextLine line = lineOver(b, "<a name\r", 1);
    line.Highlight(def.get(), b, nullptr, Qt::black);
    // Set by hand because "<a name" does not match the end marker; otherwise a reset of the flag
    // would go unnoticed.
    line.isBlockEnd = true;

    // The context passed in is not handed on: null comes back, yet the line keeps the Context it
    // had.
    EXPECT_EQ(line.Highlight(nullptr, b, open, Qt::black), nullptr);
    EXPECT_EQ(line.Context, open);
    EXPECT_TRUE(line.isBlockStart);
    EXPECT_TRUE(line.isBlockEnd);
    EXPECT_FALSE(line.isHighlighted());
    EXPECT_TRUE(line.LineSymbols.isEmpty());
    // The words are the plain split.
    EXPECT_EQ(words(line), "0(0,2) 1(2,1) 0(3,4) 3(7,1) ");
}

// A placeholder whose pattern also takes the appended CR gives only that character back:
// the words still end at the line's end.
TEST(TextLine, HighlightKeepsARunThatSwallowedTheAppendedLineEnd)
{
    GapBuffer b;
    HighlightDefinition def;
    ASSERT_TRUE(def.LoadFromXml(
        QStringLiteral("<highlightDefinition><placeholders>x(.*)</placeholders></highlightDefinition>")));
    TextLine line = lineOver(b, "ab xy", 0);
    // With the CR appended, x(.*) takes three characters from column 3. Giving one back leaves
    // 4(3,2), which ends at 5, the length of the line.
    line.Highlight(&def, b, nullptr, Qt::black);
    EXPECT_EQ(words(line), "0(0,2) 1(2,1) 4(3,2) ");
}

TEST(TextLine, CharToDisplayAt)
{
    GapBuffer b;
    TextLine line = lineOver(b, "a\t \r", 1);
    EXPECT_EQ(line.CharToDisplayAt(b, 0, false), "a");
    // A tab yields the full tab width, not the distance to the next tab stop, which would be three
    // from column 1.
    EXPECT_EQ(line.CharToDisplayAt(b, 1, false), "    ");
    EXPECT_EQ(line.CharToDisplayAt(b, 2, false), " ");
    EXPECT_EQ(line.CharToDisplayAt(b, 3, false), "");
    EXPECT_EQ(line.CharToDisplayAt(b, 3, true), QString::fromUtf8("\xC2\xB6"));
    // Index 4 equals the line's length and gives an empty string rather than an error.
    EXPECT_EQ(line.CharToDisplayAt(b, 4, true), "");
    line.setTabWidth(0);
    EXPECT_EQ(line.CharToDisplayAt(b, 1, false), "");
}

TEST(TextLine, LocalSegmentForXPos)
{
    TextLine line(0, 0, 0, 4, 0, -1);
    EXPECT_EQ(line.LocalSegmentForXPos(3), nullptr);
    const double widths[] = {10, 5, 20};
    SegmentList segments;
    int offset = 0;
    for (double w : widths) {
        // The offset doubles as the word's index, so the checks can tell by Offset() which word
        // was found.
        auto s = std::make_shared<TextSegment>(offset++, 1, 0, Qt::black, Qt::black, false, false, false);
        s->Width = w;
        segments.push_back(s);
    }
    line.setSegments(segments);
    struct Case
    {
        int x, word;
    };
    // The right edges lie at 10, 15 and 35. An x on an edge belongs to the word on its left, so 10
    // gives word 0 and 15 gives word 1; past the last edge, the last word is returned.
    const Case cases[] = {{0, 0}, {10, 0}, {12, 1}, {15, 1}, {16, 2}, {100, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(line.LocalSegmentForXPos(c.x)->Offset(), c.word) << c.x;
}

TEST(TextLine, Placeholders)
{
    TextLine line(100, 20, 0, 4, 0, -1);
    EXPECT_FALSE(line.HasPlaceholders());
    EXPECT_EQ(line.NextPlaceholderFromOffset(0), nullptr);
    // With the line at 100, column 4 and length 6 span the document offsets 104 to 110.
    auto p = std::make_shared<TextPlaceholder>(4, 6, 6, 2, Qt::black, Qt::black, false, false, false);
    line.setSegments({p});
    struct Case
    {
        int offset;
        bool inside;
    };
    // Both ends count as outside: a caret at 104 or 110 stands beside the placeholder, not in it.
    const Case cases[] = {{104, false}, {105, true}, {109, true}, {110, false}};
    for (const auto& c : cases)
        EXPECT_EQ(line.PlaceholderForOffset(c.offset) != nullptr, c.inside) << c.offset;
    EXPECT_EQ(line.NextPlaceholderFromOffset(103), p.get());
    // The search wants a start strictly after the given offset, so a placeholder is not found
    // again from its own start.
    EXPECT_EQ(line.NextPlaceholderFromOffset(104), nullptr);
}

TEST(TextLine, DirtyOnLengthChangeAndWordBackgrounds)
{
    TextLine line(10, 5, 1, 4, 0, -1);
    EXPECT_FALSE(line.isDirty);
    line.setLength(5);
    EXPECT_FALSE(line.isDirty);
    line.setLength(6);
    EXPECT_TRUE(line.isDirty);

    line.setSegments(
        {std::make_shared<TextSegment>(0, 2, 0, Qt::black, Qt::black, false, false, false),
         std::make_shared<TextSegment>(2, 3, 0, Qt::black, QColor(1, 2, 3), false, false, false)});
    CharSelectionList list;
    line.AppendHighlightedWords(list, 7);
    ASSERT_EQ(list.size(), 1);
    // The line starts at 10 and the word at column 2, giving document offset 12. The first word,
    // with a black background, adds no entry.
    EXPECT_EQ(list[0]->Offset(), 12);
    EXPECT_EQ(list[0]->Length(), 3);
    EXPECT_EQ(list[0]->StartLine, 7);
    EXPECT_EQ(list[0]->SelectionColor, QColor(1, 2, 3));
}
