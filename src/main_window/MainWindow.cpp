#include "main_window/MainWindow.h"

#include <QAction>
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
    // Closing the window ends the program (the window quits on close, being the last one), so
    // File > Quit and the close box take one path. Calling QApplication::quit() here as well
    // would, outside the application's own event loop, stop every later local event loop
    // (modal dialogs, menus) from running at all.
    close();
}
