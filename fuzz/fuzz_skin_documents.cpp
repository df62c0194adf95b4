// Skin files, project files and remote page indexes as they come from other people's disks.
#include "document/LoadedDocument.h"
#include "document/ProjectFileFormat.h"
#include "document/RemotePageIndex.h"
#include "document/SkinTextFile.h"
#include "platform/TextFile.h"
#include "platform/XmlDeclaration.h"

#include <QDir>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    const SkinTextFile::ReadResult read = SkinTextFile::Read(text);
    QList<qsizetype> sources;
    const QStringList written = SkinTextFile::WriteLines(read.text, false, false, read.siblingData, &sources);
    SkinTextFile::WriteLines(read.text, true, false, read.siblingData);
    SkinTextFile::Read(text, true);

    // Every written line knows the editor line it came from, and every editor line gets an end.
    const qsizetype editorLines = TextFile::SplitLineViews(read.text).size();
    if (sources.size() != written.size() || read.lineEnds.EndsFor(read.text).size() != editorLines)
        std::abort();
    for (qsizetype source : sources)
        if (source < -1 || source >= editorLines)
            std::abort();
    // The same lines in another order, some twice: each still gets one end, one the file had.
    QStringList moved = TextFile::SplitLines(read.text);
    std::reverse(moved.begin(), moved.end());
    moved += moved.mid(0, moved.size() / 2);
    const QStringList movedEnds = read.lineEnds.EndsFor(moved.join(u'\n'));
    if (movedEnds.size() != moved.size())
        std::abort();
    for (qsizetype i = 0; i + 1 < movedEnds.size(); ++i)
        if (movedEnds.at(i) != QLatin1String("\n") && movedEnds.at(i) != QLatin1String("\r\n") &&
            movedEnds.at(i) != QLatin1String("\r"))
            std::abort();

    // A text an XML reader takes is saved as one it takes: the signature lines never land in a
    // tag, a comment or after the root's end.
    const auto wellFormed = [](const QString& xml) {
        QXmlStreamReader reader(xml);
        while (!reader.atEnd())
            reader.readNext();
        return !reader.hasError();
    };
    // The same for a page of a remote set, whose signature follows the line that opens the root.
    if (read.siblingData.isEmpty() && wellFormed(read.text)) {
        for (const bool remote : {false, true})
            if (!wellFormed(
                    SkinTextFile::FileText(SkinTextFile::WriteLines(read.text, remote, false, QString()))))
                std::abort();
    }

    // The declared encoding's name is where it is said to be.
    const XmlDeclaration::EncodingName declared = XmlDeclaration::Find(text);
    if (declared.found() && (declared.start < 0 || declared.start + declared.length > text.size() ||
                             text.mid(declared.start, declared.length) != declared.name))
        std::abort();

    QList<RelativePosition> positions(2);
    positions[0].Name = QStringLiteral("Up");
    positions[1].Name = QStringLiteral("Down");
    const LoadedDocument project =
        ProjectFileFormat::Read(text, QStringLiteral("/nonexistent/fuzz/p.vxproj"), {}, positions);
    // What a project read gives, written again and read back, gives the same values: every
    // value is escaped on writing, whatever characters it holds.
    if (project.ok) {
        ProjectFileFormat::Content content;
        content.picturePath = project.picturePath;
        content.constants = project.constants;
        content.relativePositions = project.relativePositions;
        content.skinText = QStringLiteral("<skin>\n</skin>");
        const QString again = SkinTextFile::FileText(
            ProjectFileFormat::Write(content, QStringLiteral("/nonexistent/fuzz/p.vxproj"), false));
        const LoadedDocument back =
            ProjectFileFormat::Read(again, QStringLiteral("/nonexistent/fuzz/p.vxproj"), {}, positions);
        const auto writable = [](const QString& value) {
            for (const QChar c : value) {
                if ((c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') || c.isSurrogate() ||
                    c.unicode() >= 0xFFFE)
                    return false;
            }
            return true;
        };
        bool allWritable = writable(project.picturePath) && !project.picturePath.trimmed().isEmpty();
        for (auto it = project.constants.cbegin(); it != project.constants.cend(); ++it)
            allWritable = allWritable && writable(it.key()) && writable(it.value());
        for (const RelativePosition& position : project.relativePositions)
            allWritable = allWritable && writable(position.X) && writable(position.Y);
        // (A relative path that happens to reach a file on this disk is taken first.)
        const bool samePicture = back.picturePath == project.picturePath || back.pictureFound;
        if (allWritable && (!back.ok || !samePicture || back.constants != project.constants))
            std::abort();
    }

    // Every page stays inside the index's folder.
    for (const RemotePageIndex::Entry& page : RemotePageIndex::Parse(text, QStringLiteral("/set/pages.xml")))
        if (QFileInfo(page.pagePath).absolutePath() != QStringLiteral("/set"))
            std::abort();
    return 0;
}
