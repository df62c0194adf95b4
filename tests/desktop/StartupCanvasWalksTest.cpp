// Walks made with the X server's own pointer and keyboard (RealInput), right after the program
// started with a skin: the first rectangle drawn on the canvas reaches the grid, and an element
// changed through the grid and saved differs in that value only.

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
#include "ribbon/CommandBand.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonSection.h"
#include "ribbon/RibbonTab.h"
#include "skin/PictureSelection.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QRegularExpression>

#include <algorithm>
#include <iostream>

using namespace DesktopProgram;

namespace {

QString skinsFolder()
{
    return Folders::documents() + QStringLiteral("/skins");
}

QStringList rectangleRows(AttrGridBox& grid)
{
    return {grid.CellValue(QStringLiteral("x"), false), grid.CellValue(QStringLiteral("y"), false),
            grid.CellValue(QStringLiteral("width"), false), grid.CellValue(QStringLiteral("height"), false)};
}

QStringList rectangleOf(const PictureSelection& drawn)
{
    return {QString::number(drawn.RealX()), QString::number(drawn.RealY()),
            QString::number(std::abs(drawn.Width())), QString::number(std::abs(drawn.Height()))};
}

// A click with the real pointer on a ribbon button of the shown tab, where it was last drawn.
bool clickRibbonButtonByHand(MainWindow& window, const QString& section, const QString& button)
{
    const std::optional<QPoint> at = ribbonButtonPoint(window, section, button);
    if (!at)
        return false;
    RealInput::click(window.Ribbon(), *at);
    return true;
}

// A click with the real pointer on a tab's label in the ribbon's strip.
bool showRibbonTabByHand(MainWindow& window, int index)
{
    const std::optional<QPoint> at = ribbonTabPoint(window, index);
    if (!at)
        return false;
    RealInput::click(window.Ribbon(), *at);
    return waitFor([&] { return window.Ribbon()->Value() == index; });
}

class StartupCanvasWalks : public DesktopWalk
{
protected:
    void SetUp() override
    {
        DesktopWalk::SetUp();
        ASSERT_TRUE(RealInput::available()) << "the X server has no XTest extension";
    }
    // After every gesture, what the window shows is what it holds.
    ScreenTruth::Watch screenTruth;
};

// Started with a skin whose picture lies beside it, the first thing the user does is draw a
// rectangle on the canvas with the mouse: the grid shows its numbers at once, with no click into
// the grid before.
TEST_F(StartupCanvasWalks, TheFirstRectangleDrawnAfterStartUpReachesTheGrid)
{
    const QString skin = copyPublishedSkin(skinsFolder());
    // A first start: the welcome notice comes and is closed with the keyboard.
    TestFolders::writeFile(
        Folders::settingsFile(),
        QStringLiteral("[Position]\nMaximize=0\nX=0\nY=0\nW=1500\nH=900\n[Params]\n"
                       "Splitter1=560\nSplitter2=1130\n[Version]\nLang=English\nAutoUpdate=0\n"));
    answers.add(QStringLiteral("the welcome notice"), [](QWidget*) { RealInput::key(Qt::Key_Return); });
    MainWindow* w = start({skin});
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitFor(QStringLiteral("the launch document to open"),
                        [&] { return w->Document == skin && !w->Skin_Canvas()->BackGround().isNull(); }));
    ASSERT_TRUE(waitForAnswers());
    ASSERT_TRUE(waitForMainWindow(*w));
    AttrGridView& view = *w->AttrGrid();
    EXPECT_EQ(view.ActiveCell(), nullptr) << "a cell of the grid is being edited at start-up";

    PanView& canvas = *w->Skin_Canvas();
    RealInput::drag(&canvas, QPoint(120, 140), QPoint(260, 230));
    ASSERT_TRUE(waitFor(QStringLiteral("the rectangle drawn"),
                        [&] { return canvas.Selected && std::abs(canvas.Selection()->Width()) > 20; }));
    AttrGridBox& grid = w->GetAttrGrid();
    const QStringList drawn = rectangleOf(*canvas.Selection());
    EXPECT_TRUE(waitFor([&] { return rectangleRows(grid) == drawn; }))
        << "grid " << rectangleRows(grid).join(QLatin1Char(' ')).toStdString() << ", drawn "
        << drawn.join(QLatin1Char(' ')).toStdString();

    // What the screen shows, not only what the grid holds: what the window last painted over
    // the grid (read back from the screen, nothing repainted first) is the grid drawn afresh
    // with the rectangle's numbers.
    EXPECT_EQ(ScreenTruth::differences(*w, QStringLiteral("first rectangle")).toStdString(), "");
    screenshot(QStringLiteral("startup-grid-after-first-rectangle"));
    EXPECT_GT(screenTruth.checks(), 0);
}

// The whole way of a user on a skin whose elements sit relative to their panel: a rectangle
// drawn first thing reaches the grid; then a relatively placed button is selected in the text
// with the keyboard, its Action typed anew, applied and saved with Ctrl+S: the saved file
// differs from the one opened in that value only.
TEST_F(StartupCanvasWalks, AnActionChangedAppliedAndSavedIsTheFilesOnlyDifference)
{
    const QString skin = copyPublishedSkin(skinsFolder());
    // The panel's second button placed relative to the panel, as published skins place them.
    QString original = readText(skin);
    const int button = int(original.indexOf(QLatin1String("<button action=\"standalone_mode\"")));
    ASSERT_GE(button, 0);
    const QRegularExpression pos(QStringLiteral("<pos [^>]*/>"));
    const QRegularExpressionMatch found = pos.match(original, button);
    ASSERT_TRUE(found.hasMatch());
    original.replace(found.capturedStart(), found.capturedLength(),
                     QStringLiteral("<pos x=\"+60\" y=\"+15\"/>"));
    TestFolders::writeFile(skin, original);
    original = readText(skin);

    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitForMainWindow(*w));
    AttrGridBox& grid = w->GetAttrGrid();

    // First thing: a rectangle on the canvas, read back from the grid.
    PanView& canvas = *w->Skin_Canvas();
    RealInput::drag(&canvas, QPoint(100, 100), QPoint(220, 160));
    ASSERT_TRUE(waitFor(QStringLiteral("the rectangle drawn"),
                        [&] { return canvas.Selected && std::abs(canvas.Selection()->Width()) > 20; }));
    const QStringList drawn = rectangleOf(*canvas.Selection());
    EXPECT_TRUE(waitFor([&] { return rectangleRows(grid) == drawn; }))
        << "grid " << rectangleRows(grid).join(QLatin1Char(' ')).toStdString() << ", drawn "
        << drawn.join(QLatin1Char(' ')).toStdString();

    // The button's lines selected with the keyboard: a click into the text, Ctrl+Home, Down to
    // its first line, Home, Shift+Down over its lines.
    CodeEditField& editor = *w->Skin_EditField();
    RealInput::click(&editor, QPoint(editor.width() / 2, editor.height() / 2));
    ASSERT_TRUE(waitFor(QStringLiteral("the text to take the keys"),
                        [&] { return QApplication::focusWidget() == &editor; }));
    const QString text = editor.Text();
    ASSERT_TRUE(text.contains(QLatin1String("<pos x=\"+60\" y=\"+15\"/>")));
    const int first = int(text.left(text.indexOf(QLatin1String("<button action=\"standalone_mode\"")))
                              .count(QLatin1Char('\n')));
    const int end =
        int(text.indexOf(QLatin1String("</button>"), text.indexOf(QLatin1String("standalone_mode"))));
    const int last = int(text.left(end).count(QLatin1Char('\n')));
    RealInput::key(Qt::Key_Home, Qt::ControlModifier);
    for (int i = 0; i < first; ++i)
        RealInput::key(Qt::Key_Down);
    RealInput::key(Qt::Key_Home);
    for (int i = first; i <= last; ++i)
        RealInput::key(Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_TRUE(waitFor(QStringLiteral("the button to reach the grid"),
                        [&] {
                            return grid.CellValue(QStringLiteral("Parameters.Action"), false) ==
                                   QLatin1String("standalone_mode");
                        }))
        << "selected: " << editor.SelText().toStdString();

    // Its Action typed anew into the grid's cell.
    AttrGridView& view = *w->AttrGrid();
    const int actionRow = rowOf(grid, QStringLiteral("Parameters.Action"));
    ASSERT_GE(actionRow, 0);
    view.setScrollPosition(std::max(0, actionRow - 2));
    RealInput::click(view.viewport(), view.cellRect(actionRow, 1).topLeft() + QPoint(6, 6));
    ASSERT_TRUE(waitFor(QStringLiteral("the Action cell to open for typing"),
                        [&] { return view.ActiveCell() != nullptr; }));
    RealInput::key(Qt::Key_A, Qt::ControlModifier);
    RealInput::type(QStringLiteral("sync_mode"));
    // Suggestions offered meanwhile are closed; Return ends the typing.
    ASSERT_TRUE(DesktopProgram::closeGridSuggestions(*w));
    if (view.ActiveCell())
        RealInput::key(Qt::Key_Return);
    ASSERT_TRUE(waitFor(QStringLiteral("the new action in the grid"),
                        [&] {
                            return !view.ActiveCell() && grid.CellValue(QStringLiteral("Parameters.Action"),
                                                                        false) == QLatin1String("sync_mode");
                        }))
        << "grid: " << grid.CellValue(QStringLiteral("Parameters.Action"), false).toStdString();
    // Let the canvas follow the grid as it does after a grid edit.
    settle(600);

    ASSERT_TRUE(showRibbonTabByHand(*w, 1));
    ASSERT_TRUE(clickRibbonButtonByHand(*w, QStringLiteral("Skin Elements"), QStringLiteral("Apply")));
    ASSERT_TRUE(waitFor(QStringLiteral("the action applied to the text"),
                        [&] { return editor.Text().contains(QLatin1String("action=\"sync_mode\"")); }));
    EXPECT_EQ(ScreenTruth::differences(*w, QStringLiteral("applied")).toStdString(), "");
    screenshot(QStringLiteral("startup-grid-after-apply"));

    RealInput::click(&editor, QPoint(editor.width() / 2, editor.height() / 2));
    RealInput::key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(waitFor(QStringLiteral("the skin to be saved"),
                        [&] { return readText(skin).contains(QLatin1String("sync_mode")); }));
    ASSERT_TRUE(waitForMainWindow(*w));

    // What a save itself writes (its signature line, "&amp;" for a bare "&") is read back as
    // the program reads a skin; past that, the action is the only difference.
    QString changed = original;
    changed.replace(QLatin1String("<button action=\"standalone_mode\""),
                    QLatin1String("<button action=\"sync_mode\""));
    const QString expected = asTheProgramReads(changed);
    const QString saved = asTheProgramReads(readText(skin));
    if (saved != expected) {
        // The lines that differ, for the report.
        const QStringList a = expected.split(QLatin1Char('\n'));
        const QStringList b = saved.split(QLatin1Char('\n'));
        for (int i = 0; i < std::max(a.size(), b.size()); ++i)
            if (a.value(i) != b.value(i))
                std::cout << "  line " << i + 1 << ": expected " << a.value(i).toStdString()
                          << "\n           saved    " << b.value(i).toStdString() << "\n";
    }
    EXPECT_TRUE(saved == expected) << "the saved file differs in more than the action";
    expectAnswering(*w);
}

} // namespace

namespace {

// Keys on the canvas as a user presses them: Copy and Cut with nothing selected in the text
// leave the keyboard on the canvas, so the Delete and Backspace after them change no byte of
// the text; Shift+arrows move the rectangle to the picture's right and bottom edges and no
// further.
TEST_F(StartupCanvasWalks, KeysOnTheCanvasEditNothingAndKeepTheRectangleOnThePicture)
{
    const QString skin = copyPublishedSkin(skinsFolder());
    // A small picture, so the rectangle reaches its edges in a few presses.
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(QColor(40, 44, 52));
    ASSERT_TRUE(picture.save(skinsFolder() + QStringLiteral("/club.png")));
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitForMainWindow(*w));
    CodeEditField& editor = *w->Skin_EditField();
    const QString text = editor.Text();
    const bool couldUndo = editor.CanUndo();

    PanView& canvas = *w->Skin_Canvas();
    RealInput::drag(&canvas, QPoint(40, 40), QPoint(140, 90));
    ASSERT_TRUE(waitFor(QStringLiteral("the rectangle drawn"),
                        [&] { return canvas.Selected && std::abs(canvas.Selection()->Width()) > 20; }));
    ASSERT_EQ(QApplication::focusWidget(), &canvas);
    for (const Qt::Key command : {Qt::Key_C, Qt::Key_X}) {
        RealInput::key(command, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget(), &canvas) << "Ctrl+" << char(command);
        RealInput::key(Qt::Key_Delete);
        RealInput::key(Qt::Key_Backspace);
    }
    EXPECT_TRUE(editor.Text() == text) << "the text changed";
    EXPECT_EQ(editor.CanUndo(), couldUndo) << "an undo step was added";

    const int width = std::abs(canvas.Selection()->Width());
    const int height = std::abs(canvas.Selection()->Height());
    for (int i = 0; i < 30; ++i)
        RealInput::key(Qt::Key_Right, Qt::ShiftModifier);
    for (int i = 0; i < 25; ++i)
        RealInput::key(Qt::Key_Down, Qt::ShiftModifier);
    const PictureSelection& moved = *canvas.Selection();
    EXPECT_EQ(moved.RealX() + width, 400) << "the rectangle's right edge is the picture's";
    EXPECT_EQ(moved.RealY() + height, 300) << "the rectangle's bottom edge is the picture's";
    EXPECT_EQ(std::abs(moved.Width()), width);
    EXPECT_EQ(std::abs(moved.Height()), height);
    AttrGridBox& grid = w->GetAttrGrid();
    EXPECT_TRUE(waitFor([&] { return rectangleRows(grid) == rectangleOf(moved); }))
        << "grid " << rectangleRows(grid).join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(ScreenTruth::differences(*w, QStringLiteral("moved to the corner")).toStdString(), "");
    screenshot(QStringLiteral("canvas-keys-rectangle-at-the-corner"));
    EXPECT_TRUE(editor.Text() == text) << "the text changed";
    expectAnswering(*w);
}

} // namespace
