// Keys of the program's questions and text fields, pressed on the keyboard as a user presses
// them: the access keys of a question's Yes and No (with Alt and without), and Ctrl+Y, the
// program's redo key, in the single-line fields of the tool windows and the grid, where Qt under
// X11 binds redo to Ctrl+Shift+Z alone.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "ModalAnswers.h"
#include "RealInput.h"

#include "editor/CodeEditField.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridView.h"
#include "main_window/MainWindow.h"
#include "support/TestFolders.h"
#include "tools/Find_Window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QVBoxLayout>

#include <functional>

using namespace DesktopProgram;

namespace {

class DialogKeysWalks : public DesktopWalk
{
};

// A question of the program or of Qt still on the screen.
bool questionShown()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && qobject_cast<QMessageBox*>(window))
            return true;
    return QApplication::activeModalWidget() != nullptr;
}

} // namespace

// The text changed, Ctrl+O asks whether to save it first: each access key of the question, with
// Alt and without, pressed on the keyboard the moment the question shows. No opens the next skin
// and leaves the file's bytes as they were; Yes writes the changed text into the file first. The
// question is gone, the text shown is the skin opened, and the open dialog came (its own answer).
TEST_F(DialogKeysWalks, TheAccessKeysOfYesAndNoAnswerTheQuestionBeforeOpening)
{
    ASSERT_TRUE(RealInput::available());
    const QString folder = documents(QStringLiteral("skins"));
    const QStringList skins = {
        copyPublishedSkin(folder, QStringLiteral("one")), copyPublishedSkin(folder, QStringLiteral("two")),
        copyPublishedSkin(folder, QStringLiteral("three")), copyPublishedSkin(folder, QStringLiteral("four")),
        copyPublishedSkin(folder, QStringLiteral("five"))};
    MainWindow* w = startWithSkin(skins.first());
    ASSERT_TRUE(w);
    CodeEditField& editor = *w->Skin_EditField();
    const QString opened = editor.Text();
    const struct
    {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool saves;
    } rows[] = {
        {"Alt+N", Qt::Key_N, Qt::AltModifier, false},
        {"N", Qt::Key_N, Qt::NoModifier, false},
        {"Alt+Y", Qt::Key_Y, Qt::AltModifier, true},
        {"Y", Qt::Key_Y, Qt::NoModifier, true},
    };
    int row = 0;
    for (const auto& step : rows) {
        SCOPED_TRACE(step.name);
        const QString document = skins.at(row);
        const QString next = skins.at(row + 1);
        ++row;
        ASSERT_TRUE(waitForMainWindow(*w));
        ASSERT_EQ(w->Document, document);
        const QByteArray before = TestFolders::readBytes(document);
        RealInput::click(&editor, QPoint(80, 20));
        ASSERT_TRUE(waitFor([&] { return editor.hasFocus() && w->isActiveWindow(); }));
        RealInput::key(Qt::Key_End, Qt::ControlModifier);
        const QString mark = QStringLiteral("<!-- %1 -->").arg(QLatin1String(step.name));
        RealInput::type(mark);
        ASSERT_TRUE(waitFor(QStringLiteral("the change"),
                            [&] { return editor.Text().endsWith(mark) && w->TextHasChanged(); }));

        QString asked;
        QStringList captions;
        answers.add(QStringLiteral("save before opening? ") + QLatin1String(step.name), [&](QWidget* dialog) {
            asked = ModalAnswers::describe(dialog);
            for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
                if (button->isVisible())
                    captions << button->text();
            RealInput::key(step.key, step.modifiers);
        });
        answers.add(QStringLiteral("open the next skin"), ModalAnswers::typeFileName(next));
        RealInput::key(Qt::Key_O, Qt::ControlModifier);
        ASSERT_TRUE(waitForAnswers());
        EXPECT_TRUE(asked.contains(QLatin1String("before opening"))) << asked.toStdString();
        // The program's captions with Qt's marks: "&Yes", "&No", and Cancel (Escape is its key).
        EXPECT_TRUE(captions.contains(QLatin1String("&Yes")) && captions.contains(QLatin1String("&No")) &&
                    captions.contains(QLatin1String("Cancel")))
            << captions.join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(waitFor(QStringLiteral("the next skin opened"), [&] { return w->Document == next; }))
            << w->Document.toStdString();
        ASSERT_TRUE(waitFor(QStringLiteral("no question left"), [] { return !questionShown(); }));
        // The skins are copies of one: the next shows the text the first showed when it opened.
        EXPECT_EQ(editor.Text().toStdString(), opened.toStdString());
        EXPECT_FALSE(w->TextHasChanged());
        const QByteArray after = TestFolders::readBytes(document);
        if (step.saves) {
            // The program's own save of the text with the mark.
            EXPECT_NE(after, before) << "nothing was written";
            EXPECT_TRUE(after.contains(mark.toUtf8())) << after.right(200).toStdString();
        } else {
            EXPECT_EQ(after, before) << "the file was written";
        }
        screenshot(QStringLiteral("question-answered-by-%1")
                       .arg(QLatin1String(step.name))
                       .replace(QLatin1Char('+'), QLatin1Char('-')));
    }
    expectAnswering(*w);
}

// Ctrl+Y in the program's single-line fields: Find and Replace's two fields and the grid's cell
// editor, each against a plain QLineEdit given the same text, caret and keys with Qt's own redo
// key (Ctrl+Shift+Z) as the reference. Typing, Ctrl+Z and the redo key leave the field with the
// reference's text at each step, the keyboard in the field, and the skin's text untouched, its
// own redo (waiting after an Undo) not taken by the field's Ctrl+Y.
TEST_F(DialogKeysWalks, CtrlYRedoesInEverySingleLineFieldAsQtsRedoKeyDoes)
{
    ASSERT_TRUE(RealInput::available());
    MainWindow* w = startWithSkin(copySkinWithPicture(documents(QStringLiteral("skins")),
                                                      QStringLiteral("element/button_parts.xml"),
                                                      QStringLiteral("decks"), QSize(1600, 1000)));
    ASSERT_TRUE(w);
    CodeEditField& editor = *w->Skin_EditField();
    AttrGridBox& grid = w->GetAttrGrid();
    AttrGridView& view = *w->AttrGrid();

    // The reference: Qt's own field in a window of its own.
    QWidget referenceWindow;
    referenceWindow.setWindowTitle(QStringLiteral("Qt's field"));
    auto* reference = new QLineEdit(&referenceWindow);
    (new QVBoxLayout(&referenceWindow))->addWidget(reference);
    referenceWindow.setGeometry(40, 40, 320, 60);
    const QString typed = QStringLiteral("zq7");

    // The skin's text with a redo of its own waiting: a letter typed and taken back.
    RealInput::click(&editor, QPoint(80, 20));
    ASSERT_TRUE(waitFor([&] { return editor.hasFocus() && w->isActiveWindow(); }));
    const QString skin = editor.Text();
    RealInput::type(QStringLiteral("w"));
    ASSERT_TRUE(waitFor(QStringLiteral("the letter"), [&] { return editor.Text() != skin; }));
    RealInput::key(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(waitFor(QStringLiteral("the letter taken back"), [&] { return editor.Text() == skin; }));
    ASSERT_TRUE(editor.CanRedo());

    struct Row
    {
        const char* field;
        // Opens the field with real input and gives it once it has the keyboard.
        std::function<QLineEdit*()> open;
        std::function<void()> close;
    };
    const auto findField = [w](bool replace) -> QLineEdit* {
        // Ctrl+F from the text, which brings the window back to the keyboard when it is open.
        RealInput::click(w->Skin_EditField(), QPoint(80, 20));
        if (!waitFor([w] { return w->Skin_EditField()->hasFocus(); }))
            return nullptr;
        RealInput::key(Qt::Key_F, Qt::ControlModifier);
        // Ctrl+F gives the window the keyboard in its Find field.
        if (!waitFor(QStringLiteral("Find and Replace"), [] {
                return Find_Window::Existing() && Find_Window::Existing()->isActiveWindow() &&
                       Find_Window::Existing()->Find_EditField->lineEdit()->hasFocus();
            }))
            return nullptr;
        settle(200);
        QComboBox* combo =
            replace ? Find_Window::Existing()->Replace_EditField : Find_Window::Existing()->Find_EditField;
        RealInput::click(combo->lineEdit(), combo->lineEdit()->rect().center());
        if (!waitFor(QStringLiteral("the field with the keyboard"),
                     [&] { return combo->lineEdit()->hasFocus(); }))
            return nullptr;
        RealInput::key(Qt::Key_End);
        return combo->lineEdit();
    };
    // Escape closes the window, as a user closes it.
    const auto closeFind = [] {
        RealInput::key(Qt::Key_Escape);
        waitFor(QStringLiteral("Find and Replace closed"),
                [] { return !Find_Window::Existing() || !Find_Window::Existing()->isVisible(); });
    };
    const Row rows[] = {
        {"Find", [&] { return findField(false); }, closeFind},
        {"Replace", [&] { return findField(true); }, closeFind},
        {"the grid's cell editor",
         [&]() -> QLineEdit* {
             RealInput::click(&editor, QPoint(80, 20));
             if (!waitFor([&] { return editor.hasFocus() && w->isActiveWindow(); }))
                 return nullptr;
             selectLinesByKeys(editor, QStringLiteral("<button action=\"skin_panel 'DNS2_deck' on\">"), 10);
             if (!waitFor(QStringLiteral("the button in the grid"), [&] {
                     return grid.CellValue(QStringLiteral("Button Text.text"), false) ==
                            QLatin1String("DECKS");
                 }))
                 return nullptr;
             if (!clickGridCell(*w, QStringLiteral("Button Text.text")) ||
                 !waitFor(QStringLiteral("the Text cell being edited"),
                          [&] { return view.ActiveCell() && view.ActiveCell()->hasFocus(); }))
                 return nullptr;
             RealInput::key(Qt::Key_End);
             return view.ActiveCell();
         },
         [&] {
             RealInput::key(Qt::Key_Escape);
             waitFor(QStringLiteral("the editing to end"), [&] { return !view.ActiveCell(); });
         }},
    };
    // What a handled key shows at once; a key that does nothing fails the wait.
    constexpr int kWait = 15000;
    int fields = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.field);
        ASSERT_TRUE(waitForMainWindow(*w));
        const QPointer<QLineEdit> field = row.open();
        ASSERT_TRUE(field) << "the field did not open";
        const QString start = field->text();
        const int caret = field->cursorPosition();

        // The program's field: typing, Ctrl+Z, Ctrl+Y, each waited for.
        RealInput::type(typed);
        EXPECT_TRUE(waitFor(
            QStringLiteral("the typing"),
            [&] { return field && field->text().size() == start.size() + typed.size(); }, kWait));
        ASSERT_TRUE(field);
        const QString typedInto = field->text();
        RealInput::key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(waitFor(
            QStringLiteral("the Undo"), [&] { return field && field->text() != typedInto; }, kWait));
        ASSERT_TRUE(field);
        const QString undone = field->text();
        RealInput::key(Qt::Key_Y, Qt::ControlModifier);
        EXPECT_TRUE(waitFor(
            QStringLiteral("Ctrl+Y to redo"), [&] { return field && field->text() != undone; }, kWait));
        settle(200);
        ASSERT_TRUE(field) << "the field closed";
        const QString redone = field->text();
        EXPECT_TRUE(field->hasFocus()) << "the keyboard left the field";
        EXPECT_EQ(editor.Text().toStdString(), skin.toStdString()) << "Ctrl+Y redid the skin's text";
        EXPECT_TRUE(editor.CanRedo());
        screenshot(QStringLiteral("ctrl-y-in-%1")
                       .arg(QLatin1String(row.field))
                       .replace(QLatin1Char(' '), QLatin1Char('-')));
        row.close();

        // Qt's field, the same text, caret and keys, with its own redo key: the same texts.
        reference->setText(start);
        reference->setCursorPosition(caret);
        referenceWindow.show();
        referenceWindow.raise();
        referenceWindow.activateWindow();
        ASSERT_TRUE(
            waitFor(QStringLiteral("Qt's field with the keyboard"), [&] { return reference->hasFocus(); }));
        RealInput::type(typed);
        ASSERT_TRUE(
            waitFor(QStringLiteral("the typing in Qt's field"), [&] { return reference->text() != start; }));
        EXPECT_EQ(typedInto.toStdString(), reference->text().toStdString());
        RealInput::key(Qt::Key_Z, Qt::ControlModifier);
        ASSERT_TRUE(waitFor(QStringLiteral("Qt's Undo"), [&] { return reference->text() == start; }));
        EXPECT_EQ(undone.toStdString(), reference->text().toStdString());
        RealInput::key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_TRUE(waitFor(QStringLiteral("Qt's Redo"), [&] { return reference->text() != start; }));
        EXPECT_EQ(redone.toStdString(), reference->text().toStdString())
            << "Ctrl+Y did not give back what Qt's redo key gives";
        referenceWindow.hide();
        ++fields;
    }
    EXPECT_EQ(fields, 3);
    expectAnswering(*w);
}
