#include "document/RecoveryCopy.h"

#include "document/SkinTextFile.h"
#include "platform/FileWriter.h"
#include "platform/Folders.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <numeric>

namespace {

// The copies this program wrote and the ones it took over from a program that is gone.
QSet<QString>& copyWrittenCopies()
{
    static QSet<QString> paths;
    return paths;
}

QSet<QString>& copyTakenCopies()
{
    static QSet<QString> paths;
    return paths;
}

// The digest of each copy this program wrote, for the state written beside it.
QHash<QString, QString>& copyDigests()
{
    static QHash<QString, QString> digests;
    return digests;
}

// The state last written beside each copy: the same state is not written again.
QHash<QString, QString>& copyStates()
{
    static QHash<QString, QString> states;
    return states;
}

bool copyWriteState(const QString& copyPath, RecoveryStateFile::State state)
{
    state.copyDigest = copyDigests().value(copyPath);
    if (state.copyDigest.isEmpty())
        return false;
    const QString text = RecoveryStateFile::Write(state);
    if (copyStates().value(copyPath) == text && QFileInfo::exists(RecoveryStateFile::PathOf(copyPath)))
        return true;
    FileWriter file(RecoveryStateFile::PathOf(copyPath));
    if (!file.open())
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!file.write(text.toUtf8()) || !file.commit())
        return false;
    copyStates().insert(copyPath, text);
    return true;
}

void copyRemove(const QString& copyPath)
{
    QFile::remove(copyPath);
    QFile::remove(RecoveryStateFile::PathOf(copyPath));
    copyDigests().remove(copyPath);
    copyStates().remove(copyPath);
}

// Moves a copy left by an earlier program and its state to the first free name with a number
// above any process id (the system's ids stay below 2^22), where no running program writes.
void copyMoveAside(const QString& copyPath, const QString& documentPath)
{
    for (qint64 id = qint64(1) << 32;; ++id) {
        const QString aside = RecoveryCopy::PathOf(documentPath, id);
        if (QFileInfo::exists(aside))
            continue;
        if (QFile::rename(copyPath, aside)) {
            const QString state = RecoveryStateFile::PathOf(copyPath);
            if (QFileInfo::exists(state))
                QFile::rename(state, RecoveryStateFile::PathOf(aside));
        }
        return;
    }
}

// The lock this program holds while it has copies, so other programs leave them alone.
std::unique_ptr<QLockFile>& copyProcessLock()
{
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

// The process that took the lock: a forked program finds its parent's here.
qint64& copyLockOwner()
{
    static qint64 owner = 0;
    return owner;
}

qint64 copyOwnProcess()
{
    return QCoreApplication::applicationPid();
}

QString copyLockPath(qint64 processId)
{
    return RecoveryCopy::Folder() + QLatin1Char('/') + QString::number(processId) + QStringLiteral(".lock");
}

QString copyHashOf(const QString& text, int length)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex().left(length));
}

QString copySettingsKey()
{
    return copyHashOf(QFileInfo(Folders::settingsFile()).absoluteFilePath(), 8);
}

QString copyDocumentKey(const QString& documentPath)
{
    return copyHashOf(documentPath.isEmpty() ? QString() : QFileInfo(documentPath).absoluteFilePath(), 10);
}

// The document's name, readable in a folder listing; the key before it tells documents apart.
QString copyReadableName(const QString& documentPath)
{
    QString name =
        documentPath.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(documentPath).completeBaseName();
    for (QChar& c : name) {
        if (!c.isLetterOrNumber() && c != QLatin1Char(' ') && c != QLatin1Char('_') && c != QLatin1Char('-'))
            c = QLatin1Char('_');
    }
    return name.left(40);
}

const QRegularExpression& copyCopyName()
{
    static const QRegularExpression name(QStringLiteral("^([0-9a-f]{8})-([0-9]+)-([0-9a-f]{10})-.*\\.xml$"));
    return name;
}

QString copySameFile(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

bool copyHoldLock()
{
    auto& lock = copyProcessLock();
    qint64& owner = copyLockOwner();
    const QString path = copyLockPath(copyOwnProcess());
    if (lock && owner == copyOwnProcess() && lock->isLocked() && lock->fileName() == path)
        return true;
    // A forked program leaves its parent's lock and copies alone: dropping the lock would
    // remove its file, and the copies are the parent's.
    if (owner != 0 && owner != copyOwnProcess()) {
        (void)lock.release();
        copyWrittenCopies().clear();
        copyTakenCopies().clear();
    }
    lock.reset();
    QDir().mkpath(RecoveryCopy::Folder());
    auto fresh = std::make_unique<QLockFile>(path);
    fresh->setStaleLockTime(0);
    if (!fresh->tryLock(0)) {
        // A lock with this program's own process id that it does not hold was left by an
        // earlier program that had the same id.
        qint64 holder = 0;
        QString host;
        QString application;
        if (!fresh->getLockInfo(&holder, &host, &application) || holder != copyOwnProcess() ||
            !fresh->removeStaleLockFile() || !fresh->tryLock(0))
            return false;
    }
    lock = std::move(fresh);
    owner = copyOwnProcess();
    return true;
}

// The first line of a copy: the document it stands for.
QString copyDocumentOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString line = QString::fromUtf8(file.readLine(64 * 1024));
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    return line;
}

void copyRemoveAll(QSet<QString>& paths, const QString& except = QString())
{
    for (auto it = paths.begin(); it != paths.end();) {
        if (*it == except) {
            ++it;
            continue;
        }
        copyRemove(*it);
        it = paths.erase(it);
    }
}

} // namespace

QString RecoveryCopy::Folder()
{
    return Folders::userData() + QStringLiteral("/Recovery");
}

QString RecoveryCopy::Path(const QString& documentPath)
{
    return PathOf(documentPath, copyOwnProcess());
}

QString RecoveryCopy::PathOf(const QString& documentPath, qint64 processId)
{
    return Folder() + QLatin1Char('/') + copySettingsKey() + QLatin1Char('-') + QString::number(processId) +
           QLatin1Char('-') + copyDocumentKey(documentPath) + QLatin1Char('-') +
           copyReadableName(documentPath) + QStringLiteral(".xml");
}

QString RecoveryCopy::OldPath()
{
    return Folders::applicationFile(QStringLiteral("temp.xml"));
}

bool RecoveryCopy::IsRecoveryCopy(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo file(path);
    if (copyCopyName().match(file.fileName()).hasMatch() &&
        copySameFile(file.absolutePath()) == copySameFile(Folder()))
        return true;
    return copySameFile(path) == copySameFile(OldPath());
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

void RecoveryCopy::Remove(const QString& copyPath)
{
    copyRemove(copyPath);
}

bool RecoveryCopy::WriteState(const QString& documentPath, RecoveryStateFile::State state)
{
    const QString document = documentPath.isEmpty() ? QString() : QFileInfo(documentPath).absoluteFilePath();
    const QString copy = QFileInfo(Path(document)).absoluteFilePath();
    if (!copyWrittenCopies().contains(copy))
        return false;
    return copyWriteState(copy, std::move(state));
}

void RecoveryCopy::Discard()
{
    copyRemoveAll(copyWrittenCopies());
    copyRemoveAll(copyTakenCopies());
    // With no copy left there is nothing to guard: the lock goes too (a forked program's is
    // its parent's, and stays).
    if (copyLockOwner() == copyOwnProcess())
        copyProcessLock().reset();
}

void RecoveryCopy::Forget()
{
    copyWrittenCopies().clear();
    copyTakenCopies().clear();
}

void RecoveryCopy::TakeOver(const QString& path)
{
    copyTakenCopies().insert(path);
}

bool RecoveryCopy::WriterRunning(qint64 processId)
{
    // This program's own copies are known by name; a copy with its process id that it did not
    // write is left from an earlier program that had the same id.
    if (processId == copyOwnProcess())
        return false;
    QLockFile lock(copyLockPath(processId));
    lock.setStaleLockTime(0);
    if (lock.tryLock(0)) {
        lock.unlock();
        return false;
    }
    return lock.error() == QLockFile::LockFailedError;
}

QList<RecoveryCopy::LeftBehind> RecoveryCopy::LeftBehindCopies(const QString& launchDocument)
{
    const QString ours = copySettingsKey();
    const QString launchKey = launchDocument.isEmpty() ? QString() : copyDocumentKey(launchDocument);
    const QDir folder(Folder());
    QHash<qint64, bool> running;
    QList<LeftBehind> copies;
    QList<bool> launched;
    for (const QFileInfo& file : folder.entryInfoList({QStringLiteral("*.xml")}, QDir::Files)) {
        const QRegularExpressionMatch name = copyCopyName().match(file.fileName());
        if (!name.hasMatch() || copyWrittenCopies().contains(file.absoluteFilePath()) ||
            copyTakenCopies().contains(file.absoluteFilePath()))
            continue;
        const bool ofLaunch = !launchKey.isEmpty() && name.captured(3) == launchKey;
        if (name.captured(1) != ours && !ofLaunch)
            continue;
        const qint64 process = name.captured(2).toLongLong();
        if (!running.contains(process))
            running.insert(process, WriterRunning(process));
        if (running.value(process))
            continue;
        LeftBehind copy;
        copy.path = file.absoluteFilePath();
        copy.document = copyDocumentOf(copy.path);
        copy.written = file.lastModified();
        copies.append(copy);
        launched.append(ofLaunch);
    }
    QList<int> order(copies.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        if (launched.at(a) != launched.at(b))
            return bool(launched.at(a));
        return copies.at(a).written > copies.at(b).written;
    });
    QList<LeftBehind> sorted;
    for (int i : order)
        sorted.append(copies.at(i));
    return sorted;
}

bool RecoveryCopy::OldCopy(LeftBehind& copy)
{
    const QFileInfo file(OldPath());
    if (!file.isFile())
        return false;
    copy.path = file.absoluteFilePath();
    copy.document = copyDocumentOf(copy.path);
    copy.written = file.lastModified();
    copy.oldPlace = true;
    return true;
}

RecoveryCopy::Writer::Writer(const QString& documentPath, QStringView first, QStringView second,
                             std::optional<RecoveryStateFile::State> state)
    : mState(std::move(state)), mParts{first, second}
{
    const QString document = documentPath.isEmpty() ? QString() : QFileInfo(documentPath).absoluteFilePath();
    mPath = Path(document);
    // The lock first: without it another program could take the copy for one left behind.
    if (!copyHoldLock()) {
        mDone = true;
        return;
    }
    // A copy of this name that this program neither wrote nor took over is an earlier
    // program's that had the same process id, kept when the start offered it: it goes aside
    // under a number no process has, to be offered again, rather than under this text.
    const QString absolute = QFileInfo(mPath).absoluteFilePath();
    if (QFileInfo::exists(absolute) && !copyWrittenCopies().contains(absolute) &&
        !copyTakenCopies().contains(absolute))
        copyMoveAside(absolute, document);
    // Written in slices: after every pause in typing, a copy of a 30 MB text must not cost
    // another text and its bytes in memory at once.
    mFile = std::make_unique<FileWriter>(mPath);
    if (!mFile->open()) {
        mDone = true;
        return;
    }
    // Unsaved work of one user: the folder may be shared with others.
    mFile->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!write(SkinTextFile::RecoveryCopyText(document, QString()).toUtf8()))
        mDone = true;
}

bool RecoveryCopy::Writer::write(QByteArrayView bytes)
{
    mDigest.addData(bytes);
    return mFile->write(bytes);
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
        // Held again should the text have been saved meanwhile (which lets the lock go).
        mOk = copyHoldLock() && mFile->commit();
        if (mOk) {
            // One copy a program: the one of a document it held before (saved under another
            // name) goes, and so do the copies whose text it took over, now kept in this one.
            const QString written = QFileInfo(mPath).absoluteFilePath();
            copyRemoveAll(copyWrittenCopies(), written);
            copyWrittenCopies().insert(written);
            copyRemoveAll(copyTakenCopies());
            // The state beside it is of this text; one left from an earlier text goes.
            copyDigests().insert(written, QString::fromLatin1(mDigest.result().toHex()));
            copyStates().remove(written);
            if (!mState || !copyWriteState(written, *mState))
                QFile::remove(RecoveryStateFile::PathOf(written));
        }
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
    if (!write(slice.toUtf8())) {
        mDone = true;
        return false;
    }
    mAt += n;
    return true;
}
