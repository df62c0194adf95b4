#include "tools/CloneElementsWindow.h"

#include "controls/ColorPick.h"
#include "editor/CodeEditField.h"
#include "main_window/MainWindow.h"
#include "platform/Host.h"
#include "platform/Strings.h"
#include "skin/Module1.h"
#include "skintext/CloneTransform.h"
#include "tools/ToolWindowPlace.h"

#include <QCheckBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace {

QPointer<CloneElementsWindow> sSharedClone;
constexpr int L = ControlAnchors::Left;
constexpr int T = ControlAnchors::Top;
constexpr int R = ControlAnchors::Right;
constexpr int B = ControlAnchors::Bottom;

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
        QWidget* owner = MainWindow::existing();
        sSharedClone = new CloneElementsWindow(owner);
        if (MainWindow* main = MainWindow::existing())
            ToolWindowPlace::overArea(*sSharedClone, main->Skin_EditField());
    }
    return sSharedClone;
}

CloneElementsWindow* CloneElementsWindow::Existing()
{
    return sSharedClone;
}

CloneElementsWindow::CloneElementsWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), mAnchors(QSize(484, 433))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Clone Elements"));
    setMinimumSize(64, 64);
    resize(484, 433);

    Input_GroupBox = new QGroupBox(QStringLiteral("Input XML"), this);
    Output_GroupBox = new QGroupBox(QStringLiteral("Output XML"), this);
    Input_EditField = new QPlainTextEdit(this);
    Output_EditField = new QPlainTextEdit(this);
    Output_EditField->setReadOnly(true);
    for (QPlainTextEdit* field : {Input_EditField, Output_EditField}) {
        field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        field->setContextMenuPolicy(Qt::NoContextMenu);
        field->viewport()->installEventFilter(this);
    }
    Output_GroupBox->installEventFilter(this);
    Output_GroupBox->setCursor(Qt::OpenHandCursor);

    Translation_RadioButton = new QRadioButton(QStringLiteral("Translation"), this);
    Translation_RadioButton->setToolTip(QStringLiteral("Translate code with X and Y values"));
    Translation_RadioButton->setChecked(true);
    StaticText1 = new QLabel(QStringLiteral("X"), this);
    X_Trans_EditField = new QLineEdit(this);
    X_Trans_EditField->setToolTip(
        QStringLiteral("Value of translation on X axis. Leave blank or 0 for no translation"));
    StaticText2 = new QLabel(QStringLiteral("Y"), this);
    Y_Trans_EditField = new QLineEdit(this);
    Y_Trans_EditField->setToolTip(
        QStringLiteral("Value of translation on Y axis. Leave blank or 0 for no translation"));
    Mirror_RadioButton = new QRadioButton(QStringLiteral("Mirror"), this);
    Mirror_RadioButton->setToolTip(QStringLiteral("Mirror the code using the Skin Width. This function needs "
                                                  "to read the element width and X position"));
    StaticText3 = new QLabel(QStringLiteral("Skin Width"), this);
    Skin_Width_EditField = new QLineEdit(this);
    Skin_Width_EditField->setInputMask(QStringLiteral("0000"));
    Change_Chan = new QCheckBox(QStringLiteral("Change Chan number"), this);
    Change_Chan->setToolTip(QStringLiteral("If activated, the Channel number will be changed automatically"));
    ChangeChanField = new QLineEdit(this);
    Color_Change_CheckBox = new QCheckBox(QStringLiteral("Change color to"), this);
    Color_Change_EditField = new QLineEdit(this);
    Color_Change_EditField->setMaxLength(7);
    Color_Change_EditField->installEventFilter(this);
    Color_Change_Canvas = new ColorPick(this);
    Color_Change_Canvas->setToolTip(QStringLiteral("Pick a color"));
    Color_Change_Canvas->Couleur = Change_Color;
    Job_Button1 = new QPushButton(QStringLiteral("Do the Job"), this);
    Job_Button1->setAutoDefault(false);
    for (QLabel* label : {StaticText1, StaticText2, StaticText3})
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (QLineEdit* field :
         {X_Trans_EditField, Y_Trans_EditField, Skin_Width_EditField, Color_Change_EditField})
        field->setAlignment(Qt::AlignCenter);

    mAnchors.add(Input_GroupBox, QRect(11, 14, 453, 147), L | T | R);
    mAnchors.add(Input_EditField, QRect(22, 36, 431, 113), L | T | R | B);
    mAnchors.add(Output_GroupBox, QRect(11, 161, 453, 146), L | T | R);
    mAnchors.add(Output_EditField, QRect(22, 183, 431, 112), L | T | R | B);
    mAnchors.add(Translation_RadioButton, QRect(11, 319, 120, 20), L | T);
    mAnchors.add(StaticText1, QRect(152, 319, 27, 20), L | T);
    mAnchors.add(X_Trans_EditField, QRect(183, 318, 80, 22), L | T);
    mAnchors.add(StaticText2, QRect(281, 319, 18, 20), L | T);
    mAnchors.add(Y_Trans_EditField, QRect(303, 318, 80, 22), L | T);
    mAnchors.add(Mirror_RadioButton, QRect(11, 345, 86, 20), L | T);
    mAnchors.add(StaticText3, QRect(99, 345, 80, 20), L | T);
    mAnchors.add(Skin_Width_EditField, QRect(183, 344, 80, 22), L | T);
    mAnchors.add(Change_Chan, QRect(11, 368, 168, 20), L | T);
    mAnchors.add(ChangeChanField, QRect(183, 368, 80, 22), L | T);
    mAnchors.add(Color_Change_CheckBox, QRect(11, 393, 160, 20), L | T);
    mAnchors.add(Color_Change_EditField, QRect(183, 391, 80, 22), L | T);
    mAnchors.add(Color_Change_Canvas, QRect(267, 391, 22, 22), L | T);
    mAnchors.add(Job_Button1, QRect(384, 391, 80, 22), T | R);
    // The text areas lie over their boxes.
    Input_EditField->raise();
    Output_EditField->raise();

    StaticText3->setEnabled(false);
    Skin_Width_EditField->setEnabled(false);
    ChangeChanField->setEnabled(false);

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

    // Opening: the button fits its caption, growing to the left; the input takes the editor's
    // selection when it is longer than two characters.
    Module1::fixWidth(*Job_Button1, 0, 80, true);
    if (MainWindow* main = MainWindow::existing()) {
        const QString selected = main->Skin_EditField()->SelText();
        if (selected.size() > 2)
            Input_EditField->setPlainText(selected);
    }
}

CloneElementsWindow::~CloneElementsWindow() = default;

void CloneElementsWindow::Job_Button1_Action()
{
    if (Translation_RadioButton->isChecked()) {
        if (Strings::Val(X_Trans_EditField->text()) != 0 || Strings::Val(Y_Trans_EditField->text()) != 0)
            Part_XML_Job();
        else
            message(QStringLiteral(
                "No translation is defined. Change the Value for X or Y before clicking again."));
        return;
    }
    if (Strings::Val(Skin_Width_EditField->text()) != 0)
        Part_XML_Job();
    else
        message(QStringLiteral("You need to define the skin width to perform a mirror."));
}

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
    Output_EditField->clear();
    const CloneTransform::Result result = CloneTransform::Apply(Input_EditField->toPlainText(), options);
    Str_Line = result.workingLines;
    if (!result.error.isEmpty()) {
        message(result.error);
        return;
    }
    Output_EditField->setPlainText(CloneTransform::Output(result));
}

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

void CloneElementsWindow::Color_Change_Canvas_ColorChanged()
{
    Change_Color = Color_Change_Canvas->Couleur;
    // Six hexadecimal digits without the "#".
    Color_Change_EditField->setText(Module1::Color_to_HTML(Change_Color).mid(1));
    Color_Change_Canvas->update();
}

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
    Host::instance().setClipboardText(Output_EditField->toPlainText());
}

void CloneElementsWindow::Input_EditField_MouseDown()
{
    Input_EditField->selectAll();
}

void CloneElementsWindow::Event_Resized()
{
    // The height above the options is shared by the two boxes.
    const int inputHeight =
        int(std::floor((Translation_RadioButton->y() - Input_GroupBox->y() - 6) / 2.0 - 12));
    Input_GroupBox->resize(Input_GroupBox->width(), inputHeight);
    Output_GroupBox->move(Output_GroupBox->x(), Input_GroupBox->y() + inputHeight + 12);
    Output_GroupBox->resize(Output_GroupBox->width(), inputHeight);
}

void CloneElementsWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    mAnchors.containerResized(size());
    Event_Resized();
}

void CloneElementsWindow::showEmptyMenu(QPlainTextEdit* field, const QPoint& globalPos)
{
    MenuEntry empty;
    empty.text = QStringLiteral("Empty this field");
    const QString chosen = Host::instance().popupMenu({empty}, globalPos);
    if (chosen.contains(QLatin1String("empty"), Qt::CaseInsensitive))
        field->clear();
}

void CloneElementsWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape closes the window as its close box does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool CloneElementsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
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
                return true;
            }
            if (field == Output_EditField || watched == Output_GroupBox) {
                Output_EditField_MouseDown();
                return true;
            }
        }
    }
    if (watched == Color_Change_EditField && event->type() == QEvent::FocusOut)
        Color_Change_EditField_LostFocus();
    return QWidget::eventFilter(watched, event);
}
