#include "main_window/MainWindow.h"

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
    // Built with the Find and Replace window.
}

void MainWindow::ShowCloneElementsWindow()
{
    // Built with the Clone Elements window.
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
    // Built with the element finder.
    Q_UNUSED(x);
    Q_UNUSED(y);
    Q_UNUSED(width);
    Q_UNUSED(height);
}

void MainWindow::Write_XML2()
{
    // Built with the element property editing (writing an element from the grid).
}
