// Drawing of the application menu: its button in the band's tab strip and the open menu in the
// pop-up window, with the top band, the two columns, the recent files and their highlight, the
// footer and the frame.
#include "ribbon/RibbonMenu.h"

#include "platform/Graphics.h"
#include "ribbon/ColorArithmetic.h"
#include "ribbon/Gradients.h"
#include "ribbon/MaskedLayer.h"
#include "ribbon/RibbonMenuOption.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPaintDevice>

#include <algorithm>
#include <cmath>

using RibbonModule::rgb;
using RibbonModule::setPixel;

// Builds the 56-pixel button in a layer of its own, hands it back through composed and paints it
// at leftOffset, over the top band when the whole menu is drawn. In the layers' masks black keeps
// a pixel, white clears it and greys lie in between, so the order of the mask drawing decides what
// shows.
void RibbonMenu::drawButton(Graphics& g, bool full, int leftOffset, QImage& composed)
{
    const int T = myMetrics.TopHeight;
    const Colors& c = myColors;
    MaskedLayer B(56, T);
    {
        Graphics bg(&B.pixels);
        if (mStyle == 3) {
            bg.ForeColor = c.TopColor1;
            bg.FillRect(0, 0, 56, T);
            bg.ForeColor = c.ButtonLineColor;
            bg.DrawLine(0, T - 1, 56, T - 1);
        } else if (mStyle == 5 || mStyle == 6) {
            bg.ForeColor = c.ButtonColor1;
            bg.FillRect(0, 0, 56, T);
        } else {
            // The second gradient takes whatever height the first leaves, so odd and even heights
            // are both filled: with T 24 the first covers 11 rows from 0 and the second 13 rows
            // from 11.
            RibbonModule::gradient(bg, 0, (T - 1) / 2, c.ButtonColor1, c.ButtonColor2, true);
            RibbonModule::gradient(bg, (T - 1) / 2, T - (T - 1) / 2, c.ButtonColor3, c.ButtonColor4, true);
        }
    }
    // The bordered face belongs to the band. Style 3 shows it while hovered, and styles 5 and 6
    // change the fill colour further down instead.
    const bool face = !full && mStyle < 5 && (mStyle != 3 || State == 1);
    // The face is one row shorter than the button, so a height of 1 would leave it without rows.
    if (face && T > 1) {
        const int w = 56;
        const int h = T - 1;
        MaskedLayer P(w, h);
        {
            Graphics pg(&P.pixels);
            pg.ForeColor = c.ButtonBorderColor;
            pg.DrawRect(0, 0, w, h);
            // At the left end of the band the outline starts one pixel outside the layer, so its
            // left corners fall away and that side stays straight. The extra row of height
            // likewise pushes the bottom edge out of the layer.
            if (leftOffset == 0)
                pg.DrawRoundRect(-1, 0, w + 1, h + 1, 6, 6);
            else
                pg.DrawRoundRect(0, 0, w, h + 1, 6, 6);
            pg.ForeColor = c.ButtonLineColor;
            pg.DrawLine(0, h - 1, w - 1, h - 1);
        }
        {
            Graphics pm(&P.mask);
            pm.ForeColor = rgb(0xFFFFFF);
            pm.FillRect(0, 0, w, h);
            RibbonModule::gradient(pm, 1, h - 3, rgb(0xB8B8B8), rgb(0xFFFFFF), true);
            pm.ForeColor = rgb(0x000000);
            pm.DrawRoundRect(0, 0, w, h + 1, 4, 4);
            pm.ForeColor = rgb(0x575757);
            pm.DrawRoundRect(-1, 0, w + 1, h + 1, 4, 4);
            pm.ForeColor = rgb(0xFFFFFF);
            // The white fill clears the inside of the face, so the button's gradient shows through
            // and the rim remains.
            if (leftOffset == 0) {
                pm.FillRect(2, 2, w - 4, h / 2 - 1);
                pm.FillRect(1, h / 2 - 1, w - 3, h / 2 + 1);
                pm.ForeColor = rgb(0x000000);
                pm.DrawRoundRect(-1, 0, w + 1, h + 1, 6, 6);
            } else {
                pm.FillRect(2, 2, w - 4, h - 2);
                pm.ForeColor = rgb(0x000000);
                pm.DrawRoundRect(0, 0, w, h + 1, 6, 6);
            }
            pm.ForeColor = rgb(0x000000);
            pm.DrawRoundRect(-1, 0, w + 1, h + 1, 6, 6);
            pm.DrawLine(0, h - 1, w - 1, h - 1);
            setPixel(pm, w - 3, 2, rgb(0xCCCCCC));
            if (leftOffset > 0)
                setPixel(pm, 2, 2, rgb(0xCCCCCC));
        }
        {
            Graphics bg(&B.pixels);
            // One row down: row 0 of the button keeps its background and is faded through the mask
            // below.
            bg.DrawPicture(P.composed(), 0, 1);
        }
        {
            // Fades the top row and rounds the top corners.
            Graphics bm(&B.mask);
            setPixel(bm, w - 1, 0, rgb(0xFFFFFF));
            if (leftOffset == 0) {
                bm.ForeColor = rgb(0xF0F0F0);
                bm.DrawRoundRect(-1, 0, w + 1, 5, 4, 4);
                bm.ForeColor = rgb(0xE5E5E5);
                bm.DrawRoundRect(-1, 0, w + 1, 5, 6, 6);
                bm.ForeColor = rgb(0xDBDBDB);
                bm.DrawLine(2, 0, w - 4, 0);
                // Makes rows 2 to 4 opaque again, because the outlines above, five rows high, also
                // left grey along their lower edge.
                bm.ForeColor = rgb(0x000000);
                bm.FillRoundRect(-1, 2, w + 1, 3, 4, 4);
            } else {
                bm.ForeColor = rgb(0xF0F0F0);
                bm.DrawRoundRect(0, 0, w, 5, 4, 4);
                setPixel(bm, 0, 0, rgb(0xFFFFFF));
                bm.ForeColor = rgb(0xE5E5E5);
                bm.DrawRoundRect(0, 0, w, 5, 6, 6);
                bm.ForeColor = rgb(0xDBDBDB);
                bm.DrawLine(3, 0, w - 4, 0);
                bm.ForeColor = rgb(0x000000);
                bm.FillRoundRect(0, 2, w, 3, 4, 4);
            }
        }
        if (State == 1 && mStyle != 3) {
            // Lighter while the mouse is over it.
            MaskedLayer light(56, T);
            light.mask.fill(rgb(0xB7B7B7));
            Graphics bg(&B.pixels);
            bg.DrawPicture(light.composed(), 0, 0);
        }
    } else if ((mStyle == 5 || mStyle == 6) && State == 1) {
        Graphics bg(&B.pixels);
        bg.ForeColor = c.ButtonColor2;
        bg.FillRect(0, 0, 56, T);
    }
    {
        // Icon and arrow come after the hover effects, which would otherwise tint them. Both are
        // centred: with T 24 a 16-pixel icon starts at row 4 and the 6-pixel arrow at row 9.
        Graphics bg(&B.pixels);
        if (!Icon.isNull())
            bg.DrawPicture(Icon.image(), 14, (T - Icon.height()) / 2);
        if (mStyle != 5 && mStyle != 6)
            bg.DrawPicture(DisclosureBuffer().image(), 33, (T - 6) / 2);
    }
    composed = B.composed();
    if (full) {
        // A painter without a device has no surface to measure, so the menu's own Width stands in.
        const int W = g.painter().device() ? g.surfaceSize().width() : Width;
        const int O = OptionsWidth();
        if (mStyle == 3) {
            g.ForeColor = c.TopColor1;
            g.FillRect(0, 0, W, T - 1);
        } else if (mStyle == 0 || mStyle == 1 || mStyle == 2) {
            RibbonModule::gradient(g, 0, T / 2, c.TopColor1, c.TopColor2, true);
            RibbonModule::gradient(g, T / 2, T - T / 2, c.TopColor3, c.TopColor4, true);
        } else if (mStyle == 5 || mStyle == 6) {
            // The flat styles colour the top band for the width of the options column, not for the
            // whole menu.
            g.ForeColor = c.ButtonColor1;
            g.FillRect(0, 0, O, T);
        }
    }
    g.DrawPicture(composed, leftOffset, 0);
}

void RibbonMenu::Draw(Graphics& g, bool full, int height, int leftOffset)
{
    mLeftOffset = leftOffset;
    // A height below 1 keeps the top height of an earlier call, so the open menu can repeat the
    // band's. While no height is known there is nothing to build a layer from, and the call ends
    // after storing the offset.
    if (height >= 1 && height != myMetrics.TopHeight)
        myMetrics.TopHeight = height;
    if (myMetrics.TopHeight <= 0)
        return;
    QImage button;
    drawButton(g, full, leftOffset, button);
    if (full)
        drawBody(g, button, leftOffset);
}

// Paints from back to front: side margins, column backgrounds, dividers and footer, frame, recent
// files, options and finally an open sub-option panel. mHeight enters the style 1 frame and the
// limit on the recent rows, so it has to be current before the menu is drawn.
void RibbonMenu::drawBody(Graphics& g, const QImage& button, int leftOffset)
{
    const Colors& c = myColors;
    const bool surface = g.painter().device() != nullptr;
    const int W = surface ? g.surfaceSize().width() : Width;
    const int H = surface ? g.surfaceSize().height() : mHeight;
    const int T = myMetrics.TopHeight;
    const int F = myMetrics.FooterHeight;
    const int S = myMetrics.SideOffset;
    const int O = OptionsWidth();
    // x0 is the column of the dark divider and x0 + 1 that of the light one; the recent column
    // starts at x0 + 2. With S 6, O 300 and W 600 it runs from 308 for 600 - 306 - 2 - 6 = 286
    // pixels, up to 594.
    const int x0 = S + O;
    const int D = H - T - F;
    const bool flat = mStyle == 5 || mStyle == 6;

    if (mStyle != 1 && !flat) {
        g.ForeColor = c.TopLineColor;
        g.DrawLine(S, T - 1, W - S, T - 1);
    }
    // These gradients span the whole width and the column fills cover them afterwards, so they
    // stay visible in the side margins. In style 1 this one runs on into the footer, where the
    // footer's own gradient takes over: with H 300, T 24 and F 26 it covers 261 rows from 23 and
    // ends at 284, which is H - F / 2 - 3.
    if (mStyle == 1 && S > 1) {
        RibbonModule::gradient(g, T - 1, D + F / 2 - 2, c.TopColor4, c.SideColor, true);
    } else if (S > 1) {
        RibbonModule::gradient(g, T, D, c.TopColor4, c.FooterColor1, true);
        g.ForeColor = c.LineDarkColor;
        g.DrawLine(S - 1, T, S - 1, H - F);
        g.DrawLine(W - S, T, W - S, H - F);
    }
    g.ForeColor = c.OptionsBackColor;
    g.FillRect(S, T, O, D);
    if (mStyle == 3) {
        RibbonModule::gradient2(g, x0 + 2, T, W - x0 - 2 - S, D - 1, c.TopColor1, c.RecentBackColor, true);
    } else {
        g.ForeColor = c.RecentBackColor;
        g.FillRect(x0 + 2, T, W - x0 - 2 - S, D);
    }
    if (!flat) {
        g.ForeColor = c.LineDarkColor;
        g.DrawLine(x0, T, x0, H - F - 1);
        g.DrawLine(x0 + 2, T + recentRows().band, W - 2 - S, T + recentRows().band);
        if (F > 0 && mStyle != 1)
            g.DrawLine(S, H - F, W - S, H - F);
        g.ForeColor = c.LineLightColor;
        g.DrawLine(x0 + 1, T, x0 + 1, H - F - 1);
        g.DrawLine(x0 + 2, T + recentRows().band + 1, W - 2 - S, T + recentRows().band + 1);
        if (F > 0) {
            if (mStyle == 1) {
                RibbonModule::gradient(g, H - F / 2 - 3, F / 2, c.FooterColor1, c.FooterColor2, true);
            } else if (mStyle == 3) {
                g.ForeColor = rgb(0x515151);
                g.DrawLine(S, H - F, W - S, H - F);
                g.ForeColor = rgb(0xDFDFDF);
                g.DrawLine(S, H - F + 1, W - S, H - F + 1);
                RibbonModule::gradient(g, H - F + 2, F - 3, c.FooterColor1, c.FooterColor2, true);
            } else {
                RibbonModule::gradient(g, H - F + 1, F - 1, c.FooterColor1, c.FooterColor2, true);
            }
        }
    }
    if (mStyle == 1) {
        // The white frame lies two pixels outside the columns and the coloured one a single pixel
        // outside. The white one can cross the button's lower rows, so the button is painted again
        // between the two.
        const int M = mHeight;
        g.ForeColor = rgb(0xFFFFFF);
        g.DrawRect(S - 2, T - 2, W - 2 * S + 4, M - T - F + 4);
        g.DrawRoundRect(1, 1, W - 2, H - 2, 6, 6);
        g.DrawPicture(button, leftOffset, 0);
        g.ForeColor = RibbonModule::LighterColor(c.FrameColor, 50);
        g.DrawRect(0, 0, W, H);
        g.ForeColor = c.FrameColor;
        g.DrawRect(S - 1, T - 1, W - 2 * S + 2, M - T - F + 2);
        g.DrawRoundRect(0, 0, W, H, 6, 6);
    } else if (mStyle == 0) {
        g.ForeColor = c.FrameColor;
        g.DrawRoundRect(0, 0, W, H, 4, 4);
    }

    // The highlight of the hovered recent file, one row high.
    const RecentRows rows = recentRows();
    QImage highlight;
    if (RecentOver != -1) {
        const int w = W - 2 * S - O - 2;
        const int h = rows.row;
        // A column of two pixels or less has no room for the inner rim, and the highlight stays an
        // empty image.
        if (w > 2) {
            MaskedLayer L(w, h);
            {
                Graphics lg(&L.pixels);
                if (mStyle == 3) {
                    RibbonModule::gradient(lg, 1, h - 2, c.RecentOverColor1, c.RecentOverColor2, true);
                } else if (mStyle == 2) {
                    RibbonModule::gradientExp(lg, 1, h / 2, c.RecentOverColor1, c.RecentOverColor2, true);
                    RibbonModule::gradientExp(lg, h / 2, h / 2, c.RecentOverColor3, c.RecentOverColor4, true);
                } else {
                    // In a 21-pixel row the first gradient takes rows 1 to 7 and the second rows 9
                    // to 20, which leaves row 8 as a seam.
                    RibbonModule::gradient(lg, 1, h / 3, c.RecentOverColor1, c.RecentOverColor2, true);
                    RibbonModule::gradient(lg, h / 3 + 2, h - h / 3 - 2, c.RecentOverColor3,
                                           c.RecentOverColor4, true);
                }
                lg.ForeColor = c.RecentOverFrameColor;
                lg.DrawRect(0, 0, w, h);
                lg.ForeColor = c.RecentOverBorderColor;
                lg.DrawRoundRect(0, 0, w, h, 6, 6);
                // A soft white inner border.
                const int iw = w - 2;
                const int ih = h - 2;
                lg.DrawPicture(MaskedLayer::innerRim(iw, ih), 1, 1);
            }
            {
                // Clears the four corners.
                Graphics lm(&L.mask);
                lm.ForeColor = rgb(0xFFFFFF);
                // The outline lies one pixel outside the layer, so just its rounded corners cut
                // into it.
                lm.DrawRoundRect(-1, -1, w + 2, h + 2, 6, 6);
            }
            highlight = L.composed();
        }
    }

    g.TextFont = QStringLiteral("System");
    g.TextSize = 0;
    g.Italic = false;
    g.Underline = false;
    g.Bold = true;
    g.ForeColor = c.RecentTextColor;
    // Bold is set before this line because height and ascent come from the current font. In a band
    // of 21 a text 15 high with an ascent of 12 gets its baseline at 3 + 12 = 15.
    g.DrawString(RecentCaption, x0 + 10, T + (rows.band - int(g.TextHeight())) / 2 + int(g.TextAscent()));
    // Switched off before the rows are measured, so the baseline and the number width below are
    // those of the plain font. A row of 30 with a text height of 20 and an ascent of 16 gives (30
    // - 20) / 2 + 16 = 21.
    g.Bold = false;
    // At the designed rows a name's baseline lies 15 pixels below its row's top; in taller rows
    // the line stands in the row's middle.
    const int baseline =
        rows.row > 21 ? int(std::ceil((rows.row - g.TextHeight()) / 2 + g.TextAscent())) : 15;
    int y = T + rows.first() + baseline;
    // The names start after the widest number and a blank ("10 club.xml", not "10club.xml").
    const double numbers = QFontMetricsF(g.currentFont())
                               .horizontalAdvance(QString::number(RecentFiles.size()) + QLatin1Char(' '));
    // x0 + 24 is the least start; when the count and its blank measure 19.2 pixels, the names move
    // to x0 + 30.
    const int nameX = std::max(x0 + 24, x0 + 10 + int(std::ceil(numbers)));
    for (int i = 0; i < RecentFiles.size(); ++i) {
        // Taller rows are tested before they are drawn, except the first, which appears even in a
        // menu too low for it.
        const int top = T + rows.first() + i * rows.row;
        // A row the footer would cut is left out.
        if (rows.row > 21 && i > 0 && top + rows.row > H - F)
            break;
        if (i == RecentOver)
            g.DrawPicture(highlight, x0 + 2, top);
        g.ForeColor = c.RecentTextColor;
        g.Underline = i < 9;
        g.DrawString(QString::number(i + 1), x0 + 10, y);
        g.Underline = false;
        const QString& file = RecentFiles.at(i);
        if (ShowFullPath) {
            const QString path = QFileInfo(file).absoluteFilePath();
            // The room ends at the right margin and is held at 0 when the column is narrower than
            // the space before the names.
            const double room = std::max(0, W - nameX - 2 - S);
            g.DrawString(QFontMetricsF(g.currentFont()).elidedText(path, Qt::ElideRight, room), nameX, y);
        } else {
            g.DrawString(QFileInfo(file).fileName(), nameX, y);
        }
        // y becomes the next file's baseline. In designed rows that is T + 42 + 21 * (i + 1), the
        // value tested below: with mHeight 300, F 26 and T 24 the limit is 269, the tenth file
        // gives 276 and the list ends after it.
        y += rows.row;
        // The designed rows stop 5 pixels above the footer.
        if (mHeight - F - 5 < T + 42 + 21 * (i + 1))
            break;
    }

    // The options stack downwards from the top band by the height that Draw() returns, which is 0
    // for a hidden one.
    y = T;
    for (const auto& option : Options)
        y += option->Draw(g, S, y, O);
    // Drawn last because the panel covers the recent files. The range test also stops an index
    // left over from a longer option list.
    if (ShowSubOptions >= 0 && ShowSubOptions < Options.size())
        Options.at(ShowSubOptions)->DrawSub(g, x0 + 1, T + 1, W - x0 - 1 - S, H - T - F - 2);
}
