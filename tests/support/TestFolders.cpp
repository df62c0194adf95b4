/*
 * Points the program's folder variables at subfolders of one temporary folder and writes the saved
 * values back on destruction. The constructor saves the old values first, then creates the
 * subfolders, then sets the variables from the same getters the tests use. The static helpers that
 * read, write and locate files use none of this state and need no object.
 */
#include "TestFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// The save in the constructor and the restore in the destructor both go by this list, so a
// variable newly set in the constructor has to be added here too.
const char* const kVariables[] = {"VEXLOR_CONFIG_DIR",    "VEXLOR_APP_DIR",     "VEXLOR_RESOURCES_DIR",
                                  "VEXLOR_DOCUMENTS_DIR", "VEXLOR_DESKTOP_DIR", "VEXLOR_DATA_DIR",
                                  "VEXLOR_PICTURES_DIR"};

} // namespace

TestFolders::TestFolders(bool useSourceResources)
{
    for (const char* name : kVariables)
        mSaved.append({name, qgetenv(name)});
    // These names must match the ones the getters append to the root, or a variable would point at
    // a folder that was not created.
    const QStringList subs = {QStringLiteral("Preferences"), QStringLiteral("App"),
                              QStringLiteral("Resources"),   QStringLiteral("Documents"),
                              QStringLiteral("Desktop"),     QStringLiteral("Data"),
                              QStringLiteral("Pictures")};
    for (const QString& sub : subs)
        QDir(mRoot.path()).mkpath(sub);
    qputenv("VEXLOR_CONFIG_DIR", preferences().toUtf8());
    qputenv("VEXLOR_APP_DIR", application().toUtf8());
    // With useSourceResources false the variable points at the temporary Resources folder, which
    // starts out empty, so a test can fill it with its own files.
    qputenv("VEXLOR_RESOURCES_DIR",
            useSourceResources ? sourceFile(QStringLiteral("resources")).toUtf8() : resources().toUtf8());
    qputenv("VEXLOR_DOCUMENTS_DIR", documents().toUtf8());
    qputenv("VEXLOR_DESKTOP_DIR", desktop().toUtf8());
    qputenv("VEXLOR_DATA_DIR", data().toUtf8());
    qputenv("VEXLOR_PICTURES_DIR", pictures().toUtf8());
}

TestFolders::~TestFolders()
{
    for (const auto& [name, value] : mSaved)
        qputenv(name.constData(), value);
}

QString TestFolders::preferences() const
{
    return mRoot.path() + QStringLiteral("/Preferences");
}
QString TestFolders::application() const
{
    return mRoot.path() + QStringLiteral("/App");
}
QString TestFolders::resources() const
{
    return mRoot.path() + QStringLiteral("/Resources");
}
QString TestFolders::documents() const
{
    return mRoot.path() + QStringLiteral("/Documents");
}
QString TestFolders::desktop() const
{
    return mRoot.path() + QStringLiteral("/Desktop");
}
QString TestFolders::pictures() const
{
    return mRoot.path() + QStringLiteral("/Pictures");
}
QString TestFolders::data() const
{
    return mRoot.path() + QStringLiteral("/Data");
}

QString TestFolders::writeFile(const QString& path, const QString& text)
{
    writeBytes(path, text.toUtf8());
    return path;
}

QString TestFolders::writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and puts it in place only on commit(), so a write that
    // fails halfway leaves an earlier file of that name as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return QString();
    return path;
}

QByteArray TestFolders::readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}

// A file that cannot be opened gives a null string, which compares equal to the text of an empty
// file; readBytes() tells the two apart.
QString TestFolders::readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QString TestFolders::dataFile(const QString& relative)
{
    return sourceFile(QStringLiteral("tests/data/") + relative);
}

// VEXLOR_SOURCE_DIR must be defined by the build as a string literal, since QStringLiteral takes
// nothing else.
QString TestFolders::sourceFile(const QString& relative)
{
    return QStringLiteral(VEXLOR_SOURCE_DIR) + QLatin1Char('/') + relative;
}
