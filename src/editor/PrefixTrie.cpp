/*
 * Stores and looks up completion words whose dots separate nested levels. The text before the
 * first dot is resolved among this trie's nodes and the rest goes to the trie owned by that word's
 * node, so adding and listing both recurse one level per dot.
 */
#include "editor/PrefixTrie.h"

#include "editor/PrefixTrieNode.h"

namespace {

// Members of a word that ends at a branch point live on its word-end child, where adding the
// word put them; a lookup that stops at the branch point must find them there too.
PrefixTrieNode* memberHost(PrefixTrieNode* node)
{
    if (node && node->isIntermediate())
        if (PrefixTrieNode* end = node->wordEndChild())
            return end;
    return node;
}

} // namespace

PrefixTrie::PrefixTrie() : Root(std::make_unique<PrefixTrieNode>(QString(), QVariant())) {}

// Defaulted here, where PrefixTrieNode is complete, because unique_ptr needs the full type to
// delete Root.
PrefixTrie::~PrefixTrie() = default;
PrefixTrie::PrefixTrie(PrefixTrie&&) noexcept = default;
PrefixTrie& PrefixTrie::operator=(PrefixTrie&&) noexcept = default;

PrefixTrieNode* PrefixTrie::addKey(const QString& key, const QVariant& data)
{
    if (key.isEmpty())
        return nullptr;
    const int dot = static_cast<int>(key.indexOf(QLatin1Char('.')));
    if (dot < 0)
        return Root->addKey(key, data);
    const QString head = key.left(dot);
    PrefixTrieNode* node = wordNode(head);
    // For "a.b.c" with "a" absent, "a" is stored first with an empty QVariant, then "b.c" goes
    // into its member trie.
    if (!node)
        node = memberHost(Root->addKey(head, QVariant()));
    if (!node->KeyMembers)
        node->KeyMembers = std::make_unique<PrefixTrie>();
    return node->KeyMembers->addKey(key.mid(dot + 1), data);
}

PrefixTrieNode* PrefixTrie::wordNode(const QString& word) const
{
    QString path;
    PrefixTrieNode* node = Root->findNode(word, path);
    // findNode may stop partway along an edge: "ca" can yield the node of "cart", so the full text
    // is compared.
    if (!node || (path + node->Key).compare(word, Qt::CaseInsensitive) != 0)
        return nullptr;
    return node == Root.get() ? node : memberHost(node);
}

QStringList PrefixTrie::wordsForPrefix(const QString& prefix, QString& completed)
{
    QStringList words;
    const int dot = static_cast<int>(prefix.indexOf(QLatin1Char('.')));
    if (dot < 0) {
        QString path;
        PrefixTrieNode* node = Root->findNode(prefix, path);
        if (!node)
            return words;
        completed = path + node->Key;
        // subnodePaths adds the node's own Key, hence path and not completed.
        node->subnodePaths(path, words);
        return words;
    }
    PrefixTrieNode* node = wordNode(prefix.left(dot));
    if (!node || !node->KeyMembers)
        return words;
    return node->KeyMembers->wordsForPrefix(prefix.mid(dot + 1), completed);
}
