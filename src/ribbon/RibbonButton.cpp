/*
 * Holds what a ribbon button knows and does apart from painting: colours and heights for its
 * style, width measurement, the derived small icon, its menu and its XML form. Init fills myColors
 * and myMetrics from tables, so it has to run again when Style changes, as SetStyle does. Simulate
 * chooses a layout and leaves TempMode, RealWidth and CaptionCut for the drawing code, so a button
 * is measured before it is drawn. Colours set by SetColor and SetHighlightColor last until a later
 * Init overwrites the entries its style column defines.
 */
#include "ribbon/RibbonButton.h"

#include "platform/Host.h"
#include "platform/XmlNode.h"
#include "ribbon/CaptionSplitting.h"
#include "ribbon/ColorArithmetic.h"
#include "ribbon/DefinitionText.h"
#include "ribbon/IconText.h"
#include "ribbon/RibbonEmbeddedControl.h"

#include <QPainter>

#include <algorithm>

namespace {

// The system's line end.
const QString kButtonLineEnd = QStringLiteral("\n");

QString withLineEnds(QString text)
{
    // The pair goes first; replacing single carriage returns first would turn one "\r\n" into two
    // line ends.
    text.replace(QLatin1String("\r\n"), kButtonLineEnd);
    text.replace(QLatin1Char('\r'), kButtonLineEnd);
    return text;
}

QString unescaped(QString text)
{
    // The text searched for is two characters, a backslash and an n, not a line end.
    return text.replace(QLatin1String("\\n"), kButtonLineEnd);
}

// Sets one colour entry per style column; an invalid colour means the style keeps the entry.
// Columns: styles 0, 1 and any other value; 2; 3; 4; 5; 6.
struct StyleRow
{
    // A pointer to a member lets one loop in Init fill any colour field from the table.
    QColor RibbonButton::Colors::*entry;
    unsigned values[6];
};

// Table colours use the low 24 bits, so this value cannot clash with one.
constexpr unsigned kKept = 0xFFFFFFFFu;

const StyleRow kStyleColors[] = {
    {&RibbonButton::Colors::SeparatorColor1, {0xFAFAFA, 0xFAFAFA, 0xFAFAFA, kKept, 0xA1B4C8, 0xE1E1E1}},
    {&RibbonButton::Colors::SeparatorColor2, {0xDDDDDD, 0xDDDDDD, 0x999999, kKept, 0xB7C3D4, kKept}},
    {&RibbonButton::Colors::TextColor, {0x1E395B, 0x1E395B, 0x000000, 0x000000, 0x1E395B, 0x3B3B3B}},
    {&RibbonButton::Colors::TextShadowColor, {kKept, kKept, 0xFFFFFF, kKept, kKept, kKept}},
    {&RibbonButton::Colors::DisabledTextColor, {0x8D8D8D, 0x8D8D8D, 0x8D8D8D, 0x686868, 0x8D8D8D, 0x989898}},
    {&RibbonButton::Colors::ArrowColor, {0x4C607A, 0x4C607A, 0x3E3E3E, kKept, 0x4C607A, 0x777777}},
    {&RibbonButton::Colors::HoverBorderColor, {0xFFB700, 0xF7D84B, 0xD5D5D5, 0xC9C9C9, 0xA8D2FD, kKept}},
    {&RibbonButton::Colors::HoverInnerBorderColor, {0xF9C037, 0xF9E693, 0xD0D0D0, 0xA7A7A7, 0xA8D2FD, kKept}},
    {&RibbonButton::Colors::HoverTopColor1, {0xFDECDB, 0xFDEEB3, 0xFAFAFA, 0xF0F0F0, 0xA8D2FD, kKept}},
    {&RibbonButton::Colors::HoverTopColor2, {0xFDDEB8, 0xFDE48A, 0xF3F3F3, 0xD1D1D1, 0xA8D2FD, kKept}},
    {&RibbonButton::Colors::HoverBottomColor1, {0xFFCE68, 0xFDE68D, kKept, kKept, 0xA8D2FD, kKept}},
    {&RibbonButton::Colors::HoverBottomColor2, {0xFFEDA6, 0xFDFAE0, kKept, kKept, 0xA8D2FD, kKept}},
    {&RibbonButton::Colors::PressedBorderColor1, {0xC2A44D, 0xC2A44D, 0xC6C6C6, 0x828282, 0xA8D2FD, kKept}},
    {&RibbonButton::Colors::PressedBorderColor2, {0xD9C794, 0xD9C794, 0xBCBCBC, 0x979797, 0xA8D2FD, kKept}},
    {&RibbonButton::Colors::PressedTopColor1, {0xFFE575, 0xFFE575, 0xC7C7C7, 0xA2A2A2, 0xA8D2FD, kKept}},
    {&RibbonButton::Colors::PressedTopColor2, {0xFFD86C, 0xFFD86C, 0xF0F0F0, 0xAFAFAF, 0xA8D2FD, kKept}},
    {&RibbonButton::Colors::PressedBottomColor1, {0xFFD86C, 0xFFD86C, kKept, kKept, 0xA8D2FD, kKept}},
    {&RibbonButton::Colors::PressedBottomColor2, {0xFFF480, 0xFFF480, kKept, kKept, 0xA8D2FD, kKept}},
};

// SmallHeight, LargeHeight, IconTop per column.
const RibbonButton::Metrics kStyleMetrics[] = {{22, 66, 3}, {22, 66, 3}, {22, 67, 3},
                                               {27, 36, 2}, {22, 66, 3}, {22, 66, 3}};

// Style 5 gives column 4, while 0, 1, 7 or a negative style gives column 0, so the result is a
// valid index for both style tables.
int styleColumn(int style)
{
    return style >= 2 && style <= 6 ? style - 1 : 0;
}

// Offsets from the highlight colour, for every hover and pressed entry but the outer border.
struct HighlightRow
{
    QColor RibbonButton::Colors::*entry;
    int d1, d2, d3;
};

const HighlightRow kHighlightShifts[] = {
    {&RibbonButton::Colors::HoverInnerBorderColor, 6, -9, -55},
    {&RibbonButton::Colors::HoverTopColor1, 2, -53, -219},
    {&RibbonButton::Colors::HoverTopColor2, 2, -39, -184},
    {&RibbonButton::Colors::HoverBottomColor1, 0, -23, -104},
    {&RibbonButton::Colors::HoverBottomColor2, 0, -54, -166},
    {&RibbonButton::Colors::PressedBorderColor1, 61, 37, -59},
    {&RibbonButton::Colors::PressedBorderColor2, 61, 14, -80},
    {&RibbonButton::Colors::PressedTopColor1, 2, -35, -181},
    {&RibbonButton::Colors::PressedTopColor2, 2, -25, -141},
    {&RibbonButton::Colors::PressedBottomColor1, 0, -13, -94},
    {&RibbonButton::Colors::PressedBottomColor2, 0, -53, -169},
};

} // namespace

RibbonButton::RibbonButton()
{
    DefaultWidth = 8;
    Separator = true;
    Visible = true;
    Init();
}

RibbonButton::RibbonButton(const QString& name, const QString& caption, const Picture& icon,
                           const Picture& smallIcon, int defaultWidth, bool horizontal, bool hasMenu,
                           bool enabled, bool visible, const QString& helpTag, const Picture& helpPicture)
{
    Name = name;
    // An empty caption falls back to the name, so the button still shows a text if it has a name.
    Caption = caption.isEmpty() ? name : caption;
    DefaultWidth = defaultWidth;
    setHorizontal(horizontal);
    HasMenu = hasMenu;
    Icon = icon;
    Enabled = enabled;
    Visible = visible;
    setHelpTag(unescaped(helpTag));
    setSmallIcon(smallIcon);
    HelpPicture = helpPicture;
    Init();
}

// Returns the kept picture if there is one and derives it from Icon otherwise. Once kept, it
// follows neither a new Icon nor a new Style; passing a null picture to setSmallIcon makes the
// next call derive it again.
Picture RibbonButton::SmallIcon()
{
    if (!mSmallIcon.isNull())
        return mSmallIcon;
    if (Icon.isNull())
        return Picture();
    const int target = Style == 4 ? 24 : 16;
    // An icon that already fits is shared as it is. ComputedSmallIcon stays false, so
    // appendToXMLNode writes it like a given small icon.
    if (Icon.width() <= target && Icon.height() <= target) {
        mSmallIcon = Icon;
        return mSmallIcon;
    }
    ComputedSmallIcon = true;
    // The top-left 32 x 32 area scaled down with its transparency, without smoothing.
    const QImage area = Icon.image().copy(0, 0, 32, 32);
    // The copied area is 32 x 32 even for a smaller icon, with empty pixels filling the rest: at
    // target 16, a 20 x 20 icon ends up about 10 x 10 in the top-left corner.
    Picture small(target, target);
    small.image() = area.scaled(target, target, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                        .convertToFormat(QImage::Format_ARGB32);
    mSmallIcon = small;
    return mSmallIcon;
}

void RibbonButton::setSmallIcon(const Picture& value)
{
    ComputedSmallIcon = false;
    mSmallIcon = value;
}

void RibbonButton::setHelpTag(const QString& value)
{
    mHelpTag = unescaped(withLineEnds(value));
}

void RibbonButton::GetXY(int& x, int /*y*/) const
{
    x += X;
}

QString RibbonButton::Popup(int x, int y, const std::shared_ptr<MenuEntry>& menu)
{
    if (!Menu && !menu)
        return QString();
    if (!Menu)
        Menu = menu;
    // The menu opens at the lower edge of the layout last measured. With the unchanged heights of
    // style 0, that is 22 pixels below Y for a one-row button and 66 for a large one.
    const int h = Horizontal() || TempMode == 1 ? myMetrics.SmallHeight : myMetrics.LargeHeight;
    // This second owner keeps the menu alive while it is open, even if the Menu field is replaced
    // meanwhile.
    const std::shared_ptr<MenuEntry> shown = Menu;
    const QString chosen = Host::instance().popupMenu(shown->children, QPoint(x + X, y + Y + h));
    // A menu handed in serves this one showing only.
    if (menu)
        Menu.reset();
    return chosen;
}

// Measures the button for a mode and records the layout that Draw will follow. A hidden button
// returns 0 and keeps its old RealWidth. A visible one that is not a separator gets width 0 in
// mode 2, with TempMode left as it was.
int RibbonButton::Simulate(int mode)
{
    if (!Visible) {
        if (!Separator)
            TempMode = mode;
        return 0;
    }
    int width = 0;
    // The room after a one-row caption: 4 pixels, and half a larger font's growth, so that the
    // caption of the button beside it (which may start 4 pixels into its own) stays a space
    // or more away.
    const double trailing = 4 + myMetrics.LineGrowth / 2;
    if (Separator) {
        width = 8;
    } else if (mode == 0 || mode == 3) {
        TempMode = mode;
        if (Horizontal()) {
            // The leads 4, 19 and icon width plus 7 are the text offsets drawOneRowContent uses,
            // so the two must change together.
            double lead = 4;
            if (Checkbox || RadioButton) {
                lead = 19;
            } else {
                const Picture small = SmallIcon();
                if (!small.isNull())
                    lead = small.width() + 7;
            }
            // With a 16-pixel icon, a caption 40 wide, no font growth and a menu, this is 23 + 40
            // + 4 + 10 = 77.
            width = int(lead + RibbonModule::TextWidth(Caption) + trailing) + (HasMenu ? 10 : 0);
        } else if (Style == 4) {
            // Style 4 keeps its caption on one line, so a cut left from another style has to be
            // cleared.
            CaptionCut = 0;
            if (DefaultWidth > 0) {
                width = DefaultWidth;
            } else {
                // These minimums equal the face widths in drawBackground and drawLargeContent, so
                // the highlighted face fits inside the button.
                const int smallest = HasMenu ? (DoubleButton ? 46 : 45) : 36;
                width = std::max(int(RibbonModule::TextWidth(Caption) + 6), smallest);
            }
        } else if (DefaultWidth > 0) {
            width = DefaultWidth;
            // The width is already fixed here; the call is made for CaptionCut, and its result is
            // not used.
            RibbonModule::BestStringWidth(Caption, HasMenu, CaptionCut, DefaultWidth);
        } else {
            // Three pixels each side, and a larger font's growth: its captions keep apart from
            // their neighbours' as far as the usual font's do, to the eye.
            width =
                RibbonModule::BestStringWidth(Caption, HasMenu, CaptionCut, 36) + 6 + myMetrics.LineGrowth;
        }
    } else if (mode == 1) {
        TempMode = 1;
        double lead = 4;
        const Picture small = SmallIcon();
        if (!small.isNull())
            lead = small.width() + 7;
        else if (Checkbox || RadioButton)
            lead = 22;
        width = int(lead + RibbonModule::TextWidth(Caption) + trailing) + (HasMenu ? 10 : 0);
    }
    RealWidth = width;
    return width;
}

// Loads colours and heights for the current Style. Entries marked kKept hold whatever was there
// before, so the outcome depends on the earlier style: going from style 0 to 3 leaves
// HoverBottomColor1 at 0xFFCE68.
void RibbonButton::Init()
{
    const int column = styleColumn(Style);
    for (const StyleRow& row : kStyleColors) {
        const unsigned value = row.values[column];
        if (value != kKept)
            myColors.*row.entry = QColor::fromRgb(QRgb(value));
    }
    if (Style == 6) {
        // The flat style's two fills come from the accent colour, always lighter than it.
        const QColor accent = RibbonModule::myColors.AccentColor;
        if (RibbonModule::ColorMean(accent) < 128) {
            myColors.HoverTopColor1 = RibbonModule::ShiftColor(accent, 88, 138, 170, false);
            myColors.PressedTopColor1 = RibbonModule::ShiftColor(accent, 88, 126, 151, false);
        } else {
            myColors.HoverTopColor1 = RibbonModule::ShiftColor(accent, -10, -38, -70, false);
            myColors.PressedTopColor1 = RibbonModule::ShiftColor(accent, -10, -26, -51, false);
        }
    }
    FitToFont();
    // ArrowColor may have changed, so the cached arrow is dropped and DisclosureBuffer paints a
    // new one on its next call.
    mDisclosureBuffer = Picture();
}

void RibbonButton::FitToFont()
{
    // Starting from the table again keeps repeated calls from adding the growth twice. With a
    // growth of 2, style 0 gets heights 24 and 72.
    myMetrics = kStyleMetrics[styleColumn(Style)];
    const int grow = RibbonModule::LineGrowth();
    myMetrics.LineGrowth = grow;
    myMetrics.SmallHeight += grow;
    myMetrics.LargeHeight += 3 * grow;
}

void RibbonButton::SetStyle(int style)
{
    Style = style;
    Init();
}

void RibbonButton::SetColor(const QColor& c)
{
    myColors.SeparatorColor1 = QColor(0xFA, 0xFA, 0xFA);
    myColors.SeparatorColor2 = QColor(0xDD, 0xDD, 0xDD);
    myColors.TextColor = RibbonModule::ShiftColor(c, 154, 176, 193, false);
    myColors.DisabledTextColor = QColor(0x8D, 0x8D, 0x8D);
    // The cached arrow still has the old colour, so it is dropped here as well.
    mDisclosureBuffer = Picture();
    myColors.ArrowColor = RibbonModule::ShiftColor(c, 123, 137, 147, false);
}

void RibbonButton::SetHighlightColor(const QColor& c)
{
    // The outer hover border takes the highlight colour itself; the table loop derives the other
    // hover and pressed entries from it by fixed shifts.
    myColors.HoverBorderColor = RibbonModule::ColorFromChannels(c.red(), c.green(), c.blue());
    for (const HighlightRow& row : kHighlightShifts)
        myColors.*row.entry = RibbonModule::ShiftColor(c, row.d1, row.d2, row.d3, false);
}

// Without writeDefaults an attribute is written when it differs from its default, so a missing one
// stands for true with visible and enabled, and for false or 0 with the others. The method is not
// const because SmallIcon may fill its cache and AppendPictureElement may rewrite the picture
// names.
void RibbonButton::appendToXMLNode(XmlNode& node, bool writeDefaults, bool embedPictures)
{
    XmlNode& e = *node.appendElement(QStringLiteral("button"));
    if (writeDefaults || Separator)
        e.setAttribute(QStringLiteral("separator"), RibbonModule::BoolText(Separator));
    // A separator is complete with its one attribute; name, caption and pictures are not written
    // for it.
    if (Separator)
        return;
    if (writeDefaults || !Visible)
        e.setAttribute(QStringLiteral("visible"), RibbonModule::BoolText(Visible));
    if (writeDefaults || !Enabled)
        e.setAttribute(QStringLiteral("enabled"), RibbonModule::BoolText(Enabled));
    if (writeDefaults || Selected)
        e.setAttribute(QStringLiteral("selected"), RibbonModule::BoolText(Selected));
    if (writeDefaults || Horizontal())
        e.setAttribute(QStringLiteral("horizontal"), RibbonModule::BoolText(Horizontal()));
    if (writeDefaults || DefaultWidth > 0)
        e.setAttribute(QStringLiteral("defaultwidth"), QString::number(DefaultWidth));
    if (writeDefaults || HasMenu)
        e.setAttribute(QStringLiteral("menu"), RibbonModule::BoolText(HasMenu));
    if (writeDefaults || DoubleButton)
        e.setAttribute(QStringLiteral("doublebutton"), RibbonModule::BoolText(DoubleButton));
    if (writeDefaults || WhiteSpace)
        e.setAttribute(QStringLiteral("whitespace"), RibbonModule::BoolText(WhiteSpace));

    e.appendElement(QStringLiteral("name"))->appendChild(XmlNode::text(Name));
    e.appendElement(QStringLiteral("caption"))->appendChild(XmlNode::text(Caption));
    if (!Icon.isNull())
        RibbonModule::AppendPictureElement(e, QStringLiteral("icon"), Icon, IconName, IconMode,
                                           embedPictures);
    // A small icon scaled down from the icon is never written, also when this very read makes it:
    // the reader derives it again.
    const Picture small = SmallIcon();
    if (!small.isNull() && !ComputedSmallIcon)
        RibbonModule::AppendPictureElement(e, QStringLiteral("smallicon"), small, SmallIconName,
                                           SmallIconMode, embedPictures);
    if (EmbeddedControl)
        EmbeddedControl->appendToXMLNode(e);
    if (!mHelpTag.isEmpty())
        e.appendElement(QStringLiteral("helptag"))
            ->appendChild(XmlNode::text(RibbonModule::EscapedHelpTag(mHelpTag)));
    if (!HelpPicture.isNull())
        RibbonModule::AppendPictureElement(e, QStringLiteral("helppicture"), HelpPicture, HelpPictureName,
                                           HelpPictureMode, embedPictures);
}
