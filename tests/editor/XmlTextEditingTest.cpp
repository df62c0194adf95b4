// The editing habits of this platform's editors, with real key and mouse events: word deletion
// with Ctrl, the caret over whole characters, Tab in an indented text, the primary selection,
// and no completion inside comments.

#include "ShownEditorTest.h"
#include "editor/AutocompleteOptions.h"
#include "editor/CodeEditField.h"
#include "platform/Host.h"
#include "platform/Ticks.h"
#include "support/ScriptedHost.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QTest>

#include <functional>
#include <memory>

namespace {

class EditingHabitsTest : public ShownEditorTest
{
protected:
    // A point on the left half of the character at an offset, halfway down its row.
    QPoint pointAt(int offset)
    {
        int x = 0;
        int y = 0;
        editor->XYAtCharPos(offset, x, y);
        return QPoint(x + 1, y - editor->TextHeight() / 2);
    }
    void mouse(QEvent::Type type, Qt::MouseButton button, const QPoint& p)
    {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, p, editor->mapToGlobal(p), button, held, Qt::NoModifier);
        QApplication::sendEvent(editor.get(), &event);
    }
};

// Ctrl+Backspace and Ctrl+Delete remove what Ctrl+Left and Ctrl+Right pass over, from every
// place in a tag line.
TEST_F(EditingHabitsTest, CtrlBackspaceAndCtrlDeleteRemoveToTheWordStopsOfCtrlArrows)
{
    const QString text = QStringLiteral("<font name=\"Lato\"/>\n    <size width=\"+10\"/>");
    const struct
    {
        Qt::Key move;
        Qt::Key erase;
    } pairs[] = {{Qt::Key_Left, Qt::Key_Backspace}, {Qt::Key_Right, Qt::Key_Delete}};
    for (const auto& pair : pairs) {
        for (int from = 0; from <= text.size(); ++from) {
            setText(text, from);
            key(pair.move, Qt::ControlModifier);
            const int stop = editor->CaretPos();
            setText(text, from);
            key(pair.erase, Qt::ControlModifier);
            QString expected = text;
            expected.remove(std::min(stop, from), std::abs(stop - from));
            EXPECT_EQ(editor->Text(), expected) << "from " << from << " key " << pair.erase;
            EXPECT_EQ(editor->CaretPos(), std::min(stop, from)) << "from " << from << " key " << pair.erase;
        }
    }
    // The two places the word deletion was missed at: the tag's end and after a word.
    const struct
    {
        int caret;
        QString result;
    } cases[] = {
        {19, QStringLiteral("<font name=\"Lato\n    <size width=\"+10\"/>")},
        {16, QStringLiteral("<font name=\"\"/>\n    <size width=\"+10\"/>")},
    };
    for (const auto& c : cases) {
        setText(text, c.caret);
        key(Qt::Key_Backspace, Qt::ControlModifier);
        EXPECT_EQ(editor->Text(), c.result) << c.caret;
        editor->Undo();
        EXPECT_EQ(editor->Text(), text) << "one undo step";
    }
}

// A letter with a combining accent, a flag, a family joined by zero-width joiners and a CR LF
// are each passed by one arrow press, typed around whole and deleted forward whole; Backspace
// takes the last code point.
TEST_F(EditingHabitsTest, TheCaretStepsOverWholeCharactersAndBackspaceTakesTheLastCodePoint)
{
    const QString accent = QStringLiteral("e") + QChar(0x0301);
    const QString de = QString::fromUtf8("\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA");
    const QString man = QString::fromUtf8("\xF0\x9F\x91\xA8");
    const QString woman = QString::fromUtf8("\xF0\x9F\x91\xA9");
    const QString girl = QString::fromUtf8("\xF0\x9F\x91\xA7");
    const QString zwj = QString(QChar(0x200D));
    const QString family = man + zwj + woman + zwj + girl;
    const struct
    {
        QString grapheme;
        QString afterBackspace; // the grapheme once Backspace was pressed after it
    } cases[] = {
        {accent, QStringLiteral("e")},
        {de, de.left(2)},
        {family, man + zwj + woman + zwj},
        {QStringLiteral("\r\n"), QString()},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUcs4(c.grapheme.toUcs4().constData(), 1);
        const int n = static_cast<int>(c.grapheme.size());
        const QString text = QStringLiteral("a") + c.grapheme + QStringLiteral("b");
        const int end = static_cast<int>(text.size());

        setText(text, end);
        key(Qt::Key_Left);
        EXPECT_EQ(editor->CaretPos(), 1 + n) << name.toStdString();
        key(Qt::Key_Left);
        EXPECT_EQ(editor->CaretPos(), 1) << name.toStdString();
        key(Qt::Key_Right);
        EXPECT_EQ(editor->CaretPos(), 1 + n) << name.toStdString();

        setText(text, end);
        key(Qt::Key_Left, Qt::ShiftModifier);
        key(Qt::Key_Left, Qt::ShiftModifier);
        EXPECT_EQ(editor->SelText(), c.grapheme + QStringLiteral("b")) << name.toStdString();

        // Typed before the character, a letter leaves its marks where they were.
        setText(text, 1 + n);
        key(Qt::Key_Left);
        QTest::keyClicks(editor.get(), QStringLiteral("Q"));
        EXPECT_EQ(editor->Text(), QStringLiteral("aQ") + c.grapheme + QStringLiteral("b"))
            << name.toStdString();

        setText(text, 1);
        key(Qt::Key_Delete);
        EXPECT_EQ(editor->Text(), QStringLiteral("ab")) << name.toStdString();

        setText(text, 1 + n);
        key(Qt::Key_Backspace);
        EXPECT_EQ(editor->Text(), QStringLiteral("a") + c.afterBackspace + QStringLiteral("b"))
            << name.toStdString();
    }
}

// Tab without a selection types the text's own step: blanks in a text indented with blanks, at
// a line's start and in the middle of a line; a tab in a text indented with tabs or not at all.
TEST_F(EditingHabitsTest, TabTypesTheTextsOwnIndentationStep)
{
    const QString blanks = QStringLiteral("<skin>\n    <panel>\n        <button/>\n    </panel>\n</skin>");
    const QString tabs = QStringLiteral("<skin>\n\t<panel/>\n</skin>");
    const QString flat = QStringLiteral("<skin>\n<panel/>\n</skin>");
    const struct
    {
        QString text;
        int caret;
        int selection;
        QString inserted;
    } cases[] = {
        {blanks, 7, 0, QStringLiteral("    ")},  // a line's start
        {blanks, 12, 0, QStringLiteral("    ")}, // mid-line, after "<pan"
        {blanks, 8, 3, QStringLiteral("    ")},  // a selection within one line is replaced
        {tabs, 7, 0, QStringLiteral("\t")},      {flat, 8, 0, QStringLiteral("\t")},
    };
    for (const auto& c : cases) {
        setText(c.text, c.caret);
        if (c.selection > 0)
            editor->changeSelection(c.caret, c.selection, false);
        key(Qt::Key_Tab);
        QString expected = c.text;
        expected.replace(c.caret, c.selection, c.inserted);
        EXPECT_EQ(editor->Text(), expected) << c.caret;
        EXPECT_EQ(editor->CaretPos(), c.caret + c.inserted.size()) << c.caret;
    }
}

// A selection made with the keyboard, by a drag or by a double click becomes the primary
// selection; a middle click pastes it at the pointer as one undo step and leaves the
// selection's own text where it was.
TEST_F(EditingHabitsTest, SelectingSetsThePrimarySelectionAndAMiddleClickPastesItAtThePointer)
{
    host.selectionClipboardSupported = true;
    const QString text = QStringLiteral("alpha beta\ngamma");
    setText(text, 0);
    key(Qt::Key_Right, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(host.selectionClipboard, QStringLiteral("alpha"));

    mouse(QEvent::MouseButtonPress, Qt::LeftButton, pointAt(6));
    mouse(QEvent::MouseMove, Qt::LeftButton, pointAt(9));
    mouse(QEvent::MouseButtonRelease, Qt::LeftButton, pointAt(9));
    EXPECT_EQ(editor->SelText(), QStringLiteral("bet"));
    EXPECT_EQ(host.selectionClipboard, QStringLiteral("bet"));

    // Another program's selection, pasted in the middle of "gamma".
    host.selectionClipboard = QStringLiteral("DELTA");
    mouse(QEvent::MouseButtonPress, Qt::MiddleButton, pointAt(13));
    mouse(QEvent::MouseButtonRelease, Qt::MiddleButton, pointAt(13));
    EXPECT_EQ(editor->Text(), QStringLiteral("alpha beta\ngaDELTAmma"));
    EXPECT_EQ(editor->CaretPos(), 18);
    EXPECT_EQ(editor->SelLength(), 0);
    editor->Undo();
    EXPECT_EQ(editor->Text(), text);

    // Where the platform has no primary selection nothing is kept and a middle click types
    // nothing.
    host.selectionClipboardSupported = false;
    host.selectionClipboard = QStringLiteral("DELTA");
    setText(text, 0);
    key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(host.selectionClipboard, QStringLiteral("DELTA"));
    mouse(QEvent::MouseButtonPress, Qt::MiddleButton, pointAt(13));
    mouse(QEvent::MouseButtonRelease, Qt::MiddleButton, pointAt(13));
    EXPECT_EQ(editor->Text(), text);

    // A read-only text beeps and keeps its bytes.
    host.selectionClipboardSupported = true;
    editor->setReadOnly(true);
    mouse(QEvent::MouseButtonPress, Qt::MiddleButton, pointAt(13));
    mouse(QEvent::MouseButtonRelease, Qt::MiddleButton, pointAt(13));
    EXPECT_EQ(editor->Text(), text);
    EXPECT_EQ(host.beeps, 1);
}

// Only the user's own selecting sets the primary selection: a paste by any path (which
// replaces the blanks before the caret with the block's own indentation), Find and a
// selection the program makes leave another program's primary selection as it was.
TEST_F(EditingHabitsTest, PastesAndTheProgramsOwnSelectionsLeaveThePrimarySelectionAlone)
{
    host.selectionClipboardSupported = true;
    const QString text = QStringLiteral("<s>\n    <a/>\n  \n</s>");
    const QString block = QStringLiteral("    <b/>\n    <c/>\n");
    const QString other = QStringLiteral("chosen elsewhere");
    const std::pair<const char*, std::function<void()>> paths[] = {
        {"Edit > Paste", [&] { editor->EditPaste(); }},
        {"middle click",
         [&] {
             mouse(QEvent::MouseButtonPress, Qt::MiddleButton, pointAt(15));
             mouse(QEvent::MouseButtonRelease, Qt::MiddleButton, pointAt(15));
         }},
        {"Find", [&] { editor->Find(QStringLiteral("a/"), false, true, true, 0); }},
        {"a selection the program makes", [&] { editor->changeSelection(4, 4, false); }},
    };
    for (const auto& [path, act] : paths) {
        SCOPED_TRACE(path);
        setText(text, 15);
        host.clipboard = block;
        host.selectionClipboard = other;
        act();
        EXPECT_EQ(host.selectionClipboard, other);
    }
    // Edit > Paste has pasted by its rule meanwhile, and the user's own selecting still counts.
    setText(text, 15);
    editor->EditPaste();
    EXPECT_EQ(editor->Text(), QStringLiteral("<s>\n    <a/>\n    <b/>\n    <c/>\n</s>"));
    setText(text, 4);
    key(Qt::Key_End, Qt::ShiftModifier);
    EXPECT_EQ(host.selectionClipboard, QStringLiteral("    <a/>"));
}

// The selection an Undo gives back is reported where it starts (the status strip's line and
// column), never as a column before its line's start: lines selected with Home and Shift+Down,
// replaced, then undone.
TEST_F(EditingHabitsTest, UndoReportsTheSelectionItGivesBackWhereItStarts)
{
    const QString text = QStringLiteral("<s>\n    <a/>\n    <b/>\n    <c/>\n</s>");
    int reportedLine = -1;
    int reportedColumn = -1;
    int reportedLength = -1;
    editor->SelChanged = [&](int line, int column, int length) {
        reportedLine = line;
        reportedColumn = column;
        reportedLength = length;
    };
    setText(text, 4);
    key(Qt::Key_Home);
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(editor->SelStart(), 4);
    ASSERT_EQ(editor->SelLength(), 27);
    editor->setSelText(QStringLiteral("<!--\n    <a/>\n    <b/>\n    <c/>\n-->\n"));
    editor->Undo();
    EXPECT_EQ(editor->Text(), text);
    EXPECT_EQ(reportedLine, 2);
    EXPECT_EQ(reportedColumn, 0);
    EXPECT_EQ(reportedLength, editor->SelLength());
}

// The grey completion after the caret is offered in tags and text, never inside a comment.
TEST_F(EditingHabitsTest, NoCompletionIsSuggestedInsideAComment)
{
    editor->EnableAutocomplete = true;
    editor->AutocompleteOptionsForPrefix = [](const QString& prefix) {
        auto options = std::make_shared<AutocompleteOptions>();
        options->Prefix = prefix;
        if (QStringLiteral("name=\"").startsWith(prefix)) {
            options->Options = {QStringLiteral("name=\"")};
            options->LongestCommonPrefix = QStringLiteral("name=\"");
        }
        return options;
    };
    const struct
    {
        QString text;
        bool suggested;
    } cases[] = {
        {QStringLiteral("<font name"), true},
        {QStringLiteral("<!-- the font name"), false},
        {QStringLiteral("<!--\n  the font name"), false},
        {QStringLiteral("<!-->\n<font name"), false},
        {QStringLiteral("<!-- old -->\n<font name"), true},
    };
    for (const auto& c : cases) {
        setText(c.text, 0);
        editor->changeSelection(static_cast<int>(c.text.size()), 0, false);
        EXPECT_EQ(!editor->TrailingSuggestion().isEmpty(), c.suggested) << c.text.toStdString();
    }
}

} // namespace
