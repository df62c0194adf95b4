// The window reached by keyboard and on the screens users have, with real keys and clicks: the
// menu bar by Alt+F, Alt+E and F10 at 600 pixels with a larger system font, a folded section's
// pop-up closed by Escape and by a resize, the grid's arrows under a dark palette, and a folded
// section's caption at the screen's density. Each walk leaves screenshots to look at.

#include "DesktopProgram.h"
#include "DesktopWalk.h"
#include "RealInput.h"
#include "ScreenGrab.h"

#include "editor/CodeEditField.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridView.h"
#include "main_window/MainWindow.h"
#include "platform/Folders.h"
#include "ribbon/CommandBand.h"
#include "ribbon/RibbonHelpWindow.h"
#include "ribbon/RibbonSection.h"
#include "ribbon/RibbonTab.h"
#include "support/DarkPalette.h"
#include "support/HighDensity.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include <memory>

using namespace DesktopProgram;

namespace {

// A widget's area as the screen shows it, at the screen's own pixels.
QImage screenOf(QWidget& widget, const QRect& area)
{
    return ScreenGrab::area(widget, area);
}

double shareOfBlack(const QImage& image)
{
    if (image.isNull() || image.width() * image.height() == 0)
        return 1.0;
    int black = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            black += (image.pixel(x, y) & 0xFFFFFFu) == 0 ? 1 : 0;
    return double(black) / (image.width() * image.height());
}

QMenu* shownMenu()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

bool popupShown()
{
    RibbonHelpWindow* popup = RibbonHelpWindow::ExistingShared();
    return popup && popup->isVisible();
}

class WindowKeysWalks : public DesktopWalk
{
protected:
    void TearDown() override
    {
        DesktopWalk::TearDown();
        if (mFont)
            QApplication::setFont(*mFont);
    }

    // The system font at a point size for the rest of the walk.
    void useFontSize(int points)
    {
        mFont = std::make_unique<QFont>(QApplication::font());
        QFont larger = *mFont;
        larger.setPointSize(points);
        QApplication::setFont(larger);
    }

    MainWindow* startAt(int width)
    {
        MainWindow* w = startWithSkin(copyPublishedSkin(Folders::documents() + QStringLiteral("/skins")));
        if (!w)
            return nullptr;
        w->resize(width, 700);
        if (!waitFor(QStringLiteral("the window to be %1 pixels wide").arg(width),
                     [w, width] { return w->contentWidth() == width; }))
            return nullptr;
        settle(300);
        return w;
    }

    // The first folded section of the shown tab, or null.
    static std::shared_ptr<RibbonSection> foldedSection(CommandBand& ribbon)
    {
        for (const auto& section : ribbon.Tabs.at(ribbon.Value())->Sections)
            if (section->Visible && section->TempMode == 2)
                return section;
        return nullptr;
    }

    // Shows a tab with a folded section; false when none folds.
    static std::shared_ptr<RibbonSection> showFoldedTab(MainWindow& w)
    {
        CommandBand& ribbon = *w.Ribbon();
        for (int t = 0; t < ribbon.TabCount(); ++t) {
            if (!showRibbonTab(w, t))
                continue;
            settle(200);
            if (auto section = foldedSection(ribbon))
                return section;
        }
        return nullptr;
    }

    static QPoint middleOf(const RibbonSection& section)
    {
        return QPoint(section.X + section.TempWidth / 2, section.Y + 30);
    }

    std::unique_ptr<QFont> mFont;
};

} // namespace

TEST_F(WindowKeysWalks, AtSixHundredPixelsWithALargerFontTheMenusOpenByKeyAndTheFoldedPopUpCloses)
{
    ASSERT_TRUE(RealInput::available());
    useFontSize(12);
    MainWindow* w = startAt(600);
    ASSERT_TRUE(w);
    CommandBand& ribbon = *w->Ribbon();
    screenshot(QStringLiteral("keys-600-larger-font"));

    // The zoom label stands right of the tabs, its text whole or shortened with "…".
    QLabel& zoom = *w->Zoom_StaticText();
    EXPECT_GE(zoom.x(), ribbon.TabsRight());
    EXPECT_TRUE(zoom.isHidden() || zoom.text().endsWith(QLatin1Char('%')) ||
                zoom.text().endsWith(QChar(0x2026)))
        << zoom.text().toStdString();

    // The menu bar by real keys, with the keyboard in the editor.
    CodeEditField& editor = *w->Skin_EditField();
    RealInput::click(&editor, QPoint(80, 20));
    ASSERT_TRUE(waitFor(QStringLiteral("the editor to take the keys"), [&] { return editor.hasFocus(); }));
    const QString text = editor.Text();
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* menu;
    } keys[] = {
        {Qt::Key_F, Qt::AltModifier, "FileMenu"},
        {Qt::Key_E, Qt::AltModifier, "EditMenu"},
        {Qt::Key_F10, Qt::NoModifier, "FileMenu"},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.menu);
        RealInput::key(k.key, k.modifiers);
        ASSERT_TRUE(waitFor(QStringLiteral("the %1 to open").arg(QLatin1String(k.menu)),
                            [] { return shownMenu() != nullptr; }));
        EXPECT_EQ(shownMenu()->objectName(), QLatin1String(k.menu));
        settle(200);
        screenshot(QStringLiteral("keys-600-%1").arg(QLatin1String(k.menu)));
        RealInput::key(Qt::Key_Escape);
        ASSERT_TRUE(waitFor(QStringLiteral("the menu to close"), [] { return shownMenu() == nullptr; }));
        // Escape leaves the menu bar too, giving the keyboard back.
        if (w->menuBar()->activeAction())
            RealInput::key(Qt::Key_Escape);
        settle(100);
    }
    EXPECT_EQ(editor.Text(), text);

    // A folded section's pop-up: Escape closes it, and so does a resize of the window, after
    // which the ribbon is drawn again rather than left black.
    const std::shared_ptr<RibbonSection> section = showFoldedTab(*w);
    ASSERT_TRUE(section) << "no tab folds a section at 600 pixels";
    RealInput::click(&ribbon, middleOf(*section));
    ASSERT_TRUE(waitFor(QStringLiteral("the folded section's pop-up"), [] { return popupShown(); }));
    settle(200);
    screenshot(QStringLiteral("keys-600-folded-popup"));
    RealInput::key(Qt::Key_Escape);
    EXPECT_TRUE(waitFor(QStringLiteral("Escape to close the pop-up"), [] { return !popupShown(); }));

    RealInput::click(&ribbon, middleOf(*section));
    ASSERT_TRUE(waitFor(QStringLiteral("the folded section's pop-up again"), [] { return popupShown(); }));
    w->resize(760, 700);
    EXPECT_TRUE(waitFor(QStringLiteral("the resize to close the pop-up"), [] { return !popupShown(); }));
    ASSERT_TRUE(waitFor([w] { return w->contentWidth() == 760; }));
    settle(500);
    const QImage band = screenOf(ribbon, QRect(0, 0, ribbon.width(), ribbon.height()));
    EXPECT_LT(shareOfBlack(band), 0.05);
    screenshot(QStringLiteral("keys-760-after-popup-resize"));
    expectAnswering(*w);
}

// Under a dark palette the grid's drop-down and spin arrows show on the rows' backgrounds.
TEST_F(WindowKeysWalks, UnderADarkPaletteTheGridsArrowsShow)
{
    ScopedDarkPalette dark;
    MainWindow* w = startAt(1100);
    ASSERT_TRUE(w);
    AttrGridBox& grid = w->GetAttrGrid();
    AttrGridView& view = *w->AttrGrid();
    CodeEditField& editor = *w->Skin_EditField();
    const QString text = editor.Text();
    const int at = static_cast<int>(text.indexOf(QStringLiteral("<button ")));
    ASSERT_GE(at, 0);
    RealInput::click(&editor, QPoint(80, 20));
    ASSERT_TRUE(waitFor([&] { return editor.hasFocus(); }));
    editor.setSelStart(static_cast<int>(text.lastIndexOf(QLatin1Char('\n'), at)) + 1);
    editor.setSelLength(0);
    // The whole button (nine lines): a part of an element shows no rows.
    for (int line = 0; line < 9; ++line)
        RealInput::key(Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_TRUE(waitFor(QStringLiteral("the button's rows in the grid"), [&] {
        for (int row = 0; row < grid.ListCount(); ++row) {
            const int type = grid.CellType(row, 1);
            if (type == 5 || type == 6 || type == 12)
                return true;
        }
        return false;
    }));
    settle(800);
    const QImage shown = screenOf(*view.viewport(), view.viewport()->rect());
    ASSERT_FALSE(shown.isNull());
    const qreal ratio = shown.width() / double(view.viewport()->width());
    int checked = 0;
    for (int row = 0; row < grid.ListCount() && checked < 6; ++row) {
        const int type = grid.CellType(row, 1);
        if (type != 5 && type != 6 && type != 12)
            continue;
        const QRect cell = view.cellRect(row, 1);
        if (!view.viewport()->rect().contains(cell))
            continue;
        const int k = grid.ButtonPopupArrow.width();
        const QColor ground = shown.pixelColor(int((cell.left() + 2) * ratio), int((cell.top() + 2) * ratio));
        int standing = 0;
        for (int y = cell.top(); y < cell.bottom(); ++y)
            for (int x = cell.right() - k - 1; x <= cell.right() - 2; ++x)
                standing += contrastRatio(shown.pixelColor(int(x * ratio), int(y * ratio)), ground) >= 3.0;
        EXPECT_GE(standing, 8) << "row " << row << " on " << ground.name().toStdString();
        ++checked;
    }
    EXPECT_GT(checked, 0);
    screenshot(QStringLiteral("dark-palette-grid-arrows"));
    const QString folder = qEnvironmentVariable("VEXLOR_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        shown.save(folder + QStringLiteral("/dark-palette-grid-arrows-close.png"));
    expectAnswering(*w);
}

// A folded section's caption on a screen of twice the density has detail finer than a unit, as
// every other caption of the ribbon (the program runs this walk again at QT_SCALE_FACTOR=2,
// tests/CMakeLists.txt).
TEST_F(DesktopWalk, FoldedSectionCaptionIsDrawnAtTheScreensPixels)
{
    MainWindow* w = startWithSkin(copyPublishedSkin(Folders::documents() + QStringLiteral("/skins")));
    ASSERT_TRUE(w);
    w->resize(600, 700);
    ASSERT_TRUE(waitFor(QStringLiteral("600 pixels"), [w] { return w->contentWidth() == 600; }));
    settle(300);
    CommandBand& ribbon = *w->Ribbon();
    std::shared_ptr<RibbonSection> folded;
    for (int t = 0; t < ribbon.TabCount() && !folded; ++t) {
        ASSERT_TRUE(showRibbonTab(*w, t));
        settle(300);
        for (const auto& section : ribbon.Tabs.at(t)->Sections)
            if (section->Visible && section->TempMode == 2) {
                folded = section;
                break;
            }
    }
    ASSERT_TRUE(folded) << "no tab folds a section at 600 pixels";
    settle(300);
    const QImage caption = screenOf(ribbon, QRect(folded->X + 2, folded->Y + 38, folded->TempWidth - 4, 28));
    ASSERT_FALSE(caption.isNull());
    const qreal ratio = w->devicePixelRatioF();
    if (ratio >= 2) {
        EXPECT_GT(detailedBlocks(caption), 20);
    } else {
        EXPECT_EQ(caption.width(), folded->TempWidth - 4);
    }
    screenshot(QStringLiteral("high-density-folded-section-%1x").arg(ratio));
    const QString folder = qEnvironmentVariable("VEXLOR_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        screenOf(ribbon, QRect(folded->X, folded->Y, folded->TempWidth, 86))
            .save(folder + QStringLiteral("/high-density-folded-section-close-%1x.png").arg(ratio));
    expectAnswering(*w);
}
