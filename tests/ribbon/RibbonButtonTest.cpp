/*
 * Checks the button model without painting it: fields and defaults, the widths that Simulate works
 * out, the colours and metrics of each style, the pop-up menu and the XML element a button writes.
 * Widths are compared with the same text measuring the button uses, so they hold for any font,
 * while colours and heights are fixed numbers. Pop-ups go to a scripted host that answers from a
 * queue and records the position. Two things are shared beyond a single button and are put back by
 * the tests that change them: the installed host and the accent colour of RibbonModule.
 */
#include "ribbon/RibbonButton.h"
#include "RibbonTestSupport.h"
#include "platform/Folders.h"
#include "platform/Graphics.h"
#include "platform/Host.h"
#include "platform/XmlNode.h"
#include "ribbon/CaptionSplitting.h"
#include "ribbon/ColorArithmetic.h"
#include "support/ScriptedHost.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <memory>

namespace {

// A button with everything at its default: no pictures, no fixed width, no menu, enabled and
// visible. An empty caption is replaced by the name, so tests that need an empty one must clear it
// after construction.
RibbonButton plainButton(const QString& name, const QString& caption = QString())
{
    return RibbonButton(name, caption, Picture(), Picture(), 0, false, false, true, true, QString(),
                        Picture());
}

// Keeps the order in which the attributes were written, so a comparison checks the order as well
// as the set.
QStringList attributeNames(const XmlNode& node)
{
    QStringList names;
    for (const auto& attribute : node.attributes())
        names << attribute.first;
    return names;
}

// Names of the direct child elements in order; deeper elements are not entered.
QStringList childNames(const XmlNode& node)
{
    QStringList names;
    for (const XmlNode* child : node.elements())
        names << child->name();
    return names;
}

// Records where a pop-up menu was asked for.
class PositionHost : public ScriptedHost
{
public:
    // One global position for each request, in order. It stays empty as long as no menu was asked
    // for.
    QList<QPoint> positions;
    QString popupMenu(const QList<MenuEntry>& entries, const QPoint& globalPos) override
    {
        positions << globalPos;
        // The answer still comes from the scripted queue; only the position is noted on the way.
        return ScriptedHost::popupMenu(entries, globalPos);
    }
};

} // namespace

// --- Model -------------------------------------------------------------------------------

TEST(RibbonButtonTest, ConstructorsFillTheFields)
{
    // No caption was given, so the name takes its place.
    const RibbonButton unnamed = plainButton(QStringLiteral("Browser"));
    EXPECT_EQ(unnamed.Caption, QStringLiteral("Browser"));
    const RibbonButton named = plainButton(QStringLiteral("ReloadPic"), QStringLiteral("Reload Picture"));
    EXPECT_EQ(named.Name, QStringLiteral("ReloadPic"));
    EXPECT_EQ(named.Caption, QStringLiteral("Reload Picture"));
    EXPECT_TRUE(named.Enabled);
    EXPECT_FALSE(named.BBCode());

    RibbonButton separator;
    // The constructor without arguments makes a separator: 8 pixels wide, visible, disabled, and
    // without the name and caption that other buttons have.
    EXPECT_EQ(separator.DefaultWidth, 8);
    EXPECT_TRUE(separator.Separator);
    EXPECT_TRUE(separator.Visible);
    EXPECT_FALSE(separator.Enabled);
    EXPECT_TRUE(separator.Name.isEmpty());
    EXPECT_TRUE(separator.Caption.isEmpty());
    EXPECT_EQ(hex(separator.myColors.TextColor), 0x1E395Bu); // style 0 after construction
}

TEST(RibbonButtonTest, HelpTextTakesEscapesAndAnyLineEnds)
{
    // The C++ literal holds a backslash followed by the letter n, two characters that the button
    // turns into one line end. The constructor and setHelpTag follow the same rule.
    const RibbonButton escaped(QStringLiteral("a"), QString(), Picture(), Picture(), 0, false, false, true,
                               true, QStringLiteral("Open\\nA skin"), Picture());
    EXPECT_EQ(escaped.HelpTag(), QStringLiteral("Open\nA skin"));
    RibbonButton b = plainButton(QStringLiteral("b"));
    // Mixes all four forms. The pair \r\n must count as one line end, or an empty line would stand
    // between "One" and "Two".
    b.setHelpTag(QStringLiteral("One\r\nTwo\rThree\\nFour"));
    EXPECT_EQ(b.HelpTag(), QStringLiteral("One\nTwo\nThree\nFour"));
}

TEST(RibbonButtonTest, SmallIconIsComputedOnceFromTheLargeIcon)
{
    // A 16 x 16 icon already has the small size, so it serves as the small icon itself and nothing
    // counts as computed.
    RibbonButton own(QStringLiteral("a"), QString(), filled(16, 16, Qt::red), Picture(), 0, false, false,
                     true, true, QString(), Picture());
    EXPECT_EQ(own.SmallIcon().size(), QSize(16, 16));
    EXPECT_FALSE(own.computedSmallIcon());

    for (const int style : {0, 4}) {
        RibbonButton large(QStringLiteral("b"), QString(), filled(32, 32, Qt::blue), Picture(), 0, false,
                           false, true, true, QString(), Picture());
        // The style has to be set before the first call of SmallIcon, because that call fixes the
        // size: 24 for style 4, 16 for style 0.
        large.SetStyle(style);
        const int side = style == 4 ? 24 : 16;
        EXPECT_EQ(large.SmallIcon().size(), QSize(side, side)) << style;
        EXPECT_TRUE(large.computedSmallIcon());
        EXPECT_EQ(large.SmallIcon().image().pixel(3, 3), qRgba(0, 0, 255, 255));
        // Kept after a change of style.
        large.SetStyle(style == 4 ? 0 : 4);
        EXPECT_EQ(large.SmallIcon().size(), QSize(side, side));
        // A picture set by hand replaces the computed one, keeps its own size and clears the
        // computed mark, which decides whether the writer leaves the small icon out.
        large.setSmallIcon(filled(10, 10, Qt::green));
        EXPECT_FALSE(large.computedSmallIcon());
        EXPECT_EQ(large.SmallIcon().size(), QSize(10, 10));
    }
    // With neither a large nor a small icon there is nothing to scale, and the result is a null
    // picture.
    EXPECT_TRUE(plainButton(QStringLiteral("c")).SmallIcon().isNull());
}

TEST(RibbonButtonTest, CheckBoxesAndRadioButtonsAreAlwaysHorizontal)
{
    RibbonButton b = plainButton(QStringLiteral("a"));
    EXPECT_FALSE(b.Horizontal());
    b.Checkbox = true;
    // Has no visible effect while Checkbox is set: the getter answers true for check boxes and
    // radio buttons whatever was stored.
    b.setHorizontal(false);
    EXPECT_TRUE(b.Horizontal());
    b.Checkbox = false;
    b.RadioButton = true;
    EXPECT_TRUE(b.Horizontal());
}

TEST(RibbonButtonTest, GetXYAddsTheLastLeftEdge)
{
    RibbonButton b = plainButton(QStringLiteral("a"));
    b.X = 120;
    b.Y = 3;
    // Both input and output: 5 goes in and 5 + 120 = 125 comes out. The const on y makes sure at
    // compile time that the call cannot change it, so Y plays no part in the result.
    int x = 5;
    const int y = 9;
    b.GetXY(x, y);
    EXPECT_EQ(x, 125);
}

TEST(RibbonButtonTest, PopupOpensBelowTheButtonAndForgetsAGivenMenu)
{
    Host& previous = Host::instance();
    PositionHost host;
    Host::install(&host);

    RibbonButton b = plainButton(QStringLiteral("a"));
    // With no menu of its own and none given, the button answers with an empty string and does not
    // trouble the host.
    EXPECT_TRUE(b.Popup(100, 200, nullptr).isEmpty());
    EXPECT_TRUE(host.positions.isEmpty());

    // The outer entry is only the container; the entries offered to the user are its children.
    auto menu = std::make_shared<MenuEntry>();
    MenuEntry item;
    item.text = QStringLiteral("First");
    menu->children << item;
    b.setHorizontal(true);
    // The menu's position is the origin handed to Popup plus the button's own: 100 + 40 = 140
    // across, and 200 + 3 plus the button's height down.
    b.X = 40;
    b.Y = 3;
    host.queueMenu(QStringLiteral("First"));
    EXPECT_EQ(b.Popup(100, 200, menu), QStringLiteral("First"));
    ASSERT_EQ(host.positions.size(), 1);
    EXPECT_EQ(host.positions[0], QPoint(140, 225)); // SmallHeight 22 below the button's top
    // A menu handed to Popup serves that one call and is not left behind as the button's own.
    EXPECT_FALSE(b.Menu);

    // A large button opens its own menu LargeHeight below its top.
    b.setHorizontal(false);
    // Mode 0 with a button that is not horizontal means the large layout, 66 pixels high in style
    // 0: 200 + 3 + 66 = 269.
    b.TempMode = 0;
    b.Menu = menu;
    host.queueMenu(QString());
    b.Popup(100, 200, nullptr);
    EXPECT_EQ(host.positions[1], QPoint(140, 269));
    // The button's own menu survives the call, unlike one given as an argument.
    EXPECT_TRUE(b.Menu);

    Host::install(&previous);
}

// --- Measurement -------------------------------------------------------------------------

TEST(RibbonButtonTest, InvisibleSeparatorAndCollapsedWidths)
{
    RibbonButton hidden = plainButton(QStringLiteral("a"));
    // Gives RealWidth a value from a visible layout, so the loop can show that hiding the button
    // does not overwrite it.
    hidden.Simulate(0);
    const int width = hidden.RealWidth;
    hidden.Visible = false;
    for (const int mode : {0, 1, 2, 3}) {
        EXPECT_EQ(hidden.Simulate(mode), 0);
        // A hidden button still takes over the mode, though it reports no width.
        EXPECT_EQ(hidden.TempMode, mode);
        EXPECT_EQ(hidden.RealWidth, width);
    }

    RibbonButton separator;
    // A value that none of the modes below would write, so any assignment would be noticed. A
    // separator is 8 wide in each mode and leaves TempMode alone.
    separator.TempMode = 7;
    for (const int mode : {0, 1, 2, 3}) {
        EXPECT_EQ(separator.Simulate(mode), 8);
        EXPECT_EQ(separator.TempMode, 7);
    }

    RibbonButton visible = plainButton(QStringLiteral("a"));
    visible.Simulate(1);
    // Mode 2 is the collapsed section. It does the reverse of hiding: RealWidth becomes 0, while
    // TempMode keeps the mode from before.
    EXPECT_EQ(visible.Simulate(2), 0);
    EXPECT_EQ(visible.TempMode, 1);
    EXPECT_EQ(visible.RealWidth, 0);
}

TEST(RibbonButtonTest, WidthsByLayoutAndMode)
{
    // Expected widths use the measuring function of the ribbon itself, so no font metrics are
    // written into the table.
    const auto tw = [](const QString& text) { return RibbonModule::TextWidth(text); };
    struct Case
    {
        const char* what;
        // Changes a fresh button before it is measured. Its caption is "x" unless the function
        // sets another.
        std::function<void(RibbonButton&)> setUp;
        int mode;
        // A function rather than a number, because the text has to be measured when the test runs.
        std::function<int()> expected;
    };
    const QString word = QStringLiteral("Go");
    const QString longer = QStringLiteral("Underline");
    // With a text of 50 pixels, the large layout gives max(36, 50) + 6 = 56 and a horizontal
    // button 4 + 50 + 4 = 58. A check box gives 19 + 50 + 4 = 73 in mode 0 and 22 + 50 + 4 = 76 in
    // mode 1. Style 4 has a minimum of 36, raised to 45 by a menu and to 46 by a split button.
    const Case cases[] = {
        {"large one short word", [&](RibbonButton& b) { b.Caption = word; }, 0,
         [&] { return std::max(36, int(tw(word))) + 6; }},
        {"default width 60 large", [](RibbonButton& b) { b.DefaultWidth = 60; }, 0, [] { return 60; }},
        {"default width 60 pop-up", [](RibbonButton& b) { b.DefaultWidth = 60; }, 3, [] { return 60; }},
        {"default width 60 small", [&](RibbonButton& b) { b.DefaultWidth = 60, b.Caption = word; }, 1,
         [&] { return int(4 + tw(word) + 4); }},
        {"horizontal ignores default width",
         [&](RibbonButton& b) { b.DefaultWidth = 60, b.Caption = longer, b.setHorizontal(true); }, 0,
         [&] { return int(4 + tw(longer) + 4); }},
        {"horizontal with icon and menu",
         [&](RibbonButton& b) {
             // The icon takes 16 + 7 in place of the left margin of 4, and the menu arrow adds 10:
             // a text of 50 gives 16 + 7 + 50 + 4 + 10 = 87.
             b.Caption = longer, b.setHorizontal(true), b.HasMenu = true;
             b.setSmallIcon(filled(16, 16, Qt::red));
         },
         0, [&] { return int(16 + 7 + tw(longer) + 4) + 10; }},
        {"check box large", [&](RibbonButton& b) { b.Caption = longer, b.Checkbox = true; }, 0,
         [&] { return int(19 + tw(longer) + 4); }},
        {"check box large ignores its icon",
         [&](RibbonButton& b) {
             // In mode 0 the box stands where the icon would, so the picture must not add
             // anything: the width stays at 19 + text + 4.
             b.Caption = longer, b.Checkbox = true, b.setSmallIcon(filled(16, 16, Qt::red));
         },
         0, [&] { return int(19 + tw(longer) + 4); }},
        {"check box small", [&](RibbonButton& b) { b.Caption = longer, b.Checkbox = true; }, 1,
         [&] { return int(22 + tw(longer) + 4); }},
        {"check box small with icon",
         [&](RibbonButton& b) {
             // In mode 1 the icon does count, and its 16 + 7 = 23 takes the place of the 22 used
             // without one.
             b.Caption = longer, b.Checkbox = true, b.setSmallIcon(filled(16, 16, Qt::red));
         },
         1, [&] { return int(16 + 7 + tw(longer) + 4); }},
        {"one row empty caption", [](RibbonButton& b) { b.Caption.clear(), b.setHorizontal(true); }, 0,
         [] { return 8; }},
        {"one row empty caption with menu",
         [](RibbonButton& b) { b.Caption.clear(), b.setHorizontal(true), b.HasMenu = true; }, 0,
         [] { return 18; }},
        {"style 4 short", [&](RibbonButton& b) { b.SetStyle(4), b.Caption = word; }, 0,
         [&] { return std::max(int(tw(word) + 6), 36); }},
        {"style 4 short with menu",
         [&](RibbonButton& b) { b.SetStyle(4), b.Caption = word, b.HasMenu = true; }, 0,
         [&] { return std::max(int(tw(word) + 6), 45); }},
        {"style 4 short split",
         [&](RibbonButton& b) { b.SetStyle(4), b.Caption = word, b.HasMenu = true, b.DoubleButton = true; },
         0, [&] { return std::max(int(tw(word) + 6), 46); }},
    };
    for (const Case& c : cases) {
        RibbonButton b = plainButton(QStringLiteral("x"));
        c.setUp(b);
        EXPECT_EQ(b.Simulate(c.mode), c.expected()) << c.what;
        // Simulate stores the width it returns, and later drawing relies on the stored one.
        EXPECT_EQ(b.RealWidth, c.expected()) << c.what;
    }
}

TEST(RibbonButtonTest, LargeCaptionsAreSplitForDrawing)
{
    RibbonButton b = plainButton(QStringLiteral("x"), QStringLiteral("Format Painter"));
    int split = -1;
    // The call also fills split with the index at which the caption breaks. The minimum of 36
    // applies to the text alone; the margin of 6 comes on top.
    const int expected = RibbonModule::BestStringWidth(b.Caption, false, split, 36) + 6;
    EXPECT_EQ(b.Simulate(0), expected);
    EXPECT_EQ(b.CaptionCut, split);
    EXPECT_EQ(b.CaptionCut, 6);

    // A fixed width keeps the width and still splits.
    RibbonButton fixed = plainButton(QStringLiteral("x"), QStringLiteral("Format Painter"));
    // Narrower than the large layout's minimum of 36 + 6, so the result shows that a fixed width
    // wins even when it is small.
    fixed.DefaultWidth = 30;
    EXPECT_EQ(fixed.Simulate(0), 30);
    EXPECT_EQ(fixed.CaptionCut, 6);

    // Style 4 keeps the caption on one line.
    RibbonButton style4 = plainButton(QStringLiteral("x"), QStringLiteral("Format Painter"));
    style4.SetStyle(4);
    // A stale cut from an earlier layout. Simulate has to reset it to 0, or the caption would
    // still be treated as two lines.
    style4.CaptionCut = 6;
    style4.Simulate(0);
    EXPECT_EQ(style4.CaptionCut, 0);
}

// --- Styles and colours ------------------------------------------------------------------

TEST(RibbonButtonTest, StyleTablesKeepWhatAStyleDoesNotSet)
{
    RibbonButton b = plainButton(QStringLiteral("a"));
    // Laid over the style 0 that the constructor sets. The arrow colour 0x4C607A, for example, is
    // the one a new button already has.
    b.SetStyle(4);
    EXPECT_EQ(hex(b.myColors.SeparatorColor1), 0xFAFAFAu);
    EXPECT_EQ(hex(b.myColors.SeparatorColor2), 0xDDDDDDu);
    EXPECT_EQ(hex(b.myColors.ArrowColor), 0x4C607Au);
    EXPECT_EQ(hex(b.myColors.HoverBottomColor1), 0xFFCE68u);
    EXPECT_EQ(hex(b.myColors.PressedBottomColor2), 0xFFF480u);
    EXPECT_EQ(hex(b.myColors.TextColor), 0x000000u);
    // A row is 27 high here instead of 22, and a large button 36 instead of 66, so layouts must
    // take heights from myMetrics and not from constants.
    EXPECT_EQ(b.myMetrics.SmallHeight, 27);
    EXPECT_EQ(b.myMetrics.LargeHeight, 36);
    EXPECT_EQ(b.myMetrics.IconTop, 2);

    b.SetStyle(3);
    EXPECT_EQ(hex(b.myColors.TextShadowColor), 0xFFFFFFu);
    EXPECT_EQ(hex(b.myColors.SeparatorColor2), 0x999999u);
    EXPECT_EQ(b.myMetrics.LargeHeight, 67);

    for (const int style : {-1, 7, 99}) {
        RibbonButton odd = plainButton(QStringLiteral("a"));
        // Style 3 first, so that leftovers would show: if an unknown number were simply ignored,
        // LargeHeight would stay at 67. It falls back to the values of style 0 instead.
        odd.SetStyle(3);
        odd.SetStyle(style);
        EXPECT_EQ(hex(odd.myColors.TextColor), 0x1E395Bu) << style;
        EXPECT_EQ(odd.myMetrics.LargeHeight, 66) << style;
    }
}

TEST(RibbonButtonTest, FlatStyleSixTakesItsFillsFromTheAccent)
{
    // The accent belongs to the class and not to one button, so it is kept here and restored at
    // the end for the tests that follow.
    const QColor saved = RibbonModule::myColors.AccentColor;
    RibbonModule::myColors.AccentColor = rgb(0x404040);
    RibbonButton b = plainButton(QStringLiteral("a"));
    b.SetStyle(6);
    // The accent 0x40 (64) gives a hover fill of 0xCA (202), and the pressed fill is darker at
    // 0xBE (190).
    EXPECT_EQ(hex(b.myColors.HoverTopColor1), 0xCACACAu);
    EXPECT_EQ(hex(b.myColors.PressedTopColor1), 0xBEBEBEu);
    EXPECT_EQ(hex(b.myColors.SeparatorColor2), 0xDDDDDDu);
    EXPECT_EQ(hex(b.myColors.HoverBorderColor), 0xFFB700u);
    EXPECT_EQ(hex(b.myColors.SeparatorColor1), 0xE1E1E1u);
    // A light accent is shifted the other way, still lighter than it.
    RibbonModule::myColors.AccentColor = rgb(0xC0C0C0);
    // The fills are worked out when the style is set, so a new accent needs another SetStyle. From
    // 0xC0 (192) the hover fill becomes 0xE6 (230).
    b.SetStyle(6);
    EXPECT_EQ(hex(b.myColors.HoverTopColor1), 0xE6E6E6u);
    RibbonModule::myColors.AccentColor = saved;
}

TEST(RibbonButtonTest, BaseAndHighlightColours)
{
    RibbonButton b = plainButton(QStringLiteral("a"));
    b.SetStyle(3);
    // A base colour replaces what style 3 had set: the text goes back from black to 0x1E395B and
    // the second separator colour from 0x999999 to 0xDDDDDD.
    b.SetColor(rgb(0xDFE9F5));
    EXPECT_EQ(hex(b.myColors.TextColor), 0x1E395Bu);
    EXPECT_EQ(hex(b.myColors.ArrowColor), 0x4C607Au);
    EXPECT_EQ(hex(b.myColors.SeparatorColor2), 0xDDDDDDu);
    EXPECT_EQ(hex(b.myColors.TextShadowColor), 0xFFFFFFu);

    RibbonButton h = plainButton(QStringLiteral("h"));
    // A copy taken before the change, to compare the six hover colours with afterwards.
    const RibbonButton::Colors before = h.myColors;
    h.SetHighlightColor(rgb(0xFFB700));
    EXPECT_EQ(h.myColors.HoverBorderColor, before.HoverBorderColor);
    EXPECT_EQ(h.myColors.HoverInnerBorderColor, before.HoverInnerBorderColor);
    EXPECT_EQ(h.myColors.HoverTopColor1, before.HoverTopColor1);
    EXPECT_EQ(h.myColors.HoverTopColor2, before.HoverTopColor2);
    EXPECT_EQ(h.myColors.HoverBottomColor1, before.HoverBottomColor1);
    EXPECT_EQ(h.myColors.HoverBottomColor2, before.HoverBottomColor2);
    const unsigned pressed[] = {hex(h.myColors.PressedBorderColor1), hex(h.myColors.PressedBorderColor2),
                                hex(h.myColors.PressedTopColor1),    hex(h.myColors.PressedTopColor2),
                                hex(h.myColors.PressedBottomColor1), hex(h.myColors.PressedBottomColor2)};
    // In the order of the array above: two borders, two top colours, two bottom colours. With this
    // highlight only the pressed look moves away from the colours of a new button.
    const unsigned expected[] = {0xC2923B, 0xC2A950, 0xFDDAB5, 0xFDD08D, 0xFFC45E, 0xFFECA9};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(pressed[i], expected[i]) << i;
}

TEST(RibbonButtonTest, ArrowFollowsTheArrowColour)
{
    RibbonButton b = plainButton(QStringLiteral("a"));
    const QImage first = b.DisclosureBuffer().image();
    // The pixels are read at fixed places, so a wrong size ends the test here.
    ASSERT_EQ(first.size(), QSize(5, 4));
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(first.pixel(x, 0), qRgba(0x4C, 0x60, 0x7A, 255)) << x;
    EXPECT_EQ(first.pixel(2, 2), qRgba(0x4C, 0x60, 0x7A, 255));
    // Half-transparent white fringe, transparent lower corners.
    EXPECT_EQ(first.pixel(0, 1), qRgba(255, 255, 255, 255 - 0x77));
    EXPECT_EQ(first.pixel(2, 3), qRgba(255, 255, 255, 255 - 0x77));
    EXPECT_EQ(qAlpha(first.pixel(0, 3)), 0);
    EXPECT_EQ(qAlpha(first.pixel(4, 2)), 0);

    // The arrow is a finished picture, so it has to be made anew whenever SetStyle or SetColor
    // changes ArrowColor.
    b.SetStyle(3);
    EXPECT_EQ(b.DisclosureBuffer().image().pixel(0, 0), qRgba(0x3E, 0x3E, 0x3E, 255));
    b.SetColor(rgb(0xDFE9F5));
    EXPECT_EQ(b.DisclosureBuffer().image().pixel(0, 0), qRgba(0x4C, 0x60, 0x7A, 255));
}

// --- XML element ---------------------------------------------------------------------------

TEST(RibbonButtonTest, SeparatorWritesOnlyItsAttribute)
{
    // Asking for defaults makes no difference to a separator: no name, caption or further
    // attribute is added.
    for (const bool writeDefaults : {false, true}) {
        RibbonButton separator;
        XmlNode section(XmlNode::Kind::Element, QStringLiteral("section"));
        separator.appendToXMLNode(section, writeDefaults, false);
        ASSERT_EQ(section.childCount(), 1);
        const XmlNode& e = *section.child(0);
        EXPECT_EQ(e.name(), QStringLiteral("button"));
        EXPECT_EQ(attributeNames(e), QStringList{QStringLiteral("separator")});
        EXPECT_EQ(e.attribute(QStringLiteral("separator")), QStringLiteral("True"));
        EXPECT_EQ(e.childCount(), 0);
    }
}

TEST(RibbonButtonTest, AttributesInOrderAndOnlyOffDefaults)
{
    RibbonButton plain = plainButton(QStringLiteral("Open"), QStringLiteral("Open Skin"));
    XmlNode section(XmlNode::Kind::Element, QStringLiteral("section"));
    // A value equal to its default writes no attribute, but the name and caption elements are
    // there in any case.
    plain.appendToXMLNode(section, false, false);
    const XmlNode& e = *section.child(0);
    EXPECT_TRUE(attributeNames(e).isEmpty());
    EXPECT_EQ(childNames(e), (QStringList{QStringLiteral("name"), QStringLiteral("caption")}));
    EXPECT_EQ(e.firstChild(QStringLiteral("caption"))->innerText(), QStringLiteral("Open Skin"));

    // The same button with defaults requested. The element is appended after the first one, and
    // its nine attributes have a fixed order.
    plain.appendToXMLNode(section, true, false);
    const XmlNode& all = *section.child(1);
    EXPECT_EQ(attributeNames(all), (QStringList{"separator", "visible", "enabled", "selected", "horizontal",
                                                "defaultwidth", "menu", "doublebutton", "whitespace"}));
    EXPECT_EQ(all.attribute("separator"), "False");
    EXPECT_EQ(all.attribute("visible"), "True");
    EXPECT_EQ(all.attribute("defaultwidth"), "0");

    RibbonButton box = plainButton(QStringLiteral("Grid"));
    // Nothing sets Horizontal here; the attribute appears because the getter answers true for a
    // check box.
    box.Checkbox = true;
    box.setHelpTag(QStringLiteral("Grid\nShows the grid"));
    box.appendToXMLNode(section, false, false);
    const XmlNode& b = *section.child(2);
    EXPECT_EQ(attributeNames(b), QStringList{QStringLiteral("horizontal")});
    EXPECT_EQ(b.attribute("horizontal"), "True");
    // The line end goes back to a backslash and the letter n, which setHelpTag turns into a line
    // end again on reading.
    EXPECT_EQ(b.firstChild(QStringLiteral("helptag"))->innerText(), QStringLiteral("Grid\\nShows the grid"));
}

TEST(RibbonButtonTest, PicturesByNameOrEmbedded)
{
    XmlNode section(XmlNode::Kind::Element, QStringLiteral("section"));
    RibbonButton b(QStringLiteral("a"), QString(), filled(32, 32, Qt::red), Picture(), 0, false, false, true,
                   true, QString(), Picture());
    b.appendToXMLNode(section, false, false);
    const XmlNode& first = *section.child(0);
    // A small icon scaled down from the icon, even by this very write, is left out; the icon has
    // no name: empty.
    EXPECT_EQ(childNames(first), (QStringList{"name", "caption", "icon"}));
    // Nobody asked for the small icon, so writing the element must have computed it. The mark
    // keeps it out of the text.
    EXPECT_TRUE(b.computedSmallIcon());
    EXPECT_EQ(first.firstChild("icon")->childCount(), 0);
    EXPECT_EQ(first.firstChild("icon")->attributeCount(), 0);
    // Also once computed.
    b.appendToXMLNode(section, false, true);
    const XmlNode& second = *section.child(1);
    EXPECT_EQ(childNames(second), (QStringList{"name", "caption", "icon"}));
    // The third argument embeds the picture as text and marks it with the mode "binary".
    EXPECT_EQ(second.firstChild("icon")->attribute("mode"), "binary");
    EXPECT_FALSE(second.firstChild("icon")->innerText().isEmpty());

    b.IconName = QStringLiteral("Icons/open.png");
    // With the mode "name" the element carries IconName as its text, and no picture data is
    // written.
    b.IconMode = QStringLiteral("name");
    b.appendToXMLNode(section, false, false);
    const XmlNode* icon = section.child(2)->firstChild("icon");
    EXPECT_EQ(icon->attribute("mode"), "name");
    EXPECT_EQ(icon->innerText(), "Icons/open.png");
}

TEST(RibbonButtonTest, FilePathsInsideTheApplicationFolderAreWrittenRelative)
{
    const QString application = Folders::application();
    ASSERT_TRUE(QDir().mkpath(application + QStringLiteral("/Icons")));
    const QString file = application + QStringLiteral("/Icons/open.png");
    // The file has to exist: only a path that leads to a real file is shortened.
    ASSERT_TRUE(filled(4, 4, Qt::red).image().save(file));

    XmlNode section(XmlNode::Kind::Element, QStringLiteral("section"));
    RibbonButton b(QStringLiteral("a"), QString(), filled(16, 16, Qt::red), Picture(), 0, false, false, true,
                   true, QString(), Picture());
    // An absolute path, as a file dialog would give it, lying inside the application's folder.
    b.IconName = QDir(application).absoluteFilePath(QStringLiteral("Icons/open.png"));
    b.IconMode = QStringLiteral("folderitem");
    b.appendToXMLNode(section, false, false);
    // Relative to the folder, without a leading separator, so the reader finds it again.
    EXPECT_EQ(section.child(0)->firstChild("icon")->innerText(), QStringLiteral("Icons/open.png"));
    // Writing also changes the button: IconName now holds the relative path. The second write
    // starts from that and must give the same text.
    EXPECT_EQ(b.IconName, QStringLiteral("Icons/open.png"));
    b.appendToXMLNode(section, false, false);
    EXPECT_EQ(section.child(1)->firstChild("icon")->innerText(), QStringLiteral("Icons/open.png"));

    // A path that names no file is written as it stands.
    b.IconName = QStringLiteral("/nowhere/at/all.png");
    b.appendToXMLNode(section, false, false);
    EXPECT_EQ(section.child(2)->firstChild("icon")->innerText(), QStringLiteral("/nowhere/at/all.png"));
    QFile::remove(file);
}
