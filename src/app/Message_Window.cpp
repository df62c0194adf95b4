#include "app/Message_Window.h"

#include "language/Language.h"
#include "platform/Host.h"
#include "settings/INI_Read_Write.h"
#include "skin/SkinServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

namespace {

constexpr int kWidth = 372;
constexpr int kTextLeft = 50;
constexpr int kFirstBaseline = 10;
constexpr int kIconSize = 32;
// The canvas's height and the wrapped text's height at which the window starts to grow.
constexpr int kMessageCanvasHeight = 53;
constexpr int kTallestFittingText = 54;

class NoticeCanvas : public QWidget
{
public:
    explicit NoticeCanvas(Message_Window* window) : QWidget(window), mWindow(window)
    {
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        QStyle::StandardPixmap which;
        switch (mWindow->Mode) {
        case 0:
            which = QStyle::SP_MessageBoxInformation;
            break;
        case 1:
            which = QStyle::SP_MessageBoxWarning;
            break;
        case 2:
            which = QStyle::SP_MessageBoxCritical;
            break;
        default:
            which = QStyle::SP_CustomBase;
            break;
        }
        if (which != QStyle::SP_CustomBase)
            painter.drawPixmap(0, 0, style()->standardIcon(which).pixmap(kIconSize, kIconSize));
        painter.setPen(Qt::black);
        painter.setFont(font());
        const QFontMetrics metrics(font());
        // The first line's baseline sits at kFirstBaseline.
        const QRect box(kTextLeft, kFirstBaseline - metrics.ascent(), Message_Window::TextWidth, 10000);
        painter.drawText(box, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, mWindow->Message);
    }

private:
    Message_Window* mWindow;
};

} // namespace

Message_Window::Message_Window(QWidget* parent) : QDialog(parent)
{
    Layout();
    CreateControls();
}

void Message_Window::Layout()
{
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kWidth, BaseHeight);
}

void Message_Window::CreateControls()
{
    mCanvas = new NoticeCanvas(this);
    mCanvas->setObjectName(QStringLiteral("Message_Canvas"));
    mCheckBox = new QCheckBox(this);
    mCheckBox->setObjectName(QStringLiteral("RunOnce_CheckBox"));
    mButton = new QPushButton(QStringLiteral("OK"), this);
    mButton->setObjectName(QStringLiteral("PushButton1"));
    mButton->setDefault(true);
    mButton->setAutoDefault(true);
    connect(mButton, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    RunOnce_CheckBox_Open();
    LayoutControls();
}

void Message_Window::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    LayoutControls();
}

void Message_Window::LayoutControls()
{
    // The canvas follows all four edges; the box and the button keep their distance from the
    // bottom edge.
    const int growth = height() - BaseHeight;
    mCanvas->setGeometry(20, 14, 332, kMessageCanvasHeight + growth);
    mCheckBox->setGeometry(20, 90 + growth, 245, 20);
    mButton->setGeometry(272, 90 + growth, 80, 22);
}

void Message_Window::RunOnce_CheckBox_Open()
{
    mCheckBox->setText(Language::Message(20));
}

void Message_Window::PushButton1_Action()
{
    accept();
}

int Message_Window::MessageHeight(const QString& message) const
{
    const QFontMetrics metrics(mCanvas->font());
    return metrics.boundingRect(QRect(0, 0, TextWidth, 100000), Qt::TextWordWrap | Qt::AlignLeft, message)
        .height();
}

int Message_Window::HeightFor(const QString& message) const
{
    const int h = MessageHeight(message);
    return h > kTallestFittingText ? BaseHeight + (h - kTallestFittingText) : BaseHeight;
}

void Message_Window::Disp(const QString& message, int number, int mode, QWidget* parent)
{
    Q_UNUSED(parent);
    Message = message;
    Number = number;
    Mode = mode;
    setFixedSize(kWidth, HeightFor(message));
    // A hidden window gets its resize event only when shown; the controls follow at once.
    LayoutControls();
    setWindowTitle(Language::Lng(QStringLiteral("Information")));
    Host::instance().runModal(*this);
    Event_Close();
}

void Message_Window::Event_Close()
{
    if (mCheckBox->isChecked())
        INI_Read_Write::RunOnce.append(Number);
}

void Message_Window::Show(const QString& message, int number, int mode, QWidget* parent)
{
    Message_Window window;
    window.Disp(message, number, mode, parent);
}

void Message_Window::Install()
{
    SkinServices::ShowNotice = &Message_Window::Show;
}
