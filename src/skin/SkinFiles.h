#pragma once

#include <QString>
#include <QStringList>

// Reading the skin module's text files and splitting texts into lines.
namespace SkinFiles {

// Reads a whole UTF-8 text file, dropping a byte-order mark. False when it cannot be opened.
bool ReadText(const QString& path, QString& text);

// Splits a text at every line end (CR LF, CR or LF). A final line end gives a last, empty line.
QStringList SplitLines(const QString& text);

}  // namespace SkinFiles
