#include "grid/AttrGridModule.h"

#include <QRegularExpression>

#include "platform/Strings.h"

#include <cmath>
#include <vector>

namespace AttrGridModule {

bool MathsError = false;

namespace {

bool isOperator(const QString& text)
{
    return text.size() == 1 && QStringLiteral("+-*/^").contains(text.at(0));
}

bool isExponent(const QString& text)
{
    return text.compare(QLatin1String("e"), Qt::CaseInsensitive) == 0;
}

bool isDigit(const QString& text)
{
    return text.size() == 1 && text.at(0) >= QLatin1Char('0') && text.at(0) <= QLatin1Char('9');
}

// Both decimal marks are let through by the tokeniser; they read the same whatever the locale.
double number(const QString& text)
{
    QString dotted = text;
    dotted.replace(QLatin1Char(','), QLatin1Char('.'));
    return Strings::Val(dotted);
}

// Applies one level of operators, each result written at the right-hand place so that a chain
// runs left to right, then drops the used left operands with their operators.
template <typename Matches, typename Apply>
void applyLevel(QStringList& operators, QStringList& numbers, Matches matches, Apply apply)
{
    std::vector<int> marked;
    for (int k = 1; k < operators.size(); ++k) {
        if (!matches(operators[k]))
            continue;
        if (k >= numbers.size() || k - 1 < 1) {
            MathsError = true;
            return;
        }
        const double value = apply(operators[k], number(numbers[k - 1]), number(numbers[k]));
        // A division by zero or an overflow is no value a cell can hold.
        if (!std::isfinite(value)) {
            MathsError = true;
            return;
        }
        numbers[k] = Strings::Str(value);
        marked.push_back(k - 1);
    }
    for (auto m = marked.rbegin(); m != marked.rend(); ++m) {
        numbers.removeAt(*m);
        operators.removeAt(*m + 1);
    }
}

} // namespace

QString MathsEvaluate(const QString& text, const QString& fallback)
{
    MathsError = false;
    QString s = text.trimmed();
    while (!s.isEmpty() && QStringLiteral("+-*/^").contains(s.back()))
        s.chop(1);
    const double x = MathsParse(s);
    if (MathsError || !std::isfinite(x))
        return fallback;
    QString result = Strings::Str(x);
    // A typed leading plus marks the value as relative to the current one, so it stays in front
    // of every result, a negative one too ("+2-5" is "+-3").
    if (text.startsWith(QLatin1Char('+')))
        result.prepend(QLatin1Char('+'));
    return result;
}

bool IsPlaceholderSum(const QString& text)
{
    static const QRegularExpression placeholder(QStringLiteral("\\[[A-Za-z_][A-Za-z0-9_]*\\]"));
    QString numbers = text.trimmed();
    if (!numbers.contains(placeholder))
        return false;
    // Each placeholder stands for a number: the rest must be a sum the evaluator reads.
    numbers.replace(placeholder, QStringLiteral("1"));
    MathsEvaluate(numbers, QString());
    return !MathsError;
}

double MathsParse(const QString& text)
{
    QStringList operators{QString(), QStringLiteral("+")};
    QStringList numbers{QString()};
    if (text.isEmpty() || !QStringLiteral("0123456789+-.,").contains(text.at(0))) {
        MathsError = true;
        return 0.0;
    }
    QString current(text.at(0));
    QString previous;
    for (int i = 1; i < text.size(); ++i) {
        QString ch(text.at(i));
        if (isOperator(previous) || isExponent(previous)) {
            if (ch == QLatin1String("-")) {
                // A minus after an operator is the sign of the next number.
                current = QStringLiteral("-");
                ch.clear();
            } else if (isOperator(ch)) {
                MathsError = true;
                break;
            }
        }
        if (isOperator(ch) || isExponent(ch)) {
            numbers.append(current);
            operators.append(ch);
            current.clear();
            previous = ch;
            continue;
        }
        if (ch == QLatin1String(".") || ch == QLatin1String(",")) {
            previous = ch;
        } else if (!ch.isEmpty() && !isDigit(ch)) {
            MathsError = true;
            break;
        } else {
            previous = ch;
        }
        current += ch;
    }
    if (!current.isEmpty())
        numbers.append(current);
    return MathsCalc(operators, numbers);
}

double MathsCalc(QStringList& operators, QStringList& numbers)
{
    // Every operator needs its number, and the first number its placeholder "+".
    if (operators.size() < 2 || numbers.size() != operators.size()) {
        MathsError = true;
        return 0.0;
    }
    const auto has = [&](const char* op) {
        return operators.contains(QLatin1String(op), Qt::CaseInsensitive);
    };
    if (has("e"))
        applyLevel(
            operators, numbers, [](const QString& op) { return isExponent(op); },
            [](const QString&, double a, double b) { return a * std::pow(10.0, b); });
    if (!MathsError && has("^"))
        applyLevel(
            operators, numbers, [](const QString& op) { return op == QLatin1String("^"); },
            [](const QString&, double a, double b) { return std::pow(a, b); });
    if (!MathsError)
        applyLevel(
            operators, numbers,
            [](const QString& op) { return op == QLatin1String("*") || op == QLatin1String("/"); },
            [](const QString& op, double a, double b) { return op == QLatin1String("*") ? a * b : a / b; });
    if (MathsError)
        return 0.0;
    double total = 0.0;
    for (int k = 1; k < operators.size(); ++k) {
        const double d = number(numbers[k]);
        if (operators[k] == QLatin1String("+"))
            total += d;
        else if (operators[k] == QLatin1String("-"))
            total -= d;
    }
    return total;
}

} // namespace AttrGridModule
