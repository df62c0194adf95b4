// The ribbon on a screen of higher density: its pictures hold the screen's pixels. The ribbon
// program runs these tests a second time at QT_SCALE_FACTOR=2 (tests/CMakeLists.txt).

#include "RibbonTestSupport.h"
#include "ribbon/CommandBand.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonMenu.h"
#include "ribbon/RibbonSection.h"
#include "ribbon/RibbonTab.h"
#include "support/HighDensity.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include <memory>

namespace {

// A band with one tab of a few captioned buttons, opened and painted as the window does.
class HighDensityRibbon : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(700, 200);
        band = new CommandBand();
        band->setParent(&window);
        band->setGeometry(0, 0, 700, 116);
        band->HeightChange = [this] { band->resize(band->width(), band->BestHeight()); };
        band->Open = [this] {
            band->setValue(0);
            band->HideButtonLeft = 99999;
            band->Menu = std::make_shared<RibbonMenu>(Picture(), true, 660, -1, -1, 1, 17);
            auto section =
                std::make_shared<RibbonSection>(QStringLiteral("Find"), QStringLiteral("Search"), 0, false, 0,
                                                Picture(), true, true, QString(), Picture());
            for (const char* caption : {"Find & Replace", "Select", "Next"})
                section->Buttons << std::make_shared<RibbonButton>(
                    QString::fromLatin1(caption), QString::fromLatin1(caption),
                    roundIcon(32, QColor(0x2060C0)), roundIcon(16, QColor(0x2060C0)), 0, false, false, true,
                    true, QString(), Picture());
            auto tab = std::make_shared<RibbonTab>(QStringLiteral("Home"), QStringLiteral("&Home"), true,
                                                   Picture(), QString());
            tab->Sections << section;
            band->Tabs << tab;
            band->SetStyle(3);
        };
        band->Event_Open();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        band->FullRefresh = true;
        band->Redisplay();
    }

    QWidget window;
    CommandBand* band = nullptr;
};

} // namespace

TEST_F(HighDensityRibbon, TheBandIsDrawnAtTheScreensDensity)
{
    const qreal ratio = band->devicePixelRatioF();
    EXPECT_EQ(ratio, testScaleFactor());
    (void)band->grab();
    const QImage& picture = band->buffer().image();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.devicePixelRatio(), ratio);
    EXPECT_EQ(picture.size(), picturePixels(band->size(), ratio));
    EXPECT_EQ(band->bufferSize(), band->size());
    // At twice the density the captions and the borders have detail finer than a unit.
    if (ratio >= 2)
        EXPECT_GT(detailedBlocks(picture), 200);
}
