// A folded section: its caption on a screen of higher density, and its pop-up, which closes on
// Escape and when the window it hangs from moves or changes size.
#include "OneTabBand.h"
#include "platform/Graphics.h"
#include "ribbon/CommandBand.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonHelpWindow.h"
#include "ribbon/RibbonMenu.h"
#include "ribbon/RibbonSection.h"
#include "ribbon/RibbonTab.h"
#include "support/HighDensity.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

namespace {

std::shared_ptr<RibbonSection> foldedSection()
{
    auto section = captionedSection(QStringLiteral("Elements"), QStringLiteral("Skin Elements"),
                                    {"Button", "Slider", "Text"});
    section->SetStyle(3);
    return section;
}

// A window holding a band with one tab whose section is folded, its pop-up open as a click on
// the folded section opens it.
class FoldedSectionPopup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        band = oneTabBand(window, [this] { return section; });
        band->Event_Open();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        openPopup();
    }
    void TearDown() override
    {
        if (RibbonHelpWindow* w = RibbonHelpWindow::ExistingShared())
            w->CloseWindow();
        QApplication::processEvents();
    }

    void openPopup()
    {
        section->Simulate(2);
        band->Freeze = true;
        popup = RibbonHelpWindow::Shared();
        const QPoint at = band->mapToGlobal(QPoint(4, band->height() - 3));
        popup->ShowSection(at.x(), at.y(), band, section);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
        popup->Redraw(0);
    }

    bool popupOpen() const { return popup && popup->isVisible(); }

    // The band as the window shows it after the change: drawn afresh, not left unpainted.
    bool bandPainted()
    {
        const QImage picture = band->grab().toImage();
        const QColor body =
            picture.pixelColor(QPoint(band->width() / 2, band->height() - 20) * picture.devicePixelRatio());
        return !band->Freeze && body != QColor(Qt::black);
    }

    std::shared_ptr<RibbonSection> section = foldedSection();
    QWidget window;
    CommandBand* band = nullptr;
    QPointer<RibbonHelpWindow> popup;
};

} // namespace

TEST_F(FoldedSectionPopup, EscapeClosesIt)
{
    ASSERT_TRUE(popupOpen());
    QTest::keyClick(popup->Display(), Qt::Key_Escape);
    EXPECT_FALSE(popupOpen());
    EXPECT_EQ(section->TempMode, 2);
    EXPECT_TRUE(bandPainted());
}

TEST_F(FoldedSectionPopup, ClosesWhenItsWindowIsResizedOrMovedAndTheBandIsPaintedAgain)
{
    struct Change
    {
        const char* what;
        std::function<void(QWidget&, CommandBand&)> make;
    };
    const Change changes[] = {
        {"window wider", [](QWidget& w, CommandBand&) { w.resize(w.width() + 80, w.height()); }},
        {"window moved", [](QWidget& w, CommandBand&) { w.move(w.pos() + QPoint(30, 20)); }},
        {"band narrower", [](QWidget&, CommandBand& b) { b.resize(b.width() - 100, b.height()); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        if (!popupOpen())
            openPopup();
        ASSERT_TRUE(popupOpen());
        change.make(window, *band);
        QApplication::processEvents();
        EXPECT_FALSE(popupOpen());
        EXPECT_TRUE(bandPainted());
    }
}

TEST_F(FoldedSectionPopup, KeysOtherThanEscapeAndAWindowThatStaysPutLeaveItOpen)
{
    QTest::keyClick(popup->Display(), Qt::Key_A);
    window.move(window.pos());
    window.resize(window.size());
    QApplication::processEvents();
    EXPECT_TRUE(popupOpen());
}

// The folded section's caption is drawn at the target's density: at twice the density its
// letters have detail finer than a unit, as the other captions of the band.
TEST(HighDensityFoldedSection, TheCaptionIsDrawnAtTheTargetsDensity)
{
    const auto section = foldedSection();
    const int width = section->Simulate(2);
    ASSERT_GT(width, 10);
    QImage picture = Graphics::screenPicture(width, 86, 2.0, QImage::Format_ARGB32);
    picture.fill(Qt::white);
    {
        Graphics g(&picture);
        section->Draw(g, 0, 0, 0, 0, 0);
    }
    // The caption's rows, below the icon box and above the disclosure arrow.
    const QImage caption = picture.copy(QRect(2 * 2, 38 * 2, (width - 4) * 2, 14 * 2));
    EXPECT_GT(detailedBlocks(caption), 10);
    const QString folder = qEnvironmentVariable("VEXLOR_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        picture.save(folder + QStringLiteral("/folded-section-scale-2.png"));
}
