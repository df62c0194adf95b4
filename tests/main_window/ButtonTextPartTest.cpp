// A button with a text and a selected text, as published skins write it: the Text box says the
// button has a text, the Button Text rows hold that text's values, and each gesture on them
// writes into that text alone.
#include "SkinWindowFixture.h"

#include "editor/CodeEditField.h"
#include "grid/AttrGridBox.h"

namespace {

class ButtonTextPart : public SkinWindowFixture
{
protected:
    static constexpr const char* kButton = "<button action=\"skin_panel 'DNS2_deck' on\">";
    static constexpr const char* kText =
        "<text fontsize=\"22\" align=\"center\" color=\"textfxdark\" text=\"DECKS\"/>";
};

TEST_F(ButtonTextPart, TheTextBoxIsTickedAndTheTextsRowsHoldTheTextsValues)
{
    openSkin("element/button_parts.xml");
    select(QString::fromUtf8(kButton));
    EXPECT_EQ(value(QStringLiteral("Definitions.Text")).toStdString(), "True");
    EXPECT_TRUE(grid().GetLine(QStringLiteral("Button Text"))->Visible);
    EXPECT_EQ(value(QStringLiteral("Button Text.size")).toStdString(), "22");
    EXPECT_EQ(value(QStringLiteral("Button Text.color")).toStdString(), "textfxdark");
    EXPECT_EQ(value(QStringLiteral("Button Text.align")).toStdString(), "center");
    EXPECT_EQ(value(QStringLiteral("Button Text.text")).toStdString(), "DECKS");
    // The selected text's values are its own: none of them reaches a row of the text or a box.
    EXPECT_EQ(value(QStringLiteral("Definitions.Selected")).toStdString(), "True");
}

// The three gestures on the button's text: Size changed, Text ticked again, and the button
// copied onto an empty line. Each changes the text as the user meant and nothing else, and one
// Undo gives the text back.
TEST_F(ButtonTextPart, EachGestureOnTheTextWritesIntoThatTextAlone)
{
    const struct
    {
        const char* gesture;
        const char* row;   // the row typed into, with Return
        const char* typed; // its new value
        bool copy;         // applied with the caret on the empty line, the grid showing the button
        const char* was;   // the bytes the Apply replaces, from the button's start
        const char* is;
    } cases[] = {
        {"Button Text > Size 23", "Button Text.size", "23", false, kText,
         "<text fontsize=\"23\" align=\"center\" color=\"textfxdark\" text=\"DECKS\"/>"},
        {"Definitions > Text ticked again", "Definitions.Text", "True", false, kText, kText},
        {"Button Text > Text changed", "Button Text.text", "DECKS 2", false, kText,
         "<text fontsize=\"22\" align=\"center\" color=\"textfxdark\" text=\"DECKS 2\"/>"},
        {"a copy on the empty line", nullptr, nullptr, true, nullptr, nullptr},
    };
    openSkin("element/button_parts.xml");
    const QString original = editor().Text();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gesture);
        const int start = select(QString::fromUtf8(kButton));
        if (c.row)
            type(QLatin1String(c.row), QString::fromUtf8(c.typed));
        if (c.copy) {
            const int empty = static_cast<int>(original.indexOf(QLatin1String("\n\n"))) + 1;
            selectRange(empty, empty);
        }
        const bool couldUndo = editor().CanUndo();
        apply();
        const QString now = editor().Text();
        if (c.copy) {
            // One button more on the empty line, with the text the grid shows; the original
            // button and every other byte stay.
            const int empty = static_cast<int>(original.indexOf(QLatin1String("\n\n"))) + 1;
            ASSERT_TRUE(now.startsWith(original.left(empty))) << now.toStdString();
            ASSERT_TRUE(now.endsWith(original.mid(empty))) << now.toStdString();
            const QString added = now.mid(empty, now.size() - original.size());
            EXPECT_TRUE(added.startsWith(QStringLiteral("    <button action=\"skin_panel 'DNS2_deck' on\">")))
                << added.toStdString();
            EXPECT_EQ(added.count(QLatin1String("<text ")), 1) << added.toStdString();
            EXPECT_TRUE(added.contains(QStringLiteral(
                "\n        <text size=\"22\" color=\"textfxdark\" align=\"center\" text=\"DECKS\"/>\n")))
                << added.toStdString();
        } else {
            QString expected = original;
            const int at = static_cast<int>(expected.indexOf(QString::fromUtf8(c.was), start));
            ASSERT_GE(at, 0);
            expected.replace(at, static_cast<int>(qstrlen(c.was)), QString::fromUtf8(c.is));
            EXPECT_EQ(now.toStdString(), expected.toStdString());
            // The row shows what was written.
            EXPECT_EQ(value(QLatin1String(c.row)).toStdString(), c.typed);
            if (expected == original) {
                EXPECT_EQ(editor().CanUndo(), couldUndo);
                continue;
            }
        }
        editor().Undo();
        settle();
        ASSERT_EQ(editor().Text().toStdString(), original.toStdString());
    }
}

} // namespace
