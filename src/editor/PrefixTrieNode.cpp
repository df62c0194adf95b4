/*
 * Builds and walks a radix tree, with inserting, searching and listing each recursing from a node
 * into its children. On insertion the child sharing leading characters with the remaining text
 * decides the step: descend into it, split its edge, or append a leaf when there is none. SubNodes
 * and Keys are parallel lists that must change together, and a new child leaves them unsorted
 * until the next listing.
 */
#include "editor/PrefixTrieNode.h"

#include "editor/EditFieldGlobals.h"
#include "editor/PrefixTrie.h"

#include <algorithm>
#include <numeric>

using EditFieldGlobals::LongestCommonPrefixIndex;

PrefixTrieNode::PrefixTrieNode(const QString& key, const QVariant& data) : Data(data), Key(key) {}

PrefixTrieNode::~PrefixTrieNode() = default;

PrefixTrieNode* PrefixTrieNode::wordEndChild() const
{
    for (const auto& child : SubNodes)
        if (child->Key.isEmpty())
            return child.get();
    return nullptr;
}

PrefixTrieNode* PrefixTrieNode::appendNewNode(const QString& key, const QVariant& data)
{
    SubNodes.push_back(std::make_unique<PrefixTrieNode>(key, data));
    Keys.append(key.left(1));
    sortedNodes = false;
    return SubNodes.back().get();
}

// Siblings differ in their first character, so at most one scores above zero. A word-end child has
// an empty Key and is never picked.
int PrefixTrieNode::bestChild(const QString& key, int& count) const
{
    int best = -1;
    count = 0;
    for (size_t i = 0; i < SubNodes.size(); ++i) {
        const int shared = LongestCommonPrefixIndex(SubNodes[i]->Key, key);
        if (shared > count) {
            count = shared;
            best = static_cast<int>(i);
        }
    }
    return best;
}

PrefixTrieNode* PrefixTrieNode::addKey(const QString& key, const QVariant& data)
{
    if (key.isEmpty()) {
        // A word that a split already stored as this branch point's word-end child is that
        // child: marking the branch point too would list the word twice.
        if (intermediateNode) {
            if (PrefixTrieNode* end = wordEndChild()) {
                end->Data = data;
                return end;
            }
        }
        // Clearing the flag makes a branch point a word. For a word already stored only Data
        // changes, so Key keeps its first spelling.
        Data = data;
        intermediateNode = false;
        return this;
    }
    if (SubNodes.empty())
        return appendNewNode(key, data);
    int count = 0;
    const int best = bestChild(key, count);
    if (best < 0)
        return appendNewNode(key, data);
    PrefixTrieNode* child = SubNodes[static_cast<size_t>(best)].get();
    if (count == child->Key.size())
        return child->addKey(key.mid(count), data);
    return child->splitNode(key, data, count);
}

// Turns this node into a branch point and pushes its old content one level down. Splitting "cart"
// for "cat" has n = 2: this node becomes "ca" with children "rt" and "t"; for "ca" the second
// child's key is empty. The object stays in its parent's list, so a pointer taken earlier to
// "cart" now refers to the branch.
PrefixTrieNode* PrefixTrieNode::splitNode(const QString& key, const QVariant& data, int n)
{
    const QString common = Key.left(n);
    std::vector<std::unique_ptr<PrefixTrieNode>> children = std::move(SubNodes);
    QStringList childKeys = std::move(Keys);
    SubNodes.clear();
    Keys.clear();

    PrefixTrieNode* heir = appendNewNode(Key.mid(n), Data);
    heir->SubNodes = std::move(children);
    heir->Keys = std::move(childKeys);
    heir->sortedNodes = false;
    // The flag and member trie move with the old content, so members added under "cart" stay with
    // "cart".
    heir->intermediateNode = intermediateNode;
    heir->KeyMembers = std::move(KeyMembers);

    PrefixTrieNode* added = appendNewNode(key.mid(n), data);
    Key = common;
    Data = QVariant();
    intermediateNode = true;
    return added;
}

PrefixTrieNode* PrefixTrieNode::findNode(const QString& key, QString& path)
{
    if (key.isEmpty())
        return this;
    if (SubNodes.empty())
        return nullptr;
    int count = 0;
    const int best = bestChild(key, count);
    if (best < 0)
        return nullptr;
    PrefixTrieNode* child = SubNodes[static_cast<size_t>(best)].get();
    // The text must follow the child's edge until one of the two ends.
    if (count < std::min(key.size(), child->Key.size()))
        return nullptr;
    // Only keys above the returned node are collected; a search failing deeper down leaves a
    // partial path.
    path += Key;
    return child->findNode(key.mid(count), path);
}

void PrefixTrieNode::subnodePaths(const QString& prefix, QStringList& words)
{
    if (!sortedNodes) {
        // Sorting indices lets one order be applied to both lists. An empty key sorts first, which
        // puts "ca" before "cart".
        std::vector<size_t> order(SubNodes.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) {
            return Keys[static_cast<int>(a)].compare(Keys[static_cast<int>(b)], Qt::CaseInsensitive) < 0;
        });
        std::vector<std::unique_ptr<PrefixTrieNode>> nodes;
        QStringList keys;
        for (size_t i : order) {
            nodes.push_back(std::move(SubNodes[i]));
            keys.append(Keys[static_cast<int>(i)]);
        }
        SubNodes = std::move(nodes);
        Keys = std::move(keys);
        sortedNodes = true;
    }
    const QString full = prefix + Key;
    // A trie's root is not intermediate yet has no text, so it must not be listed as a word.
    if (!intermediateNode && !full.isEmpty())
        words.append(full);
    for (const auto& child : SubNodes)
        child->subnodePaths(full, words);
}
