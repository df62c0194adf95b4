#pragma once

#include <QColor>
#include <QImage>
#include <QString>

// A picture with an optional mask: ARGB32 where alpha = 255 - mask grey (black shows,
// white hides). A new picture is white and opaque.
class Picture
{
public:
    Picture() = default;
    Picture(int width, int height); // white, opaque
    explicit Picture(const QImage& image);

    // Why a load gave a null picture: a picture that is readable but over the size limit is
    // told apart from a file that is no picture at all, so the user hears which it was.
    enum class LoadFailure { None, Unreadable, TooLarge };

    // Loads a plain picture (BMP, PNG, JPEG); null on failure, with the reason in failure
    // when given, and the picture reader's own words for an unreadable file in reason.
    static Picture load(const QString& path, LoadFailure* failure = nullptr, QString* reason = nullptr);
    // Loads a masked bitmap: the picture in the left half, its grey mask in the right half.
    static Picture loadMasked(const QString& path);
    // Splits a double-width image into picture and mask.
    static Picture fromMasked(const QImage& doubleWidth);

    bool isNull() const { return mImage.isNull(); }
    int width() const { return mImage.width(); }
    int height() const { return mImage.height(); }
    QSize size() const { return mImage.size(); }

    QImage& image() { return mImage; }
    const QImage& image() const { return mImage; }

    QColor pixel(int x, int y) const;
    void setPixel(int x, int y, const QColor& color);

    // Sets the mask from a grey image of the same size (black shows, white hides).
    void applyMask(const QImage& mask);
    // The mask as a grey image (alpha inverted).
    QImage mask() const;

    // Fills the 4-connected area of pixels equal to the one at (x, y) with a colour. With
    // keepOpacity, pixels are compared by colour alone and each keeps its own opacity, as when
    // the picture and its mask are separate: a soft-edged shape is recoloured as one.
    void floodFill(int x, int y, const QColor& color, bool keepOpacity = false);

private:
    QImage mImage;
};
