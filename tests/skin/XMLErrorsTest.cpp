#include "skin/XMLErrors.h"
#include "skin/SkinServices.h"

#include "support/ScriptedHost.h"
#include "support/TestFolders.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(XMLErrorsTest, FindingsInTheirOrder)
{
    struct Case
    {
        const char* text;
        QStringList expected;
    };
    const Case cases[] = {
        {"<skin version=\"8\" nbdecks=\"1\">\n</skin>", {"nbdecks cannot be smaller than 2, on line 1"}},
        // nbdecks without a quoted value counts as 0.
        {"<skin nbdecks=3>\n</skin>", {"nbdecks cannot be smaller than 2, on line 1"}},
        {"<skin nbdecks=\"2*2\">\n</skin>", {}},
        // A deck count in single quotes is read as in double quotes.
        {"<skin version='8' nbdecks='4'>\n</skin>", {}},
        {"<skin version='8' nbdecks='1'>\n</skin>", {"nbdecks cannot be smaller than 2, on line 1"}},
        // A tag that lost its ">" is reported once, on its first line, whether it was meant to
        // close itself or to be closed later.
        {"<skin>\n<size width=\"1\"\n</skin>", {"Missing < or > on line 2"}},
        {"<skin>\n<button a=\"1\"\n   b=\"2\"\n<pos/>\n</button>\n</skin>", {"Missing < or > on line 2"}},
        {"<skin>\n<pos x=\"1\" /\n</skin>", {"Missing < or > on line 2"}},
        {"<skin>\n<size width=\"1 />\n</skin>", {"Missing \" on line 2"}},
        {"<skin>\n<size a=\"1\" b=\"2\" />\n</skin>", {}},
        // A widgets element over several lines is exempt from the bracket count.
        {"<browser>\n<widgets font=\"A\"\ncolor=\"#000000\"\nsize=\"9\" />\n</browser>", {}},
        // One-line elements with their end tag.
        {"<skin>\n<tooltip>Play</tooltip>\n<tooltip text=\"x\">Play</tooltip>\n</skin>", {}},
        // Three unclosed start tags: innermost first.
        {"<a>\n<b>\n<c>",
         {"Missing close tag for c on line 3", "Missing close tag for b on line 2",
          "Missing close tag for a on line 1"}},
        // An end tag of an outer tag closes it: the tags opened inside it were never closed.
        {"<a>\n<b>\n</a>", {"Missing close tag for b on line 2"}},
        // An end tag that names no open tag was written for the innermost one.
        {"<skin>\n<button a=\"1\">\n</slider>\n</skin>",
         {"Close tag slider does not match button on line 3"}},
        // An end tag when nothing is open is ignored.
        {"</a>\n<b/>", {}},
        // Line findings come first, even when a tag finding names an earlier line.
        {"<a>\n<b x=\"1>\n</b>", {"Missing \" on line 2", "Missing close tag for a on line 1"}},
        // Declarations, document types and comments open nothing.
        {"<?xml version=\"1.0\"?>\n<!DOCTYPE skin>\n<!-- one-line -->\n<skin>\n</skin>", {}},
        {"<skin>\n<!-- a comment\n with <tags> and \" quotes\n-->\n</skin>", {}},
        {"<skin> <!-- open\n</skin> -->\n</skin>", {}},
        {"<skin>\n</skin >", {}},
        // A comment that never closes blanks nothing: its lines are checked as written.
        {"<skin>\n<!-- never closed\n<b x=\"1>\n</skin>",
         {"Missing < or > on line 2", "Missing \" on line 3", "Missing close tag for b on line 3"}},
        {"<skin>\n<!-- closed -->\n<!-- open\n</skin>", {"Missing < or > on line 3"}},
        {"<skin>\n<!-- a --> <!-- b\n</skin>", {"Missing < or > on line 2"}},
        // A tab separates the element name from its attributes, as a blank does.
        {"<skin>\n<button\taction=\"x\">\n</button>\n</skin>", {}},
        {"<skin>\n<button\taction=\"x\">\n</skin>", {"Missing close tag for button on line 2"}},
        // A start tag is read up to its ">" over as many lines as it takes.
        {"<skin a=\"1\"\n      b=\"2\">\n<button x=\"1\"\n  y=\"2\">\n<pos x=\"1\"\n  "
         "y=\"2\"/>\n</button>\n</skin>",
         {}},
        // Brackets and bare ampersands inside values, CDATA and single quotes are the text's own.
        {"<skin>\n<b t=\"a>b\" u=\"x<y\" v=\"R&B && co\"/>\n<t><![CDATA[ a < b > \"c ]]></t>\n<b "
         "x='1\"'/>\n</skin>",
         {}},
        // A bracket that belongs to no tag.
        {"<t>a < b</t>", {"Missing < or > on line 1"}},
        {"<t>a > b</t>\nb x=\"1\"/>",
         {"Missing < or > on line 1", "Missing < or > on line 2", "Text outside the root element on line 2"}},
        // A value that runs to the end of its line lost its quote.
        {"<skin>\n<b x='1/>\n</skin>", {"Missing ' on line 2"}},
        {"<skin>\n<b x=\"1\" y=\"2>\n</b>\n</skin>", {"Missing \" on line 2"}},
        {"<skin>\r\n<b>\r</b>\n</skin>", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XMLErrors::Check(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(XMLErrorsTest, WhatStandsOutsideTheRootIsReported)
{
    struct Case
    {
        const char* text;
        QStringList expected;
    };
    const Case cases[] = {
        // An element applied after the root's end tag, with its children reported once.
        {"<skin>\n</skin>\n<button action=\"play\">\n  <pos x=\"1\" y=\"2\"/>\n</button>",
         {"Element button outside the root element on line 3"}},
        {"<skin/>\n<pos x=\"1\"/>\n<size/>",
         {"Element pos outside the root element on line 2",
          "Element size outside the root element on line 3"}},
        // Text before the root's start and after its end.
        {"junk\n<skin>\n</skin>", {"Text outside the root element on line 1"}},
        {"<skin>\n</skin>\ntrailing words", {"Text outside the root element on line 3"}},
        // Declarations, comments, instructions, blanks and a byte-order mark are allowed there.
        {"\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- made by hand -->\n<!DOCTYPE skin>\n<skin>\n</skin>\n"
         "<!-- end -->\n  \t\n<?pi x?>\n",
         {}},
        // Text and elements inside the root are the skin's own.
        {"<skin>text<b/>more</skin>", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XMLErrors::Check(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(XMLErrorsTest, WellFormedSkinGivesTheConfirmationOnly)
{
    ScriptedHost host;
    ScopedHost scope(host);
    host.queueMessage(MessageAnswer::Action);
    int selected = -2;
    SkinServices::SelectEditorLine = [&selected](int line) { selected = line; };
    XMLErrors::Verify(TestFolders::readFile(TestFolders::dataFile("skin/real_skin.xml")));
    SkinServices::SelectEditorLine = nullptr;
    EXPECT_TRUE(XMLErrors::Error.isEmpty()) << XMLErrors::Error.join('\n').toStdString();
    EXPECT_EQ(selected, -2);
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.first().message, QStringLiteral("Verification done. No errors."));
}

TEST(XMLErrorsTest, FaultySkinSelectsTheFirstFindingsLine)
{
    ScriptedHost host;
    ScopedHost scope(host);
    host.queueMessage(MessageAnswer::Action);
    int selected = -2;
    SkinServices::SelectEditorLine = [&selected](int line) { selected = line; };
    XMLErrors::Verify(TestFolders::readFile(TestFolders::dataFile("skin/faulty_skin.xml")));
    SkinServices::SelectEditorLine = nullptr;
    const QStringList expected = {
        "nbdecks cannot be smaller than 2, on line 3",
        "Missing \" on line 6",
        "Missing < or > on line 9",
        "Missing close tag for button on line 5",
    };
    EXPECT_EQ(XMLErrors::Error, expected);
    EXPECT_EQ(selected, 2);
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.first().message, expected.join('\n'));
}

namespace {

QString publishedSkin()
{
    return TestFolders::readFile(TestFolders::dataFile("skin/published_skin.xml"));
}

} // namespace

TEST(XMLErrorsTest, PublishedSkinGivesNoFinding)
{
    const QString text = publishedSkin();
    ASSERT_TRUE(text.contains("\n      author=")) << "the fixture's root start tag is wrapped";
    EXPECT_EQ(XMLErrors::Check(text), QStringList());
}

TEST(XMLErrorsTest, OnePlantedErrorGivesExactlyThatFinding)
{
    struct Case
    {
        const char* what;
        const char* replaced;
        const char* by;
        const char* finding;
    };
    const Case cases[] = {
        {"unclosed tag", "            </button>\n    </panel>", "    </panel>",
         "Missing close tag for button on line 26"},
        {"close tag of another name", "    </slider>", "    </button>",
         "Close tag button does not match slider on line 40"},
        {"missing quote in a wrapped tag", "tooltip=\"Play & pause\">", "tooltip=\"Play & pause>",
         "Missing \" on line 18"},
        {"lost >", "<size width=\"30\" height=\"12\"/>", "<size width=\"30\" height=\"12\"/",
         "Missing < or > on line 13"},
        {"lost <", "<off x=\"1200\" y=\"40\"/>", "off x=\"1200\" y=\"40\"/>", "Missing < or > on line 14"},
        {"lost > of a wrapped start tag", "tooltip=\"Pitch && tempo\">", "tooltip=\"Pitch && tempo\"",
         "Missing < or > on line 34"},
        {"deck count", "nbdecks=\"4\"", "nbdecks=\"1\"", "nbdecks cannot be smaller than 2, on line 6"},
    };
    const QString text = publishedSkin();
    for (const Case& c : cases) {
        QString copy = text;
        ASSERT_EQ(copy.count(QString::fromUtf8(c.replaced)), 1) << c.what;
        copy.replace(QString::fromUtf8(c.replaced), QString::fromUtf8(c.by));
        EXPECT_EQ(XMLErrors::Check(copy), QStringList{QString::fromUtf8(c.finding)}) << c.what;
    }
}
