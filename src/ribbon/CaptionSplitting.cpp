#include "ribbon/CaptionSplitting.h"

#include "platform/Graphics.h"

#include <QFontMetricsF>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cmath>

namespace RibbonModule {

namespace {

// The narrowest answer a one-word caption gives.
constexpr int kOneWordMinimum = 36;
// Room for the drop-down arrow after the second line.
constexpr int kArrowWidth = 10;
// The text line the ribbon's rows were drawn for.
constexpr int kDesignLineHeight = 14;

} // namespace

double TextWidth(const QString& text)
{
    // Measured against a scratch picture, so the answer does not depend on any window's screen.
    const QImage scratch(1, 1, QImage::Format_Mono);
    return QFontMetricsF(Graphics::font(QStringLiteral("System"), 0), &scratch).horizontalAdvance(text);
}

int BestStringWidth(const QString& caption, bool hasArrow, int& splitPos, int minWidth)
{
    // Measured against a scratch picture, so the answer does not depend on any window's screen.
    const QImage scratch(1, 1, QImage::Format_Mono);
    const QFontMetricsF metrics(Graphics::font(QStringLiteral("System"), 0), &scratch);
    // Widths are truncated to whole pixels before they are compared or returned.
    const auto width = [&](const QString& text) { return int(metrics.horizontalAdvance(text)); };

    // Every single space is a candidate break: runs of spaces give empty fields between them.
    const int fields = int(caption.count(QLatin1Char(' '))) + 1;
    if (fields == 1) {
        splitPos = 0;
        return std::max(kOneWordMinimum, width(caption));
    }

    int best = width(caption);
    int split = 0;
    int firstLength = -1;
    for (int k = 1; k <= fields; ++k) {
        // Fields 1..k joined by single spaces are exactly the caption's first characters.
        firstLength =
            k == fields ? int(caption.size()) : int(caption.indexOf(QLatin1Char(' '), firstLength + 1));
        const QString first = caption.left(firstLength);
        const QString second = k == fields ? QString() : caption.mid(firstLength + 1);
        const int w1 = width(first);
        const int w2 = width(second) + (hasArrow ? kArrowWidth : 0);
        // Only a strictly narrower wider line wins, so among equals the earliest split stays.
        if (std::max(w1, w2) < best) {
            best = std::max({minWidth, w1, w2});
            split = firstLength;
        }
    }
    splitPos = split;
    return best;
}

int LineGrowth()
{
    // Measured against a scratch picture, like the widths.
    const QImage scratch(1, 1, QImage::Format_Mono);
    const QFontMetricsF metrics(Graphics::font(QStringLiteral("System"), 0), &scratch);
    return std::max(0, int(std::ceil(metrics.height())) - kDesignLineHeight);
}

} // namespace RibbonModule
