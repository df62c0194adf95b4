// Drawing of a ribbon tab's label in the tab strip: the selected, hovered and back-colour
// shapes of each style, the icon and the caption with its accelerator.
#include "ribbon/RibbonTab.h"

#include "platform/Graphics.h"
#include "ribbon/ColorArithmetic.h"
#include "ribbon/Gradients.h"
#include "ribbon/MaskedLayer.h"
#include "ribbon/ShadedShapes.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

using RibbonModule::rgb;

namespace {

// A ramp over every row of a surface of the given height.
void rampAllRows(Graphics& g, int height, const QColor& top, const QColor& bottom)
{
    RibbonModule::gradient(g, 0, height - 1, top, bottom, true);
}

// The caption split at its accelerator. The first "&" marks the next character unless it
// begins "&&"; "&&" shows as one "&".
struct Accelerator
{
    bool present = false;
    QString before;
    QString key;
    QString after;
    QString shown;
};

Accelerator parseCaption(const QString& caption)
{
    Accelerator a;
    const int mark = int(caption.indexOf(QLatin1Char('&')));
    // "R&&D" has no accelerator and shows as "R&D". Only the first "&" is examined, so a caption
    // whose first one is doubled has no accelerator even if a single one follows.
    if (mark < 0 || caption.mid(mark, 2) == QLatin1String("&&")) {
        a.shown = QString(caption).replace(QLatin1String("&&"), QLatin1String("&"));
        return a;
    }
    a.present = true;
    a.before = caption.left(mark);
    // For "&Save && Close" the key is "S" and the rest becomes "ave & Close". A caption ending in
    // a lone "&" gives an empty key, since mid() past the end returns an empty string.
    a.key = caption.mid(mark + 1, 1);
    // Only this part needs the replacement: before ends at the first "&" and so cannot contain
    // one.
    a.after = caption.mid(mark + 2).replace(QLatin1String("&&"), QLatin1String("&"));
    a.shown = a.before + a.key + a.after;
    return a;
}

} // namespace

// Measures the caption first, since the width N sizes the shape, then paints the shape, the icon
// and the text in that order so that each lies over the one before. ShortCut keeps its old value
// when the caption has no accelerator. Only the back-colour shape uses y; the others start at row
// 0.
int RibbonTab::DrawLabel(Graphics& g, int x, int y, int height, int innerOffset, bool selected, bool hovered)
{
    g.TextSize = 0;
    const int h = std::max(int(g.TextHeight()), height);
    if (!Visible)
        return 0;
    g.TextFont = QStringLiteral("System");
    g.Bold = false;
    g.Italic = false;
    g.Underline = false;

    Accelerator caption = parseCaption(Caption);
    // The 8 gives the text 4 units on each side inside innerOffset. A text 40.3 wide with
    // innerOffset 5 makes 41 + 10 + 8 = 59, and an icon 16 wide raises that to 79.
    int N = int(std::ceil(g.StringWidth(caption.shown))) + 2 * innerOffset + 8;
    if (!Icon.isNull())
        N += Icon.width() + 4;
    if (LabelLimit > 0 && N > LabelLimit) {
        // Shortened to the room the strip leaves it; the marked letter still works as its key.
        const QString key = caption.key;
        // The text gives up exactly the excess: 80 wide with innerOffset 5 makes N 98, so a limit
        // of 70 leaves 80 - 28 = 52. The result can fall below zero, hence the lower bound at the
        // call below.
        const double room = g.StringWidth(caption.shown) - (N - LabelLimit);
        // Clearing the parts makes present false, so the shortened text is drawn in one piece
        // without an underline. The key has to be copied before this, and the caption is parsed
        // again for its full text.
        caption = Accelerator{};
        caption.shown = QFontMetricsF(g.currentFont(), g.painter().device())
                            .elidedText(parseCaption(Caption).shown, Qt::ElideRight, std::max(0.0, room));
        if (!key.isEmpty())
            ShortCut = key;
        N = LabelLimit;
    }

    // At most one shape is drawn: selection wins over hovering, and the plain back-colour shape
    // appears only when neither applies.
    if (selected)
        drawSelectedLabel(g, x, N, h);
    else if (hovered)
        drawHoveredLabel(g, x, N, h);
    else if (HasBackColor)
        drawBackColorLabel(g, x, y, N, h);

    QColor colour;
    // Hovering changes the text colour only in styles 5 and 6, which have no hover shape.
    // RibbonModule::myColors is a separate set from the tab's own myColors used in the other
    // branches.
    if (Style == 5 || Style == 6)
        colour = selected || hovered ? (HasBackColor ? RibbonModule::DarkerColor(BackColor, 63)
                                                     : RibbonModule::myColors.AccentColor)
                                     : myColors.TextColor;
    else
        colour = selected ? myColors.SelectedTextColor : myColors.TextColor;

    double pen = x + innerOffset;
    if (!Icon.isNull()) {
        g.DrawPicture(Icon.image(), pen, (h - Icon.height()) / 2);
        pen += Icon.width();
    }
    pen += 4;

    const int baseline = myMetrics.TextBaseline;
    const bool shadowed = Style == 3 || Style == 4;
    // Styles 3 and 4 draw every caption in the selected colour over a shadow one row lower.
    const auto piece = [&](const QString& text, double at) {
        if (text.isEmpty())
            return;
        if (shadowed) {
            g.ForeColor = myColors.TextShadowColor;
            g.DrawString(text, at, baseline + 1);
            g.ForeColor = myColors.SelectedTextColor;
        } else {
            g.ForeColor = colour;
        }
        g.DrawString(text, at, baseline);
    };
    if (!caption.present) {
        piece(caption.shown, pen);
    } else {
        piece(caption.before, pen);
        ShortCut = caption.key;
        g.Underline = true;
        // Each part is placed by the measured width of the text before it. The underline is on for
        // this one call only and must be off again before the remainder is drawn.
        piece(caption.key, pen + g.StringWidth(caption.before));
        g.Underline = false;
        piece(caption.after, pen + g.StringWidth(caption.before + caption.key));
    }
    return N;
}

// Paints colours and mask on a layer of N by h and then composes it onto the strip. The fills are
// mostly plain rectangles; the mask gives the label its outline (black keeps, white hides), so a
// style's fill and mask have to be changed together.
void RibbonTab::drawSelectedLabel(Graphics& g, int x, int N, int h)
{
    if (N <= 0 || h <= 0)
        return;
    const Colors& c = myColors;
    MaskedLayer p(N, h);
    {
        Graphics s(&p.pixels);
        // 1. First fill.
        if (Style == 2 && HasBackColor) {
            s.ForeColor = RibbonModule::ShiftColor(BackColor, 11, -9, -41, false);
            s.FillRect(0, 0, N, h);
        } else if (Style == 4 && !HasBackColor) {
            RibbonModule::gradient(s, 0, h - 1, c.SelectedBorderColor, c.SelectedBorderColor2, true);
        } else if (Style == 5 || Style == 6) {
            s.ForeColor = c.SelectedTopColor;
            s.FillRect(0, 0, N, h);
            s.ForeColor = Style == 5 && HasBackColor ? BackColor : c.SelectedBorderColor;
            // The extra row puts the bottom edge below the layer, so the frame stays open towards
            // the body.
            s.DrawRect(0, 0, N, h + 1);
        } else {
            s.ForeColor = c.SelectedBorderColor;
            s.FillRect(0, 0, N, h);
        }

        // 2. Fill.
        if (Style == 1) {
            RibbonModule::gradient2(s, 3, 2, N - 7, h - 2, c.SelectedTopColor, c.SelectedBottomColor, true);
        } else if (Style == 4) {
            const QColor top = HasBackColor ? RibbonModule::AddColors(BackColor, c.SelectedTopColor, 208)
                                            : c.SelectedTopColor;
            const QColor bottom = HasBackColor ? RibbonModule::AddColors(BackColor, c.SelectedBottomColor, 96)
                                               : c.SelectedBottomColor;
            RibbonModule::gradient2(s, 2, 1, N - 5, h, top, bottom, true);
            s.ForeColor = rgb(0xFFFFFF);
            s.DrawLine(3, 0, N - 4, 0);
        } else if (Style == 3) {
            const QColor top = HasBackColor ? RibbonModule::AddColors(BackColor, c.SelectedTopColor, 144)
                                            : c.SelectedTopColor;
            RibbonModule::gradient2(s, 3, 2, N - 7, h - 2, top, c.SelectedBottomColor, true);
            s.ForeColor = c.SelectedBorderColor;
            // The two upper corner pixels of the gradient go back to the border colour, which
            // makes the fill look rounded.
            s.FillRect(3, 2, 1, 1);
            s.FillRect(N - 4, 2, 1, 1);
        } else if (Style != 5 && Style != 6) {
            // The size test keeps the inner layer at least one pixel in each direction; a smaller
            // label takes the plain fill below even with a back colour.
            if (HasBackColor && N > 6 && h > 2) {
                MaskedLayer q(N - 6, h - 2);
                {
                    Graphics qs(&q.pixels);
                    // The tint fades out over the upper half and the lower half is plain. For h =
                    // 23 there are 21 rows, 10 in the gradient and 11 below, so the odd row goes
                    // to the plain part.
                    const int half = (h - 2) / 2;
                    qs.ForeColor = c.SelectedTopColor;
                    qs.FillRect(0, half, N - 6, h - 2 - half);
                    RibbonModule::gradient(qs, 0, half,
                                           RibbonModule::AddColors(BackColor, c.SelectedTopColor, 144),
                                           c.SelectedTopColor, true);
                    Graphics qm(&q.mask);
                    qm.ForeColor = rgb(0xFFFFFF);
                    qm.FillRect(0, 0, N - 6, h - 2);
                    qm.ForeColor = rgb(0x000000);
                    qm.FillRoundRect(0, 0, N - 6, h - 2, 2, 2);
                }
                s.DrawPicture(q.composed(), 3, 2);
            } else {
                s.ForeColor = c.SelectedTopColor;
                s.FillRoundRect(3, 2, N - 6, h - 2, 2, 2);
            }
            // The last row is overdrawn in the fill colour, one pixel wider on each side than the
            // fill, so no border line closes the label at the bottom.
            s.ForeColor = c.SelectedTopColor;
            s.DrawLine(2, h - 1, N - 3, h - 1);
        }

        // 3. Small corner lines of styles 0 and 1.
        if (Style == 0 || Style == 1) {
            s.ForeColor = RibbonModule::AddColors(HasBackColor ? BackColor : c.SelectedTopColor,
                                                  c.SelectedBorderColor, 176);
            s.DrawLine(3, 3, 4, 2);
            s.DrawLine(N - 4, 3, N - 5, 2);
        }

        // 4. The mask.
        Graphics m(&p.mask);
        if (Style == 2) {
            // Everything starts hidden, then the greys lay a faint shade around the edge. The
            // black shape must come last: it makes the inside solid and leaves the greys only
            // outside its curve.
            m.ForeColor = rgb(0xFFFFFF);
            m.FillRect(0, 0, N, h);
            m.ForeColor = rgb(0xF5F5F5);
            m.DrawLine(2, 1, N - 4, 1);
            m.ForeColor = rgb(0x616161);
            m.DrawRoundRect(2, 1, N - 4, h, 4, 4);
            RibbonModule::gradient2(m, 1, 2, 0, h - 5, rgb(0xF5F5F5), rgb(0xCCCCCC), true);
            RibbonModule::gradient2(m, N - 2, 2, 0, h - 5, rgb(0xF5F5F5), rgb(0xCCCCCC), true);
            m.ForeColor = rgb(0x4A4A4A);
            m.DrawLine(1, h - 2, N - 2, h - 2);
            m.ForeColor = rgb(0x000000);
            m.FillRoundRect(2, 1, N - 4, h, 6, 6);
            m.DrawLine(0, h - 1, N, h - 1);
        } else if (Style == 4) {
            // Only the edges are softened here, and the rest of the mask stays as MaskedLayer made
            // it. With a back colour it is not touched at all.
            if (!HasBackColor) {
                m.ForeColor = rgb(0x707070);
                m.DrawLine(2, 0, N - 3, 0);
                m.ForeColor = rgb(0xBFBFBF);
                m.DrawLine(0, 0, 0, h - 3);
                m.DrawLine(N - 1, 0, N - 1, h - 3);
                m.ForeColor = rgb(0x808BA4);
                m.DrawLine(1, h - 2, 1, h - 1);
                m.DrawLine(N - 2, h - 2, N - 2, h - 1);
                m.ForeColor = rgb(0xFFFFFF);
                m.FillRect(0, h - 1, 1, 1);
                m.FillRect(N - 1, h - 1, 1, 1);
            }
        } else if (Style != 5 && Style != 6) {
            // The mask image is replaced below, which must not happen while a painter is open on
            // it. So m is ended first and m2 is opened on the new image.
            m.painter().end();
            Picture shaded(N, h);
            RibbonModule::RoundRectShade(shaded, 2, 2, N - 5, h, 1, 2, rgb(0xA0A0A0), rgb(0xFFFFFF));
            p.mask = shaded.image().convertToFormat(QImage::Format_RGB32);
            Graphics m2(&p.mask);
            m2.ForeColor = rgb(0x000000);
            // The shape reaches below the layer, so only its upper corners come out rounded. The
            // mirrored ramps that follow fade the foot outwards on both sides.
            m2.FillRoundRect(2, 1, N - 4, h + 2, 6, 6);
            RibbonModule::gradient2(m2, 0, h - 2, 2, 0, rgb(0xD0D0D0), rgb(0x222222), false);
            RibbonModule::gradient2(m2, N - 3, h - 2, 2, 0, rgb(0x222222), rgb(0xD0D0D0), false);
            m2.ForeColor = rgb(0xCCCCCC);
            m2.FillRect(2, h - 1, 1, 1);
            m2.FillRect(N - 3, h - 1, 1, 1);
        }
    }
    g.DrawPicture(p.composed(), x, 0);
}

void RibbonTab::drawHoveredLabel(Graphics& g, int x, int N, int h)
{
    // Styles 5 and 6 show hovering through the text colour alone. The layer is h - 1 rows tall, so
    // h must be at least 2.
    if (Style == 5 || Style == 6 || N <= 0 || h <= 1)
        return;
    const Colors& c = myColors;
    // These two styles paint their fill straight onto the strip; the layer composed later adds the
    // border over it and hides its own middle so that this fill shows.
    if (Style == 0 || Style == 1) {
        g.ForeColor = rgb(0xFFFFFF);
        g.DrawRoundRect(x + 2, 1, N - 4, 9, 8, 8);
        g.ForeColor = c.HoverFillColor;
        g.FillRect(x + 3, 3, N - 6, h - 4);
    }
    MaskedLayer p(N, h - 1);
    {
        Graphics s(&p.pixels);
        Graphics m(&p.mask);
        if (Style == 2 || Style == 3) {
            if (HasBackColor)
                RibbonModule::gradient(s, 1, h - 2, RibbonModule::AddColors(BackColor, rgb(0xFFFFFF), 144),
                                       rgb(0xFFFFFF), true);
            s.ForeColor = c.HoverBorderColor;
            s.DrawRoundRect(0, 1, N, h + 2, 4, 4);
            s.DrawRoundRect(0, 1, N, h + 2, 6, 6);
            m.ForeColor = rgb(0xFFFFFF);
            m.DrawLine(0, 0, N - 1, 0);
            m.FillRect(0, 1, 1, 1);
            m.FillRect(N - 1, 1, 1, 1);
            m.ForeColor = rgb(0x616161);
            m.DrawLine(0, 2, 1, 1);
            m.DrawLine(N - 1, 2, N - 2, 1);
            m.ForeColor = rgb(0x303030);
            // The nearly solid shape goes first and the faint one, a pixel further in, over it.
            // What remains is a strong rim one pixel wide around a light tint.
            m.FillRoundRect(1, 2, N - 2, h, 4, 4);
            m.ForeColor = rgb(0xD4D4D4);
            m.FillRoundRect(2, 3, N - 4, h, 4, 4);
        } else if (Style == 4) {
            if (HasBackColor) {
                RibbonModule::gradient(s, 0, (h - 1) / 2,
                                       RibbonModule::ShiftColor(BackColor, -5, -7, -14, false),
                                       RibbonModule::ShiftColor(BackColor, 16, 22, 32, false), true);
                RibbonModule::gradient(s, (h - 1) / 2, h / 2,
                                       RibbonModule::ShiftColor(BackColor, 17, 30, 56, false),
                                       RibbonModule::ShiftColor(BackColor, 0, 7, 16, false), true);
                // Hides columns 0 and 1 and the last three, so the gradients show only between
                // them. For N = 60 that leaves columns 2 to 56, which the ramp below makes faintly
                // visible.
                m.ForeColor = rgb(0xFFFFFF);
                m.FillRect(0, 0, 2, h);
                m.FillRect(N - 3, 0, 3, h);
            } else {
                m.ForeColor = rgb(0xFFFFFF);
                m.FillRect(0, 0, N, h);
            }
            RibbonModule::gradient2(m, 2, 0, N - 6, h - 2, rgb(0xBEBEBE), rgb(0xD9D9D9), true);
        } else {
            RibbonModule::gradient(s, 1, h - 3, c.HoverBorderColor, c.HoverBorderColor2, true);
            s.ForeColor = rgb(0xFFFFFF);
            s.DrawRoundRect(3, 2, N - 6, h + 1, 6, 6);
            // Ended for the same reason as in drawSelectedLabel: the mask image is about to be
            // replaced.
            m.painter().end();
            Picture shaded(N, h - 1);
            RibbonModule::RoundRectShade(shaded, 6, 6, N - 13, h, 2, 7, rgb(0x000000), rgb(0xFFFFFF));
            p.mask = shaded.image().convertToFormat(QImage::Format_RGB32);
            Graphics m2(&p.mask);
            m2.ForeColor = rgb(0xFFFFFF);
            m2.FillRect(4, 3, N - 8, h - 4);
            m2.ForeColor = rgb(0x909090);
            m2.DrawRoundRect(2, 1, N - 4, h - 1, 4, 4);
            m2.DrawRect(3, 2, N - 6, h + 1);
            m2.DrawRoundRect(3, 2, N - 6, h + 1, 6, 6);
            m2.ForeColor = rgb(0x000000);
            m2.DrawLine(5, 2, N - 6, 2);
            m2.DrawRoundRect(2, 1, N - 4, h, 6, 6);
            RibbonModule::gradient2(m2, 0, h - 2, 2, 0, rgb(0xD0D0D0), rgb(0x222222), false);
            RibbonModule::gradient2(m2, N - 3, h - 2, 2, 0, rgb(0x222222), rgb(0xD0D0D0), false);
        }
    }
    g.DrawPicture(p.composed(), x, 0);
}

void RibbonTab::drawBackColorLabel(Graphics& g, int x, int y, int N, int h)
{
    if (Style == 4) {
        // A label no wider than 6 or no taller than 2 leaves no room for this layer, and the null
        // test then skips the shape.
        MaskedLayer p(N - 6, h - 2);
        if (p.isNull())
            return;
        {
            Graphics s(&p.pixels);
            rampAllRows(s, h - 2, RibbonModule::ShiftColor(BackColor, 11, 7, -7, false),
                        RibbonModule::ShiftColor(BackColor, 11, 20, 30, false));
            Graphics m(&p.mask);
            // The mask darkens downwards, so the colour is faint at the top and strongest at the
            // foot.
            rampAllRows(m, h - 2, rgb(0xB0B0B0), rgb(0x303030));
        }
        g.DrawPicture(p.composed(), x + 2, 0);
    } else if (Style == 5 || Style == 6) {
        g.ForeColor = BackColor;
        g.FillRect(x, 0, N, 2);
        g.ForeColor = RibbonModule::AddColors(BackColor, myColors.SelectedTopColor, 234);
        // Covers rows 2 to h - 2 below the two-row bar, leaving the last row free; for h = 23 that
        // is rows 2 to 21.
        g.FillRect(x, 2, N, h - 3);
    } else {
        // Just over half the label is tinted: h = 23 gives 12 + 2 = 14 rows. The mask ends in
        // white, so the colour fades out completely towards the bottom of that band.
        const int ph = (h + 1) / 2 + 2;
        MaskedLayer p(N - 2, ph);
        if (p.isNull())
            return;
        p.pixels.fill(BackColor);
        {
            Graphics m(&p.mask);
            rampAllRows(m, ph, rgb(0xB0B0B0), rgb(0xFFFFFF));
        }
        g.DrawPicture(p.composed(), x + 1, y + 2);
    }
}
