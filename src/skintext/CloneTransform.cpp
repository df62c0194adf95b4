#include "skintext/CloneTransform.h"

#include "platform/Strings.h"
#include "skin/Module1.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

const QString kLineEnd = QStringLiteral("\n");

qsizetype find(const QString& line, const QString& literal, qsizetype from = 0)
{
    return line.indexOf(literal, from, Qt::CaseInsensitive);
}

bool contains(const QString& line, const char* literal)
{
    return line.contains(QLatin1String(literal), Qt::CaseInsensitive);
}

// A number made whole by dropping its fraction, as text; out-of-range values are held at the
// ends of the 64-bit range rather than wrapping.
QString whole(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    const double limit = 9.0e18;
    return QString::number(qint64(std::clamp(std::trunc(value), -limit, limit)));
}

QString failureLine(int number)
{
    return kLineEnd + QStringLiteral("Error occured on line ") + QString::number(number) +
           QStringLiteral(" of the input XML.");
}

struct Failure
{
    QString message;
};

Failure positionFailure(int number)
{
    return {
        QStringLiteral("XML doesn't seem to be correct. Please verify there are x= and y= values after the "
                       "\"pos\"tag.") +
        failureLine(number)};
}

Failure widthFailure(int number)
{
    return {
        QStringLiteral("X position and width don't seem to be correct, because the element is out of skin "
                       "width.") +
        failureLine(number)};
}

Failure sizeFailure(int number)
{
    return {
        QStringLiteral("XML doesn't seem to be correct. Please verify there is a \"size width\" value for "
                       "the element.") +
        failureLine(number)};
}

Failure generalFailure()
{
    return {QStringLiteral("An error occured")};
}

// The deck attribute rule: a quoted 1 (or else a quoted 2) after the attribute becomes the new
// deck number.
QString deckAttribute(const QString& line, const QString& attribute, const QString& deck)
{
    const qsizetype p = find(line, attribute);
    const double value = Strings::Val(line.mid(p + attribute.size() + 1));
    const QString from = attribute + (value == 1 ? QStringLiteral("\"1\"") : QStringLiteral("\"2\""));
    QString result = line;
    const qsizetype at = find(result, from);
    if (at >= 0)
        result.replace(at, from.size(), attribute + QLatin1Char('"') + deck + QLatin1Char('"'));
    return result;
}

QString deckAction(const QString& line, const QString& deck)
{
    const qsizetype p = find(line, QStringLiteral("deck "));
    const double value = Strings::Val(line.mid(p + 5));
    QString result = line;
    result.replace(value == 1 ? QStringLiteral("deck 1") : QStringLiteral("deck 2"),
                   QStringLiteral("deck ") + deck, Qt::CaseInsensitive);
    return result;
}

// The value of an attribute whose "name=" starts at index at: from after its opening quote up
// to its closing quote (the end of the line when there is none). closing is the index of that
// quote, or the line's length.
double valueAt(const QString& line, qsizetype at, qsizetype* closing)
{
    qsizetype close = line.indexOf(QLatin1Char('"'), at + 3);
    if (close < 0)
        close = line.size();
    *closing = close;
    return Strings::Val(line.mid(at + 3, close - (at + 3)));
}

// A position line's x: everything through the value's opening quote (head), the value, and the
// index of its closing quote. A line without "x=" is the position failure.
struct XValue
{
    QString head;
    double value = 0;
    qsizetype closing = 0;
};

XValue xValue(const QString& line, int number)
{
    const qsizetype px = find(line, QStringLiteral("x="));
    if (px < 0)
        throw positionFailure(number);
    XValue x;
    x.head = line.left(px + 3);
    x.value = valueAt(line, px, &x.closing);
    return x;
}

QString translated(const QString& line, int number, const CloneTransform::Options& options)
{
    const XValue x = xValue(line, number);
    const qsizetype py = find(line, QStringLiteral("y="));
    if (py < 0)
        throw positionFailure(number);
    qsizetype cy = 0;
    const double yv = valueAt(line, py, &cy);
    return x.head + whole(x.value + options.xAmount) + QStringLiteral("\" ") + line.mid(py, 2) +
           QLatin1Char('"') + whole(yv + options.yAmount) + QStringLiteral("\"/>");
}

QString mirrored(const QStringList& lines, int index, const CloneTransform::Options& options,
                 bool previousIsFader)
{
    const QString& line = lines.at(index);
    const int number = index + 1;
    const XValue x = xValue(line, number);

    // The element's width: from the next line when it holds one, else from the previous line.
    const QString sizeText = QStringLiteral("size width");
    // The job reads the next line first, so a position line that ends the input fails as a whole.
    if (index + 1 >= lines.size())
        throw generalFailure();
    int sizeIndex = index + 1;
    if (!contains(lines.at(sizeIndex), "size width"))
        sizeIndex = index - 1;
    if (sizeIndex < 0)
        throw generalFailure();
    const QString& sizeLine = lines.at(sizeIndex);
    const qsizetype s = find(sizeLine, sizeText);
    if (s < 0) {
        if (previousIsFader)
            return line;
        throw sizeFailure(number);
    }
    qsizetype close = sizeLine.indexOf(QLatin1Char('"'), s + 12);
    if (close < 0)
        close = sizeLine.size();
    const double width = std::trunc(Strings::Val(sizeLine.mid(s + 12, close - (s + 12))));
    const double newX = std::trunc((options.skinWidth - x.value) - width);
    if (newX < 0 || options.skinWidth < newX + width)
        throw widthFailure(number);
    return x.head + whole(newX) + line.mid(x.closing);
}

// The colour rule: the whole value of the line's first " color=" becomes the chosen colour.
QString recoloured(const QString& line, const QColor& color)
{
    const qsizetype p = find(line, QStringLiteral(" color=\""));
    if (p < 0)
        return line;
    const qsizetype open = p + 8;
    qsizetype close = line.indexOf(QLatin1Char('"'), open);
    if (close < 0)
        close = line.size();
    const QString value = Module1::Color_to_HTML(color);
    return line.left(open) + value + line.mid(close);
}

} // namespace

QString CloneTransform::Output(const Result& result)
{
    QString text;
    for (const QString& line : result.lines)
        text += line + kLineEnd;
    return text;
}

CloneTransform::Result CloneTransform::Apply(const QString& input, const Options& options)
{
    QString text = input;
    text.replace(QLatin1String("\r\n"), kLineEnd);
    text.replace(QLatin1Char('\r'), kLineEnd);
    Result result;
    QStringList lines = text.split(kLineEnd);
    bool insideFader = false;
    try {
        for (int i = 0; i < lines.size(); ++i) {
            const QString line = lines.at(i);
            const bool previousIsFader = i > 0 && contains(lines.at(i - 1), "<fader");
            if (contains(line, "<fader"))
                insideFader = true;
            else if (contains(line, "</fader"))
                insideFader = false;
            QString rewritten = line;
            if (contains(line, "chan=")) {
                if (options.changeDeck)
                    rewritten = deckAttribute(line, QStringLiteral("chan="), options.deck);
            } else if (contains(line, "deck=")) {
                if (options.changeDeck)
                    rewritten = deckAttribute(line, QStringLiteral("deck="), options.deck);
            } else if (contains(line, "deck ")) {
                if (options.changeDeck)
                    rewritten = deckAction(line, options.deck);
            } else if (contains(line, "<pos") && !insideFader) {
                rewritten = options.translation ? translated(line, i + 1, options)
                                                : mirrored(lines, i, options, previousIsFader);
            }
            lines[i] = rewritten;
        }
    } catch (const Failure& failure) {
        result.error = failure.message;
        result.workingLines = lines;
        return result;
    }
    if (options.changeColor) {
        for (QString& line : lines)
            line = recoloured(line, options.color);
    }
    result.lines = lines;
    result.workingLines = lines;
    return result;
}
