#pragma once

#include <QString>

// The program's own recovery copy of the editor text, "temp.xml": written after every pause in
// typing and offered again at the next start when the program ended without saving.
class RecoveryCopy
{
public:
    // The copy's file, in the application folder.
    static QString Path();
    static bool IsRecoveryCopy(const QString& path);
    // Writes the recovery copy of an editor text; false when it cannot be written.
    static bool Write(const QString& documentPath, const QString& editorText);
};
