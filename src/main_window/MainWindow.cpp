#include "main_window/MainWindow.h"

#include "app/MenuBar1.h"

#include <QAction>
#include <QApplication>

MainWindow::MainWindow()
{
    setWindowTitle(QStringLiteral("Vexlor Tool"));
    setAttribute(Qt::WA_QuitOnClose, true);
    resize(1024, 700);
    setMenuBar(MenuBar1::TakeForWindow());
    if (QAction* quitAction = static_cast<MenuBar1*>(menuBar())->Item(QStringLiteral("FileQuit")))
        connect(quitAction, &QAction::triggered, this, [this] { quit(); });
}

MainWindow& MainWindow::instance()
{
    static MainWindow* window = nullptr;
    if (!window)
        window = new MainWindow;
    return *window;
}

void MainWindow::quit()
{
    if (close())
        QApplication::quit();
}
