#include "app/ContactWindow.h"

#include "language/Language.h"
#include "platform/Graphics.h"
#include "platform/Host.h"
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
    fitToFont();
}

void ContactWindow::fitToFont()
{
    // At the usual font the window keeps its drawn 300 x 300; a larger one widens it with the
    // font, the text takes the lines it needs and the buttons stand below it as high and as
    // wide as their captions need.
    const double scale = Graphics::systemFontScale();
    if (scale <= 1.0)
        return;
    const int width = int(std::lround(300 * scale));
    mText->setGeometry(20, 14, width - 40, mText->heightForWidth(width - 40));
    const int top = mText->geometry().bottom() + 13;
    const int height = std::max(22, std::max(mSend->sizeHint().height(), mClose->sizeHint().height()));
    for (QPushButton* button : {mSend, mClose}) {
        button->setToolTip(QString());
        button->setStyleSheet(QString());
    }
    const int send = std::max(mSend->width(), mSend->sizeHint().width());
    const int close = std::max(mClose->width(), mClose->sizeHint().width());
    mSend->setGeometry(20, top, send, height);
    mClose->setGeometry(width - 20 - close, top, close, height);
    setFixedSize(std::max(width, send + close + 52), top + height + 18);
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
    if (Host::instance().openUrl(QUrl::fromEncoded(MailtoAddress(), QUrl::StrictMode)))
        return;
    // Without a mail program nothing would show that the click was taken: the address is
    // given to write to by other means.
    MessageRequest request;
    request.icon = MessageRequest::Icon::Caution;
    request.message = Language::Lng(QStringLiteral("NoMailProgram"))
                          .replace(QStringLiteral("%address"), QString::fromLatin1(Language::ContactEmail));
    request.parent = this;
    Host::instance().message(request);
}

void ContactWindow::Close_Button_Action()
{
    accept();
}
