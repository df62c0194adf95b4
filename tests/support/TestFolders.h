#pragma once

#include <QString>
#include <QTemporaryDir>

// Points every folder the program uses (Preferences, application, Resources, Documents,
// Desktop, data) at fresh temporary folders for the life of the object, so no test touches
// the user's own folders. Resources default to the source tree's resources/ folder.
class TestFolders
{
public:
    explicit TestFolders(bool useSourceResources = true);
    ~TestFolders();
    TestFolders(const TestFolders&) = delete;
    TestFolders& operator=(const TestFolders&) = delete;

    QString root() const { return mRoot.path(); }
    QString preferences() const;
    QString application() const;
    QString resources() const;
    QString documents() const;
    QString desktop() const;
    QString pictures() const;
    QString data() const;

    // Writes a UTF-8 text file (creating folders) and returns its path.
    static QString writeFile(const QString& path, const QString& text);
    static QString readFile(const QString& path);
    // Writes bytes as they are (creating folders); the path, or empty when it could not be written.
    static QString writeBytes(const QString& path, const QByteArray& bytes);
    // A file's bytes; "<unreadable>" when it cannot be read, so that a missing file never
    // passes for an empty one.
    static QByteArray readBytes(const QString& path);

    // Path of a file under tests/data.
    static QString dataFile(const QString& relative);
    // Path of a file of the repository (its resources, sources, documents).
    static QString sourceFile(const QString& relative);

private:
    QTemporaryDir mRoot;
    QList<QPair<QByteArray, QByteArray>> mSaved;
};
