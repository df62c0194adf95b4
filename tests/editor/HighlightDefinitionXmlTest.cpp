/*
 * Checks reading a definition from XML and writing it back. A sample that uses the whole format is
 * loaded, written and loaded again, and the two definitions are compared through plain-value
 * copies of their context trees. Further tests feed small fragments to fix the rules for roots,
 * versions, flags, colours and indents, what the writer leaves out, and the exact layout. The last
 * one repeats the round trip through a file in a temporary folder.
 */
#include "HighlightCheck.h"

#include "editor/HighlightContext.h"
#include "editor/HighlightDefinition.h"
#include "editor/SymbolsDefinition.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// A definition using every element and attribute of the format.
const char* const FullDefinition = R"(<?xml version="1.0" encoding="UTF-8"?>
<highlightDefinition version="1.2">
  <name>Skin XML</name>
  <blockStartMarker indent="1">^\s*&lt;\w</blockStartMarker>
  <blockEndMarker>^\s*&lt;/</blockEndMarker>
  <lineContinuationMarker indent="2">\\$</lineContinuationMarker>
  <symbols>
    <symbol type="element"><entryRegEx>&lt;\w+</entryRegEx></symbol>
    <symbol type="empty"/>
  </symbols>
  <placeholders highlightColor="#FF00FF" backgroundColor="#E0E0FF" italic="true">&lt;#(\w+)#&gt;</placeholders>
  <contexts defaultColor="#101010" caseSensitive="yes">
    <highlightContext name="Comment" highlightColor="#8000" backgroundColor="#FFFFE0" italic="true">
      <startRegEx>&lt;!--</startRegEx>
      <endRegEx>--&gt;</endRegEx>
    </highlightContext>
    <highlightContext name="Words" highlightColor="#FF" bold="true" underline="true">
      <keywords><string>skin</string><!-- a note --><string>button</string></keywords>
      <regExes><string>x+</string></regExes>
      <highlightContext name="Deeper" highlightColor="#1">
        <entryRegEx>&amp;\w+;</entryRegEx>
        <highlightContext name="Deepest" highlightColor="#2"><entryRegEx>z</entryRegEx></highlightContext>
      </highlightContext>
    </highlightContext>
  </contexts>
</highlightDefinition>
)";

// A plain-value copy of a context, nested ones included, so that two trees held by pointer can be
// compared by content.
struct ContextShape
{
    QString name, color, background, start, end, entry;
    bool bold, italic, underline, caseSensitive;
    QStringList keywords, regexes;
    std::vector<ContextShape> children;
    // Compares every member and, through children, the whole subtree, with the order of keywords
    // and nested contexts counting. A member added here is only checked once shape() fills it as
    // well.
    bool operator==(const ContextShape&) const = default;
};

// Copies a context and then calls itself for the nested ones, so the depth follows the nesting of
// the definition.
ContextShape shape(const HighlightContext& c)
{
    // The values are matched to the members by position. Several neighbours share a type, so a
    // swapped pair would still compile; keep this order equal to the declaration. Colours go in as
    // QColor names, so "#FF" and "#0000FF" count as equal.
    ContextShape s{c.Name(),
                   c.HighlightColor().name(),
                   c.HasBackgroundColor() ? c.BackgroundColor().name() : QString(),
                   c.StartRegEx(),
                   c.EndRegEx(),
                   c.EntryRegEx(),
                   c.Bold(),
                   c.Italic(),
                   c.Underline(),
                   c.scannerCaseSensitive(),
                   c.keywordList(),
                   c.regExList(),
                   {}};
    // The placeholder context also appears in the list of a context that uses it. It is skipped
    // here because it belongs to the definition and is compared there once.
    for (const auto& sub : c.Contexts())
        if (!sub->isPlaceholder)
            s.children.push_back(shape(*sub));
    return s;
}

// A failed ASSERT leaves only this helper, and the calling test carries on. The size checks are
// ASSERTs because the loops after them index both lists with the same i.
void expectSameDefinition(const HighlightDefinition& a, const HighlightDefinition& b)
{
    EXPECT_EQ(a.Name(), b.Name());
    EXPECT_EQ(a.DefaultColor(), b.DefaultColor());
    EXPECT_EQ(a.CaseSensitive(), b.CaseSensitive());
    ASSERT_EQ(a.BlockStartMarkers().size(), b.BlockStartMarkers().size());
    for (size_t i = 0; i < a.BlockStartMarkers().size(); ++i) {
        EXPECT_EQ(a.BlockStartMarkers()[i].pattern, b.BlockStartMarkers()[i].pattern);
        EXPECT_EQ(a.BlockStartMarkers()[i].indent, b.BlockStartMarkers()[i].indent);
    }
    EXPECT_EQ(a.BlockEndMarkers().size(), b.BlockEndMarkers().size());
    EXPECT_EQ(a.LineContinuationIndent(), b.LineContinuationIndent());
    ASSERT_EQ(a.SymbolDefinitions().size(), b.SymbolDefinitions().size());
    for (size_t i = 0; i < a.SymbolDefinitions().size(); ++i) {
        EXPECT_EQ(a.SymbolDefinitions()[i]->Type(), b.SymbolDefinitions()[i]->Type());
        EXPECT_EQ(a.SymbolDefinitions()[i]->EntryRegex(), b.SymbolDefinitions()[i]->EntryRegex());
    }
    // Requires both sides to have a placeholder context or both to lack one, so the null check on
    // a below also covers b.
    ASSERT_EQ(a.PlaceholderContext() != nullptr, b.PlaceholderContext() != nullptr);
    if (a.PlaceholderContext()) {
        EXPECT_TRUE(shape(*a.PlaceholderContext()) == shape(*b.PlaceholderContext()));
    }
    // Top-level contexts are compared as one list, so their order matters too. Placeholder
    // contexts are left out, having been compared above.
    std::vector<ContextShape> ca, cb;
    for (const auto& c : a.Contexts())
        if (!c->isPlaceholder)
            ca.push_back(shape(*c));
    for (const auto& c : b.Contexts())
        if (!c->isPlaceholder)
            cb.push_back(shape(*c));
    EXPECT_TRUE(ca == cb);
}

} // namespace

TEST(HighlightDefinitionXml, ReadsEveryPart)
{
    HighlightDefinition d;
    ASSERT_TRUE(d.LoadFromXml(QString::fromUtf8(FullDefinition)));
    EXPECT_EQ(d.Name(), QStringLiteral("Skin XML"));
    EXPECT_EQ(d.DefaultColor(), QColor(0x10, 0x10, 0x10));
    EXPECT_TRUE(d.CaseSensitive());
    // The pattern allows leading blanks, and the answer is the marker's indent of 1, not the
    // position of the match.
    EXPECT_EQ(d.IsBlockStart(QStringLiteral("  <a")), 1);
    EXPECT_EQ(d.LineContinuationIndent(), 2);
    ASSERT_EQ(d.SymbolDefinitions().size(), 2u);
    // A symbol element without an entry pattern is kept, not dropped.
    EXPECT_EQ(d.SymbolDefinitions()[1]->Type(), QStringLiteral("empty"));
    ASSERT_TRUE(d.PlaceholderContext());
    EXPECT_EQ(d.PlaceholderContext()->Name(), QStringLiteral("Placeholders"));
    EXPECT_TRUE(d.PlaceholderContext()->isPlaceholder);
    EXPECT_EQ(d.PlaceholderContext()->BackgroundColor(), QColor(0xE0, 0xE0, 0xFF));
    const auto contexts = d.Contexts();
    ASSERT_EQ(contexts.size(), 3u); // the placeholder context, Comment and Words
    const HighlightContext& words = *contexts[2];
    // The list keeps document order, and the XML comment between the two strings adds no entry.
    EXPECT_EQ(words.keywordList(), (QStringList{QStringLiteral("skin"), QStringLiteral("button")}));
    // A short colour is read as a hexadecimal number, not padded on the right: "#FF" is 0x0000FF,
    // which is blue.
    EXPECT_EQ(words.HighlightColor(), QColor(0, 0, 0xFF));
    EXPECT_TRUE(words.Bold() && words.Underline() && !words.Italic());
    // Nested contexts take the case sensitivity of the "contexts" element.
    ASSERT_EQ(words.Contexts().size(), 2u); // Deeper and the placeholder context
    EXPECT_TRUE(words.Contexts()[0]->scannerCaseSensitive());
    EXPECT_EQ(words.Contexts()[0]->Contexts()[0]->Name(), QStringLiteral("Deepest"));
    // The definition's own keyword list comes out sorted, unlike the list of the single context
    // checked above, where "skin" comes first.
    EXPECT_EQ(d.Keywords(), (QStringList{QStringLiteral("button"), QStringLiteral("skin")}));
}

TEST(HighlightDefinitionXml, WritingAndReadingBackGivesAnEqualDefinition)
{
    HighlightDefinition original;
    ASSERT_TRUE(original.LoadFromXml(QString::fromUtf8(FullDefinition)));
    const QString written = original.ToXML();
    HighlightDefinition reread;
    ASSERT_TRUE(reread.LoadFromXml(written)) << written.toStdString();
    expectSameDefinition(original, reread);
    // Writing the reread definition must give the same text, so saving a file again and again does
    // not make it drift.
    EXPECT_EQ(reread.ToXML(), written);
    // Colours are written without leading zeros: 0x008000 becomes "#8000", which reads back as the
    // same number.
    EXPECT_TRUE(written.contains(QStringLiteral("highlightColor=\"#8000\""))) << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("highlightColor=\"#FF\" bold=\"true\" underline=\"true\"")));
    // A flag that is off is left out altogether, and reading takes an absent flag as off. Case
    // sensitivity differs: it is written either way, as "yes" or "no".
    EXPECT_FALSE(written.contains(QStringLiteral("\"false\"")));
    EXPECT_TRUE(written.contains(QStringLiteral("caseSensitive=\"yes\"")));
}

// The writer writes an empty element for an empty text; the reader reads it back as the
// empty text, so every file the writer produces loads again.
TEST(HighlightDefinitionXml, EmptyTextsReadBack)
{
    HighlightDefinition d;
    ASSERT_TRUE(d.LoadFromXml(QStringLiteral("<highlightDefinition><name>x</name></highlightDefinition>")));
    d.setName(QString());
    const QString written = d.ToXML();
    EXPECT_TRUE(written.contains(QStringLiteral("<name/>")));
    HighlightDefinition reread;
    // A name is set beforehand so that the check shows the empty element replacing it; with a
    // fresh definition the test would pass even if the reader skipped the element.
    reread.setName(QStringLiteral("before"));
    ASSERT_TRUE(reread.LoadFromXml(written));
    EXPECT_EQ(reread.Name(), QString());

    HighlightDefinition empties;
    ASSERT_TRUE(empties.LoadFromXml(QStringLiteral("<highlightDefinition><contexts><highlightContext "
                                                   "name=\"a\"><entryRegEx/><keywords><string/></keywords>"
                                                   "</highlightContext></contexts></highlightDefinition>")));
    // An empty string element adds no keyword, not an empty one.
    EXPECT_TRUE(empties.Contexts().at(0)->keywordList().isEmpty());
}

// The exact layout: one element a line, a tab per level, closing tags of containers on their
// own line, also for an empty "symbols".
TEST(HighlightDefinitionXml, WrittenLayout)
{
    HighlightDefinition d;
    ASSERT_TRUE(d.LoadFromXml(QStringLiteral(
        "<highlightDefinition><name>N</name><contexts defaultColor=\"#FF\"><highlightContext name=\"A\" "
        "highlightColor=\"#8000\"><entryRegEx>a&amp;b</entryRegEx><keywords><string>k</string></keywords>"
        "</highlightContext></contexts></highlightDefinition>")));
    // Absent parts such as the end pattern leave no element, while caseSensitive is written as
    // "no" although the input lacks it. The ampersand read from "a&amp;b" is escaped again. No
    // line end follows the closing root tag.
    EXPECT_EQ(d.ToXML(), QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                        "<highlightDefinition version=\"1.2\">\n"
                                        "\t<name>N</name>\n"
                                        "\t<symbols>\n"
                                        "\t</symbols>\n"
                                        "\t<contexts defaultColor=\"#FF\" caseSensitive=\"no\">\n"
                                        "\t\t<highlightContext name=\"A\" highlightColor=\"#8000\">\n"
                                        "\t\t\t<entryRegEx>a&amp;b</entryRegEx>\n"
                                        "\t\t\t<keywords>\n"
                                        "\t\t\t\t<string>k</string>\n"
                                        "\t\t\t</keywords>\n"
                                        "\t\t</highlightContext>\n"
                                        "\t</contexts>\n"
                                        "</highlightDefinition>"));
}

TEST(HighlightDefinitionXml, RootAndVersion)
{
    struct Case
    {
        const char* text;
        bool loads;
    };
    // The root name is accepted in any letter case, and only an XML declaration may stand before
    // it; a comment or processing instruction there fails the load. The version results fit a
    // leading number of at most 1.2: "1.2.9" counts as 1.2 and "abc" as no number, while "1.25"
    // and "2" are too high. The unclosed root and the bare & are not well-formed XML.
    const Case cases[] = {
        {"<HIGHLIGHTDEFINITION/>", true},
        {"<?xml version=\"1.0\"?><highlightDefinition/>", true},
        {"<highlightDefinitions/>", false},
        {"<!-- first --><highlightDefinition/>", false},
        {"<?pi x?><highlightDefinition/>", false},
        {"<highlightDefinition>", false},
        {"", false},
        {"<highlightDefinition version=\"1.2\"/>", true},
        {"<highlightDefinition version=\"1.0\"/>", true},
        {"<highlightDefinition version=\"1.2.9\"/>", true},
        {"<highlightDefinition version=\"abc\"/>", true},
        {"<highlightDefinition version=\"\"/>", true},
        {"<highlightDefinition version=\"1.25\"/>", false},
        {"<highlightDefinition version=\"2\"/>", false},
        {"<highlightDefinition><name>a & b</name></highlightDefinition>", false},
    };
    for (const Case& c : cases) {
        // A new definition for each row keeps one load from affecting the next; the text printed
        // on failure names the row.
        HighlightDefinition d;
        EXPECT_EQ(d.LoadFromXml(QString::fromUtf8(c.text)), c.loads) << c.text;
    }
}

TEST(HighlightDefinitionXml, ValueRules)
{
    EXPECT_EQ(HighlightDefinition::bool2YN(true), QStringLiteral("yes"));
    EXPECT_EQ(HighlightDefinition::bool2YN(false), QStringLiteral("no"));
    struct Flag
    {
        const char* value;
        bool yes;
        bool flag;
    };
    // The same text is tried as a yes/no attribute and as a true/false one. The two vocabularies
    // do not mix: "yes" leaves bold off, "true" leaves case sensitivity off, and "1" turns on
    // neither.
    const Flag flags[] = {{"yes", true, false},  {"Yes", true, false},  {"no", false, false},
                          {"true", false, true}, {"TRUE", false, true}, {"1", false, false}};
    for (const Flag& f : flags) {
        EXPECT_EQ(HighlightDefinition::YN2Bool(QString::fromLatin1(f.value)), f.yes) << f.value;
        // One arg() call fills both places, because it replaces each occurrence of %1.
        auto d =
            definitionFrom(QStringLiteral("<contexts caseSensitive=\"%1\"><highlightContext bold=\"%1\"/>"
                                          "</contexts>")
                               .arg(QString::fromLatin1(f.value)));
        ASSERT_TRUE(d);
        EXPECT_EQ(d->CaseSensitive(), f.yes) << f.value;
        EXPECT_EQ(d->Contexts().at(0)->Bold(), f.flag) << f.value;
    }

    struct Colour
    {
        const char* text;
        QRgb rgb;
    };
    // The # is optional and digits are read up to the first that is not hexadecimal, so "#12zz" is
    // 0x12. Of a longer number the low 24 bits remain: "#1234567" gives 0x234567.
    const Colour colours[] = {
        {"#00FF00", 0x00FF00}, {"00FF00", 0x00FF00}, {"#ff00", 0x00FF00},   {"#FF0000", 0xFF0000}, {"", 0},
        {"#8000", 0x008000},   {"#12zz", 0x12},      {"#1234567", 0x234567}};
    for (const Colour& c : colours) {
        auto d = definitionFrom(
            QStringLiteral("<contexts defaultColor=\"%1\"><highlightContext highlightColor=\"%1\" "
                           "backgroundColor=\"%1\"/></contexts>")
                .arg(QString::fromLatin1(c.text)));
        ASSERT_TRUE(d);
        // rgb() carries the alpha value in its top byte, so it is masked off before comparing with
        // the table.
        EXPECT_EQ(d->DefaultColor().rgb() & 0xFFFFFFu, c.rgb) << c.text;
        const HighlightContext& context = *d->Contexts().at(0);
        EXPECT_EQ(context.HighlightColor().rgb() & 0xFFFFFFu, c.rgb) << c.text;
        // A background value of 0 stands for no background, so a black background cannot be
        // expressed; here only the empty text gives 0.
        EXPECT_EQ(context.HasBackgroundColor(), c.rgb != 0) << c.text;
    }

    // Absent attributes: black text, black default colour, not case-sensitive.
    auto bare = definitionFrom(QStringLiteral("<placeholders>p</placeholders><contexts><highlightContext/>"
                                              "</contexts>"));
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->DefaultColor(), QColor(0, 0, 0));
    EXPECT_FALSE(bare->CaseSensitive());
    // Index 1, because the placeholder context, read first, takes index 0.
    EXPECT_FALSE(bare->Contexts().at(1)->Bold());
    EXPECT_FALSE(bare->ToXML().contains(QStringLiteral("backgroundColor")));

    // Indents: the leading number, written as a whole number.
    auto indents = definitionFrom(QStringLiteral("<blockStartMarker indent=\"2.6x\">a</blockStartMarker>"));
    ASSERT_TRUE(indents);
    // The fraction is kept in memory and rounded only on writing: 2.6 becomes 3, where cutting it
    // off would give 2.
    EXPECT_EQ(indents->BlockStartMarkers().at(0).indent, 2.6);
    EXPECT_TRUE(
        indents->ToXML().contains(QStringLiteral("<blockStartMarker indent=\"3\">a</blockStartMarker>")));
}

TEST(HighlightDefinitionXml, WhatIsNotWrittenBack)
{
    // Two placeholder elements: both contexts are listed, the second is the placeholder
    // context and is the only one written.
    auto two =
        definitionFrom(QStringLiteral("<placeholders>one</placeholders><placeholders>two</placeholders>"));
    ASSERT_TRUE(two);
    // The whitespace context that each definition starts with, plus one context for each
    // placeholders element.
    EXPECT_EQ(two->allContexts().size(), 3u);
    EXPECT_EQ(two->PlaceholderContext()->EntryRegEx(), QStringLiteral("two"));
    EXPECT_EQ(two->ToXML().count(QStringLiteral("<placeholders")), 1);
    EXPECT_TRUE(two->ToXML().contains(QStringLiteral(">two</placeholders>")));

    // Placeholders after the contexts: the contexts read before have none.
    auto late = definitionFrom(QStringLiteral("<contexts><highlightContext name=\"a\"/></contexts>"
                                              "<placeholders>p</placeholders>"));
    ASSERT_TRUE(late);
    // Contexts pick up the placeholder context while they are being read, so the order of elements
    // in the file matters.
    EXPECT_EQ(late->Contexts().at(0)->PlaceholderContextDef(), nullptr);

    // A block end without a block start stays but is not written; nor are whitespace contexts
    // in any letter case, at the top or nested; unknown elements and attributes are ignored.
    auto rest = definitionFrom(
        QStringLiteral("<blockEndMarker>e</blockEndMarker><unknown/><contexts other=\"1\"><highlightContext "
                       "name=\"FieldWhitespace\"/><!-- c --><highlightContext name=\"x\"><highlightContext "
                       "name=\"FIELDWHITESPACE\"/><foo/></highlightContext></contexts>"));
    ASSERT_TRUE(rest);
    // The marker still works for matching although it is missing from the written text, so saving
    // and loading this definition would change its behaviour.
    EXPECT_TRUE(rest->IsBlockEnd(QStringLiteral("e")));
    const QString written = rest->ToXML();
    EXPECT_FALSE(written.contains(QStringLiteral("blockEndMarker")));
    EXPECT_FALSE(written.contains(QStringLiteral("hitespace"), Qt::CaseInsensitive));
    // Only "x" remains. Closing tags are not counted, since a slash follows their opening bracket.
    EXPECT_EQ(written.count(QStringLiteral("<highlightContext")), 1);
}

TEST(HighlightDefinitionXml, Files)
{
    // The folder and what the test writes into it are removed when dir goes out of scope.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    HighlightDefinition d;
    ASSERT_TRUE(d.LoadFromXml(QString::fromUtf8(FullDefinition)));
    const QString path = dir.filePath(QStringLiteral("def.xml"));
    // An empty path is refused with false, for saving here and for loading further down.
    EXPECT_FALSE(d.SaveAsXml(QString()));
    ASSERT_TRUE(d.SaveAsXml(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is opened without text translation, so converted line ends would show up as a
    // difference.
    EXPECT_EQ(QString::fromUtf8(file.readAll()), d.ToXML());
    HighlightDefinition reread;
    ASSERT_TRUE(reread.LoadFromXmlFile(path));
    expectSameDefinition(d, reread);

    EXPECT_FALSE(HighlightDefinition().LoadFromXmlFile(QString()));
    EXPECT_FALSE(HighlightDefinition().LoadFromXmlFile(dir.filePath(QStringLiteral("missing.xml"))));
    // Saving does not create missing folders; it reports failure.
    EXPECT_FALSE(d.SaveAsXml(dir.filePath(QStringLiteral("no/such/folder/def.xml"))));
}
