#pragma once

#include <QPointer>
#include <QWidget>

class MainWindow;
class QLabel;
class QLineEdit;
class QPushButton;

// The "Find Element" dialog: four fields for a rectangle of the skin picture and a button that
// asks the main window for the next element holding it. It stays open after each search, so
// pressing the button again steps on to the next element. Return does nothing here (the button
// is not the default one); Escape closes the dialog as its close box does. One shared dialog,
// created on first use; closing it ends it.
class FindElement_Window : public QWidget
{
public:
    // The shared dialog of the given main window, created and shown on first use.
    static FindElement_Window* Shared(MainWindow& owner);
    // The shared dialog when it exists.
    static FindElement_Window* Existing();

    // Writes the four numbers into the fields; neither raises the dialog nor searches.
    void Show(int x, int y, int w, int h);

    void PushButton1_Action();

    QLabel* TextSelectionColor() const { return mLabelX; }
    QLineEdit* Text_X() const { return mTextX; }
    QLineEdit* Text_Y() const { return mTextY; }
    QLabel* TextSelectionColor1() const { return mLabelY; }
    QLabel* TextSelectionColor2() const { return mLabelW; }
    QLineEdit* Text_W() const { return mTextW; }
    QLineEdit* Text_H() const { return mTextH; }
    QLabel* TextSelectionColor11() const { return mLabelH; }
    QPushButton* PushButton1() const { return mButton; }

    // A field's text as the number the search gets: evaluated, then held to the 32-bit range.
    static int FieldValue(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    explicit FindElement_Window(MainWindow& owner);

    void TextSelectionColor2_Open();
    void TextSelectionColor11_Open();
    void PushButton1_Open();
    void Event_Open();

    QPointer<MainWindow> mOwner;
    QLabel* mLabelX = nullptr;
    QLineEdit* mTextX = nullptr;
    QLabel* mLabelY = nullptr;
    QLineEdit* mTextY = nullptr;
    QLabel* mLabelW = nullptr;
    QLineEdit* mTextW = nullptr;
    QLabel* mLabelH = nullptr;
    QLineEdit* mTextH = nullptr;
    QPushButton* mButton = nullptr;
};
