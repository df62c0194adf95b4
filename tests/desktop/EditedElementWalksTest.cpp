// Walks through the element being edited with real keys: an element's lines selected fill the
// grid; its child lines selected leave the grid empty, and Apply says why and changes no byte; a
// panel placed by its start tag shows its own rectangle, not the one shown before; a state's
// rectangle moved on the canvas leaves the element's place alone.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "RealInput.h"
#include "ScreenTruth.h"

#include "canvas/PanView.h"
#include "controls/InfoStrip.h"
#include "editor/CodeEditField.h"
#include "grid/AttrGridBox.h"
#include "language/Language.h"
#include "main_window/MainWindow.h"
#include "platform/Folders.h"
#include "ribbon/CommandBand.h"
#include "ribbon/RibbonTab.h"
#include "skin/PictureSelection.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QApplication>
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

// A button's over picture chosen from the XML tab's "Select in picture..." and moved with the
// arrow keys: the rectangle is the state's, so the button's Position rows keep the button's own
// place, and Apply writes no byte (the button stays where it was, its over picture too).
TEST_F(EditedElementWalks, AStatesRectangleMovedOnTheCanvasLeavesTheElementsPlace)
{
    const QString skin = copySkinWithPicture(Folders::documents() + QStringLiteral("/skins"),
                                             QStringLiteral("main_window/button_over.xml"),
                                             QStringLiteral("over"), QSize(1024, 600));
    const QByteArray bytes = TestFolders::readBytes(skin);
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    PanView& canvas = *w->Skin_Canvas();
    AttrGridBox& grid = w->GetAttrGrid();
    CodeEditField& editor = *w->Skin_EditField();
    const QString original = editor.Text();
    const auto rows = [&] {
        return grid.CellValue(QStringLiteral("Position.X"), false) + QLatin1Char(',') +
               grid.CellValue(QStringLiteral("Position.Y"), false);
    };
    const auto rectangleAt = [&](int x, int y) {
        const PictureSelection& shown = *canvas.Selection();
        return canvas.Selected && shown.RealX() == x && shown.RealY() == y &&
               std::abs(shown.Width()) == 190 && std::abs(shown.Height()) == 80;
    };

    selectLinesByKeys(editor, QStringLiteral("<button action=\"play\">"), 6);
    ASSERT_TRUE(waitFor(QStringLiteral("the button in the grid"), [&] {
        return grid.CellValue(QStringLiteral("Action"), false) == QLatin1String("play") &&
               rows() == QLatin1String("5,5");
    })) << rows().toStdString();

    int xmlTab = 0;
    while (xmlTab < int(w->Ribbon()->Tabs.size()) &&
           !w->Ribbon()->Tabs.at(xmlTab)->Name.contains(QLatin1String("XML")))
        ++xmlTab;
    ASSERT_TRUE(showRibbonTab(*w, xmlTab));
    const QString selectOver = Language::Lng(QStringLiteral("SelectPosition"))
                                   .replace(QStringLiteral("%item"), QStringLiteral("over"));
    QStringList offered;
    chooseInNextPopup(selectOver, &offered);
    ASSERT_TRUE(clickRibbonButton(*w, QStringLiteral("View"), QStringLiteral("PicSelect")));
    ASSERT_TRUE(waitFor(QStringLiteral("the over picture's rectangle"), [&] { return rectangleAt(200, 0); }))
        << canvas.Selection()->SelectionText().toStdString()
        << " offered: " << offered.join(QLatin1Char('|')).toStdString();

    // A click inside the rectangle gives the canvas the keys; the arrows move the rectangle.
    const QPoint inside(int(qint64(295) * canvas.Zoom() / 100 - canvas.scrollDeltaX()),
                        int(qint64(40) * canvas.Zoom() / 100 - canvas.scrollDeltaY()));
    RealInput::click(&canvas, inside);
    ASSERT_TRUE(waitFor(QStringLiteral("the canvas to take the keys"),
                        [&] { return QApplication::focusWidget() == &canvas; }));
    RealInput::key(Qt::Key_Down, Qt::NoModifier, 3);
    ASSERT_TRUE(waitFor(QStringLiteral("the rectangle moved down"), [&] { return rectangleAt(200, 3); }))
        << canvas.Selection()->SelectionText().toStdString();
    // Longer than the grid's follow-up of a moved rectangle.
    settle(500);
    EXPECT_EQ(rows().toStdString(), "5,5");
    RealInput::key(Qt::Key_Right, Qt::NoModifier, 2);
    RealInput::key(Qt::Key_Down, Qt::NoModifier, 2);
    ASSERT_TRUE(waitFor(QStringLiteral("the rectangle moved on"), [&] { return rectangleAt(202, 5); }))
        << canvas.Selection()->SelectionText().toStdString();
    settle(500);
    EXPECT_EQ(rows().toStdString(), "5,5");
    EXPECT_EQ(grid.CellValue(QStringLiteral("Position.Width"), false).toStdString(), "190");
    EXPECT_EQ(grid.CellValue(QStringLiteral("Position.Height"), false).toStdString(), "80");
    screenshot(QStringLiteral("edited-element-state-moved"));

    ASSERT_TRUE(showRibbonTab(*w, 1));
    ASSERT_TRUE(clickRibbonButton(*w, QStringLiteral("Skin Elements"), QStringLiteral("Apply")));
    settle(500);
    EXPECT_EQ(editor.Text().toStdString(), original.toStdString());
    EXPECT_TRUE(editor.Text().contains(QLatin1String("<pos x=\"5\" y=\"5\"/>")));
    EXPECT_EQ(rows().toStdString(), "5,5");
    EXPECT_EQ(TestFolders::readBytes(skin), bytes);
}

// An element key pressed while the button's rectangle is shown is refused, and the status strip
// says why; a click on an empty place of the picture makes the reason untrue, and the strip no
// longer shows it; the key pressed again lays the new element, with no reason left on the
// screen. What the strip painted is checked against what the window holds at each step.
TEST_F(EditedElementWalks, ARefusedElementKeysReasonGoesWithTheNextGesture)
{
    const QString skin = copyEditedElementsSkin(Folders::documents() + QStringLiteral("/skins"));
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    PanView& canvas = *w->Skin_Canvas();
    AttrGridBox& grid = w->GetAttrGrid();
    CodeEditField& editor = *w->Skin_EditField();
    const QString said = Language::Lng(QStringLiteral("ElementKeyNeedsAnEmptyPlace"));
    const auto strip = [&] { return w->macBar()->PartText(1); };
    const auto painted = [&](const QString& step) {
        settle(300);
        EXPECT_EQ(ScreenTruth::differences(*w, step).toStdString(), "");
    };

    selectLinesByKeys(editor, QStringLiteral("<button action=\"pitch_reset\""), 5);
    ASSERT_TRUE(waitFor(QStringLiteral("the button's rectangle"), [&] { return canvas.Selected; }));
    ASSERT_TRUE(showRibbonTab(*w, 1));
    ASSERT_TRUE(clickRibbonButton(*w, QStringLiteral("Skin Elements"), QStringLiteral("Slider")));
    ASSERT_TRUE(waitFor(QStringLiteral("the reason in the status strip"), [&] { return strip() == said; }));
    painted(QStringLiteral("key refused"));
    screenshot(QStringLiteral("refusal-shown"));

    // An empty place of the picture, far from the button near its top-left corner.
    RealInput::click(&canvas, QPoint(canvas.width() - 120, canvas.height() - 100));
    ASSERT_TRUE(waitFor(QStringLiteral("no rectangle shown"), [&] { return !canvas.Selected; }));
    EXPECT_TRUE(waitFor(QStringLiteral("the reason gone with the click"), [&] { return strip() != said; }));
    painted(QStringLiteral("empty place clicked"));

    ASSERT_TRUE(clickRibbonButton(*w, QStringLiteral("Skin Elements"), QStringLiteral("Slider")));
    ASSERT_TRUE(waitFor(QStringLiteral("the slider's grid and rectangle"), [&] {
        return canvas.Selected && grid.CellValue(QStringLiteral("Type.Type"), false)
                                          .compare(QLatin1String("slider"), Qt::CaseInsensitive) == 0;
    }));
    EXPECT_NE(strip().toStdString(), said.toStdString());
    painted(QStringLiteral("key accepted"));
    screenshot(QStringLiteral("refusal-gone"));
    expectAnswering(*w);
}
