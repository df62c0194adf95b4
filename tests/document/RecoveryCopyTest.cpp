#include "document/RecoveryCopy.h"
#include "document/RecoveryStateFile.h"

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

// The editor's state beside a copy lives and goes with it: written with the copy and again while
// the copy stands, dropped when a copy is written without one, and removed with the copy by
// every way a copy goes (a save or a close, a text taken over, a copy declined).
TEST_F(RecoveryCopyTest, TheStateBesideACopyGoesWithIt)
{
    const QString project = doc(QStringLiteral("live.vxproj"));
    const QString copy = RecoveryCopy::Path(project);
    const QString side = RecoveryStateFile::PathOf(copy);
    RecoveryStateFile::State state;
    state.bookmarks = {1};
    const auto writeCopy = [&](const QString& text, std::optional<RecoveryStateFile::State> with) {
        RecoveryCopy::Writer writer(project, text, QStringView(), with);
        while (writer.step()) {
        }
        return writer.ok();
    };
    const auto sideState = [&side] { return RecoveryStateFile::Read(TestFolders::readFile(side)); };

    // No copy yet: no state either.
    EXPECT_FALSE(RecoveryCopy::WriteState(project, state));
    EXPECT_FALSE(QFileInfo::exists(side));

    ASSERT_TRUE(writeCopy(QStringLiteral("<skin>1</skin>"), state));
    ASSERT_TRUE(sideState());
    EXPECT_EQ(sideState()->bookmarks, QList<int>({1}));
    const QString digest = sideState()->copyDigest;
    // A bookmark set while the copy stands: the state follows, for the same copy.
    state.bookmarks = {1, 3};
    ASSERT_TRUE(RecoveryCopy::WriteState(project, state));
    EXPECT_EQ(sideState()->bookmarks, QList<int>({1, 3}));
    EXPECT_EQ(sideState()->copyDigest, digest);
    // A new text names its own copy.
    ASSERT_TRUE(writeCopy(QStringLiteral("<skin>2</skin>"), state));
    EXPECT_NE(sideState()->copyDigest, digest);
    // A copy written without a state leaves none from the text before.
    ASSERT_TRUE(writeCopy(QStringLiteral("<skin>3</skin>"), std::nullopt));
    EXPECT_FALSE(QFileInfo::exists(side));

    // Saved (or closed): the copy and its state go.
    ASSERT_TRUE(writeCopy(QStringLiteral("<skin>4</skin>"), state));
    ASSERT_TRUE(QFileInfo::exists(side));
    RecoveryCopy::Discard();
    EXPECT_FALSE(QFileInfo::exists(copy));
    EXPECT_FALSE(QFileInfo::exists(side));
    EXPECT_FALSE(RecoveryCopy::WriteState(project, state));
    EXPECT_FALSE(QFileInfo::exists(side));

    // Another program's copy and state, taken over: they go once this program's copy holds the
    // text; declined, they go at once.
    for (const bool declined : {false, true}) {
        SCOPED_TRACE(declined ? "declined" : "taken over");
        const pid_t gone = otherProgram(project, QStringLiteral("<skin>left</skin>"));
        const QString left = RecoveryCopy::PathOf(project, gone);
        TestFolders::writeFile(RecoveryStateFile::PathOf(left), RecoveryStateFile::Write(state));
        if (declined) {
            RecoveryCopy::Remove(left);
        } else {
            RecoveryCopy::TakeOver(left);
            ASSERT_TRUE(writeCopy(QStringLiteral("<skin>left</skin>"), state));
        }
        EXPECT_FALSE(QFileInfo::exists(left));
        EXPECT_FALSE(QFileInfo::exists(RecoveryStateFile::PathOf(left)));
        RecoveryCopy::Discard();
    }
    EXPECT_TRUE(QDir(RecoveryCopy::Folder()).entryList({QStringLiteral("*.state")}, QDir::Files).isEmpty());
}

// A copy under this program's own name that it neither wrote nor took over was left by an earlier
// program with the same process id: this program's copy never goes over it. It is kept, with its
// state, under another name and offered at the next start.
TEST_F(RecoveryCopyTest, AnEarlierProgramsCopyUnderThisProgramsNameIsKeptAndOfferedAgain)
{
    const QString document = doc(QStringLiteral("skin.xml"));
    const QString own = RecoveryCopy::Path(document);
    const QByteArray earlier = (document + QStringLiteral("\n<skin>\n  <earlier/>\n</skin>\n")).toUtf8();
    TestFolders::writeBytes(own, earlier);
    TestFolders::writeBytes(RecoveryStateFile::PathOf(own), "its state");

    ASSERT_TRUE(RecoveryCopy::Write(document, QStringLiteral("<skin>\n  <mine/>\n</skin>\n")));
    EXPECT_TRUE(TestFolders::readFile(own).contains(QLatin1String("<mine/>")));
    QString kept;
    for (const RecoveryCopy::LeftBehind& copy : RecoveryCopy::LeftBehindCopies())
        if (TestFolders::readBytes(copy.path) == earlier)
            kept = copy.path;
    ASSERT_FALSE(kept.isEmpty()) << "the earlier program's copy is no longer offered";
    EXPECT_EQ(TestFolders::readBytes(RecoveryStateFile::PathOf(kept)), QByteArray("its state"));
    // Written again, this program's copy stays where it is.
    ASSERT_TRUE(RecoveryCopy::Write(document, QStringLiteral("<skin>\n  <again/>\n</skin>\n")));
    EXPECT_TRUE(TestFolders::readFile(own).contains(QLatin1String("<again/>")));
    EXPECT_EQ(TestFolders::readBytes(kept), earlier);
}
