/*
 * Puts a canvas into one of two fixed starting states and ties scroll bars to its scroll offsets.
 * Both states run the same shared steps and differ only in the swapped background colours,
 * visibility, background erasing and focus policy. Grid values follow the visibility step, and
 * erasing and focus come last, so setters that react at once see the earlier values already in
 * place.
 */
#include "canvas/CanvasDesign.h"

#include "canvas/PanView.h"

#include <QScrollBar>

namespace CanvasDesign {

namespace {

void applyCommon(PanView& canvas, const QColor& first, const QColor& second)
{
    canvas.SelectionColor = QColor(0x33, 0x99, 0xFF);
    canvas.setEnableSelection(true);
    canvas.setEnableDrag(false);
    canvas.AllowRefresh = false;
    canvas.ShowZoomSlider = false;
    canvas.BackgroundColor1 = first;
    canvas.BackgroundColor2 = second;
    canvas.setBackgroundTileSize(9);
    canvas.SelectionAlpha = 170;
    canvas.setDisplayMode(1);
    canvas.setAutoHideScrollbars(false);
    canvas.DisplayWidth = 0;
    canvas.DisplayHeight = 0;
}

void applyGrid(PanView& canvas)
{
    canvas.gridHeight = 0;
    canvas.gridWidth = 0;
    canvas.BackGroundSingleColor = false;
    canvas.setShowGrid(false);
    canvas.GridColor = QColor(0xC0, 0xC0, 0xC0);
    canvas.EnableGuideLines = false;
}

} // namespace

void applySkinCanvasValues(PanView& canvas)
{
    applyCommon(canvas, QColor(0xFF, 0xFF, 0xFF), QColor(0xCC, 0xCC, 0xCC));
    // A canvas that is a window of its own is shown by its owner once it is set up.
    if (!canvas.isWindow())
        canvas.setVisible(true);
    applyGrid(canvas);
    canvas.setEraseBackground(false);
    canvas.setFocusPolicy(Qt::StrongFocus);
}

void applyPreviewValues(PanView& canvas)
{
    applyCommon(canvas, QColor(0xCC, 0xCC, 0xCC), QColor(0xFF, 0xFF, 0xFF));
    // Only an embedded canvas is hidden; one that is its own window keeps the visibility its owner
    // gave it.
    if (!canvas.isWindow())
        canvas.setVisible(false);
    applyGrid(canvas);
    canvas.setEraseBackground(true);
    canvas.setFocusPolicy(Qt::NoFocus);
}

void forwardScrollBars(PanView& canvas, QScrollBar* horizontal, QScrollBar* vertical)
{
    // The canvas is the context object, so Qt drops the connection when the canvas is destroyed
    // and the captured reference is not used after that.
    QObject::connect(horizontal, &QScrollBar::valueChanged, &canvas,
                     [&canvas](int value) { canvas.setScrollDeltaX(value); });
    QObject::connect(vertical, &QScrollBar::valueChanged, &canvas,
                     [&canvas](int value) { canvas.setScrollDeltaY(value); });
}

} // namespace CanvasDesign
