#pragma once

#include <QColor>
#include <QCursor>
#include <QString>

#include <any>
#include <memory>
#include <optional>
#include <vector>

class PanView;
class QPainter;

// An object shown over a canvas's picture: a rectangle in picture pixels that can be
// selected, moved and resized with eight handles, and nested in another object. Objects are
// held by std::shared_ptr (create them with std::make_shared); the link to the parent is
// weak, so a parent and its children never keep each other alive.
class DisplayObject : public std::enable_shared_from_this<DisplayObject>
{
public:
    DisplayObject(int x, int y, int width, int height, bool selectable, bool movable,
                  const QColor& selectedColor, const QString& name, const QString& id);
    virtual ~DisplayObject();

    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    bool Selected = false;
    bool Visible = true;

protected:
    // The view of the last Draw: zoom percent and scroll offsets in control pixels.
    int lastZoom = 0;
    int lastViewX = 0;
    int lastViewY = 0;

public:
    bool Selectable = false;
    QColor SelectedColor;
    std::vector<std::shared_ptr<DisplayObject>> Child;
    // Zone under the pointer at the last hover: 1..9 row by row from the top-left corner,
    // 5 inside, 0 outside an unselected object.
    int EditBorder = 0;
    bool Movable = false;
    bool Resizeable = false;
    // Drop-target mark while a dragged object lies wholly inside this one.
    bool test = false;

protected:
    std::weak_ptr<DisplayObject> Reference;

    // Asks the children for the pointer at (x, y): the first one under it (a selected one
    // within a margin of 5) answers, and a selected child that misses ends the visit. True, with
    // its cursor in answer, when a child has one other than the standard cursor.
    bool childCursor(int x, int y, std::optional<QCursor>& answer);

public:
    QString HelpTag;
    QString Name;
    QString ID;
    bool Locked = false;
    int minWidth = 0;
    int minHeight = 0;
    std::any Tag;

    // The object's rectangle in the canvas buffer as of the last Draw.
    // The zoom of the last Draw as the exact fraction zoom / 100.
    double Unit() const { return lastZoom / 100.0; }
    int DrawX() const;
    int DrawY() const;
    int DrawWidth() const;
    int DrawHeight() const;

    std::shared_ptr<DisplayObject> Parent() const { return Reference.lock(); }
    void setParent(const std::shared_ptr<DisplayObject>& parent);

    virtual bool InView(int viewX, int viewY, int viewWidth, int viewHeight, float zoom);
    virtual void Draw(QPainter* g, int viewX, int viewY, int zoom, PanView* canvas);
    // Point test with a margin; -1 is the object's own margin (5 when selected, else 0).
    virtual bool InObject(int x, int y, int tolerance);
    virtual std::shared_ptr<DisplayObject> MouseDown(int x, int y);
    // The cursor for the point, or none when the point lies in the margin but in no zone.
    virtual std::optional<QCursor> MouseMove(int x, int y);
    virtual void MouseDrag(int dx, int dy, bool fromParent);
    // Whether the rectangle lies wholly inside the object.
    virtual bool InObject(int x, int y, int width, int height);
    virtual void ClearSelected();
    virtual bool ChildSelected();
    virtual void MouseUp();
    virtual void AddChild(const std::shared_ptr<DisplayObject>& child);
    virtual std::vector<std::shared_ptr<DisplayObject>> AddSelectedObjects();
    virtual bool ClickedSelected(int x, int y);
    virtual std::shared_ptr<DisplayObject> ObjectMouseOver(int x, int y);
    // The lock mark, for owners that want it; the canvas's own pass draws only Draw.
    virtual void DrawMore(QPainter* g, int viewX, int viewY, int zoom, PanView* canvas);

private:
    std::shared_ptr<DisplayObject> self();
};
