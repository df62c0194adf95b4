#pragma once

class QWidget;

// Where a tool window first opens: over the part of the main window it works on (the code
// editor for Find and Replace and Clone Elements, the canvas for the element finder), not
// wherever the window system puts a new window, which with none is the screen's top-left
// corner over the ribbon.
namespace ToolWindowPlace {

// Moves window, not shown yet, to the top right corner inside area (its left edge at the
// area's when the window is wider), kept on the screen that holds the area. Nothing happens
// without an area on the screen.
void overArea(QWidget& window, const QWidget* area);

} // namespace ToolWindowPlace
