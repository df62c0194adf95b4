// A grid cell on the real window, with real keys: Escape gives up what was typed, the cell
// shows its value again and Apply writes nothing; a place over the skin's placeholders typed
// with Return is written as typed.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "RealInput.h"
#include "ScreenTruth.h"

#include "editor/CodeEditField.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridView.h"
#include "main_window/MainWindow.h"
#include "platform/Folders.h"
#include "support/LineDiff.h"

#include <gtest/gtest.h>

#include <QLineEdit>

using namespace DesktopProgram;

namespace {

// Drives a grid cell with real key presses and then checks the skin text in the editor, since the
// grid and the text have to agree. Both tests take the same path: a skin copy is opened, a
// button's lines are selected in the editor, the grid fills from that selection, a cell is edited,
// and Apply on the ribbon carries the grid back into the text. The order matters, because the grid
// shows the button only after the selection has reached it, so each step waits for the previous
// one to show.
class GridCellEscapeWalks : public DesktopWalk
{
protected:
    // The window started with a copy of a skin of the test data, beside its picture.
    MainWindow* startWith(const char* fixture, const char* name)
    {
        return startWithSkin(copySkinWithPicture(Folders::documents() + QStringLiteral("/skins"),
                                                 QLatin1String(fixture), QLatin1String(name),
                                                 QSize(1600, 1000)));
    }
};

} // namespace

TEST_F(GridCellEscapeWalks, EscapeGivesTheCellsValueBackAndApplyWritesNothing)
{
    MainWindow* w = startWith("element/button_parts.xml", "decks");
    ASSERT_TRUE(w);
    // Lives until the end of the test, where its count must be above zero, so a run in which it
    // checked nothing fails.
    const ScreenTruth::Watch screenTruth;
    AttrGridBox& grid = w->GetAttrGrid();
    AttrGridView& view = *w->AttrGrid();
    CodeEditField& editor = *w->Skin_EditField();
    const QString original = editor.Text();
    selectLinesByKeys(editor, QStringLiteral("<button action=\"skin_panel 'DNS2_deck' on\">"), 10);
    ASSERT_TRUE(waitFor(QStringLiteral("the button in the grid"), [&] {
        return grid.CellValue(QStringLiteral("Button Text.text"), false) == QLatin1String("DECKS");
    }));

    ASSERT_TRUE(clickGridCell(*w, QStringLiteral("Button Text.text")));
    ASSERT_TRUE(waitFor(QStringLiteral("the Text cell being edited"),
                        [&] { return view.ActiveCell() && view.ActiveCell()->hasFocus(); }));
    // Selects the old text so that typing replaces it; otherwise the cell could end up holding
    // DECKS and ZZ together.
    RealInput::key(Qt::Key_A, Qt::ControlModifier);
    RealInput::type(QStringLiteral("ZZ"));
    ASSERT_TRUE(waitFor(QStringLiteral("ZZ in the cell"), [&] {
        return view.ActiveCell() && view.ActiveCell()->text() == QLatin1String("ZZ");
    }));
    // One Escape has to end the editing here, unlike in an Action cell with its autocomplete list
    // open, where the first Escape only closes the list.
    RealInput::key(Qt::Key_Escape);
    ASSERT_TRUE(waitFor(QStringLiteral("the editing to end"), [&] { return !view.ActiveCell(); }));
    // The wait above ends as soon as the cell closes; this pause lets a late write of ZZ show up
    // before the values are read.
    settle(300);
    EXPECT_EQ(grid.CellValue(QStringLiteral("Button Text.text"), false).toStdString(), "DECKS");
    EXPECT_EQ(grid.CellText(rowOf(grid, QStringLiteral("Button Text.text")), 1).toStdString(), "DECKS");
    screenshot(QStringLiteral("grid-cell-escaped"));

    ASSERT_TRUE(showRibbonTab(*w, 1));
    ASSERT_TRUE(clickRibbonButton(*w, QStringLiteral("Skin Elements"), QStringLiteral("Apply")));
    // Apply should change nothing, so there is no condition to wait for, only a fixed time in
    // which a wrong write could appear.
    settle(300);
    EXPECT_EQ(editor.Text().toStdString(), original.toStdString())
        << LineDiff::Describe(original, editor.Text()).toStdString();
    // Catches a rewrite with identical text, which the comparison above cannot see.
    EXPECT_FALSE(editor.CanUndo());
    EXPECT_GT(screenTruth.checks(), 0);
}

TEST_F(GridCellEscapeWalks, APlaceOverPlaceholdersTypedWithReturnIsWrittenAsTyped)
{
    MainWindow* w = startWith("corpus/club_four_decks.xml", "club");
    ASSERT_TRUE(w);
    const ScreenTruth::Watch screenTruth;
    AttrGridBox& grid = w->GetAttrGrid();
    CodeEditField& editor = *w->Skin_EditField();
    const QString original = editor.Text();
    const QString button = QStringLiteral("<button action=\"cue\" rightclick=\"cue_stop & goto_start\"");
    // Its nine lines, from its start tag to its end tag.
    selectLinesByKeys(editor, button, 9);
    ASSERT_TRUE(waitFor(QStringLiteral("the button in the grid"), [&] {
        return grid.CellValue(QStringLiteral("Position.X"), false) == QLatin1String("[X]+20");
    }));
    ASSERT_TRUE(typeIntoGridCell(*w, QStringLiteral("Position.X"), QStringLiteral("[X]+21")));
    ASSERT_TRUE(showRibbonTab(*w, 1));
    ASSERT_TRUE(clickRibbonButton(*w, QStringLiteral("Skin Elements"), QStringLiteral("Apply")));
    ASSERT_TRUE(waitFor(QStringLiteral("the place written"), [&] { return editor.Text() != original; }));
    QString expected = original;
    // The search for the place starts at this button, so an equal x="[X]+20" earlier in the skin
    // is not the one replaced.
    const int at = static_cast<int>(expected.indexOf(button));
    // The 10 is the length of x="[X]+20", quotes included.
    expected.replace(static_cast<int>(expected.indexOf(QLatin1String("x=\"[X]+20\""), at)), 10,
                     QStringLiteral("x=\"[X]+21\""));
    // Comparing the whole text means that a placeholder turned into a number, or a change to any
    // other line, fails too.
    EXPECT_EQ(editor.Text().toStdString(), expected.toStdString())
        << LineDiff::Describe(expected, editor.Text()).toStdString();
    settle(300);
    EXPECT_EQ(grid.CellValue(QStringLiteral("Position.X"), false).toStdString(), "[X]+21");
    screenshot(QStringLiteral("grid-cell-placeholder-place"));
    EXPECT_GT(screenTruth.checks(), 0);
}
