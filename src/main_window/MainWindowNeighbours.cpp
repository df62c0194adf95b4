#include "main_window/MainWindow.h"

#include "grid/AttrGridBox.h"

// The window's share of the element property editing and of the skin text tools, in the
// smallest form the frame needs.

void MainWindow::LoadAttrGrid(const QString& type)
{
    mAttrGridType = type;
}

void MainWindow::IndentXML() {}
