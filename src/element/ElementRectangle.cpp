#include "element/ElementRectangle.h"

#include "platform/Strings.h"
#include "skin/Module1.h"

int ElementRectangle::NumberOf(const QString& row)
{
    return Strings::ToInt(Module1::MathsVal(row));
}

bool ElementRectangle::IsRelative(const QString& row)
{
    const QString text = row.trimmed();
    return text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-'));
}

QString ElementRectangle::Follow(const QString& row, std::optional<int> shown, int now)
{
    // The user did not change this number: the row stays whatever it holds.
    if (shown && *shown == now)
        return row;
    const QString text = row.trimmed();
    if (!text.isEmpty() && NumberOf(text) == now)
        return row;
    if (!IsRelative(text))
        return QString::number(now);
    // A relative place moves by what the rectangle moved and keeps its sign in front.
    const int moved = NumberOf(text) + (shown ? now - *shown : now - NumberOf(text));
    return moved < 0 ? QString::number(moved) : QLatin1Char('+') + QString::number(moved);
}

ElementRectangle::Rows ElementRectangle::follow(const Rows& rows, const Numbers& now, bool keepTyped)
{
    Rows result;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (keepTyped && !mTyped[i].isEmpty() && rows[i] == mTyped[i]) {
            result[i] = rows[i];
            continue;
        }
        result[i] = Follow(rows[i], mShown ? std::optional<int>(mShown->at(i)) : std::nullopt, now[i]);
        // The rectangle the user moved replaces what was typed.
        if (result[i] != rows[i])
            mTyped[i].clear();
    }
    mShown = now;
    return result;
}
