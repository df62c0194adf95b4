/*
 * Keeps text widths and shortened texts so that repainting the same cells need not measure them
 * again. Each Font entry holds the results for one combination of drawing settings and device
 * resolution; width, elided and metrics first ask fontOf for the entry that matches the Graphics
 * they are given, and the first two then look up their text in it. mEntries counts the kept widths
 * and shortened texts over all fonts together. Nothing is dropped singly: reaching a limit empties
 * the whole store.
 */
#include "grid/AttrGridTextCache.h"

#include "platform/Graphics.h"

#include <QApplication>
#include <QPaintDevice>

#include <algorithm>

namespace {

// A grid shows a few hundred texts at most; past this many the store starts afresh rather
// than keep the values of every element ever shown.
constexpr int MaxEntries = 4096;
// Fonts named by cells (a font list's values) could otherwise add a font per row.
constexpr size_t MaxFonts = 32;

struct ElideKey
{
    QString text;
    int limit = 0;
    bool operator==(const ElideKey&) const = default;
};

size_t qHash(const ElideKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.text, key.limit);
}

} // namespace

// mFonts holds these by unique_ptr, so an entry keeps its address when the vector grows; mLast
// relies on that.
struct AttrGridTextCache::Font
{
    // The settings of Graphics that make its font, and the device resolution it measures at.
    QString name;
    double size = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int dpiX = 0;
    int dpiY = 0;

    QFontMetrics metrics{QFont()};
    QHash<QString, int> widths;
    QHash<ElideKey, QString> elided;

    bool matches(const Graphics& g, int x, int y) const
    {
        return size == g.TextSize && bold == g.Bold && italic == g.Italic && underline == g.Underline &&
               dpiX == x && dpiY == y && name == g.TextFont;
    }
};

AttrGridTextCache::AttrGridTextCache() : mApplicationFont(QApplication::font()) {}

AttrGridTextCache::~AttrGridTextCache() = default;

void AttrGridTextCache::clear()
{
    // mLast points into mFonts and has to be reset with it. mMeasured stays, as it counts over the
    // life of the store.
    mFonts.clear();
    mLast = nullptr;
    mEntries = 0;
}

void AttrGridTextCache::checkApplicationFont()
{
    const QFont current = QApplication::font();
    if (current == mApplicationFont)
        return;
    mApplicationFont = current;
    clear();
}

AttrGridTextCache::Font& AttrGridTextCache::fontOf(Graphics& g)
{
    const QPaintDevice* device = g.painter().device();
    const int x = device ? device->logicalDpiX() : 0;
    const int y = device ? device->logicalDpiY() : 0;
    // Trying the font used last spares the search while consecutive texts share their settings.
    if (mLast && mLast->matches(g, x, y))
        return *mLast;
    for (const auto& font : mFonts) {
        if (font->matches(g, x, y)) {
            mLast = font.get();
            return *font;
        }
    }
    if (mFonts.size() >= MaxFonts || mEntries >= MaxEntries)
        clear();
    auto font = std::make_unique<Font>();
    font->name = g.TextFont;
    font->size = g.TextSize;
    font->bold = g.Bold;
    font->italic = g.Italic;
    font->underline = g.Underline;
    font->dpiX = x;
    font->dpiY = y;
    font->metrics = QFontMetrics(g.currentFont());
    mLast = font.get();
    mFonts.push_back(std::move(font));
    return *mLast;
}

int AttrGridTextCache::width(Graphics& g, const QString& text)
{
    Font& font = fontOf(g);
    const auto it = font.widths.constFind(text);
    if (it != font.widths.cend())
        return *it;
    if (mEntries >= MaxEntries) {
        // The clear destroys the Font that font refers to, so the lookup starts over. With
        // mEntries back at 0, the second call cannot come here again.
        clear();
        return width(g, text);
    }
    ++mEntries;
    ++mMeasured;
    const int measured = static_cast<int>(g.StringWidth(text));
    font.widths.insert(text, measured);
    return measured;
}

QString AttrGridTextCache::elided(Graphics& g, const QString& text, int limit)
{
    Font& font = fontOf(g);
    const ElideKey key{text, limit};
    const auto it = font.elided.constFind(key);
    if (it != font.elided.cend())
        return *it;
    if (mEntries >= MaxEntries) {
        clear();
        return elided(g, text, limit);
    }
    ++mEntries;
    ++mMeasured;
    // The key keeps the limit as given, while the shortening treats a negative one as 0.
    return *font.elided.insert(key, font.metrics.elidedText(text, Qt::ElideRight, std::max(0, limit)));
}

const QFontMetrics& AttrGridTextCache::metrics(Graphics& g)
{
    return fontOf(g).metrics;
}
