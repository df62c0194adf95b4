// A button with a text and a selected text, as published skins write them, edited with real
// keys and clicks on the real window: its lines selected show the Text box ticked and the text's
// Size; Size changed and applied writes that one value; Apply with the box ticked writes
// nothing; Apply with the caret on an empty line adds a copy that carries the text. What the
// window painted is checked after every gesture.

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
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QApplication>

using namespace DesktopProgram;

namespace {

class ButtonTextPartWalks : public DesktopWalk
{
};

} // namespace

TEST_F(ButtonTextPartWalks, SizeTextBoxAndACopyEachWriteTheButtonsOwnText)
{
    const QString skin = copySkinWithPicture(Folders::documents() + QStringLiteral("/skins"),
                                             QStringLiteral("element/button_parts.xml"),
                                             QStringLiteral("decks"), QSize(1600, 1000));
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    const ScreenTruth::Watch screenTruth;
    AttrGridBox& grid = w->GetAttrGrid();
    CodeEditField& editor = *w->Skin_EditField();
    const QString original = editor.Text();
    const QString button = QStringLiteral("<button action=\"skin_panel 'DNS2_deck' on\">");
    const QString text =
        QStringLiteral("<text fontsize=\"22\" align=\"center\" color=\"textfxdark\" text=\"DECKS\"/>");
    const auto selectButton = [&] {
        // Its ten lines, from its start tag to its end tag.
        selectLinesByKeys(editor, button, 10);
        return waitFor(QStringLiteral("the button in the grid"), [&] {
            return grid.CellValue(QStringLiteral("Action"), false) ==
                       QLatin1String("skin_panel 'DNS2_deck' on") &&
                   grid.CellValue(QStringLiteral("Button Text.size"), false) == QLatin1String("22");
        });
    };
    const auto apply = [&] {
        return showRibbonTab(*w, 1) &&
               clickRibbonButton(*w, QStringLiteral("Skin Elements"), QStringLiteral("Apply"));
    };
    const auto undo = [&] {
        editor.setFocus();
        if (!waitFor(QStringLiteral("the editor to take the keys"), [&] { return editor.hasFocus(); }))
            return false;
        pressKey(Qt::Key_Z, Qt::ControlModifier);
        return waitFor(QStringLiteral("the text as it was"), [&] { return editor.Text() == original; });
    };

    // The Text box is ticked, on screen too.
    ASSERT_TRUE(selectButton());
    EXPECT_EQ(grid.CellValue(QStringLiteral("Definitions.Text"), false).toStdString(), "True");
    EXPECT_TRUE(grid.CellCheck(rowOf(grid, QStringLiteral("Definitions.Text")), 1));
    EXPECT_EQ(grid.CellValue(QStringLiteral("Button Text.text"), false).toStdString(), "DECKS");
    screenshot(QStringLiteral("button-text-selected"));

    // Size 23, Return, Apply: that value alone.
    ASSERT_TRUE(typeIntoGridCell(*w, QStringLiteral("Button Text.size"), QStringLiteral("23")));
    ASSERT_TRUE(apply());
    QString expected = original;
    expected.replace(text, QString(text).replace(QLatin1String("\"22\""), QLatin1String("\"23\"")));
    ASSERT_TRUE(waitFor(QStringLiteral("the size written"), [&] { return editor.Text() != original; }));
    EXPECT_EQ(editor.Text(), expected) << LineDiff::Describe(expected, editor.Text()).toStdString();
    settle(300);
    EXPECT_EQ(grid.CellValue(QStringLiteral("Button Text.size"), false).toStdString(), "23");
    screenshot(QStringLiteral("button-text-size-applied"));
    ASSERT_TRUE(undo());

    // The box ticked as it is, Apply: not a byte, no undo step.
    ASSERT_TRUE(selectButton());
    ASSERT_TRUE(grid.CellCheck(rowOf(grid, QStringLiteral("Definitions.Text")), 1));
    ASSERT_TRUE(apply());
    settle(300);
    EXPECT_EQ(editor.Text(), original) << LineDiff::Describe(original, editor.Text()).toStdString();
    EXPECT_FALSE(editor.CanUndo());

    // The caret on the empty line after the panel, the grid still showing the button: Apply adds
    // a copy there with its text, and leaves every other byte.
    const int empty = static_cast<int>(original.indexOf(QLatin1String("\n\n"))) + 1;
    RealInput::click(&editor, pointAtCharacter(editor, empty));
    ASSERT_TRUE(waitFor(QStringLiteral("the caret on the empty line"),
                        [&] { return editor.SelStart() == empty && editor.SelLength() == 0; }));
    ASSERT_TRUE(apply());
    ASSERT_TRUE(waitFor(QStringLiteral("the copy written"), [&] { return editor.Text() != original; }));
    const QString now = editor.Text();
    ASSERT_TRUE(now.startsWith(original.left(empty))) << LineDiff::Describe(original, now).toStdString();
    ASSERT_TRUE(now.endsWith(original.mid(empty))) << LineDiff::Describe(original, now).toStdString();
    const QString added = now.mid(empty, now.size() - original.size());
    EXPECT_TRUE(added.trimmed().startsWith(button)) << added.toStdString();
    EXPECT_EQ(added.count(QLatin1String("<text ")), 1) << added.toStdString();
    EXPECT_TRUE(added.contains(
        QStringLiteral("<text size=\"22\" color=\"textfxdark\" align=\"center\" text=\"DECKS\"/>")))
        << added.toStdString();
    screenshot(QStringLiteral("button-text-copied"));
    EXPECT_GT(screenTruth.checks(), 0);
}
