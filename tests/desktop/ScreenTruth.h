#pragma once

#include <QPoint>
#include <QString>

class QImage;
class QRegion;

class MainWindow;
class QWidget;

// What the user sees is what the program holds: once the event loop is idle, what the main
// window last painted (read back from the screen, never repainted first) over the grid, the
// editor, the status strip and the canvas equals a fresh rendering of the same widget. The
// caret's blink is left out by stopping its timer, not by tolerating a difference.
namespace ScreenTruth {

// Empty when the screen and the fresh renderings agree once the window has settled; else which
// widget differs and by how many pixels (the two pictures are saved into
// VEXLOR_SCREENSHOT_DIR when it names a folder). Widgets under a dialog, a menu or another
// window, and the time while a dialog or menu is open, are left out: they show something else.
QString differences(MainWindow& window, const QString& step);

// The same for one widget of any window on top (a dialog's scroll bar): empty when what its
// window last painted over the widget equals a fresh rendering of the window there once the
// window has settled; else by how many pixels they differ (the two pictures saved as above).
QString widgetDifferences(QWidget& widget, const QString& step);

// The pixels within region (in the widget's coordinates, ratio pixels to a unit) whose colours
// differ between the widget's place in the painted window (its top left corner at at) and its
// fresh rendering; the alpha byte is left out.
int differingPixels(const QImage& painted, QPoint at, const QImage& fresh, const QRegion& region,
                    qreal ratio);

// While one exists, every gesture of RealInput (a click, a drag, a key, a typed text) is
// followed by the check on the program's main window; a difference fails the test, naming the
// step and the gesture.
class Watch
{
public:
    Watch();
    ~Watch();
    Watch(const Watch&) = delete;
    Watch& operator=(const Watch&) = delete;
    // Steps checked so far.
    int checks() const;

private:
    int mFlashTime = 0;
};

} // namespace ScreenTruth
