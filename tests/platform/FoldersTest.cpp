/*
 * Checks where the program finds its folders: at the place an environment variable names, else at
 * a standard location, and in the data folder when the application folder cannot be written to.
 * Tests that need folders on disk get a tree from TestFolders and compare the answers of Folders
 * with it. The environment and Qt's test mode belong to the whole process, so each change is held
 * by a guard that undoes it at the end of the scope.
 */
#include "platform/Folders.h"

#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <functional>

namespace {

// Sets or clears one environment variable for a scope.
class EnvGuard
{
public:
    // The old value is read in the initializer list, before the body changes the variable. A guard
    // declared later is undone first, so nested guards on one variable unwind correctly.
    EnvGuard(const char* name, const QString& value)
        : mName(name), mSaved(qgetenv(name)), mWasSet(qEnvironmentVariableIsSet(name))
    {
        // Null and empty differ here: a null string removes the variable, an empty one sets it to
        // nothing.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value.toUtf8());
    }
    ~EnvGuard()
    {
        if (mWasSet)
            qputenv(mName, mSaved);
        else
            qunsetenv(mName);
    }

private:
    // Only the pointer is kept, so the name must outlive the guard, as a string literal does.
    const char* mName;
    QByteArray mSaved;
    // qgetenv gives an empty array both for an unset variable and for one set to nothing; this
    // flag tells them apart when restoring.
    bool mWasSet;
};

// Standard locations in Qt's test mode, so nothing here ever points at the user's folders.
struct TestModeGuard
{
    TestModeGuard() { QStandardPaths::setTestModeEnabled(true); }
    ~TestModeGuard() { QStandardPaths::setTestModeEnabled(false); }
};

} // namespace

TEST(FoldersTest, EveryFolderFollowsItsOverride)
{
    TestFolders folders;
    struct Case
    {
        const char* variable;
        std::function<QString()> folder;
    };
    const Case cases[] = {
        {"VEXLOR_CONFIG_DIR", Folders::preferences},  {"VEXLOR_APP_DIR", Folders::application},
        {"VEXLOR_RESOURCES_DIR", Folders::resources}, {"VEXLOR_DOCUMENTS_DIR", Folders::documents},
        {"VEXLOR_DESKTOP_DIR", Folders::desktop},     {"VEXLOR_DATA_DIR", Folders::userData},
    };
    for (const Case& c : cases) {
        // The path ends in the variable's own name, so a folder that followed the wrong variable
        // would give a different path.
        const QString path = folders.root() + "/override/" + c.variable;
        QDir().mkpath(path);
        // A trailing separator or a "." in the variable names the same folder.
        EnvGuard guard(c.variable, path + "/./");
        EXPECT_EQ(c.folder(), path) << c.variable;
    }
}

TEST(FoldersTest, SettingsFileLivesInTheVexlorToolFolder)
{
    TestFolders folders;
    EXPECT_EQ(Folders::settingsFolder(), folders.preferences() + "/Vexlor Tool");
    EXPECT_EQ(Folders::settingsFile(), folders.preferences() + "/Vexlor Tool/Config.ini");
}

// The README's "Running" section says where the settings file lies under VEXLOR_CONFIG_DIR,
// and that place is the one the program reads (a Config.ini directly in the folder is not).
TEST(FoldersTest, TheReadmeNamesTheSettingsFileTheProgramReads)
{
    TestFolders folders;
    QFile readme(TestFolders::sourceFile(QStringLiteral("README.md")));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(readme.readAll());
    // The newlines on both sides match the whole heading line only, not "### Running" or "##
    // Running tests".
    const qsizetype running = text.indexOf(QLatin1String("\n## Running\n"));
    ASSERT_GE(running, 0);
    // Starting one character on skips the newline just matched; otherwise the search would find
    // the same heading again. If no heading follows, next is -1 and the section runs to the end of
    // the text.
    const qsizetype next = text.indexOf(QLatin1String("\n## "), running + 1);
    // The section's lines joined, so a name broken over two lines is found whole.
    const QString section = text.mid(running, next < 0 ? -1 : next - running).simplified();
    // Captures what stands between the variable's slash and the closing backtick, spaces included,
    // so "Vexlor Tool/Config.ini" is taken whole.
    const QRegularExpression named(QStringLiteral("`\\$VEXLOR_CONFIG_DIR/([^`]+)`"));
    const QRegularExpressionMatch match = named.match(section);
    ASSERT_TRUE(match.hasMatch()) << section.toStdString();
    EXPECT_EQ(folders.preferences() + QLatin1Char('/') + match.captured(1), Folders::settingsFile());
    EXPECT_NE(Folders::settingsFile(), folders.preferences() + QStringLiteral("/Config.ini"));
    // The README has to keep this wording, apart from where its lines break.
    EXPECT_TRUE(section.contains(QLatin1String("directly in the settings folder is not read")))
        << section.toStdString();
}

TEST(FoldersTest, DefaultsComeFromTheStandardLocations)
{
    TestModeGuard testMode;
    // The null strings unset the variables, so a value from the developer's shell cannot hide the
    // defaults.
    EnvGuard config("VEXLOR_CONFIG_DIR", QString());
    EnvGuard app("VEXLOR_APP_DIR", QString());
    EnvGuard resources("VEXLOR_RESOURCES_DIR", QString());
    EnvGuard documents("VEXLOR_DOCUMENTS_DIR", QString());
    // Asked for after test mode is on, so that the expected path and the program's path come from
    // the same set of locations.
    const QString configRoot =
        QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    EXPECT_EQ(Folders::settingsFile(), configRoot + "/Vexlor Tool/Config.ini");
    EXPECT_EQ(Folders::application(), QDir::cleanPath(QCoreApplication::applicationDirPath()));
    EXPECT_EQ(Folders::resources(), Folders::application() + "/Resources");
    EXPECT_EQ(Folders::documents(),
              QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
}

TEST(FoldersTest, UserDataFolderIsCreatedOnDemand)
{
    TestFolders folders;
    // Several levels are missing, so the call below has to create the parents too. The folder
    // check comes after it because asking for the path is what creates it.
    const QString path = folders.root() + "/not/yet/there";
    EnvGuard guard("VEXLOR_DATA_DIR", path);
    EXPECT_EQ(Folders::userData(), path);
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST(FoldersTest, FilesForTheApplicationFolderGoThereWhenItIsWritable)
{
    TestFolders folders;
    EXPECT_EQ(Folders::writableApplication(), folders.application());
    EXPECT_EQ(Folders::applicationFile("temp.xml"), folders.application() + "/temp.xml");
}

TEST(FoldersTest, MissingApplicationFolderFallsBackToTheDataFolder)
{
    TestFolders folders;
    // Nothing creates this folder; the variable names a place that is not there.
    EnvGuard guard("VEXLOR_APP_DIR", folders.root() + "/gone");
    EXPECT_EQ(Folders::writableApplication(), folders.data());
    EXPECT_EQ(Folders::applicationFile("temp.xml"), folders.data() + "/temp.xml");
}

TEST(FoldersTest, ReadOnlyApplicationFolderFallsBackToTheDataFolder)
{
    TestFolders folders;
    const QString readOnly = folders.root() + "/ReadOnlyApp";
    ASSERT_TRUE(QDir().mkpath(readOnly));
    QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                        QFile::ReadOther | QFile::ExeOther);
    // Gives the owner the write permission back even when the test is skipped or fails. It is
    // declared after the TestFolders object and so runs before that object's destructor.
    struct Restore
    {
        QString path;
        ~Restore() { QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner); }
    } restore{readOnly};
    // Root may write whatever the permission bits say, so the fallback could not be seen.
    if (QFileInfo(readOnly).isWritable())
        GTEST_SKIP() << "this user can write into a 0555 folder (running as root)";
    EnvGuard guard("VEXLOR_APP_DIR", readOnly);
    // The plain application folder still follows the variable; only the paths meant for writing
    // move to the data folder.
    EXPECT_EQ(Folders::application(), readOnly);
    EXPECT_EQ(Folders::writableApplication(), folders.data());
    EXPECT_EQ(Folders::applicationFile("Log_2024-5.txt"), folders.data() + "/Log_2024-5.txt");
}
