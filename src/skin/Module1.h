#pragma once

#include <QColor>
#include <QString>

// Program-wide shared state and small routines.
namespace Module1 {

// "#" and six hexadecimal digits (red, green, blue); the "#" is optional, letter case ignored.
QColor Color_HTML_to_Color(const QString& text);
// "#" and six upper-case hexadecimal digits.
QString Color_to_HTML(const QColor& color);

}  // namespace Module1
