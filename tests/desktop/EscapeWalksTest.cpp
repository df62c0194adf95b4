// Escape on a real screen, pressed on the keyboard: every tool window the user opens takes the
// keyboard and closes with Escape (no window manager hands it the keys), and the questions the
// program asks on the way are answered by Escape without the action being done.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "KeyAsWindowShows.h"
#include "ModalAnswers.h"
#include "RealInput.h"

#include "app/About_Window.h"
#include "canvas/PanView.h"
#include "editor/CodeEditField.h"
#include "grid/AttrGridBox.h"
#include "main_window/MainWindow.h"
#include "ribbon/CommandBand.h"
#include "support/ModalGuard.h"
#include "tools/AutoCompleteSuggestion.h"
#include "tools/CloneElementsWindow.h"
#include "tools/FindElement_Window.h"
#include "tools/Find_Window.h"
#include "tools/PictureHighlight_Window.h"
#include "tools/RelativeSkin_Window.h"
#include "tools/Window1.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>

#include <functional>

using namespace DesktopProgram;

namespace {

class EscapeWalks : public DesktopWalk
{
protected:
    // Escape pressed on the keyboard, wherever the keys are.
    static ModalAnswers::Answer escapeOnTheKeyboard(QString* asked)
    {
        return [asked](QWidget* dialog) {
            if (asked)
                *asked = ModalAnswers::describe(dialog);
            RealInput::key(Qt::Key_Escape);
        };
    }
};

} // namespace

// Each tool window opened as the user opens it: it has the keyboard at once, and Escape closes it.
TEST_F(EscapeWalks, EveryToolWindowClosesWithEscape)
{
    MainWindow* w = startWithSkin(copyPublishedSkin(documents(QStringLiteral("skins"))));
    ASSERT_TRUE(w);
    struct Row
    {
        const char* window;
        std::function<bool()> open;
        std::function<QWidget*()> shown;
    };
    const auto onTab = [w](int tab, const char* section, const char* button) {
        return [w, tab, section, button] {
            return showRibbonTab(*w, tab) && waitFor([&] { return w->Ribbon()->Value() == tab; }) &&
                   (settle(), clickRibbonButton(*w, QLatin1String(section), QLatin1String(button)));
        };
    };
    const Row rows[] = {
        {"Find and Replace", [] { return pressKey(Qt::Key_F, Qt::ControlModifier), true; },
         [] { return static_cast<QWidget*>(Find_Window::Existing()); }},
        {"Find Element", onTab(0, "Selection", "FindElement"),
         [] { return static_cast<QWidget*>(FindElement_Window::Existing()); }},
        {"Clone Elements", onTab(2, "XML Options", "Clone"),
         [] { return static_cast<QWidget*>(CloneElementsWindow::Existing()); }},
        {"Picture Highlighter", onTab(2, "XML Options", "Matrix"),
         [] { return static_cast<QWidget*>(PictureHighlight_Window::Existing()); }},
        {"Relative Graphics", onTab(2, "XML Options", "Relative"),
         [] { return static_cast<QWidget*>(RelativeSkin_Window::Existing()); }},
        {"About", [w] { return chooseInApplicationMenu(*w, QStringLiteral("About")); },
         [] { return static_cast<QWidget*>(About_Window::Instance()); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.window);
        ASSERT_TRUE(waitForMainWindow(*w));
        w->Skin_EditField()->setFocus();
        ASSERT_TRUE(row.open());
        ASSERT_TRUE(waitFor(QStringLiteral("the window to show"),
                            [&] { return row.shown() && row.shown()->isVisible(); }));
        const QPointer<QWidget> window = row.shown();
        // Nothing but the program itself gives the window the keys.
        EXPECT_TRUE(waitFor(
            QStringLiteral("the window to have the keyboard"),
            [&] { return !window || window->isActiveWindow(); }, 15000))
            << "the keys stay in "
            << (QApplication::activeWindow() ? qPrintable(QApplication::activeWindow()->windowTitle())
                                             : "no window");
        screenshot(QStringLiteral("escape-%1-open")
                       .arg(QLatin1String(row.window))
                       .replace(QLatin1Char(' '), QLatin1Char('-')));
        RealInput::key(Qt::Key_Escape);
        EXPECT_TRUE(waitFor(QStringLiteral("Escape to close the window"),
                            [&] { return !window || !window->isVisible(); }));
        // Whatever the outcome, the walk goes on with the window closed.
        if (window && window->isVisible())
            window->close();
    }
    expectAnswering(*w);
}

// The action editor, opened by a click on a long Action value in the grid, something typed into
// its text: with no list of actions shown, one Escape closes it; with the list shown, the first
// Escape closes the list (as Qt's completer does), the second the editor. Either way the value
// keeps what was typed: the editor has no cancel.
TEST_F(EscapeWalks, OneEscapeClosesTheActionEditorWhenNoListShows)
{
    MainWindow* w = startWithSkin(copySkinWithLongAction(documents(QStringLiteral("skins"))));
    ASSERT_TRUE(w);
    const QString action = QStringLiteral("Parameters.Action");
    struct Row
    {
        const char* typed;
        bool listShown;
    };
    for (const Row row : {Row{"Z", false}, Row{" p", true}}) {
        SCOPED_TRACE(row.typed);
        ASSERT_TRUE(waitForMainWindow(*w));
        int escapes = 0;
        answers.add(QStringLiteral("the action editor"), [&](QWidget* dialog) {
            auto* editor = dynamic_cast<Window1*>(dialog->window());
            ASSERT_TRUE(editor) << ModalAnswers::describe(dialog).toStdString();
            settle(300);
            RealInput::type(QLatin1String(row.typed));
            ASSERT_TRUE(waitFor(QStringLiteral("the typing in the editor's text"), [&] {
                return editor->TextArea1()->toPlainText() ==
                       QLatin1String(kLongAction) + QLatin1String(row.typed);
            }));
            const auto listShown = [&] {
                AutoCompleteSuggestion* list = editor->SuggestionWnd();
                return list && list->isVisible() && list->optionList()->count() > 0;
            };
            if (row.listShown)
                EXPECT_TRUE(waitFor(QStringLiteral("the list of actions"), listShown));
            settle(300);
            screenshot(QStringLiteral("escape-action-editor-%1").arg(row.listShown ? 2 : 1));
            escapes = escapeUntilClosed(*editor);
        });
        ASSERT_TRUE(clickLongActionValue(*w));
        EXPECT_TRUE(waitForAnswers());
        EXPECT_EQ(escapes, row.listShown ? 2 : 1);
        EXPECT_EQ(w->GetAttrGrid().CellValue(action, false),
                  QLatin1String(kLongAction) + QLatin1String(row.typed));
    }
    expectAnswering(*w);
}

// The action editor's list of actions, and Escape pressed the very moment the list shows,
// before the window system can have given the list the keyboard: the Escape closes the list
// only, and the editor holds the keyboard, so that the next letter is typed into its text; a
// second Escape then leaves the editor with the action as typed.
TEST_F(EscapeWalks, AnEscapePressedAsTheActionListShowsClosesTheListOnly)
{
    MainWindow* w = startWithSkin(copySkinWithLongAction(documents(QStringLiteral("skins"))));
    ASSERT_TRUE(w);
    const QString action = QStringLiteral("Parameters.Action");
    bool answered = false;
    answers.add(QStringLiteral("the action editor"), [&](QWidget* dialog) {
        auto* editor = dynamic_cast<Window1*>(dialog->window());
        ASSERT_TRUE(editor) << ModalAnswers::describe(dialog).toStdString();
        const auto listShown = [&] {
            AutoCompleteSuggestion* list = editor->SuggestionWnd();
            return list && list->isVisible();
        };
        // A blank typed (after it every action is offered) and the list it opens closed first.
        settle(300);
        RealInput::type(QStringLiteral(" "));
        ASSERT_TRUE(waitFor(QStringLiteral("the blank typed"), [&] {
            return editor->TextArea1()->toPlainText() == QLatin1String(kLongAction) + QLatin1String(" ");
        }));
        if (listShown())
            RealInput::key(Qt::Key_Escape);
        ASSERT_TRUE(waitFor(QStringLiteral("no list"), [&] { return !listShown(); }));
        KeyAsWindowShows atOnce(
            Qt::Key_Escape, [](QWidget* window) { return dynamic_cast<AutoCompleteSuggestion*>(window); });
        RealInput::type(QStringLiteral("p"));
        const QString typed = QLatin1String(kLongAction) + QLatin1String(" p");
        EXPECT_TRUE(waitFor(QStringLiteral("the list shown and closed"),
                            [&] { return atOnce.pressed() && !listShown(); }));
        EXPECT_TRUE(editor->isVisible()) << "the Escape pressed as the list showed left the editor";
        EXPECT_TRUE(waitFor(QStringLiteral("the editor holding the keyboard"), [&] {
            return QGuiApplication::focusWindow() == editor->windowHandle() &&
                   QApplication::focusWidget() == editor->TextArea1();
        })) << ModalGuard::describeScreen().toStdString();
        RealInput::type(QStringLiteral("l"));
        EXPECT_TRUE(waitFor(QStringLiteral("the next letter in the editor's text"), [&] {
            return editor->TextArea1()->toPlainText() == typed + QLatin1String("l");
        })) << editor->TextArea1()->toPlainText().toStdString();
        escapeUntilClosed(*editor);
        answered = true;
    });
    ASSERT_TRUE(clickLongActionValue(*w));
    EXPECT_TRUE(waitForAnswers());
    EXPECT_TRUE(answered);
    EXPECT_EQ(w->GetAttrGrid().CellValue(action, false), QLatin1String(kLongAction) + QLatin1String(" pl"));
    expectAnswering(*w);
}

// The questions met on the way, answered with Escape on the keyboard in the real message box:
// none of them does its action.
TEST_F(EscapeWalks, EscapeNeverSaysYesInTheRealMessageBoxes)
{
    const QString skin = copyPublishedSkin(documents(QStringLiteral("skins")));
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    CodeEditField& editor = *w->Skin_EditField();

    // Changed on disk, the picture is offered again: Escape keeps the picture shown.
    const QString picture = w->PicturePath;
    ASSERT_FALSE(picture.isEmpty());
    const QRgb shown = w->Skin_Canvas()->BackGround().image().pixel(2, 2);
    {
        QImage other = w->Skin_Canvas()->BackGround().image().convertToFormat(QImage::Format_RGB32);
        other.fill(QColor(255, 0, 255));
        ASSERT_TRUE(other.save(picture));
        QFile file(picture);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(QDateTime::currentDateTime().addSecs(120), QFileDevice::FileModificationTime);
    }
    QString asked;
    answers.add(QStringLiteral("reload the picture? Escape"), escapeOnTheKeyboard(&asked));
    ASSERT_TRUE(waitForAnswers());
    EXPECT_FALSE(asked.isEmpty());
    settle();
    EXPECT_EQ(w->Skin_Canvas()->BackGround().image().pixel(2, 2), shown) << asked.toStdString();
    ASSERT_TRUE(waitForMainWindow(*w));

    // Find from the end of the text, the word only above: "from the beginning?" Escape: the
    // caret stays where it was.
    RealInput::click(&editor, QPoint(80, 20));
    ASSERT_TRUE(waitFor([&] { return editor.hasFocus(); }));
    RealInput::key(Qt::Key_End, Qt::ControlModifier);
    ASSERT_TRUE(waitFor([&] { return editor.SelStart() == editor.TextLength(); }));
    const int end = editor.SelStart();
    RealInput::key(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(waitFor(QStringLiteral("Find and Replace"), [] {
        return Find_Window::Existing() && Find_Window::Existing()->isActiveWindow() &&
               Find_Window::Existing()->Find_EditField->lineEdit()->hasFocus();
    }));
    RealInput::type(QStringLiteral("fontsize"));
    asked.clear();
    answers.add(QStringLiteral("from the beginning? Escape"), escapeOnTheKeyboard(&asked));
    RealInput::key(Qt::Key_Return);
    ASSERT_TRUE(waitForAnswers());
    settle();
    EXPECT_EQ(editor.SelStart(), end) << asked.toStdString();
    EXPECT_EQ(editor.SelLength(), 0);
    if (Find_Window::Existing())
        Find_Window::Existing()->close();
    ASSERT_TRUE(waitForMainWindow(*w));

    // The text changed, Ctrl+O asks before opening: Escape opens nothing and keeps the text.
    RealInput::click(&editor, QPoint(80, 20));
    ASSERT_TRUE(waitFor([&] { return editor.hasFocus(); }));
    RealInput::type(QStringLiteral("<!-- mine -->"));
    ASSERT_TRUE(waitFor(QStringLiteral("the change mark"), [&] { return w->TextHasChanged(); }));
    asked.clear();
    answers.add(QStringLiteral("save before opening? Escape"), escapeOnTheKeyboard(&asked));
    RealInput::key(Qt::Key_O, Qt::ControlModifier);
    ASSERT_TRUE(waitForAnswers());
    EXPECT_TRUE(asked.contains(QLatin1String("before opening"))) << asked.toStdString();
    EXPECT_TRUE(editor.Text().contains(QLatin1String("<!-- mine -->")));
    EXPECT_TRUE(w->TextHasChanged());
    EXPECT_EQ(w->Document, skin);

    // Closing asks too: Escape keeps the window.
    ASSERT_TRUE(waitForMainWindow(*w));
    RealInput::click(&editor, QPoint(80, 20));
    ASSERT_TRUE(waitFor([&] { return editor.hasFocus() && w->isActiveWindow(); }));
    asked.clear();
    answers.add(QStringLiteral("save before closing? Escape"), escapeOnTheKeyboard(&asked));
    RealInput::key(Qt::Key_Q, Qt::ControlModifier);
    ASSERT_TRUE(waitForAnswers());
    EXPECT_TRUE(asked.contains(QLatin1String("before closing"))) << asked.toStdString();
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->TextHasChanged());
    expectAnswering(*w);
}
