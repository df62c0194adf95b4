// The clone transform on any element text, one tag per line or several on a line: a success
// gives back exactly the input's lines, and without a new deck or colour every line that holds
// no <pos> keeps its bytes outside the values of its tags' x and y attributes (a start tag may
// place its element by them); a failure gives no lines and keeps every line in its place.

#include "FuzzSupport.h"

#include "skintext/CloneTransform.h"

namespace {

// Where the reading of the text stands at a line's start: inside a tag whose attributes go on
// from the line before, or inside a comment.
struct PlaceScan
{
    bool inTag = false;
    bool inComment = false;
};

// The line with the values of its x and y attributes emptied. Attributes stand only inside a
// tag, read from its "<" on (a tag may go on over lines); a quote in the text between tags is a
// character of the text, and a quoted value ends with its line, as the transform reads them. So
// an "x=" inside another value, in the text or in a comment is no attribute.
QString withoutPlaces(const QString& line, PlaceScan& scan)
{
    QString out;
    QChar quote;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        out += c;
        if (scan.inComment) {
            if (line.mid(i, 3) == QLatin1String("-->")) {
                out += line.mid(i + 1, 2);
                i += 2;
                scan.inComment = false;
            }
            continue;
        }
        if (!scan.inTag) {
            if (c != QLatin1Char('<'))
                continue;
            if (line.mid(i, 4) == QLatin1String("<!--")) {
                out += line.mid(i + 1, 3);
                i += 3;
                scan.inComment = true;
            } else {
                scan.inTag = true;
            }
            continue;
        }
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            continue;
        }
        if (c == QLatin1Char('>')) {
            scan.inTag = false;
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
        // Each output line is read from where the input's reading stood at that line's start (a
        // rewritten <pos> line may close its tag where the input left it open).
        PlaceScan scan;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            PlaceScan output = scan;
            const QString was = withoutPlaces(lines.at(i), scan);
            const QString is = withoutPlaces(result->lines.at(i), output);
            if (!lines.at(i).contains(QLatin1String("<pos"), Qt::CaseInsensitive))
                FUZZ_CHECK(is == was, QStringLiteral("line changed: ") + lines.at(i));
        }
    }
    return 0;
}
