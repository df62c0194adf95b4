// A row whose value the element already holds is written where it stands: a tooltip or a deck
// given as the element's own attribute, a button's deck in front of its action. A row left alone
// writes nothing, and a value typed into a part the element lacks is not lost.
#include "SkinWindowFixture.h"

#include "editor/CodeEditField.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridView.h"
#include "support/TestFolders.h"

#include <QLineEdit>

namespace {

const char* const kSkin =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<skin name=\"rows\" version=\"2020\" nbdecks=\"4\" width=\"1000\" height=\"700\">\n"
    "    <button action=\"master_volume\" tooltip=\"Master\">\n"
    "        <pos x=\"590\" y=\"10\"/>\n"
    "        <size width=\"60\" height=\"30\"/>\n"
    "        <off x=\"0\" y=\"700\"/>\n"
    "    </button>\n"
    "    <button action=\"cue\" deck=\"2\" x=\"170\" y=\"10\" width=\"60\" height=\"30\">\n"
    "        <off x=\"140\" y=\"700\"/>\n"
    "    </button>\n"
    "    <button action=\"play_pause\" deck=\"1\">\n"
    "        <pos x=\"100\" y=\"10\"/>\n"
    "        <size width=\"60\" height=\"30\"/>\n"
    "        <off x=\"80\" y=\"700\"/>\n"
    "    </button>\n"
    "    <button action=\"deck left effect_active 1\">\n"
    "        <pos x=\"310\" y=\"10\"/>\n"
    "        <size width=\"60\" height=\"30\"/>\n"
    "        <off x=\"260\" y=\"700\"/>\n"
    "    </button>\n"
    "    <button action=\"deck 3 cue\" deck=\"2\">\n"
    "        <off x=\"140\" y=\"700\"/>\n"
    "    </button>\n"
    "    <button action=\"effect_active 1\" deck=\"left\">\n"
    "        <off x=\"140\" y=\"700\"/>\n"
    "    </button>\n"
    "    <button action=\"loop 4\">\n"
    "        <pos x=\"450\" y=\"10\"/>\n"
    "        <size width=\"60\" height=\"30\"/>\n"
    "        <off x=\"380\" y=\"700\"/>\n"
    "    </button>\n"
    "    <button action=\"effect_active 2\">\n"
    "        <pos x=\"380\" y=\"10\"/>\n"
    "        <size width=\"60\" height=\"30\"/>\n"
    "        <off x=\"320\" y=\"700\"/>\n"
    "        <selected x=\"320\" y=\"730\"/>\n"
    "        <textselected fontsize=\"12\" color=\"#FF8800\" text=\"FX 2\"/>\n"
    "    </button>\n"
    "    <button action=\"cue_stop\">\n"
    "        <off x=\"140\" y=\"700\"/>\n"
    "        <text fontsize=\"14\" color=\"#FFFFFF\"\n"
    "              weight=\"bold\" align=\"center\"/>\n"
    "    </button>\n"
    "    <button action=\"cue_play\">\n"
    "        <off x=\"140\" y=\"700\"/>\n"
    "        <text fontsize=\"14\" color=\"#FFFFFF\"\n"
    "              weight=\"bold\"/>\n"
    "    </button>\n"
    "    <slider action=\"volume\" orientation=\"vertical\">\n"
    "        <pos x=\"900\" y=\"108\"/>\n"
    "        <size width=\"20\" height=\"100\"/>\n"
    "        <fader>\n"
    "            <size width=\"20\" height=\"10\"/>\n"
    "            <pos x=\"0\" y=\"800\"/>\n"
    "        </fader>\n"
    "    </slider>\n"
    "    <slider action=\"pitch\" orientation=\"circle\">\n"
    "        <pos x=\"1050\" y=\"108\"/>\n"
    "        <size width=\"120\" height=\"30\"/>\n"
    "        <fader x=\"20\" y=\"20\" r=\"18\" anglemin=\"-140\" anglemax=\"140\"/>\n"
    "        <off x=\"0\" y=\"700\"/>\n"
    "    </slider>\n"
    "    <define class=\"everything\" placeholders=\"x,y\">\n"
    "        <button action=\"sync\" rightclick=\"cue_stop\">\n"
    "            <pos x=\"[X]+20\" y=\"[Y]\"/>\n"
    "            <size width=\"50\" height=\"30\"/>\n"
    "            <off x=\"50\" y=\"900\"/>\n"
    "        </button>\n"
    "    </define>\n"
    "</skin>\n";

class RowWritesInPlace : public SkinWindowFixture
{
protected:
    void openText(const char* text)
    {
        const QString path = docs(QStringLiteral("Skin.xml"));
        TestFolders::writeFile(path, QString::fromUtf8(text));
        writeSkinPicture(docs(QStringLiteral("Skin.png")), 1000, 1000);
        open().OpenFile(path, true, false);
        ASSERT_EQ(editor().Text(), QString::fromUtf8(text));
    }
};

// Each row changed alone on an element that holds the value itself: the text changes in that
// value only, one Undo gives it back, and the grid shows the new value when selected again.
TEST_F(RowWritesInPlace, AValueTheElementHoldsIsChangedInPlace)
{
    const struct
    {
        const char* element; // the start tag of the element selected
        const char* row;     // the row typed into, with Return
        const char* typed;
        const char* was; // the bytes the Apply replaces, from the element's start
        const char* is;
    } cases[] = {
        {"<button action=\"master_volume\"", "Parameters.Tooltip", "Main", "tooltip=\"Master\"",
         "tooltip=\"Main\""},
        {"<button action=\"cue\"", "Parameters.Deck", "3", "deck=\"2\"", "deck=\"3\""},
        {"<button action=\"play_pause\"", "Parameters.action", "play", "action=\"play_pause\"",
         "action=\"play\""},
        {"<button action=\"play_pause\"", "Parameters.Deck", "2", "deck=\"1\"", "deck=\"2\""},
        {"<button action=\"deck left", "Parameters.Deck", "right", "action=\"deck left effect_active 1\"",
         "action=\"deck right effect_active 1\""},
        {"<button action=\"deck 3 cue\"", "Parameters.Deck", "4", "deck=\"2\"", "deck=\"4\""},
        {"<button action=\"effect_active 1\"", "Parameters.Deck", "right", "deck=\"left\"", "deck=\"right\""},
        {"<button action=\"loop 4\"", "Parameters.Deck", "2", "action=\"loop 4\"",
         "action=\"deck 2 loop 4\""},
        {"<button action=\"cue_stop\"", "Button Text.bold", "False", "weight=\"bold\" align", "align"},
        {"<button action=\"cue_play\"", "Button Text.bold", "False",
         "\"#FFFFFF\"\n              weight=\"bold\"/>", "\"#FFFFFF\"/>"},
        {"<slider action=\"volume\"", "Slider Fader.y", "801", "y=\"800\"", "y=\"801\""},
        {"<slider action=\"volume\"", "Slider Fader.width", "21", "width=\"20\" height=\"10\"/>",
         "width=\"21\" height=\"10\"/>"},
        {"<slider action=\"pitch\"", "Slider Circle.anglemin", "-139", "anglemin=\"-140\"",
         "anglemin=\"-139\""},
        {"<slider action=\"pitch\"", "Slider Circle.anglemax", "141", "anglemax=\"140\"", "anglemax=\"141\""},
        {"<slider action=\"pitch\"", "Position.X", "1051", "x=\"1050\"", "x=\"1051\""},
        {"<button action=\"sync\"", "Position.X", "[X]+21", "x=\"[X]+20\"", "x=\"[X]+21\""},
        {"<button action=\"sync\"", "Position.Y", "[Y]+1", "y=\"[Y]\"", "y=\"[Y]+1\""},
    };
    openText(kSkin);
    const QString original = editor().Text();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.element) + " " + c.row + " = " + c.typed);
        const int start = select(QString::fromUtf8(c.element));
        type(QLatin1String(c.row), QString::fromUtf8(c.typed));
        apply();
        const QString wanted = replaced(original, start, QString::fromUtf8(c.was), QString::fromUtf8(c.is));
        EXPECT_EQ(editor().Text().toStdString(), wanted.toStdString());
        // Selected again, the grid reads what was written.
        const std::optional<ElementText::Node> node = ElementText::Read(editor().Text(), start);
        ASSERT_TRUE(node.has_value());
        selectRange(start, node->end);
        // A box unticked reads as the element without that value: empty.
        EXPECT_EQ(value(QLatin1String(c.row)).toStdString(),
                  std::string(c.typed) == "False" ? std::string() : std::string(c.typed));
        editor().Undo();
        settle();
        ASSERT_EQ(editor().Text().toStdString(), original.toStdString());
    }
}

// A value typed into the rows of a text the button lacks (it has only a selected text) gives the
// button that text, holding the value, on a line of its own; nothing else changes.
TEST_F(RowWritesInPlace, AValueTypedIntoAMissingTextGivesTheButtonThatText)
{
    openText(kSkin);
    const QString original = editor().Text();
    const int start = select(QStringLiteral("<button action=\"effect_active 2\""));
    EXPECT_NE(value(QStringLiteral("Definitions.Text")).toStdString(), "True");
    type(QStringLiteral("Button Text.size"), QStringLiteral("13"));
    EXPECT_EQ(value(QStringLiteral("Definitions.Text")).toStdString(), "True");
    apply();
    const QString selected =
        QStringLiteral("<textselected fontsize=\"12\" color=\"#FF8800\" text=\"FX 2\"/>");
    EXPECT_EQ(editor().Text().toStdString(),
              replaced(original, start, selected, selected + QStringLiteral("\n        <text size=\"13\"/>"))
                  .toStdString());
    editor().Undo();
    settle();
    EXPECT_EQ(editor().Text().toStdString(), original.toStdString());
}

// Typed into the cell editor as the user types: a sum over placeholders ended with Return is
// written as typed; any text ended with Escape is given up, and Apply then writes nothing.
TEST_F(RowWritesInPlace, TheCellEditorWritesAPlaceholderSumAndEscapeGivesTheTextUp)
{
    const struct
    {
        const char* element;
        const char* row;
        const char* typed;
        Qt::Key key;
        const char* was;
        const char* is;
    } cases[] = {
        {"<button action=\"sync\"", "Position.X", "[X]+21", Qt::Key_Return, "x=\"[X]+20\"", "x=\"[X]+21\""},
        {"<button action=\"sync\"", "Position.X", "[X]+21", Qt::Key_Escape, "x=\"[X]+20\"", "x=\"[X]+20\""},
        {"<button action=\"master_volume\"", "Parameters.Tooltip", "ZZ", Qt::Key_Escape, "tooltip=\"Master\"",
         "tooltip=\"Master\""},
        {"<button action=\"master_volume\"", "Parameters.Tooltip", "ZZ", Qt::Key_Return, "tooltip=\"Master\"",
         "tooltip=\"ZZ\""},
    };
    openText(kSkin);
    const QString original = editor().Text();
    AttrGridView& view = *window->AttrGrid();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " " + c.typed + (c.key == Qt::Key_Escape ? " Escape" : " Return"));
        const int start = select(QString::fromUtf8(c.element));
        int row = -1;
        for (int i = 0; i < grid().ListCount() && row < 0; ++i)
            if (const AttrGridBox::LinePtr line = grid().GetLine(grid().TrueRow(i, true)))
                if (!line->isHeader &&
                    line->FullName().compare(QLatin1String(c.row), Qt::CaseInsensitive) == 0)
                    row = i;
        ASSERT_GE(row, 0);
        view.EditCell(row, 1);
        ASSERT_TRUE(view.ActiveCell());
        view.ActiveCell()->selectAll();
        QTest::keyClicks(view.ActiveCell(), QString::fromUtf8(c.typed));
        QTest::keyClick(view.ActiveCell(), c.key);
        settle();
        EXPECT_EQ(view.ActiveCell(), nullptr);
        apply();
        const QString wanted = replaced(original, start, QString::fromUtf8(c.was), QString::fromUtf8(c.is));
        EXPECT_EQ(editor().Text().toStdString(), wanted.toStdString());
        if (editor().Text() != original) {
            editor().Undo();
            settle();
        }
        ASSERT_EQ(editor().Text().toStdString(), original.toStdString());
    }
}

// A slider shows the rows its form writes, and only those: a circular one its circle's angles and
// no fader rows, a straight one its fader's size and place and no steps.
TEST_F(RowWritesInPlace, ASliderShowsTheRowsItsFormWrites)
{
    const struct
    {
        const char* element;
        const char* line; // a header or a row
        bool shown;
    } cases[] = {
        {"<slider action=\"pitch\"", "Slider Circle", true},
        {"<slider action=\"pitch\"", "Slider Fader", false},
        {"<slider action=\"volume\"", "Slider Fader", true},
        {"<slider action=\"volume\"", "Slider Circle", false},
        {"<slider action=\"volume\"", "Slider Fader.x", true},
        {"<slider action=\"volume\"", "Slider Fader.nb", false},
        {"<slider action=\"volume\"", "Slider Fader.nbx", false},
    };
    openText(kSkin);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.element) + " " + c.line);
        select(QString::fromUtf8(c.element));
        const AttrGridBox::LinePtr line = grid().GetLine(QLatin1String(c.line));
        ASSERT_TRUE(line);
        EXPECT_EQ(line->Visible && (line->isHeader || !line->Parent || line->Parent->Visible), c.shown);
    }
}

} // namespace
