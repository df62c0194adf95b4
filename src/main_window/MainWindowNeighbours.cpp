#include "main_window/MainWindow.h"

#include "editor/CodeEditField.h"
#include "grid/AttrGridBox.h"

#include <QScrollBar>
#include <QTimer>

// The window's share of the element property editing and of the skin text tools, in the
// smallest form the frame needs.

void MainWindow::LoadAttrGrid(const QString& type)
{
    mAttrGridType = type;
}

void MainWindow::IndentXML() {}

void MainWindow::Skin_EditField_Open()
{
    mSkinEditField->SetScrollbars(mHorizontalSB, mVerticalSB);
}

// Every edit marks the document changed and re-arms the parse.
void MainWindow::Skin_EditField_TextChanged()
{
    setTextHasChanged(true);
    mSkinXMLTimer->start();
}
