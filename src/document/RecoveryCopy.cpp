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
    return Write(documentPath, QStringView(editorText), QStringView());
}

bool RecoveryCopy::Write(const QString& documentPath, QStringView first, QStringView second)
{
    Writer writer(documentPath, first, second);
    while (writer.step()) {
    }
    return writer.ok();
}

RecoveryCopy::Writer::Writer(const QString& documentPath, QStringView first, QStringView second)
    : mParts{first, second}
{
    const QString document = documentPath.isEmpty() ? QString() : QFileInfo(documentPath).absoluteFilePath();
    // Written in slices: after every pause in typing, a copy of a 30 MB text must not cost
    // another text and its bytes in memory at once.
    mFile = std::make_unique<FileWriter>(Path());
    if (!mFile->open()) {
        mDone = true;
        return;
    }
    // Unsaved work of one user: the folder may be shared with others.
    mFile->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!mFile->write(SkinTextFile::RecoveryCopyText(document, QString()).toUtf8()))
        mDone = true;
}

bool RecoveryCopy::Writer::step()
{
    if (mDone)
        return false;
    constexpr qsizetype kSlice = 1 << 20;
    while (mPart < 2 && mAt >= mParts[mPart].size()) {
        ++mPart;
        mAt = 0;
    }
    if (mPart >= 2) {
        mDone = true;
        mOk = mFile->commit();
        return false;
    }
    const QStringView text = mParts[mPart];
    qsizetype n = std::min(kSlice, text.size() - mAt);
    QString joined;
    QStringView slice = text.sliced(mAt, n);
    // A slice never ends between the two halves of a surrogate pair, not even at the gap.
    if (slice.back().isHighSurrogate()) {
        if (mAt + n < text.size()) {
            slice.chop(1);
            --n;
        } else if (mPart == 0 && !mParts[1].isEmpty() && mParts[1].front().isLowSurrogate()) {
            joined = slice.toString().append(mParts[1].front());
            slice = joined;
            mParts[1] = mParts[1].sliced(1);
        }
    }
    if (slice.isEmpty()) {
        // A lone high surrogate at the end of a slice of one: written as it is.
        slice = text.sliced(mAt, 1);
        n = 1;
    }
    if (!mFile->write(slice.toUtf8())) {
        mDone = true;
        return false;
    }
    mAt += n;
    return true;
}
