/*
 * Checks the element text reader against a skin fixture and against short texts kept in tables.
 * Read gives an optional node whose start, end and value positions index into the very text it was
 * given, so a test can prove a position by cutting the text there. Encode and Decode work on
 * single attribute values and are checked as a pair that must round-trip.
 */
#include "element/ElementText.h"

#include "support/TestFolders.h"

#include <gtest/gtest.h>

namespace {

QString textFixture()
{
    return TestFolders::readFile(TestFolders::dataFile(QStringLiteral("skin/published_skin.xml")));
}

} // namespace

TEST(ElementText, ReadsWrappedTagsCommentsAndBareAmpersandsOfAPublishedSkin)
{
    const QString text = textFixture();
    const int at = static_cast<int>(text.indexOf(QStringLiteral("<button action=\"[ACTION]\"")));
    const std::optional<ElementText::Node> button = ElementText::Read(text, at);
    // Stops the test here on failure, because every line below dereferences the optional.
    ASSERT_TRUE(button.has_value());
    EXPECT_EQ(button->name, QStringLiteral("button"));
    EXPECT_EQ(button->start, at);
    // The closing tag is nine characters long, so cutting from end - 9 shows that end is
    // exclusive: it lies just past the final ">".
    EXPECT_EQ(text.mid(button->end - 9, 9), QStringLiteral("</button>"));
    ASSERT_EQ(button->attributes.size(), 4u);
    EXPECT_EQ(button->attributes.at(2).value, QStringLiteral("cue_stop & goto_start"));
    // The attribute on the tag's second line.
    EXPECT_EQ(button->attributes.at(3).name, QStringLiteral("tooltip"));
    EXPECT_EQ(text.mid(button->attributes.at(3).valueStart, 12), QStringLiteral("Play & pause"));
    ASSERT_EQ(button->children.size(), 5u);
    const ElementText::Node& child = button->children.at(4);
    EXPECT_EQ(child.name, QStringLiteral("text"));
    EXPECT_TRUE(child.selfClosing());
    EXPECT_EQ(child.attribute(QStringLiteral("ACTION"))->value, QStringLiteral("[TEXTACTION]"));

    // The whole skin: the byte-order mark, the declaration and the comment before the root.
    const std::optional<ElementText::Node> skin = ElementText::Read(text);
    ASSERT_TRUE(skin.has_value());
    EXPECT_EQ(skin->name, QStringLiteral("skin"));
    EXPECT_EQ(skin->attribute(QStringLiteral("author"))->value, QStringLiteral("DJ Tom && Jerry"));
    EXPECT_EQ(skin->children.size(), 11u);
    EXPECT_EQ(skin->children.at(0).text(), QStringLiteral("R&B Studio & friends"));

    const int zone = static_cast<int>(text.indexOf(QStringLiteral("<textzone")));
    EXPECT_EQ(ElementText::Read(text, zone)->attributes.at(0).value,
              QStringLiteral("get_artist & get_title"));
}

TEST(ElementText, RefusesWhatIsNoWholeElement)
{
    // The accepted rows show what is tolerated: unquoted values, blanks around "=", a comment or
    // instruction before the root. A tag inside a comment or CDATA section opens no child, so it
    // needs no end tag; the same tag written bare does, and the element is refused.
    const struct
    {
        const char* text;
        bool whole;
    } cases[] = {
        {"<a x=\"1\"/>", true},
        {"<a x='1' y = \"2\" >t</a >", true},
        {"<a x=1/>", true},
        {"  <!-- c --> <?pi?> <a><!-- <b> --></a>", true},
        {"<a><![CDATA[<b>]]></a>", true},
        {"<a>", false},
        {"<a x=\"1/>", false},
        {"<a></b>", false},
        {"<a><b></a>", false},
        {"<a x>", false},
        {"<a X=\"3\" x=/>", false},
        {"<a / >", false},
        // A quote inside a value written without quotes: where it ends cannot be told.
        {"<a w=ab\"1\" h=\"2\"/>", false},
        {"<a w=a'b/>", false},
        {"text only", false},
        {"</a>", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ElementText::Read(QString::fromUtf8(c.text)).has_value(), c.whole) << c.text;
    // Nesting deeper than any skin is refused, not followed down the stack.
    EXPECT_FALSE(ElementText::Read(QStringLiteral("<a>").repeated(100000)).has_value());
}

TEST(ElementText, DecodesAndEncodesValuesTheWayTheSkinReaderDoes)
{
    // What forms no valid reference comes back as written: a lone ampersand, one without its
    // semicolon, the number 0, and FFFFFF, which is above Unicode's last code point 10FFFF.
    // Decimal 38 gives "&" and hexadecimal 41 gives "A".
    const struct
    {
        const char* raw;
        const char* value;
    } cases[] = {
        {"a & b", "a & b"},
        {"a && b", "a && b"},
        {"R&amp;B", "R&B"},
        {"&lt;&gt;&quot;&apos;", "<>\"'"},
        {"&#38;&#x41;", "&A"},
        {"&#0;", "&#0;"},
        {"&#xFFFFFF;", "&#xFFFFFF;"},
        {"&", "&"},
        {"&amp", "&amp"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ElementText::Decode(QString::fromUtf8(c.raw)), QString::fromUtf8(c.value)) << c.raw;

    // Two values look like references themselves. Encode has to escape their ampersand, or Decode
    // would shorten them to a plain "&".
    for (const char* value : {"a & b", "a && b", "x=\"1\"", "it's", "<b>", "&amp;", "&#38;", "R&B"}) {
        const QString v = QString::fromUtf8(value);
        for (const QChar quote : {QLatin1Char('"'), QLatin1Char('\'')}) {
            const QString raw = ElementText::Encode(v, quote);
            // A raw value that held its own delimiter would end the attribute early.
            EXPECT_FALSE(raw.contains(quote)) << value;
            EXPECT_EQ(ElementText::Decode(raw), v) << value;
        }
    }
    // The editor shows a bare ampersand; an author who wrote "&amp;" keeps that form.
    EXPECT_EQ(ElementText::Encode(QStringLiteral("a & b"), QLatin1Char('"')), QStringLiteral("a & b"));
    EXPECT_EQ(ElementText::Encode(QStringLiteral("a & b"), QLatin1Char('"'), true),
              QStringLiteral("a &amp; b"));
}
