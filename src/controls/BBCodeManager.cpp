/*
 * Turns text with bracketed tags into a flat list of styled words. ParseText cuts the text into
 * tokens and sends those with an opening bracket through ParseBBCode, which hands complete tags to
 * SetCode and the text between them to addWord. SetCode only changes the current style, held in
 * flags, stacks and a link destination; addWord copies that style into the word, so a tag affects
 * only what follows it. The font, size and alignment stacks must hold an entry before parsing, as
 * setText seeds only the text colour.
 */
#include "controls/BBCodeManager.h"

#include "platform/Strings.h"

#include <stdexcept>

namespace {

// The entry in force on a style stack; an unseeded stack is the caller's fault and is
// reported like any index outside a list.
template <typename T> const T& lastOf(const QList<T>& stack, const char* what)
{
    if (stack.isEmpty())
        throw std::out_of_range(std::string("BBCodeManager: empty style stack ") + what);
    return stack.last();
}

int leadingInt(const QString& text)
{
    return Strings::ToInt(Strings::Val(text));
}

// The bottom entry is the default, so a surplus closing tag cannot remove it and leave lastOf with
// an empty stack.
template <typename T> void popAboveBottom(QList<T>& stack)
{
    if (stack.size() > 1)
        stack.removeLast();
}

const QChar kCR = QLatin1Char('\r');

} // namespace

// The colour must be appended after clear, which empties that stack; it then lies at the bottom as
// the default.
void BBCodeManager::setText(const QString& text, const QColor& defaultColor)
{
    clear();
    textColor.append(defaultColor);
    ParseText(text, defaultColor);
}

// The font, size and alignment stacks are left alone, because setText does not seed them again and
// addWord throws on an empty one.
void BBCodeManager::clear()
{
    Words.clear();
    textColor.clear();
    highlightColor.clear();
}

// A width of zero or less makes tabs an empty string. Width goes back to -1 on all words, not just
// on tabs.
void BBCodeManager::setTabWidth(int width)
{
    mTabchar = width > 0 ? QString(width, QLatin1Char(' ')) : QString();
    for (BBCodeStorage& word : Words)
        word.Width = -1;
}

void BBCodeManager::ParseText(const QString& source, const QColor& defaultColor)
{
    QString text = source;
    // The pair has to go first: replacing the line feed alone would turn one line end into two.
    text.replace(QLatin1String("\r\n"), QString(kCR));
    text.replace(QLatin1Char('\n'), kCR);
    Words.clear();

    // Spaces, tabs and line ends are tokens of their own; a hyphen ends its token so that
    // lines can break after it.
    QStringList tokens;
    QString piece;
    const auto flush = [&] {
        if (!piece.isEmpty())
            tokens.append(piece);
        piece.clear();
    };
    // For example "a-b", two spaces and "c" give the tokens "a-", "b", " ", " " and "c". The empty
    // piece between the two spaces is dropped by flush.
    for (const QChar c : text) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == kCR) {
            flush();
            tokens.append(QString(c));
        } else if (c == QLatin1Char('-')) {
            piece.append(c);
            flush();
        } else {
            piece.append(c);
        }
    }
    flush();

    for (QString token : tokens) {
        // What comes back is the text after the token's last tag, or an empty string if nothing
        // follows it; addWord drops the empty one.
        if (token.contains(QLatin1Char('[')))
            token = ParseBBCode(token);
        if (token == QLatin1String("\t")) {
            // Tabs take the default colour and no link, size or bevel, but keep the current font
            // and flags.
            addWord(BBCodeStorage(token, BBCodeStorage::TabWord, defaultColor, bold, italic, strike,
                                  underline, lastOf(textfont, "textfont"), 0, 0, QString(), 0, 0));
        } else if (token == QLatin1String(" ")) {
            // Unlike tabs and line ends, a space takes the full current style, including the link.
            addWord(token, BBCodeStorage::SpaceWord);
        } else if (token == QString(kCR)) {
            addWord(BBCodeStorage(token, BBCodeStorage::LineEndWord, defaultColor, false, false, false, false,
                                  QStringLiteral("System"), 0, 0, QString(), 0, 0));
        } else {
            addWord(token, BBCodeStorage::TextWord);
        }
    }
}

// Stores the text before the first bracket as a word in the style still in force and returns the
// rest: "ab[b]c" stores "ab" and returns "[b]c".
QString BBCodeManager::ParseNotBBCode(const QString& token, bool)
{
    if (token.startsWith(QLatin1Char('[')))
        return token;
    const qsizetype open = token.indexOf(QLatin1Char('['));
    if (open < 0) {
        addWord(token, BBCodeStorage::TextWord);
        return QString();
    }
    addWord(token.left(open), BBCodeStorage::TextWord);
    return token.mid(open);
}

// Collects characters in p until a bracket decides what they are. For "a[b]c[/b]d", "a" is stored
// plain, [b] turns bold on, "c" is stored bold when the next bracket opens, [/b] turns bold off
// and "d" is returned for ParseText to store.
QString BBCodeManager::ParseBBCode(const QString& source)
{
    const QString token = ParseNotBBCode(source, false);
    QString p;
    // Set by a bare link tag: the text up to the next tag is then both shown and the
    // destination. It lives only within this token.
    bool linkStart = false;
    for (const QChar c : token) {
        if (c == QLatin1Char(']')) {
            p.append(c);
            if (p.compare(QLatin1String("[url]"), Qt::CaseInsensitive) == 0)
                linkStart = true;
            // A tag that SetCode refuses stays visible as typed.
            if (!SetCode(p))
                addWord(p, BBCodeStorage::TextWord);
            p.clear();
        } else if (c == QLatin1Char('[')) {
            if (linkStart) {
                // This must come before addWord, so that the word carries its own destination: in
                // "[url]abc[/url]" UrlDest becomes "abc", then "abc" is stored, then the closing
                // tag clears UrlDest.
                SetCode(QStringLiteral("[url=") + p + QLatin1Char(']'));
                linkStart = false;
            }
            addWord(p, BBCodeStorage::TextWord);
            p = QStringLiteral("[");
        } else {
            p.append(c);
        }
    }
    return p;
}

// Applies one tag to the current style. True means the tag is used up; false tells the caller to
// show it as text.
bool BBCodeManager::SetCode(const QString& source)
{
    QString tag = source;
    for (const QChar bracket : {QLatin1Char('['), QLatin1Char(']')}) {
        const qsizetype at = tag.indexOf(bracket);
        if (at >= 0)
            tag.remove(at, 1);
    }
    const bool closing = tag.startsWith(QLatin1Char('/'));
    if (closing)
        tag.remove(0, 1);

    // Only the tag's name is read without regard to case: its argument (a link destination,
    // a font name) keeps its letters, since addresses can be case-sensitive.
    const qsizetype equals = tag.indexOf(QLatin1Char('='));
    const QString name = (equals < 0 ? tag : tag.left(equals)).toLower();
    const QString argument = equals < 0 ? QString() : tag.mid(equals + 1);

    // Inside a code block only the closing code tag counts; others, such as [b], are refused and
    // so appear literally.
    if (isCode) {
        if (!closing || equals >= 0 || name != QLatin1String("code"))
            return false;
        isCode = false;
        return true;
    }

    // These are plain flags, not stacks: after "[b][b]x[/b]" the text is no longer bold.
    if (equals < 0 && name.size() == 1) {
        const bool on = !closing;
        switch (name.at(0).unicode()) {
        case 'b':
            bold = on;
            return true;
        case 'i':
            italic = on;
            return true;
        case 's':
            strike = on;
            return true;
        case 'u':
            underline = on;
            return true;
        default:
            return false;
        }
    }

    if (!argument.isEmpty()) {
        if (name == QLatin1String("align")) {
            const QString a = argument.toLower();
            if (a == QLatin1String("0") || a == QLatin1String("left"))
                TextAlign.append(0);
            else if (a == QLatin1String("1") || a == QLatin1String("center"))
                TextAlign.append(1);
            else if (a == QLatin1String("2") || a == QLatin1String("right"))
                TextAlign.append(2);
            else if (a == QLatin1String("3") || a == QLatin1String("justified"))
                TextAlign.append(3);
        } else if (name == QLatin1String("backcolor")) {
            BackColor.append(HTMLColor(argument));
        } else if (name == QLatin1String("bevelx")) {
            BevelX = leadingInt(argument);
        } else if (name == QLatin1String("bevely")) {
            BevelY = leadingInt(argument);
        } else if (name == QLatin1String("color")) {
            textColor.append(HTMLColor(argument));
        } else if (name == QLatin1String("font")) {
            // Tokens are split at spaces, so a font name has to be written with underscores:
            // "Courier_New" becomes "Courier New".
            textfont.append(QString(argument).replace(QLatin1Char('_'), QLatin1Char(' ')));
        } else if (name == QLatin1String("hcolor") || name == QLatin1String("highlightcolor")) {
            highlightColor.append(HTMLColor(argument));
        } else if (name == QLatin1String("size")) {
            TextSize.append(leadingInt(argument));
        } else if (name == QLatin1String("url")) {
            // There is a single destination, so a second link tag replaces the first and one
            // closing tag ends both.
            UrlDest = argument;
        } else {
            return false;
        }
        return true;
    }

    // A tag with an empty argument also comes here, so "[color=]" is refused just like "[color]".
    // A bare url tag is accepted without a change of state, since ParseBBCode handles it.
    if (!closing) {
        if (name == QLatin1String("code"))
            isCode = true;
        else if (name == QLatin1String("center"))
            TextAlign.append(1);
        else if (name != QLatin1String("url"))
            return false;
        return true;
    }

    if (name == QLatin1String("align") || name == QLatin1String("center"))
        popAboveBottom(TextAlign);
    else if (name == QLatin1String("backcolor"))
        BackColor.clear();
    else if (name == QLatin1String("bevel"))
        BevelX = BevelY = 0;
    else if (name == QLatin1String("bevelx"))
        BevelX = 0;
    else if (name == QLatin1String("bevely"))
        BevelY = 0;
    else if (name == QLatin1String("code"))
        isCode = false;
    else if (name == QLatin1String("color"))
        popAboveBottom(textColor);
    else if (name == QLatin1String("font"))
        popAboveBottom(textfont);
    else if (name == QLatin1String("hcolor") || name == QLatin1String("highlightcolor")) {
        // This stack has no default entry. Empty is its normal state, which addWord reads as no
        // highlight, so its last entry may go.
        if (!highlightColor.isEmpty())
            highlightColor.removeLast();
    } else if (name == QLatin1String("size"))
        popAboveBottom(TextSize);
    else if (name == QLatin1String("url"))
        UrlDest.clear();
    else
        return false;
    return true;
}

// At most six digits after the # are read, so "#FF000080" gives the same red as "#FF0000".
QColor BBCodeManager::HTMLColor(const QString& name)
{
    if (name.startsWith(QLatin1Char('#'))) {
        // Short or non-hexadecimal values give black, like unknown names.
        bool ok = false;
        const QString digits = name.mid(1, 6);
        const uint value = digits.size() == 6 ? digits.toUInt(&ok, 16) : 0;
        return ok ? QColor::fromRgb(QRgb(value)) : QColor(0, 0, 0);
    }
    static const struct
    {
        const char* name;
        // The values need no alpha byte, because QColor::fromRgb ignores it and gives an opaque
        // colour.
        QRgb rgb;
    } kNames[] = {
        {"aqua", 0x00FFFF},    {"black", 0x000000},  {"blue", 0x0000FF},   {"fuchsia", 0xFF00FF},
        {"fuschia", 0xFF00FF}, {"gray", 0x808080},   {"grey", 0x808080},   {"green", 0x008000},
        {"lime", 0x00FF00},    {"maroon", 0x800000}, {"navy", 0x000080},   {"olive", 0x808000},
        {"purple", 0x800080},  {"red", 0xFF0000},    {"silver", 0xC0C0C0}, {"teal", 0x008080},
        {"white", 0xFFFFFF},   {"yellow", 0xFFFF00},
    };
    for (const auto& entry : kNames)
        if (name.compare(QLatin1String(entry.name), Qt::CaseInsensitive) == 0)
            return QColor::fromRgb(entry.rgb);
    return QColor(0, 0, 0);
}

// Words of all types are stored through here, so the highlight also reaches tabs and line ends.
void BBCodeManager::addWord(BBCodeStorage word)
{
    if (word.Text.isEmpty())
        return;
    if (!highlightColor.isEmpty()) {
        word.hasHightlightColor = true;
        word.HighlightColor = highlightColor.last();
    }
    Words.push_back(std::move(word));
}

void BBCodeManager::addWord(const QString& text, int type)
{
    // Tested before the stacks are read, so empty text does not throw even when a stack is
    // unseeded.
    if (text.isEmpty())
        return;
    addWord(BBCodeStorage(text, type, lastOf(textColor, "textColor"), bold, italic, strike, underline,
                          lastOf(textfont, "textfont"), lastOf(TextSize, "TextSize"),
                          lastOf(TextAlign, "TextAlign"), UrlDest, BevelX, BevelY));
}
