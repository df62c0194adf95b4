#pragma once

#include <QWidget>

class CodeEditField;
class QComboBox;
class QLabel;
class QPushButton;

// Find and Replace on the main window's editor: a find text and a replacement text, each with
// the texts used before in this run (most recent first), Find, Replace, Replace All and a
// counter line. Closing only hides the window, which keeps its texts and histories.
class Find_Window : public QWidget
{
public:
    // The shared window, created and shown on first use.
    static Find_Window* Shared();
    static Find_Window* Existing();
    ~Find_Window() override;

    // Puts the focus into the find field with its text selected.
    void FocusFindField();

    void FindButton_Action();
    void ReplaceButton_Action();
    void ReplaceAllButton_Action();
    void CancelButton_Action();
    void Find_EditField_TextChanged();
    void Replace_EditField_TextChanged();
    // Records the field's text at the head of its history, without a second row equal to it
    // (letter case ignored).
    void AddFindRow();
    void AddReplaceRow();
    // Keys that reach the window while no control holds the focus; always consumed.
    void Event_KeyDown(const QString& key);
    void Event_Close();

    QLabel* StaticText1;
    QLabel* StaticText2;
    QComboBox* Find_EditField;
    QComboBox* Replace_EditField;
    QPushButton* FindButton;
    QPushButton* ReplaceButton;
    QPushButton* ReplaceAllButton;
    QPushButton* CancelButton;
    QLabel* InfoStaticText;

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit Find_Window(QWidget* parent);
    static void addRow(QComboBox& field);
    // "k/n Found": n occurrences in the text, the k-th of them ending the selection.
    void showFoundCount(CodeEditField& field, const QString& find);

    // The controls in a grid that gives every caption the room its font needs, and the window
    // the size of the grid (at least as drawn).
    void layOut();
    void fitToContents();
    void showInfo(const QString& text);
};
