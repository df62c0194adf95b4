#include "SyncTestSupport.h"
#include "canvas/CanvasGlobals.h"
#include "ribbon/CommandBand.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonSection.h"
#include "ribbon/RibbonTab.h"

#include <QLabel>
#include <QTimer>

namespace {

class SyncTest : public SyncFixture
{
protected:
    void TearDown() override
    {
        CanvasGlobals::setKeyboardModifierSource(nullptr);
        SyncFixture::TearDown();
    }

    // The ribbon's "PicSelect" button; a stand-in of that name while the band has none.
    std::shared_ptr<RibbonButton> picSelect()
    {
        CommandBand& ribbon = *window->Ribbon();
        if (auto button = ribbon.GetButton(QStringLiteral("PicSelect")))
            return button;
        auto button =
            std::make_shared<RibbonButton>(QStringLiteral("PicSelect"), QStringLiteral("Select"), Picture(),
                                           Picture(), 0, false, false, false, true, QString(), Picture());
        auto section = std::make_shared<RibbonSection>(QStringLiteral("Picture"), QString(), 0, false, 0,
                                                       Picture(), true, true, QString(), Picture());
        section->Buttons.append(button);
        auto tab = std::make_shared<RibbonTab>(QStringLiteral("XML"), QStringLiteral("XML"), true, Picture(),
                                               QString());
        tab->Sections.append(section);
        ribbon.Tabs.append(tab);
        return ribbon.GetButton(QStringLiteral("PicSelect"));
    }

    QPoint textPoint(int line, int column)
    {
        CodeEditField& e = *window->Skin_EditField();
        int x = 0;
        int y = 0;
        e.XYAtCharPos(e.CharPosAtLineNum(line) + column, line, x, y);
        return {x + 1, y - e.TextHeight() / 2};
    }

    QString row(const char* name) const
    {
        return window->GetAttrGrid().CellValue(QString::fromLatin1(name), false);
    }

    // The control point over a picture pixel.
    QPoint canvasPoint(int px, int py) const
    {
        const PanView& c = *window->Skin_Canvas();
        return {int(px * c.Unit()) - c.scrollDeltaX(), int(py * c.Unit()) - c.scrollDeltaY()};
    }
};

// The user's path: open a published skin, select a button's lines in the editor and see its
// rectangle on the canvas and its rows in the grid; draw a rectangle and see it reach the grid.
TEST_F(SyncTest, SelectingAnElementShowsItsRectangleAndADrawnRectangleReachesTheGrid)
{
    MainWindow& w = openSkin();
    w.resize(1280, 760);
    showActive();
    QTest::qWait(50);
    CodeEditField& e = *w.Skin_EditField();
    PanView& canvas = *w.Skin_Canvas();
    ASSERT_EQ(canvas.BackGround().width(), 200);
    const auto button = picSelect();
    ASSERT_TRUE(button);
    button->Enabled = false;

    // The play button is lines 5 to 8 (from 1): a click before its start tag, a Shift-click
    // after its end tag.
    ASSERT_TRUE(e.GetLine(4).contains(QLatin1String("<button action=\"play_pause\"")));
    ASSERT_TRUE(e.GetLine(7).contains(QLatin1String("</button>")));
    QTest::mouseClick(&e, Qt::LeftButton, Qt::NoModifier, textPoint(4, 0));
    QTest::mouseClick(&e, Qt::LeftButton, Qt::ShiftModifier, textPoint(7, int(e.GetLine(7).size()) - 1));
    const QString selected = e.SelText();
    ASSERT_TRUE(selected.trimmed().startsWith(QLatin1String("<button action=\"play_pause\"")))
        << selected.toStdString();
    ASSERT_TRUE(selected.trimmed().endsWith(QLatin1String("</button>"))) << selected.toStdString();

    EXPECT_EQ(status(0), QStringLiteral("5:0 (%1)").arg(selected.size()));
    EXPECT_TRUE(button->Enabled);
    EXPECT_TRUE(canvas.Selected);
    const PictureSelection& s = *canvas.Selection();
    EXPECT_EQ(QRect(QPoint(s.X1, s.Y1), QPoint(s.X2, s.Y2)), QRect(QPoint(10, 20), QPoint(49, 39)));
    QTRY_COMPARE_WITH_TIMEOUT(row("Type.Type").toLower(), QStringLiteral("button"), 30000);
    EXPECT_EQ(row("x"), QStringLiteral("10"));
    EXPECT_EQ(row("y"), QStringLiteral("20"));
    EXPECT_EQ(row("width"), QStringLiteral("40"));
    EXPECT_EQ(row("height"), QStringLiteral("20"));
    EXPECT_EQ(row("action"), QStringLiteral("play_pause"));
    saveScreenshot(w, QStringLiteral("sync-element-selected.png"));

    // A caret move disables the button again.
    QTest::mouseClick(&e, Qt::LeftButton, Qt::NoModifier, textPoint(2, 0));
    EXPECT_EQ(status(0), QStringLiteral("3:0"));
    EXPECT_FALSE(button->Enabled);

    // Drawing a rectangle: the status strip follows each step, the grid once, after it stops.
    int writes = 0;
    QObject::connect(w.PropertyTimer(), &QTimer::timeout, &w, [&writes] { ++writes; });
    QTest::mousePress(&canvas, Qt::LeftButton, Qt::NoModifier, canvasPoint(60, 50));
    for (int step = 1; step <= 5; ++step) {
        QTest::mouseMove(&canvas, canvasPoint(60 + step * 12, 50 + step * 8));
        QTest::qWait(30);
    }
    QTest::mouseRelease(&canvas, Qt::LeftButton, Qt::NoModifier, canvasPoint(120, 90));
    EXPECT_EQ(writes, 0) << "no grid write while drawing";
    EXPECT_EQ(status(2), QStringLiteral("X:Y = 120:90"));
    EXPECT_EQ(status(3), canvas.Selection()->SelectionText());
    // The grid follows once the drawing ended, in one write.
    QTRY_COMPARE_WITH_TIMEOUT(writes, 1, 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!w.PropertyTimer()->isActive(), 30000);
    EXPECT_EQ(writes, 1);
    const PictureSelection& drawn = *canvas.Selection();
    EXPECT_EQ(row("x"), QString::number(drawn.X1));
    EXPECT_EQ(row("y"), QString::number(drawn.Y1));
    EXPECT_EQ(row("width"), QString::number(drawn.Width()));
    EXPECT_EQ(row("height"), QString::number(drawn.Height()));
    EXPECT_EQ(drawn.X1, 60);
    EXPECT_EQ(drawn.Y1, 50);
    EXPECT_GT(drawn.Width(), 50);
    saveScreenshot(w, QStringLiteral("sync-rectangle-drawn.png"));

    // The zoom label follows the canvas's zoom.
    canvas.ChangeZoom(1, true);
    EXPECT_EQ(w.Zoom_StaticText()->text(), QStringLiteral("Zoom: %1%").arg(canvas.Zoom()));
}

TEST_F(SyncTest, HoldingControlLeavesTheCanvasSelectionButStillLoadsTheGrid)
{
    MainWindow& w = openSkin();
    PanView& canvas = *w.Skin_Canvas();
    setCanvasSelection(100, 100, 109, 109);
    // Control is the Meta key here: Ctrl+Shift+arrows select text without holding the canvas.
    CanvasGlobals::setKeyboardModifierSource([] { return Qt::KeyboardModifiers(Qt::MetaModifier); });
    selectLines(8, 13);
    EXPECT_EQ(canvas.Selection()->X1, 100);
    EXPECT_EQ(w.attrGridType().toLower(), QStringLiteral("button"));

    CanvasGlobals::setKeyboardModifierSource(
        [] { return Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier); });
    w.Skin_EditField()->changeSelection(0, 0, false);
    selectLines(8, 13);
    EXPECT_EQ(canvas.Selection()->X1, 60);
    EXPECT_EQ(canvas.Selection()->Y1, 20);
}

TEST_F(SyncTest, TheGridGetsTheAmpersandsEscapedAndTheEditorsPositionItemsSelectTheirRectangles)
{
    MainWindow& w = openSkin();
    selectLines(4, 7);
    EXPECT_EQ(w.GetAttrGrid().CellValue(QStringLiteral("tooltip"), false), QStringLiteral("Play & Pause"));

    // The cue button offers its own position and its two states.
    selectLines(8, 13);
    host.queueMenu(QString());
    w.Skin_EditField()->showContextualMenu(10, 10);
    QStringList positions;
    QString overTag;
    for (const MenuEntry& entry : host.menus.last())
        // The Edit menu's "Select All" reads like a position item in English.
        if (!entry.separator && !entry.text.isEmpty() &&
            entry.text != Language::Lng(QStringLiteral("Select All")) &&
            entry.text.startsWith(
                Language::Lng(QStringLiteral("SelectPosition")).section(QLatin1Char('%'), 0, 0))) {
            positions << entry.text;
            if (entry.text.endsWith(QLatin1String("over")))
                overTag = entry.tag;
        }
    EXPECT_EQ(positions.size(), 3) << positions.join('|').toStdString();
    ASSERT_FALSE(overTag.isEmpty());
    host.queueMenu(overTag);
    w.Skin_EditField()->showContextualMenu(10, 10);
    const PictureSelection& s = *w.Skin_Canvas()->Selection();
    EXPECT_EQ(QRect(QPoint(s.X1, s.Y1), QPoint(s.X2, s.Y2)), QRect(QPoint(110, 20), QPoint(149, 39)));
}

} // namespace
