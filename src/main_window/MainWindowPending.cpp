/*
 * Holds several empty bodies and the sizing of the selection by a ratio.
 */
#include "main_window/MainWindow.h"

#include "canvas/PanView.h"
#include "skin/PictureSelection.h"

// Placeholders for the canvas-rectangle and grid-loading code that other branches bring.
void MainWindow::SelectPosition(const QString&, const QString&, bool) {}
void MainWindow::SelectPositionMenu(const QString&, QMenu*) {}
void MainWindow::SetLayer(const QString&) {}
void MainWindow::Write_XML(const QString&) {}

// Needs an existing selection. Height 10 is raised to 17, and ratio 1.5 then gives width 25, cut
// down from 25.5.
void MainWindow::LogoSelection(float ratio)
{
    PictureSelection& s = *mSkinCanvas->Selection();
    if (s.Height() < 17)
        s.setHeight(17);
    s.setWidth(int(double(s.Height()) * double(ratio)));
    mSkinCanvas->setSelectionChange(true);
}
