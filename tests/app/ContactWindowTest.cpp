/*
 * Opens the contact window against a host that records opened addresses and messages and plays
 * back queued answers, then checks the mail address, the message text and the layout. The window
 * takes its captions and message from static language state, so a test that changes a caption or
 * Language::Messages[40] does it before constructing the window. The fixture loads that state
 * before a test and drops the table afterwards. Layout checks read the geometry straight after
 * construction, without showing the window.
 */
#include "AppTestSupport.h"

#include "app/ContactWindow.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

class ContactFixture : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        Language::ReadLanguage();
    }
    void TearDown() override
    {
        // LangList is static, so captions put in by translate would otherwise outlive the test.
        Language::LangList.reset();
        AppFixture::TearDown();
    }

    // Affects windows constructed afterwards. The table is created first if there is none, since
    // inserting through an empty LangList would be undefined. The caption loop relies on a later
    // insert replacing the earlier text of the same key.
    static void translate(const QString& key, const QString& text)
    {
        if (!Language::LangList)
            Language::LangList = LangDictionary();
        Language::LangList->insert(key, text);
    }
};

} // namespace

TEST_F(ContactFixture, SendEmailOpensTheMakersAddressByteForByte)
{
    ContactWindow window;
    window.Send_email_button()->click();
    ASSERT_EQ(host.openedUrls.size(), 1);
    // Comparing the encoded form keeps the escapes visible: %20 is the space in the subject and
    // %0A a body of one line feed. A decoded comparison could hide a change in either.
    EXPECT_EQ(host.openedUrls.first().toEncoded(),
              QByteArray("mailto:contact@quorim.example?subject=Vexlor%20Tool&body=%0A"));
    EXPECT_EQ(ContactWindow::MailtoAddress(),
              QByteArray("mailto:contact@quorim.example?subject=Vexlor%20Tool&body=%0A"));
    // The window stays open for a second try.
    EXPECT_EQ(window.result(), 0);
}

// Without a mail program the click would show nothing: the user is told, with the address.
TEST_F(ContactFixture, SendEmailSaysWhenNoMailProgramOpensTheAddress)
{
    ContactWindow window;
    // The host now refuses to open addresses. The answer has to be queued before the click,
    // because the message appears while click() is still running.
    host.urlsOpen = false;
    host.queueMessage(MessageAnswer::Action);
    window.Send_email_button()->click();
    EXPECT_TRUE(host.openedUrls.isEmpty());
    ASSERT_EQ(host.messages.size(), 1);
    const QString message = host.messages.first().message;
    EXPECT_TRUE(message.startsWith(QLatin1String("No mail program could be found"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QLatin1String(Language::ContactEmail)));
    EXPECT_FALSE(message.contains(QLatin1String("%address")));
    EXPECT_EQ(window.result(), 0);
}

TEST_F(ContactFixture, MessageNamesTheButtonWithItsOwnCaption)
{
    ContactWindow window;
    const QString text = window.StaticText1()->text();
    EXPECT_TRUE(text.contains(QLatin1String("click on \"Send Email\" to contact me")));
    // Ignoring case also catches a placeholder that was left in because its spelling differs in
    // capitals.
    EXPECT_FALSE(text.contains(QLatin1String("%SendEmail"), Qt::CaseInsensitive));
    EXPECT_TRUE(text.contains(QLatin1String(Language::ContactEmail)));
    EXPECT_EQ(window.Send_email_button()->text(), QStringLiteral("Send Email"));
    EXPECT_EQ(window.Close_Button()->text(), QStringLiteral("Close"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Contact Me"));
    // Plain text keeps QLabel from reading markup into a translated message, which its default
    // format would try to detect.
    EXPECT_EQ(window.StaticText1()->textFormat(), Qt::PlainText);
    EXPECT_EQ(window.size(), QSize(300, 300));
    EXPECT_FALSE(window.Send_email_button()->isDefault());
    EXPECT_FALSE(window.Close_Button()->isDefault());
}

TEST_F(ContactFixture, ButtonsFitTheirCaptionsWithinTheirLimits)
{
    // One-letter captions aim at the lower width limits, the long French pair at the upper ones,
    // and the last pair lies between. The accents are why the texts go through fromUtf8.
    struct Case
    {
        const char* send;
        const char* close;
    } cases[] = {
        {"E", "X"},
        {"Envoyer un courrier électronique à l'auteur de ce programme",
         "Fermer cette fenêtre sans rien envoyer du tout"},
        {"Mail", "Schließen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.send);
        translate(QStringLiteral("SendEmail"), QString::fromUtf8(c.send));
        translate(QStringLiteral("Close"), QString::fromUtf8(c.close));
        ContactWindow window;
        QPushButton* send = window.Send_email_button();
        QPushButton* close = window.Close_Button();
        EXPECT_GE(send->width(), 85);
        EXPECT_LE(send->width(), 170);
        EXPECT_EQ(send->x(), 20);
        EXPECT_GE(close->width(), 80);
        EXPECT_LE(close->width(), 150);
        EXPECT_EQ(close->x() + close->width(), window.width() - 20);
        // A cut caption is readable in full as the help tag.
        if (send->width() == 170) {
            EXPECT_EQ(send->toolTip(), send->text());
        }
        // The window keeps its width of 300 unless the two buttons at their widest would meet:
        // then it widens, keeping them apart.
        EXPECT_LT(send->x() + send->width(), close->x());
        // 52 is the margin of 20 on both sides plus a gap of 12 between the buttons. At their
        // widest they need 170 + 150 + 52 = 372; at their narrowest 85 + 80 + 52 = 217, so 300
        // stands.
        EXPECT_EQ(window.width(), std::max(300, send->width() + close->width() + 52));
        // The message names the button: a long caption may make it taller than its room.
        const QLabel& message = *window.StaticText1();
        // The buttons sit at 260 until the label's bottom edge plus 12 passes that. The window
        // ends 40 below their top, which gives the usual height of 300.
        EXPECT_EQ(send->y(), std::max(260, message.y() + message.height() + 12));
        EXPECT_EQ(window.height(), send->y() + 40);
    }
}

// A message longer than its room, in any font, pushes the buttons down and makes the window
// taller by as much: every line stays above the buttons.
TEST_F(ContactFixture, ALongMessageMakesTheWindowTaller)
{
    for (const int lines : {3, 40}) {
        SCOPED_TRACE(lines);
        QStringList text;
        for (int i = 0; i < lines; ++i)
            text << QStringLiteral("Line %1 of the message").arg(i + 1);
        // Entry 40 is the text this window shows. It has to be set before the constructor measures
        // it.
        Language::Messages[40] = text.join(QLatin1Char('\n'));
        ContactWindow window;
        QLabel& message = *window.StaticText1();
        const int needed = message.heightForWidth(message.width());
        EXPECT_GE(message.height(), needed);
        EXPECT_EQ(window.width(), 300);
        // Up to a label height of 234 the window stays 300 high; beyond that it grows pixel for
        // pixel, so a label of 500 gives 566.
        EXPECT_EQ(window.height(), std::max(300, 300 + message.height() - 234));
        for (QPushButton* button : {window.Send_email_button(), window.Close_Button()}) {
            EXPECT_GE(button->y(), message.y() + message.height() + 12) << button->text().toStdString();
            EXPECT_EQ(button->y() + button->height(), window.height() - 18);
        }
    }
    // Messages is static too, and TearDown resets just LangList, so the text is cleared here.
    // Failed EXPECT checks do not leave the test early, so this line is still reached.
    Language::Messages[40].clear();
}

TEST_F(ContactFixture, AMessageWithoutThePlaceholderIsShownUnchanged)
{
    Language::Messages[40] = QStringLiteral("Écrivez-moi à contact@quorim.example");
    ContactWindow window;
    EXPECT_EQ(window.StaticText1()->text(), Language::Messages[40]);
    Language::Messages[40].clear();
}

TEST_F(ContactFixture, CloseEndsTheModalWindow)
{
    bool ran = false;
    // The queued function takes the place of the dialog's modal loop, and its return value becomes
    // the result. The ran flag shows that it was called; without it, a window that never went
    // modal would skip the checks inside unnoticed.
    host.queueModal([&](QDialog& dialog) {
        ran = true;
        auto* window = dynamic_cast<ContactWindow*>(&dialog);
        EXPECT_NE(window, nullptr);
        if (window)
            window->Close_Button()->click();
        return dialog.result();
    });
    ContactWindow::ShowWindow();
    EXPECT_TRUE(ran);
}
