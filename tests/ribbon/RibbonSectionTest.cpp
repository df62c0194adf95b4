/*
 * Checks one ribbon section on its own: measured widths, button placement, hit testing, hover and
 * press states, style tables, XML output and a few drawn pixels. Buttons with a fixed width
 * replace font-dependent measuring, so expected numbers can be worked out by hand. Most tests
 * build a section, fill its button list and pass it through a helper that sets the style, measures
 * and draws, in that order, because mouse calls rely on what drawing leaves behind. Pixel tests
 * then read the image that the helper returns. Mouse tests clear the section's states between
 * independent presses, since a held item changes the meaning of the next one.
 */
#include "ribbon/RibbonSection.h"
#include "RibbonTestSupport.h"
#include "platform/Graphics.h"
#include "platform/XmlNode.h"
#include "ribbon/CaptionSplitting.h"
#include "ribbon/RibbonButton.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>

#include <memory>
#include <vector>

namespace {

// A button whose measured width is fixed, so that layouts can be checked in exact numbers.
class FixedButton : public RibbonButton
{
public:
    // The base gets a width of 0 and the wanted width stays in mWidth, to be applied after the
    // base has measured.
    FixedButton(int width, bool horizontal)
        : RibbonButton(QStringLiteral("b%1").arg(width), QString(), Picture(), Picture(), 0, horizontal,
                       false, true, true, QString(), Picture()),
          mWidth(width)
    {
    }
    int Simulate(int mode) override
    {
        // The base runs first because its result decides whether the button takes up room at all.
        // A result of 0 is passed on and RealWidth is then left alone, so an invisible button does
        // not gain the fixed width.
        const int measured = RibbonButton::Simulate(mode);
        if (measured > 0)
            RealWidth = mWidth;
        return measured > 0 ? mWidth : 0;
    }

private:
    int mWidth;
};

std::shared_ptr<RibbonButton> fixed(int width, bool horizontal = false)
{
    return std::make_shared<FixedButton>(width, horizontal);
}

// A default-constructed button acts as a separator. In the style 3 layouts below it adds 8 pixels
// and ends the current column.
std::shared_ptr<RibbonButton> separator()
{
    return std::make_shared<RibbonButton>();
}

std::unique_ptr<RibbonSection> section(const QString& caption = QStringLiteral("Edit"), int defaultWidth = 0,
                                       bool hasOptions = false)
{
    return std::make_unique<RibbonSection>(QStringLiteral("S"), caption, defaultWidth, hasOptions, 0,
                                           Picture(), true, true, QString(), Picture());
}

// Lays the section out and draws it once, so that hit testing knows the buttons' widths.
QImage laidOut(RibbonSection& s, int mode, int style = 3)
{
    // The order matters: measuring uses the metrics of the style, and the surface is sized from
    // the TempWidth that measuring stores.
    s.SetStyle(style);
    s.Simulate(mode);
    QImage surface(std::max(1, s.TempWidth + 20), 100, QImage::Format_ARGB32);
    // A known grey background lets the pixel tests tell untouched places, which still read
    // 0xEEEEEE, from drawn ones.
    surface.fill(0xFFEEEEEEu);
    Graphics g(&surface);
    s.Draw(g, 0, 0, 0, 0, 0);
    // The painter must finish before the return, because the returned image is built while g is
    // still alive and would otherwise be handed over with painting in progress.
    g.painter().end();
    return surface;
}

} // namespace

TEST(RibbonSectionTest, NewSection)
{
    // An empty caption falls back to the section's name, here S.
    const auto s = section(QString());
    EXPECT_EQ(s->Caption, QStringLiteral("S"));
    EXPECT_EQ(s->LastMouseOver, -1);
    EXPECT_EQ(s->LastMouseDown, -1);
    EXPECT_EQ(s->OptionsState, 0);
    EXPECT_FALSE(s->MouseOver());
    EXPECT_FALSE(s->MouseDown());
    EXPECT_TRUE(s->Buttons.isEmpty());
    EXPECT_TRUE(s->ButtonWidths.isEmpty());
    EXPECT_FALSE(s->BBCode());
    // The argument holds a backslash and the letter n as two characters, and the setter turns them
    // into a real line break. The XML test below checks the way back.
    s->setHelpTag(QStringLiteral("Clone\\nCopies elements"));
    EXPECT_EQ(s->HelpTag(), QStringLiteral("Clone\nCopies elements"));
}

TEST(RibbonSectionTest, WidthsByTheColumnRule)
{
    struct Case
    {
        const char* what;
        std::function<void(RibbonSection&)> fill;
        int mode;
        int expected;
    };
    // Mode 0 is large, 1 small, 2 collapsed and 3 pop-up. In style 3 the width is the sum of the
    // column widths plus 9. Up to three stacked buttons share a column, which is as wide as its
    // widest: 50, 70, 60 and 40 give 70 + 40 + 9 = 119.
    const Case cases[] = {
        {"no buttons, large", [](RibbonSection&) {}, 0, 9},
        {"no buttons, small", [](RibbonSection&) {}, 1, 9},
        {"no buttons, pop-up", [](RibbonSection&) {}, 3, 9},
        {"horizontal 50 70 60 40 in large mode",
         [](RibbonSection& s) {
             s.Buttons = {fixed(50, true), fixed(70, true), fixed(60, true), fixed(40, true)};
         },
         0, 119},
        {"ordinary 50 70 60 40 in small mode",
         [](RibbonSection& s) {
             s.Buttons = {fixed(50), fixed(70), fixed(60), fixed(40)};
         },
         1, 119},
        {"a separator after the second, small mode",
         [](RibbonSection& s) {
             // The separator closes the first column after two buttons: 70 + 8 + 60 + 9 = 147.
             s.Buttons = {fixed(50), fixed(70), separator(), fixed(60), fixed(40)};
         },
         1, 147},
        {"large buttons stand alone",
         [](RibbonSection& s) {
             s.Buttons = {fixed(50), fixed(70), fixed(60)};
         },
         0, 189},
        {"an invisible large button ends the column before it",
         [](RibbonSection& s) {
             // The hidden large button adds no width but still splits its neighbours into two
             // columns: 50 + 70 + 9 = 129.
             s.Buttons = {fixed(50, true), fixed(30), fixed(70, true)};
             s.Buttons[1]->Visible = false;
         },
         0, 129},
        {"an invisible horizontal button lets the column run on",
         [](RibbonSection& s) {
             // Here the hidden button is horizontal, so its neighbours share one column: max(50,
             // 70) + 9 = 79.
             s.Buttons = {fixed(50, true), fixed(30, true), fixed(70, true)};
             s.Buttons[1]->Visible = false;
         },
         0, 79},
        {"horizontal, invisible horizontal, then large",
         [](RibbonSection& s) {
             // The large button opens its own column after the 50-pixel one: 50 + 44 + 9 = 103.
             s.Buttons = {fixed(50, true), fixed(30, true), fixed(44)};
             s.Buttons[1]->Visible = false;
         },
         0, 103},
        {"fixed width in large mode", [](RibbonSection& s) { s.DefaultWidth = 120; }, 0, 120},
        {"fixed width in pop-up mode", [](RibbonSection& s) { s.DefaultWidth = 120; }, 3, 120},
        {"fixed width in collapsed mode", [](RibbonSection& s) { s.DefaultWidth = 120; }, 2, 120},
        {"measured width in small mode", [](RibbonSection& s) { s.DefaultWidth = 120; }, 1, 9},
        {"collapsed with a blank caption", [](RibbonSection& s) { s.Caption = QStringLiteral("   "); }, 2,
         42},
    };
    for (const Case& c : cases) {
        // A new section for each case keeps a fixed width, caption or button list from leaking
        // into the next one.
        auto s = section();
        s->SetStyle(3);
        c.fill(*s);
        EXPECT_EQ(s->Simulate(c.mode), c.expected) << c.what;
        EXPECT_EQ(s->TempWidth, c.expected) << c.what;
        EXPECT_EQ(s->TempMode, c.mode) << c.what;
    }

    auto collapsed = section(QStringLiteral("Edit"));
    // The text width depends on the installed font, so the expected value is computed: at least 36
    // for the content, plus 6. The blank caption above shows the minimum, 36 + 6 = 42.
    EXPECT_EQ(collapsed->Simulate(2), std::max(36, int(RibbonModule::TextWidth(QStringLiteral("Edit")))) + 6);
    EXPECT_EQ(collapsed->CaptionCut, 0);
}

TEST(RibbonSectionTest, DrawingPlacesButtonsByTheSameRule)
{
    auto s = section();
    s->Buttons = {fixed(50, true), fixed(30, true), fixed(70, true), fixed(44)};
    s->Buttons[1]->Visible = false;
    laidOut(*s, 0);
    // The second visible horizontal button takes the row the invisible one would have had.
    EXPECT_EQ(s->Buttons[0]->X, 4);
    EXPECT_EQ(s->Buttons[0]->Y, 2);
    EXPECT_EQ(s->Buttons[2]->X, 4);
    EXPECT_EQ(s->Buttons[2]->Y, 2 + 22);
    EXPECT_EQ(s->Buttons[3]->X, 4 + 70);
    // The hidden button keeps an entry of 0, so that indexes in ButtonWidths match those in
    // Buttons.
    EXPECT_EQ(s->ButtonWidths, (QList<int>{50, 0, 70, 44}));
    EXPECT_EQ(s->RealWidth, 70 + 44 + 9);
}

TEST(RibbonSectionTest, HitTestingOfColumnsRowsAndTheLauncher)
{
    auto s = section(QStringLiteral("Edit"), 0, true);
    s->Buttons = {fixed(70, true), fixed(50, true), fixed(60, true), separator(), fixed(40)};
    s->Buttons[4]->WhiteSpace = false;
    laidOut(*s, 0);
    // The metrics are read after laidOut, which sets the style they come from.
    const int top = s->myMetrics.ButtonTop;
    struct Case
    {
        int x, y, expected;
    };
    // The first column spans x from 4 to 74, the separator 74 to 82 and the large button starts at
    // 82. At x = 59 the 70- and 60-pixel buttons are hit, but the 50-pixel one ends at 54. Rows
    // are 22 pixels high.
    const Case cases[] = {
        {4 + 55, top + 5, 0},       // first row, inside the 70-pixel button
        {4 + 55, top + 22 + 5, -1}, // second row, right of the 50-pixel button
        {4 + 55, top + 44 + 5, 2},  // third row
        {4 + 70 + 3, top + 5, -1},  // the separator
        {4 + 78 + 10, top + 30, 4}, // the large button
        {4 + 78 + 10, s->myMetrics.CaptionTop + 1, -1},
        {2, top + 5, -1}, // the left margin
    };
    for (const Case& c : cases) {
        // Without this, the item held from the previous case would make the next press count as a
        // drag, which answers -1 over another button.
        s->ClearAllStates(true, false);
        EXPECT_EQ(s->MouseDown(c.x, c.y), c.expected) << c.x << "," << c.y;
    }

    // The launcher band: strictly between w - 18 and w - 3.
    s->DefaultWidth = 100;
    laidOut(*s, 0);
    ASSERT_EQ(s->TempWidth, 100);
    const int band = s->myMetrics.CaptionTop + 7;
    // With a width of 100 the band runs from 82 to 97 with both ends excluded, so 90 hits the
    // launcher and the two edge values miss.
    for (const auto& [x, expected] : {std::pair{90, -2}, std::pair{82, -1}, std::pair{97, -1}}) {
        s->ClearAllStates(true, false);
        EXPECT_EQ(s->MouseDown(x, band), expected) << x;
    }
    // Style 4 has no launcher.
    laidOut(*s, 0, 4);
    s->ClearAllStates(true, false);
    EXPECT_EQ(s->MouseMove(90, band), 0);
    EXPECT_EQ(s->LastMouseOver, -1);
}

TEST(RibbonSectionTest, NothingIsHitBeforeTheFirstDrawing)
{
    auto s = section();
    s->Buttons = {fixed(50)};
    s->SetStyle(3);
    // Measuring alone is not enough for hit testing. The point (10, 20) lies inside this button
    // once the section has been drawn, as the hover test below shows.
    s->Simulate(0);
    EXPECT_EQ(s->MouseDown(10, 20), -1);
}

TEST(RibbonSectionTest, HoverFollowsOneButtonAtATime)
{
    auto s = section();
    s->Buttons = {fixed(50), fixed(60)};
    laidOut(*s, 0);
    // Entering on nothing in style 3 needs no redraw.
    EXPECT_EQ(s->MouseMove(1, 20), 0);
    // The pointer counts as over the section even in the left margin, where no button is hovered.
    EXPECT_TRUE(s->MouseOver());
    EXPECT_EQ(s->MouseMove(10, 20), 4);
    // Still the same button, so nothing changes and no redraw is asked for.
    EXPECT_EQ(s->MouseMove(12, 22), 0);
    EXPECT_EQ(s->MouseMove(70, 20), 4);
    EXPECT_EQ(s->Buttons[0]->State, 0);
    EXPECT_EQ(s->Buttons[1]->State, 1);
    int x = 100;
    // The index comes from the remembered hover and not from x, which is passed by reference and
    // gains the left edge of the hovered button, 4 + 50. After the pointer leaves, the same x =
    // 100 gives -1 and stays unchanged.
    EXPECT_EQ(s->MouseOverIndex(x, 20), QStringLiteral("1"));
    EXPECT_EQ(x, 100 + 4 + 50);
    EXPECT_EQ(s->MouseMove(200, 20), 4);
    x = 100;
    EXPECT_EQ(s->MouseOverIndex(x, 20), QStringLiteral("-1"));
    EXPECT_EQ(x, 100);
    s->ClearAllStates(true, false);
    EXPECT_FALSE(s->MouseOver());
}

TEST(RibbonSectionTest, CheckBoxesAndRadioButtonsSwitchAtThePress)
{
    auto s = section();
    auto box = fixed(60, true);
    box->Checkbox = true;
    auto radio1 = fixed(60, true);
    radio1->RadioButton = true;
    auto radio2 = fixed(60, true);
    radio2->RadioButton = true;
    radio2->Selected = true;
    auto plain = fixed(30);
    s->Buttons = {box, plain, radio1};
    laidOut(*s, 0);
    // Button positions are filled in by drawing, so these points can be taken only after laidOut.
    const QPoint onBox(box->X + 10, box->Y + 5), onBoxAgain(box->X + 12, box->Y + 6);
    const QPoint onOther(plain->X + 5, plain->Y + 5), empty(s->TempWidth + 400, 5);
    // The points hit what their names say.
    for (const auto& [p, hit] : {std::pair{onBox, 0}, std::pair{onOther, 1}, std::pair{empty, -1}}) {
        s->ClearAllStates(true, false);
        // These trial presses also switch the box, which is why each case below starts by
        // resetting Selected.
        ASSERT_EQ(s->MouseDown(p.x(), p.y()), hit);
    }

    // Each row is one mouse step with the button held (the first is the press); the release
    // is one more step on the last point and changes nothing.
    const struct
    {
        const char* what;
        std::vector<QPoint> steps;
        bool selected;
    } cases[] = {
        {"a press switches the box", {onBox}, true},
        {"drag steps over the box do not switch it again", {onBox, onBoxAgain, onBox}, true},
        {"off to another button and back: no switch", {onBox, onOther, onBox}, true},
        {"off to an empty part and back: a new press", {onBox, empty, onBox}, false},
        {"pressed, dragged off and released there: stays switched", {onBox, empty}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        box->Selected = false;
        s->ClearAllStates(true, false);
        for (const QPoint& p : c.steps)
            s->MouseDown(p.x(), p.y());
        // Repeating the last point stands for the release, which must not switch anything again.
        s->MouseDown(c.steps.back().x(), c.steps.back().y());
        EXPECT_EQ(box->Selected, c.selected);
    }

    // A disabled box, or a box of a disabled section, still looks pressed and answers -1, but
    // does not switch.
    box->Selected = false;
    box->Enabled = false;
    s->ClearAllStates(true, false);
    // The return value and the look differ here: the caller is told that nothing was pressed,
    // while State still becomes 2.
    EXPECT_EQ(s->MouseDown(onBox.x(), onBox.y()), -1);
    EXPECT_EQ(box->State, 2);
    EXPECT_FALSE(box->Selected);
    box->Enabled = true;
    s->Enabled = false;
    s->ClearAllStates(true, false);
    s->MouseDown(onBox.x(), onBox.y());
    EXPECT_FALSE(box->Selected);
    // The section must be enabled again, or the radio press below would switch nothing.
    s->Enabled = true;

    // Radio buttons form one group per section, switched at the press.
    s->Buttons.append(radio2);
    // The appended radio2 has not been laid out, which is enough here because the press goes to
    // radio1, whose position is known from the earlier drawing.
    s->ClearAllStates(true, false);
    s->MouseDown(radio1->X + 5, radio1->Y + 5);
    EXPECT_TRUE(radio1->Selected);
    EXPECT_FALSE(radio2->Selected);
    // The check box is not part of the radio group. Its value was false before, so this shows that
    // the press did not switch it on.
    EXPECT_FALSE(box->Selected);
}

TEST(RibbonSectionTest, PressStatesAndDragging)
{
    auto s = section(QStringLiteral("Edit"), 100, true);
    s->Buttons = {fixed(40), fixed(40)};
    laidOut(*s, 0);
    EXPECT_EQ(s->MouseDown(10, 20), 0);
    // Onto another button while held: nothing, the held item stays.
    EXPECT_EQ(s->MouseDown(50, 20), -1);
    // Keeping index 0 as the held item is what lets the pointer return to it and show it pressed
    // again.
    EXPECT_EQ(s->LastMouseDown, 0);
    EXPECT_EQ(s->Buttons[0]->State, 0);
    // Back onto it: pressed again.
    EXPECT_EQ(s->MouseDown(10, 20), 0);
    EXPECT_EQ(s->Buttons[0]->State, 2);
    // Onto the launcher: the launcher becomes the held item.
    EXPECT_EQ(s->MouseDown(90, s->myMetrics.CaptionTop + 7), -2);
    EXPECT_EQ(s->OptionsState, 2);
    EXPECT_EQ(s->LastMouseDown, -2);
    EXPECT_EQ(s->Buttons[0]->State, 0);

    auto collapsed = section();
    collapsed->Buttons = {fixed(40)};
    laidOut(*collapsed, 2);
    // A collapsed section answers -3 as a whole, although it contains a button.
    EXPECT_EQ(collapsed->MouseDown(5, 5), -3);
    EXPECT_TRUE(collapsed->MouseDown());
}

TEST(RibbonSectionTest, StyleTablesAndBaseColour)
{
    auto s = section();
    s->SetStyle(4);
    EXPECT_EQ(hex(s->myColors.TextColor), 0x000000u);
    EXPECT_EQ(hex(s->myColors.CollapsedTextColor), 0x1E395Bu);
    EXPECT_EQ(s->myMetrics.IconBoxSize, 30);
    EXPECT_EQ(s->myMetrics.CaptionTop, 71);
    EXPECT_EQ(s->myMetrics.ButtonTop, 16);
    EXPECT_EQ(s->myMetrics.RowHeight, 27);
    // Two rows of 27 from a top of 16 end at 70, just above CaptionTop at 71.
    EXPECT_EQ(s->myMetrics.RowCount, 2);

    auto t = section();
    t->SetStyle(2);
    // Setting one style over another must replace the earlier values, so style 2 goes first and
    // the checks expect the values of style 5.
    t->SetStyle(5);
    EXPECT_EQ(hex(t->myColors.CollapsedTextColor), 0x3B3B3Bu);
    EXPECT_EQ(hex(t->myColors.IconBoxBorderColor), 0xD0D4D9u);
    EXPECT_EQ(hex(t->myColors.TextColor), 0x444444u);
    EXPECT_EQ(t->myMetrics.CaptionTop, 71);

    auto u = section();
    // A style number outside the known ones still fills the tables, with the text colour that
    // style 3 gives its launcher.
    u->SetStyle(99);
    EXPECT_EQ(hex(u->myColors.TextColor), 0x738399u);
    // The base colour changes the box and launcher colours but leaves TextColor as the style set
    // it.
    u->SetColor(QColor(0xDFE9F5));
    EXPECT_EQ(hex(u->myColors.TextColor), 0x738399u);
    EXPECT_EQ(hex(u->myColors.CollapsedTextColor), 0x1E395Bu);
    EXPECT_EQ(hex(u->myColors.IconBoxBorderColor), 0xBFC8DBu);
    EXPECT_EQ(hex(u->myColors.IconBoxTopColor), 0xFDFEFFu);
    EXPECT_EQ(hex(u->myColors.LauncherBoxColor), 0x668EAFu);
    EXPECT_EQ(hex(u->myColors.LauncherLineColor), 0xFFFFFFu);
    u->SetColor(QColor(0x808080));
    EXPECT_EQ(hex(u->myColors.LauncherLineColor), 0xFFFFFFu);
    // The two greys lie on either side of a threshold: at 0x80 the launcher's lines are white, one
    // step darker its box is.
    u->SetColor(QColor(0x7F7F7F));
    EXPECT_EQ(hex(u->myColors.LauncherBoxColor), 0xFFFFFFu);
}

TEST(RibbonSectionTest, DefinitionElement)
{
    auto s = section(QStringLiteral("Open"));
    s->Name = QStringLiteral("Open");
    s->Priority = 4;
    s->Buttons = {fixed(40)};
    XmlNode tab(XmlNode::Kind::Element, QStringLiteral("tab"));
    s->appendToXMLNode(tab, false, false);
    const XmlNode& e = *tab.child(0);
    EXPECT_EQ(e.name(), QStringLiteral("section"));
    // With the first flag false, just the priority is written as an attribute. With it true, as
    // below, all five appear, defaults included.
    ASSERT_EQ(e.attributeCount(), 1);
    EXPECT_EQ(e.attribute(QStringLiteral("priority")), QStringLiteral("4"));
    QStringList children;
    for (const XmlNode* child : e.elements())
        children << child->name();
    EXPECT_EQ(children, (QStringList{"name", "caption", "button"}));

    auto d = section();
    d->setHelpTag(QStringLiteral("One\nTwo"));
    d->appendToXMLNode(tab, true, false);
    const XmlNode& all = *tab.child(1);
    QStringList names;
    for (const auto& attribute : all.attributes())
        names << attribute.first;
    EXPECT_EQ(names, (QStringList{"enabled", "visible", "options", "priority", "defaultwidth"}));
    EXPECT_EQ(all.attribute("options"), "False");
    EXPECT_EQ(all.firstChild("helptag")->innerText(), QStringLiteral("One\\nTwo"));
    // The text is saved before the second export, so the comparison shows that writing a section
    // does not alter it.
    const QString first = all.toString();
    d->appendToXMLNode(tab, true, false);
    EXPECT_EQ(tab.child(2)->toString(), first);
}

TEST(RibbonSectionTest, StyleThreeLauncherTakesTheCaptionColour)
{
    auto s = section(QStringLiteral("Edit"), 100, true);
    s->SetStyle(3);
    const QImage image = laidOut(*s, 0);
    // The launcher's top-left chevron pixel (2, 3), the picture at (W - 18, CaptionTop).
    const int left = 100 - 18;
    const int top = s->myMetrics.CaptionTop;
    // The mask drops the alpha byte that the ARGB format stores above the colour.
    EXPECT_EQ(image.pixel(left + 2, top + 3) & 0xFFFFFFu, 0x738399u);
    EXPECT_EQ(image.pixel(left + 8, top + 3) & 0xFFFFFFu, 0x738399u);
    EXPECT_EQ(image.pixel(left + 0, top + 0) & 0xFFFFFFu, 0xEEEEEEu);
}

TEST(RibbonSectionTest, StyleZeroLauncherIsADrawnSquare)
{
    auto s = section(QStringLiteral("Edit"), 100, true);
    const QImage image = laidOut(*s, 0, 0);
    const int left = 100 - 18;
    const int top = s->myMetrics.CaptionTop;
    EXPECT_EQ(image.pixel(left + 4, top + 3) & 0xFFFFFFu, 0x668EAFu);
    EXPECT_EQ(image.pixel(left + 4, top + 6) & 0xFFFFFFu, 0x668EAFu);
    // The corner of the launcher's area keeps the background, so the square does not fill the
    // whole area.
    EXPECT_EQ(image.pixel(left + 1, top + 1) & 0xFFFFFFu, 0xEEEEEEu);
}

TEST(RibbonSectionTest, CollapsedSectionShowsItsIconInTheBox)
{
    auto s = std::make_unique<RibbonSection>(QStringLiteral("S"), QStringLiteral("Edit"), 42, false, 1,
                                             Picture(16, 16), true, true, QString(), Picture());
    s->Icon.image().fill(Qt::red);
    s->Buttons = {fixed(40)};
    const QImage image = laidOut(*s, 2, 0);
    ASSERT_EQ(s->TempWidth, 42);
    // The 16-pixel icon starts at (13, 9), so its last pixel is (28, 24). Finding red at both
    // corners shows that it is placed there unscaled.
    EXPECT_EQ(image.pixel(6 + 7, 5 + 4) & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(image.pixel(6 + 7 + 15, 5 + 4 + 15) & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(s->RealWidth, 0); // a collapsed drawing leaves it
}

TEST(RibbonSectionTest, StyleTwoKeepsAOneWordCaptionWhole)
{
    // A one-word caption wider than a fixed width: one line cut to the width, not a second line
    // that has lost its first character.
    auto s = section(QStringLiteral("Internationalisation"), 40);
    s->Buttons = {fixed(40)};
    const QImage image = laidOut(*s, 2, 2);
    // A cut of 0 means that the caption is not split, so the rows of a second line must stay
    // empty.
    ASSERT_EQ(s->CaptionCut, 0);
    const QColor text = s->myColors.CollapsedTextColor;
    int secondLine = 0;
    for (int y = 58; y <= 66; ++y)
        for (int x = 0; x < 40; ++x)
            secondLine += qGray(image.pixel(x, y)) < qGray(text.rgb()) + 40;
    // Pixels count as text when their grey value is less than 40 above that of the text colour,
    // which also catches the softer edges of letters.
    EXPECT_EQ(secondLine, 0);
}

TEST(RibbonSectionTest, CollapsedCaptionsSplitOverTwoLines)
{
    for (const int style : {0, 2}) {
        auto s = section(QStringLiteral("Skin Tool"));
        s->Buttons = {fixed(40)};
        const QImage image = laidOut(*s, 2, style);
        // The cut is the index of the space: Skin has four letters, so Tool goes to the second
        // line.
        ASSERT_EQ(s->CaptionCut, 4) << style;
        const QColor text = s->myColors.CollapsedTextColor;
        int secondLine = 0;
        for (int y = 53; y <= 64; ++y)
            for (int x = 0; x < s->TempWidth; ++x)
                secondLine += qGray(image.pixel(x, y)) < qGray(text.rgb()) + 40;
        // The exact number of dark pixels depends on the font, so a small minimum is enough to
        // show that a second line was drawn.
        EXPECT_GT(secondLine, 5) << style;
    }
}
