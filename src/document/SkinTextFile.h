#pragma once

#include "document/LineEnds.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// The file-level form of a skin text: what lies between the code editor's text and the bytes
// on disk. Reading drops the signature lines, takes the sibling resizing tool's data lines
// apart and turns "&amp;" back into "&"; writing puts all three back. Pure functions: the
// window reads and writes the files and keeps the results.
namespace SkinTextFile {

// The signature line written into every saved skin, and its shorter form: a line that is one of
// them (blanks aside) is dropped on reading.
inline constexpr char Signature[] = "Skin created with the Vexlor Tool published by Quorim";
inline constexpr char SignatureMark[] = "Skin created with the Vexlor Tool";

// A text split at every line end (CR LF, CR or LF); a final line end gives an empty last line.
QStringList Lines(const QString& text);

// True when line index of a text whose last line index is last is one of the sibling tool's
// data lines: in the last five per cent, "==" first, "=" last, over 30 characters, no space.
bool IsSiblingToolLine(QStringView line, int index, int last);

// True when a line is a signature line, blanks aside, in any letter case: the signature or its
// shorter form alone. A line that holds the words among markup (an attribute's value) is the
// author's.
bool IsSignatureLine(QStringView line);

// "&amp;" in any letter case becomes "&".
QString UnescapeAmpersands(const QString& text);
// Every "&" that does not start an entity or character reference ("&lt;", "&#38;",
// "&#x26;") becomes "&amp;"; references stay as they are, so reading and writing a file
// again changes nothing.
QString EscapeBareAmpersands(const QString& line);

struct ReadResult
{
    // The text for the editor, its lines joined with the program's line end.
    QString text;
    // The sibling tool's data lines, joined with the program's line end; empty when none.
    QString siblingData;
    // Set for a recovery copy: its first line, the document's path (empty: no file).
    bool recovered = false;
    QString documentPath;
    // The line end each kept line had in the file, for the next save.
    LineEnds lineEnds;
};

// Reads a skin file's whole text for the editor. A recovery copy holds the editor text as it
// stood, so its "&amp;" stays as it is; its first line is the document's path. The file text
// is taken over: the editor text is made in its memory.
ReadResult Read(QString fileText, bool recoveryCopy = false);

// Puts the signature line near the top of a text of four lines or more: on the third line
// when it is empty, else on the fourth when that is empty, else on the fifth; always on a line
// of its own right inside the root element, never in a tag, a comment, a child element or
// after the root's end, so an XML file stays XML. The index it went to; -1 when it has no
// place (three lines or fewer, or no line starts inside the root element).
qsizetype InsertTopSignature(QStringList& lines);

// The lines of a saved skin file, each to be followed by a line end. remote: a page of a
// multi-page remote set (the signature follows each line with "<skin" instead of standing near
// the top); project: written inside a project file (no signature after "<skin"). sources (when
// given) gets, for each line, the index of the editor's line it was made of, -1 for the lines
// the file adds (signatures, the sibling tool's data).
QStringList WriteLines(const QString& editorText, bool remote, bool project, const QString& siblingData,
                       QList<qsizetype>* sources = nullptr);

// Lines joined into a file's text, every line followed by the program's line end.
QString FileText(const QStringList& lines);

// The text the editor shows: without a first "?" or byte-order mark, which older tools left
// where a byte-order mark stood.
QString WithoutLeadingMark(const QString& text);

// The recovery copy's text: the document's path (empty for none), a line end, then the editor
// text as it stands with no line end after it.
QString RecoveryCopyText(const QString& documentPath, const QString& editorText);

} // namespace SkinTextFile
