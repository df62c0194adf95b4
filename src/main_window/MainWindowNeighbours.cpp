#include "main_window/MainWindow.h"

// The window's share of the element property editing and of the skin text tools, in the
// smallest form the frame needs.

void MainWindow::IndentXML() {}

// The element writers of the property grid: until they exist, a double click and the
// canvas menu's element commands change nothing.
void MainWindow::Write_XML2() {}

void MainWindow::ReplaceXML(const QString&, int, int) {}

// The find-element dialog comes with the editing tool windows; the rectangle it would be
// shown with is kept.
void MainWindow::ShowFindElement(int x, int y, int width, int height)
{
    mFindElementRequest = QRect(x, y, width, height);
}
