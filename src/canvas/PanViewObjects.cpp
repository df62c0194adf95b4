// The layer of display objects: drawing, hit tests, order, centring and guide lines.
#include "canvas/PanView.h"

#include "canvas/CanvasMath.h"
#include "canvas/DisplayObject.h"
#include "platform/Graphics.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

// Converts the scroll offsets and control size to picture units, so objects outside the view can
// be skipped. At mZoom 200 a control 800 wide covers 800 * 100 / 200 = 400 picture pixels. Drawing
// runs from the front of the list, so the last entry is painted on top; hit tests must therefore
// search from the end.
void PanView::DrawObjects(QPainter* g)
{
    // The zoom test must come before the divisions by mZoom below.
    if (!g || mZoom <= 0)
        return;
    const int vx = CanvasMath::toPicture(mScrolldeltax, mZoom);
    const int vy = CanvasMath::toPicture(mScrolldeltay, mZoom);
    const int vw = int(width() * 100 / mZoom);
    const int vh = int(height() * 100 / mZoom);
    // Objects appended while this pass runs are drawn by the next one.
    const size_t count = DisplayObjects.size();
    // The size is read again on each pass, so the index stays valid if a Draw call shortens the
    // list.
    for (size_t i = 0; i < count && i < DisplayObjects.size(); ++i) {
        // Holding a copy keeps the object alive until its Draw returns, even if its list entry
        // goes meanwhile.
        const std::shared_ptr<DisplayObject> object = DisplayObjects[i];
        if (object && object->InView(vx, vy, vw, vh, float(mZoom)))
            object->Draw(g, mScrolldeltax, mScrolldeltay, mZoom, this);
    }
}

void PanView::AddObject(const std::shared_ptr<DisplayObject>& object)
{
    DisplayObjects.push_back(object);
    QueueRefresh();
}

// Works on top-level objects by list index, with -1 meaning the whole list. Another index outside
// the list throws and leaves it unchanged. After a removal the objects above move down by one
// index.
void PanView::RemoveObject(int index)
{
    if (index == -1) {
        DisplayObjects.clear();
        return;
    }
    if (index < 0 || size_t(index) >= DisplayObjects.size())
        throw std::out_of_range("RemoveObject: index outside the object list");
    DisplayObjects.erase(DisplayObjects.begin() + index);
}

// Takes control coordinates and adds the scroll offset before scaling to picture pixels. The first
// top-level object hit settles the search: what its ObjectMouseOver returns is the answer, and
// objects beneath are not tried.
std::shared_ptr<DisplayObject> PanView::ObjectForXY(int x, int y)
{
    if (mZoom <= 0)
        return nullptr;
    const int px = CanvasMath::toPicture(int64_t(x) + mScrolldeltax, mZoom);
    const int py = CanvasMath::toPicture(int64_t(y) + mScrolldeltay, mZoom);
    // The topmost object wins, so the list is searched from its end.
    for (int i = int(DisplayObjects.size()) - 1; i >= 0; --i) {
        const std::shared_ptr<DisplayObject> object = DisplayObjects[size_t(i)];
        if (object && object->InObject(px, py, -1))
            return object->ObjectMouseOver(px, py);
    }
    return nullptr;
}

// Moves the object among its siblings only: the parent's Child list if it has a parent, else the
// top-level list. The order is "0" for the bottom, "1" for the top, and "+1" or "-1" for one place
// up or down; a move past either end does nothing.
void PanView::SetZOrder(const std::shared_ptr<DisplayObject>& requested, const QString& order)
{
    // A copy of our own: the caller's reference may be an entry of the list being reordered.
    const std::shared_ptr<DisplayObject> object = requested;
    if (!object)
        return;
    const std::shared_ptr<DisplayObject> parent = object->Parent();
    std::vector<std::shared_ptr<DisplayObject>>& list = parent ? parent->Child : DisplayObjects;
    const auto found = std::find(list.begin(), list.end(), object);
    if (found == list.end())
        throw std::out_of_range("SetZOrder: the object is in no list");
    const size_t i = size_t(found - list.begin());
    const size_t last = list.size() - 1;

    // The target counts in the list after the erase, so it is also the final index. With A B C D,
    // i = 1 and target 2, the erase leaves A C D and the insert gives A C B D.
    const auto moveTo = [&](size_t target) {
        list.erase(list.begin() + i);
        list.insert(list.begin() + target, object);
    };
    if (order == QLatin1String("0")) {
        if (i != 0)
            moveTo(0);
    } else if (order == QLatin1String("1")) {
        if (i != last)
            moveTo(last);
    } else if (order == QLatin1String("+1")) {
        if (i != last)
            moveTo(i + 1);
    } else if (order == QLatin1String("-1")) {
        // Without this test i - 1 would wrap round to a huge unsigned index.
        if (i != 0)
            moveTo(i - 1);
    } else {
        throw std::invalid_argument("");
    }
}

// Shifts the top-level objects by one common offset, so their places relative to each other stay
// the same. A direction that is not asked for gets offset 0.
void PanView::CenterObjects(bool horizontally, bool vertically)
{
    if (DisplayObjects.empty())
        return;
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    bool seeded = false;
    for (const auto& o : DisplayObjects) {
        if (!o)
            continue;
        // The first non-null object seeds the box; starting from the zeros above would wrongly
        // pull the picture's origin into it.
        if (!seeded) {
            minX = o->X;
            minY = o->Y;
            maxX = o->X + o->Width;
            maxY = o->Y + o->Height;
            seeded = true;
            continue;
        }
        minX = std::min(minX, o->X);
        minY = std::min(minY, o->Y);
        maxX = std::max(maxX, o->X + o->Width);
        maxY = std::max(maxY, o->Y + o->Height);
    }
    if (!seeded)
        return;
    const int areaWidth = std::max(DisplayWidth, width());
    const int areaHeight = std::max(DisplayHeight, height());
    // A box that does not fit starts 10 pixels from the area's edge.
    const auto offset = [](bool along, int low, int high, int area) {
        if (!along)
            return 0;
        // The result is subtracted from the positions. With low 100, high 300 and area 1000 it is
        // 100 - 400 = -300, which puts the left edge at 400 with 400 free on both sides.
        if (high - low < area)
            return low - (area - (high - low)) / 2;
        return low - 10;
    };
    const int ox = offset(horizontally, minX, maxX, areaWidth);
    const int oy = offset(vertically, minY, maxY, areaHeight);
    if (ox == 0 && oy == 0)
        return;
    for (const auto& o : DisplayObjects) {
        if (!o)
            continue;
        o->X -= ox;
        o->Y -= oy;
    }
}

namespace {

// A bare rectangle, so that the picture area can be compared in the same way as an object.
struct Box
{
    int X, Y, Width, Height;
    int centre() const { return X + Width / 2; }
};

Box boxOf(const DisplayObject& o)
{
    return {o.X, o.Y, o.Width, o.Height};
}

// The first horizontal line of b that the moved object comes closer to than limit:
// 1 left edges, 2 right edges, 3 centres; 0 none. distance receives how close.
int horizontalLine(const Box& o, int dx, const Box& b, int limit, int& distance)
{
    // The tests stop at the first line within the limit, not the nearest: with limit 5, left edges
    // 4 apart win over centres that coincide. When 0 is returned, distance is left untouched.
    const int left = std::abs(o.X + dx - b.X);
    if (left < limit) {
        distance = left;
        return 1;
    }
    const int right = std::abs(o.X + o.Width + dx - (b.X + b.Width));
    if (right < limit) {
        distance = right;
        return 2;
    }
    const int centre = std::abs(o.centre() + dx - b.centre());
    if (centre < limit) {
        distance = centre;
        return 3;
    }
    return 0;
}

// The vertical counterpart: 1 top edges, 2 bottom edges, 0 none. Centres are not compared here.
int verticalLine(const Box& o, int dy, const Box& b, int limit, int& distance)
{
    const int top = std::abs(o.Y + dy - b.Y);
    if (top < limit) {
        distance = top;
        return 1;
    }
    const int bottom = std::abs(o.Y + o.Height + dy - (b.Y + b.Height));
    if (bottom < limit) {
        distance = bottom;
        return 2;
    }
    return 0;
}

} // namespace

// On entry dx and dy hold the proposed movement, on return the movement after snapping. Both axes
// are settled independently, in two passes: the first finds the closest candidate, the second
// picks the line on it. GuideLineX and GuideLineY receive the matched line in picture coordinates,
// or -1. A null object leaves everything as it was.
void PanView::FindGuideLine(const std::shared_ptr<DisplayObject>& object, int& dx, int& dy)
{
    if (!object)
        return;
    constexpr int kSnap = 5;
    const int proposedX = dx;
    const int proposedY = dy;
    GuideLineX = -1;
    GuideLineY = -1;

    // The other objects in list order, then the picture area, so real objects win ties.
    std::vector<Box> candidates;
    candidates.reserve(DisplayObjects.size() + 1);
    // Only top-level objects are candidates, so a child being moved is compared with its parent's
    // box too, but not with its siblings.
    for (const auto& other : DisplayObjects)
        if (other && other != object)
            candidates.push_back(boxOf(*other));
    candidates.push_back({0, 0, DisplayWidth, DisplayHeight});

    const Box moved = boxOf(*object);
    // The best distance doubles as the limit for the next candidate, so only a strictly closer one
    // replaces it and the earlier wins a tie. A value still equal to kSnap afterwards means
    // nothing was found.
    int bestX = kSnap, bestY = kSnap;
    size_t jx = 0, jy = 0;
    for (size_t j = 0; j < candidates.size(); ++j) {
        int distance = 0;
        if (horizontalLine(moved, dx, candidates[j], bestX, distance)) {
            bestX = distance;
            jx = j;
        }
        if (verticalLine(moved, dy, candidates[j], bestY, distance)) {
            bestY = distance;
            jy = j;
        }
    }

    // The winner's first line within reach applies, which may be an earlier test than the
    // one that made it the winner.
    if (bestX < kSnap) {
        // With moved.X 100, dx 7 and a candidate's left edge at 110, the distance is 3: dx becomes
        // 10, the guide line stands at 110 and X_MovDelta becomes 7 - 10 = -3.
        const Box& b = candidates[jx];
        int distance = 0;
        switch (horizontalLine(moved, dx, b, kSnap, distance)) {
        case 1:
            GuideLineX = b.X;
            dx = b.X - moved.X;
            break;
        case 2:
            GuideLineX = b.X + b.Width;
            dx = b.X + b.Width - moved.X - moved.Width;
            break;
        case 3:
            GuideLineX = b.centre();
            dx = b.centre() - moved.centre();
            break;
        default:
            break;
        }
    }
    if (bestY < kSnap) {
        const Box& b = candidates[jy];
        int distance = 0;
        switch (verticalLine(moved, dy, b, kSnap, distance)) {
        case 1:
            GuideLineY = b.Y;
            dy = b.Y - moved.Y;
            break;
        case 2:
            GuideLineY = b.Y + b.Height;
            dy = b.Y + b.Height - moved.Y - moved.Height;
            break;
        default:
            break;
        }
    }

    // The movement a snap held back is carried to the next drag step.
    if (dx != proposedX)
        X_MovDelta = proposedX - dx;
    else if (GuideLineX == -1)
        X_MovDelta = 0;
    // If the movement already lies exactly on the line, neither branch runs and the carried
    // remainder stays as it was.
    if (dy != proposedY)
        Y_movDelta = proposedY - dy;
    else if (GuideLineY == -1)
        Y_movDelta = 0;
}

// Draws one-pixel lines across the whole paint device, which need not have the control's size. A
// guide line at a negative coordinate is not drawn.
void PanView::DrawGuideLine(QPainter* g)
{
    if (!g || (GuideLineX == -1 && GuideLineY == -1))
        return;
    const QColor red(255, 0, 0);
    const int gw = g->device() ? g->device()->width() : width();
    const int gh = g->device() ? g->device()->height() : height();
    if (GuideLineX >= 0) {
        const int x = int(CanvasMath::toControl(GuideLineX, mZoom) - mScrolldeltax);
        Graphics::fillPixels(*g, x, 0, 1, gh, red);
    }
    if (GuideLineY >= 0) {
        const int y = int(CanvasMath::toControl(GuideLineY, mZoom) - mScrolldeltay);
        Graphics::fillPixels(*g, 0, y, gw, 1, red);
    }
}
