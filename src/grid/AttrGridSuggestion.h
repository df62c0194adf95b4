#pragma once

#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

class AttrGridView;
class ListClickTail;
class QEventLoop;
class QListWidget;
class QTimer;

// The small borderless list the grid opens just below a cell to offer values for it. In choice
// mode it is a pop-up holding its own event loop (every key goes to it, a click beside it closes
// it) and the grid reads the submitted entry from option(); in autocomplete
// mode it stays open beside the cell editor, never taking the keyboard from it, and a chosen
// entry goes straight into the cell being edited. There it serves the whole editing: an entry
// chosen (or Escape) takes it out of sight until the typing gives a word it continues, and the
// end of the editing closes it.
class AttrGridSuggestion : public QWidget
{
    Q_OBJECT
public:
    explicit AttrGridSuggestion(QWidget* parent = nullptr);
    ~AttrGridSuggestion() override;

    // The height of an entry's row: 15 pixels, or the list's small system font's line and 2
    // more where a larger system font makes that taller.
    static int RowHeight();
    // Set on a list beside a cell editor while it is out of sight for having nothing to offer, or
    // after an entry was chosen or Escape took it away; the grid shows it again when the typed
    // word gives it entries.
    static constexpr const char* WaitingForEntries = "vexlorEmptied";

    // (x, y) is the screen position of the cell's top-left corner. In choice mode (nonModal
    // false) it returns once the pop-up has been hidden again.
    void Show(int x, int y, int rowHeight, AttrGridView* grid, const QStringList& options, int lineIndex,
              bool autoWidth, int width, bool nonModal);
    Q_INVOKABLE void loadSuggestions(const QStringList& options, bool autoWidth);
    // Hides the pop-up and ends it without a choice.
    void cancel();

    // The submitted entry, or "" when none was; reading it ends the pop-up.
    QString option();
    void setOption(const QString& text) { mOption = text; }
    // True once an entry has been submitted; a cancelled pop-up never has one.
    bool submitted() const { return optionSubmitted; }
    AttrGridView* owner() const;
    bool isNonModal() const { return mNonModal; }

    // Index of the screen whose full area holds (x, y); else the last one whose horizontal
    // range holds x; else 0.
    static int GetScreen(const QList<QRect>& screens, int x, int y);
    // Where the word being typed at the caret begins: just after the last blank before the caret
    // (0 without one). The word runs from there to the caret; what follows the caret is left as
    // it is when an entry is accepted.
    static int WordStart(const QString& text, int caret);

    QListWidget* optionList = nullptr;
    QTimer* Timer1 = nullptr; // closes the window after a choice
    QTimer* Timer2 = nullptr; // grows the window to ListHeight
    int LineIndex = -1;
    int ListHeight = 0;
    int DefaultLeft = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void submit(const QString& text);
    void StartTimer();
    void growStep();
    // The usable area of the screen that holds (x, y).
    QRect availableAreaAt(int x, int y) const;
    // Just below the cell, or just above it where the list fits only there or there is more
    // room; cut to the room on that side and kept on the screen. wanted: the height of all the
    // entries.
    void placeBesideCell(int wanted, bool autoWidth);
    // Back beside the cell, where the window system has put the shown list elsewhere.
    void keepWherePlaced();

    bool optionSubmitted = false;
    QString mOption;
    bool mNonModal = false;
    QPointer<AttrGridView> Reference;
    // The cell the list belongs to, on the screen (its left is DefaultLeft); null before Show.
    QRect mCell;
    // Where the list was last placed beside the cell (the window's inside, on the screen), and
    // how often the window system has been asked again for that place since.
    QRect mPlaced;
    int mPlacedAgain = 0;
    QEventLoop* mModalLoop = nullptr;
    // Keeps the rest of a double click on an entry from the grid the list leaves uncovered.
    ListClickTail* mClickTail = nullptr;
};
