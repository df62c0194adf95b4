#pragma once

#include <QImage>
#include <QWidget>

#include <functional>

class Graphics;

// A thin bar dragged to move the boundary between panes. It re-lays its siblings itself:
// those lying wholly within its span are moved or resized, then the bar moves. A bar taller
// than wide is vertical and moves left and right; any other bar moves up and down. A
// contextual click folds the bar to one side and unfolds it again.
class Splitter : public QWidget
{
public:
    explicit Splitter(QWidget* parent = nullptr);
    ~Splitter() override;

    // Events: raised only when the owner has assigned a handler.
    std::function<void()> Moved;
    std::function<void()> Open;

    // Vertical bar: the smallest Left reachable by dragging (a horizontal bar: Top); also
    // where a bar folded to the near side goes.
    int Minimum = 0;
    // A margin, not a position: the bar's far edge stays this far from the container's.
    int Maximum = 0;
    // Where an unfolded bar returns to.
    int restorePos = 0;
    bool Minimized = false;
    // While set, ToggleMinimized does nothing unless forced. Dragging is not affected.
    bool Lock = false;
    // Draw the padlock on a vertical bar.
    bool enableLock = false;

    // Folds the bar (or unfolds a folded one) and reports Moved.
    virtual void ToggleMinimized(bool toFarSide, bool force);

    // The padlock picture shared by every splitter.
    static QImage LockPicture();
    static void setLockPicture(const QImage& picture);

    // The control was opened by its window.
    void Event_Open();

    // Paints the bar into a target painter.
    void Redraw(QPainter* g);

protected:
    virtual bool IsVertical() const;
    virtual void PickCursor();
    virtual void VerticalSplit(int delta);
    virtual void HorizontalSplit(int delta);
    virtual void DrawHandlePoint(Graphics& g, int x, int y);
    static void CreateLock();

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    QSize containerSize() const;
    QList<QWidget*> takingPart(bool vertical) const;
    int limitedDelta(int delta, bool vertical) const;

    int mXAnchor = 0;
    int mYAnchor = 0;
    // Only a plain press starts a drag; a contextual press has no grip point.
    bool mDragging = false;
    QImage Buffer;
};
