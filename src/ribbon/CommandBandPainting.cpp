// Painting of the command band into its off-screen picture, layer by layer as the part mask
// asks (strip, body, borders, embedded controls), the tab-strip fitting and the hide button.
#include "ribbon/CommandBand.h"

#include "platform/Graphics.h"
#include "ribbon/CaptionSplitting.h"
#include "ribbon/ColorArithmetic.h"
#include "ribbon/Gradients.h"
#include "ribbon/MaskedLayer.h"
#include "ribbon/RibbonEmbeddedControl.h"
#include "ribbon/RibbonMenu.h"
#include "ribbon/RibbonTab.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using RibbonModule::rgb;

namespace {

// A one-pixel horizontal line from x1 to x2 inclusive, drawn as a rectangle (much cheaper than
// a line on a 32-bit picture).
void hline(Graphics& g, int x1, int x2, int y, const QColor& colour)
{
    // The ends may come in either order. In style 2 a band 150 wide asks for a line from 104 to
    // 46, which is then drawn from 46 to 104.
    if (x2 < x1)
        std::swap(x1, x2);
    g.ForeColor = colour;
    g.FillRect(x1, y, x2 - x1 + 1, 1);
}

// Sets the pixels of a straight or 45-degree stroke, both ends included, clipped to the image.
void stroke(QImage& image, unsigned colour, int x1, int y1, int x2, int y2)
{
    // Each step moves by at most one pixel in each direction, so only level, upright and 45-degree
    // strokes reach their end point. From (1, 4) to (4, 1) dx is 1, dy is -1 and four pixels are
    // set.
    const int dx = (x2 > x1) - (x2 < x1);
    const int dy = (y2 > y1) - (y2 < y1);
    const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    for (int i = 0; i <= steps; ++i) {
        const int x = x1 + i * dx;
        const int y = y1 + i * dy;
        // The colour comes without alpha and is made fully opaque. Points outside are skipped one
        // by one, so a stroke may start or end beyond the image.
        if (image.valid(x, y))
            image.setPixel(x, y, 0xFF000000u | colour);
    }
}

void fill(QImage& image, unsigned colour, int x, int y, int w, int h)
{
    // The width must be at least 1, since a width of 0 would stroke from x back to x - 1. A height
    // of 0 or less draws nothing.
    for (int row = y; row < y + h; ++row)
        stroke(image, colour, x, row, x + w - 1, row);
}

} // namespace

// --- The paint --------------------------------------------------------------------------------

void CommandBand::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Graphics g(&painter);
    // RedrawValue is not reset here, so a repaint the platform asks for repeats the last mask.
    if (!EmbeddedControlRefresh)
        Redraw(g, RedrawValue);
}

void CommandBand::Redraw(Graphics& g, int parts)
{
    // The mask is taken apart from the top: 16 strip, 8 opening frames, 4 body, 2 borders. Each
    // step tests with >= and removes its part with %, so 22 paints the strip, leaves 6, paints the
    // body, leaves 2 and paints the borders. 32 and 64 stand alone: copy the picture, or build it
    // anew at full height.
    const int W = width();
    const int H = height();
    // Returning early leaves Buffer as it is, which the animations in Hide and Show rely on while
    // they resize the band.
    if (!isVisible() || Freeze || H == 0 || W == 0)
        return;
    // The picture holds the screen's pixels: on a screen of higher density text and lines are
    // drawn at its resolution rather than at one pixel per unit and scaled up.
    const qreal ratio = devicePixelRatioF();
    const QSize drawn = bufferSize();
    const bool sameRatio = !Buffer.isNull() && Buffer.image().devicePixelRatio() == ratio;
    // A copy only while the picture still spans the width: the restore animation shows a taller
    // picture through a shorter control, but a wider control needs a new picture.
    if (parts == 32 && sameRatio && drawn.width() == W) {
        g.DrawPicture(Buffer.image(), 0, 0);
        return;
    }
    // The sizes compared are in logical units, and the pixel ratio is tested apart from them, so
    // moving to a screen of another density also makes a new picture.
    if (!sameRatio || drawn != QSize(W, H) || parts == 64) {
        QImage fresh =
            Graphics::screenPicture(W, parts == 64 ? BestHeight() : H, ratio, QImage::Format_ARGB32);
        // When no picture could be made, the old Buffer stays in place and this paint is skipped.
        if (fresh.isNull())
            return;
        fresh.fill(Qt::white);
        Buffer = Picture(fresh);
        // The tab fitting depends on the width, and paintStrip reads its results, so it has to run
        // before the layers. The new picture is blank, hence the full refresh.
        Simulate();
        FullRefresh = true;
    }
    // With embedded controls the strip is painted again at every pass, whatever the mask says.
    if (FullRefresh || parts >= 16 || !EmbeddedControls.isEmpty()) {
        parts %= 16;
        if (mShowTabs)
            paintStrip(W);
    }
    if (parts >= 8) {
        parts %= 8;
        paintOpening(g, W);
    }
    if (FullRefresh || parts >= 4) {
        parts %= 4;
        if (bodyShown())
            paintBody(W);
    }
    if (FullRefresh || parts >= 2)
        paintBorders(W);
    paintEmbedded();
    // The whole picture is copied even when the mask asked for no layer, so an uncovered part of
    // the band is filled again.
    g.DrawPicture(Buffer.image(), 0, 0);
    // Cleared only after the layers are painted: each of them tests it, and paintBody hands it on
    // to the tab.
    FullRefresh = false;
}

QSize CommandBand::bufferSize() const
{
    // In logical units, not pixels: a picture for a band 800 wide counts as 800 at a ratio of 2
    // too, so it can be compared with width() and height().
    return Buffer.isNull() ? QSize() : Graphics::logicalSize(&Buffer.image());
}

void CommandBand::paintStrip(int W)
{
    Graphics gr(&Buffer.image());
    const int TH = TabHeight;
    const int GW = bufferSize().width();
    const int GH = bufferSize().height();
    const Colors& c = myColors;

    // Style 4 has two lines under the strip, so its gradient ends two rows early; the other styles
    // are filled over the full height first.
    if (mStyle == 4) {
        RibbonModule::gradient(gr, 0, TH - 2, c.StripColor, c.StripBottomColor, true);
    } else {
        gr.ForeColor = c.StripColor;
        gr.FillRect(0, 0, GW, TH);
    }
    if ((mStyle == 3 || mStyle == 4) && ShowGearIcon)
        gr.DrawPicture(GearIcon.image(), W - 26, myMetrics.GearIconTop + mLineGrowth / 2);

    const int v = Value();
    // The line under the strip takes up the selected tab's own colour, shifted in style 2 and
    // unchanged in style 5, so that it matches the tab standing on it.
    QColor line = c.StripLineColor;
    if (v >= 0 && Tabs.at(v)->HasBackColor) {
        if (mStyle == 2)
            line = RibbonModule::ShiftColor(Tabs.at(v)->BackColor, 11, -9, -41, false);
        else if (mStyle == 5)
            line = Tabs.at(v)->BackColor;
    }
    switch (mStyle) {
    case 1:
        hline(gr, 3, GW - 4, TH - 1, line);
        break;
    case 2: {
        const QColor light = RibbonModule::ShiftColor(line, 59, 63, 75, false);
        // The line blends in from the left and out to the right over 103 pixels each. At a width
        // of 800 the plain part runs from 104 to 696 and the right blend starts at 697.
        RibbonModule::gradient2(gr, 0, TH - 1, 103, 0, light, line, false);
        hline(gr, 104, W - 104, TH - 1, line);
        RibbonModule::gradient2(gr, W - 103, TH - 1, 103, 0, line, light, false);
        break;
    }
    case 4:
        hline(gr, 0, GW - 1, TH - 2, line);
        hline(gr, 0, GW - 1, TH - 1, c.ExtraLineColor);
        break;
    default:
        hline(gr, 0, GW - 1, TH - 1, line);
        break;
    }
    if (Tabs.isEmpty()) {
        gr.ForeColor = line;
        gr.FillRect(0, TH, GW, GH - TH);
    }

    // TabWidths must run parallel to Tabs, because TabFromXY reads both with one index. A new
    // entry stays 0, and so cannot be hit, until its label is drawn.
    while (TabWidths.size() < Tabs.size())
        TabWidths.append(0);
    while (TabWidths.size() > Tabs.size())
        TabWidths.removeLast();

    int x = LeftOffset;
    if (menuVisible()) {
        // Style 4 has no application-menu button; the menu stays invisible from then on.
        if (mStyle == 4)
            Menu->Visible = false;
        else
            x = LeftOffset + 57;
    }

    // Style 4's faint line between tab labels: an image with a mask.
    QImage separator;
    // Built once per paint and reused between the labels. In the other styles the image stays
    // null, which the tests on separator below rely on.
    if (mStyle == 4 && TH >= 2) {
        MaskedLayer p(3, TH);
        fill(p.pixels, 0xFFFFFF, 0, 0, 3, TH);
        stroke(p.pixels, 0x000000, 0, 0, 2, 0);
        stroke(p.pixels, 0x000000, 1, 1, 1, TH - 2);
        fill(p.mask, 0xE6E6E6, 0, 1, 3, TH - 2);
        stroke(p.mask, 0xFFFFFF, 0, TH - 1, 2, TH - 1);
        stroke(p.mask, 0xFCFCFC, 0, 0, 0, 0);
        stroke(p.mask, 0xFCFCFC, 2, 0, 2, 0);
        stroke(p.mask, 0xD2D2D2, 1, 0, 1, 0);
        stroke(p.mask, 0xBDBDBD, 1, 1, 1, TH - 2);
        stroke(p.mask, 0x989898, 1, TH - 1, 1, TH - 1);
        separator = p.composed();
        gr.DrawPicture(separator, -1, 0);
    }

    // Tabs after TabDrawLimit get no label; they are reached through the Disclosure picture and
    // its menu.
    const int last = std::min(TabDrawLimit, int(Tabs.size()) - 1);
    for (int i = 0; i <= last; ++i) {
        // DrawLabel answers the width it used, which is stored for the hit test, so the drawn and
        // the clickable label agree.
        const int w = Tabs.at(i)->DrawLabel(gr, x, 0, TH, RealTabInnerOffset, i == v, i == OverValue);
        TabWidths[i] = w;
        // A hidden tab takes no room, so the labels after it stand where the hit test finds them.
        if (!Tabs.at(i)->Visible)
            continue;
        x += TabMidOffset + w;
        // No line is drawn on either side of the selected tab. With tab 2 selected the lines after
        // tabs 1 and 2 are left out and those after 0 and 3 are drawn.
        if (!separator.isNull() && i != v && (i == last || i + 1 != v))
            gr.DrawPicture(separator, x - 1, 0);
    }
    if (mStyle == 4 && TabDrawLimit < int(Tabs.size()) - 1) {
        gr.DrawPicture(Disclosure.image(), W - 25 - Disclosure.width(), 3);
        if (!separator.isNull())
            gr.DrawPicture(separator, W - 24, 2, 2, 16, 0, 0, 3, TH);
    }
    // The menu and the hide button come after the labels and cover a label that reaches them, just
    // as TabFromXY tests them first.
    if (menuShown())
        Menu->Draw(gr, false, TH, LeftOffset);
    DrawHideButton(gr);
}

void CommandBand::paintOpening(Graphics& g, int W)
{
    // The frames follow each other within one paint: the event loop cannot run inside it.
    for (int frame = 1; frame <= 5; ++frame) {
        {
            // The inner block ends the painting on Buffer before the picture is copied to the
            // screen.
            Graphics gr(&Buffer.image());
            RibbonModule::gradient(gr, TabHeight + 1, bufferSize().height() - 31, rgb(0xF7FBFF),
                                   rgb(0xDCE7F5), true);
            const int v = Value();
            // The frames are numbered 1 to 5; paintBody passes 0 for the ordinary, finished look.
            if (v >= 0)
                Tabs.at(v)->Draw(gr, 0, TabHeight + 2, x(), y(), W - 8, frame, false);
        }
        g.DrawPicture(Buffer.image(), 0, 0);
    }
}

void CommandBand::paintBody(int W)
{
    Graphics gr(&Buffer.image());
    const int RTH = RealTabHeight();
    const int GH = bufferSize().height();
    const Colors& c = myColors;
    // Each fill stops short of the bottom and leaves rows to paintBorders. In style 6, with a
    // height of 140 and a strip of 24, it covers 115 rows, 24 to 138, and the border line takes
    // row 139.
    switch (mStyle) {
    case 1:
        RibbonModule::gradient(gr, RTH, GH - RTH - 4, c.StripColor, rgb(0xA0BEE5), true);
        break;
    case 2:
        RibbonModule::gradientExp(gr, RTH, GH - RTH - 5, c.BodyTopColor, c.BodyBottomColor, true);
        break;
    case 4:
    case 5:
        RibbonModule::gradient(gr, RTH, GH - RTH - 2, c.BodyTopColor, c.BodyBottomColor, true);
        break;
    case 6:
        gr.ForeColor = c.BodyTopColor;
        gr.FillRect(0, RTH, W, GH - RTH - 1);
        break;
    default:
        RibbonModule::gradient(gr, RTH, GH - RTH - 4, c.BodyTopColor, c.BodyBottomColor, true);
        break;
    }
    const int v = Value();
    if (v >= 0)
        Tabs.at(v)->Draw(gr, 0, mShowTabs ? TabHeight : 0, x(), y(), W - 8, 0, FullRefresh);
}

void CommandBand::paintBorders(int W)
{
    Graphics gr(&Buffer.image());
    const int GH = bufferSize().height();
    const Colors& c = myColors;
    // With no body to show, this line closes the strip at its lower edge.
    if (!bodyShown())
        hline(gr, 0, W, RealTabHeight(), mStyle == 1 ? rgb(0xA0BEE5) : c.BodyBottomColor);
    // Styles 0 to 3 stack several lines at the bottom. At a height of 140 these are rows 137, 138
    // and 139, and in style 2 row 136 as well; the other styles have only row 139.
    if (mStyle >= 0 && mStyle <= 3) {
        if (mStyle == 2)
            hline(gr, 0, W - 1, GH - 4, c.ExtraLineColor);
        hline(gr, 0, W - 1, GH - 3, c.BottomLine3Color);
        hline(gr, 0, W - 1, GH - 2, c.BottomLine2Color);
    }
    hline(gr, 0, W - 1, GH - 1, c.BottomLine1Color);
}

void CommandBand::paintEmbedded()
{
    if (EmbeddedControls.isEmpty())
        return;
    // The controls are drawn into the picture after the other layers, so they lie on top and are
    // copied to the screen with it.
    QPainter painter(&Buffer.image());
    for (const auto& control : EmbeddedControls) {
        QWidget* item = control->item();
        // Containers are left where the window put them.
        if (!item || !control->Visible() || control->isContainer)
            continue;
        // A control with a fixed position is drawn at Left and Top, and the live widget is moved
        // there so that both agree. Any other is drawn wherever it stands now.
        if (control->FixedPosition) {
            RibbonModule::renderControl(*item, &painter, QPoint(control->Left, control->Top));
            item->move(control->Left, control->Top);
        } else {
            RibbonModule::renderControl(*item, &painter, item->pos());
        }
    }
}

// --- Tab-strip fitting ------------------------------------------------------------------------

int CommandBand::TabsRight()
{
    // Answers the right edge of the last visible label drawn, without the gap after it, or 0 when
    // there is none. With a LeftOffset of 10, gaps of 4 and widths 50 and 60 that is 10 + 50 + 4 +
    // 60 = 124.
    if (!mShowTabs || Tabs.isEmpty())
        return 0;
    Simulate();
    // The labels are drawn only to learn their widths; nearly all of the drawing falls outside
    // this one pixel.
    QImage scratch(1, 1, QImage::Format_ARGB32);
    Graphics g(&scratch);
    // The labels stand where paintStrip draws them.
    int x = LeftOffset;
    // paintStrip switches the menu off in style 4. Testing the style here gives the same start
    // without changing the menu.
    if (menuVisible() && mStyle != 4)
        x = LeftOffset + 57;
    int right = 0;
    const int last = std::min(TabDrawLimit, int(Tabs.size()) - 1);
    for (int i = 0; i <= last; ++i) {
        const int w = Tabs.at(i)->DrawLabel(g, x, 0, TabHeight, RealTabInnerOffset, false, false);
        if (!Tabs.at(i)->Visible)
            continue;
        right = x + w;
        x += TabMidOffset + w;
    }
    return right;
}

void CommandBand::Simulate()
{
    // Fits the labels into the width in up to three ways: smaller margins first, then leaving tabs
    // out in style 4 or shortening the longest labels in the others. The results are
    // RealTabInnerOffset, TabDrawLimit and each tab's LabelLimit.
    QImage scratch(1, 1, QImage::Format_ARGB32);
    Graphics g(&scratch);
    const int W = width();
    const int last = int(Tabs.size()) - 1;
    int reserved = LeftOffset;
    if (menuShown())
        reserved += 57;
    if (HideButtonLeft != 0)
        reserved += 23;
    if (mStyle == 4 && ShowGearIcon)
        reserved += GearIcon.width();
    RealTabInnerOffset = TabInnerOffset;
    TabDrawLimit = last;
    // Limits left from an earlier run must go before anything is measured, or the shortened widths
    // would be taken for the natural ones.
    for (const auto& tab : Tabs)
        tab->LabelLimit = 0;
    // Starts with the wanted margin and takes the first that fits, so the labels stay as roomy as
    // the width allows.
    for (int n = TabInnerOffset; n >= 1; --n) {
        int total = reserved;
        for (int i = 0; i <= last; ++i) {
            total += Tabs.at(i)->DrawLabel(g, 0, 0, TabHeight, n, false, false);
            // Only style 4 leaves tabs out, and only once the narrowest margin does not fit.
            if (mStyle == 4 && n == 1 &&
                ((i == last && W < total) || (i != last && W - Disclosure.width() < total))) {
                TabDrawLimit = std::max(i - 1, 0);
                RealTabInnerOffset = 1;
                return;
            }
        }
        // There is one gap fewer than there are tabs. Four labels that need 380 with gaps of 4
        // come to 392 and fit into 400.
        if (total + last * TabMidOffset < W) {
            RealTabInnerOffset = n;
            return;
        }
    }
    RealTabInnerOffset = 1;
    if (mStyle == 4)
        return;
    // Not even the narrowest margins make the labels fit: the longest ones shorten alike,
    // so that the strip holds them all.
    QList<int> widths;
    for (const auto& tab : Tabs)
        if (tab->Visible)
            widths.append(tab->DrawLabel(g, 0, 0, TabHeight, 1, false, false));
    // The 1 taken off keeps the strip strictly narrower than the band, as the test above demands.
    const int room = W - reserved - last * TabMidOffset - 1;
    // Going from the shortest label up lets each one that needs less than its share leave the rest
    // to the longer ones.
    std::sort(widths.begin(), widths.end());
    int before = 0;
    int limit = 0;
    // With room for 200 and widths 40, 80 and 120 the shares are 66, then 160 / 2 = 80, then 80.
    // The first two labels keep their widths, the third exceeds its share, and the limit becomes
    // 80: 40 + 80 + 80 = 200.
    for (int i = 0; i < widths.size(); ++i) {
        // The labels from i on all take the same width.
        const int each = (room - before) / int(widths.size() - i);
        if (each < widths.at(i)) {
            // At least 1, because 0 means that the labels are not limited; the share can fall to 0
            // or below in a very narrow band.
            limit = std::max(each, 1);
            break;
        }
        before += widths.at(i);
    }
    if (limit > 0)
        for (const auto& tab : Tabs)
            tab->LabelLimit = limit;
}

// --- The hide button ------------------------------------------------------------------------

int CommandBand::hideButtonLeft(int W) const
{
    // Used by both the hit test and the drawing, so the two agree. At a width of 800 the button
    // starts at 777 at most, or at 751 when the gear icon needs its 26 pixels, and never before 1.
    const int room = (mStyle == 3 || mStyle == 4) && ShowGearIcon ? W - 49 : W - 23;
    return std::max(1, std::min(HideButtonLeft, room));
}

void CommandBand::DrawHideButton(Graphics& g)
{
    if (!ShowHideButton)
        return;
    const int hx = hideButtonLeft(bufferSize().width());
    // The face appears only while the button is hovered or pressed, and not at all in style 4; the
    // arrow alone is drawn otherwise.
    if (HideButtonState > 0 && mStyle != 4)
        g.DrawPicture(hideButtonFace().image(), hx, (TabHeight - 22) / 2);
    const Picture arrow = mHidden ? ArrowOpen() : ArrowClose();
    // Centres the arrow in the 22 pixels of the button: in style 3 the arrow of 11 takes columns 6
    // to 16, in style 2 the arrow of 9 takes columns 7 to 15.
    const int dx = mStyle >= 3 && mStyle <= 6 ? 6 : 7;
    g.DrawPicture(arrow.image(), hx + dx, (TabHeight - 7) / 2);
}

Picture CommandBand::hideButtonFace()
{
    const int w = 22;
    // A strip lower than 22 gets a lower face; the height never falls below 1, so the images are
    // not empty.
    const int h = std::max(1, std::min(22, TabHeight));
    MaskedLayer p(w, h);
    Graphics g(&p.pixels);
    Graphics m(&p.mask);
    if (mStyle == 3) {
        // State 1 is the hover look. The other look is the pressed one, since DrawHideButton asks
        // for a face only when the state is above 0.
        if (HideButtonState == 1)
            RibbonModule::gradient(g, 1, h - 2, rgb(0xF9F9F9), rgb(0xF3F3F3), true);
        else
            RibbonModule::gradient(g, 1, h - 2, rgb(0xC7C7C7), rgb(0xEFEFEF), true);
        g.ForeColor = rgb(0xD5D5D5);
        g.DrawRect(0, 0, w, h);
        g.DrawRoundRect(0, 0, w, h, 6, 6);
        m.ForeColor = rgb(0xD5D5D5);
        m.DrawRect(0, 0, w, h);
        m.ForeColor = RibbonModule::DarkerColor(rgb(0xD5D5D5), 106);
        m.DrawRoundRect(0, 0, w, h, 4, 4);
        m.ForeColor = rgb(0x000000);
        m.DrawRoundRect(0, 0, w, h, 6, 6);
    } else if (mStyle == 5) {
        g.ForeColor = rgb(0x94C5F7);
        g.FillRect(0, 0, w, h);
        m.ForeColor = rgb(0xDDDDDD);
        m.FillRect(1, 1, w - 2, h - 2);
    } else {
        if (HideButtonState == 1) {
            if (mStyle == 2) {
                RibbonModule::gradientExp(g, 0, h / 2, rgb(0xFDEEB3), rgb(0xFDE48A), true);
                RibbonModule::gradientExp(g, h / 2, h / 2, rgb(0xFDE68D), rgb(0xFDFAE0), true);
            } else {
                RibbonModule::gradient(g, 1, 7, rgb(0xFDECDB), rgb(0xFDDEB8), true);
                RibbonModule::gradient(g, 9, 12, rgb(0xFFCE68), rgb(0xFFEDA6), true);
            }
            g.ForeColor = rgb(0xF9C037);
            g.DrawRect(0, 0, w, h);
            g.ForeColor = rgb(0xFFB700);
            g.DrawRoundRect(0, 0, w, h, 6, 6);
            // The white inner rim, fading at its corners.
            const int W2 = w - 2;
            const int H2 = h - 2;
            // On a very low strip nothing is left inside the frame, and the rim is skipped.
            if (W2 > 0 && H2 > 0) {
                g.DrawPicture(MaskedLayer::innerRim(W2, H2), 1, 1);
            }
        } else {
            RibbonModule::gradient(g, 1, 7, rgb(0xFDDAB5), rgb(0xFDD08D), true);
            RibbonModule::gradient(g, 9, 12, rgb(0xFFC45E), rgb(0xFFECA0), true);
            g.DrawPicture(MaskedLayer::pressedShadow(w - 2), 1, 1);
            g.ForeColor = rgb(0xC2923B);
            g.FillRect(0, 0, w, 1);
            g.FillRect(0, 1, 1, h - 1);
            g.FillRect(w - 1, 1, 1, h - 1);
            g.FillRect(1, 1, 1, 1);
            g.FillRect(w - 2, 1, 1, 1);
            g.FillRect(0, h - 1, w, 1);
        }
        m.ForeColor = rgb(0xD5D5D5);
        for (const QPoint& corner : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(0, h - 1), QPoint(w - 1, h - 1)})
            m.FillRect(corner.x(), corner.y(), 1, 1);
    }
    // Both painters have to be finished before composed() reads the images they draw on.
    g.painter().end();
    m.painter().end();
    return Picture(p.composed());
}

Picture CommandBand::ArrowClose()
{
    // Drawn once and then kept. The shape depends on mStyle but the kept picture does not record
    // it, so a change of style has to empty both mArrowClose and mArrowOpen.
    if (!mArrowClose.isNull())
        return mArrowClose;
    if (mStyle == 3 || mStyle == 4) {
        MaskedLayer p(11, 8);
        // The filled rows hold one colour only; the arrow's shape and its soft edges come from the
        // strokes in the mask.
        fill(p.pixels, 0x5A5A5A, 0, 0, 11, 7);
        fill(p.mask, 0xFFFFFF, 0, 0, 11, 8);
        QImage& m = p.mask;
        stroke(m, 0xEEEEEE, 0, 4, 4, 0);
        stroke(m, 0xEEEEEE, 5, 0, 5, 0);
        stroke(m, 0xEEEEEE, 6, 0, 10, 4);
        stroke(m, 0x141414, 1, 4, 4, 1);
        stroke(m, 0x141414, 5, 1, 5, 1);
        stroke(m, 0x141414, 6, 1, 9, 4);
        stroke(m, 0x000000, 0, 5, 0, 6);
        stroke(m, 0x000000, 1, 5, 4, 2);
        stroke(m, 0x000000, 5, 2, 5, 2);
        stroke(m, 0x000000, 6, 2, 9, 5);
        stroke(m, 0x000000, 10, 5, 10, 6);
        stroke(m, 0x353535, 1, 6, 4, 3);
        stroke(m, 0x353535, 5, 3, 5, 3);
        stroke(m, 0x353535, 6, 3, 9, 6);
        stroke(m, 0x888888, 0, 7, 1, 7);
        stroke(m, 0x888888, 9, 7, 10, 7);
        mArrowClose = Picture(p.composed());
    } else {
        MaskedLayer p(9, 7);
        QImage& g = p.pixels;
        // QLine takes two end points, not a position and a size, and stroke sets both ends.
        // QLine(4, 4, 4, 4) is therefore a single pixel.
        for (const QLine& l :
             {QLine(0, 3, 0, 6), QLine(8, 3, 8, 6), QLine(1, 6, 7, 6), QLine(1, 2, 3, 0), QLine(1, 3, 4, 0),
              QLine(5, 0, 7, 2), QLine(5, 1, 7, 3), QLine(3, 5, 5, 5), QLine(4, 4, 4, 4)})
            stroke(g, 0x505860, l.x1(), l.y1(), l.x2(), l.y2());
        QImage& m = p.mask;
        // The order of the strokes counts, as later ones overwrite earlier ones: pixel (4, 6)
        // starts as 0x333333, turns 0xAAAAAA with the bottom row and ends as 0xFFFFFF.
        fill(m, 0x333333, 0, 0, 9, 7);
        stroke(m, 0xAAAAAA, 0, 3, 3, 0);
        stroke(m, 0xAAAAAA, 5, 0, 8, 3);
        stroke(m, 0xAAAAAA, 0, 6, 8, 6);
        stroke(m, 0x888888, 4, 5, 4, 5);
        fill(m, 0xFFFFFF, 0, 0, 2, 2);
        fill(m, 0xFFFFFF, 7, 0, 2, 2);
        stroke(m, 0xFFFFFF, 0, 2, 2, 0);
        stroke(m, 0xFFFFFF, 6, 0, 8, 2);
        stroke(m, 0xFFFFFF, 4, 6, 4, 6);
        for (const QLine& l : {QLine(0, 4, 4, 0), QLine(5, 1, 8, 4), QLine(8, 5, 7, 6), QLine(6, 6, 4, 4),
                               QLine(3, 5, 2, 6), QLine(1, 6, 0, 5)})
            stroke(m, 0x050505, l.x1(), l.y1(), l.x2(), l.y2());
        mArrowClose = Picture(p.composed());
    }
    return mArrowClose;
}

Picture CommandBand::ArrowOpen()
{
    if (!mArrowOpen.isNull())
        return mArrowOpen;
    // Picture and mask turned upside down together.
    const QImage source = ArrowClose().image();
    QImage flipped(source.size(), QImage::Format_ARGB32);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            flipped.setPixel(x, y, source.pixel(x, source.height() - 1 - y));
    mArrowOpen = Picture(flipped);
    return mArrowOpen;
}

Picture CommandBand::loadMaskedPicture(const Picture& pic)
{
    if (pic.isNull())
        return Picture();
    // The left half of the picture is the image and the right half its mask. A picture less than 2
    // wide has no halves and gives an empty result.
    const int half = pic.width() / 2;
    const int h = pic.height();
    if (half < 1)
        return Picture();
    Picture result(half, h);
    {
        QPainter p(&result.image());
        // Drawn at full size; the right half falls outside the narrower result and is cut off.
        p.drawImage(0, 0, pic.image());
    }
    QImage mask(half, h, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the mask gets a defined ground for places where the
    // right half is transparent.
    mask.fill(Qt::black);
    {
        QPainter p(&mask);
        // At an odd width such as 33 half is 16 and the right part has 17 columns, which are
        // scaled into the 16 of the mask.
        p.drawImage(QRect(0, 0, half, h), pic.image(), QRect(half, 0, pic.width() - half, h));
    }
    result.applyMask(mask);
    return result;
}
