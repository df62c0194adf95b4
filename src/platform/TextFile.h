#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

// Reading text files and splitting texts into lines.
namespace TextFile {

// Reads a whole UTF-8 text file, dropping a byte-order mark. False when it cannot be opened
// (a folder cannot); the reason then goes to error when one is given.
bool ReadText(const QString& path, QString& text, QString* error = nullptr);

// Splits a text at every line end (CR LF, CR or LF). A final line end gives a last, empty line.
QStringList SplitLines(const QString& text);
// The same lines as views into the text, which must outlive them; no line is copied.
QList<QStringView> SplitLineViews(QStringView text);

} // namespace TextFile
