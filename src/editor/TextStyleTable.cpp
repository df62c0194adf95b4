/*
 * Keeps one shared list of distinct styles and hands out positions in it as indexes. Styles are
 * only appended, never removed or reordered, so an index stays valid for the whole run.
 */
#include "editor/TextStyleTable.h"

#include <QMutex>
#include <QMutexLocker>

#include <deque>
#include <limits>

namespace {

struct Table
{
    QMutex lock;
    // A deque keeps the styles in place as it grows: readers hold references without the lock.
    std::deque<TextStyleTable::Style> styles;
};

Table& table()
{
    static Table t;
    return t;
}

} // namespace

std::uint16_t TextStyleTable::indexOf(const QColor& text, const QColor& background, bool bold, bool italic,
                                      bool underline)
{
    Table& t = table();
    QMutexLocker locker(&t.lock);
    // Search and append happen under one lock, so two threads asking for the same new style get
    // one entry.
    for (size_t i = 0; i < t.styles.size(); ++i) {
        const Style& s = t.styles[i];
        if (s.bold == bold && s.italic == italic && s.underline == underline && s.text == text &&
            s.background == background)
            return static_cast<std::uint16_t>(i);
    }
    // Entries 0 to 65535 fit the index type; with 65536 stored, a further new style gets 65535.
    if (t.styles.size() > std::numeric_limits<std::uint16_t>::max())
        return std::numeric_limits<std::uint16_t>::max();
    t.styles.push_back(Style{text, background, bold, italic, underline, background.rgb() != qRgb(0, 0, 0)});
    return static_cast<std::uint16_t>(t.styles.size() - 1);
}

const TextStyleTable::Style& TextStyleTable::style(std::uint16_t index)
{
    Table& t = table();
    // An unknown index yields black text without a background.
    if (index >= t.styles.size()) {
        static const Style plain{QColor(Qt::black), QColor(Qt::black)};
        return plain;
    }
    return t.styles[index];
}
