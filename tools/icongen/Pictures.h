#pragma once

#include <QImage>

// The bundle pictures other than the ribbon and menu icons.
namespace Pictures {

// Gutter marks of the code editor, 11 pixels high, picture and mask side by side.
QImage bookmark();
QImage blockStart();
QImage blockEnd();
QImage blockFolded();
QImage blockFoldedTrail();

// The canvas's standard cursor, 32 x 32 with its mask beside it; its hot spot is the centre
// of the cross, kCursorHotSpot pixels from the left and the top.
constexpr int kCursorHotSpot = 15;
QImage canvasCursor();

// The splash picture, 598 x 458, with dark space where the splash screen writes its
// start-up step (top left) and the version (bottom left).
QImage splash();

// Device frames of the remote-skin emulator, portrait, without a mask, and their
// silhouettes.
QImage iPhone();
QImage iPad();
QImage iPhoneShape();
QImage iPadShape();

} // namespace Pictures
