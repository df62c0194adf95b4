/*
 * Checks how a highlighting context builds its search pattern and how it turns matched text into
 * coloured segments. A context joins the patterns of its sub-contexts, each in a group of its own,
 * and keeps a table of where those groups start. For colouring, highlight() gets the line, the
 * matched part and a scanner shared with the caller; it appends segments, moves the scanner on for
 * the caller's next search and returns true if the context is still open at the end of the line.
 * Segments are compared as short strings that show type, place and style.
 */
#include "HighlightCheck.h"

#include "editor/HighlightContext.h"
#include "editor/RegexScanner.h"

#include <gtest/gtest.h>

namespace {

HighlightContextPtr context(const QString& name, const QString& color = QString())
{
    // The second flag adds a sub-context for blanks and line ends. It is why blanks come out as
    // segments of their own in the tests further down.
    auto c = std::make_shared<HighlightContext>(false, true);
    c->setName(name);
    if (!color.isEmpty())
        c->setHighlightColor(QColor(color));
    return c;
}

} // namespace

TEST(HighlightContext, GroupCounting)
{
    struct Case
    {
        const char* pattern;
        int groups;
    };
    // Not counted are escaped brackets, brackets inside a character class, and the forms (?: (?=
    // and (?<!. The fifth row is an escaped backslash followed by a real group. A ] straight after
    // [ or [^ is an ordinary character, so the class goes on and the brackets in it stay literal.
    const Case cases[] = {
        {"([ ]|\\t|\\x0A|(?:\\x0D\\x0A?))", 1},
        {"[(]", 0},
        {"\\(", 0},
        {"(?:a)(?=b)(?<!c)", 0},
        {"\\\\(a)", 1},
        {"[]()]", 0},
        {"[^]()]", 0},
        {"[\\](]a(b)", 1},
        {"(a)(b(c))", 3},
        // Named groups take numbers in the engine: they are counted.
        {"(?<name>a)(b)", 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HighlightContext::CountCapturingGroups(QString::fromLatin1(c.pattern)), c.groups)
            << c.pattern;
    // A pattern the engine rejects is counted by reading it.
    EXPECT_EQ(HighlightContext::CountGroupsByReading(QStringLiteral("(a(")), 2);
    // Neither bracket is closed, yet both count, so the public count agrees with the one made by
    // reading.
    EXPECT_EQ(HighlightContext::CountCapturingGroups(QStringLiteral("(a(")), 2);
    EXPECT_EQ(HighlightContext::CountGroupsByReading(QStringLiteral("[\\](]a(b)")), 1);
}

TEST(HighlightContext, WhitespaceOptionAndEntryPatterns)
{
    HighlightContext withSpace(false, true);
    EXPECT_EQ(withSpace.allSubContexts().size(), 1u);
    EXPECT_EQ(withSpace.searchPatternText(),
              QLatin1Char('(') + HighlightContext::WhitespacePattern + QLatin1Char(')'));
    // The table holds the group number at which each sub-context begins. Group 1 wraps the
    // whitespace pattern and group 2 is the one inside it, hence a total of 2.
    EXPECT_EQ(withSpace.subExpressionTable(), std::vector<int>{1});
    EXPECT_EQ(withSpace.subExpressionTotal(), 2);
    // Contexts() leaves the built-in whitespace context out; allSubContexts() includes it.
    EXPECT_TRUE(withSpace.Contexts().empty());
    EXPECT_EQ(withSpace.ContextRegEx(),
              QLatin1Char('(') + HighlightContext::WhitespacePattern + QLatin1Char(')'));

    HighlightContext bare(false, false);
    EXPECT_EQ(bare.ContextRegEx(), QString());
    EXPECT_EQ(bare.searchPatternText(), QString());

    HighlightContext keywords(false, true);
    keywords.addKeyword(QStringLiteral("skin"));
    keywords.addKeyword(QString());
    keywords.addKeyword(QStringLiteral("but+on"));
    keywords.addRegEx(QStringLiteral("x+"));
    // The empty keyword is dropped and "but+on" goes in unescaped, so its plus sign keeps its
    // meaning as an operator. With keywords present the expression "x+" does not enter the
    // pattern.
    EXPECT_EQ(keywords.ContextRegEx(), QStringLiteral("\\b(skin|but+on)\\b"));
    // Once built, the pattern stays; start and entry patterns always show.
    keywords.addKeyword(QStringLiteral("late"));
    EXPECT_EQ(keywords.ContextRegEx(), QStringLiteral("\\b(skin|but+on)\\b"));
    // An entry pattern takes the place of the built list, and a start pattern takes the place of
    // both.
    keywords.setEntryRegEx(QStringLiteral("e"));
    EXPECT_EQ(keywords.ContextRegEx(), QStringLiteral("e"));
    keywords.setStartRegEx(QStringLiteral("s"));
    EXPECT_EQ(keywords.ContextRegEx(), QStringLiteral("s"));

    HighlightContext expressions(false, false);
    expressions.addRegEx(QStringLiteral("a+"));
    expressions.addRegEx(QStringLiteral("b"));
    // Expressions are joined without the word boundaries that keywords get.
    EXPECT_EQ(expressions.ContextRegEx(), QStringLiteral("(a+|b)"));
}

TEST(HighlightContext, SubContextGroupsFollowTheCountedGroups)
{
    HighlightContext parent(false, true);
    auto two = context(QStringLiteral("two"));
    two->setEntryRegEx(QStringLiteral("(a)(b)(?:c)"));
    auto next = context(QStringLiteral("next"));
    next->setEntryRegEx(QStringLiteral("d"));
    parent.addSubContext(two);
    parent.addSubContext(next);
    parent.addSubContext(nullptr);
    // Each entry is the one before plus its wrapper and its own groups: 1 + 1 + 1 = 3 for "two",
    // then 3 + 1 + 2 = 6 for "next". (?:c) takes no number. The null sub-context is ignored.
    EXPECT_EQ(parent.subExpressionTable(), (std::vector<int>{1, 3, 6}));
    EXPECT_EQ(parent.subExpressionTotal(), 6);
    EXPECT_EQ(parent.Contexts().size(), 2u);
}

TEST(HighlightContext, BackgroundColourReachesTheWhitespaceContext)
{
    HighlightContext c(false, true);
    // Black counts as no background at all, so it cannot be used as a background colour.
    c.setBackgroundColor(QColor(0, 0, 0));
    EXPECT_FALSE(c.HasBackgroundColor());
    c.setBackgroundColor(QColor(0xFF, 0xFF, 0xE0));
    EXPECT_TRUE(c.HasBackgroundColor());
    EXPECT_EQ(c.allSubContexts().front()->BackgroundColor(), QColor(0xFF, 0xFF, 0xE0));
}

TEST(HighlightContext, PlaceholderIsTakenOnceAndHandedDown)
{
    auto outer = context(QStringLiteral("outer"));
    auto inner = context(QStringLiteral("inner"));
    inner->setEntryRegEx(QStringLiteral("i"));
    outer->addSubContext(inner);
    outer->setPlaceholderContextDef(nullptr); // nothing yet: a later one is still taken
    auto first = std::make_shared<HighlightContext>(false, false);
    first->setEntryRegEx(QStringLiteral("<#(\\w+)#>"));
    first->isPlaceholder = true;
    auto second = std::make_shared<HighlightContext>(false, false);
    outer->setPlaceholderContextDef(first);
    // The first context that is not null stays; this second one is ignored.
    outer->setPlaceholderContextDef(second);
    EXPECT_EQ(outer->PlaceholderContextDef(), first);
    EXPECT_EQ(outer->allSubContexts().back(), first);
    EXPECT_EQ(inner->allSubContexts().back(), first);
    // The front entry is the whitespace context, which receives the placeholder context as well.
    EXPECT_EQ(outer->allSubContexts().front()->allSubContexts().back(), first);
    EXPECT_TRUE(outer->searchPatternText().endsWith(QStringLiteral("|(<#(\\w+)#>)")));
    // The placeholder context is not given itself as a sub-context, which would make walks over
    // the tree endless.
    EXPECT_EQ(first->allSubContexts().size(), 0u);

    QStringList keywords;
    inner->addKeyword(QStringLiteral("k"));
    first->addKeyword(QStringLiteral("p"));
    outer->ListKeywords(keywords);
    // The shared placeholder context lists its keywords once for every context holding it.
    EXPECT_EQ(keywords.count(QStringLiteral("p")), 4);
    EXPECT_EQ(keywords.count(QStringLiteral("k")), 1);
}

// One context without sub-contexts turns its covered text into at most one run.
TEST(HighlightContext, RunsOfAContextWithoutSubContexts)
{
    HighlightContext c(false, false);
    c.setHighlightColor(QColor(0xFF, 0, 0));
    c.setBold(true);
    struct Case
    {
        const char* text;
        const char* runs;
    };
    // A single blank, tab or line end gets a type of its own, 1, 2 or 3, and is not bold; CR LF is
    // one run of two. Everything else, even two blanks, is one text run of type 0. Empty text
    // gives no run. Offsets start at the 5 passed in.
    const Case cases[] = {
        {" ", "1(5,1)#FF0000"},    {"\t", "2(5,1)#FF0000"},  {"\r\n", "3(5,2)#FF0000"},
        {"\n", "3(5,1)#FF0000"},   {"\r", "3(5,1)#FF0000"},  {"", ""},
        {"abc", "0(5,3)#FF0000b"}, {"  ", "0(5,2)#FF0000b"},
    };
    for (const Case& k : cases) {
        RegexScanner scanner;
        SegmentList segments;
        PlaceholderList placeholders;
        const QString text = QString::fromLatin1(k.text);
        EXPECT_FALSE(c.highlight(text, text, 5, 0, scanner, segments, placeholders));
        EXPECT_EQ(describeSegments(segments), k.runs) << k.text;
    }
}

TEST(HighlightContext, StartEndContexts)
{
    auto comment = context(QStringLiteral("c"), QStringLiteral("#808080"));
    comment->setStartRegEx(QStringLiteral("<!--"));
    comment->setEndRegEx(QStringLiteral("-->"));
    const QString line = QStringLiteral("a <!-- x --> b");
    RegexScanner scanner;
    scanner.setPattern(QStringLiteral("<!--"));
    // Puts the scanner where a caller would have it: on the start match at offset 2.
    ASSERT_TRUE(scanner.search(line));
    SegmentList segments;
    PlaceholderList placeholders;
    EXPECT_FALSE(
        comment->highlight(line, QStringView(line).mid(2, 4), 2, 2, scanner, segments, placeholders));
    EXPECT_EQ(describeSegments(segments), "0(2,4)#808080 1(6,1) 0(7,1)#808080 1(8,1) 0(9,3)#808080");
    // The end match covers 9..11, so the caller goes on at 12. Its own pattern must be back in the
    // scanner by then, because the search for the end used another one.
    EXPECT_EQ(scanner.searchStart(), 12);
    EXPECT_EQ(scanner.pattern(), QStringLiteral("<!--"));

    // Without its end the context covers the rest and the caller's next search finds nothing.
    const QString open = QStringLiteral("a <!-- x");
    ASSERT_TRUE(scanner.search(open));
    segments.clear();
    EXPECT_TRUE(comment->highlight(open, QStringView(open).mid(2, 4), 2, 2, scanner, segments, placeholders));
    EXPECT_EQ(describeSegments(segments), "0(2,4)#808080 1(6,1) 0(7,1)#808080");
    EXPECT_FALSE(scanner.searchOn());

    // Resumed at the start of a line: from the line's start through the end match.
    const QString rest = QStringLiteral("x --> y");
    segments.clear();
    // The empty match stands for a context carried over from the line before: there is no start
    // match here to skip.
    EXPECT_FALSE(comment->highlight(rest, QStringView(), 0, 0, scanner, segments, placeholders));
    EXPECT_EQ(describeSegments(segments), "0(0,1)#808080 1(1,1) 0(2,3)#808080");
    EXPECT_EQ(scanner.searchStart(), 5);

    // Equal start and end: the next quote ends the context.
    auto quoted = context(QStringLiteral("q"));
    quoted->setStartRegEx(QStringLiteral("\""));
    quoted->setEndRegEx(QStringLiteral("\""));
    const QString q = QStringLiteral("\"ab\"c\"");
    segments.clear();
    EXPECT_FALSE(quoted->highlight(q, QStringView(q).left(1), 0, 0, scanner, segments, placeholders));
    // The quotes are at 0, 3 and 5. The search for the end has to begin behind the opening quote,
    // or that quote would close the context at once.
    EXPECT_EQ(scanner.searchStart(), 4);

    // A start pattern of blanks is no start-end context: it covers only its match.
    auto blank = context(QStringLiteral("b"));
    blank->setStartRegEx(QStringLiteral("  "));
    blank->setEndRegEx(QStringLiteral("x"));
    // The scanner still stands at 4 from the quote case. From 0, the last check can show that this
    // call does not move it.
    scanner.setSearchStart(0);
    segments.clear();
    EXPECT_FALSE(
        blank->highlight(QStringLiteral("  x"), QStringLiteral("  "), 0, 0, scanner, segments, placeholders));
    // Two segments, since the whitespace context matches one blank at a time; a context without
    // sub-contexts made one text run of the same blanks.
    EXPECT_EQ(describeSegments(segments), "1(0,1) 1(1,1)");
    EXPECT_EQ(scanner.searchStart(), 0);
}

TEST(HighlightContext, NestedContextsAndPlaceholders)
{
    auto tag = context(QStringLiteral("tag"), QStringLiteral("#0000C0"));
    tag->setStartRegEx(QStringLiteral("<"));
    tag->setEndRegEx(QStringLiteral(">"));
    auto value = context(QStringLiteral("value"), QStringLiteral("#008000"));
    value->setStartRegEx(QStringLiteral("\""));
    value->setEndRegEx(QStringLiteral("\""));
    tag->addSubContext(value);
    auto placeholder = std::make_shared<HighlightContext>(false, false);
    placeholder->setEntryRegEx(QStringLiteral("\\{(\\w+)\\}"));
    placeholder->isPlaceholder = true;
    placeholder->setHighlightColor(QColor(0xFF, 0, 0xFF));
    // Set after the value context was added, so it is handed down to that one and to the
    // whitespace contexts too.
    tag->setPlaceholderContextDef(placeholder);

    RegexScanner scanner;
    SegmentList segments;
    PlaceholderList placeholders;
    // Offsets are counted from the line: the tag starts at 10.
    const QString text = QStringLiteral("<a {id} \"x");
    const QString closed = text + QStringLiteral(">");
    // The tag itself is closed by ">", hence false, although the value inside it never finds its
    // second quote.
    EXPECT_FALSE(tag->highlight(closed, QStringView(closed).left(1), 10, 0, scanner, segments, placeholders));
    // Blanks are the whitespace context's, in its own black; having received the placeholder
    // context it draws them as text runs. The unclosed value inside the tag runs to the end
    // of the tag's covered text.
    EXPECT_EQ(describeSegments(segments), "0(10,2)#C0 0(12,1) 4(13,4)#FF00FF 0(17,1) 0(18,3)#8000");
    ASSERT_EQ(placeholders.size(), 1u);
    // The list holds the same object as the segments, not a copy.
    EXPECT_EQ(placeholders[0].get(), segments[2].get());
    // The range is the word inside the braces, the pattern's first group: "{id}" starts at 13, so
    // "id" starts at 14 and is 2 long.
    EXPECT_EQ(placeholders[0]->textRange.Offset(), 14);
    EXPECT_EQ(placeholders[0]->textRange.Length(), 2);
}
