// The paste sweep under a user's hand, on a sample: blocks of each kind pasted with Ctrl+V, the
// real middle click and the editor's own menu (and once with Edit › Paste) at columns of an
// indented line of the published skin; the text must be the one the paste rule gives, the bytes
// outside the block the skin's own. And the Windows-1252 notice at start-up: it has the
// keyboard, and Return closes it.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "RealInput.h"
#include "ScreenTruth.h"

#include "editor/CodeEditField.h"
#include "main_window/MainWindow.h"
#include "platform/Folders.h"
#include "support/PasteRule.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <functional>

using namespace DesktopProgram;

namespace {

class BytesKeptPasteWalks : public DesktopWalk
{
protected:
    // After every gesture, what the window shows is what it holds.
    ScreenTruth::Watch screenTruth;
};

} // namespace

TEST_F(BytesKeptPasteWalks, RealKeysMenusAndTheMiddleClickKeepTheCaretLinesBytes)
{
    ASSERT_TRUE(RealInput::available()) << "no XTest on the walk's X server";
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_TRUE(clipboard && clipboard->supportsSelection()) << "X11 has a primary selection";
    MainWindow* w = startWithSkin(copyPublishedSkin(Folders::documents() + QStringLiteral("/skins")));
    ASSERT_TRUE(w);
    CodeEditField& editor = *w->Skin_EditField();
    const QString text = editor.Text();
    const QString ending = editor.LineDelimiter();
    const int lineStart = editor.CharPosAtLineNum(12);
    const QString line = editor.GetLine(12).chopped(ending.size());
    ASSERT_TRUE(line.startsWith(QLatin1String("                <size width=\"30\""))) << line.toStdString();

    const char* const blocks[] = {
        "    <off x=\"1\" y=\"2\"/>\n    <on x=\"3\" y=\"4\"/>\n",
        "x=\"7\" ",
        "        <pos x=\"10\"/>",
    };
    const std::pair<const char*, std::function<void(const QPoint&)>> paths[] = {
        {"Ctrl+V",
         [&](const QPoint& at) {
             RealInput::click(&editor, at);
             RealInput::key(Qt::Key_V, Qt::ControlModifier);
         }},
        {"the middle click", [&](const QPoint& at) { RealInput::clicks(&editor, at, 1, Qt::MiddleButton); }},
        {"the editor's menu",
         [&](const QPoint& at) {
             RealInput::click(&editor, at);
             answers.add(QStringLiteral("Paste from the editor's menu"),
                         ModalAnswers::chooseMenuEntry("Paste"));
             RealInput::clicks(&editor, at, 1, Qt::RightButton);
             waitForAnswers();
         }},
    };
    const auto pasteAndCheck = [&](const char* path, const std::function<void(const QPoint&)>& paste,
                                   int column, const QString& block) {
        SCOPED_TRACE(std::string(path) + " at column " + std::to_string(column) + " of \"" +
                     block.toStdString() + "\"");
        const int caret = lineStart + column;
        const QString expected = PasteRule::expected(text, caret, block, ending);
        clipboard->setText(block);
        clipboard->setText(block, QClipboard::Selection);
        ASSERT_TRUE(waitFor(QStringLiteral("the block on the clipboards"), [&] {
            return clipboard->text() == block && clipboard->text(QClipboard::Selection) == block;
        }));
        paste(pointAtCharacter(editor, caret));
        ASSERT_TRUE(waitFor(QStringLiteral("the pasted block"), [&] { return editor.Text() != text; }));
        settle();
        EXPECT_EQ(editor.Text().toStdString(), expected.toStdString());
        EXPECT_EQ(QApplication::focusWidget(), &editor);
        // One undo takes the paste back whole.
        RealInput::key(Qt::Key_Z, Qt::ControlModifier);
        ASSERT_TRUE(waitFor(QStringLiteral("the paste undone"), [&] { return editor.Text() == text; }));
    };
    for (const int column : {0, 8, 16, int(line.size())}) {
        for (const char* block : blocks) {
            for (const auto& [path, paste] : paths) {
                pasteAndCheck(path, paste, column, QString::fromUtf8(block));
                if (HasFatalFailure())
                    return;
            }
        }
    }
    screenshot(QStringLiteral("paste-sweep-sample"));

    // Edit › Paste, once, into the indentation.
    pasteAndCheck(
        "Edit > Paste",
        [&](const QPoint& at) {
            RealInput::click(&editor, at);
            ASSERT_TRUE(chooseInEditMenu(QStringLiteral("EditPaste")));
        },
        8, QString::fromUtf8(blocks[0]));
    expectAnswering(*w);
}

namespace {

// No dialog is answered for the walk: the notice must come to the front by itself, as it does
// for a user.
class StartupNoticeWalks : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
            << "the desktop tests run on an X server: tests/desktop/run_on_xvfb.sh";
    }
};

} // namespace

// A skin that is not UTF-8 given at start-up: the notice that says it was read as Windows-1252
// comes with the keyboard, and Return closes it (as it closes the recovery question there).
TEST_F(StartupNoticeWalks, TheWindows1252NoticeTakesTheKeyboardAndReturnClosesIt)
{
    ASSERT_TRUE(RealInput::available()) << "no XTest on the walk's X server";
    const QString skin = copyPublishedSkin(Folders::documents() + QStringLiteral("/skins"));
    QByteArray bytes = TestFolders::readBytes(skin);
    const qsizetype firstEnd = bytes.indexOf('\n');
    ASSERT_GT(firstEnd, 0);
    bytes.insert(firstEnd + 1, QByteArray("<!-- caf\xE9 -->\n"));
    TestFolders::writeBytes(skin, bytes);
    seedSettings();

    QPointer<QMessageBox> notice;
    bool hadTheKeyboard = false;
    bool returnPressed = false;
    QTimer watch;
    watch.setInterval(50);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (returnPressed)
            return;
        if (!notice)
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(top);
                    box && box->isVisible() && box->text().contains(QLatin1String("Windows-1252")))
                    notice = box;
        if (!notice || !notice->windowHandle() || !notice->windowHandle()->isExposed())
            return;
        // Return goes where the keyboard is: it is pressed once the notice has it.
        hadTheKeyboard = notice->isActiveWindow() && QApplication::focusWidget() &&
                         notice->isAncestorOf(QApplication::focusWidget());
        if (!hadTheKeyboard)
            return;
        returnPressed = true;
        RealInput::key(Qt::Key_Return);
    });
    watch.start();
    // Should the notice never get the keyboard, Return is pressed all the same, and a notice
    // it leaves open is closed so that the walk ends.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [&] {
        if (!notice || returnPressed)
            return;
        ADD_FAILURE() << "the Windows-1252 notice never had the keyboard";
        returnPressed = true;
        RealInput::key(Qt::Key_Return);
        QTimer::singleShot(30000, &giveUp, [&] {
            if (notice && notice->isVisible()) {
                ADD_FAILURE() << "Return left the Windows-1252 notice open";
                notice->done(0);
            }
        });
    });
    giveUp.start(60000);
    MainWindow* w = start({skin});
    watch.stop();
    giveUp.stop();
    ASSERT_TRUE(w);
    EXPECT_TRUE(notice.isNull() || !notice->isVisible());
    EXPECT_TRUE(hadTheKeyboard);
    EXPECT_TRUE(returnPressed);
    EXPECT_EQ(w->Document, skin);
    EXPECT_TRUE(w->Skin_EditField()->Text().contains(QStringLiteral("caf\u00E9")));
}
