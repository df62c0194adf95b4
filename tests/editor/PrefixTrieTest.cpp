/*
 * Checks which words a trie lists for a typed prefix and how far it can complete that prefix. Each
 * test adds keys and then runs a table of queries through one helper. A dot splits a key into a
 * word and its members, and a query lists and completes only the part after its last dot.
 */
#include "editor/PrefixTrie.h"
#include "editor/PrefixTrieNode.h"

#include <gtest/gtest.h>

namespace {

struct Query
{
    const char* prefix;
    const char* words;
    const char* completed;
};

std::string join(const QStringList& words)
{
    return words.join(' ').toStdString();
}

void check(PrefixTrie& trie, const std::vector<Query>& queries, const char* context)
{
    for (const auto& q : queries) {
        // The start value shows whether the call wrote to its second argument: with no match it
        // must stay as it was.
        QString completed = "unchanged";
        const QStringList words = trie.wordsForPrefix(q.prefix, completed);
        EXPECT_EQ(join(words), q.words) << context << " / " << q.prefix;
        EXPECT_EQ(completed.toStdString(), q.completed) << context << " / " << q.prefix;
    }
}

} // namespace

TEST(PrefixTrie, CompletionsTable)
{
    PrefixTrie trie;
    trie.addKey("button");
    trie.addKey("butter");
    trie.addKey("bus");
    check(trie,
          {{"bu", "bus butter button", "bu"},
           {"BUT", "butter button", "butt"},
           {"butto", "button", "button"},
           {"bux", "", "unchanged"},
           {"c", "", "unchanged"},
           {"", "bus butter button", ""}},
          "three words");

    // Once "but" is a word itself, typing it completes to "but" and no longer to "butt", the
    // common beginning of butter and button.
    trie.addKey("but");
    check(trie, {{"bu", "bus but butter button", "bu"}, {"but", "but butter button", "but"}}, "with but");

    // The part before the dot must be a whole word, so "dec.p" finds nothing, and an empty part
    // after it lists the members but completes to nothing.
    trie.addKey("deck.play");
    check(trie,
          {{"deck.p", "play", "play"},
           {"dec.p", "", "unchanged"},
           {"deck.", "play", ""},
           {"de", "deck", "deck"}},
          "members");
}

TEST(PrefixTrie, RepeatsAndLetterCase)
{
    PrefixTrie trie;
    trie.addKey("button", 1);
    // Keys differing only in case share a node: the later data replaces the earlier, while the
    // first spelling stays listed.
    PrefixTrieNode* node = trie.addKey("Button", 2);
    EXPECT_EQ(node->Data.toInt(), 2);
    check(trie, {{"bu", "button", "button"}, {"BU", "button", "button"}}, "case");
    EXPECT_EQ(trie.addKey(QString()), nullptr);
}

TEST(PrefixTrie, WordStoredByASplitIsNotListedTwice)
{
    PrefixTrie trie;
    trie.addKey("button");
    trie.addKey("but", 1); // stored as the word-end child of the branch "but"
    PrefixTrieNode* again = trie.addKey("but", 2);
    EXPECT_EQ(again->Data.toInt(), 2);
    check(trie, {{"bu", "but button", "but"}}, "re-added");
}

TEST(PrefixTrie, MembersOfAWordEndingAtABranch)
{
    PrefixTrie trie;
    trie.addKey("button");
    trie.addKey("but.x"); // adds "but" by splitting "button"
    check(trie, {{"but.", "x", ""}, {"bu", "but button", "but"}}, "members at a branch");
}

TEST(PrefixTrie, DottedKeys)
{
    PrefixTrie trie;
    trie.addKey(".x");
    trie.addKey("a.b.c");
    trie.addKey("a.bb");
    // The empty word before ".x" has a member but is not listed itself.
    check(trie, {{".", "x", ""}, {"", "a", ""}, {"a.b.", "c", ""}, {"a.b", "b bb", "b"}}, "dots");
    // Vocabulary words with punctuation, as the editor's host adds them.
    PrefixTrie words;
    for (const char* w : {"<button", "<browser>", "%hour", "%hour12", "<button"})
        words.addKey(w);
    check(words, {{"<b", "<browser> <button", "<b"}, {"%hour", "%hour %hour12", "%hour"}}, "vocabulary");
}

TEST(PrefixTrie, ReplacedWhole)
{
    PrefixTrie trie;
    trie.addKey("old");
    // The temporary is gone after this statement, so the next key must go into nodes the trie
    // still holds.
    trie = PrefixTrie();
    trie.addKey("new");
    check(trie, {{"", "new", ""}}, "replaced");
}
