// Walks with the X server's own pointer and keyboard where the program changes the text itself:
// a state placed from the canvas menu and an Apply undone and redone. After each, the grid's
// rows, the canvas rectangle and the status strip show the element as the text holds it, and
// what the window last painted is what it holds (ScreenTruth).

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "RealInput.h"
#include "ScreenTruth.h"

#include "canvas/PanView.h"
#include "controls/InfoStrip.h"
#include "editor/CodeEditField.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridView.h"
#include "language/Language.h"
#include "main_window/MainWindow.h"
#include "platform/Folders.h"
#include "skin/PictureSelection.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include <cstdlib>
#include <functional>

using namespace DesktopProgram;

namespace {

QString copyFollowingSkin()
{
    return copySkinWithPicture(Folders::documents() + QStringLiteral("/skins"),
                               QStringLiteral("main_window/grid_follows_text.xml"), QStringLiteral("follows"),
                               QSize(1600, 1000));
}

// The canvas rectangle as "X Y width height".
QString rectangleOf(PanView& canvas)
{
    if (!canvas.Selected)
        return QStringLiteral("none");
    const PictureSelection& shown = *canvas.Selection();
    return QStringLiteral("%1 %2 %3 %4")
        .arg(shown.RealX())
        .arg(shown.RealY())
        .arg(std::abs(shown.Width()))
        .arg(std::abs(shown.Height()));
}

class EditedElementFollowsTextWalks : public DesktopWalk
{
protected:
    void SetUp() override
    {
        DesktopWalk::SetUp();
        ASSERT_TRUE(RealInput::available()) << "the X server has no XTest extension";
    }

    // The value typed into a grid row's cell by hand and committed with Return.
    void typeIntoRow(MainWindow& w, const QString& row, const QString& value)
    {
        AttrGridView& view = *w.AttrGrid();
        const int at = rowOf(w.GetAttrGrid(), row);
        ASSERT_GE(at, 0) << row.toStdString();
        const QRect cell = view.cellRect(at, 1);
        ASSERT_TRUE(view.viewport()->rect().contains(cell.center())) << row.toStdString();
        RealInput::click(view.viewport(), cell.center());
        ASSERT_TRUE(
            waitFor(QStringLiteral("the cell's editor"), [&] { return view.ActiveCell() != nullptr; }));
        RealInput::key(Qt::Key_A, Qt::ControlModifier);
        RealInput::type(value);
        RealInput::key(Qt::Key_Return);
        ASSERT_TRUE(waitFor(QStringLiteral("the value in the row"),
                            [&] { return w.GetAttrGrid().CellValue(row, false) == value; }));
    }

    ScreenTruth::Watch screenTruth;
};

} // namespace

// A whole button selected, a rectangle drawn, Replace "over" chosen from the canvas menu: the
// text gets the state's place, and the grid shows the button's own place in its position rows
// and the state's in Over X and Over Y; the rectangle and the status strip go back to the
// button's place, and Apply is not refused.
TEST_F(EditedElementFollowsTextWalks, AStatePlacedFromTheCanvasMenuShowsTheElementAsTheTextHoldsIt)
{
    const QString skin = copyFollowingSkin();
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    PanView& canvas = *w->Skin_Canvas();
    AttrGridBox& grid = w->GetAttrGrid();
    CodeEditField& editor = *w->Skin_EditField();

    ASSERT_NO_FATAL_FAILURE(selectLinesByKeys(editor, QStringLiteral("<button action=\"play_pause\""), 6));
    RealInput::gestureDone(QStringLiteral("the button's six lines"));
    ASSERT_TRUE(waitFor(QStringLiteral("the button in the grid"), [&] {
        return grid.CellValue(QStringLiteral("Action"), false) == QLatin1String("play_pause") &&
               grid.CellValue(QStringLiteral("Definitions.Over"), false) == QLatin1String("True");
    }));
    settle(300);

    RealInput::drag(&canvas, QPoint(300, 200), QPoint(360, 240));
    ASSERT_TRUE(waitFor(QStringLiteral("the rectangle drawn"),
                        [&] { return canvas.Selected && std::abs(canvas.Selection()->Width()) > 20; }));
    const PictureSelection drawn = *canvas.Selection();
    const QString over = QStringLiteral("<over x=\"%1\" y=\"%2\"/>").arg(drawn.RealX()).arg(drawn.RealY());
    settle(300);

    answers.add(QStringLiteral("the canvas menu"),
                ModalAnswers::chooseMenuEntry(Language::Lng(QStringLiteral("Replace")) +
                                              QStringLiteral(" \"over\"")));
    RealInput::clicks(&canvas, QPoint(330, 220), 1, Qt::RightButton);
    ASSERT_TRUE(waitForAnswers());
    ASSERT_TRUE(waitFor(QStringLiteral("the state's place in the text"), [&] {
        return editor.Text().contains(over);
    })) << over.toStdString();
    RealInput::gestureDone(QStringLiteral("Replace \"over\""));

    EXPECT_TRUE(
        waitFor(QStringLiteral("the button's own rows and the state's"),
                [&] {
                    return grid.CellValue(QStringLiteral("Position.X"), false) == QLatin1String("20") &&
                           grid.CellValue(QStringLiteral("Position.Y"), false) == QLatin1String("+15") &&
                           grid.CellValue(QStringLiteral("Definitions.Over X"), false) ==
                               QString::number(drawn.RealX()) &&
                           grid.CellValue(QStringLiteral("Definitions.Over Y"), false) ==
                               QString::number(drawn.RealY());
                }))
        << "X " << grid.CellValue(QStringLiteral("Position.X"), false).toStdString() << ", Y "
        << grid.CellValue(QStringLiteral("Position.Y"), false).toStdString() << ", Over X "
        << grid.CellValue(QStringLiteral("Definitions.Over X"), false).toStdString();
    EXPECT_TRUE(waitFor(QStringLiteral("the button's rectangle"), [&] {
        return rectangleOf(canvas) == QLatin1String("20 15 97 50");
    })) << rectangleOf(canvas).toStdString();
    EXPECT_EQ(w->macBar()->PartText(3), canvas.Selection()->SelectionText());
    EXPECT_EQ(ScreenTruth::differences(*w, QStringLiteral("after Replace over")).toStdString(), "");
    screenshot(QStringLiteral("follows-state-placed"));

    // Apply takes the element as it stands: nothing is refused, nothing changes.
    const QString placed = editor.Text();
    ASSERT_TRUE(showRibbonTab(*w, 1));
    ASSERT_TRUE(clickRibbonButton(*w, QStringLiteral("Skin Elements"), QStringLiteral("Apply")));
    settle(300);
    EXPECT_NE(w->macBar()->PartText(1), Language::Lng(QStringLiteral("ApplyNeedsOneElement")));
    EXPECT_EQ(editor.Text().toStdString(), placed.toStdString());
    EXPECT_GT(screenTruth.checks(), 4);
}

// An X typed into the grid and applied, then Ctrl+Z and Ctrl+Y: the grid, the rectangle and the
// status strip follow the text back and forth.
TEST_F(EditedElementFollowsTextWalks, UndoAndRedoOfAnApplyAreFollowedByTheGridAndTheCanvas)
{
    const QString skin = copyFollowingSkin();
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    PanView& canvas = *w->Skin_Canvas();
    AttrGridBox& grid = w->GetAttrGrid();
    CodeEditField& editor = *w->Skin_EditField();
    const QString original = editor.Text();

    ASSERT_NO_FATAL_FAILURE(selectLinesByKeys(editor, QStringLiteral("<button action=\"sync\""), 5));
    RealInput::gestureDone(QStringLiteral("the button's five lines"));
    ASSERT_TRUE(waitFor(QStringLiteral("the button's rectangle"), [&] {
        return rectangleOf(canvas) == QLatin1String("280 720 60 20");
    })) << rectangleOf(canvas).toStdString();
    settle(300);

    ASSERT_NO_FATAL_FAILURE(typeIntoRow(*w, QStringLiteral("Position.X"), QStringLiteral("285")));
    ASSERT_TRUE(showRibbonTab(*w, 1));
    ASSERT_TRUE(clickRibbonButton(*w, QStringLiteral("Skin Elements"), QStringLiteral("Apply")));
    QString applied = original;
    applied.replace(QStringLiteral("<pos x=\"280\" y=\"720\"/>"),
                    QStringLiteral("<pos x=\"285\" y=\"720\"/>"));
    ASSERT_TRUE(waitFor(QStringLiteral("the place applied"), [&] { return editor.Text() == applied; }));
    settle(300);

    const struct
    {
        const char* step;
        Qt::Key key;
        const QString* text;
        const char* x;
        const char* rectangle;
    } steps[] = {
        {"Ctrl+Z", Qt::Key_Z, &original, "280", "280 720 60 20"},
        {"Ctrl+Y", Qt::Key_Y, &applied, "285", "285 720 60 20"},
        {"Ctrl+Z again", Qt::Key_Z, &original, "280", "280 720 60 20"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        // The keys go to the text, as after a click into it; the selection stays the button's.
        editor.setFocus();
        ASSERT_TRUE(waitFor([&] { return editor.hasFocus(); }));
        RealInput::key(s.key, Qt::ControlModifier);
        ASSERT_TRUE(waitFor(QStringLiteral("the text replayed"), [&] { return editor.Text() == *s.text; }));
        EXPECT_TRUE(waitFor(QStringLiteral("the grid and the rectangle to follow"),
                            [&] {
                                return grid.CellValue(QStringLiteral("Position.X"), false) ==
                                           QLatin1String(s.x) &&
                                       rectangleOf(canvas) == QLatin1String(s.rectangle);
                            }))
            << "X " << grid.CellValue(QStringLiteral("Position.X"), false).toStdString() << ", rectangle "
            << rectangleOf(canvas).toStdString();
        EXPECT_EQ(grid.CellValue(QStringLiteral("Action"), false), QStringLiteral("sync"));
        EXPECT_EQ(w->macBar()->PartText(3), canvas.Selection()->SelectionText());
        EXPECT_EQ(ScreenTruth::differences(*w, QLatin1String(s.step)).toStdString(), "");
    }
    screenshot(QStringLiteral("follows-undo-redo"));
    EXPECT_GT(screenTruth.checks(), 6);
    expectAnswering(*w);
}

// A whole button selected with real keys shows its rectangle; the selection stretched one line
// further with Shift+Down, or a drag of the mouse over other lines, is no element: the grid
// empties and the canvas shows no rectangle either, so the Slider key on the Skin Elements tab
// lays the slider's own rectangle and grid instead of being refused.
TEST_F(EditedElementFollowsTextWalks, TheRectangleGoesWhenTheSelectionIsNoLongerTheElement)
{
    const QString skin = copyFollowingSkin();
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    PanView& canvas = *w->Skin_Canvas();
    AttrGridBox& grid = w->GetAttrGrid();
    CodeEditField& editor = *w->Skin_EditField();
    const QString original = editor.Text();
    const int textzone = int(original.indexOf(QStringLiteral("<textzone")));

    const struct
    {
        const char* leave;
        std::function<void()> gesture;
    } ways[] = {
        {"Shift+Down", [] { RealInput::key(Qt::Key_Down, Qt::ShiftModifier); }},
        {"a drag over other lines",
         [&] {
             RealInput::drag(&editor, pointAtCharacter(editor, textzone),
                             pointAtCharacter(editor, textzone + 60));
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.leave);
        ASSERT_NO_FATAL_FAILURE(selectLinesByKeys(editor, QStringLiteral("<button action=\"sync\""), 5));
        ASSERT_TRUE(waitFor(QStringLiteral("the button's rectangle"), [&] {
            return rectangleOf(canvas) == QLatin1String("280 720 60 20") &&
                   grid.CellValue(QStringLiteral("Action"), false) == QLatin1String("sync");
        })) << rectangleOf(canvas).toStdString();
        settle(300);

        way.gesture();
        RealInput::gestureDone(QLatin1String(way.leave));
        ASSERT_TRUE(waitFor(QStringLiteral("the grid and the canvas emptied"), [&] {
            return grid.CellValue(QStringLiteral("Action"), false).isEmpty() && !canvas.Selected;
        })) << rectangleOf(canvas).toStdString();
        settle(300);
        EXPECT_EQ(ScreenTruth::differences(*w, QStringLiteral("the selection left the button")).toStdString(),
                  "");
        screenshot(QStringLiteral("follows-selection-left"));

        ASSERT_TRUE(showRibbonTab(*w, 1));
        ASSERT_TRUE(clickRibbonButton(*w, QStringLiteral("Skin Elements"), QStringLiteral("Slider")));
        EXPECT_TRUE(waitFor(QStringLiteral("the slider's rectangle and rows"), [&] {
            return canvas.Selected && std::abs(canvas.Selection()->Width()) == 65 &&
                   std::abs(canvas.Selection()->Height()) == 20 &&
                   grid.CellValue(QStringLiteral("Type.Type"), false)
                           .compare(QLatin1String("slider"), Qt::CaseInsensitive) == 0;
        })) << rectangleOf(canvas).toStdString();
        settle(300);
        EXPECT_EQ(ScreenTruth::differences(*w, QStringLiteral("the slider laid")).toStdString(), "");
        EXPECT_EQ(editor.Text().toStdString(), original.toStdString());
    }
    EXPECT_GT(screenTruth.checks(), 4);
    expectAnswering(*w);
}
