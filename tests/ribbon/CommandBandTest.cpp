/*
 * Exercises the command band from its opening through layout, painting, pointer and key input to
 * tooltips, blinking and pop-up menus. The band asks its owner for content through the Open
 * handler, lays tabs, sections and buttons out while painting, and reports through handlers such
 * as Action, Change and HeightChange, which the fixture writes to a log. Positions of buttons are
 * therefore valid only after a paint. Most tests call the Event_ methods directly and compare the
 * log, the item states or pixels of the band's buffer; a few send real Qt events. The colours in
 * RibbonModule are shared between bands, so tests that change the accent put it back.
 */
#include "ribbon/CommandBand.h"

#include "RibbonTestSupport.h"
#include "platform/Graphics.h"
#include "ribbon/ColorArithmetic.h"
#include "ribbon/RibbonBlinker.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonEmbeddedControl.h"
#include "ribbon/RibbonHelpWindow.h"
#include "ribbon/RibbonMenu.h"
#include "ribbon/RibbonMenuOption.h"
#include "ribbon/RibbonSection.h"
#include "ribbon/RibbonTab.h"
#include "ribbon/RibbonThread.h"
#include "support/QtPrinters.h"
#include "support/ScriptedHost.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include <QSet>

#include <memory>
#include <random>
#include <utility>

namespace {

// Reads the buffer the band last painted into, not the screen, so it shows what the latest redraw
// did or left alone. The alpha is dropped.
unsigned pixelAt(const CommandBand& band, int x, int y)
{
    return band.buffer().image().pixel(x, y) & 0xFFFFFFu;
}

// Unlike a default-constructed RibbonButton, which the fixture uses as a separator, this button
// has a name and both icon sizes. Without a caption argument it gets an empty one.
std::shared_ptr<RibbonButton> bandButton(const QString& name, bool enabled = true, bool hasMenu = false,
                                         const QString& caption = QString())
{
    return std::make_shared<RibbonButton>(name, caption, roundIcon(32, QColor(0x2060C0)),
                                          roundIcon(16, QColor(0x2060C0)), 0, false, hasMenu, enabled, true,
                                          QString(), Picture());
}

// A disabled section blocks clicks on its buttons even if the buttons themselves are enabled. The
// options flag gives the section the launcher at the end of its caption row.
std::shared_ptr<RibbonSection> section(const QString& name, QList<std::shared_ptr<RibbonButton>> buttons,
                                       bool enabled = true, bool options = false)
{
    auto s = std::make_shared<RibbonSection>(name, QString(), 0, options, 0, Picture(), enabled, true,
                                             QString(), Picture());
    s->Buttons = buttons;
    return s;
}

std::shared_ptr<RibbonTab> tab(const QString& name, const QString& caption,
                               QList<std::shared_ptr<RibbonSection>> sections)
{
    auto t = std::make_shared<RibbonTab>(name, caption, true, Picture(), QString());
    t->Sections = sections;
    return t;
}

// A band that lets the tests reach its protected parts.
class TestBand : public CommandBand
{
public:
    using CommandBand::ArrowClose;
    using CommandBand::ArrowOpen;
    using CommandBand::loadMaskedPicture;
    using CommandBand::RealTabHeight;
    using CommandBand::Simulate;
    using CommandBand::TabFromXY;
    using CommandBand::XYForSectionOrButton;
    // Lets the tests see whether a tooltip is pending without waiting for the delay.
    QTimer* tooltipTimer() const { return TooltipTimer; }
    // What the timer does when it fires.
    void fireTooltip() { ShowTooltip(); }
};

// The main window's set-up of its ribbon: back colour, first tab, hide button at the right,
// menu button at the left edge, the tabs, then style 3, shown, full refresh, redisplay.
class BandTest : public ::testing::Test
{
protected:
    // The handlers must be set before the window is shown, since the band raises HeightChange and
    // Open while it opens. The last two calls force a complete paint, which gives the buttons the
    // positions the tests click on.
    void SetUp() override
    {
        window.resize(1024, 300);
        band = new TestBand();
        band->setParent(&window);
        band->setGeometry(0, 0, 1024, 116);
        // The band only says that it wants another height; the owner has to resize it. Without
        // this line the band would keep its old height when the tabs are hidden.
        band->HeightChange = [this] {
            log << QStringLiteral("HeightChange");
            band->resize(band->width(), band->BestHeight());
        };
        band->Open = [this] {
            log << QStringLiteral("Open");
            band->setBackColor(QColor(0xDFE9F5));
            band->setValue(0);
            band->HideButtonLeft = 99999;
            band->LeftOffset = 0;
            band->Menu = std::make_shared<RibbonMenu>(Picture(), true, 660, -1, -1, 1, 17);
            // Several names occur twice in the three tabs: the sections Open on the first and
            // third tab, the buttons Find on the first and second, and Edit as both a button and a
            // section. The tests of paths, TriggerEvent and Push rely on this and on the order, so
            // changing an item here shifts their expected results.
            band->Tabs << tab(
                QStringLiteral("Home"), QStringLiteral("&Home"),
                {section(QStringLiteral("Open"),
                         {bandButton(QStringLiteral("Open")), bandButton(QStringLiteral("Save"), false)}),
                 section(QStringLiteral("Modification"),
                         {bandButton(QStringLiteral("Edit"), true, true), bandButton(QStringLiteral("Find")),
                          std::make_shared<RibbonButton>(), bandButton(QStringLiteral("Select"))},
                         true, true),
                 section(QStringLiteral("Off"), {bandButton(QStringLiteral("Dead"))}, false)});
            band->Tabs << tab(QStringLiteral("XML"), QStringLiteral("&XML"),
                              {section(QStringLiteral("Edit"), {bandButton(QStringLiteral("Undo")),
                                                                bandButton(QStringLiteral("Redo")),
                                                                bandButton(QStringLiteral("Find"))})});
            // The accelerator is the letter after the ampersand, here E and not the first letter
            // V.
            band->Tabs << tab(QStringLiteral("View"), QStringLiteral("Vi&ew"),
                              {section(QStringLiteral("Open"), {bandButton(QStringLiteral("Grid"))})});
            band->SetStyle(3);
        };
        band->Action = [this](const QString& s, const QString& b) {
            log << QStringLiteral("Action %1 %2").arg(s, b);
        };
        band->Change = [this] { log << QStringLiteral("Change %1").arg(band->Value()); };
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        band->FullRefresh = true;
        band->Redisplay();
    }

    // Takes the indexes of tab, section and button. They must exist, as QList::at does not
    // tolerate an index out of range.
    std::shared_ptr<RibbonButton> at(int t, int s, int b) const
    {
        return band->Tabs.at(t)->Sections.at(s)->Buttons.at(b);
    }
    // A point inside a button as last drawn, in band coordinates.
    QPoint inside(const std::shared_ptr<RibbonButton>& b) const { return QPoint(b->X + 10, b->Y + 20); }

    // Sends the release only if the band took the press, so a refused press ends the click. Both
    // points are in band coordinates.
    void click(const QPoint& press, const QPoint& release)
    {
        if (band->Event_MouseDown(press.x(), press.y()))
            band->Event_MouseUp(release.x(), release.y());
    }

    QWidget window;
    TestBand* band = nullptr;
    QStringList log;
};

} // namespace

TEST_F(BandTest, OpeningRaisesHeightChangeBeforeOpenAndEndsInStyle3)
{
    // Guards the two reads by index that follow.
    ASSERT_GE(log.size(), 2);
    EXPECT_EQ(log.at(0), QStringLiteral("HeightChange"));
    EXPECT_EQ(log.at(1), QStringLiteral("Open"));
    EXPECT_EQ(band->Style(), 3);
    EXPECT_FALSE(band->Freeze);
    EXPECT_EQ(band->TabInnerOffset, 11);
    EXPECT_TRUE(band->ShowHideButton);
    EXPECT_EQ(band->GearIcon.size(), QSize(22, 13));
    EXPECT_EQ(band->Disclosure.size(), QSize(16, 16));
    // Style 3 replaces the strip colour the back colour set; the shades it does not set stay.
    EXPECT_EQ(hex(band->BackColor()), 0xEEEEEEu);
    // The expected shade is derived from the back colour set in Open, not from the strip colour of
    // style 3. For 0xDFE9F5 the amounts 10, 14, 17 give 0xCEDBEB: 245 - 10, 233 - 14 and 223 - 17.
    EXPECT_EQ(hex(band->myColors.ExtraLineColor),
              hex(RibbonModule::ShiftColor(QColor(0xDFE9F5), 10, 14, 17, false)));
    EXPECT_EQ(hex(band->myColors.BodyTopColor), 0xEEEEEEu);
    EXPECT_EQ(hex(RibbonModule::myColors.PopupBottomColor), 0xD7D7D7u);
    // Once the band is open, style 0 can be chosen. Inside Open the same call counts as no choice,
    // as the next test shows.
    band->SetStyle(0);
    EXPECT_EQ(band->Style(), 0);
}

TEST(CommandBandTest, AHostWithoutStyleGetsStyle3AndNothingIsPaintedBeforeOpening)
{
    QWidget window;
    auto* band = new TestBand();
    band->setParent(&window);
    band->setGeometry(0, 0, 400, 116);
    // A new band is frozen until it has been opened.
    EXPECT_TRUE(band->Freeze);
    band->Open = [band] { band->SetStyle(0); };
    // The opening is run by hand while the window is still hidden. It sets the style but paints
    // nothing, so the buffer stays null until the window is shown and Redisplay is called.
    band->Event_Open();
    EXPECT_EQ(band->Style(), 3);
    EXPECT_TRUE(band->buffer().isNull());
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    band->Redisplay();
    EXPECT_FALSE(band->buffer().isNull());
}

TEST_F(BandTest, SetUpValuesGiveTheHeightsAndTheBorderPixels)
{
    EXPECT_EQ(band->BestHeight(), 116);
    EXPECT_EQ(band->height(), 116);
    const int W = band->width();
    ASSERT_EQ(band->buffer().size(), QSize(W, 116));
    // The lowest three rows, 113 to 115, form the bottom border, each lighter than the one above
    // it. Row 23 is the last row of the tab strip and carries its line.
    EXPECT_EQ(pixelAt(*band, W / 2, 113), 0x6B6B6Bu);
    EXPECT_EQ(pixelAt(*band, W / 2, 114), 0x999999u);
    EXPECT_EQ(pixelAt(*band, W / 2, 115), 0xC5C5C5u);
    EXPECT_EQ(pixelAt(*band, W - 5, 23), 0xABABABu);
    // The strip background and the body ramp's first row.
    EXPECT_EQ(pixelAt(*band, W - 40, 2), 0xEEEEEEu);

    log.clear();
    band->setShowTabs(false);
    EXPECT_EQ(log, QStringList{QStringLiteral("HeightChange")});
    // Without tabs the band loses the 24 rows of the strip: 116 - 24 = 92. In style 4 the strip
    // counts for 21 rows, 96 against 75.
    EXPECT_EQ(band->BestHeight(), 92);
    EXPECT_EQ(band->height(), 92);
    band->setShowTabs(false);
    EXPECT_EQ(log.size(), 2); // also for the value it already has

    band->SetStyle(4);
    EXPECT_EQ(band->BestHeight(), 75);
    band->setShowTabs(true);
    EXPECT_EQ(band->BestHeight(), 96);
}

TEST_F(BandTest, PartMaskRepaintsOnlyTheNamedLayers)
{
    const int W = band->width();
    // Scribble on the buffer through a copy: a body-only paint must keep the strip as it was.
    QImage& image = const_cast<Picture&>(band->buffer()).image();
    // Two marks are set, one in the tab strip and one in the last border row. A mark that survives
    // a redraw shows that its layer was not painted.
    image.setPixel(W - 40, 2, 0xFF123456u);
    image.setPixel(W / 2, 115, 0xFF123456u);
    band->RequestRedraw(4);
    EXPECT_EQ(pixelAt(*band, W - 40, 2), 0x123456u);
    EXPECT_EQ(pixelAt(*band, W / 2, 115), 0x123456u);
    band->RequestRedraw(36); // like 20: strip and body
    EXPECT_EQ(pixelAt(*band, W - 40, 2), 0xEEEEEEu);
    EXPECT_EQ(pixelAt(*band, W / 2, 115), 0x123456u);
    // 22 is 16 + 4 + 2. Compared with 20, the added 2 brings in the border, and now the second
    // mark is gone too.
    band->RequestRedraw(22);
    EXPECT_EQ(pixelAt(*band, W / 2, 115), 0xC5C5C5u);
}

TEST_F(BandTest, ValueSelectsTabsAndReportsChange)
{
    log.clear();
    // Setting the value the band already has reports nothing.
    band->setValue(0);
    EXPECT_TRUE(log.isEmpty());
    band->setValue(2);
    EXPECT_EQ(log, QStringList{QStringLiteral("Change 2")});
    // An index without a tab becomes -1, which selects none. The two calls with 7 and -3 each
    // raise Change, even though the second leaves -1 as it was, so the log ends with three
    // entries.
    band->setValue(7);
    EXPECT_EQ(band->Value(), -1);
    band->setValue(-3);
    EXPECT_EQ(band->Value(), -1);
    EXPECT_EQ(log.size(), 3);
}

TEST_F(BandTest, ClickRules)
{
    const auto open = at(0, 0, 0);
    const auto save = at(0, 0, 1); // disabled
    const auto find = at(0, 1, 1);
    const auto dead = at(0, 2, 0); // in a disabled section
    const auto separator = at(0, 1, 2);
    // The Action event needs press and release on the same enabled button in an enabled section.
    // Each row gives both points and the full log that must result.
    struct Case
    {
        const char* what;
        QPoint press, release;
        QStringList expected;
    };
    const Case cases[] = {
        {"press and release on one button", inside(open), inside(open), {QStringLiteral("Action Open Open")}},
        {"release on another button", inside(open), inside(find), {}},
        {"release outside the band", inside(open), QPoint(500, 400), {}},
        {"release on empty body", inside(open), QPoint(1000, 80), {}},
        {"disabled button", inside(save), inside(save), {}},
        {"button of a disabled section", inside(dead), inside(dead), {}},
        {"separator",
         QPoint(separator->X + 3, separator->Y + 20),
         QPoint(separator->X + 3, separator->Y + 20),
         {}},
    };
    for (const Case& c : cases) {
        log.clear();
        click(c.press, c.release);
        EXPECT_EQ(log, c.expected) << c.what;
    }

    // Dragging off and back: the button looks pressed only while the mouse is over it.
    log.clear();
    ASSERT_TRUE(band->Event_MouseDown(inside(find).x(), inside(find).y()));
    EXPECT_EQ(find->State, 2);
    // The height 105 is in the caption row below the buttons, in the same column, so the pointer
    // leaves the button without leaving the section. State 2 is pressed and 0 is at rest.
    band->Event_MouseDrag(inside(find).x(), 105);
    EXPECT_EQ(find->State, 0);
    band->Event_MouseDrag(inside(find).x() + 1, inside(find).y());
    EXPECT_EQ(find->State, 2);
    band->Event_MouseUp(inside(find).x() + 1, inside(find).y());
    EXPECT_EQ(log, QStringList{QStringLiteral("Action Modification Find")});
}

TEST_F(BandTest, ClickThroughThePlatformAndTheOptionsLauncher)
{
    const auto open = at(0, 0, 0);
    QTest::mouseClick(band, Qt::LeftButton, Qt::NoModifier, inside(open));
    // The log still holds the entries of the set-up, as it was not cleared, so it is filtered for
    // Action.
    EXPECT_EQ(log.filter(QStringLiteral("Action")), QStringList{QStringLiteral("Action Open Open")});
    // The launcher sits at the right end of the section's caption row.
    const auto& modification = *band->Tabs.at(0)->Sections.at(1);
    // The point is 8 pixels left of the section's right end and 80 below the top of the section,
    // which starts at 26. The launcher has no button of its own, so it reports the fixed name
    // SectionOptions.
    const QPoint launcher(modification.X + modification.RealWidth - 8, 26 + 80);
    log.clear();
    click(launcher, launcher);
    EXPECT_EQ(log, QStringList{QStringLiteral("Action Modification SectionOptions")});
}

TEST_F(BandTest, APressTheOwnerTakesNeverFiresAnEarlierButton)
{
    const auto open = at(0, 0, 0);
    // A press on Open released elsewhere leaves Open as the band's last press...
    click(inside(open), QPoint(1000, 80));
    // ...then the owner takes a press; its release over Open must not raise Open.
    band->MouseDown = [](int, int) { return true; };
    // A MouseDown handler that answers true takes the press away from the band. The band must also
    // forget the earlier press on Open, or this release would complete it.
    log.clear();
    ASSERT_TRUE(band->Event_MouseDown(inside(open).x(), inside(open).y()));
    band->Event_MouseDrag(inside(open).x() + 1, inside(open).y());
    band->Event_MouseUp(inside(open).x() + 1, inside(open).y());
    EXPECT_TRUE(log.filter(QStringLiteral("Action")).isEmpty());

    // Likewise a press on a tab label followed by a release on a button.
    band->MouseDown = nullptr;
    click(inside(open), QPoint(1000, 80));
    log.clear();
    // The labels start 57 pixels after LeftOffset, past the menu button, so this press lands 5
    // pixels inside the first label.
    band->Event_MouseDown(band->LeftOffset + 57 + 5, 10);
    band->Event_MouseUp(inside(open).x(), inside(open).y());
    EXPECT_TRUE(log.filter(QStringLiteral("Action")).isEmpty());
}

TEST_F(BandTest, ADropDownButtonRaisesItsMenuChoiceAndNoAction)
{
    // The scripted host answers pop-up menus in place of a user: each queued text is the tag of
    // the entry that the next menu returns. ScopedHost puts it in place for this test.
    ScriptedHost host;
    ScopedHost scope(host);
    const auto edit = at(0, 1, 0);
    QStringList asked;
    // The band asks for the menu with the section's name first and the button's second, which
    // gives "Modification/Edit" here.
    band->GetMenu = [&](const QString& caption, const QString& name) {
        asked << caption + QLatin1Char('/') + name;
        auto menu = std::make_shared<MenuEntry>();
        MenuEntry cut;
        cut.text = QStringLiteral("Cut");
        cut.tag = QStringLiteral("CutTag");
        menu->children << cut;
        return menu;
    };
    band->MenuAction = [&](const QString& s, const QString& b, const MenuEntry& item) {
        log << QStringLiteral("MenuAction %1 %2 %3").arg(s, b, item.text);
    };
    host.queueMenu(QStringLiteral("CutTag"));
    log.clear();
    // The menu opens and is answered during the press. By then the button is at rest again and
    // LastMouseDown is empty, so the release finds nothing to complete and raises no Action.
    click(inside(edit), inside(edit));
    EXPECT_EQ(asked, QStringList{QStringLiteral("Modification/Edit")});
    EXPECT_EQ(log, QStringList{QStringLiteral("MenuAction Modification Edit Cut")});
    EXPECT_EQ(edit->State, 0);
    EXPECT_TRUE(band->LastMouseDown.isEmpty());

    // Dismissed: nothing is raised, also not at the release.
    host.queueMenu(QString());
    log.clear();
    click(inside(edit), inside(edit));
    EXPECT_TRUE(log.isEmpty());
    // Proves that both menus were really opened; a menu that stayed shut would leave its answer in
    // the queue.
    EXPECT_TRUE(host.allAnswersUsed());
}

TEST_F(BandTest, TriggerEventCases)
{
    // The first argument of TriggerEvent selects the kind of event: 1 is a command, 2 a choice
    // from a button's menu, 3 a recent file.
    band->MenuAction = [this](const QString& s, const QString& b, const MenuEntry& item) {
        log << QStringLiteral("MenuAction %1 %2 %3").arg(s, b, item.text);
    };
    QString recent;
    band->OpenRecent = [&](const QString& file) { recent = file; };
    QList<int> statesSeen;
    band->Action = [&](const QString& s, const QString& b) {
        log << QStringLiteral("Action %1 %2").arg(s, b);
        // Records the state of Redo from inside the handler, because the button is released again
        // before TriggerEvent returns.
        statesSeen << at(1, 0, 1)->State;
    };

    // A button on another tab: the tab first, then the command, pressed while it runs.
    log.clear();
    // The names are matched without regard to letter case, but the event passes them on as they
    // were given.
    band->TriggerEvent(1, {QStringLiteral("edit"), QStringLiteral("REDO")});
    EXPECT_EQ(log, (QStringList{QStringLiteral("Change 1"), QStringLiteral("Action edit REDO")}));
    EXPECT_EQ(statesSeen, QList<int>{2});
    EXPECT_EQ(at(1, 0, 1)->State, 0);
    EXPECT_EQ(band->Value(), 1);

    // The rows run in order on one band, so value is the tab left over from the row before unless
    // the row switches tabs. A name that matches no button is still raised as Action, while a
    // disabled match is dropped silently.
    struct Case
    {
        const char* what;
        QVariantList args;
        QStringList expected;
        int value;
    };
    const Case cases[] = {
        {"no such button",
         {QStringLiteral("MenuButton"), QStringLiteral("SaveAs.SaveAsXML")},
         {QStringLiteral("Action MenuButton SaveAs.SaveAsXML")},
         1},
        {"disabled button", {QStringLiteral("Open"), QStringLiteral("Save")}, {}, 1},
        {"disabled section", {QStringLiteral("Off"), QStringLiteral("Dead")}, {}, 1},
        // "Open" is a section of tab 0 and of tab 2: the first one lacks "Grid".
        {"later section of the same name",
         {QStringLiteral("Open"), QStringLiteral("Grid")},
         {QStringLiteral("Change 2"), QStringLiteral("Action Open Grid")},
         2},
    };
    for (const Case& c : cases) {
        log.clear();
        band->TriggerEvent(1, c.args);
        EXPECT_EQ(log, c.expected) << c.what;
        EXPECT_EQ(band->Value(), c.value) << c.what;
    }

    // Visibility is not consulted.
    at(0, 0, 0)->Visible = false;
    log.clear();
    band->TriggerEvent(1, {QStringLiteral("Open"), QStringLiteral("Open")});
    // The previous case ended on the third tab, so going back to the first one raises Change 0
    // before the command.
    EXPECT_EQ(log, (QStringList{QStringLiteral("Change 0"), QStringLiteral("Action Open Open")}));

    MenuEntry item;
    item.text = QStringLiteral("Paste");
    log.clear();
    band->TriggerEvent(2,
                       {QStringLiteral("Modification"), QStringLiteral("Edit"), QVariant::fromValue(item)});
    EXPECT_EQ(log, QStringList{QStringLiteral("MenuAction Modification Edit Paste")});
    // The third argument must hold a MenuEntry; a plain number is refused with an exception.
    EXPECT_THROW(band->TriggerEvent(2, {QStringLiteral("Modification"), QStringLiteral("Edit"), 5}),
                 std::invalid_argument);

    log.clear();
    band->TriggerEvent(3, {QStringLiteral("/tmp/skin.xml")});
    EXPECT_EQ(recent, QStringLiteral("/tmp/skin.xml"));
    EXPECT_TRUE(log.isEmpty());
}

// A path may name a button, a section and a button, or a tab, a section and a button, and letter
// case does not matter. With one or two parts the search goes on through later tabs.
// Home.Edit.Undo finds nothing because Edit is a button on the first tab and not a section.
TEST_F(BandTest, GetButtonPaths)
{
    struct Case
    {
        const char* path;
        std::shared_ptr<RibbonButton> expected;
    };
    const Case cases[] = {
        {"open", at(0, 0, 0)},          {"Find", at(0, 1, 1)}, // the first in band order
        {"Edit.Find", at(1, 0, 2)},                            // section "Edit" of the second tab
        {"Open.Grid", at(2, 0, 0)},                            // the later section of the same name
        {"XML.Edit.Undo", at(1, 0, 0)}, {"Home.Edit.Undo", nullptr},
        {"Modification.", at(0, 1, 2)}, // an empty name finds the separator
        {"Save", at(0, 0, 1)},          // disabled buttons are found
        {"a.b.c.d", nullptr},           {"", nullptr},
        {"Nothing", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(band->GetButton(QString::fromUtf8(c.path)), c.expected) << c.path;
}

TEST_F(BandTest, PushPressesEveryMatch)
{
    QList<int> states;
    band->Action = [&](const QString& s, const QString& b) {
        log << QStringLiteral("Action %1 %2").arg(s, b);
        // Looks the button up by the names in the event, so the state recorded is that of the
        // button being pressed at that moment.
        states << band->GetButton(s + QLatin1Char('.') + b)->State;
    };
    log.clear();
    band->Push(QStringLiteral("FIND"));
    // Find exists on the first and the second tab. The band starts on the first, fires there,
    // switches and fires again, and it stays on the tab of the last match.
    EXPECT_EQ(log, (QStringList{QStringLiteral("Action Modification Find"), QStringLiteral("Change 1"),
                                QStringLiteral("Action Edit Find")}));
    EXPECT_EQ(states, (QList<int>{2, 2}));
    EXPECT_EQ(band->Value(), 1);
    log.clear();
    band->Push(QStringLiteral("Save")); // disabled, pushed all the same
    EXPECT_EQ(log, (QStringList{QStringLiteral("Change 0"), QStringLiteral("Action Open Save")}));
    log.clear();
    // A path of four parts names nothing, so neither a tab change nor an action follows.
    band->Push(QStringLiteral("a.b.c.Save"));
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(BandTest, MinimiseAndRestoreHeights)
{
    QList<int> heights;
    // Heights on restoring are stored as negative numbers, so a single list shows the order of
    // both events.
    band->Minimized = [&] { heights << band->height(); };
    band->Restored = [&] { heights << -band->height(); };

    band->Hide(true);
    EXPECT_EQ(heights, QList<int>{28});
    EXPECT_TRUE(band->Hidden());
    heights.clear();
    band->Show(true);
    EXPECT_EQ(heights, QList<int>{-116});

    band->Animate = true;
    heights.clear();
    band->Hide(true);
    QList<int> expected;
    // With animation Minimized is raised once per step. Hiding goes down by 4 from 116 to 32 and
    // ends at 28, which makes 23 reports. Showing goes up by 5 from 28 to 108 and ends at 116,
    // which makes 18.
    for (int h = 116; h >= 32; h -= 4)
        expected << h;
    expected << 28;
    EXPECT_EQ(heights, expected);
    heights.clear();
    band->Show(true);
    expected.clear();
    for (int h = 28; h <= 108; h += 5)
        expected << -h;
    expected << -116;
    EXPECT_EQ(heights, expected);
    // After the last step the buffer must have been painted at the full height again, down to the
    // last border row.
    EXPECT_EQ(band->buffer().height(), 116);
    EXPECT_EQ(pixelAt(*band, band->width() / 2, 115), 0xC5C5C5u);

    // The hide button toggles at the release; selecting a tab restores first.
    band->Animate = false;
    // The hide button starts 23 pixels left of the right edge, and TabFromXY reports it as -2.
    const int hx = band->width() - 23;
    ASSERT_EQ(band->TabFromXY(hx + 5, 10), -2);
    heights.clear();
    click(QPoint(hx + 5, 10), QPoint(hx + 5, 10));
    EXPECT_EQ(heights, QList<int>{28});
    heights.clear();
    log.clear();
    // Selecting a tab on a minimised band brings it back first. No HeightChange appears in the
    // log, only the change of tab.
    band->setValue(1);
    EXPECT_EQ(heights, QList<int>{-116});
    EXPECT_EQ(log, QStringList{QStringLiteral("Change 1")});
}

TEST_F(BandTest, RibbonThreadAppliesTheLastRequestWhenTheLoopRuns)
{
    const auto save = band->GetButton(QStringLiteral("Save"));
    ASSERT_FALSE(save->Enabled);
    (new RibbonThread())->Enable(band, QStringLiteral("Save"), true);
    // The request waits for the event loop, so a caller sees the old state until control returns
    // there.
    EXPECT_FALSE(save->Enabled); // nothing happens before the loop runs
    QCoreApplication::processEvents();
    EXPECT_TRUE(save->Enabled);

    (new RibbonThread())->Enable(band, QStringLiteral("Save"), false);
    (new RibbonThread())->Enable(band, QStringLiteral("Save"), true);
    (new RibbonThread())->Enable(band, QStringLiteral("Save"), false);
    // Three requests for one button were waiting, and the last one, false, decides.
    QCoreApplication::processEvents();
    EXPECT_FALSE(save->Enabled);

    // A path that names nothing, and a band gone before the run, change nothing.
    (new RibbonThread())->Enable(band, QStringLiteral("Nothing"), true);
    QCoreApplication::processEvents();
    // The request must cope with a band that is deleted before the loop runs.
    auto* doomed = new CommandBand();
    (new RibbonThread())->Enable(doomed, QStringLiteral("Save"), true);
    delete doomed;
    QCoreApplication::processEvents();
    EXPECT_FALSE(save->Enabled);
}

TEST_F(BandTest, BlinkingLightsAndDarkensAndStopping0DarkensALitButton)
{
    const auto open = at(0, 0, 0);
    const auto find = at(0, 1, 1);
    // An unknown name does not even create the blinker.
    band->BlinkStart(QStringLiteral("Nothing"), 3);
    EXPECT_EQ(band->Blinker(), nullptr);
    band->BlinkStart(QStringLiteral("Open"), 2);
    RibbonBlinker* blinker = band->Blinker();
    ASSERT_NE(blinker, nullptr);
    EXPECT_TRUE(blinker->isActive());
    EXPECT_EQ(blinker->interval(), 600);
    QList<bool> seen;
    for (int i = 0; i < 4; ++i) {
        // Calls the timer's handler directly instead of waiting 600 ms. An amount of 2 means two
        // flashes, so four calls go lit, dark, lit, dark, and the button is then taken off the
        // list and the timer stops.
        blinker->Event_Action();
        seen << open->Blink;
    }
    EXPECT_EQ(seen, (QList<bool>{true, false, true, false}));
    EXPECT_FALSE(blinker->isActive());
    EXPECT_TRUE(blinker->Amount.isEmpty());

    // A negative amount blinks without a limit until it is stopped. The emptied blinker is used
    // again, so the pointer from above is still good here.
    band->BlinkStart(QStringLiteral("Find"), -1);
    blinker->Event_Action();
    EXPECT_TRUE(find->Blink);
    band->BlinkStart(QStringLiteral("Find"), 0);
    EXPECT_FALSE(find->Blink); // taken out while lit: darkened at once
    EXPECT_TRUE(blinker->Amount.isEmpty());

    band->BlinkStart(QStringLiteral("Find"), -1);
    blinker->Event_Action();
    band->setValue(1); // another tab stops all blinking
    // Changing the tab removes the blinker as well, so the old pointer must not be used after this
    // point.
    EXPECT_EQ(band->Blinker(), nullptr);
    EXPECT_FALSE(find->Blink);
}

TEST_F(BandTest, RecentFilesAndMenuOptions)
{
    band->AddOpenRecent(QStringLiteral("/tmp/a.xml"));
    band->AddOpenRecent(QStringLiteral("/tmp/b.xml"));
    band->AddOpenRecent(QStringLiteral("/tmp/a.xml"));
    // Adding a path that is already listed leaves one entry for it.
    EXPECT_EQ(band->Menu->RecentFiles,
              (QStringList{QStringLiteral("/tmp/a.xml"), QStringLiteral("/tmp/b.xml")}));
    // Writing to the list directly creates a duplicate that AddOpenRecent would not make, to show
    // that removing takes out both entries.
    band->Menu->RecentFiles << QStringLiteral("/tmp/b.xml");
    band->RemoveOpenRecent(QStringLiteral("/tmp/b.xml"));
    EXPECT_EQ(band->Menu->RecentFiles, QStringList{QStringLiteral("/tmp/a.xml")});
#if !defined(Q_OS_MACOS) && !defined(Q_OS_WIN)
    // Names differing in letter case are different files here.
    band->AddOpenRecent(QStringLiteral("/tmp/A.xml"));
    EXPECT_EQ(band->Menu->RecentFiles.size(), 2);
#endif
    EXPECT_THROW(band->AddOpenRecent(QString()), std::invalid_argument);

    auto saveAs = std::make_shared<RibbonMenuOption>(QStringLiteral("SaveAs"), QString(), Picture(), true,
                                                     true, true, QString(), QString(), false);
    auto xml = std::make_shared<RibbonMenuOption>(QStringLiteral("SaveAsXML"), QString(), Picture(), false,
                                                  true, true, QString(), QString(), true);
    // An unnamed option stands before the named one in both lists, so the lookup has to pass over
    // it. A path ending in a dot does not find it either, unlike GetButton, which finds a
    // separator that way.
    saveAs->SubOptions << std::make_shared<RibbonMenuOption>() << xml;
    band->Menu->Options << std::make_shared<RibbonMenuOption>() << saveAs;
    EXPECT_EQ(band->GetMenuOption(QStringLiteral("SAVEAS")), saveAs);
    EXPECT_EQ(band->GetMenuOption(QStringLiteral("SaveAs.SaveAsXML")), xml);
    // A sub-option is reached only through its parent, and a path has at most two parts.
    EXPECT_EQ(band->GetMenuOption(QStringLiteral("SaveAsXML")), nullptr);
    EXPECT_EQ(band->GetMenuOption(QStringLiteral("SaveAs.")), nullptr);
    EXPECT_EQ(band->GetMenuOption(QString()), nullptr);
    EXPECT_EQ(band->GetMenuOption(QStringLiteral("a.SaveAs.SaveAsXML")), nullptr);

    band->Menu.reset();
    // Without a menu there is no list of recent files; the call is then ignored instead of
    // failing.
    band->AddOpenRecent(QStringLiteral("/tmp/c.xml"));
    EXPECT_EQ(band->GetMenuOption(QStringLiteral("SaveAs")), nullptr);
}

// TabFromXY answers the index of a tab or a negative code: -1 for nothing, -2 for the hide button,
// -3 for the menu button, and in other set-ups -4 for the gear and -5 for the overflow button.
TEST_F(BandTest, TabStripHitTestingMatchesItsPainting)
{
    const int start = band->LeftOffset + 57;
    ASSERT_EQ(band->TabWidths.size(), 3);
    const int w0 = band->TabWidths.at(0);
    EXPECT_EQ(band->TabFromXY(10, 10), -3); // the menu button
    EXPECT_EQ(band->TabFromXY(start, 10), 0);
    EXPECT_EQ(band->TabFromXY(start + w0 - 1, 10), 0); // a label's last column is its own
    EXPECT_EQ(band->TabFromXY(start + w0, 10), -1);    // the gap after it is nobody's
    EXPECT_EQ(band->TabFromXY(start + w0 + 1, 10), 1);
    EXPECT_EQ(band->TabFromXY(start + w0 + 1, 25), -1); // below the strip
    EXPECT_EQ(band->TabFromXY(band->width() - 20, 10), -2);

    // A hidden tab takes no room, neither its label nor the gap after it: the next label is
    // found where the hidden one began, at once and after the strip is painted again.
    band->Tabs.at(1)->Visible = false;
    // The width is read before anything is repainted. The third label must keep it and move to
    // where the second one began, which is one gap after the first label.
    const int w2 = band->TabWidths.at(2);
    const int left2 = start + w0 + band->TabMidOffset;
    for (const bool painted : {false, true}) {
        SCOPED_TRACE(painted ? "painted again" : "before painting");
        if (painted)
            band->Redisplay();
        EXPECT_EQ(band->TabWidths.at(2), w2);
        EXPECT_EQ(band->TabFromXY(left2, 10), 2);
        EXPECT_EQ(band->TabFromXY(left2 + w2 - 1, 10), 2);
        EXPECT_EQ(band->TabFromXY(left2 + w2, 10), -1);
    }
    // The strip is painted as if the hidden tab were not there at all.
    band->FullRefresh = true;
    band->Redisplay();
    // Takes the strip alone out of a picture of the whole band. The tab is then really removed,
    // the strip is taken again and the two are compared, and the tab goes back to its old place.
    const QImage hidden = band->grab().toImage().copy(0, 0, band->width(), band->TabHeight);
    const auto removed = band->Tabs.takeAt(1);
    band->FullRefresh = true;
    band->Redisplay();
    const QImage without = band->grab().toImage().copy(0, 0, band->width(), band->TabHeight);
    band->Tabs.insert(1, removed);
    EXPECT_EQ(hidden, without);
}

TEST_F(BandTest, WheelAndAcceleratorKeys)
{
    // An angle of -120 is one notch towards the user and moves to the next tab; +120 moves back.
    QWheelEvent down(QPointF(100, 60), band->mapToGlobal(QPointF(100, 60)), QPoint(), QPoint(0, -120),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(band, &down);
    EXPECT_EQ(band->Value(), 1);
    QApplication::sendEvent(band, &down);
    QApplication::sendEvent(band, &down);
    EXPECT_EQ(band->Value(), 2); // no wrapping
    QWheelEvent up(QPointF(100, 60), band->mapToGlobal(QPointF(100, 60)), QPoint(), QPoint(0, 120),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(band, &up);
    EXPECT_EQ(band->Value(), 1);

    // The key matches in either letter case. A key that belongs to no visible tab is not taken,
    // and the selection stays.
    EXPECT_TRUE(band->SendAcceleratorKey(QStringLiteral("h")));
    EXPECT_EQ(band->Value(), 0);
    EXPECT_TRUE(band->SendAcceleratorKey(QStringLiteral("E")));
    EXPECT_EQ(band->Value(), 2);
    EXPECT_FALSE(band->SendAcceleratorKey(QStringLiteral("q")));
    band->Tabs.at(1)->Visible = false;
    EXPECT_FALSE(band->SendAcceleratorKey(QStringLiteral("x")));
    EXPECT_EQ(band->Value(), 2);
}

TEST_F(BandTest, TooltipsAfterTheDelay)
{
    const auto find = at(0, 1, 1);
    // The first line of the help tag becomes the tooltip's title and the rest its text.
    find->setHelpTag(QStringLiteral("Find\nSearches the text"));
    const QPoint p = inside(find);
    band->Event_MouseMove(p.x(), p.y());
    // The item under the pointer is kept as a path of indexes: tab 0, section 1, button 1.
    EXPECT_EQ(band->LastMouseOver(), QStringLiteral("0.1.1"));
    EXPECT_EQ(band->ToolTipX, find->X);
    ASSERT_TRUE(band->tooltipTimer()->isActive());
    EXPECT_EQ(band->tooltipTimer()->interval(), 1500);
    EXPECT_TRUE(band->tooltipTimer()->isSingleShot());
    // Runs the timer's handler directly instead of waiting 1500 ms.
    band->fireTooltip();
    RibbonHelpWindow* tip = band->toolTipWindow();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->HelpTitle, QStringLiteral("Find"));
    EXPECT_EQ(tip->Text, QStringLiteral("Searches the text"));
    EXPECT_EQ(tip->width(), 260);
    // The tooltip must not take the focus from the window in use.
    EXPECT_FALSE(tip->isActiveWindow());

    // Leaving the band closes it and stops a pending one.
    band->Event_MouseExit();
    EXPECT_FALSE(tip->isVisible());
    EXPECT_FALSE(band->tooltipTimer()->isActive());

    // No help text, no tooltip; tooltips off, no timer.
    const auto open = at(0, 0, 0);
    band->Event_MouseMove(inside(open).x(), inside(open).y());
    band->fireTooltip();
    // The window is kept after closing and is not replaced, so the pointer stays the same.
    EXPECT_EQ(band->toolTipWindow(), tip);
    band->ShowTooltips = false;
    // The move above may have left the timer running. Stopping it makes sure that the next check
    // speaks about the following move alone.
    band->tooltipTimer()->stop();
    band->Event_MouseMove(p.x(), p.y());
    EXPECT_FALSE(band->tooltipTimer()->isActive());
}

TEST_F(BandTest, EmbeddedControlsAndSectionOffsets)
{
    QWidget label(&window);
    label.setGeometry(900, 60, 40, 20);
    // With -1 for the tab the control belongs to the band as a whole and keeps the place it
    // already has. With a tab index it goes into that tab's list, at the given position.
    band->EmbedControl(&label, -1, -1, -1, -1, -1);
    ASSERT_EQ(band->EmbeddedControls.size(), 1);
    EXPECT_FALSE(band->EmbeddedControls.at(0)->FixedPosition);
    QWidget field(&window);
    band->EmbedControl(&field, 10, 5, 0, -1, -1);
    EXPECT_TRUE(band->Tabs.at(0)->EmbeddedControls.at(0)->FixedPosition);
    // Naming a section adds nothing to the tab's list, and a tab that does not exist raises an
    // exception.
    band->EmbedControl(&field, 0, 0, 0, 1, -1); // no effect
    EXPECT_EQ(band->Tabs.at(0)->EmbeddedControls.size(), 1);
    EXPECT_THROW(band->EmbedControl(&field, 0, 0, 9, -1, -1), std::out_of_range);

    int x = 0;
    int y = 0;
    band->XYForSectionOrButton(2, -1, x, y);
    const auto& sections = band->Tabs.at(0)->Sections;
    // Sections start 4 pixels from the left and are 2 pixels apart, so the third begins after two
    // widths and two gaps.
    EXPECT_EQ(x, 4 + sections.at(0)->TempWidth + 2 + sections.at(1)->TempWidth + 2);
    EXPECT_EQ(y, 26);
}

TEST_F(BandTest, HideButtonArrowsAndMaskedPictures)
{
    const Picture close = band->ArrowClose();
    const Picture open = band->ArrowOpen();
    ASSERT_EQ(close.size(), QSize(11, 8));
    // The open arrow is the close arrow turned upside down: row 0 equals row 7, row 1 equals row
    // 6, and so on.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 11; ++x)
            EXPECT_EQ(open.image().pixel(x, y), close.image().pixel(x, 7 - y));
    // The chevron's solid middle stroke and its transparent corners.
    EXPECT_EQ(qAlpha(close.image().pixel(5, 2)), 255);
    EXPECT_EQ(qAlpha(close.image().pixel(0, 0)), 0);
    band->SetStyle(0);
    EXPECT_EQ(band->ArrowClose().size(), QSize(9, 7));

    Picture seven(7, 2);
    const Picture masked = TestBand::loadMaskedPicture(seven);
    // The masked picture is half as wide as its source, rounded down: 7 columns give 3. The height
    // stays.
    EXPECT_EQ(masked.size(), QSize(3, 2));
    EXPECT_TRUE(TestBand::loadMaskedPicture(Picture()).isNull());
}

// The band as the main window sets it up, grabbed for a look.
TEST_F(BandTest, Screenshot)
{
    // Sets one button and the hide button to state 1, the look under the pointer, so the saved
    // picture shows both.
    band->HideButtonState = 1;
    band->Tabs.at(0)->Sections.at(1)->Buttons.at(1)->State = 1;
    band->RequestRedraw(20);
    const QImage shot = band->grab().toImage();
    EXPECT_EQ(shot.size(), QSize(1024, 116));
    EXPECT_TRUE(shot.save(QDir::temp().filePath(QStringLiteral("vexlor-commandband.png"))));
    // The two ends of the strip, enlarged: the menu button and the hide button.
    QImage ends(2 * 4 * 120, 4 * 40, QImage::Format_ARGB32);
    QPainter p(&ends);
    p.drawImage(QRect(0, 0, 480, 160), shot, QRect(0, 0, 120, 40));
    p.drawImage(QRect(480, 0, 480, 160), shot, QRect(1024 - 120, 0, 120, 40));
    p.end();
    EXPECT_TRUE(ends.save(QDir::temp().filePath(QStringLiteral("vexlor-commandband-ends.png"))));
}

// Seeded random traffic: pointer, wheel, blinking and recent files, with the band's invariants
// checked after every step.
TEST_F(BandTest, RandomTrafficKeepsTheBandSound)
{
    // The seed is fixed and the generator is specified by the standard, so a failing step comes up
    // again at the same number.
    std::mt19937 random(20261214);
    // Gives a number from 0 to n - 1. The plain remainder is used because the standard
    // distributions may give different sequences in different libraries.
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    // Set only around Event_MouseUp. An Action that arrives at another time is recorded as wrong,
    // and so is one for a missing or disabled button; the launcher's SectionOptions is exempt, as
    // it is no button.
    bool inRelease = false;
    QStringList wrongActions;
    int actions = 0;
    band->Action = [&](const QString& s, const QString& b) {
        ++actions;
        const auto button = band->GetButton(s + QLatin1Char('.') + b);
        if (!inRelease || (b != QLatin1String("SectionOptions") && (!button || !button->Enabled)))
            wrongActions << s + QLatin1Char('.') + b;
    };
    const QStringList names = {QStringLiteral("Open"), QStringLiteral("Find"), QStringLiteral("Undo"),
                               QStringLiteral("Grid"), QStringLiteral("Nothing")};
    const QStringList files = {QStringLiteral("/tmp/a.xml"), QStringLiteral("/tmp/b.xml"),
                               QStringLiteral("/tmp/A.xml"), QStringLiteral("/tmp/./b.xml")};
    for (int step = 0; step < 3000; ++step) {
        const int x = pick(band->width());
        // Runs from 5 pixels above the band to 4 below it, so events just outside are included.
        const int y = pick(band->height() + 10) - 5;
        // Ten equal outcomes: moves take three of them, a change to the recent files takes the
        // default, and each other case has one.
        switch (pick(10)) {
        case 0:
        case 1:
        case 2:
            band->Event_MouseMove(x, y);
            break;
        case 3:
            band->Event_MouseDown(x, y);
            break;
        case 4:
            band->Event_MouseDrag(x, y);
            break;
        case 5:
            inRelease = true;
            // Half of the releases land where the last press or drag was.
            if (pick(2))
                band->Event_MouseUp(band->X_Down, band->Y_Down);
            else
                band->Event_MouseUp(x, y);
            inRelease = false;
            break;
        case 6:
            band->Event_MouseWheel(x, y, 0, pick(3) - 1);
            break;
        case 7:
            // The amount runs from -2 to 2, so endless blinking, stopping and counted blinking all
            // occur, and one of the names matches no button.
            band->BlinkStart(names.at(pick(int(names.size()))), pick(5) - 2);
            break;
        case 8:
            if (band->Blinker())
                band->Blinker()->Event_Action();
            break;
        default:
            if (pick(2))
                band->AddOpenRecent(files.at(pick(int(files.size()))));
            else
                band->RemoveOpenRecent(files.at(pick(int(files.size()))));
            break;
        }
        ASSERT_GE(band->Value(), 0) << step;
        // Counts the buttons in state 2 on the current tab. Presses, drags and releases come in
        // any order here, and still at most one button may look pressed.
        int pressed = 0;
        for (const auto& section : band->Tabs.at(band->Value())->Sections)
            for (const auto& b : section->Buttons)
                pressed += b->State == 2;
        ASSERT_LE(pressed, 1) << step;
        // The hide button has its own HideButtonState, so its code -2 must not end up in
        // OverValue.
        ASSERT_NE(band->OverValue, -2) << step;
        ASSERT_GE(band->HideButtonState, 0) << step;
        ASSERT_LE(band->HideButtonState, 2) << step;
        if (RibbonBlinker* blinker = band->Blinker()) {
            // The two lists run in parallel, one amount for each button. An entry whose amount
            // reaches 0 has to leave both, and no button may be listed twice.
            ASSERT_EQ(blinker->Amount.size(), blinker->buttonref.size()) << step;
            ASSERT_FALSE(blinker->Amount.contains(0)) << step;
            for (int i = 0; i < blinker->buttonref.size(); ++i)
                for (int j = i + 1; j < blinker->buttonref.size(); ++j)
                    ASSERT_NE(blinker->buttonref.at(i).lock(), blinker->buttonref.at(j).lock()) << step;
        }
        const QStringList& recent = band->Menu->RecentFiles;
        // Copying the list into a set drops duplicates, so equal sizes mean that each path occurs
        // once.
        ASSERT_EQ(QSet<QString>(recent.begin(), recent.end()).size(), recent.size()) << step;
        // A minimised band showing a tab over the window is as tall as a restored one.
        ASSERT_EQ(band->height(), band->Hidden() && !band->Peeking() ? 28 : 116) << step;
    }
    // Makes sure that the random clicks did hit buttons; without any action the check for wrong
    // ones would prove nothing.
    EXPECT_GT(actions, 5);
    EXPECT_TRUE(wrongActions.isEmpty()) << wrongActions.join(QLatin1Char(' ')).toStdString();
}

namespace {

// A band shown in a window of its own, built by a host in its handler of Open.
struct LoneBand
{
    // The build function runs inside Open, so it must not expect positions or label widths yet. No
    // HeightChange handler is set, so a test that needs another height resizes the band itself.
    explicit LoneBand(int width, const std::function<void(TestBand&)>& build)
    {
        window.resize(width, 200);
        band = new TestBand();
        band->setParent(&window);
        band->setGeometry(0, 0, width, 116);
        band->Open = [this, build] { build(*band); };
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        band->Redisplay();
    }
    QWidget window;
    TestBand* band = nullptr;
};

} // namespace

TEST(CommandBandTest, StripFittingAndTheOverflowMenuOfStyle4)
{
    ScriptedHost host;
    ScopedHost scope(host);
    LoneBand lone(260, [](TestBand& b) {
        for (int i = 0; i < 7; ++i)
            b.Tabs << tab(QStringLiteral("T%1").arg(i), QStringLiteral("Tab number %1").arg(i), {});
        b.HideButtonLeft = 99999;
        b.SetStyle(4);
    });
    TestBand& band = *lone.band;
    // TabDrawLimit is the index of the last label that fits. With seven tabs in 260 pixels it must
    // be below 6, or there would be no overflow to test.
    ASSERT_GE(band.TabDrawLimit, 0);
    ASSERT_LT(band.TabDrawLimit, 6);
    EXPECT_EQ(band.RealTabInnerOffset, 1);
    const int W = band.width();
    EXPECT_EQ(band.TabFromXY(W - 30, 5), -5);
    QStringList changes;
    band.Change = [&] { changes << QString::number(band.Value()); };
    // The entries carry the tab's index as their tag, so the answer 6 selects the last tab.
    host.queueMenu(QStringLiteral("6"));
    EXPECT_TRUE(band.Event_MouseDown(W - 30, 5));
    ASSERT_EQ(host.menus.size(), 1);
    const QList<MenuEntry>& entries = host.menus.at(0);
    // The menu lists the tabs that found no room. With a limit of 2, for example, these would be
    // tabs 3 to 6, four entries.
    ASSERT_EQ(entries.size(), 6 - band.TabDrawLimit);
    EXPECT_EQ(entries.last().text, QStringLiteral("Tab number 6"));
    EXPECT_EQ(band.Value(), 6);
    EXPECT_EQ(changes, QStringList{QStringLiteral("6")});
    host.queueMenu(QString());
    // Dismissing the menu makes the press report false, and the selected tab stays.
    EXPECT_FALSE(band.Event_MouseDown(W - 30, 5));
    EXPECT_EQ(band.Value(), 6);

    // The fitting: no margin to try gives 1; a wide band keeps the widest margin.
    band.TabInnerOffset = 0;
    // Simulate works the fitting out again after a change of margin, width or tabs. Without tabs
    // the limit becomes -1.
    band.Simulate();
    EXPECT_EQ(band.RealTabInnerOffset, 1);
    band.TabInnerOffset = 11;
    band.resize(3000, band.height());
    band.Simulate();
    EXPECT_EQ(band.RealTabInnerOffset, 11);
    EXPECT_EQ(band.TabDrawLimit, 6);
    band.Tabs.clear();
    band.Simulate();
    EXPECT_EQ(band.TabDrawLimit, -1);
}

TEST(CommandBandTest, PaintingWithoutTabsAndTheSpecialMasks)
{
    LoneBand lone(300, [](TestBand& b) { b.ShowGearIcon = true; });
    TestBand& band = *lone.band;
    // Without tabs the strip paints the area below it in the line colour, the body covers it.
    band.RequestRedraw(16);
    EXPECT_EQ(pixelAt(band, 150, 60), 0xABABABu);
    band.RequestRedraw(4);
    EXPECT_NE(pixelAt(band, 150, 60), 0xABABABu);
    // The gear sits 26 pixels left of the right edge, at its style's top.
    EXPECT_EQ(band.TabFromXY(290, 10), -4);
    int clicked = 0;
    band.GearIconClicked = [&] {
        ++clicked;
        return true;
    };
    // The gear acts at the press, not at the release.
    EXPECT_TRUE(band.Event_MouseDown(290, 10));
    EXPECT_EQ(clicked, 1);
    // 64 paints a buffer of the full height whatever the control's height is.
    band.resize(300, 40);
    band.RequestRedraw(64);
    EXPECT_EQ(band.buffer().size(), QSize(300, 116));
    // 32 alone leaves the size of the buffer as it is, while the body paint that follows brings it
    // back to the control's own height of 40.
    band.RequestRedraw(32);
    EXPECT_EQ(band.buffer().size(), QSize(300, 116));
    band.RequestRedraw(4);
    EXPECT_EQ(band.buffer().size(), QSize(300, 40));
}

TEST(CommandBandTest, StyleColoursFollowTheOrderOfTheCalls)
{
    // The accent is shared by all bands and changed by SetStyle, so it is saved here and put back
    // at the end.
    const QColor accent = RibbonModule::myColors.AccentColor;
    LoneBand lone(300, [](TestBand& b) { b.SetStyle(1); });
    TestBand& band = *lone.band;
    // Style 1 keeps the body colours the opening's style 0 set.
    EXPECT_EQ(hex(band.myColors.BodyTopColor), 0xF7FBFFu);
    EXPECT_EQ(hex(band.myColors.BodyBottomColor), 0xDCE7F5u);
    band.SetStyle(5);
    EXPECT_EQ(hex(RibbonModule::myColors.AccentColor), 0x1979CAu);
    // Style 6 keeps the accent that style 5 has set.
    band.SetStyle(6);
    EXPECT_EQ(hex(RibbonModule::myColors.AccentColor), 0x1979CAu);
    EXPECT_EQ(band.BestHeight(), 114);
    band.SetColor(QColor(0x01, 0x02, 0x80));
    // Red and green below 3 cannot go below 0.
    EXPECT_EQ(hex(band.myColors.BodyBottomColor), 0x000080u);
    EXPECT_EQ(hex(band.BackColor()), 0x010280u);
    band.SetHighlightColor(QColor(0x336699));
    EXPECT_EQ(hex(band.myColors.HighlightColor), 0x336699u);
    // An unknown style number is accepted, and the height goes from the 114 of style 6 back to
    // 116.
    band.SetStyle(99);
    EXPECT_EQ(band.BestHeight(), 116);
    RibbonModule::myColors.AccentColor = accent;
}

// Every style drawn as a band with a hovered hide button, for a look.
TEST(CommandBandTest, EveryStyleScreenshot)
{
    const QColor accent = RibbonModule::myColors.AccentColor;
    // One row of 120 pixels for each of the seven styles, which is enough for a height of 116.
    QImage all(800, 7 * 120, QImage::Format_ARGB32);
    all.fill(Qt::white);
    for (int style = 0; style <= 6; ++style) {
        LoneBand lone(800, [style](TestBand& b) {
            b.Menu = std::make_shared<RibbonMenu>(Picture(), true, 660, -1, -1, 1, 17);
            b.Tabs << tab(
                QStringLiteral("Home"), QStringLiteral("&Home"),
                {section(QStringLiteral("Open"),
                         {bandButton(QStringLiteral("Open")), bandButton(QStringLiteral("Save"), false)}),
                 section(QStringLiteral("Find"), {bandButton(QStringLiteral("Find"))}, true, true)});
            b.Tabs << tab(QStringLiteral("XML"), QStringLiteral("&XML"), {});
            b.Tabs << tab(QStringLiteral("View"), QStringLiteral("View"), {});
            b.HideButtonLeft = 99999;
            b.ShowGearIcon = true;
            // Style 0 chosen inside Open would end as style 3, so the band opens with style 1 and
            // is switched to 0 afterwards.
            b.SetStyle(style == 0 ? 1 : style);
        });
        TestBand& band = *lone.band;
        if (style == 0)
            band.SetStyle(0);
        band.resize(800, band.BestHeight());
        // Even styles show the hide button in state 1, odd ones in state 2.
        band.HideButtonState = style % 2 + 1;
        band.FullRefresh = true;
        band.Redisplay();
        QPainter p(&all);
        p.drawImage(0, style * 120, band.grab().toImage());
    }
    EXPECT_TRUE(all.save(QDir::temp().filePath(QStringLiteral("vexlor-commandband-styles.png"))));
    RibbonModule::myColors.AccentColor = accent;
}

TEST_F(BandTest, CheckBoxesSwitchAtThePress)
{
    band->setValue(2);
    const auto grid = at(2, 0, 0);
    grid->Checkbox = true;
    // Turning the button into a check box changes how it is drawn, so it is painted again before
    // its position is read for the click.
    band->Redisplay();
    const QPoint p(grid->X + 8, grid->Y + 8);
    log.clear();
    // The press switches the box; a release elsewhere leaves it so and reports nothing.
    click(p, QPoint(1000, 80));
    EXPECT_TRUE(grid->Selected);
    EXPECT_TRUE(log.isEmpty());
    // A click switches it back, once, and reports it.
    click(p, p);
    EXPECT_FALSE(grid->Selected);
    EXPECT_EQ(log, QStringList{QStringLiteral("Action Open Grid")});
    // A disabled check box does not switch at the press either.
    grid->Enabled = false;
    click(p, p);
    EXPECT_FALSE(grid->Selected);
}

TEST_F(BandTest, HoverTrackingOfTheStripAndAutomaticHiding)
{
    const int start = band->LeftOffset + 57;
    // Three pixels past the end of the first label is beyond the one pixel gap and inside the
    // second label.
    band->Event_MouseMove(start + band->TabWidths.at(0) + 3, 10);
    EXPECT_EQ(band->OverValue, 1);
    band->Event_MouseMove(10, 10);
    EXPECT_EQ(band->OverValue, -3);
    EXPECT_EQ(band->Menu->State, 1);
    band->Event_MouseMove(band->width() - 20, 10);
    // Over the hide button the strip itself counts as not hovered; the button's own state becomes
    // 1 instead, and the menu button goes back to 0.
    EXPECT_EQ(band->OverValue, -1);
    EXPECT_EQ(band->HideButtonState, 1);
    EXPECT_EQ(band->Menu->State, 0);
    band->Event_MouseMove(2, 60); // the left margin resets the strip's hover
    EXPECT_EQ(band->HideButtonState, 0);

    QList<int> heights;
    band->Minimized = [&] { heights << band->height(); };
    band->Restored = [&] { heights << -band->height(); };
    band->AutoHide = true;
    band->Event_MouseExit();
    band->Event_MouseExit();
    band->Event_MouseEnter();
    // Each exit raises Minimized, even the second one on a band that is already at 28. Entering
    // restores the full height.
    EXPECT_EQ(heights, (QList<int>{28, 28, -116}));
}

namespace {

// Records where pop-up menus open.
class PositionHost : public ScriptedHost
{
public:
    QString popupMenu(const QList<MenuEntry>& entries, const QPoint& globalPos) override
    {
        positions << globalPos;
        return ScriptedHost::popupMenu(entries, globalPos);
    }
    QList<QPoint> positions;
};

} // namespace

TEST_F(BandTest, ButtonMenusOpenBelowTheButton)
{
    PositionHost host;
    ScopedHost scope(host);
    auto& modification = *band->Tabs.at(0)->Sections.at(1);
    auto& edit = *modification.Buttons.at(0);
    auto menu = std::make_shared<MenuEntry>();
    MenuEntry entry;
    entry.text = QStringLiteral("Cut");
    menu->children << entry;
    edit.Menu = menu;
    int asked = 0;
    band->GetMenu = [&](const QString&, const QString&) {
        ++asked;
        return std::shared_ptr<MenuEntry>();
    };
    host.queueMenu(QString());
    host.queueMenu(QString());
    // A position other than (0, 0) is taken as the global origin to which the button's place is
    // added. With (0, 0) the band's own place on the screen is used. In both cases the menu opens
    // at the button's left edge, just below its large height.
    EXPECT_TRUE(band->handleDisplayMenuItem(modification, edit, 0, 5));
    EXPECT_TRUE(band->handleDisplayMenuItem(modification, edit, 0, 0));
    EXPECT_EQ(asked, 0); // a button with a menu of its own never asks
    ASSERT_EQ(host.positions.size(), 2);
    const int h = edit.myMetrics.LargeHeight;
    EXPECT_EQ(host.positions.at(0), QPoint(edit.X, 5 + edit.Y + h));
    EXPECT_EQ(host.positions.at(1), band->mapToGlobal(QPoint(edit.X, edit.Y + h)));

    // Without a menu and without an answer nothing opens, and the result is still true.
    auto& find = *modification.Buttons.at(1);
    EXPECT_TRUE(band->handleDisplayMenuItem(modification, find, 0, 0));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(host.positions.size(), 2);
}

// A press on a button closes its tooltip, stops one pending, and none comes back while the
// pointer stays on that button (what the button opens is not covered); another button's does.
TEST_F(BandTest, APressClosesTheTooltip)
{
    const auto find = at(0, 1, 1);
    const auto select = at(0, 1, 3);
    find->setHelpTag(QStringLiteral("Find\nSearches the text"));
    select->setHelpTag(QStringLiteral("Select"));
    const QPoint p = inside(find);
    band->Event_MouseMove(p.x(), p.y());
    band->fireTooltip();
    RibbonHelpWindow* tip = band->toolTipWindow();
    ASSERT_NE(tip, nullptr);
    ASSERT_TRUE(tip->isVisible());
    band->Event_MouseDown(p.x(), p.y());
    EXPECT_FALSE(tip->isVisible());
    EXPECT_FALSE(band->tooltipTimer()->isActive());
    // The pointer moves one pixel but stays on the pressed button, so the timer must stay off.
    band->Event_MouseMove(p.x() + 1, p.y());
    EXPECT_FALSE(band->tooltipTimer()->isActive());
    // Pending when the press comes: stopped.
    band->Event_MouseMove(inside(select).x(), inside(select).y());
    ASSERT_TRUE(band->tooltipTimer()->isActive());
    band->Event_MouseDown(inside(select).x(), inside(select).y());
    EXPECT_FALSE(band->tooltipTimer()->isActive());
    // Another button after the press: its tooltip comes as usual.
    band->Event_MouseMove(p.x(), p.y());
    EXPECT_TRUE(band->tooltipTimer()->isActive());
}

TEST_F(BandTest, TooltipsReArmAfterThePopUpClosed)
{
    const auto find = at(0, 1, 1);
    const auto select = at(0, 1, 3);
    find->setHelpTag(QStringLiteral("Find"));
    // The second button needs a help tag too, since a button without one shows no tooltip.
    select->setHelpTag(QStringLiteral("Select"));
    band->Event_MouseMove(inside(find).x(), inside(find).y());
    band->fireTooltip();
    RibbonHelpWindow* tip = band->toolTipWindow();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->HelpTitle, QStringLiteral("Find"));
    EXPECT_EQ(tip->Text, QStringLiteral("Find")); // one line: title and text
    // Moving on to the next button closes it at once.
    band->tooltipTimer()->stop();
    // The open tooltip belongs to the button left behind, so it closes with this move, and the
    // timer starts anew for the next one.
    band->Event_MouseMove(inside(select).x(), inside(select).y());
    EXPECT_FALSE(tip->isVisible());
    EXPECT_TRUE(band->tooltipTimer()->isActive());
    // Back on a button after the pop-up closed: every move re-arms the timer.
    band->tooltipTimer()->stop();
    band->Event_MouseMove(inside(select).x() + 1, inside(select).y());
    EXPECT_TRUE(band->tooltipTimer()->isActive());
    // Items removed between the hover and the timer show nothing.
    band->Tabs.at(0)->Sections.at(1)->Buttons.clear();
    // The path kept from the hover now points to a button that is gone, and the handler has to
    // check for that before using it.
    band->fireTooltip();
    EXPECT_EQ(band->toolTipWindow(), tip);
}

// The tab strip over a table of band widths, captions and styles, against the layout rule: the
// labels keep the widest inner margin with which the row, the gaps between the labels and the
// room of the hide button at the right end stay narrower than the band; each label is drawn
// where the one before it ends plus the gap; a click on any column a label is drawn on, its
// frame's last one included, selects that tab, a click in a gap selects nothing.
TEST(CommandBandTest, TabStripLaysOutTheWidestMarginThatFitsAndClicksHitTheLabelUnderThem)
{
    struct Case
    {
        int width;
        QStringList captions;
        int style;
    };
    // With empty captions a label consists of little more than its margins, so the narrow widths
    // below test the fitting almost pixel by pixel.
    const QStringList empty{QString(), QString(), QString()};
    const QStringList words{QStringLiteral("&Home"), QStringLiteral("XML"), QStringLiteral("Vi&ew")};
    const QStringList uneven{QStringLiteral("Skin Elements"), QStringLiteral("X"), QString()};
    QList<Case> cases;
    for (const int width : {92, 96, 97, 98, 99, 100, 101, 130})
        cases << Case{width, empty, 3};
    for (const int width : {170, 185, 200, 240, 400})
        for (const int style : {0, 3, 5})
            cases << Case{width, words, style} << Case{width, uneven, style};
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("band %1 wide, style %2, captions \"%3\"")
                         .arg(c.width)
                         .arg(c.style)
                         .arg(c.captions.join(QStringLiteral("\", \"")))
                         .toStdString());
        LoneBand lone(c.width, [&](TestBand& b) {
            // This band has no menu button, so the labels start at LeftOffset itself and not 57
            // pixels further on.
            b.HideButtonLeft = 99999;
            b.LeftOffset = 0;
            for (int i = 0; i < c.captions.size(); ++i) {
                b.Tabs << tab(QStringLiteral("T%1").arg(i), c.captions.at(i), {});
                // A tab without a caption of its own would show its name.
                b.Tabs.last()->Caption = c.captions.at(i);
            }
            b.SetStyle(c.style);
        });
        TestBand& band = *lone.band;
        band.setValue(0);
        band.FullRefresh = true;
        band.Redisplay();
        const int last = int(band.Tabs.size()) - 1;

        // The labels measured as the strip measures them, at each margin.
        QImage scratch(1, 1, QImage::Format_ARGB32);
        Graphics measure(&scratch);
        // Measures each label by drawing it onto the scratch image with the given margin. The
        // limit that the last layout put on a label is set to 0 meanwhile and then restored;
        // otherwise a shortened label would be measured too narrow.
        const auto widths = [&](int margin) {
            QList<int> w;
            for (const auto& t : band.Tabs) {
                const int limit = std::exchange(t->LabelLimit, 0);
                w << t->DrawLabel(measure, 0, 0, band.TabHeight, margin, false, false);
                t->LabelLimit = limit;
            }
            return w;
        };
        // The hide button takes up 23 pixels at the right end.
        const int reserved = band.LeftOffset + 23;
        const auto fits = [&](int margin) {
            int total = reserved;
            for (const int w : widths(margin))
                total += w;
            // Three labels have two gaps between them, which is what last counts. The sum must be
            // strictly less than the width of the band.
            return total + last * band.TabMidOffset < c.width;
        };
        int margin = band.TabInnerOffset;
        // Starts with the widest margin and goes down one pixel at a time; 1 is the smallest
        // margin allowed.
        while (margin > 1 && !fits(margin))
            --margin;
        ASSERT_TRUE(fits(margin)) << "a case the labels do not fit at all";
        EXPECT_EQ(band.RealTabInnerOffset, margin);
        const QList<int> w = widths(margin);
        ASSERT_EQ(band.TabWidths, w);

        // Where each label stands, and what a point of every column of the strip hits.
        QList<int> left;
        for (int i = 0, s = band.LeftOffset; i <= last; s += w.at(i) + band.TabMidOffset, ++i)
            left << s;
        // The button answers on 22 columns starting here. In a band 100 pixels wide these are 77
        // to 98, and column 99 belongs to nothing.
        const int hide = c.width - 23;
        const auto expected = [&](int x) {
            if (hide <= x && x < hide + 22)
                return -2;
            for (int i = 0; i <= last; ++i)
                if (left.at(i) <= x && x < left.at(i) + w.at(i))
                    return i;
            return -1;
        };
        for (int x = 0; x < c.width; ++x)
            ASSERT_EQ(band.TabFromXY(x, 5), expected(x)) << "x = " << x;

        // Drawn there: a label lit under the pointer changes only its own columns, from its first.
        const auto strip = [&] { return band.grab().toImage().copy(0, 0, c.width, band.TabHeight); };
        // Nothing is selected and the pointer is below the strip, so this picture is the plain
        // base for the comparisons that follow.
        band.setValue(-1);
        band.Event_MouseMove(c.width / 2, band.TabHeight + 1);
        band.FullRefresh = true;
        band.Redisplay();
        const QImage plain = strip();
        for (int i = 0; i <= last; ++i) {
            band.Event_MouseMove(left.at(i), 5);
            band.FullRefresh = true;
            band.Redisplay();
            const QImage lit = strip();
            // These start values mean that no difference was found; the loops narrow them to the
            // first and last changed column.
            int from = c.width;
            int to = -1;
            for (int x = 0; x < c.width; ++x)
                for (int y = 0; y < band.TabHeight; ++y)
                    if (lit.pixel(x, y) != plain.pixel(x, y)) {
                        from = std::min(from, x);
                        to = std::max(to, x);
                    }
            // Takes the pointer away again, so the next label is not compared while this one is
            // still lit.
            band.Event_MouseMove(c.width / 2, band.TabHeight + 1);
            if (c.style != 5) { // this style lights no label under the pointer
                EXPECT_EQ(from, left.at(i)) << "label " << i;
                EXPECT_LE(to, left.at(i) + w.at(i) - 1) << "label " << i;
            }
            // Selected: every column its frame is drawn on, to the last, hits the label.
            band.setValue(i);
            band.FullRefresh = true;
            band.Redisplay();
            const QImage selected = strip();
            band.setValue(-1);
            int drawnTo = -1;
            // Columns from the hide button onwards are left out. For each other column one changed
            // pixel is enough, and a click on that very pixel has to hit the label.
            for (int x = 0; x < c.width; ++x)
                for (int y = 0; y < band.TabHeight; ++y)
                    if (selected.pixel(x, y) != plain.pixel(x, y) && x < hide) {
                        drawnTo = std::max(drawnTo, x);
                        EXPECT_EQ(band.TabFromXY(x, y), i) << "drawn at x = " << x << ", y = " << y;
                        break;
                    }
            EXPECT_EQ(drawnTo, left.at(i) + w.at(i) - 1) << "label " << i;
        }

        // Clicks with the mouse: the first and the last column a label answers to, and the
        // columns after it up to the next label.
        for (int i = 0; i <= last; ++i) {
            // After the last label there is no next one, so two columns are tried, but none that
            // belongs to the hide button.
            const int end = i < last ? left.at(i + 1) : std::min(hide, left.at(i) + w.at(i) + 2);
            for (int x : {left.at(i), left.at(i) + w.at(i) - 1}) {
                // Another tab is selected first, so the click has to change the value to pass: the
                // last tab before a click on the first, the first before the others.
                band.setValue(i == 0 ? last : 0);
                QTest::mouseClick(&band, Qt::LeftButton, Qt::NoModifier, QPoint(x, 5));
                EXPECT_EQ(band.Value(), i) << "a click at x = " << x;
            }
            for (int x = left.at(i) + w.at(i); x < end; ++x) {
                band.setValue(i == 0 ? last : 0);
                // A click in the gap must leave this selection alone and must not clear it to -1.
                const int before = band.Value();
                QTest::mouseClick(&band, Qt::LeftButton, Qt::NoModifier, QPoint(x, 5));
                EXPECT_EQ(band.Value(), before) << "a click in the gap at x = " << x;
            }
        }
    }
}
