#pragma once

#include "platform/Picture.h"

#include <QColor>
#include <QCursor>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class DisplayObject;
class PictureSelection;
class QAction;
class QContextMenuEvent;
class QDragEnterEvent;
class QDropEvent;
class QMenu;
class QMimeData;
class QKeyEvent;
class QMouseEvent;
class QPainter;
class QScrollBar;
class QWheelEvent;
class RedrawTimer;

// The zoomable picture canvas: a picture at a zoom percentage, scrolled by two offsets, over
// a background pattern, with a selection rectangle in picture pixels, its history, a grid,
// guide lines, a zoom slider and a layer of display objects. Painted through its own
// off-screen buffer. Control pixels are the widget's; picture pixels are the picture's;
// a picture distance d spans d x Unit control pixels.
class PanView : public QWidget
{
public:
    explicit PanView(QWidget* parent = nullptr);
    ~PanView() override;

    // Events: raised only when the host has assigned a handler; an unhandled event with a
    // Boolean result counts as false.
    std::function<void()> Open;
    std::function<void()> Refreshed;
    std::function<void(int zoom)> ZoomChanged;
    std::function<bool(int x, int y, int pictureX, int pictureY)> MouseDown;
    std::function<void(int x, int y)> MouseUp;
    std::function<void(int x, int y, bool ranges)> ChangeScroll;
    std::function<void(int x, int y, int pictureX, int pictureY)> MouseMove;
    std::function<bool(const QString& key)> KeyDown;
    std::function<void(int x1, int y1, int x2, int y2, bool isNew)> SelChanged;
    std::function<bool(int x, int y, int deltaX, int deltaY)> MouseWheel;
    std::function<void(int x, int y, int pictureX, int pictureY)> MouseDrag;
    std::function<bool(int x, int y, int pictureX, int pictureY)> DblClick;
    std::function<void(const std::shared_ptr<DisplayObject>& object)> ObjectSelected;
    std::function<void(const std::shared_ptr<DisplayObject>& object)> ObjectDoubleClick;
    std::function<void(const std::shared_ptr<DisplayObject>& object)> ObjectMoved;
    std::function<void()> MouseExit;
    std::function<void()> GotFocus;
    // An item of an accepted kind (AcceptFileDrop) was dropped on the control.
    std::function<void(const QMimeData& item, Qt::DropAction action)> DropObject;
    // The contextual menu: the host fills the empty menu (nothing shows while it stays
    // empty), then gets the chosen entry.
    std::function<bool(QMenu* base, int x, int y)> ConstructContextualMenu;
    std::function<bool(QAction* item)> ContextualMenuAction;

    // Picture-pixel distances between grid lines.
    int gridHeight = 0;
    int gridWidth = 0;
    // A selection rectangle exists and is drawn.
    bool Selected = false;
    // The picture may be drawn and the mouse acts; false while there is no picture.
    bool AllowRefresh = false;
    QColor SelectionColor = QColor(0x33, 0x99, 0xFF);
    // The selection history.
    std::array<std::shared_ptr<PictureSelection>, 11> Selections;
    // Zoom steps as factors (1 = 100 %), ascending.
    std::vector<float> ZoomValues;
    bool ShowZoomSlider = false;
    QColor BackgroundColor1 = QColor(0xCC, 0xCC, 0xCC);
    QColor BackgroundColor2 = QColor(0xFF, 0xFF, 0xFF);
    // Mask grey of the selection overlay's interior: 0 opaque to 255 clear.
    int SelectionAlpha = 170;
    // Top-level display objects in drawing order; the last lies on top.
    std::vector<std::shared_ptr<DisplayObject>> DisplayObjects;
    bool BackGroundSingleColor = false;
    // Size in picture pixels of the area the canvas scrolls over.
    int DisplayWidth = 0;
    int DisplayHeight = 0;
    QColor GridColor = QColor(0xC0, 0xC0, 0xC0);
    // A dragged single object snaps to guide lines.
    bool EnableGuideLines = false;

    // Properties.
    int Zoom() const { return mZoom; }
    const Picture& BackGround() const { return mBackGround; }
    // Drawing into it changes what the canvas shows from its next repaint on.
    Picture& BackGround() { return mBackGround; }
    void setBackGround(const Picture& picture);
    // Counts the pictures set, so a copy taken of one can tell it from its successors.
    quint64 BackGroundSerial() const { return mBackGroundSerial; }
    // The zoom as the exact fraction zoom / 100 that all canvas arithmetic uses.
    double Unit() const { return mZoom / 100.0; }
    std::shared_ptr<PictureSelection> Selection() const { return mSelection; }
    void setSelection(const std::shared_ptr<PictureSelection>& selection);
    int scrollDeltaX() const { return mScrolldeltax; }
    void setScrollDeltaX(int value);
    int scrollDeltaY() const { return mScrolldeltay; }
    void setScrollDeltaY(int value);
    // The picture's size in control pixels.
    int PicHeight() const;
    int PicWidth() const;
    bool enableDrag() const { return mEnabledrag; }
    void setEnableDrag(bool value);
    bool enableSelection() const { return mEnableselection; }
    void setEnableSelection(bool value);
    bool SelectionChange() const { return mSelectionchange; }
    void setSelectionChange(bool value);
    int BackgroundTileSize() const { return mBackgroundTileSize; }
    void setBackgroundTileSize(int value);
    bool AutoHideScrollbars() const { return mAutoHideScrollbars; }
    void setAutoHideScrollbars(bool value);
    int DisplayMode() const { return 0; }
    void setDisplayMode(int) {}
    bool ShowGrid() const { return mShowGrid; }
    void setShowGrid(bool value);
    // Whether the platform clears the control before each paint.
    void setEraseBackground(bool erase);

    // The control's opening: its own defaults, then the Open event. Runs once; the first
    // show runs it when the host has not.
    void Event_Open();

    int getBottomBound() const;
    int getRightBound() const;

    // Zoom and scrolling.
    void SetScrollbars(QScrollBar* horizontal, QScrollBar* vertical, bool autoHide);
    void resizeScrollBars();
    void LoadZoom(bool wide);
    void ChangeZoom(int step, int x, int y, bool centre);
    void ChangeZoom(int step, bool centre);
    void CenterOnSelection();
    void AutoScroll(int x, int y);

    // Writes the picture to a file in the given format ("PNG", "BMP", "JPG").
    bool Save(const QString& file, const char* format);

    // Drawing. g paints on the drawing surface; nothing happens without one.
    void Redraw(QPainter* g);
    void Redisplay();
    void DrawBackground(QPainter* g, bool withSlider);
    void DrawSelection(QPainter* g);
    void DrawZoomSlider(QPainter* g);
    void RedrawFastWindows(QPainter*) {}
    void RedrawSmoothWindows(QPainter*) {}
    void QueueRefresh();
    // True while a queued refresh waits for its timer.
    bool RefreshQueued() const;

    // The selection history: SaveSelection records the current rectangle, GetSelection steps
    // back (-1), forward (+1) or re-shows the current slot (0) among the recorded slots.
    void SaveSelection();
    void GetSelection(int direction);
    // A w x h rectangle centred in the visible part of the picture, recorded in the history.
    void PasteSelection(int w, int h);
    // Whether the picture point lies in the selection rectangle.
    bool InSelection(int x, int y) const;
    void handleDoubleClick(int x, int y);
    // The key handler; key is one key character. True when the key was used.
    bool Event_KeyDown(const QString& key);

    // The mouse handlers, in control pixels. A press answers whether the canvas takes it (a
    // drag and a release follow only then); a contextual click is never taken.
    bool Event_MouseDown(int x, int y, bool contextual = false);
    void Event_MouseUp(int x, int y);
    void Event_MouseDrag(int x, int y);
    void Event_MouseMove(int x, int y);
    // deltaY in wheel notches; negative is a turn away from the user. True when consumed.
    bool Event_MouseWheel(int x, int y, int deltaX, int deltaY);

    // Accepts drops of files whose extension (without the dot, letter case ignored) is listed.
    void AcceptFileDrop(const QStringList& suffixes);
    // Whether a drag carries a file of an accepted kind.
    bool AcceptsDrop(const QMimeData& item) const;
    // Builds the contextual menu for a control point, shows it and reports the choice.
    void showContextualMenu(int x, int y);

    // The object layer.
    void DrawObjects(QPainter* g);
    void AddObject(const std::shared_ptr<DisplayObject>& object);
    // Removes the top-level object at index, or all of them for -1; throws
    // std::out_of_range for any other index outside the list.
    void RemoveObject(int index);
    std::shared_ptr<DisplayObject> ObjectForXY(int x, int y);
    std::shared_ptr<DisplayObject> ObjectForXY(const QPoint& point)
    {
        return ObjectForXY(point.x(), point.y());
    }
    // order "0" back, "1" front, "+1" one step forward, "-1" one step back. Throws
    // std::out_of_range when the object is in no list, std::invalid_argument for another order.
    void SetZOrder(const std::shared_ptr<DisplayObject>& object, const QString& order);
    void CenterObjects(bool horizontally, bool vertically);
    // Pulls the proposed move (dx, dy) onto a guide line less than 5 picture pixels away and
    // records the held-back movement for the next drag step.
    void FindGuideLine(const std::shared_ptr<DisplayObject>& object, int& dx, int& dy);
    void DrawGuideLine(QPainter* g);

    // Read-only views of the drawing and snapping state.
    int guideLineX() const { return GuideLineX; }
    int guideLineY() const { return GuideLineY; }
    int xMovDelta() const { return X_MovDelta; }
    int yMovDelta() const { return Y_movDelta; }
    bool hasMask() const { return HasMask; }
    int currentSelection() const { return CurrentSelection; }
    bool selectionEdit() const { return SelectionEdit; }
    int editBorder() const { return EditBorder; }
    bool objectSelected() const { return ObjectSelectedFlag; }
    const std::vector<std::shared_ptr<DisplayObject>>& selectedObjects() const { return SelectedObjects; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void setZoom(int value);
    bool checkDoubleClick(int x, int y);
    void clearHistory();
    // The picture pixel under a control point.
    int pictureX(int x) const;
    int pictureY(int y) const;
    void setCanvasCursor(const std::optional<QCursor>& cursor);
    bool pressZoomSlider(int x, int y);
    void dropObject(const std::shared_ptr<DisplayObject>& dropped);
    void dragObjects(int x, int y);
    void dragHand(int x, int y);
    void editSelection(int x, int y);
    void stretchSelection(int x, int y);
    // Index of the zoom in ZoomValues, -1 when missing.
    int zoomIndex() const;
    void DrawGrid(QPainter* g);
    void drawPicture(QImage& target);
    void rebuildZoomSlider();
    bool hasScrollBars() const;

    int mPicHeight = 0;
    int mPicWidth = 0;
    int mScrolldeltax = 0;
    int mScrolldeltay = 0;
    bool mShowGrid = false;
    // Control point of the last press, then of the last drag step.
    int X_Down = 0;
    int Y_Down = 0;
    // Where a new rectangle was pressed: the control pixel with the scroll offset, at the zoom
    // of the press, and the picture pixels that control pixel shows (held on the picture).
    struct Anchor
    {
        int64_t x = 0;
        int64_t y = 0;
        int zoom = 100;
        int firstX = 0;
        int lastX = 0;
        int firstY = 0;
        int lastY = 0;
    } mAnchor;
    // The pointer was last seen on or in the selection rectangle.
    bool SelectionEdit = false;
    int mZoom = 0;
    Picture mBackGround;
    quint64 mBackGroundSerial = 0;
    bool mSelectionchange = false;
    QImage buffer;
    QImage SelectionPic;
    // Zone of the selection rectangle under the pointer; -1 on a new canvas.
    int EditBorder = -1;
    QScrollBar* horizontalSB = nullptr;
    QScrollBar* verticalSB = nullptr;
    int lastClickTicks = 0;
    int lastMouseUpX = 0;
    int lastMouseUpY = 0;
    std::shared_ptr<PictureSelection> mSelection;
    int CurrentSelection = 0;
    ::RedrawTimer* RedrawTimer = nullptr;
    bool mEnableselection = false;
    bool mEnabledrag = false;
    QImage BackgroundBuffer;
    bool refreshBackground = true;
    // The picture composed over its background at one zoom and scroll origin: a repaint that
    // changes neither starts from a copy of it instead of blending the picture again.
    struct ComposedKey
    {
        int zoom = 0, scrollX = 0, scrollY = 0, width = 0, height = 0, tileSize = 0;
        qint64 picture = 0, pattern = 0;
        QRgb colour1 = 0, colour2 = 0;
        bool mask = false, singleColour = false, withBackground = false;
        bool operator==(const ComposedKey&) const = default;
    };
    ComposedKey composedKey() const;
    QImage composed;
    ComposedKey composedFor;
    QImage ZoomSliderBuffer;
    int lastZoom = 0;
    int mBackgroundTileSize = 0;
    bool mAutoHideScrollbars = false;
    int lastSize = 0;
    bool AlreadyRunningResize = false;
    // The last press selected display objects (named apart from the ObjectSelected event).
    bool ObjectSelectedFlag = false;
    std::vector<std::shared_ptr<DisplayObject>> SelectedObjects;
    QString mHelpTag;
    bool HasMask = false;
    int GuideLineX = 0;
    int GuideLineY = 0;
    int X_MovDelta = 0;
    int Y_movDelta = 0;

    bool mOpened = false;
    bool mPainting = false;
    // Which history slots hold a recorded rectangle; the others hold the empty one.
    std::array<bool, 11> mRecorded{};
    // A mouse button is held, and whether the canvas took the press that started it.
    bool mButtonDown = false;
    bool mPressTaken = false;
    // Wheel rotation (eighths of a degree) not yet amounting to a whole notch.
    int mWheelRestX = 0;
    int mWheelRestY = 0;
    std::optional<QCursor> mCursor;
    QStringList mDropSuffixes;
};
