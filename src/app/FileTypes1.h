#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>

// One kind of file the program opens or saves.
struct FileType
{
    QString Name;       // shown in a dialog's type list
    QString Extensions; // ".a; .b": separated by ";", blanks allowed after it
    QString MacType;    // empty where the type has none

    // The extensions without dots, lower case ("bmp", "png").
    QStringList Suffixes() const;
    // True when the path ends in one of the extensions, letter case ignored.
    bool Matches(const QString& path) const;
};

// The file types of the open and save dialogs and of files dropped on the canvas.
namespace FileTypes1 {

// Builds the six types; called once at start-up, before the application object exists.
// The accessors build them on first use as well.
void _Initialize();

const FileType& Picture();
const FileType& XML();
const FileType& Lng();
const FileType& Zip();
const FileType& vxproj();
const FileType& AllProjectFiles();

// The dialog filter of the union of the types: first an entry listing every extension of
// them together, then one entry per type ("Picture Files (*.bmp *.png *.jpg *.jpeg)").
QString DialogFilter(std::initializer_list<const FileType*> types);

} // namespace FileTypes1
