// Drawing of a ribbon section: the collapsed form (one large button that opens the section),
// the expanded form with its caption, halo, options launcher and buttons, and the section's two
// small pictures, the options launcher and the disclosure arrow.
#include "ribbon/RibbonSection.h"

#include "platform/Graphics.h"
#include "ribbon/BuiltInPictures.h"
#include "ribbon/ColorArithmetic.h"
#include "ribbon/Gradients.h"
#include "ribbon/MaskedLayer.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/ShadedShapes.h"

#include <QFontMetricsF>
#include <QPaintDevice>

#include <algorithm>
#include <cmath>

using RibbonModule::rgb;
using RibbonModule::setPixel;

namespace {

// A text cut to a width: shortened with an ellipsis when it is wider.
QString cut(Graphics& g, const QString& text, double width)
{
    // The metrics are taken for the device being painted on, so the measured width matches the
    // text as drawn there. Text that fits comes back unchanged.
    return QFontMetricsF(g.currentFont(), g.painter().device()).elidedText(text, Qt::ElideRight, width);
}

// A picture shaded on its mask with RoundShade and white itself: a soft white glow.
QImage glowPicture(int width, int height, double cx, double cy, double radius, double soft,
                   const QColor& inside)
{
    // The shading serves as a mask, not as colour: black in a mask shows the layer's pixel, white
    // hides it and greys lie between. A darker `inside` therefore gives a stronger glow, and white
    // gives none.
    Picture mask(width, height);
    RibbonModule::RoundShade(mask, cx, cy, radius, soft, inside, rgb(0xFFFFFF));
    MaskedLayer glow(width, height);
    glow.mask = mask.image().convertToFormat(QImage::Format_RGB32);
    return glow.composed();
}

} // namespace

// The arrow is made on first use and keeps the text colour of that moment. Code that changes
// CollapsedTextColor must also empty mDisclosureBuffer, or the old colour stays.
const Picture& RibbonSection::DisclosureBuffer()
{
    if (mDisclosureBuffer.isNull()) {
        mDisclosureBuffer = Picture(MaskedLayer::disclosureArrow(myColors.CollapsedTextColor));
    }
    return mDisclosureBuffer;
}

// OptionsBuffer caches only the bare symbol in the current style's colours. The grey, hovered and
// pressed forms are built from it on each call and are not stored, so a change of OptionsState
// needs no reset, while a change of style or colours does.
Picture RibbonSection::DrawOptions()
{
    if (OptionsBuffer.isNull()) {
        if (Style == 3) {
            // The built-in chevrons take the caption colour, keeping their soft edges.
            OptionsBuffer = RibbonPictures::OptionsLauncher();
            // One fill for each of the two chevrons; they are separate shapes, so each needs its
            // own starting point.
            OptionsBuffer.floodFill(2, 3, myColors.TextColor, true);
            OptionsBuffer.floodFill(8, 3, myColors.TextColor, true);
        } else {
            MaskedLayer icon(15, 14);
            {
                // The inner braces matter: both Graphics must be finished with the layer before
                // composed() reads it.
                Graphics g(&icon.pixels);
                g.ForeColor = myColors.LauncherBoxColor;
                g.FillRect(4, 3, 7, 7);
                g.ForeColor = myColors.LauncherLineColor;
                g.DrawLine(5, 4, 9, 4);
                g.DrawLine(5, 5, 5, 8);
                g.FillRect(8, 6, 1, 1);
                g.DrawLine(8, 10, 11, 10);
                g.DrawLine(11, 6, 11, 9);
                Graphics m(&icon.mask);
                m.ForeColor = rgb(0xFFFFFF);
                m.FillRect(0, 0, 15, 14);
                // The order counts from here on, as later shapes overwrite earlier ones. This
                // block covers columns 8 to 11 and rows 6 to 10; the black 4 x 4 square from (7,
                // 6) then takes most of it, leaving column 11 and row 10 at the softer grey, where
                // the light lines run. The last calls restore or clear single pixels inside the
                // square.
                m.ForeColor = rgb(0x333333);
                m.FillRect(8, 6, 4, 5);
                m.DrawLine(5, 4, 9, 4);
                m.DrawLine(5, 5, 5, 8);
                m.ForeColor = rgb(0x000000);
                m.DrawLine(4, 3, 9, 3);
                m.DrawLine(4, 4, 4, 8);
                m.FillRect(7, 6, 4, 4);
                setPixel(m, 8, 6, rgb(0x333333));
                m.ForeColor = rgb(0xFFFFFF);
                m.DrawLine(7, 7, 7, 8);
                setPixel(m, 9, 6, rgb(0xFFFFFF));
            }
            OptionsBuffer = Picture(icon.composed());
        }
    }
    // This test comes before the state test, so a disabled section shows the grey launcher even if
    // OptionsState still says hovered or pressed.
    if (!Enabled)
        return RibbonModule::ToGray(OptionsBuffer);
    if (OptionsState == 0)
        return OptionsBuffer;

    // Style 3 has its own button face, 16 pixels wide instead of 15. State 1 is the hovered face;
    // any other state that gets here is drawn as pressed.
    if (Style == 3) {
        MaskedLayer p(16, 14);
        {
            Graphics g(&p.pixels);
            if (OptionsState == 1)
                RibbonModule::gradient(g, 1, 12, rgb(0xF9F9F9), rgb(0xF3F3F3), true);
            else
                RibbonModule::gradient(g, 1, 12, rgb(0xC7C7C7), rgb(0xEFEFEF), true);
            g.ForeColor = rgb(0xD5D5D5);
            g.DrawRect(0, 0, 16, 14);
            g.DrawRoundRect(0, 0, 16, 14, 6, 6);
            // The square outline is made nearly invisible first and the rounded one fully visible
            // last, so the sides stay solid and only the corner pixels fade.
            Graphics m(&p.mask);
            m.ForeColor = rgb(0xD5D5D5);
            m.DrawRect(0, 0, 16, 14);
            m.ForeColor = RibbonModule::DarkerColor(rgb(0xD5D5D5), 106);
            m.DrawRoundRect(0, 0, 16, 14, 4, 4);
            m.ForeColor = rgb(0x000000);
            m.DrawRoundRect(0, 0, 16, 14, 6, 6);
            g.DrawPicture(OptionsBuffer.image(), 0, 0);
        }
        return Picture(p.composed());
    }

    const bool hovered = OptionsState == 1;
    const QColor frameOuter = hovered ? rgb(0xDBCE99) : rgb(0x9A8F63);
    const QColor frameInnerMask = hovered ? rgb(0x222222) : rgb(0x444444);
    // q is just the frame: its mask hides the inside, so that the gradients of p show through once
    // q is drawn over them. The white inner line is slightly transparent, more so when pressed.
    MaskedLayer q(15, 14);
    {
        Graphics g(&q.pixels);
        g.ForeColor = frameOuter;
        g.DrawRect(0, 0, 15, 14);
        g.ForeColor = rgb(0xFFFFFF);
        g.DrawRect(1, 1, 13, 12);
        setPixel(g, 13, 12, frameOuter);
        setPixel(g, 12, 11, rgb(0xFFFFFF));
        Graphics m(&q.mask);
        m.ForeColor = rgb(0xFFFFFF);
        m.FillRect(2, 2, 11, 10);
        m.ForeColor = frameInnerMask;
        m.DrawRect(1, 1, 13, 12);
        setPixel(m, 13, 12, rgb(0x999999));
        setPixel(m, 12, 11, rgb(0x999999));
    }
    MaskedLayer p(15, 14);
    {
        // The drawing order is background, frame, symbol. The two gradients of six rows each meet
        // in the middle, which gives the face its glossy break.
        Graphics g(&p.pixels);
        if (hovered) {
            RibbonModule::gradient(g, 1, 6, rgb(0xFFFEE2), rgb(0xFFEFA7), true);
            RibbonModule::gradient(g, 7, 6, rgb(0xFFD975), rgb(0xFFE59F), true);
        } else {
            RibbonModule::gradient(g, 1, 6, rgb(0xFFFEE2), rgb(0xEAC68D), true);
            RibbonModule::gradient(g, 7, 6, rgb(0xFFA738), rgb(0xFFD150), true);
        }
        Graphics m(&p.mask);
        setPixel(m, 14, 13, rgb(0xFFFFFF));
        g.DrawPicture(q.composed(), 0, 0);
        g.DrawPicture(OptionsBuffer.image(), 0, 0);
    }
    return Picture(p.composed());
}

int RibbonSection::Draw(Graphics& g, int x, int y, int controlLeft, int controlTop, int fadeStep)
{
    // The position is remembered for code that needs to know where the section was last drawn.
    X = x;
    Y = y;
    // The fixed DefaultWidth holds only in the large mode, and only if it isn't 0. With
    // DefaultWidth 120 and TempWidth 80, mode 0 draws 120 pixels wide and mode 1 draws 80.
    const int W = TempMode > 0 || DefaultWidth == 0 ? TempWidth : DefaultWidth;
    // ButtonWidths must have exactly one entry per button before drawing, because drawExpanded
    // assigns to it by index. Buttons may have been added or removed since the last drawing.
    while (ButtonWidths.size() < Buttons.size())
        ButtonWidths.append(0);
    while (ButtonWidths.size() > Buttons.size())
        ButtonWidths.removeLast();
    // Only mode 2 is the collapsed form; the pop-up, mode 3, is drawn expanded like modes 0 and 1.
    // The collapsed drawings leave RealWidth and the button widths as they were.
    if (TempMode == 2) {
        if (Style == 2)
            drawCollapsedStyle2(g, x, y, W);
        else
            drawCollapsed(g, x, y, W);
        return W;
    }
    drawExpanded(g, x, y, W, controlLeft, controlTop, fadeStep);
    return W;
}

// Falls back from the section's own icon to the first button's small one. With neither, the result
// is a null picture, which both callers test for before drawing.
Picture RibbonSection::collapsedIcon()
{
    if (!Icon.isNull())
        return Icon;
    if (!Buttons.isEmpty())
        return Buttons.first()->SmallIcon();
    return Picture();
}

void RibbonSection::drawCollapsedStyle2(Graphics& g, int x, int y, int W)
{
    const int S = myMetrics.IconBoxSize;
    MaskedLayer box(S, S);
    {
        Graphics bg(&box.pixels);
        bg.ForeColor = myColors.IconBoxBorderColor;
        bg.FillRoundRect(0, 0, S, S, 4, 4);
        Graphics bm(&box.mask);
        // The mask starts fully hidden and only outlines are opened in it, so the filled shape
        // above shows as a thin rounded border and the ribbon stays visible inside it. The black
        // outline comes after its lighter neighbours so that they can't weaken it.
        bm.ForeColor = rgb(0xFFFFFF);
        bm.FillRect(0, 0, S, S);
        bm.ForeColor = rgb(0x909090);
        bm.DrawRoundRect(0, 0, S, S, 4, 4);
        bm.ForeColor = rgb(0xAEAEAE);
        bm.DrawRoundRect(0, 0, S, S, 8, 8);
        bm.ForeColor = rgb(0x000000);
        bm.DrawRoundRect(0, 0, S, S, 6, 6);
        bm.ForeColor = rgb(0x272727);
        bm.DrawLine(0, 2, 2, 0);
        bm.DrawLine(0, S - 3, 2, S - 1);
        bm.DrawLine(S - 3, 0, S - 1, 2);
        bm.DrawLine(S - 3, S - 1, S - 1, S - 3);
    }
    // Rounding up puts an odd spare pixel on the left: a 51 pixel section with a 32 pixel box
    // starts the box at 10, not 9.
    const int bx = x + int(std::ceil((TempWidth - S) / 2.0));
    g.DrawPicture(box.composed(), bx, y + 1);
    const Picture icon = collapsedIcon();
    if (!icon.isNull())
        g.DrawPicture(icon.image(), bx + 8, y + 8);

    g.ForeColor = myColors.CollapsedTextColor;
    const QImage arrow =
        Enabled ? DisclosureBuffer().image() : RibbonModule::ToGray(DisclosureBuffer()).image();
    // Two lines exactly where the measurement split the caption, as in the other styles: a
    // one-word caption wider than a fixed width stays whole on one line, cut to the width.
    const int grow = myMetrics.LineGrowth;
    // The first line moves down by twice the font's growth and the second by three times, so their
    // distance grows by exactly one growth. With a growth of 4 they stand at 55 and 74, 19 apart
    // instead of 15.
    const int first = y + 47 + 2 * grow;
    const int second = y + 62 + 3 * grow;
    // CaptionCut is the index of the character at the split, which is dropped: "Page Setup" with a
    // cut of 4 gives "Page" and "Setup". A value below 1 means a single line.
    if (CaptionCut >= 1) {
        const QString line1 = Caption.left(CaptionCut);
        const QString line2 = Caption.mid(CaptionCut + 1);
        g.DrawString(line1, x + int(W - g.StringWidth(line1)) / 2, first);
        const double width2 = g.StringWidth(line2);
        // The second line, a gap of 4 and the arrow's 5 pixels are centred as one unit. With W 60
        // and a text 31 wide, the text starts at 10 and the arrow at 45, leaving 10 free on the
        // right.
        const int x2 = x + int(W - width2 - 4 - 5) / 2;
        g.DrawString(line2, x2, second);
        g.DrawPicture(arrow, int(x2 + width2 + 4), second - 8 - grow / 2);
    } else {
        g.DrawString(cut(g, Caption, W - 2), x + int(W - g.StringWidth(Caption)) / 2, first);
        g.DrawPicture(arrow, x + (W - 5) / 2, y + 54 + 3 * grow);
    }
}

void RibbonSection::drawCollapsed(Graphics& g, int x, int y, int W)
{
    if (W <= 0)
        return;
    const int S = myMetrics.IconBoxSize;
    const int grow = myMetrics.LineGrowth;
    const int H = Height();
    MaskedLayer p(W, H);
    {
        Graphics pg(&p.pixels);
        RibbonModule::gradient(pg, 1, 32, myColors.CollapsedTopColor1, myColors.CollapsedTopColor2, true);
        RibbonModule::gradient(pg, 34, 51, myColors.CollapsedBottomColor1, myColors.CollapsedBottomColor2,
                               true);
        pg.ForeColor = myColors.CollapsedBorderColor;
        pg.DrawRect(0, 0, W, H);
        pg.DrawRoundRect(0, 0, W, H, 6, 6);

        // The glow is a strip of eight rows just above the bottom border. Its centre lies at row
        // 19, below the strip, so only the upper part of the round shade is seen. It is rebuilt at
        // each such drawing.
        if ((MouseOver() || MouseDown()) && Style != 5 && Style != 6 && W > 2) {
            const int glowWidth = W - 2;
            Highlight = Picture(glowPicture(glowWidth, 8, glowWidth / 2, 19, 6, 15.2, rgb(0x000000)));
            pg.DrawPicture(Highlight.image(), 1, H - 9);
        }

        if (W > 2) {
            MaskedLayer frame(W - 2, H - 2);
            Graphics fm(&frame.mask);
            fm.ForeColor = rgb(0xFFFFFF);
            fm.FillRect(2, 2, W - 6, H - 6);
            fm.ForeColor = rgb(0x2A2A2A);
            fm.DrawRect(0, 0, W - 2, H - 2);
            fm.ForeColor = rgb(0x787878);
            fm.DrawRect(1, 1, W - 4, H - 4);
            fm.ForeColor = rgb(0x4E4E4E);
            fm.DrawRoundRect(0, 0, W - 2, H - 2, 4, 4);
            fm.ForeColor = rgb(0xB2B2B2);
            fm.DrawRoundRect(1, 1, W - 4, H - 4, 4, 4);
            // This painter has no block of its own to end it, so it is ended by hand before
            // composed() reads the mask.
            fm.painter().end();
            pg.DrawPicture(frame.composed(), 1, 1);
        }

        if (S > 0) {
            MaskedLayer box(S, S);
            {
                Graphics bg(&box.pixels);
                RibbonModule::gradient(bg, 1, 28, myColors.IconBoxTopColor, myColors.IconBoxBottomColor,
                                       true);
                bg.ForeColor = myColors.IconBoxBorderColor;
                bg.DrawRect(0, 0, S, S);
                bg.ForeColor = myColors.IconBoxRoundBorderColor;
                bg.DrawRoundRect(0, 0, S, S, 6, 6);
                const Picture icon = collapsedIcon();
                if (!icon.isNull())
                    bg.DrawPicture(icon.image(), 7, 4);
            }
            pg.DrawPicture(box.composed(), (W - S) / 2, 5);
        }

        // The four corner pixels become mostly transparent, which softens the corners against
        // whatever lies behind the section.
        Graphics pm(&p.mask);
        for (const QPoint corner : {QPoint(0, 0), QPoint(W - 1, 0), QPoint(0, H - 1), QPoint(W - 1, H - 1)})
            setPixel(pm, corner.x(), corner.y(), rgb(0xD5D5D5));
    }
    g.DrawPicture(p.composed(), x, y);

    // The caption and its arrow go straight onto the target, so that on a screen of higher
    // density the text is drawn at the screen's pixels like every other caption.
    const QColor foreColor = g.ForeColor;
    // The caller's colour and font settings are saved here and put back at the end, since the same
    // Graphics goes on to draw other things.
    const QString textFont = g.TextFont;
    const double textSize = g.TextSize;
    const bool bold = g.Bold;
    const bool italic = g.Italic;
    const bool underline = g.Underline;
    g.ForeColor = Enabled ? myColors.CollapsedTextColor : rgb(0x8D8D8D);
    g.TextFont = QStringLiteral("System");
    g.TextSize = 0;
    g.Bold = false;
    g.Italic = false;
    g.Underline = false;
    const QImage arrow =
        Enabled ? DisclosureBuffer().image() : RibbonModule::ToGray(DisclosureBuffer()).image();
    // The arrow promises something to open, so a section without buttons gets none.
    const bool hasButtons = !Buttons.isEmpty();
    // The caption's lines one font line apart, as on a large button.
    const int first = y + 49 + 2 * grow;
    const int second = y + 62 + 3 * grow;
    if (CaptionCut < 1) {
        g.DrawString(cut(g, Caption, W - 2), x + int(W - g.StringWidth(Caption)) / 2, first);
        if (hasButtons)
            g.DrawPicture(arrow, x + (W - 5) / 2, y + 58 + 3 * grow);
    } else {
        const QString line1 = Caption.left(CaptionCut);
        const QString line2 = Caption.mid(CaptionCut + 1);
        g.DrawString(line1, x + int(W - g.StringWidth(line1)) / 2, first);
        const double width2 = g.StringWidth(line2);
        // Unlike in drawCollapsedStyle2, x2 is relative to the section's left edge here, so x is
        // added at each use.
        const int x2 = int(W - width2 - 4 - 5) / 2;
        g.DrawString(line2, x + x2, second);
        if (hasButtons)
            g.DrawPicture(arrow, x + int(x2 + width2 + 4), second - 4 - grow / 2);
    }
    g.ForeColor = foreColor;
    g.TextFont = textFont;
    g.TextSize = textSize;
    g.Bold = bold;
    g.Italic = italic;
    g.Underline = underline;
}

void RibbonSection::drawExpanded(Graphics& g, int x, int y, int W, int controlLeft, int controlTop,
                                 int fadeStep)
{
    const int grow = myMetrics.LineGrowth;
    if (Style == 1 && W > 1) {
        // The style 1 panel reaches to four pixels above the surface's bottom rather than using
        // Height(). The checks on W and H1 keep both layers at least one pixel in size.
        const int H1 = RibbonModule::surfaceHeight(g) - y - 4;
        const int H2 = H1 - 1;
        if (H1 > 1) {
            // p2 is the dark outline, one pixel smaller each way than p1, whose white outline is
            // shifted by one. Laid over p1 at its top left, it leaves the white edge showing on
            // the right and bottom.
            MaskedLayer p2(W - 1, H2);
            {
                Graphics pg(&p2.pixels);
                RibbonModule::gradient(pg, 0, H1 - 2, rgb(0xC5D2DF), rgb(0x9EBFDB), true);
                pg.ForeColor = rgb(0xFFFFFF);
                pg.DrawLine(1, H2 - 16, 1, H2 - 3);
                Graphics pm(&p2.mask);
                // Everything but the outline and a short line at the left is hidden, so the
                // gradient only tints the outline.
                pm.ForeColor = rgb(0xFFFFFF);
                pm.FillRect(0, 0, W - 1, H2);
                pm.ForeColor = rgb(0x000000);
                pm.DrawRoundRect(0, 0, W - 1, H2, 4, 4);
                pm.DrawRoundRect(0, 0, W - 1, H2, 6, 6);
                pm.ForeColor = rgb(0x888888);
                pm.DrawLine(1, H2 - 16, 1, H2 - 3);
            }
            MaskedLayer p1(W, H1);
            {
                Graphics pg(&p1.pixels);
                pg.ForeColor = rgb(0xFFFFFF);
                pg.DrawRoundRect(1, 1, W - 1, H1 - 1, 4, 4);
                pg.DrawRoundRect(1, 1, W - 1, H1 - 1, 6, 6);
                pg.ForeColor = rgb(0xC2D8F1);
                pg.FillRect(1, myMetrics.CaptionTop, W - 3, 15 + grow);
                pg.DrawPicture(p2.composed(), 0, 0);
                Graphics pm(&p1.mask);
                pm.ForeColor = rgb(0xFFFFFF);
                // The panel's inside stays transparent; only the caption strip and the outlines
                // are opened.
                pm.FillRect(0, 0, W, H1);
                pm.ForeColor = rgb(0x000000);
                pm.FillRect(1, myMetrics.CaptionTop, W - 3, 15 + grow);
                pm.ForeColor = rgb(0xBBBBBB);
                pm.DrawRoundRect(0, 0, W - 1, H1 - 1, 4, 4);
                pm.DrawRoundRect(1, 1, W - 1, H1 - 1, 4, 4);
                pm.ForeColor = rgb(0x888888);
                pm.DrawRoundRect(1, 1, W - 1, H1 - 1, 6, 6);
                pm.ForeColor = rgb(0x000000);
                pm.DrawRoundRect(0, 0, W - 1, H1 - 1, 6, 6);
            }
            g.DrawPicture(p1.composed(), x, y);
        }
    }

    // K places the caption and the halo from the section's top. Style 4 has its caption at the
    // top, the others in the strip at the bottom.
    const int K = (Style == 1   ? myMetrics.CaptionTop + 12
                   : Style == 4 ? 11
                                : myMetrics.CaptionTop + 13) +
                  grow;

    if (MouseOver() && Style != 3 && Style != 4 && W > 0) {
        if (fadeStep > 0) {
            // Step 1 gives 204, a faint halo, and step 5 gives 0, the same black as the
            // full-strength halo below. The picture left by step 5 can therefore be reused when
            // fadeStep returns to 0. The clamp covers steps beyond 5.
            const int level = std::clamp(255 - 51 * fadeStep, 0, 255);
            Highlight = Picture(glowPicture(W, 50, W / 2.0, 70, 10, 50, QColor(level, level, level)));
        } else if (Highlight.isNull()) {
            Highlight = Picture(glowPicture(W, 50, W / 2.0, 70, 10, 50, rgb(0x000000)));
        }
        g.DrawPicture(Highlight.image(), x, y + K - 47);
    }

    // The extra pixel in K is taken off again, so for the same CaptionTop style 1 and the other
    // bottom captions share one row; only the halo differs by a pixel.
    const int B = Style == 1 ? y + K : y + K - 1;
    g.ForeColor = myColors.TextColor;
    g.TextFont = QStringLiteral("System");
    g.TextSize = Style == 4 ? 9 : 0;
    g.Bold = false;
    g.Italic = false;
    g.Underline = false;
    const double captionWidth = g.StringWidth(Caption);
    // The caption is centred on the whole width, and the lower limit of 0 keeps a caption that is
    // too wide from starting left of the section. Twenty pixels are kept free for the launcher
    // when cutting.
    g.DrawString(cut(g, Caption, hasOptions ? W - 20 : W), x + std::max(0, int(W - captionWidth) / 2), B);

    if (Style == 4 && W > 0) {
        // A line below the caption, darkest in the middle. The halves are rounded down and up so
        // that they cover an odd width: 101 is 50 and 51.
        RibbonModule::gradient2(g, x, B + 2, W / 2, 0, rgb(0xE8E8E8), rgb(0xC0C0C0), false);
        RibbonModule::gradient2(g, x + W / 2, B + 2, int(std::ceil(W / 2.0)), 0, rgb(0xC0C0C0), rgb(0xE8E8E8),
                                false);
        // Style 4 has no hover halo, so Highlight is free to cache this faint dark oval, which is
        // drawn whether or not the mouse is over the section.
        if (Highlight.isNull()) {
            Picture mask(W, 11);
            RibbonModule::OvalShade(mask, W / 2.0, 11, W / 2, 11, rgb(0xEBEBEB), rgb(0xFFFFFF));
            MaskedLayer shade(W, 11);
            shade.pixels.fill(Qt::black);
            shade.mask = mask.image().convertToFormat(QImage::Format_RGB32);
            Highlight = Picture(shade.composed());
        }
        g.DrawPicture(Highlight.image(), x, y + 1);
    }

    if (hasOptions && Style != 4) {
        const Picture launcher = DrawOptions();
        // Half the font's growth below the caption strip's top, where the clicks find it.
        const int lift = grow - grow / 2;
        // B already contains the whole growth, so taking off the lift leaves half of it: a growth
        // of 5 gives a lift of 3 and a net shift of 2.
        if (Style == 2)
            g.DrawPicture(launcher.image(), x + W - 16, B - 10 - lift);
        else
            g.DrawPicture(launcher.image(), x + W - 18, B - 12 - lift);
    }

    const int left = x + 4;
    const int top = y + myMetrics.ButtonTop;
    // The width callback both draws the button and reports its width, from which the walk places
    // the next column. Nothing needs preparing and the walk must reach the last button, so the
    // other two callbacks are empty.
    walkColumns(
        int(Buttons.size()), nullptr, [&](int i) { return isSmallButton(i); },
        [&](int i, const Place& place) {
            const int w =
                Buttons.at(i)->Draw(g, left + place.left, top + place.row, controlLeft, controlTop, Enabled);
            ButtonWidths[i] = w;
            return w;
        },
        nullptr);
    // Invisible buttons are drawn too: they draw nothing and take no width.
    for (int i = 0; i < Buttons.size(); ++i)
        if (!Buttons.at(i)->Visible)
            ButtonWidths[i] = Buttons.at(i)->Draw(g, left, top, controlLeft, controlTop, Enabled);
    // This is the section's width as drawn, not the total of the columns, which is ignored here.
    RealWidth = W;
}
