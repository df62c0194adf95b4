#include "main_window/MainWindow.h"

#include "canvas/PanView.h"
#include "controls/InfoStrip.h"
#include "main_window/ControlAnchors.h"
#include "ribbon/CommandBand.h"

#include <QLabel>

void MainWindow::macBar_Open()
{
    mMacBar->setGeometry(0, mMacBar->y(), contentWidth(), mMacBar->height());
    mMacBar->Style = 4;
    for (const int width : {100, 190, 120, 300, 150, 0})
        mMacBar->AppendPart(width, false);
    // Kept along the window's bottom edge and as wide as the window, so the parts stay
    // readable whatever the window's size.
    mAnchors->setEdges(mMacBar, ControlAnchors::Left | ControlAnchors::Right | ControlAnchors::Bottom);
}

void MainWindow::Zoom_StaticText_Open()
{
    // The ribbon draws the label at the label's own place, in its top-right corner.
    mRibbon->EmbedControl(mZoomStaticText, -1, -1, -1, -1, -1);
    mAnchors->setEdges(mZoomStaticText, ControlAnchors::Top | ControlAnchors::Right);
    mZoomStaticText->raise();
    showZoomText(mZoomStaticText->text());
}

void MainWindow::Preview_Open()
{
    mPreview->BackGroundSingleColor = true;
    mPreview->BackgroundColor1 = QColor(0, 0, 0);
    mPreview->BackgroundColor2 = QColor(0, 0, 0);
    mPreview->ShowZoomSlider = false;
    mPreview->AllowRefresh = true;
    mPreview->ZoomValues.clear();
    mPreview->ZoomValues.push_back(1.0f);
    mPreview->ZoomValues.push_back(2.0f);
    mPreview->ZoomValues.push_back(4.0f);
}
