#include "main_window/MainWindow.h"

#include "canvas/PanView.h"
#include "controls/InfoStrip.h"
#include "controls/Splitter.h"
#include "editor/BookmarkBar.h"
#include "editor/CodeEditField.h"
#include "grid/AttrGridView.h"
#include "main_window/ControlAnchors.h"
#include "platform/Graphics.h"
#include "ribbon/CommandBand.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// The parts' widths at the usual system font; the last part takes the rest.
constexpr int kStatusPartWidths[] = {100, 190, 120, 300, 150, 0};
// The strip's height at the usual system font, and the line of that font: the strip grows by
// what the system font's line is taller.
constexpr int kStatusStripHeight = 32;
constexpr int kUsualLineHeight = 14;
// The line numbers' size at the usual system font, a little smaller than its text.
constexpr int kLineNumbersSize = 9;
// The bookmark bar's width at the usual system font: its numbers are the line numbers' size.
constexpr int kBookmarkBarWidth = 24;

} // namespace

void MainWindow::macBar_Open()
{
    mMacBar->setGeometry(0, mMacBar->y(), contentWidth(), mMacBar->height());
    mMacBar->Style = 4;
    for (const int width : kStatusPartWidths)
        mMacBar->AppendPart(width, false);
    // Where the texts do not fit together, the version number gives up its room first, then
    // the selection, the pointer's place and the caret's; the message keeps its text longest.
    mMacBar->GiveUpOrder = {4, 3, 2, 0, 1};
    // Kept along the window's bottom edge and as wide as the window, so the parts stay
    // readable whatever the window's size.
    mAnchors->setEdges(mMacBar, ControlAnchors::Left | ControlAnchors::Right | ControlAnchors::Bottom);
    fitStatusStripToFont();
}

int MainWindow::LineNumbersSize()
{
    return Graphics::systemScaled(kLineNumbersSize);
}

void MainWindow::fitToSystemFont()
{
    mSkinEditField->setLineNumbersTextSize(LineNumbersSize());
    fitBookmarkBarToFont();
    fitStatusStripToFont();
}

void MainWindow::fitBookmarkBarToFont()
{
    // The bar beside the editor shows bookmarked lines' numbers in the line numbers' size: it
    // widens with them, and the editor, while the bar shows, gives up as much.
    const int d = Graphics::systemScaled(kBookmarkBarWidth) - mBookmarkBar1->width();
    if (d == 0)
        return;
    const QRect bar = mBookmarkBar1->geometry();
    mBookmarkBar1->setGeometry(bar.x(), bar.y(), bar.width() + d, bar.height());
    if (!mBookmarkBar1->isHidden()) {
        const QRect r = mSkinEditField->geometry();
        mSkinEditField->setGeometry(r.x() + d, r.y(), std::max(0, r.width() - d), r.height());
    }
}

void MainWindow::fitStatusStripToFont()
{
    // The texts take the system font's size, and the parts grow with it as wide as they hold
    // the same texts at the usual font; the texts they hold stay.
    mMacBar->TextSize = float(Graphics::systemScaled(12));
    const int parts = mMacBar->PartCount();
    if (parts == int(std::size(kStatusPartWidths))) {
        QStringList texts;
        QList<int> aligns;
        for (int i = 0; i < parts; ++i) {
            texts << mMacBar->PartText(i);
            aligns << mMacBar->PartAlign(i);
        }
        mMacBar->RemoveAllParts();
        for (const int width : kStatusPartWidths)
            mMacBar->AppendPart(width > 0 ? Graphics::systemScaled(width) : 0, false);
        for (int i = 0; i < parts; ++i)
            mMacBar->SetText(texts[i], i, aligns[i]);
    }
    // The strip's lowest pixels lie below the window's edge; the line its texts stand on is
    // centred on the whole strip, so the strip grows by the font's growth and the panes above
    // it give up as much.
    const QFontMetricsF metrics(mMacBar->font());
    const int growth = std::max(0, int(std::ceil(metrics.height())) - kUsualLineHeight);
    const int d = kStatusStripHeight + growth - mMacBar->height();
    if (d != 0) {
        mMacBar->setGeometry(mMacBar->x(), mMacBar->y() - d, mMacBar->width(), mMacBar->height() + d);
        for (QWidget* pane : {static_cast<QWidget*>(mVScrollbar), static_cast<QWidget*>(mHScrollBar),
                              static_cast<QWidget*>(mSkinCanvas), static_cast<QWidget*>(mSkinEditField),
                              static_cast<QWidget*>(mHorizontalSB), static_cast<QWidget*>(mSplitter1),
                              static_cast<QWidget*>(mVerticalSB), static_cast<QWidget*>(mAttrGrid),
                              static_cast<QWidget*>(mSplitter2), static_cast<QWidget*>(mBookmarkBar1)})
            pane->setGeometry(ControlAnchors::follow(pane->geometry(), mAnchors->edges(pane), 0, -d));
        resizeBars();
    }
    mMacBar->update();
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
