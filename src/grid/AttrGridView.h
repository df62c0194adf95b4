#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

class AttrGridBox;
class AttrGridTextCache;
class AttrGridLine;
class Graphics;
class QLineEdit;

// The property grid on screen: draws the rows of its AttrGridBox (the model it owns) cell by
// cell, and turns the mouse and the keyboard into the editing each cell type calls for. It is
// the grid's list box too: column widths, row height, text size, scrolling, the selected row
// (the model's ListIndex), disclosure triangles and the in-place text editor of a cell.
class AttrGridView : public QAbstractScrollArea
{
public:
    explicit AttrGridView(QWidget* parent = nullptr);
    ~AttrGridView() override;

    // Sets the grid up and raises its Open event, once; showing the view does it too.
    void openList();

    AttrGridBox& grid() { return *mGrid; }
    const AttrGridBox& grid() const { return *mGrid; }

    // ---- List box geometry ----------------------------------------------------------------------
    // The list's text size in pixels, 0 for the system font's own size (the list then grows
    // and shrinks with the system font); Control + wheel changes it.
    int TextSize() const { return mTextSize; }
    void setTextSize(int size);
    int RowHeight() const;
    int HeadingHeight() const;
    // Where a column's heading is laid out in the viewport, and the heading as it is drawn
    // there: shortened with "…" when the column is narrower than it.
    QRect HeadingTextRect(int column) const;
    QString ShownHeading(int column) const;
    int ScrollPosition() const;
    void setScrollPosition(int row);
    // The actual width of a column in pixels.
    int ColumnWidth(int column) const;
    // Row and column under a point of the viewport; -1 when none.
    int RowFromY(int y) const;
    int ColumnFromX(int x) const;
    // A cell's rectangle in viewport coordinates, whole (the gutter included).
    QRect cellRect(int row, int column) const;
    static constexpr int GutterWidth = 19;
    // Rows drawn by paints so far; a paint draws only the rows of the area it repaints.
    int paintedRows() const { return mPaintedRows; }
    // Texts measured since the view was made; texts already measured are kept, not measured again.
    int measuredTexts() const;

    // ---- Painting -------------------------------------------------------------------------------
    // Both draw into g, clipped and translated to the cell, whose size is w x h. True means the
    // cell is painted; False leaves it to the list's plain drawing.
    bool CellBackgroundPaint(Graphics& g, int row, int column, int w, int h);
    bool CellTextPaint(Graphics& g, int row, int column, int w, int h);
    // Field index + 1 of a colour tag ("&c0,&cFFFFFF") as a colour; black when unreadable.
    static QColor GetColor(const QVariant& tag, int index);
    static void DrawDottedLine(Graphics& g, int x1, int y1, int x2, int y2);
    // Formatted captions are not drawn: captions and values are always plain text.
    void handleBBCodeDrawing(const QString&, const QString&, Graphics&) {}

    // ---- Geometry and help tags -----------------------------------------------------------------
    void ChangeSize(int delta);
    // The screen position of a cell's top-left corner; horizontal scrolling is not counted.
    void getCellXY(int row, int column, int& x, int& y) const;
    void ChangeHelpTag(const QString& text);
    QString HelpTag() const;

    // ---- Click editing --------------------------------------------------------------------------
    // A click at (x, y) inside a cell, or an activation key on it (x, y 0): true when consumed.
    bool handleCellClick(int row, int column, int x, int y, const QString& key);

    // ---- Choosers -------------------------------------------------------------------------------
    // The line's value list as a menu at the mouse, or the autocomplete pop-up under the cell:
    // the text to commit (the current text when nothing was chosen; "" after "Manual Edit" and
    // while the pop-up stays open in autocomplete mode).
    QString handleListPopup(int row, int column);
    // A date chooser has no place yet: always "".
    QString handleDatePicker(int row, int column);

    // ---- The list box's events ------------------------------------------------------------------
    void Event_MouseMove(int X, int Y);
    bool Event_MouseWheel(int X, int Y, int deltaX, int deltaY, bool control);
    bool Event_CellClick(int row, int column, int x, int y);
    void Event_DoubleClick();
    bool Event_HeaderPressed(int) { return true; }
    bool Event_SortColumn(int) { return true; }
    bool Event_KeyDown(const QString& key);
    bool Event_CellKeyDown(int row, int column, const QString& key, bool shift);
    void Event_CellTextChange(int row, int column);
    void Event_CellLostFocus(int row, int column);
    void Event_CellAction(int row, int column);
    void Event_GotFocus();
    void Event_LostFocus();

    int NextEditableRow(int row, bool down) const;
    bool FindNextFromKey(const QString& key);

    // ---- In-place editing of a cell -------------------------------------------------------------
    // Ends any editing in progress, then opens the editor over (row, column) with the cell's text.
    void EditCell(int row, int column);
    // The open in-place editor, or none.
    QLineEdit* ActiveCell() const { return mEditor; }
    int EditRow() const { return mEditRow; }
    int EditColumn() const { return mEditColumn; }
    // Closes the editor, committing its text through Event_CellLostFocus.
    void endEditing();
    // The input mask the in-place editor takes (the grid's own form, "" for none).
    void setEditorMask(const QString& mask);

    // True while the click being handled was made with the secondary button.
    bool isContextualClick() const { return mContextualClick; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // What one click or key on a cell is about, for the editing of each cell type.
    struct CellClickInfo
    {
        int row = -1;
        int column = -1;
        int x = 0;
        int y = 0;
        QString key;
        std::shared_ptr<AttrGridLine> line;
        QString name;
    };

    // One cell type each (AttrGridViewCellTypes.cpp); every one ends with true.
    bool clickCheckBox(const CellClickInfo& click);
    bool clickEditable(const CellClickInfo& click);
    bool clickMultiline(const CellClickInfo& click);
    bool clickList(const CellClickInfo& click);
    bool clickEditableList(const CellClickInfo& click);
    bool clickColor(const CellClickInfo& click);
    bool clickFolderItem(const CellClickInfo& click);
    bool clickRating(const CellClickInfo& click);
    bool clickPicture(const CellClickInfo& click);
    bool clickNumericUpDown(const CellClickInfo& click);
    // Host editing of a text cell through CellCustomEdit; true when the host took it.
    bool hostEdit(const CellClickInfo& click, int cellType);
    // Starts in-place editing as the text cells do: LastEditCell, the editor, the mask, all
    // text selected.
    void startInPlaceEditing(const CellClickInfo& click, bool setMask);
    // Shows t in the row's value cell, stores it in the line and raises CellValueChanged.
    void commit(const CellClickInfo& click, const QString& text);

    // The autocomplete pop-up's option list and its operations, reached by name so the grid
    // needs no more of the pop-up than that.
    class QListWidget* suggestionList() const;
    void moveSuggestion(int step);
    // A page down or up in the pop-up's list, as the list's own keys move it.
    void pageSuggestion(bool down);
    // True while the pop-up is on the screen (a chosen or cancelled one hides before it closes).
    bool suggestionShown() const;
    void closeSuggestion();
    // Takes the pop-up out of sight while the cell stays open: the next word typed that it
    // continues brings it back.
    void setSuggestionAside();
    void completeFromSuggestion();
    void scrollToRow(int row);
    void updateScrollBars();
    // A cell's background and content; textWidth, when wider than the cell, lets its text run on
    // to the right over that many pixels from the cell's left (a header row's caption).
    void paintCell(QPainter& painter, Graphics& g, int row, int column, const QRect& cell, int textWidth = 0);
    // The width a header row's caption may take from its cell's left: the whole row when the
    // cells after the first are empty, short of the row's custom button; 0 for another row.
    int headerCaptionWidth(int row, const std::vector<QRect>& cells) const;
    void paintPlainCell(Graphics& g, int row, int column, int w, int h, bool background);
    void paintDisclosure(QPainter& painter, const QRect& cell, bool expanded);
    void paintCheckBox(Graphics& g, int h, bool checked);
    QFont listFont() const;
    // The line a row shows: read from the rows being painted while a paint runs.
    int lineOfRow(int row) const;
    void placeEditor();
    void redrawCell(int row, int column);
    void setIBeam(bool on);

    std::unique_ptr<AttrGridBox> mGrid;
    int mTextSize = 0;
    int mEditRow = -1;
    int mEditColumn = -1;
    QLineEdit* mEditor = nullptr; // a child of the viewport while a cell is edited
    QString mEditorMask;
    bool mContextualClick = false;
    bool mEnding = false;
    bool mOpened = false;

    // Kept between paints: the measured column widths (for the width text, the viewport width
    // and the column count they were made from), the row height (for its text size and the
    // application font), and the measured texts.
    mutable QString mColumnSpec;
    mutable int mColumnTotal = -1;
    mutable std::vector<int> mColumnWidths;
    mutable int mRowHeightSize = -1;
    mutable QFont mRowHeightFont;
    mutable int mRowHeight = 0;
    std::unique_ptr<AttrGridTextCache> mTexts;
    // While a paint runs: the line index of each row from mFirstPaintRow on.
    std::vector<int> mPaintLines;
    int mFirstPaintRow = 0;
    bool mPainting = false;
    int mPaintedRows = 0;
};
