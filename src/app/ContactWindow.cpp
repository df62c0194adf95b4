#include "app/ContactWindow.h"

#include "app/GrowingLayout.h"
#include "language/Language.h"
#include "platform/Graphics.h"
#include "platform/Host.h"
#include "skin/LinkOpening.h"
#include "skin/Module1.h"

#include <QLabel>
#include <QPushButton>
#include <QUrl>

#include <algorithm>
#include <cmath>

ContactWindow::ContactWindow(QWidget* parent) : QDialog(parent)
{
    Layout();
    CreateControls();
    Event_Open();
}

void ContactWindow::ShowWindow()
{
    ContactWindow window;
    Host::instance().runModal(window);
}

QByteArray ContactWindow::MailtoAddress()
{
    return QByteArrayLiteral("mailto:") + QByteArray(Language::ContactEmail) +
           QByteArrayLiteral("?subject=Vexlor%20Tool&body=%0A");
}

void ContactWindow::Layout()
{
    setObjectName(QStringLiteral("ContactWindow"));
    setWindowTitle(QStringLiteral("Contact Me"));
    setModal(true);
    // A movable modal window without close, minimise or maximise buttons: the "Close"
    // button is the way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(300, 300);
}

void ContactWindow::CreateControls()
{
    _CreateControls0();
}

void ContactWindow::_CreateControls0()
{
    mText = new QLabel(this);
    mText->setObjectName(QStringLiteral("StaticText1"));
    mText->setGeometry(20, 14, 260, 234);
    mText->setWordWrap(true);
    mText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Message 40 may come from a translator's file: it is shown as text, never as markup.
    mText->setTextFormat(Qt::PlainText);
    // The text takes the window's palette, like the background behind it.

    mSend = new QPushButton(QStringLiteral("Send Email"), this);
    mSend->setObjectName(QStringLiteral("Send_email_button"));
    mSend->setGeometry(20, 260, 89, 22);
    mSend->setAutoDefault(false);
    connect(mSend, &QPushButton::clicked, this, [this] { Send_email_button_Action(); });

    mClose = new QPushButton(QStringLiteral("Close"), this);
    mClose->setObjectName(QStringLiteral("Close_Button"));
    mClose->setGeometry(200, 260, 80, 22);
    mClose->setAutoDefault(false);
    connect(mClose, &QPushButton::clicked, this, [this] { Close_Button_Action(); });

    setTabOrder(mSend, mClose);

    StaticText1_Open();
    Send_email_button_Open();
    Close_Button_Open();
    fitToText();
}

namespace {

// The layout as drawn for the usual font: the window, the room of the message above the
// buttons, and the buttons' row.
constexpr int kContactWidth = 300;
constexpr int kContactHeight = 300;
constexpr int kMessageRoom = 234;
constexpr int kButtonTop = 260;
constexpr int kButtonHeight = 22;

} // namespace

void ContactWindow::fitToText()
{
    // At the usual font and a message that fits, the window keeps its drawn 300 x 300. A larger
    // font widens it with the font; a message taller than its room, in any font, pushes the
    // buttons down and makes the window taller by as much, as the once-only notice grows with
    // its message; the buttons stand as high and as wide as their captions need.
    const double scale = std::max(1.0, Graphics::systemFontScale());
    const int width = int(std::lround(kContactWidth * scale));
    if (scale > 1.0) {
        mText->resize(width - 40, mText->height());
        Module1::fixHeight(*mText);
        for (QPushButton* button : {mSend, mClose}) {
            button->setToolTip(QString());
            button->setStyleSheet(QString());
            button->resize(std::max(button->width(), button->sizeHint().width()), button->height());
        }
    }
    // The label's own measure, where it needs a pixel more than the scratch measure.
    mText->resize(mText->width(), std::max(mText->height(), mText->heightForWidth(mText->width())));
    const int top = kButtonTop + GrowingLayout::TextGrowth(mText->height(), kMessageRoom);
    const GrowingLayout::Drawn send{mSend, QSize(mSend->width(), kButtonHeight)};
    const GrowingLayout::Drawn close{mClose, QSize(mClose->width(), kButtonHeight)};
    const int height = kButtonHeight + GrowingLayout::RowGrowth({send, close});
    // Two long captions at their widest do not fit side by side in 300: the window widens.
    const int windowWidth = std::max(width, mSend->width() + mClose->width() + 52);
    mSend->setGeometry(20, top, mSend->width(), height);
    mClose->setGeometry(windowWidth - 20 - mClose->width(), top, mClose->width(), height);
    setFixedSize(windowWidth, top + height + (kContactHeight - kButtonTop - kButtonHeight));
}

void ContactWindow::StaticText1_Open()
{
    QString text = Language::Message(40);
    const QString placeholder = QStringLiteral("%SendEmail");
    const qsizetype at = text.indexOf(placeholder, 0, Qt::CaseInsensitive);
    if (at >= 0)
        text.replace(at, placeholder.size(), Language::Lng(QStringLiteral("SendEmail")));
    mText->setText(text);
    Module1::fixHeight(*mText);
}

void ContactWindow::Send_email_button_Open()
{
    mSend->setText(Language::Lng(QStringLiteral("SendEmail")));
    Module1::fixWidth(*mSend, 170, 85, false);
    // A caption cut at the widest button reads from its start.
    if (!mSend->toolTip().isEmpty())
        mSend->setStyleSheet(QStringLiteral("text-align: left; padding-left: 6px;"));
}

void ContactWindow::Close_Button_Open()
{
    mClose->setText(Language::Lng(QStringLiteral("Close")));
    Module1::fixWidth(*mClose, 150, 80, true);
}

void ContactWindow::Event_Open()
{
    setWindowTitle(Language::Lng(QStringLiteral("Contact Me")));
}

void ContactWindow::Send_email_button_Action()
{
    LinkOpening::open(QUrl::fromEncoded(MailtoAddress(), QUrl::StrictMode), this);
}

void ContactWindow::Close_Button_Action()
{
    accept();
}
