// Keys of the program's questions, pressed on the keyboard as a user presses them: the access
// keys of a question's Yes and No, with Alt and without.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "ModalAnswers.h"
#include "RealInput.h"

#include "editor/CodeEditField.h"
#include "main_window/MainWindow.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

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
