// Escape in a grid cell on the real window, with real keys: what was typed is given up, the
// cell shows its value again, and Apply then writes nothing.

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

class GridCellEscapeWalks : public DesktopWalk
{
};

} // namespace

TEST_F(GridCellEscapeWalks, EscapeGivesTheCellsValueBackAndApplyWritesNothing)
{
    const QString skin = copySkinWithPicture(Folders::documents() + QStringLiteral("/skins"),
                                             QStringLiteral("element/button_parts.xml"), QStringLiteral("decks"),
                                             QSize(1600, 1000));
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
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
    RealInput::key(Qt::Key_A, Qt::ControlModifier);
    RealInput::type(QStringLiteral("ZZ"));
    ASSERT_TRUE(waitFor(QStringLiteral("ZZ in the cell"),
                        [&] { return view.ActiveCell() && view.ActiveCell()->text() == QLatin1String("ZZ"); }));
    RealInput::key(Qt::Key_Escape);
    ASSERT_TRUE(waitFor(QStringLiteral("the editing to end"), [&] { return !view.ActiveCell(); }));
    settle(300);
    EXPECT_EQ(grid.CellValue(QStringLiteral("Button Text.text"), false).toStdString(), "DECKS");
    EXPECT_EQ(grid.CellText(rowOf(grid, QStringLiteral("Button Text.text")), 1).toStdString(), "DECKS");
    screenshot(QStringLiteral("grid-cell-escaped"));

    ASSERT_TRUE(showRibbonTab(*w, 1));
    ASSERT_TRUE(clickRibbonButton(*w, QStringLiteral("Skin Elements"), QStringLiteral("Apply")));
    settle(300);
    EXPECT_EQ(editor.Text().toStdString(), original.toStdString()) << LineDiff::Describe(original, editor.Text()).toStdString();
    EXPECT_FALSE(editor.CanUndo());
    EXPECT_GT(screenTruth.checks(), 0);
}
