#pragma once

#include "support/TestFolders.h"

#include "platform/Folders.h"

#include <QFile>
#include <QStringList>

// Reads a list of names kept under tests/data/resources: one entry a line, blank lines and
// lines starting with "#" skipped.
inline QStringList resourceList(const QString& file)
{
    QStringList out;
    const QString text = TestFolders::readFile(TestFolders::dataFile("resources/" + file));
    for (const QString& line : text.split('\n')) {
        const QString entry = line.trimmed();
        if (!entry.isEmpty() && !entry.startsWith('#'))
            out.append(entry);
    }
    return out;
}

// A file of the bundle Resources folder the program reads.
inline QString bundleFile(const QString& relative)
{
    return Folders::resources() + "/" + relative;
}

inline QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
