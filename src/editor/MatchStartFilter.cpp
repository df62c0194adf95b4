/*
 * Spares the regular expression engine work by finding out from the pattern which characters a
 * match can begin with. The constructor reads the pattern once: it turns down what
 * hasUnreadableParts finds, then has PatternReader collect ASCII sets for the first and, where
 * possible, the second character, and picks out plain text. For each search, next uses the result
 * to rule a match out, to report a plain-text match itself, or to name the position from which the
 * engine has to look. A set that lacks a possible character would lose matches, so an unclear
 * construct has to be refused rather than guessed.
 */
#include "editor/MatchStartFilter.h"

#include <bitset>
#include <cstring>

namespace {

using CharSet = std::bitset<128>;

bool isAsciiLetter(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool isAsciiAlnum(char16_t c)
{
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9');
}

void addRange(CharSet& set, char16_t from, char16_t to)
{
    for (char16_t c = from; c <= to && c < 128; ++c)
        set.set(c);
}

void addOtherCases(CharSet& set)
{
    for (char16_t c = u'a'; c <= u'z'; ++c) {
        const char16_t upper = c - u'a' + u'A';
        if (set.test(c) || set.test(upper)) {
            set.set(c);
            set.set(upper);
        }
    }
}

const CharSet& blanks()
{
    static const CharSet set = [] {
        CharSet s;
        addRange(s, 9, 13);
        s.set(32);
        return s;
    }();
    return set;
}

int hexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// A cautious reader of the engine's pattern syntax: each step either understands what it reads
// or gives up, and giving up only costs the shortcut.
class PatternReader
{
public:
    PatternReader(QStringView pattern, bool caseSensitive) : p(pattern), cs(caseSensitive) {}

    bool atEnd() const { return i >= p.size(); }
    char16_t peek(qsizetype ahead = 0) const
    {
        // Zero stands for the end of the pattern, so looking one or two characters ahead needs no
        // bounds check; code that must tell the end from a real NUL asks atEnd.
        return i + ahead < p.size() ? p.at(i + ahead).unicode() : char16_t(0);
    }

    // The escape after a backslash (at i): one character, or a set for \d \w \s.
    // Returns false for anything else.
    bool readEscape(CharSet& set, char16_t& single, bool& isSingle)
    {
        if (atEnd())
            return false;
        const char16_t c = p.at(i++).unicode();
        isSingle = true;
        switch (c) {
        case u'd':
            isSingle = false;
            addRange(set, u'0', u'9');
            return true;
        case u'w':
            isSingle = false;
            addRange(set, u'0', u'9');
            addRange(set, u'a', u'z');
            addRange(set, u'A', u'Z');
            set.set(u'_');
            return true;
        case u's':
            isSingle = false;
            set |= blanks();
            return true;
        case u't':
            single = 9;
            break;
        case u'n':
            single = 10;
            break;
        case u'r':
            single = 13;
            break;
        case u'f':
            single = 12;
            break;
        case u'e':
            single = 27;
            break;
        case u'a':
            single = 7;
            break;
        case u'x': {
            const int h1 = hexValue(peek());
            const int h2 = hexValue(peek(1));
            // Exactly two hex digits are understood: \x41 gives 4 * 16 + 1 = 65, while \x{41} or a
            // single digit is refused here.
            if (h1 < 0 || h2 < 0)
                return false;
            i += 2;
            single = static_cast<char16_t>(h1 * 16 + h2);
            if (single >= 128)
                return false;
            break;
        }
        default:
            // An escaped ASCII character that is neither letter nor digit stands for itself.
            if (c >= 128 || isAsciiAlnum(c))
                return false;
            single = c;
            break;
        }
        set.set(single);
        return true;
    }

    // A character class (i just after '[').
    bool readClass(CharSet& out)
    {
        bool negate = false;
        if (peek() == u'^') {
            negate = true;
            ++i;
        }
        CharSet set;
        bool first = true;
        for (;;) {
            if (atEnd())
                return false;
            char16_t c = peek();
            // A ']' right after '[' or '[^' is a member of the class, not its end, so []a] holds
            // ']' and 'a'.
            if (c == u']' && !first) {
                ++i;
                break;
            }
            first = false;
            if (c == u'[' && (peek(1) == u':' || peek(1) == u'.' || peek(1) == u'='))
                return false;
            char16_t low = 0;
            bool single = true;
            if (c == u'\\') {
                ++i;
                if (!readEscape(set, low, single))
                    return false;
            } else {
                if (c >= 128)
                    return false;
                low = c;
                ++i;
                set.set(low);
            }
            // A '-' makes a range only with something other than ']' behind it; in [a-] it is read
            // as a member on the next turn. In [a-f], 'a' is already in the set and addRange fills
            // up to 'f'.
            if (peek() == u'-' && peek(1) != u']' && i + 1 < p.size()) {
                if (!single)
                    return false;
                ++i;
                char16_t high = peek();
                if (high == u'\\') {
                    ++i;
                    CharSet ignored;
                    bool highSingle = true;
                    if (!readEscape(ignored, high, highSingle) || !highSingle)
                        return false;
                } else {
                    if (high >= 128 || high == u'[')
                        return false;
                    ++i;
                }
                if (high < low)
                    return false;
                addRange(set, low, high);
            }
        }
        // Cases are added before the flip: [^a] without case sensitivity has to exclude both 'a'
        // and 'A', while the other order would put 'a' back.
        if (!cs)
            addOtherCases(set);
        // Only 0..127 can be held, so the set of a negated class says nothing of the non-ASCII
        // characters the class takes as well.
        if (negate)
            set.flip();
        out |= set;
        return true;
    }

    // The characters the atom at i can start with; the atom must take at least one character.
    bool readFirstOfAtom(CharSet& out)
    {
        if (atEnd())
            return false;
        const char16_t c = peek();
        CharSet set;
        if (c == u'\\') {
            ++i;
            char16_t single = 0;
            bool isSingle = true;
            if (!readEscape(set, single, isSingle))
                return false;
        } else if (c == u'[') {
            ++i;
            if (!readClass(set))
                return false;
        } else if (c == u'(') {
            ++i;
            if (peek() == u'?') {
                // Only a non-capturing group is entered here; a lookahead or lookbehind takes no
                // characters itself, so it cannot serve as the first atom.
                if (peek(1) != u':')
                    return false;
                i += 2;
            }
            if (!readAlternation(set, true))
                return false;
        } else {
            // '|' and ')' are refused here too, which is how an empty alternative is caught: (a|)
            // can match nothing, so its first character is unknown.
            if (c >= 128 || QStringView(u"\\^$.|?*+()[]{}").contains(QChar(c)))
                return false;
            ++i;
            set.set(c);
        }
        if (!cs)
            addOtherCases(set);
        // An atom that may be left out does not decide the first character.
        const char16_t q = peek();
        if (q == u'?' || q == u'*')
            return false;
        // {0,3} and {,3} are treated as possibly none at all, like '*'; {2} and '+' demand at
        // least one and are left for skipAlternative to pass over.
        if (q == u'{' && (peek(1) == u'0' || peek(1) == u','))
            return false;
        out |= set;
        return true;
    }

    // Skips the rest of one alternative, up to a '|' or ')' on its level or the end.
    bool skipAlternative()
    {
        // In a(b|c)d|e the '|' inside the parentheses is passed at depth 1, and reading stops at
        // the one before 'e'.
        int depth = 0;
        while (!atEnd()) {
            const char16_t c = peek();
            if (c == u'\\') {
                i += 2;
            } else if (c == u'[') {
                ++i;
                if (peek() == u'^')
                    ++i;
                if (peek() == u']')
                    ++i;
                for (;;) {
                    if (atEnd())
                        return false;
                    const char16_t d = peek();
                    if (d == u'\\') {
                        i += 2;
                    } else if (d == u'[' && peek(1) == u':') {
                        return false;
                    } else {
                        ++i;
                        if (d == u']')
                            break;
                    }
                }
            } else if (c == u'(') {
                ++depth;
                ++i;
            } else if (c == u')') {
                if (depth == 0)
                    return true;
                --depth;
                ++i;
            } else if (c == u'|' && depth == 0) {
                return true;
            } else {
                ++i;
            }
        }
        return depth == 0;
    }

    // Every alternative up to the closing ')' (consumed) or the pattern's end.
    bool readAlternation(CharSet& out, bool closing)
    {
        for (;;) {
            // The sets of the alternatives add up in out: (ab|c) yields 'a' and 'c'. One
            // alternative that cannot be read spoils the whole, since its matches could begin with
            // something the set lacks.
            if (!readFirstOfAtom(out) || !skipAlternative())
                return false;
            if (atEnd())
                return !closing;
            if (peek() == u'|') {
                ++i;
                continue;
            }
            // A ')'.
            if (!closing)
                return false;
            ++i;
            return true;
        }
    }

    QStringView p;
    qsizetype i = 0;
    bool cs;
};

// Constructs that change how the rest is read (options, verbs, quoting) or what a match's
// start means: a pattern with any of them is not read at all.
bool hasUnreadableParts(QStringView pattern)
{
    for (qsizetype k = 0; k + 1 < pattern.size(); ++k) {
        const char16_t c = pattern.at(k).unicode();
        const char16_t d = pattern.at(k + 1).unicode();
        if (c == u'\\') {
            if (d == u'Q' || d == u'E' || d == u'G' || d == u'K' || d == u'A' || d == u'z' || d == u'Z')
                return true;
            // The escaped character is jumped over, so that an escaped backslash followed by Q is
            // not taken for the start of quoting.
            ++k;
        } else if (c == u'(' && d == u'*') {
            return true;
        } else if (c == u'(' && d == u'?') {
            const char16_t e = k + 2 < pattern.size() ? pattern.at(k + 2).unicode() : 0;
            const char16_t f = k + 3 < pattern.size() ? pattern.at(k + 3).unicode() : 0;
            // Non-capturing groups and the four lookarounds pass; (?i), (?<name> and (?> do not.
            // countGroups depends on this, because it would miss a named group.
            const bool known = e == u':' || e == u'=' || e == u'!' || (e == u'<' && (f == u'=' || f == u'!'));
            if (!known)
                return true;
        }
    }
    return false;
}

// One plain character of a pattern at k (advancing k past it), 0 when it is something else.
char16_t plainCharAt(QStringView pattern, qsizetype& k)
{
    char16_t c = pattern.at(k).unicode();
    if (c == u'\\') {
        if (k + 1 >= pattern.size())
            return 0;
        const char16_t e = pattern.at(k + 1).unicode();
        if (e == u't')
            c = 9;
        else if (e == u'n')
            c = 10;
        else if (e == u'r')
            c = 13;
        else if (e < 128 && !isAsciiAlnum(e))
            c = e;
        else
            return 0;
        k += 2;
        return c;
    }
    // Zero is the failure value, so a NUL in the pattern is refused as well; k stays where it was.
    if (c == 0 || c >= 128 || QStringView(u"^$.|?*+()[]{}").contains(QChar(c)))
        return 0;
    ++k;
    return c;
}

bool isQuantifier(QStringView pattern, qsizetype k)
{
    return k < pattern.size() && QStringView(u"?*+{").contains(pattern.at(k));
}

// The whole pattern as plain text; letters only where case matters.
bool readLiteral(QStringView pattern, bool allowLetters, QString& text)
{
    text.clear();
    qsizetype k = 0;
    while (k < pattern.size()) {
        const char16_t c = plainCharAt(pattern, k);
        if (!c || (!allowLetters && isAsciiLetter(c)))
            return false;
        text += QChar(c);
    }
    return !text.isEmpty();
}

// The plain text a pattern starts with at k: characters up to the first other construct, without
// one that a quantifier follows.
QString readLiteralRun(QStringView pattern, qsizetype k)
{
    QString text;
    while (k < pattern.size()) {
        const qsizetype at = k;
        const char16_t c = plainCharAt(pattern, k);
        // A quantifier belongs to the last character alone: ab*c gives only "a", because the 'b'
        // may be missing.
        if (!c || isQuantifier(pattern, k)) {
            k = at;
            break;
        }
        text += QChar(c);
    }
    return text;
}

// Capturing groups in a pattern that has passed hasUnreadableParts (so every "(?" is not one).
int countGroups(QStringView pattern)
{
    int count = 0;
    bool inClass = false;
    for (qsizetype k = 0; k < pattern.size(); ++k) {
        const QChar c = pattern.at(k);
        if (c == QLatin1Char('\\')) {
            ++k;
        } else if (inClass) {
            if (c == QLatin1Char(']'))
                inClass = false;
        } else if (c == QLatin1Char('[')) {
            inClass = true;
            if (k + 1 < pattern.size() && pattern.at(k + 1) == QLatin1Char('^'))
                ++k;
            if (k + 1 < pattern.size() && pattern.at(k + 1) == QLatin1Char(']'))
                ++k;
        } else if (c == QLatin1Char('(') &&
                   !(k + 1 < pattern.size() && pattern.at(k + 1) == QLatin1Char('?'))) {
            ++count;
        }
    }
    return count;
}

void store(const CharSet& set, std::uint64_t (&bits)[2])
{
    // The first word takes characters 0..63, the second 64..127: 'a' is 97, so bit 33 of bits[1].
    // Bits are only added, so the array has to start at zero.
    for (int c = 0; c < 128; ++c)
        if (set.test(static_cast<size_t>(c)))
            bits[c >> 6] |= std::uint64_t(1) << (c & 63);
}

// The characters the second character of every match can be: known when the pattern (or the
// one alternative in a group around all of it) starts with an atom of exactly one character
// that a required atom follows.
bool readSecond(QStringView pattern, bool caseSensitive, CharSet& second)
{
    QStringView inner = pattern;
    if (inner.size() > 2 && inner.at(0) == QLatin1Char('(') && inner.at(1) != QLatin1Char('?')) {
        PatternReader group(inner, caseSensitive);
        // The outer parentheses come off only when the group spans all of inner and has a single
        // alternative: (ab) becomes ab, whereas (a)(b) stops at an earlier ')' and (a|b) at the
        // '|'.
        group.i = 1;
        if (!group.skipAlternative() || group.atEnd() || group.peek() != u')' || group.i != inner.size() - 1)
            return false;
        inner = inner.mid(1, inner.size() - 2);
    }
    PatternReader reader(inner, caseSensitive);
    if (reader.atEnd() || reader.peek() == u'(')
        return false;
    CharSet first;
    if (!reader.readFirstOfAtom(first) || reader.atEnd())
        return false;
    // With '+' or '{' the first atom may repeat, and its own second round could give the second
    // character. For [ab]\d the result is the digits; for ab* the read below fails, as the 'b' may
    // be missing.
    const char16_t next = reader.peek();
    if (next == u'+' || next == u'{' || next == u'|' || next == u')')
        return false;
    return reader.readFirstOfAtom(second);
}

} // namespace

MatchStartFilter::MatchStartFilter(QStringView pattern, bool caseSensitive, int firstGroup)
    : mCaseSensitive(caseSensitive)
{
    if (pattern.isEmpty() || hasUnreadableParts(pattern))
        return;
    CharSet first;
    PatternReader reader(pattern, caseSensitive);
    if (pattern.at(0) == QLatin1Char('^')) {
        reader.i = 1;
        if (pattern.mid(1, 3) == u"\\s*") {
            mSkipSpaces = true;
            reader.i = 4;
        }
        const qsizetype start = reader.i;
        // The rest of the pattern has to be one alternative: in ^a|b the 'b' is not tied to the
        // start of the text.
        if (!reader.readFirstOfAtom(first) || !reader.skipAlternative() || !reader.atEnd())
            return;
        // next skips all leading blanks before it tests a character. If the first atom could take
        // a blank itself, as in ^\s*\sx, the engine would give one back and the test would look at
        // the wrong place.
        if (mSkipSpaces && (first & blanks()).any())
            return;
        mText = readLiteralRun(pattern, start);
        CharSet second;
        mKnowsSecond = readSecond(pattern.mid(start), caseSensitive, second);
        store(second, mSecond);
        mKind = AtTextStart;
        store(first, mFirst);
        return;
    }
    // The search for a whole text compares exactly, so without case sensitivity only a pattern
    // free of letters, such as ->, qualifies.
    if (readLiteral(pattern, caseSensitive, mText)) {
        mKind = WholeText;
        return;
    }
    int group = firstGroup;
    for (;;) {
        const qsizetype start = reader.i;
        CharSet own;
        if (!reader.readFirstOfAtom(own) || !reader.skipAlternative())
            return;
        const QStringView text = pattern.mid(start, reader.i - start);
        Alternative alternative;
        store(own, alternative.first);
        CharSet second;
        alternative.knowsSecond = readSecond(text, caseSensitive, second);
        store(second, alternative.second);
        // A group around plain text matches exactly that text.
        if (text.size() > 2 && text.startsWith(QLatin1Char('(')) && text.endsWith(QLatin1Char(')')) &&
            text.at(1) != QLatin1Char('?') &&
            readLiteral(text.mid(1, text.size() - 2), true, alternative.literal))
            alternative.group = group;
        else
            alternative.literal.clear();
        // Groups are numbered across the alternatives. With firstGroup 1, (if)|(x(y))z|(else)
        // gives (if) group 1, the middle one uses up 2 and 3, and (else) gets 4.
        group += countGroups(text);
        mAlternatives.push_back(alternative);
        first |= own;
        if (reader.atEnd())
            break;
        // skipAlternative can also stop at a ')' that closes nothing. mKind is not set yet, so
        // next does not read the alternatives gathered so far.
        if (reader.peek() != u'|')
            return;
        ++reader.i;
    }
    if (mAlternatives.size() == 1 && mAlternatives.front().literal.isEmpty() &&
        !mAlternatives.front().knowsSecond)
        mAlternatives.clear();
    mKind = FirstChar;
    store(first, mFirst);
}

// Answers 1 for equal, 0 for different or too little text left, and -1 when a non-ASCII character
// meets a letter without case sensitivity. Unicode folds a few of those to ASCII, the Kelvin sign
// to k for one, so the engine has to judge.
int MatchStartFilter::compareAt(QStringView text, qsizetype position, const QString& literal) const
{
    if (text.size() - position < literal.size())
        return 0;
    for (qsizetype k = 0; k < literal.size(); ++k) {
        const char16_t want = literal.at(k).unicode();
        const char16_t got = text.at(position + k).unicode();
        if (got == want)
            continue;
        if (mCaseSensitive || !isAsciiLetter(want))
            return 0;
        if (got >= 128)
            return -1;
        // Bit 0x20 is the only difference between the cases of an ASCII letter: 'K' 0x4B and 'k'
        // 0x6B both become 0x6B. No other ASCII character can come out equal, as want is known to
        // be a letter.
        if ((got | 0x20) != (want | 0x20))
            return 0;
    }
    return 1;
}

MatchStartFilter::Answer MatchStartFilter::next(QStringView text, qsizetype from) const
{
    const qsizetype size = text.size();
    Answer answer;
    switch (mKind) {
    case Anywhere:
        answer.kind = Answer::Engine;
        answer.start = from;
        return answer;
    case WholeText: {
        const qsizetype at = text.indexOf(QStringView(mText), from);
        if (at >= 0) {
            answer.kind = Answer::Text;
            answer.start = at;
            answer.length = mText.size();
        }
        return answer;
    }
    case AtTextStart: {
        answer.kind = Answer::Engine;
        // The engine alone knows about a start past the text's start.
        if (from != 0)
            return answer.start = from, answer;
        // For ^\s*#if and a text of two spaces and #if, k stops at 2, where the set and then mText
        // are tested. A -1 from compareAt counts as possible and goes to the engine.
        qsizetype k = 0;
        if (mSkipSpaces)
            while (k < size && text.at(k).unicode() < 128 && blanks().test(text.at(k).unicode()))
                ++k;
        if (k >= size || !has(text.at(k).unicode()) || (!mText.isEmpty() && compareAt(text, k, mText) == 0))
            answer.kind = Answer::None;
        else if (mKnowsSecond && (k + 1 >= size || !secondMayBe(text.at(k + 1).unicode())))
            answer.kind = Answer::None;
        return answer;
    }
    case FirstChar:
        for (qsizetype k = from; k < size; ++k) {
            const char16_t c = text.at(k).unicode();
            if (!has(c))
                continue;
            answer.kind = Answer::Engine;
            answer.start = k;
            if (c >= 128 || mAlternatives.empty())
                return answer;
            // The first alternative that matches here wins; a plain-text one is compared.
            bool open = false;
            for (const Alternative& alternative : mAlternatives) {
                if (!alternative.has(c))
                    continue;
                if (alternative.literal.isEmpty()) {
                    // An alternative whose second character cannot follow does not match here.
                    if (alternative.knowsSecond &&
                        (k + 1 >= size || !alternative.secondMayBe(text.at(k + 1).unicode())))
                        continue;
                    // This alternative might match, and it stands before the ones not yet looked
                    // at, so a later plain-text hit may not be reported over it.
                    open = true;
                    break;
                }
                const int compared = compareAt(text, k, alternative.literal);
                if (compared < 0) {
                    open = true;
                    break;
                }
                if (compared > 0) {
                    // For (if)|(else) at "else" the first alternative is passed over, since it
                    // cannot start with 'e', and the second gives length 4 and its own group
                    // without the engine.
                    answer.kind = Answer::Text;
                    answer.length = alternative.literal.size();
                    answer.group = alternative.group;
                    return answer;
                }
            }
            if (open)
                return answer;
            // Takes back the Engine answer set for this candidate; if the text ends without
            // another one, the search would otherwise be reported as worth running.
            answer.kind = Answer::None;
        }
        return answer;
    }
    return answer;
}

bool MatchStartFilter::hasSurrogates(QStringView text)
{
    // Four characters at a time: a surrogate is a 16-bit lane whose top five bits are 11011,
    // found as a lane that is zero after masking and flipping those bits.
    const char16_t* data = text.utf16();
    const qsizetype n = text.size();
    qsizetype k = 0;
    constexpr std::uint64_t high = 0xF800F800F800F800ULL;
    constexpr std::uint64_t surrogate = 0xD800D800D800D800ULL;
    constexpr std::uint64_t ones = 0x0001000100010001ULL;
    constexpr std::uint64_t tops = 0x8000800080008000ULL;
    for (; k + 4 <= n; k += 4) {
        std::uint64_t word;
        std::memcpy(&word, data + k, sizeof word);
        const std::uint64_t x = (word & high) ^ surrogate;
        // 0xD83D masks to 0xD800 and flips to 0; subtracting 1 borrows into its top bit, which ~x
        // lets through. A borrow can disturb the lane above, but only when a zero lane is already
        // there, so the yes or no stays right.
        if ((x - ones) & ~x & tops)
            return true;
    }
    for (; k < n; ++k)
        if ((data[k] & 0xF800) == 0xD800)
            return true;
    return false;
}
