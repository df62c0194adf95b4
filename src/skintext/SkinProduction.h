#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// The skin text for one platform ("MacOS" or "Windows") made from the editor's text and its
// directive lines ("#if target ...", "#if <condition>", "#else", "#end"), which switch the
// following lines on or off. Pure: the messages of bad conditions are collected for the
// caller to show.
namespace SkinProduction {

// The file beside the picture: the picture's folder, its base name and ".xml".
QString OutputPath(const QString& picturePath);

// The value of an "#if " line's condition against the project constants; false, with the
// messages added to errors, when it cannot be evaluated. index names the line in messages.
bool Condition(const QString& line, int index, const QMap<QString, QString>& constants, QStringList& errors);

// The lines to write, each to be followed by the program's line end. fileName is the output
// file's name ("pages.xml" takes no signature lines).
QStringList Lines(const QString& text, const QString& target, const QString& fileName,
                  const QMap<QString, QString>& constants, QStringList& errors);

} // namespace SkinProduction
