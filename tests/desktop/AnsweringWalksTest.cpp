// Walks that check the answering of dialogs itself: a question an answer raises (Qt's own
// "replace it?" after a file name) is answered in turn, a dialog nobody expects fails the walk,
// and a walk that does not end is stopped by its watchdog, long before the test runner's limit.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "ModalAnswers.h"
#include "WalkWatchdog.h"

#include "main_window/MainWindow.h"
#include "platform/Folders.h"
#include "support/ModalGuard.h"
#include "support/TestFolders.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>

#include <iostream>

using namespace DesktopProgram;

namespace {

class AnsweringWalks : public DesktopWalk
{
protected:
    // Runs one of the child walks below in a test program of its own (on this one's X server,
    // with its folders); its whole output, once it ended.
    QString runChild(const QString& walk, const QString& pictures = QString())
    {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VEXLOR_DESKTOP_CHILD"), QStringLiteral("1"));
        environment.insert(QStringLiteral("VEXLOR_DESKTOP_CHILD_WALK"), walk);
        if (!pictures.isEmpty())
            environment.insert(QStringLiteral("VEXLOR_SCREENSHOT_DIR"), pictures);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=AnsweringWalks.") + walk});
        if (!child.waitForStarted(60000)) {
            ADD_FAILURE() << "the child walk " << walk.toStdString() << " did not start";
            return QString();
        }
        QString output;
        const bool ended = waitFor(
            QStringLiteral("the child walk to end"),
            [&] {
                output += QString::fromUtf8(child.readAll());
                return child.state() == QProcess::NotRunning;
            },
            180000);
        if (!ended) {
            child.kill();
            child.waitForFinished(60000);
        }
        output += QString::fromUtf8(child.readAll());
        std::cout << "---- the child walk " << walk.toStdString() << " ----\n"
                  << output.toStdString() << "---- end of the child walk ----" << std::endl;
        childCrashed = child.exitStatus() != QProcess::NormalExit;
        childExitCode = child.exitCode();
        return output;
    }

    bool childCrashed = false;
    int childExitCode = -1;
};

bool isChild(const char* walk)
{
    return qEnvironmentVariable("VEXLOR_DESKTOP_CHILD_WALK") == QLatin1String(walk);
}

} // namespace

// The name typed in the Save As dialog is a file that exists: Qt asks in a dialog of its own
// whether to replace it, from inside the answer that pressed Return, and that question is
// answered in turn.
TEST_F(AnsweringWalks, SavingOverAFileAnswersQtsQuestionWhetherToReplaceIt)
{
    const QString folder = documents(QStringLiteral("skins"));
    const QString skin = copyPublishedSkin(folder);
    const QString existing = folder + QStringLiteral("/club-copy.xml");
    TestFolders::writeFile(existing, QStringLiteral("<skin name=\"before\"/>\n"));
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);

    answers.add(QStringLiteral("name a file that exists"),
                ModalAnswers::typeFileName(folder + QStringLiteral("/club-copy")));
    answers.add(QStringLiteral("replace it"), ModalAnswers::click(QStringLiteral("Yes")));
    ASSERT_TRUE(chooseInApplicationMenu(*w, QStringLiteral("SaveAs"), QStringLiteral("SaveAsXML")));
    ASSERT_TRUE(waitForAnswers());
    ASSERT_TRUE(waitFor(QStringLiteral("the copy to be the document"), [&] {
        return w->Document == existing;
    })) << w->Document.toStdString();
    EXPECT_TRUE(readText(existing).contains(QLatin1String("<skin name=\"denonprime\"")));
    ASSERT_EQ(answers.answered().size(), 2);
    EXPECT_TRUE(answers.answered().at(0).startsWith(QLatin1String("name a file that exists <- QFileDialog")))
        << answers.answered().at(0).toStdString();
    EXPECT_TRUE(answers.answered().at(1).startsWith(QLatin1String("replace it <- QMessageBox")))
        << answers.answered().at(1).toStdString();
    EXPECT_TRUE(answers.answered().at(1).contains(QLatin1String("club-copy.xml")))
        << answers.answered().at(1).toStdString();
    expectAnswering(*w);
}

// The name of a file that exists is refused at Qt's question; the same file dialog then takes
// another name.
TEST_F(AnsweringWalks, RefusingToReplaceAFileLeavesTheFileDialogForAnotherName)
{
    const QString folder = documents(QStringLiteral("skins"));
    const QString skin = copyPublishedSkin(folder);
    const QString existing = TestFolders::writeFile(folder + QStringLiteral("/taken.xml"),
                                                    QStringLiteral("<skin name=\"taken\"/>\n"));
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);

    answers.add(QStringLiteral("name a file that exists"),
                ModalAnswers::typeFileName(folder + QStringLiteral("/taken.xml")));
    answers.add(QStringLiteral("do not replace it"), ModalAnswers::click(QStringLiteral("No")));
    answers.add(QStringLiteral("name another file"),
                ModalAnswers::typeFileName(folder + QStringLiteral("/free.xml")));
    ASSERT_TRUE(chooseInApplicationMenu(*w, QStringLiteral("SaveAs"), QStringLiteral("SaveAsXML")));
    ASSERT_TRUE(waitForAnswers());
    const QString saved = folder + QStringLiteral("/free.xml");
    ASSERT_TRUE(waitFor(QStringLiteral("the new file to be the document"), [&] {
        return w->Document == saved;
    })) << w->Document.toStdString();
    EXPECT_TRUE(readText(saved).contains(QLatin1String("<skin name=\"denonprime\"")));
    EXPECT_EQ(readText(existing), QStringLiteral("<skin name=\"taken\"/>\n"));
    ASSERT_EQ(answers.answered().size(), 3);
    EXPECT_TRUE(answers.answered().at(1).startsWith(QLatin1String("do not replace it <- QMessageBox")))
        << answers.answered().at(1).toStdString();
    EXPECT_TRUE(answers.answered().at(2).startsWith(QLatin1String("name another file <- QFileDialog")))
        << answers.answered().at(2).toStdString();
    expectAnswering(*w);
}

// A dialog that comes when the walk queued no answer for it holds the walk in its event loop:
// the walk fails, naming the dialog, and goes on once it is closed.
TEST_F(AnsweringWalks, ADialogNobodyExpectedFailsTheWalkWithItsTitle)
{
    seedSettings();
    MainWindow* w = start();
    ASSERT_TRUE(w);
    // The walk's own timers get no time to answer it here.
    answers.setUnexpectedLimit(0);
    ::testing::TestPartResultArray failures;
    {
        const ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        pressKey(Qt::Key_O, Qt::ControlModifier);
    }
    ASSERT_EQ(failures.size(), 1);
    const std::string message = failures.GetTestPartResult(0).message();
    EXPECT_NE(message.find("did not expect: QFileDialog"), std::string::npos) << message;
    ASSERT_EQ(answers.answered().size(), 1);
    EXPECT_TRUE(answers.answered().at(0).startsWith(QLatin1String("(no answer expected) <- QFileDialog")))
        << answers.answered().at(0).toStdString();
    EXPECT_TRUE(w->Document.isEmpty());
    expectAnswering(*w);
}

// ---- Stopped by the watchdog ------------------------------------------------------------------

// The child's part: the open dialog gets an answer that leaves it open, so the walk stays in the
// dialog's event loop until its watchdog comes. Run only by the walk below, as a child process.
TEST_F(AnsweringWalks, ChildHeldByADialog)
{
    if (!isChild("ChildHeldByADialog"))
        GTEST_SKIP() << "the child of TheWatchdogStopsAWalkHeldByADialog";
    seedSettings();
    MainWindow* w = start();
    ASSERT_TRUE(w);
    answers.add(QStringLiteral("look at it only"), [](QWidget*) { WalkWatchdog::restart(2); });
    answers.add(QStringLiteral("never given"), ModalAnswers::escape());
    pressKey(Qt::Key_O, Qt::ControlModifier);
    // Stopped: it waits for nothing more.
    EXPECT_FALSE(waitFor([] { return false; }, 600000));
}

TEST_F(AnsweringWalks, TheWatchdogStopsAWalkHeldByADialog)
{
    const QString pictures = documents(QStringLiteral("pictures"));
    QDir().mkpath(pictures);
    const QString output = runChild(QStringLiteral("ChildHeldByADialog"), pictures);
    // The test program ended by itself, its walk failed.
    EXPECT_FALSE(childCrashed);
    EXPECT_EQ(childExitCode, 1);
    EXPECT_TRUE(output.contains(QLatin1String("[  FAILED  ] AnsweringWalks.ChildHeldByADialog")));
    EXPECT_FALSE(output.contains(QLatin1String("[walk watchdog]")));
    // What was on the screen, what was answered and what was still to come.
    for (const char* expected :
         {"the test did not end within 2 s", "modal: QFileDialog", "look at it only <- QFileDialog",
          "answers still queued: never given", "closed: QFileDialog"}) {
        EXPECT_TRUE(output.contains(QLatin1String(expected))) << expected;
    }
    EXPECT_TRUE(QFileInfo::exists(pictures + QStringLiteral("/AnsweringWalks.ChildHeldByADialog.png")))
        << QDir(pictures).entryList().join(QLatin1Char(' ')).toStdString();
}

// A walk whose steps each come well within its limit is not stopped, however long all of them
// take together: a loaded machine or a sanitized build makes a long walk slow, not stuck.
TEST_F(AnsweringWalks, AWalkThatGoesOnStepByStepIsNotStoppedAtItsLimit)
{
    const QByteArray limit = qgetenv("VEXLOR_WALK_LIMIT");
    qputenv("VEXLOR_WALK_LIMIT", "5");
    WalkWatchdog::restart(WalkWatchdog::limitSeconds());
    for (int step = 0; step < 8; ++step) {
        QDeadlineTimer second(1000);
        ASSERT_TRUE(waitFor(QStringLiteral("step %1").arg(step), [&] { return second.hasExpired(); }));
    }
    EXPECT_FALSE(ModalGuard::expired());
    if (limit.isNull())
        qunsetenv("VEXLOR_WALK_LIMIT");
    else
        qputenv("VEXLOR_WALK_LIMIT", limit);
    WalkWatchdog::restart(WalkWatchdog::limitSeconds());
}

// The child's part: the walk stays in an event loop nobody ends, which closing dialogs does not
// end either. Run only by the walk below, as a child process.
TEST_F(AnsweringWalks, ChildNeverReturns)
{
    if (!isChild("ChildNeverReturns"))
        GTEST_SKIP() << "the child of TheProgramEndsWhenAWalkNeverReturns";
    // The program ends a while after the limit: long enough for the guard's report (a picture
    // of the screen among it) on a loaded machine.
    WalkWatchdog::restart(1, 20);
    QEventLoop loop;
    loop.exec();
}

TEST_F(AnsweringWalks, TheProgramEndsWhenAWalkNeverReturns)
{
    const QString output =
        runChild(QStringLiteral("ChildNeverReturns"), documents(QStringLiteral("pictures")));
    EXPECT_FALSE(childCrashed);
    EXPECT_EQ(childExitCode, 1);
    for (const char* expected :
         {"the test did not end within 1 s",
          "[walk watchdog] AnsweringWalks.ChildNeverReturns did not end 20 s after its limit",
          "its watchdog's report"}) {
        EXPECT_TRUE(output.contains(QLatin1String(expected))) << expected;
    }
    EXPECT_FALSE(output.contains(QLatin1String("[  PASSED  ]")));
}
