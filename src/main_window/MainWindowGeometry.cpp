#include "main_window/MainWindow.h"

#include "canvas/PanView.h"
#include "controls/Splitter.h"
#include "editor/BookmarkBar.h"
#include "editor/CodeEditField.h"
#include "grid/AttrGridView.h"
#include "main_window/ControlAnchors.h"
#include "platform/Host.h"
#include "ribbon/CommandBand.h"

#include <QScrollBar>
#include <QTimer>

#include <cmath>

void MainWindow::Event_Resizing()
{
    if (mSkinCanvas->width() >= 30)
        return;
    if (!mSplitter1->Minimized) {
        mSplitter1->ToggleMinimized(false, false);
    } else {
        mSplitter2->Minimized = false;
        mSplitter2->ToggleMinimized(false, false);
    }
}

void MainWindow::Event_Resized()
{
    const int left = mSplitter1->x() + mSplitter1->width() + 1;
    // Room for the canvas's 16-pixel vertical scroll bar and a 2-pixel gap.
    const int width = mSplitter2->x() - left - 18;
    mSkinCanvas->setGeometry(left, mSkinCanvas->y(), width, mSkinCanvas->height());
    mHScrollBar->setGeometry(left, mHScrollBar->y(), width, mHScrollBar->height());
    resizeBars();
    mSkinRedrawTimer->start();
}

void MainWindow::resizeBars()
{
    // The layout leaves room for both of the canvas's bars; the canvas then takes the place of
    // a bar its picture does not need. This runs here rather than on the next repaint because
    // a hidden or minimised window does not repaint.
    mSkinCanvas->resizeScrollBars();
}

void MainWindow::Splitter1_Moved()
{
    resizeBars();
    mSkinCanvas->repaint();
    mSplitter2->Minimum = mSplitter1->x() + mSplitter1->width() + 50;
    if (!mPlacingPanes)
        rememberPanes();
}

void MainWindow::Splitter2_Moved()
{
    resizeBars();
    mSkinCanvas->repaint();
    mSplitter1->Maximum = contentWidth() - mSplitter2->x() - mSplitter2->width() + 50;
    if (!mPlacingPanes)
        rememberPanes();
}

void MainWindow::rememberPanes()
{
    const int width = mAnchors->containerSize().width();
    mPanes = {width, mSplitter1->x(), width - mSplitter2->x()};
}

void MainWindow::placePanes()
{
    const int width = mAnchors->containerSize().width();
    if (mPanes.width <= 0 || width <= 0)
        return;
    // The canvas column (Splitter1, the canvas and its vertical bar) keeps at least the room
    // that dragging leaves it: the splitters stay 50 pixels apart.
    const int middle = mSplitter1->width() + 50;
    const int lowest1 = mSplitter1->Minimum;
    const int lowestGrid = mSplitter2->Maximum + mSplitter2->width();
    int editor = mPanes.editor;
    int grid = mPanes.grid;
    // Narrower or wider than where the user placed them, the panes keep their shares of the
    // window: a session that ended small starts again with the same proportions at any size.
    if (width != mPanes.width) {
        const double f = double(width) / double(mPanes.width);
        const int canvas =
            std::max(middle, int(std::lround((mPanes.width - mPanes.editor - mPanes.grid) * f)));
        const int rest = std::max(0, width - canvas);
        const int sides = std::max(1, mPanes.editor + mPanes.grid);
        editor = int(std::lround(double(rest) * mPanes.editor / sides));
        grid = rest - editor;
    }
    if (grid < lowestGrid) {
        editor -= lowestGrid - grid;
        grid = lowestGrid;
    }
    editor = std::max(editor, lowest1);
    if (editor + middle + grid > width)
        grid = std::max(lowestGrid, width - middle - editor);
    moveSplitters(editor, width - grid);
}

void MainWindow::moveSplitters(int left1, int left2)
{
    mPlacingPanes = true;
    const int d1 = left1 - mSplitter1->x();
    const int d2 = left2 - mSplitter2->x();
    // The editor column: the editor and its horizontal bar widen, its vertical bar moves.
    const auto widen = [](QWidget* w, int d) {
        w->setGeometry(w->x(), w->y(), std::max(0, w->width() + d), w->height());
    };
    const auto shift = [](QWidget* w, int d) { w->move(w->x() + d, w->y()); };
    if (d1 != 0) {
        widen(mSkinEditField, d1);
        widen(mHorizontalSB, d1);
        shift(mVerticalSB, d1);
        shift(mSplitter1, d1);
    }
    // The grid column: the grid narrows as its splitter and the canvas's bar move right.
    if (d2 != 0) {
        shift(mVScrollbar, d2);
        shift(mSplitter2, d2);
        mAttrGrid->setGeometry(mAttrGrid->x() + d2, mAttrGrid->y(), std::max(0, mAttrGrid->width() - d2),
                               mAttrGrid->height());
    }
    Splitter1_Moved();
    Splitter2_Moved();
    mPlacingPanes = false;
}

void MainWindow::Splitter2_Open()
{
    mSplitter2->Minimum = 20;
    mSplitter2->Minimized = true;
    mSplitter2->restorePos = contentWidth() - 200;
    // Marked collapsed, the toggle brings the splitter out to its restore place.
    mSplitter2->ToggleMinimized(true, false);
}

void MainWindow::Ribbon_Minimized()
{
    ribbonHeightChanged();
}

void MainWindow::Ribbon_Restored()
{
    ribbonHeightChanged();
}

void MainWindow::ribbonHeightChanged()
{
    // Every value comes from the controls' current places, so the steps of an animated
    // change add up to the whole change.
    const int d = mRibbon->y() + mRibbon->height() - mSkinEditField->y();
    const int T = mVerticalSB->y() + d;
    const int H1 = mVerticalSB->height() - d;
    const int H2 = mSplitter1->height() - d;
    const auto place = [T](QWidget* w, int height) { w->setGeometry(w->x(), T, w->width(), height); };
    place(mSkinEditField, H1);
    // The bookmark bar stands beside the editor's lines: it moves and stretches with them.
    place(mBookmarkBar1, H1);
    place(mVerticalSB, H1);
    place(mSplitter1, H2);
    place(mSkinCanvas, !mHScrollBar->isHidden() ? mHorizontalSB->y() - T : mSplitter1->height());
    place(mVScrollbar, H1);
    place(mSplitter2, H2);
    place(mAttrGrid, H2);
    resizeBars();
}

void MainWindow::vScrollbar_ValueChanged()
{
    mSkinCanvas->setScrollDeltaY(mVScrollbar->value());
}

void MainWindow::hScrollBar_ValueChanged()
{
    mSkinCanvas->setScrollDeltaX(mHScrollBar->value());
}

void MainWindow::verticalSB_ValueChanged()
{
    // The first visible line, set every time.
    mSkinEditField->setScrollPosition(mVerticalSB->value());
}

void MainWindow::horizontalSB_ValueChanged()
{
    if (mSkinEditField->ScrollPositionX() != mHorizontalSB->value())
        mSkinEditField->setScrollPositionX(mHorizontalSB->value());
}

void MainWindow::BookmarkBar1_Open()
{
    mBookmarkBar1->cef = mSkinEditField;
}

void MainWindow::BookmarkBar1_SelectLine(int line)
{
    mVerticalSB->setValue(line - 5);
    mSkinEditField->setFocus(Qt::OtherFocusReason);
    mSkinEditField->SelectLine(line, true);
}
