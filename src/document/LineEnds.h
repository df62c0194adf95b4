#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

// The line ends of a document's file, kept so that a save writes them as the file had them: a
// file read with CR LF is written with CR LF, a file that mixes CR LF and LF keeps each line's
// own end, and a file that did not end with a line end is written without one. A new document
// (or a file without any line end) gets the platform's line end after every line.
class LineEnds
{
public:
    // A new document's: the platform's line end after every line, the last one too.
    LineEnds();

    // The ends of a file's lines as they were read: text is the editor's text (the file's
    // lines that reading kept, in their order, joined with LF), ends holds one end per line
    // ("\n", "\r\n", "\r", or empty for the file's last line). Lines and ends that do not
    // pair up give the most frequent end for every line.
    static LineEnds Read(QStringView text, const QStringList& ends);
    // One style for every line of a file, and a line end after its last line too: the text's
    // most frequent line end, the platform's when it has none. For files that the program
    // rewrites whole (projects).
    static LineEnds StyleOf(QStringView fileText);

    // The line end most of the file's lines end with; the platform's for a new document.
    const QString& style() const { return mStyle; }
    // True when the file's lines end in more than one way.
    bool mixed() const { return !mEnds.isEmpty(); }

    // The end written after each of the lines of a text about to be saved: a line the file
    // already had (found by comparing the text's lines with the ones read or last written, as
    // a text comparison pairs them) keeps its own end wherever lines were added or removed
    // around it, a changed line takes the end of the line that stood in its place, an added
    // one the style. A file read without a line end after its last line is
    // written without one; otherwise the file ends with one (the empty line after the text's
    // own final line end gets none, so the file does not grow).
    // One end per line of the text, split as TextFile::SplitLineViews splits it.
    // codes, when they give one to every line of the text (as Codes made them, carried along by
    // the editor through its edits), say each line's end instead: 0 the style, and only the
    // last line's end follows the rule above.
    QStringList EndsFor(QStringView text, const QByteArray& codes = QByteArray()) const;
    // For a file of mixed ends, each line's end as a code for the editor to carry with the line
    // through its edits (see EndsFor); empty when every line ends alike. A line of the text the
    // file did not have gets the style's code.
    QByteArray Codes(QStringView text) const;
    // The code of the style, which a line the editor adds takes.
    char StyleCode() const;
    // The codes of ends as EndsFor gave them (after a save, the ends just written).
    static QByteArray CodesOf(const QStringList& ends);
    // The codes of newText's lines when it replaces oldText whole (a Replace All, a conversion):
    // a line found again, as a text comparison pairs them, keeps its code, a changed line takes
    // the code of the line that stood in its place, an added line `usual`.
    static QByteArray CarriedOver(QStringView oldText, const QByteArray& oldCodes, QStringView newText,
                                  char usual);

    // After a save: the ends just written after the text's lines (as EndsFor gave them) are
    // the file's from now on.
    LineEnds Written(QStringView text, const QStringList& ends) const;

private:
    // The style and, for a file of mixed ends, each line's end.
    static LineEnds Of(QStringView text, const QStringList& ends, bool endsAsText);
    // The most frequent of the counted line ends ("\n", "\r\n", "\r"); the platform's when
    // none was counted.
    static QString MostFrequent(const std::array<qsizetype, 3>& counts);

    QString mStyle;
    // The file was read without a line end after its last line: it ends as the text does.
    // Otherwise (a new document, a project, a file that ended with one) a line end follows the
    // last line too.
    bool mEndsAsText = false;
    // Only for a file that mixes its line ends: each line's digest and end code.
    QList<size_t> mDigests;
    QByteArray mEnds;
};
