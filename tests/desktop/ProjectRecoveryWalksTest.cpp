// A project open when the program is killed: the recovery at the next start brings it back as
// that project, with its own picture and bookmarks, and Ctrl+S saves it as a project again.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "ModalAnswers.h"

#include "canvas/PanView.h"
#include "document/ProjectFileFormat.h"
#include "document/RecoveryCopy.h"
#include "document/SkinDocument.h"
#include "document/SkinTextFile.h"
#include "editor/BookmarkBar.h"
#include "editor/CodeEditField.h"
#include "main_window/MainWindow.h"
#include "platform/Folders.h"
#include "ribbon/CommandBand.h"
#include "ribbon/RibbonButton.h"
#include "settings/INI_Read_Write.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

using namespace DesktopProgram;

namespace {

const QString kTyped = QStringLiteral("<!-- typed in the project before the crash -->");
const QString kAfterRoot = QStringLiteral("<!-- BOTTOM & end -->");

// A project of the published skin in a folder named with "&", its picture named after the
// skin, not after the project, a line after the skin's end and two bookmarks.
QString writeProject(const QString& folder)
{
    const QString skin = copyPublishedSkin(folder, QStringLiteral("club"));
    const QString project = folder + QStringLiteral("/live-set.vxproj");
    ProjectFileFormat::Content content;
    content.picturePath = folder + QStringLiteral("/club.png");
    content.skinText = SkinTextFile::Read(readText(skin)).text + QStringLiteral("\n") + kAfterRoot;
    content.relativePositions = SkinDocument::StartRelativePositions();
    content.workSeconds = 60;
    content.bookmarks = {2, 5};
    TestFolders::writeFile(project,
                           SkinTextFile::FileText(ProjectFileFormat::Write(content, project, false)));
    return project;
}

class ProjectRecoveryWalks : public DesktopWalk
{
};

} // namespace

// The child's part: the program opens the project, edits it and waits to be killed once its
// recovery copy holds the edit. Run only by the walk below, as a child process.
TEST_F(ProjectRecoveryWalks, ChildEditsAProjectUntilKilled)
{
    if (qEnvironmentVariableIsEmpty("VEXLOR_DESKTOP_CHILD"))
        GTEST_SKIP() << "the child of KilledWhileAProjectIsOpen...";
    const QString project = qEnvironmentVariable("VEXLOR_DESKTOP_PROJECT");
    seedSettings(QStringLiteral("AutoOpenSkin=1\n"));
    MainWindow* w = start({project});
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitFor(QStringLiteral("the project to open with its picture"),
                        [&] { return w->Document == project && !w->Skin_Canvas()->BackGround().isNull(); }));
    // The line after the skin's end came back with the project.
    ASSERT_TRUE(w->Skin_EditField()->Text().contains(kAfterRoot));
    CodeEditField& editor = *w->Skin_EditField();
    editor.setFocus();
    QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_Return);
    QTest::keyClicks(&editor, kTyped);
    ASSERT_TRUE(waitFor(QStringLiteral("the recovery copy and the settings to hold the edit"), [&] {
        return readText(RecoveryCopy::Path(project)).contains(kTyped) &&
               readText(Folders::settingsFile()).contains(QLatin1String("TextHasChanged=1"));
    }));
    TestFolders::writeFile(qEnvironmentVariable("VEXLOR_DESKTOP_READY"), QStringLiteral("ready"));
    // Killed here (or stopped by the walk's watchdog, should the parent be gone).
    waitFor([] { return false; }, 600000);
}

TEST_F(ProjectRecoveryWalks, KilledWhileAProjectIsOpenItComesBackAsThatProjectAndSavesAsOne)
{
    const QString folder = Folders::documents() + QStringLiteral("/R&B projects");
    const QString project = writeProject(folder);
    const QString picture = folder + QStringLiteral("/club.png");
    const QString ready = Folders::documents() + QStringLiteral("/project-child-ready");
    seedSettings(QStringLiteral("AutoOpenSkin=1\n"));

    QProcess child;
    ASSERT_TRUE(startChildWalk(child, QStringLiteral("ProjectRecoveryWalks.ChildEditsAProjectUntilKilled"),
                               {{QStringLiteral("VEXLOR_DESKTOP_PROJECT"), project},
                                {QStringLiteral("VEXLOR_DESKTOP_READY"), ready}}));
    const bool edited =
        waitFor([&] { return QFileInfo::exists(ready) || child.state() == QProcess::NotRunning; }, 180000);
    child.kill();
    child.waitForFinished(60000);
    ASSERT_TRUE(edited && QFileInfo::exists(ready)) << "the child never made its edit";
    ASSERT_FALSE(readText(project).contains(kTyped));

    // Started again: the recovery is offered and accepted; the project comes back as a
    // project with its own picture, and the automatic opening is still on, as its button says.
    answers.add(QStringLiteral("recover"), ModalAnswers::click(QStringLiteral("Yes")));
    MainWindow* w = start();
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitForAnswers());
    EXPECT_TRUE(w->Skin_EditField()->Text().contains(kTyped));
    EXPECT_TRUE(w->Skin_EditField()->Text().contains(kAfterRoot));
    EXPECT_TRUE(w->document().Recovered);
    EXPECT_TRUE(w->document().ProjectFile);
    EXPECT_EQ(w->Document, project);
    EXPECT_EQ(w->document().PicturePath, picture);
    EXPECT_EQ(w->Skin_Canvas()->BackGround().width(), 1920);
    EXPECT_TRUE(INI_Read_Write::AutoOpenSkin);
    const auto autoOpen = w->Ribbon()->GetButton(QStringLiteral("AutoOpen"));
    ASSERT_TRUE(autoOpen);
    EXPECT_TRUE(autoOpen->Selected);
    screenshot(QStringLiteral("project-recovered"));

    // The project's bookmarks came back with it: the bar lists them, and XML > Bookmarks
    // offers the sixth line and goes there.
    EXPECT_EQ(w->BookmarkBar1()->Bookmarks, QList<int>({2, 5}));
    ASSERT_TRUE(showRibbonTab(*w, 2));
    ASSERT_TRUE(waitFor(QStringLiteral("the XML tab"), [&] { return w->Ribbon()->Value() == 2; }));
    answers.add(QStringLiteral("the bookmark of the sixth line"),
                ModalAnswers::chooseMenuEntry(QStringLiteral("6: ")));
    ASSERT_TRUE(clickRibbonButton(*w, QStringLiteral("View"), QStringLiteral("Bookmarks")));
    ASSERT_TRUE(waitForAnswers());
    EXPECT_TRUE(waitFor(QStringLiteral("the caret on the bookmarked line"), [&] {
        return w->Skin_EditField()->CaretLine() == 5;
    })) << w->Skin_EditField()->CaretLine();

    // Ctrl+S asks for a name in the project's folder and writes a project: the recovered text,
    // the project's picture (its folder's "&" escaped), the line after the skin's end.
    QString dialogFolder;
    answers.add(QStringLiteral("save the recovered project"),
                ModalAnswers::typeFileName(QStringLiteral("live-set-recovered"), [&](QWidget* dialog) {
                    dialogFolder = static_cast<QFileDialog*>(dialog)->directory().absolutePath();
                    screenshot(QStringLiteral("project-recovered-save-dialog"));
                }));
    pressKey(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(waitForAnswers());
    EXPECT_EQ(dialogFolder, folder);
    const QString saved = folder + QStringLiteral("/live-set-recovered.vxproj");
    ASSERT_TRUE(waitFor(QStringLiteral("the project to be saved"), [&] { return w->Document == saved; }))
        << w->Document.toStdString();
    const QString text = readText(saved);
    EXPECT_TRUE(text.contains(kTyped));
    EXPECT_TRUE(text.contains(QStringLiteral("<!-- BOTTOM &amp; end -->")));
    EXPECT_TRUE(text.contains(QStringLiteral("<FullPath>") +
                              QString(picture).replace(QLatin1String("&"), QLatin1String("&amp;")) +
                              QStringLiteral("</FullPath>")))
        << text.left(400).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("<bookmarks value=\"2|5\" />")))
        << text.right(600).toStdString();
    EXPECT_TRUE(readText(folder + QStringLiteral("/live-set-recovered.xml")).contains(kTyped));
    EXPECT_FALSE(w->document().Recovered);
    EXPECT_TRUE(w->document().ProjectFile);
    EXPECT_FALSE(w->TextHasChanged());
    EXPECT_FALSE(w->windowTitle().startsWith(QLatin1String("*"))) << w->windowTitle().toStdString();
    screenshot(QStringLiteral("project-recovered-saved"));
    expectAnswering(*w);
}
