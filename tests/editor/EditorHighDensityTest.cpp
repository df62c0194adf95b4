// The code editor on a screen of higher density: its pictures hold the screen's pixels. The
// editor program runs these tests a second time at QT_SCALE_FACTOR=2 (tests/CMakeLists.txt).

#include "editor/CodeEditField.h"
#include "platform/Host.h"
#include "support/HighDensity.h"
#include "support/ScriptedHost.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <memory>

namespace {

class HighDensityEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Host::install(&host);
        editor = std::make_unique<CodeEditField>();
        editor->resize(400, 200);
        editor->setTextSize(12);
        editor->setBackColor(Qt::white);
        editor->setTextColor(Qt::black);
        editor->setGutterBackgroundColor(QColor(0xEE, 0xEE, 0xEE));
        editor->setLineNumbersColor(QColor(0x40, 0x40, 0x40));
        editor->setDisplayLineNumbers(true);
        editor->setText(QStringLiteral("<skin name=\"club\">\n  <panel visible=\"yes\"/>\n</skin>"));
        editor->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    }
    void TearDown() override
    {
        editor.reset();
        Host::install(nullptr);
    }

    TestFolders folders;
    ScriptedHost host;
    std::unique_ptr<CodeEditField> editor;
};

} // namespace

TEST_F(HighDensityEditor, TheTextAndTheLineNumbersAreDrawnAtTheScreensDensity)
{
    const qreal ratio = editor->devicePixelRatioF();
    EXPECT_EQ(ratio, testScaleFactor());
    (void)editor->grab();
    const QImage& text = editor->backBuffer();
    ASSERT_FALSE(text.isNull());
    EXPECT_EQ(text.devicePixelRatio(), ratio);
    EXPECT_EQ(text.size(), picturePixels(editor->size(), ratio));
    const QImage& gutter = editor->gutterPicture();
    ASSERT_FALSE(gutter.isNull());
    EXPECT_EQ(gutter.devicePixelRatio(), ratio);
    EXPECT_EQ(gutter.height(), text.height());
    // At twice the density the letters have detail finer than a unit.
    if (ratio >= 2) {
        EXPECT_GT(detailedBlocks(text), 100);
        EXPECT_GT(detailedBlocks(gutter), 10);
    }
}
