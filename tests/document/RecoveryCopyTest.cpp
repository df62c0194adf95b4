#include "document/RecoveryCopy.h"

#include "platform/Folders.h"
#include "support/TestFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class RecoveryCopyTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (pid_t child : mRunning) {
            ::kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
        }
        RecoveryCopy::Discard();
    }

    // Another program (a child process, with its own settings folder when given) writes its copy
    // of a document's text; it ends at once, as a killed program does, or keeps running.
    pid_t otherProgram(const QString& document, const QString& text,
                       const QString& settingsFolder = QString(), bool keepRunning = false)
    {
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(ready[0]);
            if (!settingsFolder.isEmpty())
                qputenv("VEXLOR_CONFIG_DIR", settingsFolder.toUtf8());
            const char done = RecoveryCopy::Write(document, text) ? 'w' : 'f';
            (void)!write(ready[1], &done, 1);
            if (!keepRunning)
                _exit(0);
            for (;;)
                pause();
        }
        close(ready[1]);
        char done = 0;
        EXPECT_EQ(read(ready[0], &done, 1), 1);
        close(ready[0]);
        EXPECT_EQ(done, 'w');
        if (keepRunning)
            mRunning.append(child);
        else
            waitpid(child, nullptr, 0);
        return child;
    }

    static QStringList documentsOf(const QList<RecoveryCopy::LeftBehind>& copies)
    {
        QStringList documents;
        for (const RecoveryCopy::LeftBehind& copy : copies)
            documents << copy.document;
        return documents;
    }

    QString doc(const QString& name) const { return folders.documents() + QLatin1Char('/') + name; }

    TestFolders folders;
    QList<pid_t> mRunning;
};

} // namespace

// Each program writes its own copy, named after the document it holds, in the data folder;
// a start is offered only the copies of programs that are gone and ran with its settings, and
// the copies of its launch document whoever wrote them, that one first.
TEST_F(RecoveryCopyTest, OnlyCopiesOfProgramsThatAreGoneAreOffered)
{
    const QString otherSettings = folders.root() + QStringLiteral("/other settings");
    const pid_t killed =
        otherProgram(doc(QStringLiteral("killed.xml")), QStringLiteral("<skin>killed</skin>"));
    const pid_t running = otherProgram(doc(QStringLiteral("running.xml")),
                                       QStringLiteral("<skin>running</skin>"), QString(), true);
    otherProgram(doc(QStringLiteral("elsewhere.xml")), QStringLiteral("<skin>elsewhere</skin>"),
                 otherSettings);
    ASSERT_TRUE(RecoveryCopy::Write(doc(QStringLiteral("mine.xml")), QStringLiteral("<skin>mine</skin>")));

    // Every copy has a name of its own, in the data folder, with the document's name in it.
    const QString killedCopy = RecoveryCopy::PathOf(doc(QStringLiteral("killed.xml")), killed);
    EXPECT_TRUE(killedCopy.startsWith(folders.data() + QStringLiteral("/Recovery/")))
        << killedCopy.toStdString();
    EXPECT_TRUE(QFileInfo(killedCopy).fileName().contains(QLatin1String("killed")));
    EXPECT_EQ(TestFolders::readFile(killedCopy),
              doc(QStringLiteral("killed.xml")) + QStringLiteral("\n<skin>killed</skin>"));
    EXPECT_EQ(QDir(RecoveryCopy::Folder()).entryList({QStringLiteral("*.xml")}, QDir::Files).size(), 4);
    EXPECT_TRUE(RecoveryCopy::IsRecoveryCopy(killedCopy));
    EXPECT_FALSE(RecoveryCopy::IsRecoveryCopy(doc(QStringLiteral("killed.xml"))));

    EXPECT_FALSE(RecoveryCopy::WriterRunning(killed));
    EXPECT_TRUE(RecoveryCopy::WriterRunning(running));

    const struct
    {
        const char* name;
        QString launch;
        QStringList offered;
    } cases[] = {
        {"no launch document", QString(), {doc(QStringLiteral("killed.xml"))}},
        {"launched with the other settings' document",
         doc(QStringLiteral("elsewhere.xml")),
         {doc(QStringLiteral("elsewhere.xml")), doc(QStringLiteral("killed.xml"))}},
        {"launched with the running program's document",
         doc(QStringLiteral("running.xml")),
         {doc(QStringLiteral("killed.xml"))}},
        {"launched with its own document",
         doc(QStringLiteral("mine.xml")),
         {doc(QStringLiteral("killed.xml"))}},
    };
    for (const auto& c : cases) {
        const QList<RecoveryCopy::LeftBehind> copies = RecoveryCopy::LeftBehindCopies(c.launch);
        EXPECT_EQ(documentsOf(copies), c.offered) << c.name;
        for (const RecoveryCopy::LeftBehind& copy : copies) {
            EXPECT_TRUE(copy.written.isValid()) << c.name;
            EXPECT_FALSE(copy.oldPlace) << c.name;
        }
    }

    // Once the running program is killed, its copy is offered too, the newest first.
    ::kill(running, SIGKILL);
    waitpid(running, nullptr, 0);
    mRunning.clear();
    EXPECT_FALSE(RecoveryCopy::WriterRunning(running));
    QFile killedFile(killedCopy);
    ASSERT_TRUE(killedFile.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        killedFile.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    killedFile.close();
    EXPECT_EQ(documentsOf(RecoveryCopy::LeftBehindCopies()),
              (QStringList{doc(QStringLiteral("running.xml")), doc(QStringLiteral("killed.xml"))}));
}

// A program keeps one copy: of the document it holds now. Its text saved or declined, the copy
// goes, and with it a copy it took over from a program that is gone.
TEST_F(RecoveryCopyTest, AProgramKeepsOneCopyUntilItsTextIsSavedOrDeclined)
{
    const QString first = doc(QStringLiteral("first.xml"));
    const QString second = doc(QStringLiteral("second.xml"));
    ASSERT_TRUE(RecoveryCopy::Write(first, QStringLiteral("<skin>1</skin>")));
    EXPECT_TRUE(QFileInfo::exists(RecoveryCopy::Path(first)));
    // Saved under another name: only the copy of that document is left.
    ASSERT_TRUE(RecoveryCopy::Write(second, QStringLiteral("<skin>2</skin>")));
    EXPECT_FALSE(QFileInfo::exists(RecoveryCopy::Path(first)));
    EXPECT_TRUE(QFileInfo::exists(RecoveryCopy::Path(second)));

    // A copy left behind, taken over: it goes once this program's own copy holds its text.
    const pid_t gone = otherProgram(first, QStringLiteral("<skin>left</skin>"));
    const QString left = RecoveryCopy::PathOf(first, gone);
    ASSERT_TRUE(QFileInfo::exists(left));
    RecoveryCopy::TakeOver(left);
    EXPECT_TRUE(RecoveryCopy::LeftBehindCopies().isEmpty());
    ASSERT_TRUE(RecoveryCopy::Write(first, QStringLiteral("<skin>left</skin>")));
    EXPECT_FALSE(QFileInfo::exists(left));

    const QString other = RecoveryCopy::PathOf(second, gone);
    TestFolders::writeFile(other, second + QStringLiteral("\n<skin>other</skin>"));
    RecoveryCopy::Discard();
    EXPECT_FALSE(QFileInfo::exists(RecoveryCopy::Path(first)));
    EXPECT_FALSE(QFileInfo::exists(RecoveryCopy::Path(second)));
    // Another program's copy stays.
    EXPECT_TRUE(QFileInfo::exists(other));
}
