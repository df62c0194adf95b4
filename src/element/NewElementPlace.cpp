#include "element/NewElementPlace.h"

#include "skin/TagExtent.h"

#include <algorithm>

namespace NewElementPlace {

namespace {

// Just past the markup that starts with the "<" at lt; the text's end when it never closes.
qsizetype markupEnd(const QString& text, qsizetype lt)
{
    const QStringView rest = QStringView(text).mid(lt);
    const auto closedBy = [&](QLatin1String open, QLatin1String close) -> qsizetype {
        const qsizetype at = text.indexOf(close, lt + open.size());
        return at < 0 ? text.size() : at + close.size();
    };
    if (rest.startsWith(QLatin1String("<!--")))
        return closedBy(QLatin1String("<!--"), QLatin1String("-->"));
    if (rest.startsWith(QLatin1String("<![CDATA[")))
        return closedBy(QLatin1String("<![CDATA["), QLatin1String("]]>"));
    if (rest.startsWith(QLatin1String("<?")))
        return closedBy(QLatin1String("<?"), QLatin1String("?>"));
    const qsizetype close = TagExtent::CloseOf(text, lt + 1);
    return close < 0 ? text.size() : close + 1;
}

// True for the "<" of a start tag that does not close itself.
bool opensElement(const QString& text, qsizetype lt, qsizetype end)
{
    if (lt + 1 >= text.size() || end < 2)
        return false;
    const QChar first = text.at(lt + 1);
    return (first.isLetter() || first == QLatin1Char('_') || first == QLatin1Char(':')) &&
           text.at(end - 1) == QLatin1Char('>') && text.at(end - 2) != QLatin1Char('/');
}

// One step out: the caret itself when it splits nothing.
qsizetype stepOut(const QString& text, qsizetype caret)
{
    qsizetype pos = 0;
    bool afterStartTag = false;
    for (;;) {
        const qsizetype lt = text.indexOf(QLatin1Char('<'), pos);
        if (lt < 0 || lt >= caret) {
            // Character data from pos to the next markup. Blanks between tags take an element;
            // an element's text does not, nor a blank one that stands on one line between its
            // start and end tags (<copyright> </copyright>).
            const qsizetype next = lt < 0 ? text.size() : lt;
            const QStringView run = QStringView(text).mid(pos, next - pos);
            const bool endTag = QStringView(text).mid(next).startsWith(QLatin1String("</"));
            const bool ownText = afterStartTag && endTag && !run.contains(QLatin1Char('\n')) &&
                                 !run.contains(QLatin1Char('\r'));
            if (run.trimmed().isEmpty() && !ownText)
                return caret;
            return endTag ? markupEnd(text, next) : next;
        }
        const qsizetype end = markupEnd(text, lt);
        if (caret > lt && caret < end)
            return end;
        afterStartTag = opensElement(text, lt, end);
        pos = end;
    }
}

} // namespace

qsizetype OutsideMarkup(const QString& text, qsizetype caret)
{
    caret = std::clamp<qsizetype>(caret, 0, text.size());
    qsizetype place = caret;
    // Out of a start tag, the text after it may be the element's own text: out of that too.
    for (int steps = 0; steps < 4; ++steps) {
        const qsizetype next = stepOut(text, place);
        if (next == place)
            break;
        place = next;
    }
    if (place == caret)
        return caret;
    // Past a tag that ends its line, the new element starts the next line.
    qsizetype end = place;
    while (end < text.size() && (text.at(end) == QLatin1Char(' ') || text.at(end) == QLatin1Char('\t')))
        ++end;
    if (end < text.size() && (text.at(end) == QLatin1Char('\n') || text.at(end) == QLatin1Char('\r'))) {
        if (text.at(end) == QLatin1Char('\r') && end + 1 < text.size() &&
            text.at(end + 1) == QLatin1Char('\n'))
            ++end;
        return end + 1;
    }
    return place;
}

} // namespace NewElementPlace
