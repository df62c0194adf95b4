// Measuring and painting of a text line. Every word keeps its measured width together with
// the font name and whole size it was measured under, and is measured again only when these
// (or, for painting, the invisible-characters switch) change.

#include "editor/EditFieldGlobals.h"
#include "editor/GapBuffer.h"
#include "editor/TextLine.h"
#include "editor/TextPlaceholder.h"
#include "platform/Graphics.h"
#include "platform/Strings.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QPalette>

using EditFieldGlobals::DarkerColor;
using EditFieldGlobals::InvertColor;
using Strings::ToInt;

namespace {

QString placeholderText(const GapBuffer& buffer, const TextLine& line, const TextSegment& word)
{
    const auto& p = static_cast<const TextPlaceholder&>(word);
    return QStringLiteral("  ") + buffer.getText(line.Offset() + p.textRange.Offset(), p.textRange.Length()) +
           QStringLiteral("  ");
}

} // namespace

float TextLine::TextWidth(const GapBuffer& buffer, Graphics& g, bool showInvisibles, int upTo)
{
    if (upTo == 0)
        return 0;
    const QString font = g.TextFont;
    const int size = ToInt(g.TextSize);
    if (upTo < 0) {
        upTo = Length();
        if (lastFont != font || lastSize != size)
            Width = 0;
        if (TotalWidth() >= 1)
            return static_cast<float>(TotalWidth());
    }
    lastFont = font;
    lastSize = size;
    if (words.empty()) {
        ParseLine(buffer, QColor(Qt::black));
        if (words.empty())
            return static_cast<float>(g.StringWidth(buffer.getText(Offset(), Length())));
    }
    float sum = 0;
    for (const auto& w : words) {
        int n = w->Length();
        const bool partial = w->Type == TextRun && upTo < w->Offset() + w->Length();
        if (partial)
            n = upTo - w->Offset();
        if (w->lastFont != font || w->lastSize != size)
            w->Width = -1.0;
        if (w->Width < 0 || n < w->Length()) {
            QString text;
            switch (w->Type) {
            case Space:
                text = QStringLiteral(" ");
                break;
            case Tab:
                text = TABCHAR;
                break;
            case LineEnd:
                text = showInvisibles ? QStringLiteral(" ") : QString();
                break;
            case Placeholder:
                text = placeholderText(buffer, *this, *w);
                break;
            default:
                text = buffer.getText(Offset() + w->Offset(), n);
                break;
            }
            g.Bold = w->Bold;
            g.Italic = w->Italic;
            g.Underline = w->Underline;
            sum += static_cast<float>(g.WordWidth(text));
        } else {
            sum += static_cast<float>(w->Width);
        }
        w->lastFont = font;
        w->lastSize = size;
        if (w->Offset() + w->Length() >= upTo)
            break;
    }
    return sum;
}

void TextLine::Paint(const GapBuffer& buffer, Graphics& g, double x, double y, const QColor& textColor,
                     bool showInvisibles, int selStart, int selLength, bool paintLeadingWhitespace)
{
    if (words.empty() && Length() > 0)
        ParseLine(buffer, textColor);
    x += mIndent;
    Width = 0;
    const QColor glyphColour = DarkerColor(QGuiApplication::palette().color(QPalette::Highlight), 50);
    bool started = false;
    const QString font = g.TextFont;
    const int size = ToInt(g.TextSize);
    QPaintDevice* device = g.painter().device();
    const double areaWidth = device ? device->width() : 0;
    const double areaHeight = device ? device->height() : 0;
    const double textHeight = g.TextHeight();
    const double ascent = g.TextAscent();

    for (const auto& w : words) {
        // Past the right edge of a very long line nothing shows: the rest of its width is
        // estimated from what was measured, so a keystroke costs what is on screen.
        if (x >= areaWidth && Length() > LongLineLimit) {
            if (w->Offset() > 0)
                Width = Width / w->Offset() * Length();
            break;
        }
        g.ForeColor = glyphColour;
        const int offset = Offset() + w->Offset();
        QString text;
        const bool whitespace = w->Type == Space || w->Type == Tab || w->Type == LineEnd;
        if (whitespace) {
            if (!paintLeadingWhitespace && !started)
                continue;
            if (w->Type == Space)
                text = QStringLiteral(" ");
            else if (w->Type == Tab)
                text = TABCHAR;
            else
                text = showInvisibles ? QStringLiteral("\u00B6") : QString();
        } else {
            started = true;
            g.ForeColor = highlighted ? w->TextColor : textColor;
            text = w->Type == Placeholder ? placeholderText(buffer, *this, *w)
                                          : buffer.getText(offset, w->Length());
        }
        g.Bold = w->Bold || Bold;
        g.Underline = w->Underline || Underline;
        g.Italic = w->Italic || Italic;
        if (w->lastFont != font || w->lastSize != size || showInvisibles != showInvisible)
            w->Width = -1.0;
        if (w->Width < 0)
            w->Width = g.WordWidth(text);

        const bool drawable = !whitespace || showInvisibles;
        if (drawable && x + w->Width >= 0 && x < areaWidth && y >= 0 && y <= areaHeight + textHeight) {
            if (w->Type == Tab)
                text = QStringLiteral("\u279D");
            else if (w->Type == Space)
                text = QStringLiteral("\u00B7");
            if (w->Type == Placeholder) {
                const auto& p = static_cast<const TextPlaceholder&>(*w);
                QColor remembered = g.ForeColor;
                int k = 0;
                if (selStart <= offset && offset + w->Length() <= selStart + selLength) {
                    remembered = InvertColor(remembered);
                    k = 50;
                }
                const int top = ToInt(y - ascent);
                const int h = ToInt(textHeight);
                g.ForeColor = DarkerColor(p.placeholderBackgroundColor, k);
                g.FillRoundRect(ToInt(x), top, ToInt(w->Width), h + 1, h, h);
                g.ForeColor = DarkerColor(DarkerColor(p.placeholderBackgroundColor, 30), k);
                g.DrawRoundRect(ToInt(x), top, ToInt(w->Width), h + 1, h, h);
                g.ForeColor = remembered;
            }
            g.DrawWord(text, ToInt(x), ToInt(y));
        }
        x += w->Width;
        Width += w->Width;
        w->lastFont = font;
        w->lastSize = size;
    }
    if (folded) {
        const QImage trail = EditFieldGlobals::BlockFoldedTrailImage();
        if (!trail.isNull())
            g.DrawPicture(trail, ToInt(x + 3), ToInt((y - ascent) + (textHeight - trail.height()) / 2 + 1));
    }
    showInvisible = showInvisibles;
}
