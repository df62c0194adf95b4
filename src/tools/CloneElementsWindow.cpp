/*
 * Builds a tool window that sends pasted XML through CloneTransform and shows the rewritten text
 * in a read-only field. The constructor creates the controls, lets layOut arrange and size them,
 * then wires the signals. A job runs from Job_Button1_Action, which checks the chosen mode's
 * values, to Part_XML_Job, which gathers the controls into options and shows either the result or
 * an error message. The colour lives in Change_Color, which the colour well and the hexadecimal
 * field both write and keep in step with each other. Mouse presses on the text areas and the loss
 * of focus in the colour field arrive through eventFilter.
 */
#include "tools/CloneElementsWindow.h"

#include "controls/ColorPick.h"
#include "editor/CodeEditField.h"
#include "language/Language.h"
#include "main_window/MainWindow.h"
#include "platform/FontFit.h"
#include "platform/Host.h"
#include "platform/Strings.h"
#include "platform/WindowFrame.h"
#include "skin/Module1.h"
#include "skintext/CloneTransform.h"
#include "tools/ToolWindowPlace.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A QPointer goes null by itself when the window is destroyed. As the window deletes itself on
// closing, the next call of Shared() then builds a new one with default values.
QPointer<CloneElementsWindow> sSharedClone;

void message(const QString& text)
{
    MessageRequest request;
    request.message = text;
    Host::instance().message(request);
}

} // namespace

CloneElementsWindow* CloneElementsWindow::Shared()
{
    if (!sSharedClone) {
        // Without a main window the owner is null: the tool window then has no parent and is not
        // placed over the editor.
        QWidget* owner = MainWindow::existing();
        sSharedClone = new CloneElementsWindow(owner);
        if (MainWindow* main = MainWindow::existing())
            ToolWindowPlace::overArea(*sSharedClone, main->Skin_EditField());
    }
    return sSharedClone;
}

// Creates nothing, so the result is null while there is no such window.
CloneElementsWindow* CloneElementsWindow::Existing()
{
    return sSharedClone;
}

// The order matters: layOut uses nearly all the controls, so they must exist first. The signals
// are connected after the initial states are set, so setting up runs none of the handlers.
CloneElementsWindow::CloneElementsWindow(QWidget* parent) : QWidget(parent, WindowFrame::dialogFlags())
{
    WindowFrame::whenFrameKnown(*this, [this] { FontFit::keepOnScreen(*this); });
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Language::Lng(QStringLiteral("Clone Elements")));

    Input_GroupBox = new QGroupBox(Language::Lng(QStringLiteral("Input XML")), this);
    Output_GroupBox = new QGroupBox(Language::Lng(QStringLiteral("Output XML")), this);
    Input_EditField = new QPlainTextEdit(this);
    Output_EditField = new QPlainTextEdit(this);
    Output_EditField->setReadOnly(true);
    for (QPlainTextEdit* field : {Input_EditField, Output_EditField}) {
        field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        field->setContextMenuPolicy(Qt::NoContextMenu);
        // A QPlainTextEdit is a scroll area and gets its mouse events through its viewport, so the
        // filter sits there and eventFilter compares with viewport(), not with the field.
        field->viewport()->installEventFilter(this);
    }
    // The box is watched as well, so that a click on its caption or margin copies the output just
    // as a click on the text does.
    Output_GroupBox->installEventFilter(this);
    Output_GroupBox->setCursor(Qt::OpenHandCursor);

    // The two radio buttons share this window as parent, which makes them exclusive: checking one
    // unchecks the other.
    Translation_RadioButton = new QRadioButton(Language::Lng(QStringLiteral("Translation")), this);
    Translation_RadioButton->setToolTip(Language::Lng(QStringLiteral("Translate code with X and Y values")));
    Translation_RadioButton->setChecked(true);
    StaticText1 = new QLabel(Language::Lng(QStringLiteral("X")), this);
    X_Trans_EditField = new QLineEdit(this);
    X_Trans_EditField->setToolTip(
        Language::Lng(QStringLiteral("Value of translation on X axis. Leave blank or 0 for no translation")));
    StaticText2 = new QLabel(Language::Lng(QStringLiteral("Y")), this);
    Y_Trans_EditField = new QLineEdit(this);
    Y_Trans_EditField->setToolTip(
        Language::Lng(QStringLiteral("Value of translation on Y axis. Leave blank or 0 for no translation")));
    Mirror_RadioButton = new QRadioButton(Language::Lng(QStringLiteral("Mirror")), this);
    Mirror_RadioButton->setToolTip(
        Language::Lng(QStringLiteral("Mirror the code using the Skin Width. This function needs to read the "
                                     "element width and X position")));
    StaticText3 = new QLabel(Language::Lng(QStringLiteral("Skin Width")), this);
    Skin_Width_EditField = new QLineEdit(this);
    // The mask accepts at most four digits and requires none, so the width has no sign and ends at
    // 9999.
    Skin_Width_EditField->setInputMask(QStringLiteral("0000"));
    Change_Chan = new QCheckBox(Language::Lng(QStringLiteral("Change Chan number")), this);
    Change_Chan->setToolTip(
        Language::Lng(QStringLiteral("If activated, the Channel number will be changed automatically")));
    ChangeChanField = new QLineEdit(this);
    Color_Change_CheckBox = new QCheckBox(Language::Lng(QStringLiteral("Change color to")), this);
    Color_Change_EditField = new QLineEdit(this);
    // Room for "#" and six digits; the "#" is removed when the field loses the focus.
    Color_Change_EditField->setMaxLength(7);
    Color_Change_EditField->installEventFilter(this);
    Color_Change_Canvas = new ColorPick(this);
    Color_Change_Canvas->setToolTip(Language::Lng(QStringLiteral("Pick a color")));
    Color_Change_Canvas->Couleur = Change_Color;
    Job_Button1 = new QPushButton(Language::Lng(QStringLiteral("Do the Job")), this);
    Job_Button1->setAutoDefault(false);
    for (QLabel* label : {StaticText1, StaticText2, StaticText3})
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLineEdit* field :
         {X_Trans_EditField, Y_Trans_EditField, Skin_Width_EditField, Color_Change_EditField})
        field->setAlignment(Qt::AlignCenter);

    layOut();

    // The translation button was checked before its signal was connected, so
    // Translation_RadioButton_Action has not run. The matching disabled states are set by hand
    // here and must agree with that handler.
    StaticText3->setEnabled(false);
    Skin_Width_EditField->setEnabled(false);
    ChangeChanField->setEnabled(false);

    // A switch between the modes toggles both buttons, one off and one on. The test lets only the
    // newly chosen one set the enabled states.
    connect(Translation_RadioButton, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Translation_RadioButton_Action();
    });
    connect(Mirror_RadioButton, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Mirror_RadioButton_Action();
    });
    connect(Change_Chan, &QCheckBox::toggled, this, [this] { Change_Chan_Action(); });
    connect(Job_Button1, &QPushButton::clicked, this, [this] { Job_Button1_Action(); });
    Color_Change_Canvas->ColorChanged = [this] { Color_Change_Canvas_ColorChanged(); };

    // Opening: the input takes the editor's selection when it is longer than two characters.
    if (MainWindow* main = MainWindow::existing()) {
        const QString selected = main->Skin_EditField()->SelText();
        if (selected.size() > 2)
            Input_EditField->setPlainText(selected);
    }
}

CloneElementsWindow::~CloneElementsWindow() = default;

// Looks only at the fields of the chosen mode. For a translation one value other than zero is
// enough: X blank and Y 5 runs the job, while 0 and 0 brings the message.
void CloneElementsWindow::Job_Button1_Action()
{
    if (Translation_RadioButton->isChecked()) {
        if (Strings::Val(X_Trans_EditField->text()) != 0 || Strings::Val(Y_Trans_EditField->text()) != 0)
            Part_XML_Job();
        else
            message(Language::Lng(QStringLiteral(
                "No translation is defined. Change the Value for X or Y before clicking again.")));
        return;
    }
    if (Strings::Val(Skin_Width_EditField->text()) != 0)
        Part_XML_Job();
    else
        message(Language::Lng(QStringLiteral("You need to define the skin width to perform a mirror.")));
}

// Passes on the values of both modes, disabled fields included; options.translation tells which
// mode is meant. The colour is taken from Change_Color, not from the text field, so a typed colour
// counts once that field has lost the focus.
void CloneElementsWindow::Part_XML_Job()
{
    CloneTransform::Options options;
    options.translation = Translation_RadioButton->isChecked();
    options.xAmount = Strings::Val(X_Trans_EditField->text());
    options.yAmount = Strings::Val(Y_Trans_EditField->text());
    options.skinWidth = Strings::Val(Skin_Width_EditField->text());
    options.changeDeck = Change_Chan->isChecked();
    options.deck = ChangeChanField->text();
    options.changeColor = Color_Change_CheckBox->isChecked();
    options.color = Change_Color;
    // Cleared before the transform runs, so that after an error the field does not still show the
    // result of an earlier job.
    Output_EditField->clear();
    const CloneTransform::Result result = CloneTransform::Apply(Input_EditField->toPlainText(), options);
    // Stored before the error is checked, so Str_Line holds the lines of the last run even when
    // that run failed.
    Str_Line = result.workingLines;
    if (!result.error.isEmpty()) {
        message(result.error);
        return;
    }
    Output_EditField->setPlainText(CloneTransform::Output(result));
}

// Changes only which fields can be edited. The skin width keeps its text and is there again when
// the user returns to the mirror.
void CloneElementsWindow::Translation_RadioButton_Action()
{
    for (QWidget* w : {static_cast<QWidget*>(X_Trans_EditField), static_cast<QWidget*>(Y_Trans_EditField),
                       static_cast<QWidget*>(StaticText1), static_cast<QWidget*>(StaticText2)})
        w->setEnabled(true);
    Skin_Width_EditField->setEnabled(false);
    StaticText3->setEnabled(false);
}

void CloneElementsWindow::Mirror_RadioButton_Action()
{
    for (QWidget* w : {static_cast<QWidget*>(X_Trans_EditField), static_cast<QWidget*>(Y_Trans_EditField),
                       static_cast<QWidget*>(StaticText1), static_cast<QWidget*>(StaticText2)})
        w->setEnabled(false);
    Skin_Width_EditField->setEnabled(true);
    StaticText3->setEnabled(true);
}

void CloneElementsWindow::Change_Chan_Action()
{
    ChangeChanField->setEnabled(Change_Chan->isChecked());
}

// Takes the well's colour as the new value and writes it to the text field. Setting the text does
// not run the field's own parsing, which waits for a loss of focus.
void CloneElementsWindow::Color_Change_Canvas_ColorChanged()
{
    Change_Color = Color_Change_Canvas->Couleur;
    // Six hexadecimal digits without the "#".
    Color_Change_EditField->setText(Module1::Color_to_HTML(Change_Color).mid(1));
    Color_Change_Canvas->update();
}

// Turns the typed text into Change_Color and repaints the well. "#FF8000" becomes "FF8000" and
// gives red 255, green 128, blue 0; the short "FF" is 0x0000FF, a pure blue. Seven digits without
// "#" lose the first: "1234567" gives 0x23, 0x45, 0x67. A field left empty gives black too,
// replacing the colour held before.
void CloneElementsWindow::Color_Change_EditField_LostFocus()
{
    QString text = Color_Change_EditField->text();
    if (text.startsWith(QLatin1Char('#'))) {
        text.remove(0, 1);
        Color_Change_EditField->setText(text);
    }
    // Read as RRGGBB; a text that is no such number gives black.
    bool ok = false;
    const uint value = text.toUInt(&ok, 16);
    Change_Color =
        ok ? QColor(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF)) : Qt::black;
    Color_Change_Canvas->Couleur = Change_Color;
    Color_Change_Canvas->update();
}

void CloneElementsWindow::Output_EditField_MouseDown()
{
    Output_EditField->selectAll();
    // toPlainText gives ordinary line breaks, whereas the text of a cursor's selection would carry
    // Unicode paragraph separators in their place.
    Host::instance().setClipboardText(Output_EditField->toPlainText());
}

// With everything selected, the next paste or typed character replaces the whole input.
void CloneElementsWindow::Input_EditField_MouseDown()
{
    Input_EditField->selectAll();
}

// Runs once, from the constructor, since it creates the layouts. After them come the steps for
// small screens, each measuring the window again with the changes of the step before, so their
// order must stay.
void CloneElementsWindow::layOut()
{
    // The two boxes share the height above the options; the options keep the height their
    // texts need. At the usual font the window is 484 x 433 and its rows stand as drawn:
    // the fields in one column after the captions, the job button at the lower right.
    const QFontMetrics metrics(font());
    // A field holds a colour's seven characters, never less than the drawn 80 pixels.
    const int fieldWidth = std::max(80, metrics.horizontalAdvance(QStringLiteral("#DDDDDD")) + 16);
    for (QLineEdit* field : {X_Trans_EditField, Y_Trans_EditField, Skin_Width_EditField, ChangeChanField,
                             Color_Change_EditField})
        field->setFixedWidth(fieldWidth);
    // The colour well is a square as tall as the text field beside it, and at least 22 pixels.
    const int well = std::max(22, Color_Change_EditField->sizeHint().height());
    Color_Change_Canvas->setFixedSize(well, well);
    Job_Button1->setMinimumWidth(std::max(80, Job_Button1->sizeHint().width()));

    // Adding the field to the box's layout also makes it a child of the box instead of the window.
    auto* input = new QVBoxLayout(Input_GroupBox);
    input->setContentsMargins(11, 0, 11, 12);
    input->addWidget(Input_EditField);
    auto* output = new QVBoxLayout(Output_GroupBox);
    output->setContentsMargins(11, 0, 11, 12);
    output->addWidget(Output_EditField);

    // Created without a parent; the window's layout takes ownership of it in addLayout below.
    auto* options = new QGridLayout;
    options->setHorizontalSpacing(4);
    options->setVerticalSpacing(4);
    options->addWidget(Translation_RadioButton, 0, 0);
    options->addWidget(StaticText1, 0, 1);
    options->addWidget(X_Trans_EditField, 0, 2);
    options->addWidget(StaticText2, 0, 3, 1, 1, Qt::AlignRight);
    options->addWidget(Y_Trans_EditField, 0, 4);
    options->addWidget(Mirror_RadioButton, 1, 0);
    options->addWidget(StaticText3, 1, 1);
    options->addWidget(Skin_Width_EditField, 1, 2);
    options->addWidget(Change_Chan, 2, 0, 1, 2);
    options->addWidget(ChangeChanField, 2, 2);
    options->addWidget(Color_Change_CheckBox, 3, 0, 1, 2);
    options->addWidget(Color_Change_EditField, 3, 2);
    options->addWidget(Color_Change_Canvas, 3, 3);
    options->addWidget(Job_Button1, 3, 6);
    options->setColumnMinimumWidth(5, 12);
    // The empty column 5 takes all the spare width, which keeps the fields next to their captions
    // and pushes the job button in column 6 to the right edge.
    options->setColumnStretch(5, 1);
    options->setColumnMinimumWidth(1, 27);

    auto* window = new QVBoxLayout(this);
    window->setContentsMargins(11, 14, 20, 20);
    window->setSpacing(12);
    window->addWidget(Input_GroupBox, 1);
    window->addWidget(Output_GroupBox, 1);
    window->addLayout(options);
    // On a screen too narrow for the rows as drawn (a large font, a longer translation), the job
    // button goes below the options, at the right.
    if (const QSize room = FontFit::roomOnScreen(*this);
        room.isValid() && sizeHint().width() > room.width()) {
        // Taken out of its old cell first, then put in a fifth row across all seven columns.
        // Column 6 is then empty and no longer adds the button's width to the rows.
        options->removeWidget(Job_Button1);
        options->addWidget(Job_Button1, 4, 0, 1, 7, Qt::AlignRight);
        window->invalidate();
    }
    // On a screen too low for them, the text boxes keep only two lines each.
    if (const QSize room = FontFit::roomOnScreen(*this);
        room.isValid() && minimumSizeHint().height() > room.height()) {
        // An explicit minimum height overrides the larger one a text field asks for by itself.
        // With a line spacing of 16 and a frame of 1 it is 32 + 2 + 8 = 42 pixels.
        for (QPlainTextEdit* field : {Input_EditField, Output_EditField})
            field->setMinimumHeight(2 * field->fontMetrics().lineSpacing() + 2 * field->frameWidth() + 8);
        // Layouts cache their size hints. They are discarded from the inside outwards, so that the
        // next minimumSizeHint() counts the lower text boxes.
        input->invalidate();
        output->invalidate();
        Input_GroupBox->updateGeometry();
        Output_GroupBox->updateGeometry();
        window->invalidate();
    }
    // Lower still: a line each, and closer rows.
    if (const QSize room = FontFit::roomOnScreen(*this);
        room.isValid() && minimumSizeHint().height() > room.height()) {
        // Replaces the minimum of the step before: the same line spacing of 16 and frame of 1 now
        // give 16 + 2 + 4 = 22 pixels.
        for (QPlainTextEdit* field : {Input_EditField, Output_EditField})
            field->setMinimumHeight(field->fontMetrics().lineSpacing() + 2 * field->frameWidth() + 4);
        input->setContentsMargins(11, 0, 11, 4);
        output->setContentsMargins(11, 0, 11, 4);
        options->setVerticalSpacing(2);
        window->setContentsMargins(11, 4, 20, 4);
        window->setSpacing(4);
        window->invalidate();
    }
    // As drawn at the usual font; larger where a larger font needs it, within the screen's free
    // area (the text boxes give up their height first).
    QSize wanted = QSize(sizeHint().width(), minimumSizeHint().height()).expandedTo(QSize(484, 433));
    if (const QSize room = FontFit::roomOnScreen(*this); room.isValid())
        wanted = wanted.boundedTo(room);
    // The minimum has the last word, even over the screen: with a minimum height of 500 and room
    // for 450, the height is cut to 450 and raised to 500 again, so the controls do not overlap.
    resize(wanted.expandedTo(minimumSizeHint()));
}

// Offers a menu with a single entry and clears the field when it is chosen; an empty answer
// changes nothing. This works on the output too, as read-only bars the user's editing but not
// clear(). Clearing also drops the field's undo history.
void CloneElementsWindow::showEmptyMenu(QPlainTextEdit* field, const QPoint& globalPos)
{
    MenuEntry empty;
    empty.text = Language::Lng(QStringLiteral("Empty this field"));
    const QString chosen = Host::instance().popupMenu({empty}, globalPos);
    // The item's own text, however it is translated; the English one is known by its word.
    if (!chosen.isEmpty() &&
        (chosen == empty.text || chosen.contains(QLatin1String("empty"), Qt::CaseInsensitive)))
        field->clear();
}

void CloneElementsWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The frame inside the screen's free area once it has its size (room for a usual frame);
    // again once the window system gave it its edges (WindowFrame::whenFrameKnown).
    FontFit::keepOnScreen(*this);
}

void CloneElementsWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the window as its close box does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // Closing also deletes the window, with its input and output, because of WA_DeleteOnClose.
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Returning true keeps an event from the watched widget. That is done only for the presses handled
// here; the rest go on as usual.
bool CloneElementsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        // Null when the press was on neither text area, as on the output's box or the colour
        // field.
        QPlainTextEdit* field = watched == Input_EditField->viewport()    ? Input_EditField
                                : watched == Output_EditField->viewport() ? Output_EditField
                                                                          : nullptr;
        if (press->button() == Qt::RightButton && field) {
            showEmptyMenu(field, press->globalPosition().toPoint());
            return true;
        }
        if (press->button() == Qt::LeftButton) {
            if (field == Input_EditField) {
                Input_EditField_MouseDown();
                // The field must not see this press: its own handling would set the cursor and
                // drop the selection just made.
                return true;
            }
            if (field == Output_EditField || watched == Output_GroupBox) {
                Output_EditField_MouseDown();
                return true;
            }
        }
    }
    // Not swallowed: the field still needs the event for its own focus handling, so control runs
    // on to the base class.
    if (watched == Color_Change_EditField && event->type() == QEvent::FocusOut)
        Color_Change_EditField_LostFocus();
    return QWidget::eventFilter(watched, event);
}
