// The clone transform on any element text, one tag per line or several on a line: a success
// gives back exactly the input's lines, and without a new deck or colour every line that holds
// no <pos> keeps its bytes outside the values of its x and y attributes (a start tag may place
// its element by them); a failure gives no lines and keeps every line in its place.

#include "FuzzSupport.h"

#include "skintext/CloneTransform.h"

namespace {

// The line with the values of its x and y attributes emptied. Quotes are followed from the
// line's start, so an "x=" inside another value is no attribute.
QString withoutPlaces(const QString& line)
{
    QString out;
    QChar quote;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        out += c;
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            continue;
        }
        if (c != QLatin1Char('='))
            continue;
        qsizetype nameEnd = i;
        while (nameEnd > 0 && line.at(nameEnd - 1).isSpace())
            --nameEnd;
        const bool place = nameEnd > 0 && (line.at(nameEnd - 1).toLower() == QLatin1Char('x') ||
                                           line.at(nameEnd - 1).toLower() == QLatin1Char('y'));
        const QChar before = nameEnd > 1 ? line.at(nameEnd - 2) : QChar(QLatin1Char(' '));
        if (!place || before.isLetterOrNumber() || before == QLatin1Char('_') || before == QLatin1Char('.') ||
            before == QLatin1Char(':') || before == QLatin1Char('-'))
            continue;
        qsizetype open = i + 1;
        while (open < line.size() && line.at(open).isSpace())
            ++open;
        const qsizetype close = open < line.size() && line.at(open) == QLatin1Char('"')
                                    ? line.indexOf(QLatin1Char('"'), open + 1)
                                    : -1;
        if (close < 0)
            continue;
        out += line.mid(i + 1, open - i) + QLatin1Char('"');
        i = close;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QString text = FuzzSupport::Text(data, size);
    const CloneTransform::Result translated = [&] {
        CloneTransform::Options options;
        options.xAmount = 3;
        options.yAmount = -4;
        return CloneTransform::Apply(text, options);
    }();
    const CloneTransform::Result mirrored = [&] {
        CloneTransform::Options options;
        options.translation = false;
        options.skinWidth = 800;
        return CloneTransform::Apply(text, options);
    }();
    CloneTransform::Options renumber;
    renumber.changeDeck = true;
    renumber.deck = QStringLiteral("3");
    renumber.changeColor = true;
    CloneTransform::Apply(text, renumber);

    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const CloneTransform::Result* result : {&translated, &mirrored}) {
        FUZZ_CHECK(result->workingLines.size() == lines.size(),
                   QStringLiteral("%1 lines became %2").arg(lines.size()).arg(result->workingLines.size()));
        if (!result->error.isEmpty()) {
            FUZZ_CHECK(result->lines.isEmpty(), QStringLiteral("a failure gave lines"));
            continue;
        }
        FUZZ_CHECK(result->lines == result->workingLines,
                   QStringLiteral("the output is not the working lines"));
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (!lines.at(i).contains(QLatin1String("<pos"), Qt::CaseInsensitive))
                FUZZ_CHECK(withoutPlaces(result->lines.at(i)) == withoutPlaces(lines.at(i)),
                           QStringLiteral("line changed: ") + lines.at(i));
    }
    return 0;
}
