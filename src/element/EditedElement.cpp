/*
 * Decides whether a selection is one whole element and, if so, keeps its text, parsed tree and
 * position. FromSelection judges the selection alone; InText calls it first, then adds checks on
 * brackets, the end tag and the surrounding text. The result holds its own copy of the text, so
 * standsIn compares the span with a given text to tell whether it still matches.
 */
#include "element/EditedElement.h"

#include "element/NewElementPlace.h"
#include "element/SkinMarkup.h"
#include "platform/Strings.h"

namespace {

bool blank(QStringView text)
{
    return text.trimmed().isEmpty();
}

const ElementText::Node* ownChild(const ElementText::Node& node, const char* name)
{
    for (const ElementText::Node& child : node.children)
        if (Strings::EqualsCI(child.name, name))
            return &child;
    return nullptr;
}

std::optional<QString> valueOf(const ElementText::Node* node, const char* name)
{
    if (!node)
        return std::nullopt;
    if (const ElementText::Attribute* attribute = node->attribute(QLatin1String(name)))
        return attribute->value;
    return std::nullopt;
}

} // namespace

std::optional<EditedElement> EditedElement::FromSelection(const QString& selected, int start)
{
    int first = 0;
    while (first < selected.size() && selected.at(first).isSpace())
        ++first;
    // A comment, a declaration or an end tag first is no element of its own.
    if (first >= selected.size() || !SkinMarkup(selected).at(first).startsElement())
        return std::nullopt;
    const std::optional<ElementText::Node> read = ElementText::Read(selected, first);
    // The element must begin at the first non-blank character, and only blanks may follow its end,
    // which rules out a second element.
    if (!read || read->start != first || !blank(QStringView(selected).mid(read->end)))
        return std::nullopt;
    QString text = selected.mid(read->start, read->end - read->start);
    // Read again from the element's own text, so that its offsets count from its start.
    std::optional<ElementText::Node> node = ElementText::Read(text, 0);
    if (!node)
        return std::nullopt;
    // A selection starting at 100 with two leading blanks gives an element starting at 102.
    return EditedElement(start + first, std::move(text), std::move(*node));
}

std::optional<EditedElement> EditedElement::InText(const QString& wholeText, int start, int length)
{
    if (start < 0 || length < 0 || start > wholeText.size())
        return std::nullopt;
    const QString selected = wholeText.mid(start, length);
    std::optional<EditedElement> edited = FromSelection(selected, start);
    // This counts every bracket in the selection, including those inside attribute values.
    if (!edited || selected.count(QLatin1Char('<')) != selected.count(QLatin1Char('>')))
        return std::nullopt;
    // The last end tag of the selection is the element's own.
    if (!edited->node().selfClosing()) {
        const QString trimmed = selected.trimmed();
        const qsizetype last = trimmed.lastIndexOf(QLatin1String("</"));
        if (last < 0)
            return std::nullopt;
        // From "</button>" this leaves "button"; any other text remaining beside the name makes
        // the comparison fail.
        QString closing = trimmed.mid(last + 2);
        if (const qsizetype close = closing.indexOf(QLatin1Char('>')); close >= 0)
            closing.remove(close, 1);
        if (closing.compare(edited->name(), Qt::CaseInsensitive) != 0)
            return std::nullopt;
    }
    if (!NewElementPlace::StandsAsElement(wholeText, edited->start(), edited->name()))
        return std::nullopt;
    return edited;
}

EditedElement::Place EditedElement::OwnPlace(const ElementText::Node& node)
{
    const ElementText::Node* pos = ownChild(node, "pos");
    const ElementText::Node* size = ownChild(node, "size");
    Place place;
    // A pos holding only x="5" in an element with y="7" gives 5 and 7. An attribute that is
    // present but empty counts as given, so it does not fall back to the start tag.
    place.x = valueOf(pos ? pos : &node, "x");
    place.y = valueOf(pos ? pos : &node, "y");
    place.width = valueOf(size ? size : &node, "width");
    place.height = valueOf(size ? size : &node, "height");
    // A pos child without one of its numbers leaves it to the start tag, and so does a size.
    if (!place.x)
        place.x = valueOf(&node, "x");
    if (!place.y)
        place.y = valueOf(&node, "y");
    if (!place.width)
        place.width = valueOf(&node, "width");
    if (!place.height)
        place.height = valueOf(&node, "height");
    return place;
}

bool EditedElement::standsIn(const QString& wholeText) const
{
    // The match is exact and tied to the position: an insertion ahead of the element normally
    // makes it fail, though the element itself is unchanged.
    return end() <= wholeText.size() && QStringView(wholeText).mid(mStart, mText.size()) == mText;
}

std::optional<QString> EditedElement::valueRead(const QString& row) const
{
    for (const auto& [name, value] : mValuesRead)
        if (name.compare(row, Qt::CaseInsensitive) == 0)
            return value;
    // No value means the row was not shown, unlike a row shown empty.
    return std::nullopt;
}

void EditedElement::touch(const QString& row)
{
    // Keeps one entry per row whatever its letter case, in the order first touched.
    if (!touched(row))
        mTouched.append(row);
}

bool EditedElement::touched(const QString& row) const
{
    return mTouched.contains(row, Qt::CaseInsensitive);
}
