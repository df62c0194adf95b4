#pragma once

class AttrGridBox;
class Picture;

// The skin grid of a skin that has no header yet: it starts from what is known of the skin to
// be, the size of its open picture and the newest format version the grid offers.
namespace NewSkinRows {

// Fills the width and height from the picture (when one is open) and an empty version with the
// newest; with keepTyped, a width or height the user typed stays.
void Start(AttrGridBox& grid, const Picture& picture, bool keepTyped);

} // namespace NewSkinRows
