#pragma once

#include "platform/FileStamp.h"

#include <QList>
#include <QString>
#include <optional>

// The files a window wrote while the program runs, each as it left it and by which of its
// writers. A file is replaced unasked only while it still holds what was last written there
// (or is gone); a file the program did not write in this run, or that another program changed
// since, may be someone's own work, and is asked about first. Nothing is kept from one run to
// the next.
class WrittenFiles
{
public:
    // Who wrote a file: a save of the document (its own file, or the skin text beside a
    // project), or the production of a platform's skin text.
    enum class Writer { Save, Production };

    // The file as it is now, just written by the writer.
    void remember(const QString& path, Writer writer);
    void remember(const FileStamp& written, Writer writer);

    // True when the file is gone, or still holds what was last written there (by that writer
    // alone, when one is given).
    bool mayReplace(const QString& path, std::optional<Writer> by = std::nullopt) const;

private:
    struct Written
    {
        FileStamp stamp;
        Writer writer;
    };
    QList<Written> mFiles;
};
