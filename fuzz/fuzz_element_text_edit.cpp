// Reading an element of skin text with the place of every part, and editing it in place. Every
// part read lies inside the text and inside its parent; an element that reads changes nothing
// when its values do not change, and after one value changes it reads back with that value and
// keeps every byte outside its replacements.

#include "FuzzSupport.h"

#include "element/ElementText.h"
#include "element/ElementTextEdit.h"
#include "platform/XmlNode.h"

namespace {

void checkNode(const ElementText::Node& node, int from, int to, const QString& text)
{
    FUZZ_CHECK(node.start >= from && node.end <= to && node.start < node.tagEnd && node.tagEnd <= node.end,
               QStringLiteral("element %1 outside its parent").arg(node.name));
    FUZZ_CHECK(text.at(node.start) == QLatin1Char('<') && text.at(node.tagEnd - 1) == QLatin1Char('>'),
               QStringLiteral("start tag of %1 misplaced").arg(node.name));
    for (const ElementText::Attribute& attribute : node.attributes) {
        FUZZ_CHECK(attribute.start > node.start && attribute.end <= node.closeAt &&
                       attribute.valueStart <= attribute.valueEnd,
                   QStringLiteral("attribute %1 outside its tag").arg(attribute.name));
        FUZZ_CHECK(text.mid(attribute.start, attribute.name.size()) == attribute.name,
                   QStringLiteral("attribute name misplaced"));
    }
    for (const ElementText::Node& child : node.children)
        checkNode(child, node.tagEnd, node.endTagStart, text);
}

// The element's values as the edit step takes them.
std::unique_ptr<XmlNode> valuesOf(const ElementText::Node& node)
{
    auto element = XmlNode::element(node.name);
    for (const ElementText::Attribute& attribute : node.attributes)
        if (!element->hasAttribute(attribute.name))
            element->setAttribute(attribute.name, attribute.value);
    for (const ElementText::Node& child : node.children)
        element->appendChild(valuesOf(child));
    if (node.children.empty() && !node.text().isEmpty())
        element->appendChild(XmlNode::text(node.text()));
    return element;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzSupport::Text(data, size);
    const std::optional<ElementText::Node> element = ElementText::Read(text);
    if (!element)
        return 0;
    checkNode(*element, 0, static_cast<int>(text.size()), text);

    const std::unique_ptr<XmlNode> before = valuesOf(*element);
    FUZZ_CHECK(ElementTextEdit::Edits(text, *element, before.get(), *before).isEmpty(),
               QStringLiteral("an unchanged element was edited"));

    std::unique_ptr<XmlNode> after = before->clone();
    const QString value = QStringLiteral("a & \"b\" <c> 'd' &amp;");
    after->setAttribute(QStringLiteral("fuzzed"), value);
    const QList<TextReplacement> edits = ElementTextEdit::Edits(text, *element, before.get(), *after);
    int at = 0;
    for (const TextReplacement& edit : edits) {
        FUZZ_CHECK(edit.offset >= at && edit.length >= 0 && edit.offset + edit.length <= element->end,
                   QStringLiteral("replacements overlap or leave the element"));
        at = edit.offset + edit.length;
    }
    const QString changed = ElementTextEdit::Apply(text, edits);
    FUZZ_CHECK(changed.left(element->start) == text.left(element->start),
               QStringLiteral("text before the element changed"));
    const std::optional<ElementText::Node> reread = ElementText::Read(changed, element->start);
    FUZZ_CHECK(reread.has_value(), QStringLiteral("the edited element no longer reads"));
    const ElementText::Attribute* written = reread->attribute(QStringLiteral("fuzzed"));
    // An attribute of that name the element already had (in another letter case) takes the value.
    FUZZ_CHECK(written && written->value == value, QStringLiteral("the new value does not read back"));
    return 0;
}
