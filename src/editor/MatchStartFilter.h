#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <vector>

// What a regular expression's matches can start with, read from the pattern's text, so that a
// search the engine would answer with "no match" can be answered without it, and a match that
// is plain text (the whole pattern, or one alternative of an alternation that is a group around
// plain text) can be found by comparing text. The reading is cautious: a pattern it does not
// fully understand gets a filter that sends every search to the engine, and characters outside
// ASCII always go to the engine (its caseless matching links some of them to ASCII letters).
//
// The answers hold for texts without UTF-16 surrogates; callers ask the engine for others (it
// refuses malformed text as a whole, which a look at a part of the text would not see).
class MatchStartFilter
{
public:
    // Sends every search to the engine.
    MatchStartFilter() = default;
    // firstGroup: the number the engine gives the pattern's first capturing group (the pattern
    // may be the tail of a longer one).
    MatchStartFilter(QStringView pattern, bool caseSensitive, int firstGroup = 1);

    struct Answer
    {
        enum Kind { None, Engine, Text } kind = None;
        // Engine: the engine's search may start here, as no match starts earlier.
        // Text: the match, the whole of group `group` (0 for the whole pattern).
        qsizetype start = 0;
        qsizetype length = 0;
        int group = 0;
    };
    Answer next(QStringView text, qsizetype from) const;
    bool filters() const { return mKind != Anywhere; }

    static bool hasSurrogates(QStringView text);

private:
    enum Kind { Anywhere, FirstChar, AtTextStart, WholeText };
    struct Alternative
    {
        std::uint64_t first[2] = {0, 0};
        // What the second character can be, when that is known (it is never a plain-text one).
        bool knowsSecond = false;
        std::uint64_t second[2] = {0, 0};
        QString literal; // empty: the engine decides
        int group = 0;
        bool has(char16_t c) const { return (first[c >> 6] >> (c & 63)) & 1; }
        bool secondMayBe(char16_t c) const { return c >= 128 || (second[c >> 6] >> (c & 63)) & 1; }
    };
    bool has(char16_t c) const { return c >= 128 || (mFirst[c >> 6] >> (c & 63)) & 1; }
    bool secondMayBe(char16_t c) const { return c >= 128 || (mSecond[c >> 6] >> (c & 63)) & 1; }
    // 1 when text holds literal at position, 0 when not, -1 when only the engine can tell.
    int compareAt(QStringView text, qsizetype position, const QString& literal) const;

    Kind mKind = Anywhere;
    bool mCaseSensitive = true;
    // For AtTextStart: ASCII blanks before the first character are skipped.
    bool mSkipSpaces = false;
    std::uint64_t mFirst[2] = {0, 0};
    // For AtTextStart: what the character after the first can be, when that is known.
    bool mKnowsSecond = false;
    std::uint64_t mSecond[2] = {0, 0};
    // WholeText: the pattern as text; AtTextStart: the plain text its matches start with.
    QString mText;
    // FirstChar: the top-level alternatives, when there are several.
    std::vector<Alternative> mAlternatives;
};
