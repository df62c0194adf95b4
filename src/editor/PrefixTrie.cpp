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
    const QString rest = key.mid(dot + 1);
    QString path;
    PrefixTrieNode* node = Root->findNode(head, path);
    if (!node || (path + node->Key).compare(head, Qt::CaseInsensitive) != 0)
        node = Root->addKey(head, QVariant());
    if (node != Root.get())
        node = memberHost(node);
    if (!node->KeyMembers)
        node->KeyMembers = std::make_unique<PrefixTrie>();
    return node->KeyMembers->addKey(rest, data);
}

QStringList PrefixTrie::wordsForPrefix(const QString& prefix, QString& completed)
{
    QStringList words;
    const int dot = static_cast<int>(prefix.indexOf(QLatin1Char('.')));
    QString path;
    if (dot < 0) {
        PrefixTrieNode* node = Root->findNode(prefix, path);
        if (!node)
            return words;
        completed = path + node->Key;
        node->subnodePaths(path, words);
        return words;
    }
    const QString head = prefix.left(dot);
    PrefixTrieNode* node = Root->findNode(head, path);
    if (!node || (path + node->Key).compare(head, Qt::CaseInsensitive) != 0)
        return words;
    if (node != Root.get())
        node = memberHost(node);
    if (!node->KeyMembers)
        return words;
    return node->KeyMembers->wordsForPrefix(prefix.mid(dot + 1), completed);
}
