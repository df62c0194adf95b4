/*
 * Checks a clickable text label by sending it synthetic mouse, enter and leave events. One test
 * clicks labels holding different addresses and compares what the label reports through its
 * callback with what reaches a scripted host. The other follows font, colour and cursor as the
 * pointer comes and goes.
 */
#include "ControlsTestSupport.h"

#include "controls/URLStaticText.h"
#include "support/ScriptedHost.h"

#include <QEnterEvent>

#include <gtest/gtest.h>

using namespace ControlsTest;

namespace {

// A label whose subclass supplies the address, as the windows' labels do.
class AddressLabel : public URLStaticText
{
public:
    explicit AddressLabel(const QString& address) { URL = address; }
};

void enter(QWidget& w)
{
    // Local and window positions can both be (2, 2) because the labels here have no parent.
    QEnterEvent event(QPointF(2, 2), QPointF(2, 2), w.mapToGlobal(QPointF(2, 2)));
    // Delivery is synchronous, so expectations can follow at once and the event can live on the
    // stack.
    QApplication::sendEvent(&w, &event);
}

void leave(QWidget& w)
{
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(&w, &event);
}

} // namespace

TEST(URLStaticTextTest, ClicksOpenOnlySafeAddresses)
{
    ScriptedHost host;
    ScopedHost scope(host);
    const struct
    {
        const char* address;
        bool opened;
    } cases[] = {{"https://example.org/Page", true},
                 {"mailto:someone@example.org", true},
                 {"", false},
                 {"file:///etc/passwd", false},
                 {"javascript:alert(1)", false}};
    for (const auto& c : cases) {
        AddressLabel label(QString::fromLatin1(c.address));
        label.setText("link");
        label.resize(60, 20);
        QList<bool> actions;
        // Collecting the values in a list also proves the callback runs exactly once per click: a
        // refused address must give {false}, not an empty list.
        label.Action = [&](bool opened) { actions << opened; };
        // Released outside the label: still a click.
        sendMouse(label, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
        sendMouse(label, QEvent::MouseButtonRelease, QPoint(500, 500), Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(actions, QList<bool>({c.opened})) << c.address;
    }
    // One host serves all five cases, so only the https and mailto clicks may add up here; the
    // assertion also guards the indexing below.
    ASSERT_EQ(host.openedUrls.size(), 2);
    EXPECT_EQ(host.openedUrls[0].toString(), QStringLiteral("https://example.org/Page"));
}

TEST(URLStaticTextTest, LooksLikeALinkUnderTheMouse)
{
    AddressLabel label(QStringLiteral("https://example.org"));
    label.setText("link");
    QPalette own = label.palette();
    own.setColor(QPalette::WindowText, QColor(0x33, 0x33, 0x33));
    label.setPalette(own);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0x33, 0x33, 0x33));
    EXPECT_EQ(label.textFormat(), Qt::PlainText);

    enter(label);
    EXPECT_TRUE(label.font().underline());
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0x00, 0x00, 0xFF));
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);

    leave(label);
    EXPECT_FALSE(label.font().underline());
    // Leaving does not bring back the 0x333333 set above: the label settles on a link colour of
    // its own.
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0x60, 0x8E, 0xF8));
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
}
