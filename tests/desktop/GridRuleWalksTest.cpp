// Walks through the grid's rule on a published skin placed by its groups: the user selects a
// relatively placed element, changes one row with real keys, applies and saves; the saved file
// differs from the author's in that value alone (and what a save itself writes).

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "RealInput.h"
#include "ScreenTruth.h"

#include "canvas/PanView.h"
#include "document/SkinTextFile.h"
#include "editor/CodeEditField.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridView.h"
#include "main_window/MainWindow.h"
#include "platform/Folders.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QTest>

using namespace DesktopProgram;

namespace {

// The fixture placed by its groups, copied with a picture of its size beside it.
QString copyRelativeSkin(const QString& folder)
{
    return copySkinWithPicture(folder, QStringLiteral("skin/published_skin_relative.xml"),
                               QStringLiteral("relative"), QSize(1600, 1000));
}

// The saved bytes as the author's text reads them: the save's signature lines and its escaped
// ampersands taken back.
QByteArray withoutWhatASaveWrites(QByteArray bytes)
{
    bytes.replace("&amp;", "&");
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeAll(QByteArray(SkinTextFile::Signature));
    return lines.join('\n');
}

class GridRuleWalks : public DesktopWalk
{
protected:
    // After every step, what the window shows is what it holds.
    ScreenTruth::Watch screenTruth;
};

} // namespace

TEST_F(GridRuleWalks, ARelativelyPlacedButtonsActionChangedAppliedAndSavedChangesThatValueAlone)
{
    const QString folder = Folders::documents() + QStringLiteral("/skins");
    const QString skin = copyRelativeSkin(folder);
    const QByteArray original = TestFolders::readBytes(skin);
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    PanView& canvas = *w->Skin_Canvas();
    AttrGridBox& grid = w->GetAttrGrid();

    // The button's lines selected from the keyboard: the caret at its line's start, then
    // Shift+Down over its five lines.
    CodeEditField& editor = *w->Skin_EditField();
    ASSERT_NO_FATAL_FAILURE(selectLinesByKeys(editor, QStringLiteral("<button action=\"pitch_reset\""), 5));
    ASSERT_TRUE(waitFor(QStringLiteral("the button in the grid"), [&] {
        return grid.CellValue(QStringLiteral("Action"), false) == QLatin1String("pitch_reset");
    }));
    // The rectangle shown for it and the property timer's run change no row.
    ASSERT_TRUE(waitFor([&] { return canvas.Selected; }));
    settle(500);
    EXPECT_EQ(grid.CellValue(QStringLiteral("Position.X"), false), QStringLiteral("+0"));
    EXPECT_EQ(grid.CellValue(QStringLiteral("Position.Y"), false), QStringLiteral("+15"));

    // The Action typed into its cell and committed with Return.
    AttrGridView& view = *w->AttrGrid();
    const int row = rowOf(grid, QStringLiteral("Parameters.Action"));
    ASSERT_GE(row, 0);
    const QRect cell = view.cellRect(row, 1);
    ASSERT_TRUE(view.viewport()->rect().contains(cell.center())) << "row " << row;
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    ASSERT_TRUE(waitFor([&] { return view.ActiveCell() != nullptr; }));
    RealInput::gestureDone(QStringLiteral("click on the Action cell"));
    view.ActiveCell()->selectAll();
    QTest::keyClicks(view.ActiveCell(), QStringLiteral("pitch_zero"));
    RealInput::gestureDone(QStringLiteral("typed pitch_zero"));
    QTest::keyClick(view.ActiveCell(), Qt::Key_Return);
    RealInput::gestureDone(QStringLiteral("Return"));
    ASSERT_TRUE(waitFor(
        [&] { return grid.CellValue(QStringLiteral("Action"), false) == QLatin1String("pitch_zero"); }));
    settle(500);

    ASSERT_TRUE(showRibbonTab(*w, 1));
    ASSERT_TRUE(clickRibbonButton(*w, QStringLiteral("Skin Elements"), QStringLiteral("Apply")));
    ASSERT_TRUE(waitFor(QStringLiteral("the action in the text"),
                        [&] { return editor.Text().contains(QStringLiteral("action=\"pitch_zero\"")); }));
    screenshot(QStringLiteral("grid-rule-applied"));
    EXPECT_GT(screenTruth.checks(), 8);

    ASSERT_TRUE(chooseInApplicationMenu(*w, QStringLiteral("Save")));
    ASSERT_TRUE(waitFor(QStringLiteral("the skin saved"),
                        [&] { return TestFolders::readBytes(skin).contains("pitch_zero"); }));

    QByteArray expected = original;
    expected.replace("action=\"pitch_reset\"", "action=\"pitch_zero\"");
    const QByteArray saved = TestFolders::readBytes(skin);
    EXPECT_EQ(withoutWhatASaveWrites(saved).toStdString(), withoutWhatASaveWrites(expected).toStdString());
    // The diff as a user reads it, kept beside the screenshots.
    if (const QString shots = qEnvironmentVariable("VEXLOR_SCREENSHOT_DIR"); !shots.isEmpty()) {
        QFile before(shots + QStringLiteral("/grid-rule-original.xml"));
        if (before.open(QIODevice::WriteOnly))
            before.write(original);
        QFile after(shots + QStringLiteral("/grid-rule-saved.xml"));
        if (after.open(QIODevice::WriteOnly))
            after.write(saved);
    }
    expectAnswering(*w);
}

TEST_F(GridRuleWalks, AVisualTurnedIntoAButtonKeepsItsPlaceAndDropsWhatOnlyAVisualHas)
{
    const QString folder = Folders::documents() + QStringLiteral("/skins");
    const QString skin = copyRelativeSkin(folder);
    const QByteArray original = TestFolders::readBytes(skin);
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    AttrGridBox& grid = w->GetAttrGrid();

    // The visual's five lines selected from the keyboard.
    CodeEditField& editor = *w->Skin_EditField();
    const QString text = editor.Text();
    const int at = static_cast<int>(text.indexOf(QStringLiteral("<visual name=\"level\"")));
    ASSERT_GE(at, 0);
    editor.setFocus();
    editor.setSelStart(static_cast<int>(text.lastIndexOf(QLatin1Char('\n'), at)) + 1);
    editor.setSelLength(0);
    ASSERT_TRUE(waitFor([&] { return editor.hasFocus(); }));
    for (int i = 0; i < 5; ++i)
        pressKey(Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_TRUE(waitFor(QStringLiteral("the visual in the grid"), [&] {
        return grid.CellValue(QStringLiteral("source"), false) == QLatin1String("get_battery");
    }));
    settle(500);

    // Button chosen from the list the Type cell opens.
    AttrGridView& view = *w->AttrGrid();
    const int row = rowOf(grid, QStringLiteral("Type.Type"));
    ASSERT_GE(row, 0);
    const QRect cell = view.cellRect(row, 1);
    ASSERT_TRUE(view.viewport()->rect().contains(cell.center())) << "row " << row;
    answers.add(QStringLiteral("the list of types"), ModalAnswers::chooseMenuEntry(QStringLiteral("Button")));
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    RealInput::gestureDone(QStringLiteral("click on the Type cell"));
    ASSERT_TRUE(waitForAnswers());
    ASSERT_TRUE(waitFor(QStringLiteral("a button's grid"), [&] {
        return grid.CellValue(QStringLiteral("Type.Type"), false)
                   .compare(QLatin1String("Button"), Qt::CaseInsensitive) == 0;
    }));
    settle(500);

    ASSERT_TRUE(showRibbonTab(*w, 1));
    ASSERT_TRUE(clickRibbonButton(*w, QStringLiteral("Skin Elements"), QStringLiteral("Apply")));
    ASSERT_TRUE(waitFor(QStringLiteral("the button in the text"),
                        [&] { return editor.Text().contains(QStringLiteral("<button>")); }));
    screenshot(QStringLiteral("type-change-applied"));

    ASSERT_TRUE(chooseInApplicationMenu(*w, QStringLiteral("Save")));
    ASSERT_TRUE(waitFor(QStringLiteral("the skin saved"),
                        [&] { return TestFolders::readBytes(skin).contains("<button>"); }));
    QByteArray expected = original;
    expected.replace("<visual name=\"level\" type=\"linear\" source=\"get_battery\">", "<button>");
    expected.replace("            <off x=\"0\" y=\"900\"/>\n        </visual>", "        </button>");
    EXPECT_EQ(withoutWhatASaveWrites(TestFolders::readBytes(skin)).toStdString(),
              withoutWhatASaveWrites(expected).toStdString());
    expectAnswering(*w);
}
