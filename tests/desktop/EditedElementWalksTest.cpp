// Walks through the element being edited with real keys: an element's lines selected fill the
// grid; its child lines selected leave the grid empty, and Apply says why and changes no byte; a
// panel placed by its start tag shows its own rectangle, not the one shown before.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "ScreenTruth.h"

#include "canvas/PanView.h"
#include "controls/InfoStrip.h"
#include "editor/CodeEditField.h"
#include "grid/AttrGridBox.h"
#include "language/Language.h"
#include "main_window/MainWindow.h"
#include "platform/Folders.h"
#include "skin/PictureSelection.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

using namespace DesktopProgram;

namespace {

// The fixture of elements placed every way, with a picture of its size beside it.
QString copyEditedElementsSkin(const QString& folder)
{
    return copySkinWithPicture(folder, QStringLiteral("main_window/edited_elements.xml"),
                               QStringLiteral("edited"), QSize(1600, 1000));
}

class EditedElementWalks : public DesktopWalk
{
};

} // namespace

TEST_F(EditedElementWalks, ChildLinesSelectedApplyNothingAndAPanelShowsItsOwnRectangle)
{
    const QString skin = copyEditedElementsSkin(Folders::documents() + QStringLiteral("/skins"));
    const QByteArray bytes = TestFolders::readBytes(skin);
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    PanView& canvas = *w->Skin_Canvas();
    AttrGridBox& grid = w->GetAttrGrid();
    CodeEditField& editor = *w->Skin_EditField();
    const QString original = editor.Text();

    // The button's five lines: its rows and its rectangle.
    selectLinesByKeys(editor, QStringLiteral("<button action=\"pitch_reset\""), 5);
    ASSERT_TRUE(waitFor(QStringLiteral("the button in the grid"), [&] {
        return grid.CellValue(QStringLiteral("Action"), false) == QLatin1String("pitch_reset");
    }));
    ASSERT_TRUE(waitFor(QStringLiteral("its rectangle"),
                        [&] { return canvas.Selected && canvas.Selection()->Y1 == 15; }));

    // Its three child lines: nothing of it stays in the grid, and Apply writes nothing.
    selectLinesByKeys(editor, QStringLiteral("<pos x=\"+0\" y=\"+15\"/>"), 3);
    ASSERT_TRUE(waitFor(QStringLiteral("the grid emptied"), [&] {
        return grid.CellValue(QStringLiteral("Action"), false).isEmpty() &&
               grid.CellValue(QStringLiteral("Tooltip"), false).isEmpty();
    }));
    ASSERT_TRUE(showRibbonTab(*w, 1));
    ASSERT_TRUE(clickRibbonButton(*w, QStringLiteral("Skin Elements"), QStringLiteral("Apply")));
    const QString said = Language::Lng(QStringLiteral("ApplyNeedsOneElement"));
    EXPECT_TRUE(waitFor(QStringLiteral("the reason in the status strip"),
                        [&] { return w->macBar()->PartText(1) == said; }));
    settle(300);
    EXPECT_EQ(editor.Text().toStdString(), original.toStdString());
    EXPECT_FALSE(editor.CanUndo());
    screenshot(QStringLiteral("edited-element-child-lines-applied"));

    // The panel placed by its start tag's x="200" y="120+80": its own rectangle.
    selectLinesByKeys(editor, QStringLiteral("<panel class=\"top\""), 3);
    ASSERT_TRUE(waitFor(QStringLiteral("the panel's rectangle"), [&] {
        const PictureSelection& shown = *canvas.Selection();
        return canvas.Selected && shown.RealX() == 200 && shown.RealY() == 200 &&
               std::abs(shown.Width()) == 100;
    })) << canvas.Selection()->SelectionText().toStdString();
    EXPECT_TRUE(waitFor(QStringLiteral("the panel's rows"), [&] {
        return grid.CellValue(QStringLiteral("Position.Y"), false) == QLatin1String("120+80");
    }));
    settle(500);
    screenshot(QStringLiteral("edited-element-panel"));

    // Nothing was edited: the text and the file keep every byte.
    EXPECT_EQ(editor.Text().toStdString(), original.toStdString());
    EXPECT_FALSE(editor.CanUndo());
    EXPECT_EQ(TestFolders::readBytes(skin), bytes);
}

// The button of a deck block, its lines 3 to 6 selected with real keys: the grid shows its
// rows, the canvas its rectangle, and Apply with nothing changed writes no byte.
TEST_F(EditedElementWalks, AButtonInADeckBlockFillsTheGridAndAppliesNoByte)
{
    const QString skin = copySkinWithPicture(Folders::documents() + QStringLiteral("/skins"),
                                             QStringLiteral("main_window/deck_button.xml"),
                                             QStringLiteral("deck"), QSize(1024, 600));
    const QByteArray bytes = TestFolders::readBytes(skin);
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    const ScreenTruth::Watch screenTruth;
    PanView& canvas = *w->Skin_Canvas();
    AttrGridBox& grid = w->GetAttrGrid();
    CodeEditField& editor = *w->Skin_EditField();
    const QString original = editor.Text();

    selectLinesByKeys(editor, QStringLiteral("<button action=\"play\">"), 4);
    ASSERT_TRUE(waitFor(QStringLiteral("the button in the grid"), [&] {
        return grid.CellValue(QStringLiteral("Action"), false) == QLatin1String("play");
    }));
    ASSERT_TRUE(waitFor(QStringLiteral("its rectangle"), [&] {
        const PictureSelection& shown = *canvas.Selection();
        return canvas.Selected && shown.RealX() == 5 && shown.RealY() == 5 &&
               std::abs(shown.Width()) == 190 && std::abs(shown.Height()) == 80;
    })) << canvas.Selection()->SelectionText().toStdString();
    EXPECT_EQ(grid.CellValue(QStringLiteral("Type.Type"), false).toLower().toStdString(), "button");
    screenshot(QStringLiteral("edited-element-deck-button"));

    ASSERT_TRUE(showRibbonTab(*w, 1));
    ASSERT_TRUE(clickRibbonButton(*w, QStringLiteral("Skin Elements"), QStringLiteral("Apply")));
    settle(300);
    EXPECT_EQ(editor.Text().toStdString(), original.toStdString());
    EXPECT_FALSE(editor.CanUndo());
    EXPECT_EQ(grid.CellValue(QStringLiteral("Action"), false).toStdString(), "play");
    EXPECT_EQ(TestFolders::readBytes(skin), bytes);
}
