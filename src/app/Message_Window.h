#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;
class QWidget;

// The once-only notice: a message beside a note, caution or stop icon, an "OK" button and a
// box "Do not show this message again". Closing it with the box ticked, whichever way it is
// closed, records the notice's number among the dismissed ones.
class Message_Window : public QDialog
{
public:
    explicit Message_Window(QWidget* parent = nullptr);

    QString Message;
    int Number = 0;
    int Mode = 0; // 0 note, 1 caution, 2 stop; any other value shows no icon

    // Stores the notice, sizes the window to the message, shows it modally and returns once
    // it has closed. The parent is accepted and not used.
    void Disp(const QString& message, int number, int mode, QWidget* parent);

    // Creates a notice window, shows the notice and returns once it has closed.
    static void Show(const QString& message, int number, int mode, QWidget* parent);
    // Makes the once-only notices of the whole program appear in this window.
    static void Install();

    // The window's height for a message: 130, or more when the wrapped text is taller than 54,
    // and more where a larger font needs it for the first line or for the box and the button.
    int HeightFor(const QString& message) const;
    // The window's width: 372, or more where a larger font makes the text, the box or the
    // button wider.
    int WidthFor() const;
    // Height of the message wrapped at the text width, in the canvas's font.
    int MessageHeight(const QString& message) const;
    // The width the message wraps at: 240 pixels, grown with a larger system font.
    int WrapWidth() const;
    // The first line's baseline in the canvas: 10, or lower where the font's ascent is taller,
    // so that the first line shows whole.
    int FirstBaseline() const;
    // Where the canvas lays the message out: from x 50, its first line at FirstBaseline.
    QRect MessageRect() const;

    QWidget* Message_Canvas() const { return mCanvas; }
    QCheckBox* RunOnce_CheckBox() const { return mCheckBox; }
    QPushButton* PushButton1() const { return mButton; }

    static constexpr int BaseHeight = 130;
    static constexpr int TextWidth = 240;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateControls();
    void Layout();
    void LayoutControls();
    void Event_Close();
    void PushButton1_Action();
    void RunOnce_CheckBox_Open();

    QWidget* mCanvas = nullptr;
    QCheckBox* mCheckBox = nullptr;
    QPushButton* mButton = nullptr;
};
