#pragma once

#include "document/SkinTextFile.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QXmlStreamReader>

// Reading back what a save wrote, for the tests that compare a saved file with its original.
namespace SavedSkinFile {

// A line of a file and the end that follows it (CR LF, CR, LF, or none at the file's end).
struct Line
{
    QString text;
    QString end;

    bool operator==(const Line&) const = default;
};

// The file's text cut into its lines, each with its own end.
inline QList<Line> LinesWithEnds(const QString& fileText)
{
    QList<Line> lines;
    qsizetype start = 0;
    while (start < fileText.size()) {
        qsizetype end = start;
        while (end < fileText.size() && fileText.at(end) != u'\n' && fileText.at(end) != u'\r')
            ++end;
        qsizetype next = end;
        if (next < fileText.size())
            next += QStringView(fileText).mid(next, 2) == QLatin1String("\r\n") ? 2 : 1;
        lines.append({fileText.mid(start, end - start), fileText.mid(end, next - end)});
        start = next;
    }
    return lines;
}

// The file's text without the signature lines a save adds, each taken with its own line end;
// every other byte as it is.
inline QString WithoutSignatureLines(const QString& fileText)
{
    QString out;
    for (const Line& line : LinesWithEnds(fileText))
        if (!SkinTextFile::IsSignatureLine(line.text))
            out += line.text + line.end;
    return out;
}

// What an XML reader reads from bytes (their declaration and byte-order mark decide how) or
// from a text: the elements with their attributes, the texts that are not blank (the
// signature lines, text a save adds, left out) and the comments; the reader's error instead
// when it refuses the input.
template <typename Input> QStringList XmlRead(const Input& input)
{
    QXmlStreamReader reader(input);
    QStringList read;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            QStringList attributes;
            for (const QXmlStreamAttribute& a : reader.attributes())
                attributes << a.name().toString() + QLatin1Char('=') + a.value().toString();
            read << QLatin1Char('<') + reader.name().toString() + QLatin1Char(' ') + attributes.join(u' ');
        } else if (reader.isEndElement()) {
            read << QStringLiteral("</") + reader.name().toString();
        } else if (reader.isCharacters() && !reader.isWhitespace()) {
            // A save's signature lines may stand next to each other in one text: each goes alone.
            QStringList kept;
            for (const QString& line : reader.text().toString().split(QLatin1Char('\n')))
                if (!SkinTextFile::IsSignatureLine(line))
                    kept << line;
            const QString text = kept.join(QLatin1Char('\n')).trimmed();
            if (!text.isEmpty())
                read << text;
        } else if (reader.isComment()) {
            read << QStringLiteral("<!--") + reader.text().toString();
        }
    }
    if (reader.hasError())
        return {QStringLiteral("error: ") + reader.errorString()};
    return read;
}

// The editor's text as a save writes its characters: each bare "&" as "&amp;" (the format's
// rule), everything else as it stands.
inline QString AsWritten(const QString& editorText)
{
    return SkinTextFile::EscapeBareAmpersands(editorText);
}

// True when the reader refused what XmlRead read.
inline bool Refused(const QStringList& read)
{
    return read.size() == 1 && read.first().startsWith(QLatin1String("error: "));
}

} // namespace SavedSkinFile
