#pragma once

#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QListWidget;

// A borderless pop-up list of options serving one text area, its owner. While shown it takes
// every key the program receives: the arrow keys and the mouse move through the options; Return, Enter, Tab
// or a click accept one, which replaces the owner's last blank-separated word as one step of the owner's own
// undo (Undo gives back the word as typed, typing on after it is a step of its own); Escape cancels; every
// other typed key, Space included, goes on into the owner, and so do the owner's editing keys (Backspace,
// Delete and the word and line deletions, paste, cut, copy, undo, redo, select all), after which the list
// follows the owner's text as after a typed key. It hides as soon as it is done, loses the focus or is
// clicked beside (the keys go back to its owner; a click beside it goes on to what it lands on) and closes
// itself 10 ms later. It never prolongs its owner's life, nor its owner its own.
class AutoCompleteSuggestion : public QWidget
{
public:
    // The height of an option's row: 14 pixels, or the list's font's line and 2 more where a
    // larger system font makes that taller.
    int RowHeight() const;

    explicit AutoCompleteSuggestion(QWidget* parent = nullptr);

    QListWidget* optionList() const { return mOptionList; }
    QTimer& Timer1() { return mTimer1; }
    QTimer& Timer2() { return mTimer2; }

    // Fills the list, places the window's top-left corner at the screen point (x, y) within the
    // screen's right and bottom edges, shows it and gives the list the keyboard.
    void Show(int x, int y, QPlainTextEdit* owner, const QStringList& options, bool fit, int width);
    // Replaces the rows and sizes and places the window again; shows or hides nothing.
    void loadSuggestions(const QStringList& options, bool fit);
    // Writes the option (the selected row's when empty) over the owner's last word, once, as one
    // step of the owner's undo history.
    void Submit(const QString& option);
    void cancel();

    QString option() const { return mOption; }
    void setOption(const QString& value) { mOption = value; }

    // True when the key is taken.
    bool optionList_KeyDown(int key, const QString& text);
    void optionList_MouseMove(const QPoint& point);
    void optionList_CellClick(int row);
    void optionList_LostFocus();
    void Timer1_Action();
    void Timer2_Action();

    // The index of the screen holding (x, y); else of the last whose horizontal span holds x.
    static int GetScreen(int x, int y);

    int ListHeight = 0;
    int DefaultLeft = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // A click beside the list goes on to what it lands on (a button of the owner's window, a
    // place in the owner's text), as if the list had not been there, and closes the list.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPlainTextEdit* owner() const { return mReference; }
    void StartTimer();
    void passOn(const QMouseEvent& event);
    // Hands a key by which a text field edits its text to the owner; true when it was one.
    bool passEditingKey(const QKeyEvent& event);

    bool optionSubmitted = false;
    QString mOption;
    QPointer<QPlainTextEdit> mReference;
    // The widget a click beside the list was passed on to, until its button comes up.
    QPointer<QWidget> mPassedOn;
    QListWidget* mOptionList = nullptr;
    QTimer mTimer1;
    QTimer mTimer2;
};
