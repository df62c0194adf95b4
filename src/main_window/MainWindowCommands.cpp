#include "main_window/MainWindow.h"

#include "tools/CloneElementsWindow.h"
#include "tools/Find_Window.h"

// Ribbon commands whose windows and text tools come with their own features. The ribbon
// already routes each command here, so a feature plugs in by filling its function; until then
// the command does nothing.

void MainWindow::ShowSettingsWindow(int page)
{
    // Built with the settings window.
    Q_UNUSED(page);
}

void MainWindow::ShowFindWindow()
{
    Find_Window* find = Find_Window::Shared();
    find->show();
    find->raise();
    find->activateWindow();
    find->FocusFindField();
}

void MainWindow::ShowCloneElementsWindow()
{
    CloneElementsWindow* clone = CloneElementsWindow::Shared();
    clone->show();
    clone->raise();
    clone->activateWindow();
}

void MainWindow::ShowPictureHighlighter()
{
    // Built with the picture highlighter.
}

void MainWindow::ShowRelativeSkinWindow()
{
    // Built with the Graphic Relative Positions window.
}

void MainWindow::ShowFindElementWindow(int x, int y, int width, int height)
{
    // The window comes with the element finder; the rectangle it is to show is kept.
    mFindElementRequest = QRect(x, y, width, height);
}

void MainWindow::Write_XML2()
{
    // Built with the element property editing (writing an element from the grid).
}
