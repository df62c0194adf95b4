/*
 * Sends notices through Module1::ShowOnce into the real Message_Window and checks when they
 * appear, what a ticked box records and how the window grows. SetUp installs the window and
 * TearDown empties the ShowNotice hook. A test queues an answer before a call that should show a
 * notice; the queued function then acts on the window in place of the user.
 * INI_Read_Write::RunOnce is the shared list that decides what is shown and receives the dismissed
 * numbers.
 */
#include "AppTestSupport.h"

#include "app/Message_Window.h"
#include "skin/Module1.h"
#include "skin/SkinServices.h"
#include "support/ModalGuard.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class NoticeFixture : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        Language::SetMessages();
        Message_Window::Install();
    }

    void TearDown() override
    {
        // The hook is static and would otherwise stay in place for tests that never installed the
        // window.
        SkinServices::ShowNotice = nullptr;
        AppFixture::TearDown();
    }

    // Answers the next notice: ticks the box or not, then closes it the given way.
    void answerNotice(bool tick, bool closeBox)
    {
        // tick and closeBox are captured by value because the function runs after answerNotice has
        // returned. The cast assumes that the next modal dialog is a Message_Window.
        host.queueModal([tick, closeBox, this](QDialog& dialog) {
            auto& window = static_cast<Message_Window&>(dialog);
            seen << window.Message;
            heights << window.height();
            window.RunOnce_CheckBox()->setChecked(tick);
            if (closeBox) {
                // A real close through the window's close box, while the window runs modally.
                QTimer::singleShot(0, &window, [&window] { window.close(); });
                return window.exec();
            }
            // No event loop is running here, so the click sets the result and it can be read at
            // once.
            QTest::mouseClick(window.PushButton1(), Qt::LeftButton);
            return window.result();
        });
    }

    QStringList seen;
    QList<int> heights;
    // A notice run modally that its close does not end fails the test instead of holding it.
    ModalGuard guard;
};

} // namespace

TEST_F(NoticeFixture, NoticesAreGatedByTheDismissedList)
{
    // The first entry acts as a switch: with {1} even notice 9 is hidden. The entries after it are
    // dismissed numbers, so {2, 1} hides notice 1 but shows 4.
    struct Case
    {
        QList<int> runOnce;
        int number;
        bool shown;
    } cases[] = {
        {{0}, 1, true},  {{0, 4}, 1, true}, {{0, 4, 1}, 1, false}, {{1}, 1, false},
        {{1}, 9, false}, {{2, 1}, 4, true}, {{2, 1}, 1, false},    {{0, 0}, 0, false},
    };
    for (const Case& c : cases) {
        INI_Read_Write::RunOnce = c.runOnce;
        if (c.shown)
            answerNotice(false, false);
        EXPECT_EQ(Module1::ShowOnce(QStringLiteral("Hello"), c.number, 0, nullptr), c.shown)
            << "number " << c.number << " list " << c.runOnce.size();
        EXPECT_EQ(INI_Read_Write::RunOnce, c.runOnce);
    }
    // Proves that the cases marked as shown really used up their queued answers.
    EXPECT_TRUE(host.allAnswersUsed());
}

TEST_F(NoticeFixture, TheTickedBoxIsRecordedWhicheverWayTheWindowCloses)
{
    struct Case
    {
        bool tick;
        bool closeBox;
        QList<int> after;
    } cases[] = {
        {true, false, {0, 1}},
        {true, true, {0, 1}},
        {false, false, {0}},
        {false, true, {0}},
    };
    for (const Case& c : cases) {
        // Reset in each round, since a 1 recorded by an earlier case would keep the notice from
        // appearing.
        INI_Read_Write::RunOnce = {0};
        answerNotice(c.tick, c.closeBox);
        EXPECT_TRUE(Module1::ShowOnce(QStringLiteral("Welcome"), 1, 0, nullptr));
        EXPECT_EQ(INI_Read_Write::RunOnce, c.after) << c.tick << c.closeBox;
    }
}

TEST_F(NoticeFixture, AnUntickedNoticeComesAgainATickedOneNever)
{
    answerNotice(false, false);
    EXPECT_TRUE(Module1::ShowOnce(QStringLiteral("Welcome"), 1, 0, nullptr));
    answerNotice(true, false);
    EXPECT_TRUE(Module1::ShowOnce(QStringLiteral("Welcome"), 1, 0, nullptr));
    // No answer is queued, as no window may open; seen therefore stays at two entries after three
    // calls.
    EXPECT_FALSE(Module1::ShowOnce(QStringLiteral("Welcome"), 1, 0, nullptr));
    EXPECT_EQ(seen.size(), 2);
    // A notice numbered 0 is appended as it stands.
    answerNotice(true, false);
    // Notice 0 appears although the list is {0, 1}, because the leading entry is not searched.
    // Once appended after it, the number counts as dismissed, as the {0, 0} case above shows.
    EXPECT_TRUE(Module1::ShowOnce(QStringLiteral("Zero"), 0, 0, nullptr));
    EXPECT_EQ(INI_Read_Write::RunOnce, (QList<int>{0, 1, 0}));
}

TEST_F(NoticeFixture, WindowHasItsTitleBoxCaptionAndButton)
{
    host.queueModal([](QDialog& dialog) {
        auto& window = static_cast<Message_Window&>(dialog);
        EXPECT_EQ(window.windowTitle(), Language::Lng(QStringLiteral("Information")));
        EXPECT_EQ(window.RunOnce_CheckBox()->text(), QStringLiteral("Do not show this message again"));
        EXPECT_FALSE(window.RunOnce_CheckBox()->isChecked());
        EXPECT_EQ(window.PushButton1()->text(), QStringLiteral("OK"));
        EXPECT_TRUE(window.PushButton1()->isDefault());
        EXPECT_EQ(window.width(), 372);
        EXPECT_EQ(window.Number, 4);
        EXPECT_EQ(window.Mode, 2);
        return 1;
    });
    EXPECT_TRUE(Module1::ShowOnce(QStringLiteral("Remote"), 4, 2, nullptr));
}

TEST_F(NoticeFixture, TheWindowGrowsWithATallMessage)
{
    Message_Window window;
    const QFontMetrics metrics(window.Message_Canvas()->font());
    // The huge height leaves the width of 240 as the one limit, so the result is the full height
    // of the wrapped text.
    auto wrappedHeight = [&](const QString& text) {
        return metrics.boundingRect(QRect(0, 0, 240, 100000), Qt::TextWordWrap, text).height();
    };
    const QString shortText = QStringLiteral("Short.");
    // A precondition rather than a result: the text must fit in 54 for the base height of 130 to
    // apply.
    ASSERT_LE(wrappedHeight(shortText), 54);
    EXPECT_EQ(window.HeightFor(shortText), 130);

    QString tall;
    // Adds sentences until the text passes 54 in whatever font is in use, so the test does not
    // depend on font sizes.
    while (wrappedHeight(tall) <= 54)
        tall += QStringLiteral("This notice needs several lines at this width. ");
    // Both rules meet at the limit, 54 + 76 = 130. A text 70 high gives 146, a growth of 16, which
    // moves the box and button from 90 to 106.
    EXPECT_EQ(window.HeightFor(tall), wrappedHeight(tall) + 76);

    host.queueModal([&](QDialog& dialog) {
        auto& shown = static_cast<Message_Window&>(dialog);
        const int growth = shown.height() - 130;
        EXPECT_EQ(growth, wrappedHeight(tall) - 54);
        // The canvas grows; the box and the button keep their distance from the bottom.
        EXPECT_EQ(shown.Message_Canvas()->geometry(), QRect(20, 14, 332, 53 + growth));
        EXPECT_EQ(shown.RunOnce_CheckBox()->geometry(), QRect(20, 90 + growth, 245, 20));
        EXPECT_EQ(shown.PushButton1()->geometry(), QRect(272, 90 + growth, 80, 22));
        return 1;
    });
    EXPECT_TRUE(Module1::ShowOnce(tall, 7, 0, nullptr));
}

TEST_F(NoticeFixture, TheIconFollowsTheMode)
{
    auto iconCorner = [](int mode) {
        Message_Window window;
        window.Message = QString();
        window.Mode = mode;
        QImage image(window.Message_Canvas()->size(), QImage::Format_ARGB32);
        image.fill(Qt::magenta);
        // Passing DrawChildren alone leaves out the window background, so unpainted pixels stay
        // magenta. With an empty message, whatever differs in the 32 by 32 corner belongs to the
        // icon.
        window.Message_Canvas()->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        int painted = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                painted += QColor(image.pixel(x, y)) != QColor(Qt::magenta);
        return painted;
    };
    EXPECT_GT(iconCorner(0), 50);
    EXPECT_GT(iconCorner(1), 50);
    EXPECT_GT(iconCorner(2), 50);
    // Mode 3 draws no icon. The exact zero also confirms that no background slipped into the
    // counts above.
    EXPECT_EQ(iconCorner(3), 0);
}
