#include "skin/Module1.h"

namespace Module1 {

QColor Color_HTML_to_Color(const QString& text)
{
    QString digits = text.startsWith(QLatin1Char('#')) ? text.mid(1) : text;
    digits = digits.left(6);
    bool ok = false;
    const uint value = digits.toUInt(&ok, 16);
    // A malformed text gives black rather than a half-read colour.
    if (!ok || digits.size() < 6)
        return QColor(0, 0, 0);
    return QColor((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

QString Color_to_HTML(const QColor& color)
{
    return QStringLiteral("#%1%2%3")
        .arg(color.red(), 2, 16, QLatin1Char('0'))
        .arg(color.green(), 2, 16, QLatin1Char('0'))
        .arg(color.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

}  // namespace Module1
