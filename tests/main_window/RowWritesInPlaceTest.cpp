// A row whose value the element already holds is written where it stands: a tooltip or a deck
// given as the element's own attribute, a button's deck in front of its action. A row left alone
// writes nothing, and a value typed into a part the element lacks is not lost.
#include "SkinWindowFixture.h"

#include "canvas/PanView.h"
#include "editor/CodeEditField.h"
#include "editor/LineManager.h"
#include "editor/TextLine.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridView.h"
#include "language/Language.h"
#include "skin/PictureSelection.h"
#include "support/LineDiff.h"
#include "support/TestFolders.h"

#include <QAction>
#include <QLineEdit>

namespace {

const char* const kRowsSkin =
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
    openText(kRowsSkin);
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
    openText(kRowsSkin);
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
    openText(kRowsSkin);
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
    openText(kRowsSkin);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.element) + " " + c.line);
        select(QString::fromUtf8(c.element));
        const AttrGridBox::LinePtr line = grid().GetLine(QLatin1String(c.line));
        ASSERT_TRUE(line);
        EXPECT_EQ(line->Visible && (line->isHeader || !line->Parent || line->Parent->Visible), c.shown);
    }
}

// An element whose block is folded is written where it stands too. The user folds the element's
// block on its fold mark, selects it on its line number and writes a value into it: a row typed
// into the grid and applied, a rectangle drawn on the canvas and applied, a state placed from the
// canvas menu. The text, and the bytes saved, differ from the skin only in that value, whether
// the block was folded or not; the selection stays on the element and the grid reads the value.
namespace foldedapply {

enum class Command {
    TypedRow,  // the row's cell typed into with Return, and Apply
    Rectangle, // the rectangle drawn on the canvas, and Apply
    State,     // the rectangle drawn, and the canvas menu's Replace "state"
};

struct Case
{
    const char* skin;
    int line;         // the element's first line, as the gutter numbers it
    int lastLine;     // the last line of its block
    const char* tag;  // the start of its start tag
    Command command;  //
    const char* row;  // the grid's row that shows the value; the state placed
    const char* was;  // the value the grid shows, and the bytes the command replaces
    const char* is;   // typed, and the bytes written
    const char* from; // what stands before the value in the element
    QRect drawn;      // the rectangle drawn
    bool folded;
};

const char* const kClub = "corpus/club_four_decks.xml";
const char* const kPublished = "skin/published_skin.xml";
const char* const kTemplateButton = "<button action=\"[ACTION1]\"";

const Case kCases[] = {
    {kClub, 11, 17, kTemplateButton, Command::TypedRow, "Position.Height", "40", "50", "height=\"", {}, true},
    {kClub,
     11,
     17,
     kTemplateButton,
     Command::TypedRow,
     "Position.Height",
     "40",
     "50",
     "height=\"",
     {},
     false},
    {kPublished,
     51,
     54,
     "<video deck=",
     Command::TypedRow,
     "Position.Height",
     "180",
     "190",
     "<size width=\"320\" height=\"",
     {},
     true},
    {kPublished,
     51,
     54,
     "<video deck=",
     Command::TypedRow,
     "Position.Height",
     "180",
     "190",
     "<size width=\"320\" height=\"",
     {},
     false},
    {kPublished,
     26,
     32,
     "<button action=\"standalone_mode\"",
     Command::TypedRow,
     "Parameters.Tooltip",
     "Standalone mode",
     "Standalone",
     "tooltip=\"",
     {},
     true},
    {kPublished,
     75,
     79,
     "<scratchwave deck=",
     Command::TypedRow,
     "Position.Y",
     "150",
     "151",
     "<pos x=\"200\" y=\"",
     {},
     true},
    {kPublished, 75, 79, "<scratchwave deck=", Command::Rectangle, "Position.Y", "150", "170",
     "<pos x=\"200\" y=\"", QRect(200, 170, 600, 40), true},
    {kPublished, 75, 79, "<scratchwave deck=", Command::Rectangle, "Position.Y", "150", "170",
     "<pos x=\"200\" y=\"", QRect(200, 170, 600, 40), false},
    {kPublished, 75, 79, "<scratchwave deck=", Command::State, "off", "0\" y=\"800", "10\" y=\"820",
     "<off x=\"", QRect(10, 820, 600, 40), true},
    {kPublished, 75, 79, "<scratchwave deck=", Command::State, "off", "0\" y=\"800", "10\" y=\"820",
     "<off x=\"", QRect(10, 820, 600, 40), false},
};

void PrintTo(const Case& c, std::ostream* out)
{
    const char* const commands[] = {"typed into", "drawn for", "state placed:"};
    *out << c.skin << " line " << c.line << (c.folded ? " folded, " : ", ") << commands[int(c.command)] << " "
         << c.row << " " << c.was << " -> " << c.is;
}

class FoldedElementApply : public SkinWindowFixture, public ::testing::WithParamInterface<Case>
{
protected:
    // The point of the gutter at x on a line (counted from 0) as the window shows it.
    QPoint gutterPoint(int line, int x)
    {
        int textX = 0;
        int y = 0;
        editor().XYAtCharPos(editor().CharPosAtLineNum(line), textX, y);
        return {x, y - editor().TextHeight() / 2};
    }

    // A click on the line's fold mark, where the gutter draws it.
    void clickFoldMark(int line)
    {
        int x = editor().LineNumOffset();
        while (x >= 0 && !editor().onFoldMark(x, line))
            --x;
        ASSERT_GE(x, 0) << "no fold mark on line " << line + 1;
        QTest::mouseClick(&editor(), Qt::LeftButton, Qt::NoModifier, gutterPoint(line, x));
        settle();
    }

    // A click on the line's number: the line whole, with the block folded under it; with Shift,
    // the lines from the one clicked before.
    void clickLineNumber(int line, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::mouseClick(&editor(), Qt::LeftButton, mods,
                          gutterPoint(line, (editor().LineNumOffset() - editor().FoldingOffset()) / 2));
        settle();
    }

    bool shown(int line) { return editor().lines()->getLine(line)->visible; }

    // A rectangle drawn by hand on the picture, and the property timer after it.
    void draw(const QRect& place)
    {
        const std::shared_ptr<PictureSelection> drawn = layRectangle(place);
        window->Skin_Canvas_SelChanged(drawn->X1, drawn->Y1, drawn->X2, drawn->Y2, true);
        settle();
    }
};

// The bytes with the first was at or after the first from replaced by is.
QByteArray replacedBytes(QByteArray bytes, const QByteArray& from, const QByteArray& was,
                         const QByteArray& is)
{
    const qsizetype at = bytes.indexOf(was, bytes.indexOf(from));
    EXPECT_GE(at, 0) << was.toStdString();
    if (at >= 0)
        bytes.replace(at, was.size(), is);
    return bytes;
}

TEST_P(FoldedElementApply, AValueAppliedIsWrittenInTheElementsOwnAttribute)
{
    const Case& c = GetParam();
    const QString original = openSweptSkin(QLatin1String(c.skin));
    const QString path = docs(QStringLiteral("Skin.xml"));
    const QByteArray bytes = TestFolders::readBytes(path);
    window->show();
    editor().finishHighlighting();
    ASSERT_TRUE(editor().EnableLineFoldings());
    const int line = c.line - 1;
    const int start = editor().CharPosAtLineNum(line);
    ASSERT_TRUE(editor().GetLine(line).trimmed().startsWith(QLatin1String(c.tag)));

    if (c.folded) {
        clickFoldMark(line);
        ASSERT_FALSE(shown(line + 1));
        ASSERT_FALSE(shown(c.lastLine - 1));
        ASSERT_TRUE(shown(c.lastLine));
    }
    // Its lines selected on their numbers: the folded line alone, or the first and, with Shift,
    // the last.
    clickLineNumber(line);
    if (!c.folded)
        clickLineNumber(c.lastLine - 1, Qt::ShiftModifier);
    ASSERT_EQ(editor().SelStart(), start);
    ASSERT_EQ(editor().SelStart() + editor().SelLength(), editor().CharPosAtLineNum(c.lastLine));
    const QString row = QString::fromUtf8(c.row);
    if (c.command != Command::State)
        ASSERT_EQ(value(row).toStdString(), c.was);

    switch (c.command) {
    case Command::TypedRow:
        typeIntoCell(row, QString::fromUtf8(c.is));
        apply();
        break;
    case Command::Rectangle:
        draw(c.drawn);
        apply();
        break;
    case Command::State: {
        draw(c.drawn);
        QAction replace(Language::Lng(QStringLiteral("Replace")) + QStringLiteral(" \"") + row +
                        QLatin1Char('"'));
        window->Skin_Canvas_ContextualMenuAction(&replace);
        settle();
        break;
    }
    }

    const QString from = QString::fromUtf8(c.from);
    const QString written = replaced(original, start, from + QString::fromUtf8(c.was) + QLatin1Char('"'),
                                     from + QString::fromUtf8(c.is) + QLatin1Char('"'));
    EXPECT_TRUE(editor().Text() == written) << LineDiff::Describe(written, editor().Text()).toStdString();
    // The selection stays on the element, and the grid reads what was written.
    EXPECT_EQ(editor().SelStart(), start);
    EXPECT_EQ(editor().SelStart() + editor().SelLength(), editor().CharPosAtLineNum(c.lastLine));
    if (c.command != Command::State)
        EXPECT_EQ(value(row).toStdString(), c.is);
    // The block the value went into is open: the line it changed is shown.
    EXPECT_TRUE(shown(c.lastLine - 1));

    // Saved, the file differs only in the value's bytes from the skin as the program saves it
    // without the Apply: one Undo gives the text back, and the next save those bytes.
    window->_FileSave_Action();
    const QByteArray applied = TestFolders::readBytes(path);
    editor().Undo();
    settle();
    EXPECT_TRUE(editor().Text() == original) << LineDiff::Describe(original, editor().Text()).toStdString();
    window->_FileSave_Action();
    const QByteArray unapplied = TestFolders::readBytes(path);
    const QByteArray wanted = replacedBytes(unapplied, QByteArray(c.tag), QByteArray(c.from) + c.was + '"',
                                            QByteArray(c.from) + c.is + '"');
    EXPECT_TRUE(applied == wanted)
        << LineDiff::Describe(QString::fromUtf8(wanted), QString::fromUtf8(applied)).toStdString();
}

std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    const Case& c = info.param;
    const char* const commands[] = {"Row", "Rectangle", "State"};
    const QString skin =
        QString::fromUtf8(c.skin).section(QLatin1Char('/'), -1).section(QLatin1Char('.'), 0, 0);
    return QStringLiteral("%1_line%2_%3_%4")
        .arg(skin)
        .arg(c.line)
        .arg(QLatin1String(commands[int(c.command)]),
             c.folded ? QStringLiteral("folded") : QStringLiteral("shown"))
        .toStdString();
}

INSTANTIATE_TEST_SUITE_P(FoldedAndNot, FoldedElementApply, ::testing::ValuesIn(kCases), caseName);

} // namespace foldedapply

} // namespace
