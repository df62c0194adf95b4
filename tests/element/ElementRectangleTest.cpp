#include "element/ElementRectangle.h"

#include <gtest/gtest.h>

// One row once the rectangle's number for it went from the number the program showed to another.
TEST(ElementRectangleTest, ARowChangesOnlyWhenTheUserChangedItsNumberAndKeepsItsForm)
{
    const struct
    {
        const char* row;
        std::optional<int> shown;
        int now;
        const char* result;
    } cases[] = {
        // Not moved: whatever the row holds stays, a number shown for display too.
        {"+30", 30, 30, "+30"},
        {"[SWIDTH]-10", 2, 2, "[SWIDTH]-10"},
        {"", 0, 0, ""},
        // Moved: a relative place keeps its sign in front, an absolute one becomes the number.
        {"+30", 30, 35, "+35"},
        {"+5", 5, 0, "+0"},
        {"-5", -5, -10, "-10"},
        {"+0", 0, -3, "-3"},
        {"120", 120, 130, "130"},
        // An expression stays while it gives the number; otherwise the number replaces it.
        {"800-60+10+20", 700, 770, "800-60+10+20"},
        {"120+80", 200, 210, "210"},
        {"+1260-90+5", 1175, 1180, "+1180"},
        // Nothing shown before: the rectangle is the user's, unless the row already gives it.
        {"40", std::nullopt, 40, "40"},
        {"40", std::nullopt, 50, "50"},
        {"", std::nullopt, 0, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ElementRectangle::Follow(QLatin1String(c.row), c.shown, c.now).toStdString(), c.result)
            << c.row << " to " << c.now;
}

// The rectangle the program showed is where the next one is measured from.
TEST(ElementRectangleTest, FollowingTheRectangleMakesItTheShownOne)
{
    ElementRectangle rectangle;
    rectangle.shown({30, 34, 50, 10});
    ElementRectangle::Rows rows = {QStringLiteral("+30"), QStringLiteral("+34"), QStringLiteral("50"),
                                   QStringLiteral("10")};
    EXPECT_EQ(rectangle.follow(rows, {30, 34, 50, 10}), rows);
    rows = rectangle.follow(rows, {35, 34, 50, 12});
    EXPECT_EQ(rows, (ElementRectangle::Rows{"+35", "+34", "50", "12"}));
    rows = rectangle.follow(rows, {37, 34, 50, 12});
    EXPECT_EQ(rows, (ElementRectangle::Rows{"+37", "+34", "50", "12"}));
    rectangle.forget();
    EXPECT_FALSE(rectangle.shownNumbers().has_value());
}

// What the user typed into a row stays while the grid holds the keyboard (keepTyped), whatever
// the rectangle does; without it the rectangle moved by hand replaces the typed text, which is
// then forgotten.
TEST(ElementRectangleTest, ATypedRowStaysWhileTheGridHoldsTheKeyboard)
{
    ElementRectangle rectangle;
    rectangle.shown({120, 20, 50, 20});
    rectangle.typed(0, QStringLiteral("120"));
    ElementRectangle::Rows rows = {QStringLiteral("120"), QStringLiteral("20"), QStringLiteral("50"),
                                   QStringLiteral("20")};
    // Put back to 10 by the program: with the keyboard in the grid, the typed X stays; the
    // other rows follow as ever.
    EXPECT_EQ(rectangle.follow(rows, {10, 25, 50, 20}, true),
              (ElementRectangle::Rows{"120", "25", "50", "20"}));
    // A row whose text is no longer the typed one follows.
    EXPECT_EQ(rectangle.follow({"121", "25", "50", "20"}, {12, 25, 50, 20}, true),
              (ElementRectangle::Rows{"12", "25", "50", "20"}));
    // Moved by hand (the canvas holds the keyboard): the rectangle's number replaces the text.
    rectangle.typed(0, QStringLiteral("120"));
    rows = {QStringLiteral("120"), QStringLiteral("25"), QStringLiteral("50"), QStringLiteral("20")};
    EXPECT_EQ(rectangle.follow(rows, {30, 25, 50, 20}, false),
              (ElementRectangle::Rows{"30", "25", "50", "20"}));
    EXPECT_EQ(rectangle.follow(rows, {40, 25, 50, 20}, true),
              (ElementRectangle::Rows{"40", "25", "50", "20"}));
}
