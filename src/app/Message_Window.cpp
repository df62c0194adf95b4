#include "app/Message_Window.h"

#include "app/GrowingLayout.h"
#include "language/Language.h"
#include "platform/Graphics.h"
#include "platform/Host.h"
#include "platform/WindowFrame.h"
#include "settings/INI_Read_Write.h"
#include "skin/SkinServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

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
        painter.drawText(mWindow->MessageRect().adjusted(0, 0, 0, 10000),
                         Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, mWindow->Message);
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
    setWindowFlags(WindowFrame::dialogFlags());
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

namespace {

// The box and the button as the usual layout draws them.
GrowingLayout::Drawn drawnBox(const QWidget& box)
{
    return {&box, QSize(245, 20)};
}

GrowingLayout::Drawn drawnButton(const QWidget& button)
{
    return {&button, QSize(80, 22)};
}

// How much taller than usual the row of the box and the button is.
int noticeRowGrowth(const QWidget& box, const QWidget& button)
{
    return GrowingLayout::RowGrowth({drawnBox(box), drawnButton(button)});
}

} // namespace

void Message_Window::LayoutControls()
{
    // The canvas follows all four edges; the box and the button keep their distance from the
    // bottom edge, the button from the right edge.
    const QSize box = GrowingLayout::SizeFor(drawnBox(*mCheckBox));
    const QSize button = GrowingLayout::SizeFor(drawnButton(*mButton));
    const int rowTop = height() - BaseHeight + 90 - noticeRowGrowth(*mCheckBox, *mButton);
    mCanvas->setGeometry(20, 14, width() - 40, std::max(0, rowTop - 37));
    mCheckBox->setGeometry(20, rowTop, box.width(), box.height());
    mButton->setGeometry(width() - 20 - button.width(), rowTop, button.width(), button.height());
}

void Message_Window::RunOnce_CheckBox_Open()
{
    mCheckBox->setText(Language::Message(20));
}

void Message_Window::PushButton1_Action()
{
    accept();
}

int Message_Window::WrapWidth() const
{
    return std::max(TextWidth, Graphics::systemScaled(TextWidth));
}

int Message_Window::FirstBaseline() const
{
    // The usual font's line starts a pixel above the canvas, where its ascent holds no ink; a
    // taller font's first line starts there too.
    return std::max(kFirstBaseline, QFontMetrics(mCanvas->font()).ascent() - 1);
}

QRect Message_Window::MessageRect() const
{
    const QFontMetrics metrics(mCanvas->font());
    return QRect(kTextLeft, FirstBaseline() - metrics.ascent(), WrapWidth(), MessageHeight(Message));
}

int Message_Window::MessageHeight(const QString& message) const
{
    const QFontMetrics metrics(mCanvas->font());
    return metrics.boundingRect(QRect(0, 0, WrapWidth(), 100000), Qt::TextWordWrap | Qt::AlignLeft, message)
        .height();
}

int Message_Window::HeightFor(const QString& message) const
{
    const int h = MessageHeight(message);
    const int growth = GrowingLayout::TextGrowth(h, kTallestFittingText);
    // The canvas must hold the text from where its first line starts.
    const int top = FirstBaseline() - QFontMetrics(mCanvas->font()).ascent();
    const int more = std::max(0, top + h - (kMessageCanvasHeight + growth));
    return BaseHeight + growth + more + noticeRowGrowth(*mCheckBox, *mButton);
}

int Message_Window::WidthFor() const
{
    // Beside the text: the canvas's 20 pixels each side and 42 right of the text.
    const int text = 20 + kTextLeft + WrapWidth() + 42 + 20;
    const int row = 20 + GrowingLayout::SizeFor(drawnBox(*mCheckBox)).width() + 7 +
                    GrowingLayout::SizeFor(drawnButton(*mButton)).width() + 20;
    return std::max({kWidth, text, row});
}

void Message_Window::Disp(const QString& message, int number, int mode, QWidget* parent)
{
    Q_UNUSED(parent);
    Message = message;
    Number = number;
    Mode = mode;
    setFixedSize(WidthFor(), HeightFor(message));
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
