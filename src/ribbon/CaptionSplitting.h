#pragma once

class QString;

namespace RibbonModule {

// The width in pixels of a text on one line in the "System" font at its default size, measured
// on a scratch picture: the measure every ribbon item lays itself out with.
double TextWidth(const QString& text);

// Where to break a large button's caption into two lines so that the wider line is as narrow
// as possible, and how many whole pixels wide the caption then needs. splitPos receives 0 for
// one line, or n: the first line is the first n characters, the second starts after the space
// at n. Measured in the "System" font at its default size, whatever font the items draw with.
int BestStringWidth(const QString& caption, bool hasArrow, int& splitPos, int minWidth);

// How many pixels a line of the "System" font at its default size is taller than the 14-pixel
// line the ribbon's rows are drawn for: 0 at the usual 9 points or less, more for a larger
// system font. Every row, caption line and height of the ribbon grows by it, so that captions
// never reach into one another.
int LineGrowth();

} // namespace RibbonModule
