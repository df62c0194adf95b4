#pragma once

#include <QStringList>
#include <QVariant>

#include <memory>

class PrefixTrieNode;

// The autocomplete word store: a radix trie whose edges carry runs of characters. A word
// "a.b" stores "b" in a member trie hung on the word "a", so that "a." lists a's members.
class PrefixTrie
{
public:
    PrefixTrie();
    ~PrefixTrie();
    // A host replaces its trie whole when it fills one again.
    PrefixTrie(PrefixTrie&&) noexcept;
    PrefixTrie& operator=(PrefixTrie&&) noexcept;

    // Stores the word (letter case of its first insertion) and returns the node holding the
    // data; null for an empty key.
    PrefixTrieNode* addKey(const QString& key, const QVariant& data = QVariant());
    // The stored words that begin with the prefix, in trie order; completed becomes the text
    // every returned word begins with, and is left alone when nothing matches.
    QStringList wordsForPrefix(const QString& prefix, QString& completed);

private:
    // The node whose members are the word's members; null when the word is not stored.
    PrefixTrieNode* wordNode(const QString& word) const;

    std::unique_ptr<PrefixTrieNode> Root;
};
