#include "main_window/MainWindow.h"

#include "document/SkinDocument.h"
#include "platform/WindowFrame.h"

#include "settings_window/SettingsWindow.h"
#include "tools/CloneElementsWindow.h"
#include "tools/FindElement_Window.h"
#include "tools/Find_Window.h"
#include "tools/PictureHighlight_Window.h"
#include "tools/RelativeSkin_Window.h"

// Ribbon commands whose windows and text tools come with their own features. The ribbon
// already routes each command here, so a feature plugs in by filling its function; until then
// the command does nothing.

void MainWindow::ShowSettingsWindow(int page)
{
    // "Settings" selects no page (-1): a new window starts on the General page, an open one
    // stays where it is. The sections' options launchers ask for their own page.
    if (page < 0)
        SettingsWindow::ShowWindow(*this);
    else
        SettingsWindow::Disp(*this, page);
}

void MainWindow::ShowFindWindow()
{
    Find_Window* find = Find_Window::Shared();
    WindowFrame::bringBack(*find);
    find->FocusFindField();
}

void MainWindow::ShowCloneElementsWindow()
{
    WindowFrame::bringBack(*CloneElementsWindow::Shared());
}

void MainWindow::ShowPictureHighlighter()
{
    if (PictureHighlight_Window* palette = PictureHighlight_Window::Shared(*this))
        WindowFrame::bringBack(*palette);
}

void MainWindow::ShowRelativeSkinWindow()
{
    RelativeSkin_Window::Shared(this, document());
}

void MainWindow::ShowFindElementWindow(int x, int y, int width, int height)
{
    // The window comes with the element finder; the rectangle it is to show is kept.
    FindElement_Window::Shared(*this)->Show(x, y, width, height);
    mFindElementRequest = QRect(x, y, width, height);
}
