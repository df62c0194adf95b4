/*
 * Runs walks through the real program on an X server: the fixture starts it with a skin, queues
 * answers for the dialogs to come, and polls until the window has caught up. An answer is queued
 * before the input that opens its dialog, then waitForAnswers holds the walk until the queue is
 * empty and nothing modal is left.
 */
#include "DesktopWalk.h"

#include "DesktopProgram.h"
#include "RealInput.h"

#include "canvas/PanView.h"
#include "document/SkinDocument.h"
#include "main_window/MainWindow.h"
#include "ribbon/RibbonHelpWindow.h"
#include "skin/Module1.h"
#include "tools/Window1.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include <iostream>

using namespace DesktopProgram;

void DesktopWalk::SetUp()
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"))
        << "the desktop tests run on an X server: tests/desktop/run_on_xvfb.sh";
}

bool DesktopWalk::inChildOnScreen(const OwnScreen& screen, const QString& windowManager)
{
    const char* const child = "VEXLOR_OWN_SCREEN_CHILD";
    if (!qEnvironmentVariableIsEmpty(child))
        return true;
    // The child finds this mark in its environment and returns true above, which keeps it from
    // starting a child in turn.
    QList<QPair<QString, QString>> variables{{QString::fromLatin1(child), QStringLiteral("1")}};
    if (!screen.scale.isEmpty())
        variables.append({QStringLiteral("QT_SCALE_FACTOR"), screen.scale});
    if (screen.dpi > 0)
        variables.append({QStringLiteral("QT_FONT_DPI"), QString::number(screen.dpi)});
    // Matters only with a dpi given: 144 with scaledByDpi false sets the font resolution to 144
    // and turns scaling off, while with scaledByDpi true only the first is set.
    if (screen.dpi > 0 && !screen.scaledByDpi)
        variables.append({QStringLiteral("QT_ENABLE_HIGHDPI_SCALING"), QStringLiteral("0")});
    if (!windowManager.isEmpty())
        variables.append({QStringLiteral("VEXLOR_WINDOW_MANAGER"), windowManager});
    runOnScreenOfItsOwn(screen.size, variables);
    return false;
}

void DesktopWalk::TearDown()
{
    for (const QString& line : answers.answered())
        std::cout << "  dialog: " << line.toStdString() << "\n";
    if (QWidget* open = QApplication::activeModalWidget())
        ADD_FAILURE() << "a dialog was left open: " << ModalAnswers::describe(open).toStdString();
}

MainWindow* DesktopWalk::startWithSkin(const QString& skin, const QString& params)
{
    seedSettings(params);
    MainWindow* w = start({skin});
    // The name alone is not enough: walks on the canvas need the picture too. A failed start gives
    // null, so callers check the result.
    if (w)
        waitFor(QStringLiteral("the launch document to open"),
                [&] { return w->Document == skin && !w->Skin_Canvas()->BackGround().isNull(); });
    return w;
}

void DesktopWalk::expectAnswering(MainWindow& w)
{
    ASSERT_TRUE(waitForMainWindow(w));
    ASSERT_TRUE(openApplicationMenu(w));
    QTest::keyClick(RibbonHelpWindow::ExistingShared()->Display(), Qt::Key_Escape);
    EXPECT_TRUE(waitFor(QStringLiteral("the application menu to close"), [] {
        // Looked up anew at each poll, since the pop-up may be deleted as well as hidden; either
        // counts as closed.
        RibbonHelpWindow* popup = RibbonHelpWindow::ExistingShared();
        return !popup || !popup->isVisible();
    }));
}

bool DesktopWalk::waitForAnswers()
{
    return waitFor(QStringLiteral("every dialog to be answered and closed"), [this] {
        return answers.pending() == 0 && !QApplication::activeModalWidget() &&
               !QApplication::activePopupWidget();
    });
}

bool DesktopWalk::walkTheActionEditor(MainWindow& w, QString& inTheEditor, const ActionEditorWalk& walk)
{
    answers.add(QStringLiteral("the action editor"), [&](QWidget* dialog) {
        auto* editor = dynamic_cast<Window1*>(dialog->window());
        ASSERT_TRUE(editor) << ModalAnswers::describe(dialog).toStdString();
        QPlainTextEdit& area = *editor->TextArea1();
        const QStringList candidates = Window1::Candidates(Module1::Action_list, w.document().SkinVersion);
        // The list offered for the value as it came closed first.
        settle(300);
        // Pressed only while the list shows, as otherwise the key would go to the editor itself.
        if (actionListShown(*editor))
            RealInput::key(Qt::Key_Escape);
        ASSERT_TRUE(waitFor(QStringLiteral("no list"), [&] { return !actionListShown(*editor); }));
        ASSERT_EQ(area.toPlainText(), QLatin1String(kLongAction));
        walk(*editor, area, candidates);
        // A fatal assertion inside the walk returns only from the walk, so it has to be looked for
        // here.
        if (::testing::Test::HasFatalFailure())
            return;
        inTheEditor = area.toPlainText();
        escapeUntilClosed(*editor);
    });
    if (!clickLongActionValue(w)) {
        ADD_FAILURE() << "the action editor did not open";
        return false;
    }
    // True tells only that the editor opened; a failure inside it is recorded on the test.
    EXPECT_TRUE(waitForAnswers());
    return true;
}
