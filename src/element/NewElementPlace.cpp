#include "element/NewElementPlace.h"

#include "element/ElementKinds.h"
#include "skin/TagExtent.h"

#include <QList>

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

// The name of the element whose tag starts with the "<" at lt.
QStringView tagName(const QString& text, qsizetype lt)
{
    qsizetype from = lt + 1;
    if (from < text.size() && text.at(from) == QLatin1Char('/'))
        ++from;
    qsizetype to = from;
    while (to < text.size() && !text.at(to).isSpace() && text.at(to) != QLatin1Char('/') &&
           text.at(to) != QLatin1Char('>'))
        ++to;
    return QStringView(text).mid(from, to - from);
}

// True for an element that holds other elements: the root, and what the element table says
// holds elements (a group, a panel, a definition, a deck block).
bool holdsElements(QStringView name, qsizetype depth)
{
    return depth <= 1 || ElementKinds::HoldsElements(name);
}

// The elements open at place, outermost first, counted from the text at from on; markup that
// starts before place is passed over whole.
QList<qsizetype> openElements(const QString& text, qsizetype from, qsizetype place)
{
    QList<qsizetype> open;
    qsizetype pos = from;
    for (;;) {
        const qsizetype lt = text.indexOf(QLatin1Char('<'), pos);
        if (lt < 0 || lt >= place)
            break;
        const qsizetype end = markupEnd(text, lt);
        if (opensElement(text, lt, end))
            open.append(lt);
        else if (QStringView(text).mid(lt).startsWith(QLatin1String("</")) && !open.isEmpty())
            open.removeLast();
        pos = end;
    }
    return open;
}

// Out of every element around place that cannot hold another: just past its end tag.
qsizetype outOfLeaves(const QString& text, qsizetype place)
{
    QList<qsizetype> open = openElements(text, 0, place);
    qsizetype pos = 0;
    while (!open.isEmpty() && !holdsElements(tagName(text, open.last()), open.size())) {
        // Past the end tag that closes the innermost open element.
        int depth = 1;
        pos = place;
        while (depth > 0) {
            const qsizetype lt = text.indexOf(QLatin1Char('<'), pos);
            if (lt < 0)
                return text.size();
            const qsizetype end = markupEnd(text, lt);
            if (opensElement(text, lt, end))
                ++depth;
            else if (QStringView(text).mid(lt).startsWith(QLatin1String("</")))
                --depth;
            pos = end;
        }
        place = pos;
        open.removeLast();
    }
    return place;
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
    // A place inside an element that holds no other (a button's pos tag, or the blanks between
    // a button's start tag and its pos) goes after that element, among the elements of the one
    // around it.
    place = outOfLeaves(text, place);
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

bool StandsAsElement(const QString& text, qsizetype start, QStringView name)
{
    start = std::clamp<qsizetype>(start, 0, text.size());
    // Commented-out text is read as the text it was: a part of a commented-out element is a
    // part still.
    QList<qsizetype> open;
    const qsizetype comment = start > 0 ? text.lastIndexOf(QLatin1String("<!--"), start - 1) : -1;
    const qsizetype commentEnd = comment < 0 ? -1 : text.indexOf(QLatin1String("-->"), comment + 4);
    if (comment >= 0 && (commentEnd < 0 || commentEnd + 3 > start))
        open = openElements(text, 0, comment) + openElements(text, comment + 4, start);
    else
        open = openElements(text, 0, start);
    QList<QStringView> around;
    for (const qsizetype lt : std::as_const(open))
        around.append(tagName(text, lt));
    return ElementKinds::StandsAsElement(around, name);
}

qsizetype PreviousSibling(const QString& text, qsizetype place)
{
    place = std::clamp<qsizetype>(place, 0, text.size());
    QList<qsizetype> open;
    // The last child ended at each depth, -1 before the first.
    QList<qsizetype> lastChild{-1};
    qsizetype pos = 0;
    for (;;) {
        const qsizetype lt = text.indexOf(QLatin1Char('<'), pos);
        if (lt < 0 || lt >= place)
            break;
        const qsizetype end = markupEnd(text, lt);
        if (end > place)
            break;
        const QChar first = lt + 1 < text.size() ? text.at(lt + 1) : QChar();
        const bool startTag = first.isLetter() || first == QLatin1Char('_') || first == QLatin1Char(':');
        if (opensElement(text, lt, end)) {
            open.append(lt);
            lastChild.append(-1);
        } else if (startTag) {
            lastChild.last() = lt;
        } else if (first == QLatin1Char('/') && !open.isEmpty()) {
            const qsizetype start = open.takeLast();
            lastChild.removeLast();
            lastChild.last() = start;
        }
        pos = end;
    }
    return lastChild.last();
}

} // namespace NewElementPlace
