#include "skin/Module1.h"

#include "platform/Strings.h"

#include <cmath>
#include <vector>

namespace Module1 {

namespace {

bool isOperator(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('*') || c == QLatin1Char('/') ||
           c == QLatin1Char('^');
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A sign without digits counts as 0.
double numberValue(const QString& text)
{
    if (text.isEmpty() || text == QLatin1String("+") || text == QLatin1String("-"))
        return 0.0;
    return text.toDouble();
}

} // namespace

double MathsVal(const QString& text)
{
    QString expression = text.trimmed();
    if (expression.isEmpty())
        return 0.0;
    while (!expression.isEmpty() && isOperator(expression.back()))
        expression.chop(1);
    if (expression.isEmpty())
        return 0.0;
    // The error state belongs to this call alone, so evaluations in a background task and on
    // the event loop never see each other's.
    bool mathsError = false;
    const double value = MathsParse(expression, mathsError);
    if (mathsError)
        return Strings::Val(text);
    return value;
}

double MathsParse(const QString& text, bool& mathsError)
{
    mathsError = false;
    if (text.isEmpty())
        return 0.0;
    QStringList operators{QStringLiteral("+")};
    QStringList numbers;
    const QChar first = text.at(0);
    if (!isDigit(first) && first != QLatin1Char('+') && first != QLatin1Char('-')) {
        mathsError = true;
        return 0.0;
    }
    QString current(first);
    QChar previous; // null: nothing taken yet
    for (int i = 1; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool previousIsOperator = !previous.isNull() && isOperator(previous);
        if (previousIsOperator && c == QLatin1Char('-')) {
            current = QStringLiteral("-");
            previous = QChar();
        } else if (previousIsOperator && isOperator(c)) {
            mathsError = true;
            return 0.0;
        } else if (isOperator(c)) {
            numbers.append(current);
            operators.append(QString(c));
            current.clear();
            previous = c;
        } else if (isDigit(c)) {
            current.append(c);
            previous = c;
        } else {
            mathsError = true;
            return 0.0;
        }
    }
    if (!current.isEmpty())
        numbers.append(current);
    return MathsCalc(operators, numbers);
}

double MathsCalc(QStringList operators, QStringList numbers)
{
    // The texts are read once; combined results stay exact doubles instead of going through
    // a shortened text form.
    std::vector<double> values;
    values.reserve(numbers.size());
    for (const QString& number : numbers)
        values.push_back(numberValue(number));
    std::vector<QChar> ops;
    ops.reserve(operators.size());
    for (const QString& op : operators)
        ops.push_back(op.isEmpty() ? QLatin1Char('+') : op.at(0));
    // A list cut short (an operator without its number) adds nothing.
    while (ops.size() > values.size())
        ops.pop_back();
    while (ops.size() < values.size())
        ops.push_back(QLatin1Char('+'));

    if (values.empty())
        return 0.0;
    // One pass per level folds each matching operator into the value kept before it and
    // moves the rest down, so a long chain costs its length, not its length squared.
    auto combineLevel = [&](auto matches, auto combine) {
        std::size_t kept = 0;
        for (std::size_t k = 1; k < ops.size(); ++k) {
            if (matches(ops[k])) {
                values[kept] = combine(values[kept], values[k], ops[k]);
            } else {
                ++kept;
                values[kept] = values[k];
                ops[kept] = ops[k];
            }
        }
        values.resize(kept + 1);
        ops.resize(kept + 1);
    };
    combineLevel([](QChar op) { return op == QLatin1Char('^'); },
                 [](double a, double b, QChar) { return std::pow(a, b); });
    combineLevel([](QChar op) { return op == QLatin1Char('*') || op == QLatin1Char('/'); },
                 [](double a, double b, QChar op) { return op == QLatin1Char('*') ? a * b : a / b; });

    double sum = 0.0;
    for (std::size_t k = 0; k < values.size(); ++k)
        sum += ops[k] == QLatin1Char('-') ? -values[k] : values[k];
    return sum;
}

} // namespace Module1
