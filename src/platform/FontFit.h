#pragma once

class QSize;
class QWidget;

// Windows whose controls stand at fixed pixels, drawn for the usual system font.
namespace FontFit {

// At a larger system font the window and every control in it grow by as much as the font did,
// each control keeping its place in proportion, so that their texts keep the room they had;
// never past the screen's free area. Then a one-line caption still narrower than its text (a
// longer translation) widens to it, moving what stands right of it on its row.
void scaleWithSystemFont(QWidget& window);

// The room a window has on its screen: the screen's free area less some room for the frame
// the window system draws around it. Invalid without a screen.
QSize roomOnScreen(const QWidget& window);

// What the frame the window system draws adds to the window's size (a usual one before it is
// shown).
QSize frameEdges(const QWidget& window);

// Moves the window, frame and all, into its screen's free area as far as it fits (with room for a
// usual frame while the window system has not framed it yet).
void keepOnScreen(QWidget& window);

} // namespace FontFit
