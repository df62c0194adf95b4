#pragma once

#include <QColor>
#include <QStringList>
#include <QWidget>

class ColorPick;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// Clone Elements: the user pastes the XML of some elements (or brings the editor's selection),
// chooses a translation or a mirror across the skin's width, optionally a new deck number and
// colour, and gets the rewritten XML to copy back into the skin. The window never writes into
// the skin text. One shared window; closing it discards it with its values.
class CloneElementsWindow : public QWidget
{
public:
    // The shared window, created on first use (its input filled from the editor's selection).
    static CloneElementsWindow* Shared();
    static CloneElementsWindow* Existing();
    ~CloneElementsWindow() override;

    // Checks that the chosen transformation has its value, then runs the job.
    void Job_Button1_Action();
    void Translation_RadioButton_Action();
    void Mirror_RadioButton_Action();
    void Change_Chan_Action();
    void Color_Change_Canvas_ColorChanged();
    void Color_Change_EditField_LostFocus();
    // Selects the whole output and puts it on the clipboard.
    void Output_EditField_MouseDown();
    void Input_EditField_MouseDown();

    QColor Change_Color = QColor(255, 255, 255);
    QStringList Str_Line;

    QGroupBox* Input_GroupBox;
    QPlainTextEdit* Input_EditField;
    QGroupBox* Output_GroupBox;
    QPlainTextEdit* Output_EditField;
    QRadioButton* Translation_RadioButton;
    QLabel* StaticText1;
    QLineEdit* X_Trans_EditField;
    QLabel* StaticText2;
    QLineEdit* Y_Trans_EditField;
    QRadioButton* Mirror_RadioButton;
    QLabel* StaticText3;
    QLineEdit* Skin_Width_EditField;
    QCheckBox* Change_Chan;
    QLineEdit* ChangeChanField;
    QCheckBox* Color_Change_CheckBox;
    QLineEdit* Color_Change_EditField;
    ColorPick* Color_Change_Canvas;
    QPushButton* Job_Button1;

protected:
    // The clone transform over the window's controls.
    void Part_XML_Job();
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CloneElementsWindow(QWidget* parent);
    void showEmptyMenu(QPlainTextEdit* field, const QPoint& globalPos);

    // The controls in layouts that give every caption the room its font needs.
    void layOut();
};
