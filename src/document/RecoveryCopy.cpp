#include "document/RecoveryCopy.h"

#include "document/SkinTextFile.h"
#include "platform/FileWriter.h"
#include "platform/Folders.h"

#include <QFileInfo>
#include <algorithm>

QString RecoveryCopy::Path()
{
    return Folders::applicationFile(QStringLiteral("temp.xml"));
}

bool RecoveryCopy::IsRecoveryCopy(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo file(path);
    const QFileInfo own(Path());
    const QString a = file.canonicalFilePath();
    const QString b = own.canonicalFilePath();
    if (!a.isEmpty() && !b.isEmpty())
        return a == b;
    return file.absoluteFilePath() == own.absoluteFilePath();
}

bool RecoveryCopy::Write(const QString& documentPath, const QString& editorText)
{
    const QString document = documentPath.isEmpty() ? QString() : QFileInfo(documentPath).absoluteFilePath();
    // Written in slices: after every pause in typing, a copy of a 30 MB text must not cost
    // another text and its bytes in memory at once.
    FileWriter file(Path());
    if (!file.open())
        return false;
    // Unsaved work of one user: the folder may be shared with others.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!file.write(SkinTextFile::RecoveryCopyText(document, QString()).toUtf8()))
        return false;
    constexpr qsizetype kSlice = 1 << 20;
    const QStringView text(editorText);
    for (qsizetype at = 0; at < text.size();) {
        qsizetype n = std::min(kSlice, text.size() - at);
        // A slice never ends between the two halves of a surrogate pair.
        if (at + n < text.size() && text.at(at + n - 1).isHighSurrogate())
            --n;
        if (!file.write(text.sliced(at, n).toUtf8()))
            return false;
        at += n;
    }
    return file.commit();
}
