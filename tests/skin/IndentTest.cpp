#include "skin/Indent.h"

#include "support/TestFolders.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

class IndentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mSaved = Indent::indentation;
        Indent::indentation = QStringLiteral("  ");
    }
    void TearDown() override { Indent::indentation = mSaved; }

private:
    QString mSaved;
};

} // namespace

TEST_F(IndentTest, IndentsByNesting)
{
    struct Case
    {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"<button action=\"play\">\n<size width=\"1\" />\n<pos x=\"1\" />\n</button>",
         "<button action=\"play\">\n  <size width=\"1\" />\n  <pos x=\"1\" />\n</button>"},
        {"<pannel id=\"a\">\n<button action=\"play\">\n<size width=\"1\" />\n</button>\n</pannel>",
         "<pannel id=\"a\">\n  <button action=\"play\">\n    <size width=\"1\" />\n  </button>\n</pannel>"},
        // The root skin element indents nothing.
        {"<skin version=\"8\">\n<logo>\n<pos x=\"1\" />\n</logo>\n</skin>",
         "<skin version=\"8\">\n<logo>\n  <pos x=\"1\" />\n</logo>\n</skin>"},
        // A missing end tag indents to the end of the text.
        {"<button>\n<size />\n<pos />", "<button>\n  <size />\n  <pos />"},
        // The end tag is found by name: the inner end tag stops the outer element.
        {"<a>\n<a>\n<b/>\n</a>\n<c/>\n</a>", "<a>\n  <a>\n    <b/>\n</a>\n<c/>\n</a>"},
        // Multi-line start tags, one-line elements, self-closing tags, comments and the
        // declaration indent nothing.
        {"<button x=\"1\"\ny=\"2\">\n<size />\n</button>", "<button x=\"1\"\ny=\"2\">\n<size />\n</button>"},
        {"<tooltip>Play</tooltip>\n<size />\n<!-- note -->\n<?xml version=\"1.0\"?>\n<x/>",
         "<tooltip>Play</tooltip>\n<size />\n<!-- note -->\n<?xml version=\"1.0\"?>\n<x/>"},
        // Existing indentation and trailing white space go first.
        {"    <button>  \n\t\t<size />\n      </button>", "<button>\n  <size />\n</button>"},
        // Blank lines: indentation only inside an element, empty outside.
        {"<button>\n\n</button>\n   \n", "<button>\n  \n</button>\n\n"},
        // Every line end becomes the platform's; a final one stays.
        {"<button>\r\n<size />\r</button>\n", "<button>\n  <size />\n</button>\n"},
        // An end tag with a blank before ">" is not recognised.
        {"<button>\n<size />\n</button >\n<x/>", "<button>\n  <size />\n  </button >\n  <x/>"},
        {"<Button>\n<size />\n</BUTTON>", "<Button>\n  <size />\n</BUTTON>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Indent::FixIndention(QString::fromLatin1(c.text)), QString::fromLatin1(c.expected))
            << c.text;
}

TEST_F(IndentTest, ReindentingIsStable)
{
    const QString skin = TestFolders::readFile(TestFolders::dataFile("skin/flat_skin.xml"));
    const QString expected = TestFolders::readFile(TestFolders::dataFile("skin/flat_skin_indented.xml"));
    ASSERT_FALSE(skin.isEmpty());
    const QString once = Indent::FixIndention(skin);
    EXPECT_EQ(once, expected);
    EXPECT_EQ(Indent::FixIndention(once), once);
}

TEST_F(IndentTest, StepRoutinesGiveTheSameLayout)
{
    const QString skin = TestFolders::readFile(TestFolders::dataFile("skin/flat_skin.xml"));
    const QString fixed = Indent::FixIndention(skin);
    EXPECT_EQ(Indent::lines.join('\n'), fixed);

    QString text = skin;
    Indent::LoadLines(text);
    Indent::DeIndent(text);
    Indent::LoadLines(text);
    Indent::Indent();
    Indent::SaveLines(text);
    EXPECT_EQ(text, fixed);
}
