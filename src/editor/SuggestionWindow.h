#pragma once

#include <QTimer>
#include <QWidget>

#include <memory>

class AutocompleteOptions;
class QListWidget;
class QListWidgetItem;

// The small list of completions opened beside the caret. It never calls the editor: every
// request and answer goes through messages whose type and sender are the window itself. It
// also never closes inside the handler that sent its final message (the editor may still be
// inside it); a short single-shot timer closes it afterwards.
class SuggestionWindow : public QWidget
{
public:
    enum Kind { CancelKind = 1, OptionsKind = 2, KeyKind = 3, SubmitKind = 4, ClipboardKind = 5 };
    // What a ClipboardKind message asks the text for.
    enum ClipboardCommand { CopyCommand = 0, CutCommand = 1, PasteCommand = 2 };
    // The height of an entry's row: 14 pixels, or the list's font's line and 2 more where a
    // larger system font makes that taller.
    int RowHeight() const;

    explicit SuggestionWindow(QWidget* parent = nullptr);
    ~SuggestionWindow() override;

    QListWidget* optionList() const { return mOptionList; }
    QTimer& Timer1() { return mTimer1; }

    // Asks the editor for its options, fills the list, places the window and gives the list the
    // keyboard. (x, y) is the screen point at the caret on the bottom edge of the caret's line,
    // lineHeight that line's height: the list opens just below the line, or just above it when
    // there is no room below, and stays on the screen.
    virtual void show(int x, int y, int lineHeight = 0);
    void loadSuggestions(const QStringList& options);
    void submit(const QString& option);
    void cancel(bool refocus);
    void StartTimer();

    virtual bool optionList_KeyDown(const QString& key);
    virtual bool optionList_CellClick(int row, int column, int x, int y);
    virtual void optionList_LostFocus();
    virtual void Timer1_Action();

    bool isSubmitted() const { return optionSubmitted; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::shared_ptr<AutocompleteOptions> requestOptions();
    void send(int kind, const QVariant& value);

    bool optionSubmitted = false;
    QListWidget* mOptionList = nullptr;
    QTimer mTimer1;
};
