#pragma once

#include "platform/FileWriter.h"

#include <QString>
#include <QStringView>

#include <memory>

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
    // The same for a text held in two parts (the editor's text on both sides of its gap).
    static bool Write(const QString& documentPath, QStringView first, QStringView second);

    // The copy written a megabyte at a time, for running in slices while the text stands still
    // (the views must stay valid until it is done). A writer dropped before it is done leaves
    // the previous copy as it was.
    class Writer
    {
    public:
        Writer(const QString& documentPath, QStringView first, QStringView second);
        // Writes the next slice; false once the copy is written or has failed (see ok).
        bool step();
        bool ok() const { return mOk; }

    private:
        std::unique_ptr<FileWriter> mFile;
        QStringView mParts[2];
        int mPart = 0;
        qsizetype mAt = 0;
        bool mOk = false;
        bool mDone = false;
    };
};
