/*
 * Keeps a tree of rectangles in picture pixels and handles their hit tests, selection, dragging
 * and selection marks. A press sets the selection, a hover records the zone under the pointer in
 * EditBorder, and a drag reads both to choose between moving and resizing. Draw stores the zoom
 * and scroll offsets that the drawn-rectangle methods use, so those describe the last drawing.
 * Children have absolute coordinates, not ones relative to their parent, so a moving parent must
 * pass its move on to them.
 */
#include "canvas/DisplayObject.h"

#include "canvas/CanvasGlobals.h"
#include "canvas/CanvasMath.h"
#include "platform/Graphics.h"
#include "platform/Keys.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <algorithm>

DisplayObject::DisplayObject(int x, int y, int width, int height, bool selectable, bool movable,
                             const QColor& selectedColor, const QString& name, const QString& id)
    : X(x), Y(y), Width(width), Height(height), Selectable(selectable), SelectedColor(selectedColor),
      Movable(movable), Name(name), ID(id)
{
    Visible = true;
    // Black stands for the system's highlight colour.
    if (SelectedColor.rgb() == qRgb(0, 0, 0))
        SelectedColor = QGuiApplication::palette().color(QPalette::Highlight);
}

DisplayObject::~DisplayObject() = default;

// Gives null for an object not held by a shared_ptr, where shared_from_this would throw.
std::shared_ptr<DisplayObject> DisplayObject::self()
{
    return weak_from_this().lock();
}

// The drawn rectangle is computed from the exact zoom factor, fraction dropped, and held
// within the range drawing can take.
int DisplayObject::DrawX() const
{
    return CanvasMath::toDrawn(double(X) * lastZoom / 100.0 - lastViewX);
}

int DisplayObject::DrawY() const
{
    return CanvasMath::toDrawn(double(Y) * lastZoom / 100.0 - lastViewY);
}

int DisplayObject::DrawWidth() const
{
    return CanvasMath::toDrawn(double(Width) * lastZoom / 100.0);
}

int DisplayObject::DrawHeight() const
{
    return CanvasMath::toDrawn(double(Height) * lastZoom / 100.0);
}

void DisplayObject::setParent(const std::shared_ptr<DisplayObject>& parent)
{
    Reference = parent;
}

// Compares the view with the unscaled rectangle. The far edge is inclusive and the near one is
// not: an object starting at viewX + viewWidth is in view, one ending at viewX is not.
bool DisplayObject::InView(int viewX, int viewY, int viewWidth, int viewHeight, float /*zoom*/)
{
    return viewX < X + Width && X <= viewX + viewWidth && viewY < Y + Height && Y <= viewY + viewHeight;
}

void DisplayObject::Draw(QPainter* g, int viewX, int viewY, int zoom, PanView* /*canvas*/)
{
    if (!Visible || !g)
        return;
    lastZoom = zoom;
    lastViewX = viewX;
    lastViewY = viewY;

    const bool childSelected =
        std::any_of(Child.begin(), Child.end(), [](const auto& c) { return c && c->Selected; });
    const int DX = DrawX();
    const int DY = DrawY();
    const int DW = DrawWidth();
    const int DH = DrawHeight();
    const auto fill = &Graphics::fillPixels;
    const auto frame = &Graphics::framePixels;
    // The marks go around the rectangle, not over it. The white corner frames come last so that
    // they lie over the corner handles.
    if (Selectable && Selected) {
        frame(*g, DX - 1, DY - 1, DW + 2, DH + 2, SelectedColor);
        frame(*g, DX - 2, DY - 2, DW + 4, DH + 4, SelectedColor);
        fill(*g, DX + DW / 2 - 2, DY - 4, 4, 4, SelectedColor);
        fill(*g, DX - 4, DY + DH / 2 - 2, 4, 4, SelectedColor);
        fill(*g, DX + DW / 2 - 2, DY + DH, 4, 4, SelectedColor);
        fill(*g, DX + DW, DY + DH / 2 - 2, 4, 4, SelectedColor);
        fill(*g, DX - 4, DY - 4, 4, 4, SelectedColor);
        fill(*g, DX + DW, DY - 4, 4, 4, SelectedColor);
        fill(*g, DX - 4, DY + DH, 4, 4, SelectedColor);
        fill(*g, DX + DW, DY + DH, 4, 4, SelectedColor);
        const QColor white(255, 255, 255);
        frame(*g, DX - 5, DY - 5, 5, 5, white);
        frame(*g, DX + DW, DY - 5, 5, 5, white);
        frame(*g, DX - 5, DY + DH, 5, 5, white);
        frame(*g, DX + DW, DY + DH, 5, 5, white);
    }
    if (test || childSelected)
        frame(*g, DX - 1, DY - 1, DW + 2, DH + 2, QColor(0xDD, 0x00, 0x33));
}

// The square sits inside the bottom-left corner, placed by the view that the last Draw stored, so
// this must run after Draw.
void DisplayObject::DrawMore(QPainter* g, int /*viewX*/, int /*viewY*/, int /*zoom*/, PanView* /*canvas*/)
{
    if (!g || !Locked)
        return;
    Graphics::fillPixels(*g, DrawX(), DrawY() + DrawHeight() - 4, 4, 4, QColor(255, 0, 0));
}

bool DisplayObject::InObject(int x, int y, int tolerance)
{
    // Both edges are inclusive. With X 10 and Width 20 a margin of 0 accepts x from 10 to 30, and
    // a selected object's own margin accepts 5 to 35.
    const int t = tolerance == -1 ? (Selected ? 5 : 0) : tolerance;
    return X - t <= x && x <= X + Width + t && Y - t <= y && y <= Y + Height + t;
}

bool DisplayObject::InObject(int x, int y, int width, int height)
{
    return X <= x && Y <= y && x + width <= X + Width && y + height <= Y + Height;
}

// Without Ctrl or Shift the whole subtree is deselected first, so the press starts a new
// selection. The first child hit, in list order, takes the press, and the result is the deepest
// object reached.
std::shared_ptr<DisplayObject> DisplayObject::MouseDown(int x, int y)
{
    const Qt::KeyboardModifiers modifiers = CanvasGlobals::KeyboardModifiers();
    const bool control = Keys::controlHeld(modifiers);
    const bool modifier = control || modifiers.testFlag(Qt::ShiftModifier);
    if (!modifier)
        ClearSelected();

    for (size_t i = 0; i < Child.size(); ++i) {
        const std::shared_ptr<DisplayObject> child = Child[i];
        if (!child)
            continue;
        const bool hit = child->Selected ? child->InObject(x, y, 5) : child->InObject(x, y, 0);
        if (hit) {
            if (!modifier)
                Selected = false;
            return child->MouseDown(x, y);
        }
        if (child->Selected && !modifier)
            Selected = false;
    }

    // Ctrl toggles, so pressing a selected object deselects it; Shift alone leaves it selected.
    if (Selectable)
        Selected = !(Selected && control);
    else
        Selected = false;
    return self();
}

bool DisplayObject::childCursor(int x, int y, std::optional<QCursor>& answer)
{
    for (size_t i = 0; i < Child.size(); ++i) {
        const std::shared_ptr<DisplayObject> child = Child[i];
        if (!child)
            continue;
        const int margin = child->Selected ? 5 : 0;
        if (child->InObject(x, y, margin)) {
            // The answer is filled even when the result is false. The caller then judges the
            // object itself, so a child with just the standard cursor does not hide its parent's
            // move cursor.
            answer = child->MouseMove(x, y);
            return answer != CanvasGlobals::StandardCursor;
        }
        // A selected child that misses ends the visit; an unselected one lets it go on.
        if (child->Selected)
            break;
    }
    return false;
}

std::optional<QCursor> DisplayObject::MouseMove(int x, int y)
{
    std::optional<QCursor> answer;
    if (childCursor(x, y, answer))
        return answer;

    if (!Movable && !Resizeable)
        return CanvasGlobals::StandardCursor;
    // Tested before the handle zones, which reach a few pixels into the rectangle: those points
    // count as a move, and a resize starts only from the band around it.
    if (X <= x && x <= X + Width && Y <= y && y <= Y + Height) {
        EditBorder = 5;
        return QCursor(Qt::SizeAllCursor);
    }
    if (!Selected) {
        EditBorder = 0;
        return CanvasGlobals::StandardCursor;
    }

    // The handle zones lie in the band outside the rectangle; their bounds are deliberately
    // uneven and are tried in this order.
    const int W = Width;
    const int H = Height;
    struct Zone
    {
        bool hit;
        int code;
        Qt::CursorShape shape;
    };
    // Corners are listed before edges, so they win where zones overlap on a small object. With X
    // and Y 100 and W and H 40, the point (143, 120) gives code 6, the right edge.
    const Zone zones[] = {
        {X - 5 <= x && x < X + 3 && Y - 5 <= y && y < Y + 3, 1, Qt::SizeFDiagCursor},
        {X + W - 3 < x && x <= X + W + 5 && Y + H - 3 < y && y <= Y + H + 5, 9, Qt::SizeFDiagCursor},
        {X - 5 < x && x < X + 3 && Y + H - 3 < y && y <= Y + H + 5, 7, Qt::SizeBDiagCursor},
        {X + W - 3 < x && x <= X + W + 5 && Y - 5 <= y && y < Y + 3, 3, Qt::SizeBDiagCursor},
        {X - 5 <= x && x < X + 2 && Y + H / 2 - 2 <= y && y <= Y + H / 2 + 2, 4, Qt::SizeHorCursor},
        {X + W - 2 < x && x < X + W + 5 && Y + H / 2 - 2 <= y && y <= Y + H / 2 + 2, 6, Qt::SizeHorCursor},
        {X + W / 2 - 2 <= x && x <= X + W / 2 + 2 && Y - 5 <= y && y < Y + 3, 2, Qt::SizeVerCursor},
        {X + W / 2 - 2 <= x && x <= X + W / 2 + 2 && Y + H - 3 < y && y <= Y + H + 5, 8, Qt::SizeVerCursor},
    };
    for (const Zone& zone : zones) {
        if (zone.hit) {
            EditBorder = zone.code;
            return QCursor(zone.shape);
        }
    }
    return std::nullopt;
}

// The distances are steps since the previous call, not totals, because they are added to the
// current geometry.
void DisplayObject::MouseDrag(int dx, int dy, bool fromParent)
{
    if (dx == 0 && dy == 0)
        return;
    // An unselected object stays put. Its selected children get the drag with fromParent false, so
    // each one decides by its own zone whether to move or resize.
    if (!Selected && !fromParent) {
        for (size_t i = 0; i < Child.size(); ++i)
            if (Child[i] && Child[i]->Selected)
                Child[i]->MouseDrag(dx, dy, false);
        return;
    }

    // A move from the parent overrides both the zone and the lock, so a subtree keeps its layout;
    // Locked stops only a drag aimed at the object itself.
    if (fromParent || EditBorder == 5 || EditBorder == 0) {
        if (Locked && !fromParent)
            return;
        X += dx;
        Y += dy;
        for (size_t i = 0; i < Child.size(); ++i)
            if (Child[i])
                Child[i]->MouseDrag(dx, dy, true);
        return;
    }

    if (Locked)
        return;
    const int code = EditBorder;
    if (dx != 0) {
        // Moving X and shrinking Width by the same step keeps the right edge in place while Width
        // stays above its minimum: X 10, Width 20 and a dx of 5 give X 15 and Width 15, with the
        // edge still at 30.
        if (code == 1 || code == 4 || code == 7) {
            // A one-pixel object is not shrunk from the left; it would only slide.
            if (!(Width == 1 && dx > 0)) {
                X += dx;
                Width = std::max(minWidth, Width - dx);
            }
        } else if (code == 3 || code == 6 || code == 9) {
            Width = std::max(minWidth, Width + dx);
        }
    }
    if (dy != 0) {
        if (code == 1 || code == 2 || code == 3) {
            Y += dy;
            Height = std::max(minHeight, Height - dy);
        } else if (code == 7 || code == 8 || code == 9) {
            Height = std::max(minHeight, Height + dy);
        }
    }
    // The minimums are 0 unless set, so this floor keeps at least one pixel.
    Width = std::max(1, Width);
    Height = std::max(1, Height);
}

void DisplayObject::ClearSelected()
{
    for (size_t i = 0; i < Child.size(); ++i)
        if (Child[i])
            Child[i]->ClearSelected();
    Selected = false;
}

// The object itself counts as well as its whole subtree, unlike the check in Draw, which looks at
// direct children only.
bool DisplayObject::ChildSelected()
{
    if (Selected)
        return true;
    for (size_t i = 0; i < Child.size(); ++i)
        if (Child[i] && Child[i]->ChildSelected())
            return true;
    return false;
}

void DisplayObject::MouseUp()
{
    for (size_t i = 0; i < Child.size(); ++i)
        if (Child[i])
            Child[i]->MouseUp();
}

void DisplayObject::AddChild(const std::shared_ptr<DisplayObject>& child)
{
    if (!child || child.get() == this)
        return;
    for (size_t i = 0; i < Child.size(); ++i) {
        // The first child that wholly contains the newcomer takes it, so nesting follows geometry
        // and insertion order. Equal rectangles count as contained. An object added a second time
        // can meet itself here; the nested call then stops at its self check.
        if (Child[i] && Child[i]->InObject(child->X, child->Y, child->Width, child->Height)) {
            Child[i]->AddChild(child);
            return;
        }
    }
    if (std::find(Child.begin(), Child.end(), child) != Child.end())
        return;
    Child.push_back(child);
    child->setParent(self());
}

// The order is the object first, then each child's subtree in list order.
std::vector<std::shared_ptr<DisplayObject>> DisplayObject::AddSelectedObjects()
{
    std::vector<std::shared_ptr<DisplayObject>> result;
    if (Selected)
        result.push_back(self());
    for (size_t i = 0; i < Child.size(); ++i) {
        if (!Child[i])
            continue;
        const auto below = Child[i]->AddSelectedObjects();
        result.insert(result.end(), below.begin(), below.end());
    }
    return result;
}

// The first child hit, tried with its own margin, decides alone; later siblings and this object
// are not asked.
bool DisplayObject::ClickedSelected(int x, int y)
{
    for (size_t i = 0; i < Child.size(); ++i)
        if (Child[i] && Child[i]->InObject(x, y, -1))
            return Child[i]->ClickedSelected(x, y);
    return Selected;
}

// Selected objects get no extra margin here. The point is not tested against this object, so a
// point outside everything still returns the object the call began with.
std::shared_ptr<DisplayObject> DisplayObject::ObjectMouseOver(int x, int y)
{
    for (size_t i = 0; i < Child.size(); ++i)
        if (Child[i] && Child[i]->InObject(x, y, 0))
            return Child[i]->ObjectMouseOver(x, y);
    return self();
}
