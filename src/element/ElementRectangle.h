#pragma once

#include <QString>

#include <array>
#include <optional>

// The element being edited seen from the canvas: the rectangle the program showed for its
// position and size rows, and the rule by which a rectangle the user moved or resized reaches
// those rows. A row changes only when the user changed its number on the canvas: what the
// program placed for display (the rectangle of a size that is no number, a rectangle kept at
// least one pixel wide) is never written back, a row whose own text already gives the number
// stays as typed, and a position written relative to its group ("+30") keeps its form ("+35"
// after a move of five pixels).
class ElementRectangle
{
public:
    // The rows in this order: X, Y, Width, Height.
    using Numbers = std::array<int, 4>;
    using Rows = std::array<QString, 4>;

    // The rectangle the program has just put on the canvas for the rows as they stand.
    void shown(const Numbers& numbers) { mShown = numbers; }
    // Nothing shown any more: the next rectangle is the user's as a whole.
    void forget()
    {
        mShown.reset();
        mTyped = {};
    }
    // The user typed this text into a row (by index in Rows' order) and the rectangle took it.
    void typed(size_t row, const QString& text) { mTyped.at(row) = text; }
    const std::optional<Numbers>& shownNumbers() const { return mShown; }

    // The rows' texts once the canvas holds now; the rectangle then counts as shown. With
    // keepTyped (the grid holds the keyboard, so the user moved nothing on the canvas), a row
    // that still holds what the user typed keeps it.
    Rows follow(const Rows& rows, const Numbers& now, bool keepTyped = false);

    // One row's text once the rectangle's number for it went from shown to now.
    static QString Follow(const QString& row, std::optional<int> shown, int now);
    // The whole number a row's text gives (an expression evaluated; 0 for none).
    static int NumberOf(const QString& row);
    // Written relative to the group: a leading "+" or "-".
    static bool IsRelative(const QString& row);

private:
    std::optional<Numbers> mShown;
    Rows mTyped;
};
