/*
 * A forgiving reader that cuts skin text into pieces of markup without requiring well-formed XML.
 * next() looks for a "<" and hands it to at(), which picks the kind from the characters that
 * follow and lets one of the read functions fill in the Markup. Callers walk a text by passing
 * each piece's end back to next(). Damage does not stop the walk: a broken tag ends where the next
 * one seems to begin. Results are offsets into mText, which the name and value lookups turn back
 * into text.
 */
#include "element/SkinMarkup.h"

namespace {

bool startsName(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char(':');
}

// Wider than XML names: whatever is not a blank or a delimiter counts. A name is therefore read
// whole, and "downselected" is not mistaken for "down".
bool inName(QChar c)
{
    return !c.isSpace() && c != QLatin1Char('/') && c != QLatin1Char('>') && c != QLatin1Char('<') &&
           c != QLatin1Char('=') && c != QLatin1Char('"') && c != QLatin1Char('\'');
}

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

} // namespace

SkinMarkup::Markup SkinMarkup::at(qsizetype lt) const
{
    Markup markup;
    markup.start = lt;
    // Fallback for a "<" that starts no markup, as in "a < b": the piece is one character long, so
    // a walk still moves forward.
    markup.end = qMin(lt + 1, mText.size());
    markup.nameStart = markup.nameEnd = markup.end;
    // An offset that is not on a "<" gives an empty piece with end equal to start. A loop that
    // steps by end must therefore come through next(), which lands on a "<".
    if (lt < 0 || lt >= mText.size() || mText.at(lt) != QLatin1Char('<')) {
        markup.start = qBound<qsizetype>(0, lt, mText.size());
        markup.end = markup.nameStart = markup.nameEnd = markup.start;
        markup.clean = false;
        return markup;
    }
    const QStringView rest = QStringView(mText).mid(lt);
    // The longer openers are tested before "<!". Otherwise a comment or CDATA section would be
    // taken for a declaration and end at its first ">".
    if (rest.startsWith(QLatin1String("<!--"))) {
        markup.kind = Kind::Comment;
        readTo(markup, QLatin1String("<!--"), QLatin1String("-->"));
    } else if (rest.startsWith(QLatin1String("<![CDATA["))) {
        markup.kind = Kind::CData;
        readTo(markup, QLatin1String("<![CDATA["), QLatin1String("]]>"));
    } else if (rest.startsWith(QLatin1String("<?"))) {
        markup.kind = Kind::Instruction;
        readTo(markup, QLatin1String("<?"), QLatin1String("?>"));
    } else if (rest.startsWith(QLatin1String("<!"))) {
        markup.kind = Kind::Declaration;
        readTo(markup, QLatin1String("<!"), QLatin1String(">"));
    } else if (rest.size() > 2 && rest.at(1) == QLatin1Char('/') && startsName(rest.at(2))) {
        markup.kind = Kind::EndTag;
        readEndTag(markup);
    } else if (rest.size() > 1 && startsName(rest.at(1))) {
        markup.kind = Kind::StartTag;
        readTag(markup);
    } else {
        markup.clean = false;
    }
    return markup;
}

std::optional<SkinMarkup::Markup> SkinMarkup::next(qsizetype from) const
{
    const qsizetype lt = mText.indexOf(QLatin1Char('<'), qMax<qsizetype>(0, from));
    if (lt < 0)
        return std::nullopt;
    return at(lt);
}

void SkinMarkup::readTo(Markup& markup, QLatin1String open, QLatin1String close) const
{
    // The search starts behind the opener, so the dashes of "<!-->" do not also serve as the
    // closing ones. Without a closing mark the piece takes the rest of the text.
    const qsizetype found = mText.indexOf(close, markup.start + open.size());
    markup.closed = found >= 0;
    markup.end = found < 0 ? mText.size() : found + close.size();
    markup.nameStart = markup.nameEnd = markup.start + open.size();
}

qsizetype SkinMarkup::readName(Markup& markup, qsizetype from) const
{
    qsizetype i = from;
    while (i < mText.size() && inName(mText.at(i)))
        ++i;
    markup.nameStart = from;
    markup.nameEnd = i;
    return i;
}

// Records where the closing mark begins and how long it is, 1 for ">" and 2 for "/>". For "<a/>"
// closeAt is 2 and end is 4.
void SkinMarkup::close(Markup& markup, qsizetype at, qsizetype length)
{
    markup.closed = true;
    markup.closeAt = at;
    markup.end = at + length;
}

void SkinMarkup::readEndTag(Markup& markup) const
{
    qsizetype i = readName(markup, markup.start + 2);
    for (; i < mText.size(); ++i) {
        const QChar c = mText.at(i);
        if (c == QLatin1Char('>')) {
            close(markup, i, 1);
            return;
        }
        if (c == QLatin1Char('<'))
            break;
        // Extra text, as in "</a b>", still lets the tag close but marks it as not clean.
        if (!c.isSpace())
            markup.clean = false;
    }
    // No ">" came before the next "<" or the end of the text. Stopping there leaves that "<" to be
    // read as markup of its own.
    markup.end = i;
    markup.clean = false;
}

void SkinMarkup::readTag(Markup& markup) const
{
    qsizetype i = readName(markup, markup.start + 1);
    // Each round either returns or moves i forward, since readAttribute is entered only on a name
    // character. For <a b="1"/> the attribute ends at 8, where "/>" turns the kind into EmptyTag
    // and sets end to 10.
    for (;;) {
        while (i < mText.size() && mText.at(i).isSpace())
            ++i;
        if (i >= mText.size() || mText.at(i) == QLatin1Char('<')) {
            // The tag lost its ">".
            markup.end = i;
            markup.clean = false;
            return;
        }
        const QChar c = mText.at(i);
        if (c == QLatin1Char('>')) {
            close(markup, i, 1);
            return;
        }
        if (c == QLatin1Char('/') && i + 1 < mText.size() && mText.at(i + 1) == QLatin1Char('>')) {
            markup.kind = Kind::EmptyTag;
            close(markup, i, 2);
            return;
        }
        if (!inName(c)) {
            // A quote, "=" or "/" where an attribute's name belongs.
            markup.clean = false;
            ++i;
            continue;
        }
        if (!readAttribute(i, markup)) {
            markup.end = i;
            markup.clean = false;
            return;
        }
    }
}

// Reads the attribute whose name starts at i; false when its value's quote is lost (i then
// stands where the tag ends).
bool SkinMarkup::readAttribute(qsizetype& i, Markup& markup) const
{
    Attribute attribute;
    attribute.start = i;
    while (i < mText.size() && inName(mText.at(i)))
        ++i;
    attribute.nameEnd = i;
    attribute.end = i;
    qsizetype j = i;
    while (j < mText.size() && mText.at(j).isSpace())
        ++j;
    // A name without "=" is kept with no value, and i stays just behind the name so that the
    // caller reads on from there.
    if (j >= mText.size() || mText.at(j) != QLatin1Char('=')) {
        markup.clean = false;
        if (mKeepAttributes)
            markup.attributes.push_back(attribute);
        return true;
    }
    ++j;
    while (j < mText.size() && mText.at(j).isSpace())
        ++j;
    if (j >= mText.size()) {
        i = j;
        markup.clean = false;
        if (mKeepAttributes)
            markup.attributes.push_back(attribute);
        return false;
    }
    const QChar quote = mText.at(j);
    if (quote == QLatin1Char('"') || quote == QLatin1Char('\'')) {
        bool crossedLine = false;
        qsizetype firstLt = -1;
        qsizetype k = j + 1;
        // A "<" on the line where the value began may belong to the value, so it is only
        // remembered. After a line break it is taken as the start of another tag, and the quote as
        // lost. Values may span lines as long as no "<" follows the break.
        for (; k < mText.size(); ++k) {
            const QChar c = mText.at(k);
            if (c == quote)
                break;
            if (isLineEnd(c)) {
                crossedLine = true;
            } else if (c == QLatin1Char('<')) {
                if (crossedLine)
                    break;
                if (firstLt < 0)
                    firstLt = k;
            }
        }
        if (k >= mText.size() || mText.at(k) != quote) {
            // The closing quote is lost: the tag ends before the value's first "<", or where
            // the value stopped.
            i = firstLt >= 0 ? firstLt : k;
            // In <a b="1> followed by a line with <c>, i becomes the offset of <c>, so that tag is
            // still found. The broken attribute is not stored, and readTag clears clean.
            return false;
        }
        attribute.quote = quote;
        attribute.valueStart = j + 1;
        attribute.valueEnd = k;
        attribute.end = k + 1;
    } else {
        qsizetype k = j;
        while (k < mText.size()) {
            const QChar c = mText.at(k);
            // A "/" ends the value just when ">" follows: "x=a/b/>" gives "a/b" and leaves "/>" to
            // close the tag.
            if (c.isSpace() || c == QLatin1Char('>') || c == QLatin1Char('<') ||
                (c == QLatin1Char('/') && k + 1 < mText.size() && mText.at(k + 1) == QLatin1Char('>')))
                break;
            // A quote inside a value without quotes leaves no telling where the value ends.
            if (c == QLatin1Char('"') || c == QLatin1Char('\''))
                markup.clean = false;
            ++k;
        }
        // "x=/>" or "x= >" holds no value.
        if (k == j)
            markup.clean = false;
        attribute.valueStart = j;
        attribute.valueEnd = k;
        attribute.end = k;
    }
    i = attribute.end;
    // Skipping attributes saves just the storing. The parsing is the same, so end, kind and clean
    // do not depend on it.
    if (mKeepAttributes)
        markup.attributes.push_back(attribute);
    return true;
}

// A view into mText, to be copied if it must outlive that text. It is empty for comments, CDATA
// sections, instructions and declarations, whose name offsets coincide.
QStringView SkinMarkup::name(const Markup& markup) const
{
    return QStringView(mText).mid(markup.nameStart, markup.nameEnd - markup.nameStart);
}

QStringView SkinMarkup::name(const Attribute& attribute) const
{
    return QStringView(mText).mid(attribute.start, attribute.nameEnd - attribute.start);
}

QStringView SkinMarkup::raw(const Attribute& attribute) const
{
    // An absent value and an empty one both come back empty; valueStart tells them apart.
    if (attribute.valueStart < 0)
        return {};
    return QStringView(mText).mid(attribute.valueStart, attribute.valueEnd - attribute.valueStart);
}

// Of duplicate names the first wins. The pointer leads into markup.attributes, so the Markup must
// outlive it. When attributes were not kept, the result is null.
const SkinMarkup::Attribute* SkinMarkup::attribute(const Markup& markup, QStringView name) const
{
    for (const Attribute& attribute : markup.attributes)
        if (this->name(attribute).compare(name, Qt::CaseInsensitive) == 0)
            return &attribute;
    return nullptr;
}

std::optional<QString> SkinMarkup::value(const Markup& markup, QStringView name) const
{
    const Attribute* found = attribute(markup, name);
    if (!found || found->valueStart < 0)
        return std::nullopt;
    return raw(*found).toString();
}

// Overwrites instead of removing, so offsets and line numbers in the result match the original
// text: "a<!--b-->c" becomes "a", eight blanks and "c". The walk reads mText while the changes go
// to the copy. An unclosed comment is blanked to the end of the text.
QString SkinMarkup::blankedComments() const
{
    QString result = mText;
    for (std::optional<Markup> m = next(0); m; m = next(m->end)) {
        if (m->kind != Kind::Comment && m->kind != Kind::CData)
            continue;
        for (qsizetype k = m->start; k < m->end; ++k)
            if (!isLineEnd(result.at(k)))
                result[k] = QLatin1Char(' ');
    }
    return result;
}
