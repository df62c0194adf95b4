/*
 * Breaks the parsed words into lines and paints them into an off-screen picture. preProcess
 * measures the words and fills LineX, LineY and LineSpace, one entry per line; paintInto walks the
 * same words, decides the breaks anew and takes each line's place from those tables, so a change
 * to the breaking rule in one needs a matching change in the other. Background, words, icon,
 * border and the foreground handler are painted in that order, and the picture is then copied to
 * the target. Redraw is the entry: without a painter it only asks for a repaint.
 */
#include "controls/MarkupCaption.h"

#include "controls/BBCodeManager.h"
#include "controls/SystemColors.h"
#include "platform/Graphics.h"
#include "platform/Picture.h"
#include "platform/Strings.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace {

// What a word puts on the line: a space, the tab text, nothing for a line end (which breaks
// the line) or its own characters.
QString drawnString(const BBCodeStorage& word, const QString& tab, bool& lineBreak)
{
    lineBreak = false;
    switch (word.Type) {
    case BBCodeStorage::SpaceWord:
        return QStringLiteral(" ");
    case BBCodeStorage::TabWord:
        return tab;
    case BBCodeStorage::LineEndWord:
        lineBreak = true;
        return QString();
    default:
        return word.Text;
    }
}

// Shared by measuring and painting, so a word is painted in the font its stored width was measured
// in.
void useWordFont(Graphics& g, const BBCodeStorage& word)
{
    g.Bold = word.Bold;
    g.Italic = word.Italic;
    g.TextFont = word.TextFont;
    g.TextSize = word.TextSize();
}

// Draws text no wider than the limit: what does not fit is shortened with an ellipsis.
void drawLimited(Graphics& g, const QString& text, double x, double y, int limit)
{
    if (g.StringWidth(text) <= limit) {
        g.DrawString(text, x, y);
        return;
    }
    const QFontMetricsF metrics(g.currentFont(), g.painter().device());
    g.DrawString(metrics.elidedText(text, Qt::ElideRight, std::max(0, limit)), x, y);
}

} // namespace

QColor MarkupCaption::GetWindowColor() const
{
    const QWidget* top = window();
    if (top && top->testAttribute(Qt::WA_SetPalette))
        return top->palette().color(QPalette::Window);
    return QColor(0xED, 0xED, 0xED);
}

// Percentages at positions 0 and 2 are of the height, the others of the width. In a widget 200
// wide and 50 high, "10% 10%" gives 5 above and below and 20 at the sides, while a lone "10%"
// gives 5 on all four sides.
int MarkupCaption::setMargin(const QString& part, int index) const
{
    if (!part.endsWith(QLatin1Char('%')))
        return Strings::ToInt(Strings::Val(part));
    const double percent = Strings::Val(part.left(part.size() - 1));
    const int side = index == 0 || index == 2 ? height() : width();
    return Strings::ToInt(side * percent / 100);
}

// Overwrites the margin fields, so values assigned to them directly are lost at the next
// setMargins or change of area. Two spaces in a row produce an empty part that still counts
// towards the number of parts.
void MarkupCaption::ParseMargins()
{
    const QStringList parts = mMargins.isEmpty() ? QStringList() : mMargins.split(QLatin1Char(' '));
    QList<int> v;
    for (int i = 0; i < parts.size() && i < 4; ++i)
        v.append(setMargin(parts[i], i));
    switch (parts.size()) {
    case 0:
        MarginTop = MarginRight = MarginBottom = MarginLeft = 0;
        break;
    case 1:
        MarginTop = MarginRight = MarginBottom = MarginLeft = v[0];
        break;
    case 2:
        MarginTop = MarginBottom = v[0];
        MarginRight = MarginLeft = v[1];
        break;
    case 3:
        MarginTop = v[0];
        MarginRight = MarginLeft = v[1];
        MarginBottom = v[2];
        break;
    case 4:
        MarginTop = v[0];
        MarginRight = v[1];
        MarginBottom = v[2];
        MarginLeft = v[3];
        break;
    default:
        MarginRight = MarginBottom = MarginLeft = MarginTop;
        break;
    }
}

bool MarkupCaption::preProcess()
{
    const int area = width() * height();
    if (area != lastSize) {
        // The handler runs before the margins are parsed for the new size, so it still sees the
        // old ones.
        if (Resized)
            Resized();
        lastSize = area;
        ParseMargins();
    } else if (!TextChanged) {
        return true;
    }
    UrlPositions.clear();
    LineX.clear();
    LineY.clear();
    LineSpace.clear();
    // Before the text is first set there is no parser and nothing to lay out.
    if (!TextStorage || TextStorage->Words.empty())
        return false;

    // Words are measured on the same kind of device they are painted on.
    QImage device(1, 1, QImage::Format_ARGB32);
    Graphics measure(&device);
    measure.TextFont = mTextfont;
    measure.TextSize = mTextsize;

    const double M = width() - (MarginLeft + MarginRight);
    double ascent = 0;
    int align = -1;
    int spaces = 0;
    double textWidth = 0;
    double x = 0;
    // Derives the line's start from the room left beside it. With M 198, a left margin of 1 and
    // 100 used, a centred line starts at 98 / 2 + 1 = 50 and a right-aligned one at 99. In a
    // justified line with 150 of text and 4 spaces, each space gets (198 - 150) / 4 = 12.
    const auto closeLine = [&](bool lineBreak, double spaceWidth) {
        if (align == 1)
            LineX.append(int(M - x) / 2 + MarginLeft);
        else if (align == 2)
            LineX.append(int(MarginLeft + M - x));
        else
            LineX.append(MarginLeft + (Border ? 1 : 0));
        // A justified line shares what its text words leave among its spaces.
        if (align == 3 && !lineBreak && spaces > 0)
            LineSpace.append((M - textWidth) / spaces);
        else
            LineSpace.append(spaceWidth);
        LineY.append(int(ascent));
    };

    const QString tab = TextStorage->TABCHAR();
    for (BBCodeStorage& word : TextStorage->Words) {
        bool lineBreak = false;
        const QString s = drawnString(word, tab, lineBreak);
        if (word.Type == BBCodeStorage::SpaceWord)
            ++spaces;
        // A line has one alignment, so a word with another one ends it; -1 means the line has not
        // taken one yet.
        if (align >= 0 && word.TextAlign != align)
            lineBreak = true;
        else
            align = word.TextAlign;
        useWordFont(measure, word);
        ascent = std::max(ascent, measure.TextAscent());
        // A negative width means not yet measured. The result stays in the word, where later
        // layouts and paintInto read it.
        if (word.Width < 0)
            word.Width = measure.StringWidth(s);
        // The line closes before this word is added, so its width counts for the next line.
        // Reaching M exactly breaks too: with M 198 and 150 used, a word of 48 moves on.
        if (Multiline && (lineBreak || x + word.Width >= M)) {
            closeLine(lineBreak, measure.StringWidth(QStringLiteral(" ")));
            ascent = 0;
            align = -1;
            spaces = 0;
            textWidth = 0;
            x = 0;
        }
        if (word.Type == BBCodeStorage::TextWord)
            textWidth += word.Width;
        x += word.Width;
    }
    // The last word itself opened this line, and the reset cleared alignment and ascent; both are
    // taken from that word, whose font measure still holds.
    if (align == -1) {
        align = TextStorage->Words.back().TextAlign;
        ascent = measure.TextAscent();
    }
    // Passing true keeps the last line from being stretched. The call also guarantees one entry in
    // each table, which the code below and paintInto index without a check.
    closeLine(true, measure.StringWidth(QStringLiteral(" ")));

    int total = 0;
    for (const int dy : LineY)
        total += dy;
    // Only the first line's distance changes, which shifts all lines together. One line of ascent
    // 12 in a height of 60 without margins leaves 48 free: centred, its baseline is at 9 + 24 =
    // 33; at the bottom, at 48 + 9 = 57. Text that is too tall keeps its normal top when centred,
    // while bottom alignment can push its first lines out of view.
    const int free = height() - MarginTop - MarginBottom - total;
    if (mValign == 1)
        LineY[0] = std::max(LineY[0], (LineY[0] * 3) / 4 + free / 2);
    else if (mValign == 2)
        LineY[0] = free + (LineY[0] * 3) / 4;
    return true;
}

void MarkupCaption::Redraw(QPainter* g)
{
    if (!g) {
        ++mRepaintRequests;
        update();
        return;
    }
    if (!isVisible() || width() < 1 || height() < 1)
        return;
    QImage picture(width(), height(), QImage::Format_ARGB32);
    if (picture.isNull())
        return;
    picture.fill(GetWindowColor());
    try {
        paintInto(picture, *g);
    } catch (...) {
        // A failing handler ends the paint; what was drawn so far is still shown.
        g->drawImage(0, 0, picture);
    }
}

void MarkupCaption::paintInto(QImage& picture, QPainter& target)
{
    UrlPositions.clear();
    if (!preProcess())
        return;
    {
        // The inner block ends pg before the picture is copied; if a handler throws, unwinding
        // ends it before the catch in Redraw copies the picture.
        Graphics pg(&picture);
        const double W = width() - MarginLeft - MarginRight;
        const int n = int(LineX.size()) - 1;
        int j = 0;
        double x = LineX[0];
        int y = MarginTop + LineY[0];
        int align = -1;
        double offset = 0;

        CreateGradient(pg);

        const QColor disabled = SystemColors::DisabledText();
        pg.TextFont = mTextfont;
        pg.TextSize = mTextsize;
        pg.ForeColor = isEnabled() ? TextStorage->textColor.value(0, mTextcolor) : disabled;
        const QString tab = TextStorage->TABCHAR();

        for (const BBCodeStorage& word : TextStorage->Words) {
            bool lineBreak = false;
            const QString s = drawnString(word, tab, lineBreak);
            useWordFont(pg, word);
            pg.Underline = word.Underline;
            if (align >= 0 && word.TextAlign != align)
                lineBreak = true;
            else
                align = word.TextAlign;

            // A text word that does not fit moves to the next line before it is drawn; other words
            // stay, and the line ends after them at the bottom of the loop. Clearing lineBreak
            // keeps the new line from ending right after its first word.
            if (Multiline && word.Type == BBCodeStorage::TextWord &&
                (lineBreak || offset + word.Width >= W)) {
                if (++j > n)
                    break;
                x = LineX[j];
                y += LineY[j];
                align = -1;
                lineBreak = false;
                offset = 0;
            }

            const bool drawn = word.Type == BBCodeStorage::TextWord || word.Underline || word.Strike ||
                               word.Url() || word.hasHightlightColor;
            if (drawn && y <= picture.height() + pg.TextHeight()) {
                const double ascent = pg.TextAscent();
                const double textHeight = pg.TextHeight();
                const int limit = int(W - offset);
                const bool justifiedSpace = align == 3 && word.Type == BBCodeStorage::SpaceWord;
                if (word.BevelX != 0 || word.BevelY != 0) {
                    pg.ForeColor = ShadowColor;
                    drawLimited(pg, s, int(x + word.BevelX), y + word.BevelY, limit);
                }
                if (word.hasHightlightColor) {
                    pg.ForeColor = word.HighlightColor;
                    // A justified space is filled to its stretched width: at x 20.3 with a share
                    // of 12.5, the bar covers 13 pixels from 19 and so reaches the next word at
                    // int(32.8) = 32.
                    if (justifiedSpace)
                        pg.FillRect(int(x - 0.5), y - int(ascent), int(LineSpace[j] + 0.6), int(textHeight));
                    else
                        pg.FillRect(int(x), y - int(ascent), int(pg.StringWidth(s)), int(textHeight));
                }
                pg.ForeColor = isEnabled() ? word.TextColor : disabled;
                if (word.Url()) {
                    // Successive words with the same destination widen one rectangle, so a link of
                    // several words is one entry and has one index for UrlOver.
                    if (!UrlPositions.isEmpty() &&
                        UrlPositions.last().UrlText.compare(word.UrlDest, Qt::CaseInsensitive) == 0) {
                        UrlSelection& last = UrlPositions.last();
                        last.setWidth(int(word.Width + last.Width()));
                    } else {
                        UrlPositions.append(UrlSelection(int(x), y - int(ascent), int(x + word.Width),
                                                         y - int(ascent) + int(textHeight), word.UrlDest));
                    }
                    if (!StyledURL) {
                        // The current link is the last entry; the one whose index equals UrlOver,
                        // set by Event_MouseMove, loses its underline.
                        pg.Underline = UrlPositions.size() - 1 != UrlOver;
                        pg.ForeColor = isEnabled() ? QColor(0x00, 0x00, 0xFF) : disabled;
                    }
                }
                drawLimited(pg, s, int(x), y, limit);
                if (word.Strike) {
                    // The line lies above the baseline by the text height beyond the ascent, plus
                    // one: baseline 40, ascent 12 and height 15 give 36.
                    const int ly = int(y + ascent - textHeight - 1);
                    pg.DrawLine(int(x), ly, int(x + word.Width), ly);
                }
            }

            const bool spread = align == 3 && word.Type == BBCodeStorage::SpaceWord;
            const double advance = spread ? LineSpace[j] : word.Width;
            offset += advance;
            x += advance;

            // Without Multiline, the first line end, alignment change or full line ends the
            // painting.
            if (lineBreak || offset >= W) {
                if (!Multiline || ++j > n)
                    break;
                x = LineX[j];
                y += LineY[j];
                align = -1;
                offset = 0;
            }
            if (y > height())
                break;
        }

        if (!Icon.isNull())
            pg.DrawPicture(Icon, IconLeft, IconTop);
        DrawBorder(pg);
        if (DrawForeGround)
            DrawForeGround(pg);
    }
    target.drawImage(0, 0, picture);
    if (Refreshed)
        Refreshed(redrawTime);
}

void MarkupCaption::CreateGradient(Graphics& g)
{
    if (DrawBackGround && DrawBackGround(g))
        return;
    if (BackColor.size() < 2) {
        g.ForeColor = BackColor.isEmpty() ? GetWindowColor() : BackColor.first();
        g.FillRect(0, 0, width(), height());
        return;
    }
    const int k = int(BackColor.size()) - 1;
    // Each band draws size + 1 lines, which makes up for the rounding of the division: 11 pixels
    // in 3 bands give size 3 and bands starting at 0, 4 and 8, the last one ending at 11, just
    // past the edge.
    const int size = (VerticalBackground ? height() : width()) / k;
    for (int i = 0; i < k; ++i)
        gradient(g, i * (size + 1), size, BackColor[i], BackColor[i + 1], VerticalBackground);
}

void MarkupCaption::gradient(Graphics& g, int start, int size, const QColor& c1, const QColor& c2,
                             bool vertical)
{
    const int gw = g.painter().device()->width();
    const int gh = g.painter().device()->height();
    for (int p = start; p <= start + size; ++p) {
        // A band of no size is one line in its first colour rather than a division by zero.
        const float a = size == 0 ? 1.0f : float(start + size - p) / float(size);
        const float b = size == 0 ? 0.0f : float(p - start) / float(size);
        const auto mix = [&](int v2, int v1) { return std::clamp(int(v2 * b + v1 * a), 0, 255); };
        g.ForeColor = QColor(mix(c2.red(), c1.red()), mix(c2.green(), c1.green()), mix(c2.blue(), c1.blue()));
        if (vertical)
            g.DrawLine(0, p, gw, p);
        else
            g.DrawLine(p, 0, p, gh);
    }
}

void MarkupCaption::DrawBorder(Graphics& g)
{
    if (!Border)
        return;
    const int W = width();
    const int H = height();
    if (!RoundBorder) {
        g.ForeColor = BorderColor;
        g.DrawRect(0, 0, g.painter().device()->width(), g.painter().device()->height());
        return;
    }
    // The corners outside the rounded outline show the window colour; the outline fades from
    // opaque through about 40 % to 20 %, and the inside lets everything below show.
    QImage mask(W, H, QImage::Format_ARGB32);
    mask.fill(Qt::black);
    {
        Graphics m(&mask);
        m.ForeColor = QColor(Qt::white);
        m.FillRoundRect(0, 0, W, H, 10, 10);
        m.ForeColor = QColor(0x00, 0x00, 0x00);
        m.DrawRoundRect(0, 0, W, H, 10, 10);
        // The darker the grey, the more of the overlay stays: 0x99 keeps (255 - 153) / 255 = 40 %,
        // 0xCC keeps 51 / 255 = 20 %.
        m.ForeColor = QColor(0x99, 0x99, 0x99);
        m.DrawRoundRect(1, 1, W - 2, H - 2, 8, 8);
        m.ForeColor = QColor(0xCC, 0xCC, 0xCC);
        m.DrawRoundRect(2, 2, W - 4, H - 4, 6, 6);
    }
    Picture overlay(W, H);
    if (overlay.isNull())
        return;
    {
        Graphics o(&overlay.image());
        o.ForeColor = GetWindowColor();
        o.FillRect(0, 0, W, H);
        // These outlines must match the mask's in place and radius, or the fade would fall beside
        // them.
        o.ForeColor = BorderColor;
        o.DrawRoundRect(0, 0, W, H, 10, 10);
        o.DrawRoundRect(1, 1, W - 2, H - 2, 8, 8);
        o.DrawRoundRect(2, 2, W - 4, H - 4, 6, 6);
    }
    overlay.applyMask(mask);
    g.DrawPicture(overlay.image(), 0, 0);
}
