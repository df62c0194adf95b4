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

} // namespace

float TextLine::TextWidth(const GapBuffer& buffer, Graphics& g, bool showInvisibles, int upTo)
{
    if (upTo == 0)
        return 0;
    const QString font = g.TextFont;
    const int size = ToInt(g.TextSize);
    const std::uint16_t fontNumber = fontId(font);
    if (upTo < 0) {
        upTo = Length();
        if (lastFontId != fontNumber || lastSize != size)
            Width = 0;
        if (TotalWidth() >= 1)
            return static_cast<float>(TotalWidth());
    }
    lastFontId = fontNumber;
    lastSize = storedSize(size);
    if (runs.empty()) {
        ParseLine(buffer, QColor(Qt::black));
        if (runs.empty()) {
            EditorWork::counters().charactersMeasured += Length();
            return static_cast<float>(g.StringWidth(buffer.getText(Offset(), Length())));
        }
    }
    useRunsFont(font, size);
    // A very long line is measured as far as its first LongLineLimit characters and the rest of
    // its width estimated from them, as its painting does past the screen's edge.
    const bool estimate = upTo == Length() && Length() > LongLineLimit;
    float sum = 0;
    size_t placeholder = 0;
    for (size_t k = 0; k < runs.size(); ++k) {
        const StyleRunList::Run r = runs[k];
        if (estimate && r.start >= LongLineLimit) {
            sum = sum / static_cast<float>(r.start) * static_cast<float>(Length());
            break;
        }
        const float measured = runs.width(k);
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
                text = p ? placeholderText(buffer, *this, *p) : buffer.getText(Offset() + r.start, r.length);
                break;
            default:
                text = buffer.getText(Offset() + r.start, n);
                break;
            }
            const TextStyleTable::Style& style = TextStyleTable::style(r.style);
            g.Bold = style.bold;
            g.Italic = style.italic;
            g.Underline = style.underline;
            EditorWork::counters().charactersMeasured += text.size();
            sum += static_cast<float>(g.WordWidth(text)) * static_cast<float>(counted);
        } else {
            sum += measured * static_cast<float>(counted) / static_cast<float>(pieces);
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
        const TextStyleTable::Style& style = TextStyleTable::style(r.style);
        // Past the right edge of a very long line nothing shows: the rest of its width is
        // estimated from what was measured, so a keystroke costs what is on screen.
        if (x >= areaWidth && Length() > LongLineLimit) {
            if (r.start > 0)
                Width = Width / r.start * Length();
            break;
        }
        g.ForeColor = glyphColour;
        const int offset = Offset() + r.start;
        QString text;
        const bool whitespace = isBlank(r.type) || r.type == LineEnd;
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
