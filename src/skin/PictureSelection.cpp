/*
 * Keeps a rectangle as two inclusive corners and derives size, position, description and order
 * from them. The corners may be reversed, which makes the width or height negative, so code that
 * needs a position or a plain size takes the minimum or the absolute value. The description and
 * the comparison both build on Width and Height.
 */
#include "skin/PictureSelection.h"

#include <QCoreApplication>

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdint>

PictureSelection::PictureSelection(int x1, int y1, int x2, int y2, bool useCustomColor,
                                   const QColor& customColor)
    : X1(x1), X2(x2), Y1(y1), Y2(y2), UseCustomColor(useCustomColor), CustomColor(customColor)
{
}

int PictureSelection::Width() const
{
    // Both ends count: 10 to 12 gives 3, and 12 to 10 gives -3.
    return X1 <= X2 ? X2 - X1 + 1 : X2 - X1 - 1;
}

void PictureSelection::setWidth(int w)
{
    // X1 stays fixed. With X1 = 10 a width of 3 puts X2 at 12, which Width reads back as 3.
    X2 = X1 + w - 1;
}

int PictureSelection::Height() const
{
    return Y1 <= Y2 ? Y2 - Y1 + 1 : Y2 - Y1 - 1;
}

void PictureSelection::setHeight(int h)
{
    Y2 = Y1 + h - 1;
}

void PictureSelection::Normalize()
{
    // Each axis is ordered on its own, so the size keeps its amount and only loses a negative
    // sign.
    if (X2 < X1)
        std::swap(X1, X2);
    if (Y2 < Y1)
        std::swap(Y1, Y2);
}

int PictureSelection::RealX() const
{
    return std::min(X1, X2);
}

int PictureSelection::RealY() const
{
    return std::min(Y1, Y2);
}

namespace {

// The ratio with at most three decimals, no trailing zeros, no leading zero before the
// decimal separator and no separator after a whole number.
QString ratioText(double ratio)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = locale.toString(ratio, 'f', 3);
    const QString separator = locale.decimalPoint();
    // Trimming ends at the separator, so "10.000" becomes "10." and then "10", while "0.500"
    // becomes "0.5" and then ".5".
    if (text.contains(separator)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
    }
    if (text.startsWith(QLatin1Char('0')) && text.mid(1).startsWith(separator))
        text.remove(0, 1);
    if (text.endsWith(QLatin1Char(',')) || text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}

} // namespace

QString PictureSelection::SelectionText() const
{
    const int w = Width();
    const int h = Height();
    // The height is at least 1 in amount, so this does not divide by zero.
    const double ratio = std::fabs(double(w) / double(h));
    const QString W = QCoreApplication::translate("CanvasGlobals", "W");
    const QString H = QCoreApplication::translate("CanvasGlobals", "H");
    // Corners (12,21) and (10,20) give "10,20-->12,21 (W=3 H=2 W/H=1.5)" with untranslated
    // letters, whichever corner comes first.
    return QString::number(std::min(X1, X2)) + QLatin1Char(',') + QString::number(std::min(Y1, Y2)) +
           QStringLiteral("-->") + QString::number(std::max(X1, X2)) + QLatin1Char(',') +
           QString::number(std::max(Y1, Y2)) + QStringLiteral(" (") + W + QLatin1Char('=') +
           QString::number(std::abs(w)) + QLatin1Char(' ') + H + QLatin1Char('=') +
           QString::number(std::abs(h)) + QLatin1Char(' ') + W + QLatin1Char('/') + H + QLatin1Char('=') +
           ratioText(ratio) + QLatin1Char(')');
}

void PictureSelection::Copy(const PictureSelection& other)
{
    X1 = other.X1;
    X2 = other.X2;
    Y1 = other.Y1;
    Y2 = other.Y2;
}

int PictureSelection::Operator_Compare(const PictureSelection* other) const
{
    if (!other)
        return 1;
    // 32-bit products that wrap like the rest of the program's integer arithmetic.
    const auto area = [](const PictureSelection& r) {
        // One reversed axis makes the area negative, two make it positive again. Multiplying
        // unsigned values avoids signed overflow: 65536 by 65536 wraps to 0.
        return int32_t(uint32_t(r.Width()) * uint32_t(r.Height()));
    };
    const int32_t a = area(*this);
    const int32_t b = area(*other);
    if (b < a)
        return 1;
    if (a == b)
        return 0;
    return -1;
}
