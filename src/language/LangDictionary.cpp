/*
 * Stores texts in a hash under the case-folded key, so insertion and lookup must fold alike, and
 * keeps the key as written beside each text for listing.
 */
#include "language/LangDictionary.h"

void LangDictionary::insert(const QString& key, const QString& text)
{
    mTexts.insert(key.toCaseFolded(), {key, text});
}

bool LangDictionary::contains(const QString& key) const
{
    return mTexts.contains(key.toCaseFolded());
}

QString LangDictionary::value(const QString& key) const
{
    return mTexts.value(key.toCaseFolded()).second;
}

QStringList LangDictionary::entries() const
{
    QStringList out;
    out.reserve(mTexts.size());
    for (const auto& entry : mTexts)
        out.append(entry.first + QLatin1Char('=') + entry.second);
    return out;
}
