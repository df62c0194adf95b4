#pragma once

#include <QString>
#include <QStringList>

// Rewrites a skin text of the older format into format version 600, one line at a time: a
// deck given in a chan attribute and an argument given in a value attribute move into the
// action text, action words get their new names, visual sources start with "get ",
// multibuttons are commented out and the root element's version becomes "600". Pure text
// work, so a line is only understood as far as its attributes stand on it.
namespace SkinConversion {

struct Result
{
    // The new text, its lines joined with the program's line end.
    QString text;
    // What could not be converted, one text per finding, in the order of the lines.
    QStringList warnings;
};

Result ConvertToV600(const QString& text);

// The number in the version attribute of the first line holding "<skin"; 0 when there is none.
double SkinVersion(const QString& text);

} // namespace SkinConversion
