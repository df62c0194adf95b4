#include "ribbon/RibbonHelpWindow.h"

#include "ribbon/CommandBand.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace {

constexpr int kTooltipWidth = 260;
constexpr int kTooltipMilliseconds = 5000;

QPointer<RibbonHelpWindow>& sharedWindow()
{
    static QPointer<RibbonHelpWindow> window;
    return window;
}

QFont boldFont(QFont font)
{
    font.setBold(true);
    return font;
}

} // namespace

RibbonHelpWindow::RibbonHelpWindow()
    : QWidget(nullptr,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowStaysOnTopHint),
      mTimer(new QTimer(this))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    mTimer->setSingleShot(true);
    connect(mTimer, &QTimer::timeout, this, &RibbonHelpWindow::CloseWindow);
}

RibbonHelpWindow::~RibbonHelpWindow() = default;

RibbonHelpWindow* RibbonHelpWindow::Shared()
{
    QPointer<RibbonHelpWindow>& window = sharedWindow();
    if (!window)
        window = new RibbonHelpWindow();
    return window;
}

RibbonHelpWindow* RibbonHelpWindow::ExistingShared()
{
    return sharedWindow();
}

int RibbonHelpWindow::textTop() const
{
    return QFontMetrics(boldFont(font())).height() + 8;
}

void RibbonHelpWindow::ShowTooltip(int x, int y, const QString& title, const QString& text,
                                   const Picture& picture)
{
    mTooltipMode = true;
    mTitle = title;
    mText = text;
    mPicture = picture;
    const QFontMetrics metrics(font());
    const int h0 = metrics.height() + 11 + QFontInfo(font()).pixelSize();
    const int textWidth = picture.isNull() ? kTooltipWidth - 14 : kTooltipWidth - picture.width() - 21;
    const int wrapped =
        metrics.boundingRect(QRect(0, 0, std::max(1, textWidth), 100000), Qt::TextWordWrap, text).height();
    const int height = h0 + (picture.isNull() ? wrapped : std::max(picture.height(), wrapped));
    QScreen* screen = QGuiApplication::screenAt(QPoint(x, y));
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect room = screen->availableGeometry();
        if (x + kTooltipWidth > room.right() + 1 - 4)
            x = room.right() + 1 - 4 - kTooltipWidth;
    }
    setGeometry(x, y, kTooltipWidth, height);
    show();
    update();
    mTimer->start(kTooltipMilliseconds);
}

void RibbonHelpWindow::ShowMenu(int, int, CommandBand*, const std::shared_ptr<RibbonMenu>&)
{
    // The application menu is shown by the menu's own pop-up; until then nothing opens.
    mTooltipMode = false;
}

void RibbonHelpWindow::ShowSection(int, int, CommandBand* band, const std::shared_ptr<RibbonSection>&)
{
    // The section pop-up closes at once: the band takes the mouse again.
    mTooltipMode = false;
    if (band)
        band->Freeze = false;
}

void RibbonHelpWindow::CloseWindow()
{
    mTimer->stop();
    close();
}

void RibbonHelpWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0xFF, 0xFF, 0xE8));
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (!mTooltipMode)
        return;
    p.setPen(Qt::black);
    p.setFont(boldFont(font()));
    p.drawText(QRect(7, 4, width() - 14, textTop()), Qt::AlignLeft | Qt::AlignTop, mTitle);
    p.setFont(font());
    int left = 7;
    if (!mPicture.isNull()) {
        p.drawImage(7, textTop(), mPicture.image());
        left += mPicture.width() + 7;
    }
    p.drawText(QRect(left, textTop(), width() - left - 7, height() - textTop()), Qt::TextWordWrap, mText);
}
