/*
 * Judges from a file's size and its first four bytes how many characters and how much memory its
 * text takes, and words a refusal when a limit is passed. Refusal comes before reading;
 * LinesRefusal takes the count from Lines once the text is decoded. An empty string means go
 * ahead.
 */
#include "document/DocumentSize.h"

#include "language/Language.h"
#include "platform/MemoryRoom.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {

// The message of a key with its file name (%1) and its sizes (%2, %3, ...).
QString said(const QString& key, const QString& english, const QString& path, const QList<qint64>& sizes)
{
    QString text = Language::Lng(key, english, QFileInfo(path).fileName());
    for (qsizetype i = 0; i < sizes.size(); ++i)
        text.replace(QStringLiteral("%") + QString::number(i + 2), DocumentSize::Text(sizes.at(i)));
    return text;
}

} // namespace

qint64 DocumentSize::CharactersAtMost(qint64 bytes, QByteArrayView start)
{
    // The size is passed because the marks contain zero bytes; the two-byte marks are padded to
    // fit the same array type.
    const auto startsWith = [start](const char(&mark)[5], qsizetype size) {
        return start.startsWith(QByteArrayView(mark, size));
    };
    // Four-byte marks are tested first: FF FE 00 00 also begins with the two-byte mark FF FE.
    if (startsWith("\xFF\xFE\x00\x00", 4) || startsWith("\x00\x00\xFE\xFF", 4))
        return bytes / 4;
    if (startsWith("\xFF\xFE\x00\x00", 2) || startsWith("\xFE\xFF\x00\x00", 2))
        return bytes / 2;
    return bytes;
}

qint64 DocumentSize::MemoryToRead(qint64 bytes, qint64 characters)
{
    // A QChar takes two bytes: 1,000 bytes holding 1,000 characters need 3,000.
    return bytes + 2 * characters;
}

qint64 DocumentSize::Lines(QStringView text)
{
    qint64 lines = 1;
    const QChar* data = text.data();
    const qsizetype size = text.size();
    // CR LF counts once, at its LF: "a\r\nb\rc" has three lines, and an empty text has one.
    for (qsizetype i = 0; i < size; ++i)
        if (data[i] == u'\n' || (data[i] == u'\r' && (i + 1 == size || data[i + 1] != u'\n')))
            ++lines;
    return lines;
}

QString DocumentSize::Text(qint64 bytes)
{
    // Decimal units, as their names say: a GB is 1,000,000,000 bytes.
    return QLocale::system().formattedDataSize(bytes, 2, QLocale::DataSizeSIFormat);
}

QString DocumentSize::Refusal(const QString& path)
{
    QFile file(path);
    const qint64 bytes = QFileInfo(path).size();
    QByteArray start;
    // A file that does not open leaves start empty and is judged by size alone; failing to open is
    // no refusal here.
    if (file.open(QIODevice::ReadOnly))
        start = file.read(4);
    const qint64 characters = CharactersAtMost(bytes, start);
    if (characters > MostCharacters)
        return said(QStringLiteral("FileTooLargeToOpen"),
                    QStringLiteral("\"%1\" is %2: the editor holds a text of at most %3."), path,
                    {bytes, MostCharacters});
    const qint64 needed = MemoryToRead(bytes, characters);
    const qint64 room = MemoryRoom::Available();
    if (needed > room)
        return said(QStringLiteral("FileTooLargeForMemory"),
                    QStringLiteral("\"%1\" is %2: opening it takes some %3 of memory, and %4 is free."), path,
                    {bytes, needed, room});
    return QString();
}

QString DocumentSize::LinesRefusal(const QString& path, qint64 lines)
{
    // One million lines need 160,000,000 bytes.
    const qint64 needed = lines * LineRecordBytes;
    const qint64 room = MemoryRoom::Available();
    if (needed <= room)
        return QString();
    return said(QStringLiteral("FileTooLargeForMemory"),
                QStringLiteral("\"%1\" is %2: opening it takes some %3 of memory, and %4 is free."), path,
                {QFileInfo(path).size(), needed, room});
}
