#pragma once

#include "ModalAnswers.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <functional>

class MainWindow;
class QPlainTextEdit;
class Window1;

// The fixture of a walk through the program: the platform checked, the dialogs answered, and at
// the end the answers given listed and no dialog left open.
class DesktopWalk : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The program, started with the skin (and its picture) as its launch document.
    MainWindow* startWithSkin(const QString& skin, const QString& params = QString());
    // The program is still there and answers: its application menu opens and closes again.
    void expectAnswering(MainWindow& w);
    // Every queued answer given, and no dialog or menu open any more.
    bool waitForAnswers();

    // The action editor walked with real input, on the program started with a skin of
    // copySkinWithLongAction: that button's Action value clicked in the grid opens it, modal; the
    // list it offers for the value it came with is closed by Escape and its text checked to be
    // that value; then `walk` runs in it, given its text area and the actions it offers for the
    // skin's version. The text the editor holds after `walk` goes into `inTheEditor`, Escape
    // closes the editor and every queued answer is waited for. False (the test failed) when the
    // editor could not be opened.
    using ActionEditorWalk =
        std::function<void(Window1& editor, QPlainTextEdit& area, const QStringList& candidates)>;
    bool walkTheActionEditor(MainWindow& w, QString& inTheEditor, const ActionEditorWalk& walk);

    // A screen of a walk's own: its size ("1024x700x24"), Qt's scale factor (none when empty)
    // and a font resolution (0: the usual one), which scales the whole program too unless
    // scaledByDpi is false (high-density scaling turned off).
    struct OwnScreen
    {
        QString size;
        QString scale;
        int dpi = 0;
        bool scaledByDpi = false;
    };
    // True in a child walk on a screen of its own. Otherwise the running test runs once more as
    // such a child on the screen, whose failure fails the test, and the answer is false: the test
    // is done. The child runs under the window manager named ("openbox", "i3"); without one, under
    // openbox when the suite's name holds "WindowManager", under i3 when it holds
    // "TilingWindowManager".
    static bool inChildOnScreen(const OwnScreen& screen, const QString& windowManager = QString());

    ModalAnswers answers;
};
