#pragma once

#include "editor/Pcre2Expression.h"

#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

// A search object over one text with a movable start position, as the highlighter needs it:
// a search of a new text from a position, a continuing search from where the last match ended,
// and a pattern that can be swapped (the position stays). Positions count QChars.
//
// The text is held as a view: it must outlive every search that continues in it. Patterns are
// compiled once per scanner and kept, so swapping between a few patterns per token costs no
// recompilation. A pattern the engine rejects matches nothing.
class RegexScanner
{
public:
    // Dot-matches-all makes "." match line ends too; without it the engine's defaults apply.
    explicit RegexScanner(bool caseSensitive = false, bool dotMatchesAll = true);
    ~RegexScanner();
    RegexScanner(const RegexScanner&) = delete;
    RegexScanner& operator=(const RegexScanner&) = delete;

    bool CaseSensitive() const { return mCaseSensitive; }
    void setCaseSensitive(bool value);
    const QString& pattern() const;
    void setPattern(const QString& pattern)
    {
        // Callers hand back the same shared strings again and again: the text's storage tells.
        if (pattern.constData() != mPatternData || pattern.size() != mPatternSize)
            changePattern(pattern);
    }
    // The engine's complaint about the current pattern, empty when it compiles.
    QString patternError() const;

    // Makes text the one continuing searches go on in, from its start, without searching.
    void setText(QStringView text);
    // Searches text from a position; the text becomes the one continuing searches go on in.
    bool search(QStringView text, qsizetype from = 0);
    // Searches on in the last text from the search start position. After an empty match the
    // search starts one character later, so that a scan over empty matches still ends.
    bool searchOn();
    // Searches the current text again from a position, as search() does, keeping what the
    // scanner has learnt about the text: for a text that has not changed since it was given.
    bool searchFrom(qsizetype from);
    qsizetype searchStart() const { return mStart; }
    void setSearchStart(qsizetype position) { mStart = position; }
    QStringView text() const { return mText; }
    // Forgets the text, so no view outlives the string it points into.
    void releaseText();

    // For checks: every scanner answers each search with the engine, as it would without the
    // shortcuts that read the pattern (the whitespace shortcut stays), and contexts scan with
    // their scanner where they would split at whitespace themselves.
    static void setEngineOnly(bool value);
    static bool engineOnly();

    // The last successful match: the number of groups (group 0 included, one more than the
    // highest group that took part) and each group's start, length and text.
    int groupCount() const;
    qsizetype groupStart(int group) const;
    qsizetype groupLength(int group) const;
    QStringView groupText(int group) const;
    // The lowest group from 1 up whose text equals the whole match's text, 0 when none does.
    int groupOfWholeMatch() const;

private:
    struct Compiled;
    void changePattern(const QString& pattern);
    void keepMatch();
    void makeCurrent(Compiled* compiled);
    bool run(qsizetype from);
    bool runWhitespaceFirst(qsizetype from);
    // The text has no UTF-16 surrogates, so the shortcuts past the engine apply.
    bool textIsPlain();
    // A match found without the engine: group 0 and, from 1 up, group `group`.
    void setSpan(qsizetype start, qsizetype length, int group);
    void takeEngineMatch(qsizetype start, qsizetype length);
    int engineGroupOfWholeMatch() const;
    bool inSpan(int group) const { return group == 0 || (group >= mSpanFirst && group < mSpanGroups); }

    bool mCaseSensitive;
    bool mDotMatchesAll;
    std::vector<std::unique_ptr<Compiled>> mCompiled;
    Compiled* mCurrent = nullptr;
    // The current pattern's storage.
    const QChar* mPatternData = nullptr;
    qsizetype mPatternSize = -1;
    Pcre2Expression::Match mMatch;
    // The engine's last answer: mMatch, or the answer kept by the current pattern's search
    // for the alternatives other than whitespace.
    const Pcre2Expression::Match* mEngineMatch = &mMatch;
    QStringView mText;
    qsizetype mStart = 0;
    // Counts the texts given: what the scanner remembers about a text is never taken for a new
    // text that happens to lie at the same address.
    quint64 mGeneration = 0;
    qsizetype mEmptyMatchAt = -1; // end of the last match when it was empty
    // A match found without the engine is one span, in group 0 and in the groups from
    // mSpanFirst up to the last one (mSpanGroups - 1); the others did not take part. For an
    // engine match the span is group 0 and mSpanGroups the engine's group count.
    enum State { NoMatch, EngineMatch, SpanMatch } mState = NoMatch;
    qsizetype mSpanStart = 0;
    qsizetype mSpanLength = 0;
    int mSpanFirst = 1;
    int mSpanGroups = 0;
    // For an engine match (whose span is group 0): the group that equals it, -1 until asked.
    mutable int mWholeGroup = -1;
    // The last look for the next whitespace character: from where, and where it is (the text's
    // end when there is none).
    quint64 mSpaceGeneration = 0;
    qsizetype mSpaceFrom = 0;
    qsizetype mSpaceAt = 0;
    quint64 mPlainGeneration = 0;
    bool mPlain = false;
};
