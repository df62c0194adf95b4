#include "ribbon/CaptionSplitting.h"

#include "platform/Graphics.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace RibbonModule {

namespace {

// The narrowest answer a one-word caption gives.
constexpr int kOneWordMinimum = 36;
// Room for the drop-down arrow after the second line.
constexpr int kArrowWidth = 10;
// The text line the ribbon's rows were drawn for.
constexpr int kDesignLineHeight = 14;

// The widths of the captions and of their possible lines, each measured once for a font: the
// ribbon lays every caption out again whenever it redisplays (the selection of an element may
// enable a button), and shaping a text costs far more than finding its width again. A text is
// measured against a scratch picture, so the answer does not depend on any window's screen. The
// widths of a font are dropped when another font is asked for (the settings changed it). The
// table is never destroyed: the font it keeps outlives the application's fonts otherwise.
class CaptionWidths
{
public:
    static double of(const QFont& font, const QString& text)
    {
        static CaptionWidths* widths = new CaptionWidths;
        const std::lock_guard<std::mutex> lock(widths->mMutex);
        // A caption that changes as the program runs (a count, a name) adds widths: they go
        // again past a bound that the ribbon's own captions never reach.
        if (font != widths->mFont || widths->mWidths.size() >= kMostWidths) {
            widths->mFont = font;
            widths->mWidths.clear();
        }
        const auto found = widths->mWidths.constFind(text);
        if (found != widths->mWidths.constEnd())
            return *found;
        const QImage scratch(1, 1, QImage::Format_Mono);
        const double width = QFontMetricsF(font, &scratch).horizontalAdvance(text);
        widths->mWidths.insert(text, width);
        return width;
    }

private:
    static constexpr qsizetype kMostWidths = 4096;
    std::mutex mMutex;
    QFont mFont;
    QHash<QString, double> mWidths;
};

} // namespace

double TextWidth(const QString& text)
{
    return CaptionWidths::of(Graphics::font(QStringLiteral("System"), 0), text);
}

int BestStringWidth(const QString& caption, bool hasArrow, int& splitPos, int minWidth)
{
    const QFont font = Graphics::font(QStringLiteral("System"), 0);
    // Widths are truncated to whole pixels before they are compared or returned.
    const auto width = [&](const QString& text) { return int(CaptionWidths::of(font, text)); };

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
