// Walks through the grid's Type list and the places an element is selected from, with real
// input: letters typed into the Type list, and an element found by the element finder shown
// whole in the editor; a click on another row while the Action row is typed in or its list is
// open.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "KeyAsWindowShows.h"
#include "ModalAnswers.h"
#include "RealInput.h"
#include "ScreenGrab.h"
#include "ScreenTruth.h"
#include "WindowManager.h"

#include "canvas/PanView.h"
#include "editor/CodeEditField.h"
#include "editor/LineManager.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridSuggestion.h"
#include "grid/AttrGridView.h"
#include "main_window/MainWindow.h"
#include "skin/PictureSelection.h"
#include "support/LinesShown.h"
#include "support/ModalGuard.h"
#include "support/TestFolders.h"
#include "tools/AutoCompleteSuggestion.h"
#include "tools/FindElement_Window.h"
#include "tools/Window1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace DesktopProgram;

namespace {

class GridChoosersWalks : public DesktopWalk
{
protected:
    // The lines of an element selected with Shift+Down from its first line, and its grid.
    static bool selectElementLines(MainWindow& w, const QString& first, int lines, const QString& type)
    {
        selectLinesByKeys(*w.Skin_EditField(), first, lines);
        return waitFor(QStringLiteral("the ") + type + QStringLiteral(" in the grid"), [&] {
            return w.GetAttrGrid()
                       .CellValue(QStringLiteral("Type.Type"), false)
                       .compare(type, Qt::CaseInsensitive) == 0;
        });
    }

    // The element finder opened from the ribbon, its X, Y, W and H typed into its fields.
    static void openFinder(MainWindow& w, const QStringList& values)
    {
        ASSERT_TRUE(showRibbonTab(w, 0));
        ASSERT_TRUE(clickRibbonButton(w, QStringLiteral("Selection"), QStringLiteral("FindElement")));
        ASSERT_TRUE(waitFor(QStringLiteral("the element finder"), [] {
            return FindElement_Window::Existing() && FindElement_Window::Existing()->isVisible();
        }));
        FindElement_Window& finder = *FindElement_Window::Existing();
        const QList<QLineEdit*> fields{finder.Text_X(), finder.Text_Y(), finder.Text_W(), finder.Text_H()};
        for (int i = 0; i < fields.size(); ++i) {
            QLineEdit* field = fields.at(i);
            RealInput::click(field, field->rect().center());
            ASSERT_TRUE(waitFor(QStringLiteral("a field of the finder"), [&] { return field->hasFocus(); }));
            RealInput::key(Qt::Key_A, Qt::ControlModifier);
            RealInput::type(values.value(i));
        }
    }

    // The published skin with its pitch slider selected and in the grid.
    MainWindow* startWithPitchSlider()
    {
        MainWindow* w = startWithSkin(copyPublishedSkin(documents(QStringLiteral("skins"))));
        if (!w ||
            !selectElementLines(*w, QStringLiteral("<slider action=\"pitch\""), 7, QStringLiteral("Slider")))
            return nullptr;
        return w;
    }

    // The canvas rectangle and the grid's place rows say the same.
    static QString placeDisagreement(MainWindow& w)
    {
        AttrGridBox& grid = w.GetAttrGrid();
        const PictureSelection& shown = *w.Skin_Canvas()->Selection();
        const QStringList canvas{QString::number(shown.RealX()), QString::number(shown.RealY()),
                                 QString::number(std::abs(shown.Width())),
                                 QString::number(std::abs(shown.Height()))};
        const QStringList rows{grid.CellValue(QStringLiteral("Position.X"), true),
                               grid.CellValue(QStringLiteral("Position.Y"), true),
                               grid.CellValue(QStringLiteral("Position.Width"), true),
                               grid.CellValue(QStringLiteral("Position.Height"), true)};
        if (canvas == rows)
            return QString();
        return QStringLiteral("canvas %1, grid %2")
            .arg(canvas.join(QLatin1Char(' ')), rows.join(QLatin1Char(' ')));
    }
};

} // namespace

// "Slider" typed into a button's open Type list: the letters search by prefix as in Qt's own
// list, nothing is chosen while typing, Return chooses the highlighted type, and the grid and
// the canvas then agree on the element's place.
TEST_F(GridChoosersWalks, TypingInTheTypeListSearchesByPrefixAndReturnChooses)
{
    MainWindow* w = startWithSkin(copyPublishedSkin(documents(QStringLiteral("skins"))));
    ASSERT_TRUE(w);
    const ScreenTruth::Watch screenTruth;
    ASSERT_TRUE(selectElementLines(*w, QStringLiteral("<button action=\"standalone_mode\""), 7,
                                   QStringLiteral("Button")));
    AttrGridBox& grid = w->GetAttrGrid();
    // A list's search takes letters typed within the keyboard input interval as one word, as
    // the program's list and Qt's reference list both do; a busy machine can hold two of the
    // walk's letters apart longer than the usual 400 ms, so the walk gives them all the time
    // it may need, and the search is still the same for both.
    const int inputInterval = QApplication::keyboardInputInterval();
    QApplication::setKeyboardInputInterval(60000);
    const auto restoreInterval =
        qScopeGuard([inputInterval] { QApplication::setKeyboardInputInterval(inputInterval); });

    // Slider, then Logo, whose ratio must not reshape the rectangle behind the grid's back.
    for (const QString& typed : {QStringLiteral("Slider"), QStringLiteral("Lo")}) {
        SCOPED_TRACE(typed.toStdString());
        const QString before = grid.CellValue(QStringLiteral("Type.Type"), false);
        QString highlighted;
        QString expected;
        bool openWhileTyping = false;
        QString typeWhileTyping;
        answers.add(QStringLiteral("the Type list"), [&](QWidget* popup) {
            auto* menu = qobject_cast<QMenu*>(popup);
            if (!menu) {
                ADD_FAILURE() << "no menu: " << ModalAnswers::describe(popup).toStdString();
                QTest::keyClick(popup, Qt::Key_Escape);
                return;
            }
            // Qt's own list of the same captions given the same letters is the reference.
            QListWidget reference;
            for (const QAction* action : menu->actions())
                reference.addItem(action->text().remove(QLatin1Char('&')));
            QTest::keyClicks(&reference, typed);
            expected = reference.currentItem() ? reference.currentItem()->text() : QString();
            RealInput::type(typed);
            openWhileTyping = QApplication::activePopupWidget() == menu && menu->isVisible();
            typeWhileTyping = grid.CellValue(QStringLiteral("Type.Type"), false);
            if (!openWhileTyping)
                return;
            highlighted =
                menu->activeAction() ? menu->activeAction()->text().remove(QLatin1Char('&')) : QString();
            RealInput::key(Qt::Key_Return);
        });
        ASSERT_TRUE(clickGridCell(*w, QStringLiteral("Type.Type")));
        ASSERT_TRUE(waitFor(QStringLiteral("the Type list answered"),
                            [&] { return answers.pending() == 0 && !QApplication::activePopupWidget(); }));
        ASSERT_TRUE(waitForMainWindow(*w));
        EXPECT_EQ(expected, typed == QLatin1String("Lo") ? QStringLiteral("Logo") : typed);
        EXPECT_TRUE(openWhileTyping) << "the list closed while typing";
        EXPECT_EQ(typeWhileTyping, before) << "chosen while typing";
        EXPECT_EQ(highlighted, expected);
        EXPECT_TRUE(waitFor(QStringLiteral("the chosen type's grid"), [&] {
            return grid.CellValue(QStringLiteral("Type.Type"), false)
                       .compare(expected, Qt::CaseInsensitive) == 0;
        }));
        settle();
        EXPECT_EQ(placeDisagreement(*w).toStdString(), "");
        screenshot(QStringLiteral("type-list-typed-") + typed);
    }
    expectAnswering(*w);
}

// The element finder finds an element above the part of the text the editor shows: the element
// shows whole, not cut at the editor's edge.
TEST_F(GridChoosersWalks, AnElementFoundByTheFinderShowsWholeInTheEditor)
{
    MainWindow* w = startWithSkin(copyPublishedSkin(documents(QStringLiteral("skins"))));
    ASSERT_TRUE(w);
    const ScreenTruth::Watch screenTruth;
    CodeEditField& editor = *w->Skin_EditField();
    const QString text = editor.Text();
    const int start = int(text.indexOf(QStringLiteral("<button action=\"[ACTION]\"")));
    const int first = editor.LineNumAtCharPos(start);
    const int last = editor.LineNumAtCharPos(int(text.indexOf(QStringLiteral("</button>"), start)));
    // The caret at the text's start, the view scrolled to the text's end with the scroll bar.
    RealInput::click(&editor, pointAtCharacter(editor, 0));
    ASSERT_TRUE(waitFor(QStringLiteral("the caret at the start"), [&] { return editor.SelStart() == 0; }));
    QScrollBar& bar = *w->verticalSB();
    for (int i = 0; i < 6 && bar.value() < bar.maximum(); ++i)
        RealInput::click(&bar, QPoint(bar.width() / 2, bar.height() - 30));
    ASSERT_TRUE(
        waitFor(QStringLiteral("the view at the end"), [&] { return editor.ScrollPosition() > last; }));

    ASSERT_NO_FATAL_FAILURE(openFinder(
        *w, {QStringLiteral("15"), QStringLiteral("25"), QStringLiteral("1"), QStringLiteral("1")}));
    FindElement_Window& finder = *FindElement_Window::Existing();
    QPushButton* find = finder.PushButton1();
    RealInput::click(find, find->rect().center());
    ASSERT_TRUE(waitFor(QStringLiteral("the button selected"), [&] {
        return editor.SelLength() > 0 && editor.LineNumAtCharPos(editor.SelStart()) == first;
    }));
    settle();
    screenshot(QStringLiteral("finder-shows-element-whole"));
    // Whole rows only: the last row on screen may be cut by the editor's bottom edge.
    const int top = editor.ScrollPosition();
    const int rows = editor.MaxVisibleLines();
    EXPECT_LE(top, first) << "lines " << first + 1 << "-" << last + 1 << " with rows " << top + 1 << "-"
                          << top + rows << " shown";
    EXPECT_LT(last, top + rows) << "lines " << first + 1 << "-" << last + 1 << " with rows " << top + 1 << "-"
                                << top + rows << " shown";
    EXPECT_EQ(ScreenTruth::differences(*w, QStringLiteral("element found")).toStdString(), "");
    finder.close();
    ASSERT_TRUE(waitFor([] { return !FindElement_Window::Existing(); }));
    expectAnswering(*w);
}

// The element finder finds an element below folded blocks, as a user who folds has them: the
// multibutton folded with a click on its fold mark at the text's end, Ctrl+Home, the visual
// folded at the text's start, the finder's Find pressed. The element shows whole in the editor
// (among the lines it paints whole), its last line the bottom one, and both blocks stay folded.
TEST_F(GridChoosersWalks, AnElementFoundByTheFinderBelowFoldedBlocksShowsWhole)
{
    MainWindow* w = startWithSkin(copyPublishedSkin(documents(QStringLiteral("skins"))),
                                  QStringLiteral("[XML]\nEnableLineFoldings=1\n"));
    ASSERT_TRUE(w);
    const ScreenTruth::Watch screenTruth;
    CodeEditField& editor = *w->Skin_EditField();
    ASSERT_TRUE(editor.EnableLineFoldings());
    const QString text = editor.Text();
    const int first = editor.LineNumAtCharPos(int(text.indexOf(QStringLiteral("<scratchwave"))));
    const int last = editor.LineNumAtCharPos(int(text.indexOf(QStringLiteral("</scratchwave>"))));
    const auto fold = [&](const QString& opening) {
        const int line = editor.LineNumAtCharPos(int(text.indexOf(opening)));
        int mark = -1;
        ASSERT_TRUE(waitFor(QStringLiteral("the fold mark of ") + opening, [&] {
            for (int x = editor.LineNumOffset(); x >= 0 && mark < 0; --x)
                if (editor.onFoldMark(x, line))
                    mark = x;
            return mark >= 0;
        }));
        RealInput::click(&editor, QPoint(mark, pointAtCharacter(editor, editor.CharPosAtLineNum(line)).y()));
        ASSERT_TRUE(waitFor(opening + QStringLiteral(" folded"),
                            [&] { return editor.lines()->getLine(line)->folded; }));
    };
    RealInput::click(&editor, pointAtCharacter(editor, 0));
    ASSERT_TRUE(waitFor(QStringLiteral("the caret at the start"), [&] { return editor.SelStart() == 0; }));
    QScrollBar& bar = *w->verticalSB();
    for (int i = 0; i < 6 && bar.value() < bar.maximum(); ++i)
        RealInput::click(&bar, QPoint(bar.width() / 2, bar.height() - 30));
    ASSERT_TRUE(waitFor(QStringLiteral("the view at the end"), [&] { return bar.value() == bar.maximum(); }));
    ASSERT_NO_FATAL_FAILURE(fold(QStringLiteral("<multibutton")));
    RealInput::key(Qt::Key_Home, Qt::ControlModifier);
    ASSERT_TRUE(
        waitFor(QStringLiteral("the view at the start"), [&] { return editor.ScrollPosition() == 0; }));
    ASSERT_NO_FATAL_FAILURE(fold(QStringLiteral("<visual")));
    const QString folds = editor.SaveFoldLines();
    ASSERT_EQ(folds.count(u'|'), 1);
    ASSERT_GT(first, linesShownWhole(editor).back());

    ASSERT_NO_FATAL_FAILURE(openFinder(
        *w, {QStringLiteral("200"), QStringLiteral("150"), QStringLiteral("600"), QStringLiteral("40")}));
    FindElement_Window& finder = *FindElement_Window::Existing();
    QPushButton* find = finder.PushButton1();
    RealInput::click(find, find->rect().center());
    ASSERT_TRUE(waitFor(QStringLiteral("the scratch wave selected"), [&] {
        return editor.SelLength() > 0 && editor.LineNumAtCharPos(editor.SelStart()) == first;
    }));
    settle();
    screenshot(QStringLiteral("finder-shows-element-below-folds-whole"));
    const std::vector<int> shown = linesShownWhole(editor);
    for (int line = first; line <= last; ++line)
        EXPECT_TRUE(std::find(shown.begin(), shown.end(), line) != shown.end())
            << "line " << line + 1 << " not shown whole; lines " << shown.front() + 1 << "-"
            << shown.back() + 1 << " shown";
    EXPECT_EQ(shown.back(), last);
    EXPECT_EQ(editor.SaveFoldLines(), folds);
    EXPECT_EQ(ScreenTruth::differences(*w, QStringLiteral("element found")).toStdString(), "");
    finder.close();
    ASSERT_TRUE(waitFor([] { return !FindElement_Window::Existing(); }));
    expectAnswering(*w);
}

// The finder's button pressed again and again over a place a panel and the buttons it holds all
// cover: the panel, then each of its buttons (not the first button's caption text), then the
// browser behind them, each selected in the editor and shown in the grid.
TEST_F(GridChoosersWalks, TheFinderReachesTheElementsInsideTheOneItFoundLast)
{
    MainWindow* w = startWithSkin(copySkinWithPicture(documents(QStringLiteral("skins")),
                                                      QStringLiteral("main_window/nested_find.xml"),
                                                      QStringLiteral("nested"), QSize(1024, 600)));
    ASSERT_TRUE(w);
    const ScreenTruth::Watch screenTruth;
    CodeEditField& editor = *w->Skin_EditField();
    AttrGridBox& grid = w->GetAttrGrid();
    RealInput::click(&editor, pointAtCharacter(editor, 0));
    ASSERT_TRUE(waitFor(QStringLiteral("the caret at the start"), [&] { return editor.SelStart() == 0; }));

    ASSERT_NO_FATAL_FAILURE(openFinder(
        *w, {QStringLiteral("150"), QStringLiteral("140"), QStringLiteral("1"), QStringLiteral("1")}));
    FindElement_Window& finder = *FindElement_Window::Existing();
    const struct
    {
        const char* first;
        const char* action;
    } found[] = {
        {"    <panel name=\"transport\">", ""},
        {"        <button action=\"play\">", "play"},
        {"        <button action=\"cue\">", "cue"},
        {"    <browser>", ""},
    };
    QPushButton* find = finder.PushButton1();
    for (const auto& f : found) {
        SCOPED_TRACE(f.first);
        RealInput::click(find, find->rect().center());
        ASSERT_TRUE(waitFor(QStringLiteral("the element selected"), [&] {
            return editor.SelText().startsWith(QLatin1String(f.first));
        })) << editor.SelText().toStdString();
        if (*f.action) {
            EXPECT_TRUE(waitFor(QStringLiteral("the element in the grid"), [&] {
                return grid.CellValue(QStringLiteral("Action"), false) == QLatin1String(f.action);
            }));
        }
        settle();
        EXPECT_EQ(ScreenTruth::differences(*w, QStringLiteral("element found")).toStdString(), "");
    }
    screenshot(QStringLiteral("finder-nested-elements"));
    finder.close();
    ASSERT_TRUE(waitFor([] { return !FindElement_Window::Existing(); }));
    expectAnswering(*w);
}

namespace {

// The grid's autocomplete list while it is on the screen.
QWidget* shownSuggestionList(AttrGridBox& grid)
{
    auto* popup = qobject_cast<QWidget*>(grid.SuggestionWnd());
    return popup && popup->isVisible() ? popup : nullptr;
}

// The value cell of the row clicked with the pointer, its text selected, the text typed and
// Return pressed: the row holds the text and no cell is being edited.
bool clickAndType(AttrGridView& view, int row, const QString& text)
{
    RealInput::click(view.viewport(),
                     view.cellRect(row, 1).topLeft() + QPoint(8, view.cellRect(row, 1).height() / 2));
    if (!waitFor(QStringLiteral("the clicked row being edited"),
                 [&] { return view.ActiveCell() && view.ActiveCell()->hasFocus() && view.EditRow() == row; }))
        return false;
    RealInput::key(Qt::Key_A, Qt::ControlModifier);
    RealInput::type(text);
    return waitFor(QStringLiteral("the typed text in the edited row"), [&] {
        return view.ActiveCell() && view.EditRow() == row && view.ActiveCell()->text() == text;
    });
}

} // namespace

// A slider's Action typed as a word no action starts with, Return, Return again, then a click on
// the Deck row: no list opens for a word the list does not continue, and what is typed after the
// click lands in Deck while Action keeps the word.
TEST_F(GridChoosersWalks, AValueTypedAfterAClickOnAnotherRowLandsInThatRow)
{
    MainWindow* w = startWithPitchSlider();
    ASSERT_TRUE(w);
    const ScreenTruth::Watch screenTruth;
    AttrGridBox& grid = w->GetAttrGrid();
    AttrGridView& view = *w->AttrGrid();
    const QString action = QStringLiteral("Parameters.Action");
    const QString deck = QStringLiteral("Parameters.Deck");
    const int actionRow = rowOf(grid, action);
    const int deckRow = rowOf(grid, deck);
    ASSERT_GE(actionRow, 0);
    ASSERT_GE(deckRow, 0);
    view.setScrollPosition(std::max(0, std::min(actionRow, deckRow) - 1));
    settle(100);

    ASSERT_TRUE(clickAndType(view, actionRow, QStringLiteral("volume")));
    RealInput::key(Qt::Key_Return);
    ASSERT_TRUE(waitFor(QStringLiteral("volume committed"), [&] {
        return !view.ActiveCell() && grid.CellValue(action, false) == QLatin1String("volume");
    }));
    RealInput::key(Qt::Key_Return);
    settle();
    screenshot(QStringLiteral("grid-second-return-on-a-word-no-action-starts"));
    EXPECT_EQ(shownSuggestionList(grid), nullptr) << "a list opened for a word it does not continue";

    ASSERT_TRUE(clickAndType(view, deckRow, QStringLiteral("1")));
    RealInput::key(Qt::Key_Return);
    ASSERT_TRUE(waitFor(QStringLiteral("the typing ended"), [&] { return !view.ActiveCell(); }));
    EXPECT_EQ(grid.CellValue(deck, false), QStringLiteral("1"));
    EXPECT_EQ(grid.CellValue(action, false), QStringLiteral("volume"));
    settle();
    EXPECT_EQ(ScreenTruth::differences(*w, QStringLiteral("deck typed")).toStdString(), "");

    ASSERT_TRUE(showRibbonTab(*w, 1));
    ASSERT_TRUE(clickRibbonButton(*w, QStringLiteral("Skin Elements"), QStringLiteral("Apply")));
    EXPECT_TRUE(waitFor(QStringLiteral("the values in the text"), [&] {
        const QString text = w->Skin_EditField()->Text();
        return text.contains(QStringLiteral("action=\"volume\"")) &&
               text.contains(QStringLiteral("deck=\"1\""));
    })) << w->Skin_EditField()->SelText().toStdString();
    expectAnswering(*w);
}

// While the list is open beside the Action cell, a click on a row it does not cover ends the
// Action's typing where it was (kept as typed) and starts typing in the clicked row.
TEST_F(GridChoosersWalks, AClickBesideAnOpenListMovesTheTypingToTheClickedRow)
{
    MainWindow* w = startWithPitchSlider();
    ASSERT_TRUE(w);
    const ScreenTruth::Watch screenTruth;
    AttrGridBox& grid = w->GetAttrGrid();
    AttrGridView& view = *w->AttrGrid();
    const QString action = QStringLiteral("Parameters.Action");
    const int actionRow = rowOf(grid, action);
    ASSERT_GE(actionRow, 0);
    view.setScrollPosition(std::max(0, actionRow - 3));
    settle(100);

    ASSERT_TRUE(clickAndType(view, actionRow, QStringLiteral("play")));
    ASSERT_TRUE(waitFor(QStringLiteral("the list"), [&] { return shownSuggestionList(grid) != nullptr; }));
    QWidget* list = shownSuggestionList(grid);
    const QRect covered(list->mapToGlobal(QPoint(0, 0)), list->size());
    // Every text row in view that the list leaves free.
    QList<int> free;
    for (int row = 0; row < grid.ListCount(); ++row) {
        const QRect cell = view.cellRect(row, 1);
        const QPoint at = view.viewport()->mapToGlobal(cell.topLeft() + QPoint(8, cell.height() / 2));
        if (row != actionRow && grid.CellType(row, 1) == 3 &&
            view.viewport()->rect().contains(cell.center()) && !covered.contains(at))
            free << row;
    }
    ASSERT_FALSE(free.isEmpty());
    const int target = free.first();
    const QString name = grid.GetLine(grid.TrueRow(target, true))->FullName();
    SCOPED_TRACE(name.toStdString());
    settle();
    screenshot(QStringLiteral("grid-list-open-beside-a-row"));

    ASSERT_TRUE(clickAndType(view, target, QStringLiteral("12")));
    EXPECT_EQ(grid.CellValue(action, false), QStringLiteral("play"));
    EXPECT_EQ(shownSuggestionList(grid), nullptr);
    RealInput::key(Qt::Key_Return);
    ASSERT_TRUE(waitFor(QStringLiteral("the typing ended"), [&] { return !view.ActiveCell(); }));
    EXPECT_EQ(grid.CellValue(name, false), QStringLiteral("12"));
    EXPECT_EQ(grid.CellValue(action, false), QStringLiteral("play"));
    settle();
    EXPECT_EQ(ScreenTruth::differences(*w, QStringLiteral("clicked row typed")).toStdString(), "");
    expectAnswering(*w);
}

// A row's name clicked (it opens no cell editor), then Ctrl+A and a typed key: Select All is the
// text's, and from the grid it would hand the whole text to the next key. The text keeps every
// byte and the keyboard stays with the grid.
TEST_F(GridChoosersWalks, SelectAllFromTheGridLeavesTheTextAlone)
{
    MainWindow* w = startWithPitchSlider();
    ASSERT_TRUE(w);
    CodeEditField& editor = *w->Skin_EditField();
    AttrGridBox& grid = w->GetAttrGrid();
    AttrGridView& view = *w->AttrGrid();
    const int deckRow = rowOf(grid, QStringLiteral("Parameters.Deck"));
    ASSERT_GE(deckRow, 0);
    view.setScrollPosition(std::max(0, deckRow - 1));
    settle(100);
    const QString text = editor.Text();
    const int start = editor.SelStart();
    const int length = editor.SelLength();

    const QRect name = view.cellRect(deckRow, 0);
    RealInput::click(view.viewport(), name.topLeft() + QPoint(8, name.height() / 2));
    ASSERT_TRUE(waitFor(QStringLiteral("the grid to take the keys"), [&] {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == &view || view.isAncestorOf(focus)) && !view.ActiveCell();
    }));
    RealInput::key(Qt::Key_A, Qt::ControlModifier);
    RealInput::key(Qt::Key_1);
    settle(200);
    screenshot(QStringLiteral("grid-select-all-leaves-the-text"));
    EXPECT_EQ(editor.Text().toStdString(), text.toStdString());
    EXPECT_EQ(editor.SelStart(), start);
    EXPECT_EQ(editor.SelLength(), length);
    EXPECT_FALSE(editor.CanUndo());
    EXPECT_NE(QApplication::focusWidget(), &editor);
    expectAnswering(*w);
}

// The tester's steps under i3: a multibutton of a real skin selected from a click on its first
// line's number, a click on the grid's "Choice name" label (the row turns blue, no cell opens),
// then the clipboard keys. Ctrl+V and Shift+Insert put nothing into the text; Ctrl+C copies the
// element and Ctrl+X cuts it, as Edit › Copy and Edit › Cut do; after every key the keyboard is
// still in the grid, so a Delete pressed then removes nothing more from the text. Then once more,
// the cut taken back with Ctrl+Z, with X11's other clipboard keys: Ctrl+Insert copies and
// Shift+Delete cuts as Ctrl+C and Ctrl+X did.
TEST_F(GridChoosersWalks, ClipboardKeysFromTheGridKeepTheKeyboardThereAndPasteNothing)
{
    ASSERT_TRUE(RealInput::available());
    if (!inChildOnScreen({QStringLiteral("1600x1000x24"), QString(), 0, false}, QStringLiteral("i3")))
        return;
    MainWindow* w = startWithSkin(copySkinWithPicture(documents(QStringLiteral("skins")),
                                                      QStringLiteral("corpus/club_four_decks.xml"),
                                                      QStringLiteral("club"), QSize(1920, 1080)));
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitForMainWindow(*w));
    CodeEditField& editor = *w->Skin_EditField();
    AttrGridBox& grid = w->GetAttrGrid();
    AttrGridView& view = *w->AttrGrid();
    const QString original = editor.Text();
    // Lines 632 to 638 as the gutter numbers them.
    const int first = 631;
    const int last = 637;
    ASSERT_TRUE(editor.GetLine(first).trimmed().startsWith(QLatin1String("<multibutton")));
    ASSERT_TRUE(editor.GetLine(last).trimmed().startsWith(QLatin1String("</multibutton>")));
    const int start = editor.CharPosAtLineNum(first);
    const int end = editor.CharPosAtLineNum(last + 1);
    const QString element = original.mid(start, end - start);
    const QString cut = original.left(start) + original.mid(end);
    const auto gridHasTheKeys = [&] {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == &view || view.isAncestorOf(focus)) && !view.ActiveCell();
    };

    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString pasted = QStringLiteral("<pasted/>");
    struct Step
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* name;
        QString text;      // the text after the key
        QString clipboard; // the clipboard after the key
    };
    const std::vector<Step> rounds[] = {
        {
            {Qt::Key_V, Qt::ControlModifier, "ctrl-v", original, pasted},
            {Qt::Key_Insert, Qt::ShiftModifier, "shift-insert", original, pasted},
            {Qt::Key_C, Qt::ControlModifier, "ctrl-c", original, element},
            {Qt::Key_X, Qt::ControlModifier, "ctrl-x", cut, element},
            {Qt::Key_Delete, Qt::NoModifier, "delete", cut, element},
        },
        {
            {Qt::Key_Insert, Qt::ShiftModifier, "x11-shift-insert", original, pasted},
            {Qt::Key_Insert, Qt::ControlModifier, "x11-ctrl-insert", original, element},
            {Qt::Key_Delete, Qt::ShiftModifier, "x11-shift-delete", cut, element},
            {Qt::Key_Delete, Qt::NoModifier, "x11-delete", cut, element},
        },
    };
    for (const std::vector<Step>& steps : rounds) {
        if (editor.Text() != original) {
            // The cut taken back as the user does, in the text.
            RealInput::click(&editor, QPoint(editor.width() / 2, editor.height() / 2));
            RealInput::key(Qt::Key_Z, Qt::ControlModifier);
            ASSERT_TRUE(
                waitFor(QStringLiteral("the cut taken back"), [&] { return editor.Text() == original; }));
        }
        editor.setScrollPosition(first - 5);
        settle(100);
        int x = 0;
        int y = 0;
        editor.XYAtCharPos(start, x, y);
        RealInput::click(&editor, QPoint((editor.LineNumOffset() - editor.FoldingOffset()) / 2,
                                         y - editor.TextHeight() / 2));
        RealInput::key(Qt::Key_Down, Qt::ShiftModifier, last - first);
        ASSERT_TRUE(waitFor(QStringLiteral("the multibutton selected and in the grid"), [&] {
            return editor.SelStart() == start && editor.SelLength() == end - start &&
                   grid.CellValue(QStringLiteral("Type.Type"), false)
                           .compare(QLatin1String("multibutton"), Qt::CaseInsensitive) == 0;
        })) << editor.SelText().toStdString();
        const int row = rowOf(grid, QStringLiteral("Parameters.name"));
        ASSERT_GE(row, 0);
        ASSERT_EQ(grid.CellText(row, 0), QStringLiteral("Choice name:"));
        view.setScrollPosition(std::max(0, row - 1));
        settle(100);
        const QRect name = view.cellRect(row, 0);
        RealInput::click(view.viewport(), name.topLeft() + QPoint(8, name.height() / 2));
        ASSERT_TRUE(waitFor(QStringLiteral("the grid to take the keys"), gridHasTheKeys));
        ASSERT_EQ(grid.ListIndex, row);

        clipboard->setText(pasted);
        ASSERT_TRUE(waitFor(QStringLiteral("the clipboard"), [&] { return clipboard->text() == pasted; }));
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            RealInput::key(step.key, step.modifiers);
            // The text's change, where the key makes one, is on its way.
            waitFor([&] { return editor.Text() == step.text; }, 2000);
            settle(200);
            screenshot(QStringLiteral("grid-clipboard-keys-%1").arg(QLatin1String(step.name)));
            EXPECT_TRUE(editor.Text() == step.text) << editor.SelText().toStdString();
            EXPECT_EQ(clipboard->text().toStdString(), step.clipboard.toStdString());
            EXPECT_TRUE(gridHasTheKeys())
                << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                                : "none");
        }
    }
    expectAnswering(*w);
}

// The action editor opened from the grid with real input, and its paste keys: a text ending in a
// line end pasted with Ctrl+V (the line end becomes a blank, and the list of every action opens
// and takes the keyboard), then Ctrl+V and Shift+Insert while the list shows: both go into the
// text, and the list shows after each the actions the text's last word begins, holding the
// keyboard. The cell then holds what the editor gave back.
TEST_F(GridChoosersWalks, PasteKeysReachTheActionEditorsTextWhileItsListShows)
{
    ASSERT_TRUE(RealInput::available());
    MainWindow* w = startWithSkin(copySkinWithLongAction(documents(QStringLiteral("skins"))));
    ASSERT_TRUE(w);
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString action = QStringLiteral("Parameters.Action");
    const QString given = QLatin1String(kLongAction);
    const QString expected = given + QStringLiteral(" &  play_pause");
    QString inTheEditor;
    const auto walk = [&](Window1& editor, QPlainTextEdit& area, const QStringList& candidates) {
        const auto listShown = [&] { return actionListShown(editor); };
        const struct
        {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            const char* name;
            QString clipboard;
            QString text;
        } steps[] = {
            {Qt::Key_V, Qt::ControlModifier, "ctrl-v-line-end", QStringLiteral(" & \r\n"),
             given + QStringLiteral(" &  ")},
            {Qt::Key_V, Qt::ControlModifier, "ctrl-v-list-open", QStringLiteral("play_pau"),
             given + QStringLiteral(" &  play_pau")},
            {Qt::Key_Insert, Qt::ShiftModifier, "shift-insert-list-open", QStringLiteral("se"), expected},
        };
        for (const auto& step : steps) {
            SCOPED_TRACE(step.name);
            clipboard->setText(step.clipboard);
            ASSERT_TRUE(waitFor(QStringLiteral("the clipboard"),
                                [&] { return clipboard->text() == step.clipboard; }));
            RealInput::key(step.key, step.modifiers);
            EXPECT_TRUE(waitFor(QStringLiteral("the paste in the editor's text"), [&] {
                return area.toPlainText() == step.text;
            })) << area.toPlainText().toStdString();
            const QStringList matches = Window1::Matches(candidates, area.toPlainText());
            ASSERT_FALSE(matches.isEmpty());
            EXPECT_TRUE(waitFor(QStringLiteral("the list following the text, with the keyboard"), [&] {
                AutoCompleteSuggestion* list = editor.SuggestionWnd();
                if (!listShown() || QApplication::focusWidget() != list->optionList() ||
                    list->optionList()->count() != matches.size())
                    return false;
                for (int i = 0; i < matches.size(); ++i)
                    if (list->optionList()->item(i)->text() != matches.at(i))
                        return false;
                return true;
            }));
            settle(200);
            screenshot(QStringLiteral("action-editor-%1").arg(QLatin1String(step.name)));
        }
    };
    ASSERT_TRUE(walkTheActionEditor(*w, inTheEditor, walk));
    EXPECT_EQ(inTheEditor.toStdString(), expected.toStdString());
    EXPECT_EQ(w->GetAttrGrid().CellValue(action, false).toStdString(), expected.toStdString());
    expectAnswering(*w);
}

// The action editor's list with real input: actions accepted by Return, by Tab and by a double
// click, typing before each, then Ctrl+Z once more than there are edits and the redo keys back.
// An accepted action is one edit of the text, a run of typed keys another (Qt's field joins
// them): after k presses of Ctrl+Z the text is the one before the k-th last edit, down to the
// value the editor opened with, and each press of Ctrl+Shift+Z or Ctrl+Y walks forward again.
// The cell then holds what the editor gave back.
TEST_F(GridChoosersWalks, AnActionAcceptedFromTheListIsOneEditThatTheEditorsUndoTakesBack)
{
    ASSERT_TRUE(RealInput::available());
    MainWindow* w = startWithSkin(copySkinWithLongAction(documents(QStringLiteral("skins"))));
    ASSERT_TRUE(w);
    const QString action = QStringLiteral("Parameters.Action");
    const QString given = QLatin1String(kLongAction);
    QString inTheEditor;
    QStringList edits;
    const auto walk = [&](Window1& editor, QPlainTextEdit& area, const QStringList& candidates) {
        const auto listShown = [&] { return actionListShown(editor); };
        edits << given;

        enum class Accept { Return, Tab, DoubleClick };
        const struct
        {
            const char* typed;
            Accept accept;
            const char* name;
        } steps[] = {
            {" pl", Accept::Return, "return"},
            {" & lo", Accept::Tab, "tab"},
            {" & sy", Accept::DoubleClick, "double-click"},
        };
        for (const auto& step : steps) {
            SCOPED_TRACE(step.name);
            QString typed;
            QString accepted;
            ASSERT_NO_FATAL_FAILURE(
                typeActionPartForTheList(editor, candidates, QLatin1String(step.typed), typed, accepted));
            edits << typed;
            QListWidget& list = *editor.SuggestionWnd()->optionList();
            if (step.accept == Accept::DoubleClick)
                RealInput::clicks(list.viewport(), list.visualItemRect(list.item(0)).center(), 2);
            else
                RealInput::key(step.accept == Accept::Tab ? Qt::Key_Tab : Qt::Key_Return);
            EXPECT_TRUE(waitFor(QStringLiteral("the action accepted"), [&] {
                return area.toPlainText() == accepted && !listShown();
            })) << area.toPlainText().toStdString();
            edits << accepted;
            settle(200);
            screenshot(QStringLiteral("action-editor-accepted-by-%1").arg(QLatin1String(step.name)));
        }

        // One press of Ctrl+Z more than there are edits: the last changes nothing. The redo keys
        // take turns, Ctrl+Y included where the platform's redo key is only Ctrl+Shift+Z.
        const int last = int(edits.size()) - 1;
        const int undos = last + 1;
        for (int k = 1; k <= undos; ++k) {
            SCOPED_TRACE("Ctrl+Z " + std::to_string(k));
            RealInput::key(Qt::Key_Z, Qt::ControlModifier);
            const QString wanted = edits.at(std::max(0, last - k));
            EXPECT_TRUE(waitFor(QStringLiteral("the text before the edit"),
                                [&] { return area.toPlainText() == wanted; }))
                << area.toPlainText().toStdString() << " and not " << wanted.toStdString();
            settle(100);
        }
        for (int k = 1; k <= last; ++k) {
            SCOPED_TRACE("redo " + std::to_string(k));
            if (k % 2)
                RealInput::key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            else
                RealInput::key(Qt::Key_Y, Qt::ControlModifier);
            const QString wanted = edits.at(k);
            EXPECT_TRUE(
                waitFor(QStringLiteral("the edit again"), [&] { return area.toPlainText() == wanted; }))
                << area.toPlainText().toStdString() << " and not " << wanted.toStdString();
            settle(100);
        }
        screenshot(QStringLiteral("action-editor-undone-and-redone"));
    };
    ASSERT_TRUE(walkTheActionEditor(*w, inTheEditor, walk));
    ASSERT_EQ(edits.size(), 7);
    EXPECT_EQ(inTheEditor.toStdString(), edits.back().toStdString());
    EXPECT_EQ(w->GetAttrGrid().CellValue(action, false).toStdString(), edits.back().toStdString());
    expectAnswering(*w);
}

namespace {

// Where a grid list stands against its cell on the screen: empty when it lies whole on the
// screen, on no part of the cell, against its top or bottom edge; else what is wrong.
QString besideTheCell(QWidget& list, const QRect& cell)
{
    const QRect frame = list.windowHandle() ? list.windowHandle()->frameGeometry() : list.geometry();
    const QRect screen = list.screen()->availableGeometry();
    const QString where = QStringLiteral("the list %1,%2 %3x%4 and the cell %5,%6 %7x%8")
                              .arg(frame.x())
                              .arg(frame.y())
                              .arg(frame.width())
                              .arg(frame.height())
                              .arg(cell.x())
                              .arg(cell.y())
                              .arg(cell.width())
                              .arg(cell.height());
    if (!screen.contains(frame))
        return where + QStringLiteral(": the list leaves the screen");
    if (frame.intersects(cell))
        return where + QStringLiteral(": the list covers the cell");
    if (frame.top() != cell.bottom() + 1 && frame.bottom() + 1 != cell.top())
        return where + QStringLiteral(": the list is not against the cell");
    if (frame.left() != cell.left() && frame.right() != screen.right() - 2)
        return where + QStringLiteral(": the list does not start at the cell's left");
    return QString();
}

// A grid row brought to the bottom of the grid's view, or to its top; its value cell on the
// screen.
QRect rowInView(AttrGridView& view, int row, bool bottom)
{
    const int rows = std::max(1, (view.viewport()->height() - view.HeadingHeight()) / view.RowHeight());
    view.setScrollPosition(std::max(0, bottom ? row - rows + 1 : row));
    settle(100);
    const QRect cell = view.cellRect(row, 1);
    return QRect(view.viewport()->mapToGlobal(cell.topLeft()), cell.size());
}

} // namespace

// Every kind of list the grid opens beside a value cell, with real clicks and keys, the row at
// the bottom of the grid's view and at its top: a click on an empty Format cell of a new text
// zone, "%ti" typed there, the arrow on the empty cell, a click on the cell holding text; a
// click on a slider's Action cell holding "pitch", "pla" typed there, its arrow. Each list lies
// against its cell, above or below it, whole on the screen.
TEST_F(GridChoosersWalks, EveryGridListOpensBesideItsCellWholeOnTheScreen)
{
    MainWindow* w = startWithSkin(copyPublishedSkin(documents(QStringLiteral("skins"))));
    ASSERT_TRUE(w);
    AttrGridBox& grid = w->GetAttrGrid();
    AttrGridView& view = *w->AttrGrid();
    PanView& canvas = *w->Skin_Canvas();
    const auto visibleList = [&]() -> QWidget* {
        auto* popup = qobject_cast<QWidget*>(grid.SuggestionWnd());
        auto* list = popup ? popup->findChild<QListWidget*>() : nullptr;
        return popup && popup->isVisible() && list && list->count() > 0 ? popup : nullptr;
    };
    // The open list checked against the cell once the window system has placed it.
    const auto check = [&](const QRect& cell, const QString& kind) {
        SCOPED_TRACE(kind.toStdString());
        QString wrong = QStringLiteral("no list opened");
        waitFor(
            [&] {
                QWidget* list = visibleList();
                wrong = list ? besideTheCell(*list, cell) : QStringLiteral("no list opened");
                return wrong.isEmpty();
            },
            15000);
        if (!wrong.isEmpty())
            screenshot(QStringLiteral("grid-list-misplaced"));
        EXPECT_EQ(wrong.toStdString(), "");
    };
    // The arrow at the cell's right end: the list opens modally, and is checked and closed with
    // Escape from within its own event loop.
    const auto arrow = [&](const QRect& cell, const QString& kind) {
        QString wrong = QStringLiteral("no list opened");
        QTimer poll;
        poll.setInterval(50);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* list = visibleList();
            if (!list)
                return;
            wrong = besideTheCell(*list, cell);
            if (!wrong.isEmpty() && poll.property("tries").toInt() < 200) {
                poll.setProperty("tries", poll.property("tries").toInt() + 1);
                return;
            }
            poll.stop();
            RealInput::key(Qt::Key_Escape);
        });
        poll.start();
        RealInput::click(view.viewport(),
                         view.viewport()->mapFromGlobal(cell.topRight()) +
                             QPoint(-grid.ButtonPopupArrow.width() / 2 - 2, cell.height() / 2));
        EXPECT_TRUE(waitFor(
            QStringLiteral("the arrow's list checked and closed"),
            [&] { return !poll.isActive() && !visibleList(); }, 30000));
        poll.stop();
        EXPECT_EQ(wrong.toStdString(), "") << kind.toStdString();
        settle(500); // the next click is no double click
    };
    const auto clickText = [&](const QRect& cell) {
        RealInput::click(view.viewport(),
                         view.viewport()->mapFromGlobal(cell.topLeft()) + QPoint(8, cell.height() / 2));
        return waitFor(QStringLiteral("the cell open for typing"),
                       [&] { return view.ActiveCell() != nullptr; });
    };
    const auto endTyping = [&] {
        if (visibleList())
            RealInput::key(Qt::Key_Escape);
        if (view.ActiveCell())
            RealInput::key(Qt::Key_Return);
        EXPECT_TRUE(waitFor(QStringLiteral("the typing ended"), [&] { return !view.ActiveCell(); }));
        settle(500);
    };

    for (const bool bottom : {true, false}) {
        const QString place = bottom ? QStringLiteral(" (the row at the bottom of the view)")
                                     : QStringLiteral(" (the row at the top of the view)");
        // A new text zone: an empty place of the picture, then its key.
        RealInput::click(&canvas, QPoint(canvas.width() - 60, canvas.height() - 60));
        ASSERT_TRUE(waitFor(QStringLiteral("no rectangle shown"), [&] { return !canvas.Selected; }));
        ASSERT_TRUE(showRibbonTab(*w, 1));
        ASSERT_TRUE(clickRibbonButton(*w, QStringLiteral("Skin Elements"), QStringLiteral("Textzone")));
        ASSERT_TRUE(waitFor(QStringLiteral("the text zone's grid"), [&] {
            return grid.CellValue(QStringLiteral("Type.Type"), false)
                       .compare(QLatin1String("Textzone"), Qt::CaseInsensitive) == 0;
        }));
        const QString format = QStringLiteral("Text.format");
        int row = rowOf(grid, format);
        ASSERT_GE(row, 0);
        ASSERT_TRUE(grid.CellValue(format, false).isEmpty());
        QRect cell = rowInView(view, row, bottom);
        arrow(cell, QStringLiteral("the arrow on an empty Format") + place);
        ASSERT_TRUE(clickText(cell));
        check(cell, QStringLiteral("a click on an empty Format") + place);
        RealInput::type(QStringLiteral("%ti"));
        ASSERT_TRUE(waitFor(QStringLiteral("%ti typed"), [&] {
            return view.ActiveCell() && view.ActiveCell()->text() == QLatin1String("%ti");
        }));
        check(cell, QStringLiteral("\"%ti\" typed into Format") + place);
        endTyping();
        ASSERT_FALSE(grid.CellValue(format, false).isEmpty());
        cell = rowInView(view, row, bottom);
        ASSERT_TRUE(clickText(cell));
        check(cell, QStringLiteral("a click on a Format holding text") + place);
        endTyping();

        // The pitch slider's Action, holding "pitch".
        ASSERT_TRUE(
            selectElementLines(*w, QStringLiteral("<slider action=\"pitch\""), 7, QStringLiteral("Slider")));
        const QString action = QStringLiteral("Parameters.Action");
        row = rowOf(grid, action);
        ASSERT_GE(row, 0);
        cell = rowInView(view, row, bottom);
        ASSERT_TRUE(clickText(cell));
        check(cell, QStringLiteral("a click on Action holding pitch") + place);
        RealInput::key(Qt::Key_A, Qt::ControlModifier);
        RealInput::type(QStringLiteral("pla"));
        ASSERT_TRUE(waitFor(QStringLiteral("pla typed"), [&] {
            return view.ActiveCell() && view.ActiveCell()->text() == QLatin1String("pla");
        }));
        check(cell, QStringLiteral("\"pla\" typed into Action") + place);
        RealInput::key(Qt::Key_Escape);
        RealInput::key(Qt::Key_Escape);
        settle(500);
        cell = rowInView(view, row, bottom);
        arrow(cell, QStringLiteral("the arrow on Action") + place);
        endTyping();
    }
    expectAnswering(*w);
}

// The arrow on the slider's Action cell, and a key pressed the very moment its list shows,
// before the window system can have given the list the keyboard: Escape closes the list and
// keeps the value, Return takes the first entry. Either way the key reaches the list, not
// nothing, and the main window holds the keyboard afterwards.
TEST_F(GridChoosersWalks, AKeyPressedAsTheArrowsListShowsReachesTheList)
{
    MainWindow* w = startWithPitchSlider();
    ASSERT_TRUE(w);
    AttrGridBox& grid = w->GetAttrGrid();
    AttrGridView& view = *w->AttrGrid();
    const QString action = QStringLiteral("Parameters.Action");
    const int row = rowOf(grid, action);
    ASSERT_GE(row, 0);
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        SCOPED_TRACE(key == Qt::Key_Escape ? "Escape" : "Return");
        const QString before = grid.CellValue(action, false);
        QString first;
        KeyAsWindowShows atOnce(key, [&](QWidget* window) {
            auto* list = qobject_cast<AttrGridSuggestion*>(window);
            if (!list || list->isNonModal() || list->optionList->count() == 0)
                return false;
            first = list->optionList->item(0)->text();
            return true;
        });
        // Should the key have gone nowhere, the list would hold its event loop for good: once the
        // program has taken in everything the server sent it and the list still shows, the key is
        // noted lost and the list closed with a second Escape.
        bool lost = false;
        QTimer poll;
        poll.setInterval(50);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!atOnce.pressed() || !atOnce.shown() || !atOnce.shown()->isVisible())
                return;
            QGuiApplication::sync();
            QCoreApplication::processEvents();
            if (!atOnce.shown() || !atOnce.shown()->isVisible())
                return;
            lost = true;
            poll.stop();
            RealInput::key(Qt::Key_Escape);
        });
        poll.start();
        const QRect cell = rowInView(view, row, false);
        RealInput::click(view.viewport(),
                         view.viewport()->mapFromGlobal(cell.topRight()) +
                             QPoint(-grid.ButtonPopupArrow.width() / 2 - 2, cell.height() / 2));
        ASSERT_TRUE(waitFor(QStringLiteral("the list shown and gone"), [&] {
            return atOnce.pressed() && (!atOnce.shown() || !atOnce.shown()->isVisible());
        }));
        poll.stop();
        EXPECT_FALSE(lost) << "the key pressed as the list showed reached nothing";
        EXPECT_EQ(grid.CellValue(action, false), key == Qt::Key_Escape ? before : first);
        EXPECT_TRUE(waitFor(QStringLiteral("the main window holding the keyboard"), [&] {
            return QGuiApplication::focusWindow() == w->windowHandle() && QApplication::focusWidget() &&
                   QApplication::focusWidget()->window() == w;
        })) << ModalGuard::describeScreen().toStdString();
        settle(500); // the next click is no double click
    }
    expectAnswering(*w);
}

namespace {

// Where the list the typing opened shows against its cell, as the screen shows it: empty when
// the window manager's frame around it (the list itself where it draws none) lies whole on the
// screen's free area, against the cell's bottom or top edge and from the cell's left (or moved in
// from the screen's right edge), and the screen there shows the list as a fresh rendering of it
// does; else what is wrong.
QString shownBesideTheCell(AttrGridView& view, QWidget& list, const QRect& cell)
{
    const QRect frame = WindowManager::frame(list);
    const QRect inside = WindowManager::clientArea(list);
    const QRect screen = list.screen()->availableGeometry();
    const auto describe = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    const QString where =
        QStringLiteral("the list's frame %1 (inside %2), the cell %3, the screen's free area %4")
            .arg(describe(frame), describe(inside), describe(cell), describe(screen));
    if (frame.isEmpty())
        return where + QStringLiteral(": the list is not on the screen");
    if (!screen.contains(frame))
        return where + QStringLiteral(": the list leaves the screen's free area");
    // Below the cell when its middle is, else above it.
    const bool below = frame.center().y() > cell.center().y();
    if (below && frame.top() != cell.bottom() + 1)
        return where + QStringLiteral(": the list's top is not at the cell's bottom");
    if (!below && frame.bottom() + 1 != cell.top())
        return where + QStringLiteral(": the list's bottom is not at the cell's top");
    if (frame.left() != cell.left() && frame.right() != screen.right() - 2)
        return where + QStringLiteral(": the list does not start at the cell's left");
    // The screen beside the cell shows the list as it paints itself.
    const int top = (below ? cell.bottom() + 1 : cell.top() - frame.height()) + inside.top() - frame.top();
    const QRect belongs(inside.left(), top, inside.width(), inside.height());
    QWidget* viewport = view.viewport();
    const QImage there =
        ScreenGrab::area(*viewport, QRect(viewport->mapFromGlobal(belongs.topLeft()), belongs.size()));
    const QImage painted = list.grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (there.isNull() || there != painted)
        return where + QStringLiteral(": the screen beside the cell does not show the list");
    return QString();
}

// The window manager of the walk's screen: none, one that frames every window (openbox), or a
// tiling one (i3), which floats the list over the main window.
class GridListPlacementWalks : public GridChoosersWalks, public ::testing::WithParamInterface<const char*>
{
};

} // namespace

// On a screen of 1600 x 1000, with an action list in which more actions start with "volum" than
// the room below the Action cell holds: the four-deck skin's volume slider selected, a click on
// its Action cell opens the list of the actions starting with "volume", Backspace shows those
// starting with "volum", "x" leaves it nothing (it goes out of sight) and Backspace brings it
// back. Each time the list lies against the cell's bottom edge, cut to the room below it and
// whole on the screen, as the screen shows it.
TEST_P(GridListPlacementWalks, TheTypedListLiesAgainstItsCellWholeOnTheScreen)
{
    ASSERT_TRUE(RealInput::available());
    if (!inChildOnScreen({QStringLiteral("1600x1000x24"), QString(), 0, false},
                         QString::fromLatin1(GetParam())))
        return;
    ASSERT_EQ(WindowManager::running(), *GetParam() != '\0');
    QString actions = QStringLiteral("<VirtualDJ><Actions><pitch>Pitch</pitch><play>Play</play>");
    QStringList names{QStringLiteral("volume"),      QStringLiteral("volume_slider"),
                      QStringLiteral("volume_up"),   QStringLiteral("volume_down"),
                      QStringLiteral("volume_mute"), QStringLiteral("volumizer")};
    for (int pad = 1; pad <= 48; ++pad)
        names << QStringLiteral("volume_pad_%1").arg(pad);
    for (const QString& name : names)
        actions += QStringLiteral("<%1>%1</%1>").arg(name);
    TestFolders::writeFile(documents(QStringLiteral("VirtualDJ/Languages/English.xml")),
                           actions + QStringLiteral("</Actions></VirtualDJ>"));
    MainWindow* w = startWithSkin(copySkinWithPicture(documents(QStringLiteral("skins")),
                                                      QStringLiteral("corpus/club_four_decks.xml"),
                                                      QStringLiteral("club"), QSize(1920, 1080)));
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitForMainWindow(*w));
    AttrGridBox& grid = w->GetAttrGrid();
    AttrGridView& view = *w->AttrGrid();
    const QString action = QStringLiteral("Parameters.Action");
    // The mixer's volume slider, its eleven lines selected with the keys.
    ASSERT_TRUE(selectElementLines(*w, QStringLiteral("<slider action=\"volume\" deck=\"1\""), 11,
                                   QStringLiteral("Slider")));
    ASSERT_EQ(grid.CellValue(action, false), QStringLiteral("volume"));
    const int row = rowOf(grid, action);
    ASSERT_GE(row, 0);
    const QRect shownCell = view.cellRect(row, 1);
    ASSERT_TRUE(view.viewport()->rect().contains(shownCell));
    const QRect cell(view.viewport()->mapToGlobal(shownCell.topLeft()), shownCell.size());

    const auto shown = [&]() -> QWidget* {
        auto* popup = qobject_cast<QWidget*>(grid.SuggestionWnd());
        auto* list = popup ? popup->findChild<QListWidget*>() : nullptr;
        return popup && popup->isVisible() && list && list->count() > 0 ? popup : nullptr;
    };
    // The list checked once the window system has placed it and its frame stays where it is.
    const auto check = [&](const QString& step) {
        SCOPED_TRACE(step.toStdString());
        QString wrong = QStringLiteral("no list shows");
        if (waitFor(QStringLiteral("the list"), [&] { return shown() != nullptr; })) {
            QWidget* list = shown();
            WindowManager::waitForSteadyFrame(QStringLiteral("the list beside the cell"), *list, [&] {
                wrong =
                    shown() == list ? shownBesideTheCell(view, *list, cell) : QStringLiteral("no list shows");
                return wrong.isEmpty();
            });
        }
        screenshot(QStringLiteral("grid-typed-list-%1-%2").arg(QString::fromLatin1(GetParam()), step));
        EXPECT_EQ(wrong.toStdString(), "");
    };
    const auto typed = [&](const QString& text) {
        return waitFor(QStringLiteral("\"") + text + QStringLiteral("\" in the cell"),
                       [&] { return view.ActiveCell() && view.ActiveCell()->text() == text; });
    };

    RealInput::click(view.viewport(), shownCell.topLeft() + QPoint(8, shownCell.height() / 2));
    ASSERT_TRUE(waitFor(QStringLiteral("the cell open for typing"),
                        [&] { return view.ActiveCell() && view.ActiveCell()->hasFocus(); }));
    check(QStringLiteral("opened"));
    RealInput::key(Qt::Key_End);
    RealInput::key(Qt::Key_Backspace);
    ASSERT_TRUE(typed(QStringLiteral("volum")));
    check(QStringLiteral("backspace"));
    RealInput::type(QStringLiteral("x"));
    ASSERT_TRUE(typed(QStringLiteral("volumx")));
    ASSERT_TRUE(waitFor(QStringLiteral("the list out of sight"), [&] { return !shown(); }));
    RealInput::key(Qt::Key_Backspace);
    ASSERT_TRUE(typed(QStringLiteral("volum")));
    check(QStringLiteral("shown-again"));

    // The list closed, then the cell given its value back.
    RealInput::key(Qt::Key_Escape);
    ASSERT_TRUE(waitFor(QStringLiteral("the list closed"), [&] { return !shown(); }));
    RealInput::key(Qt::Key_Escape);
    ASSERT_TRUE(waitFor(QStringLiteral("the typing ended"), [&] { return !view.ActiveCell(); }));
    EXPECT_EQ(grid.CellValue(action, false), QStringLiteral("volume"));
    expectAnswering(*w);
}

INSTANTIATE_TEST_SUITE_P(Under, GridListPlacementWalks, ::testing::Values("", "openbox", "i3"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return *info.param ? std::string(info.param) : std::string("noWindowManager");
                         });
