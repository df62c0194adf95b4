/*
 * Checks how a grid reads styles and display settings from the Style element of its XML and how it
 * writes them back. The fixture opens a grid before each of its tests, so expectations start from
 * the look the opening gives, such as a bold header on light blue. Loads use either a helper that
 * wraps bare style elements or a whole document; in toXML the second flag selects styles and the
 * third selects settings. Round trips load the written text into a second opened grid and compare
 * what that one writes. The last test opens its own grids, because the application palette has to
 * be set first.
 */
#include "GridTestSupport.h"
#include "support/DarkPalette.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QPalette>

namespace {

struct StyledGrid : ::testing::Test
{
    // GoogleTest builds a new fixture for every test, so changes to this grid never reach another
    // test.
    AttrGridBox grid;
    void SetUp() override { grid.Event_Open(); }
    // The inner text is inserted unescaped, so callers must pass well-formed elements and write an
    // ampersand as an XML entity. A second call in one test works on a grid the first has already
    // changed.
    bool loadStyle(const QString& inner)
    {
        return grid.LoadFromXML(QStringLiteral("<AttrGridBox><Style>") + inner +
                                    QStringLiteral("</Style></AttrGridBox>"),
                                false, false);
    }
};

// Without the updatestyle attribute an entry starts from a plain style, not from the current one.
// Bold is all this one names, so background, alignment, font and text colour fall back to plain
// values.
TEST_F(StyledGrid, EntryWithoutUpdateStyleReplacesTheStyle)
{
    ASSERT_TRUE(loadStyle(QStringLiteral("<header><bold>yes</bold></header>")));
    const AttrGridStyle& s = *grid.headerStyle;
    EXPECT_TRUE(s.Bold);
    EXPECT_EQ(s.BackColor, QColor(0xFF, 0xFF, 0xFF)); // the opening's light blue is gone
    EXPECT_EQ(s.TextAlign, 0);
    EXPECT_EQ(s.TextFont, QStringLiteral("System"));
    EXPECT_EQ(s.TextColor, QColor(0, 0, 0)); // fixed, like the backgrounds
}

// With updatestyle set to yes, whatever the entry leaves out survives: the background stays DBDFFF
// while bold goes from true to false.
TEST_F(StyledGrid, EntryWithUpdateStyleChangesOnlyWhatItNames)
{
    ASSERT_TRUE(
        loadStyle(QStringLiteral("<header updatestyle=\"yes\"><bold>false</bold><textsize>12.7</textsize>"
                                 "<textfont/></header>")));
    const AttrGridStyle& s = *grid.headerStyle;
    EXPECT_FALSE(s.Bold);
    // The fraction is cut off, not rounded: 12.7 gives 12, where rounding would give 13.
    EXPECT_EQ(s.TextSize, 12);
    EXPECT_EQ(s.BackColor, QColor(0xDB, 0xDF, 0xFF));
    // An empty textfont element does not blank the font.
    EXPECT_EQ(s.TextFont, QStringLiteral("System"));
}

TEST_F(StyledGrid, RolesMatchInAnyCaseAndKeepTheWrittenName)
{
    // NAME and name address the same style, and neither entry carries updatestyle, so the second
    // one drops the italic that the first switched on.
    ASSERT_TRUE(
        loadStyle(QStringLiteral("<NAME><italic>True</italic></NAME><name><underline>YES</underline>"
                                 "<bold>1</bold><TextColor>#0A0B0C</TextColor><textsize>abc</textsize>"
                                 "<backColor>C0C0C0</backColor><textalign>2</textalign></name>"
                                 "<Header><textfont>Arial</textfont></Header>"
                                 "<DefaultValue><highlightcolor>&amp;c102030</highlightcolor>"
                                 "</DefaultValue>")));
    const AttrGridStyle& name = *grid.nameStyle;
    EXPECT_FALSE(name.Italic); // replaced whole by the second entry
    EXPECT_TRUE(name.Underline);
    // In a style entry 1 does not switch a flag on, while YES does for the underline above.
    EXPECT_FALSE(name.Bold);
    // A colour may come with a leading hash, as bare hex digits, or, as in the DefaultValue entry,
    // after an ampersand and the letter c. The digits run red, green, blue in all three.
    EXPECT_EQ(name.TextColor, QColor(0x0A, 0x0B, 0x0C));
    EXPECT_EQ(name.BackColor, QColor(0xC0, 0xC0, 0xC0));
    // Text that is not a number reads as 0 and does not make the load fail.
    EXPECT_EQ(name.TextSize, 0);
    EXPECT_EQ(name.TextAlign, 2);
    EXPECT_EQ(grid.headerStyle->Name, QStringLiteral("Header"));
    EXPECT_EQ(grid.headerStyle->TextFont, QStringLiteral("Arial"));
    EXPECT_EQ(grid.defaultvalueStyle->HighlightColor, QColor(0x10, 0x20, 0x30));
    EXPECT_TRUE(grid.toXML(false, true, false).contains(QLatin1String("<Header UpdateStyle=\"False\">")));
}

TEST_F(StyledGrid, Settings)
{
    ASSERT_TRUE(loadStyle(QStringLiteral(
        "<Border>0</Border><ColorGutter>yes</ColorGutter><ColumnWidths/><ColonString/>"
        "<customgridlineshorizontal>2</customgridlineshorizontal>"
        "<CustomGridLinesVertical>3.9</CustomGridLinesVertical>"
        "<CustomGridLinesColor>#0A0B0C</CustomGridLinesColor><GridLinesHorizontal>1</GridLinesHorizontal>"
        "<ScrollBarHorizontal>false</ScrollBarHorizontal><DefaultRowHeight>22</DefaultRowHeight>"
        "<Hierarchical>True</Hierarchical><TransparentString>none</TransparentString>"
        "<Unknown><bold>True</bold></Unknown>")));
    // A Border of 0 still reads as true; the second load below writes No, which does turn it off.
    EXPECT_TRUE(grid.Border);
    EXPECT_TRUE(grid.ColorGutter);
    // Empty elements for the column widths and the colon string end in usable defaults, not in
    // empty strings.
    EXPECT_EQ(grid.ColumnWidths(), QStringLiteral("50% 50%"));
    EXPECT_EQ(grid.ColonString, QStringLiteral(":"));
    EXPECT_EQ(grid.CustomGridLinesHorizontal, 2);
    EXPECT_EQ(grid.CustomGridLinesVertical, 3);
    EXPECT_EQ(grid.CustomGridLinesColor, QColor(0x0A, 0x0B, 0x0C));
    EXPECT_EQ(grid.GridLinesHorizontal, 1);
    EXPECT_FALSE(grid.ScrollBarHorizontal);
    EXPECT_EQ(grid.DefaultRowHeight, 22);
    EXPECT_TRUE(grid.Hierarchical);
    EXPECT_EQ(grid.TransparentString, QStringLiteral("none"));
    EXPECT_TRUE(grid.headerStyle->Bold); // the unknown element set nothing
    EXPECT_TRUE(grid.LastError.isEmpty());

    ASSERT_TRUE(loadStyle(QStringLiteral("<border>No</border><HasHeading>1</HasHeading>"
                                         "<PropertyString>Key</PropertyString>")));
    EXPECT_FALSE(grid.Border);
    EXPECT_TRUE(grid.HasHeading());
    // PropertyString sets the first heading only; the second keeps its own text.
    EXPECT_EQ(grid.Heading(0), QStringLiteral("Key"));
    EXPECT_EQ(grid.Heading(1), QStringLiteral("Value"));
}

TEST_F(StyledGrid, StylesAloneWriteThreeEntriesOfTenProperties)
{
    grid.valueStyle->BackColor = QColor(0x0A, 0x0B, 0x0C);
    const QString text = grid.toXML(false, true, false);
    const qsizetype start = text.indexOf(QLatin1String("<style>"));
    ASSERT_GE(start, 0);
    const QString style = text.mid(start);
    // Each entry says UpdateStyle False and lists its properties in full, so loading it replaces a
    // style without losing anything. The literals stop before the values of highlightcolor and
    // textcolor, which this test leaves open.
    EXPECT_TRUE(style.startsWith(QLatin1String(
        "<style>\n<header UpdateStyle=\"False\">\n<backColor>#DBDFFF</backColor>\n<bold>True</bold>\n"
        "<highlightcolor>")));
    EXPECT_TRUE(style.contains(QLatin1String("<textalign>0</textalign>\n<textcolor>")));
    EXPECT_TRUE(style.contains(QLatin1String("<textfont>System</textfont>\n<texthighlightcolor>#FFFFFF"
                                             "</texthighlightcolor>\n<textsize>0</textsize>\n<underline>False"
                                             "</underline>\n</header>\n<name UpdateStyle=\"False\">")));
    EXPECT_TRUE(
        style.contains(QLatin1String("<value UpdateStyle=\"False\">\n<backColor>#0A0B0C</backColor>")));
    // The default value's style is not saved, hence three entries for four styles.
    EXPECT_FALSE(style.contains(QLatin1String("defaultvalue")));
    EXPECT_FALSE(style.contains(QLatin1String("ColonString")));
    EXPECT_EQ(style.count(QLatin1String("UpdateStyle")), 3);
    EXPECT_TRUE(text.endsWith(QLatin1String("</style>\n</AttrGridBox>")));
}

TEST_F(StyledGrid, SettingsAloneWriteNineteenSettingsInOrder)
{
    grid.CustomGridLinesHorizontal = 2;
    grid.CustomGridLinesVertical = 3;
    grid.CustomGridLinesColor = QColor(0, 0, 0);
    const QString text = grid.toXML(false, false, true);
    const QString style = text.mid(text.indexOf(QLatin1String("<style>")));
    const QStringList names = {"ColonString",
                               "PropertyString",
                               "ValueString",
                               "TransparentString",
                               "Border",
                               "ColorGutter",
                               "ColumnWidths",
                               "CustomGridLinesHorizontal",
                               "CustomGridLinesVertical",
                               "CustomGridLinesColor",
                               "GridLinesHorizontal",
                               "GridLinesVertical",
                               "HasHeading",
                               "ScrollBarHorizontal",
                               "ScrollBarVertical",
                               "DefaultRowHeight",
                               "AutoHideScrollbars",
                               "Hierarchical",
                               "MacOSStyle"};
    qsizetype at = 0;
    for (const QString& name : names) {
        // The angle brackets keep GridLinesHorizontal from matching inside
        // CustomGridLinesHorizontal. Searching from the previous hit enforces the order.
        const qsizetype found = style.indexOf(QLatin1Char('<') + name + QLatin1Char('>'), at);
        // A missing tag gives -1, which fails even at the start, where at - 1 is -1 too.
        ASSERT_GT(found, at - 1) << name.toStdString();
        at = found;
    }
    EXPECT_FALSE(style.contains(QLatin1String("UpdateStyle")));
    EXPECT_TRUE(style.contains(QLatin1String("<CustomGridLinesColor>#000000</CustomGridLinesColor>")));

    AttrGridBox copy;
    copy.Event_Open();
    ASSERT_TRUE(copy.LoadFromXML(text, false, false));
    EXPECT_EQ(copy.CustomGridLinesHorizontal, 2);
    EXPECT_EQ(copy.CustomGridLinesVertical, 3);
    // Equal text shows that all the settings came through the load, including those not checked
    // one by one.
    EXPECT_EQ(copy.toXML(false, false, true), text);
    EXPECT_FALSE(grid.toXML(false, false, false).contains(QLatin1String("<style")));
}

TEST_F(StyledGrid, StylesSurviveASaveAndLoadAndTheDefaultValueStyleStays)
{
    grid.headerStyle->Italic = true;
    grid.nameStyle->TextFont = QStringLiteral("Courier");
    grid.defaultvalueStyle->Bold = true;
    const QString text = grid.toXML(true, true, false);
    AttrGridBox copy;
    copy.Event_Open();
    // A mark on the copy's own default value style: it must outlast the load, and the bold set on
    // the source must not arrive.
    copy.defaultvalueStyle->Underline = true;
    ASSERT_TRUE(copy.LoadFromXML(text, false, false));
    EXPECT_TRUE(copy.headerStyle->Italic);
    EXPECT_EQ(copy.headerStyle->BackColor, QColor(0xDB, 0xDF, 0xFF));
    EXPECT_EQ(copy.nameStyle->TextFont, QStringLiteral("Courier"));
    EXPECT_TRUE(copy.defaultvalueStyle->Underline);
    EXPECT_FALSE(copy.defaultvalueStyle->Bold);
    EXPECT_EQ(copy.toXML(true, true, false), text);
}

TEST_F(StyledGrid, MacStyleSettingReloadsTheGridInTheMiddleOfALoad)
{
    RecordingHooks hooks;
    grid.setViewHooks(&hooks);
    int changes = 0;
    grid.ContentsChanged = [&](const QString&, const QString&) { ++changes; };
    // MacOSStyle comes before ColonString on purpose: the reload it sets off must not stop the
    // outer load from reading the rest.
    ASSERT_TRUE(grid.LoadFromXML(
        QStringLiteral(
            "<AttrGridBox><name>N</name><button id=\"1\" text=\"Go\"/><contents><param><name>a</name>"
            "</param></contents><Style><MacOSStyle>false</MacOSStyle><ColonString> -</ColonString>"
            "</Style></AttrGridBox>"),
        false, false));
    EXPECT_FALSE(grid.MacOSStyle());
    EXPECT_EQ(changes, 2); // the inner reload and the load itself
    EXPECT_EQ(hooks.drawn, (QStringList{"Go", "Go"}));
    // The button is drawn twice but held once, so the two passes do not pile up entries.
    EXPECT_EQ(grid.CustomButtons.size(), 1u);
    EXPECT_EQ(grid.ColonString, QStringLiteral(" -"));
    // The row's text carries the new colon string, leading blank included, although that element
    // follows the contents.
    EXPECT_EQ(grid.CellText(0, 0), QStringLiteral("a -"));
}

// Not a fixture test, since the fixture would open its grid before the body could change the
// palette.
TEST(AttrGridStyleContrast, StylesMadeUnderADarkPaletteAreReadable)
{
    const QPalette saved = QApplication::palette();
    for (const QPalette& palette : {darkPalette(), saved}) {
        QApplication::setPalette(palette);
        AttrGridBox grid;
        grid.Event_Open();
        for (const AttrGridStyle* style : {grid.headerStyle.get(), grid.nameStyle.get(),
                                           grid.valueStyle.get(), grid.defaultvalueStyle.get()}) {
            SCOPED_TRACE(style->Name.toStdString());
            // EXPECT lets the run go on after a failure; an ASSERT would return before the palette
            // is put back.
            EXPECT_GE(contrastRatio(style->TextColor, style->BackColor), 4.5);
            EXPECT_GE(contrastRatio(style->TextHighlightColor, style->HighlightColor), 2.5);
        }
    }
    // The palette belongs to the whole application, so later tests would inherit a changed one.
    QApplication::setPalette(saved);
}

} // namespace
