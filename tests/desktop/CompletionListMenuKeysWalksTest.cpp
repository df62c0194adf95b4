// The menu bar's keys pressed on the keyboard while the code editor's completion list holds it,
// with a window manager (openbox, i3) and without: a menu opened by its key (Alt+E, Alt+F, F10)
// closes the list, and once the menu and the menu bar's keyboard mode are closed with Escape (or
// a command is chosen with the keys) the keyboard is back in the text: the main window is the
// active window, the editor has the keyboard, a letter typed goes in at the caret and Ctrl+S
// saves it. A ribbon tab's Alt key shows its tab and gives the text the keyboard alike; an Alt
// key that marks nothing types nothing.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "RealInput.h"

#include "editor/CaretBlinker.h"
#include "editor/CodeEditField.h"
#include "editor/SuggestionWindow.h"
#include "main_window/MainWindow.h"
#include "platform/TextFile.h"
#include "ribbon/CommandBand.h"
#include "ribbon/RibbonTab.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QWindow>

#include <functional>
#include <vector>

using namespace DesktopProgram;

namespace {

// What a handled key shows at once; a fault fails the wait rather than the walk's watchdog.
constexpr int kWait = 15000;

// The window manager of the walk's screen: none, one that frames every window (openbox), or a
// tiling one (i3).
class CompletionListMenuKeysWalks : public DesktopWalk, public ::testing::WithParamInterface<const char*>
{
};

// The skin file as the program reads it back, its lines joined by LF.
QString savedText(const QString& path)
{
    const TextFile::Decoded saved = TextFile::DecodeDocument(TestFolders::readBytes(path));
    return withLineFeeds(asTheProgramReads(saved.text));
}

// The menu that shows, or none.
QMenu* menuShown()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// Who has the keyboard, for a failure's message.
std::string keyboardHolder()
{
    QWidget* focus = QApplication::focusWidget();
    QWidget* active = QApplication::activeWindow();
    return std::string("focus: ") + (focus ? focus->metaObject()->className() : "none") +
           ", active window: " + (active ? active->metaObject()->className() : "none") + ", focus window: " +
           (QGuiApplication::focusWindow() ? QGuiApplication::focusWindow()->objectName().toStdString()
                                           : std::string("none"));
}

// One key of a row and what it shows once handled.
struct MenuKeyStep
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // The menu (by its object name) that shows after the key, or none (the menu bar left alone
    // by the key, or its keyboard mode ended).
    const char* menu;
};

} // namespace

// The table: each row's keys pressed with the list showing, then the checks. `inserted` is what
// the keys put in at the caret (a command chosen from the menu).
TEST_P(CompletionListMenuKeysWalks, AMenuOpenedByItsKeyOverTheCompletionListGivesTheKeyboardBackToTheText)
{
    ASSERT_TRUE(RealInput::available());
    if (!inChildOnScreen({QStringLiteral("1600x1000x24"), QString(), 0, false},
                         QString::fromLatin1(GetParam())))
        return;
    const QString skin = copyPublishedSkin(documents(QStringLiteral("skins")));
    MainWindow* w = startWithSkin(skin);
    ASSERT_TRUE(w);
    ASSERT_TRUE(waitForMainWindow(*w));
    CodeEditField& editor = *w->Skin_EditField();
    QMenuBar& bar = *w->menuBar();
    const QPoint onLine = pointAtCharacter(editor, editor.CharPosAtLineNum(12) + 20);
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QString pasted = QStringLiteral("[pasted]");

    const struct
    {
        const char* name;
        std::vector<MenuKeyStep> keys;
        // A command chosen in the Edit menu with the arrows and Return (by its object name).
        const char* command;
        QString inserted;
        // The ribbon tab whose letter the keys press, shown after them.
        char tab = 0;
    } rows[] = {
        {"Alt+E, Escape, Escape",
         {{Qt::Key_E, Qt::AltModifier, "EditMenu"},
          {Qt::Key_Escape, {}, nullptr},
          {Qt::Key_Escape, {}, nullptr}},
         nullptr,
         {}},
        {"Alt+F, Escape, Escape",
         {{Qt::Key_F, Qt::AltModifier, "FileMenu"},
          {Qt::Key_Escape, {}, nullptr},
          {Qt::Key_Escape, {}, nullptr}},
         nullptr,
         {}},
        {"F10, Escape, Escape",
         {{Qt::Key_F10, {}, "FileMenu"}, {Qt::Key_Escape, {}, nullptr}, {Qt::Key_Escape, {}, nullptr}},
         nullptr,
         {}},
        {"Alt+E, Right, Escape, Escape",
         {{Qt::Key_E, Qt::AltModifier, "EditMenu"},
          {Qt::Key_Right, {}, "FileMenu"},
          {Qt::Key_Escape, {}, nullptr},
          {Qt::Key_Escape, {}, nullptr}},
         nullptr,
         {}},
        {"Alt+E, Paste by the arrows and Return",
         {{Qt::Key_E, Qt::AltModifier, "EditMenu"}},
         "EditPaste",
         pasted},
        // A tab's letter shows its tab, as a click on it does.
        {"Alt+X", {{Qt::Key_X, Qt::AltModifier, nullptr}}, nullptr, {}, 'X'},
        // Alt with a letter that neither a menu nor a tab marks does nothing; Escape then closes
        // the list as ever.
        {"Alt+V, Escape",
         {{Qt::Key_V, Qt::AltModifier, nullptr}, {Qt::Key_Escape, {}, nullptr}},
         nullptr,
         {}},
    };
    CommandBand& ribbon = *w->Ribbon();
    const auto tabOf = [&](char letter) {
        for (int i = 0; i < ribbon.TabCount(); ++i)
            if (ribbon.Tabs.at(i)->ShortCut.compare(QString(QLatin1Char(letter)), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.tab) {
            ASSERT_GE(tabOf(row.tab), 0);
            // Another tab shown first, so that the key's shows.
            ASSERT_TRUE(showRibbonTab(*w, tabOf(row.tab) == 0 ? 1 : 0));
        }
        const int tabBefore = ribbon.Value();
        clipboard->setText(pasted);
        ASSERT_TRUE(waitFor(QStringLiteral("the clipboard"), [&] { return clipboard->text() == pasted; }));
        QPointer<SuggestionWindow> list = openCompletionListBelow(editor, onLine);
        ASSERT_TRUE(list);
        const QString before = editor.Text();
        const int caret = editor.CaretPos();
        for (const MenuKeyStep& step : row.keys) {
            RealInput::key(step.key, step.modifiers);
            if (step.menu) {
                EXPECT_TRUE(waitFor(QStringLiteral("the menu ") + QLatin1String(step.menu), [&] {
                    return menuShown() && menuShown()->objectName() == QLatin1String(step.menu) &&
                           menuShown()->isVisible();
                }));
                // The list goes as the menu opens, as on a click elsewhere.
                EXPECT_TRUE(waitFor(QStringLiteral("the list gone"), [&] {
                    return !editor.CurrentSuggestionWindow() && (!list || !list->isVisible());
                }));
            } else {
                EXPECT_TRUE(waitFor(QStringLiteral("no menu"), [] { return !menuShown(); }));
            }
            settle(100);
        }
        if (row.command) {
            QMenu* menu = menuShown();
            ASSERT_TRUE(menu);
            QAction* command = nullptr;
            for (QAction* item : menu->actions())
                if (item->objectName() == QLatin1String(row.command))
                    command = item;
            ASSERT_TRUE(command && command->isEnabled());
            for (int down = 0; down < menu->actions().size() && menu->activeAction() != command; ++down) {
                QAction* was = menu->activeAction();
                RealInput::key(Qt::Key_Down);
                waitFor([&] { return menu->activeAction() != was; }, kWait);
            }
            ASSERT_EQ(menu->activeAction(), command);
            RealInput::key(Qt::Key_Return);
            EXPECT_TRUE(waitFor(QStringLiteral("the menu closed"), [] { return !menuShown(); }));
        }
        // The menu bar out of its keyboard mode, the list gone, the main window active and the
        // text holding the keyboard.
        // Without it no key reaches the text: the walk ends here.
        ASSERT_TRUE(waitFor(
            QStringLiteral("the keyboard back in the text"),
            [&] {
                return !menuShown() && !bar.activeAction() && !editor.CurrentSuggestionWindow() &&
                       (!list || !list->isVisible()) && w->isActiveWindow() &&
                       QGuiApplication::focusWindow() == w->windowHandle() &&
                       QApplication::focusWidget() == &editor;
            },
            kWait))
            << keyboardHolder();
        settle(200);
        screenshot(QStringLiteral("menu-keys-%1-%2")
                       .arg(QString::fromLatin1(GetParam()),
                            QString::fromLatin1(row.name).replace(QRegularExpression(QStringLiteral("\\W+")),
                                                                  QStringLiteral("-"))));
        EXPECT_EQ(ribbon.Value(), row.tab ? tabOf(row.tab) : tabBefore);
        const QString keysGave = before.left(caret) + row.inserted + before.mid(caret);
        EXPECT_EQ(editor.Text().toStdString(), keysGave.toStdString());
        EXPECT_EQ(editor.CaretPos(), caret + row.inserted.size());
        EXPECT_TRUE(editor.caretBlinker() && editor.caretBlinker()->isRepeating()) << "no caret blinks";
        // The next letter goes in at the caret.
        const QString wanted = keysGave.left(caret + row.inserted.size()) + QLatin1Char('q') +
                               keysGave.mid(caret + row.inserted.size());
        RealInput::type(QStringLiteral("q"));
        EXPECT_TRUE(waitFor(
            QStringLiteral("the letter at the caret"), [&] { return editor.Text() == wanted; }, kWait))
            << keyboardHolder();
        // A letter after a tag's name may offer its list again: it is closed first.
        if (editor.CurrentSuggestionWindow()) {
            RealInput::key(Qt::Key_Escape);
            waitFor([&] { return !editor.CurrentSuggestionWindow(); }, kWait);
        }
        ASSERT_FALSE(HasFatalFailure());
        // Ctrl+S saves it: the file's bytes hold the letter.
        RealInput::key(Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(waitFor(
            QStringLiteral("the save"), [&] { return !w->TextHasChanged(); }, kWait))
            << keyboardHolder();
        EXPECT_EQ(savedText(skin).toStdString(), withLineFeeds(wanted).toStdString());
        EXPECT_EQ(QApplication::focusWidget(), &editor) << keyboardHolder();
        ASSERT_FALSE(HasFatalFailure());
    }
    expectAnswering(*w);
}

INSTANTIATE_TEST_SUITE_P(Under, CompletionListMenuKeysWalks, ::testing::Values("", "openbox", "i3"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return *info.param ? std::string(info.param) : std::string("noWindowManager");
                         });
