/*
 * Turns a text-zone format into a sample of what it would show. The format is cut into words, and
 * a word that equals a known code as a whole, letter case aside, adds its fixed sample or a text
 * made from the given time. Other words are dropped, and when no word matches, the format itself
 * is the result.
 */
#include "skin/Module1.h"

#include <QStringList>
#include <QTime>

namespace Module1 {

namespace {

// Codes that share one sample. The text starts with a blank, which separates it from the sample
// before it.
struct Sample
{
    std::initializer_list<const char*> codes;
    const char* text;
};

// Fixed samples; the time codes are made from the clock.
const Sample kSamples[] = {
    {{"%bpm", "%Pbpm", "bpm`"}, " 130.0"},
    {{"%bpmex", "%Pbpmex"}, " 130.01"},
    {{"%bpmexx", "%Pbpmexx"}, " 130.006"},
    {{"%camelot", "%Pcamelot"}, " 01A"},
    {{"%cpu"}, " 99"},
    {{"%key", "%Pkey"}, " D#m"},
    {{"%loop"}, " 1/8"},
    {{"%Pleft", "%Pend", "length`"}, " 03:45.1"},
    {{"title`", "%title"}, " title"},
    {{"author`", "%Author"}, " author"},
    {{"-"}, " -"},
};

bool isCode(const QString& word, const char* code)
{
    return word.compare(QLatin1String(code), Qt::CaseInsensitive) == 0;
}

} // namespace

QString ParseTextzoneFormat(const QString& format)
{
    // The clock is read once, so hour, minute and second belong to the same moment.
    return ParseTextzoneFormat(format, QTime::currentTime());
}

QString ParseTextzoneFormat(const QString& format, const QTime& now)
{
    QString output;
    // Words are split at single spaces only; tabs belong to the word.
    for (const QString& word : format.split(QLatin1Char(' '))) {
        if (isCode(word, "%fullhour")) {
            output += QStringLiteral(" %1:%2:%3").arg(now.hour()).arg(now.minute()).arg(now.second());
        } else if (isCode(word, "%hour")) {
            output += QStringLiteral(" %1:%2").arg(now.hour()).arg(now.minute());
        } else if (isCode(word, "%hour12")) {
            // Noon reads AM: only the hours after it are PM.
            const int hour = now.hour() > 12 ? now.hour() - 12 : now.hour();
            output += QStringLiteral(" %1:%2%3")
                          .arg(hour)
                          .arg(now.minute())
                          .arg(now.hour() > 12 ? QStringLiteral("PM") : QStringLiteral("AM"));
        } else {
            // Whole words are compared, so "%bpmex" does not stop at the row of "%bpm".
            for (const Sample& sample : kSamples) {
                bool found = false;
                for (const char* code : sample.codes)
                    found = found || isCode(word, code);
                if (found) {
                    output += QLatin1String(sample.text);
                    break;
                }
            }
        }
    }
    // Drops the blank before the first sample: "%bpm foo %key" gives "130.0 D#m".
    output = output.trimmed();
    return output.isEmpty() ? format : output;
}

} // namespace Module1
