// Drawing of a ribbon tab's body: the style's own background (styles 1 and 4), the layout
// step, the visible sections from left to right and the separators between them.
#include "ribbon/RibbonTab.h"

#include "platform/Graphics.h"
#include "ribbon/CaptionSplitting.h"
#include "ribbon/ColorArithmetic.h"
#include "ribbon/Gradients.h"
#include "ribbon/MaskedLayer.h"
#include "ribbon/RibbonEmbeddedControl.h"
#include "ribbon/RibbonSection.h"

#include <QPaintDevice>

#include <cmath>

using RibbonModule::rgb;
using RibbonModule::surfaceHeight;
using RibbonModule::surfaceWidth;

namespace {

// The colour already on the surface at a point, where the surface is a picture.
QColor surfacePixel(Graphics& g, int x, int y)
{
    const QPaintDevice* device = g.painter().device();
    if (device && device->devType() == QInternal::Image) {
        // A picture for a denser screen holds ratio x ratio pixels per unit.
        const QImage* image = static_cast<const QImage*>(device);
        const qreal ratio = image->devicePixelRatio();
        const QPoint at(int(std::floor(x * ratio)), int(std::floor(y * ratio)));
        if (image->valid(at))
            return QColor::fromRgb(image->pixel(at));
    }
    // A device that is not a picture, or a point outside it, counts as white, so the border blend
    // in drawBody still gets a colour.
    return rgb(0xFFFFFF);
}

} // namespace

// The picture is built on first use and then returned as it is, so a new style or new separator
// colours show only after mSeparatorBuffer has been made null. In the masks black keeps a pixel,
// white hides it and greys let the surface show through in part.
const Picture& RibbonTab::SeparatorBuffer()
{
    if (!mSeparatorBuffer.isNull())
        return mSeparatorBuffer;
    // As tall as the sections, however the font made them grow.
    const int grow = 4 * RibbonModule::LineGrowth();
    if (Style == 0 || Style == 2) {
        const int h = (Style == 0 ? 75 : 85) + grow;
        MaskedLayer p(3, h);
        {
            Graphics g(&p.pixels);
            RibbonModule::gradient2(g, 1, 1, 0, h - 3, myColors.SeparatorColor1, myColors.SeparatorColor2,
                                    true);
            Graphics m(&p.mask);
            m.ForeColor = rgb(0x444444);
            m.DrawRect(0, 0, 3, h);
        }
        mSeparatorBuffer = Picture(p.composed());
    } else if (Style == 3) {
        MaskedLayer p(3, 75 + grow);
        {
            Graphics g(&p.pixels);
            Graphics m(&p.mask);
            m.ForeColor = rgb(0xFFFFFF);
            m.FillRect(0, 0, 3, 75 + grow);
            g.ForeColor = myColors.SeparatorColor1;
            m.ForeColor = rgb(0x000000);
            for (int y = 0; y <= 74 + grow; y += 2) {
                for (int x : {0, 2}) {
                    g.FillRect(x, y, 1, 1);
                    m.FillRect(x, y, 1, 1);
                }
            }
        }
        mSeparatorBuffer = Picture(p.composed());
    } else if (Style == 4) {
        MaskedLayer p(1, 62);
        {
            Graphics g(&p.pixels);
            Graphics m(&p.mask);
            // Rows repeat in threes: first colour, second colour, gap. Row 61 has remainder 1, so
            // the strip ends on a coloured row.
            for (int y = 0; y < 62; ++y) {
                if (y % 3 == 2) {
                    m.ForeColor = rgb(0xFFFFFF);
                    m.FillRect(0, y, 1, 1);
                } else {
                    g.ForeColor = y % 3 == 0 ? myColors.SeparatorColor1 : myColors.SeparatorColor2;
                    g.FillRect(0, y, 1, 1);
                }
            }
        }
        mSeparatorBuffer = Picture(p.composed());
    }
    return mSeparatorBuffer;
}

// Styles other than 1 and 4 paint nothing here and return true. On false Draw stops before the
// layout step, so LastWidth keeps its old value.
bool RibbonTab::drawBody(Graphics& g, int y, int width)
{
    const int W = surfaceWidth(g);
    const int H = surfaceHeight(g);
    if (Style == 1) {
        // LastWidth still holds the width of the previous drawing, because Draw updates it only
        // after this call. With the layout step first, the widths would match and Buffer would
        // keep a picture of the old width.
        if (Buffer.isNull() || width != LastWidth) {
            Picture body(W - 2, H - y - 2);
            if (body.isNull())
                return false;
            {
                Graphics b(&body.image());
                RibbonModule::gradient(b, 1, 17, rgb(0xE1EAF5), rgb(0xD1DFF0), true);
                RibbonModule::gradient(b, 17, 72, rgb(0xC7D8ED), rgb(0xE7F2FF), true);
                b.ForeColor = rgb(0x8DB2E3);
                // The outline starts one row above the picture, so its top edge is cut off and
                // only the sides and the bottom show.
                b.DrawRoundRect(0, -1, body.width(), body.height() + 1, 6, 6);
            }
            Buffer = body;
        }
        g.DrawPicture(Buffer.image(), 1, y);
    } else if (Style == 4) {
        // The wash is painted at every drawing and is not part of Buffer. Its mask runs from 0x60
        // to 0xD0, so the tint is strongest at the top. It must precede the body, whose border
        // blend samples the tinted surface.
        if (HasBackColor && W > 0 && H - y > 0) {
            MaskedLayer wash(W, H - y);
            wash.pixels.fill(BackColor);
            {
                Graphics m(&wash.mask);
                RibbonModule::gradient(m, 0, H - y, rgb(0x606060), rgb(0xD0D0D0), true);
            }
            g.DrawPicture(wash.composed(), 0, y);
        }
        if (Buffer.isNull() || width != LastWidth) {
            const int bw = W - 4;
            const int bh = H - y - 3;
            MaskedLayer body(bw, bh);
            if (bw <= 0 || bh <= 0)
                return false;
            {
                Graphics b(&body.pixels);
                RibbonModule::gradient(b, 2, bh - 4, myColors.BodyTopColor, myColors.BodyBottomColor, true);
                b.ForeColor = rgb(0xF2F2F2);
                b.DrawLine(2, 1, bw - 4, 1);
                b.ForeColor = RibbonModule::AddColors(myColors.BodyBorderColor, myColors.BodyTopColor, 85);
                b.DrawRoundRect(0, 0, bw, bh, 8, 8);
                // The sampled point lies in column 0, while the body starts at column 2, so it
                // yields the backdrop. The blended colour stays in Buffer until the next rebuild.
                b.ForeColor =
                    RibbonModule::AddColors(myColors.BodyBorderColor, surfacePixel(g, 0, y + 5), 187);
                b.DrawRoundRect(0, 0, bw, bh, 4, 4);
                // This last outline covers the other two along the straight edges; they stay
                // visible only where their corner radii differ, which softens the corners.
                b.ForeColor = myColors.BodyBorderColor;
                b.DrawRoundRect(0, 0, bw, bh, 6, 6);
                Graphics m(&body.mask);
                // A white frame followed by a black rounded outline leaves only the pixels outside
                // the curve hidden, which cuts off the square corners.
                m.ForeColor = rgb(0xFFFFFF);
                m.DrawRect(0, 0, bw, bh);
                m.ForeColor = rgb(0x000000);
                m.DrawRoundRect(0, 0, bw, bh, 4, 4);
            }
            Buffer = Picture(body.composed());
        }
        g.DrawPicture(Buffer.image(), 2, y + 1);
    }
    return true;
}

void RibbonTab::Draw(Graphics& g, int x, int y, int left, int top, int width, int step, bool force)
{
    if (!drawBody(g, y, width))
        return;

    // Lay out again when the width grew, when forced or after a style change; a narrower width
    // that still holds the current modes keeps them.
    if (width != LastWidth || force || ChangedStyle) {
        // With LastWidth 800 and NecessaryWidth 700, a width of 750 keeps the modes and 690 starts
        // a fresh layout.
        if (LastWidth < width || force || ChangedStyle)
            Simulate(width, 0);
        else if (width < NecessaryWidth)
            Simulate(width, 0);
        ChangedStyle = false;
        // Stored even when the modes were kept, so going from 800 to 750 and then to 760 counts as
        // growth and lays out again.
        LastWidth = width;
    }
    if (Sections.isEmpty())
        return;

    // One entry per section is needed for the indexing below. Entries of invisible sections, and
    // of those after an early stop, keep their earlier value.
    while (SectionWidths.size() < Sections.size())
        SectionWidths.append(0);
    while (SectionWidths.size() > Sections.size())
        SectionWidths.removeLast();
    const int W = surfaceWidth(g);
    const int H = surfaceHeight(g);
    int pen = x + 4;
    for (int i = 0; i < Sections.size(); ++i) {
        RibbonSection& section = *Sections.at(i);
        if (!section.Visible)
            continue;
        SectionWidths[i] = section.Draw(g, pen, y + 2, left, top, step);
        pen += SectionWidths[i] + 2;
        // The section that crosses the right margin is still drawn, but without a separator, and
        // the ones after it are not drawn at all.
        if (pen > W - 4)
            break;
        if (Style == 1)
            continue;
        const bool last = i + 1 == Sections.size();
        // Style 2 separates all sections. Elsewhere a section in mode 2 gets no separator on
        // either side, and the last section has one after it too.
        const bool separated =
            Style == 2 || (section.TempMode != 2 && (last || Sections.at(i + 1)->TempMode != 2));
        if (!separated)
            continue;
        switch (Style) {
        case 0:
        case 3:
            g.DrawPicture(SeparatorBuffer().image(), pen - 3, y + 6);
            break;
        case 2:
            g.DrawPicture(SeparatorBuffer().image(), pen - 3, y);
            break;
        case 4:
            g.DrawPicture(SeparatorBuffer().image(), pen - 2, y + 7);
            break;
        case 6:
            g.ForeColor = myColors.SeparatorColor1;
            g.DrawLine(pen - 1, y + 5, pen - 1, H - 6);
            break;
        default:
            break;
        }
    }

    for (const auto& control : EmbeddedControls) {
        if (!control->Visible())
            control->setVisible(true);
        QWidget* c = control->item();
        // A control hidden when it was wrapped stays hidden.
        if (!c || !control->Visible())
            continue;
        // Containers are only moved into place. Other controls are painted onto the surface here,
        // at Left and Top when fixed and at their own position otherwise.
        if (control->isContainer) {
            if (control->FixedPosition)
                c->move(control->Left, control->Top);
        } else if (control->FixedPosition) {
            RibbonModule::renderControl(*c, &g.painter(), QPoint(control->Left, control->Top));
            c->move(control->Left, control->Top);
        } else {
            RibbonModule::renderControl(*c, &g.painter(), c->pos());
        }
    }
}
