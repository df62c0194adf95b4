#include "element/EditedElement.h"

#include <gtest/gtest.h>

namespace {

const char* const kText = "<skin>\n"
                          "    <group name=\"bpm\" x=\"+400\" y=\"+20\">\n"
                          "        <button action=\"pitch_reset\">\n"
                          "            <pos x=\"+30\" y=\"+15\"/>\n"
                          "            <size width=\"97\" height=\"50\"/>\n"
                          "            <off x=\"0\" y=\"950\"/>\n"
                          "        </button>\n"
                          "        <button action=\"play\" x=\"+100\"/>\n"
                          "    </group>\n"
                          "    <panel class=\"top\" name=\"selfclosing\"\n"
                          "           x=\"10\" y=\"120+80\"\n"
                          "           width=\"100\" height=\"20\"/>\n"
                          "    <led x=\"+0\" y=\"+[DHEIGHT]*11/12\" width=\"5\" height=\"[DHEIGHT]/12+1\">\n"
                          "        <off x=\"100\" y=\"600\"/>\n"
                          "    </led>\n"
                          "    <!-- a note -->\n"
                          "</skin>\n";

// The selection from the line that holds first to the end of the line that holds last.
QPair<int, int> lines(const QString& text, const char* first, const char* last)
{
    const int from =
        static_cast<int>(text.lastIndexOf(QLatin1Char('\n'), text.indexOf(QLatin1String(first)))) + 1;
    const int lastAt = static_cast<int>(text.indexOf(QLatin1String(last), from));
    const int to = static_cast<int>(text.indexOf(QLatin1Char('\n'), lastAt)) + 1;
    return {from, to};
}

} // namespace

// Only a selection that is exactly one whole element, blanks around it aside, makes the element
// being edited: part of one, a few of its children or two elements make none. Read where it
// stands in the whole text, an element's own part (a button's pos, a led's state) makes none
// either.
TEST(EditedElementTest, OnlyOneWholeElementIsEdited)
{
    const QString text = QLatin1String(kText);
    const struct
    {
        const char* first;
        const char* last;
        const char* name;   // none: no element is edited
        bool stands = true; // where it stands in the text, it is an element of its own
    } cases[] = {
        {"<button action=\"pitch_reset\"", "</button>", "button"},
        {"<group name", "</group>", "group"},
        {"<button action=\"play\"", "<button action=\"play\"", "button"},
        {"<panel class", "width=\"100\"", "panel"},
        {"<led x", "</led>", "led"},
        {"<pos x=\"+30\"", "<pos x=\"+30\"", "pos", false},
        {"<off x=\"100\"", "<off x=\"100\"", "off", false},
        // An element's three child lines.
        {"<pos x=\"+30\"", "<off x=\"0\" y=\"950\"", nullptr},
        // Its start tag and children without the end tag.
        {"<button action=\"pitch_reset\"", "<off x=\"0\" y=\"950\"", nullptr},
        // Two elements.
        {"<button action=\"pitch_reset\"", "<button action=\"play\"", nullptr},
        // Half of a start tag over several lines.
        {"<panel class", "x=\"10\"", nullptr},
        // An end tag and what follows.
        {"</button>", "<button action=\"play\"", nullptr},
        // A comment.
        {"<!-- a note", "<!-- a note", nullptr},
        // An element's end and the next one.
        {"</group>", "width=\"100\"", nullptr},
    };
    for (const auto& c : cases) {
        const auto [from, to] = lines(text, c.first, c.last);
        const std::optional<EditedElement> element =
            EditedElement::FromSelection(text.mid(from, to - from), from);
        SCOPED_TRACE(text.mid(from, to - from).toStdString());
        const std::optional<EditedElement> standing = EditedElement::InText(text, from, to - from);
        EXPECT_EQ(standing.has_value(), c.name && c.stands);
        if (standing && element) {
            EXPECT_EQ(standing->start(), element->start());
            EXPECT_EQ(standing->end(), element->end());
        }
        if (!c.name) {
            EXPECT_FALSE(element.has_value());
            continue;
        }
        ASSERT_TRUE(element.has_value());
        EXPECT_EQ(element->name().toStdString(), c.name);
        // Its span starts at its "<" and ends just past it; the text there is the element's.
        EXPECT_EQ(text.at(element->start()), QLatin1Char('<'));
        EXPECT_EQ(text.mid(element->start(), element->end() - element->start()), element->text());
        EXPECT_TRUE(element->text().endsWith(QLatin1Char('>')));
        EXPECT_TRUE(element->standsIn(text));
        EXPECT_FALSE(element->standsIn(QLatin1Char(' ') + text));
    }
    // A start tag whose width runs into a quoted value without quotes of its own is no element
    // whose place could be read.
    EXPECT_FALSE(EditedElement::FromSelection(QString::fromUtf8("<panel class=\"top\"\n       x=\"10\" "
                                                                "y=\"120+80\"\n       width=\xef\xbf\xbd"
                                                                "\"049\" height=\"20\"/>\n"),
                                              0)
                     .has_value());
    // Nothing selected is no element.
    EXPECT_FALSE(EditedElement::FromSelection(QString(), 0).has_value());
    EXPECT_FALSE(EditedElement::FromSelection(QStringLiteral("   "), 0).has_value());
}

// An element's place is its own: its pos and size, else its start tag's numbers, never a child
// element's.
TEST(EditedElementTest, AnElementsPlaceIsItsOwn)
{
    const QString text = QLatin1String(kText);
    const struct
    {
        const char* first;
        const char* last;
        const char* x;
        const char* y;
        const char* width;
        const char* height;
    } cases[] = {
        {"<button action=\"pitch_reset\"", "</button>", "+30", "+15", "97", "50"},
        // A group's place is its start tag's, not its first child's.
        {"<group name", "</group>", "+400", "+20", nullptr, nullptr},
        {"<button action=\"play\"", "<button action=\"play\"", "+100", nullptr, nullptr, nullptr},
        {"<panel class", "width=\"100\"", "10", "120+80", "100", "20"},
        {"<led x", "</led>", "+0", "+[DHEIGHT]*11/12", "5", "[DHEIGHT]/12+1"},
    };
    for (const auto& c : cases) {
        const auto [from, to] = lines(text, c.first, c.last);
        const std::optional<EditedElement> element =
            EditedElement::FromSelection(text.mid(from, to - from), from);
        ASSERT_TRUE(element.has_value()) << c.first;
        const EditedElement::Place place = element->ownPlace();
        const auto same = [](const std::optional<QString>& value, const char* wanted) {
            return wanted ? value == QLatin1String(wanted) : !value.has_value();
        };
        EXPECT_TRUE(same(place.x, c.x)) << c.first << " x " << place.x.value_or("-").toStdString();
        EXPECT_TRUE(same(place.y, c.y)) << c.first << " y " << place.y.value_or("-").toStdString();
        EXPECT_TRUE(same(place.width, c.width))
            << c.first << " width " << place.width.value_or("-").toStdString();
        EXPECT_TRUE(same(place.height, c.height))
            << c.first << " height " << place.height.value_or("-").toStdString();
        EXPECT_TRUE(place.positioned());
        EXPECT_EQ(place.sized(), c.width != nullptr);
    }
}

// The values read and the rows the user touched are the element's own record.
TEST(EditedElementTest, KeepsTheValuesReadAndTheRowsTouched)
{
    std::optional<EditedElement> element =
        EditedElement::FromSelection(QStringLiteral("<led width=\"5\"/>"), 7);
    ASSERT_TRUE(element.has_value());
    EXPECT_EQ(element->start(), 7);
    element->setValuesRead({{QStringLiteral("Position.Width"), QStringLiteral("5")}});
    EXPECT_EQ(element->valueRead(QStringLiteral("position.width")), QStringLiteral("5"));
    EXPECT_FALSE(element->valueRead(QStringLiteral("Position.X")).has_value());
    EXPECT_FALSE(element->touched(QStringLiteral("Position.Width")));
    element->touch(QStringLiteral("Position.Width"));
    element->touch(QStringLiteral("position.width"));
    EXPECT_TRUE(element->touched(QStringLiteral("POSITION.WIDTH")));
    EXPECT_EQ(element->touchedRows().size(), 1);
}
