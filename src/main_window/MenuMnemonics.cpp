#include "main_window/MenuMnemonics.h"

namespace {

// An "&" that marks the next character: one before a letter or a digit. "&&" and an "&" before
// anything else ("Save & Send") are the ampersand itself.
bool marksNext(const QString& caption, qsizetype i)
{
    return caption.at(i) == QLatin1Char('&') && i + 1 < caption.size() &&
           caption.at(i + 1).isLetterOrNumber();
}

// The caption's text as shown: the mark taken out, "&&" read as one ampersand.
QString shownText(const QString& caption)
{
    QString text;
    text.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == QLatin1Char('&')) {
            if (i + 1 < caption.size() && caption.at(i + 1) == QLatin1Char('&'))
                ++i;
            else if (marksNext(caption, i))
                continue;
        }
        text += caption.at(i);
    }
    return text;
}

} // namespace

namespace MenuMnemonics {

QString Literal(const QString& text)
{
    QString result = text;
    result.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return result;
}

QChar MarkedLetter(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) == QLatin1Char('&'))
            ++i;
        else if (marksNext(caption, i))
            return caption.at(i + 1).toLower();
    }
    return QChar();
}

QString WithMnemonic(const QString& caption, QString& taken)
{
    const QChar marked = MarkedLetter(caption);
    if (!marked.isNull() && !taken.contains(marked)) {
        taken += marked;
        return caption;
    }
    const QString text = shownText(caption);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i).toLower();
        if (!text.at(i).isLetter() || taken.contains(c))
            continue;
        taken += c;
        return Literal(text.left(i)) + QLatin1Char('&') + Literal(text.mid(i));
    }
    return Literal(text);
}

} // namespace MenuMnemonics
