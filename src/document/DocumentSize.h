#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <limits>

// Whether a document's file can be opened, told before it is read: the editor holds its text in
// one store addressed by int offsets, and reading holds the file's bytes and its decoded text
// at once, then a record for each of its lines. A file past either is refused with a reason
// that names its size and the limit it passes, instead of ending the program.
class DocumentSize
{
public:
    // The most characters the editor's text may hold.
    static constexpr qint64 MostCharacters = std::numeric_limits<int>::max() - 1;
    // The memory one line of the editor's text takes besides its characters.
    static constexpr qint64 LineRecordBytes = 160;

    // The characters a file of bytes decodes to at most: one a byte, but for UTF-16 and UTF-32
    // (told by the byte-order mark that starts it).
    static qint64 CharactersAtMost(qint64 bytes, QByteArrayView start);
    // The memory reading a file takes at most: its bytes and its text together.
    static qint64 MemoryToRead(qint64 bytes, qint64 characters);

    // Empty when the file can be read; else why not (its size and the limit).
    static QString Refusal(const QString& path);
    // After reading, before the editor takes the text: empty when its lines' records fit in the
    // memory left, else why not.
    static QString LinesRefusal(const QString& path, qint64 lines);
    // The lines of a text: one more than its line ends (CR LF, CR, LF).
    static qint64 Lines(QStringView text);
    // A size as the messages give it, in decimal units ("3.22 GB" for 3 x 2^30 bytes).
    static QString Text(qint64 bytes);
};
