// Walks with the real pointer and keyboard: a rectangle drawn on the canvas at 75 % holds the
// picture pixels it covers, as the status strip and the grid say; Check for Errors selects the
// line of its first finding while its list is shown and after OK.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "RealInput.h"
#include "ScreenTruth.h"
#include "skin/Module1.h"

#include "canvas/PanView.h"
#include "controls/InfoStrip.h"
#include "editor/CodeEditField.h"
#include "grid/AttrGridBox.h"
#include "main_window/MainWindow.h"
#include "platform/Folders.h"
#include "ribbon/CommandBand.h"
#include "skin/PictureSelection.h"
#include "skin/XMLErrors.h"
#include "support/CoveredPixels.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>

using namespace DesktopProgram;

namespace {

// Both walks start the program on a skin copied for them, act through the ribbon and real input,
// and then wait for what the program shows, since input is handled only while waitFor runs the
// event loop. The first compares each drawn rectangle with the pixels coveredPixels computes for
// the same drag; the second compares the editor's selection with the line named by
// XMLErrors::Check.
class ChecksAndDrawingWalks : public DesktopWalk
{
protected:
    // GoogleTest builds a new fixture for each test, so the watch is there before SetUp and lasts
    // until after TearDown.
    ScreenTruth::Watch screenTruth;
};

} // namespace

TEST_F(ChecksAndDrawingWalks, ARectangleDrawnAt75PercentHoldsThePixelsItCovers)
{
    // At 75 % a picture of 1600 x 1000 takes 1200 x 750 control pixels, which leaves room for the
    // drags below; the farthest reaches x 301 and y 250.
    const QString skin = copySkinWithPicture(Folders::documents() + QStringLiteral("/skins"),
                                             QStringLiteral("main_window/edited_elements.xml"),
                                             QStringLiteral("drawn"), QSize(1600, 1000));
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    PanView& canvas = *w->Skin_Canvas();
    AttrGridBox& grid = w->GetAttrGrid();

    // A new button's grid, which the drawn rectangle fills.
    ASSERT_TRUE(showRibbonTab(*w, 1));
    // The button is looked up on the shown tab only, so the tab has to be switched first.
    ASSERT_TRUE(clickRibbonButton(*w, QStringLiteral("Skin Elements"), QStringLiteral("Button")));
    ASSERT_TRUE(waitFor(QStringLiteral("the button's grid"), [&] {
        return grid.CellValue(QStringLiteral("Type.Type"), false)
                   .compare(QLatin1String("button"), Qt::CaseInsensitive) == 0;
    }));

    // The canvas takes the keyboard with a click; "-" and "+" step the zoom until it shows 75 %,
    // one of the usual steps (the wide ones lack it).
    Module1::setUseWideZoom(false);
    // ZoomValues holds factors while Zoom() gives a percentage. An exact comparison works here
    // because 0.75 has an exact binary form.
    ASSERT_NE(std::find(canvas.ZoomValues.begin(), canvas.ZoomValues.end(), 0.75f), canvas.ZoomValues.end());
    RealInput::click(&canvas, QPoint(40, 40));
    // Typed keys go to whatever holds the keyboard, so none is sent before the canvas has it.
    ASSERT_TRUE(waitFor(QStringLiteral("the canvas with the keyboard"), [&] { return canvas.hasFocus(); }));
    // Sixteen steps at most, so a zoom that jumps past 75 back and forth ends in the assertion
    // below and not in an endless loop.
    for (int guard = 0; guard < 16 && canvas.Zoom() != 75; ++guard) {
        const int zoom = canvas.Zoom();
        RealInput::type(zoom > 75 ? QStringLiteral("-") : QStringLiteral("+"));
        // The next key's direction depends on the zoom just reached; without this wait a stale
        // value could send one step too many.
        ASSERT_TRUE(waitFor(QStringLiteral("the zoom stepped"), [&] { return canvas.Zoom() != zoom; }));
    }
    ASSERT_EQ(canvas.Zoom(), 75);
    settle(300);

    // The third drag runs leftwards and upwards, so its ends reach coveredPixels in descending
    // order; the fourth is only two control pixels wide, from 57 to 58.
    const struct
    {
        QPoint from;
        QPoint to;
    } drawings[] = {
        {{100, 100}, {174, 174}}, {{203, 121}, {266, 190}}, {{301, 250}, {240, 199}}, {{57, 61}, {58, 140}}};
    for (const auto& d : drawings) {
        // Mouse points are relative to the visible canvas, so the scroll offset is added to get
        // the place in the zoomed picture. It is read before the drag, as the expected pixels
        // belong to that position.
        const int sx = canvas.scrollDeltaX();
        const int sy = canvas.scrollDeltaY();
        RealInput::drag(&canvas, d.from, d.to, 6);
        const auto [x1, x2] = coveredPixels(d.from.x() + sx, d.to.x() + sx, 75);
        const auto [y1, y2] = coveredPixels(d.from.y() + sy, d.to.y() + sy, 75);
        const PictureSelection expected(x1, y1, x2, y2, false, QColor());
        EXPECT_TRUE(waitFor(QStringLiteral("the rectangle drawn"),
                            [&] {
                                const PictureSelection& s = *canvas.Selection();
                                return canvas.Selected && s.X1 == x1 && s.Y1 == y1 && s.X2 == x2 &&
                                       s.Y2 == y2;
                            }))
            << canvas.Selection()->SelectionText().toStdString() << " for "
            << expected.SelectionText().toStdString();
        // The expected columns were computed with sx, so they mean nothing if the drag scrolled
        // the canvas sideways.
        ASSERT_EQ(canvas.scrollDeltaX(), sx);
        EXPECT_TRUE(waitFor(QStringLiteral("the size in the status strip and the grid"),
                            [&] {
                                // Both ends belong to the rectangle, hence the + 1: columns 10 to
                                // 109 make a width of 100.
                                return w->macBar()->PartText(3) == expected.SelectionText() &&
                                       grid.CellValue(QStringLiteral("Position.Width"), false) ==
                                           QString::number(x2 - x1 + 1) &&
                                       grid.CellValue(QStringLiteral("Position.Height"), false) ==
                                           QString::number(y2 - y1 + 1);
                            }))
            << w->macBar()->PartText(3).toStdString() << " W "
            << grid.CellValue(QStringLiteral("Position.Width"), false).toStdString();
    }
    // 75 control pixels at 75 % are 100 picture pixels.
    RealInput::drag(&canvas, QPoint(120, 90), QPoint(194, 164), 6);
    // The expected size is a literal here, so this check does not lean on coveredPixels: 120 to
    // 194 is 75 control pixels, and 75 / 0.75 = 100.
    EXPECT_TRUE(waitFor(QStringLiteral("a rectangle of 100 x 100"), [&] {
        return grid.CellValue(QStringLiteral("Position.Width"), false) == QLatin1String("100") &&
               grid.CellValue(QStringLiteral("Position.Height"), false) == QLatin1String("100");
    }));
    screenshot(QStringLiteral("drawn-at-75"));
}

TEST_F(ChecksAndDrawingWalks, CheckForErrorsSelectsTheFirstFindingsLine)
{
    const QString skin = copySkinWithPicture(Folders::documents() + QStringLiteral("/skins"),
                                             QStringLiteral("skin/findings_on_four_lines.xml"),
                                             QStringLiteral("checked"), QSize(1600, 1000));
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    CodeEditField& editor = *w->Skin_EditField();
    const QString text = editor.Text();
    // The check runs on the editor's own text, so its line numbers fit the offsets computed below.
    const QStringList findings = XMLErrors::Check(text);
    ASSERT_GE(findings.size(), 4);
    ASSERT_TRUE(findings.first().endsWith(QLatin1String("on line 5"))) << findings.join('\n').toStdString();
    const QStringList lines = text.split(QLatin1Char('\n'));
    // The joined text lacks the line feed that ends line four, hence the + 1. With lines of 10,
    // 20, 5 and 8 characters the join is 43 + 3 = 46 long, and line five starts at 47.
    const int lineStart = int(lines.mid(0, 4).join(QLatin1Char('\n')).size()) + 1;
    const auto lineFiveSelected = [&] {
        // The selection covers the line without its line feed, and CaretLine counts from 0.
        return editor.SelStart() == lineStart && editor.SelLength() == lines.at(4).size() &&
               editor.CaretLine() == 4;
    };

    // The caret at the text's start, with a click.
    RealInput::click(&editor, pointAtCharacter(editor, 0));
    // With nothing selected at the start, a selection of line five later can only come from the
    // steps that follow.
    ASSERT_TRUE(waitFor(QStringLiteral("the caret at the start"),
                        [&] { return editor.SelStart() == 0 && editor.SelLength() == 0; }));

    QString shown;
    bool selectedWhileShown = false;
    // The answer is registered before the click, so it is ready when the dialog opens. It stores
    // what it sees in the locals above, and the expectations read them once the dialog has gone.
    answers.add(QStringLiteral("the list of findings"), [&](QWidget* dialog) {
        shown = ModalAnswers::describe(dialog);
        selectedWhileShown = lineFiveSelected();
        screenshot(QStringLiteral("check-for-errors-list"));
        // Return goes last: the description and the selection must be taken while the list still
        // shows.
        RealInput::key(Qt::Key_Return);
    });
    ASSERT_TRUE(showRibbonTab(*w, 2));
    ASSERT_TRUE(clickRibbonButton(*w, QStringLiteral("XML Options"), QStringLiteral("Errors")));
    ASSERT_TRUE(waitForAnswers());
    ASSERT_TRUE(waitForMainWindow(*w));
    EXPECT_TRUE(shown.contains(findings.first())) << shown.toStdString();
    EXPECT_TRUE(selectedWhileShown);
    // Checked a second time because closing the dialog hands the keyboard back to the main window,
    // which must not move the selection.
    EXPECT_TRUE(lineFiveSelected()) << editor.SelStart() << " " << editor.SelLength();
    settle(300);
    EXPECT_EQ(ScreenTruth::differences(*w, QStringLiteral("after OK")).toStdString(), "");
    // The check may move the caret and the selection, but the text has to stay as it was.
    EXPECT_EQ(editor.Text(), text);
    screenshot(QStringLiteral("check-for-errors-after-ok"));
}
