#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QString>

#include <memory>
#include <vector>

class Graphics;

// What the grid measures of its cell texts, kept from one paint to the next: a text's width,
// its shortened form for a width limit, and the metrics that place it on its row. Entries are
// found by the text, the font settings and the limit, so a new value, another font or another
// column width is simply measured anew; the whole store is dropped when the application's font
// changes or when it has grown large.
class AttrGridTextCache
{
public:
    AttrGridTextCache();
    ~AttrGridTextCache();
    AttrGridTextCache(const AttrGridTextCache&) = delete;
    AttrGridTextCache& operator=(const AttrGridTextCache&) = delete;

    // The width of text in g's current font as g measures it, in whole pixels.
    int width(Graphics& g, const QString& text);
    // text ending in an ellipsis when it is wider than limit in g's current font.
    QString elided(Graphics& g, const QString& text, int limit);
    // The integer metrics of g's current font that place a text on its row.
    const QFontMetrics& metrics(Graphics& g);

    // Forgets everything, when the application's font differs from the one measured with.
    void checkApplicationFont();
    void clear();
    // Texts measured or shortened since the store was made (a kept one is not counted again).
    int measuredCount() const { return mMeasured; }

private:
    struct Font;
    Font& fontOf(Graphics& g);

    std::vector<std::unique_ptr<Font>> mFonts;
    Font* mLast = nullptr;
    QFont mApplicationFont;
    int mEntries = 0;
    int mMeasured = 0;
};
