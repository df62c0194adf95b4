#pragma once

#include <QByteArray>
#include <QString>

// Small text helpers shared by every area.
namespace Strings {

// The leading number of a text: "12abc" is 12, "1.2.9" is 1.2, " -3e2x" is -300, "abc" is 0.
double Val(const QString& text);

// A number as text: whole numbers without a decimal point, others in the shortest form that
// reads back as the same number ("2.5", "0.1").
QString Str(double value);
QString Str(qint64 value);

// Every word's first letter upper case, the other letters lower case.
QString TitleCase(const QString& text);

// Comparison without regard to letter case.
bool EqualsCI(const QString& a, const QString& b);
int CompareCI(const QString& a, const QString& b);
// A text against a name written in the code.
inline bool EqualsCI(const QString& a, const char* latin1)
{
    return a.compare(QLatin1String(latin1), Qt::CaseInsensitive) == 0;
}
// Short for the letter-case-blind comparisons of many files.
inline constexpr Qt::CaseSensitivity CI = Qt::CaseInsensitive;

// MD5 of a text's UTF-8 bytes as 32 lower-case hexadecimal digits.
QString Md5Hex(const QString& text);
// The same digest of a text held in two parts (the editor's text on both sides of its gap),
// made a megabyte at a time: no UTF-8 copy of the whole text is ever made.
QString Md5Hex(QStringView first, QStringView second);

QByteArray EncodeBase64(const QByteArray& data);
QByteArray DecodeBase64(const QByteArray& base64);

// A double converted to a 32-bit integer: clamped to the int range, NaN becomes 0.
int ToInt(double value);

} // namespace Strings
