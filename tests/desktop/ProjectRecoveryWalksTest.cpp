// A project open when the program is killed: the recovery at the next start brings it back as
// that project, with its own picture, and as the user left it (its bookmarks, those set since
// the save too, its folds on the lines they moved to, the line at the top), and Ctrl+S saves it
// as a project again.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "ModalAnswers.h"
#include "RealInput.h"
#include "ScreenTruth.h"

#include "canvas/PanView.h"
#include "document/ProjectFileFormat.h"
#include "document/RecoveryCopy.h"
#include "document/RecoveryStateFile.h"
#include "document/SkinDocument.h"
#include "document/SkinTextFile.h"
#include "editor/BookmarkBar.h"
#include "editor/CodeEditField.h"
#include "editor/LineManager.h"
#include "main_window/MainWindow.h"
#include "platform/Folders.h"
#include "ribbon/CommandBand.h"
#include "ribbon/RibbonButton.h"
#include "settings/INI_Read_Write.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QScrollBar>
#include <QTest>

using namespace DesktopProgram;

namespace {

const QString kTyped = QStringLiteral("<!-- typed in the project before the crash -->");
const QString kAfterRoot = QStringLiteral("<!-- BOTTOM & end -->");

// Automatic opening on, and folding, as a user who folds has it.
const QString kSettings = QStringLiteral("AutoOpenSkin=1\n[XML]\nEnableLineFoldings=1\n");

// The saved fold: the published skin's first <visual> element, inside its first panel.
constexpr int kSavedFold = 10;

// A project of the published skin in a folder named with "&", its picture named after the
// skin, not after the project, a line after the skin's end, two bookmarks and a folded block.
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
    content.foldLines = QString::number(kSavedFold);
    TestFolders::writeFile(project,
                           SkinTextFile::FileText(ProjectFileFormat::Write(content, project, false)));
    return project;
}

class ProjectRecoveryWalks : public DesktopWalk
{
};

// The state beside the program's copy of a document, when it is that copy's.
std::optional<RecoveryStateFile::State> projectCopyState(const QString& document)
{
    const QString copy = RecoveryCopy::Path(document);
    std::optional<RecoveryStateFile::State> state =
        RecoveryStateFile::Read(readText(RecoveryStateFile::PathOf(copy)));
    QFile file(copy);
    QCryptographicHash digest(QCryptographicHash::Sha1);
    if (!state || !file.open(QIODevice::ReadOnly) || !digest.addData(&file) ||
        QString::fromLatin1(digest.result().toHex()) != state->copyDigest)
        return std::nullopt;
    return state;
}

QString numbers(const QList<int>& lines)
{
    QStringList out;
    for (int line : lines)
        out << QString::number(line);
    return out.join(QLatin1Char('|'));
}

} // namespace

// The child's part: the program opens the project, edits it and waits to be killed once its
// recovery copy holds the edit. Run only by the walk below, as a child process.
TEST_F(ProjectRecoveryWalks, ChildEditsAProjectUntilKilled)
{
    if (qEnvironmentVariableIsEmpty("VEXLOR_DESKTOP_CHILD"))
        GTEST_SKIP() << "the child of KilledWhileAProjectIsOpen...";
    const QString project = qEnvironmentVariable("VEXLOR_DESKTOP_PROJECT");
    seedSettings(kSettings);
    MainWindow* w = start({project});
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitFor(QStringLiteral("the project to open with its picture"),
                        [&] { return w->Document == project && !w->Skin_Canvas()->BackGround().isNull(); }));
    // The line after the skin's end came back with the project.
    ASSERT_TRUE(w->Skin_EditField()->Text().contains(kAfterRoot));
    CodeEditField& editor = *w->Skin_EditField();
    ASSERT_TRUE(editor.EnableLineFoldings());
    ASSERT_TRUE(waitFor(QStringLiteral("the project's folded block"),
                        [&] { return editor.SaveFoldLines() == QString::number(kSavedFold); }));
    editor.setFocus();
    QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&editor, Qt::Key_Return);
    QTest::keyClicks(&editor, kTyped);

    // With the user's hand: two lines typed above the bookmarks and the folded block, which
    // moves down with its text while the bookmarks keep their lines.
    ASSERT_TRUE(RealInput::available());
    ASSERT_TRUE(
        waitFor(QStringLiteral("the editor to have the keyboard"), [&] { return editor.hasFocus(); }));
    RealInput::key(Qt::Key_Home, Qt::ControlModifier);
    RealInput::key(Qt::Key_End);
    RealInput::key(Qt::Key_Return, Qt::NoModifier, 2);
    ASSERT_TRUE(waitFor(QStringLiteral("the fold to move down with its text"),
                        [&] { return editor.SaveFoldLines() == QString::number(kSavedFold + 2); }));
    // A bookmark set with a click at the gutter's left edge, and the second button of the first
    // panel folded with a click on its marker.
    const auto lineStart = [&](int line) { return pointAtCharacter(editor, editor.CharPosAtLineNum(line)); };
    constexpr int kNewBookmark = 20;
    RealInput::click(&editor, QPoint(3, lineStart(kNewBookmark).y()));
    ASSERT_TRUE(
        waitFor(QStringLiteral("the new bookmark"), [&] { return editor.LineHasBookmark(kNewBookmark); }));
    constexpr int kNewFold = 25 + 2;
    ASSERT_TRUE(
        editor.Text().split(QLatin1Char('\n')).value(kNewFold).contains(QLatin1String("standalone_mode")));
    RealInput::click(&editor, QPoint(editor.LineNumOffset() - 3, lineStart(kNewFold).y()));
    const QString folds = QStringLiteral("%1|%2").arg(kSavedFold + 2).arg(kNewFold);
    ASSERT_TRUE(waitFor(QStringLiteral("the new fold"), [&] { return editor.SaveFoldLines() == folds; }))
        << editor.SaveFoldLines().toStdString();
    // The view moved down the text with a click in the scroll bar's trough, below its handle.
    QScrollBar* bar = w->verticalSB();
    RealInput::click(bar, QPoint(bar->width() / 2, bar->height() - bar->width() - 4));
    ASSERT_TRUE(waitFor(QStringLiteral("the view to move down"), [&] { return editor.ScrollPosition() > 0; }))
        << editor.ScrollPosition() << " of " << editor.lines()->Count() << " lines, "
        << editor.MaxVisibleLines() << " on screen, focus " << editor.hasFocus();

    // Once the copy and the state beside it hold all of it, the program is ready to be killed.
    const auto held = [&] {
        const std::optional<RecoveryStateFile::State> state = projectCopyState(project);
        return state && readText(RecoveryCopy::Path(project)).contains(kTyped) &&
               state->bookmarks == editor.BookmarkList() &&
               numbers(state->foldedLines) == editor.SaveFoldLines() &&
               state->scrollPosition == editor.ScrollPosition() && state->caret == editor.CaretPos() &&
               readText(Folders::settingsFile()).contains(QLatin1String("TextHasChanged=1"));
    };
    ASSERT_TRUE(
        waitFor(QStringLiteral("the recovery copy, its state and the settings to hold the edit"), held));
    // What the user last saw, for the walk to compare with the program that comes back.
    TestFolders::writeFile(qEnvironmentVariable("VEXLOR_DESKTOP_READY"),
                           QStringLiteral("%1\n%2\n%3\n%4")
                               .arg(numbers(editor.BookmarkList()), editor.SaveFoldLines())
                               .arg(editor.ScrollPosition())
                               .arg(editor.CaretLine()));
    // Killed here (or stopped by the walk's watchdog, should the parent be gone).
    waitFor([] { return false; }, 600000);
}

TEST_F(ProjectRecoveryWalks, KilledWhileAProjectIsOpenItComesBackAsThatProjectAndSavesAsOne)
{
    const QString folder = Folders::documents() + QStringLiteral("/R&B projects");
    const QString project = writeProject(folder);
    const QString picture = folder + QStringLiteral("/club.png");
    const QString ready = Folders::documents() + QStringLiteral("/project-child-ready");
    seedSettings(kSettings);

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

    // It came back as the user left it at the kill: the bookmarks (the project's and the one set
    // since), the folds on the lines they moved to, the caret, and the screen shows the text
    // from the same line down.
    const QStringList left = readText(ready).split(QLatin1Char('\n'));
    ASSERT_EQ(left.size(), 4) << readText(ready).toStdString();
    CodeEditField& editor = *w->Skin_EditField();
    EXPECT_EQ(numbers(w->BookmarkBar1()->Bookmarks), left.at(0));
    EXPECT_EQ(left.at(0), QStringLiteral("2|5|20"));
    EXPECT_TRUE(waitFor(QStringLiteral("the folds the user left"),
                        [&] { return editor.SaveFoldLines() == left.at(1); }))
        << editor.SaveFoldLines().toStdString() << " for " << left.at(1).toStdString();
    EXPECT_EQ(editor.ScrollPosition(), left.at(2).toInt());
    EXPECT_EQ(editor.CaretLine(), left.at(3).toInt());
    EXPECT_EQ(ScreenTruth::differences(*w, QStringLiteral("the recovered view")), QString());
    screenshot(QStringLiteral("project-recovered-view"));

    // XML > Bookmarks offers the sixth line and goes there.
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
    // The state the user left, saved with it.
    for (const QString& line :
         {QStringLiteral("<bookmarks value=\"%1\" />").arg(left.at(0)),
          QStringLiteral("<foldedlines value=\"%1\" />").arg(left.at(1)),
          QStringLiteral("<scrollposition value=\"%1\" />").arg(editor.ScrollPosition())})
        EXPECT_TRUE(text.contains(line)) << line.toStdString() << " not in\n"
                                         << text.right(600).toStdString();
    EXPECT_TRUE(readText(folder + QStringLiteral("/live-set-recovered.xml")).contains(kTyped));
    EXPECT_FALSE(w->document().Recovered);
    EXPECT_TRUE(w->document().ProjectFile);
    EXPECT_FALSE(w->TextHasChanged());
    EXPECT_FALSE(w->windowTitle().startsWith(QLatin1String("*"))) << w->windowTitle().toStdString();
    screenshot(QStringLiteral("project-recovered-saved"));
    expectAnswering(*w);
}
