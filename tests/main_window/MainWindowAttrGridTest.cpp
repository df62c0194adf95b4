/*
 * Checks how the attribute grid, the canvas rectangle and the skin text follow one another, and
 * what the grid's header buttons and value lists offer. A test builds or opens a window, loads a
 * template by its type name, then sets a row silently or commits it as a user would; the commit is
 * what makes the window react. The rectangle reaches the position rows through the property timer
 * or when a template is loaded. Templates, the action list and the text zone texts outlive a
 * window, so their original contents are put back after use.
 */
#include "MainWindowTestSupport.h"

#include "canvas/PanView.h"
#include "controls/InfoStrip.h"
#include "document/SkinDocument.h"
#include "editor/CodeEditField.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridView.h"
#include "platform/XmlNode.h"
#include "skin/PPTListModule.h"

#include <QLineEdit>
#include <QTimer>

namespace {

// The window with the shipped templates, an empty skin and no rectangle drawn.
class AttrGridFixture : public MainWindowFixture
{
protected:
    // The shipped templates have to be read before a test builds its window, because building one
    // loads the Button template into the grid.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(PPTListModule::Open());
        // The start ratio is 177 / 43, about 4.116. A logo 100 high therefore comes out 411 wide,
        // which the logo test expects before a ratio row has been chosen.
        prepareDocument = [](SkinDocument& document) {
            document.nbdecks = 2;
            document.logo_width = 177.0f / 43.0f;
        };
    }

    // A test may have replaced templates, by name or just by switching from one type to another,
    // which stores the rows of the type it leaves. Reading the shipped ones again discards those
    // stored rows.
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        // Later tests start from the shipped templates.
        ASSERT_TRUE(PPTListModule::Open());
    }

    AttrGridBox& grid() { return window->GetAttrGrid(); }
    // The name may be bare ("action") or carry its header ("Parameters.action"). The header is
    // needed where two headers share a name: with the sample button below, "width" gives the
    // position's 40 and "Button Text.width" the text's 36.
    QString value(const QString& name) { return grid().CellValue(name, false); }
    // Gives false for a hidden row and also for a name the grid does not have, so a hidden row is
    // told from a misspelt one only by looking the line up as well.
    bool visible(const QString& name)
    {
        const AttrGridBox::LinePtr line = grid().GetLine(name);
        return line && line->Visible;
    }
    // A value committed by the user: the grid reports it to the window.
    void commit(const QString& name, const QString& text) { grid().setCellValue(name, true, text); }
    // The corners are inclusive: from 10,20 to 59,39 is a rectangle 50 wide and 20 high. They may
    // be given in either order. A test that wants the rows to follow then starts the property
    // timer or calls its action itself.
    void select(int x1, int y1, int x2, int y2)
    {
        PictureSelection& s = *window->Skin_Canvas()->Selection();
        s.X1 = x1;
        s.Y1 = y1;
        s.X2 = x2;
        s.Y2 = y2;
        window->Skin_Canvas()->Selected = true;
    }
    // Reads the rows by bare name in the order x, y, width, height, which is also the order of the
    // expected lists.
    QStringList position()
    {
        return {value(QStringLiteral("x")), value(QStringLiteral("y")), value(QStringLiteral("width")),
                value(QStringLiteral("height"))};
    }
};

} // namespace

// ---- Templates ---------------------------------------------------------------------------------

TEST_F(AttrGridFixture, TemplatesAreFoundByWholeNameInAnyLetterCase)
{
    MainWindow& w = build();
    // The table points at the templates instead of copying them. "Panel" and "Pannel" lead to the
    // same one. A name without a template of its own, such as "page", the empty name or "scratch "
    // with its trailing space, leads to the generic one.
    struct Case
    {
        const char* name;
        const QString* text;
    } cases[] = {
        {"button", &PPTListModule::ButtonElement},    {"Button", &PPTListModule::ButtonElement},
        {"BUTTON", &PPTListModule::ButtonElement},    {"skin", &PPTListModule::SkinXMLElement},
        {"Panel", &PPTListModule::PannelElement},     {"panel", &PPTListModule::PannelElement},
        {"PANNEL", &PPTListModule::PannelElement},    {"page", &PPTListModule::GenericElement},
        {"Generic", &PPTListModule::GenericElement},  {"", &PPTListModule::GenericElement},
        {"scratch ", &PPTListModule::GenericElement}, {"scratchwave", &PPTListModule::ScratchwaveElement},
        {"rhythm", &PPTListModule::RhythmElement},    {"RhythmZone", &PPTListModule::RhythmZoneElement},
    };
    for (const Case& c : cases)
        EXPECT_EQ(w.PropertyByName(QLatin1String(c.name)), *c.text) << c.name;

    // The generic template cannot be replaced by name. The three writes below, under "Generic",
    // under the unknown "page" and under an empty name, have to leave it equal to this copy.
    const QString generic = PPTListModule::GenericElement;
    w.setPropertyByName(QStringLiteral("Generic"), QStringLiteral("<changed/>"));
    w.setPropertyByName(QStringLiteral("page"), QStringLiteral("<changed/>"));
    w.setPropertyByName(QString(), QStringLiteral("<changed/>"));
    EXPECT_EQ(w.PropertyByName(QStringLiteral("Generic")), generic);
    // A template stored in one letter case is found in another, and one stored as "Panel" is read
    // back as "pannel".
    w.setPropertyByName(QStringLiteral("textzone"), QStringLiteral("<stored/>"));
    EXPECT_EQ(w.PropertyByName(QStringLiteral("Textzone")), QStringLiteral("<stored/>"));
    w.setPropertyByName(QStringLiteral("Panel"), QStringLiteral("<panel/>"));
    EXPECT_EQ(w.PropertyByName(QStringLiteral("pannel")), QStringLiteral("<panel/>"));
}

TEST_F(AttrGridFixture, TheGridOpensOnTheButtonTemplateAndStartUpShowsTheSkinTemplate)
{
    // build() stops at the grid's first template, while open() further down also runs the
    // start-up, which moves the grid on to the Skin template.
    MainWindow& w = build();
    EXPECT_EQ(&w.GetAttrGrid(), &w.AttrGrid()->grid());
    EXPECT_EQ(value(QStringLiteral("Type.Type")), QStringLiteral("Button"));
    EXPECT_FALSE(grid().ColorValueDisplay);
    // The opening switch stored nothing: there was no grid to store.
    EXPECT_EQ(w.PropertyByName(QStringLiteral("Button")), PPTListModule::ButtonElement);
    // The first window is destroyed here, so w must not be used any more; the remaining checks go
    // through opened.
    window.reset();
    MainWindow& opened = open();
    EXPECT_EQ(opened.GetAttrGrid().CellValue(QStringLiteral("Type.Type"), false), QStringLiteral("Skin"));
    EXPECT_TRUE(opened.GetAttrGrid().GetLine(QStringLiteral("copyright")) != nullptr);
}

TEST_F(AttrGridFixture, EachTypeRemembersItsRowsAcrossSwitchesButTheGenericGridDoesNot)
{
    MainWindow& w = build();
    w.LoadAttrGrid(QStringLiteral("Slider"));
    // Passing false changes the row without telling the window. The value can then reach the
    // slider's stored template only through the next LoadAttrGrid, which stores the rows it is
    // about to replace.
    grid().setCellValue(QStringLiteral("action"), false, QStringLiteral("x_test"));
    w.LoadAttrGrid(QStringLiteral("Button"));
    EXPECT_EQ(value(QStringLiteral("Type.Type")), QStringLiteral("Button"));
    // The button has an action row too. It is empty because rows are stored per type, so the
    // slider's "x_test" does not leak into it.
    EXPECT_EQ(value(QStringLiteral("action")), QString());
    w.LoadAttrGrid(QStringLiteral("slider"));
    EXPECT_EQ(value(QStringLiteral("Type.Type")), QStringLiteral("Slider"));
    EXPECT_EQ(value(QStringLiteral("action")), QStringLiteral("x_test"));

    // "icon" has no template, so the grid shows the generic one. That template serves unrelated
    // elements, and a value kept from one of them would turn up in the next; the round trip
    // through Button must lose it.
    w.LoadAttrGrid(QStringLiteral("icon"));
    EXPECT_EQ(value(QStringLiteral("Type.Type")), QStringLiteral("Generic"));
    grid().setCellValue(QStringLiteral("os"), false, QStringLiteral("x_test"));
    w.LoadAttrGrid(QStringLiteral("Button"));
    w.LoadAttrGrid(QStringLiteral("icon"));
    EXPECT_EQ(value(QStringLiteral("os")), QString());
    EXPECT_EQ(w.PropertyByName(QStringLiteral("Generic")), PPTListModule::GenericElement);
}

TEST_F(AttrGridFixture, PickingATypeStoresTheGridUnderTheTypeItShowedBefore)
{
    MainWindow& w = build();
    grid().setCellValue(QStringLiteral("action"), false, QStringLiteral("play"));
    // By the time the window hears of this commit the Type row already reads "Slider". The old
    // rows must still go to the button's template, with "Button" as their type, or the next button
    // grid would open as a slider.
    commit(QStringLiteral("Type.Type"), QStringLiteral("Slider"));
    EXPECT_EQ(value(QStringLiteral("Type.Type")), QStringLiteral("Slider"));
    EXPECT_TRUE(grid().GetLine(QStringLiteral("Slider Fader")) != nullptr);
    // The stored text is loaded into a separate grid, so the button's rows can be read while the
    // window already shows the slider's.
    AttrGridBox stored;
    ASSERT_TRUE(stored.LoadFromXML(w.PropertyByName(QStringLiteral("Button")), false, false));
    EXPECT_EQ(stored.CellValue(QStringLiteral("Type.Type"), false), QStringLiteral("Button"));
    EXPECT_EQ(stored.CellValue(QStringLiteral("action"), false), QStringLiteral("play"));
    // The slider template was not touched by the button's rows.
    EXPECT_EQ(w.PropertyByName(QStringLiteral("Slider")), PPTListModule::SliderElement);
}

TEST_F(AttrGridFixture, PickingATypeInTheGridViewLeavesTheViewOnTheNewRows)
{
    MainWindow& w = build();
    w.resize(1024, 600);
    w.show();
    AttrGridView& view = *w.AttrGrid();
    view.resize(300, 500);
    const int typeRow = grid().TrueRow(static_cast<int>(grid().LineCount()) > 1 ? 1 : 0, false);
    ASSERT_GE(typeRow, 0);
    // The type list offers the element types; the scripted menu picks "Slider".
    host.queueMenu(QStringLiteral("Slider"));
    // The menu opens during this call, so its answer has to be queued beforehand. The pick
    // replaces the grid's lines while the view is still handling a click on one of the old ones.
    view.handleCellClick(typeRow, 1, 5, 5, QString());
    EXPECT_EQ(value(QStringLiteral("Type.Type")), QStringLiteral("Slider"));
    // Every shown line of the new template is a row of the view (the last lines may be hidden).
    int lastShown = grid().LineCount() - 1;
    // Steps back from the last line to one that has a row. Rows count from 0, so that row's number
    // plus one must equal the list's length; any other length would mean the view and the lines
    // disagree.
    while (lastShown > 0 && grid().TrueRow(lastShown, false) < 0)
        --lastShown;
    EXPECT_EQ(grid().ListCount(), grid().TrueRow(lastShown, false) + 1);
    // repaint() draws at once instead of queueing the drawing, so the new rows are drawn inside
    // the test.
    view.repaint();
}

// ---- Position rows and the canvas ------------------------------------------------------------

TEST_F(AttrGridFixture, TheCanvasRectangleReachesThePositionRowsAsTopLeftCornerAndSizes)
{
    MainWindow& w = build();
    // Corner 10 to corner 59 makes a width of 50, and 20 to 39 a height of 20. The third rectangle
    // has other numbers but is not shown, so the rows must still hold those of the case before.
    struct Case
    {
        int x1, y1, x2, y2;
        bool shown;
        QStringList rows;
    } cases[] = {
        {10, 20, 59, 39, true, {"10", "20", "50", "20"}},
        // Drawn leftwards and upwards: the same rectangle.
        {59, 39, 10, 20, true, {"10", "20", "50", "20"}},
        // No rectangle shown: nothing the user moved, the rows stay.
        {30, 40, 79, 59, false, {"10", "20", "50", "20"}},
    };
    // The rows follow the rectangle once, a tenth of a second after it changed: a single shot
    // of the property timer, never at once.
    EXPECT_TRUE(w.PropertyTimer()->isSingleShot());
    EXPECT_EQ(w.PropertyTimer()->interval(), 100);
    QStringList before = position();
    for (const Case& c : cases) {
        select(c.x1, c.y1, c.x2, c.y2);
        // select() marks the rectangle as shown, so the case's own flag has to be set after it.
        w.Skin_Canvas()->Selected = c.shown;
        w.PropertyTimer()->start();
        QCoreApplication::processEvents();
        // Just after the start the timer should still be pending and the rows unchanged. On a slow
        // machine the 100 ms may already be over, so the rows are compared only while the timer is
        // active.
        if (w.PropertyTimer()->isActive()) {
            EXPECT_EQ(position(), before);
        }
        // The 30 seconds are an upper limit; the wait ends as soon as the timer has fired.
        QTRY_VERIFY_WITH_TIMEOUT(!w.PropertyTimer()->isActive(), 30000);
        EXPECT_EQ(position(), c.rows);
        before = position();
    }
    // A new template takes the rectangle too.
    select(59, 39, 10, 20);
    // No timer is started for this one: loading the template itself copies the rectangle, with its
    // swapped corners put in order.
    w.LoadAttrGrid(QStringLiteral("Slider"));
    EXPECT_EQ(position(), (QStringList{"10", "20", "50", "20"}));
}

TEST_F(AttrGridFixture, AFocusedGridStillTakesTheRectangleUnlessAValueIsBeingTyped)
{
    MainWindow& w = build();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    AttrGridView& view = *w.AttrGrid();
    // The grid holds the focus, as after any click in it: a drawn rectangle still reaches it.
    view.setFocus();
    QTRY_VERIFY(view.hasFocus());
    select(10, 20, 59, 39);
    // Calling the timer's action directly spares the wait and fixes the moment at which the rows
    // are updated.
    w.PropertyTimer_Action();
    EXPECT_EQ(position(), (QStringList{"10", "20", "50", "20"}));

    // A width being typed stays as typed while the rectangle changes.
    const AttrGridBox::LinePtr widthLine = grid().GetLine(QStringLiteral("Position.Width"));
    // The row is found through its line: the line's index in the grid first, then the view row for
    // that index. The header in "Position.Width" matters, because Button Text has a width too.
    const int widthRow =
        grid().TrueRow(static_cast<int>(std::find(grid().Lines.begin(), grid().Lines.end(), widthLine) -
                                        grid().Lines.begin()),
                       false);
    ASSERT_GE(widthRow, 0);
    view.handleCellClick(widthRow, 1, 5, 5, QString());
    ASSERT_TRUE(view.ActiveCell());
    view.ActiveCell()->selectAll();
    QTest::keyClicks(view.ActiveCell(), QStringLiteral("77"));
    select(30, 40, 129, 89);
    w.PropertyTimer_Action();
    EXPECT_EQ(view.ActiveCell()->text(), QStringLiteral("77"));
    // The whole update is held back, not just the cell being edited: x keeps 10 although the
    // rectangle now starts at 30.
    EXPECT_EQ(value(QStringLiteral("x")), QStringLiteral("10"));
}

TEST_F(AttrGridFixture, PositionRowsMoveTheRectangleAndKeepItsSize)
{
    MainWindow& w = build();
    const PictureSelection& s = *w.Skin_Canvas()->Selection();
    // The case's shown is the row's text after the commit and the four numbers are the
    // rectangle's. "-10-5" gives -15, "12.9" is cut to 12, "5-" gives 5 and "abc" gives 0. A new
    // width or height leaves the top left corner where it was.
    struct Case
    {
        const char* row;
        const char* typed;
        const char* shown;
        int left, top, width, height;
    } cases[] = {
        // What was typed stays the row's value; the rectangle takes the number it gives.
        {"Position.X", "100+20", "100+20", 120, 20, 50, 20},
        {"Position.X", "1+2+3", "1+2+3", 6, 20, 50, 20},
        {"Position.X", "-10-5", "-10-5", -15, 20, 50, 20},
        {"Position.Y", "-5", "-5", 50, -5, 50, 20},
        {"Position.X", "12.9", "12.9", 12, 20, 50, 20},
        {"Position.Width", "100-20", "100-20", 50, 20, 80, 20},
        {"Position.Height", "5-", "5-", 50, 20, 50, 5},
        {"Position.X", "abc", "abc", 0, 20, 50, 20},
    };
    // Every round starts again from left 50, top 20, 50 wide and 20 high, so no case builds on the
    // one before it.
    for (const Case& c : cases) {
        // The rectangle was drawn from its bottom-right corner.
        select(99, 39, 50, 20);
        commit(QLatin1String(c.row), QLatin1String(c.typed));
        EXPECT_EQ(value(QLatin1String(c.row)), QLatin1String(c.shown)) << c.row << " " << c.typed;
        EXPECT_EQ(s.RealX(), c.left) << c.typed;
        EXPECT_EQ(s.RealY(), c.top) << c.typed;
        EXPECT_EQ(s.Width(), c.width) << c.typed;
        EXPECT_EQ(s.Height(), c.height) << c.typed;
    }
}

TEST_F(AttrGridFixture, TheLogoRatioRowsSetTheRectangleWidth)
{
    MainWindow& w = build();
    const PictureSelection& s = *w.Skin_Canvas()->Selection();
    // The height is the side that stays: each width below is the 100 of this rectangle times a
    // ratio, cut to a whole number. 100 times 4.116 gives 411.
    select(10, 10, 59, 109); // 100 high
    commit(QStringLiteral("Type.Type"), QStringLiteral("Logo"));
    EXPECT_EQ(s.Width(), 411); // the start ratio applies at once
    commit(QStringLiteral("Application.Numark Cue"), QStringLiteral("True"));
    EXPECT_EQ(s.Width(), 200);
    EXPECT_FLOAT_EQ(document().logo_width, 2.0f);
    // The width was changed from the grid's side, so the timer must be running to bring the new
    // number back into the position rows.
    EXPECT_TRUE(w.PropertyTimer()->isActive());
    commit(QStringLiteral("Application.virtualdj"), QStringLiteral("True"));
    EXPECT_EQ(s.Width(), 411);
    // The committed row picks the ratio, whatever value it gets: "False" here still turns the
    // width into 448.
    commit(QStringLiteral("Application.Pcdj vj"), QStringLiteral("False"));
    EXPECT_EQ(s.Width(), 448);
    commit(QStringLiteral("Application.Numark VirtualVinyl"), QStringLiteral("True"));
    EXPECT_EQ(s.Width(), 700);
    // Another row keeps the ratio last chosen.
    select(10, 10, 20, 59); // 50 high
    commit(QStringLiteral("Position.Pannel"), QStringLiteral("main"));
    // 50 high at the ratio of 7 chosen last gives 350. The rectangle grows to the right, so its
    // left side stays at 10.
    EXPECT_EQ(s.Width(), 350);
    EXPECT_EQ(s.RealX(), 10);
}

TEST_F(AttrGridFixture, ThePanelRowForgetsTheNoPanelsEntry)
{
    build();
    // This entry is a label in the user's language that the panel list shows when the skin has no
    // panels. Kept as a value, it would be taken for a panel's name, so the row must end up empty.
    commit(QStringLiteral("Position.Pannel"), Language::Lng(QStringLiteral("NoPannels")));
    EXPECT_EQ(value(QStringLiteral("Position.Pannel")), QString());
    commit(QStringLiteral("Position.Pannel"), QStringLiteral("mixer"));
    EXPECT_EQ(value(QStringLiteral("Position.Pannel")), QStringLiteral("mixer"));
}

// ---- Dependent rows ----------------------------------------------------------------------------

TEST_F(AttrGridFixture, RowsShowAndHideTheRowsThatDependOnThem)
{
    MainWindow& w = build();
    // The order counts: "True" before "False" also checks that a header shown by one commit is
    // hidden by a later one. "yes" works like "True" for the button's text. For Selected an empty
    // value shows the two rows and "no" hides them.
    struct Case
    {
        const char* type;
        const char* row;
        const char* value;
        QStringList shown;
        QStringList hidden;
    } cases[] = {
        {"Button", "Parameters.action", "menu", {"Standby"}, {}},
        {"Button", "Parameters.action", "play", {}, {"Standby"}},
        {"Button", "Definitions.Text", "True", {"Button Text"}, {}},
        {"Button", "Definitions.Text", "yes", {"Button Text"}, {}},
        {"Button", "Definitions.Text", "False", {}, {"Button Text"}},
        {"Button", "Definitions.Selected", "no", {}, {"Selected X", "Selected Y"}},
        {"Button", "Definitions.Selected", "", {"Selected X", "Selected Y"}, {}},
        {"Slider", "Parameters.Orientation", "circle", {"Slider Circle"}, {"Slider Fader", "direction"}},
        {"Slider", "Parameters.Orientation", "vertical", {"Slider Fader", "direction"}, {"Slider Circle"}},
        // A round fader is written with the circle's sensibility and angles, so it shows them.
        {"Slider", "Parameters.Orientation", "round", {"Slider Fader", "Slider Circle"}, {"direction"}},
        {"Visual", "Parameters.Type", "custom", {"Nb", "Nbx"}, {"Orientation", "Direction"}},
        {"Visual", "Parameters.Type", "linear", {"Orientation", "Direction"}, {"Nb", "Nbx"}},
        {"Visual", "Parameters.Type", "level", {}, {"Orientation", "Direction", "Nb", "Nbx"}},
    };
    for (const Case& c : cases) {
        w.LoadAttrGrid(QLatin1String(c.type));
        commit(QLatin1String(c.row), QLatin1String(c.value));
        // A shown row is checked twice: its line must be marked visible here, and below it must
        // have a row number of 0 or more, which proves that the view's rows were worked out again
        // after the lines changed.
        for (const QString& name : c.shown)
            EXPECT_TRUE(visible(name)) << c.type << " " << c.value << " " << name.toStdString();
        for (const QString& name : c.hidden)
            EXPECT_FALSE(visible(name)) << c.type << " " << c.value << " " << name.toStdString();
        // The shown rows follow the lines.
        for (const QString& name : c.shown)
            EXPECT_GE(grid().TrueRow(static_cast<int>(std::find(grid().Lines.begin(), grid().Lines.end(),
                                                                grid().GetLine(name)) -
                                                      grid().Lines.begin()),
                                     false),
                      0);
    }
    w.LoadAttrGrid(QStringLiteral("Rhythmzone"));
    // Upsidedown and Mirror are tied together. Upsidedown is set silently first, so that
    // committing Mirror has something to clear, which it does even with the value "False".
    // Committing Upsidedown then leaves Mirror at "False".
    grid().setCellValue(QStringLiteral("Upsidedown"), false, QStringLiteral("True"));
    commit(QStringLiteral("Parameters.Mirror"), QStringLiteral("False"));
    EXPECT_EQ(value(QStringLiteral("Upsidedown")), QString());
    commit(QStringLiteral("Parameters.Upsidedown"), QStringLiteral("True"));
    EXPECT_EQ(value(QStringLiteral("Mirror")), QStringLiteral("False"));
}

// ---- Template set-up ---------------------------------------------------------------------------

TEST_F(AttrGridFixture, TheButtonTemplateFollowsTheSkinVersion)
{
    MainWindow& w = build();
    // The version decides the row's name, its type and which neighbours are shown. At "580" the
    // row is named "Chan", the Value row is shown and the tooltip is hidden. A skin without a
    // version gets the same rows as "600".
    struct Case
    {
        const char* version;
        bool value;
        const char* deckName;
        bool tooltip;
        int deckType;
    } cases[] = {
        {"580", true, "Chan", false, 3},
        {"700", false, "Deck", true, 6},
        {"600", false, "Deck", true, 3},
        {"", false, "Deck", true, 3},
    };
    for (const Case& c : cases) {
        document().SkinVersion = QLatin1String(c.version);
        // Leaving a button grid stores it: the next button grid starts from the shipped one.
        w.LoadAttrGrid(QStringLiteral("icon"));
        ASSERT_TRUE(PPTListModule::Open());
        w.LoadAttrGrid(QStringLiteral("Button"));
        EXPECT_EQ(visible(QStringLiteral("Parameters.Value")), c.value) << c.version;
        // The row is looked up by its name, which changes with the version, while its caption
        // reads "Deck" for all four versions.
        const AttrGridBox::LinePtr deck =
            grid().GetLine(QStringLiteral("Parameters.") + QLatin1String(c.deckName));
        ASSERT_TRUE(deck) << c.version;
        EXPECT_EQ(deck->Caption, QStringLiteral("Deck")) << c.version;
        EXPECT_EQ(deck->Type, c.deckType) << c.version;
        EXPECT_EQ(visible(QStringLiteral("Parameters.Tooltip")), c.tooltip) << c.version;
    }
}

TEST_F(AttrGridFixture, ThePanelAndRhythmTemplatesFollowTheSkinVersion)
{
    MainWindow& w = build();
    document().SkinVersion = QStringLiteral("700");
    w.LoadAttrGrid(QStringLiteral("Pannel"));
    AttrGridBox::LinePtr line = grid().GetLine(QStringLiteral("visible"));
    // At version 700 the visible row takes an action: it gets a list filled on demand from
    // "action_buttons" and completes what is typed. At 600 the same row has neither.
    ASSERT_TRUE(line);
    EXPECT_EQ(line->Type, 6);
    EXPECT_TRUE(line->dynamicList);
    EXPECT_EQ(line->SpecialList, QStringLiteral("action_buttons"));
    EXPECT_TRUE(line->AutoComplete);
    document().SkinVersion = QStringLiteral("600");
    w.LoadAttrGrid(QStringLiteral("Pannel"));
    // Looked up again, because the pointer held so far belongs to the rows loaded for version 700.
    line = grid().GetLine(QStringLiteral("visible"));
    EXPECT_EQ(line->Type, 5);
    EXPECT_FALSE(line->dynamicList);
    EXPECT_FALSE(line->AutoComplete);
}

TEST_F(AttrGridFixture, TheFixedRowShowsOnlyForAnElementWithAFixedAttribute)
{
    MainWindow& w = build();
    // The row depends on the element in the editor, so the text is set and selected before the
    // template is loaded. The attribute's name counts in any letter case, as the capitals here
    // show.
    w.Skin_EditField()->setText(QStringLiteral("<button FIXED=\"1\" action=\"play\"/>"));
    w.Skin_EditField()->SelectAll();
    w.LoadAttrGrid(QStringLiteral("Button"));
    EXPECT_TRUE(visible(QStringLiteral("Fixed")));
    w.Skin_EditField()->setText(QStringLiteral("<button\tfixed=\"1\"/>"));
    w.Skin_EditField()->SelectAll();
    w.LoadAttrGrid(QStringLiteral("Button"));
    EXPECT_FALSE(visible(QStringLiteral("Fixed")));
}

TEST_F(AttrGridFixture, ARhythmZoneWhoseDeckCountNeverSettlesAsksOnce)
{
    MainWindow& w = build();
    document().nbdecks = 4;
    int loads = 0;
    // The window's own handler is kept and called from the counting one, so the window reacts as
    // usual. A failed ASSERT returns from the lambda before that call, which breaks an endless
    // chain of reloads at the tenth report instead of hanging the test.
    auto previous = grid().ContentsChanged;
    grid().ContentsChanged = [&](const QString& name, const QString& comment) {
        ++loads;
        ASSERT_LT(loads, 10);
        previous(name, comment);
    };
    // The shipped template says 2 decks, and nothing here records 4.
    w.LoadAttrGrid(QStringLiteral("rhythmzone"));
    // Two reports in all: the window reacts to the mismatch of 2 and 4 decks once, and when the
    // count is still 2 afterwards it lets the matter rest.
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(value(QStringLiteral("Type.Type")), QStringLiteral("Rhythmzone"));
}

// ---- Value lists and editing ------------------------------------------------------------------

TEST_F(AttrGridFixture, TheElementListFollowsTheSkinVersion)
{
    MainWindow& w = build();
    // These 14 types are the list of a version 5 skin and of one without a version. Version 600
    // adds Scratchwave, 700 adds Rhythmzone as well, and a remote skin at 700 also gets Page;
    // without a version the remote flag adds nothing.
    const QStringList base{"Browser", "Button",  "Dropzone", "Grabzone", "Logo",     "Multibutton", "Pannel",
                           "Rhythm",  "Scratch", "Slider",   "Songpos",  "Textzone", "Video",       "Visual"};
    struct Case
    {
        const char* version;
        bool remote;
        QStringList list;
    } cases[] = {
        {"580", false, base},
        {"", false, base},
        {"", true, base},
        {"600",
         false,
         {"Browser", "Button", "Dropzone", "Grabzone", "Logo", "Multibutton", "Pannel", "Rhythm", "Scratch",
          "Scratchwave", "Slider", "Songpos", "Textzone", "Video", "Visual"}},
        {"700",
         false,
         {"Browser", "Button", "Dropzone", "Grabzone", "Logo", "Multibutton", "Pannel", "Rhythm",
          "Rhythmzone", "Scratch", "Scratchwave", "Slider", "Songpos", "Textzone", "Video", "Visual"}},
        {"700",
         true,
         {"Browser", "Button", "Dropzone", "Grabzone", "Logo", "Multibutton", "Page", "Pannel", "Rhythm",
          "Rhythmzone", "Scratch", "Scratchwave", "Slider", "Songpos", "Textzone", "Video", "Visual"}},
    };
    for (const Case& c : cases) {
        document().SkinVersion = QLatin1String(c.version);
        // Both settings stay in the document between rounds, so each round sets them both.
        document().iRemote = c.remote;
        EXPECT_EQ(w.AttrGrid_LoadingValueList(QStringLiteral("element_list")), c.list) << c.version;
    }
}

TEST_F(AttrGridFixture, ActionPanelAndTextZoneListsFollowTheSkin)
{
    MainWindow& w = build();
    // The lists are shared by the whole program, so the originals are kept here and put back at
    // the end of the test.
    const QStringList actions = Module1::Action_list;
    Module1::Action_list = {QStringLiteral("play*|*Starts the deck"), QStringLiteral("get_time*|*Time"),
                            QStringLiteral("get bpm*|*The tempo"), QStringLiteral("sampler")};
    const QStringList zones = Module1::Textzone_list;
    Module1::Textzone_list = {QStringLiteral("`get_title`"), QStringLiteral("`get_artist`")};
    document().SkinVersion = QStringLiteral("600");
    // An entry holds the action's name, then "*|*", then its help. Only the name is offered, and
    // an entry without the separator, such as "sampler", is taken whole.
    EXPECT_EQ(w.AttrGrid_LoadingValueList(QStringLiteral("action_buttons")),
              (QStringList{"play", "get_time", "get bpm", "sampler"}));
    EXPECT_EQ(w.AttrGrid_LoadingValueList(QStringLiteral("textzone_list")), Module1::Textzone_list);
    document().SkinVersion = QStringLiteral("700");
    // At version 700 the text zone list also gets "get bpm" from the actions, but neither
    // "get_time" nor "play". The name in capitals shows that the letter case of a list's name does
    // not matter.
    EXPECT_EQ(w.AttrGrid_LoadingValueList(QStringLiteral("TEXTZONE_LIST")),
              (QStringList{"`get_title`", "`get_artist`", "get bpm"}));
    document().SkinVersion = QStringLiteral("580");
    Module1::Action_list = {QStringLiteral("\"play\",1,2,\"Starts\"..."),
                            QStringLiteral("\"sample_play\",1,2,x"), QStringLiteral("\"\",1"),
                            QStringLiteral("\"stop\",1,2,\"Stops\"...")};
    // The older form starts with the name in quotes. The entry with the empty name and
    // "sample_play", which has no quoted help, are left out.
    EXPECT_EQ(w.AttrGrid_LoadingValueList(QStringLiteral("action_buttons")), (QStringList{"play", "stop"}));
    document().Pannel.clear();
    // A skin without panels still gets one entry, so the list does not open empty; it is the label
    // that the panel row turns back into an empty value.
    EXPECT_EQ(w.AttrGrid_LoadingValueList(QStringLiteral("pannel_list")),
              QStringList{Language::Lng(QStringLiteral("NoPannels"))});
    document().Pannel = {QStringLiteral("deck"), QStringLiteral("mixer")};
    EXPECT_EQ(w.AttrGrid_LoadingValueList(QStringLiteral("pannel_list")), document().Pannel);
    EXPECT_TRUE(w.AttrGrid_LoadingValueList(QStringLiteral("other")).isEmpty());
    const QStringList fonts = w.AttrGrid_LoadingValueList(QStringLiteral("font_list"));
    // Windows lists fonts for vertical writing a second time with a leading "@"; those names must
    // not be offered.
    for (const QString& font : fonts)
        EXPECT_FALSE(font.startsWith(QLatin1Char('@')));
    Module1::Action_list = actions;
    Module1::Textzone_list = zones;
}

TEST_F(AttrGridFixture, TabCompletesOnlyWithOptionsAndLongActionsOpenTheActionEditor)
{
    MainWindow& w = build();
    EXPECT_TRUE(w.AttrGrid_ShouldTriggerAutocomplete(QStringLiteral("\t"), true));
    EXPECT_FALSE(w.AttrGrid_ShouldTriggerAutocomplete(QStringLiteral("\t"), false));
    EXPECT_FALSE(w.AttrGrid_ShouldTriggerAutocomplete(QStringLiteral("\r"), true));
    EXPECT_FALSE(w.AttrGrid_CellClick(0, 1, 0, 0, QStringLiteral("Type.Type")));

    QStringList opened;
    // Takes the place of the action editor: it notes the text it was opened with and returns a
    // fixed action, so the test does not wait for a user.
    w.ShowActionEditor = [&opened](const QString& text) {
        opened << text;
        return QStringLiteral("deck 1 play");
    };
    const QString thirty(30, QLatin1Char('a'));
    const QString twentyFour(24, QLatin1Char('a'));
    // Three things must agree before the editor opens: the row's type (3 or 6 here, but not 12), a
    // name that takes an action, in any letter case, and a long value. 30 characters are enough
    // and 24 are not.
    struct Case
    {
        int type;
        const char* name;
        QString value;
        bool taken;
    } cases[] = {
        {6, "Mouse.rightclick", thirty, true},      {3, "Parameters.action", thirty, true},
        {6, "Mouse.leftclick", thirty, true},       {6, "Mouse.DBLCLICK", thirty, true},
        {6, "Mouse.rightclick", twentyFour, false}, {3, "Parameters.Tooltip", thirty, false},
        {12, "Parameters.action", thirty, false},
    };
    for (const Case& c : cases) {
        // The value is handed over by reference and comes back replaced when the editor was
        // opened. A copy is used so that the case's own text is still there to compare with.
        QString value = c.value;
        opened.clear();
        EXPECT_EQ(w.AttrGrid_CellCustomEdit(0, 1, c.type, QLatin1String(c.name), value), c.taken) << c.name;
        EXPECT_EQ(value, c.taken ? QStringLiteral("deck 1 play") : c.value) << c.name;
        EXPECT_EQ(opened.size(), c.taken ? 1 : 0) << c.name;
    }
}

// The "..." of the mouse actions opens its list of actions below its own button, a page no
// taller than the screen allows, instead of a screen-tall list at the screen's corner.
TEST_F(AttrGridFixture, TheActionListOfTheMouseHeaderOpensBelowItsButton)
{
    MainWindow& w = build();
    w.resize(1024, 700);
    w.show();
    const QStringList actions = Module1::Action_list;
    document().SkinVersion = QStringLiteral("700");
    Module1::Action_list.clear();
    // arg() fills both places marked %1, so entry 5 reads "action_5*|*Help 5". 200 actions are far
    // more than one page shows, which forces the list to be split.
    for (int i = 0; i < 200; ++i)
        Module1::Action_list << QStringLiteral("action_%1*|*Help %1").arg(i);
    host.queueMenu(QString());
    w.AttrGrid_ButtonPressed(QStringLiteral("Mouse"), QStringLiteral("..."));
    ASSERT_EQ(host.menus.size(), 1);
    const QList<MenuEntry>& page = host.menus.first();
    // The last entry is the "..." that leads to the following actions, so it does not count as an
    // action row.
    const int rows = int(page.size()) - 1;
    EXPECT_EQ(page.first().text, QStringLiteral("action_0"));
    EXPECT_EQ(page.last().text, QStringLiteral("..."));
    EXPECT_LE(rows, MainWindow::kActionMenuRows);
    EXPECT_GE(rows, 1);

    // Below the header's row, at its right end.
    const AttrGridBox& g = grid();
    // The Mouse header is found by name among the header lines, and its line index is then turned
    // into the view row that getCellXY needs.
    int row = -1;
    for (int index = 0; index < g.LineCount(); ++index)
        if (g.GetLine(index)->isHeader && g.GetLine(index)->Name == QStringLiteral("Mouse"))
            row = g.TrueRow(index, false);
    ASSERT_GE(row, 0);
    int x = 0;
    int y = 0;
    w.AttrGrid()->getCellXY(row, 1, x, y);
    const QPoint place = host.menuPositions.first();
    // The cell's corner and the menu's place are both screen coordinates. One row height further
    // down is the lower edge of the header's row, where the list has to start.
    EXPECT_EQ(place.y(), y + w.AttrGrid()->RowHeight());
    EXPECT_GT(place.x(), x);
    EXPECT_LE(place.x(), x + w.AttrGrid()->ColumnWidth(1));
    const QRect gridOnScreen(w.AttrGrid()->mapToGlobal(QPoint(0, 0)), w.AttrGrid()->size());
    // The grid's area is made one row higher at the bottom, because a list opened below the last
    // visible row starts just under the grid.
    EXPECT_TRUE(gridOnScreen.adjusted(0, 0, 0, w.AttrGrid()->RowHeight()).contains(place));
    Module1::Action_list = actions;
}

TEST_F(AttrGridFixture, HeaderButtonsShowHelpCopyRhythmRowsAndListActions)
{
    MainWindow& w = build();
    const QStringList actions = Module1::Action_list;
    document().SkinVersion = QStringLiteral("700");
    Module1::Action_list = {QStringLiteral("play*|*Starts\\nthe deck"), QStringLiteral("stop*|*Stops"),
                            QStringLiteral("play*|*Second entry")};
    grid().setCellValue(QStringLiteral("action"), false, QStringLiteral("deck 1 play"));
    // Every message is answered at once with this, so the help goes on from the first entry for
    // the action to the second without a user.
    host.setDefaultMessageAnswer(MessageAnswer::Action);
    w.AttrGrid_ButtonPressed(QStringLiteral("Parameters"), QStringLiteral("?"));
    // "deck 1 play" is looked up by the action in it, "play", and two entries carry that name,
    // hence two messages. The "\n" written out in the entry becomes a real line break in the text
    // shown.
    ASSERT_EQ(host.messages.size(), 2);
    EXPECT_EQ(host.messages.at(0).message,
              QStringLiteral("Starts") + Module1::RC + QStringLiteral("the deck"));
    EXPECT_EQ(host.messages.at(1).message, QStringLiteral("Second entry"));
    grid().setCellValue(QStringLiteral("action"), false, QString());
    // With no action in the row there is nothing to explain, so the count of messages stays at 2.
    w.AttrGrid_ButtonPressed(QStringLiteral("Parameters"), QStringLiteral("?"));
    EXPECT_EQ(host.messages.size(), 2);

    // A version 5 skin reads the old form of the list: the quoted name, then the help text.
    document().SkinVersion = QStringLiteral("580");
    Module1::Action_list = {QStringLiteral("\"stop\",1,2,\"Stops\"),"),
                            QStringLiteral("\"play\",1,2,\"Starts \\\"now\\\"\\nok\"),"),
                            QStringLiteral("\"play\",1,2,\"Second\"),")};
    // The capitals check that the action is found in any letter case. In the old form one message
    // is shown although "play" is listed twice, and its escaped quotes come out as plain ones.
    grid().setCellValue(QStringLiteral("action"), false, QStringLiteral("deck 2 PLAY"));
    w.AttrGrid_ButtonPressed(QStringLiteral("Parameters"), QStringLiteral("?"));
    ASSERT_EQ(host.messages.size(), 3);
    EXPECT_EQ(host.messages.at(2).message,
              QStringLiteral("Starts \"now\"") + Module1::RC + QStringLiteral("ok"));
    Module1::Action_list = {QStringLiteral("play*|*Starts\\nthe deck"), QStringLiteral("stop*|*Stops"),
                            QStringLiteral("play*|*Second entry")};
    document().SkinVersion = QStringLiteral("700");

    host.queueMenu(QString());
    w.AttrGrid_ButtonPressed(QStringLiteral("Mouse"), QStringLiteral("..."));
    MenuEntry menu;
    // Three actions at two to a page: "play" and "stop" come first, and the third entry is a "..."
    // that holds the one action left over.
    w.PopulateActionMenu(menu, 0, 2);
    ASSERT_EQ(menu.children.size(), 3);
    EXPECT_EQ(menu.children.at(0).text, QStringLiteral("play"));
    EXPECT_EQ(menu.children.at(2).text, QStringLiteral("..."));
    ASSERT_EQ(menu.children.at(2).children.size(), 1);

    w.LoadAttrGrid(QStringLiteral("Textzone"));
    const QString help = Module1::TextzoneHelp;
    Module1::TextzoneHelp = QStringLiteral("Formats of text zones");
    // A caption that the header does not know must do nothing, so the count stays at 3 until "?"
    // is pressed.
    w.AttrGrid_ButtonPressed(QStringLiteral("Text1"), QStringLiteral("Other"));
    EXPECT_EQ(host.messages.size(), 3);
    w.AttrGrid_ButtonPressed(QStringLiteral("Text1"), QStringLiteral("?"));
    ASSERT_EQ(host.messages.size(), 4);
    EXPECT_EQ(host.messages.at(3).message, Module1::TextzoneHelp);
    Module1::TextzoneHelp = help;

    w.LoadAttrGrid(QStringLiteral("Rhythm"));
    const AttrGridDictionary first = grid().ValuesForHeader(QStringLiteral("Rhythm Grid1"), false);
    // Without rows under the first grid, the loops below would pass without checking anything.
    ASSERT_FALSE(first.isEmpty());
    for (const auto& [name, v] : first)
        grid().setCellValue(QStringLiteral("Rhythm Grid1.") + name, false, QStringLiteral("7"));
    // The button sits on the second grid and fills it from the grid before it, so the 7s set in
    // Rhythm Grid1 must now stand in Rhythm Grid2.
    w.AttrGrid_ButtonPressed(QStringLiteral("Rhythm Grid2"), QStringLiteral("Copy"));
    for (const auto& [name, v] : grid().ValuesForHeader(QStringLiteral("Rhythm Grid2"), false))
        EXPECT_EQ(v, QStringLiteral("7")) << name.toStdString();
    host.setDefaultMessageAnswer(std::nullopt);
    Module1::Action_list = actions;
}

// ---- Loading an element ------------------------------------------------------------------------

namespace {

// The sample has an attribute or child for each way a row gets filled: "chan" for the deck row, a
// size of 40 beside a text width of 36, a state, and a weight in capitals.
const QString kSampleButton =
    QStringLiteral("<button action=\"play_pause\" chan=\"1\">\n"
                   "  <size width=\"40\" height=\"20\"/>\n"
                   "  <pos x=\"10\" y=\"20\"/>\n"
                   "  <down x=\"0\" y=\"100\"/>\n"
                   "  <text dx=\"2\" width=\"36\" color=\"deckcolorbright\" weight=\"BOLD\"/>\n"
                   "</button>");

} // namespace

TEST_F(AttrGridFixture, LoadingAButtonFillsItsRowsAndEmptiesTheRest)
{
    MainWindow& w = build();
    // The rectangle puts 0, 0, 100 and 100 into the position rows when the template loads, so the
    // 10, 20, 40 and 20 expected below can come only from the element.
    select(0, 0, 99, 99);
    w.LoadAttrGrid(QStringLiteral("Button"));
    // The element has no tooltip, so this old value must be emptied by the load. Left standing, it
    // would be taken for a value of the new element.
    grid().setCellValue(QStringLiteral("Parameters.Tooltip"), false, QStringLiteral("old"));
    w.LoadElementXML(kSampleButton);
    struct Row
    {
        const char* name;
        const char* value;
    } rows[] = {
        {"Type.Type", "Button"},
        {"action", "play_pause"},
        {"Parameters.Deck", "1"},
        {"width", "40"},
        {"height", "20"},
        {"x", "10"},
        {"y", "20"},
        {"Definitions.Down", "True"},
        {"Definitions.Text", "True"},
        {"Definitions.Up", ""},
        {"Parameters.Tooltip", ""},
        {"Button Text.dx", "2"},
        {"Button Text.width", "36"},
        // The text's weight shows as the bold check box the writer reads.
        {"Button Text.bold", "True"},
        // Loaded values are kept as the skin writes them.
        {"Button Text.color", "deckcolorbright"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(value(QLatin1String(r.name)), QLatin1String(r.value)) << r.name;
    EXPECT_TRUE(visible(QStringLiteral("Button Text")));
    const int colourRow =
        grid().TrueRow(static_cast<int>(std::find(grid().Lines.begin(), grid().Lines.end(),
                                                  grid().GetLine(QStringLiteral("Button Text.color"))) -
                                        grid().Lines.begin()),
                       false);
    ASSERT_GE(colourRow, 0);
    // The stored value and the text drawn in column 1 are checked separately, so a colour's name
    // must not be turned into a number on its way to the screen either.
    EXPECT_EQ(grid().CellText(colourRow, 1), QStringLiteral("deckcolorbright"));
    // Nothing reported back to the window while the rows filled.
    EXPECT_EQ(w.macBar()->PartText(1), QString());
}

TEST_F(AttrGridFixture, LoadingOtherElementsFollowsTheirOwnRules)
{
    MainWindow& w = build();
    w.LoadAttrGrid(QStringLiteral("Video"));
    // A source of "channel" says nothing without its number, so the source row takes the 2 from
    // "chan".
    w.LoadElementXML(QStringLiteral("<video source=\"channel\" chan=\"2\"><pos x=\"1\" y=\"2\"/></video>"));
    EXPECT_EQ(value(QStringLiteral("source")), QStringLiteral("2"));
    w.LoadAttrGrid(QStringLiteral("Textzone"));
    w.LoadElementXML(
        QStringLiteral("<textzone deck=\"2\"><text weight=\"Bold\" font=\"Arial\"/></textzone>"));
    EXPECT_EQ(value(QStringLiteral("text.Bold")), QStringLiteral("True"));
    EXPECT_EQ(value(QStringLiteral("text.font")), QStringLiteral("Arial"));
    // "deck" fills the row of either name.
    EXPECT_EQ(value(QStringLiteral("Parameters.Deck")), QStringLiteral("2"));
    // A bare ampersand in a published skin is read as the character it is.
    w.LoadAttrGrid(QStringLiteral("Button"));
    w.LoadElementXML(QStringLiteral("<button action=\"R&B & Soul\"/>"));
    EXPECT_EQ(value(QStringLiteral("action")), QStringLiteral("R&B & Soul"));
    EXPECT_FALSE(visible(QStringLiteral("Button Text")));
}

TEST_F(AttrGridFixture, AGenericElementGetsRowsNamedAfterItsAttributesAndStates)
{
    MainWindow& w = build();
    w.LoadAttrGrid(QStringLiteral("icon"));
    // "size" occurs both as an attribute and as a child. The attributes become rows under
    // Parameters, while the child's width goes to the position row, so the two do not collide.
    w.LoadElementXML(
        QStringLiteral("<icon name=\"a\" kind=\"b\" size=\"c\"><size width=\"5\"/><up/><down/></icon>"));
    EXPECT_EQ(value(QStringLiteral("Type.Type")), QStringLiteral("Icon"));
    const AttrGridBox::LinePtr first = grid().GetLine(QStringLiteral("Parameters.name"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Caption, QStringLiteral("name"));
    EXPECT_EQ(first->Value, QStringLiteral("a"));
    EXPECT_TRUE(first->Visible);
    EXPECT_EQ(value(QStringLiteral("Parameters.kind")), QStringLiteral("b"));
    EXPECT_TRUE(visible(QStringLiteral("Parameters")));
    EXPECT_TRUE(visible(QStringLiteral("Definitions")));
    const AttrGridBox::LinePtr up = grid().GetLine(QStringLiteral("Definitions.up"));
    ASSERT_TRUE(up);
    // A state's caption starts with a capital, although the row's name keeps the spelling of the
    // tag; an attribute's caption stays exactly as written.
    EXPECT_EQ(up->Caption, QStringLiteral("Up"));
    EXPECT_EQ(up->Type, 2);
    EXPECT_EQ(up->Value, QStringLiteral("True"));
    EXPECT_TRUE(grid().GetLine(QStringLiteral("Definitions.down")) != nullptr);
    // A generic element's size and position fill the position rows, as for every type.
    EXPECT_EQ(value(QStringLiteral("Position.Width")), QStringLiteral("5"));
}

TEST_F(AttrGridFixture, AnElementThatDoesNotParseLeavesTheGridAsLoaded)
{
    MainWindow& w = build();
    select(10, 20, 59, 39);
    w.LoadAttrGrid(QStringLiteral("Button"));
    const QString before = grid().toXML(true, false, false);
    // The size tag is left open, so the element as a whole fails to parse. Its action and width
    // must not reach the grid even though they stand before the error.
    w.LoadElementXML(QStringLiteral("<button action=\"play\"><size width=\"4\"></button>"));
    EXPECT_EQ(w.macBar()->PartText(1), QStringLiteral("Invalid XML definition"));
    EXPECT_EQ(grid().toXML(true, false, false), before);
    EXPECT_EQ(value(QStringLiteral("x")), QStringLiteral("10"));
}

// ---- The skin header ---------------------------------------------------------------------------

TEST_F(AttrGridFixture, TheSkinGridWritesANewSkinIntoAnEmptyEditor)
{
    MainWindow& w = build();
    document().SkinVersion = QStringLiteral("700");
    w.LoadAttrGrid(QStringLiteral("Skin"));
    // These rows are set silently. The text is written only by the commit of the height below,
    // when all the values are in place, so the editor gets one complete skin instead of several
    // half-filled ones.
    grid().setCellValue(QStringLiteral("copyright"), false, QString());
    grid().setCellValue(QStringLiteral("name"), false, QStringLiteral("Mine"));
    grid().setCellValue(QStringLiteral("version"), false, QStringLiteral("700"));
    grid().setCellValue(QStringLiteral("width"), false, QStringLiteral("800"));
    commit(QStringLiteral("Skin.height"), QStringLiteral("600"));
    const QString rc = Module1::RC;
    EXPECT_EQ(w.Skin_EditField()->Text(),
              QStringLiteral("<skin name=\"Mine\" version=\"700\" width=\"800\" height=\"600\">") + rc +
                  QStringLiteral("<copyright> </copyright>") + rc +
                  QStringLiteral("<tooltip font=\"\" size=\"\" color=\"\" back=\"\" shortcut=\"\"/>") + rc +
                  rc + rc + rc + rc + QStringLiteral("</skin>"));
    EXPECT_TRUE(visible(QStringLiteral("nbdecks")));

    grid().setCellValue(QStringLiteral("iRemote"), false, QStringLiteral("True"));
    commit(QStringLiteral("Skin.name"), QStringLiteral("Remote"));
    EXPECT_EQ(w.Skin_EditField()->Text(),
              QStringLiteral("<skin name=\"Remote\" version=\"700\" width=\"800\" "
                             "height=\"600\" iremote=\"True\">") +
                  rc + QStringLiteral("<copyright> </copyright>") + rc + rc + rc + rc + rc +
                  QStringLiteral("</skin>"));
    EXPECT_FALSE(visible(QStringLiteral("nbdecks")));
    EXPECT_FALSE(visible(QStringLiteral("Tooltip")));
}

// ---- The user's path through the real window ---------------------------------------------------

TEST_F(AttrGridFixture, TheUserOpensASkinSelectsAButtonAndEditsItInTheGrid)
{
    // open() runs the real start-up, so the grid begins on the Skin template and not on the
    // button's as in the tests that use build().
    MainWindow& w = open();
    EXPECT_EQ(value(QStringLiteral("Type.Type")), QStringLiteral("Skin"));
    showActive();
    if (const QString shot = qEnvironmentVariable("VEXLOR_GRID_SCREENSHOT"); !shot.isEmpty()) {
        w.resize(1280, 720);
        QTest::qWait(200);
        w.grab().save(shot + QStringLiteral(".start.png"));
    }
    w.OpenFile(TestFolders::dataFile(QStringLiteral("main_window/club_skin.xml")), false, true);
    CodeEditField& editor = *w.Skin_EditField();
    const QString text = editor.Text();
    ASSERT_TRUE(text.contains(QStringLiteral("Club & Lounge")));
    // The document has to read the text before the button's template is loaded, because the skin's
    // version decides which kind of row the deck gets.
    document().Lecture(text);

    // The selection handler's share: the element's lines, its type's template, its XML.
    const int start = static_cast<int>(text.indexOf(QStringLiteral("<button")));
    // The 9 is the length of "</button>", so the selection includes the end tag and the element
    // parses as a whole.
    const int end = static_cast<int>(text.indexOf(QStringLiteral("</button>"))) + 9;
    editor.setSelStart(start);
    editor.setSelLength(end - start);
    // The template comes first and the element second: loading a template replaces the rows, so in
    // the other order the element's values would be lost.
    w.LoadAttrGrid(QStringLiteral("button"));
    w.LoadElementXML(editor.SelText());
    EXPECT_EQ(value(QStringLiteral("Type.Type")), QStringLiteral("Button"));
    EXPECT_EQ(position(), (QStringList{"10", "20", "40", "20"}));
    EXPECT_EQ(value(QStringLiteral("Parameters.Deck")), QStringLiteral("1"));
    EXPECT_EQ(value(QStringLiteral("rightclick")), QStringLiteral("cue_stop & goto_start"));
    EXPECT_EQ(value(QStringLiteral("Button Text.color")), QStringLiteral("deckcolorbright"));
    EXPECT_TRUE(visible(QStringLiteral("Button Text")));
    // Version 7: the deck row is an editable list.
    EXPECT_EQ(grid().GetLine(QStringLiteral("Parameters.Deck"))->Type, 6);

    // The user types a new width into the grid; the canvas rectangle follows.
    select(10, 20, 49, 39);
    AttrGridView& view = *w.AttrGrid();
    const AttrGridBox::LinePtr widthLine = grid().GetLine(QStringLiteral("Position.Width"));
    const int widthRow =
        grid().TrueRow(static_cast<int>(std::find(grid().Lines.begin(), grid().Lines.end(), widthLine) -
                                        grid().Lines.begin()),
                       false);
    ASSERT_GE(widthRow, 0);
    view.setFocus();
    view.handleCellClick(widthRow, 1, 5, 5, QString());
    ASSERT_TRUE(view.ActiveCell());
    // Typing replaces the 40 in the cell, since added to it the text would read 4060+20. Typed
    // through the cell, the sum is stored as 80, whereas a commit straight into the grid keeps the
    // expression as written.
    QTest::keyClicks(view.ActiveCell(), QStringLiteral("60+20"));
    view.endEditing();
    EXPECT_EQ(value(QStringLiteral("Position.Width")), QStringLiteral("80"));
    EXPECT_EQ(w.Skin_Canvas()->Selection()->Width(), 80);
    EXPECT_EQ(w.Skin_Canvas()->Selection()->RealX(), 10);
    // A picture of this state for a person to look at, when asked for.
    if (const QString shot = qEnvironmentVariable("VEXLOR_GRID_SCREENSHOT"); !shot.isEmpty()) {
        w.resize(1280, 720);
        QTest::qWait(200);
        w.grab().save(shot);
    }
    // The grid has the focus: the timer does not write over what the user typed.
    w.PropertyTimer_Action();
    EXPECT_EQ(value(QStringLiteral("Position.Width")), QStringLiteral("80"));

    // The skin's header rows change only the header value the user changed: attribute order,
    // the header children and every element stay as the author wrote them.
    w.LoadAttrGrid(QStringLiteral("Skin"));
    // Fills the rows from a header written out here, so the grid knows the values the user starts
    // from. The stray ampersands check that such a header still loads.
    w.LoadElementXML(
        QStringLiteral("<skin name=\"Club & Lounge\" version=\"700\" nbdecks=\"2\" width=\"1024\" "
                       "height=\"768\" author=\"Tom && Jerry\"><copyright>DJ Tom & Co</copyright>"
                       "<tooltip font=\"Arial\" size=\"11\" color=\"#000000\" back=\"#FFFFE0\" "
                       "shortcut=\"yes\"/><init action=\"deck 1 select\"/></skin>"));
    commit(QStringLiteral("Skin.width"), QStringLiteral("1280"));
    const QString after = editor.Text();
    QString expected = text;
    // The height is part of the text searched for, so that only the header's width is meant and
    // not a width of 1024 elsewhere.
    expected.replace(QStringLiteral("width=\"1024\" height=\"768\""),
                     QStringLiteral("width=\"1280\" height=\"768\""));
    EXPECT_EQ(after, expected);
    EXPECT_EQ(after.count(QStringLiteral("<copyright>")), 1);
    EXPECT_EQ(after.mid(after.indexOf(QStringLiteral("  <button"))),
              text.mid(text.indexOf(QStringLiteral("  <button"))));
    EXPECT_TRUE(after.startsWith(QStringLiteral("<?xml")) || after.startsWith(QStringLiteral("<skin")));
}

// A value typed into the grid that holds the keyboard stays as typed (however the typing
// ended: Return, Tab to the next row, a click on another row) when the rectangle changes by
// anything but the user's hand; a move made on the canvas, which takes the keyboard, reaches
// the row again.
TEST_F(AttrGridFixture, AValueTypedIntoTheFocusedGridOutlastsTheCanvasFollow)
{
    MainWindow& w = build();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    AttrGridView& view = *w.AttrGrid();
    // Goes from a row's name to its line, from the line to its index and from there to the view
    // row. It is worked out anew for each use, as hidden lines shift the rows.
    const auto rowOfName = [&](const char* name) {
        const AttrGridBox::LinePtr line = grid().GetLine(QLatin1String(name));
        const auto at = std::find(grid().Lines.begin(), grid().Lines.end(), line);
        return grid().TrueRow(static_cast<int>(at - grid().Lines.begin()), false);
    };
    enum class End { Return, Tab, ClickElsewhere };
    for (const End end : {End::Return, End::Tab, End::ClickElsewhere}) {
        select(10, 20, 59, 39);
        // Resets the row for this round. From the second round on the canvas still has the
        // keyboard from the end of the round before, which lets the rectangle overwrite the 30
        // left there.
        w.PropertyTimer_Action();
        ASSERT_EQ(position(), (QStringList{"10", "20", "50", "20"}));
        view.setFocus();
        QTRY_VERIFY(view.hasFocus());
        const int xRow = rowOfName("Position.X");
        ASSERT_GE(xRow, 0);
        view.handleCellClick(xRow, 1, 5, 5, QString());
        ASSERT_TRUE(view.ActiveCell());
        view.ActiveCell()->selectAll();
        QTest::keyClicks(view.ActiveCell(), QStringLiteral("120"));
        if (end == End::Return)
            QTest::keyClick(view.ActiveCell(), Qt::Key_Return);
        else if (end == End::Tab)
            QTest::keyClick(view.ActiveCell(), Qt::Key_Tab);
        else
            QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier,
                              view.cellRect(rowOfName("Position.Height"), 0).center());
        // Ending one cell may open the next one for editing, as Tab does when it moves on. That
        // cell is closed too, so the checks below do not pass merely because something is still
        // being typed.
        if (view.ActiveCell())
            view.endEditing();
        // The keyboard may be held by the view or by a cell editor inside it; both count as the
        // grid having it, which is what the next check depends on.
        ASSERT_TRUE(view.hasFocus() || view.isAncestorOf(QApplication::focusWidget())) << int(end);
        EXPECT_EQ(value(QStringLiteral("x")), QStringLiteral("120")) << int(end);
        // The typed value must have moved the rectangle as well, or setting it back to 10 below
        // would not be a change at all.
        EXPECT_EQ(w.Skin_Canvas()->Selection()->RealX(), 120) << int(end);

        // The rectangle goes back to 10 without the user's hand: the typed 120 stays.
        select(10, 20, 59, 39);
        w.PropertyTimer_Action();
        EXPECT_EQ(value(QStringLiteral("x")), QStringLiteral("120")) << int(end);
        // Moved on the canvas, which then holds the keyboard, the rectangle reaches the row.
        w.Skin_Canvas()->setFocus();
        QTRY_VERIFY(w.Skin_Canvas()->hasFocus());
        select(30, 20, 79, 39);
        w.PropertyTimer_Action();
        EXPECT_EQ(value(QStringLiteral("x")), QStringLiteral("30")) << int(end);
    }
}
