#include "HighlightCheck.h"

#include "editor/HighlightContext.h"
#include "editor/RegexScanner.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// Every match of a scan over the text, continued from the end of each match.
std::string scanAll(RegexScanner& scanner, const QString& text)
{
    std::string out;
    bool found = scanner.search(text, 0);
    for (int guard = 0; found && guard < 1000; ++guard) {
        out += std::to_string(scanner.groupStart(0)) + "+" + std::to_string(scanner.groupLength(0)) + "g" +
               std::to_string(scanner.groupOfWholeMatch()) + "/" + std::to_string(scanner.groupCount()) + " ";
        found = scanner.searchOn();
    }
    return out;
}

} // namespace

TEST(RegexScanner, SearchesFromAStartPosition)
{
    RegexScanner scanner;
    scanner.setPattern(QStringLiteral("b+"));
    const QString text = QStringLiteral("abbab");
    ASSERT_TRUE(scanner.search(text, 2));
    EXPECT_EQ(scanner.groupStart(0), 2);
    EXPECT_EQ(scanner.searchStart(), 3);
    // A new pattern keeps the position.
    scanner.setPattern(QStringLiteral("a"));
    ASSERT_TRUE(scanner.searchOn());
    EXPECT_EQ(scanner.groupStart(0), 3);
    scanner.setSearchStart(0);
    ASSERT_TRUE(scanner.searchOn());
    EXPECT_EQ(scanner.groupStart(0), 0);

    // Not case-sensitive unless asked; "." also matches line ends.
    scanner.setPattern(QStringLiteral("B.C"));
    EXPECT_TRUE(scanner.search(QStringLiteral("b\nc")));
    scanner.setCaseSensitive(true);
    EXPECT_FALSE(scanner.search(QStringLiteral("b\nc")));

    // A pattern the engine rejects matches nothing and says why.
    scanner.setPattern(QStringLiteral("(a"));
    EXPECT_FALSE(scanner.patternError().isEmpty());
    EXPECT_FALSE(scanner.search(QStringLiteral("(a")));

    // Empty matches move on by one character.
    scanner.setPattern(QStringLiteral("x*"));
    EXPECT_EQ(scanAll(scanner, QStringLiteral("ax")), "0+0g0/1 1+1g0/1 2+0g0/1 ");
}

// A scanning pattern that starts with the whitespace alternative is answered partly without
// the engine; the answers must be the engine's own. Compared on random texts against the same
// pattern written so that the shortcut does not apply.
TEST(RegexScanner, WhitespaceShortcutGivesTheEnginesMatches)
{
    const auto definition = shippedDefinition();
    ASSERT_TRUE(definition);
    std::vector<QString> patterns = {definition->searchPatternText()};
    for (const auto& context : definition->Contexts()) {
        patterns.push_back(context->searchPatternText());
        for (const auto& sub : context->Contexts())
            patterns.push_back(sub->searchPatternText());
    }
    patterns.push_back(QLatin1Char('(') + HighlightContext::WhitespacePattern + QStringLiteral(")|(a*)|(b)"));
    std::mt19937 random(15);
    const QString alphabet = QStringLiteral(" \t\r\nab<>=\"'&;x/!-?[]");
    for (const QString& pattern : patterns) {
        ASSERT_TRUE(pattern.startsWith(QLatin1Char('(') + HighlightContext::WhitespacePattern))
            << pattern.toStdString();
        RegexScanner fast;
        fast.setPattern(pattern);
        RegexScanner plain;
        plain.setPattern(QStringLiteral("(?:)") + pattern); // the same alternatives
        for (int round = 0; round < 300; ++round) {
            QString text;
            const int length = static_cast<int>(random() % 40);
            for (int i = 0; i < length; ++i)
                text += alphabet.at(static_cast<qsizetype>(random() % alphabet.size()));
            EXPECT_EQ(scanAll(fast, text), scanAll(plain, text)) << text.toStdString();
        }
    }
}
