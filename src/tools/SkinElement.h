#pragma once

#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>

// One element of a remote-control page as the emulator holds it: positions and sizes in pixels
// of the page picture, each absent until the page's text gives it.
class SkinElement
{
public:
    virtual ~SkinElement() = default;

    // Whether a press at a page point can show the element's down (or, with down false, selected)
    // state: the point lies in the element's rectangle, bounds included, and the element has the
    // state's picture. A page link needs no picture. An element without a position or a size has
    // no rectangle and is never in range.
    virtual bool InRange(int x, int y, bool down) const;

    // "page" for a page link, empty otherwise.
    QString type;
    std::optional<QPoint> Pos;
    std::optional<QPoint> Center;
    std::optional<QSize> Size;
    std::optional<QPoint> Selected;
    std::optional<QPoint> Down;
};
