#include "DesktopWalk.h"

#include "DesktopProgram.h"

#include "canvas/PanView.h"
#include "main_window/MainWindow.h"
#include "ribbon/RibbonHelpWindow.h"

#include <QApplication>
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
    QList<QPair<QString, QString>> variables{{QString::fromLatin1(child), QStringLiteral("1")}};
    if (!screen.scale.isEmpty())
        variables.append({QStringLiteral("QT_SCALE_FACTOR"), screen.scale});
    if (screen.dpi > 0)
        variables.append({QStringLiteral("QT_FONT_DPI"), QString::number(screen.dpi)});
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
