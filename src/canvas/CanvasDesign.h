#pragma once

class PanView;
class QScrollBar;

// How the main window sets up its two canvases: their design-time values, applied in the
// canvas's own order, and the scroll bars whose value changes set the scroll offsets.
namespace CanvasDesign {

// The skin canvas: white and light-grey 9-pixel checkerboard, selection enabled.
void applySkinCanvasValues(PanView& canvas);
// The hidden preview canvas: the same with the checkerboard colours swapped, invisible,
// background erasing on and no keyboard focus.
void applyPreviewValues(PanView& canvas);

// Each bar's new value sets the canvas's scroll offset at once, also when the canvas itself
// moved the bar.
void forwardScrollBars(PanView& canvas, QScrollBar* horizontal, QScrollBar* vertical);

} // namespace CanvasDesign
