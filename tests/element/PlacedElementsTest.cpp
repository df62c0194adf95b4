#include "element/PlacedElements.h"

#include <QStringList>

#include <gtest/gtest.h>

// Each case lists the placed elements' texts with their rectangles, "x,y,w,h".
TEST(PlacedElements, AreWholeElementsThatSayWhereTheyAreOutsideDefinitions)
{
    struct Case
    {
        const char* text;
        QStringList found;
    } cases[] = {
        // A template's self-closing element ends on itself and is no candidate; a definition
        // written on one line is a definition too.
        {"<define class=\"a\"><slider class=\"64beatsfirst\" width=\"[WIDTH]\" "
         "height=\"[HEIGHT]\"/></define>\n"
         "<slider action=\"pitch\">\n<pos x=\"1\" y=\"2\"/>\n<size width=\"3\" height=\"4\"/>\n</slider>",
         {"<slider action=\"pitch\">\n<pos x=\"1\" y=\"2\"/>\n<size width=\"3\" "
          "height=\"4\"/>\n</slider>|1,2,3,4"}},
        // Outside a definition, a self-closing element without a place of its own is none either,
        // nor one placed relative to its group; the first pos counts.
        {"<slider class=\"x\" width=\"5\" height=\"5\"/>\n<slider><pos x=\"30\" y=\"7\"/></slider>\n"
         "<button x=\"+5\" y=\"+5\" width=\"20\" height=\"20\"/><visual><pos x=\"-2\" y=\"3\"/>"
         "<pos x=\"1\" y=\"1\"/></visual>",
         {"<slider><pos x=\"30\" y=\"7\"/></slider>|30,7,0,0"}},
        // A start tag may place and size its element; attributes in other names do not count.
        {"<button max=\"9\" x=\"10\" y=\"20\" width=\"30\" height=\"40\"/>",
         {"<button max=\"9\" x=\"10\" y=\"20\" width=\"30\" height=\"40\"/>|10,20,30,40"}},
        // A text with its own pos and size is found; a button's caption text is part of the button.
        {"<text action=\"t\"><pos x=\"200\" y=\"40\"/><size width=\"300\" height=\"18\"/></text>"
         "<button><pos x=\"1\" y=\"1\"/><size width=\"2\" height=\"2\"/><text x=\"0\" y=\"0\"/></button>",
         {"<text action=\"t\"><pos x=\"200\" y=\"40\"/><size width=\"300\" "
          "height=\"18\"/></text>|200,40,300,18",
          "<button><pos x=\"1\" y=\"1\"/><size width=\"2\" height=\"2\"/><text x=\"0\" "
          "y=\"0\"/></button>|1,1,2,2"}},
        // A panel without a place holds placed elements; a placed panel is found whole.
        {"<panel name=\"p\"><button><pos x=\"5\" y=\"6\"/></button></panel>"
         "<panel name=\"q\"><pos x=\"0\" y=\"0\"/><size width=\"9\" height=\"9\"/><button><pos x=\"1\" "
         "y=\"1\"/></button></panel>",
         {"<button><pos x=\"5\" y=\"6\"/></button>|5,6,0,0",
          "<panel name=\"q\"><pos x=\"0\" y=\"0\"/><size width=\"9\" height=\"9\"/><button><pos x=\"1\" "
          "y=\"1\"/></button></panel>|0,0,9,9"}},
        // A grandchild's pos is not its grandparent's; the first pos counts.
        {"<button><off><pos x=\"9\" y=\"9\"/></off><pos x=\"1\" y=\"2\"/><pos x=\"3\" y=\"4\"/></button>",
         {"<button><off><pos x=\"9\" y=\"9\"/></off><pos x=\"1\" y=\"2\"/><pos x=\"3\" "
          "y=\"4\"/></button>|1,2,0,0"}},
        // Commented out, never closed, or a tag without its ">": no element.
        {"<!-- <button x=\"1\" y=\"1\"/> -->", {}},
        {"<button><pos x=\"1\" y=\"1\"/>", {}},
        {"<button x=\"1\" y=\"1\"\n<visual x=\"2\" y=\"2\"/>", {"<visual x=\"2\" y=\"2\"/>|2,2,0,0"}},
        // Names match whole: a "buttons" or "led" element is no placed element.
        {"<buttons x=\"1\" y=\"1\"/><led x=\"1\" y=\"1\"/>", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        QStringList found;
        for (const PlacedElements::Element& e : PlacedElements::Scan(text))
            found.append(text.mid(e.start, e.length) +
                         QStringLiteral("|%1,%2,%3,%4").arg(e.x).arg(e.y).arg(e.width).arg(e.height));
        EXPECT_EQ(found, c.found) << c.text;
    }
}
