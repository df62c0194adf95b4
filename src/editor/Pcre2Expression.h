#pragma once

#include <QString>
#include <QStringView>

#include <vector>

struct pcre2_real_code_16;
struct pcre2_real_match_data_16;

// A regular expression on the engine beneath QRegularExpression (PCRE2, 16-bit code units, in
// UTF mode, compiled with its JIT), called on the text's UTF-16 data directly: the highlighter
// searches a few times per line, and Qt's wrapping of each search costs more than the search.
// Patterns and matches behave as QRegularExpression's; a pattern the engine rejects matches
// nothing.
class Pcre2Expression
{
public:
    // One search's answer: each group's start and end in the text searched, -1 for a group
    // that did not take part.
    class Match
    {
    public:
        bool hasMatch() const { return mLast >= 0; }
        int lastCapturedIndex() const { return mLast; }
        qsizetype capturedStart(int group) const
        {
            return group >= 0 && group <= mLast ? mOffsets[2 * static_cast<size_t>(group)] : -1;
        }
        qsizetype capturedEnd(int group) const
        {
            return group >= 0 && group <= mLast ? mOffsets[2 * static_cast<size_t>(group) + 1] : -1;
        }
        qsizetype capturedLength(int group) const
        {
            const qsizetype start = capturedStart(group);
            return start < 0 ? 0 : capturedEnd(group) - start;
        }
        QStringView capturedView(int group) const
        {
            const qsizetype start = capturedStart(group);
            return start < 0 ? QStringView() : mText.mid(start, capturedEnd(group) - start);
        }

    private:
        friend class Pcre2Expression;
        QStringView mText;
        std::vector<qsizetype> mOffsets;
        int mLast = -1;
    };

    Pcre2Expression() = default;
    ~Pcre2Expression();
    Pcre2Expression(const Pcre2Expression&) = delete;
    Pcre2Expression& operator=(const Pcre2Expression&) = delete;

    void setPattern(const QString& pattern, bool caseInsensitive, bool dotMatchesAll);
    bool isValid() const { return mCode != nullptr; }
    QString errorString() const { return mError; }

    // The first match starting at or after from. A text known to hold no surrogates skips the
    // engine's check of the UTF-16; any other text is checked, and an invalid one matches
    // nothing, as with QRegularExpression.
    bool match(QStringView text, qsizetype from, bool plainText, Match& result) const;

private:
    void release();

    pcre2_real_code_16* mCode = nullptr;
    pcre2_real_match_data_16* mData = nullptr;
    QString mError;
};
