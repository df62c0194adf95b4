#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// One re-indentation of a piece of skin text (what SelectionIndent::Apply gives), written a
// slice at a time. Reading the piece tells every line's new indentation, and so the size of
// the result, before any of it is written: a deep nesting gives each line one step per level,
// and the result can grow past what the editor holds from a piece of a few hundred kilobytes.
class SelectionIndentJob
{
public:
    // A line of a text: where it starts and ends in it, line end excluded.
    struct LineSpan
    {
        qsizetype start = 0;
        qsizetype end = 0;
    };
    static std::vector<LineSpan> LineSpans(const QString& text);
    // The blanks and tabs a line starts with.
    static qsizetype IndentLength(QStringView line);

    SelectionIndentJob(const QString& piece, const QString& step);

    // The characters of the whole result.
    qint64 ResultSize() const { return mResultSize; }
    // Writes lines until at least `characters` more are written or the result is whole; true
    // while lines remain.
    bool Advance(qint64 characters);
    bool Done() const { return mNext >= mLines.size(); }
    // The characters written so far.
    qint64 Written() const { return mResult.size(); }
    // The result; whole once Done.
    const QString& Result() const { return mResult; }
    QString TakeResult() { return std::move(mResult); }

private:
    // A line's new indentation: head, then unit count times, then a part of the piece (the
    // rest of its old indentation).
    struct Indentation
    {
        QString head;
        QString unit;
        qsizetype count = 0;
        qsizetype tailStart = 0;
        qsizetype tailLength = 0;
        qint64 size() const { return head.size() + qint64(unit.size()) * count + tailLength; }
    };

    void plan();

    QString mPiece;
    QString mStep;
    std::vector<LineSpan> mSpans;
    std::vector<Indentation> mLines;
    qint64 mResultSize = 0;
    std::size_t mNext = 0;
    qsizetype mCopied = 0;
    QString mResult;
};
