#include "editor/RegexScanner.h"

#include "editor/MatchStartFilter.h"

namespace {

// A scanner sees a handful of patterns (its own scanning pattern and the end patterns of the
// contexts below it); a definition with more distinct end patterns than this only recompiles.
constexpr size_t MaxCompiled = 64;

} // namespace

struct RegexScanner::Compiled
{
    QString pattern;
    Pcre2Expression expression;
    bool valid = false;
    // Where a match can start; a pattern that is plain text is found without the engine.
    MatchStartFilter filter;
    // The pattern's first alternative is group 1 around the highlighter's whitespace pattern,
    // so a blank, tab or line end at the start position is the match, in that group.
    bool whitespaceFirst = false;
    // The same pattern with that alternative made to fail (its groups kept, so the numbers
    // agree): it finds the next match of any other alternative.
    Pcre2Expression others;
    MatchStartFilter othersFilter;
    bool othersNever = false; // the whitespace alternative is the only one
    // The last search with `others`: in which text, from where, and what it found. A match
    // starts at the same place whatever the search's start, so the answer holds for every
    // later start up to the match (the engine has no \G here).
    quint64 othersGeneration = 0;
    const QChar* othersText = nullptr;
    qsizetype othersTextSize = -1;
    qsizetype othersFrom = -1;
    bool othersFound = false;
    // The match found: the engine's (othersGroup 0), or a plain-text alternative, group
    // othersGroup, found by comparing text.
    int othersGroup = 0;
    qsizetype othersStart = 0;
    qsizetype othersLength = 0;
    Pcre2Expression::Match othersMatch;
};

namespace {

bool engineOnlyMode = false;

// The whitespace context's pattern, "([ ]|\t|\x0A|(?:\x0D\x0A?))", in a group of its own.
const QString WhitespaceAlternative = QStringLiteral("(([ ]|\\t|\\x0A|(?:\\x0D\\x0A?)))");

bool startsWithWhitespaceAlternative(const QString& pattern)
{
    return pattern.startsWith(WhitespaceAlternative) &&
           (pattern.size() == WhitespaceAlternative.size() ||
            pattern.at(WhitespaceAlternative.size()) == QLatin1Char('|'));
}

} // namespace

RegexScanner::RegexScanner(bool caseSensitive, bool dotMatchesAll)
    : mCaseSensitive(caseSensitive), mDotMatchesAll(dotMatchesAll)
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
    keepMatch();
    mCompiled.clear();
    makeCurrent(nullptr);
    setPattern(current);
}

// The last match may be read after its pattern was dropped: it is copied out of it first.
void RegexScanner::keepMatch()
{
    if (mEngineMatch != &mMatch) {
        mMatch = *mEngineMatch;
        mEngineMatch = &mMatch;
    }
}

const QString& RegexScanner::pattern() const
{
    return mCurrent->pattern;
}

void RegexScanner::makeCurrent(Compiled* compiled)
{
    mCurrent = compiled;
    mPatternData = compiled ? compiled->pattern.constData() : nullptr;
    mPatternSize = compiled ? compiled->pattern.size() : -1;
}

void RegexScanner::changePattern(const QString& pattern)
{
    for (const auto& c : mCompiled) {
        if (c->pattern.constData() == pattern.constData() && c->pattern.size() == pattern.size()) {
            makeCurrent(c.get());
            return;
        }
    }
    for (const auto& c : mCompiled) {
        if (c->pattern == pattern) {
            makeCurrent(c.get());
            return;
        }
    }
    if (mCompiled.size() >= MaxCompiled) {
        keepMatch();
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
    compiled->expression.setPattern(pattern, !mCaseSensitive, mDotMatchesAll);
    compiled->valid = compiled->expression.isValid();
    compiled->whitespaceFirst = compiled->valid && startsWithWhitespaceAlternative(pattern) &&
                                !pattern.contains(QLatin1String("\\G"));
    if (compiled->whitespaceFirst) {
        compiled->others.setPattern(QStringLiteral("(()(?!))") + pattern.mid(WhitespaceAlternative.size()),
                                    !mCaseSensitive, mDotMatchesAll);
        compiled->whitespaceFirst = compiled->others.isValid();
        if (pattern.size() == WhitespaceAlternative.size())
            compiled->othersNever = true;
        else
            compiled->othersFilter = MatchStartFilter(
                QStringView(pattern).mid(WhitespaceAlternative.size() + 1), mCaseSensitive, 3);
    }
    if (compiled->valid && !compiled->whitespaceFirst)
        compiled->filter = MatchStartFilter(pattern, mCaseSensitive);
    makeCurrent(compiled.get());
    mCompiled.push_back(std::move(compiled));
}

QString RegexScanner::patternError() const
{
    return mCurrent->valid ? QString() : mCurrent->expression.errorString();
}

bool RegexScanner::search(QStringView text, qsizetype from)
{
    ++mGeneration;
    mText = text;
    mEmptyMatchAt = -1;
    return run(from);
}

void RegexScanner::setEngineOnly(bool value)
{
    engineOnlyMode = value;
}

bool RegexScanner::engineOnly()
{
    return engineOnlyMode;
}

bool RegexScanner::searchFrom(qsizetype from)
{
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
    ++mGeneration;
    mText = text;
    mState = NoMatch;
    mStart = 0;
    mEmptyMatchAt = -1;
}

void RegexScanner::releaseText()
{
    ++mGeneration;
    mText = QStringView();
    mState = NoMatch;
    mStart = 0;
    mEmptyMatchAt = -1;
}

bool RegexScanner::run(qsizetype from)
{
    if (from < 0)
        from = 0;
    mState = NoMatch;
    if (!mCurrent->valid || from > mText.size())
        return false;
    if (mCurrent->whitespaceFirst)
        return runWhitespaceFirst(from);
    const MatchStartFilter& filter = mCurrent->filter;
    if (!engineOnlyMode && filter.filters() && textIsPlain()) {
        const MatchStartFilter::Answer answer = filter.next(mText, from);
        if (answer.kind == MatchStartFilter::Answer::None)
            return false;
        if (answer.kind == MatchStartFilter::Answer::Text) {
            setSpan(answer.start, answer.length, answer.group);
            return true;
        }
        // No match starts before the place the filter names.
        from = answer.start;
    }
    if (!mCurrent->expression.match(mText, from, textIsPlain(), mMatch))
        return false;
    mEngineMatch = &mMatch;
    takeEngineMatch(mMatch.capturedStart(0), mMatch.capturedLength(0));
    return true;
}

// The leftmost match wins and, at one position, the first alternative: the match is the
// whitespace character at the start position or the next one, unless another alternative
// matches before it. Lines are mostly blanks and short tokens, so this spares most searches.
bool RegexScanner::runWhitespaceFirst(qsizetype from)
{
    Compiled& c = *mCurrent;
    const qsizetype size = mText.size();
    // The next whitespace character: the one found last time when the search starts between
    // where that look started and it (the stretch between holds none).
    qsizetype space = from;
    if (mSpaceGeneration == mGeneration && mSpaceFrom <= from && from <= mSpaceAt) {
        space = mSpaceAt;
    } else {
        while (space < size) {
            const QChar ch = mText.at(space);
            if (ch == QLatin1Char(' ') || ch == QLatin1Char('\t') || ch == QLatin1Char('\n') ||
                ch == QLatin1Char('\r'))
                break;
            ++space;
        }
        mSpaceGeneration = mGeneration;
        mSpaceFrom = from;
        mSpaceAt = space;
    }
    // Another alternative can only win before the next whitespace character, or at the end.
    if (space > from || space >= size) {
        const bool sameText =
            c.othersGeneration == mGeneration && c.othersText == mText.data() && c.othersTextSize == size;
        const bool known = sameText && c.othersFrom >= 0 && c.othersFrom <= from &&
                           (!c.othersFound || c.othersStart >= from);
        if (!known) {
            const bool filtered =
                !c.othersNever && !engineOnlyMode && c.othersFilter.filters() && textIsPlain();
            // Made in place: the answer is read field by field right after.
            MatchStartFilter::Answer answer =
                filtered ? c.othersFilter.next(mText, from) : MatchStartFilter::Answer();
            if (!filtered && !c.othersNever) {
                answer.kind = MatchStartFilter::Answer::Engine;
                answer.start = from;
            }
            c.othersFound = false;
            c.othersGroup = 0;
            if (answer.kind == MatchStartFilter::Answer::Text) {
                c.othersFound = true;
                c.othersGroup = answer.group;
                c.othersStart = answer.start;
                c.othersLength = answer.length;
            } else if (answer.kind == MatchStartFilter::Answer::Engine) {
                c.othersFound = c.others.match(mText, answer.start, textIsPlain(), c.othersMatch);
                if (c.othersFound) {
                    c.othersStart = c.othersMatch.capturedStart(0);
                    c.othersLength = c.othersMatch.capturedLength(0);
                }
            }
            c.othersGeneration = mGeneration;
            c.othersText = mText.data();
            c.othersTextSize = size;
            c.othersFrom = from;
        }
        if (c.othersFound && (c.othersStart < space || space >= size)) {
            if (c.othersGroup > 0) {
                setSpan(c.othersStart, c.othersLength, c.othersGroup);
                return true;
            }
            // Read in place: a pattern with many groups has a long answer.
            mEngineMatch = &c.othersMatch;
            takeEngineMatch(c.othersStart, c.othersLength);
            return true;
        }
    }
    if (space >= size)
        return false;
    const qsizetype length =
        (mText.at(space) == QLatin1Char('\r') && space + 1 < size && mText.at(space + 1) == QLatin1Char('\n'))
            ? 2
            : 1;
    // In the whole match, the context's group and the pattern's own group.
    setSpan(space, length, 1);
    mSpanGroups = 3;
    return true;
}

void RegexScanner::setSpan(qsizetype start, qsizetype length, int group)
{
    mState = SpanMatch;
    mSpanStart = start;
    mSpanLength = length;
    mSpanFirst = group > 0 ? group : 1;
    mSpanGroups = group + 1;
    mStart = start + length;
    mEmptyMatchAt = length == 0 ? mStart : -1;
}

// The engine's answer is read through calls into the library: what every caller asks for is
// read once.
void RegexScanner::takeEngineMatch(qsizetype start, qsizetype length)
{
    mState = EngineMatch;
    mSpanStart = start;
    mSpanLength = length;
    mSpanGroups = mEngineMatch->lastCapturedIndex() + 1;
    mWholeGroup = -1;
    mStart = start + length;
    mEmptyMatchAt = length == 0 ? mStart : -1;
}

int RegexScanner::groupCount() const
{
    switch (mState) {
    case EngineMatch:
        return mSpanGroups;
    case SpanMatch:
        return mSpanGroups;
    default:
        return 0;
    }
}

qsizetype RegexScanner::groupStart(int group) const
{
    if (mState == SpanMatch)
        return inSpan(group) ? mSpanStart : -1;
    if (mState != EngineMatch)
        return -1;
    return group == 0 ? mSpanStart : mEngineMatch->capturedStart(group);
}

qsizetype RegexScanner::groupLength(int group) const
{
    if (mState == SpanMatch)
        return inSpan(group) ? mSpanLength : 0;
    if (mState != EngineMatch)
        return 0;
    return group == 0 ? mSpanLength : mEngineMatch->capturedLength(group);
}

QStringView RegexScanner::groupText(int group) const
{
    if (mState == SpanMatch)
        return inSpan(group) ? mText.mid(mSpanStart, mSpanLength) : QStringView();
    return mState == EngineMatch ? mEngineMatch->capturedView(group) : QStringView();
}

int RegexScanner::groupOfWholeMatch() const
{
    if (mState == SpanMatch)
        return mSpanGroups > 1 ? mSpanFirst : 0;
    if (mState != EngineMatch)
        return 0;
    if (mWholeGroup < 0)
        mWholeGroup = engineGroupOfWholeMatch();
    return mWholeGroup;
}

int RegexScanner::engineGroupOfWholeMatch() const
{
    const int last = mSpanGroups - 1;
    const qsizetype start = mSpanStart;
    const qsizetype length = mSpanLength;
    for (int i = 1; i <= last; ++i) {
        const qsizetype s = mEngineMatch->capturedStart(i);
        // A group that did not take part has the empty text.
        if (s < 0) {
            if (length == 0)
                return i;
            continue;
        }
        if (mEngineMatch->capturedEnd(i) - s != length)
            continue;
        if (length == 0 || s == start || mEngineMatch->capturedView(i) == mEngineMatch->capturedView(0))
            return i;
    }
    return 0;
}

bool RegexScanner::textIsPlain()
{
    if (mPlainGeneration != mGeneration) {
        mPlainGeneration = mGeneration;
        mPlain = !MatchStartFilter::hasSurrogates(mText);
    }
    return mPlain;
}
