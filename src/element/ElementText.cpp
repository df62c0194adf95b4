/*
 * Turns skin text into a tree of nodes whose fields are offsets into that same text, and converts
 * values between their written and decoded forms. Read lets Reader move a position to the first
 * start tag and then descend recursively from there, with SkinMarkup finding each piece of markup.
 * Every level shares that position by reference and moves it just past its element when it
 * succeeds. A failure at any level makes the whole read return no value. Decode and Encode both
 * rely on referenceLength, so they agree on which "&" begins a reference.
 */
#include "element/ElementText.h"

#include "element/SkinMarkup.h"

namespace {

// Deeper nesting than any skin has is refused rather than followed down the stack.
constexpr int kMaxDepth = 200;

// None of these opens or closes an element, so both loops below step over them without a change of
// nesting.
bool isMarkupAside(SkinMarkup::Kind kind)
{
    return kind == SkinMarkup::Kind::Comment || kind == SkinMarkup::Kind::CData ||
           kind == SkinMarkup::Kind::Instruction || kind == SkinMarkup::Kind::Declaration;
}

class Reader
{
public:
    explicit Reader(const QString& text) : mText(text), mMarkup(text) {}

    // Skips declarations, comments and blanks (and stray text) up to the next start tag.
    bool toElement(int& at) const
    {
        // The search stops at the first markup that is no aside. An end tag met before any start
        // tag therefore gives false.
        for (std::optional<SkinMarkup::Markup> m = mMarkup.next(at); m; m = mMarkup.next(m->end)) {
            at = static_cast<int>(m->start);
            if (isMarkupAside(m->kind))
                continue;
            return m->kind == SkinMarkup::Kind::StartTag || m->kind == SkinMarkup::Kind::EmptyTag;
        }
        return false;
    }

    // Expects at on the "<" of a start tag and leaves it unmoved on failure. The outermost element
    // has depth 0.
    std::optional<ElementText::Node> element(int& at, int depth) const
    {
        if (depth > kMaxDepth || at >= mText.size() || mText.at(at) != QLatin1Char('<'))
            return std::nullopt;
        const SkinMarkup::Markup tag = mMarkup.at(at);
        // A tag left open, a quote never closed, a name without a value: no element that can
        // be read.
        if (!tag.startsElement() || !tag.clean)
            return std::nullopt;
        ElementText::Node node;
        node.start = at;
        node.name = mMarkup.name(tag).toString();
        node.nameEnd = static_cast<int>(tag.nameEnd);
        node.closeAt = static_cast<int>(tag.closeAt);
        node.tagEnd = static_cast<int>(tag.end);
        for (const SkinMarkup::Attribute& written : tag.attributes) {
            ElementText::Attribute attribute;
            attribute.name = mMarkup.name(written).toString();
            attribute.start = static_cast<int>(written.start);
            attribute.end = static_cast<int>(written.end);
            attribute.valueStart = static_cast<int>(written.valueStart);
            attribute.valueEnd = static_cast<int>(written.valueEnd);
            attribute.quote = written.quote;
            // Both forms are kept because the editor looks for "&amp;" in raw to choose how it
            // writes a new value, while it compares against the decoded one.
            attribute.raw = mMarkup.raw(written).toString();
            attribute.value = ElementText::Decode(attribute.raw);
            node.attributes.push_back(attribute);
        }
        // endTagStart keeps its -1 on this path, which is what selfClosing() tests.
        if (tag.kind == SkinMarkup::Kind::EmptyTag) {
            node.end = node.tagEnd;
            at = node.end;
            return node;
        }

        // The content, up to the end tag of the same name.
        int i = node.tagEnd;
        int textStart = i;
        bool onlyText = true;
        for (;;) {
            // The stretch from gap to the next markup is the element's own text. In "<a> x
            // <b/></a>" the stretch " x " sets holdsText, and later blank stretches don't clear
            // it.
            const int gap = i;
            const std::optional<SkinMarkup::Markup> m = mMarkup.next(i);
            if (!m)
                return std::nullopt;
            i = static_cast<int>(m->start);
            node.holdsText = node.holdsText || m->kind == SkinMarkup::Kind::CData ||
                             !QStringView(mText).mid(gap, i - gap).trimmed().isEmpty();
            if (m->kind == SkinMarkup::Kind::EndTag) {
                // Case is ignored, so "</text>" closes "<Text>".
                if (!m->closed || !m->clean || mMarkup.name(*m).compare(node.name, Qt::CaseInsensitive) != 0)
                    return std::nullopt;
                // rawText stays empty once a child or a comment was met. A CDATA section doesn't
                // clear onlyText, so its markers are included as written.
                if (onlyText)
                    node.rawText = mText.mid(textStart, i - textStart);
                node.endTagStart = i;
                node.end = static_cast<int>(m->end);
                at = node.end;
                return node;
            }
            if (isMarkupAside(m->kind)) {
                // A comment inside a text is no plain text any more.
                onlyText = onlyText && m->kind != SkinMarkup::Kind::Comment;
                i = static_cast<int>(m->end);
                continue;
            }
            // The recursive call moves i past the child's end, where the search for the next
            // markup resumes.
            std::optional<ElementText::Node> child = element(i, depth + 1);
            if (!child)
                return std::nullopt;
            onlyText = false;
            node.children.push_back(std::move(*child));
            textStart = i;
        }
    }

private:
    // Held by reference: the string must outlive the reader.
    const QString& mText;
    const SkinMarkup mMarkup;
};

// The length of the reference starting at the "&" at, or 0 when none starts there.
int referenceLength(const QString& text, int at, QChar* decoded)
{
    // The comparison is case-sensitive, so "&AMP;" is no reference. decoded may be null when only
    // the length is wanted, and is set only on success.
    static const struct
    {
        const char* name;
        char character;
    } named[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    for (const auto& entry : named) {
        const QLatin1String name(entry.name);
        if (text.mid(at, name.size()) == name) {
            if (decoded)
                *decoded = QLatin1Char(entry.character);
            return static_cast<int>(name.size());
        }
    }
    if (text.mid(at, 2) != QLatin1String("&#"))
        return 0;
    int i = at + 2;
    const bool hex = i < text.size() && (text.at(i) == QLatin1Char('x') || text.at(i) == QLatin1Char('X'));
    if (hex)
        ++i;
    const int digits = i;
    uint code = 0;
    // Seven digits at most keep code from overflowing. An eighth stands where the ";" must be, so
    // the reference is refused.
    while (i < text.size() && i - digits < 7) {
        const char16_t c = text.at(i).unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        if (digit < 0)
            break;
        code = code * (hex ? 16 : 10) + static_cast<uint>(digit);
        ++i;
    }
    // The result must fit one QChar, so zero and codes above 0xFFFF are left as plain text.
    // "&#x41;" gives 4 * 16 + 1 = 65, an "A", with length 6.
    if (i == digits || i >= text.size() || text.at(i) != QLatin1Char(';') || code == 0 || code > 0xFFFF)
        return 0;
    if (decoded)
        *decoded = QChar(static_cast<char16_t>(code));
    return i + 1 - at;
}

} // namespace

// The exact spelling wins, so "X" and "x" in one tag can each be found. The pointer refers into
// attributes and is valid only while that vector is unchanged.
const ElementText::Attribute* ElementText::Node::attribute(const QString& name) const
{
    for (const Attribute& attribute : attributes)
        if (attribute.name == name)
            return &attribute;
    for (const Attribute& attribute : attributes)
        if (attribute.name.compare(name, Qt::CaseInsensitive) == 0)
            return &attribute;
    return nullptr;
}

QString ElementText::Node::text() const
{
    return Decode(rawText);
}

std::optional<ElementText::Node> ElementText::Read(const QString& text, int from)
{
    const Reader reader(text);
    // A negative from counts as 0. The offsets in the node count from the start of text, not from
    // here.
    int at = qMax(0, from);
    if (!reader.toElement(at))
        return std::nullopt;
    return reader.element(at, 0);
}

QString ElementText::Decode(const QString& raw)
{
    if (!raw.contains(QLatin1Char('&')))
        return raw;
    QString value;
    value.reserve(raw.size());
    for (int i = 0; i < raw.size(); ++i) {
        QChar decoded;
        const int length = raw.at(i) == QLatin1Char('&') ? referenceLength(raw, i, &decoded) : 0;
        if (length > 0) {
            value += decoded;
            // The loop adds the last step itself. A decoded "&" isn't read again, so "&amp;lt;"
            // becomes "&lt;" and not "<".
            i += length - 1;
        } else {
            value += raw.at(i);
        }
    }
    return value;
}

QString ElementText::Encode(const QString& value, QChar quote, bool withEntities)
{
    QString raw;
    raw.reserve(value.size());
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // "a && b" stays as it is, but a value holding the characters "&lt;" is written
        // "&amp;lt;", or Decode would turn it into "<".
        if (c == QLatin1Char('&'))
            raw += withEntities || referenceLength(value, i, nullptr) > 0 ? QStringLiteral("&amp;")
                                                                          : QStringLiteral("&");
        else if (c == QLatin1Char('<'))
            raw += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>'))
            raw += QStringLiteral("&gt;");
        else if (c == quote || (quote.isNull() && c == QLatin1Char('"')))
            raw += c == QLatin1Char('"') ? QStringLiteral("&quot;") : QStringLiteral("&apos;");
        else
            raw += c;
    }
    return raw;
}
