// A long message (Skin Statistics of a large skin) shows in a scrolling text: its scroll bar, as
// painted on the screen, shows one thumb, at the top as the message opens, and after a step of
// the real mouse wheel it equals a fresh rendering of itself (no thumb left behind where the last
// one was). Each walk runs as a child on a screen of its own at a large font or scale, with and
// without a window manager framing the dialog.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "RealInput.h"
#include "ScreenTruth.h"
#include "WindowManager.h"

#include "main_window/MainWindow.h"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QWindow>

#include <ostream>
#include <string>

using namespace DesktopProgram;

namespace {

// A screen and a scale or font resolution at which the statistics scroll. A font resolution
// scales the whole program too (1.5 at 144) unless high-density scaling is turned off.
struct MessageCase
{
    const char* name;
    const char* screen;
    const char* scale;
    int dpi; // 0: the usual resolution
    bool scaledByDpi;
};

const MessageCase kMessageCases[] = {
    {"Dpi144", "1024x700x24", "1", 144, false},
    {"Dpi144Scaled", "1024x700x24", "1", 144, true},
    {"Dpi144Scaled1366x768", "1366x768x24", "1", 144, true},
    {"Dpi192", "1024x700x24", "1", 192, false},
    {"Dpi192Scaled", "1024x700x24", "1", 192, true},
    {"Scale2", "1024x700x24", "2", 0, false},
};

void PrintTo(const MessageCase& c, std::ostream* out)
{
    *out << c.name;
}

// The scroll bar's thumb lies at the top of its groove, where the style draws them.
bool thumbAtTop(QScrollBar& bar)
{
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    option.upsideDown = bar.invertedAppearance();
    const QRect groove =
        bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, &bar);
    const QRect thumb =
        bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
    return thumb.top() == groove.top() && thumb.height() < groove.height();
}

class LongMessageWalks : public DesktopWalk, public ::testing::WithParamInterface<MessageCase>
{
protected:
    // The running test once more as a child on its screen (under openbox when the suite's name
    // holds "WindowManager").
    static bool inChild()
    {
        const MessageCase& c = GetParam();
        return inChildOnScreen(
            {QString::fromLatin1(c.screen), QString::fromLatin1(c.scale), c.dpi, c.scaledByDpi});
    }

    // Waits until the dialog is shown and stays where it is (under a window manager, framed).
    static bool waitForDialog(QWidget& dialog)
    {
        return WindowManager::waitForSteadyFrame(QStringLiteral("the message shown"), dialog, [&] {
            const QWindow* handle = dialog.windowHandle();
            return dialog.isVisible() && handle && handle->isExposed() &&
                   (!WindowManager::running() || WindowManager::framed(dialog));
        });
    }

    // Skin Statistics on a large skin, its scroll bar checked as it opens and after a wheel step.
    void walk()
    {
        const QString skin = copySkinWithPicture(documents(QStringLiteral("skins")),
                                                 QStringLiteral("corpus/club_four_decks.xml"),
                                                 QStringLiteral("four"), QSize(1920, 1080));
        MainWindow* w = startWithSkin(skin);
        ASSERT_TRUE(w);
        ASSERT_TRUE(waitForMainWindow(*w));
        bool checked = false;
        answers.add(QStringLiteral("the statistics"), [&](QWidget* shown) {
            QWidget& dialog = *shown->window();
            auto* text = dialog.findChild<QPlainTextEdit*>(QStringLiteral("LongMessageText"));
            if (!text) {
                ADD_FAILURE() << "no scrolling text in " << ModalAnswers::describe(&dialog).toStdString();
                RealInput::key(Qt::Key_Escape);
                return;
            }
            QScrollBar* bar = text->verticalScrollBar();
            if (waitForDialog(dialog)) {
                screenshot(QStringLiteral("long-message-%1-opened").arg(QLatin1String(GetParam().name)));
                EXPECT_TRUE(bar->isVisible())
                    << "the statistics fit without scrolling: the walk shows nothing";
                EXPECT_EQ(bar->value(), bar->minimum()) << "the text does not open at its start";
                EXPECT_TRUE(thumbAtTop(*bar)) << "the thumb is not drawn at the top";
                EXPECT_EQ(
                    ScreenTruth::widgetDifferences(*bar, QStringLiteral("long-message-opened")).toStdString(),
                    "");
                const int before = bar->value();
                RealInput::wheel(text->viewport(), text->viewport()->rect().center(), 1);
                if (waitFor(QStringLiteral("the wheel to scroll the text"),
                            [&] { return bar->value() != before; })) {
                    screenshot(QStringLiteral("long-message-%1-wheel").arg(QLatin1String(GetParam().name)));
                    EXPECT_EQ(ScreenTruth::widgetDifferences(*bar, QStringLiteral("long-message-wheel"))
                                  .toStdString(),
                              "");
                    EXPECT_EQ(
                        ScreenTruth::widgetDifferences(*text->viewport(), QStringLiteral("long-message-text"))
                            .toStdString(),
                        "");
                }
                checked = true;
            }
            RealInput::key(Qt::Key_Escape);
        });
        // As the ribbon's Skin Statistics button asks for them (on a small screen the button
        // may stand in the ribbon's overflow).
        QTimer::singleShot(0, w, [w] { w->SkinStatistics(); });
        ASSERT_TRUE(waitForAnswers());
        EXPECT_TRUE(checked);
        expectAnswering(*w);
    }
};

// The same walk under a window manager.
class LongMessageWindowManagerWalks : public LongMessageWalks
{
};

} // namespace

TEST_P(LongMessageWalks, TheStatisticsScrollBarShowsOneThumbWhereItIs)
{
    ASSERT_TRUE(RealInput::available());
    if (!inChild())
        return;
    ASSERT_FALSE(WindowManager::running());
    walk();
}

TEST_P(LongMessageWindowManagerWalks, TheStatisticsScrollBarShowsOneThumbWhereItIs)
{
    ASSERT_TRUE(RealInput::available());
    if (!inChild())
        return;
    ASSERT_TRUE(WindowManager::running()) << "no window manager manages the walk's screen";
    walk();
}

const auto kMessageCaseName = [](const ::testing::TestParamInfo<MessageCase>& info) {
    return std::string(info.param.name);
};

INSTANTIATE_TEST_SUITE_P(LongMessage, LongMessageWalks, ::testing::ValuesIn(kMessageCases), kMessageCaseName);
INSTANTIATE_TEST_SUITE_P(WindowManager, LongMessageWindowManagerWalks, ::testing::ValuesIn(kMessageCases),
                         kMessageCaseName);
