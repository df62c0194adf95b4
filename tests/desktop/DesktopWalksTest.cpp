// Walks through the program as a user makes them: the real main window on a (virtual) X
// server, the real dialogs, mouse and keys through Qt's input path, the dialogs found as the
// active modal window and answered from a timer while they run.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "ModalAnswers.h"
#include "RealInput.h"
#include "ScreenTruth.h"

#include "canvas/PanView.h"
#include "document/RecoveryCopy.h"
#include "document/SkinDocument.h"
#include "editor/BookmarkBar.h"
#include "editor/CodeEditField.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridView.h"
#include "language/Language.h"
#include "main_window/MainWindow.h"
#include "platform/Folders.h"
#include "ribbon/CommandBand.h"
#include "ribbon/RibbonHelpWindow.h"
#include "ribbon/RibbonMenu.h"
#include "settings/INI_Read_Write.h"
#include "skin/PictureSelection.h"
#include "support/TestFolders.h"
#include "tools/Find_Window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <functional>
#include <iostream>

using namespace DesktopProgram;

namespace {

// The walks of this file share the fixture of every walk.
class DesktopWalks : public DesktopWalk
{
};

} // namespace

// Every dialog opened from the application menu ran inside the menu's mouse handler, whose
// pop-up the dialog's event loop deleted: the program died as the dialog closed.
TEST_F(DesktopWalks, TheApplicationMenuOpensASkinThroughTheFileDialog)
{
    const QString skin = copyPublishedSkin(documents(QStringLiteral("skins")));
    seedSettings();
    MainWindow* w = start();
    ASSERT_TRUE(w);

    answers.add(QStringLiteral("open a skin"), ModalAnswers::typeFileName(skin, [](QWidget*) {
                    screenshot(QStringLiteral("open-dialog-chosen"));
                }));
    ASSERT_TRUE(chooseInApplicationMenu(*w, QStringLiteral("OpenXML")));
    ASSERT_TRUE(waitForAnswers());
    ASSERT_TRUE(waitFor([&] { return w->Document == skin; }));
    EXPECT_TRUE(w->Skin_EditField()->Text().contains(QLatin1String("<skin name=\"denonprime\"")));
    EXPECT_TRUE(waitFor([&] { return !w->Skin_Canvas()->BackGround().isNull(); }));
    expectAnswering(*w);

    // Open Picture, cancelled.
    answers.add(QStringLiteral("cancel the picture"), ModalAnswers::escape());
    ASSERT_TRUE(chooseInApplicationMenu(*w, QStringLiteral("OpenPic")));
    ASSERT_TRUE(waitForAnswers());
    EXPECT_EQ(w->Document, skin);
    expectAnswering(*w);
}

TEST_F(DesktopWalks, CtrlOOpensASkin)
{
    const QString skin = copyPublishedSkin(documents(QStringLiteral("skins")));
    seedSettings();
    MainWindow* w = start();
    ASSERT_TRUE(w);
    answers.add(QStringLiteral("open a skin"), ModalAnswers::typeFileName(skin));
    // The keys go where the focus is (the grid, after the start).
    pressKey(Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(waitForAnswers());
    ASSERT_TRUE(waitFor([&] { return w->Document == skin; }));
    EXPECT_TRUE(w->Skin_EditField()->Text().contains(QLatin1String("author=\"DJ Tom && Jerry\"")));
    expectAnswering(*w);
}

// Each kind gets its extension when the typed name has none, and a project is written as one.
TEST_F(DesktopWalks, SaveAsEachKindFromTheApplicationMenu)
{
    const QString skin = copyPublishedSkin(documents(QStringLiteral("skins")));
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    const QString folder = documents(QStringLiteral("skins"));

    answers.add(QStringLiteral("name the project"),
                ModalAnswers::typeFileName(folder + QStringLiteral("/club-project")));
    ASSERT_TRUE(chooseInApplicationMenu(*w, QStringLiteral("SaveAs"), QStringLiteral("SaveAsProject")));
    ASSERT_TRUE(waitForAnswers());
    const QString project = folder + QStringLiteral("/club-project.vxproj");
    ASSERT_TRUE(waitFor([&] { return w->Document == project; })) << w->Document.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/club-project")));
    EXPECT_TRUE(readText(project).startsWith(QLatin1String("<vxproj version=\"1.1\">")));
    EXPECT_TRUE(
        readText(project).contains(QLatin1String("<FullPath>") + folder + QStringLiteral("/club.png")));
    // The plain skin text beside it.
    EXPECT_TRUE(readText(folder + QStringLiteral("/club-project.xml"))
                    .contains(QLatin1String("<skin name=\"denonprime\"")));
    expectAnswering(*w);

    answers.add(QStringLiteral("name the skin text"),
                ModalAnswers::typeFileName(folder + QStringLiteral("/club-copy")));
    ASSERT_TRUE(chooseInApplicationMenu(*w, QStringLiteral("SaveAs"), QStringLiteral("SaveAsXML")));
    ASSERT_TRUE(waitForAnswers());
    const QString text = folder + QStringLiteral("/club-copy.xml");
    ASSERT_TRUE(waitFor([&] { return w->Document == text; })) << w->Document.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/club-copy")));
    const QString written = readText(text);
    EXPECT_FALSE(written.contains(QLatin1String("<vxproj")));
    EXPECT_TRUE(written.contains(QLatin1String("<skin name=\"denonprime\"")));
    EXPECT_TRUE(written.contains(QLatin1String("y=\"800-60+10+20\"")));
    expectAnswering(*w);
}

// The save question of New, answered each way, from the application menu.
TEST_F(DesktopWalks, TheSaveQuestionOfNewAnsweredEachWay)
{
    const QString skin = copyPublishedSkin(documents(QStringLiteral("skins")));
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    CodeEditField& editor = *w->Skin_EditField();
    const auto edit = [&] {
        editor.setFocus();
        QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(&editor, QStringLiteral("<!-- mine -->"));
        return waitFor([&] { return w->document().TextHasChanged(); });
    };
    ASSERT_TRUE(edit());

    for (const char* answer : {"Cancel", "Escape"}) {
        answers.add(QString::fromLatin1(answer), QLatin1String(answer) == QLatin1String("Escape")
                                                     ? ModalAnswers::escape()
                                                     : ModalAnswers::click(QString::fromLatin1(answer)));
        ASSERT_TRUE(chooseInApplicationMenu(*w, QStringLiteral("New")));
        ASSERT_TRUE(waitForAnswers()) << answer;
        ASSERT_TRUE(waitForMainWindow(*w)) << answer;
        EXPECT_EQ(w->Document, skin) << answer;
        EXPECT_TRUE(editor.Text().contains(QLatin1String("<!-- mine -->"))) << answer;
        expectAnswering(*w);
    }

    // Yes saves the skin where it is, then starts afresh.
    answers.add(QStringLiteral("Yes"), ModalAnswers::click(QStringLiteral("Yes")));
    ASSERT_TRUE(chooseInApplicationMenu(*w, QStringLiteral("New")));
    ASSERT_TRUE(waitForAnswers());
    ASSERT_TRUE(waitFor([&] { return w->Document.isEmpty(); }));
    EXPECT_TRUE(readText(skin).contains(QLatin1String("<!-- mine -->")));
    expectAnswering(*w);

    // No leaves the changes unsaved.
    ASSERT_TRUE(edit());
    answers.add(QStringLiteral("No"), ModalAnswers::click(QStringLiteral("No")));
    ASSERT_TRUE(chooseInApplicationMenu(*w, QStringLiteral("New")));
    ASSERT_TRUE(waitForAnswers());
    EXPECT_TRUE(waitFor([&] { return !editor.Text().contains(QLatin1String("<!-- mine -->")); }));
    expectAnswering(*w);
}

// A press on the canvas does not take the focus from the grid, which has it after a click in
// it: the rectangle drawn must still reach the grid.
TEST_F(DesktopWalks, ARectangleDrawnOnTheCanvasReachesTheGrid)
{
    const QString skin = copyPublishedSkin(documents(QStringLiteral("skins")));
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    // After every step, what the window shows is what it holds.
    const ScreenTruth::Watch screenTruth;
    // A click into the grid's tooltip cell opens it for typing.
    AttrGridView& view = *w->AttrGrid();
    const int tooltipRow = rowOf(w->GetAttrGrid(), QStringLiteral("Parameters.Tooltip"));
    ASSERT_GE(tooltipRow, 0);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, view.cellRect(tooltipRow, 1).center());
    ASSERT_TRUE(waitFor([&] { return view.ActiveCell() != nullptr; }));
    RealInput::gestureDone(QStringLiteral("click on the Tooltip cell"));

    PanView& canvas = *w->Skin_Canvas();
    const QPoint from(120, 140);
    const QPoint to(260, 230);
    QTest::mousePress(&canvas, Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 1; i <= 10; ++i)
        QTest::mouseMove(&canvas, from + (to - from) * i / 10);
    QTest::mouseRelease(&canvas, Qt::LeftButton, Qt::NoModifier, to);
    ASSERT_TRUE(waitFor([&] { return canvas.Selected && canvas.Selection()->Width() > 20; }));
    RealInput::gestureDone(QStringLiteral("rectangle drawn"));

    AttrGridBox& grid = w->GetAttrGrid();
    const PictureSelection& drawn = *canvas.Selection();
    const QStringList expected{QString::number(drawn.RealX()), QString::number(drawn.RealY()),
                               QString::number(std::abs(drawn.Width())),
                               QString::number(std::abs(drawn.Height()))};
    const auto shown = [&] {
        return QStringList{
            grid.CellValue(QStringLiteral("x"), false), grid.CellValue(QStringLiteral("y"), false),
            grid.CellValue(QStringLiteral("width"), false), grid.CellValue(QStringLiteral("height"), false)};
    };
    EXPECT_TRUE(waitFor([&] { return shown() == expected; }))
        << "grid " << shown().join(QLatin1Char(' ')).toStdString() << ", drawn "
        << expected.join(QLatin1Char(' ')).toStdString();
    // The grid shows them as it holds them: nothing is repainted before the screen is read.
    EXPECT_EQ(ScreenTruth::differences(*w, QStringLiteral("grid after rectangle")).toStdString(), "");
    screenshot(QStringLiteral("grid-after-rectangle"));
}

// A value typed into the grid, then Apply: the element is written into the text.
TEST_F(DesktopWalks, AGridValueTypedAndAppliedIsWrittenIntoTheText)
{
    const QString skin = copyPublishedSkin(documents(QStringLiteral("skins")));
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    PanView& canvas = *w->Skin_Canvas();
    QTest::mousePress(&canvas, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    for (int i = 1; i <= 5; ++i)
        QTest::mouseMove(&canvas, QPoint(100 + 20 * i, 100 + 10 * i));
    QTest::mouseRelease(&canvas, Qt::LeftButton, Qt::NoModifier, QPoint(200, 150));
    const ScreenTruth::Watch screenTruth;
    RealInput::gestureDone(QStringLiteral("rectangle drawn"));
    AttrGridBox& grid = w->GetAttrGrid();
    ASSERT_TRUE(waitFor([&] {
        return canvas.Selected && grid.CellValue(QStringLiteral("width"), false) != QLatin1String("1");
    }));
    const QString y = grid.CellValue(QStringLiteral("y"), false);

    AttrGridView& view = *w->AttrGrid();
    const int row = rowOf(grid, QStringLiteral("Position.X"));
    ASSERT_GE(row, 0);
    const QRect cell = view.cellRect(row, 1);
    ASSERT_TRUE(view.viewport()->rect().contains(cell.center())) << "row " << row;
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    ASSERT_TRUE(waitFor([&] { return view.ActiveCell() != nullptr; }));
    RealInput::gestureDone(QStringLiteral("click on the X cell"));
    view.ActiveCell()->selectAll();
    QTest::keyClicks(view.ActiveCell(), QStringLiteral("150"));
    RealInput::gestureDone(QStringLiteral("typed 150"));
    QTest::keyClick(view.ActiveCell(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return canvas.Selection()->RealX() == 150; }));
    RealInput::gestureDone(QStringLiteral("Return"));

    ASSERT_TRUE(showRibbonTab(*w, 1));
    ASSERT_TRUE(clickRibbonButton(*w, QStringLiteral("Skin Elements"), QStringLiteral("Apply")));
    const QString pos = QStringLiteral("<pos x=\"150\" y=\"%1\"/>").arg(y);
    EXPECT_TRUE(waitFor([&] { return w->Skin_EditField()->Text().contains(pos); }))
        << "no " << pos.toStdString() << " in the text";
    expectAnswering(*w);
}

// ---- Killed during an edit -------------------------------------------------------------------

// The child's part: the program edits the skin and waits to be killed once its recovery copy
// holds the edit. Run only by the walk below, as a child process.
TEST_F(DesktopWalks, ChildEditsUntilKilled)
{
    if (qEnvironmentVariableIsEmpty("VEXLOR_DESKTOP_CHILD"))
        GTEST_SKIP() << "the child of KilledDuringAnEdit...";
    MainWindow* w = startWithSkin(qEnvironmentVariable("VEXLOR_DESKTOP_SKIN"));
    ASSERT_TRUE(w);
    CodeEditField& editor = *w->Skin_EditField();
    editor.setFocus();
    QTest::keyClick(&editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(&editor, QStringLiteral("<!-- typed before the crash -->"));
    ASSERT_TRUE(waitFor([] {
        return readText(RecoveryCopy::Path(qEnvironmentVariable("VEXLOR_DESKTOP_SKIN")))
                   .contains(QLatin1String("typed before the crash")) &&
               readText(Folders::settingsFile()).contains(QLatin1String("TextHasChanged=1"));
    }));
    TestFolders::writeFile(qEnvironmentVariable("VEXLOR_DESKTOP_READY"), QStringLiteral("ready"));
    // Killed here (or stopped by the walk's watchdog, should the parent be gone).
    waitFor([] { return false; }, 600000);
}

TEST_F(DesktopWalks, KilledDuringAnEditTheProgramOffersTheRecoveryAndSavesWhereTheSkinWas)
{
    const QString folder = documents(QStringLiteral("skins"));
    const QString skin = copyPublishedSkin(folder);
    const QString ready = documents(QStringLiteral("child-ready"));
    seedSettings();

    QProcess child;
    ASSERT_TRUE(startChildWalk(
        child, QStringLiteral("DesktopWalks.ChildEditsUntilKilled"),
        {{QStringLiteral("VEXLOR_DESKTOP_SKIN"), skin}, {QStringLiteral("VEXLOR_DESKTOP_READY"), ready}}));
    const bool edited =
        waitFor([&] { return QFileInfo::exists(ready) || child.state() == QProcess::NotRunning; }, 180000);
    child.kill();
    child.waitForFinished(60000);
    ASSERT_TRUE(edited && QFileInfo::exists(ready)) << "the child never made its edit";
    // The skin on disk never got the edit.
    ASSERT_FALSE(readText(skin).contains(QLatin1String("typed before the crash")));

    // Started again: the recovery is offered and accepted.
    answers.add(QStringLiteral("recover"), ModalAnswers::click(QStringLiteral("Yes")));
    MainWindow* w = start();
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitForAnswers());
    EXPECT_TRUE(w->Skin_EditField()->Text().contains(QLatin1String("typed before the crash")));
    EXPECT_TRUE(w->document().Recovered);
    EXPECT_EQ(w->Document, skin);

    // Ctrl+S asks for a name in the skin's own folder; the file saved there is a recent file.
    QString dialogFolder;
    answers.add(QStringLiteral("save the recovered skin"),
                ModalAnswers::typeFileName(QStringLiteral("club-recovered"), [&](QWidget* dialog) {
                    dialogFolder = static_cast<QFileDialog*>(dialog)->directory().absolutePath();
                }));
    pressKey(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(waitForAnswers());
    EXPECT_EQ(dialogFolder, folder);
    const QString saved = folder + QStringLiteral("/club-recovered.xml");
    ASSERT_TRUE(waitFor([&] { return w->Document == saved; })) << w->Document.toStdString();
    EXPECT_TRUE(readText(saved).contains(QLatin1String("typed before the crash")));
    EXPECT_FALSE(w->document().Recovered);
    EXPECT_TRUE(w->Ribbon()->Menu->RecentFiles.contains(saved))
        << w->Ribbon()->Menu->RecentFiles.join(QLatin1Char(' ')).toStdString();
    expectAnswering(*w);
}

namespace {

// A click on a tab of the ribbon, by its index.
void clickRibbonTab(MainWindow& w, int index)
{
    CommandBand& band = *w.Ribbon();
    int x = band.LeftOffset + 57;
    for (int i = 0; i < index; ++i)
        x += band.TabWidths.at(i) + band.TabMidOffset;
    const QPoint at(x + band.TabWidths.at(index) / 2, band.TabHeight / 2);
    QTest::mouseMove(&band, at);
    QTest::mouseClick(&band, Qt::LeftButton, Qt::NoModifier, at);
}

} // namespace

// Ctrl+F, the text typed into the find field, then Return: the next match is selected, in view,
// while the keys stay in the Find window; Return again finds the next one; Escape closes it.
TEST_F(DesktopWalks, FindWithReturnSelectsTheNextMatch)
{
    MainWindow* w = startWithSkin(copyPublishedSkin(documents(QStringLiteral("skins"))));
    ASSERT_TRUE(w);
    // After every step, what the window shows is what it holds.
    const ScreenTruth::Watch screenTruth;
    CodeEditField& editor = *w->Skin_EditField();
    QTest::mouseClick(&editor, Qt::LeftButton, Qt::NoModifier, QPoint(60, 10));
    ASSERT_TRUE(waitFor([&] { return editor.hasFocus(); }));
    pressKey(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([] {
        QWidget* active = QApplication::activeWindow();
        return active && active == Find_Window::Existing() && QApplication::focusWidget();
    }));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("fontsize"));
    pressKey(Qt::Key_Return);
    const QString text = editor.Text();
    const int first = int(text.indexOf(QStringLiteral("fontsize")));
    const int second = int(text.indexOf(QStringLiteral("fontsize"), first + 1));
    ASSERT_GT(second, first);
    ASSERT_TRUE(waitFor([&] { return editor.SelStart() == first && editor.SelLength() == 8; }));
    const int line = editor.CaretLine();
    EXPECT_GE(line, editor.ScrollPosition());
    EXPECT_LT(line, editor.ScrollPosition() + editor.MaxVisibleLines());
    QGuiApplication::sync();
    screenshot(QStringLiteral("find-with-return"));

    pressKey(Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return editor.SelStart() == second && editor.SelLength() == 8; }));
    pressKey(Qt::Key_Escape);
    EXPECT_TRUE(waitFor([] { return Find_Window::Existing() && !Find_Window::Existing()->isVisible(); }));
}

// XML > Bookmarks > "Bookmark this line": the bookmark bar lists the line and the menu then
// offers it; chosen from elsewhere in the text, it brings the line back selected.
TEST_F(DesktopWalks, ABookmarkedLineIsListedAndJumpedBackTo)
{
    MainWindow* w = startWithSkin(copyPublishedSkin(documents(QStringLiteral("skins"))));
    ASSERT_TRUE(w);
    // After every step, what the window shows is what it holds.
    const ScreenTruth::Watch screenTruth;
    CodeEditField& editor = *w->Skin_EditField();
    QTest::mouseClick(&editor, Qt::LeftButton, Qt::NoModifier, QPoint(60, 10));
    ASSERT_TRUE(waitFor([&] { return editor.hasFocus(); }));
    pressKey(Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < 19; ++i)
        pressKey(Qt::Key_Down);
    ASSERT_EQ(editor.CaretLine(), 19);

    clickRibbonTab(*w, 2);
    ASSERT_TRUE(waitFor([&] { return w->Ribbon()->Value() == 2; }));
    // The buttons of the tab shown find their places as the band is drawn.
    w->Ribbon()->repaint();
    chooseInNextPopup(Language::Lng(QStringLiteral("BookmarkThisLine")));
    ASSERT_TRUE(clickRibbonButton(*w, QStringLiteral("View"), QStringLiteral("Bookmarks")));
    ASSERT_TRUE(waitFor([&] { return editor.LineHasBookmark(19); }));
    EXPECT_EQ(w->BookmarkBar1()->Bookmarks, QList<int>{19});

    // From the top of the text, the menu lists the bookmark; choosing it goes back.
    QTest::mouseClick(&editor, Qt::LeftButton, Qt::NoModifier, QPoint(60, 10));
    pressKey(Qt::Key_Home, Qt::ControlModifier);
    ASSERT_EQ(editor.CaretLine(), 0);
    QGuiApplication::sync();
    QStringList entries;
    chooseInNextPopup(QStringLiteral("20: "), &entries, [] { screenshot(QStringLiteral("bookmark-menu")); });
    ASSERT_TRUE(clickRibbonButton(*w, QStringLiteral("View"), QStringLiteral("Bookmarks")));
    ASSERT_TRUE(waitFor([&] { return editor.CaretLine() == 19 && editor.SelLength() > 0; }))
        << entries.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(entries.contains(Language::Lng(QStringLiteral("UnBookmarkThisLine"))) ||
                entries.contains(Language::Lng(QStringLiteral("BookmarkThisLine"))));
    EXPECT_GE(19, editor.ScrollPosition());
    EXPECT_LT(19, editor.ScrollPosition() + editor.MaxVisibleLines());
}
