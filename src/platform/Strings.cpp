/*
 * Converts between text and numbers, compares and re-cases text, and produces MD5 and Base64
 * forms. The functions keep no state between calls and report no errors: a number that cannot be
 * read or held yields a defined value instead. The one-text digest runs through the two-part one,
 * with an empty second part.
 */
#include "platform/Strings.h"

#include <QCryptographicHash>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

namespace Strings {

double Val(const QString& text)
{
    int i = 0;
    const int n = text.size();
    while (i < n && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    const int start = i;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    // Set by a digit on either side of the point, so ".5" and "5." are numbers while "-" and "."
    // give 0.
    bool digits = false;
    while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128) {
        ++i;
        digits = true;
    }
    if (i < n && text.at(i) == QLatin1Char('.')) {
        ++i;
        while (i < n && text.at(i).isDigit() && text.at(i).unicode() < 128) {
            ++i;
            digits = true;
        }
    }
    if (!digits)
        return 0.0;
    int end = i;
    // An exponent counts only when digits follow it.
    if (i < n && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        int j = i + 1;
        if (j < n && (text.at(j) == QLatin1Char('-') || text.at(j) == QLatin1Char('+')))
            ++j;
        // With "3e+" no digit moves k past j, so end stays behind the 3 and the result is 3.
        int k = j;
        while (k < n && text.at(k).isDigit() && text.at(k).unicode() < 128)
            ++k;
        if (k > j)
            end = k;
    }
    bool ok = false;
    // An overflowing number such as "1e999" clears ok and so gives 0, not infinity.
    const double value = text.mid(start, end - start).toDouble(&ok);
    return ok ? value : 0.0;
}

QString Str(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // The bound keeps the cast within qint64; larger whole numbers take the shortest form, so 1e15
    // becomes "1e+15".
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString Str(qint64 value)
{
    return QString::number(value);
}

QString TitleCase(const QString& text)
{
    QString out = text;
    bool startOfWord = true;
    for (QChar& c : out) {
        // An apostrophe or digit counts as part of the word: "don't" becomes "Don't", and "3d"
        // keeps its small d.
        if (c.isLetterOrNumber() || c == QLatin1Char('\'')) {
            c = startOfWord ? c.toUpper() : c.toLower();
            startOfWord = false;
        } else {
            startOfWord = true;
        }
    }
    return out;
}

bool EqualsCI(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

int CompareCI(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive);
}

QString Md5Hex(const QString& text)
{
    return Md5Hex(QStringView(text), QStringView());
}

QString Md5Hex(QStringView first, QStringView second)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    const qsizetype n1 = first.size();
    const qsizetype total = n1 + second.size();
    const auto charAt = [&](qsizetype i) { return i < n1 ? first.at(i) : second.at(i - n1); };
    constexpr qsizetype kSlice = 1 << 20;
    // Offsets run over both parts as one text, in UTF-16 units; an empty text skips the loop and
    // gives the digest of no bytes.
    for (qsizetype at = 0; at < total;) {
        qsizetype end = std::min(at + kSlice, total);
        // A slice never parts a surrogate pair, so the bytes are those of the whole text.
        if (end < total && charAt(end - 1).isHighSurrogate() && charAt(end).isLowSurrogate())
            ++end;
        // Only a slice reaching across the boundary is joined first, so a surrogate pair divided
        // between the parts is still encoded as one character.
        if (end <= n1)
            hash.addData(first.sliced(at, end - at).toUtf8());
        else if (at >= n1)
            hash.addData(second.sliced(at - n1, end - at).toUtf8());
        else
            hash.addData((first.sliced(at).toString().append(second.first(end - n1))).toUtf8());
        at = end;
    }
    return QString::fromLatin1(hash.result().toHex());
}

QByteArray EncodeBase64(const QByteArray& data)
{
    return data.toBase64();
}

QByteArray DecodeBase64(const QByteArray& base64)
{
    return QByteArray::fromBase64(base64);
}

int ToInt(double value)
{
    // NaN fails both comparisons below and would reach the cast, which is undefined for it as for
    // values out of range.
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
    return static_cast<int>(value);
}

} // namespace Strings
