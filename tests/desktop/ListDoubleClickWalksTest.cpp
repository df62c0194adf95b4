// A double click on an entry of a completion list, with the real pointer: the action editor's
// list of actions and the code editor's list of tags. The first click accepts the entry and the
// list goes; nothing of the rest of the double click reaches the text beneath: the text holds
// what a single click on the entry gives, nothing is selected, the caret stands after the
// accepted word and a letter typed next goes there. Also the keys with these lists open: the
// action editor's Backspace edits at once, and the code editor's Undo closes its list.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "ModalAnswers.h"
#include "RealInput.h"

#include "document/SkinDocument.h"
#include "editor/CodeEditField.h"
#include "editor/SuggestionWindow.h"
#include "main_window/MainWindow.h"
#include "skin/Module1.h"
#include "tools/AutoCompleteSuggestion.h"
#include "tools/Window1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeySequence>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyleHints>
#include <QTest>
#include <QTextCursor>

#include <algorithm>
#include <functional>
#include <iostream>

using namespace DesktopProgram;

namespace {

// What a handled gesture shows at once; a fault fails the wait rather than the walk's watchdog.
constexpr int kWait = 15000;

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
    const QString given = QLatin1String(kLongAction);
    QString inTheEditor;
    QString wanted;
    answers.add(QStringLiteral("the action editor"), [&](QWidget* dialog) {
        auto* editor = dynamic_cast<Window1*>(dialog->window());
        ASSERT_TRUE(editor) << ModalAnswers::describe(dialog).toStdString();
        QPlainTextEdit& area = *editor->TextArea1();
        const QStringList candidates = Window1::Candidates(Module1::Action_list, w->document().SkinVersion);
        const auto listShown = [&] {
            AutoCompleteSuggestion* list = editor->SuggestionWnd();
            return list && list->isVisible() && list->optionList()->count() > 0;
        };
        // The list offered for the value as it came closed first.
        settle(300);
        if (listShown())
            RealInput::key(Qt::Key_Escape);
        ASSERT_TRUE(waitFor(QStringLiteral("no list"), [&] { return !listShown(); }));
        ASSERT_EQ(area.toPlainText(), given);

        const char* const typedParts[] = {" & sy", " & pl", " & lo"};
        for (const char* part : typedParts) {
            SCOPED_TRACE(part);
            const QString typed = area.toPlainText() + QLatin1String(part);
            RealInput::type(QLatin1String(part));
            const QStringList matches = Window1::Matches(candidates, typed);
            ASSERT_FALSE(matches.isEmpty());
            ASSERT_TRUE(waitFor(QStringLiteral("the typing and the list of its actions, with the keyboard"),
                                [&] {
                                    return area.toPlainText() == typed && listShown() &&
                                           QApplication::focusWidget() ==
                                               editor->SuggestionWnd()->optionList() &&
                                           editor->SuggestionWnd()->optionList()->count() == matches.size();
                                }))
                << area.toPlainText().toStdString();
            settle(200);
            QListWidget& list = *editor->SuggestionWnd()->optionList();
            const QString accepted =
                typed.left(typed.lastIndexOf(QLatin1Char(' ')) + 1) + list.item(0)->text();
            ASSERT_NE(accepted, typed);
            const bool counted = doubleClick(list, list.visualItemRect(list.item(0)).center());
            EXPECT_TRUE(waitFor(
                QStringLiteral("the action accepted, the list gone"),
                [&] { return area.toPlainText() == accepted && !listShown(); }, kWait))
                << area.toPlainText().toStdString();
            settle(200);
            screenshot(QStringLiteral("action-double-clicked-%1").arg(QLatin1String(part).trimmed()));
            if (!counted)
                std::cout << "[ note ] the two clicks came too far apart for a double click\n";
            // The whole double click handled: nothing selected, the caret after the word, and
            // the keyboard in the text.
            EXPECT_FALSE(area.textCursor().hasSelection())
                << "selected: " << area.textCursor().selectedText().toStdString();
            EXPECT_EQ(area.textCursor().position(), accepted.size());
            EXPECT_TRUE(waitFor(
                QStringLiteral("the keyboard in the text"), [&] { return area.hasFocus(); }, kWait));
            RealInput::type(QStringLiteral("x"));
            EXPECT_TRUE(waitFor(
                QStringLiteral("the letter after the accepted word"),
                [&] { return area.toPlainText() == accepted + QLatin1Char('x'); }, kWait))
                << area.toPlainText().toStdString();
            // The next part is typed after the letter.
            wanted = accepted + QLatin1Char('x');
        }
        inTheEditor = area.toPlainText();
        escapeUntilClosed(*editor);
    });
    ASSERT_TRUE(clickLongActionValue(*w));
    EXPECT_TRUE(waitForAnswers());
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
        if (twice) {
            if (!doubleClick(entries, point))
                std::cout << "[ note ] the two clicks came too far apart for a double click\n";
        } else {
            RealInput::click(entries.viewport(), point);
        }
        EXPECT_TRUE(waitFor(
            QStringLiteral("the list gone, the editor's keyboard"),
            [&] { return !editor.CurrentSuggestionWindow() && editor.hasFocus(); }, kWait));
        settle(200);
        outcome = {editor.Text(), editor.CaretPos(), editor.SelLength()};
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
        const Outcome doubleClicked = accept(row, true);
        ASSERT_FALSE(HasFatalFailure());
        screenshot(QStringLiteral("completion-double-clicked-%1").arg(row));
        EXPECT_EQ(doubleClicked.text.toStdString(), clicked.text.toStdString());
        EXPECT_EQ(doubleClicked.caret, clicked.caret);
        EXPECT_EQ(doubleClicked.selected, 0);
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
    answers.add(QStringLiteral("the action editor"), [&](QWidget* dialog) {
        auto* editor = dynamic_cast<Window1*>(dialog->window());
        ASSERT_TRUE(editor) << ModalAnswers::describe(dialog).toStdString();
        QPlainTextEdit& area = *editor->TextArea1();
        const QStringList candidates = Window1::Candidates(Module1::Action_list, w->document().SkinVersion);
        const auto listShown = [&] {
            AutoCompleteSuggestion* list = editor->SuggestionWnd();
            return list && list->isVisible() && list->optionList()->count() > 0;
        };
        settle(300);
        if (listShown())
            RealInput::key(Qt::Key_Escape);
        ASSERT_TRUE(waitFor(QStringLiteral("no list"), [&] { return !listShown(); }));
        ASSERT_EQ(area.toPlainText(), given);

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
                    QListWidget& list = *editor->SuggestionWnd()->optionList();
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
        inTheEditor = area.toPlainText();
        escapeUntilClosed(*editor);
    });
    ASSERT_TRUE(clickLongActionValue(*w));
    EXPECT_TRUE(waitForAnswers());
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
