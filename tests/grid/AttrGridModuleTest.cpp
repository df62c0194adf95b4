#include "grid/AttrGridModule.h"

#include <gtest/gtest.h>

#include "support/TestFolders.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QStringList>

namespace {

struct Case
{
    const char* text;
    const char* result; // "fallback" when the previous value stays
};

TEST(AttrGridModule, EvaluatesNumericCells)
{
    const Case cases[] = {
        {"10+5", "15"},        {"7-2*3", "1"},
        {"8/2*2", "8"},  // one left-to-right pass for * and /
        {"2^3^2", "64"}, // powers run left to right
        {"-2^2", "4"},   // a leading minus belongs to the number
        {"2^-1", "0.5"},       {"5--3", "8"},
        {"2e3", "2000"},       {"2E3", "2000"},
        {"1.5e2", "150"},      {"2e3^2", "4000000"}, // e binds before ^
        {"2*3e2", "600"},      {"1,5*2", "3"},       // a comma reads as the decimal mark
        {".5+.5", "1"},        {"+3*2", "+6"},
        {"+2-5", "+-3"},                      // the typed plus stays, before a negative result too
        {"+1-1", "+0"},        {"12+", "12"}, // trailing operators are dropped
        {"12*^", "12"},        {"  7 ", "7"},
        {"7/2", "3.5"},        {"10 + 5", "fallback"}, // a space inside is an error
        {"2*+3", "fallback"},  {"2**3", "fallback"},
        {"2e", "fallback"}, // e is never dropped, and needs its number
        {"abc", "fallback"},   {"3x", "fallback"},
        {"(1+2)", "fallback"}, {"", "fallback"},
        {"+-*/", "fallback"},  {"1/0", "fallback"}, // no infinity reaches a cell
        {"0/0", "fallback"},   {"-1^0.5", "fallback"},
        {"1e400", "fallback"}, {"1/0*0", "fallback"}, // nor through an intermediate result
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AttrGridModule::MathsEvaluate(QString::fromLatin1(c.text), QStringLiteral("fallback")),
                  QString::fromLatin1(c.result))
            << c.text;
    }
}

TEST(AttrGridModule, ErrorStateIsClearedAtEveryEvaluation)
{
    EXPECT_EQ(AttrGridModule::MathsEvaluate(QStringLiteral("x"), QStringLiteral("5")), QStringLiteral("5"));
    EXPECT_TRUE(AttrGridModule::MathsError);
    EXPECT_EQ(AttrGridModule::MathsEvaluate(QStringLiteral("6"), QStringLiteral("5")), QStringLiteral("6"));
    EXPECT_FALSE(AttrGridModule::MathsError);
}

TEST(AttrGridModule, ParseBuildsPlaceholderListsAndCalcConsumesThem)
{
    QStringList operators{QString(), QStringLiteral("+"), QStringLiteral("-"), QStringLiteral("*")};
    QStringList numbers{QString(), QStringLiteral("7"), QStringLiteral("2"), QStringLiteral("3")};
    AttrGridModule::MathsError = false;
    EXPECT_DOUBLE_EQ(AttrGridModule::MathsCalc(operators, numbers), 1.0);
    EXPECT_EQ(operators, (QStringList{QString(), QStringLiteral("+"), QStringLiteral("-")}));
    EXPECT_EQ(numbers, (QStringList{QString(), QStringLiteral("7"), QStringLiteral("6")}));

    // An operator without its number is an error.
    QStringList shortOperators{QString(), QStringLiteral("+"), QStringLiteral("e")};
    QStringList shortNumbers{QString(), QStringLiteral("2")};
    AttrGridModule::MathsError = false;
    EXPECT_DOUBLE_EQ(AttrGridModule::MathsCalc(shortOperators, shortNumbers), 0.0);
    EXPECT_TRUE(AttrGridModule::MathsError);
}

// Arbitrary text never escapes as anything but a number or the fallback.
TEST(AttrGridModule, RandomTextGivesANumberOrTheFallback)
{
    const QString alphabet = QStringLiteral("0123456789+-*/^eE.,x ");
    quint32 seed = 22;
    for (int round = 0; round < 3000; ++round) {
        QString text;
        seed = seed * 1103515245u + 12345u;
        const int length = static_cast<int>(seed >> 16) % 9;
        for (int i = 0; i < length; ++i) {
            seed = seed * 1103515245u + 12345u;
            text += alphabet.at(static_cast<int>((seed >> 16) % static_cast<quint32>(alphabet.size())));
        }
        const QString result = AttrGridModule::MathsEvaluate(text, QStringLiteral("fallback"));
        if (result == QStringLiteral("fallback"))
            continue;
        bool ok = false;
        const double value =
            QString(result).remove(0, result.startsWith(QLatin1Char('+')) ? 1 : 0).toDouble(&ok);
        EXPECT_TRUE(ok && std::isfinite(value)) << text.toStdString() << " -> " << result.toStdString();
        // Only a typed plus stands in front of the number.
        EXPECT_EQ(result.startsWith(QLatin1Char('+')), text.startsWith(QLatin1Char('+')))
            << text.toStdString();
    }
}

} // namespace

namespace {

// Every place or size the skins of the test data give with a placeholder is a placeholder sum,
// and no plain number or sum without one is.
TEST(AttrGridModule, EveryPlaceWithAPlaceholderInTheTestSkinsIsAPlaceholderSum)
{
    static const QRegularExpression place(QStringLiteral("\\b(?:x|y|width|height)=\"([^\"]*)\""));
    const QString root = TestFolders::dataFile(QString());
    QDirIterator it(root, {QStringLiteral("*.xml")}, QDir::Files, QDirIterator::Subdirectories);
    int withPlaceholder = 0;
    int without = 0;
    while (it.hasNext()) {
        const QString path = it.next();
        for (const QRegularExpressionMatch& match : place.globalMatch(TestFolders::readFile(path))) {
            const QString value = match.captured(1);
            const bool named = value.contains(QLatin1Char('[')) && value.contains(QLatin1Char(']'));
            (named ? withPlaceholder : without) += 1;
            EXPECT_EQ(AttrGridModule::IsPlaceholderSum(value), named)
                << path.toStdString() << ": \"" << value.toStdString() << "\"";
        }
    }
    EXPECT_GT(withPlaceholder, 100);
    EXPECT_GT(without, 1000);
}

} // namespace
