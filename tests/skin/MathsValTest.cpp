#include "skin/Module1.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

TEST(MathsValTest, EvaluatesByPrecedenceWithLeadingNumberFallback)
{
    struct Case
    {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        // Precedence: powers, then products, then sums, each from left to right.
        {"100+20", 120},
        {"10+20*3", 70},
        {"10-2-3", 5},
        {"2*3^2", 18},
        {"2^3*4", 32},
        {"2^3^2", 64},
        {"8/2/2", 2},
        {"10/4", 2.5},
        // Signs: on the first number, and "-" right after an operator.
        {"-5+3", -2},
        {"+5", 5},
        {"5*-3", -15},
        {"2^-1", 0.5},
        {"5--3", 8},
        // Trailing operators are dropped; operators alone leave nothing.
        {"12+", 12},
        {"12*^", 12},
        {"+-*/^", 0},
        {"", 0},
        {"   ", 0},
        {" 7 ", 7},
        // Not valid: the leading number of the text as given.
        {"5*+3", 5},
        {"5**3", 5},
        {"10 + 5", 10},
        {"1.5", 1.5},
        {"1.5*2", 1.5},
        {"3x", 3},
        {"x", 0},
        {"(1+2)*3", 0},
        {"5+x", 5},
        {"10+ 5", 10},
        {"*5", 0},
        // A sign without digits counts as 0.
        {"5*-*3", 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Module1::MathsVal(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(MathsValTest, ParseReportsInvalidTextsAndCalcTakesParallelLists)
{
    bool error = true;
    EXPECT_DOUBLE_EQ(Module1::MathsParse(QStringLiteral("2+3*4"), error), 14);
    EXPECT_FALSE(error);
    Module1::MathsParse(QStringLiteral("2+a"), error);
    EXPECT_TRUE(error);
    // Each operator stands in front of the number of the same index.
    EXPECT_DOUBLE_EQ(Module1::MathsCalc({"+", "-", "*"}, {"10", "4", "2"}), 2);
    EXPECT_DOUBLE_EQ(Module1::MathsCalc({"+", "-"}, {"-", "3"}), -3);
}

TEST(MathsValTest, OutOfRangeResultsBecomeClampedWholeNumbers)
{
    // Division by zero and huge powers must give defined whole numbers in attributes.
    struct Case
    {
        const char* line;
        int expected;
    };
    const Case cases[] = {
        {R"(<pos x="1/0" />)", std::numeric_limits<int>::max()},
        {R"(<pos x="-1/0" />)", std::numeric_limits<int>::min()},
        {R"(<pos x="9^99" />)", std::numeric_limits<int>::max()},
        {R"(<pos x="0/0" />)", 0},
        {R"(<pos x="9^999-9^999" />)", 0},
        {R"(<pos x="7.9" />)", 7},
        {R"(<pos x="-7.9" />)", -7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Module1::XMLIntValue(QString::fromLatin1(c.line), QStringLiteral("x")), c.expected)
            << c.line;
    EXPECT_TRUE(std::isinf(Module1::MathsVal(QStringLiteral("1/0"))));
}

namespace {

// Combining by erasing each folded element from the lists: the plain form of the evaluation
// the calculator must match.
double referenceCalc(std::vector<QChar> ops, std::vector<double> values)
{
    auto level = [&](auto matches, auto combine) {
        for (std::size_t k = 1; k < ops.size();) {
            if (matches(ops[k])) {
                values[k - 1] = combine(values[k - 1], values[k], ops[k]);
                values.erase(values.begin() + static_cast<std::ptrdiff_t>(k));
                ops.erase(ops.begin() + static_cast<std::ptrdiff_t>(k));
            } else {
                ++k;
            }
        }
    };
    level([](QChar op) { return op == QLatin1Char('^'); },
          [](double a, double b, QChar) { return std::pow(a, b); });
    level([](QChar op) { return op == QLatin1Char('*') || op == QLatin1Char('/'); },
          [](double a, double b, QChar op) { return op == QLatin1Char('*') ? a * b : a / b; });
    double sum = 0.0;
    for (std::size_t k = 0; k < values.size(); ++k)
        sum += ops[k] == QLatin1Char('-') ? -values[k] : values[k];
    return sum;
}

} // namespace

TEST(MathsValTest, LongChainsGiveTheSameValueAsFoldingOneByOne)
{
    std::srand(1234);
    const char operators[] = {'+', '-', '*', '/', '^'};
    for (int round = 0; round < 300; ++round) {
        const int length = 1 + std::rand() % 40;
        QStringList opTexts{QStringLiteral("+")};
        QStringList numbers;
        std::vector<QChar> ops{QLatin1Char('+')};
        std::vector<double> values;
        for (int k = 0; k < length; ++k) {
            const int number = std::rand() % 5;
            numbers << QString::number(number);
            values.push_back(number);
            if (k + 1 < length) {
                const char op = operators[std::rand() % 5];
                opTexts << QString(QLatin1Char(op));
                ops.push_back(QLatin1Char(op));
            }
        }
        const double expected = referenceCalc(ops, values);
        const double actual = Module1::MathsCalc(opTexts, numbers);
        if (std::isnan(expected))
            EXPECT_TRUE(std::isnan(actual)) << numbers.join(',').toStdString();
        else
            EXPECT_EQ(actual, expected)
                << opTexts.join(',').toStdString() << " | " << numbers.join(',').toStdString();
    }
    EXPECT_DOUBLE_EQ(Module1::MathsCalc({}, {}), 0);
    // A product of many factors, as a generated skin may hold.
    QString product = QStringLiteral("3");
    for (int k = 0; k < 100000; ++k)
        product += QStringLiteral("*1");
    EXPECT_DOUBLE_EQ(Module1::MathsVal(product + QStringLiteral("+2^3^2")), 3 + 64);
}
