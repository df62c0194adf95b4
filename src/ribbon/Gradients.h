#pragma once

class Graphics;
class QColor;

// Colour ramps of the ribbon's backgrounds, borders and highlights, drawn one straight line
// per step. Each leaves the surface's drawing colour at the colour of its last line.
namespace RibbonModule {

// Lines at positions start .. start + length (both included), each across the whole surface:
// rows when horizontal, columns otherwise. A length of 0 or below draws nothing.
void gradient(Graphics& g, int start, int length, const QColor& first, const QColor& second, bool horizontal);

// The ramp confined to the rectangle from (left, top) to (left + width, top + height); it stops
// at the surface's last row (or column), each line keeping its colour on the full ramp.
void gradient2(Graphics& g, int left, int top, int width, int height, const QColor& first,
               const QColor& second, bool horizontal);

// An exponential ramp that stays near the first colour and turns to the second at its far
// end; a negative length runs backwards from start.
void gradientExp(Graphics& g, int start, int length, const QColor& first, const QColor& second,
                 bool horizontal);

// The size of the surface a Graphics draws on (0 without one).
int surfaceWidth(Graphics& g);
int surfaceHeight(Graphics& g);

// One pixel in a colour, which it also leaves as the drawing colour.
void setPixel(Graphics& g, int x, int y, const QColor& colour);

} // namespace RibbonModule
