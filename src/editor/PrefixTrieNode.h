#pragma once

#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class PrefixTrie;

// A node of the autocomplete word trie. Its Key is the run of characters on the edge from its
// parent; a word ends at every node that is not intermediate. Comparisons ignore letter case.
class PrefixTrieNode
{
public:
    PrefixTrieNode(const QString& key, const QVariant& data);
    ~PrefixTrieNode();

    PrefixTrieNode* addKey(const QString& key, const QVariant& data);
    // The node where key is used up (possibly beyond it); path receives the full key of that
    // node's parent. Null when the text leaves the trie.
    PrefixTrieNode* findNode(const QString& key, QString& path);
    PrefixTrieNode* splitNode(const QString& key, const QVariant& data, int n);
    void subnodePaths(const QString& prefix, QStringList& words);

    bool isIntermediate() const { return intermediateNode; }
    // The empty-key child that marks a word ending exactly at this branch point, if any.
    PrefixTrieNode* wordEndChild() const;

    QVariant Data;
    QString Key;
    std::unique_ptr<PrefixTrie> KeyMembers;
    std::vector<std::unique_ptr<PrefixTrieNode>> SubNodes;

private:
    PrefixTrieNode* appendNewNode(const QString& key, const QVariant& data);
    int bestChild(const QString& key, int& count) const;

    bool intermediateNode = false;
    QStringList Keys; // first character of each child's Key, the children's sort key
    bool sortedNodes = false;
};
