/*
 * Draws one entry of the application menu and the panel of its sub-options, and finds the
 * sub-option under the mouse. Sub-options are of the same class, so colours, style and saving pass
 * down from an option to its children. The methods that draw a row return the height they used,
 * and the caller stacks the rows by it. Measures taken from the system font serve both the panel's
 * drawing and its hit test, which also reads the width stored by DrawSub(). SetStyle() refills the
 * palette that SetColor() changes, so a base colour has to be set after the style.
 */
#include "ribbon/RibbonMenuOption.h"

#include "platform/Graphics.h"
#include "platform/XmlNode.h"
#include "ribbon/ColorArithmetic.h"
#include "ribbon/DefinitionText.h"
#include "ribbon/Gradients.h"
#include "ribbon/IconText.h"
#include "ribbon/MaskedLayer.h"
#include "ribbon/ShadedShapes.h"

#include <QFontMetricsF>

using RibbonModule::rgb;
using RibbonModule::setPixel;

namespace {

QColor shiftColour(const QColor& c, int a, int b, int d)
{
    return RibbonModule::ShiftColor(c, a, b, d, false);
}

// Bold is left as it was, so the callers set it themselves before they measure or draw.
void plainText(Graphics& g)
{
    g.TextFont = QStringLiteral("System");
    g.TextSize = 0;
    g.Italic = false;
    g.Underline = false;
}

// Measures with the font currently set on g, so font and weight must be chosen before the call. A
// negative width, as in a very narrow column, counts as 0.
QString elided(Graphics& g, const QString& text, double width)
{
    return QFontMetricsF(g.currentFont()).elidedText(text, Qt::ElideRight, std::max(0.0, width));
}

// The pieces of a caption around its accelerator: the text before the first "&", the letter
// after it and the text after the letter up to the next "&".
struct Accelerator
{
    QString before, letter, rest;
};

// "Save &As" gives "Save ", "A" and "s". The caption must contain an "&": without one, left(-1)
// would return the whole text and the letter would repeat its first character.
Accelerator splitCaption(const QString& caption)
{
    Accelerator a;
    const int amp = caption.indexOf(QLatin1Char('&'));
    a.before = caption.left(amp);
    a.letter = caption.mid(amp + 1, 1);
    const int next = caption.indexOf(QLatin1Char('&'), amp + 2);
    a.rest = next < 0 ? caption.mid(amp + 2) : caption.mid(amp + 2, next - amp - 2);
    return a;
}

// Whole pixels, as positions after a width are laid out.
int after(Graphics& g, int x, const QString& text)
{
    // The fraction is cut off, not rounded: a width of 30.7 from x 46 gives 76.
    return x + int(g.StringWidth(text));
}

} // namespace

// An option made without arguments is a separator.
RibbonMenuOption::RibbonMenuOption()
{
    Separator = true;
    Visible = true;
    Init();
}

RibbonMenuOption::RibbonMenuOption(const QString& name, const QString& caption, const Picture& icon,
                                   bool hasMenu, bool enabled, bool visible, const QString& helpTag,
                                   const QString& subCaption, bool subOption)
{
    Name = name;
    // An empty caption falls back to the name, which gives the option a text to show.
    Caption = caption.isEmpty() ? name : caption;
    HasMenu = hasMenu;
    Icon = icon;
    Enabled = enabled;
    Visible = visible;
    QString tag = helpTag;
    tag.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    setHelpTag(tag);
    SubCaption = subCaption;
    SubOption = subOption;
    Init();
}

// Stores the text with plain line feeds as its breaks, whether they came as CR LF, CR or a written
// backslash and n. CR LF has to go first: replacing single CRs before it would turn one break into
// two.
void RibbonMenuOption::setHelpTag(const QString& value)
{
    QString text = value;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    mHelpTag = text;
}

// Fills the palette for Style and drops the cached arrow, which was painted in the old colours. It
// touches this option alone; SetStyle() reaches the children. A style without a case keeps the
// colours it had.
void RibbonMenuOption::Init()
{
    mDisclosureBuffer = Picture();
    Colors& c = myColors;
    switch (Style) {
    case 0:
        c.SeparatorTop = rgb(0xCFDBEB), c.SeparatorBottom = rgb(0xFFFFFF), c.TextNormal = rgb(0x1E395B);
        c.TextDisabled = rgb(0x8D8D8D), c.ArrowLeft = rgb(0x6B83A3), c.ArrowRight = rgb(0x4C607A);
        c.HoverBorder = rgb(0xFFB700), c.HoverCorner = rgb(0xF9C037), c.HoverTop1 = rgb(0xFDECDB);
        c.HoverTop2 = rgb(0xFDDEB8), c.HoverBottom1 = rgb(0xFFCE68), c.HoverBottom2 = rgb(0xFFEDA6);
        c.PanelBorder = rgb(0x8492A6), c.PanelBack = rgb(0xFCFCFC), c.PanelHeaderBack = rgb(0xEBF2F7);
        c.PanelHeaderLine1 = rgb(0xCFDBEB), c.PanelHeaderLine2 = rgb(0xFFFFFF),
        c.PanelHeaderText = rgb(0x4C607A);
        break;
    case 1:
        c.SeparatorTop = rgb(0xC5C5C5), c.SeparatorBottom = rgb(0xF5F5F5), c.TextNormal = rgb(0x00156E);
        c.TextDisabled = rgb(0x808080), c.ArrowLeft = rgb(0x6A7EC5), c.ArrowRight = rgb(0x40465A);
        c.HoverBorder = rgb(0xDDCF9B), c.HoverCorner = rgb(0xEAE2A8), c.HoverTop1 = rgb(0xFFFFF7);
        c.HoverTop2 = rgb(0xFFDF7D), c.HoverBottom1 = rgb(0xFFD661), c.HoverBottom2 = rgb(0xFFEAA9);
        c.PanelBorder = rgb(0x8492A6), c.PanelBack = rgb(0xFCFCFC), c.PanelHeaderBack = rgb(0xEBF2F7);
        c.PanelHeaderLine1 = rgb(0xCFDBEB), c.PanelHeaderLine2 = rgb(0xFFFFFF),
        c.PanelHeaderText = rgb(0x4C607A);
        break;
    case 2:
        c.SeparatorTop = rgb(0xCFDBEB), c.SeparatorBottom = rgb(0xFFFFFF), c.TextNormal = rgb(0x262626);
        c.TextDisabled = rgb(0xB1B1B1), c.ArrowLeft = rgb(0x818486), c.ArrowRight = rgb(0x5C5D60);
        c.HoverBorder = rgb(0xF7D84B), c.HoverCorner = rgb(0xF9E693), c.HoverTop1 = rgb(0xFDEEB3);
        c.HoverTop2 = rgb(0xFDE48A), c.HoverBottom1 = rgb(0xFDE68D), c.HoverBottom2 = rgb(0xFDFAE0);
        // DrawSub() draws no panel border in style 2, so PanelBorder does not show there.
        c.PanelBorder = rgb(0xFF0000), c.PanelBack = rgb(0xFEFEFE), c.PanelHeaderBack = rgb(0xFEFEFE);
        c.PanelHeaderLine1 = rgb(0xD7D7D7), c.PanelHeaderLine2 = rgb(0xFEFEFE),
        c.PanelHeaderText = rgb(0x262626);
        break;
    case 3:
        c.SeparatorTop = rgb(0xFAFAFA), c.SeparatorBottom = rgb(0x999999), c.TextNormal = rgb(0x000000);
        // Set in this case alone, since Draw() paints a caption's shadow in style 3 and in no
        // other.
        c.TextShadow = rgb(0xFFFFFF);
        c.TextDisabled = rgb(0x8D8D8D), c.ArrowLeft = rgb(0x888888), c.ArrowRight = rgb(0x656565);
        c.HoverBorder = rgb(0xD5D5D5), c.HoverCorner = rgb(0xD0D0D0), c.HoverTop1 = rgb(0xFAFAFA);
        // The highlight of style 3 is a single gradient between the two top colours, so the bottom
        // pair is not drawn.
        c.HoverTop2 = rgb(0xF3F3F3), c.HoverBottom1 = rgb(0xFF0000), c.HoverBottom2 = rgb(0xFF0000);
        c.PanelBorder = rgb(0x979797), c.PanelBack = rgb(0xFCFCFC), c.PanelHeaderBack = rgb(0xF2F2F2);
        c.PanelHeaderLine1 = rgb(0xE0E0E0), c.PanelHeaderLine2 = rgb(0xFFFFFF),
        c.PanelHeaderText = rgb(0x656565);
        break;
    case 5:
    case 6:
        c.SeparatorTop = rgb(0xCFDBEB), c.SeparatorBottom = rgb(0xFFFFFF), c.TextNormal = rgb(0x000000);
        c.TextDisabled = rgb(0x8D8D8D), c.ArrowLeft = rgb(0x6B83A3), c.ArrowRight = rgb(0x4C607A);
        c.HoverBorder = rgb(0xFF0000), c.HoverCorner = rgb(0x0000FF);
        // Mixed from the accent colour at this moment; after a change of accent the style has to
        // be set again for the highlight to follow.
        c.HoverTop1 = RibbonModule::AddColors(RibbonModule::myColors.AccentColor, rgb(0xFFFFFF), 32);
        c.PanelBorder = rgb(0x8492A6), c.PanelBack = rgb(0xFCFCFC), c.PanelHeaderBack = rgb(0xEBF2F7);
        c.PanelHeaderLine1 = rgb(0xCFDBEB), c.PanelHeaderLine2 = rgb(0xFFFFFF),
        c.PanelHeaderText = rgb(0x4C607A);
        break;
    default:
        break;
    }
}

// Derives the text, arrow, separator and panel colours from base or its grey, while the highlight
// and the disabled text get fixed colours. The result lasts until the next Init(), which a style
// change runs.
void RibbonMenuOption::SetColor(const QColor& base)
{
    Colors& c = myColors;
    const QColor grey = RibbonModule::ToGray(base);
    c.SeparatorTop = shiftColour(base, 10, 14, 16);
    c.SeparatorBottom = shiftColour(grey, -22, -22, -22);
    c.TextNormal = shiftColour(base, 154, 176, 193);
    c.TextDisabled = rgb(0x8D8D8D);
    c.ArrowLeft = shiftColour(base, 82, 102, 116);
    c.ArrowRight = shiftColour(base, 123, 137, 147);
    c.HoverBorder = rgb(0xFFB700);
    c.HoverCorner = rgb(0xF9C037);
    c.HoverTop1 = rgb(0xFDECDB);
    c.HoverTop2 = rgb(0xFDDEB8);
    c.HoverBottom1 = rgb(0xFFCE68);
    c.HoverBottom2 = rgb(0xFFEDA6);
    c.PanelBorder = shiftColour(base, 79, 87, 91);
    c.PanelBack = shiftColour(grey, -19, -19, -19);
    c.PanelHeaderBack = shiftColour(base, -2, -9, -12);
    c.PanelHeaderLine1 = shiftColour(base, 10, 14, 16);
    c.PanelHeaderLine2 = shiftColour(grey, -22, -22, -22);
    c.PanelHeaderText = shiftColour(base, 123, 137, 147);
    mDisclosureBuffer = Picture();
    for (const auto& sub : SubOptions)
        sub->SetColor(base);
}

void RibbonMenuOption::SetStyle(int style)
{
    // Init() chooses the palette by Style, so the new value must be stored first.
    Style = style;
    mDisclosureBuffer = Picture();
    Init();
    for (const auto& sub : SubOptions)
        sub->SetStyle(style);
}

// Paints the arrow on the first call and keeps it until Init(), SetStyle() or SetColor() clears
// the buffer.
const Picture& RibbonMenuOption::DisclosureBuffer()
{
    if (mDisclosureBuffer.isNull()) {
        MaskedLayer arrow(4, 7);
        {
            Graphics g(&arrow.pixels);
            RibbonModule::gradient(g, 0, 4, myColors.ArrowLeft, myColors.ArrowRight, false);
        }
        {
            Graphics m(&arrow.mask);
            m.ForeColor = rgb(0xFFFFFF);
            m.FillRect(0, 0, 4, 7);
            m.ForeColor = rgb(0x000000);
            // Column i becomes opaque from row i to row 6 - i: rows 0 to 6, 1 to 5, 2 to 4 and
            // then row 3, a triangle pointing right. The line for i = 4 falls outside the four
            // columns.
            for (int i = 0; i <= 4; ++i)
                m.DrawLine(i, i, i, 6 - i);
        }
        mDisclosureBuffer = Picture(arrow.composed());
    }
    return mDisclosureBuffer;
}

// Starts from the designed sizes and enlarges header and row separately where the system font
// needs it. Drawing and SubOptionFromXY() both call it, so the rows that are hit match the rows
// that are seen.
RibbonMenuOption::SubRows RibbonMenuOption::subRows()
{
    SubRows r;
    const QFontMetricsF bold(Graphics::font(QStringLiteral("System"), 0, true));
    const QFontMetricsF plain(Graphics::font(QStringLiteral("System"), 0, false));
    const int boldLine = int(std::ceil(bold.height()));
    const int line = int(std::ceil(plain.height()));
    // A bold line of 16 still fits the designed header. One of 17 gives a header of 17 + 9 = 26,
    // with the baseline 3 pixels plus the ascent below its top.
    if (boldLine + 6 > 22) {
        r.header = boldLine + 9;
        r.headerBaseline = 3 + int(std::ceil(bold.ascent()));
    }
    // Both lines and 8 pixels of margin must fit: a bold line of 20 and a plain one of 19 give a
    // row of 47. With ascents of 16 and 15 the baselines lie at 4 + 16 = 20 and 4 + 20 + 15 = 39.
    if (boldLine + line + 8 > 44) {
        r.row = boldLine + line + 8;
        r.captionBaseline = 4 + int(std::ceil(bold.ascent()));
        r.subBaseline = 4 + boldLine + int(std::ceil(plain.ascent()));
    }
    return r;
}

// Builds the highlight in a masked layer as large as the row and draws it at (x, y). inMenu tells
// an option of the menu from a row of the sub-option panel, which can have other gradients.
// Callers draw it before icon and text, which it would otherwise cover.
void RibbonMenuOption::drawRowHighlight(Graphics& g, int x, int y, int W, bool inMenu, int H)
{
    if (W <= 0)
        return;
    // The designed 44-pixel row's measures, stretched to a taller row.
    const auto v = [H](int designed) { return H == 44 ? designed : designed * H / 44; };
    // v() multiplies before it divides, so the fraction is lost just once: in a row of 66, v(20)
    // is 20 * 66 / 44 = 30.
    const Colors& c = myColors;
    // In the menu itself, styles 5 and 6 have a plain fill with no border, inner rim or softened
    // corners.
    const bool flat = inMenu && (Style == 5 || Style == 6);
    MaskedLayer row(W, H);
    {
        Graphics rg(&row.pixels);
        // The background, by style.
        if (Style == 5 || Style == 6) {
            if (inMenu) {
                rg.ForeColor = c.HoverTop1;
                rg.FillRect(0, 0, W, H);
            } else {
                RibbonModule::gradient(rg, 1, v(20), c.HoverTop1, c.HoverTop2, true);
                RibbonModule::gradient(rg, v(21), v(26), c.HoverBottom1, c.HoverBottom2, true);
            }
        } else if (Style == 3) {
            RibbonModule::gradient(rg, 1, H - 2, c.HoverTop1, c.HoverTop2, true);
        } else if (Style == 2) {
            RibbonModule::gradientExp(rg, 1, v(20), c.HoverTop1, c.HoverTop2, true);
            RibbonModule::gradientExp(rg, v(22), v(21), c.HoverBottom1, c.HoverBottom2, true);
        } else if (Style == 1 && inMenu) {
            // In a 44-pixel row the upper gradient covers rows 1 to 15 and the lower one starts at
            // 17, which leaves row 16 as a seam.
            RibbonModule::gradientExp(rg, 1, v(15), c.HoverTop1, c.HoverTop2, true);
            RibbonModule::gradientExp(rg, v(17), v(26), c.HoverBottom1, c.HoverBottom2, true);
        } else if (inMenu) {
            RibbonModule::gradient(rg, 1, v(15), c.HoverTop1, c.HoverTop2, true);
            RibbonModule::gradient(rg, v(17), v(26), c.HoverBottom1, c.HoverBottom2, true);
        } else {
            RibbonModule::gradient(rg, 1, v(20), c.HoverTop1, c.HoverTop2, true);
            RibbonModule::gradient(rg, v(21), v(26), c.HoverBottom1, c.HoverBottom2, true);
        }
        if (!flat) {
            // The square outline goes first and the rounded one over it, so HoverCorner stays
            // visible at the corners.
            rg.ForeColor = c.HoverCorner;
            rg.DrawRect(0, 0, W, H);
            if (inMenu && HasMenu && DoubleButton)
                rg.DrawLine(1, H - 8, W - 2, H - 8);
            rg.ForeColor = c.HoverBorder;
            rg.DrawRoundRect(0, 0, W, H, 6, 6);

            // A soft white inner edge.
            const int w2 = W - 2;
            const int h2 = H - 2;
            // The glow takes eight rows from H - 9, so it ends just above the bottom border.
            if ((Style == 0 || Style == 1) && w2 > 0) {
                Picture glowMask(w2, 8);
                RibbonModule::RoundShade(glowMask, double(w2 / 2), W + 14, W, 15.2, rgb(0x000000),
                                         rgb(0xFFFFFF));
                MaskedLayer glow(w2, 8);
                glow.mask = glowMask.image().convertToFormat(QImage::Format_RGB32);
                rg.DrawPicture(glow.composed(), 1, H - 9);
            }
            if (w2 > 0)
                rg.DrawPicture(MaskedLayer::innerRim(w2, h2), 1, 1);
        }
    }
    // Light grey in the mask nearly clears the four corner pixels, which makes the row look
    // rounded.
    if (!flat) {
        Graphics rm(&row.mask);
        setPixel(rm, 0, 0, rgb(0xD5D5D5));
        setPixel(rm, W - 1, 0, rgb(0xD5D5D5));
        setPixel(rm, 0, H - 1, rgb(0xD5D5D5));
        setPixel(rm, W - 1, H - 1, rgb(0xD5D5D5));
        // State 2 also fades the pixels next to the corners.
        if (inMenu && State == 2) {
            rm.ForeColor = rgb(0x5C5C5C);
            rm.DrawLine(1, 0, 1, 1);
            rm.DrawLine(W - 2, 0, W - 2, 1);
            rm.DrawLine(0, H - 2, 1, H - 1);
            rm.DrawLine(W - 2, H - 1, W - 1, H - 2);
        }
    }
    g.DrawPicture(row.composed(), x, y);
}

// Returns the height used, 0 when hidden, 2 for a separator and 44 for an option, which the menu
// adds up to place the next one.
int RibbonMenuOption::Draw(Graphics& g, int x, int y, int width)
{
    if (!Visible)
        return 0;
    if (Separator) {
        // The line begins 44 pixels in, past the icon: a width of 300 leaves 256. A column of 44
        // or less shows no line, yet the two rows still count.
        const int w = width - 44;
        if (w > 0) {
            QImage line(w, 2, QImage::Format_ARGB32);
            line.fill(Qt::white);
            {
                Graphics lg(&line);
                lg.ForeColor = myColors.SeparatorTop;
                lg.DrawLine(0, 0, w, 0);
                lg.ForeColor = myColors.SeparatorBottom;
                lg.DrawLine(0, 1, w, 1);
            }
            g.DrawPicture(line, x + 44, y);
        }
        return 2;
    }
    // Comes first so that icon and caption lie on top. A disabled option shows no highlight even
    // when its State is set.
    if (Enabled && State > 0)
        drawRowHighlight(g, x, y, width, true);
    plainText(g);
    g.Bold = false;
    if (!Icon.isNull()) {
        // Centres the icon in a 32-pixel square: one of 16 starts 6 + 8 = 14 pixels in, while one
        // of 48 gets an offset of -8 and reaches 2 pixels past the left edge.
        const int ix = x + 6 + (32 - Icon.width()) / 2;
        const int iy = y + 5 + (32 - Icon.height()) / 2;
        g.DrawPicture(Enabled ? Icon.image() : RibbonModule::ToGray(Icon).image(), ix, iy);
    }
    const QColor T = Enabled ? myColors.TextNormal : myColors.TextDisabled;
    // In a column of 300 the caption has 244 pixels, or 230 when an arrow follows.
    const int x0 = x + 46;
    // A caption wider than its column (a narrow screen) ends in "…"; the arrow of an option
    // with a column keeps its place.
    const double room = width - 46 - (HasMenu ? 24 : 10);
    // Equal positions mean that there is no "&" or that the first one begins a "&&"; the caption
    // is then drawn as it stands. "Save &As && Exit" gives 5 and 9 and is split.
    if (Caption.indexOf(QLatin1Char('&')) == Caption.indexOf(QStringLiteral("&&"))) {
        g.ForeColor = T;
        g.DrawString(elided(g, Caption, room), x0, y + 26);
    } else {
        Accelerator a = splitCaption(Caption);
        // The pieces are joined without the "&", which is not drawn and must not take up room when
        // the text is shortened.
        const QString whole = a.before + a.letter + a.rest;
        const QString shown = elided(g, whole, room);
        if (shown != whole) {
            // The text before the "…" keeps the underlined letter while it still shows.
            const qsizetype kept = shown.size() - 1;
            // In "Save &As" the text up to and including the letter has 6 characters. "Save A…"
            // keeps 6, so the letter stays underlined and the rest becomes "…"; "Save…" keeps 4
            // and is drawn as one piece without an underline.
            if (kept > a.before.size() + a.letter.size() - 1 && !a.letter.isEmpty()) {
                a.rest = shown.mid(a.before.size() + a.letter.size());
            } else {
                a.before = shown;
                a.letter.clear();
                a.rest.clear();
            }
        }
        // Both positions are measured from x0 over the joined text, so cut fractions do not add
        // up. They are taken after the shortening, which may have changed the pieces.
        const int letterX = after(g, x0, a.before);
        const int restX = after(g, x0, a.before + a.letter);
        const auto pieces = [&](const QColor& colour, int baseline) {
            g.ForeColor = colour;
            g.DrawString(a.before, x0, baseline);
            g.Underline = true;
            g.DrawString(a.letter, letterX, baseline);
            g.Underline = false;
            g.DrawString(a.rest, restX, baseline);
        };
        // The shadow lies one pixel lower and is painted first, so the text covers it.
        if (Style == 3)
            pieces(myColors.TextShadow, y + 27);
        pieces(T, y + 26);
    }
    // The arrow starts 14 pixels before the right edge, 10 pixels after the end of the caption's
    // room.
    if (HasMenu)
        g.DrawPicture(DisclosureBuffer().image(), x + width - 14, y + 18);
    return 44;
}

// Draws one row of the panel, a bold caption above a plain subcaption, and returns its height, or
// 0 when hidden, so that DrawSub() can stack the rows.
int RibbonMenuOption::DrawSubOption(Graphics& g, int x, int y, int width)
{
    if (!Visible)
        return 0;
    const SubRows rows = subRows();
    if (Enabled && State > 0)
        drawRowHighlight(g, x, y, width, false, rows.row);
    plainText(g);
    if (!Icon.isNull()) {
        const int ix = x + 6 + (32 - Icon.width()) / 2;
        // Half the extra height of a tall row goes above the icon: in a row of 60 it moves down by
        // 8.
        const int iy = y + 5 + (rows.row - 44) / 2 + (32 - Icon.height()) / 2;
        g.DrawPicture(Enabled ? Icon.image() : RibbonModule::ToGray(Icon).image(), ix, iy);
    }
    const QColor T = Enabled ? myColors.TextNormal : myColors.TextDisabled;
    g.ForeColor = T;
    // Bold must be on before the widths are taken, because they place the caption's pieces.
    g.Bold = true;
    const int x0 = x + 46;
    const int w0 = width - 46;
    // Unlike in Draw(), a "&&" anywhere in the caption turns the underlined letter off.
    // SubPanelWidth() makes the same test, so the two have to change together.
    if (Caption.contains(QLatin1Char('&')) && !Caption.contains(QStringLiteral("&&"))) {
        const Accelerator a = splitCaption(Caption);
        g.DrawString(a.before, x0, y + rows.captionBaseline);
        const double beforeWidth = g.StringWidth(a.before);
        g.Underline = true;
        g.DrawString(elided(g, a.letter, w0 - beforeWidth), after(g, x0, a.before), y + rows.captionBaseline);
        g.Underline = false;
        g.DrawString(elided(g, a.rest, w0), after(g, x0, a.before + a.letter), y + rows.captionBaseline);
    } else {
        g.DrawString(elided(g, Caption, w0), x0, y + rows.captionBaseline);
    }
    g.Bold = false;
    g.DrawString(elided(g, SubCaption, w0), x0, y + rows.subBaseline);
    return rows.row;
}

void RibbonMenuOption::DrawSub(Graphics& g, int x, int y, int width, int height)
{
    if (!HasMenu)
        return;
    // SubOptionFromXY() reads this width, so the hit test follows the latest drawing.
    SubWidth = width;
    const Colors& c = myColors;
    const int H = subRows().header;
    g.ForeColor = c.PanelBack;
    // With a header of 22 the heading's background takes rows 1 to 19, the two lines take rows 20
    // and 21, and the panel's background starts at 21. The lines must follow this fill, which
    // would otherwise cover the second one.
    g.FillRect(x + 1, y + H - 1, width - 2, height - H);
    g.ForeColor = c.PanelHeaderBack;
    g.FillRect(x + 1, y + 1, width - 2, H - 3);
    g.ForeColor = c.PanelHeaderLine1;
    g.DrawLine(x + 2, y + H - 2, x + width - 2, y + H - 2);
    g.ForeColor = c.PanelHeaderLine2;
    g.DrawLine(x + 2, y + H - 1, x + width - 2, y + H - 1);
    plainText(g);
    g.Bold = true;
    g.ForeColor = c.PanelHeaderText;
    // A heading wider than the column the screen leaves shortens with "…".
    g.DrawString(elided(g, SubCaption, width - 20), x + 10, y + subRows().headerBaseline);
    g.Bold = false;
    if (Style != 2) {
        g.ForeColor = c.PanelBorder;
        g.DrawRoundRect(x, y, width, height, 4, 4);
    }
    // The rows start right below the header and lie one pixel inside the border on both sides.
    int top = y + H;
    for (const auto& sub : SubOptions)
        top += sub->DrawSubOption(g, x + 1, top, width - 2);
}

// Builds its own fonts because there is no painter to ask: bold for the heading and the captions,
// plain for the subcaptions, matching DrawSub() and DrawSubOption(). Without a panel the width is
// 0.
int RibbonMenuOption::SubPanelWidth() const
{
    if (!HasMenu)
        return 0;
    const QFontMetricsF bold(Graphics::font(QStringLiteral("System"), 0, true));
    const QFontMetricsF plain(Graphics::font(QStringLiteral("System"), 0, false));
    // The heading stands 10 pixels in; a margin as wide on its right.
    double widest = 10 + bold.horizontalAdvance(SubCaption) + 10;
    for (const auto& sub : SubOptions) {
        if (!sub->Visible)
            continue;
        // A row's texts stand 46 pixels into the row (1 pixel in from the panel's edge).
        QString caption = sub->Caption;
        // The "&" of an underlined letter is not drawn, so it is taken out before measuring.
        if (caption.contains(QLatin1Char('&')) && !caption.contains(QStringLiteral("&&")))
            caption.remove(caption.indexOf(QLatin1Char('&')), 1);
        const double texts =
            std::max(bold.horizontalAdvance(caption), plain.horizontalAdvance(sub->SubCaption));
        // Edge, text offset, text, margin and edge: a caption of 120 over a subcaption of 180
        // needs 1 + 46 + 180 + 10 + 1 = 238.
        widest = std::max(widest, 1 + 46 + texts + 10 + 1);
    }
    return int(std::ceil(widest));
}

// Takes a point relative to the panel's corner and walks down the visible rows. With a header of
// 22 and rows of 44, y 70 lies 48 below the header and hits the second visible row. The result is
// an index into SubOptions, so hidden entries take no height but still count.
int RibbonMenuOption::SubOptionFromXY(int x, int y)
{
    const SubRows rows = subRows();
    if (x < 1 || x == SubWidth || y < rows.header)
        return -1;
    int top = 0;
    for (int i = 0; i < SubOptions.size(); ++i) {
        const RibbonMenuOption& sub = *SubOptions.at(i);
        if (!sub.Visible)
            continue;
        // A disabled entry ends the search with -1, since the point cannot lie in a later row as
        // well.
        if (top <= y - rows.header && y - rows.header < top + rows.row)
            return sub.Enabled ? i : -1;
        top += rows.row;
    }
    return -1;
}

// Moves the hover to the sub-option under the point and returns its index, or -1 for none. The
// same entry again changes no state.
int RibbonMenuOption::MouseMove(int x, int y)
{
    const int i = SubOptionFromXY(x, y);
    if (i == -1 && LastMouseOver != -1) {
        // ClearAllStates(false) leaves LastMouseOver alone, so it is reset by hand.
        ClearAllStates(false);
        LastMouseOver = -1;
        return -1;
    }
    if (i >= 0 && i != LastMouseOver) {
        ClearAllStates(false);
        LastMouseOver = i;
        SubOptions.at(i)->State = 1;
        return i;
    }
    return i;
}

// Takes the highlight off the children; with all set it also clears this option's State and
// forgets the hover. The result tells whether a hover is still remembered, so it is false whenever
// all is true.
bool RibbonMenuOption::ClearAllStates(bool all)
{
    for (const auto& sub : SubOptions)
        sub->State = 0;
    if (all) {
        State = 0;
        LastMouseOver = -1;
    }
    return LastMouseOver != -1;
}

// --- Definition element ------------------------------------------------------------------------

void RibbonMenuOption::appendToXMLNode(XmlNode& parent, bool allAttributes, bool binaryIcons)
{
    XmlNode& e = *parent.appendElement(SubOption ? QStringLiteral("suboption") : QStringLiteral("option"));
    // A separator is written with this one attribute and nothing else. Sub-options do not carry
    // the attribute.
    if (!SubOption && (Separator || allAttributes)) {
        e.setAttribute(QStringLiteral("separator"), RibbonModule::BoolText(Separator));
        if (Separator)
            return;
    }
    // visible and enabled are left out while true, and menu while false, unless allAttributes asks
    // for them. doublebutton depends on menu being written.
    if (allAttributes || !Visible)
        e.setAttribute(QStringLiteral("visible"), RibbonModule::BoolText(Visible));
    if (allAttributes || !Enabled)
        e.setAttribute(QStringLiteral("enabled"), RibbonModule::BoolText(Enabled));
    if (allAttributes || HasMenu) {
        e.setAttribute(QStringLiteral("menu"), RibbonModule::BoolText(HasMenu));
        if (allAttributes || DoubleButton)
            e.setAttribute(QStringLiteral("doublebutton"), RibbonModule::BoolText(DoubleButton));
    }
    // These three texts are written even when empty, while help tag and icon are left out when
    // there is none.
    e.appendElement(QStringLiteral("name"))->appendChild(XmlNode::text(Name));
    e.appendElement(QStringLiteral("subcaption"))->appendChild(XmlNode::text(SubCaption));
    e.appendElement(QStringLiteral("caption"))->appendChild(XmlNode::text(Caption));
    if (!mHelpTag.isEmpty())
        e.appendElement(QStringLiteral("helptag"))
            ->appendChild(XmlNode::text(RibbonModule::EscapedHelpTag(mHelpTag)));
    if (!Icon.isNull())
        RibbonModule::AppendPictureElement(e, QStringLiteral("icon"), Icon, IconName, IconMode, binaryIcons);
    // The children are nested in this element and are written whether or not HasMenu is set.
    for (const auto& sub : SubOptions)
        sub->appendToXMLNode(e, allAttributes, binaryIcons);
}
