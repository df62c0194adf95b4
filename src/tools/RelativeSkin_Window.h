#pragma once

#include <QPointer>
#include <QWidget>

class QPushButton;
class QTableWidget;
class SkinDocument;

// The "Graphic Relative Positions" dialog: one row per state picture of an element, with a
// check box for whether the picture is placed relative to the element and its signed X and Y
// offsets. The rows are written back into the skin's list whenever the dialog closes, by "OK"
// or by the close box; there is no way out that drops the edits. A modal dialog shown without
// a blocking run; one shared dialog, created on first use.
class RelativeSkin_Window : public QWidget
{
public:
    // The shared dialog, created and shown on first use, over the given parent, for the
    // relative positions of the given document.
    static RelativeSkin_Window* Shared(QWidget* parent, SkinDocument& document);
    static RelativeSkin_Window* Existing();

    QTableWidget* Listbox1() const { return mList; }
    QPushButton* PushButton1() const { return mButton; }

    void Listbox1_Open();
    bool Listbox1_CellClick(int row, int column);
    // True refuses the key typed into an open cell editor holding text, selected as given.
    static bool Listbox1_CellKeyDown(const QString& text, const QString& selected, const QString& key);
    void Listbox1_Close();
    void PushButton1_Action();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    RelativeSkin_Window(QWidget* parent, SkinDocument& document);
    void Event_Open();

    QTableWidget* mList = nullptr;
    QPushButton* mButton = nullptr;
    bool mStored = false;
    QPointer<SkinDocument> mDocument;
};
