// The ribbon on a screen of higher density: its pictures hold the screen's pixels. The ribbon
// program runs these tests a second time at QT_SCALE_FACTOR=2 (tests/CMakeLists.txt).

#include "OneTabBand.h"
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
        band = oneTabBand(window, [] {
            return captionedSection(QStringLiteral("Find"), QStringLiteral("Search"),
                                    {"Find & Replace", "Select", "Next"});
        });
        band->HeightChange = [this] { band->resize(band->width(), band->BestHeight()); };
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
