#include "document/DocumentWriter.h"

#include "document/SkinDocument.h"
#include "document/SkinTextFile.h"
#include "platform/FileWriter.h"
#include "skin/Module1.h"

#include <QFileInfo>
#include <algorithm>

QStringList DocumentWriter::SkinLines(const SkinDocument& document, const QString& editorText)
{
    return SkinTextFile::WriteLines(editorText, document.iRemote, false, document.TolvaneData);
}

ProjectFileFormat::Content DocumentWriter::ProjectContent(const SkinDocument& document,
                                                          const QString& editorText, const QDateTime& now)
{
    ProjectFileFormat::Content content;
    content.picturePath = QFileInfo(document.PicturePath).absoluteFilePath();
    content.skinText = editorText;
    content.siblingData = document.TolvaneData;
    content.constants = document.Constants.value_or(QMap<QString, QString>());
    content.relativePositions = document.RelativePos;
    content.workSeconds =
        document.TotalSeconds + (document.OpenDate.isValid() ? document.OpenDate.secsTo(now) : 0);
    return content;
}

bool DocumentWriter::Fits(const SkinDocument& document, const QStringList& lines)
{
    return std::all_of(lines.cbegin(), lines.cend(), [&document](const QString& line) {
        return TextFile::CanEncode(line, document.FileEncoding);
    });
}

bool DocumentWriter::write(const SkinDocument& document, const QString& target, const QStringList& lines,
                           const std::function<void(int line, int last)>& progress)
{
    mError.clear();
    FileWriter file(target);
    if (!file.open()) {
        mError = file.error();
        return false;
    }
    const int last = static_cast<int>(lines.size()) - 1;
    if (progress)
        progress(-1, last);
    const auto encoded = [&document](QStringView text, bool mark) {
        return TextFile::Encode(text, document.FileEncoding, mark).value_or(QByteArray());
    };
    if (document.FileByteOrderMark)
        file.write(encoded(QStringView(), true));
    const QByteArray end = encoded(Module1::RC, false);
    for (int i = 0; i <= last; ++i) {
        if (progress)
            progress(i, last);
        if (!file.write(encoded(lines.at(i), false)) || !file.write(end))
            break;
    }
    if (!file.commit()) {
        mError = file.error();
        return false;
    }
    return true;
}
