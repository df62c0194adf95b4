#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// Reading text files and splitting texts into lines.
namespace TextFile {

// The program's one reading of UTF-8 bytes: a leading byte-order mark is dropped and a
// sequence that is not UTF-8 becomes U+FFFD. XML files, which must be exact, are refused by
// the XML reader instead.
QString Decode(const QByteArray& bytes);
// The bytes without a leading UTF-8 byte-order mark.
QByteArray WithoutByteOrderMark(const QByteArray& bytes);
// True when the bytes are well-formed UTF-8; otherwise the first bad sequence's 1-based line
// and column (counted in characters) go to line and column when given.
bool IsUtf8(QByteArrayView bytes, int* line = nullptr, int* column = nullptr);

// Reads a whole UTF-8 text file, dropping a byte-order mark. False when it cannot be opened
// (a folder cannot); the reason then goes to error when one is given.
bool ReadText(const QString& path, QString& text, QString* error = nullptr);

// Splits a text at every line end (CR LF, CR or LF). A final line end gives a last, empty line.
QStringList SplitLines(const QString& text);
// The same lines as views into the text, which must outlive them; no line is copied.
QList<QStringView> SplitLineViews(QStringView text);

} // namespace TextFile
