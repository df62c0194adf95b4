#include "element/ElementTextEdit.h"

#include "platform/Strings.h"
#include "platform/XmlNode.h"
#include "skin/Module1.h"

#include <QHash>

#include <algorithm>

namespace {

using Node = ElementText::Node;

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

const QPair<QString, QString>* findAttribute(const XmlNode* node, const QString& name)
{
    if (!node)
        return nullptr;
    // The same spelling first: "X" and "x" may both stand in a published tag.
    for (const auto& attribute : node->attributes())
        if (attribute.first == name)
            return &attribute;
    for (const auto& attribute : node->attributes())
        if (sameName(attribute.first, name))
            return &attribute;
    return nullptr;
}

// Element children keyed by name and occurrence ("pos#0", "choice#1"), so that the children
// of the text, of before and of after meet where the writer and the author agree on names.
template <typename T, typename NameOf> QList<QPair<QString, T>> keyed(const QList<T>& nodes, NameOf nameOf)
{
    QHash<QString, int> seen;
    QList<QPair<QString, T>> keys;
    for (const T& node : nodes) {
        const QString name = nameOf(node).toLower();
        keys.append({name + QLatin1Char('#') + QString::number(seen[name]++), node});
    }
    return keys;
}

template <typename T> T findKey(const QList<QPair<QString, T>>& keys, const QString& key)
{
    for (const auto& [k, node] : keys)
        if (k == key)
            return node;
    return nullptr;
}

QList<const XmlNode*> elementChildren(const XmlNode* node)
{
    QList<const XmlNode*> children;
    if (node)
        for (const XmlNode* child : node->children())
            if (child->isElement())
                children.append(child);
    return children;
}

QString elementText(const XmlNode& node)
{
    QString text;
    for (const XmlNode* child : node.children())
        if (child->isText())
            text += child->value();
    return text;
}

bool sameTree(const XmlNode& a, const XmlNode& b)
{
    if (!sameName(a.name(), b.name()) || a.attributes() != b.attributes() || elementText(a) != elementText(b))
        return false;
    const QList<const XmlNode*> ca = elementChildren(&a);
    const QList<const XmlNode*> cb = elementChildren(&b);
    if (ca.size() != cb.size())
        return false;
    for (int i = 0; i < ca.size(); ++i)
        if (!sameTree(*ca.at(i), *cb.at(i)))
            return false;
    return true;
}

// Nothing but empty values: what the writer makes for a part the user has not filled in.
bool emptyTree(const XmlNode& node)
{
    for (const auto& attribute : node.attributes())
        if (!attribute.second.trimmed().isEmpty())
            return false;
    if (!elementText(node).trimmed().isEmpty())
        return false;
    for (const XmlNode* child : elementChildren(&node))
        if (!emptyTree(*child))
            return false;
    return true;
}

// Character data needs no quote escaped ("<" is escaped in any case).
QString encodeText(const QString& value)
{
    return ElementText::Encode(value, QLatin1Char('<'));
}

class Editor
{
public:
    Editor(const QString& text, const ElementTextEdit::Options& options) : mText(text), mOptions(options) {}

    void element(const Node& t, const XmlNode* b, const XmlNode& a, int childrenEnd = -1)
    {
        attributes(t, b, a);
        children(t, b, a, childrenEnd);
        content(t, b, a);
    }

    // An element converted to another type: what the new type has no place for goes (an
    // attribute with the blank before it, a child with its line); what both types have stays
    // as the author wrote it.
    void dropUnshown(const Node& t, const XmlNode& a)
    {
        for (size_t i = 0; i < t.attributes.size(); ++i) {
            const ElementText::Attribute& written = t.attributes.at(i);
            if (shown(written.name, a))
                continue;
            removeAttribute(t, i);
        }
        const QList<const XmlNode*> now = elementChildren(&a);
        for (const Node& child : t.children) {
            const bool kept = std::any_of(now.begin(), now.end(), [&child](const XmlNode* node) {
                return sameName(node->name(), child.name);
            });
            if (!kept)
                removeChild(child);
        }
    }

    // The element that holds a text and was to be given a child; empty when none was.
    const QString& heldText() const { return mHeldText; }

    QList<TextReplacement> result()
    {
        std::stable_sort(
            mEdits.begin(), mEdits.end(),
            [](const TextReplacement& x, const TextReplacement& y) { return x.offset < y.offset; });
        return mEdits;
    }

private:
    void attributes(const Node& t, const XmlNode* b, const XmlNode& a)
    {
        int appendAt = t.attributes.empty() ? t.nameEnd : t.attributes.back().end;
        for (const auto& [name, value] : a.attributes()) {
            const QPair<QString, QString>* was = findAttribute(b, name);
            // Not changed by the user: the text keeps whatever the author wrote.
            if (b && was && was->second == value)
                continue;
            if (b && !was && value.isEmpty())
                continue;
            const ElementText::Attribute* written = t.attribute(name);
            for (const auto& [writer, author] : mOptions.aliases)
                if (!written && sameName(name, writer) && !findAttribute(&a, author))
                    written = t.attribute(author);
            if (written) {
                if (ElementTextEdit::SameValue(written->value, value))
                    continue;
                if (!b && value.isEmpty())
                    continue;
                QString raw =
                    ElementText::Encode(value, written->quote, written->raw.contains(QLatin1String("&amp;")));
                if (written->quote.isNull())
                    raw = QLatin1Char('"') + raw + QLatin1Char('"');
                replace(written->valueStart, written->valueEnd - written->valueStart, raw);
            } else if (!value.isEmpty()) {
                insert(appendAt, QLatin1Char(' ') + name + QStringLiteral("=\"") +
                                     ElementText::Encode(value, QLatin1Char('"')) + QLatin1Char('"'));
            }
        }
        if (!b)
            return;
        // A value the grid had and the user emptied: the attribute goes with the blank before it.
        for (const auto& [name, value] : b->attributes()) {
            if (findAttribute(&a, name))
                continue;
            for (size_t i = 0; i < t.attributes.size(); ++i) {
                const ElementText::Attribute& written = t.attributes.at(i);
                if (!sameName(written.name, name))
                    continue;
                removeAttribute(t, i);
                break;
            }
        }
    }

    void children(const Node& t, const XmlNode* b, const XmlNode& a, int childrenEnd)
    {
        QList<const Node*> written;
        for (const Node& child : t.children)
            if (childrenEnd < 0 || child.start < childrenEnd)
                written.append(&child);
        const QList<const XmlNode*> was = elementChildren(b);
        const QList<const XmlNode*> now = elementChildren(&a);

        // Children meet by name: the text's and before's of one name are the same list (before
        // was read from the text), and after's are paired with them where they stayed.
        QStringList names;
        for (const XmlNode* child : now + was)
            if (!names.contains(child->name().toLower()))
                names.append(child->name().toLower());
        QList<QPair<int, const XmlNode*>> added;
        for (const QString& name : names) {
            QList<const Node*> texts;
            for (const Node* child : written)
                if (sameName(child->name, name))
                    texts.append(child);
            QList<const XmlNode*> olds;
            for (const XmlNode* child : was)
                if (sameName(child->name(), name))
                    olds.append(child);
            QList<int> news;
            for (int i = 0; i < now.size(); ++i)
                if (sameName(now.at(i)->name(), name))
                    news.append(i);
            QList<const XmlNode*> newNodes;
            for (int i : news)
                newNodes.append(now.at(i));
            const QList<int> pairs = b ? align(olds, newNodes) : identity(static_cast<int>(newNodes.size()));
            QList<bool> kept(b ? olds.size() : 0, false);
            for (int i = 0; i < newNodes.size(); ++i) {
                const int old = pairs.at(i);
                const XmlNode* before = b && old >= 0 ? olds.at(old) : nullptr;
                if (b && old >= 0)
                    kept[old] = true;
                const Node* there = old >= 0 && old < texts.size() ? texts.at(old) : nullptr;
                if (there)
                    element(*there, before, *newNodes.at(i));
                else if (texts.isEmpty() && (before || !b) && placedByStartTag(t, *newNodes.at(i)))
                    startTagPlace(t, before, *newNodes.at(i));
                else if (before ? !sameTree(*before, *newNodes.at(i)) : (b || !emptyTree(*newNodes.at(i))))
                    added.append({news.at(i), newNodes.at(i)});
            }
            // A part the user took away (a state unticked). A state written more than once is
            // one box in the grid: unticked, it takes every picture of that name with it.
            for (int old = 0; old < texts.size(); ++old)
                if (old < kept.size() ? !kept.at(old) : !olds.isEmpty() && newNodes.isEmpty())
                    removeChild(*texts.at(old));
        }
        std::sort(added.begin(), added.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        // A new place or size goes with the element's place, where the writer puts it: after the
        // place or size the element has, else in front of its children. Other new parts follow
        // the last child.
        QList<const XmlNode*> places;
        QList<const XmlNode*> nodes;
        for (const auto& pair : added)
            (isPlace(pair.second->name()) ? places : nodes).append(pair.second);
        if (!places.isEmpty() && !t.holdsText && !t.children.empty() && !written.isEmpty())
            addPlaces(t, written, places);
        else
            nodes = places + nodes;
        if (!nodes.isEmpty())
            addChildren(t, written, nodes);
    }

    static bool isPlace(const QString& name)
    {
        return sameName(name, QStringLiteral("pos")) || sameName(name, QStringLiteral("size"));
    }

    // New place and size children, among children the element already has: after its last own
    // place or size, else in front of its first child, at the children's indentation.
    void addPlaces(const Node& t, const QList<const Node*>& written, const QList<const XmlNode*>& added)
    {
        const Node* place = nullptr;
        for (const Node* child : written)
            if (isPlace(child->name))
                place = child;
        const Node& next = place ? *place : *written.front();
        QString inner = indentOf(next.start);
        if (inner.isNull())
            inner = indentOf(t.start) + mOptions.indentation;
        QString text;
        for (const XmlNode* child : added)
            text += mOptions.lineEnd + inner + ElementTextEdit::Write(*child, inner, mOptions);
        // In front of the first child, after the start tag's line (and a comment that ends it).
        insert(lineRest(place ? place->end : t.tagEnd), text);
    }

    // A place or size the element keeps on its own start tag (x="..." width="...") rather than
    // as a child of its own: the start tag holds one of the child's values, or the element has
    // no pos or size child and its start tag holds any of x, y, width and height (a slider that
    // gives its size there gets its place there too).
    static bool placedByStartTag(const Node& t, const XmlNode& child)
    {
        const QString pos = QStringLiteral("pos");
        const QString size = QStringLiteral("size");
        if (!sameName(child.name(), pos) && !sameName(child.name(), size))
            return false;
        for (const auto& attribute : child.attributes())
            if (t.attribute(attribute.first))
                return true;
        for (const Node& own : t.children)
            if (sameName(own.name, pos) || sameName(own.name, size))
                return false;
        for (const char* place : {"x", "y", "width", "height"})
            if (t.attribute(QLatin1String(place)))
                return true;
        return false;
    }

    // The values of a place or size child changed where the start tag holds them.
    void startTagPlace(const Node& t, const XmlNode* b, const XmlNode& a)
    {
        const int appendAt = t.attributes.empty() ? t.nameEnd : t.attributes.back().end;
        for (const auto& [name, value] : a.attributes()) {
            const QPair<QString, QString>* was = findAttribute(b, name);
            if (b && was && was->second == value)
                continue;
            if (value.isEmpty())
                continue;
            if (const ElementText::Attribute* written = t.attribute(name)) {
                if (ElementTextEdit::SameValue(written->value, value))
                    continue;
                QString raw = ElementText::Encode(value, written->quote);
                if (written->quote.isNull())
                    raw = QLatin1Char('"') + raw + QLatin1Char('"');
                replace(written->valueStart, written->valueEnd - written->valueStart, raw);
            } else {
                insert(appendAt, QLatin1Char(' ') + name + QStringLiteral("=\"") +
                                     ElementText::Encode(value, QLatin1Char('"')) + QLatin1Char('"'));
            }
        }
    }

    // The new element has the attribute: under its name or the other spelling of it, or as a
    // place or size the start tag holds.
    bool shown(const QString& name, const XmlNode& a) const
    {
        if (findAttribute(&a, name))
            return true;
        for (const auto& [writer, author] : mOptions.aliases)
            if ((sameName(name, author) && findAttribute(&a, writer)) ||
                (sameName(name, writer) && findAttribute(&a, author)))
                return true;
        for (const XmlNode* child : elementChildren(&a))
            if ((sameName(child->name(), QStringLiteral("pos")) ||
                 sameName(child->name(), QStringLiteral("size"))) &&
                findAttribute(child, name))
                return true;
        return false;
    }

    static QList<int> identity(int count)
    {
        QList<int> pairs;
        for (int i = 0; i < count; ++i)
            pairs.append(i);
        return pairs;
    }

    // For each new child, the old child it continues (-1: none). The children that stayed
    // whole anchor the pairing (longest common run); between anchors, the rest pair in order.
    static QList<int> align(const QList<const XmlNode*>& olds, const QList<const XmlNode*>& news)
    {
        const int n = static_cast<int>(olds.size());
        const int m = static_cast<int>(news.size());
        if (n == m)
            return identity(m);
        std::vector<std::vector<int>> common(size_t(n) + 1, std::vector<int>(size_t(m) + 1, 0));
        for (int i = n - 1; i >= 0; --i)
            for (int j = m - 1; j >= 0; --j)
                common[size_t(i)][size_t(j)] =
                    sameTree(*olds.at(i), *news.at(j))
                        ? common[size_t(i) + 1][size_t(j) + 1] + 1
                        : std::max(common[size_t(i) + 1][size_t(j)], common[size_t(i)][size_t(j) + 1]);
        QList<int> pairs(m, -1);
        QList<QPair<int, int>> anchors;
        for (int i = 0, j = 0; i < n && j < m;) {
            if (sameTree(*olds.at(i), *news.at(j))) {
                anchors.append({i, j});
                ++i;
                ++j;
            } else if (common[size_t(i) + 1][size_t(j)] >= common[size_t(i)][size_t(j) + 1]) {
                ++i;
            } else {
                ++j;
            }
        }
        anchors.append({n, m});
        int i = 0;
        int j = 0;
        for (const auto& [ai, aj] : anchors) {
            while (i < ai && j < aj)
                pairs[j++] = i++;
            if (aj < m)
                pairs[aj] = ai;
            i = ai + 1;
            j = aj + 1;
        }
        return pairs;
    }

    void content(const Node& t, const XmlNode* b, const XmlNode& a)
    {
        if (!t.children.empty() || !elementChildren(&a).isEmpty())
            return;
        const QString value = elementText(a);
        if (b ? elementText(*b) == value : value.trimmed().isEmpty())
            return;
        if (t.text() == value)
            return;
        if (t.selfClosing())
            replace(t.closeAt, t.tagEnd - t.closeAt,
                    QLatin1Char('>') + encodeText(value) + QStringLiteral("</") + t.name + QLatin1Char('>'));
        else
            replace(t.tagEnd, t.endTagStart - t.tagEnd, encodeText(value));
    }

    // The blanks in front of offset on its line, when only blanks stand there; null otherwise.
    QString indentOf(int offset) const
    {
        int lineStart = offset;
        while (lineStart > 0 && mText.at(lineStart - 1) != QLatin1Char('\n') &&
               mText.at(lineStart - 1) != QLatin1Char('\r'))
            --lineStart;
        const QString before = mText.mid(lineStart, offset - lineStart);
        return before.trimmed().isEmpty() ? before : QString();
    }

    void addChildren(const Node& t, const QList<const Node*>& written, const QList<const XmlNode*>& added)
    {
        // A child among the element's own text would become a part of that text.
        if (t.holdsText) {
            if (mHeldText.isEmpty())
                mHeldText = t.name;
            return;
        }
        const QString& rc = mOptions.lineEnd;
        const QString own = indentOf(t.start);
        // The children's indentation: the last child's, else the first later one's, else one
        // level deeper than the element.
        QString inner;
        if (!written.isEmpty())
            inner = indentOf(written.back()->start);
        else if (!t.children.empty())
            inner = indentOf(t.children.front().start);
        if (inner.isNull())
            inner = own + mOptions.indentation;
        QString text;
        for (const XmlNode* child : added)
            text += rc + inner + ElementTextEdit::Write(*child, inner, mOptions);
        if (!written.isEmpty() || !t.children.empty()) {
            insert(written.isEmpty() ? t.tagEnd : lineRest(written.back()->end), text);
            return;
        }
        if (t.selfClosing()) {
            replace(t.closeAt, t.tagEnd - t.closeAt,
                    QLatin1Char('>') + text + rc + own + QStringLiteral("</") + t.name + QLatin1Char('>'));
        } else {
            // What stood between the tags (blanks, a comment) stays in front of the new children.
            const QString between = mText.mid(t.tagEnd, t.endTagStart - t.tagEnd);
            if (between.trimmed().isEmpty())
                replace(t.tagEnd, t.endTagStart - t.tagEnd, text + rc + own);
            else
                insert(t.endTagStart, text.mid(rc.size()) + rc + own);
        }
    }

    // Past the comments and blanks that end the line after offset ("<over/> <!-- lit -->"), which
    // stay with what they follow; offset itself when other markup follows on that line.
    int lineRest(int offset) const
    {
        int at = offset;
        int pastComment = offset;
        for (;;) {
            while (at < mText.size() &&
                   (mText.at(at) == QLatin1Char(' ') || mText.at(at) == QLatin1Char('\t')))
                ++at;
            if (at == mText.size() || mText.at(at) == QLatin1Char('\n') || mText.at(at) == QLatin1Char('\r'))
                return pastComment;
            if (!QStringView(mText).mid(at).startsWith(QLatin1String("<!--")))
                return offset;
            const qsizetype close = mText.indexOf(QLatin1String("-->"), at + 4);
            if (close < 0)
                return offset;
            at = static_cast<int>(close) + 3;
            pastComment = at;
        }
    }

    // An attribute taken away with the blank before it. One that starts a line of its own keeps
    // that line's break and indentation for the attribute after it, which takes its place; the
    // last one of the tag goes with the line break before it.
    void removeAttribute(const Node& t, size_t i)
    {
        const ElementText::Attribute& written = t.attributes.at(i);
        const int from = i == 0 ? t.nameEnd : t.attributes.at(i - 1).end;
        const bool startsLine = mText.mid(from, written.start - from).contains(QLatin1Char('\n'));
        if (startsLine && i + 1 < t.attributes.size()) {
            replace(written.start, t.attributes.at(i + 1).start - written.start, QString());
            return;
        }
        replace(from, written.end - from, QString());
    }

    void removeChild(const Node& child)
    {
        int from = child.start;
        int to = child.end;
        int lineStart = from;
        while (lineStart > 0 &&
               (mText.at(lineStart - 1) == QLatin1Char(' ') || mText.at(lineStart - 1) == QLatin1Char('\t')))
            --lineStart;
        int lineEnd = to;
        while (lineEnd < mText.size() &&
               (mText.at(lineEnd) == QLatin1Char(' ') || mText.at(lineEnd) == QLatin1Char('\t')))
            ++lineEnd;
        const bool startsLine = lineStart == 0 || mText.at(lineStart - 1) == QLatin1Char('\n') ||
                                mText.at(lineStart - 1) == QLatin1Char('\r');
        const bool endsLine = lineEnd == mText.size() || mText.at(lineEnd) == QLatin1Char('\n') ||
                              mText.at(lineEnd) == QLatin1Char('\r');
        if (startsLine && endsLine && lineStart > 0) {
            // The whole line goes, with the line break in front of it.
            from = lineStart - 1;
            if (mText.at(from) == QLatin1Char('\n') && from > 0 && mText.at(from - 1) == QLatin1Char('\r'))
                --from;
            to = lineEnd;
        } else {
            from = lineStart;
        }
        replace(from, to - from, QString());
    }

    void replace(int offset, int length, const QString& text) { mEdits.append({offset, length, text}); }
    void insert(int offset, const QString& text) { mEdits.append({offset, 0, text}); }

    const QString& mText;
    const ElementTextEdit::Options& mOptions;
    QList<TextReplacement> mEdits;
    QString mHeldText;
};

} // namespace

QList<TextReplacement> ElementTextEdit::Edits(const QString& text, const ElementText::Node& element,
                                              const XmlNode* before, const XmlNode& after,
                                              const Options& options, QString* heldText)
{
    // The element keeps its name when the writer spells its type another way ("pannel" for a
    // "panel"); a type the user changed renames both tags.
    const auto panel = [](const QString& name) {
        return sameName(name, QStringLiteral("panel")) || sameName(name, QStringLiteral("pannel"));
    };
    const bool renamed = (!before || !sameName(before->name(), after.name())) &&
                         !sameName(element.name, after.name()) &&
                         !(panel(element.name) && panel(after.name()));
    Editor editor(text, options);
    editor.element(element, before, after, options.childrenEnd);
    // Converted to another type, the element keeps only what the new type has.
    if (renamed && !before)
        editor.dropUnshown(element, after);
    // Half an edit is none: what was asked is written whole or not at all.
    if (!editor.heldText().isEmpty()) {
        if (heldText)
            *heldText = editor.heldText();
        return {};
    }
    QList<TextReplacement> edits = editor.result();
    if (renamed) {
        edits.append({element.start + 1, static_cast<int>(element.name.size()), after.name()});
        if (!element.selfClosing())
            edits.append({element.endTagStart + 2, static_cast<int>(element.name.size()), after.name()});
        std::stable_sort(edits.begin(), edits.end(), [](const TextReplacement& x, const TextReplacement& y) {
            return x.offset < y.offset;
        });
    }
    return edits;
}

QString ElementTextEdit::Apply(const QString& text, const QList<TextReplacement>& edits)
{
    QString result;
    int at = 0;
    for (const TextReplacement& edit : edits) {
        const int offset = qBound(at, edit.offset, static_cast<int>(text.size()));
        result += QStringView(text).mid(at, offset - at);
        result += edit.text;
        at = qMin(static_cast<int>(text.size()), offset + edit.length);
    }
    result += QStringView(text).mid(at);
    return result;
}

TextReplacement ElementTextEdit::Joined(const QString& text, const QList<TextReplacement>& edits)
{
    if (edits.isEmpty())
        return {};
    const int from = edits.first().offset;
    int to = from;
    QList<TextReplacement> local = edits;
    for (TextReplacement& edit : local) {
        to = std::max(to, edit.offset + edit.length);
        edit.offset -= from;
    }
    return {from, to - from, Apply(text.mid(from, to - from), local)};
}

bool ElementTextEdit::SameValue(const QString& textValue, const QString& rowValue)
{
    if (textValue == rowValue)
        return true;
    bool number = false;
    const double row = rowValue.trimmed().toDouble(&number);
    if (!number || rowValue.trimmed().isEmpty())
        return false;
    bool plain = false;
    textValue.trimmed().toDouble(&plain);
    // Two numbers written apart are two values; an expression stands for the number it gives.
    if (plain || textValue.trimmed().isEmpty())
        return false;
    return Strings::ToInt(Module1::MathsVal(textValue)) == Strings::ToInt(row) && Strings::ToInt(row) == row;
}

QString ElementTextEdit::Write(const XmlNode& node, const QString& indent, const Options& options)
{
    QString text = QLatin1Char('<') + node.name();
    // An empty value is not written: a new part carries the values the user gave it.
    for (const auto& [name, value] : node.attributes())
        if (!value.isEmpty())
            text += QLatin1Char(' ') + name + QStringLiteral("=\"") +
                    ElementText::Encode(value, QLatin1Char('"')) + QLatin1Char('"');
    const QList<const XmlNode*> children = elementChildren(&node);
    const QString content = elementText(node);
    if (children.isEmpty() && content.isEmpty())
        return text + QStringLiteral("/>");
    text += QLatin1Char('>');
    if (children.isEmpty())
        return text + encodeText(content) + QStringLiteral("</") + node.name() + QLatin1Char('>');
    const QString inner = indent + options.indentation;
    for (const XmlNode* child : children)
        text += options.lineEnd + inner + Write(*child, inner, options);
    return text + options.lineEnd + indent + QStringLiteral("</") + node.name() + QLatin1Char('>');
}
