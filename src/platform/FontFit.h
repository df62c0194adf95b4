#pragma once

class QWidget;

// Windows whose controls stand at fixed pixels, drawn for the usual system font.
namespace FontFit {

// At a larger system font the window and every control in it grow by as much as the font did,
// each control keeping its place in proportion, so that their texts keep the room they had;
// never past the screen's free area. Then a one-line caption still narrower than its text (a
// longer translation) widens to it, moving what stands right of it on its row.
void scaleWithSystemFont(QWidget& window);

} // namespace FontFit
