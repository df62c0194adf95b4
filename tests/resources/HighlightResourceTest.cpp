/*
 * Parses XmlHighlight.xml and checks that it behaves as a syntax highlighter needs it to. The file
 * is read once into a tree of contexts that the tests share, and each test first asserts that the
 * load left no error before it looks further. Some tests inspect names, colours and pattern
 * validity; others run the patterns over sample lines. For the latter, one level of contexts is
 * scanned over a text and the resulting tokens are flattened to a string such as "Entity[&amp;]",
 * which is compared with the expected one.
 */
#include "ResourceXml.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

namespace {

// One highlight context with its nested contexts. A string that stays empty means the attribute or
// element was absent or held nothing.
struct Context
{
    QString name;
    QString color;
    QString start;
    QString end;
    QString entry;
    std::vector<Context> children;
    bool emptyTextElement = false; // an element whose text the reader needs holds none

    // The start pattern wins unless it is blank; only then does the entry pattern open the
    // context.
    QString enterPattern() const { return start.trimmed().isEmpty() ? entry : start; }
    // Both patterns are needed. A context with a start but no end is matched by its start pattern
    // alone and covers just that match.
    bool isStartEnd() const { return !start.trimmed().isEmpty() && !end.isEmpty(); }
    // Searches direct children only, by exact name, and returns the first hit or nullptr. The
    // pointer refers into the children vector, so it holds only while that vector is unchanged.
    const Context* child(const QString& childName) const
    {
        for (const Context& c : children)
            if (c.name == childName)
                return &c;
        return nullptr;
    }
};

// Builds a context from its element and recurses into nested ones, so the tree keeps the nesting
// and order of the XML. The order matters because scan breaks ties by it.
Context readContext(const ResourceNode& node)
{
    Context c;
    c.name = node.attribute(QStringLiteral("name"));
    c.color = node.attribute(QStringLiteral("highlightColor"));
    for (const ResourceNode* child : node.elements()) {
        // Lower-casing lets the element names be spelled in any case; child elements with other
        // names are skipped.
        const QString name = child->name.toLower();
        if (name == QLatin1String("startregex") || name == QLatin1String("endregex") ||
            name == QLatin1String("entryregex")) {
            // The flag is sticky: once one pattern element was empty, a later filled one does not
            // clear it, although the later text does replace the stored pattern.
            c.emptyTextElement = c.emptyTextElement || child->text.isEmpty();
            (name == QLatin1String("startregex") ? c.start
             : name == QLatin1String("endregex") ? c.end
                                                 : c.entry) = child->text;
        } else if (name == QLatin1String("highlightcontext")) {
            c.children.push_back(readContext(*child));
        }
    }
    return c;
}

// The parsed file in plain values. A non-empty error means the load failed and the other fields
// kept their defaults.
struct Definition
{
    QString error;
    QString rootName;
    QString version;
    QString name;
    QString blockStart;
    QString blockStartIndent;
    QString blockEnd;
    QString caseSensitive;
    QString defaultColor;
    bool hasContexts = false;
    std::vector<Context> contexts;
};

// The static local is filled on the first call and kept until the program ends, so a failed load
// is remembered too. Pointers that tests take into its contexts stay valid throughout.
const Definition& definition()
{
    static Definition d = [] {
        Definition def;
        QString error;
        const auto root = parseResourceXml(readResourceText(QStringLiteral("XmlHighlight.xml")), &error);
        if (!root) {
            // A failure without a message still needs a non-empty error, since the tests take an
            // empty one for success.
            def.error = error.isEmpty() ? QStringLiteral("missing") : error;
            return def;
        }
        def.rootName = root->name;
        def.version = root->attribute(QStringLiteral("version"));
        def.name = root->childText(QStringLiteral("name"));
        // Fetched as a node rather than by its text alone, because the indent attribute is needed
        // as well.
        if (const ResourceNode* marker = root->firstChild(QStringLiteral("blockStartMarker"))) {
            def.blockStart = marker->text;
            def.blockStartIndent = marker->attribute(QStringLiteral("indent"));
        }
        def.blockEnd = root->childText(QStringLiteral("blockEndMarker"));
        if (const ResourceNode* contexts = root->firstChild(QStringLiteral("contexts"))) {
            def.hasContexts = true;
            def.caseSensitive = contexts->attribute(QStringLiteral("caseSensitive"));
            def.defaultColor = contexts->attribute(QStringLiteral("defaultColor"));
            // Each child element becomes a context here whatever its element name, unlike in
            // readContext, which picks nested ones by name.
            for (const ResourceNode* child : contexts->elements())
                def.contexts.push_back(readContext(*child));
        }
        return def;
    }();
    return d;
}

QRegularExpression contextRegex(const QString& pattern)
{
    // The contexts are read case-insensitively and with "." matching line ends.
    return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption |
                                           QRegularExpression::DotMatchesEverythingOption);
}

// Visits a context before its children, at any depth.
void forEachContext(const std::vector<Context>& contexts, const std::function<void(const Context&)>& visit)
{
    for (const Context& c : contexts) {
        visit(c);
        forEachContext(c.children, visit);
    }
}

// One coloured stretch of text. For a start-end context the text includes both the start and the
// end match.
struct Token
{
    QString context;
    QString text;
    bool open = false; // a start-end context whose end is not in the text
};

// One level of the highlighter's scan: the leftmost entry of any context wins, the earlier
// context on a tie; a start-end context covers up to the end of its end match.
std::vector<Token> scan(const std::vector<Context>& contexts, const QString& text)
{
    std::vector<Token> tokens;
    int position = 0;
    while (position < text.size()) {
        int bestStart = -1, bestLength = 0;
        const Context* best = nullptr;
        for (const Context& c : contexts) {
            // Matching the whole text from an offset, not a cut-off tail, keeps "^" tied to the
            // real start of the text, lets lookbehinds see earlier characters and gives positions
            // in the whole text.
            const auto m = contextRegex(c.enterPattern()).match(text, position);
            // The strict comparison keeps the earlier context on equal starts. In "<!-- a <b> c
            // -->" a match at 0 beats one at 7.
            if (m.hasMatch() && (bestStart < 0 || m.capturedStart() < bestStart)) {
                bestStart = m.capturedStart();
                bestLength = m.capturedLength();
                best = &c;
            }
        }
        // Text that no context enters gives no token, so "play & pause" is expected to yield an
        // empty list.
        if (!best)
            break;
        Token token{best->name, text.mid(bestStart, bestLength)};
        int next = bestStart + bestLength;
        if (best->isStartEnd()) {
            // The search begins behind the start match, so an opening quote cannot also serve as
            // the closing one.
            const auto end = contextRegex(best->end).match(text, next);
            if (end.hasMatch()) {
                next = end.capturedEnd();
            } else {
                next = text.size();
                token.open = true;
            }
            token.text = text.mid(bestStart, next - bestStart);
        }
        tokens.push_back(token);
        // After an empty match next equals bestStart; stepping one character on keeps the loop
        // from running forever.
        position = next > bestStart ? next : bestStart + 1;
    }
    return tokens;
}

// Joins tokens as "name[text]" with single spaces and puts "..." before the bracket of an open
// one. An empty list gives an empty string, which the cases with "" expect.
QString describe(const std::vector<Token>& tokens)
{
    QStringList parts;
    for (const Token& t : tokens)
        parts << t.context + QStringLiteral("[") + t.text + (t.open ? QStringLiteral("...") : QString()) +
                     QStringLiteral("]");
    return parts.join(QLatin1Char(' '));
}

} // namespace

TEST(HighlightResource, IsASyntaxDefinitionTheEditorLoads)
{
    const Definition& d = definition();
    ASSERT_TRUE(d.error.isEmpty()) << d.error.toStdString();
    EXPECT_EQ(d.rootName, QStringLiteral("highlightDefinition"));
    // The reader refuses versions above 1.2.
    EXPECT_LE(d.version.toDouble(), 1.2);
    EXPECT_FALSE(d.name.isEmpty());
    EXPECT_TRUE(d.hasContexts);
    EXPECT_TRUE(d.caseSensitive == QLatin1String("yes") || d.caseSensitive == QLatin1String("no"));
    // The "#" is optional for the default colour, while the contexts' own colours must have it.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^#?[0-9A-Fa-f]{1,6}$")).match(d.defaultColor).hasMatch());
}

TEST(HighlightResource, HasTheContextsOfTheSkinXml)
{
    const Definition& d = definition();
    ASSERT_TRUE(d.error.isEmpty());
    QStringList topLevel;
    for (const Context& c : d.contexts)
        topLevel << c.name;
    // Only presence is checked, so further top-level contexts are allowed.
    for (const char* name : {"Comment", "ProcessingInstruction", "CDATA", "Tag", "Entity"})
        EXPECT_TRUE(topLevel.contains(QLatin1String(name))) << name;
    const Context* tag = nullptr;
    for (const Context& c : d.contexts)
        if (c.name == QLatin1String("Tag"))
            tag = &c;
    ASSERT_NE(tag, nullptr);
    ASSERT_NE(tag->child(QStringLiteral("AttributeName")), nullptr);
    const Context* value = tag->child(QStringLiteral("AttributeValue"));
    ASSERT_NE(value, nullptr);
    EXPECT_NE(value->child(QStringLiteral("Entity")), nullptr);
}

TEST(HighlightResource, EveryPatternIsUsable)
{
    const Definition& d = definition();
    ASSERT_TRUE(d.error.isEmpty());
    int count = 0;
    // A failed ASSERT inside the lambda returns from that call only; the walk goes on with the
    // next context.
    forEachContext(d.contexts, [&](const Context& c) {
        SCOPED_TRACE(c.name.toStdString());
        ++count;
        EXPECT_FALSE(c.name.isEmpty());
        EXPECT_FALSE(c.emptyTextElement) << "an empty pattern element makes the load fail";
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^#[0-9A-Fa-f]{1,6}$")).match(c.color).hasMatch());
        EXPECT_TRUE(c.isStartEnd() || !c.entry.isEmpty()) << "context is never entered";
        const QRegularExpression enter = contextRegex(c.enterPattern());
        ASSERT_TRUE(enter.isValid()) << enter.errorString().toStdString();
        // Group numbers map to contexts; a capturing group here would shift every later one.
        EXPECT_EQ(enter.captureCount(), 0);
        // An entry that matches nothing at all would stall the scan.
        EXPECT_FALSE(enter.match(QString()).hasMatch());
        if (c.isStartEnd()) {
            const QRegularExpression end = contextRegex(c.end);
            EXPECT_TRUE(end.isValid()) << end.errorString().toStdString();
            // An end pattern that can match nothing could close its context without any closing
            // text.
            EXPECT_FALSE(end.match(QString()).hasMatch());
        }
    });
    EXPECT_GE(count, 7);
    for (const QString& marker : {d.blockStart, d.blockEnd}) {
        EXPECT_FALSE(marker.isEmpty());
        EXPECT_TRUE(QRegularExpression(marker).isValid()) << marker.toStdString();
    }
}

// Folding: an element's start tag opens a block, its end tag closes it, and an element that is
// complete on its line (or self-closing) opens none. The markers are tested as the definition
// tests them: searched in the line with default options.
TEST(HighlightResource, BlockMarkersFollowTheElements)
{
    const Definition& d = definition();
    ASSERT_TRUE(d.error.isEmpty());
    // A missing or non-numeric indent converts to 0 and fails here.
    EXPECT_GE(d.blockStartIndent.toDouble(), 1.0);
    const QRegularExpression start(d.blockStart);
    const QRegularExpression end(d.blockEnd);
    struct Case
    {
        const char* line;
        bool opens;
        bool closes;
    };
    // The less obvious cases: the slash in "a/b" does not make a tag self-closing, a tag inside a
    // comment or CDATA opens nothing, and a self-closed child leaves its parent's block open.
    const Case cases[] = {
        {"<skin name=\"Demo\" version=\"700\" width=\"1024\" height=\"768\">", true, false},
        {"  <button action=\"play_pause\">", true, false},
        {"\t<button action=\"a/b\" x=\"1\" >", true, false},
        {"  <size width=\"10\" height=\"20\"/>", false, false},
        {"  <pos x=\"1\" y=\"2\" />", false, false},
        {"  <tooltip>Play &amp; pause</tooltip>", false, false},
        {"  </button>", false, true},
        {"</skin>", false, true},
        {"<!-- <button> -->", false, false},
        {"<?xml version=\"1.0\"?>", false, false},
        {"<![CDATA[ <x> ]]>", false, false},
        {"some text", false, false},
        {"<textzone><size width=\"1\"/>", true, false},
    };
    for (const Case& c : cases) {
        const QString line = QString::fromUtf8(c.line);
        EXPECT_EQ(start.match(line).hasMatch(), c.opens) << c.line;
        EXPECT_EQ(end.match(line).hasMatch(), c.closes) << c.line;
    }
}

TEST(HighlightResource, TopLevelContextsCoverTheirConstructs)
{
    const Definition& d = definition();
    ASSERT_TRUE(d.error.isEmpty());
    struct Case
    {
        const char* line;
        const char* tokens;
    };
    // A ">" inside a quoted value must not end the tag, text behind a construct stays uncovered,
    // and a construct without its end runs to the end of the line, shown by "...".
    const Case cases[] = {
        {"<!-- a <b> c --> d", "Comment[<!-- a <b> c -->]"},
        {"<!-- open", "Comment[<!-- open...]"},
        {"<?xml version=\"1.0\"?>", "ProcessingInstruction[<?xml version=\"1.0\"?>]"},
        {"<![CDATA[ <b> ]]> x", "CDATA[<![CDATA[ <b> ]]>]"},
        {"<button action=\"a>b\" x='1'>", "Tag[<button action=\"a>b\" x='1'>]"},
        {"<size width=\"1\"/>text", "Tag[<size width=\"1\"/>]"},
        {"</skin>", "Tag[</skin>]"},
        {"<button action=\"play", "Tag[<button action=\"play...]"},
        {"A &amp; B &#38; C &#x26;", "Entity[&amp;] Entity[&#38;] Entity[&#x26;]"},
        {"play & pause", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(describe(scan(d.contexts, QString::fromUtf8(c.line))), QString::fromUtf8(c.tokens))
            << c.line;
}

TEST(HighlightResource, TagPartsAreColouredApart)
{
    const Definition& d = definition();
    ASSERT_TRUE(d.error.isEmpty());
    const Context* tag = nullptr;
    for (const Context& c : d.contexts)
        if (c.name == QLatin1String("Tag"))
            tag = &c;
    ASSERT_NE(tag, nullptr);
    struct Case
    {
        const char* tag;
        const char* tokens;
    };
    const Case cases[] = {
        {"<button action=\"play\" x='1'>",
         "AttributeName[action] AttributeValue[\"play\"] AttributeName[x] AttributeValueSingle['1']"},
        {"<size width = \"10\"/>", "AttributeName[width] AttributeValue[\"10\"]"},
        {"<skin>", ""},
        {"<a b=\"x &amp; y\">", "AttributeName[b] AttributeValue[\"x &amp; y\"]"},
    };
    // The child contexts are scanned over the whole tag, brackets and element name included. These
    // must give no token, hence the empty result for "<skin>".
    for (const Case& c : cases)
        EXPECT_EQ(describe(scan(tag->children, QString::fromUtf8(c.tag))), QString::fromUtf8(c.tokens))
            << c.tag;
    const Context* value = tag->child(QStringLiteral("AttributeValue"));
    ASSERT_NE(value, nullptr);
    // The value is scanned with its quotes; the bare "&" before z must not count as an entity.
    EXPECT_EQ(describe(scan(value->children, QStringLiteral("\"x &amp; y & z\""))),
              QStringLiteral("Entity[&amp;]"));
}
