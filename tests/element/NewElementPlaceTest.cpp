#include "element/NewElementPlace.h"

#include <gtest/gtest.h>

// "|" marks the caret, "^" where the new element goes (the caret itself when there is none).
TEST(NewElementPlace, ANewElementGoesWhereItSplitsNothing)
{
    const char* const cases[] = {
        // Inside the root's start tag, a value of it, or its name: the root's first child.
        "<skin name=\"my|skin\" version=\"700\">\n^  <copyright> </copyright>\n</skin>",
        "<sk|in name=\"a\">\r\n^<button/>\r\n</skin>",
        "<skin name=\"a > b|\" version=\"7\"\n      width=\"5\">\n^</skin>",
        // Inside a child's tag of an element that holds no other: after that element.
        "<skin>\n  <button>\n    <pos x=\"|528\" y=\"1\"/>\n  </button>\n^</skin>",
        "<skin>\n  <button>\n    <pos x=\"528\" y=\"1\"|/>\n  </button>\n^</skin>",
        "<skin><button><pos x=\"|1\"/></button>^</skin>",
        "<skin>\n  <button>\n    <!-- | -->\n    <size/>\n  </button>\n^</skin>",
        "<skin>\n  <panel>\n    <button>\n      <pos x=\"|1\"/>\n    </button>\n^  </panel>\n</skin>",
        // Between the children of an element that holds no other, or after its start tag that
        // spans lines: after that element.
        "<skin>\n  <button a=\"1\"\n          b=\"2\">|\n    <pos/>\n  </button>\n^</skin>",
        "<skin>\n  <button>\n    <pos/>\n|\n    <size/>\n  </button>\n^  <a/>\n</skin>",
        "<skin>\n  <button>\n    |<pos/>\n  </button>\n^</skin>",
        "<skin><panel><button>|<pos/></button>^</panel></skin>",
        // Inside a child's tag of the root, a panel or a group: after that tag, among them.
        "<skin>\n  <pos x=\"|1\"/>\n^</skin>",
        "<skin>\n  <pannel id=\"a\">\n    <pos x=\"|1\"/>\n^  </pannel>\n</skin>",
        "<skin>\n  <Group>\n    <button x=\"|1\"/>\n^    <a/>\n  </Group>\n</skin>",
        // Inside a child's tag of a deck block or a template definition: after that element,
        // still in the block.
        "<skin>\n  <deck deck=\"1\">\n    <button>\n      <pos x=\"|1\"/>\n    </button>\n^  "
        "</deck>\n</skin>",
        "<skin>\n  <define class=\"a\">\n    <button x=\"|1\"/>\n^  </define>\n</skin>",
        // Inside an end tag.
        "<skin>\n  <button>\n  </but|ton>\n^</skin>",
        // Inside an element's text, or its blank text on one line: after its end tag.
        "<skin>\n  <copyright>Made by |me</copyright>\n^</skin>",
        "<skin>\n  <copyright>| </copyright>\n^</skin>",
        "<skin>\n  <copyright>|</copyright>\n^</skin>",
        "<skin>\n  <copyright>|Me</copyright>^<tooltip/>\n</skin>",
        // Inside a start tag whose element's text follows on the same line: after that text too.
        "<skin>\n  <copyright na|me=\"x\">Me</copyright>\n^</skin>",
        // Inside a comment, a CDATA section, an instruction.
        "<skin>\n  <!-- a <button> | here -->\n^</skin>",
        "<skin>\n  <![CDATA[ a | b ]]>^ <x/>\n</skin>",
        "<?xml vers|ion=\"1.0\"?>\n^<skin/>",
        // Places of their own: blanks between tags, a blank line, before a tag, after a tag.
        "<skin>\n  <a/>\n|\n  <b/>\n</skin>",
        "<skin>\n  <a/>\n    |  \n  <b/>\n</skin>",
        "<skin>\n  |<a/>\n</skin>",
        "<skin>\n  <a/>|\n</skin>",
        "<skin>|\n</skin>",
        "|<skin/>",
        "<skin/>|",
        "|",
        // A tag never closed: past the text's end.
        "<skin>\n  <a x=\"|1\"^",
    };
    for (const char* c : cases) {
        QString text = QString::fromUtf8(c);
        const qsizetype caret = text.indexOf(QLatin1Char('|'));
        text.remove(caret, 1);
        qsizetype expected = text.indexOf(QLatin1Char('^'));
        if (expected < 0)
            expected = caret;
        else
            text.remove(expected, 1);
        EXPECT_EQ(NewElementPlace::OutsideMarkup(text, caret), expected) << c;
    }
}

// "|" marks the start of an element of that name: an element of its own, or a part of the one it
// stands in.
TEST(NewElementPlace, APlaceOrStateOfAnElementIsNoElementOfItsOwn)
{
    const struct
    {
        const char* text;
        const char* name;
        bool element;
    } cases[] = {
        // Children of the root, a panel or a group.
        {"<skin>\n  |<button>\n  </button>\n</skin>", "button", true},
        {"<skin>\n  |<pos x=\"1\"/>\n</skin>", "pos", true},
        {"<skin>\n  <pannel id=\"a\">\n    |<button/>\n  </pannel>\n</skin>", "button", true},
        {"<skin>\n  <panel>\n    |<text action=\"x\"/>\n  </panel>\n</skin>", "text", true},
        {"|<skin/>", "skin", true},
        // A part of an element that holds no other.
        {"<skin>\n  <button>\n    |<pos x=\"1\"/>\n  </button>\n</skin>", "pos", false},
        {"<skin>\n  <button>\n    |<down x=\"1\"/>\n  </button>\n</skin>", "down", false},
        {"<skin><slider><fader/>|<x/></slider></skin>", "x", false},
        // A panel's or a group's own place and states.
        {"<skin>\n  <pannel id=\"a\">\n    |<pos x=\"1\"/>\n  </pannel>\n</skin>", "pos", false},
        {"<skin>\n  <pannel id=\"a\">\n    |<Down x=\"1\"/>\n  </pannel>\n</skin>", "Down", false},
        {"<skin>\n  <group name=\"g\">\n    |<size width=\"1\"/>\n  </group>\n</skin>", "size", false},
        // Commented-out text is read as what it was.
        {"<skin>\n  <!--\n  <button>\n    |<size/>\n  </button>\n  -->\n</skin>", "size", false},
        {"<skin>\n  <!--\n  |<button>\n  </button>\n  -->\n</skin>", "button", true},
        {"<skin>\n  <button>\n    <!-- |<size/> -->\n  </button>\n</skin>", "size", false},
        {"<skin>\n  <!-- <button> -->\n  |<size/>\n</skin>", "size", true},
        {"<skin>\n  <!-- <button>\n  |<size/>", "size", false},
        // An element type is an element wherever it stands: in a deck block, in a template
        // definition, in a template panel; a vumeter visual's leds are elements too.
        {"<skin>\n<deck deck=\"1\">\n|<button action=\"play\">\n  <pos x=\"5\" "
         "y=\"5\"/>\n</button>\n</deck>\n</skin>",
         "button", true},
        {"<skin><deck deck=\"2\"><group>|<slider/></group></deck></skin>", "slider", true},
        {"<skin><deck deck=\"2\">|<text action=\"get_title\"/></deck></skin>", "text", true},
        {"<skin><define class=\"fx\" placeholders=\"width=+90,action1\">|<button "
         "action=\"[ACTION1]\"/></define></skin>",
         "button", true},
        {"<skin><define class=\"fx\">\n  <panel class=\"b\">\n    |<button/>\n  </panel>\n</define></skin>",
         "button", true},
        {"<skin><deck deck=\"1\"><visual type=\"vumeter\">|<led action=\"a\"/></visual></deck></skin>", "led",
         true},
        {"<skin><visual type=\"vumeter\"><led/>|<led x=\"1\"/></visual></skin>", "led", true},
        {"<skin><panel><unknown>|<button/></unknown></panel></skin>", "button", true},
        // Their own parts are not.
        {"<skin>\n<deck deck=\"1\">\n<button action=\"play\">\n  |<pos x=\"5\" "
         "y=\"5\"/>\n</button>\n</deck>\n</skin>",
         "pos", false},
        {"<skin><deck deck=\"1\"><button>|<text align=\"center\"/></button></deck></skin>", "text", false},
        {"<skin><define class=\"fx\"><slider><fader/>|<off/></slider></define></skin>", "off", false},
        {"<skin><deck deck=\"1\"><visual type=\"vumeter\">|<size width=\"1\"/></visual></deck></skin>",
         "size", false},
        {"<skin><visual type=\"vumeter\"><led>|<off x=\"1\"/></led></visual></skin>", "off", false},
        {"<skin><deck deck=\"1\">|<pos x=\"1\"/></deck></skin>", "pos", false},
        {"<skin><panel><unknown>|<text/></unknown></panel></skin>", "text", false},
        {"<skin><deck deck=\"1\"><rhythmzone><mask/>|<rhythm y=\"1\"/></rhythmzone></deck></skin>", "rhythm",
         false},
        {"<skin><deck deck=\"1\">|<rhythm y=\"1\"/></deck></skin>", "rhythm", true},
    };
    for (const auto& c : cases) {
        QString text = QString::fromUtf8(c.text);
        const qsizetype start = text.indexOf(QLatin1Char('|'));
        text.remove(start, 1);
        EXPECT_EQ(NewElementPlace::StandsAsElement(text, start, QString::fromUtf8(c.name)), c.element)
            << c.text;
    }
}

// "|" marks the place, "^" the start of its previous sibling (none when there is no "^").
TEST(NewElementPlace, ThePreviousSiblingIsTheLastChildEndedBeforeThePlace)
{
    const char* const cases[] = {
        "<skin>\n    <panel>\n            ^<button a=\"1\"\n  b=\"2\">\n  <pos/>\n  </button>\n|\n    "
        "</panel>\n</skin>",
        "<skin>\n  ^<a/>\n  <!-- c -->\n|  </skin>",
        "<skin>\n  <a/>\n  ^<b>\n    <c/>\n  </b>|\n</skin>",
        "<skin>\n  <panel>|\n  </panel>\n</skin>",
        "<skin>|</skin>",
        "|<skin/>",
        "^<skin/>|",
    };
    for (const char* c : cases) {
        QString text = QString::fromUtf8(c);
        qsizetype expected = text.indexOf(QLatin1Char('^'));
        if (expected >= 0)
            text.remove(expected, 1);
        const qsizetype place = text.indexOf(QLatin1Char('|'));
        text.remove(place, 1);
        if (expected > place)
            --expected;
        EXPECT_EQ(NewElementPlace::PreviousSibling(text, place), expected) << c;
    }
}
