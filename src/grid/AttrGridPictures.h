#pragma once

#include "grid/AttrGridViewHooks.h"

#include <QColor>

class Graphics;

// The real pictures of the grid's cells: the edit, colour, list-arrow and star buttons drawn
// pixel by pixel, and the custom header buttons with their captions, each in the round shaded
// look (MacOSStyle) or the square bevel look.
class AttrGridPictures : public AttrGridViewHooks
{
public:
    void LoadButtons(AttrGridBox& grid, bool force) override;
    QImage DrawCustomButton(const AttrGridBox& grid, const QString& caption) override;

    // Replaces every pixel: inner within radius of (cx, cy), outer beyond radius + blur, and a
    // grey between them ramped from inner's red level to outer's.
    static QImage& RoundShade(QImage& picture, double cx, double cy, double radius, double blur,
                              const QColor& inner, const QColor& outer);
    // A vertical colour ramp from first at row top to last at row top + height.
    static void gradient(Graphics& g, int top, int height, const QColor& first, const QColor& last);

    static AttrGridPictures& instance();
};
