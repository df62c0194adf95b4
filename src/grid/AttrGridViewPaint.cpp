// Painting of the grid's cells: backgrounds, grid lines, the gutter, and every cell type's
// content and decoration.
#include "grid/AttrGridBox.h"
#include "grid/AttrGridTextCache.h"
#include "grid/AttrGridView.h"
#include "platform/Graphics.h"
#include "platform/Strings.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace {

// Stands in for both styles' HighlightColor while the grid lacks the focus. CellTextPaint follows
// the same rule and uses TextHighlightColor only with the focus, so a selected row's text and
// background change together.
const QColor UnfocusedSelection(0xD4, 0xD0, 0xC8);
// Marks the name of a required line whose value cell is empty, and a negative number on a line
// with ColorNegativeNum.
const QColor Alert(0xFF, 0x33, 0x33);
const QColor RatingDot(0xAD, 0xAD, 0xAD);

// Tells whether the value gets defaultvalueStyle. A null line or an empty default counts as
// unchanged, and case is ignored, so "True" equals a default of "true". Background and text
// painting both ask here, which keeps the two in the same style.
bool differsFromDefault(const AttrGridLine* line)
{
    return line && !line->defaultvalue.isEmpty() &&
           line->Value.compare(line->defaultvalue, Qt::CaseInsensitive) != 0;
}

// A number written with a pattern of digit places: "0" always shows a digit, "#" only a
// significant one, "." the decimal point, "," thousands grouping; other characters before and
// after the places are written as they stand.
QString formatNumber(double value, const QString& pattern)
{
    const auto isPlace = [](QChar c) {
        return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') ||
               c == QLatin1Char(',');
    };
    // The places run from the first place character to the last one. "$#,##0.00 net" splits into
    // prefix "$", places "#,##0.00" and suffix " net", and 1234.5 comes out as "$1,234.50 net".
    int first = 0;
    while (first < pattern.size() && !isPlace(pattern[first]))
        ++first;
    int last = pattern.size() - 1;
    while (last >= first && !isPlace(pattern[last]))
        --last;
    // A pattern without a place character, the empty one included, is returned as it stands and
    // the number is not shown.
    if (first > last)
        return pattern;
    const QString prefix = pattern.left(first);
    const QString suffix = pattern.mid(last + 1);
    const QString places = pattern.mid(first, last - first + 1);
    const int point = places.indexOf(QLatin1Char('.'));
    const QString wholePart = point < 0 ? places : places.left(point);
    const QString fractionPart = point < 0 ? QString() : places.mid(point + 1);
    const int minWhole = static_cast<int>(wholePart.count(QLatin1Char('0')));
    const bool grouping = wholePart.contains(QLatin1Char(','));
    const int minFraction = static_cast<int>(fractionPart.count(QLatin1Char('0')));
    // The number is rounded to every fraction place, "0" and "#" alike; the optional ones are
    // trimmed again below.
    const int maxFraction = minFraction + static_cast<int>(fractionPart.count(QLatin1Char('#')));

    const bool negative = value < 0;
    // The sign is left off here so that padding and grouping see digits alone. QString::number
    // writes a "." whatever the locale, which the split below relies on.
    QString digits = QString::number(std::fabs(value), 'f', maxFraction);
    QString whole = digits;
    QString fraction;
    if (const int dot = digits.indexOf(QLatin1Char('.')); dot >= 0) {
        whole = digits.left(dot);
        fraction = digits.mid(dot + 1);
    }
    // Drops trailing zeros that only "#" places asked for: with "0.0#", 2.5 is first "2.50" and
    // then "2.5", while 2 stops at "2.0".
    while (fraction.size() > minFraction && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    // Without a "0" before the point a zero whole part disappears: "#.##" writes 0.5 as ".5", and
    // "#" writes 0 as nothing.
    if (whole == QLatin1String("0") && minWhole == 0)
        whole.clear();
    while (whole.size() < minWhole)
        whole.prepend(QLatin1Char('0'));
    // Works from the right, so an inserted comma does not shift the positions still to come:
    // 1234567 becomes "1234,567" at i = 4, then "1,234,567" at i = 1.
    if (grouping)
        for (int i = static_cast<int>(whole.size()) - 3; i > 0; i -= 3)
            whole.insert(i, QLatin1Char(','));
    QString text = whole;
    if (!fraction.isEmpty())
        text += QLatin1Char('.') + fraction;
    // The minus sign needs a significant digit to stand before: -0.004 in "0.00" rounds to "0.00"
    // and stays unsigned. It goes between the prefix and the digits.
    if (negative && text.contains(QRegularExpression(QStringLiteral("[1-9]"))))
        text.prepend(QLatin1Char('-'));
    return prefix + text + suffix;
}

bool hasControlCharacter(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    return false;
}

// A glyph picture (its shape in the alpha channel) in one colour: the grid draws its arrows in
// the text colour of the style that gives the cell its background, whatever the palette.
QImage glyphInColour(const QImage& glyph, const QColor& colour)
{
    // ARGB32 keeps colour and alpha independent. In a premultiplied format, replacing the colour
    // bits alone would give wrong shades at half-transparent edges.
    QImage result = glyph.convertToFormat(QImage::Format_ARGB32);
    const QRgb rgb = colour.rgb() & 0xFFFFFFu;
    for (int y = 0; y < result.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            line[x] = (line[x] & 0xFF000000u) | rgb;
    }
    return result;
}

// Takes the picture out of a cell's tag. A tag of any other type gives a null image, which the
// picture cell takes as nothing to draw.
QImage tagPicture(const QVariant& tag)
{
    if (tag.canConvert<QImage>() && tag.typeId() == QMetaType::QImage)
        return tag.value<QImage>();
    if (tag.typeId() == QMetaType::QPixmap)
        return tag.value<QPixmap>().toImage();
    return QImage();
}

} // namespace

// Reads one colour from a comma-separated tag; colour cells keep the text colour in field 0 and
// the fill in field 1. A field is "&c" or "&h" followed by hexadecimal RRGGBB, so "&cFF0000" is
// red. A missing field, another prefix or bad digits give black.
QColor AttrGridView::GetColor(const QVariant& tag, int index)
{
    const QString field = tag.toString().split(QLatin1Char(',')).value(index).trimmed();
    if (!field.startsWith(QLatin1String("&c"), Qt::CaseInsensitive) &&
        !field.startsWith(QLatin1String("&h"), Qt::CaseInsensitive))
        return QColor(Qt::black);
    bool ok = false;
    const uint value = field.mid(2).toUInt(&ok, 16);
    if (!ok)
        return QColor(Qt::black);
    // Bits above the low 24 are dropped and alpha is forced to full, so the result is opaque even
    // when the field has eight digits.
    return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | (value & 0xFFFFFFu)));
}

// Draws every second pixel in g.ForeColor, starting with the first. The line must be horizontal or
// vertical and run right or down: equal y values select the horizontal case, otherwise x2 is
// ignored, and a negative length draws nothing.
void AttrGridView::DrawDottedLine(Graphics& g, int x1, int y1, int x2, int y2)
{
    const bool horizontal = y1 == y2;
    const int length = horizontal ? x2 - x1 : y2 - y1;
    if (length < 0)
        return;
    QPainter& painter = g.painter();
    const QRgb colour = g.ForeColor.rgb() | 0xFF000000u;
    if (length > 450) {
        // A long line is one picture with every odd pixel transparent, drawn once.
        QImage line(horizontal ? length : 1, horizontal ? 1 : length, QImage::Format_ARGB32);
        for (int k = 0; k < length; ++k) {
            // A new QImage holds uninitialised pixels, so the gaps have to be written as
            // transparent too.
            const QRgb pixel = k % 2 == 0 ? colour : 0u;
            if (horizontal)
                line.setPixel(k, 0, pixel);
            else
                line.setPixel(0, k, pixel);
        }
        painter.drawImage(QPoint(x1, y1), line);
        return;
    }
    // The pen and the antialiasing setting belong to the shared painter and are put back
    // afterwards, so later drawing in the cell is not affected.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(QColor::fromRgb(colour), 0));
    for (int k = 0; k <= length; k += 2)
        painter.drawPoint(horizontal ? QPoint(x1 + k, y1) : QPoint(x1, y1 + k));
    painter.restore();
}

// Paints in cell coordinates, with 0,0 at the cell's top left: first the fill, then the grid
// lines, then the gutter. Returns false with nothing drawn when one of the three basic styles is
// missing, or for a column past 1 on a row that is no header.
bool AttrGridView::CellBackgroundPaint(Graphics& g, int row, int column, int w, int h)
{
    AttrGridBox& grid = *mGrid;
    if (!grid.nameStyle || !grid.headerStyle || !grid.valueStyle)
        return false;
    // Rows past the end become -1 without asking lineOfRow; the code below therefore tests line
    // for null before using it.
    const int i = row > grid.LineCount() - 1 || row > grid.ListCount() - 1 ? -1 : lineOfRow(row);
    const AttrGridBox::LinePtr line = grid.GetLine(i);
    const bool selected = row == grid.ListIndex;
    // Headers are tested before the selection, so a selected header keeps its ordinary background.
    if (line && line->isHeader) {
        g.ForeColor = grid.headerStyle->BackColor;
    } else if (column == 0) {
        g.ForeColor = selected ? (grid.hasFocus ? grid.nameStyle->HighlightColor : UnfocusedSelection)
                               : grid.nameStyle->BackColor;
    } else if (column == 1) {
        // The style for changed values only supplies the unselected background; a selected cell
        // takes its highlight from valueStyle either way.
        const AttrGridStyle& plain = grid.defaultvalueStyle && differsFromDefault(line.get())
                                         ? *grid.defaultvalueStyle
                                         : *grid.valueStyle;
        g.ForeColor = selected ? (grid.hasFocus ? grid.valueStyle->HighlightColor : UnfocusedSelection)
                               : plain.BackColor;
    } else {
        return false;
    }
    g.FillRect(0, 0, w, h);

    g.ForeColor = grid.CustomGridLinesColor;
    // 2 draws a dotted line, anything above 2 a solid one, anything below 2 none. The vertical
    // setting works the same way.
    if (grid.CustomGridLinesHorizontal == 2)
        DrawDottedLine(g, 0, h - 1, w - 1, h - 1);
    else if (grid.CustomGridLinesHorizontal > 2)
        g.DrawLine(0, h - 1, w - 1, h - 1);
    if (grid.CustomGridLinesVertical == 2)
        DrawDottedLine(g, w - 1, 0, w - 1, h - 1);
    else if (grid.CustomGridLinesVertical > 2)
        g.DrawLine(w - 1, 0, w - 1, h - 1);

    // Comes last because it covers the left end of the horizontal grid line, leaving the gutter as
    // an unbroken strip down the rows.
    if (column == 0 && grid.Hierarchical && grid.ColorGutter) {
        g.ForeColor = grid.headerStyle->BackColor;
        g.FillRect(0, 0, GutterWidth, h);
    }
    return true;
}

// Draws a cell's text and decoration over its background. Headers and names with text are finished
// early; other cells go through the switch on their type, which draws buttons or pictures and
// reserves their width in k before the text is placed. It also records state the mouse code reads:
// Condensed on the line and HasRankCell on the grid.
bool AttrGridView::CellTextPaint(Graphics& g, int row, int column, int w, int h)
{
    AttrGridBox& grid = *mGrid;
    const int rh = std::max(h, 1);
    QString text = grid.CellText(row, column);
    const int i = lineOfRow(row);
    const AttrGridBox::LinePtr line = grid.GetLine(i);
    const bool selected = row == grid.ListIndex;

    // Sets the font state that measuring and drawing take from g, so it must run before textWidth
    // or drawText. A TextSize of 0 means the list's own size. The colour is left alone.
    const auto useStyle = [&](const AttrGridStyle& style) {
        g.Bold = style.Bold;
        g.Italic = style.Italic;
        g.Underline = style.Underline;
        g.TextSize = style.TextSize != 0 ? style.TextSize : mTextSize;
        g.TextFont = style.TextFont;
    };
    // Widths and shortened texts are measured once and kept: a repaint draws them as measured.
    const auto textWidth = [&](const QString& t) { return mTexts->width(g, t); };
    // One line of text at the row's text baseline, shortened with an ellipsis past limit.
    const auto drawText = [&](const QString& t, int x, int limit) {
        const QFontMetrics& metrics = mTexts->metrics(g);
        const QString shown = mTexts->elided(g, t, limit);
        // Centres the font's line height and steps down to the baseline: with rh 20, height 16 and
        // ascent 13, y is 2 + 13 = 15.
        const int y = (rh - metrics.height()) / 2 + metrics.ascent();
        // A plain one-line text keeps its laid-out glyphs from one paint to the next; a text with
        // a line break or a tab, or an underlined one, is laid out by the platform every time.
        if (g.Underline || hasControlCharacter(shown))
            g.DrawString(shown, x, y);
        else
            g.DrawWord(shown, x, y);
    };

    if (line && line->isHeader) {
        if (!grid.headerStyle)
            return false;
        useStyle(*grid.headerStyle);
        g.ForeColor = grid.headerStyle->TextColor;
        if (column == 1 && line->hasButton) {
            for (const AttrGridButton& button : grid.CustomButtons) {
                if (button.ID != line->ButtonID)
                    continue;
                g.DrawPicture(button.Pic, w - button.Pic.width() - 2, (rh - button.Pic.height()) / 2);
                break;
            }
        }
        drawText(text, 0, w);
        // Only the caption's own cell says whether the caption fits.
        if (column == 0)
            line->Condensed = w < textWidth(text);
        return true;
    }

    const AttrGridStyle* style = nullptr;
    if (column == 0)
        style = grid.nameStyle.get();
    else if (column == 1)
        style = grid.defaultvalueStyle && differsFromDefault(line.get()) ? grid.defaultvalueStyle.get()
                                                                         : grid.valueStyle.get();
    if (!style || row > grid.ListCount() - 1)
        return false;

    const int type = grid.CellType(row, column);
    // The arrows stand on the style's background: they take the style's text colour with it.
    const QColor glyphColour = selected && grid.hasFocus ? style->TextHighlightColor : style->TextColor;
    // Colour cells take their colours from their tag in the switch below instead.
    if (type != 7)
        g.ForeColor = glyphColour;
    useStyle(*style);
    // Overrides the highlight colour as well, so a missing required value shows on the selected
    // row too.
    if (column == 0 && line && line->Required && grid.CellText(row, 1).isEmpty())
        g.ForeColor = Alert;

    if (column == 0 && !text.isEmpty()) {
        const int sw = textWidth(text);
        // Uses the same limit as the drawText call below, so the help tag with the full name
        // appears just when the name is cut: in a cell 100 wide, from a text width of 95 on.
        if (line)
            line->Condensed = w - 6 < sw;
        int x;
        switch (style->TextAlign) {
        case 0:
            x = 0;
            break;
        case 1:
            x = std::max(0, (w - sw) / 2);
            break;
        case 2:
            // Keeps up to 5 pixels free on the right: with w 100, a text of 60 starts at 35 and
            // one of 98 at 0. A text wider than the cell also starts at 0, since both terms are
            // then the same negative number.
            x = (w - sw) - std::min(5, w - sw);
            break;
        default:
            return false;
        }
        drawText(text, x, w - 6);
        return true;
    }

    // The cell's text is itself the font name and is shown in that font. It must follow useStyle,
    // which sets TextFont, and precede the measuring.
    if (column == 1 && line && line->FontFromCell)
        g.TextFont = text;
    if (line && line->Numeric && line->ColorNegativeNum && Strings::Val(line->Value) < 0)
        g.ForeColor = Alert;

    // Returns the picture's width, which callers keep in k so that the text stops short of the
    // button.
    const auto atRight = [&](const QImage& picture) {
        g.DrawPicture(picture, w - picture.width() - 2, (rh - picture.height()) / 2);
        return picture.width();
    };
    // Changes text itself, so it has to run before the width is measured below. The line's stored
    // Value stays unformatted.
    const auto formatted = [&] {
        if (line && line->Numeric && !line->Format.isEmpty())
            text = formatNumber(Strings::Val(text), line->Format);
    };
    int k = 0;
    switch (type) {
    case 1:
    case 3:
        formatted();
        break;
    case 4:
    case 8:
        k = atRight(grid.ButtonEdit);
        break;
    case 5:
    case 6:
        k = atRight(glyphInColour(grid.ButtonPopupArrow, glyphColour));
        formatted();
        break;
    case 7: {
        // The fill colour is field 1 and the text colour field 0. The fill comes first, as button
        // and text are drawn over it.
        const QVariant tag = grid.CellTag(row, 1);
        g.ForeColor = GetColor(tag, 1);
        if (!text.isEmpty()) {
            // On a selected row the fill is inset so that the selection colour stays visible as a
            // frame around it.
            if (selected)
                g.FillRect(1, 2, w - 3, rh - 3);
            else
                g.FillRect(0, 0, w, rh);
        }
        k = atRight(grid.ButtonColor);
        g.ForeColor = GetColor(tag, 0);
        break;
    }
    case 10: {
        // Tells Event_MouseMove that star cells exist, so that it redraws the cell the pointer
        // leaves and the preview there goes away.
        grid.HasRankCell = true;
        int n;
        // While the pointer is over this cell its preview count replaces the stored value. 0 is a
        // real preview, with the pointer left of the first star; -1 means none. A stored "3.7"
        // shows 3 stars.
        if (grid.RankMouseOver[0] == row && grid.RankMouseOver[1] == column && grid.RankMouseOver[2] >= 0)
            n = grid.RankMouseOver[2];
        else
            n = Strings::ToInt(std::trunc(Strings::Val(text)));
        const int s = grid.Star.width();
        const int t = grid.Star.height();
        for (int j = 1; j <= n; ++j)
            g.DrawPicture(grid.Star, s * (j - 1) + 2, (rh - t) / 2);
        g.ForeColor = RatingDot;
        // Dots fill the places up to five that have no star: with n = 3 and stars 16 wide, the
        // stars start at 2, 18 and 34 and the dots at 58 and 74. A negative n counts as 0.
        for (int dot = std::max(n, 0); dot <= 4; ++dot)
            g.FillRect(s * dot + s / 2 + 2, (rh - t) / 2 + 6, 2, 2);
        return true;
    }
    case 11: {
        k = grid.ButtonEdit.width();
        const QImage picture = tagPicture(grid.CellTag(row, column));
        if (!picture.isNull() && picture.width() > 0 && picture.height() > 0) {
            const int a = w - k - 4;
            // Fits the picture into the space left of the button in proportion, and the 1.0 keeps
            // small ones from being enlarged. A 200 by 50 picture in a space of 100 by 20 gets
            // min(0.5, 0.4, 1) = 0.4.
            const double scale = std::min(
                {static_cast<double>(a) / picture.width(), static_cast<double>(rh) / picture.height(), 1.0});
            // A cell no wider than the button and its margin leaves no space, and the check also
            // keeps the divisions from using a zero or negative scale. At 0.4 the source area is
            // 250 by 50, larger than the picture, which preserves its proportions.
            if (a > 0 && scale > 0)
                g.DrawPicture(picture, 0, 0, a, rh, 0, 0, a / scale, rh / scale);
        }
        atRight(grid.ButtonEdit);
        return true;
    }
    // The down arrow sits at the bottom and the up arrow at the top, one pixel from the edges.
    // Both are placed by the down arrow's width, which is also what k reserves.
    case 12:
        k = grid.ButtonPopupArrow.width();
        g.DrawPicture(glyphInColour(grid.ButtonPopupArrow, glyphColour), w - k - 2,
                      rh - grid.ButtonPopupArrow.height() - 1);
        g.DrawPicture(glyphInColour(grid.ButtonPopupArrowUp, glyphColour), w - k - 2, 1);
        break;
    default:
        break;
    }

    if (text.isEmpty())
        return true;
    const int sw = textWidth(text);
    int x;
    switch (style->TextAlign) {
    case 0:
        x = 0;
        break;
    case 1:
        x = std::max(0, (w - sw) / 2);
        break;
    case 2:
        x = (w - sw) - std::min(5, w - sw) - 13;
        break;
    default:
        return false;
    }
    // k is the width of the button drawn at the right, or 0 without one: in a cell 100 wide with a
    // button of 16, the text is shortened past 78 pixels.
    drawText(text, x, w - k - 6);
    return true;
}
