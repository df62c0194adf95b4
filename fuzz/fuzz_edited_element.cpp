// Taking up the element a selection holds. Every selection of the text is tried from a few
// starts, and the selections a user makes over lines: from each line's start (its first 400
// lines) to the end of each of the dozen lines after it, as Shift and Down select an element's
// lines. An element taken up lies inside the selection, its span holds its own text, starts
// with "<" and ends with ">", and its own place comes from its start tag or its own children;
// read in the whole text, it is the same element or none.

#include "FuzzSupport.h"

#include "element/EditedElement.h"

#include <QList>

namespace {

void tryFuzzSelection(const QString& text, int from, int to)
{
    const std::optional<EditedElement> element =
        EditedElement::FromSelection(text.mid(from, to - from), from);
    // Where it stands in the whole text only takes away. A selection that holds none is not
    // read in the whole text again: that reading starts from the same selection.
    if (!element)
        return;
    const std::optional<EditedElement> standing = EditedElement::InText(text, from, to - from);
    FUZZ_CHECK(!standing || (standing->start() == element->start() && standing->end() == element->end()),
               QStringLiteral("an element standing in the text that the selection does not hold"));
    FUZZ_CHECK(element->start() >= from && element->end() <= to,
               QStringLiteral("element outside the selection"));
    FUZZ_CHECK(element->standsIn(text), QStringLiteral("span does not hold the element's text"));
    FUZZ_CHECK(element->text().startsWith(QLatin1Char('<')) && element->text().endsWith(QLatin1Char('>')),
               QStringLiteral("element text without its tags"));
    const EditedElement::Place place = element->ownPlace();
    for (const std::optional<QString>& value : {place.x, place.y, place.width, place.height})
        FUZZ_CHECK(!value || !value->contains(QLatin1Char('"')) ||
                       element->text().contains(QLatin1Char('\'')),
                   QStringLiteral("a value runs past its quotes"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzSupport::Text(data, size);
    const int length = static_cast<int>(text.size());
    for (const int from : {0, length / 3, length / 2}) {
        for (const int to : {length, length - 1, from + length / 4}) {
            if (to < from || to > length)
                continue;
            tryFuzzSelection(text, from, to);
        }
    }
    // Whole lines, as a user selects an element's lines.
    QList<int> lineStarts{0};
    for (int i = 0; i < length && lineStarts.size() < 413; ++i)
        if (text.at(i) == QLatin1Char('\n'))
            lineStarts << i + 1;
    if (lineStarts.last() != length)
        lineStarts << length;
    for (qsizetype first = 0; first + 1 < lineStarts.size() && first < 400; ++first)
        for (qsizetype last = first + 1; last < lineStarts.size() && last <= first + 12; ++last)
            tryFuzzSelection(text, lineStarts.at(first), lineStarts.at(last));
    return 0;
}
