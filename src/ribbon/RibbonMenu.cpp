/*
 * Keeps the state of the application menu: its colours and metrics, its size, and the entry that
 * is highlighted. A style table or a base colour sets the looks; Height and ShownWidth then
 * measure the entries and store what they find, and the hit test and OptionsWidth rely on those
 * stored values, so both must run again after the options, the files or the font change. Mouse and
 * keys share LastMouseOver: an option's index, -1 for nothing, or -10 - k for recent file k, with
 * RecentOver holding k. Mouse results go back to the caller as short strings to act on.
 */
#include "ribbon/RibbonMenu.h"

#include "platform/Graphics.h"
#include "platform/XmlNode.h"
#include "ribbon/ColorArithmetic.h"
#include "ribbon/DefinitionText.h"
#include "ribbon/IconText.h"
#include "ribbon/MaskedLayer.h"
#include "ribbon/RibbonMenuOption.h"

#include <QFileInfo>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using RibbonModule::rgb;

namespace {

constexpr unsigned kKeep = 0xFFFFFFFFu; // the style leaves this colour as it was
// These markers have their top byte set, so they can't equal a 24-bit table colour. Init replaces
// them with the module's accent colour at the time it runs, plain here and mixed with white for
// the light one.
constexpr unsigned kAccent = 0xFFFFFFFEu;
constexpr unsigned kAccentLight = 0xFFFFFFFDu;

QColor shift(const QColor& c, int a, int b, int d)
{
    return RibbonModule::ShiftColor(c, a, b, d, false);
}

// The position in this list is the index into the style tables, so a colour added or moved here
// must be added or moved in each table too. Index 24, for example, is SideColor. The pointers lead
// into the given struct and are good only as long as it is.
QList<QColor*> colourSlots(RibbonMenu::Colors& c)
{
    return {&c.LineDarkColor,
            &c.LineLightColor,
            &c.OptionsBackColor,
            &c.RecentBackColor,
            &c.ButtonColor1,
            &c.ButtonColor2,
            &c.ButtonColor3,
            &c.ButtonColor4,
            &c.DisclosureColor,
            &c.RecentTextColor,
            &c.FooterColor1,
            &c.FooterColor2,
            &c.ButtonBorderColor,
            &c.ButtonLineColor,
            &c.RecentOverColor1,
            &c.RecentOverColor2,
            &c.RecentOverColor3,
            &c.RecentOverColor4,
            &c.RecentOverBorderColor,
            &c.RecentOverFrameColor,
            &c.TopColor1,
            &c.TopColor2,
            &c.TopColor3,
            &c.TopColor4,
            &c.SideColor,
            &c.FrameColor,
            &c.TopLineColor};
}

// The 27 colours of each style, in declared order.
const unsigned kStyle0[27] = {0xCFDBEB, 0xFFFFFF, 0xFCFCFC, 0xEFF5FA, 0x4A89C4, 0x3065AE, 0x1C438A,
                              0x307BBB, 0xEFEFEF, 0x254264, 0xFAFDFF, 0xE2EAF9, 0x416ABD, 0x5278C3,
                              0xFDECDB, 0xFDDEB8, 0xFFCE68, 0xFFEDA6, 0xFFB700, 0xF9C037, 0xFCFEFF,
                              0xE8F1FB, 0xDCE6F4, 0xDDE9F7, kKeep,    0x8492A6, 0xABB8C9};
// The one table that sets SideColor, at index 24; the others keep it, so after a change from this
// style to another the colour set here stays.
const unsigned kStyle1[27] = {0xC5C5C5, 0xF5F5F5, 0xFAFAFA, 0xE9EAEE, 0x4A89C4, 0x3065AE, 0x1C438A,
                              0x307BBB, 0xEFEFEF, 0x00156E, 0xB0C9EA, 0xCFE0F5, 0x416ABD, 0x5278C3,
                              0xFFFFF7, 0xFFDF7D, 0xFFD661, 0xFFEAA9, 0xDDCF9B, 0xEAE2A8, 0xD7E5F7,
                              0xD4E1F3, 0xC6D8EE, 0xB7CAE6, 0xBDD3EF, 0x9BAFCA, kKeep};
const unsigned kStyle2[27] = {0xD7D7D7, 0xFEFEFE, 0xFEFEFE, 0xFEFEFE, 0x4A89C4, 0x3065AE, 0x1C438A,
                              0x307BBB, 0xEFEFEF, 0x262626, 0xFEFEFE, 0xFEFEFE, 0x416ABD, 0x5278C3,
                              0xFDEEB3, 0xFDE48A, 0xFDE68D, 0xFDFAE0, 0xF7D84B, 0xF9E693, 0xE3E6E8,
                              0xE3E6E8, 0xE3E6E8, 0xE3E6E8, kKeep,    0x8492A6, 0xABB8C9};
const unsigned kStyle3[27] = {0x999999, 0xFFFFFF, 0xFCFCFC, 0xD7D7D7, 0xFFFFFF, 0xEEEEEE, kKeep,
                              kKeep,    0x888888, 0x000000, 0xC8C8C8, 0xA7A7A7, 0xB1B5BA, 0xABABAB,
                              0xFAFAFA, 0xF3F3F3, 0xFF0000, 0xFF0000, 0xD5D5D5, 0xD0D0D0, 0xEEEEEE,
                              0xEEEEEE, 0xEEEEEE, 0xEEEEEE, kKeep,    kKeep,    0x999999};
// Used for styles 5 and 6 alike. The options' background and the first two button colours follow
// the accent colour, while ButtonColor3 and ButtonColor4 stay as they were.
const unsigned kStyle5[27] = {0xCFDBEB, 0xFFFFFF, kAccent,  0xFFFFFF, kAccent,  kAccentLight, kKeep,
                              kKeep,    0xFF0000, 0x000000, 0x000000, 0x000000, 0x416ABD,     0x5278C3,
                              0xFDECDB, 0xFDDEB8, 0xFFCE68, 0xFFEDA6, 0xFFB700, 0xF9C037,     0xFCFEFF,
                              0xE8F1FB, 0xDCE6F4, 0xDDE9F7, kKeep,    0x8492A6, 0xABB8C9};

} // namespace

RibbonMenu::RibbonMenu()
{
    Width = 700;
    setOptionsWidth(350);
    myMetrics.TopHeight = 20;
    Visible = true;
    Init();
}

// The last two numbers are accepted but not used. Init touches neither the widths nor TopHeight,
// so the values set after it hold.
RibbonMenu::RibbonMenu(const Picture& icon, bool visible, int width, int defaultHeight, int optionsWidth, int,
                       int)
{
    Init();
    Icon = icon;
    Visible = visible;
    Width = width;
    DefaultHeight = defaultHeight;
    setOptionsWidth(optionsWidth);
    myMetrics.TopHeight = 20;
}

RibbonMenu::~RibbonMenu() = default;

// The keyboard's test for an entry it may stop at. OptionFromXY applies the same three conditions
// to the mouse, so a change to one belongs in the other.
bool RibbonMenu::selectable(const RibbonMenuOption& option)
{
    return option.Visible && option.Enabled && !option.Separator;
}

// Loads the colours, the footer height and the side offset of mStyle, which must therefore be set
// beforehand. It also puts back the default caption and drops the highlighted recent file and the
// cached arrow.
void RibbonMenu::Init()
{
    mDisclosureBuffer = Picture();
    RecentOver = -1;
    RecentCaption = QStringLiteral("Recent Files");
    const unsigned* table = nullptr;
    switch (mStyle) {
    case 0:
        table = kStyle0;
        myMetrics.FooterHeight = 18, myMetrics.SideOffset = 1;
        break;
    case 1:
        table = kStyle1;
        myMetrics.FooterHeight = 22, myMetrics.SideOffset = 6;
        break;
    case 2:
        table = kStyle2;
        myMetrics.FooterHeight = 0, myMetrics.SideOffset = 1;
        break;
    case 3:
        table = kStyle3;
        myMetrics.FooterHeight = 20, myMetrics.SideOffset = 1;
        break;
    case 5:
    case 6:
        table = kStyle5;
        myMetrics.FooterHeight = 0, myMetrics.SideOffset = 0;
        break;
    default:
        // An unknown style, such as 4, keeps the colours and metrics in force, though the caption,
        // the arrow and RecentOver have already been reset.
        return;
    }
    const QColor accent = RibbonModule::myColors.AccentColor;
    const QList<QColor*> slots = colourSlots(myColors);
    for (int i = 0; i < slots.size(); ++i) {
        const unsigned v = table[i];
        if (v == kKeep)
            continue;
        if (v == kAccent)
            *slots[i] = accent;
        else if (v == kAccentLight)
            *slots[i] = RibbonModule::AddColors(accent, rgb(0xFFFFFF), 32);
        else
            *slots[i] = rgb(v);
    }
}

void RibbonMenu::SetStyle(int style)
{
    mStyle = style;
    // A caption given before the style (the translated one) outlives the style's defaults.
    const QString caption = RecentCaption;
    Init();
    RecentCaption = caption;
    mDisclosureBuffer = Picture();
    for (const auto& option : Options)
        option->SetStyle(style);
}

// Derives the palette from one base colour by fixed offsets, passing the colour on to the options.
// SideColor, FrameColor and TopLineColor are not touched, and the recent files' highlight colours
// are constants whatever the base. A later SetStyle overwrites these values wherever its table has
// a colour, so the base colour has to be given after the style.
void RibbonMenu::SetColor(const QColor& c)
{
    mDisclosureBuffer = Picture();
    const QColor grey = RibbonModule::ToGray(c);
    Colors& m = myColors;
    m.LineDarkColor = shift(c, 10, 14, 16);
    m.LineLightColor = shift(grey, -22, -22, -22);
    m.OptionsBackColor = shift(grey, -19, -19, -19);
    m.RecentBackColor = shift(c, -5, -12, -16);
    m.ButtonColor1 = shift(c, 49, 96, 149);
    m.ButtonColor2 = shift(c, 71, 132, 175);
    m.ButtonColor3 = shift(c, 107, 166, 195);
    m.ButtonColor4 = shift(c, 58, 110, 175);
    m.DisclosureColor = rgb(0xEFEFEF);
    m.RecentTextColor = shift(c, 145, 167, 186);
    m.FooterColor1 = shift(c, -10, -20, -27);
    m.FooterColor2 = shift(c, -4, -1, -3);
    m.ButtonBorderColor = shift(c, 56, 127, 158);
    m.ButtonLineColor = shift(c, 50, 113, 141);
    m.RecentOverColor1 = rgb(0xFDECDB);
    m.RecentOverColor2 = rgb(0xFDDEB8);
    m.RecentOverColor3 = rgb(0xFFCE68);
    m.RecentOverColor4 = rgb(0xFFEDA6);
    m.RecentOverBorderColor = rgb(0xFFB700);
    m.RecentOverFrameColor = rgb(0xF9C037);
    m.TopColor1 = shift(c, -10, -21, -29);
    m.TopColor2 = shift(c, -6, -8, -9);
    m.TopColor3 = shift(c, 1, 3, 3);
    m.TopColor4 = shift(c, -2, 0, 2);
    for (const auto& option : Options)
        option->SetColor(c);
}

// Computes the height and stores it in mHeight, which OptionFromXY needs to find the footer. An
// option takes 44 pixels and a separator 2: with a top of 20, a footer of 18, three options and
// one separator the sum is 20 + 134 + 18 + 2 = 174, or DefaultHeight if that is larger.
int RibbonMenu::Height()
{
    const int T = myMetrics.TopHeight;
    const int F = myMetrics.FooterHeight;
    int rows = 0;
    for (const auto& option : Options)
        if (option->Visible)
            rows += option->Separator ? 2 : 44;
    mHeight = std::max(T + rows + F + 2, DefaultHeight);
    // The recent files the designed rows hold: the first always, the others while their
    // baseline stays 5 pixels above the footer.
    int shown = 0;
    // Counts with the designed pitch of 21 pixels, not the measured one. At a height of 174, a top
    // of 20 and a footer of 18 the limit is 151; file 4 needs 146 and fits, file 5 needs 167 and
    // ends the count, so five files are shown.
    for (int i = 0; i < RecentFiles.size(); ++i) {
        if (i > 0 && mHeight - F - 5 < T + 42 + 21 * i)
            break;
        ++shown;
    }
    // A larger font spreads the rows: the menu grows so that it lists as many.
    const RecentRows r = recentRows();
    // With rows at the designed 21 pixels the height stays exactly as computed above; it can only
    // grow here, never shrink.
    if (r.row > 21 || r.band > 21)
        mHeight = std::max(mHeight, T + r.first() + shown * r.row + F + 2);
    return mHeight;
}

// The heading's band is measured in bold and the file rows in the plain font, each line height
// plus 6 but at least 21: a line of 15 gives 21, a line of 19 gives 25. Height and the hit test
// both call this, which keeps the rows where the mouse expects them.
RibbonMenu::RecentRows RibbonMenu::recentRows()
{
    RecentRows r;
    const auto line = [](bool bold) {
        return int(std::ceil(QFontMetricsF(Graphics::font(QStringLiteral("System"), 0, bold)).height()));
    };
    r.band = std::max(21, line(true) + 6);
    r.row = std::max(21, line(false) + 6);
    return r;
}

// Gives the natural width unless the last ShownWidth found too little room, so that call has to
// come first for the result to fit what is shown.
int RibbonMenu::OptionsWidth() const
{
    const int natural = naturalOptionsWidth();
    if (!mNarrowed)
        return natural;
    // The recent files keep the room the design gave them while the options' column keeps
    // half of the menu at least.
    const int S = myMetrics.SideOffset;
    const int recentDesigned = Width - 2 * S - DefinedOptionsWidth();
    // With Width 700, a side offset of 1 and a defined column of 350, the recent files were
    // designed 348 wide. Shown at 750, the options may take max(400, 374) = 400; shown at 600,
    // max(250, 299) = 299.
    const int room = std::max(mShownWidth - 2 * S - recentDesigned, (mShownWidth - 2 * S) / 2);
    return std::max(0, std::min(natural, room));
}

// The defined width, widened until the longest visible caption fits in the current font; it never
// falls below the defined one.
int RibbonMenu::naturalOptionsWidth() const
{
    const QFontMetricsF metrics(Graphics::font(QStringLiteral("System"), 0));
    int width = DefinedOptionsWidth();
    for (const auto& option : Options) {
        if (!option->Visible || option->Separator)
            continue;
        QString caption = option->Caption;
        // A single "&" only marks the access key and takes no width, so "&Open" is measured as
        // "Open". A caption containing "&&" is measured as it stands.
        if (caption.contains(QLatin1Char('&')) && !caption.contains(QStringLiteral("&&")))
            caption.remove(caption.indexOf(QLatin1Char('&')), 1);
        // The caption stands 46 pixels in; the arrow of an option with a column ends 4 pixels
        // before the column's edge.
        const int after = option->HasMenu ? 24 : 10;
        // A caption 300.2 pixels wide on an option with a column needs 46 + 301 + 24 = 371, which
        // widens a defined column of 350.
        width = std::max(width, 46 + int(std::ceil(metrics.horizontalAdvance(caption))) + after);
    }
    return width;
}

// Returns the width to show the menu at within the given room, and stores it with mNarrowed for
// OptionsWidth and the hit test. The wanted width is the largest of Width, the options beside the
// longest file name, and the options beside their widest sub-option panel.
int RibbonMenu::ShownWidth(int room)
{
    const QFontMetricsF metrics(Graphics::font(QStringLiteral("System"), 0));
    // The file count stands in for the numbers before the names, since it has the most digits; the
    // names then start at least 24 pixels in.
    const double numbers = metrics.horizontalAdvance(QString::number(RecentFiles.size()) + QLatin1Char(' '));
    const int nameOffset = std::max(24, 10 + int(std::ceil(numbers)));
    double widest = 0;
    for (const QString& file : std::as_const(RecentFiles)) {
        const QString shown = ShowFullPath ? QFileInfo(file).absoluteFilePath() : QFileInfo(file).fileName();
        widest = std::max(widest, metrics.horizontalAdvance(shown));
    }
    const int S = myMetrics.SideOffset;
    // The names' column, its widest name and a margin as wide as the numbers' on the right.
    const int options = naturalOptionsWidth();
    // With a side offset of 1, options of 350, names starting at 24 and a widest name of 399.5,
    // this is 1 + 350 + 24 + 400 + 10 + 2 + 1 = 788. A room of 750 then marks the menu as narrowed
    // and shows it at 750.
    int needed = S + options + nameOffset + int(std::ceil(widest)) + 10 + 2 + S;
    // And the sub-option panels the options open over that column, their texts whole.
    for (const auto& option : std::as_const(Options))
        if (option->Visible && !option->Separator)
            needed = std::max(needed, S + options + 1 + option->SubPanelWidth() + S);
    mNarrowed = std::max(Width, needed) > room;
    // The room counts as at least 1, so a zero or negative one can't give an empty or negative
    // width.
    mShownWidth = std::min(std::max(Width, needed), std::max(1, room));
    return mShownWidth;
}

// Draws the small downward triangle on first use and keeps it until Init or SetColor empties the
// cache. Code that changes DisclosureColor in another way must empty it too, or the old colour
// stays. Each Graphics ends with its block, before the layer is composed.
const Picture& RibbonMenu::DisclosureBuffer()
{
    if (mDisclosureBuffer.isNull()) {
        MaskedLayer arrow(9, 6);
        {
            Graphics g(&arrow.pixels);
            g.ForeColor = myColors.DisclosureColor;
            for (int row = 1; row <= 4; ++row)
                g.DrawLine(row - 1, row, 8 - row, row);
        }
        {
            Graphics m(&arrow.mask);
            m.ForeColor = rgb(0xFFFFFF);
            m.FillRect(0, 0, 9, 6);
            m.ForeColor = rgb(0x000000);
            for (int row = 1; row <= 4; ++row)
                m.DrawLine(row, row, 8 - row, row);
        }
        mDisclosureBuffer = Picture(arrow.composed());
    }
    return mDisclosureBuffer;
}

// Takes the highlight off the options and the recent files. With resetLast false, LastMouseOver
// survives and the result tells whether it still names an entry; with true the result is always
// false. ShowSubOptions is left alone.
bool RibbonMenu::ClearAllStates(bool resetLast)
{
    for (const auto& option : Options) {
        option->State = 0;
        option->ClearAllStates(true);
    }
    RecentOver = -1;
    if (resetLast)
        LastMouseOver = -1;
    return LastMouseOver != -1;
}

// Translates a point into j for option j, j + 0.5 for the arrow part of a double button, -10 - k
// for recent file k, or -1 for nothing that can be chosen. It relies on the mHeight stored by
// Height: a point below mHeight less the footer is a miss, even if a file's row would reach there.
float RibbonMenu::OptionFromXY(int x, int y)
{
    const int T = myMetrics.TopHeight;
    const int F = myMetrics.FooterHeight;
    const int S = myMetrics.SideOffset;
    const int W = OptionsWidth();
    if (y < T || y > mHeight - F)
        return -1;
    const int xp = x - S;
    const int yp = y - T;
    if (xp < W + S) {
        int t = 0;
        for (int j = 0; j < Options.size(); ++j) {
            const RibbonMenuOption& o = *Options.at(j);
            if (!o.Visible)
                continue;
            // These heights must match the ones Height adds up. With an option, a separator and an
            // option, the rows cover 0 to 43, 44 to 45 and 46 to 89, so a point 50 below the top
            // is entry 2. Hidden entries take no space but still count in the index.
            const int h = o.Separator ? 2 : 44;
            if (t <= yp && yp < t + h) {
                if (o.Separator || !o.Enabled)
                    return -1;
                if (o.DoubleButton && xp > W + S - 20)
                    return float(j) + 0.5f;
                return float(j);
            }
            t += h;
        }
        return -1;
    }
    const RecentRows r = recentRows();
    if (2 < xp && xp < std::max(Width, mShownWidth) - S && yp > r.first()) {
        for (int k = 0; k < RecentFiles.size(); ++k)
            if (r.first() + r.row * k <= yp && yp < r.first() + r.row * (k + 1))
                return float(-10 - k);
    }
    return -1;
}

// Names what was pressed: "MainButton", an option's name, "Option.SubOption", "OpenRecent.2" for
// the third recent file, or an empty string where nothing can be chosen.
QString RibbonMenu::MouseDown(int x, int y)
{
    const int T = myMetrics.TopHeight;
    const int S = myMetrics.SideOffset;
    const int W = OptionsWidth();
    if (mLeftOffset < x && x < mLeftOffset + 56 && y < T)
        return QStringLiteral("MainButton");
    // An open sub-option panel covers the recent files, so it has to be asked before them, and a
    // miss in it ends the search. The x passed on is fixed just inside the panel; only the height
    // picks the entry.
    if (ShowSubOptions >= 0 && ShowSubOptions < Options.size() && x > S + W) {
        RibbonMenuOption& o = *Options.at(ShowSubOptions);
        const int s = o.MouseMove(S + W + 1, y - T - 1);
        if (s < 0 || s >= o.SubOptions.size())
            return QString();
        return o.Name + QLatin1Char('.') + o.SubOptions.at(s)->Name;
    }
    const int n = int(OptionFromXY(x, y)); // truncated toward zero: j + 0.5 is option j
    if (n < -9)
        return QStringLiteral("OpenRecent.") + QString::number(std::abs(n) - 10);
    if (n < 0 || n >= Options.size())
        return QString();
    return Options.at(n)->Name;
}

// Moves the highlight to the point and reports it: "-2" for no change, "-1" when the highlight was
// taken away, "3" for option 3, "3Sub" when its column is to open, "3Sub.1" for an entry in that
// column, "-12" for the third recent file.
QString RibbonMenu::MouseMove(int x, int y)
{
    const int T = myMetrics.TopHeight;
    const int S = myMetrics.SideOffset;
    const int O = OptionsWidth();
    if (y < T && mLeftOffset < x && x < mLeftOffset + 56) {
        if (ClearAllStates(false)) {
            LastMouseOver = -1;
            return QStringLiteral("-1");
        }
        return QStringLiteral("-2");
    }
    if (ShowSubOptions >= 0 && ShowSubOptions < Options.size() && x > S + O) {
        const int i = ShowSubOptions;
        // The option that owns the panel stays highlighted while the mouse is in its panel; the
        // others are cleared once, on the way in.
        if (LastMouseOver != i) {
            ClearAllStates(false);
            LastMouseOver = i;
        }
        Options.at(i)->State = 1;
        const int j = Options.at(i)->MouseMove(S + O + 1, y - T - 1);
        return QString::number(i) + QStringLiteral("Sub.") + QString::number(j);
    }
    const float v = OptionFromXY(x, y);
    const int k = int(v);
    const bool subShown = ShowSubOptions >= 0;
    if (v == -1) {
        if (LastMouseOver == -1)
            return QStringLiteral("-2");
        ClearAllStates(subShown);
        LastMouseOver = -1;
        return QStringLiteral("-1");
    }
    if (v < -9) {
        if (k == LastMouseOver)
            return QStringLiteral("-2");
        ClearAllStates(false);
        LastMouseOver = k;
        RecentOver = std::abs(k) - 10;
        return QString::number(k);
    }
    // While a panel is shown, the same option is handled again, because the panel branch has
    // already set LastMouseOver to it and coming back from the panel would otherwise count as no
    // change.
    if (v > -1 && k < Options.size() && (k != LastMouseOver || subShown)) {
        RibbonMenuOption& o = *Options.at(k);
        // A hit of 2.5 gives k = 2 and 25 - 20 = 5, the arrow part; a hit of 2 gives 0. State 2
        // marks the arrow part and State 1 the option itself.
        const bool arrowPart = std::lround(10 * v) - 10 * k == 5;
        if (arrowPart && o.State != 2) {
            ClearAllStates(subShown);
            LastMouseOver = k;
            o.State = 2;
            return QString::number(k) + QStringLiteral("Sub");
        }
        ClearAllStates(subShown);
        LastMouseOver = k;
        o.State = 1;
        return o.HasMenu ? QString::number(k) + QStringLiteral("Sub") : QString::number(k);
    }
    return QStringLiteral("-2");
}

// Moves the highlight for a single control character and tells whether the key was used. L refers
// to LastMouseOver itself, so assigning it changes the member. On a recent file, L and RecentOver
// must change together, as L = -10 - RecentOver.
bool RibbonMenu::KeyDown(const QString& key)
{
    if (key.size() != 1)
        return false;
    const char16_t c = key.at(0).unicode();
    const int n = int(Options.size()) - 1;
    int& L = LastMouseOver;
    // The keys move only between entries that can be chosen: separators, hidden and disabled
    // entries are passed over, as the mouse passes over them.
    // A submenu shown for another entry closes when the keys move on.
    const auto select = [&](int j) {
        // L may be -1 or a recent file's code, or lie past the end of the options, so it is
        // checked before it serves as an index.
        if (L >= 0 && L <= n)
            Options.at(L)->ClearAllStates(true);
        if (j != ShowSubOptions)
            ShowSubOptions = -1;
        L = j;
        Options.at(j)->State = 1;
    };
    // Goes to the first recent file; the callers make sure beforehand that there is one.
    const auto toRecentFiles = [&] {
        if (L >= 0 && L <= n)
            Options.at(L)->ClearAllStates(true);
        ShowSubOptions = -1;
        RecentOver = 0;
        L = -10;
    };
    // A start outside the list simply gives -1, so callers may pass n for an empty list or an
    // index just before the first entry.
    const auto nextSelectable = [&](int from, int step) {
        for (int j = from; j >= 0 && j <= n; j += step)
            if (selectable(*Options.at(j)))
                return j;
        return -1;
    };
    switch (c) {
    case 9: // Tab: between the options and the recent files
        if (L >= 0) {
            if (RecentFiles.isEmpty())
                return false;
            toRecentFiles();
            return true;
        } else {
            RecentOver = -1;
            const int first = nextSelectable(0, 1);
            if (first < 0) {
                L = -1;
                return false;
            }
            L = -1;
            select(first);
            return true;
        }
    case 30: // Up
        if (L > 0) {
            // An index past the end starts the search at the last entry: with n = 4 and L = 9 it
            // begins at min(9, 5) - 1 = 4.
            const int j = nextSelectable(std::min(L, n + 1) - 1, -1);
            if (j < 0)
                return false;
            select(j);
            return true;
        }
        if (L <= -10) {
            if (RecentOver > 0) {
                --RecentOver;
                L = -10 - RecentOver;
                return true;
            }
            // Up from the first recent file: the last entry of the options.
            const int last = nextSelectable(n, -1);
            // Tested before anything is changed, so the first recent file stays highlighted when
            // no option can be chosen.
            if (last < 0)
                return false;
            RecentOver = -1;
            L = -1;
            select(last);
            return true;
        }
        return false;
    case 31: // Down
        if (L == -1) {
            const int first = nextSelectable(0, 1);
            if (first >= 0)
                select(first);
            // With nothing highlighted the key counts as used even when there is no entry to go
            // to.
            return true;
        }
        if (L <= -10) {
            if (RecentOver < RecentFiles.size() - 1) {
                ++RecentOver;
                L = -10 - RecentOver;
                return true;
            }
            return false;
        }
        if (L >= 0 && L <= n) {
            const int j = L < n ? nextSelectable(L + 1, 1) : -1;
            if (j >= 0) {
                select(j);
                return true;
            }
            // Down from the last entry: the recent files.
            if (RecentFiles.isEmpty())
                return false;
            toRecentFiles();
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Finds an option by name, ignoring case: "2" for option 2, "2.1" for its sub-option 1, "-1" when
// there is none. A path with a dot is always read as option and sub-option, so an option whose own
// name has a dot is not found.
QString RibbonMenu::GetOptionIndex(const QString& path)
{
    const auto same = [](const QString& a, const QString& b) {
        return a.compare(b, Qt::CaseInsensitive) == 0;
    };
    if (!path.contains(QLatin1Char('.'))) {
        for (int i = 0; i < Options.size(); ++i)
            if (same(Options.at(i)->Name, path))
                return QString::number(i);
        return QStringLiteral("-1");
    }
    // The dot guarantees at least two fields, and any after the second are ignored. If the first
    // option of that name lacks the sub-option, later options with the same name are tried.
    const QStringList fields = path.split(QLatin1Char('.'));
    for (int i = 0; i < Options.size(); ++i) {
        if (!same(Options.at(i)->Name, fields.at(0)))
            continue;
        const auto& subs = Options.at(i)->SubOptions;
        for (int j = 0; j < subs.size(); ++j)
            if (same(subs.at(j)->Name, fields.at(1)))
                return QString::number(i) + QLatin1Char('.') + QString::number(j);
    }
    return QStringLiteral("-1");
}

// --- Definition element ------------------------------------------------------------------------

void RibbonMenu::appendToXMLNode(XmlNode& parent, bool allAttributes, bool binaryIcons)
{
    XmlNode& e = *parent.appendElement(QStringLiteral("Menu"));
    if (allAttributes || !Visible)
        e.setAttribute(QStringLiteral("visible"), RibbonModule::BoolText(Visible));
    e.setAttribute(QStringLiteral("width"), QString::number(Width));
    // The defined width is written, not the one widened or narrowed for the current font and
    // screen, so saving does not alter the design.
    e.setAttribute(QStringLiteral("optionswidth"), QString::number(DefinedOptionsWidth()));
    e.setAttribute(QStringLiteral("sideoffset"), QString::number(myMetrics.SideOffset));
    e.setAttribute(QStringLiteral("footerheight"), QString::number(myMetrics.FooterHeight));
    e.setAttribute(QStringLiteral("recentcaption"), RecentCaption);
    if (!Icon.isNull()) {
        // The menu marks an embedded icon with "binary" instead of a mode.
        XmlNode* icon = e.appendElement(QStringLiteral("icon"));
        // Without a picture no icon element is written, even if IconName is set. With one, either
        // the picture itself or its name becomes the text; with neither asked for nor named, the
        // element stays empty.
        if (binaryIcons) {
            icon->setAttribute(QStringLiteral("binary"), QStringLiteral("True"));
            icon->appendChild(XmlNode::text(RibbonModule::Icon2XML(Icon)));
        } else if (!IconName.isEmpty()) {
            icon->appendChild(XmlNode::text(IconName));
        }
    }
    // The options are written in list order, which is also what their indices stand for.
    for (const auto& option : Options)
        option->appendToXMLNode(e, allAttributes, binaryIcons);
}
