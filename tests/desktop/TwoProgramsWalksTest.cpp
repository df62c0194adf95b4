// Two programs side by side, sharing one application folder and one data folder, each with its
// own settings and documents: the recovery copy of the one that is killed belongs to it alone.
// B types and is killed; A, which had ended cleanly, starts, is asked nothing, and saves its own
// typing; B starts again with its skin, is offered its own text, takes it (and is asked nothing
// more) and saves it to its own file.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "ModalAnswers.h"
#include "RealInput.h"

#include "canvas/PanView.h"
#include "document/RecoveryCopy.h"
#include "document/SkinDocument.h"
#include "editor/CodeEditField.h"
#include "main_window/MainWindow.h"
#include "platform/Folders.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QScreen>
#include <QTest>

#include <iostream>

using namespace DesktopProgram;

namespace {

const QString kTypedByA = QStringLiteral("<!-- typed by A -->");
const QString kTypedByB = QStringLiteral("<!-- typed by B before the kill -->");

class TwoProgramsWalks : public DesktopWalk
{
protected:
    // The folders of one program: its settings and its documents (the application and data
    // folders are shared).
    struct Program
    {
        QString settings;
        QString documents;
        QString skin;
    };

    static Program program(const QString& name)
    {
        const QString root = QDir(Folders::application()).absoluteFilePath(QStringLiteral("../") + name);
        Program p;
        p.settings = QDir::cleanPath(root + QStringLiteral("/settings"));
        p.documents = QDir::cleanPath(root + QStringLiteral("/documents"));
        p.skin = p.documents + QStringLiteral("/skins/") + name + QStringLiteral(".xml");
        return p;
    }

    static void become(const Program& p)
    {
        qputenv("VEXLOR_CONFIG_DIR", p.settings.toUtf8());
        qputenv("VEXLOR_DOCUMENTS_DIR", p.documents.toUtf8());
    }

    // Runs one of the child walks below as a program of its own, as the given program; true
    // when it passed. kill: the child is killed once it wrote the ready file.
    bool runChild(const QString& walk, const Program& p, bool kill)
    {
        const QString ready = p.documents + QStringLiteral("/child-ready");
        QFile::remove(ready);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VEXLOR_DESKTOP_CHILD"), QStringLiteral("1"));
        environment.insert(QStringLiteral("VEXLOR_DESKTOP_CHILD_WALK"), walk);
        environment.insert(QStringLiteral("VEXLOR_DESKTOP_SKIN"), p.skin);
        environment.insert(QStringLiteral("VEXLOR_DESKTOP_READY"), ready);
        environment.insert(QStringLiteral("VEXLOR_CONFIG_DIR"), p.settings);
        environment.insert(QStringLiteral("VEXLOR_DOCUMENTS_DIR"), p.documents);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=TwoProgramsWalks.") + walk});
        if (!child.waitForStarted(60000))
            return false;
        const bool ended = waitFor(
            QStringLiteral("the child program ") + walk,
            [&] { return (kill && QFileInfo::exists(ready)) || child.state() == QProcess::NotRunning; },
            180000);
        if (kill || !ended) {
            child.kill();
            child.waitForFinished(60000);
            return ended && QFileInfo::exists(ready);
        }
        child.waitForFinished(60000);
        return child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    }

    // The copies in the shared data folder.
    static QStringList copies()
    {
        return QDir(RecoveryCopy::Folder()).entryList({QStringLiteral("*.xml")}, QDir::Files);
    }
};

bool isTwoProgramsChild(const char* walk)
{
    return qEnvironmentVariable("VEXLOR_DESKTOP_CHILD_WALK") == QLatin1String(walk);
}

// Types at the end of the editor's text as a hand does: a click into the editor, Ctrl+End,
// Return and the comment's characters, all of them keys of the keyboard that reach the program in
// the order they were pressed, each step waited for until the editor shows it.
void typeAtTheEnd(MainWindow& w, const QString& text)
{
    CodeEditField& editor = *w.Skin_EditField();
    RealInput::click(&editor, QPoint(editor.width() / 2, editor.height() / 2));
    waitFor(QStringLiteral("the editor to hold the keyboard"),
            [&] { return QApplication::focusWidget() == &editor; });
    RealInput::key(Qt::Key_End, Qt::ControlModifier);
    waitFor(QStringLiteral("the caret at the text's end"),
            [&] { return editor.CaretPos() == editor.TextLength(); });
    const int lastLine = editor.CaretLine();
    RealInput::key(Qt::Key_Return);
    waitFor(QStringLiteral("a new line at the text's end"),
            [&] { return editor.CaretLine() == lastLine + 1 && editor.CaretPos() == editor.TextLength(); });
    RealInput::type(text);
    waitFor(QStringLiteral("the typing at the text's end"),
            [&] { return editor.Text().endsWith(text) && editor.CaretPos() == editor.TextLength(); });
}

} // namespace

// B's part: it edits its skin and waits to be killed once its recovery copy holds the edit.
TEST_F(TwoProgramsWalks, ChildBTypesUntilKilled)
{
    if (!isTwoProgramsChild("ChildBTypesUntilKilled"))
        GTEST_SKIP() << "a child of TwoProgramsWalks.TheKilledProgramsTextIsOfferedToItAlone";
    const QString skin = qEnvironmentVariable("VEXLOR_DESKTOP_SKIN");
    seedSettings(QStringLiteral("AutoOpenSkin=0\n"));
    MainWindow* w = start({skin});
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitFor(QStringLiteral("B's skin to open"), [&] { return w->Document == skin; }));
    typeAtTheEnd(*w, kTypedByB);
    ASSERT_TRUE(waitFor(QStringLiteral("B's recovery copy and settings to hold the edit"), [&] {
        return readText(RecoveryCopy::Path(skin)).contains(kTypedByB) &&
               readText(Folders::settingsFile()).contains(QLatin1String("TextHasChanged=1"));
    }));
    screenshot(QStringLiteral("two-programs-b-before-the-kill"));
    TestFolders::writeFile(qEnvironmentVariable("VEXLOR_DESKTOP_READY"), QStringLiteral("ready"));
    waitFor([] { return false; }, 600000);
}

// A's part: it had ended cleanly; it starts with its skin, is asked nothing (any dialog fails
// the walk), types and saves with Ctrl+S.
TEST_F(TwoProgramsWalks, ChildAStartsAndSavesItsOwnTyping)
{
    if (!isTwoProgramsChild("ChildAStartsAndSavesItsOwnTyping"))
        GTEST_SKIP() << "a child of TwoProgramsWalks.TheKilledProgramsTextIsOfferedToItAlone";
    const QString skin = qEnvironmentVariable("VEXLOR_DESKTOP_SKIN");
    MainWindow* w = start({skin});
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitFor(QStringLiteral("A's skin to open"), [&] { return w->Document == skin; }));
    EXPECT_FALSE(w->document().Recovered);
    EXPECT_FALSE(w->Skin_EditField()->Text().contains(kTypedByB));
    typeAtTheEnd(*w, kTypedByA);
    ASSERT_TRUE(waitFor(QStringLiteral("A's typing in its editor"),
                        [&] { return w->Skin_EditField()->Text().contains(kTypedByA); }));
    RealInput::key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(
        waitFor(QStringLiteral("A's skin to be saved"), [&] { return readText(skin).contains(kTypedByA); }));
    EXPECT_FALSE(w->TextHasChanged());
    screenshot(QStringLiteral("two-programs-a-saved"));
    ASSERT_TRUE(waitForAnswers());
    expectAnswering(*w);
}

TEST_F(TwoProgramsWalks, TheKilledProgramsTextIsOfferedToItAlone)
{
    const Program a = program(QStringLiteral("alpha"));
    const Program b = program(QStringLiteral("bravo"));
    copyPublishedSkin(QFileInfo(a.skin).absolutePath(), QStringLiteral("alpha"));
    copyPublishedSkin(QFileInfo(b.skin).absolutePath(), QStringLiteral("bravo"));
    const QString bravoBefore = readText(b.skin);

    // A ended cleanly earlier: its settings say so, and they are older than anything B writes.
    become(a);
    seedSettings(QStringLiteral("TextHasChanged=0\nAutoOpenSkin=0\n"));
    QFile settingsA(Folders::settingsFile());
    ASSERT_TRUE(settingsA.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        settingsA.setFileTime(QDateTime::currentDateTime().addSecs(-120), QFileDevice::FileModificationTime));
    settingsA.close();

    // B types and is killed.
    ASSERT_TRUE(runChild(QStringLiteral("ChildBTypesUntilKilled"), b, true)) << "B never made its edit";
    ASSERT_FALSE(readText(b.skin).contains(kTypedByB));
    const QStringList left = copies();
    ASSERT_EQ(left.size(), 1) << left.join(QLatin1Char(' ')).toStdString();
    const QString copyOfB = RecoveryCopy::Folder() + QLatin1Char('/') + left.first();
    EXPECT_TRUE(left.first().contains(QLatin1String("bravo"))) << left.first().toStdString();
    // Nothing lies in the shared application folder for an older version's start to take.
    EXPECT_FALSE(QFileInfo::exists(RecoveryCopy::OldPath()));

    // A starts, is asked nothing, and saves its own typing.
    ASSERT_TRUE(runChild(QStringLiteral("ChildAStartsAndSavesItsOwnTyping"), a, false)) << "A's walk failed";
    EXPECT_TRUE(readText(a.skin).contains(kTypedByA));
    EXPECT_FALSE(readText(a.skin).contains(kTypedByB));
    // B's copy is still there, as B left it.
    EXPECT_TRUE(readText(copyOfB).contains(kTypedByB));
    EXPECT_EQ(copies(), left);

    // B starts again with its skin: it is offered its own text, naming its skin, and takes it;
    // nothing more is asked before the window shows.
    become(b);
    QString offer;
    answers.add(QStringLiteral("recover"), [&](QWidget* dialog) {
        offer = ModalAnswers::describe(dialog);
        screenshot(QStringLiteral("two-programs-b-offered"));
        ModalAnswers::click(QStringLiteral("Yes"))(dialog);
    });
    MainWindow* w = start({b.skin});
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitForAnswers());
    EXPECT_TRUE(offer.contains(b.skin)) << offer.toStdString();
    EXPECT_EQ(answers.answered().size(), 1);
    EXPECT_TRUE(w->Skin_EditField()->Text().contains(kTypedByB));
    EXPECT_FALSE(w->Skin_EditField()->Text().contains(kTypedByA));
    EXPECT_TRUE(w->document().Recovered);
    EXPECT_EQ(w->Document, b.skin);
    EXPECT_TRUE(w->windowTitle().startsWith(QLatin1String("* "))) << w->windowTitle().toStdString();
    // The text is B's own again: its copy is this program's now, the one left behind is gone.
    ASSERT_TRUE(waitFor(QStringLiteral("the copy left behind to be replaced by this program's"),
                        [&] { return !QFileInfo::exists(copyOfB); }));
    EXPECT_TRUE(readText(RecoveryCopy::Path(b.skin)).contains(kTypedByB));
    screenshot(QStringLiteral("two-programs-b-recovered"));

    // The user clicks into the text; Ctrl+S asks for a name in B's folder, with its skin's
    // name: B's own file, replaced.
    RealInput::click(w->Skin_EditField(),
                     QPoint(w->Skin_EditField()->width() / 2, w->Skin_EditField()->height() / 2));
    ASSERT_TRUE(waitFor(QStringLiteral("the editor to hold the keyboard"),
                        [&] { return QApplication::focusWidget() == w->Skin_EditField(); }));
    QString dialogFolder;
    answers.add(QStringLiteral("save B's text to its own file"),
                ModalAnswers::typeFileName(QStringLiteral("bravo"), [&](QWidget* dialog) {
                    dialogFolder = static_cast<QFileDialog*>(dialog)->directory().absolutePath();
                }));
    answers.add(QStringLiteral("replace bravo.xml"), ModalAnswers::click(QStringLiteral("Yes")));
    pressKey(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(waitForAnswers());
    EXPECT_EQ(dialogFolder, QFileInfo(b.skin).absolutePath());
    ASSERT_TRUE(waitFor(QStringLiteral("B's skin to be saved"),
                        [&] { return readText(b.skin).contains(kTypedByB); }));
    EXPECT_FALSE(readText(b.skin).contains(kTypedByA));
    EXPECT_NE(readText(b.skin), bravoBefore);
    EXPECT_TRUE(readText(a.skin).contains(kTypedByA));
    EXPECT_FALSE(w->document().Recovered);
    EXPECT_FALSE(w->TextHasChanged());
    EXPECT_FALSE(w->windowTitle().startsWith(QLatin1String("*"))) << w->windowTitle().toStdString();
    // Saved: no copy is left for any later start.
    ASSERT_TRUE(waitFor(QStringLiteral("the recovery copies to be gone"), [] { return copies().isEmpty(); }))
        << copies().join(QLatin1Char(' ')).toStdString();
    // The screen has had its time to redraw where the dialogs were.
    settle(1000);
    screenshot(QStringLiteral("two-programs-b-saved"));
    expectAnswering(*w);
}
