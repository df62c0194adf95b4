#pragma once

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>

// The key lines of a language file: key to translated text. Keys compare without regard to
// letter case; a later line with the same key replaces the earlier one.
class LangDictionary
{
public:
    void insert(const QString& key, const QString& text);
    bool contains(const QString& key) const;
    // The text of a key; empty when there is none.
    QString value(const QString& key) const;
    qsizetype size() const { return mTexts.size(); }
    // Every entry as key + "=" + text, in no particular order.
    QStringList entries() const;

private:
    // Folded key to the key as written and its text.
    QHash<QString, QPair<QString, QString>> mTexts;
};
