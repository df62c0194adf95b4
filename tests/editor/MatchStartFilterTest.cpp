#include "HighlightCheck.h"

#include "editor/HighlightContext.h"
#include "editor/MatchStartFilter.h"
#include "editor/RegexScanner.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <functional>
#include <random>
#include <string>
#include <vector>

// The scanner reads its patterns to answer some searches without the engine (no match can
// start in the rest of the text, a plain-text pattern or alternative found by comparing text).
// The answers must be the engine's own: they are compared with QRegularExpression itself on
// random skin-like texts, and whole lines are compared with the highlighter answering every
// search with the engine.

namespace {

// One answer of a search: the match's groups, or "-" for none.
std::string describeScanner(const RegexScanner& scanner, bool found)
{
    if (!found)
        return "-";
    std::string out =
        "g" + std::to_string(scanner.groupOfWholeMatch()) + "/" + std::to_string(scanner.groupCount());
    for (int i = 0; i < scanner.groupCount(); ++i)
        out += " " + std::to_string(scanner.groupStart(i)) + "," + std::to_string(scanner.groupLength(i)) +
               "=" + scanner.groupText(i).toString().toStdString();
    return out;
}

// The same answer straight from the engine.
std::string describeEngine(const QRegularExpressionMatch& m)
{
    if (!m.hasMatch())
        return "-";
    const int last = m.lastCapturedIndex();
    int whole = 0;
    for (int i = 1; i <= last && !whole; ++i) {
        const qsizetype s = m.capturedStart(i);
        const qsizetype l = s < 0 ? 0 : m.capturedLength(i);
        if (l == m.capturedLength(0) &&
            (l == 0 || s == m.capturedStart(0) || m.capturedView(i) == m.capturedView(0)))
            whole = i;
    }
    std::string out = "g" + std::to_string(whole) + "/" + std::to_string(last + 1);
    for (int i = 0; i <= last; ++i)
        out += " " + std::to_string(m.capturedStart(i)) + "," + std::to_string(m.capturedLength(i)) + "=" +
               m.capturedView(i).toString().toStdString();
    return out;
}

QRegularExpression engineFor(const QString& pattern, bool caseSensitive, bool dotMatchesAll)
{
    QRegularExpression::PatternOptions options;
    if (dotMatchesAll)
        options |= QRegularExpression::DotMatchesEverythingOption;
    if (!caseSensitive)
        options |= QRegularExpression::CaseInsensitiveOption;
    return QRegularExpression(pattern, options);
}

// Random texts of skin characters, with letters whose case the engine links to characters
// outside ASCII (Kelvin sign, long s), other non-ASCII letters and now and then a lone or
// paired surrogate.
QString randomText(std::mt19937& random, int maxLength)
{
    static const QString alphabet = QStringLiteral(" \t\r\n<>=\"'&;/!-?[]#abcxyzCDATAkKsS019_.:") +
                                    QChar(0x212A) + QChar(0x017F) + QChar(0x00E9);
    QString text;
    const int length = static_cast<int>(random() % static_cast<unsigned>(maxLength + 1));
    for (int i = 0; i < length; ++i) {
        const unsigned pick = random() % 200;
        if (pick == 0)
            text += QChar(0xD800); // lone
        else if (pick == 1)
            text += QStringLiteral("\U0001F600");
        else
            text += alphabet.at(static_cast<qsizetype>(random() % alphabet.size()));
    }
    return text;
}

// Skin-like lines: pieces of tags, values, entities, comments and CDATA run together.
QString randomSkinLine(std::mt19937& random)
{
    static const QStringList pieces = {
        QStringLiteral("<button"), QStringLiteral(" action=\""),  QStringLiteral("deck 1 play"),
        QStringLiteral("\""),      QStringLiteral(" x='"),        QStringLiteral("'"),
        QStringLiteral("&amp;"),   QStringLiteral("&"),           QStringLiteral("&&"),
        QStringLiteral("&#38;"),   QStringLiteral("&#x2F;"),      QStringLiteral(">"),
        QStringLiteral("/>"),      QStringLiteral("</button>"),   QStringLiteral("<!--"),
        QStringLiteral("-->"),     QStringLiteral("<![CDATA["),   QStringLiteral("]]>"),
        QStringLiteral("<?xml"),   QStringLiteral("?>"),          QStringLiteral("  "),
        QStringLiteral("\t"),      QStringLiteral("Rock & Roll"), QStringLiteral("k\u212A\u017Fs"),
        QStringLiteral("=")};
    QString line;
    const int count = static_cast<int>(random() % 12);
    for (int i = 0; i < count; ++i)
        line += pieces.at(static_cast<qsizetype>(random() % pieces.size()));
    if (random() % 30 == 0)
        line.insert(static_cast<qsizetype>(random() % (line.size() + 1)), QChar(0xDC00));
    return line;
}

void collectContextPatterns(const HighlightContext& context, std::vector<QString>& scanning,
                            std::vector<QString>& plain)
{
    if (!context.searchPatternText().isEmpty())
        scanning.push_back(context.searchPatternText());
    if (!context.EndRegEx().isEmpty())
        plain.push_back(context.EndRegEx());
    for (const auto& sub : context.allSubContexts())
        collectContextPatterns(*sub, scanning, plain);
}

} // namespace

// Which patterns the filter reads: the shortcuts must really be taken for the shipped skin
// definition's patterns (or the comparisons below would prove nothing), and constructs it does
// not understand must leave the search to the engine.
TEST(MatchStartFilter, ReadsWhatItUnderstandsOnly)
{
    const struct
    {
        const char* pattern;
        bool filters;
    } cases[] = {
        {"-->", true},
        {"\\]\\]>", true},
        {"(?:[^\"'>]|\"[^\"]*\"|'[^']*')*/?>", false}, // may start with "/" or ">" only after a run
        {"(<!--)|(<!\\[CDATA\\[)|(<\\?)|(</?[A-Za-z_:][-\\w.:]*)|(&(?:[A-Za-z_][-\\w.]*|#[0-9]+);)", true},
        {"^\\s*</[A-Za-z_:][-\\w.:]*\\s*>", true},
        {"^\\s*<[A-Za-z_:][-\\w.:]*(?:\\s[^<>]*)?(?<!/)>(?!.*</)", true},
        {"\\bword\\b", false},
        {"a?b", false},
        {"(?i)ab", false},
        {"(?=a)a", false},
        {"a|", false},
        {".x", false},
        {"\\Qa\\E", false},
        {"(?<name>a)", false},
        {"[[:alpha:]]", false},
        {"\\Ga", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchStartFilter(QString::fromLatin1(c.pattern), false).filters(), c.filters) << c.pattern;

    // The answers themselves.
    using Kind = MatchStartFilter::Answer::Kind;
    const MatchStartFilter alternatives(QStringLiteral("(\")|(ab)|([k-m]+)"), false);
    const QString text = QStringLiteral("zz AB \"x\" L");
    auto answer = alternatives.next(text, 0);
    EXPECT_EQ(answer.kind, Kind::Text); // "AB" is "ab" without case
    EXPECT_EQ(answer.start, 3);
    EXPECT_EQ(answer.group, 2);
    answer = alternatives.next(text, 4);
    EXPECT_EQ(answer.kind, Kind::Text);
    EXPECT_EQ(answer.start, 6);
    EXPECT_EQ(answer.group, 1);
    answer = alternatives.next(text, 9);
    EXPECT_EQ(answer.kind, Kind::Engine);
    EXPECT_EQ(answer.start, 10);
    EXPECT_EQ(alternatives.next(QStringLiteral("zz  z"), 0).kind, Kind::None);
    // The Kelvin sign is "k" without case: only the engine can tell.
    EXPECT_EQ(MatchStartFilter(QStringLiteral("(k)|(z)"), false).next(QStringLiteral("\u212A"), 0).kind,
              Kind::Engine);
    // The character after the first one.
    const MatchStartFilter entity(QStringLiteral("(&(?:[a-z_][-\\w.]*|#[0-9]+);)"), false);
    EXPECT_EQ(entity.next(QStringLiteral("a & b && c"), 0).kind, Kind::None);
    EXPECT_EQ(entity.next(QStringLiteral("a & b &amp; c"), 0).start, 6);
    const MatchStartFilter blockStart(QStringLiteral("^\\s*<[a-z_:][-\\w.:]*>"), false);
    EXPECT_EQ(blockStart.next(QStringLiteral("  </a>"), 0).kind, Kind::None);
    EXPECT_EQ(blockStart.next(QStringLiteral("  <!-- -->"), 0).kind, Kind::None);
    EXPECT_EQ(blockStart.next(QStringLiteral("  <a>"), 0).kind, Kind::Engine);
    const MatchStartFilter blockEnd(QStringLiteral("^\\s*</[a-z]+>"), true);
    EXPECT_EQ(blockEnd.next(QStringLiteral("  <a>"), 0).kind, Kind::None);
    EXPECT_EQ(blockEnd.next(QStringLiteral("  </a>"), 0).kind, Kind::Engine);
}

// Every search the highlighter makes, on the scanner and on the engine: searches from random
// positions, continued searches, end patterns swapped in part way through a text and searched
// again from a position in the same text.
TEST(MatchStartFilter, ScannerAnswersAreTheEnginesOwn)
{
    const auto definition = shippedDefinition();
    ASSERT_TRUE(definition);
    std::vector<QString> scanning = {definition->searchPatternText()};
    std::vector<QString> plain = {QStringLiteral("^\\s*<[A-Za-z_:][-\\w.:]*(?:\\s[^<>]*)?(?<!/)>(?!.*</)"),
                                  QStringLiteral("^\\s*</[A-Za-z_:][-\\w.:]*\\s*>")};
    for (const auto& context : definition->allContexts())
        collectContextPatterns(*context, scanning, plain);
    const QString ws = QLatin1Char('(') + HighlightContext::WhitespacePattern + QLatin1Char(')');
    scanning.push_back(ws);
    scanning.push_back(ws + QStringLiteral("|(\")|(ab)|([k-m]+)"));
    scanning.push_back(ws + QStringLiteral("|(k)|(s\\])|(CDATA)|(&(?:[a-z]+|#[0-9]+);)"));
    for (const char* p : {"(ab)|(AC)|x+",
                          "(\")|(')|([a-z]+)",
                          "^\\s*</[a-z]+>",
                          "^\\s*k",
                          "^ab",
                          "kelvin",
                          "ks",
                          "\\x41\\x42",
                          "\\t\\n",
                          "[^\"'>]+",
                          "[\\]a-c]+",
                          "[-\\w.:]+",
                          "\\d+x",
                          "\\s+y",
                          "(?:a|b)c",
                          "(a|b)+",
                          "(k)|(s)|(K)",
                          "[k-m]",
                          "\\?>",
                          "\"",
                          "&(?:[A-Za-z_][-\\w.]*|#[0-9]+);"})
        plain.push_back(QString::fromLatin1(p));
    std::vector<QString> all = scanning;
    all.insert(all.end(), plain.begin(), plain.end());

    std::mt19937 random(1515);
    int compared = 0;
    for (const bool caseSensitive : {false, true}) {
        for (const bool dotMatchesAll : {true, false}) {
            for (const QString& pattern : all) {
                // The scanner, and its twin answering with the engine alone as the scanner did
                // before it read patterns. The engine itself refuses texts with a lone surrogate
                // as a whole, where the older whitespace shortcut still answers: there, only the
                // twins are compared.
                RegexScanner scanner(caseSensitive, dotMatchesAll);
                RegexScanner twin(caseSensitive, dotMatchesAll);
                const auto onBoth = [&](const std::function<bool(RegexScanner&)>& op) {
                    const bool found = op(scanner);
                    RegexScanner::setEngineOnly(true);
                    const bool twinFound = op(twin);
                    RegexScanner::setEngineOnly(false);
                    EXPECT_EQ(describeScanner(scanner, found), describeScanner(twin, twinFound));
                    return found;
                };
                const QRegularExpression engine = engineFor(pattern, caseSensitive, dotMatchesAll);
                // A second pattern swapped in part way, as an end pattern is.
                const QString& other = plain.at(random() % plain.size());
                const QRegularExpression otherEngine = engineFor(other, caseSensitive, dotMatchesAll);
                for (int round = 0; round < 60; ++round) {
                    const QString text = round % 2 ? randomText(random, 30) : randomSkinLine(random);
                    const bool checkEngine = !MatchStartFilter::hasSurrogates(text);
                    qsizetype start = static_cast<qsizetype>(random() % (text.size() + 1));
                    qsizetype emptyAt = -1;
                    bool found = onBoth([&](RegexScanner& s) {
                        s.setPattern(pattern);
                        return s.search(text, start);
                    });
                    auto expected = engine.match(text, start);
                    for (int step = 0; step < 40; ++step) {
                        if (checkEngine) {
                            ASSERT_EQ(describeScanner(scanner, found), describeEngine(expected))
                                << pattern.toStdString() << " on \"" << text.toStdString() << "\" from "
                                << start;
                        }
                        ++compared;
                        // A search that fails leaves the scanner's position where it was.
                        if (!found)
                            break;
                        start = scanner.searchStart();
                        emptyAt = scanner.groupLength(0) == 0 ? start : -1;
                        if (random() % 4 == 0) {
                            // The end pattern from a position in the same text, then back.
                            const qsizetype from = static_cast<qsizetype>(random() % (text.size() + 1));
                            const bool otherFound = onBoth([&](RegexScanner& s) {
                                s.setPattern(other);
                                return s.searchFrom(from);
                            });
                            const auto otherExpected = otherEngine.match(text, from);
                            if (checkEngine) {
                                ASSERT_EQ(describeScanner(scanner, otherFound), describeEngine(otherExpected))
                                    << other.toStdString() << " on \"" << text.toStdString() << "\" from "
                                    << from;
                            }
                            scanner.setPattern(pattern);
                            twin.setPattern(pattern);
                            emptyAt = -1;
                            if (otherFound) {
                                start = scanner.searchStart();
                                emptyAt = scanner.groupLength(0) == 0 ? start : -1;
                            }
                        }
                        if (start > text.size())
                            break;
                        found = onBoth([](RegexScanner& s) { return s.searchOn(); });
                        expected = engine.match(text, emptyAt == start ? start + 1 : start);
                        if (emptyAt == start && start + 1 > text.size())
                            expected = QRegularExpressionMatch();
                    }
                }
            }
        }
    }
    EXPECT_GT(compared, 10000);
}

// Whole lines through the shipped definition: segments, their colours, the context left open
// and the block markers, with the shortcuts and with the engine answering every search.
TEST(MatchStartFilter, LinesHighlightAsWithTheEngineAlone)
{
    const auto fast = shippedDefinition();
    const auto slow = shippedDefinition();
    ASSERT_TRUE(fast && slow);
    const std::vector<HighlightContextPtr> open = {nullptr, fast->Contexts().at(0), fast->Contexts().at(3)};
    std::mt19937 random(15150);
    for (int round = 0; round < 3000; ++round) {
        const QString line = randomSkinLine(random) + QLatin1Char('\r');
        const size_t k = random() % open.size();
        // The same context of the other definition, by position.
        HighlightContextPtr slowOpen;
        if (open[k])
            slowOpen = slow->Contexts().at(k == 1 ? 0 : 3);

        SegmentList fastSegments;
        PlaceholderList fastPlaceholders;
        const HighlightContextPtr fastLeft = fast->Highlight(line, fastSegments, fastPlaceholders, open[k]);
        const int fastStart = fast->IsBlockStart(line);
        const bool fastEnd = fast->IsBlockEnd(line);

        RegexScanner::setEngineOnly(true);
        SegmentList slowSegments;
        PlaceholderList slowPlaceholders;
        const HighlightContextPtr slowLeft = slow->Highlight(line, slowSegments, slowPlaceholders, slowOpen);
        const int slowStart = slow->IsBlockStart(line);
        const bool slowEnd = slow->IsBlockEnd(line);
        RegexScanner::setEngineOnly(false);

        ASSERT_EQ(describeSegments(fastSegments), describeSegments(slowSegments)) << line.toStdString();
        ASSERT_EQ(fastLeft ? fastLeft->Name() : QString(), slowLeft ? slowLeft->Name() : QString())
            << line.toStdString();
        ASSERT_EQ(fastStart, slowStart) << line.toStdString();
        ASSERT_EQ(fastEnd, slowEnd) << line.toStdString();
    }
}
