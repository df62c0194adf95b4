#pragma once

class Picture;
class QString;

// The ribbon's own small pictures, held in the program as icon texts (Base64 PNG) and turned
// into pictures when they are needed.
namespace RibbonPictures {

// The band's gear icon, 22 x 13: a dark grey cogwheel on the left and a small downward
// triangle on the right, on a transparent ground.
QString GearIconText();
Picture GearIcon();

// The band's marker of tabs that do not fit the strip, 16 x 16: two dark grey right-pointing
// chevrons nine pixels high, centred vertically.
QString DisclosureText();
Picture Disclosure();

// The section options launcher of style 3, 16 x 14: two dark grey chevrons whose top-left
// pixels are (2, 3) and (8, 3), each one 4-connected area of one colour (its soft edges differ
// only in opacity), so a flood fill from those points recolours exactly one chevron.
QString OptionsLauncherText();
Picture OptionsLauncher();

// The default icon of a first tab in style 4, 16 x 16: a house.
QString HouseIconText();
Picture HouseIcon();

} // namespace RibbonPictures
