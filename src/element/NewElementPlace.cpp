#include "element/NewElementPlace.h"

#include "element/ElementKinds.h"
#include "element/SkinMarkup.h"

#include <QList>

#include <algorithm>

namespace NewElementPlace {

namespace {

// The places of the text's markup; nothing here reads a tag's attributes.
SkinMarkup tags(const QString& text)
{
    return SkinMarkup(text, SkinMarkup::Attributes::Skipped);
}

// Just past the markup that starts with the "<" at lt; where it stops when it never closes.
qsizetype markupEnd(const QString& text, qsizetype lt)
{
    return tags(text).at(lt).end;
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
            const bool endTag = lt >= 0 && tags(text).at(lt).kind == SkinMarkup::Kind::EndTag;
            const bool ownText = afterStartTag && endTag && !run.contains(QLatin1Char('\n')) &&
                                 !run.contains(QLatin1Char('\r'));
            if (run.trimmed().isEmpty() && !ownText)
                return caret;
            return endTag ? markupEnd(text, next) : next;
        }
        const SkinMarkup::Markup markup = tags(text).at(lt);
        if (caret > lt && caret < markup.end)
            return markup.end;
        afterStartTag = markup.opens();
        pos = markup.end;
    }
}

// The name of the element whose tag starts with the "<" at lt.
QStringView tagName(const QString& text, qsizetype lt)
{
    const SkinMarkup::Markup markup = tags(text).at(lt);
    return QStringView(text).mid(markup.nameStart, markup.nameEnd - markup.nameStart);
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
        const SkinMarkup::Markup markup = tags(text).at(lt);
        if (markup.opens())
            open.append(lt);
        else if (markup.ends() && !open.isEmpty())
            open.removeLast();
        pos = markup.end;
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
            const SkinMarkup::Markup markup = tags(text).at(lt);
            if (markup.opens())
                ++depth;
            else if (markup.ends())
                --depth;
            pos = markup.end;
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
    // part still. One walk over the markup before start (a selection is checked at every
    // change, so the text is read once): from behind the "<!--" of a comment that holds start,
    // the elements opened inside it are counted apart, and close none of those outside.
    QList<qsizetype> open;
    QList<qsizetype> inComment;
    bool commented = false;
    const SkinMarkup markup = tags(text);
    qsizetype pos = 0;
    for (;;) {
        const qsizetype lt = text.indexOf(QLatin1Char('<'), pos);
        if (lt < 0 || lt >= start)
            break;
        const SkinMarkup::Markup m = markup.at(lt);
        if (!commented && m.kind == SkinMarkup::Kind::Comment && m.end > start) {
            commented = true;
            pos = lt + 4;
            continue;
        }
        QList<qsizetype>& list = commented ? inComment : open;
        if (m.opens())
            list.append(lt);
        else if (m.ends() && !list.isEmpty())
            list.removeLast();
        pos = m.end;
    }
    open += inComment;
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
        const SkinMarkup::Markup markup = tags(text).at(lt);
        const qsizetype end = markup.end;
        if (end > place)
            break;
        if (markup.opens()) {
            open.append(lt);
            lastChild.append(-1);
        } else if (markup.startsElement()) {
            lastChild.last() = lt;
        } else if (markup.ends() && !open.isEmpty()) {
            const qsizetype start = open.takeLast();
            lastChild.removeLast();
            lastChild.last() = start;
        }
        pos = end;
    }
    return lastChild.last();
}

} // namespace NewElementPlace
