#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>

// What a regular expression's matches can start with, read from the pattern's text, so that a
// search the engine would answer with "no match" can be answered without it, and a pattern that
// is plain text can be found as text. The reading is cautious: a pattern it does not fully
// understand gets a filter that lets every position through, and characters outside ASCII
// always go through (the engine's caseless matching links some of them to ASCII letters).
//
// The answers hold for texts without UTF-16 surrogates; callers ask the engine for others (it
// refuses malformed text as a whole, which a look at a part of the text would not see).
class MatchStartFilter
{
public:
    // Lets every position through.
    MatchStartFilter() = default;
    explicit MatchStartFilter(QStringView pattern, bool caseSensitive);

    // The first position from `from` on where a match can start, -1 when none can.
    qsizetype candidate(QStringView text, qsizetype from) const;
    // The pattern is plain text with nothing that case could change: a match is an occurrence
    // of literal(), found by plain comparison.
    bool isLiteral() const { return mLiteral; }
    const QString& literal() const { return mLiteralText; }
    bool filters() const { return mKind != Anywhere; }

    static bool hasSurrogates(QStringView text);

private:
    enum Kind { Anywhere, FirstChar, AtTextStart };
    bool has(char16_t c) const { return c >= 128 || (mFirst[c >> 6] >> (c & 63)) & 1; }

    Kind mKind = Anywhere;
    // For AtTextStart: ASCII blanks before the first character are skipped.
    bool mSkipSpaces = false;
    std::uint64_t mFirst[2] = {0, 0};
    bool mLiteral = false;
    QString mLiteralText;
};
