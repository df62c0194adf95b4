#include "editor/RegexScanner.h"

#include <QRegularExpression>

namespace {

// A scanner sees a handful of patterns (its own scanning pattern and the end patterns of the
// contexts below it); a definition with more distinct end patterns than this only recompiles.
constexpr size_t MaxCompiled = 64;

} // namespace

struct RegexScanner::Compiled
{
    QString pattern;
    QRegularExpression expression;
    bool valid = false;
};

RegexScanner::RegexScanner(bool caseSensitive, bool dotMatchesAll)
    : mCaseSensitive(caseSensitive), mDotMatchesAll(dotMatchesAll),
      mMatch(std::make_unique<QRegularExpressionMatch>())
{
    setPattern(QString());
}

RegexScanner::~RegexScanner() = default;

void RegexScanner::setCaseSensitive(bool value)
{
    if (value == mCaseSensitive)
        return;
    mCaseSensitive = value;
    const QString current = pattern();
    mCompiled.clear();
    mCurrent = nullptr;
    setPattern(current);
}

const QString& RegexScanner::pattern() const
{
    return mCurrent->pattern;
}

void RegexScanner::setPattern(const QString& pattern)
{
    // Callers hand back the same shared strings again and again: compare the text's storage
    // before comparing the text.
    if (mCurrent && mCurrent->pattern.constData() == pattern.constData() &&
        mCurrent->pattern.size() == pattern.size())
        return;
    for (const auto& c : mCompiled) {
        if (c->pattern.constData() == pattern.constData() && c->pattern.size() == pattern.size()) {
            mCurrent = c.get();
            return;
        }
    }
    for (const auto& c : mCompiled) {
        if (c->pattern == pattern) {
            mCurrent = c.get();
            return;
        }
    }
    if (mCompiled.size() >= MaxCompiled) {
        // Keep the current one: a caller may still put it back.
        std::unique_ptr<Compiled> keep;
        for (auto& c : mCompiled)
            if (c.get() == mCurrent)
                keep = std::move(c);
        mCompiled.clear();
        if (keep)
            mCompiled.push_back(std::move(keep));
    }
    auto compiled = std::make_unique<Compiled>();
    compiled->pattern = pattern;
    QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption;
    if (mDotMatchesAll)
        options |= QRegularExpression::DotMatchesEverythingOption;
    if (!mCaseSensitive)
        options |= QRegularExpression::CaseInsensitiveOption;
    compiled->expression.setPattern(pattern);
    compiled->expression.setPatternOptions(options);
    compiled->valid = compiled->expression.isValid();
    if (compiled->valid)
        compiled->expression.optimize();
    mCurrent = compiled.get();
    mCompiled.push_back(std::move(compiled));
}

QString RegexScanner::patternError() const
{
    return mCurrent->valid ? QString() : mCurrent->expression.errorString();
}

bool RegexScanner::search(QStringView text, qsizetype from)
{
    mText = text;
    mEmptyMatchAt = -1;
    return run(from);
}

bool RegexScanner::searchOn()
{
    qsizetype from = mStart;
    if (mEmptyMatchAt >= 0 && from == mEmptyMatchAt)
        ++from;
    return run(from);
}

void RegexScanner::setText(QStringView text)
{
    mText = text;
    *mMatch = QRegularExpressionMatch();
    mStart = 0;
    mEmptyMatchAt = -1;
}

void RegexScanner::releaseText()
{
    mText = QStringView();
    *mMatch = QRegularExpressionMatch();
    mStart = 0;
    mEmptyMatchAt = -1;
}

bool RegexScanner::run(qsizetype from)
{
    if (from < 0)
        from = 0;
    if (!mCurrent->valid || from > mText.size()) {
        *mMatch = QRegularExpressionMatch();
        return false;
    }
    *mMatch = mCurrent->expression.match(mText, from);
    if (!mMatch->hasMatch())
        return false;
    mStart = mMatch->capturedEnd(0);
    mEmptyMatchAt = mMatch->capturedLength(0) == 0 ? mStart : -1;
    return true;
}

int RegexScanner::groupCount() const
{
    return mMatch->hasMatch() ? mMatch->lastCapturedIndex() + 1 : 0;
}

qsizetype RegexScanner::groupStart(int group) const
{
    return mMatch->capturedStart(group);
}

qsizetype RegexScanner::groupLength(int group) const
{
    return mMatch->capturedLength(group);
}

QStringView RegexScanner::groupText(int group) const
{
    return mMatch->capturedView(group);
}

int RegexScanner::groupOfWholeMatch() const
{
    const int last = mMatch->lastCapturedIndex();
    const qsizetype start = mMatch->capturedStart(0);
    const qsizetype length = mMatch->capturedLength(0);
    for (int i = 1; i <= last; ++i) {
        const qsizetype s = mMatch->capturedStart(i);
        // A group that did not take part has the empty text.
        const qsizetype l = s < 0 ? 0 : mMatch->capturedLength(i);
        if (l != length)
            continue;
        if (length == 0 || s == start || mMatch->capturedView(i) == mMatch->capturedView(0))
            return i;
    }
    return 0;
}
