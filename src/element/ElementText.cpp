#include "element/ElementText.h"

namespace {

// Deeper nesting than any skin has is refused rather than followed down the stack.
constexpr int kMaxDepth = 200;

bool isNameChar(QChar c)
{
    return !c.isSpace() && c != QLatin1Char('/') && c != QLatin1Char('>') && c != QLatin1Char('<') &&
           c != QLatin1Char('=') && c != QLatin1Char('"') && c != QLatin1Char('\'');
}

class Reader
{
public:
    explicit Reader(const QString& text) : mText(text) {}

    // Skips declarations, comments and blanks (and stray text) up to the next start tag.
    bool toElement(int& at) const
    {
        while (at < mText.size()) {
            const int open = static_cast<int>(mText.indexOf(QLatin1Char('<'), at));
            if (open < 0)
                return false;
            at = open;
            if (skipMarkup(at))
                continue;
            if (at + 1 < mText.size() && isNameChar(mText.at(at + 1)))
                return true;
            return false;
        }
        return false;
    }

    std::optional<ElementText::Node> element(int& at, int depth) const
    {
        if (depth > kMaxDepth || at >= mText.size() || mText.at(at) != QLatin1Char('<'))
            return std::nullopt;
        ElementText::Node node;
        node.start = at;
        int i = at + 1;
        while (i < mText.size() && isNameChar(mText.at(i)))
            ++i;
        if (i == at + 1)
            return std::nullopt;
        node.name = mText.mid(at + 1, i - at - 1);
        node.nameEnd = i;
        for (;;) {
            while (i < mText.size() && mText.at(i).isSpace())
                ++i;
            if (i >= mText.size())
                return std::nullopt;
            const QChar c = mText.at(i);
            if (c == QLatin1Char('>')) {
                node.closeAt = i;
                node.tagEnd = i + 1;
                break;
            }
            if (c == QLatin1Char('/')) {
                if (i + 1 >= mText.size() || mText.at(i + 1) != QLatin1Char('>'))
                    return std::nullopt;
                node.closeAt = i;
                node.tagEnd = i + 2;
                node.end = node.tagEnd;
                at = node.end;
                return node;
            }
            ElementText::Attribute attribute;
            if (!this->attribute(i, attribute))
                return std::nullopt;
            node.attributes.push_back(attribute);
        }

        // The content, up to the end tag of the same name.
        i = node.tagEnd;
        int textStart = i;
        bool onlyText = true;
        for (;;) {
            const int open = static_cast<int>(mText.indexOf(QLatin1Char('<'), i));
            if (open < 0)
                return std::nullopt;
            i = open;
            if (mText.mid(i, 2) == QLatin1String("</")) {
                int j = i + 2;
                while (j < mText.size() && isNameChar(mText.at(j)))
                    ++j;
                if (mText.mid(i + 2, j - i - 2).compare(node.name, Qt::CaseInsensitive) != 0)
                    return std::nullopt;
                while (j < mText.size() && mText.at(j).isSpace())
                    ++j;
                if (j >= mText.size() || mText.at(j) != QLatin1Char('>'))
                    return std::nullopt;
                if (onlyText)
                    node.rawText = mText.mid(textStart, i - textStart);
                node.endTagStart = i;
                node.end = j + 1;
                at = node.end;
                return node;
            }
            const int before = i;
            if (skipMarkup(i)) {
                // A comment or a CDATA section inside a text is no plain text any more.
                onlyText = onlyText && !mText.mid(before, 4).startsWith(QLatin1String("<!--"));
                continue;
            }
            std::optional<ElementText::Node> child = element(i, depth + 1);
            if (!child)
                return std::nullopt;
            onlyText = false;
            node.children.push_back(std::move(*child));
            textStart = i;
        }
    }

private:
    // Past a comment, declaration, processing instruction or CDATA section starting at at; false
    // when none starts there. One that never ends runs to the end of the text.
    bool skipMarkup(int& at) const
    {
        const auto skipTo = [&](const char* end) {
            const int found = static_cast<int>(mText.indexOf(QLatin1String(end), at));
            at = found < 0 ? static_cast<int>(mText.size()) : found + static_cast<int>(qstrlen(end));
            return true;
        };
        if (mText.mid(at, 4) == QLatin1String("<!--"))
            return skipTo("-->");
        if (mText.mid(at, 9) == QLatin1String("<![CDATA["))
            return skipTo("]]>");
        if (mText.mid(at, 2) == QLatin1String("<?"))
            return skipTo("?>");
        if (mText.mid(at, 2) == QLatin1String("<!"))
            return skipTo(">");
        return false;
    }

    bool attribute(int& i, ElementText::Attribute& attribute) const
    {
        attribute.start = i;
        while (i < mText.size() && isNameChar(mText.at(i)))
            ++i;
        if (i == attribute.start)
            return false;
        attribute.name = mText.mid(attribute.start, i - attribute.start);
        while (i < mText.size() && mText.at(i).isSpace())
            ++i;
        if (i >= mText.size() || mText.at(i) != QLatin1Char('='))
            return false;
        ++i;
        while (i < mText.size() && mText.at(i).isSpace())
            ++i;
        if (i >= mText.size())
            return false;
        const QChar quote = mText.at(i);
        if (quote == QLatin1Char('"') || quote == QLatin1Char('\'')) {
            const int close = static_cast<int>(mText.indexOf(quote, i + 1));
            if (close < 0)
                return false;
            attribute.quote = quote;
            attribute.valueStart = i + 1;
            attribute.valueEnd = close;
            i = close + 1;
        } else {
            attribute.valueStart = i;
            while (i < mText.size() && !mText.at(i).isSpace() && mText.at(i) != QLatin1Char('>') &&
                   mText.mid(i, 2) != QLatin1String("/>"))
                ++i;
            attribute.valueEnd = i;
            // "x=/>" holds no value, and a quote inside a value without quotes ("w=ab"1"") leaves
            // no telling where the value ends: the tag is no tag that can be read.
            if (attribute.valueEnd == attribute.valueStart)
                return false;
            const QStringView unquoted =
                QStringView(mText).mid(attribute.valueStart, attribute.valueEnd - attribute.valueStart);
            if (unquoted.contains(QLatin1Char('"')) || unquoted.contains(QLatin1Char('\'')))
                return false;
        }
        attribute.end = i;
        attribute.raw = mText.mid(attribute.valueStart, attribute.valueEnd - attribute.valueStart);
        attribute.value = ElementText::Decode(attribute.raw);
        return true;
    }

    const QString& mText;
};

// The length of the reference starting at the "&" at, or 0 when none starts there.
int referenceLength(const QString& text, int at, QChar* decoded)
{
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
    if (i == digits || i >= text.size() || text.at(i) != QLatin1Char(';') || code == 0 || code > 0xFFFF)
        return 0;
    if (decoded)
        *decoded = QChar(static_cast<char16_t>(code));
    return i + 1 - at;
}

} // namespace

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
