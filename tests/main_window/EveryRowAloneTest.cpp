// Every row of every element, changed alone. Over every element of the skins in tests/data,
// selected as a user selects it, each row the grid shows gets a different valid value (typed
// with Return) and is applied with the ribbon's Apply: the text differs from before only in that
// value, in the part the row belongs to (an attribute or a part is added only where the row had
// none). Each definition the element already has reads ticked, and ticking it again writes
// nothing; unticking it takes exactly that part's lines away. After each Apply one Undo gives
// the original bytes back. The elements and their parts are told by the corpus' own plain
// reading (support/SkinCorpus.h), not by the program's.
#include "SkinWindowFixture.h"

#include "editor/CodeEditField.h"
#include "editor/UndoManager.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridLine.h"
#include "support/ChangedSpan.h"
#include "support/LineDiff.h"
#include "support/SkinCorpus.h"

#include <QRegularExpression>

#include <iostream>

namespace {
namespace everyrow {

using SkinCorpus::Attribute;
using SkinCorpus::Node;

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A row the grid shows, as it stood when the element was selected.
struct Row
{
    QString name;   // header, ".", row
    QString header; // the header's name
    QString row;    // the row's own name
    QString value;
    int type = 0;
    bool numeric = false;
    QStringList choices;
};

bool isInteger(const QString& value)
{
    static const QRegularExpression digits(QStringLiteral("^-?\\d{1,6}$"));
    return digits.match(value).hasMatch();
}

// A different value of the row's own kind, as a user would type or choose it.
std::optional<QString> otherValue(const Row& row)
{
    if (row.type == 2)
        return sameName(row.value, QStringLiteral("True")) ? QStringLiteral("False") : QStringLiteral("True");
    if (row.type == 5 || (row.type == 6 && !row.choices.isEmpty())) {
        for (const QString& choice : row.choices)
            if (!choice.isEmpty() && !sameName(choice, row.value))
                return choice;
        return std::nullopt;
    }
    if (row.type == 7)
        return row.value == QLatin1String("#123456") ? QStringLiteral("#654321") : QStringLiteral("#123456");
    if (isInteger(row.value))
        return QString::number(row.value.toInt() + 1);
    if (row.value.isEmpty())
        return row.numeric || sameName(row.row, QStringLiteral("Deck")) ? QStringLiteral("7")
                                                                        : QStringLiteral("b7");
    return row.value + (row.numeric ? QStringLiteral("+1") : QStringLiteral("_b"));
}

// The attribute a row writes: a state's place its "x" or "y", a bold box the text's weight.
QString attributeOf(const Row& row)
{
    if (row.row.endsWith(QLatin1String(" X"), Qt::CaseInsensitive))
        return QStringLiteral("x");
    if (row.row.endsWith(QLatin1String(" Y"), Qt::CaseInsensitive))
        return QStringLiteral("y");
    if (sameName(row.row, QStringLiteral("bold")))
        return QStringLiteral("weight");
    return row.row.toLower();
}

// The value a row's text stands for in the skin: a ticked bold box is "bold", scroll "yes".
QString writtenForm(const Row& row, const QString& typed)
{
    if (row.type != 2)
        return typed;
    if (sameName(row.row, QStringLiteral("bold")))
        return QStringLiteral("bold");
    if (sameName(row.row, QStringLiteral("scroll")))
        return QStringLiteral("yes");
    return typed.toLower();
}

// The places where now is the text with something inserted (removed, when now is the shorter),
// the latest first: a run of equal characters lets the same insertion stand at several places.
QList<int> insertionPlaces(const QString& text, const QString& now)
{
    const qsizetype delta = now.size() - text.size();
    const QString& longer = delta > 0 ? now : text;
    const QString& shorter = delta > 0 ? text : now;
    const qsizetype extra = std::abs(delta);
    QList<int> places;
    if (extra == 0)
        return places;
    const qsizetype head = ChangedSpan::CommonStart(longer, shorter);
    const qsizetype tail = ChangedSpan::CommonEnd(longer, shorter);
    for (qsizetype p = head; p >= 0 && p >= shorter.size() - tail; --p)
        places << int(p);
    return places;
}

class EveryRowAlone : public SkinWindowFixture, public ::testing::WithParamInterface<QString>
{
protected:
    void openSkin(const QString& skin)
    {
        original = openSweptSkin(skin);
        nodes = SkinCorpus::Read(original);
    }

    int undoSteps() { return editor().UndoMgr()->undoCount(); }
    int lineOf(int offset) const { return int(original.left(offset).count(QLatin1Char('\n'))) + 1; }

    void selectElement(int index)
    {
        const auto [from, to] = SkinCorpus::Selection(original, nodes.at(index));
        editor().selectRange(from, to - from);
        settle();
    }

    void fault(int index, const QString& row, const QString& what, const QString& now = QString())
    {
        const Node& node = nodes.at(index);
        QString line =
            QStringLiteral("line %1 <%2>, %3: %4").arg(lineOf(node.start)).arg(node.name, row, what);
        if (!now.isNull() && now != original)
            line += QLatin1Char('\n') + LineDiff::Describe(original, now);
        faults << line;
    }

    // The text back as it was: one Undo after an Apply that wrote; the file again otherwise.
    void restore(int index, const QString& row, bool wrote)
    {
        if (wrote) {
            editor().Undo();
            settle();
            if (editor().Text() != original)
                fault(index, row, QStringLiteral("one Undo did not give the text back"), editor().Text());
        }
        if (editor().Text() != original) {
            editor().setText(original);
            settle();
        }
    }

    QList<int> childrenOf(int index, const QString& name = QString()) const
    {
        QList<int> found;
        for (int i = index + 1; i < nodes.size() && nodes.at(i).start < nodes.at(index).end; ++i)
            if (nodes.at(i).parent == index && (name.isNull() || sameName(nodes.at(i).name, name)))
                found << i;
        return found;
    }

    bool within(int index, int ancestor) const
    {
        for (int p = index; p >= 0; p = nodes.at(p).parent)
            if (p == ancestor)
                return true;
        return false;
    }

    // A box that writes a value rather than a part: a text's weight and scrolling, a text
    // zone's counter and error message, a rhythm zone's drawing.
    static bool valueBox(const Row& row)
    {
        for (const char* name : {"bold", "scroll", "resetcounter", "geterrormessage", "mirror", "upsidedown"})
            if (sameName(row.row, QLatin1String(name)))
                return true;
        return false;
    }

    // The node whose parts a box row names: the element for a definition, else its part that
    // the row's group names ("Slider Fader": the fader; "Cue": the cue); -1 when it has none.
    int holderOf(int element, const Row& row) const
    {
        const Node& node = nodes.at(element);
        if (sameName(row.header, QStringLiteral("Definitions")) ||
            sameName(row.header, QStringLiteral("Parameters")))
            return element;
        QString part = row.header;
        if (part.startsWith(node.name + QLatin1Char(' '), Qt::CaseInsensitive))
            part = part.mid(node.name.size() + 1);
        const QList<int> holders = childrenOf(element, part);
        return holders.isEmpty() ? -1 : holders.first();
    }

    // The parts a box row stands for (none when the element has none); an element held (a
    // group's button) is no part.
    QList<int> partsOf(int element, const Row& row) const
    {
        QList<int> parts;
        const int holder = holderOf(element, row);
        if (holder >= 0)
            for (int child : childrenOf(holder, row.row))
                if (!SkinCorpus::IsElement(nodes, child))
                    parts << child;
        return parts;
    }

    // Rows that stand for several values by design, or choose which parts the element has: Fixed
    // is written on each of the element's pictures, a logo's width follows its height by its
    // application's proportions whatever row changes, a visual's type and a slider's orientation
    // decide which parts they are written with, a rhythm zone is drawn mirrored or upside down,
    // not both, and a round fader's steps are written on each of its pictures.
    static bool writesSeveral(const Node& node, const Row& row)
    {
        const auto is = [](const QString& a, const char* b) { return sameName(a, QLatin1String(b)); };
        return is(row.row, "Fixed") || is(node.name, "logo") ||
               (is(node.name, "visual") && is(row.name, "Parameters.Type")) ||
               (is(node.name, "slider") && is(row.name, "Parameters.Orientation")) ||
               (is(node.name, "rhythmzone") && (is(row.row, "Mirror") || is(row.row, "Upsidedown"))) ||
               (is(node.name, "slider") && is(row.header, "Slider Fader") &&
                (is(row.row, "nb") || is(row.row, "nbx")));
    }

    // The parts a row may write into: the element itself and its own place and size, the part
    // its header names (a text, a fader, a text zone's text2) with what it holds, a definition's
    // part, and the few values a type keeps on a part of its own (a multi-button's choice, a
    // custom visual's down picture).
    bool mayHold(int element, const Row& row, int owner) const
    {
        const Node& node = nodes.at(element);
        if (owner == element)
            return true;
        const QString header = row.header;
        QString part = header;
        if (header.startsWith(node.name + QLatin1Char(' '), Qt::CaseInsensitive))
            part = header.mid(node.name.size() + 1);
        if (sameName(part, QStringLiteral("Circle")))
            part = QStringLiteral("fader");
        QString state;
        if (sameName(header, QStringLiteral("Definitions")) || sameName(part, QStringLiteral("Fader")))
            state = row.row.section(QLatin1Char(' '), 0, 0);
        for (int child : childrenOf(element)) {
            const QString name = nodes.at(child).name;
            if (!within(owner, child))
                continue;
            if (sameName(name, part))
                return (owner == child || sameName(part, QStringLiteral("fader")) || !state.isEmpty() ||
                        nodes.at(owner).parent == child);
            if (owner == child &&
                (sameName(name, QStringLiteral("pos")) || sameName(name, QStringLiteral("size"))) &&
                !sameName(header, QStringLiteral("Definitions")))
                return true;
            if (owner == child && sameName(name, state) && sameName(header, QStringLiteral("Definitions")))
                return true;
            if (owner == child && sameName(node.name, QStringLiteral("multibutton")) &&
                sameName(name, QStringLiteral("choice")))
                return true;
            if (owner == child && sameName(node.name, QStringLiteral("visual")) &&
                sameName(name, QStringLiteral("down")) &&
                (sameName(row.row, QStringLiteral("nb")) || sameName(row.row, QStringLiteral("nbx"))))
                return true;
        }
        return false;
    }

    // The node of the element's subtree whose start tag holds offset, and the attribute whose
    // value holds it; -1 when none.
    std::pair<int, int> attributeAt(int element, int from, int to) const
    {
        for (int i = element; i < nodes.size() && nodes.at(i).start < nodes.at(element).end; ++i) {
            if (!within(i, element))
                continue;
            const QList<Attribute>& attributes = nodes.at(i).attributes;
            for (int a = 0; a < attributes.size(); ++a) {
                const Attribute& attribute = attributes.at(a);
                if (from >= attribute.valueStart && to <= attribute.valueStart + attribute.value.size())
                    return {i, a};
            }
        }
        return {-1, -1};
    }

    // The text with the element's parts of that name taken away, each with its line.
    QString withoutParts(const QList<int>& parts) const
    {
        QString text = original;
        for (qsizetype k = parts.size() - 1; k >= 0; --k) {
            const Node& part = nodes.at(parts.at(k));
            int from = part.start;
            int to = part.end;
            while (from > 0 &&
                   (text.at(from - 1) == QLatin1Char(' ') || text.at(from - 1) == QLatin1Char('\t')))
                --from;
            while (to < text.size() && (text.at(to) == QLatin1Char(' ') || text.at(to) == QLatin1Char('\t')))
                ++to;
            const bool startsLine = from == 0 || text.at(from - 1) == QLatin1Char('\n');
            const bool endsLine =
                to == text.size() || text.at(to) == QLatin1Char('\n') || text.at(to) == QLatin1Char('\r');
            if (startsLine && endsLine && from > 0) {
                --from;
                if (from > 0 && text.at(from - 1) == QLatin1Char('\r'))
                    --from;
            } else {
                to = part.end;
            }
            text.remove(from, to - from);
        }
        return text;
    }

    // The text of a part added to the element: what was inserted, or, for an element that was
    // bare ("<button/>"), what now stands between its new tags. Null when the change is no such
    // addition.
    QString addedPart(int element, const QString& now) const
    {
        const Node& node = nodes.at(element);
        for (int i = element; i < nodes.size() && nodes.at(i).start < node.end; ++i) {
            const Node& bare = nodes.at(i);
            if (!within(i, element) || bare.end != bare.tagEnd)
                continue;
            const int close = int(original.lastIndexOf(QLatin1Char('/'), bare.end - 1));
            if (!now.startsWith(original.left(close)) || !now.endsWith(original.mid(bare.end)))
                continue;
            const QString between = now.mid(close, now.size() - original.size() + bare.end - close);
            static const QRegularExpression tags(QStringLiteral("^>(\\r?\\n.*)\\r?\\n[ \\t]*</([A-Za-z]+)>$"),
                                                 QRegularExpression::DotMatchesEverythingOption);
            const QRegularExpressionMatch match = tags.match(between);
            if (match.hasMatch() && sameName(match.captured(2), bare.name))
                return match.captured(1);
        }
        for (int p : insertionPlaces(original, now)) {
            const QString inserted = now.mid(p, now.size() - original.size());
            if (p >= node.tagEnd && p <= node.end &&
                (inserted.startsWith(QLatin1Char('\n')) || inserted.startsWith(QLatin1String("\r\n"))))
                return inserted;
        }
        return QString();
    }

    // One value changed: judged against the text before.
    void judgeChange(int element, const Row& row, const QString& typed, const QString& now)
    {
        const Node& node = nodes.at(element);
        const QString what = QStringLiteral("\"%1\" typed for \"%2\"").arg(typed, row.value);
        if (now == original) {
            fault(element, row.name, what + QStringLiteral(" wrote nothing"));
            return;
        }
        const ChangedSpan span = ChangedSpan::Between(original, now);
        const int head = int(span.head);
        const int removedEnd = int(span.end(original));
        if (head < node.start || removedEnd > node.end) {
            fault(element, row.name, what + QStringLiteral(" changed text outside the element"), now);
            return;
        }
        const QString written = writtenForm(row, typed);
        const auto writtenAs = [&](const QString& value) { return value == written || value == typed; };
        // A text that is a part's content (a tooltip's) replaced whole.
        for (int child : childrenOf(element, row.row)) {
            const Node& part = nodes.at(child);
            const int contentEnd = int(original.lastIndexOf(QLatin1Char('<'), part.end - 1));
            if (part.end != part.tagEnd && head >= part.tagEnd && removedEnd <= contentEnd) {
                QString became =
                    now.mid(part.tagEnd, contentEnd - part.tagEnd + now.size() - original.size());
                became.replace(QLatin1String("&lt;"), QLatin1String("<"))
                    .replace(QLatin1String("&gt;"), QLatin1String(">"));
                if (became != written)
                    fault(element, row.name, what + QStringLiteral(" did not become the part's text"), now);
                return;
            }
        }
        // A value replaced between its quotes.
        const auto [owner, index] = attributeAt(element, head, removedEnd);
        if (owner >= 0) {
            const Attribute& attribute = nodes.at(owner).attributes.at(index);
            const int delta = int(now.size() - original.size());
            const QString became = now.mid(attribute.valueStart, attribute.value.size() + delta);
            QString wanted = attribute.value;
            const qsizetype at = wanted.indexOf(row.value);
            if (!row.value.isEmpty() && at >= 0)
                wanted.replace(at, row.value.size(), written);
            // A button's deck stands in front of its action.
            if (sameName(row.row, QStringLiteral("Deck")) && row.value.isEmpty())
                wanted = QStringLiteral("deck ") + written + QLatin1Char(' ') + attribute.value;
            if (became != wanted && !writtenAs(became))
                fault(element, row.name, what + QStringLiteral(" made %1=\"%2\"").arg(attribute.name, became),
                      now);
            else if (!mayHold(element, row, owner))
                fault(element, row.name,
                      what + QStringLiteral(" was written into <%1>").arg(nodes.at(owner).name), now);
            return;
        }
        // An attribute added at the end of a tag, or taken away with the blank before it.
        static const QRegularExpression one(QStringLiteral("^\\s+([A-Za-z_][\\w-]*)=\"([^\"]*)\"$"));
        const bool adding = now.size() > original.size();
        for (int p : insertionPlaces(original, now)) {
            const QString piece = adding ? now.mid(p, now.size() - original.size())
                                         : original.mid(p, original.size() - now.size());
            const QRegularExpressionMatch match = one.match(piece);
            if (!match.hasMatch())
                continue;
            int owner = -1;
            for (int i = element; owner < 0 && i < nodes.size() && nodes.at(i).start < node.end; ++i) {
                if (!within(i, element))
                    continue;
                const Node& tag = nodes.at(i);
                const int last = tag.attributes.isEmpty() ? tag.start + 1 + int(tag.name.size())
                                                          : tag.attributes.last().valueStart +
                                                                int(tag.attributes.last().value.size()) + 1;
                if (adding ? p == last : (p > tag.start && p + piece.size() < tag.tagEnd))
                    owner = i;
            }
            const QString name = match.captured(1);
            const bool nameFits =
                sameName(name, attributeOf(row)) ||
                (sameName(row.row, QStringLiteral("Deck")) && sameName(name, QStringLiteral("chan")));
            if (owner < 0 || !nameFits || (adding && !writtenAs(match.captured(2))))
                fault(element, row.name, what + QStringLiteral(" did not change that value alone"), now);
            else if (!mayHold(element, row, owner))
                fault(element, row.name,
                      what + QStringLiteral(" was written into <%1>").arg(nodes.at(owner).name), now);
            else if (adding && !row.value.isEmpty() && row.type != 2)
                fault(element, row.name, what + QStringLiteral(" added a value the element already had"),
                      now);
            return;
        }
        // A part the element lacked, added on lines of its own: it holds the value, and besides
        // it only values the element already gives.
        const QString part = addedPart(element, now);
        static const QRegularExpression content(QStringLiteral("^\\r?\\n[ \\t]*<(\\w+)>([^<]*)</(\\w+)>$"));
        const QRegularExpressionMatch text = content.match(part);
        if (text.hasMatch() && row.value.isEmpty()) {
            if (!sameName(text.captured(1), row.row) || text.captured(2) != written)
                fault(element, row.name, what + QStringLiteral(" added a part with more than that value"),
                      now);
            return;
        }
        if (!part.isNull() && row.value.isEmpty()) {
            const QList<Node> added = SkinCorpus::Read(part);
            const QString own = original.mid(node.start, node.end - node.start);
            int holding = 0;
            bool more = added.isEmpty();
            for (const Node& tag : added) {
                for (const Attribute& attribute : tag.attributes) {
                    if (writtenAs(attribute.value) && sameName(attribute.name, attributeOf(row)))
                        ++holding;
                    else if (!attribute.value.isEmpty() &&
                             !own.contains(attribute.name + QStringLiteral("=\"") + attribute.value +
                                           QLatin1Char('"')))
                        more = true;
                }
            }
            if (holding != 1 || more)
                fault(element, row.name, what + QStringLiteral(" added a part with more than that value"),
                      now);
            return;
        }
        fault(element, row.name, what + QStringLiteral(" changed more than that value"), now);
    }

    void sweepElement(int element)
    {
        const Node& node = nodes.at(element);
        selectElement(element);
        if (!SkinCorpus::SameType(value(QStringLiteral("Type.Type")), node.name))
            return;
        ++elements;
        QList<Row> rows;
        for (int i = 0; i < grid().LineCount(); ++i) {
            const AttrGridBox::LinePtr line = grid().GetLine(i);
            if (!line || line->isHeader || !line->Visible || !line->Parent || !line->Parent->Visible)
                continue;
            if (sameName(line->Parent->Name, QStringLiteral("Type")))
                continue;
            rows.append({line->FullName(), line->Parent->Name, line->Name, line->Value, line->Type,
                         line->Numeric || line->Type == 12, line->ValueList});
        }

        // Each part the element has that a definition's box names reads ticked.
        for (int child : childrenOf(element)) {
            const QString box = QStringLiteral("Definitions.") + nodes.at(child).name;
            if (grid().GetLine(box) && !sameName(value(box), QStringLiteral("True")))
                fault(element, box,
                      QStringLiteral("reads \"%1\" though the element has <%2>")
                          .arg(value(box), nodes.at(child).name));
        }

        // A place of a rhythm is its grids' and cues' place too: one row writes several values,
        // as the rhythm's writer means it to.
        const bool rhythm = sameName(node.name, QStringLiteral("rhythm"));
        for (const Row& row : rows) {
            if (rhythm && sameName(row.header, QStringLiteral("Position")))
                continue;
            if (writesSeveral(node, row))
                continue;
            // A box that says whether the element has a part: a definition, a fader's state, a
            // browser's custom icons.
            const bool definition = row.type == 2 && !valueBox(row);
            if (definition && sameName(row.value, QStringLiteral("True"))) {
                sweepTicked(element, row);
                sweepUntick(element, row);
                continue;
            }
            // A button's deck is written in front of its action: without an action there is none.
            if (sameName(row.row, QStringLiteral("Deck")) && sameName(node.name, QStringLiteral("button")) &&
                value(QStringLiteral("Parameters.action")).isEmpty())
                continue;
            const std::optional<QString> typed = otherValue(row);
            if (!typed)
                continue;
            selectElement(element);
            ++changes;
            const int steps = undoSteps();
            type(row.name, *typed);
            // A value the row does not take (an expression its evaluator cannot read) is no
            // change the user made.
            if (value(row.name) != *typed) {
                restore(element, row.name, false);
                continue;
            }
            apply();
            const QString now = editor().Text();
            if (definition)
                judgeTick(element, row, now);
            else
                judgeChange(element, row, *typed, now);
            restore(element, row.name, undoSteps() != steps);
        }
    }

    // A definition the element has, ticked again: nothing is written.
    void sweepTicked(int element, const Row& row)
    {
        selectElement(element);
        ++changes;
        const int steps = undoSteps();
        type(row.name, QStringLiteral("True"));
        apply();
        if (editor().Text() != original || undoSteps() != steps)
            fault(element, row.name, QStringLiteral("ticked again, it changed the text"), editor().Text());
        restore(element, row.name, undoSteps() != steps);
    }

    // A definition unticked: exactly that part's lines go.
    void sweepUntick(int element, const Row& row)
    {
        const QList<int> parts = partsOf(element, row);
        if (parts.isEmpty())
            return;
        selectElement(element);
        ++changes;
        const int steps = undoSteps();
        type(row.name, QStringLiteral("False"));
        apply();
        const QString now = editor().Text();
        if (now != withoutParts(parts))
            fault(element, row.name,
                  QStringLiteral("unticked, it did not take exactly <%1> away").arg(row.row), now);
        restore(element, row.name, undoSteps() != steps);
    }

    // A part the element lacks, ticked: it is added on a line of its own, with no value but
    // those the element already gives (its pictures' Fixed, a round fader's steps). A rhythm's
    // cue or grid comes whole, as its writer lays it out.
    void judgeTick(int element, const Row& row, const QString& now)
    {
        const Node& node = nodes.at(element);
        const QString part = addedPart(element, now);
        const QList<Node> added = SkinCorpus::Read(part);
        const QString own = original.mid(node.start, node.end - node.start);
        int named = 0;
        bool more = part.isNull() || added.isEmpty();
        for (const Node& tag : added) {
            named += sameName(tag.name, row.row) ? 1 : 0;
            for (const Attribute& attribute : tag.attributes)
                more = more ||
                       (!attribute.value.isEmpty() && !own.contains(attribute.name + QStringLiteral("=\"") +
                                                                    attribute.value + QLatin1Char('"')));
        }
        const bool whole = sameName(node.name, QStringLiteral("rhythm")) ||
                           sameName(node.name, QStringLiteral("rhythmzone"));
        // A state of a part the element lacks comes inside that part ("<fader>" for a fader's).
        QString holder = row.header;
        if (holder.startsWith(node.name + QLatin1Char(' '), Qt::CaseInsensitive))
            holder = holder.mid(node.name.size() + 1);
        if (more || named != 1 ||
            (!whole && !sameName(added.first().name, row.row) && !sameName(added.first().name, holder)))
            fault(element, row.name,
                  QStringLiteral("ticked, it did not add <%1/> alone").arg(row.row.toLower()), now);
    }

    QString original;
    QList<Node> nodes;
    QStringList faults;
    int elements = 0;
    int changes = 0;
};

TEST_P(EveryRowAlone, EachRowChangedAloneChangesOnlyItsValue)
{
    openSkin(GetParam());
    for (int i = 0; i < nodes.size(); ++i) {
        if (!SkinCorpus::IsElement(nodes, i))
            continue;
        sweepElement(i);
        if (HasFatalFailure())
            return;
    }
    std::cout << "  " << GetParam().toStdString() << ": " << elements << " elements, " << changes
              << " rows applied, " << faults.size() << " faults\n";
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults in " << GetParam().toStdString() << ":\n"
                                  << faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(TestData, EveryRowAlone, ::testing::ValuesIn(SkinCorpus::EverySkin()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             QString name = info.param;
                             name.chop(4);
                             name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")),
                                          QStringLiteral("_"));
                             return name.toStdString();
                         });

} // namespace everyrow
} // namespace
