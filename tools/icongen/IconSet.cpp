/*
 * Paints a family of icons from code and lists them with their names and pixel sizes. iconSet()
 * only pairs names and sizes with drawing functions; a picture comes about when a caller runs the
 * drawing held in an entry. The functions work in one square of 32 units with y growing downwards,
 * so one function can serve a 32 and a 16 pixel entry. Shapes are painted back to front, which
 * makes the order of calls part of each picture. Functions that change the painter's pen, brush or
 * transform restore it before they return, so drawings can be combined.
 */
#include "IconSet.h"

#include <QtMath>

using namespace Paint;

namespace {

// The Dark partner of blue, green and red outlines shapes filled with the plain colour. kPink has
// no partner; drawSelectionPink derives its outline with darker(150).
const QColor kBlue(52, 112, 214);
const QColor kBlueDark(20, 54, 128);
const QColor kGreen(60, 178, 70);
const QColor kGreenDark(22, 96, 30);
const QColor kRed(222, 56, 48);
const QColor kRedDark(130, 20, 16);
const QColor kGrey(120, 126, 136);
const QColor kGreyDark(60, 64, 72);
const QColor kPink(236, 64, 160);

// A badge in the bottom-right corner, drawn over the main picture.
void badgeCircle(QPainter& p, const QColor& fill, const QColor& line)
{
    // The circle spans 17 to 31 both ways, so its centre is (24, 24). drawAutoOpen starts its
    // clock hands at that point, so the two must move together.
    ellipse(p, QRectF(17, 17, 14, 14), vertical(17, 31, fill.lighter(130), fill), line, 1.2);
}

// ---- Files -------------------------------------------------------------------------------

void drawNew(QPainter& p)
{
    page(p, QRectF(6, 3, 20, 26));
    // A spark: the page is new.
    QPainterPath star;
    // With the longest radius of 7 the spark covers x 17 to 31 and y 1 to 15. It stays inside the
    // square, and the gradient below uses the same 1 and 15 as its ends.
    const QPointF c(24, 8);
    for (int i = 0; i < 16; ++i) {
        // Sixteen points lie 22.5 degrees apart and alternate between radius 7.0 and 2.6, which
        // gives eight rays. Subtracting a quarter turn puts the first point straight up: i = 0
        // gives (24, 1).
        const double a = M_PI * i / 8 - M_PI / 2;
        const double r = (i % 2 == 0) ? 7.0 : 2.6;
        const QPointF pt(c.x() + r * qCos(a), c.y() + r * qSin(a));
        if (i == 0)
            star.moveTo(pt);
        else
            star.lineTo(pt);
    }
    star.closeSubpath();
    shape(p, star, vertical(1, 15, QColor(255, 246, 150), QColor(250, 196, 20)), QColor(170, 110, 0), 1.0);
}

void drawOpenFile(QPainter& p)
{
    folder(p, QRectF(2, 6, 28, 22));
}

void drawSaveFile(QPainter& p)
{
    floppy(p, QRectF(4, 4, 24, 24));
}

void drawSaveFileAs(QPainter& p)
{
    // The disk is 22 units wide instead of the 24 in drawSaveFile and sits further up and left,
    // which leaves the bottom-right corner to the pencil.
    floppy(p, QRectF(2, 2, 22, 22));
    pencil(p, QPointF(14, 30), QPointF(31, 13), 5.0);
}

void drawDocProject(QPainter& p)
{
    page(p, QRectF(5, 2, 22, 28));
    // Stacked layers: a project holds text, picture and settings together.
    const QColor colours[] = {QColor(90, 190, 90), QColor(240, 170, 40), QColor(60, 130, 230)};
    // The layers are centred at y = 22, 17 and 12 and painted from the bottom up. Each is 8 units
    // high but only 5 above the last, so a layer hides the top 3 units of the one below. Reversing
    // the loop would turn the stack upside down.
    for (int i = 0; i < 3; ++i) {
        const double y = 22 - i * 5;
        QPainterPath layer;
        layer.moveTo(16, y - 4);
        layer.lineTo(24, y);
        layer.lineTo(16, y + 4);
        layer.lineTo(8, y);
        layer.closeSubpath();
        shape(p, layer, colours[i], colours[i].darker(170), 1.0);
    }
}

void drawDocXml(QPainter& p)
{
    page(p, QRectF(5, 2, 22, 28));
    const QColor orange(230, 110, 20);
    p.save();
    p.setPen(QPen(orange, 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The two polylines form the angle brackets and the line after them the slash. drawPolyline
    // does not fill, so no brush has to be cleared here, unlike where open paths go through
    // drawPath.
    p.drawPolyline(QPolygonF({QPointF(12, 13), QPointF(8, 18), QPointF(12, 23)}));
    p.drawPolyline(QPolygonF({QPointF(20, 13), QPointF(24, 18), QPointF(20, 23)}));
    p.setPen(QPen(orange.darker(130), 2.0, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(18, 12), QPointF(14, 24));
    p.restore();
}

void drawAbout(QPainter& p)
{
    ellipse(p, QRectF(2, 2, 28, 28), vertical(2, 30, QColor(110, 170, 250), QColor(30, 90, 200)), kBlueDark,
            1.4);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The dot ends at y = 12.1 and the stem starts at 14, which leaves the gap of the letter i.
    // Both are centred on x = 16.
    p.drawEllipse(QPointF(16, 9.5), 2.6, 2.6);
    p.drawRoundedRect(QRectF(13.6, 14, 4.8, 12), 1.2, 1.2);
    p.restore();
}

// ---- Open section ------------------------------------------------------------------------

void circularArrows(QPainter& p, const QPointF& c, double r, const QColor& fill, const QColor& line)
{
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    // The arcs run from 20 to 150 and from 200 to 330 degrees, leaving 50 degrees free after each
    // for its arrow head. Qt counts arc angles anticlockwise from three o'clock.
    for (int half = 0; half < 2; ++half) {
        const double start = half * 180 + 20;
        QPainterPath arc;
        // arcTo joins the current position to the start of the arc with a line. Moving there first
        // prevents a stray line from the origin.
        arc.arcMoveTo(box, start);
        arc.arcTo(box, start, 130);
        p.save();
        // drawPath would fill the area between an open arc and its chord, so the brush has to be
        // off.
        p.setBrush(Qt::NoBrush);
        // The same arc is stroked twice: 3.6 units of fill over 5.4 of line leave an edge of 0.9
        // on either side. Flat caps keep the stroke from running on past its end angle.
        p.setPen(QPen(line, 5.4, Qt::SolidLine, Qt::FlatCap));
        p.drawPath(arc);
        p.setPen(QPen(fill, 3.6, Qt::SolidLine, Qt::FlatCap));
        p.drawPath(arc);
        p.restore();
        // Head at the end of the arc, pointing along the turn (anticlockwise on screen).
        const double end = qDegreesToRadians(start + 130);
        // The sine is subtracted because arc angles grow anticlockwise while y grows downwards.
        // For the first half with centre (16, 16) and r = 10.5 the arc ends at 150 degrees, which
        // gives about (6.9, 10.8).
        const QPointF tip(c.x() + r * qCos(end), c.y() - r * qSin(end));
        // The heading is measured the other way round, clockwise on screen, hence the minus sign;
        // the further 90 degrees turn the radius into the tangent. An end at 150 gives -240, which
        // points down and to the left. The tip is then pushed 3.5 units that way, past the end of
        // the arc.
        const double heading = -(start + 130) - 90;
        arrowHead(
            p, tip + QPointF(qCos(qDegreesToRadians(heading)) * 3.5, qSin(qDegreesToRadians(heading)) * 3.5),
            heading, 7, 9, fill, line);
    }
}

void drawRefresh(QPainter& p)
{
    circularArrows(p, QPointF(16, 16), 10.5, kGreen, kGreenDark);
}

void drawSwitch(QPainter& p)
{
    // Two pages and the swap between them.
    page(p, QRectF(2, 4, 13, 17), 4);
    page(p, QRectF(17, 11, 13, 17), 4);
    // The arrows use the two corners the pages leave free: this one runs right below the left
    // page, which ends at y = 21, and the next runs left above the right page, which starts at y =
    // 11.
    arrow(p, QPointF(9, 25), QPointF(15, 25), kBlue, kBlueDark, 2.6, 6);
    arrow(p, QPointF(23, 7), QPointF(17, 7), kBlue, kBlueDark, 2.6, 6);
}

void drawAutoOpen(QPainter& p)
{
    folder(p, QRectF(1, 3, 26, 20));
    // Clock: opened again at the next start.
    badgeCircle(p, QColor(250, 250, 250), kGreyDark);
    p.save();
    p.setPen(QPen(kGreyDark, 1.6, Qt::SolidLine, Qt::RoundCap));
    // Both hands start at (24, 24), the centre of the circle badgeCircle has just painted.
    p.drawLine(QPointF(24, 24), QPointF(24, 19.5));
    p.drawLine(QPointF(24, 24), QPointF(27.5, 26));
    p.restore();
}

// ---- Modification ------------------------------------------------------------------------

void drawEdit(QPainter& p)
{
    page(p, QRectF(3, 2, 20, 26));
    textLines(p, 7, 19, 10, 5, 3.6, QColor(150, 160, 176));
    pencil(p, QPointF(12, 29), QPointF(31, 10), 5.4);
}

void drawFind(QPainter& p)
{
    magnifier(p, QPointF(13, 13), 9);
}

void drawTextSelect(QPainter& p)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(168, 205, 241));
    // The band goes down before the text so that the line at y = 16, the middle of the band, is
    // painted on top of it. It ends at x = 25, just before the cursor at 26.
    p.drawRect(QRectF(3, 12, 22, 8));
    p.restore();
    textLines(p, 4, 28, 7, 1, 0, kGreyDark, 2.4);
    textLines(p, 5, 23, 16, 1, 0, kGreyDark, 2.4);
    textLines(p, 4, 26, 25, 1, 0, kGreyDark, 2.4);
    // Text cursor.
    p.save();
    p.setPen(QPen(Qt::black, 1.8, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(26, 9), QPointF(26, 23));
    p.drawLine(QPointF(23.5, 9), QPointF(28.5, 9));
    p.drawLine(QPointF(23.5, 23), QPointF(28.5, 23));
    p.restore();
}

// ---- Selection ---------------------------------------------------------------------------

void selectionBox(QPainter& p, const QRectF& r, const QColor& colour)
{
    p.save();
    p.setPen(Qt::NoPen);
    // The colour is copied because only the filling is translucent (70 of 255); the dashes below
    // use the unchanged colour at full strength.
    QColor fill = colour;
    fill.setAlpha(70);
    p.setBrush(fill);
    p.drawRect(r);
    p.restore();
    dashedRect(p, r, colour, 2.0);
}

void drawSelectionPink(QPainter& p)
{
    // The handles that follow are squares of 5 units centred on the corners of this frame, so the
    // one at (4, 4) covers 1.5 to 6.5. They repeat the frame's coordinates and have to change with
    // it, and they come later to cover the dashes.
    selectionBox(p, QRectF(4, 4, 24, 24), kPink);
    // Corner handles.
    for (const QPointF& c : {QPointF(4, 4), QPointF(28, 4), QPointF(4, 28), QPointF(28, 28)})
        roundRect(p, QRectF(c.x() - 2.5, c.y() - 2.5, 5, 5), 0.5, Qt::white, kPink.darker(150), 1.2);
}

void drawSelectionBack(QPainter& p)
{
    // The arrow starts inside the frame and ends 10 units beyond its left edge. drawSelectionNext
    // is the exact mirror image, x becoming 32 - x: the frame 12 to 29 turns into 3 to 20, and the
    // arrow 24 to 2 into 8 to 30.
    selectionBox(p, QRectF(12, 5, 17, 22), kGrey);
    arrow(p, QPointF(24, 16), QPointF(2, 16), kBlue, kBlueDark, 5, 12);
}

void drawSelectionNext(QPainter& p)
{
    selectionBox(p, QRectF(3, 5, 17, 22), kGrey);
    arrow(p, QPointF(8, 16), QPointF(30, 16), kBlue, kBlueDark, 5, 12);
}

void drawCenterSelection(QPainter& p)
{
    selectionBox(p, QRectF(3, 3, 26, 26), kGrey);
    // The ring has radius 6 around (16, 16). The four hair lines cross it from outside and stop 3
    // units short of the centre, so the middle stays open.
    ellipse(p, QRectF(10, 10, 12, 12), QColor(255, 255, 255, 200), kRed, 2.2);
    p.save();
    p.setPen(QPen(kRed, 2.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(16, 6), QPointF(16, 13));
    p.drawLine(QPointF(16, 19), QPointF(16, 26));
    p.drawLine(QPointF(6, 16), QPointF(13, 16));
    p.drawLine(QPointF(19, 16), QPointF(26, 16));
    p.restore();
}

void drawShowGrid(QPainter& p)
{
    roundRect(p, QRectF(3, 3, 26, 26), 1.5, Qt::white, kGreyDark, 1.6);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 205, 245));
    // The frame is 26 units wide, so a third is about 8.7 and the inner lines fall at 11.7 and
    // 20.3. This square fills the middle cell between them and is painted first, so the lines
    // cover its edges.
    p.drawRect(QRectF(11.7, 11.7, 8.6, 8.6));
    p.setPen(QPen(kGrey, 1.3));
    for (double v : {11.7, 20.3}) {
        p.drawLine(QPointF(v, 3), QPointF(v, 29));
        p.drawLine(QPointF(3, v), QPointF(29, v));
    }
    p.restore();
}

// ---- Skin elements -----------------------------------------------------------------------

void drawBrowser(QPainter& p)
{
    roundRect(p, QRectF(2, 3, 28, 26), 2, QColor(250, 250, 252), kGreyDark, 1.4);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(3, 8, QColor(110, 160, 240), QColor(40, 90, 190)));
    // The strip is inset by 0.7 from the frame on the left, top and right, half the width of the
    // frame's 1.4 outline. drawPannel places its strip the same way.
    p.drawRect(QRectF(2.7, 3.7, 26.6, 4.8));
    // Five rows of 3.8 units start at y = 9.5 and end at 28.5, just inside the frame's lower edge
    // at 29. Row 1 is shown as selected; of the others, row 3 gets the darker shade and rows 0, 2
    // and 4 the lighter.
    for (int i = 0; i < 5; ++i) {
        p.setBrush(i == 1 ? QColor(120, 170, 240) : (i % 2 ? QColor(226, 232, 242) : QColor(246, 248, 252)));
        p.drawRect(QRectF(3, 9.5 + i * 3.8, 21, 3.8));
    }
    p.setBrush(QColor(200, 204, 212));
    p.drawRect(QRectF(24.5, 9.5, 4.5, 19));
    p.setBrush(kGrey);
    p.drawRoundedRect(QRectF(25.3, 11, 2.9, 7), 1, 1);
    p.setPen(QPen(kGreyDark, 1.0));
    // 11.4 is the middle of the first row, 9.5 plus half of 3.8, so each line keeps to the centre
    // of its row. Odd rows get a shorter line.
    for (int i = 0; i < 5; ++i)
        p.drawLine(QPointF(5, 11.4 + i * 3.8), QPointF(i % 2 ? 15 : 20, 11.4 + i * 3.8));
    p.restore();
}

void drawButton(QPainter& p)
{
    // The shadow has the size of the button but lies one unit to the right and two down, and it
    // comes first so that only its lower and right rims show.
    roundRect(p, QRectF(2, 9, 28, 16), 5, QColor(0, 0, 0, 60), Qt::transparent, 0);
    roundRect(p, QRectF(1, 7, 28, 16), 5, vertical(7, 23, QColor(120, 180, 255), QColor(24, 84, 196)),
              kBlueDark, 1.4);
    // Gloss on the upper half.
    roundRect(p, QRectF(3, 8.5, 24, 6.5), 3, QColor(255, 255, 255, 110), Qt::transparent, 0);
}

void drawDropzone(QPainter& p)
{
    p.save();
    p.setBrush(QColor(230, 240, 252));
    QPen pen(kBlue, 1.8, Qt::CustomDashLine);
    // Qt measures dash patterns in pen widths, not in units: with a pen of 1.8 the dash is 3.6 and
    // the gap 2.7 long. Changing the pen width rescales the dashes too.
    pen.setDashPattern({2.0, 1.5});
    p.setPen(pen);
    p.drawRoundedRect(QRectF(2, 13, 28, 17), 3, 3);
    p.restore();
    page(p, QRectF(10, 1, 12, 14), 4);
    // The arrow starts on the page and ends inside the dashed zone, so it has to be painted after
    // both.
    arrow(p, QPointF(16, 9), QPointF(16, 27), kGreen, kGreenDark, 4, 9);
}

void drawGrabzone(QPainter& p)
{
    roundRect(p, QRectF(1, 9, 30, 14), 2, vertical(9, 23, QColor(90, 96, 110), QColor(40, 44, 54)),
              QColor(20, 22, 28), 1.2);
    // Grip dots.
    p.save();
    p.setPen(Qt::NoPen);
    // Six columns and two rows of dots are centred on (16, 16): x runs from 8.5 to 23.5 and y is
    // 13.5 or 18.5. For each dot a dark one, shifted by half a unit, goes first and shows as a
    // shadow at the lower right.
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 2; ++j) {
            const QPointF c(8.5 + i * 3, 13.5 + j * 5);
            p.setBrush(QColor(20, 20, 24));
            p.drawEllipse(c + QPointF(0.5, 0.5), 1.1, 1.1);
            p.setBrush(QColor(200, 206, 216));
            p.drawEllipse(c, 1.1, 1.1);
        }
    }
    p.restore();
    // Headings are in degrees, 180 for left and 0 for right, so the two tips point outwards at the
    // ends of the bar.
    arrowHead(p, QPointF(1, 16), 180, 6, 8, QColor(250, 200, 40), QColor(120, 80, 0));
    arrowHead(p, QPointF(31, 16), 0, 6, 8, QColor(250, 200, 40), QColor(120, 80, 0));
}

void drawLogo(QPainter& p)
{
    // A rosette badge: the skin maker's logo.
    QPainterPath ribbon;
    // The ribbon is painted before the disc, which reaches down to y = 25 and hides the ribbon's
    // upper part. Only the tails show below it.
    ribbon.moveTo(10, 18);
    ribbon.lineTo(6, 30);
    ribbon.lineTo(11, 27);
    ribbon.lineTo(14, 31);
    ribbon.lineTo(16, 20);
    ribbon.lineTo(18, 31);
    ribbon.lineTo(21, 27);
    ribbon.lineTo(26, 30);
    ribbon.lineTo(22, 18);
    ribbon.closeSubpath();
    shape(p, ribbon, QColor(220, 50, 60), kRedDark, 1.0);
    ellipse(p, QRectF(4, 1, 24, 24), vertical(1, 25, QColor(255, 222, 100), QColor(224, 150, 10)),
            QColor(140, 90, 0), 1.4);
    QPainterPath star;
    const QPointF c(16, 13);
    for (int i = 0; i < 10; ++i) {
        // Ten points lie 36 degrees apart and alternate between radius 8.0 and 3.4, which makes a
        // five-pointed star with its first point at (16, 5). Its centre (16, 13) is the centre of
        // the disc.
        const double a = M_PI * i / 5 - M_PI / 2;
        const double r = (i % 2 == 0) ? 8.0 : 3.4;
        const QPointF pt(c.x() + r * qCos(a), c.y() + r * qSin(a));
        if (i == 0)
            star.moveTo(pt);
        else
            star.lineTo(pt);
    }
    star.closeSubpath();
    shape(p, star, Qt::white, QColor(160, 100, 0), 1.0);
}

void drawMultibutton(QPainter& p)
{
    // The bars start at y = 2, 12 and 22 and are 8 units high, leaving gaps of 2. Gradient ends
    // are positions in the icon, not in the shape, so they have to follow y as well. Only the
    // middle bar is shown as on.
    for (int i = 0; i < 3; ++i) {
        const double y = 2 + i * 10;
        const bool on = i == 1;
        roundRect(p, QRectF(4, y, 24, 8), 3,
                  on ? vertical(y, y + 8, QColor(140, 230, 140), QColor(40, 160, 50))
                     : vertical(y, y + 8, QColor(240, 242, 246), QColor(176, 182, 192)),
                  on ? kGreenDark : kGreyDark, 1.2);
        ellipse(p, QRectF(7, y + 2, 4, 4), on ? QColor(255, 255, 160) : QColor(110, 116, 126),
                on ? QColor(120, 120, 0) : kGreyDark, 0.8);
    }
}

void drawPannel(QPainter& p)
{
    roundRect(p, QRectF(2, 3, 28, 26), 2, vertical(3, 29, QColor(236, 240, 246), QColor(200, 208, 220)),
              kGreyDark, 1.4);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(3, 9, QColor(120, 130, 150), QColor(70, 80, 100)));
    p.drawRect(QRectF(2.7, 3.7, 26.6, 5));
    p.restore();
    roundRect(p, QRectF(5, 12, 10, 14), 1, Qt::white, kGrey, 1.0);
    roundRect(p, QRectF(17, 12, 10, 6), 1, QColor(120, 180, 250), kBlueDark, 1.0);
    roundRect(p, QRectF(17, 20, 10, 6), 1, QColor(250, 190, 90), QColor(140, 90, 10), 1.0);
}

void rhythmPeaks(QPainter& p, double top, double bottom)
{
    // Each height is a fraction of half the available space, so values up to 1 keep a peak between
    // top and bottom. The loop below runs over exactly these ten entries.
    const double heights[] = {0.3, 0.9, 0.45, 0.25, 0.8, 0.4, 0.2, 0.95, 0.5, 0.3};
    const double mid = (top + bottom) / 2;
    p.save();
    for (int i = 0; i < 10; ++i) {
        const double x = 4 + i * 2.7;
        const double h = (bottom - top) / 2 * heights[i];
        // The remainder is 1 for bars 1, 5 and 9, which are the orange ones.
        const QColor c = (i % 4 == 1) ? QColor(255, 120, 30) : QColor(60, 200, 240);
        p.setPen(QPen(c, 1.9, Qt::SolidLine, Qt::FlatCap));
        // A bar reaches equally far above and below the middle. Between 8 and 24 the entry 0.95
        // gives h = 7.6 and a line from 8.4 to 23.6.
        p.drawLine(QPointF(x, mid - h), QPointF(x, mid + h));
    }
    p.restore();
}

void drawRhythm(QPainter& p)
{
    roundRect(p, QRectF(1, 6, 30, 20), 2, QColor(24, 28, 40), QColor(10, 10, 16), 1.2);
    rhythmPeaks(p, 8, 24);
}

void drawRhythmZone(QPainter& p)
{
    roundRect(p, QRectF(1, 6, 30, 20), 2, QColor(24, 28, 40), QColor(10, 10, 16), 1.2);
    rhythmPeaks(p, 9, 23);
    // The dashed frame is 3 units taller than the panel above and below, so it stays visible as a
    // zone around it. The peaks are kept a unit shorter at both ends than in drawRhythm.
    dashedRect(p, QRectF(1, 3, 30, 26), QColor(250, 190, 40), 1.6);
}

void drawScratch(QPainter& p)
{
    vinyl(p, QPointF(16, 16), 14.5);
}

void drawScratchwave(QPainter& p)
{
    roundRect(p, QRectF(8, 1, 16, 30), 2, QColor(20, 24, 36), QColor(8, 8, 12), 1.2);
    // A waveform running down the strip, as the scratch display shows it.
    p.save();
    p.setPen(QPen(QColor(80, 190, 255), 1.2, Qt::SolidLine, Qt::FlatCap));
    for (int i = 0; i < 27; ++i) {
        const double y = 2.5 + i * 1.0;
        // Two waves of different pace make the outline look irregular, yet it comes out the same
        // on each run. The sine part lies between 0 and 1 and the cosine factor between 0.2 and 1,
        // so w stays within 1.5 and 6.7. Around x = 16 that is at most 9.3 to 22.7, inside the
        // strip from 8 to 24.
        const double w = 1.5 + 5.2 * qAbs(qSin(i * 0.55)) * (0.6 + 0.4 * qCos(i * 1.7));
        p.drawLine(QPointF(16 - w, y), QPointF(16 + w, y));
    }
    p.setPen(QPen(QColor(255, 60, 60), 1.4));
    p.drawLine(QPointF(9, 16), QPointF(23, 16));
    p.restore();
}

void drawSlider(QPainter& p)
{
    roundRect(p, QRectF(13.5, 2, 5, 28), 2.5, QColor(40, 44, 52), QColor(10, 10, 14), 1.0);
    p.save();
    p.setPen(QPen(kGrey, 1.2));
    for (int i = 0; i < 6; ++i)
        p.drawLine(QPointF(5, 5 + i * 4.4), QPointF(10, 5 + i * 4.4));
    p.restore();
    // The knob comes after the track and the scale because it has to cover both. It spans y 14 to
    // 22, and the red line below marks its middle at 18.
    roundRect(p, QRectF(6, 14, 20, 8), 1.5, vertical(14, 22, QColor(250, 250, 252), QColor(160, 166, 178)),
              kGreyDark, 1.4);
    p.save();
    p.setPen(QPen(kRed, 1.8));
    p.drawLine(QPointF(7.5, 18), QPointF(24.5, 18));
    p.restore();
}

void drawSongpos(QPainter& p)
{
    roundRect(p, QRectF(1, 10, 30, 12), 2, QColor(230, 234, 240), kGreyDark, 1.4);
    roundRect(p, QRectF(2.2, 11.2, 17, 9.6), 1.5,
              vertical(11, 21, QColor(120, 210, 255), QColor(20, 120, 210)), Qt::transparent, 0);
    QPainterPath marker;
    // The marker's tip and the line below it share x = 19.5, right behind the end of the filled
    // part at 19.2. Moving the shown position means changing all three.
    marker.moveTo(19.5, 11);
    marker.lineTo(15.5, 4);
    marker.lineTo(23.5, 4);
    marker.closeSubpath();
    shape(p, marker, kRed, kRedDark, 1.0);
    p.save();
    p.setPen(QPen(kRedDark, 1.6));
    p.drawLine(QPointF(19.5, 10), QPointF(19.5, 25));
    p.restore();
}

void drawTextzone(QPainter& p)
{
    roundRect(p, QRectF(1, 7, 30, 18), 1.5, Qt::white, kGreyDark, 1.4);
    // A large T and a caret.
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 36));
    // The bar runs from 5 to 17 and the stem from 9.5 to 12.5, so both are centred on x = 11. The
    // caret has the same top and height as the letter.
    p.drawRect(QRectF(5, 10, 12, 3));
    p.drawRect(QRectF(9.5, 10, 3, 12));
    p.setBrush(kBlue);
    p.drawRect(QRectF(20, 10, 1.8, 12));
    p.restore();
}

void drawMovie(QPainter& p)
{
    // Clapperboard.
    roundRect(p, QRectF(2, 12, 28, 18), 1.5, vertical(12, 30, QColor(70, 74, 84), QColor(30, 32, 38)),
              QColor(10, 10, 12), 1.2);
    p.save();
    // Moving the origin before rotating makes the stick turn about its lower left end at (2, 11).
    // In the opposite order the offset itself would be rotated. The negative angle lifts the right
    // end, since positive angles turn clockwise on screen.
    p.translate(2, 11);
    p.rotate(-16);
    QPainterPath stick;
    stick.addRect(QRectF(0, -6, 28, 6));
    shape(p, stick, QColor(34, 36, 42), QColor(10, 10, 12), 1.2);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // Each stripe is a slanted block 4 units wide whose lower edge lies 3 units further left,
    // repeated every 7 units. The last one ends at x = 28, the end of the stick. Coordinates are
    // still those of the rotated stick.
    for (int i = 0; i < 4; ++i) {
        QPainterPath stripe;
        stripe.moveTo(3 + i * 7, -5.4);
        stripe.lineTo(7 + i * 7, -5.4);
        stripe.lineTo(4 + i * 7, -0.6);
        stripe.lineTo(0 + i * 7, -0.6);
        stripe.closeSubpath();
        p.drawPath(stripe);
    }
    p.restore();
    p.save();
    p.setPen(QPen(QColor(220, 224, 232), 1.4));
    p.drawLine(QPointF(5, 19), QPointF(27, 19));
    p.drawLine(QPointF(5, 24), QPointF(20, 24));
    p.restore();
}

void drawVisual(QPainter& p)
{
    roundRect(p, QRectF(1, 3, 30, 26), 2, QColor(16, 16, 28), QColor(0, 0, 0), 1.2);
    QConicalGradient rainbow(QPointF(16, 16), 0);
    // The last colour repeats the first, so the gradient shows no seam where the circle closes.
    const QColor colours[] = {QColor(255, 60, 60),  QColor(255, 200, 40), QColor(80, 230, 80),
                              QColor(40, 200, 255), QColor(150, 80, 255), QColor(255, 60, 60)};
    // The stops fall at 0, 0.2 and so on up to 1. The divisor must be a floating-point number:
    // whole-number division would put the first five stops at 0.
    for (int i = 0; i < 6; ++i)
        rainbow.setColorAt(i / 5.0, colours[i]);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(rainbow);
    QPainterPath flower;
    // The loop includes 72, which returns to the starting angle and closes the outline. The radius
    // swings between 3 and 11 six times per turn, giving six petals that reach from 5 to 27 across
    // the icon.
    for (int i = 0; i <= 72; ++i) {
        const double a = 2 * M_PI * i / 72;
        const double r = 7 + 4 * qCos(6 * a);
        const QPointF pt(16 + r * qCos(a), 16 + r * qSin(a));
        if (i == 0)
            flower.moveTo(pt);
        else
            flower.lineTo(pt);
    }
    p.drawPath(flower);
    // The white glow fades to full transparency at radius 5, the edge of the ellipse it fills, so
    // no rim is visible.
    QRadialGradient core(QPointF(16, 16), 5);
    core.setColorAt(0, QColor(255, 255, 255));
    core.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(core);
    p.drawEllipse(QPointF(16, 16), 5, 5);
    p.restore();
}

void drawTooltip(QPainter& p)
{
    QPainterPath balloon;
    balloon.addRoundedRect(QRectF(2, 3, 28, 18), 3, 3);
    QPainterPath tail;
    tail.moveTo(8, 20);
    tail.lineTo(6, 28);
    tail.lineTo(15, 20);
    tail.closeSubpath();
    // Merging the two paths gives one outline around balloon and tail. The tail starts at y = 20,
    // inside the balloon that ends at 21, because the shapes must overlap for this; stroked one by
    // one, they would show a line across the joint. drawComment and drawTranslate do the same.
    balloon = balloon.united(tail);
    shape(p, balloon, vertical(3, 28, QColor(255, 252, 200), QColor(250, 226, 110)), QColor(150, 120, 20),
          1.3);
    textLines(p, 6, 26, 9, 3, 4.5, QColor(110, 90, 30), 1.6);
}

// ---- Apply, XML editing ------------------------------------------------------------------

void drawOk(QPainter& p)
{
    p.save();
    QPainterPath tick;
    tick.moveTo(4, 17);
    tick.lineTo(12, 25);
    tick.lineTo(28, 7);
    // The tick is an open path, and drawPath would fill it as if it were closed, so the brush is
    // switched off.
    p.setBrush(Qt::NoBrush);
    // The dark stroke goes first and the lighter one, 5 instead of 7.6 units wide, leaves 1.3 of
    // it visible as an outline on either side.
    p.setPen(QPen(kGreenDark, 7.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
    p.setPen(QPen(QColor(90, 210, 90), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(tick);
    p.restore();
}

void drawUndo(QPainter& p)
{
    QPainterPath bend;
    bend.moveTo(27, 27);
    // The curve rises from the bottom right and bends over to the left. The head painted last
    // points at 165 degrees, left and slightly down, and sits beyond the curve's end at (10, 11).
    bend.cubicTo(30, 13, 22, 8, 10, 11);
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kBlueDark, 6.4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(bend);
    p.setPen(QPen(QColor(90, 150, 240), 4.6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(bend);
    p.restore();
    arrowHead(p, QPointF(1, 13), 165, 11, 14, QColor(90, 150, 240), kBlueDark);
}

void drawRedo(QPainter& p)
{
    p.save();
    // The two calls together map x to 32 - x, so the arrow tip at 1 lands at 31. Scaling alone
    // would throw the picture out of the square to the left. Changes to drawUndo show up here by
    // themselves.
    p.translate(32, 0);
    p.scale(-1, 1);
    drawUndo(p);
    p.restore();
}

void drawComment(QPainter& p)
{
    QPainterPath bubble;
    bubble.addEllipse(QRectF(2, 3, 28, 20));
    QPainterPath tail;
    tail.moveTo(8, 19);
    tail.lineTo(4, 29);
    tail.lineTo(15, 21);
    tail.closeSubpath();
    bubble = bubble.united(tail);
    shape(p, bubble, vertical(3, 29, QColor(220, 246, 220), QColor(150, 214, 150)), kGreenDark, 1.4);
    // The dashes of a comment mark.
    p.save();
    p.setPen(QPen(kGreenDark, 2.2, Qt::SolidLine, Qt::RoundCap));
    // The dashes are 2.5 units long and start every 5.5 units. Their round caps add 1.1 at each
    // end, so about 0.8 is left between them; a wider pen would soon join them up.
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(9 + i * 5.5, 13), QPointF(11.5 + i * 5.5, 13));
    p.restore();
}

void drawIndent(QPainter& p)
{
    // The two middle lines start at x = 14 instead of 3 and so make room for the arrow, which ends
    // at 12. Its y of 15.5 is halfway between those lines at 12 and 19.
    textLines(p, 3, 29, 5, 1, 0, kGreyDark, 2.6);
    textLines(p, 14, 29, 12, 1, 0, kGreyDark, 2.6);
    textLines(p, 14, 29, 19, 1, 0, kGreyDark, 2.6);
    textLines(p, 3, 29, 26, 1, 0, kGreyDark, 2.6);
    arrow(p, QPointF(2, 15.5), QPointF(12, 15.5), kBlue, kBlueDark, 3, 7);
}

void drawInvisible(QPainter& p)
{
    // Pilcrow.
    QPainterPath bowl;
    bowl.moveTo(17, 4);
    bowl.lineTo(12, 4);
    // The arc starts at the top of its rectangle, at (12, 4), exactly where the line before it
    // ended, so no extra segment appears. It runs 180 degrees anticlockwise through the left side
    // to (12, 17).
    bowl.arcTo(QRectF(5, 4, 14, 13), 90, 180);
    bowl.lineTo(17, 17);
    bowl.closeSubpath();
    shape(p, bowl, QColor(40, 80, 170), QColor(40, 80, 170), 0.8);
    p.save();
    p.setPen(QPen(QColor(40, 80, 170), 3, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(17.5, 4), QPointF(17.5, 29));
    p.drawLine(QPointF(23.5, 4), QPointF(23.5, 29));
    p.drawLine(QPointF(16, 5.5), QPointF(27, 5.5));
    p.restore();
}

void drawSelectInPicture(QPainter& p)
{
    // A picture with a selected area and the pointer that picks it.
    roundRect(p, QRectF(1, 3, 26, 21), 1, vertical(3, 24, QColor(150, 200, 255), QColor(220, 240, 255)),
              kGreyDark, 1.2);
    QPainterPath hill;
    // The hill's sides at 1.6 and 26.4 lie 0.6 inside the frame, half the width of its 1.2
    // outline.
    hill.moveTo(1.6, 24);
    hill.cubicTo(8, 12, 14, 14, 20, 19);
    hill.cubicTo(23, 16, 25, 15, 26.4, 17);
    hill.lineTo(26.4, 23.4);
    hill.lineTo(1.6, 23.4);
    hill.closeSubpath();
    shape(p, hill, QColor(90, 180, 80), QColor(90, 180, 80), 0);
    ellipse(p, QRectF(19, 6, 5, 5), QColor(255, 220, 60), QColor(200, 150, 0), 0.8);
    dashedRect(p, QRectF(6, 8, 13, 11), kPink, 1.6);
    QPainterPath pointer;
    // The first point is the pointer's tip, and it lies inside the dashed area, which spans 6 to
    // 19 across and 8 to 19 down. The pointer is painted last so that nothing covers it.
    pointer.moveTo(17, 15);
    pointer.lineTo(17, 30);
    pointer.lineTo(20.5, 26.5);
    pointer.lineTo(23, 31.5);
    pointer.lineTo(25.5, 30.3);
    pointer.lineTo(23, 25.5);
    pointer.lineTo(28, 25.5);
    pointer.closeSubpath();
    shape(p, pointer, Qt::white, Qt::black, 1.3);
}

void drawBookmark(QPainter& p)
{
    QPainterPath ribbon;
    ribbon.moveTo(8, 2);
    ribbon.lineTo(24, 2);
    ribbon.lineTo(24, 30);
    ribbon.lineTo(16, 22);
    ribbon.lineTo(8, 30);
    ribbon.closeSubpath();
    // The gradient runs between the corners (8, 2) and (24, 30) of the ribbon's bounding box, so
    // it has to follow if the ribbon is resized.
    shape(p, ribbon, diagonal(8, 2, 24, 30, QColor(110, 170, 255), QColor(30, 80, 190)), kBlueDark, 1.4);
    p.save();
    p.setPen(QPen(QColor(255, 255, 255, 140), 1.6));
    p.drawLine(QPointF(11, 4), QPointF(11, 22));
    p.restore();
}

void foldBar(QPainter& p)
{
    roundRect(p, QRectF(3, 13, 26, 6), 2, vertical(13, 19, QColor(190, 196, 206), QColor(110, 116, 128)),
              kGreyDark, 1.2);
}

void drawFoldAll(QPainter& p)
{
    foldBar(p);
    // The arrows end one unit away from the bar, which spans y 13 to 19, and point towards it.
    // drawUnfoldAll keeps the same bar and turns them outwards, starting 2 units away.
    arrow(p, QPointF(16, 1), QPointF(16, 12), kBlue, kBlueDark, 3.4, 8);
    arrow(p, QPointF(16, 31), QPointF(16, 20), kBlue, kBlueDark, 3.4, 8);
}

void drawUnfoldAll(QPainter& p)
{
    foldBar(p);
    arrow(p, QPointF(16, 11), QPointF(16, 1), kBlue, kBlueDark, 3.4, 8);
    arrow(p, QPointF(16, 21), QPointF(16, 31), kBlue, kBlueDark, 3.4, 8);
}

void letterA(QPainter& p, const QRectF& r, double width)
{
    p.save();
    // The mitre join keeps the top of the letter pointed. The strokes are centred on the edges of
    // r, so the letter sticks out beyond it by about half the pen width.
    p.setPen(QPen(QColor(30, 30, 36), width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({r.bottomLeft(), QPointF(r.center().x(), r.top()), r.bottomRight()}));
    // The bar sits at 64 percent of the height and is inset by 22 percent on each side. For the
    // larger letter that is y = 20.4 with a start at x = 6.0, while the leg's centre there is at
    // 5.2, so the bar's end disappears in the leg's stroke.
    const double bar = r.top() + r.height() * 0.64;
    p.drawLine(QPointF(r.left() + r.width() * 0.22, bar), QPointF(r.right() - r.width() * 0.22, bar));
    p.restore();
}

void drawLargerText(QPainter& p)
{
    letterA(p, QRectF(2, 5, 18, 24), 3.8);
    arrow(p, QPointF(26, 22), QPointF(26, 3), kGreen, kGreenDark, 3.4, 8);
}

void drawSmallerText(QPainter& p)
{
    // The box is smaller than in drawLargerText but also ends at y = 29, so the letters of the two
    // icons stand on the same base line.
    letterA(p, QRectF(4, 14, 11, 15), 3.0);
    arrow(p, QPointF(25, 3), QPointF(25, 22), kRed, kRedDark, 3.4, 8);
}

// ---- XML options -------------------------------------------------------------------------

void drawClone(QPainter& p)
{
    roundRect(p, QRectF(2, 2, 16, 16), 2, vertical(2, 18, QColor(120, 180, 255), QColor(40, 100, 210)),
              kBlueDark, 1.4);
    p.save();
    // The copy is slightly transparent so that the corner of the original, which it overlaps from
    // 14 to 18, still shows through.
    p.setBrush(QColor(200, 224, 255, 200));
    QPen pen(kBlueDark, 1.6, Qt::CustomDashLine);
    pen.setDashPattern({2.0, 1.4});
    p.setPen(pen);
    p.drawRoundedRect(QRectF(14, 14, 16, 16), 2, 2);
    p.restore();
    // The arrow ends at (22, 22), the centre of the dashed copy.
    arrow(p, QPointF(11, 11), QPointF(22, 22), kGreen, kGreenDark, 2.8, 7);
}

void drawHighlight(QPainter& p)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 240, 0, 200));
    p.drawRect(QRectF(2, 24, 22, 6));
    p.restore();
    p.save();
    // The origin moves to the writing end and the axis then turns to point up and right. The pen
    // can so be laid out flat along x: tip from 0 to 5, collar to 9 and barrel to 25. The yellow
    // mark is painted earlier, outside this transform.
    p.translate(9, 23);
    p.rotate(-45);
    // Chisel tip, collar and barrel of a marker pen.
    QPainterPath tip;
    tip.moveTo(0, -2.5);
    tip.lineTo(5, -4);
    tip.lineTo(5, 4);
    tip.lineTo(0, 1);
    tip.closeSubpath();
    shape(p, tip, QColor(250, 230, 0), QColor(120, 100, 0), 1.0);
    roundRect(p, QRectF(5, -5, 4, 10), 0.5, QColor(60, 60, 66), QColor(20, 20, 24), 1.0);
    roundRect(p, QRectF(9, -5.5, 16, 11), 2, vertical(-5.5, 5.5, QColor(255, 250, 120), QColor(230, 200, 0)),
              QColor(120, 100, 0), 1.2);
    p.restore();
}

void drawStatistics(QPainter& p)
{
    p.save();
    p.setPen(QPen(kGreyDark, 1.6, Qt::SolidLine, Qt::SquareCap));
    p.drawLine(QPointF(3, 2), QPointF(3, 29));
    p.drawLine(QPointF(3, 29), QPointF(30, 29));
    p.restore();
    // Heights and colours are parallel arrays, one entry per bar. Bars stand on y = 28, so a
    // height of 24 starts at y = 4; they are 6 units apart and 4.6 wide, which puts the end of the
    // last one at 28.6.
    const double heights[] = {10, 18, 13, 24};
    const QColor colours[] = {QColor(60, 130, 230), QColor(240, 160, 30), QColor(70, 180, 80), kRed};
    for (int i = 0; i < 4; ++i) {
        const double x = 6 + i * 6;
        roundRect(p, QRectF(x, 28 - heights[i], 4.6, heights[i]), 0.6,
                  vertical(28 - heights[i], 28, colours[i].lighter(130), colours[i]), colours[i].darker(170),
                  1.0);
    }
}

void drawErrors(QPainter& p)
{
    QPainterPath triangle;
    triangle.moveTo(16, 2);
    triangle.lineTo(30.5, 28.5);
    triangle.lineTo(1.5, 28.5);
    triangle.closeSubpath();
    shape(p, triangle, vertical(2, 29, QColor(255, 226, 80), QColor(246, 170, 0)), QColor(140, 80, 0), 1.8);
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 30, 10));
    QPainterPath bar;
    bar.moveTo(14, 10);
    bar.lineTo(18, 10);
    bar.lineTo(17, 20.5);
    bar.lineTo(15, 20.5);
    bar.closeSubpath();
    p.drawPath(bar);
    // The dot covers y 22.5 to 26.5, so 2 units stay free below the bar, which ends at 20.5.
    p.drawEllipse(QPointF(16, 24.5), 2, 2);
    p.restore();
}

// ---- Help / Options ----------------------------------------------------------------------

void drawSettings(QPainter& p)
{
    gear(p, QPointF(16, 16), 14, 10.5, 9, QColor(200, 206, 216), QColor(90, 96, 108));
}

void drawTranslate(QPainter& p)
{
    ellipse(p, QRectF(1, 1, 24, 24), vertical(1, 25, QColor(120, 190, 255), QColor(30, 100, 200)), kBlueDark,
            1.3);
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.2));
    // This narrower ellipse is the curved meridian of the globe; with a brush set it would paint
    // over the blue. The lines at y = 7 and 19 are shorter than the equator because the circle is
    // only about 21 units wide there.
    p.drawEllipse(QRectF(7, 1.6, 12, 22.8));
    p.drawLine(QPointF(13, 1.6), QPointF(13, 24.4));
    p.drawLine(QPointF(1.6, 13), QPointF(24.4, 13));
    p.drawLine(QPointF(4, 7), QPointF(22, 7));
    p.drawLine(QPointF(4, 19), QPointF(22, 19));
    p.restore();
    // A speech bubble: another language.
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(15, 15, 16, 11), 3, 3);
    QPainterPath tail;
    tail.moveTo(19, 25);
    tail.lineTo(17, 31);
    tail.lineTo(24, 25);
    tail.closeSubpath();
    shape(p, bubble.united(tail), vertical(15, 31, QColor(255, 250, 210), QColor(250, 214, 90)),
          QColor(140, 100, 10), 1.2);
    textLines(p, 18, 28, 18.5, 2, 3.5, QColor(120, 90, 20), 1.5);
}

void drawBook(QPainter& p)
{
    QPainterPath cover;
    cover.moveTo(1, 7);
    cover.lineTo(16, 9);
    cover.lineTo(31, 7);
    cover.lineTo(31, 28);
    cover.lineTo(16, 30);
    cover.lineTo(1, 28);
    cover.closeSubpath();
    shape(p, cover, QColor(40, 90, 180), kBlueDark, 1.2);
    // The two leaves are mirror images, x becoming 32 - x, and share the spine from (16, 8) to
    // (16, 28). A change to one side needs its counterpart on the other. The cover, painted
    // before, stays visible around them.
    for (int side = 0; side < 2; ++side) {
        QPainterPath leaf;
        if (side == 0) {
            leaf.moveTo(16, 8);
            leaf.cubicTo(11, 4, 6, 4, 3, 5);
            leaf.lineTo(3, 26);
            leaf.cubicTo(7, 25, 11, 25, 16, 28);
        } else {
            leaf.moveTo(16, 8);
            leaf.cubicTo(21, 4, 26, 4, 29, 5);
            leaf.lineTo(29, 26);
            leaf.cubicTo(25, 25, 21, 25, 16, 28);
        }
        leaf.closeSubpath();
        shape(p, leaf, vertical(4, 28, QColor(255, 255, 255), QColor(226, 230, 236)), kGreyDark, 1.0);
    }
    textLines(p, 5.5, 13.5, 10, 4, 3.6, QColor(150, 160, 176), 1.3);
    textLines(p, 18.5, 26.5, 10, 4, 3.6, QColor(150, 160, 176), 1.3);
}

void drawVideoTutorial(QPainter& p)
{
    roundRect(p, QRectF(1, 3, 30, 21), 2, QColor(60, 64, 74), QColor(20, 20, 24), 1.2);
    roundRect(p, QRectF(3.5, 5.5, 25, 16), 0.5,
              vertical(5.5, 21.5, QColor(70, 120, 200), QColor(20, 50, 110)), Qt::transparent, 0);
    QPainterPath play;
    play.moveTo(12.5, 8.5);
    play.lineTo(21.5, 13.5);
    play.lineTo(12.5, 18.5);
    play.closeSubpath();
    shape(p, play, Qt::white, QColor(200, 200, 210), 1.0);
    p.save();
    p.setPen(QPen(QColor(60, 64, 74), 3, Qt::SolidLine, Qt::FlatCap));
    // The stand starts at y = 24, the lower edge of the frame, and uses the frame's fill colour so
    // that the two read as one piece.
    p.drawLine(QPointF(16, 24), QPointF(16, 28));
    p.setPen(QPen(QColor(60, 64, 74), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9, 29), QPointF(23, 29));
    p.restore();
}

void drawEmail(QPainter& p)
{
    roundRect(p, QRectF(2, 7, 28, 19), 1.5, vertical(7, 26, QColor(255, 255, 255), QColor(220, 226, 236)),
              kGreyDark, 1.4);
    p.save();
    p.setPen(QPen(kGreyDark, 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(2.8, 8), QPointF(16, 18), QPointF(29.2, 8)}));
    // The folds stop at y = 15.5 because that is where they meet the flap: at x = 12.5 the line
    // from (2.8, 8) to (16, 18) is at about 15.4. Drawn further, they would cross the flap.
    p.drawLine(QPointF(2.8, 25), QPointF(12.5, 15.5));
    p.drawLine(QPointF(29.2, 25), QPointF(19.5, 15.5));
    p.restore();
}

void drawUpdate(QPainter& p)
{
    ellipse(p, QRectF(2, 2, 28, 28), vertical(2, 30, QColor(120, 220, 120), QColor(30, 150, 40)), kGreenDark,
            1.4);
    // The arrow ends at y = 22, and the line it points to has its upper edge at 23.7, so a narrow
    // gap separates them.
    arrow(p, QPointF(16, 6), QPointF(16, 22), Qt::white, kGreenDark, 4, 9);
    p.save();
    p.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9, 25), QPointF(23, 25));
    p.restore();
}

// ---- Edit menu ---------------------------------------------------------------------------

void drawDelete(QPainter& p)
{
    thickLine(p, QPointF(7, 7), QPointF(25, 25), QColor(240, 80, 70), kRedDark, 5.5);
    thickLine(p, QPointF(25, 7), QPointF(7, 25), QColor(240, 80, 70), kRedDark, 5.5);
}

void drawCopy(QPainter& p)
{
    // The back page gets its text before the front page is painted, so the front page hides the
    // text in the overlap too. Painting both texts last would let the back one show through.
    page(p, QRectF(3, 2, 17, 21), 5);
    textLines(p, 6, 15, 9, 3, 4, QColor(150, 160, 176), 1.8);
    page(p, QRectF(12, 9, 17, 21), 5);
    textLines(p, 15, 25, 16, 3, 4, QColor(150, 160, 176), 1.8);
}

void drawCut(QPainter& p)
{
    // Blades first, so the handles cover their ends.
    thickLine(p, QPointF(12, 20), QPointF(22, 2), QColor(226, 230, 236), kGreyDark, 3.2);
    thickLine(p, QPointF(20, 20), QPointF(10, 2), QColor(226, 230, 236), kGreyDark, 3.2);
    ellipse(p, QRectF(14.6, 9.6, 2.8, 2.8), kGreyDark, kGreyDark, 0.5);
    for (const QPointF& c : {QPointF(9, 24), QPointF(23, 24)}) {
        QPainterPath ring;
        // Two circles in one path with odd-even filling make a ring with an open hole. Winding
        // fill would close it, as both circles run the same way round. The blades end 5 units from
        // the ring's centre, between its radii of 3 and 6, so the band covers them.
        ring.addEllipse(c, 6, 6);
        ring.addEllipse(c, 3, 3);
        ring.setFillRule(Qt::OddEvenFill);
        shape(p, ring, QColor(226, 56, 48), kRedDark, 1.2);
    }
}

void drawPaste(QPainter& p)
{
    roundRect(p, QRectF(4, 4, 22, 27), 2, vertical(4, 31, QColor(200, 150, 90), QColor(150, 100, 50)),
              QColor(90, 56, 20), 1.3);
    page(p, QRectF(8, 9, 15, 19), 4);
    textLines(p, 10.5, 19, 15, 3, 3.6, QColor(150, 160, 176), 1.6);
    // The clip is painted last because it lies over the board's upper edge at y = 4. It ends at
    // 7.5, above the sheet, which starts at 9.
    roundRect(p, QRectF(10, 1.5, 10, 6), 1.5,
              vertical(1.5, 7.5, QColor(236, 238, 242), QColor(150, 156, 166)), kGreyDark, 1.2);
}

void drawSelectAll(QPainter& p)
{
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(168, 205, 241));
    p.drawRect(QRectF(5, 5, 22, 22));
    p.restore();
    textLines(p, 8, 24, 9.5, 4, 4.6, kGreyDark, 2.4);
    // The frame runs 2 units outside the highlighted area, so the dashes stand on a clear
    // background.
    dashedRect(p, QRectF(3, 3, 26, 26), QColor(20, 60, 150), 1.8);
}

// ---- Emulator ----------------------------------------------------------------------------

void drawRunEmulator(QPainter& p)
{
    roundRect(p, QRectF(6, 1, 20, 30), 4, vertical(1, 31, QColor(70, 74, 84), QColor(20, 22, 28)),
              QColor(0, 0, 0), 1.2);
    roundRect(p, QRectF(8.5, 5, 15, 20), 0.5, vertical(5, 25, QColor(90, 150, 230), QColor(30, 70, 150)),
              Qt::transparent, 0);
    ellipse(p, QRectF(14.2, 26.3, 3.6, 3.6), QColor(90, 94, 104), QColor(140, 144, 154), 0.8);
    QPainterPath play;
    // The triangle spans y 9.5 to 20.5 and is thus centred at 15, the middle of the screen from 5
    // to 25.
    play.moveTo(12.5, 9.5);
    play.lineTo(21, 15);
    play.lineTo(12.5, 20.5);
    play.closeSubpath();
    shape(p, play, QColor(120, 240, 120), kGreenDark, 1.0);
}

// ---- About -------------------------------------------------------------------------------

void drawLogoAbout(QPainter& p)
{
    // Drawn in the 32-unit square like every icon; the file is 64 pixels.
    vinyl(p, QPointF(15, 16), 14.5);
    // Tone arm across the record, ending in a "V" head.
    p.save();
    p.setPen(QPen(QColor(30, 30, 34), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The arm is the same polyline stroked twice, 2.6 dark and 1.4 light, which leaves an edge of
    // 0.6 on both sides. Both point lists must stay equal. The pivot disc and the head come later
    // and cover its ends.
    p.drawPolyline(QPolygonF({QPointF(28.5, 3), QPointF(28.5, 18), QPointF(20.5, 24.5)}));
    p.setPen(QPen(QColor(220, 224, 232), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(28.5, 3), QPointF(28.5, 18), QPointF(20.5, 24.5)}));
    p.restore();
    ellipse(p, QRectF(25.5, 0.5, 6, 6), vertical(0.5, 6.5, QColor(236, 238, 242), QColor(140, 146, 156)),
            kGreyDark, 0.8);
    QPainterPath v;
    v.moveTo(15, 24);
    v.lineTo(19.5, 23.5);
    v.lineTo(17, 29.5);
    v.closeSubpath();
    shape(p, v, QColor(255, 210, 60), QColor(120, 80, 0), 0.8);
}

void addPair(QList<IconSpec>& set, const QString& large, const QString& small, const Drawing& d)
{
    // An empty name means that the icon has no entry of that size; if both were empty, nothing
    // would be added. Otherwise the 32 pixel entry comes before the 16 pixel one, and both use the
    // same drawing.
    if (!large.isEmpty())
        set.append({large, 32, d});
    if (!small.isEmpty())
        set.append({small, 16, d});
}

} // namespace

QList<IconSpec> iconSet()
{
    // Names are passed on exactly as written here. The small one cannot be derived by adding a
    // suffix to the large one, since some pairs differ in case, such as "ok" and "Ok-small".
    // Entries keep the order of these calls.
    QList<IconSpec> set;
    // Application menu.
    addPair(set, "New", "", drawNew);
    addPair(set, "OpenFile", "OpenFile-small", drawOpenFile);
    addPair(set, "savefile", "savefile-small", drawSaveFile);
    addPair(set, "savefileas", "", drawSaveFileAs);
    addPair(set, "docProject", "", drawDocProject);
    addPair(set, "docXML", "", drawDocXml);
    addPair(set, "about", "", drawAbout);
    // Home tab.
    addPair(set, "RefreshSearch", "RefreshSearch-small", drawRefresh);
    addPair(set, "Switch", "Switch-small", drawSwitch);
    addPair(set, "AutoOpen", "AutoOpen-small", drawAutoOpen);
    addPair(set, "Edit", "Edit-small", drawEdit);
    addPair(set, "findicon", "", drawFind);
    addPair(set, "TextSelect", "TextSelect-small", drawTextSelect);
    addPair(set, "selectionpink", "selectionpink-small", drawSelectionPink);
    addPair(set, "", "selectionback-small", drawSelectionBack);
    addPair(set, "", "selectionnext-small", drawSelectionNext);
    addPair(set, "CenterSelection", "CenterSelection-small", drawCenterSelection);
    addPair(set, "showgrid", "showgrid-small", drawShowGrid);
    addPair(set, "runemulator", "runemulator-small", drawRunEmulator);
    // Skin Elements tab.
    addPair(set, "browser", "browser-small", drawBrowser);
    addPair(set, "button", "", drawButton);
    addPair(set, "dropzone", "", drawDropzone);
    addPair(set, "grabzone", "", drawGrabzone);
    addPair(set, "logo", "", drawLogo);
    addPair(set, "multibutton", "", drawMultibutton);
    addPair(set, "pannel", "", drawPannel);
    addPair(set, "rhythm", "", drawRhythm);
    addPair(set, "rhythmzone", "", drawRhythmZone);
    addPair(set, "scratch", "", drawScratch);
    addPair(set, "scratchwave", "", drawScratchwave);
    addPair(set, "", "slider-small", drawSlider);
    addPair(set, "", "songpos-small", drawSongpos);
    addPair(set, "textzone", "", drawTextzone);
    addPair(set, "movie", "", drawMovie);
    addPair(set, "visual", "", drawVisual);
    addPair(set, "tooltip", "", drawTooltip);
    addPair(set, "ok", "Ok-small", drawOk);
    // XML tab.
    addPair(set, "Undo", "Undo-small", drawUndo);
    addPair(set, "Redo", "Redo-small", drawRedo);
    addPair(set, "comment", "comment-small", drawComment);
    addPair(set, "", "Indent-small", drawIndent);
    addPair(set, "", "invisible-small", drawInvisible);
    addPair(set, "Select", "Select-small", drawSelectInPicture);
    addPair(set, "Bookmark", "Bookmark-small", drawBookmark);
    addPair(set, "foldall", "foldall-small", drawFoldAll);
    addPair(set, "unfoldall", "unfoldall-small", drawUnfoldAll);
    addPair(set, "LargerText", "LargerText-small", drawLargerText);
    addPair(set, "SmallerText", "SmallerText-small", drawSmallerText);
    addPair(set, "clone", "clone-small", drawClone);
    addPair(set, "highlight", "highlight-small", drawHighlight);
    addPair(set, "statistics", "Statistics-small", drawStatistics);
    addPair(set, "errors", "errors-small", drawErrors);
    // Help / Options tab.
    addPair(set, "Settings", "Settings-small", drawSettings);
    addPair(set, "Translate", "Translate-small", drawTranslate);
    addPair(set, "Languagereference", "languagereference-small", drawBook);
    addPair(set, "Videotutorial", "videotutorial-small", drawVideoTutorial);
    addPair(set, "email", "email-small", drawEmail);
    addPair(set, "update", "", drawUpdate);
    // Edit menu.
    addPair(set, "", "Delete-small", drawDelete);
    addPair(set, "", "Copy-small", drawCopy);
    addPair(set, "", "Cut-small", drawCut);
    addPair(set, "", "Paste-small", drawPaste);
    addPair(set, "", "SelectAll-small", drawSelectAll);
    // About window title.
    set.append({"logo_about", 64, drawLogoAbout});
    return set;
}
