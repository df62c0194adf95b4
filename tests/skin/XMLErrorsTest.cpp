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
        // The broken line still opens a tag, which the end tag then finds unclosed.
        {"<skin>\n<size width=\"1\"\n</skin>",
         {"Missing < or > on line 2", "Missing close tag for size on line 2",
          "Missing close tag for skin on line 1"}},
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
        // A wrong end tag reports the innermost tag and is dropped itself.
        {"<a>\n<b>\n</a>", {"Missing close tag for b on line 2", "Missing close tag for a on line 1"}},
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
         {"Missing < or > on line 2", "Missing \" on line 3", "Missing close tag for b on line 3",
          "Missing close tag for skin on line 1"}},
        {"<skin>\n<!-- closed -->\n<!-- open\n</skin>", {"Missing < or > on line 3"}},
        {"<skin>\n<!-- a --> <!-- b\n</skin>", {"Missing < or > on line 2"}},
        // A tab separates the element name from its attributes, as a blank does.
        {"<skin>\n<button\taction=\"x\">\n</button>\n</skin>", {}},
        {"<skin>\n<button\taction=\"x\">\n</skin>",
         {"Missing close tag for button on line 2", "Missing close tag for skin on line 1"}},
        {"<skin>\r\n<b>\r</b>\n</skin>", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(XMLErrors::Check(QString::fromLatin1(c.text)), c.expected) << c.text;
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
        "Missing close tag for pos on line 9",
        "Missing close tag for textzone on line 8",
        "Missing close tag for pannel on line 4",
        "Missing close tag for skin on line 3",
    };
    EXPECT_EQ(XMLErrors::Error, expected);
    EXPECT_EQ(selected, 2);
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.first().message, expected.join('\n'));
}
