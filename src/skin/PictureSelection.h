#pragma once

#include <QColor>
#include <QString>

// A rectangle in picture pixels between two corners that need not be ordered. Both corners
// are inclusive, so width and height are never 0; their sign tells the direction. Shared by
// reference (std::shared_ptr) wherever the same rectangle is meant; Copy takes the corners
// of another rectangle into one owned separately.
class PictureSelection
{
public:
    PictureSelection() = default;
    PictureSelection(int x1, int y1, int x2, int y2, bool useCustomColor, const QColor& customColor);

    int X1 = 0;
    int X2 = 0;
    int Y1 = 0;
    int Y2 = 0;

    int Width() const;
    void setWidth(int w);
    int Height() const;
    void setHeight(int h);
    // Puts the corners in order: (X1, Y1) top left, (X2, Y2) bottom right.
    void Normalize();

    // "x1,y1-->x2,y2 (W=w H=h W/H=ratio)" with the corners in order.
    QString SelectionText() const;
    int RealX() const;
    int RealY() const;

    bool UseCustomColor = false;
    QColor CustomColor = QColor(0, 0, 0);

    // Takes the corners of other; the custom colour stays this rectangle's own.
    void Copy(const PictureSelection& other);
    QString Operator_Convert() const { return SelectionText(); }
    // Three-way comparison by signed area; an absent rectangle orders before every one.
    int Operator_Compare(const PictureSelection* other) const;
};
