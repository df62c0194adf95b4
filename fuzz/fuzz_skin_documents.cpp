// Skin files, project files and remote page indexes as they come from other people's disks.
#include "document/ProjectFileFormat.h"
#include "document/RemotePageIndex.h"
#include "document/SkinTextFile.h"

#include <QDir>
#include <QFileInfo>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    const SkinTextFile::ReadResult read = SkinTextFile::Read(text);
    SkinTextFile::WriteLines(read.text, false, false, read.siblingData);
    SkinTextFile::WriteLines(read.text, true, false, read.siblingData);
    SkinTextFile::Read(text, true);

    QList<RelativePosition> positions(2);
    positions[0].Name = QStringLiteral("Up");
    positions[1].Name = QStringLiteral("Down");
    ProjectFileFormat::Read(text, QStringLiteral("/nonexistent/fuzz/p.vxproj"), {}, positions);

    // Every page stays inside the index's folder.
    for (const RemotePageIndex::Entry& page : RemotePageIndex::Parse(text, QStringLiteral("/set/pages.xml")))
        if (QFileInfo(page.pagePath).absolutePath() != QStringLiteral("/set"))
            std::abort();
    return 0;
}
