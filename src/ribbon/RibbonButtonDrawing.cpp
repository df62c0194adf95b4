// Drawing of a ribbon button: its separator, the background of a highlighted button built as
// a masked picture, its icons, caption and menu arrow.
#include "ribbon/RibbonButton.h"

#include "platform/Graphics.h"
#include "ribbon/ColorArithmetic.h"
#include "ribbon/Gradients.h"
#include "ribbon/MaskedLayer.h"
#include "ribbon/RibbonEmbeddedControl.h"
#include "ribbon/ShadedShapes.h"

#include <QFontMetricsF>
#include <QPaintDevice>

using RibbonModule::rgb;
using RibbonModule::setPixel;

// Builds the arrow on first use and keeps it until Init or SetColor clears it. Other code that
// changes ArrowColor must clear the cache too, or the old colour stays.
const Picture& RibbonButton::DisclosureBuffer()
{
    if (mDisclosureBuffer.isNull()) {
        mDisclosureBuffer = Picture(MaskedLayer::disclosureArrow(myColors.ArrowColor));
    }
    return mDisclosureBuffer;
}

// Paints in layers from back to front: highlighted face, icon and caption, then the embedded
// control. It relies on the TempMode, RealWidth and CaptionCut left by the last Simulate, and
// records X and Y for Popup, GetXY and placeEmbeddedControl.
int RibbonButton::Draw(Graphics& g, int x, int y, int offsetX, int offsetY, bool sectionEnabled)
{
    if (!Visible)
        return 0;
    // A fixed width counts in the large mode and for separators; other modes use the measured one.
    // With DefaultWidth 60 and RealWidth 77, the result is 60 in mode 0 and 77 in mode 1.
    const int w = DefaultWidth == 0 || (TempMode > 0 && !Separator) ? RealWidth : DefaultWidth;
    X = x;
    Y = y;
    if (Separator) {
        drawSeparator(g, x, y);
        return w;
    }

    const bool enabled = Enabled && sectionEnabled;
    // The pressed look wins over hovering, so a selected button keeps it under the mouse. Blink
    // borrows the same look, which is how RibbonBlinker lights a button.
    const bool pressedLook = Selected || State == 2 || Blink;
    const bool hoverLook = State == 1 && !pressedLook;
    if (enabled && !WhiteSpace && !Checkbox && !RadioButton && (pressedLook || hoverLook))
        drawBackground(g, x, y, w);

    // Both content methods take their text colour from g.ForeColor, so it has to be set before
    // they are called.
    g.ForeColor = enabled ? myColors.TextColor : myColors.DisabledTextColor;
    g.TextFont = QStringLiteral("System");
    g.TextSize = 0;
    g.Bold = false;
    g.Italic = false;
    g.Underline = false;

    if (Horizontal() || TempMode == 1)
        drawOneRowContent(g, x, y, enabled);
    else
        drawLargeContent(g, x, y, w, enabled);
    if (EmbeddedControl)
        placeEmbeddedControl(g, y, w, offsetX, offsetY);
    return w;
}

// Shows, moves or hides the window's own control according to TempMode. A container is shown live
// in the large mode and hidden in the others; a plain control is also painted into the picture,
// and appears in the pop-up as a picture alone.
void RibbonButton::placeEmbeddedControl(Graphics& g, int y, int w, int offsetX, int offsetY)
{
    RibbonEmbeddedControl& e = *EmbeddedControl;
    QWidget* c = e.item();
    if (!c)
        return;
    // Centred on the button; with a top of -1 also in the 32-pixel icon band, 3 pixels down.
    const int lx = offsetX + X + (w - c->width()) / 2;
    // A control 20 pixels high lands 6 + 3 = 9 pixels below the button's top; one higher than 38
    // would start above it.
    const int ty = offsetY + y + (32 - c->height()) / 2 + 3;
    const auto place = [&] {
        // The control is moved only when its place differs, so a plain redraw does not move it
        // again.
        if (c->x() != lx)
            c->move(lx, c->y());
        if (e.Top == -1 && c->y() != ty)
            c->move(c->x(), ty);
    };
    if (e.isContainer) {
        if (TempMode == 0) {
            if (!e.Visible())
                e.setVisible(true);
            place();
        } else {
            e.setVisible(false);
        }
        return;
    }
    if (TempMode == 0) {
        if (c->isHidden())
            c->setVisible(true);
        // Placing comes before painting, because the paint position is read back from the control.
        // Subtracting the offsets turns its window position into one on the surface.
        place();
        // Painted into the ribbon's picture too, so the ribbon's own painting does not hide it.
        if (!c->isHidden())
            RibbonModule::renderControl(*c, &g.painter(), QPoint(c->x() - offsetX, c->y() - offsetY));
    } else if (TempMode == 3) {
        // The pop-up shows a picture of the control, which cannot be used there.
        if (c->isHidden())
            c->setVisible(true);
        // The control stays shown so that it can be rendered, but is parked outside the visible
        // area. The pop-up has its own surface, so the window offsets are left out of the position
        // below.
        c->move(-1000, -1000);
        RibbonModule::renderControl(*c, &g.painter(),
                                    QPoint(X + (w - c->width()) / 2, y + (32 - c->height()) / 2 + 3));
    } else {
        e.setVisible(false);
    }
}

// Builds the two-pixel line as a layer, with the mask deciding which pixels show, and then puts it
// on the surface. The button's 8 pixels of width are taken whether or not the style shows a line.
void RibbonButton::drawSeparator(Graphics& g, int x, int y)
{
    // As tall as the large buttons' rows less 10, however the font made them grow.
    const int H = 56 + 3 * myMetrics.LineGrowth;
    MaskedLayer p(2, H);
    {
        Graphics pg(&p.pixels);
        Graphics mg(&p.mask);
        if (Style == 3) {
            mg.ForeColor = rgb(0xFFFFFF);
            mg.FillRect(0, 0, 2, H);
            // The mask hides everything first, and then every second row is opened: at H = 56,
            // rows 0, 2 and so on up to 54 show, which gives a dotted line.
            for (int r = 0; r <= H - 2; r += 2) {
                setPixel(pg, 0, r, myColors.SeparatorColor1);
                setPixel(pg, 1, r, myColors.SeparatorColor2);
                setPixel(mg, 0, r, rgb(0x000000));
                setPixel(mg, 1, r, rgb(0x000000));
            }
        } else if (Style == 4) {
            // With the whole mask white, style 4 shows a gap instead of a line.
            mg.ForeColor = rgb(0xFFFFFF);
            mg.FillRect(0, 0, 2, H);
        } else if (Style == 5) {
            RibbonModule::gradient(pg, 0, H, myColors.SeparatorColor1, myColors.SeparatorColor2, true);
            // Hiding the right column leaves a line one pixel wide from the gradient painted over
            // both.
            mg.ForeColor = rgb(0xFFFFFF);
            mg.DrawLine(1, 0, 1, H - 1);
        } else {
            const int h = g.painter().device() ? g.surfaceSize().height() : H;
            pg.ForeColor = myColors.SeparatorColor1;
            pg.DrawLine(0, 0, 0, h);
            pg.ForeColor = myColors.SeparatorColor2;
            pg.DrawLine(1, 0, 1, h);
        }
    }
    // The line sits in the middle of the 8-pixel width, with 3 pixels on each side. Next to a
    // button 66 pixels high, it also leaves 5 above and 5 below.
    g.DrawPicture(p.composed(), x + 3, y + 5);
}

// Composes the highlighted face off screen: fill and frame go into the pixels of b, while
// see-through areas and corners go into its mask, where black is opaque. The order matters, since
// later strokes overwrite earlier ones. Draw calls this only for an enabled button with a pressed
// or hover look, so whatever is not pressed here is hovering.
void RibbonButton::drawBackground(Graphics& g, int x, int y, int w)
{
    const bool oneRow = Horizontal() || TempMode == 1;
    const bool pressedLook = Selected || State == 2 || Blink;
    // Style 4 highlights a face around the icon, not the whole button. The same three widths
    // appear in Simulate and drawLargeContent and have to stay equal.
    const int faceWidth = HasMenu ? (DoubleButton ? 46 : 45) : 36;
    const int W = oneRow ? w : (Style == 4 ? faceWidth : w);
    const int H = oneRow ? myMetrics.SmallHeight : myMetrics.LargeHeight;
    // A layer without pixels cannot be painted on, so an unmeasured button of width 0 ends here.
    if (W <= 0 || H <= 0)
        return;
    // Styles 0 to 2 and unknown ones share these steps, the same group that takes its colours from
    // the first two table columns.
    const bool gradientStyle = Style < 3 || Style > 6;
    const bool flatStyle = Style == 5 || Style == 6;
    const bool large = !oneRow;
    const Colors& c = myColors;

    MaskedLayer b(W, H);
    Graphics bg(&b.pixels);
    Graphics bm(&b.mask);

    // The soft white arc rising from the bottom edge of a large button.
    const bool glowable = large && !Horizontal() && (TempMode == 0 || TempMode == 3) && Style != 2 && W > 2;
    const auto drawGlow = [&] {
        Picture glowMask(W - 2, 8);
        // The glow layer keeps its white pixels, so the shape comes from this mask alone. It must
        // have the layer's size, W - 2 by 8.
        RibbonModule::RoundShade(glowMask, double((W - 2) / 2), 19, 6, 15.2, rgb(0x000000), rgb(0xFFFFFF));
        MaskedLayer glow(W - 2, 8);
        glow.mask = glowMask.image().convertToFormat(QImage::Format_RGB32);
        // The 8 rows end just above the bottom frame line: at H = 66 they cover rows 57 to 64 and
        // leave row 65 free.
        bg.DrawPicture(glow.composed(), 1, H - 9);
    };

    if (pressedLook) {
        // C2: background.
        if (Style == 3 || Style == 4) {
            RibbonModule::gradient(bg, 1, H - 2, c.PressedTopColor1, c.PressedTopColor2, true);
        } else if (flatStyle) {
            bg.ForeColor = c.PressedTopColor1;
            bg.FillRect(0, 0, W, H);
        } else if (oneRow) {
            RibbonModule::gradient(bg, 1, 7, c.PressedTopColor1, c.PressedTopColor2, true);
            RibbonModule::gradient(bg, 9, 12, c.PressedBottomColor1, c.PressedBottomColor2, true);
        } else {
            RibbonModule::gradient(bg, 1, 24, c.PressedTopColor1, c.PressedTopColor2, true);
            RibbonModule::gradient(bg, 26, 39, c.PressedBottomColor1, c.PressedBottomColor2, true);
        }
        // C3: frame.
        if (Style == 3) {
            // The square outline colours the edges and the rounded one adds the arcs inside the
            // corners; the outer corner pixels are faded later through the mask.
            bg.ForeColor = c.HoverBorderColor;
            bg.DrawRect(0, 0, W, H);
            bg.DrawRoundRect(0, 0, W, H, 6, 6);
        } else if (Style == 4) {
            // The frame is a layer of its own, so its gradient can be painted over the full area
            // and then masked down to the border.
            MaskedLayer f(W, H);
            {
                Graphics fg(&f.pixels);
                RibbonModule::gradient(fg, 0, H, c.PressedBorderColor1, c.PressedBorderColor2, true);
                fg.ForeColor = rgb(0x000000);
                fg.DrawRect(1, 2, W - 2, H - 4);
                Graphics fm(&f.mask);
                fm.ForeColor = rgb(0xECECEC);
                fm.DrawRect(1, 2, W - 2, H - 4);
                // This fill reopens the middle and wipes the horizontal parts of the faint
                // rectangle, so its black tint, about 7 percent strong, stays in columns 1 and W -
                // 2.
                fm.ForeColor = rgb(0xFFFFFF);
                fm.FillRect(2, 1, W - 4, H - 2);
            }
            bg.DrawPicture(f.composed(), 0, 0);
        } else if (Style == 5) {
            // The inside becomes about one third opaque, while the outermost ring keeps its full
            // colour and so serves as the frame.
            bm.ForeColor = rgb(0xAAAAAA);
            bm.FillRect(1, 1, W - 2, H - 2);
        } else if (gradientStyle) {
            // The shadow lies one pixel inside the face, and the border lines are drawn around it
            // afterwards.
            if (W > 2)
                bg.DrawPicture(MaskedLayer::pressedShadow(W - 2), 1, 1);
            bg.ForeColor = c.PressedBorderColor1;
            bg.DrawLine(0, 0, W, 0);
            bg.DrawLine(0, 1, 0, 26);
            bg.DrawLine(1, 1, 1, 1);
            bg.DrawLine(W - 2, 1, W - 2, 1);
            bg.DrawLine(W - 1, 1, W - 1, 26);
            RibbonModule::gradient2(bg, 0, 26, 0, 40, c.PressedBorderColor1, c.PressedBorderColor2, true);
            RibbonModule::gradient2(bg, W - 1, 26, 0, 40, c.PressedBorderColor1, c.PressedBorderColor2, true);
            // The bottom line takes the colour the side columns ended in (unchanged when a
            // one-row button leaves them nothing to draw).
            bg.DrawLine(0, H - 1, W - 1, H - 1);
            // State must be above 0, so a button that is merely selected or blinking, without the
            // mouse on it, has no glow.
            if (glowable && State > 0)
                drawGlow();
        }
    } else {
        // C4: hover background.
        if (Style == 3 || Style == 4) {
            RibbonModule::gradient(bg, 1, H - 2, c.HoverTopColor1, c.HoverTopColor2, true);
        } else if (Style == 2) {
            RibbonModule::gradientExp(bg, 1, H / 2, c.HoverTopColor1, c.HoverTopColor2, true);
            RibbonModule::gradientExp(bg, H / 2, H / 2, c.HoverBottomColor1, c.HoverBottomColor2, true);
        } else if (flatStyle) {
            bg.ForeColor = c.HoverTopColor1;
            bg.FillRect(0, 0, W, H);
        } else if (oneRow) {
            RibbonModule::gradient(bg, 1, 7, c.HoverTopColor1, c.HoverTopColor2, true);
            RibbonModule::gradient(bg, 9, 12, c.HoverBottomColor1, c.HoverBottomColor2, true);
        } else {
            RibbonModule::gradient(bg, 1, 24, c.HoverTopColor1, c.HoverTopColor2, true);
            RibbonModule::gradient(bg, 26, 39, c.HoverBottomColor1, c.HoverBottomColor2, true);
        }
        // C5: hover frame.
        if (Style == 4) {
            MaskedLayer f(W, H);
            {
                Graphics fg(&f.pixels);
                RibbonModule::gradient(fg, 0, H, c.HoverBorderColor, c.HoverInnerBorderColor, true);
                fg.ForeColor = rgb(0xFFFFFF);
                fg.DrawRect(1, 2, W - 2, H - 4);
                Graphics fm(&f.mask);
                // Built like the pressed frame, but here the inner side lines are white and about
                // 44 percent opaque.
                fm.ForeColor = rgb(0x909090);
                fm.DrawRect(1, 2, W - 2, H - 4);
                fm.ForeColor = rgb(0xFFFFFF);
                fm.FillRect(2, 1, W - 4, H - 2);
            }
            bg.DrawPicture(f.composed(), 0, 0);
        } else if (Style == 3) {
            bg.ForeColor = c.HoverBorderColor;
            bg.DrawRect(0, 0, W, H);
            bg.DrawRoundRect(0, 0, W, H, 6, 6);
        } else if (gradientStyle) {
            // The square outline goes first in the inner colour; the rounded one then covers its
            // straight sides, so the inner colour remains at the corners.
            bg.ForeColor = c.HoverInnerBorderColor;
            bg.DrawRect(0, 0, W, H);
            // Divides a split button between icon and caption. In a one-row face 22 pixels high,
            // row 36 lies outside the layer and nothing shows.
            if (HasMenu && DoubleButton)
                bg.DrawLine(1, 36, W - 2, 36);
            bg.ForeColor = c.HoverBorderColor;
            bg.DrawRoundRect(0, 0, W, H, 6, 6);
        }
        // C6: inner ring, or the veil of style 5.
        if (Style < 3 && W > 2 && H > 2) {
            // The glow has to be painted before the rim, which lies over its ends.
            if (glowable)
                drawGlow();
            bg.DrawPicture(MaskedLayer::innerRim(W - 2, H - 2), 1, 1);
        } else if (Style == 5) {
            // The hover veil is thinner than the pressed one, about 13 percent opaque, again with
            // an opaque outer ring.
            bm.ForeColor = rgb(0xDDDDDD);
            bm.FillRect(1, 1, W - 2, H - 2);
        }
    }

    // C7: corners, on the mask.
    if (!flatStyle) {
        if (Style == 3) {
            // Three outlines follow from faintest to opaque, each overwriting the one before where
            // they meet. The straight edges end up black, that is opaque, and just the pixels
            // outside the rounder arcs keep the greys that soften the corners.
            bm.ForeColor = rgb(0xD5D5D5);
            bm.DrawRect(0, 0, W, H);
            bm.ForeColor = rgb(0x6B6B6B);
            bm.DrawRoundRect(0, 0, W, H, 4, 4);
            bm.ForeColor = rgb(0x000000);
            bm.DrawRoundRect(0, 0, W, H, 6, 6);
        } else if (Style == 4) {
            if (State == 1) {
                // Each corner gets a 2 x 2 block at about half strength, and then its outermost
                // pixel is made almost invisible.
                bm.ForeColor = rgb(0x797979);
                bm.FillRect(0, 0, 2, 2);
                bm.FillRect(W - 2, 0, 2, 2);
                bm.FillRect(0, H - 2, 2, 2);
                bm.FillRect(W - 2, H - 2, 2, 2);
                for (const QPoint corner :
                     {QPoint(0, 0), QPoint(W - 1, 0), QPoint(0, H - 1), QPoint(W - 1, H - 1)})
                    setPixel(bm, corner.x(), corner.y(), rgb(0xF9F9F9));
            } else if (Selected || State == 2) {
                bm.ForeColor = rgb(0xF9F9F9);
                bm.DrawRect(0, 0, W, H);
                bm.ForeColor = rgb(0x797979);
                bm.DrawRoundRect(0, 0, W, H, 4, 4);
                bm.ForeColor = rgb(0x000000);
                bm.DrawRoundRect(0, 0, W, H, 6, 6);
            }
        } else {
            // The four corner pixels drop to about 16 percent, enough to make the face look
            // rounded.
            for (const QPoint corner :
                 {QPoint(0, 0), QPoint(W - 1, 0), QPoint(0, H - 1), QPoint(W - 1, H - 1)})
                setPixel(bm, corner.x(), corner.y(), rgb(0xD5D5D5));
        }
        if (Selected || State == 2) {
            // Softens the pixels next to the corners of a pressed face. It comes after the style's
            // own corner steps, which would otherwise overwrite it.
            bm.ForeColor = rgb(0x5C5C5C);
            bm.DrawLine(1, 0, 1, 1);
            bm.DrawLine(W - 2, 0, W - 2, 1);
            // The lower strokes run diagonally past the corner pixel, so its earlier value stays.
            bm.DrawLine(0, H - 2, 1, H - 1);
            bm.DrawLine(W - 2, H - 1, W - 1, H - 2);
        }
    }

    // C8: onto the surface; style 4 centres its narrower face on the button.
    bg.painter().end();
    // Both painters must have ended before composed() reads the images; they live until the method
    // returns, so no inner scope does it here.
    bm.painter().end();
    // With a button 60 wide and a face 36 wide, the face starts 12 pixels in; a one-row face has
    // the full width, so its shift is 0.
    g.DrawPicture(b.composed(), Style == 4 ? x + (w - W) / 2 : x, y);
}

// Lays out mark or small icon, caption and arrow from left to right, with tx as the running text
// position. Its offsets must match the leads in Simulate, or captions run into the next button.
void RibbonButton::drawOneRowContent(Graphics& g, int x, int y, bool enabled)
{
    const QColor textColour = g.ForeColor;
    const int smallHeight = myMetrics.SmallHeight;
    double tx = x + 4;
    if (Checkbox || RadioButton) {
        // Centres the 14-pixel mark in the row: 4 pixels down when the row is 22 high.
        const int by = y + (smallHeight - 14) / 2;
        g.ForeColor = rgb(0x6179A0);
        if (Checkbox) {
            g.DrawRect(x + 3, by, 14, 14);
            g.ForeColor = rgb(0xFFFFFF);
            g.FillRect(x + 4, by + 1, 12, 12);
        } else {
            g.DrawOval(x + 3, by, 14, 14);
            // The white inside, inset by one pixel, covers all but a thin ring of the frame
            // colour.
            g.ForeColor = rgb(0xFFFFFF);
            g.FillOval(x + 4, by + 1, 12, 12);
        }
        if (Selected || State == 2) {
            g.ForeColor = rgb(0xFF0000);
            if (Checkbox) {
                g.DrawLine(x + 3, by, x + 16, by + 13);
                g.DrawLine(x + 3, by + 13, x + 16, by);
            } else {
                g.FillOval(x + 7, by + 4, 6, 6);
            }
        }
        // Drawing the mark changed ForeColor, so the caption's colour has to be put back.
        g.ForeColor = textColour;
        tx = x + 19;
    } else {
        const Picture small = SmallIcon();
        if (!small.isNull()) {
            const Picture shown = enabled ? small : RibbonModule::ToGray(small);
            g.DrawPicture(shown.image(), x + 3, y + (smallHeight - small.height()) / 2);
            tx = x + small.width() + 7;
        }
    }
    // The difference is cut to a whole number before it is halved: a row of 22 and a text height
    // of 15.4 give 6 and then 3. The ascent is added because DrawString takes a baseline.
    const double baseline = y + int(smallHeight - g.TextHeight()) / 2 + g.TextAscent();
    g.DrawString(Caption, tx, baseline);
    if (HasMenu) {
        const int ax = int(tx + g.StringWidth(Caption) + 4);
        const Picture& arrow = DisclosureBuffer();
        g.DrawPicture(enabled ? arrow.image() : RibbonModule::ToGray(arrow).image(), ax,
                      y + (smallHeight - 4) / 2);
    }
}

// Draws the icon band, then a caption of one or two lines as CaptionCut says, with the menu arrow
// where the layout has room for it.
void RibbonButton::drawLargeContent(Graphics& g, int x, int y, int w, bool enabled)
{
    const QColor textColour = g.ForeColor;
    const auto arrowImage = [&](bool grey) {
        const Picture& arrow = DisclosureBuffer();
        return grey ? RibbonModule::ToGray(arrow).image() : arrow.image();
    };
    if (!Icon.isNull()) {
        const QImage icon = enabled ? Icon.image() : RibbonModule::ToGray(Icon).image();
        // Centres the icon in a 32-pixel band: one 24 pixels high moves down by 4, and one 48 high
        // moves up by 8.
        const int iconY = y + myMetrics.IconTop + (32 - Icon.height()) / 2;
        if (Style == 4) {
            // Icon and arrow share the centred face. With w = 61 and a face of 45, the face starts
            // at x + 8, a 32-pixel icon covers x + 10 to x + 41, and the arrow starts at x + 44.
            const int faceWidth = HasMenu ? (DoubleButton ? 46 : 45) : 36;
            if (HasMenu)
                g.DrawPicture(arrowImage(false), x + w - (w - faceWidth) / 2 - 9, y + 16);
            g.DrawPicture(icon, x + (w - faceWidth) / 2 + 2, iconY);
        } else {
            g.DrawPicture(icon, x + (w - Icon.width()) / 2, iconY);
        }
    }

    // A caption line centred on the button, with the shadow one pixel below it in style 3.
    const auto captionLine = [&](const QString& text, int left, int baseline) {
        if (Style == 3) {
            // The shadow is drawn first so that the text lies over it, and the colour is restored
            // in between.
            g.ForeColor = myColors.TextShadowColor;
            g.DrawString(text, left, baseline + 1);
            g.ForeColor = textColour;
        }
        g.DrawString(text, left, baseline);
    };

    // The caption's lines stand at the foot of the button, one font line apart; at the font
    // the rows were drawn for, 13 pixels apart with the second 4 pixels above the bottom.
    const int grow = myMetrics.LineGrowth;
    // With a growth of 2 the baselines are 53 and 68, so the second still stands 4 pixels above
    // the bottom of a style 0 button, then 72 high.
    const int firstBaseline = y + 49 + 2 * grow;
    const int secondBaseline = y + 62 + 3 * grow;
    if (CaptionCut <= 0) {
        const int d = int(w - g.StringWidth(Caption));
        // One line never wraps: a longer caption is shortened to the button's width less 2.
        const QFontMetricsF metrics(g.currentFont(), g.painter().device());
        const QString shown = metrics.elidedText(Caption, Qt::ElideRight, w - 2);
        captionLine(shown, x + d / 2, firstBaseline);
        // A single caption line leaves the second row to the arrow. Style 4 already has its arrow
        // beside the icon.
        if (HasMenu && Style != 4)
            g.DrawPicture(arrowImage(!enabled), x + (w - 5) / 2, y + 56 + 3 * grow);
    } else {
        const QString line1 = Caption.left(CaptionCut);
        // The character at the cut is dropped: "Insert Table" cut at 6 gives "Insert" and "Table".
        const QString line2 = Caption.mid(CaptionCut + 1);
        const int d1 = int(w - g.StringWidth(line1));
        captionLine(line1, x + d1 / 2, firstBaseline);
        const double width2 = g.StringWidth(line2);
        const int d2 = int(w - width2 - (HasMenu ? 9 : 0));
        const int lx = x + d2 / 2;
        captionLine(line2, lx, secondBaseline);
        // The arrow stands beside the second line, half way up its small letters.
        if (HasMenu)
            g.DrawPicture(arrowImage(!enabled), int(lx + width2 + 4), secondBaseline - 6 - grow / 2);
    }
}
