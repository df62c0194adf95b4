#include "main_window/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>

MainWindow::MainWindow()
{
    setWindowTitle(QStringLiteral("Vexlor Tool"));
    setAttribute(Qt::WA_QuitOnClose, true);
    resize(1024, 700);
    QMenu* file = menuBar()->addMenu(QStringLiteral("File"));
    QAction* quitAction = file->addAction(QStringLiteral("Quit"));
    quitAction->setShortcut(QKeySequence::Quit);
    quitAction->setMenuRole(QAction::QuitRole);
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
