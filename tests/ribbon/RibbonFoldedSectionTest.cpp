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

// A folded section of many buttons with long captions: even three small buttons to a column
// are wider than the screen.
class WideFoldedSectionPopup : public FoldedSectionPopup
{
protected:
    WideFoldedSectionPopup()
    {
        section = captionedSection(QStringLiteral("Elements"), QStringLiteral("Skin Elements"), {});
        for (int i = 0; i < 24; ++i) {
            const QString caption = QStringLiteral("An element type with a long caption %1").arg(i);
            section->Buttons << std::make_shared<RibbonButton>(
                caption, caption, roundIcon(32, QColor(0x2060C0)), roundIcon(16, QColor(0x2060C0)), 0, false,
                false, true, true, QString(), Picture());
        }
        section->SetStyle(3);
    }
};

// Its pop-up lays the buttons out in more rows, inside the screen's free area; every button
// lies whole inside the pop-up above the caption, apart from the others, and answers the
// mouse where it is drawn. Closed, the section folds back to the ribbon's own rows.
TEST_F(WideFoldedSectionPopup, LaysItsButtonsInMoreRowsToFitTheScreen)
{
    ASSERT_TRUE(popupOpen());
    const QRect available = popup->screen()->availableGeometry();
    int threeRows = 0;
    {
        RibbonSection alone(section->Name, section->Caption, 0, false, 0, Picture(), true, true, QString(),
                            Picture());
        alone.Buttons = section->Buttons;
        alone.SetStyle(3);
        threeRows = alone.Simulate(1);
    }
    ASSERT_GT(threeRows + 3, available.width()) << "the fixture must not fit in three rows";
    EXPECT_TRUE(available.contains(popup->frameGeometry()))
        << popup->frameGeometry().x() << "," << popup->frameGeometry().y() << " "
        << popup->frameGeometry().width() << "x" << popup->frameGeometry().height();
    EXPECT_GT(section->ExtraRows, 0);
    EXPECT_EQ(popup->height(), section->Height() + 1);

    popup->Redraw(0);
    const QRect area(0, 0, popup->width(), section->myMetrics.CaptionTop);
    QList<QRect> drawn;
    for (int i = 0; i < section->Buttons.size(); ++i) {
        SCOPED_TRACE(i);
        const RibbonButton& b = *section->Buttons.at(i);
        const QRect rect(b.X, b.Y, section->ButtonWidths.at(i), b.myMetrics.SmallHeight);
        EXPECT_TRUE(area.contains(rect));
        for (const QRect& other : drawn)
            EXPECT_FALSE(other.intersects(rect));
        drawn << rect;
        // The pop-up hands the section its point 2 pixels left of the canvas's.
        section->MouseMove(rect.center().x() - 2, rect.center().y());
        EXPECT_EQ(section->LastMouseOver, i);
    }

    QTest::keyClick(popup->Display(), Qt::Key_Escape);
    EXPECT_FALSE(popupOpen());
    EXPECT_EQ(section->ExtraRows, 0);
    EXPECT_EQ(section->myMetrics.RowCount, 3);
    EXPECT_EQ(section->TempMode, 2);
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
