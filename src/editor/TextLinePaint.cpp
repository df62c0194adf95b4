// Measuring and painting of a text line. Every run keeps its measured width; the line keeps
// the font name and whole size they were measured under, and they are measured again only
// when these (or, for painting, the invisible-characters switch) change.

#include "editor/EditFieldGlobals.h"
#include "editor/EditorWork.h"
#include "editor/GapBuffer.h"
#include "editor/TextLine.h"
#include "editor/TextPlaceholder.h"
#include "editor/TextStyleTable.h"
#include "platform/Graphics.h"
#include "platform/Strings.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QPalette>

#include <algorithm>
#include <cmath>

using EditFieldGlobals::DarkerColor;
using EditFieldGlobals::InvertColor;
using Strings::ToInt;

namespace {

QString placeholderText(const GapBuffer& buffer, const TextLine& line, const TextPlaceholder& p)
{
    return QStringLiteral("  ") + buffer.getText(line.Offset() + p.textRange.Offset(), p.textRange.Length()) +
           QStringLiteral("  ");
}

bool isBlank(int type)
{
    return type == TextSegment::Space || type == TextSegment::Tab;
}

// A word longer than this is measured and drawn a piece at a time: the shaper's positions
// overflow some 33 million pixels into a text, and of a word of megabytes only a piece shows.
constexpr int kLongWord = 256;

// The end (in the line) of the piece of a long word that starts at from: kLongWord characters
// on, or before the character that a cut there would split (a surrogate pair, a combining mark).
int pieceEnd(const GapBuffer& buffer, int lineOffset, int from, int wordEnd)
{
    int end = std::min(from + kLongWord, wordEnd);
    while (end < wordEnd && end > from + 1) {
        const QChar c = buffer.charAt(lineOffset + end);
        if (!c.isLowSurrogate() && !c.isMark())
            break;
        --end;
    }
    return end;
}

// The width of a long word's first n characters, piece by piece as it is drawn. The last one
// measured is kept with its text and font: a line of one word of megabytes is laid out from
// the width of its first LongLineLimit characters, asked for at every key and every paint, and
// a key typed past them leaves them as they were.
double longWordWidth(const GapBuffer& buffer, Graphics& g, int lineOffset, int start, int n)
{
    struct Measured
    {
        QString text;
        QString font;
        double size = 0;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        double width = 0;
    };
    static Measured last;
    const QString text = buffer.getText(lineOffset + start, n);
    if (text == last.text && g.TextFont == last.font && g.TextSize == last.size && g.Bold == last.bold &&
        g.Italic == last.italic && g.Underline == last.underline)
        return last.width;
    EditorWork::counters().charactersMeasured += n;
    double sum = 0;
    for (int from = start; from < start + n;) {
        const int end = std::min(pieceEnd(buffer, lineOffset, from, start + n), start + n);
        sum += g.StringWidth(text.mid(from - start, end - from));
        from = end;
    }
    last = Measured{text, g.TextFont, g.TextSize, g.Bold, g.Italic, g.Underline, sum};
    return sum;
}

} // namespace

double TextLine::TextWidth(const GapBuffer& buffer, Graphics& g, bool showInvisibles, int upTo)
{
    if (upTo == 0)
        return 0;
    const QString font = g.TextFont;
    const int size = ToInt(g.TextSize);
    const std::uint16_t fontNumber = fontId(font);
    const bool wholeLine = upTo < 0;
    if (wholeLine) {
        upTo = Length();
        if (lastFontId != fontNumber || lastSize != size)
            Width = 0;
        if (TotalWidth() >= 1)
            return static_cast<double>(TotalWidth());
    }
    lastFontId = fontNumber;
    lastSize = storedSize(size);
    if (runs.empty()) {
        ParseLine(buffer, QColor(Qt::black));
        if (runs.empty()) {
            EditorWork::counters().charactersMeasured += Length();
            return g.StringWidth(buffer.getText(Offset(), Length()));
        }
    }
    useRunsFont(font, size);
    // Past the long-line limit of a line of one word of megabytes, the width is estimated: a
    // caret at its end is drawn where the line's layout ends, and a key typed there costs what
    // the screen shows.
    if (upTo > LongLineLimit && longWordAtLimit())
        return widthPastLimit(buffer, g, showInvisibles, upTo);
    // The width of a whole very long line (the scroll range) is measured as far as its first
    // LongLineLimit characters and the rest estimated from them, as its painting does past the
    // screen's edge. A place in the line is always measured: the caret and the text are drawn
    // from it, so it is summed exactly, widths kept, in double (a float is off by 16 pixels at
    // 20 MB).
    const bool estimate = wholeLine && Length() > LongLineLimit;
    // The runs keep the widths of the line as painted; the line's own style flags (an ending
    // line drawn in italics beside a fold) are not this measure's.
    const bool keepWidths = !Bold && !Italic && !Underline;
    double sum = 0;
    size_t placeholder = 0;
    for (size_t k = 0; k < runs.size(); ++k) {
        const StyleRunList::Run r = runs[k];
        if (estimate && r.start >= LongLineLimit) {
            sum = sum / static_cast<double>(r.start) * static_cast<double>(Length());
            break;
        }
        const double measured = runs.width(k);
        // A word that runs on past the limit (a line of one word of megabytes, a run of zero
        // bytes) is measured as far as the limit, and the line's width estimated from there.
        if (estimate && measured < 0 && r.type == TextRun && r.start + r.length > LongLineLimit) {
            const TextStyleTable::Style& style = TextStyleTable::style(r.style);
            g.Bold = style.bold;
            g.Italic = style.italic;
            g.Underline = style.underline;
            const int n = LongLineLimit - r.start;
            if (n <= kLongWord)
                EditorWork::counters().charactersMeasured += n;
            sum += n > kLongWord ? longWordWidth(buffer, g, Offset(), r.start, n)
                                 : g.WordWidth(buffer.getText(Offset() + r.start, n));
            sum = sum / static_cast<double>(LongLineLimit) * static_cast<double>(Length());
            break;
        }
        const TextPlaceholder* p = r.type == Placeholder ? placeholderAt(placeholder++) : nullptr;
        const int end = r.start + r.length;
        // Of a blank run, the characters before upTo count, each whole.
        const int pieces = isBlank(r.type) ? r.length : 1;
        const int counted = pieces > 1 && upTo < end ? std::clamp(upTo - r.start, 1, pieces) : pieces;
        int n = r.length;
        const bool partial = r.type == TextRun && upTo < end;
        if (partial)
            n = upTo - r.start;
        if (measured < 0 || partial) {
            const TextStyleTable::Style& style = TextStyleTable::style(r.style);
            g.Bold = style.bold;
            g.Italic = style.italic;
            g.Underline = style.underline;
            double width = 0;
            if (r.type == TextRun && r.length > kLongWord) {
                width = longWordWidth(buffer, g, Offset(), r.start, n);
            } else {
                QString text;
                switch (r.type) {
                case Space:
                    text = QStringLiteral(" ");
                    break;
                case Tab:
                    text = tabChar();
                    break;
                case LineEnd:
                    text = showInvisibles ? QStringLiteral(" ") : QString();
                    break;
                case Placeholder:
                    text =
                        p ? placeholderText(buffer, *this, *p) : buffer.getText(Offset() + r.start, r.length);
                    break;
                default:
                    text = buffer.getText(Offset() + r.start, n);
                    break;
                }
                EditorWork::counters().charactersMeasured += text.size();
                width = partial || r.type == Placeholder ? g.WordWidth(text) : g.WordWidth(text) * pieces;
            }
            if (partial) {
                sum += width;
            } else {
                if (keepWidths && (r.type == TextRun || isBlank(r.type)))
                    runs.setWidth(k, static_cast<float>(width));
                sum += width * counted / pieces;
            }
        } else {
            sum += measured * counted / pieces;
        }
        if (end >= upTo)
            break;
    }
    return sum;
}

void TextLine::Paint(const GapBuffer& buffer, Graphics& g, double x, double y, const QColor& textColor,
                     bool showInvisibles, int selStart, int selLength, bool paintLeadingWhitespace)
{
    if (runs.empty() && Length() > 0)
        ParseLine(buffer, textColor);
    ++EditorWork::counters().linesPainted;
    x += mIndent;
    Width = 0;
    const QColor glyphColour = DarkerColor(QGuiApplication::palette().color(QPalette::Highlight), 50);
    bool started = false;
    const QString font = g.TextFont;
    const int size = ToInt(g.TextSize);
    QPaintDevice* device = g.painter().device();
    const double areaWidth = device ? g.surfaceSize().width() : 0;
    const double areaHeight = device ? g.surfaceSize().height() : 0;
    const double textHeight = g.TextHeight();
    const double ascent = g.TextAscent();
    if (showInvisibles != showInvisible)
        runs.forgetWidths();
    useRunsFont(font, size);
    size_t placeholder = 0;

    for (size_t k = 0; k < runs.size(); ++k) {
        const StyleRunList::Run r = runs[k];
        const TextPlaceholder* p = r.type == Placeholder ? placeholderAt(placeholder++) : nullptr;
        // Past the right edge of a very long line nothing shows: the rest of its width is
        // estimated from what was measured, so a keystroke costs what is on screen.
        if (x >= areaWidth && Length() > LongLineLimit) {
            if (r.start > 0)
                Width = Width / r.start * Length();
            break;
        }
        const bool whitespace = isBlank(r.type) || r.type == LineEnd;
        // A run measured already that ends left of the area is passed by its width: a long line
        // scrolled to its end is not read up to there at every paint.
        const double known = runs.width(k);
        if (known >= 0 && x + known < 0 && !p && (started || paintLeadingWhitespace)) {
            started = started || !whitespace;
            x += known;
            Width += known;
            continue;
        }
        const TextStyleTable::Style& style = TextStyleTable::style(r.style);
        g.ForeColor = glyphColour;
        const int offset = Offset() + r.start;
        QString text;
        const int pieces = isBlank(r.type) ? r.length : 1;
        if (whitespace) {
            if (!paintLeadingWhitespace && !started)
                continue;
            if (r.type == Space)
                text = QStringLiteral(" ");
            else if (r.type == Tab)
                text = tabChar();
            else
                text = showInvisibles ? QStringLiteral("\u00B6") : QString();
        } else {
            started = true;
            g.ForeColor = highlighted ? style.text : textColor;
            if (!p && r.type == TextRun && r.length > kLongWord) {
                g.Bold = style.bold || Bold;
                g.Underline = style.underline || Underline;
                g.Italic = style.italic || Italic;
                const double w = paintLongWord(buffer, g, r.start, r.length, x, y, areaWidth, runs.width(k),
                                               x - Width, showInvisibles);
                if (runs.width(k) < 0)
                    runs.setWidth(k, static_cast<float>(w));
                x += runs.width(k);
                Width += runs.width(k);
                continue;
            }
            text = p ? placeholderText(buffer, *this, *p) : buffer.getText(offset, r.length);
        }
        g.Bold = style.bold || Bold;
        g.Underline = style.underline || Underline;
        g.Italic = style.italic || Italic;
        if (runs.width(k) < 0) {
            EditorWork::counters().charactersMeasured += text.size();
            runs.setWidth(k, static_cast<float>(g.WordWidth(text)) * static_cast<float>(pieces));
        }
        const double unit = static_cast<double>(runs.width(k)) / pieces;
        if (r.type == Tab)
            text = QStringLiteral("\u279D");
        else if (r.type == Space)
            text = QStringLiteral("\u00B7");

        const bool drawable = !whitespace || showInvisibles;
        for (int i = 0; i < pieces; ++i) {
            if (drawable && x + unit >= 0 && x < areaWidth && y >= 0 && y <= areaHeight + textHeight) {
                if (p) {
                    QColor remembered = g.ForeColor;
                    int k = 0;
                    if (selStart <= offset && offset + r.length <= selStart + selLength) {
                        remembered = InvertColor(remembered);
                        k = 50;
                    }
                    const int top = ToInt(y - ascent);
                    const int h = ToInt(textHeight);
                    g.ForeColor = DarkerColor(p->placeholderBackgroundColor, k);
                    g.FillRoundRect(ToInt(x), top, ToInt(unit), h + 1, h, h);
                    g.ForeColor = DarkerColor(DarkerColor(p->placeholderBackgroundColor, 30), k);
                    g.DrawRoundRect(ToInt(x), top, ToInt(unit), h + 1, h, h);
                    g.ForeColor = remembered;
                }
                g.DrawWord(text, ToInt(x), ToInt(y));
            }
            x += unit;
            Width += unit;
        }
    }
    if (folded) {
        const QImage trail = EditFieldGlobals::BlockFoldedTrailImage();
        if (!trail.isNull())
            g.DrawPicture(trail, ToInt(x + 3), ToInt((y - ascent) + (textHeight - trail.height()) / 2 + 1));
    }
    showInvisible = showInvisibles;
}

bool TextLine::longWordAtLimit() const
{
    if (Length() <= LongLineLimit)
        return false;
    for (size_t k = 0; k < runs.size(); ++k) {
        const StyleRunList::Run r = runs[k];
        if (r.start + r.length > LongLineLimit)
            return r.start < LongLineLimit && r.type == TextRun && r.length > kLongWord;
    }
    return false;
}

double TextLine::widthPastLimit(const GapBuffer& buffer, Graphics& g, bool showInvisibles, int n)
{
    const double sample = TextWidth(buffer, g, showInvisibles, LongLineLimit);
    return sample / static_cast<double>(LongLineLimit) * static_cast<double>(n);
}

double TextLine::paintLongWord(const GapBuffer& buffer, Graphics& g, int start, int length, double x,
                               double y, double areaWidth, double known, double lineX, bool showInvisibles)
{
    // Each piece is drawn where the measure of the pieces before it puts it, as TextWidth
    // measures them; past the right edge the rest is measured only when its width is not known.
    double sum = 0;
    const int end = start + length;
    // A word that runs on past the long-line limit is drawn from where the line's width past the
    // limit is estimated (see TextWidth), so only the pieces on screen are measured.
    const bool estimated = start < LongLineLimit && end > LongLineLimit && longWordAtLimit();
    const int measuredEnd = estimated ? LongLineLimit : end;
    if (estimated && known >= 0 && x >= areaWidth)
        return known;
    if (estimated && x + longWordWidth(buffer, g, Offset(), start, LongLineLimit - start) < 0)
        return paintPastLimit(buffer, g, LongLineLimit, end, y, areaWidth, lineX, showInvisibles) - x;
    for (int from = start; from < end;) {
        if (known >= 0 && x + sum >= areaWidth)
            return known;
        if (from >= measuredEnd)
            return paintPastLimit(buffer, g, from, end, y, areaWidth, lineX, showInvisibles) - x;
        // Past the right edge of a very long line, the rest of a word that starts past the limit
        // and is not measured yet is estimated from its part measured.
        if (x + sum >= areaWidth && Length() > LongLineLimit && from >= LongLineLimit && from > start)
            return sum / static_cast<double>(from - start) * static_cast<double>(length);
        const int to = pieceEnd(buffer, Offset(), from, measuredEnd);
        const QString piece = buffer.getText(Offset() + from, to - from);
        EditorWork::counters().charactersMeasured += piece.size();
        const double w = g.StringWidth(piece);
        if (x + sum + w >= 0 && x + sum < areaWidth)
            g.DrawWord(piece, ToInt(x + sum), ToInt(y));
        sum += w;
        from = to;
    }
    return sum;
}

double TextLine::paintPastLimit(const GapBuffer& buffer, Graphics& g, int from, int end, double y,
                                double areaWidth, double lineX, bool showInvisibles)
{
    const bool bold = g.Bold;
    const bool italic = g.Italic;
    const bool underline = g.Underline;
    const double perCharacter = widthPastLimit(buffer, g, showInvisibles, 1);
    auto at = [&](int n) { return lineX + perCharacter * static_cast<double>(n); };
    // The first character on screen, moved back off the second half of a pair or a mark.
    if (perCharacter > 0 && at(from) < 0) {
        const double first = std::floor(-lineX / perCharacter) - 1;
        from = static_cast<int>(std::clamp(first, static_cast<double>(from), static_cast<double>(end)));
        for (int k = 0; k < kLongWord && from > LongLineLimit; ++k) {
            const QChar c = buffer.charAt(Offset() + from);
            if (!c.isLowSurrogate() && !c.isMark())
                break;
            --from;
        }
    }
    g.Bold = bold;
    g.Italic = italic;
    g.Underline = underline;
    while (from < end) {
        const double left = at(from);
        if (left >= areaWidth)
            break;
        const int to = pieceEnd(buffer, Offset(), from, end);
        const QString piece = buffer.getText(Offset() + from, to - from);
        EditorWork::counters().charactersMeasured += piece.size();
        g.Bold = bold;
        g.Italic = italic;
        g.Underline = underline;
        if (left + g.StringWidth(piece) >= 0)
            g.DrawWord(piece, ToInt(left), ToInt(y));
        from = to;
    }
    const double right = at(end);
    g.Bold = bold;
    g.Italic = italic;
    g.Underline = underline;
    return right;
}
