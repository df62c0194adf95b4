// The clipboard and the shortcuts under a user's hand on a published skin: a block of lines
// pasted after a line's indentation with Ctrl+V, with Edit › Paste and with a middle click gives
// the same text, and Ctrl+S saves while the completion list is open and while Find and Replace
// has the keyboard, which stays where it was.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "RealInput.h"
#include "ScreenTruth.h"

#include "editor/CodeEditField.h"
#include "editor/SuggestionWindow.h"
#include "main_window/MainWindow.h"
#include "platform/Folders.h"
#include "platform/TextFile.h"
#include "support/TestFolders.h"
#include "tools/Find_Window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>

#include <functional>

using namespace DesktopProgram;

namespace {

class PasteAndShortcutsWalks : public DesktopWalk
{
protected:
    // After every gesture, what the window shows is what it holds.
    ScreenTruth::Watch screenTruth;
};

// The skin file as the program reads it back, its lines joined by LF.
QString savedLines(const QString& path)
{
    const TextFile::Decoded saved = TextFile::DecodeDocument(TestFolders::readBytes(path));
    EXPECT_FALSE(saved.lossy);
    return withLineFeeds(asTheProgramReads(saved.text));
}

} // namespace

// Return at the end of an indented line leaves the caret after the new line's blanks; a block
// whose lines carry their own indentation pasted there goes in before that line, which keeps its
// blanks, whether Ctrl+V, Edit › Paste or a middle click pastes it. The saved file holds it.
TEST_F(PasteAndShortcutsWalks, CtrlVEditPasteAndTheMiddleClickPasteABlockAlike)
{
    ASSERT_TRUE(RealInput::available()) << "no XTest on the walk's X server";
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_TRUE(clipboard && clipboard->supportsSelection()) << "X11 has a primary selection";
    const QString skin = copyPublishedSkin(Folders::documents() + QStringLiteral("/skins"));
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    CodeEditField& editor = *w->Skin_EditField();
    QStringList lines = withLineFeeds(editor.Text()).split(QLatin1Char('\n'));
    ASSERT_GT(lines.size(), 14);
    ASSERT_TRUE(lines.at(12).startsWith(QLatin1String("                <size width=\"30\"")));
    RealInput::click(&editor, pointAtCharacter(editor, editor.CharPosAtLineNum(12) + 20));
    ASSERT_TRUE(waitFor(QStringLiteral("the editor's focus"), [&] { return editor.hasFocus(); }));
    RealInput::key(Qt::Key_End);
    RealInput::key(Qt::Key_Return);
    ASSERT_TRUE(waitFor(QStringLiteral("a new line after the size line"), [&] {
        return withLineFeeds(editor.Text()).split(QLatin1Char('\n')).size() == lines.size() + 1;
    }));
    const QString afterReturn = editor.Text();
    const int caret = editor.CaretPos();
    const QString newLine = editor.GetLine(13);
    ASSERT_TRUE(newLine.trimmed().isEmpty() && newLine.size() > 1) << "the new line holds blanks only";
    ASSERT_EQ(caret, editor.CharPosAtLineNum(13) + int(newLine.size()) - 1);

    const QString block = QStringLiteral("    <off x=\"1\" y=\"2\"/>\n    <on x=\"3\" y=\"4\"/>\n");
    lines.insert(13, QStringLiteral("    <off x=\"1\" y=\"2\"/>"));
    lines.insert(14, QStringLiteral("    <on x=\"3\" y=\"4\"/>"));
    lines.insert(15, newLine.chopped(1));
    const QString pasted = lines.join(QLatin1Char('\n'));

    const std::pair<const char*, std::function<void()>> paths[] = {
        {"Ctrl+V", [] { RealInput::key(Qt::Key_V, Qt::ControlModifier); }},
        {"Edit > Paste", [&] { ASSERT_TRUE(chooseInEditMenu(QStringLiteral("EditPaste"))); }},
        {"middle click",
         [&] { RealInput::clicks(&editor, pointAtCharacter(editor, caret), 1, Qt::MiddleButton); }},
    };
    for (const auto& [name, paste] : paths) {
        SCOPED_TRACE(name);
        clipboard->setText(block);
        clipboard->setText(block, QClipboard::Selection);
        ASSERT_TRUE(waitFor(QStringLiteral("the block on the clipboards"), [&] {
            return clipboard->text() == block && clipboard->text(QClipboard::Selection) == block;
        }));
        paste();
        ASSERT_TRUE(
            waitFor(QStringLiteral("the pasted block"), [&] { return editor.Text() != afterReturn; }));
        settle();
        EXPECT_EQ(withLineFeeds(editor.Text()).toStdString(), pasted.toStdString());
        EXPECT_EQ(QApplication::focusWidget(), &editor);
        screenshot(QStringLiteral("paste-block-") +
                   QString::fromLatin1(name).section(QLatin1Char(' '), 0, 0));
        // One undo takes the paste back whole, blanks and all.
        RealInput::key(Qt::Key_Z, Qt::ControlModifier);
        ASSERT_TRUE(
            waitFor(QStringLiteral("the paste undone"), [&] { return editor.Text() == afterReturn; }));
        editor.changeSelection(caret, 0, false);
    }

    clipboard->setText(block);
    RealInput::key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(waitFor(QStringLiteral("the pasted block"), [&] { return editor.Text() != afterReturn; }));
    RealInput::key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(waitFor(QStringLiteral("the save"), [&] { return !w->TextHasChanged(); }));
    EXPECT_EQ(savedLines(skin).toStdString(), pasted.toStdString());
    EXPECT_EQ(QApplication::focusWidget(), &editor);
    expectAnswering(*w);
}

// Ctrl+S with the completion list open, and again with the keyboard in Find and Replace's find
// field: each saves the text as it stands, and the keyboard stays in the list and in the field.
TEST_F(PasteAndShortcutsWalks, CtrlSSavesFromTheCompletionListAndFromFindAndReplace)
{
    ASSERT_TRUE(RealInput::available()) << "no XTest on the walk's X server";
    const QString skin = copyPublishedSkin(Folders::documents() + QStringLiteral("/skins"));
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    CodeEditField& editor = *w->Skin_EditField();
    ASSERT_GT(editor.LineCount(), 14);
    RealInput::click(&editor, pointAtCharacter(editor, editor.CharPosAtLineNum(12) + 20));
    ASSERT_TRUE(waitFor(QStringLiteral("the editor's focus"), [&] { return editor.hasFocus(); }));
    RealInput::key(Qt::Key_End);
    RealInput::key(Qt::Key_Return);
    RealInput::type(QStringLiteral("<s"));
    ASSERT_TRUE(waitFor(QStringLiteral("the typed prefix"), [&] { return w->TextHasChanged(); }));
    RealInput::key(Qt::Key_Tab);
    SuggestionWindow* list = nullptr;
    ASSERT_TRUE(waitFor(QStringLiteral("the completion list with the keyboard"), [&] {
        list = editor.CurrentSuggestionWindow();
        return list && list->isVisible() && list->optionList()->hasFocus();
    }));
    settle();
    const QString withPrefix = withLineFeeds(editor.Text());
    RealInput::key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(
        waitFor(QStringLiteral("the save from the completion list"), [&] { return !w->TextHasChanged(); }));
    EXPECT_EQ(savedLines(skin).toStdString(), withPrefix.toStdString());
    EXPECT_EQ(editor.CurrentSuggestionWindow(), list);
    EXPECT_EQ(QApplication::focusWidget(), list->optionList());
    screenshot(QStringLiteral("save-from-completion-list"));
    RealInput::key(Qt::Key_Escape);
    ASSERT_TRUE(waitFor(QStringLiteral("the list closed, the editor's keyboard"),
                        [&] { return !editor.CurrentSuggestionWindow() && editor.hasFocus(); }));

    RealInput::type(QStringLiteral("ize/>"));
    ASSERT_TRUE(waitFor(QStringLiteral("the typed tag"), [&] { return w->TextHasChanged(); }));
    const QString typed = withLineFeeds(editor.Text());
    RealInput::key(Qt::Key_F, Qt::ControlModifier);
    Find_Window* find = nullptr;
    ASSERT_TRUE(waitFor(QStringLiteral("Find and Replace with the keyboard"), [&] {
        find = Find_Window::Existing();
        return find && find->isVisible() && find->Find_EditField->lineEdit()->hasFocus();
    }));
    settle();
    // The combo box holds the keyboard for its line edit.
    QWidget* field = find->Find_EditField;
    RealInput::key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(
        waitFor(QStringLiteral("the save from Find and Replace"), [&] { return !w->TextHasChanged(); }));
    EXPECT_EQ(savedLines(skin).toStdString(), typed.toStdString());
    EXPECT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(QApplication::activeWindow(), find);
    screenshot(QStringLiteral("save-from-find-and-replace"));
    find->close();
    ASSERT_TRUE(waitFor(QStringLiteral("Find and Replace closed"), [&] { return !find->isVisible(); }));
    expectAnswering(*w);
}
