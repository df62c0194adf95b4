#pragma once

class Picture;
class QColor;

// Soft-edged shapes painted pixel by pixel, mostly into the masks of highlight and shadow
// pictures (black opaque, white transparent), and faded grey copies of pictures. A pixel of the
// soft band gets a grey computed from the red channels of the two colours; a grey beyond
// 0..255 is clamped.
namespace RibbonModule {

// A rounded rectangle: inside the rectangle (left, top)..(left + width, top + height), bounds
// included, the inside colour; farther than radius + soft from it, the outside colour.
Picture& RoundRectShade(Picture& picture, double left, double top, double width, double height, double radius,
                        double soft, const QColor& inside, const QColor& outside);

// A disc: the inside colour up to the radius, a ramp to the outside colour over soft.
Picture& RoundShade(Picture& picture, double cx, double cy, double radius, double soft, const QColor& inside,
                    const QColor& outside);

// An ellipse with semi-axes a and b whose box touches the picture's left and top edges; deeper
// pixels move from the outside colour on the outline towards the inside colour. p and q take no
// part in the result.
Picture& OvalShade(Picture& picture, double p, double q, double a, double b, const QColor& inside,
                   const QColor& outside);

// The distance from (u, v), relative to the ellipse's centre, to the ellipse x²/a² + y²/b² = 1,
// by Newton's method. iterations gets the number of steps (-1 when it did not converge; the
// nearest point is then not written and the result is twice the larger semi-axis).
double DistancePointEllipse(int u, int v, double a, double b, int& iterations, double& nearX, double& nearY);

// A new grey copy of a picture whose mask is lightened by 127, so opaque parts show half
// transparent; null for a null picture.
Picture ToGray(const Picture& picture);

} // namespace RibbonModule
