/*
 * Checks the grid object itself: its state before and after opening, the line constructors, the
 * readings of yes/no and colour texts, and the switch between the two picture styles. Most tests
 * build a grid, call Event_Open, set public fields or Lines directly, and compare what the grid
 * then reports. RecordingHooks stands in for the view and counts picture loads and drawn buttons,
 * so it has to be attached before the step being counted. The conversion functions are static and
 * are tested through tables of input and expected result.
 */
#include "GridTestSupport.h"

#include "settings/INI_Read_Write.h"

#include <gtest/gtest.h>

#include <QPalette>

namespace {

TEST(AttrGridBox, NewGridIsEmpty)
{
    AttrGridBox grid;
    EXPECT_EQ(grid.LineCount(), 0);
    EXPECT_TRUE(grid.LastError.isEmpty());
    EXPECT_EQ(grid.ColonString, QStringLiteral(":"));
    EXPECT_FALSE(grid.ColorValueDisplay);
    EXPECT_FALSE(grid.ColorSet.has_value());
    EXPECT_EQ(grid.RankMouseOver[0] + grid.RankMouseOver[1] + grid.RankMouseOver[2], 0);
    EXPECT_EQ(grid.SuggestionWnd(), nullptr);
}

// Everything set before Event_Open here is a layout's choice that opening has to respect: the
// heading row, the help tag, which becomes DefaultHelpTag, and the colon string.
TEST(AttrGridBox, OpeningSetsColumnsHeadingsStylesAndPictures)
{
    AttrGridBox grid;
    RecordingHooks hooks;
    grid.setViewHooks(&hooks);
    grid.SetHasHeading(true);
    grid.HelpTag = QStringLiteral("the grid");
    grid.ColonString = QStringLiteral(" =");
    int opened = 0;
    // The handler runs inside Event_Open, so its check proves that the styles exist by the time a
    // layout's own Open code wants to change them.
    grid.Open = [&] {
        ++opened;
        EXPECT_TRUE(grid.headerStyle && grid.defaultvalueStyle); // set up before Open
    };
    grid.Event_Open();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(grid.ColumnCount(), 2);
    EXPECT_EQ(grid.ColumnWidths(), QStringLiteral("50% 50%"));
    EXPECT_EQ(grid.PropertyString(), QStringLiteral("Property"));
    EXPECT_EQ(grid.ValueString(), QStringLiteral("Value"));
    EXPECT_EQ(grid.Heading(0), QStringLiteral("Property"));
    EXPECT_EQ(grid.Heading(1), QStringLiteral("Value"));
    EXPECT_EQ(grid.TransparentString, QStringLiteral("transparent"));
    EXPECT_TRUE(grid.MacOSStyle());
    EXPECT_EQ(grid.ColonString, QStringLiteral(" =")); // the layout's choice stays
    EXPECT_EQ(grid.ColumnAlignment(0), 3);
    EXPECT_EQ(grid.SelectionType, -1);
    EXPECT_EQ(grid.DefaultHelpTag, QStringLiteral("the grid"));
    // The style switch made every picture; the later call only fills gaps.
    EXPECT_EQ(hooks.forcedLoads, 1);
    // The total counts forced and unforced loads together: one forced by the style switch and one
    // that was not.
    EXPECT_EQ(hooks.loads, 2);
    EXPECT_FALSE(grid.ButtonEdit.isNull());

    const QPalette palette;
    const AttrGridStyle* styles[] = {grid.headerStyle.get(), grid.nameStyle.get(), grid.valueStyle.get(),
                                     grid.defaultvalueStyle.get()};
    const char* names[] = {"header", "name", "value", "defaultvalue"};
    // Only the name style has alignment 2; the loop also treats index 0, the header, as the one
    // bold style with its own background.
    const int aligns[] = {0, 2, 0, 0};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        const AttrGridStyle& s = *styles[i];
        EXPECT_EQ(s.Name, QString::fromLatin1(names[i]));
        EXPECT_EQ(s.TextAlign, aligns[i]);
        EXPECT_EQ(s.Bold, i == 0);
        EXPECT_EQ(s.BackColor, i == 0 ? QColor(0xDB, 0xDF, 0xFF) : QColor(0xFF, 0xFF, 0xFF));
        EXPECT_EQ(s.TextFont, QStringLiteral("System"));
        EXPECT_EQ(s.TextSize, 0);
        EXPECT_FALSE(s.Italic);
        EXPECT_FALSE(s.Underline);
        EXPECT_EQ(s.TextHighlightColor, QColor(0xFF, 0xFF, 0xFF));
        // Text and highlight colours follow the platform's palette, so they are compared with a
        // default QPalette and not with fixed numbers.
        EXPECT_EQ(s.TextColor, palette.color(QPalette::Active, QPalette::Text));
        EXPECT_EQ(s.HighlightColor, palette.color(QPalette::Active, QPalette::Highlight));
    }
}

TEST(AttrGridBox, HeadingsChangeOnlyWithAHeadingRow)
{
    AttrGridBox grid;
    grid.Event_Open();
    grid.setPropertyString(QStringLiteral("Name"));
    // Without a heading row the new text is not put into a heading, which stays empty. Once the
    // row is switched on, the next change reaches column 0.
    EXPECT_EQ(grid.Heading(0), QString());
    grid.SetHasHeading(true);
    grid.setPropertyString(QStringLiteral("Attribute"));
    EXPECT_EQ(grid.Heading(0), QStringLiteral("Attribute"));
    EXPECT_EQ(grid.Heading(1), QStringLiteral("Value"));
}

TEST(AttrGridBox, LineConstructorsAndParentName)
{
    // An empty caption falls back to the name, so head shows Position. The single space given to
    // blank below is not empty and is kept as its caption.
    const AttrGridLine head(QStringLiteral("Position"), QString(), true, true, 3);
    EXPECT_TRUE(head.isHeader);
    EXPECT_EQ(head.Caption, QStringLiteral("Position"));
    EXPECT_TRUE(head.hasButton);
    EXPECT_EQ(head.ButtonID, 3);
    EXPECT_EQ(head.Type, 0);
    EXPECT_FALSE(head.expanded);
    EXPECT_EQ(head.ParentName(), QString());

    AttrGridLine blank(QStringLiteral("x"), QStringLiteral(" "), false, 7);
    EXPECT_FALSE(blank.isHeader);
    EXPECT_EQ(blank.Caption, QStringLiteral(" "));
    EXPECT_EQ(blank.Type, 7);
    EXPECT_EQ(blank.ParentName(), QString());
    blank.Parent = std::make_shared<AttrGridLine>(head);
    // ParentName carries its own trailing dot, so FullName is a plain joining: "Position." and "x"
    // give "Position.x". A line without a parent yields an empty prefix.
    EXPECT_EQ(blank.ParentName(), QStringLiteral("Position."));
    EXPECT_EQ(blank.FullName(), QStringLiteral("Position.x"));
}

// In this table the permissive reading is false just for texts that begin with n or f, whatever
// their case, so "", "0" and "on" count as true. The strict one is true just where "true" or "yes"
// occurs somewhere in the text. Hence "not true" is false by the first rule and true by the
// second.
TEST(AttrGridBox, BooleanReadingsAreTwoDifferentRules)
{
    struct Case
    {
        const char* text;
        bool permissive;
        bool strict;
    };
    const Case cases[] = {{"", true, false},         {"0", true, false},      {"1", true, false},
                          {"True", true, true},      {"YES", true, true},     {"yes please", true, true},
                          {"No", false, false},      {"FALSE", false, false}, {"none", false, false},
                          {"nothing", false, false}, {"on", true, false},     {"not true", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(AttrGridBox::Str2Bool(QString::fromLatin1(c.text)), c.permissive);
        EXPECT_EQ(AttrGridBox::Str2BoolWeak(QString::fromLatin1(c.text)), c.strict);
    }
}

// The settings file reads "0" as false and "none" as true; the grid's readings must not follow.
TEST(AttrGridBox, GridReadingsAreNotTheSettingsFileReading)
{
    EXPECT_FALSE(INI_Read_Write::Str2Bool(QStringLiteral("0")));
    EXPECT_TRUE(AttrGridBox::Str2Bool(QStringLiteral("0")));
    EXPECT_TRUE(INI_Read_Write::Str2Bool(QStringLiteral("none")));
    EXPECT_FALSE(AttrGridBox::Str2Bool(QStringLiteral("none")));
    EXPECT_TRUE(INI_Read_Write::Str2Bool(QStringLiteral("1")));
    EXPECT_FALSE(AttrGridBox::Str2BoolWeak(QStringLiteral("1")));
}

TEST(AttrGridBox, ColourTexts)
{
    // An empty text or a bare prefix gives black. With digits present, "#", "&c" and no prefix at
    // all lead to the same colour, and lower-case digits are accepted.
    EXPECT_EQ(AttrGridBox::Str2Color(QString()), QColor(0, 0, 0));
    EXPECT_EQ(AttrGridBox::Str2Color(QStringLiteral("#")), QColor(0, 0, 0));
    EXPECT_EQ(AttrGridBox::Str2Color(QStringLiteral("&c")), QColor(0, 0, 0));
    EXPECT_EQ(AttrGridBox::Str2Color(QStringLiteral("#C0C0C0")), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(AttrGridBox::Str2Color(QStringLiteral("C0C0C0")), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(AttrGridBox::Str2Color(QStringLiteral("&cC0C0C0")), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(AttrGridBox::Str2Color(QStringLiteral("#0a0b0c")), QColor(0x0A, 0x0B, 0x0C));
    // Two upper-case digits per channel, padded with zero: 10, 11, 12 become 0A0B0C.
    EXPECT_EQ(AttrGridBox::FormatColor(QColor(0x0A, 0x0B, 0x0C)), QStringLiteral("&c0A0B0C"));
    EXPECT_EQ(AttrGridBox::FormatColor(QColor(0, 0, 0)), QStringLiteral("&c000000"));
    EXPECT_EQ(AttrGridBox::FormatColor(QColor(0xFF, 0xFF, 0xFF)), QStringLiteral("&cFFFFFF"));
}

// handleCellColor does two things at once: it returns the text to show and leaves a pair of
// colours in the cell's tag. The second colour is the cell's own background. The first is &cFFFFFF
// over FF0000, 000080 and 010203, but &c0 over 808080 and FFFFFF.
TEST(AttrGridBox, ColourCellTextsAndTags)
{
    AttrGridBox grid;
    grid.Event_Open();
    auto clear = property(QStringLiteral("Clear"), nullptr, 7);
    clear->Transparent = true;
    // The order fixes the row numbers used in the table: row 0 refuses transparency, row 1 allows
    // it, so an empty text shows as "transparent" only in row 1.
    grid.Lines = {property(QStringLiteral("C"), nullptr, 7), clear};
    // The key is written Navy while the cases ask for navy, so the lookup has to ignore case. A
    // name outside the set, such as white, is shown as typed and gets the plain white background.
    grid.ColorSet = AttrGridDictionary{{QStringLiteral("Navy"), QStringLiteral("#000080")}};
    grid.LoadRows(false);
    struct Case
    {
        int row;
        bool display;
        const char* text;
        const char* shown;
        const char* tag;
    };
    const Case cases[] = {
        {0, false, "ff0000", "#FF0000", "&cFFFFFF,&cFF0000"},
        {0, false, "&hffffff", "#FFFFFF", "&c0,&cFFFFFF"},
        {0, false, " #808080 ", "#808080", "&c0,&c808080"},
        {0, false, "navy", "navy", "&cFFFFFF,&c000080"},
        {0, true, "navy", "&c000080", "&cFFFFFF,&c000080"},
        {0, false, "", "", "&c0,&cFFFFFF"},
        {0, false, "transparent", "transparent", "&c0,&cFFFFFF"},
        {0, false, " textfxdark ", "textfxdark", "&c0,&cFFFFFF"},
        {0, true, "white", "white", "&c0,&cFFFFFF"},
        {1, false, "", "transparent", "&c0,&cFFFFFF"},
        {1, false, " TRANSPARENT ", "transparent", "&c0,&cFFFFFF"},
        {1, false, "#010203", "#010203", "&cFFFFFF,&c010203"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        grid.ColorValueDisplay = c.display;
        EXPECT_EQ(grid.handleCellColor(c.row, 1, QString::fromLatin1(c.text)), QString::fromLatin1(c.shown));
        EXPECT_EQ(grid.CellTag(c.row, 1).toString(), QString::fromLatin1(c.tag));
    }
}

TEST(AttrGridBox, MacStyleSwitchRedrawsPicturesAndReloadsOnlyWithCustomButtons)
{
    AttrGridBox grid;
    RecordingHooks hooks;
    grid.setViewHooks(&hooks);
    grid.Event_Open();
    // Opening already forces a load, so later counts are taken relative to this one. Setting the
    // style that is already active must add nothing.
    const int forced = hooks.forcedLoads;
    grid.setMacOSStyle(true);
    EXPECT_EQ(hooks.forcedLoads, forced);

    int reloads = 0;
    grid.ContentsChanged = [&](const QString&, const QString&) { ++reloads; };
    grid.setMacOSStyle(false);
    EXPECT_EQ(hooks.forcedLoads, forced + 1);
    // No custom buttons exist yet, so the switch redraws the pictures without reloading the
    // contents.
    EXPECT_EQ(reloads, 0);

    ASSERT_TRUE(grid.LoadFromXML(QStringLiteral("<AttrGridBox version=\"1.6.0\"><name>N</name>"
                                                "<button id=\"4\" text=\"Go\"/><contents><param type=\"3\">"
                                                "<name>a</name><value>v</value></param></contents>"
                                                "</AttrGridBox>"),
                                 false, false));
    EXPECT_EQ(reloads, 1);
    // Forget whatever was drawn while loading, so that the list holds only what the style switch
    // draws.
    hooks.drawn.clear();
    // The edit goes straight into the line. It must outlive the reload caused by the switch, which
    // therefore cannot start from the definition text loaded above.
    grid.Lines[0]->Value = QStringLiteral("edited");
    grid.setMacOSStyle(true);
    EXPECT_EQ(reloads, 2);
    EXPECT_EQ(hooks.drawn, QStringList{"Go"});
    ASSERT_EQ(grid.CustomButtons.size(), 1u);
    EXPECT_EQ(grid.CustomButtons[0].ID, 4);
    EXPECT_EQ(grid.CellValue(QStringLiteral("a"), false), QStringLiteral("edited"));
    EXPECT_EQ(grid.SyntaxName, QStringLiteral("N"));
}

} // namespace

namespace {

// The grid does not own the suggestion window. When its owner destroys it, the reference reads as
// null and does not dangle.
TEST(AttrGridBox, SuggestionWindowIsHeldWeakly)
{
    AttrGridBox grid;
    auto popup = std::make_unique<QObject>();
    grid.SuggestionWndReference = popup.get();
    EXPECT_EQ(grid.SuggestionWnd(), popup.get());
    popup.reset();
    EXPECT_EQ(grid.SuggestionWnd(), nullptr);
}

} // namespace
