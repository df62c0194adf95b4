#pragma once

class QImage;
class QDrag;
class QWidget;

// Stand-ins for the few Mac-only calls the program makes.
namespace MacCalls {

// The window's modified mark.
void SetWindowModified(QWidget* window, bool modified);
// The double-click interval in ticks (1/60 s).
int GetDblTime();
// Gives a drag the picture the user sees while dragging.
void SetDragImage(QDrag* drag, const QImage& image, int hotX, int hotY);

} // namespace MacCalls
