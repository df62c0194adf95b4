#include "element/EditedElement.h"
#include "element/ElementText.h"
#include "element/NewElementPlace.h"
#include "element/PlacedElements.h"
#include "element/RootExtent.h"
#include "element/SkinElementText.h"

#include <QStringList>

#include <gtest/gtest.h>

// How each scanner of the element layer reads the edges of a skin's markup that published skins
// and half-typed texts have. They all read through one reader of the markup, so they agree: a
// tag wraps over lines and ends at the first ">" outside its quoted values; a "<" outside a
// value before that ">" means the tag lost it (it opens and ends nothing); a comment, CDATA
// section or instruction never ended runs to the text's end, as an XML reader takes it.
// Where they disagreed before:
// - an unclosed comment: the root's extent and Find Element read on after it (an end tag and
//   both buttons found), and the first-tag lookup found a tag inside it;
// - unquoted values and single quotes: Find Element and the tag-value lookup saw no place;
// - ">" inside a quoted value: the tag-value lookup cut the tag there;
// - "<" inside a quoted value on its line: Find Element took the tag for one that lost its ">";
// - a quote never closed: the root's extent ran on through the quote and found no end tag;
// - a tag inside a comment or a CDATA section: the first-tag lookup found it.
// A selection is still an element only when its "<" and ">" are as many and its own end tag is
// last as written ("</button >" is not): that check is the selection's own rule.
namespace {

// "«" and "»" mark the element a selection holds (the last button of the text); "|" a caret.
struct Edge
{
    const char* name;
    const char* text;
    // What each scanner reads, written as the test's summary below gives it.
    const char* root;       // RootExtent::Find: "start..endTag" or "none"
    const char* placed;     // PlacedElements::Scan: each "x,y"
    const char* selection;  // EditedElement::InText on the marked selection: its name or "-"
    const char* attribute;  // SkinElementText: y of the first button tag, or "-"
    const char* newElement; // NewElementPlace::OutsideMarkup at the caret: three characters
                            // before and after the place, around "^"
};

QString summary(const QString& marked, QString* elementText = nullptr)
{
    QString text = marked;
    qsizetype from = -1;
    qsizetype to = -1;
    qsizetype caret = -1;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text.at(i);
        qsizetype* mark = c == QChar(0xAB)        ? &from
                          : c == QChar(0xBB)      ? &to
                          : c == QLatin1Char('|') ? &caret
                                                  : nullptr;
        if (!mark) {
            ++i;
            continue;
        }
        *mark = i;
        text.remove(i, 1);
    }
    QStringList parts;

    const RootExtent::Span root = RootExtent::Find(text);
    parts << (root.found ? QStringLiteral("%1..%2").arg(root.start).arg(root.endTag)
                         : QStringLiteral("none"));

    QStringList placed;
    for (const PlacedElements::Element& element : PlacedElements::Scan(text))
        placed << QStringLiteral("%1,%2").arg(element.x).arg(element.y);
    parts << placed.join(QLatin1Char(' '));

    const std::optional<EditedElement> edited = EditedElement::InText(text, int(from), int(to - from));
    parts << (edited ? edited->name() : QStringLiteral("-"));

    const int tag = SkinElementText::FindTag(text, QStringLiteral("button"));
    const std::optional<QString> y =
        SkinElementText::Attribute(SkinElementText::TagAt(text, tag), QStringLiteral("y"));
    parts << y.value_or(QStringLiteral("-"));

    if (caret >= 0) {
        const qsizetype place = NewElementPlace::OutsideMarkup(text, caret);
        QString around = text.mid(qMax<qsizetype>(0, place - 3), qMin<qsizetype>(3, place)) +
                         QLatin1Char('^') + text.mid(place, 3);
        around.replace(QLatin1Char('\n'), QStringLiteral("\\n"))
            .replace(QLatin1Char('\r'), QStringLiteral("\\r"));
        parts << around;
    } else {
        parts << QString();
    }
    if (elementText)
        *elementText = text;
    return parts.join(QStringLiteral(" | "));
}

} // namespace

TEST(MarkupEdges, EveryScannerReadsTheEdgesAlike)
{
    const Edge edges[] = {
        {"an unclosed comment",
         "<skin>\n<!-- <button x=\"1\" y=\"2\"/>\n«<button x=\"3\" y=\"4\"/>»|\n</skin>", "0..-1", "",
         "button", "-", "in>^"},
        {"a tag without its >", "<skin>\n<button x=\"1\" y=\"2\"\n«<button x=\"3\" y=\"4\"/>»|\n</skin>",
         "0..49", "3,4", "button", "2", "\"/>^\\n</"},
        {"a wrapped tag without its >",
         "<skin>\n<button x=\"1\"\n y=\"2\"\n«<button x=\"3\" y=\"4\">\n</button>»\n</skin>", "0..59", "3,4",
         "button", "2", ""},
        {"unquoted values", "<skin>\n«<button x=1 y=2/>»|\n</skin>", "0..25", "1,2", "button", "2",
         "2/>^\\n</"},
        {"values holding the other quote",
         "<skin>\n«<button tip='say \"hi\"' x='1' y='2'>\n</button>»|\n</skin>", "0..53", "1,2", "button",
         "2", "on>^\\n</"},
        {"an apostrophe in a double-quoted value",
         "<skin>\n«<button tip=\"it's\" x=\"1\" y=\"2\"/>»|\n</skin>", "0..40", "1,2", "button", "2",
         "\"/>^\\n</"},
        {"> inside a quoted value", "<skin>\n«<button tip=\"a>b\" x=\"1\" y=\"2\"/>»\n</skin>", "0..39",
         "1,2", "-", "2", ""},
        {"< inside a quoted value", "<skin>\n«<button tip=\"a<b\" x=\"1\" y=\"2\"/>»\n</skin>", "0..39",
         "1,2", "-", "2", ""},
        {"a quote never closed",
         "<skin>\n<button tip=\"a x=\"1\" y=\"2\"/>\n«<button x=\"3\" y=\"4\"/>»\n</skin>", "0..58", "3,4",
         "button", "2", ""},
        {"a quote never closed on a wrapped tag",
         "<skin>\n<button tip=\"a\n x=\"1\" y=\"2\"/>\n«<button x=\"3\" y=\"4\"/>»\n</skin>", "0..59", "3,4",
         "button", "2", ""},
        {"a wrapped start tag",
         "<skin>\n«<button x=\"1\"\n        y=\"2\">\n  <off x=\"0\" y=\"0\"/>\n</button>»\n</skin>", "0..67",
         "1,2", "button", "2", ""},
        {"CR line ends", "<skin>\r«<button x=\"1\"\r  y=\"2\">\r</button>»\r</skin>\r", "0..40", "1,2",
         "button", "2", ""},
        {"CR LF line ends", "<skin>\r\n«<button x=\"1\"\r\n  y=\"2\">\r\n</button>»|\r\n</skin>\r\n", "0..44",
         "1,2", "button", "2", "on>^\\r\\n<"},
        {"a byte-order mark", "BOM<skin>\n«<button x=\"1\" y=\"2\"/>»\n</skin>", "1..30", "1,2", "button",
         "2", ""},
        {"a comment holding tags",
         "<skin>\n<!-- <button x=\"9\" y=\"9\"/> </skin> -->\n«<button x=\"1\" y=\"2\"/>»\n</skin>", "0..68",
         "1,2", "button", "2", ""},
        {"a comment inside an element",
         "<skin>\n«<button x=\"1\" y=\"2\">\n  <!-- <off> -->\n</button>»\n</skin>", "0..55", "1,2", "button",
         "2", ""},
        {"CDATA holding tags",
         "<skin>\n<![CDATA[ <button x=\"9\" y=\"9\"/> </skin> ]]>\n«<button x=\"1\" y=\"2\"/>»\n</skin>",
         "0..73", "1,2", "button", "2", ""},
        {"an end tag with a blank", "<skin>\n«<button x=\"1\" y=\"2\">\n</button >»\n</skin >", "0..39",
         "1,2", "-", "2", ""},
        {"a bare & and &&", "<skin>\n«<button action=\"a & b && c\" x=\"1\" y=\"2\"/>»\n</skin>", "0..49",
         "1,2", "button", "2", ""},
        {"an element's text holding >",
         "<skin>\n«<button x=\"1\" y=\"2\">\n<text>a > b</text>\n</button>»\n</skin>", "0..57", "1,2", "-",
         "2", ""},
    };
    for (const Edge& edge : edges) {
        // (QString::fromUtf8 drops a leading byte-order mark; the editor's text keeps it.)
        const QString marked = QString::fromUtf8(edge.text).replace(QStringLiteral("BOM"), QChar(0xFEFF));
        const QString expected =
            QStringList{QLatin1String(edge.root), QLatin1String(edge.placed), QLatin1String(edge.selection),
                        QLatin1String(edge.attribute), QLatin1String(edge.newElement)}
                .join(QStringLiteral(" | "));
        EXPECT_EQ(summary(marked).toStdString(), expected.toStdString()) << edge.name;
    }
}
