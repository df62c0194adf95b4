// A double click on an entry of a completion list, with the real pointer: the action editor's
// list of actions, the code editor's list of tags and the grid's list of values. The first click
// accepts the entry and the list goes; nothing of the rest of the double click reaches the text
// or the grid beneath: the text holds what a single click on the entry gives, nothing is
// selected, the caret stands after the accepted word and a letter typed next goes there. Also
// the keys with these lists open: the action editor's Backspace edits at once, and the code
// editor's Undo closes its list.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "RealInput.h"
#include "WindowManager.h"

#include "editor/CodeEditField.h"
#include "editor/SuggestionWindow.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridSuggestion.h"
#include "grid/AttrGridView.h"
#include "main_window/MainWindow.h"
#include "support/SkinCorpus.h"
#include "tools/AutoCompleteSuggestion.h"
#include "tools/Window1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyleHints>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <iostream>

using namespace DesktopProgram;

namespace {

// What a handled gesture shows at once; a fault fails the wait rather than the walk's watchdog.
constexpr int kWait = 15000;
// A double click tried so often before a machine too slow for one leaves its comparison out.
constexpr int kDoubleClickAttempts = 4;

class ListDoubleClickWalks : public DesktopWalk
{
protected:
    // Two clicks on a point of the list's viewport at a hand's pace, as a double click. The window
    // system counts them as one only when the second press comes within the double-click interval
    // of the first: false when this machine was too slow for that, the gesture then proving
    // nothing.
    static bool doubleClick(QListWidget& list, const QPoint& point)
    {
        QWidget* viewport = list.viewport();
        const QPoint global = viewport->mapToGlobal(point);
        QElapsedTimer clock;
        clock.start();
        RealInput::click(viewport, point);
        // The list has gone by now (accepted); the second click lands where the first one did.
        QWidget* beneath = QApplication::widgetAt(global);
        if (beneath)
            RealInput::click(beneath, beneath->mapFromGlobal(global));
        else
            RealInput::clickScreenPixel(global);
        return clock.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval();
    }
};

} // namespace

// The action editor: actions typed in part and accepted by a double click on the list's first
// entry, the last word and a letter typed after each.
TEST_F(ListDoubleClickWalks, ADoubleClickOnAnActionAcceptsItAndSelectsNothingInTheText)
{
    ASSERT_TRUE(RealInput::available());
    MainWindow* w = startWithSkin(copySkinWithLongAction(documents(QStringLiteral("skins"))));
    ASSERT_TRUE(w);
    QString inTheEditor;
    QString wanted;
    const auto walk = [&](Window1& editor, QPlainTextEdit& area, const QStringList& candidates) {
        const auto listShown = [&] { return actionListShown(editor); };
        const char* const typedParts[] = {" & sy", " & pl", " & lo"};
        for (const char* part : typedParts) {
            SCOPED_TRACE(part);
            QString typed;
            QString accepted;
            ASSERT_NO_FATAL_FAILURE(
                typeActionPartForTheList(editor, candidates, QLatin1String(part), typed, accepted));
            QListWidget& list = *editor.SuggestionWnd()->optionList();
            const bool counted = doubleClick(list, list.visualItemRect(list.item(0)).center());
            EXPECT_TRUE(waitFor(
                QStringLiteral("the action accepted, the list gone"),
                [&] { return area.toPlainText() == accepted && !listShown(); }, kWait))
                << area.toPlainText().toStdString();
            settle(200);
            screenshot(QStringLiteral("action-double-clicked-%1").arg(QLatin1String(part).trimmed()));
            EXPECT_TRUE(waitFor(
                QStringLiteral("the keyboard in the text"), [&] { return area.hasFocus(); }, kWait));
            if (counted) {
                // The whole double click handled: nothing selected, the caret after the word.
                EXPECT_FALSE(area.textCursor().hasSelection())
                    << "selected: " << area.textCursor().selectedText().toStdString();
                EXPECT_EQ(area.textCursor().position(), accepted.size());
            } else {
                // Two clicks too far apart on a slow machine: the second placed the caret in the
                // text as any click does. The next part goes on from the end.
                std::cout << "[ note ] the two clicks came too far apart for a double click\n";
                RealInput::key(Qt::Key_End, Qt::ControlModifier);
            }
            RealInput::type(QStringLiteral("x"));
            EXPECT_TRUE(waitFor(
                QStringLiteral("the letter after the accepted word"),
                [&] { return area.toPlainText() == accepted + QLatin1Char('x'); }, kWait))
                << area.toPlainText().toStdString();
            // The next part is typed after the letter.
            wanted = accepted + QLatin1Char('x');
        }
    };
    ASSERT_TRUE(walkTheActionEditor(*w, inTheEditor, walk));
    EXPECT_EQ(inTheEditor.toStdString(), wanted.toStdString());
    expectAnswering(*w);
}

// The code editor: "<s" typed on a new line and the list opened with Tab, an entry accepted by a
// single click (the reference) and by a double click, on the first entry and on another one. The
// double click leaves the text, the caret and the selection as the single click does, and a
// letter typed next goes after the accepted word.
TEST_F(ListDoubleClickWalks, ADoubleClickOnTheEditorsCompletionListAcceptsAsOneClickDoes)
{
    ASSERT_TRUE(RealInput::available());
    MainWindow* w = startWithSkin(copyPublishedSkin(documents(QStringLiteral("skins"))));
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitForMainWindow(*w));
    CodeEditField& editor = *w->Skin_EditField();
    const QString original = editor.Text();
    const QPoint onLine = pointAtCharacter(editor, editor.CharPosAtLineNum(12) + 20);

    struct Outcome
    {
        QString text;
        int caret = -1;
        int selected = -1;
        bool counted = true; // a double click asked for came as one
    };
    // The list opened, the entry accepted by one or two clicks, what the editor then holds, a
    // letter typed, and everything taken back.
    const auto accept = [&](int row, bool twice) {
        Outcome outcome;
        SuggestionWindow* const list = openCompletionListBelow(editor, onLine);
        EXPECT_TRUE(list);
        if (!list || list->optionList()->count() <= row)
            return outcome;
        QListWidget& entries = *list->optionList();
        entries.scrollToItem(entries.item(row));
        settle(100);
        const QPoint point = entries.visualItemRect(entries.item(row)).center();
        bool counted = true;
        if (twice)
            counted = doubleClick(entries, point);
        else
            RealInput::click(entries.viewport(), point);
        EXPECT_TRUE(waitFor(
            QStringLiteral("the list gone, the editor's keyboard"),
            [&] { return !editor.CurrentSuggestionWindow() && editor.hasFocus(); }, kWait));
        settle(200);
        outcome = {editor.Text(), editor.CaretPos(), editor.SelLength(), counted};
        RealInput::type(QStringLiteral("q"));
        EXPECT_TRUE(waitFor(
            QStringLiteral("the letter at the caret"),
            [&] {
                return editor.Text() ==
                       outcome.text.left(outcome.caret) + QLatin1Char('q') + outcome.text.mid(outcome.caret);
            },
            kWait))
            << "caret " << outcome.caret;
        if (editor.CurrentSuggestionWindow())
            RealInput::key(Qt::Key_Escape);
        for (int undo = 0; undo < 10 && editor.Text() != original; ++undo) {
            const QString was = editor.Text();
            RealInput::key(Qt::Key_Z, Qt::ControlModifier);
            waitFor([&] { return editor.Text() != was; }, kWait);
        }
        EXPECT_EQ(editor.Text(), original);
        return outcome;
    };

    for (const int row : {0, 2}) {
        SCOPED_TRACE("entry " + std::to_string(row));
        const Outcome clicked = accept(row, false);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_NE(clicked.text, original);
        EXPECT_EQ(clicked.selected, 0);
        Outcome doubleClicked;
        doubleClicked.counted = false;
        for (int attempt = 0; attempt < kDoubleClickAttempts && !doubleClicked.counted; ++attempt) {
            doubleClicked = accept(row, true);
            ASSERT_FALSE(HasFatalFailure());
        }
        if (!doubleClicked.counted) {
            std::cout << "[ note ] this machine gave no double click in " << kDoubleClickAttempts
                      << " tries\n";
            continue;
        }
        screenshot(QStringLiteral("completion-double-clicked-%1").arg(row));
        EXPECT_EQ(doubleClicked.text.toStdString(), clicked.text.toStdString());
        EXPECT_EQ(doubleClicked.caret, clicked.caret);
        EXPECT_EQ(doubleClicked.selected, 0);
    }
    expectAnswering(*w);
}

// The grid's list of values beside the pitch slider's Action cell, opened by typing "pla" and by
// the cell's arrow: an entry accepted by a single click (the reference) and by a double click, on
// the first entry and on another one. The double click leaves the grid as the single click does:
// the same row edited (or none), the same text in its editor, the same values in every row, the
// keyboard where it was; and a letter typed next goes where it went after the single click.
TEST_F(ListDoubleClickWalks, ADoubleClickOnTheGridsValueListAcceptsAsOneClickDoes)
{
    ASSERT_TRUE(RealInput::available());
    MainWindow* w = startWithSkin(copyPublishedSkin(documents(QStringLiteral("skins"))));
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitForMainWindow(*w));
    AttrGridBox& grid = w->GetAttrGrid();
    AttrGridView& view = *w->AttrGrid();
    selectLinesByKeys(*w->Skin_EditField(), QStringLiteral("<slider action=\"pitch\""), 7);
    ASSERT_TRUE(waitFor(QStringLiteral("the slider in the grid"), [&] {
        return grid.CellValue(QStringLiteral("Type.Type"), false)
                   .compare(QLatin1String("Slider"), Qt::CaseInsensitive) == 0;
    }));
    const QString action = QStringLiteral("Parameters.Action");
    const int row = rowOf(grid, action);
    ASSERT_GE(row, 0);
    // Rows below the cell in view, for the list to cover.
    view.setScrollPosition(std::max(0, row - 1));
    settle(100);
    const QString before = grid.CellValue(action, false);

    const auto listShown = [&]() -> QListWidget* {
        auto* popup = qobject_cast<AttrGridSuggestion*>(grid.SuggestionWnd());
        return popup && popup->isVisible() && popup->optionList->count() > 0 ? popup->optionList : nullptr;
    };
    struct Outcome
    {
        int editRow = -1;
        QString editText;
        bool cellHasKeyboard = false;
        QStringList values;
        QString afterLetter;
        bool counted = true; // a double click asked for came as one
    };
    // What the list's entries begin with once it shows what was typed (empty: any).
    QString typedWord;
    const auto narrowed = [&](const QListWidget& list) {
        for (int i = 0; i < list.count(); ++i)
            if (!list.item(i)->text().startsWith(typedWord, Qt::CaseInsensitive))
                return false;
        return true;
    };
    // The list opened, the entry accepted by one or two clicks, what the grid then holds, a letter
    // typed, and the row given its value back.
    const auto accept = [&](bool arrow, int entry, bool twice) {
        Outcome outcome;
        typedWord = arrow ? QString() : QStringLiteral("pla");
        const QRect cell = view.cellRect(row, 1);
        bool counted = true;
        const auto choose = [&](QListWidget& list) {
            // A list the program is still filling or placing moves under the pointer (a busy
            // machine gives it the time): the hand clicks once the list shows what was typed
            // and its window has kept its place on the screen.
            const QPointer<QListWidget> shown(&list);
            if (!WindowManager::waitForSteadyFrame(
                    QStringLiteral("the list in its place"), *list.window(), [&] {
                        return shown && listShown() == shown && shown->count() > entry && narrowed(*shown) &&
                               shown->window()->windowHandle() &&
                               shown->window()->windowHandle()->isExposed();
                    }))
                return;
            list.scrollToItem(list.item(entry));
            const QPoint point = list.visualItemRect(list.item(entry)).center();
            if (twice)
                counted = doubleClick(list, point);
            else
                RealInput::click(list.viewport(), point);
        };
        if (arrow) {
            // The arrow's list holds its own event loop: its entry is clicked from within it.
            QTimer poll;
            poll.setInterval(50);
            QObject::connect(&poll, &QTimer::timeout, [&] {
                QListWidget* list = listShown();
                if (!list || list->count() <= entry)
                    return;
                poll.stop();
                // The arrow's press opened the list: the hand lets go of the button first.
                RealInput::releaseHeldButton();
                choose(*list);
            });
            poll.start();
            RealInput::click(view.viewport(), cell.topRight() + QPoint(-grid.ButtonPopupArrow.width() / 2 - 2,
                                                                       cell.height() / 2));
            EXPECT_TRUE(waitFor(
                QStringLiteral("the arrow's list chosen from and gone"),
                [&] { return !poll.isActive() && !listShown(); }, kWait));
            poll.stop();
        } else {
            RealInput::click(view.viewport(), cell.topLeft() + QPoint(8, cell.height() / 2));
            EXPECT_TRUE(waitFor(
                QStringLiteral("the Action cell open for typing"),
                [&] { return view.ActiveCell() && view.EditRow() == row; }, kWait));
            RealInput::key(Qt::Key_A, Qt::ControlModifier);
            RealInput::type(typedWord);
            EXPECT_TRUE(waitFor(
                QStringLiteral("the list of what \"pla\" begins"),
                [&] { return listShown() && listShown()->count() > entry && narrowed(*listShown()); },
                kWait));
            if (QListWidget* list = listShown())
                choose(*list);
            EXPECT_TRUE(waitFor(
                QStringLiteral("the list gone"), [&] { return !listShown(); }, kWait));
        }
        outcome.counted = counted;
        settle(300);
        // A menu or list that the rest of a double click opened is closed, and told.
        if (QApplication::activePopupWidget()) {
            ADD_FAILURE() << "a pop-up opened beneath the list";
            RealInput::key(Qt::Key_Escape);
            settle(200);
        }
        outcome.editRow = view.ActiveCell() ? view.EditRow() : -1;
        outcome.editText = view.ActiveCell() ? view.ActiveCell()->text() : QString();
        outcome.cellHasKeyboard = view.ActiveCell() && view.ActiveCell()->hasFocus();
        outcome.values = SkinCorpus::ValuesShown(grid);
        RealInput::type(QStringLiteral("q"));
        settle(300);
        outcome.afterLetter =
            view.ActiveCell()
                ? QStringLiteral("cell %1: %2").arg(view.EditRow()).arg(view.ActiveCell()->text())
                : QStringLiteral("no cell");
        // Back to the value the row came with, no cell open.
        for (int i = 0; i < 3 && (view.ActiveCell() || listShown()); ++i) {
            RealInput::key(Qt::Key_Escape);
            settle(100);
        }
        if (grid.CellValue(action, false) != before) {
            RealInput::click(view.viewport(), cell.topLeft() + QPoint(8, cell.height() / 2));
            waitFor([&] { return view.ActiveCell() && view.EditRow() == row; }, kWait);
            RealInput::key(Qt::Key_A, Qt::ControlModifier);
            RealInput::type(before);
            for (int i = 0; i < 2 && listShown(); ++i)
                RealInput::key(Qt::Key_Escape);
            if (view.ActiveCell())
                RealInput::key(Qt::Key_Return);
            waitFor([&] { return !view.ActiveCell(); }, kWait);
        }
        EXPECT_EQ(grid.CellValue(action, false).toStdString(), before.toStdString());
        // The next click is no double click of this one.
        settle(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
        return outcome;
    };

    for (const bool arrow : {false, true}) {
        for (const int entry : {0, 2}) {
            SCOPED_TRACE(std::string(arrow ? "the arrow's list" : "the typed word's list") + ", entry " +
                         std::to_string(entry));
            const Outcome clicked = accept(arrow, entry, false);
            ASSERT_FALSE(HasFatalFailure());
            Outcome doubleClicked;
            doubleClicked.counted = false;
            for (int attempt = 0; attempt < kDoubleClickAttempts && !doubleClicked.counted; ++attempt) {
                doubleClicked = accept(arrow, entry, true);
                ASSERT_FALSE(HasFatalFailure());
            }
            if (!doubleClicked.counted) {
                std::cout << "[ note ] this machine gave no double click in " << kDoubleClickAttempts
                          << " tries\n";
                continue;
            }
            screenshot(
                QStringLiteral("grid-list-double-clicked-%1-%2").arg(arrow ? "arrow" : "typed").arg(entry));
            EXPECT_EQ(doubleClicked.editRow, clicked.editRow);
            EXPECT_EQ(doubleClicked.editText.toStdString(), clicked.editText.toStdString());
            EXPECT_EQ(doubleClicked.cellHasKeyboard, clicked.cellHasKeyboard);
            EXPECT_EQ(doubleClicked.values.join(QLatin1Char(' ')).toStdString(),
                      clicked.values.join(QLatin1Char(' ')).toStdString());
            EXPECT_EQ(doubleClicked.afterLetter.toStdString(), clicked.afterLetter.toStdString());
        }
    }
    expectAnswering(*w);
}

// The action editor with its list of actions showing, fixing a typo with real keys: every
// Backspace (Ctrl+Backspace too) deletes at once, as in Qt's own text area given the same keys
// (the reference), and the list follows the text after each: it shows the actions the last word
// begins, or is gone when there are none; typed letters go on into the text alike.
TEST_F(ListDoubleClickWalks, BackspaceWithTheListOfActionsShowingDeletesAtOnceAndTheListFollows)
{
    ASSERT_TRUE(RealInput::available());
    MainWindow* w = startWithSkin(copySkinWithLongAction(documents(QStringLiteral("skins"))));
    ASSERT_TRUE(w);
    const QString given = QLatin1String(kLongAction);
    QString inTheEditor;
    QString wanted;
    const auto walk = [&](Window1& editor, QPlainTextEdit& area, const QStringList& candidates) {
        const auto listShown = [&] {
            AutoCompleteSuggestion* list = editor.SuggestionWnd();
            return list && list->isVisible() && list->optionList()->count() > 0;
        };
        QPlainTextEdit reference;
        reference.setPlainText(given);
        reference.moveCursor(QTextCursor::End);
        const auto follows = [&](const QString& what) {
            const QString text = reference.toPlainText();
            const QStringList matches = Window1::Matches(candidates, text);
            EXPECT_TRUE(waitFor(
                what,
                [&] {
                    if (area.toPlainText() != text || listShown() != !matches.isEmpty())
                        return false;
                    if (matches.isEmpty())
                        return area.hasFocus();
                    QListWidget& list = *editor.SuggestionWnd()->optionList();
                    return list.count() == matches.size() && list.item(0)->text() == matches.first() &&
                           QApplication::focusWidget() == &list;
                },
                kWait))
                << "\"" << area.toPlainText().toStdString() << "\", wanted \"" << text.toStdString() << "\"";
        };
        RealInput::type(QStringLiteral(" & loop_o"));
        QTest::keyClicks(&reference, QStringLiteral(" & loop_o"));
        ASSERT_FALSE(Window1::Matches(candidates, reference.toPlainText()).isEmpty());
        follows(QStringLiteral("the typing and its list"));
        ASSERT_FALSE(HasFatalFailure());
        settle(200);
        screenshot(QStringLiteral("action-list-before-backspace"));

        const struct
        {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
        } keys[] = {
            {Qt::Key_Backspace, {}}, {Qt::Key_Backspace, {}}, {Qt::Key_I, {}},
            {Qt::Key_Backspace, {}}, {Qt::Key_O, {}},         {Qt::Key_Backspace, Qt::ControlModifier},
            {Qt::Key_Backspace, {}}, {Qt::Key_Backspace, {}}, {Qt::Key_Backspace, {}},
            {Qt::Key_Space, {}},     {Qt::Key_P, {}},         {Qt::Key_Backspace, Qt::ShiftModifier},
        };
        for (const auto& k : keys) {
            const std::string name = QKeySequence(k.key | k.modifiers).toString().toStdString();
            SCOPED_TRACE(name);
            RealInput::key(k.key, k.modifiers);
            QTest::keyClick(&reference, k.key, k.modifiers);
            follows(QStringLiteral("the key's edit, and the list following it"));
            ASSERT_FALSE(HasFatalFailure());
        }
        screenshot(QStringLiteral("action-list-after-backspaces"));
        wanted = reference.toPlainText();
        if (listShown())
            RealInput::key(Qt::Key_Escape);
        waitFor([&] { return !listShown(); }, kWait);
    };
    ASSERT_TRUE(walkTheActionEditor(*w, inTheEditor, walk));
    EXPECT_EQ(inTheEditor.toStdString(), wanted.toStdString());
    expectAnswering(*w);
}

// The code editor's completion list open, Ctrl+Z pressed with real keys: the typing is taken
// back and the list goes with it (the keyboard back in the text), so that the Return that follows
// is a line break at the caret and writes no entry over the text the Undo left.
TEST_F(ListDoubleClickWalks, UndoWithTheCompletionListOpenClosesItAndReturnWritesNoEntry)
{
    ASSERT_TRUE(RealInput::available());
    MainWindow* w = startWithSkin(copyPublishedSkin(documents(QStringLiteral("skins"))));
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitForMainWindow(*w));
    CodeEditField& editor = *w->Skin_EditField();
    const QString original = editor.Text();
    const QPoint onLine = pointAtCharacter(editor, editor.CharPosAtLineNum(12) + 20);

    for (const bool redoToo : {false, true}) {
        SCOPED_TRACE(redoToo ? "Ctrl+Z, then Ctrl+Y" : "Ctrl+Z");
        QPointer<SuggestionWindow> list = openCompletionListBelow(editor, onLine);
        ASSERT_TRUE(list);
        const QString typed = editor.Text();
        RealInput::key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(waitFor(
            QStringLiteral("the typing taken back, the list gone, the editor's keyboard"),
            [&] {
                return editor.Text() != typed && !editor.CurrentSuggestionWindow() &&
                       (!list || !list->isVisible()) && editor.hasFocus();
            },
            kWait))
            << "list " << (list && list->isVisible() ? "shown" : "gone");
        ASSERT_FALSE(HasFatalFailure());
        if (redoToo) {
            const QString undone = editor.Text();
            RealInput::key(Qt::Key_Y, Qt::ControlModifier);
            EXPECT_TRUE(waitFor(
                QStringLiteral("the typing back, no list"),
                [&] { return editor.Text() != undone && !editor.CurrentSuggestionWindow(); }, kWait));
        }
        settle(200);
        screenshot(QStringLiteral("completion-after-undo-%1").arg(redoToo ? "redo" : "alone"));
        const QString before = editor.Text();
        const int caret = editor.CaretPos();
        RealInput::key(Qt::Key_Return);
        EXPECT_TRUE(waitFor(
            QStringLiteral("the Return handled"), [&] { return editor.Text() != before; }, kWait));
        settle(200);
        // A line break (and its indentation) at the caret; every other character as it stood.
        const QString after = editor.Text();
        EXPECT_TRUE(after.startsWith(before.left(caret)) && after.endsWith(before.mid(caret)) &&
                    after.mid(caret, after.size() - before.size()).trimmed().isEmpty())
            << "around the caret: \"" << after.mid(std::max(caret - 40, 0), 80).toStdString() << "\"";
        EXPECT_FALSE(editor.CurrentSuggestionWindow());
        for (int undo = 0; undo < 10 && editor.Text() != original; ++undo) {
            const QString was = editor.Text();
            RealInput::key(Qt::Key_Z, Qt::ControlModifier);
            waitFor([&] { return editor.Text() != was; }, kWait);
        }
        ASSERT_EQ(editor.Text(), original);
    }
    expectAnswering(*w);
}
