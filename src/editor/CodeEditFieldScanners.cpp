// Character classes and the scans over the text that word motion, word deletion, double
// clicks and bracket matching are built on.

#include "editor/CodeEditField.h"
#include "editor/GapBuffer.h"

#include <QHash>
#include <QRegularExpression>

namespace {

const QString kOpening = QStringLiteral("([{");
const QString kClosing = QStringLiteral(")]}");

// Compiled patterns by their text: the scans test one character at a time with a handful of
// patterns, so each is compiled once.
const QRegularExpression& compiled(const QString& pattern)
{
    static QHash<QString, QRegularExpression> cache;
    auto it = cache.find(pattern);
    if (it == cache.end())
        it = cache.insert(pattern, QRegularExpression(pattern));
    return it.value();
}

} // namespace

bool CodeEditField::matchesRegex(const QString& pattern, const QString& text)
{
    // Half of a surrogate pair is no character of any class (and no text a pattern may read).
    if (text.isEmpty() || (text.size() == 1 && text.at(0).isSurrogate()))
        return false;
    const QRegularExpression& re = compiled(pattern);
    return re.isValid() && re.match(text).hasMatch();
}

bool CodeEditField::IsAlpha(const QString& character)
{
    // A letter or a digit of any script, a letter's combining mark, or an underscore or another
    // connector: the characters a word of any language is made of.
    for (const char32_t c : QStringView(character).toUcs4()) {
        switch (QChar::category(c)) {
        case QChar::Letter_Uppercase:
        case QChar::Letter_Lowercase:
        case QChar::Letter_Titlecase:
        case QChar::Letter_Modifier:
        case QChar::Letter_Other:
        case QChar::Number_DecimalDigit:
        case QChar::Number_Letter:
        case QChar::Number_Other:
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
        case QChar::Punctuation_Connector:
            return true;
        default:
            break;
        }
    }
    return false;
}

bool CodeEditField::IsWhitespace(const QString& character)
{
    return matchesRegex(QStringLiteral("\\s"), character);
}

bool CodeEditField::IsBlockChar(const QString& character)
{
    if (blockCharsPattern.isEmpty()) {
        QString pattern;
        for (int k = 0; k < 3; ++k) {
            pattern += QLatin1Char('\\');
            pattern += kOpening.at(k);
            pattern += QLatin1Char('\\');
            pattern += kClosing.at(k);
        }
        blockCharsPattern = QLatin1Char('[') + pattern + QLatin1Char(']');
    }
    return matchesRegex(blockCharsPattern, character);
}

namespace {

// The code point a text offset lies in: a character beyond the Basic Multilingual Plane is
// read whole from either of its two halves, so that it is classed as the letter (or the
// symbol) it is.
QString codePointAt(GapBuffer* text, int offset)
{
    const QChar unit = text->charAt(offset);
    if (unit.isHighSurrogate() && text->charAt(offset + 1).isLowSurrogate())
        return text->getText(offset, 2);
    if (unit.isLowSurrogate() && offset > 0 && text->charAt(offset - 1).isHighSurrogate())
        return text->getText(offset - 1, 2);
    return text->getCharAt(offset);
}

template <typename Test> int scanForward(GapBuffer* text, int offset, int limit, Test qualifies)
{
    for (int i = std::max(offset + 1, 0); i < limit; ++i)
        if (qualifies(codePointAt(text, i)))
            return i;
    return limit;
}

template <typename Test> int scanBackward(GapBuffer* text, int offset, Test qualifies)
{
    for (int i = std::min(offset - 1, text->Length()); i >= 1; --i)
        if (qualifies(codePointAt(text, i - 1)))
            return i;
    return 0;
}

} // namespace

int CodeEditField::nextAlpha(int offset)
{
    GapBuffer* t = TextStorage();
    return scanForward(t, offset, t->Length(), [](const QString& c) { return IsAlpha(c); });
}

int CodeEditField::nextNonAlpha(int offset)
{
    GapBuffer* t = TextStorage();
    return scanForward(t, offset, t->Length(), [](const QString& c) { return !IsAlpha(c); });
}

int CodeEditField::nextCharInSet(int offset, const QString& pattern)
{
    GapBuffer* t = TextStorage();
    return scanForward(t, offset, t->Length(), [&](const QString& c) { return matchesRegex(pattern, c); });
}

int CodeEditField::nextNonWhitespace(int offset, int limit)
{
    GapBuffer* t = TextStorage();
    if (limit < 0 || limit > t->Length())
        limit = t->Length();
    return scanForward(t, offset, limit, [](const QString& c) { return !IsWhitespace(c); });
}

int CodeEditField::previousAlpha(int offset)
{
    return scanBackward(TextStorage(), offset, [](const QString& c) { return IsAlpha(c); });
}

int CodeEditField::previousNonAlpha(int offset)
{
    return scanBackward(TextStorage(), offset, [](const QString& c) { return !IsAlpha(c); });
}

int CodeEditField::previousCharInSet(int offset, const QString& pattern)
{
    return scanBackward(TextStorage(), offset, [&](const QString& c) { return matchesRegex(pattern, c); });
}

int CodeEditField::previousNonWhitespace(int offset)
{
    return scanBackward(TextStorage(), offset, [](const QString& c) { return !IsWhitespace(c); });
}

namespace {

bool isBlank(const QString& c)
{
    return c == QStringLiteral(" ") || c == QStringLiteral("\t");
}

// A letter, a digit or a combining mark (an accent typed after its letter belongs to the word
// of that letter), in any script.
bool isWordPart(const QString& c)
{
    return CodeEditField::IsAlpha(c);
}

// A character of neither a word nor the white space between words, such as "/" or ">".
bool isPunctuation(const QString& c)
{
    return !c.isEmpty() && !isWordPart(c) && !CodeEditField::IsWhitespace(c);
}

int wordEndAfter(GapBuffer* t, int offset)
{
    return scanForward(t, offset, t->Length(), [](const QString& c) { return !isWordPart(c); });
}

int wordStartBefore(GapBuffer* t, int offset)
{
    return scanBackward(t, offset, [](const QString& c) { return !isWordPart(c); });
}

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// Only blanks stand between the line's start and the offset.
bool inIndentation(GapBuffer* t, int offset)
{
    int start = offset;
    while (start > 0 && isBlank(codePointAt(t, start - 1)))
        --start;
    return start == 0 || isLineEnd(t->charAt(start - 1));
}

} // namespace

int CodeEditField::nextWordStop(int offset)
{
    GapBuffer* t = TextStorage();
    const int length = t->Length();
    // A line end is a stop of its own, whichever it is (LF or CR LF), as in Qt's text field: from
    // a line's end the move goes to the next line's start.
    if (offset >= 0 && offset < length && isLineEnd(t->charAt(offset)))
        return characterAfter(offset);
    if (offset >= 0 && offset < length && isPunctuation(codePointAt(t, offset))) {
        // A run of punctuation ("/>", "\"/>") is passed as one stop; a single mark goes with
        // the word after it.
        int end = offset;
        while (end < length && isPunctuation(codePointAt(t, end)))
            ++end;
        if (end - offset > 1)
            return snapToCharacter(end, true);
    }
    if (offset < 0 || offset >= length || !isBlank(codePointAt(t, offset)))
        return snapToCharacter(wordEndAfter(t, offset), true);
    int end = offset;
    while (end < length && isBlank(codePointAt(t, end)))
        ++end;
    // A line's indentation is one stop: the move from within it ends where it ends.
    if (inIndentation(t, offset))
        return end;
    // The blanks are passed as the one character a word move always passes; the word after
    // them goes with them, as a single blank does.
    if (end >= length || !isWordPart(codePointAt(t, end)))
        return end;
    return snapToCharacter(wordEndAfter(t, end), true);
}

int CodeEditField::previousWordStop(int offset)
{
    GapBuffer* t = TextStorage();
    // From a line's start the move goes to the end of the line before it.
    if (offset > 0 && offset <= t->Length() && isLineEnd(t->charAt(offset - 1)))
        return characterBefore(offset);
    if (offset > 0 && offset <= t->Length() && isPunctuation(codePointAt(t, offset - 1))) {
        int start = offset;
        while (start > 0 && isPunctuation(codePointAt(t, start - 1)))
            --start;
        if (offset - start > 1)
            return snapToCharacter(start, false);
    }
    if (offset <= 0 || offset > t->Length() || !isBlank(codePointAt(t, offset - 1)))
        return snapToCharacter(wordStartBefore(t, offset), false);
    int start = offset;
    while (start > 0 && isBlank(codePointAt(t, start - 1)))
        --start;
    if (start == 0 || !isWordPart(codePointAt(t, start - 1)))
        return start;
    return snapToCharacter(wordStartBefore(t, start), false);
}

QString CodeEditField::Reverse(const QString& text)
{
    if (text.size() < 2)
        return text;
    QString reversed = text;
    std::reverse(reversed.begin(), reversed.end());
    return reversed;
}
