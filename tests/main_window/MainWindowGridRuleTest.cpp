// The canvas, the grid and the text are three views of one element: a row changes only when the
// user changed it, in the grid or by moving the rectangle, and Apply writes only those rows. On a
// published skin whose elements are placed by their groups ("+30"), sized by expressions and by
// start-tag attributes, with its picture open.
#include "SkinWindowFixture.h"

#include "canvas/PanView.h"
#include "controls/InfoStrip.h"
#include "editor/CodeEditField.h"
#include "element/ElementText.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridView.h"
#include "language/Language.h"
#include "skin/Indent.h"
#include "skin/PPTListModule.h"
#include "skin/PictureSelection.h"
#include "support/TestFolders.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <cstdlib>
#include <functional>

namespace {

class GridRuleFixture : public SkinWindowFixture
{
protected:
    GridRuleFixture() : SkinWindowFixture(QStringLiteral("    ")) {}

    MainWindow& openRelative() { return openSkin("skin/published_skin_relative.xml"); }

    // The row that shows a line, named in full ("Position.Y") or by its own name ("source"), as
    // the user sees it; -1 when none does.
    int shownRow(const QString& name)
    {
        for (int i = 0; i < grid().ListCount(); ++i)
            if (const AttrGridBox::LinePtr line = grid().GetLine(grid().TrueRow(i, true)))
                if (!line->isHeader && (line->FullName().compare(name, Qt::CaseInsensitive) == 0 ||
                                        line->Name.compare(name, Qt::CaseInsensitive) == 0))
                    return i;
        return -1;
    }

    // Text typed into a row's value cell with its editor, and Return pressed.
    void typeInCell(const QString& name, const QString& text)
    {
        AttrGridView& view = *window->AttrGrid();
        const int row = shownRow(name);
        ASSERT_GE(row, 0) << name.toStdString();
        view.EditCell(row, 1);
        ASSERT_TRUE(view.ActiveCell());
        view.ActiveCell()->setText(text);
        QTest::keyClick(view.ActiveCell(), Qt::Key_Return);
        settle();
    }
};

} // namespace

// Every element of both published skins: selected, the timer run, applied: the text keeps every
// byte. One row that is no position changed: exactly its value changes.
TEST_F(GridRuleFixture, SelectedTimedAndAppliedEveryElementKeepsItsTextAndOneRowChangesItsValueAlone)
{
    const struct
    {
        const char* fixture;
        const char* element;
        const char* row;
        const char* value;
        const char* was;
        const char* is;
    } cases[] = {
        {"skin/published_skin_relative.xml", "<visual name=\"level\"", "source", "get_volume", "get_battery",
         "get_volume"},
        {"skin/published_skin_relative.xml", "<visual name=\"placed\"", "source", "get_volume", "get_level",
         "get_volume"},
        {"skin/published_skin_relative.xml", "<button action=\"pitch_reset\"", "Action", "pitch_zero",
         "pitch_reset", "pitch_zero"},
        {"skin/published_skin_relative.xml", "<textzone action=\"get_bpm\"", "Deck", "1", "\"get_bpm\"",
         "\"get_bpm\" deck=\"1\""},
        {"skin/published_skin_relative.xml", "<slider action=", "Action", "volume", "pitch", "volume"},
        {"skin/published_skin_relative.xml", "<panel name=\"wide\"", "group", "vertical", "visible=\"yes\"",
         "visible=\"yes\" group=\"vertical\""},
        {"skin/published_skin_relative.xml", "<panel name=\"battery\"", "group", "vertical", "horizontal",
         "vertical"},
        {"skin/published_skin_relative.xml", "<led action=", "Action", "is_paused", "is_playing",
         "is_paused"},
        {"skin/published_skin_relative.xml", "<panel class=\"top\"", "visible", "no", "height=\"20\"",
         "height=\"20\" visible=\"no\""},
        {"skin/published_skin.xml", "<visual name=\"Info\"", "source", "get_volume", "get_battery",
         "get_volume"},
        {"skin/published_skin.xml", "<button action=\"[ACTION]\"", "rightclick", "cue_stop",
         "cue_stop & goto_start", "cue_stop"},
        {"skin/published_skin.xml", "<button action=\"standalone_mode\"", "Action", "mix_now",
         "standalone_mode", "mix_now"},
        {"skin/published_skin.xml", "<panel name=\"battery\"", "group", "vertical", "horizontal", "vertical"},
        {"skin/published_skin.xml", "<slider action=\"pitch\"", "Action", "volume", "pitch", "volume"},
        {"skin/published_skin.xml", "<textzone action=", "Deck", "2", "deck=\"[DECKN]\"", "deck=\"2\""},
        {"skin/published_skin.xml", "<video deck=", "source", "file", "visible=\"yes\"",
         "visible=\"yes\" source=\"file\""},
        // A multi-button's action, deck and value rows are its shown choice's.
        {"skin/published_skin.xml", "<multibutton action=", "id", "7", "deck=\"[DECKN]\">",
         "deck=\"[DECKN]\" id=\"7\">"},
        {"skin/published_skin.xml", "<led action=", "Action", "is_paused", "is_playing", "is_paused"},
        {"skin/published_skin.xml", "<dropzone action=", "Deck", "1", "deck=\"[DECKN]\"", "deck=\"1\""},
        {"skin/published_skin.xml", "<scratchwave deck=", "Deck", "1", "deck=\"[DECKN]\"", "deck=\"1\""},
    };
    QString opened;
    QString original;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fixture) + " " + c.element);
        if (opened != QLatin1String(c.fixture)) {
            window.reset();
            openSkin(c.fixture);
            opened = QLatin1String(c.fixture);
            original = editor().Text();
        }
        const int at = select(QString::fromUtf8(c.element));
        apply();
        EXPECT_EQ(editor().Text().toStdString(), original.toStdString());

        type(QLatin1String(c.row), QString::fromUtf8(c.value));
        apply();
        const QString expected = replaced(original, at, QString::fromUtf8(c.was), QString::fromUtf8(c.is));
        EXPECT_EQ(editor().Text().toStdString(), expected.toStdString());
        while (editor().CanUndo())
            editor().Undo();
        ASSERT_EQ(editor().Text(), original);
    }
}

// A relatively placed visual: a width typed, a tooltip or an action changed, never its "+30".
TEST_F(GridRuleFixture, ARelativePositionStaysRelativeWhenAnotherRowChanges)
{
    openRelative();
    const QString original = editor().Text();
    const int at = select(QStringLiteral("<visual name=\"level\""));
    EXPECT_EQ(value(QStringLiteral("Position.X")), QStringLiteral("+30"));
    type(QStringLiteral("Position.Width"), QStringLiteral("60"));
    EXPECT_EQ(value(QStringLiteral("Position.X")), QStringLiteral("+30"));
    EXPECT_EQ(value(QStringLiteral("Position.Y")), QStringLiteral("+34"));
    apply();
    EXPECT_EQ(
        editor().Text().toStdString(),
        replaced(original, at, QStringLiteral("width=\"50\""), QStringLiteral("width=\"60\"")).toStdString());
}

// Moving the rectangle changes the rows the move changed, in the form the author wrote them.
TEST_F(GridRuleFixture, AMovedRectangleKeepsARelativePositionRelative)
{
    openRelative();
    const QString original = editor().Text();
    const int at = select(QStringLiteral("<visual name=\"level\""));
    PictureSelection& rectangle = *window->Skin_Canvas()->Selection();
    rectangle.X1 += 5;
    rectangle.X2 += 5;
    window->Skin_Canvas()->setSelectionChange(true);
    settle();
    EXPECT_EQ(value(QStringLiteral("Position.X")), QStringLiteral("+35"));
    EXPECT_EQ(value(QStringLiteral("Position.Y")), QStringLiteral("+34"));
    EXPECT_EQ(value(QStringLiteral("Position.Width")), QStringLiteral("50"));
    apply();
    EXPECT_EQ(editor().Text().toStdString(),
              replaced(original, at, QStringLiteral("x=\"+30\""), QStringLiteral("x=\"+35\"")).toStdString());
}

// A size that is no number and a panel without a size: the rectangle shown for them is the
// program's, never written back.
TEST_F(GridRuleFixture, ARectangleShownForDisplayIsNeverWrittenBack)
{
    openRelative();
    const QString original = editor().Text();
    select(QStringLiteral("<slider action="));
    EXPECT_EQ(value(QStringLiteral("Position.X")), QStringLiteral("+5"));
    EXPECT_EQ(value(QStringLiteral("Position.Width")), QStringLiteral("[SWIDTH]-10"));
    type(QStringLiteral("Parameters.Orientation"), QStringLiteral("horizontal"));
    apply();
    EXPECT_FALSE(editor().Text().contains(QStringLiteral("x=\"4\"")));
    EXPECT_FALSE(editor().Text().contains(QStringLiteral("width=\"2\"")));
    EXPECT_TRUE(editor().Text().contains(QStringLiteral("<pos x=\"+5\" y=\"+5\"/>")));
    EXPECT_TRUE(editor().Text().contains(QStringLiteral("<size width=\"[SWIDTH]-10\" height=\"200\"/>")));
    while (editor().CanUndo())
        editor().Undo();
    ASSERT_EQ(editor().Text(), original);

    const int at = select(QStringLiteral("<panel name=\"wide\""));
    type(QStringLiteral("group"), QStringLiteral("vertical"));
    apply();
    EXPECT_EQ(editor().Text().toStdString(), replaced(original, at, QStringLiteral("visible=\"yes\""),
                                                      QStringLiteral("visible=\"yes\" group=\"vertical\""))
                                                 .toStdString());
}

// What the user typed is the row's value; the rectangle follows it.
TEST_F(GridRuleFixture, ATypedRelativeValueStaysAsTyped)
{
    openRelative();
    const QString original = editor().Text();
    const int at = select(QStringLiteral("<button action=\"pitch_reset\""));
    type(QStringLiteral("Position.X"), QStringLiteral("+30"));
    EXPECT_EQ(value(QStringLiteral("Position.X")), QStringLiteral("+30"));
    EXPECT_EQ(window->Skin_Canvas()->Selection()->RealX(), 30);
    apply();
    EXPECT_EQ(editor().Text().toStdString(),
              replaced(original, at, QStringLiteral("x=\"+0\""), QStringLiteral("x=\"+30\"")).toStdString());
}

// An element already in the text is edited without a rectangle; its empty rows stay empty.
TEST_F(GridRuleFixture, AnElementPlacedByItsGroupIsEditedWithoutARectangle)
{
    openRelative();
    const QString original = editor().Text();
    window->Skin_Canvas()->Selected = false;
    const int at = select(QStringLiteral("<visual name=\"placed\""));
    ASSERT_FALSE(window->Skin_Canvas()->Selected);
    type(QStringLiteral("Position.Width"), QStringLiteral("200"));
    EXPECT_EQ(value(QStringLiteral("Position.X")), QString());
    EXPECT_EQ(value(QStringLiteral("Position.Y")), QString());
    EXPECT_EQ(value(QStringLiteral("Position.Width")), QStringLiteral("200"));
    EXPECT_EQ(value(QStringLiteral("Position.Height")), QStringLiteral("8"));
    apply();
    EXPECT_EQ(editor().Text().toStdString(),
              replaced(original, at, QStringLiteral("width=\"40\""), QStringLiteral("width=\"200\""))
                  .toStdString());
}

// Sizes and places written on the start tag are changed there; no second size is added.
TEST_F(GridRuleFixture, ASizeWrittenOnTheStartTagIsChangedWhereItStands)
{
    openRelative();
    const QString original = editor().Text();
    const struct
    {
        const char* element;
        const char* row;
        const char* value;
        const char* was;
        const char* is;
    } cases[] = {
        {"<panel name=\"battery\"", "Position.Width", "60", "width=\"80\"", "width=\"60\""},
        {"<led action=", "Position.Width", "7", "width=\"5\"", "width=\"7\""},
        {"<led action=", "Position.X", "+4", "x=\"+0\"", "x=\"+4\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        const int at = select(QString::fromUtf8(c.element));
        type(QLatin1String(c.row), QString::fromUtf8(c.value));
        apply();
        EXPECT_EQ(editor().Text().toStdString(),
                  replaced(original, at, QString::fromUtf8(c.was), QString::fromUtf8(c.is)).toStdString());
        while (editor().CanUndo())
            editor().Undo();
        ASSERT_EQ(editor().Text(), original);
    }
}

// A self-closing element over three lines loads like any other; Apply inserts nothing.
TEST_F(GridRuleFixture, ASelfClosingElementOverSeveralLinesLoadsAndAppliesInPlace)
{
    openRelative();
    const QString original = editor().Text();
    // The grid shows another element first.
    select(QStringLiteral("<textzone action=\"get_bpm\""));
    const int at = select(QStringLiteral("<panel class=\"top\""));
    EXPECT_EQ(value(QStringLiteral("Type.Type")).toLower(), QStringLiteral("pannel"));
    EXPECT_EQ(value(QStringLiteral("Position.Y")), QStringLiteral("120+80"));
    apply();
    EXPECT_EQ(editor().Text().toStdString(), original.toStdString());
    type(QStringLiteral("Position.Width"), QStringLiteral("120"));
    apply();
    EXPECT_EQ(editor().Text().toStdString(),
              replaced(original, at, QStringLiteral("width=\"100\""), QStringLiteral("width=\"120\""))
                  .toStdString());
}

// A type change converts the element where it stands: its place, size and common rows kept,
// nothing taken from another element shown before.
TEST_F(GridRuleFixture, ATypeChangeConvertsTheElementInPlace)
{
    openRelative();
    // An unrelated button read first: its values must not leak.
    select(QStringLiteral("<button action=\"pitch_reset\""));
    const int at = select(QStringLiteral("<visual name=\"level\""));
    type(QStringLiteral("Type.Type"), QStringLiteral("Button"));
    EXPECT_EQ(value(QStringLiteral("Position.X")), QStringLiteral("+30"));
    EXPECT_EQ(value(QStringLiteral("Action")), QString());
    const int elements = static_cast<int>(editor().Text().count(QLatin1Char('<')));
    apply();
    const QString text = editor().Text();
    // Only the visual's off state goes: a button has none.
    EXPECT_EQ(text.count(QLatin1Char('<')), elements - 1) << text.toStdString();
    EXPECT_EQ(text.mid(at, 9).toStdString(), "<button>\n");
    EXPECT_EQ(text.count(QStringLiteral("pitch_reset")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("<pos x=\"+30\" y=\"+34\"/>")));
    EXPECT_TRUE(text.contains(QStringLiteral("</button>\n        <visual name=\"placed\"")));
}

// A type change keeps of the element what both types have, byte for byte, and drops what only
// the old type had: no row of the new type shows it.
TEST_F(GridRuleFixture, ATypeChangeDropsWhatOnlyTheOldTypeHad)
{
    const struct
    {
        const char* element;
        const char* type;
        const char* is;
    } cases[] = {
        // Neither a name nor a source, a type or an off state is a button's.
        {"<visual name=\"level\"", "Button",
         "<button>\n            <pos x=\"+30\" y=\"+34\"/>\n            <size width=\"50\" height=\"10\"/>\n"
         "        </button>"},
        // The deck goes into a button's action, as a button writes it; the fader and the
        // orientation go.
        {"<slider action=", "Button",
         "<button action=\"deck 1 pitch\">\n        <pos x=\"+5\" y=\"+5\"/>\n        <size "
         "width=\"[SWIDTH]-10\" height=\"200\"/>\n    </button>"},
        {"<button action=\"pitch_reset\"", "Visual",
         "<visual>\n            <pos x=\"+0\" y=\"+15\"/>\n            <size width=\"97\" height=\"50\"/>\n"
         "        </visual>"},
        {"<textzone action=\"get_bpm\"", "Button",
         "<button action=\"get_bpm\">\n            <pos x=\"+10\" y=\"+70\"/>\n            <size "
         "width=\"60\" height=\"14\"/>\n        </button>"},
    };
    openRelative();
    const QString original = editor().Text();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        const int at = select(QString::fromUtf8(c.element));
        const std::optional<ElementText::Node> node = ElementText::Read(original, at);
        ASSERT_TRUE(node.has_value());
        type(QStringLiteral("Type.Type"), QString::fromUtf8(c.type));
        apply();
        const QString was = original.mid(at, node->end - at);
        EXPECT_EQ(editor().Text().toStdString(),
                  replaced(original, at, was, QString::fromUtf8(c.is)).toStdString());
        while (editor().CanUndo())
            editor().Undo();
        ASSERT_EQ(editor().Text(), original);
    }
}

// A group changed gets what the user changed, not its first child's rectangle.
TEST_F(GridRuleFixture, AGroupGetsOnlyWhatTheUserChanged)
{
    openRelative();
    const QString original = editor().Text();
    const int at = select(QStringLiteral("<group name=\"bpm\""));
    apply();
    EXPECT_EQ(editor().Text().toStdString(), original.toStdString());
    // Its start tag's x is shown once, in the position rows.
    EXPECT_FALSE(grid().GetLine(QStringLiteral("Parameters.x")));
    ASSERT_EQ(value(QStringLiteral("Position.X")), QStringLiteral("+400"));
    type(QStringLiteral("Position.X"), QStringLiteral("+410"));
    apply();
    EXPECT_EQ(
        editor().Text().toStdString(),
        replaced(original, at, QStringLiteral("x=\"+400\""), QStringLiteral("x=\"+410\"")).toStdString());
}

// A width under one pixel is refused and said.
TEST_F(GridRuleFixture, ANegativeWidthIsRefusedAndSaid)
{
    openRelative();
    const QString original = editor().Text();
    select(QStringLiteral("<visual name=\"level\""));
    type(QStringLiteral("Position.Width"), QStringLiteral("-20"));
    EXPECT_EQ(value(QStringLiteral("Position.Width")), QStringLiteral("50"));
    EXPECT_EQ(window->macBar()->PartText(0), Language::Lng(QStringLiteral("SizeAtLeastOnePixel")));
    apply();
    EXPECT_EQ(editor().Text().toStdString(), original.toStdString());
}

// An element button with no rectangle shown loads that element's grid, empty of another
// element's values, and the rectangle then drawn reaches it.
TEST_F(GridRuleFixture, AnElementButtonLoadsAFreshGridAndTheRectangleDrawnThenReachesIt)
{
    openRelative();
    select(QStringLiteral("<visual name=\"level\""));
    ASSERT_EQ(value(QStringLiteral("source")), QStringLiteral("get_battery"));
    editor().setSelStart(0);
    editor().setSelLength(0);
    PanView& canvas = *window->Skin_Canvas();
    canvas.Selected = false;
    window->Ribbon_Action(QStringLiteral("Skin Elements"), QStringLiteral("Visual"));
    ASSERT_TRUE(canvas.Selected);
    layRectangle(QRect(QPoint(100, 200), QPoint(149, 219)));
    settle();
    EXPECT_EQ(value(QStringLiteral("Type.Type")).toLower(), QStringLiteral("visual"));
    EXPECT_EQ(value(QStringLiteral("source")), QString());
    EXPECT_EQ(value(QStringLiteral("Position.X")), QStringLiteral("100"));
    EXPECT_EQ(value(QStringLiteral("Position.Width")), QStringLiteral("50"));
    EXPECT_EQ(canvas.Selection()->X1, 100);
}

// A multi-button's choices are paired by identity: none doubled, none lost, loaded or not.
TEST_F(GridRuleFixture, AMultibuttonsChoicesAreNeitherDoubledNorLost)
{
    openRelative();
    const QString original = editor().Text();
    select(QStringLiteral("<multibutton id=\"1\""));
    apply();
    EXPECT_EQ(editor().Text().toStdString(), original.toStdString());

    // A multi-button grid of its own (name and action empty) applied over the element.
    editor().setSelStart(0);
    editor().setSelLength(0);
    window->LoadNewElementGrid(QStringLiteral("Multibutton"));
    const int at = static_cast<int>(original.indexOf(QStringLiteral("<multibutton id=\"1\"")));
    const int end = ElementText::Read(original, at)->end;
    window->WritingXML = true;
    editor().setSelStart(at);
    editor().setSelLength(end - at);
    window->WritingXML = false;
    window->Write_XML2();
    const QString text = editor().Text();
    EXPECT_EQ(text.count(QStringLiteral("name=\"n2\"")), 1) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("name=\"n1\" action=\"a1\"")), 1) << text.toStdString();
    // The new element's choice keeps its action, empty as its row is.
    EXPECT_TRUE(text.contains(QStringLiteral("<choice action=\"\"/>"))) << text.toStdString();
}

// A new element goes in with the indentation of the lines around it, one step of the file's
// own per level, and without empty values.
TEST_F(GridRuleFixture, ANewElementTakesTheIndentationAroundItAndNoEmptyValue)
{
    openRelative();
    const QString original = editor().Text();
    // The caret at the start of the led's line, Visual pressed, its rectangle drawn.
    const int led = static_cast<int>(original.indexOf(QStringLiteral("    <led action=")));
    editor().setSelStart(led);
    editor().setSelLength(0);
    PanView& canvas = *window->Skin_Canvas();
    canvas.Selected = false;
    window->Ribbon_Action(QStringLiteral("Skin Elements"), QStringLiteral("Visual"));
    ASSERT_TRUE(canvas.Selected);
    layRectangle(QRect(QPoint(10, 20), QPoint(59, 39)));
    settle();
    apply();
    const QString text = editor().Text();
    const QString inserted = text.mid(led, text.indexOf(QStringLiteral("<led action=")) - led);
    EXPECT_TRUE(inserted.startsWith(QStringLiteral("    <visual"))) << inserted.toStdString();
    EXPECT_TRUE(inserted.contains(QStringLiteral("\n        <pos x=\"10\" y=\"20\"/>")))
        << inserted.toStdString();
    EXPECT_TRUE(inserted.endsWith(QStringLiteral("\n    </visual>\n    "))) << inserted.toStdString();
    EXPECT_FALSE(inserted.contains(QStringLiteral("=\"\""))) << inserted.toStdString();
}

// Ticking a state adds it without empty values.
TEST_F(GridRuleFixture, ATickedStateIsAddedWithoutEmptyValues)
{
    openRelative();
    const QString original = editor().Text();
    const int at = select(QStringLiteral("<visual name=\"level\""));
    type(QStringLiteral("Definitions.Down"), QStringLiteral("True"));
    apply();
    EXPECT_EQ(editor().Text().toStdString(),
              replaced(original, at, QStringLiteral("<off x=\"0\" y=\"900\"/>"),
                       QStringLiteral("<off x=\"0\" y=\"900\"/>\n            <down/>"))
                  .toStdString());
}

// While the canvas shows a rectangle (the selected element's place), an element button does
// nothing at all: neither the rectangle nor the grid changes. Without one it lays its own.
TEST_F(GridRuleFixture, AnElementButtonDoesNothingWhileTheCanvasShowsARectangle)
{
    openRelative();
    const QString original = editor().Text();
    select(QStringLiteral("<button action=\"pitch_reset\""));
    PanView& canvas = *window->Skin_Canvas();
    ASSERT_TRUE(canvas.Selected);
    const PictureSelection shown = *canvas.Selection();
    const QString type = value(QStringLiteral("Type.Type"));
    const QString x = value(QStringLiteral("Position.X"));
    ASSERT_EQ(type.toLower(), QStringLiteral("button"));
    for (const char* key : {"Slider", "Visual", "Grabzone"}) {
        window->Ribbon_Action(QStringLiteral("Skin Elements"), QString::fromLatin1(key));
        settle();
        EXPECT_EQ(value(QStringLiteral("Type.Type")), type) << key;
        EXPECT_EQ(value(QStringLiteral("Position.X")), x) << key;
        EXPECT_TRUE(canvas.Selected) << key;
        EXPECT_EQ(canvas.Selection()->X1, shown.X1) << key;
        EXPECT_EQ(canvas.Selection()->Y1, shown.Y1) << key;
        EXPECT_EQ(canvas.Selection()->X2, shown.X2) << key;
        EXPECT_EQ(canvas.Selection()->Y2, shown.Y2) << key;
    }
    apply();
    EXPECT_EQ(editor().Text().toStdString(), original.toStdString());

    // The rectangle gone (a click on the canvas without dragging), the key lays its own.
    canvas.Selected = false;
    window->Ribbon_Action(QStringLiteral("Skin Elements"), QStringLiteral("Slider"));
    EXPECT_EQ(value(QStringLiteral("Type.Type")).toLower(), QStringLiteral("slider"));
    EXPECT_TRUE(canvas.Selected);
    EXPECT_EQ(std::abs(canvas.Selection()->Width()), 65);
    EXPECT_EQ(std::abs(canvas.Selection()->Height()), 20);
}

// A sum over the skin's placeholders typed into a number row is the author's text: the row takes
// it as typed, without a word. A word that is no sum is refused: the row keeps its value and the
// status strip says why.
TEST_F(GridRuleFixture, APlaceholderSumInANumberRowIsTakenAsTypedAndAWordIsRefused)
{
    openRelative();
    const QString original = editor().Text();
    select(QStringLiteral("<visual name=\"level\""));
    AttrGridView& view = *window->AttrGrid();
    const struct
    {
        const char* row;
        const char* typed;
        bool taken;
    } cases[] = {{"Position.X", "+2+[DBUTTONSPACER]+70+75", true},
                 {"Position.Width", "[SWIDTH]-10", true},
                 {"Position.Y", "ten", false},
                 {"Position.Y", "[Y", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const QString before = value(QString::fromLatin1(c.row));
        window->macBar()->SetText(QString(), 0, 0);
        const int row = rowOf(QString::fromLatin1(c.row));
        ASSERT_GE(row, 0);
        view.EditCell(row, 1);
        ASSERT_TRUE(view.ActiveCell());
        view.ActiveCell()->setText(QString::fromLatin1(c.typed));
        QTest::keyClick(view.ActiveCell(), Qt::Key_Return);
        settle();
        if (c.taken) {
            EXPECT_EQ(value(QString::fromLatin1(c.row)).toStdString(), c.typed);
            EXPECT_EQ(window->macBar()->PartText(0), QString());
            continue;
        }
        EXPECT_EQ(value(QString::fromLatin1(c.row)), before);
        EXPECT_EQ(window->macBar()->PartText(0),
                  Language::Lng(QStringLiteral("NumberRowTakesNumbers"))
                      .replace(QLatin1String("%row"), grid().CellText(row, 0))
                      .replace(QLatin1String("%value"), QString::fromLatin1(c.typed)));
    }
    // A number or a sum is taken without a word.
    window->macBar()->SetText(QString(), 0, 0);
    const int row = rowOf(QStringLiteral("Position.Height"));
    ASSERT_GE(row, 0);
    view.EditCell(row, 1);
    view.ActiveCell()->setText(QStringLiteral("10+2"));
    QTest::keyClick(view.ActiveCell(), Qt::Key_Return);
    settle();
    EXPECT_EQ(value(QStringLiteral("Position.Height")), QStringLiteral("12"));
    EXPECT_EQ(window->macBar()->PartText(0), QString());
}

namespace {

// The lines of the user guide's section that starts with the heading.
QStringList guideSection(const QString& heading)
{
    QFile file(TestFolders::sourceFile(QStringLiteral("docs/user-guide.md")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    QStringList section;
    bool inside = false;
    for (const QString& line : lines) {
        if (line.startsWith(QLatin1String("## ")))
            inside = line == QStringLiteral("## ") + heading;
        else if (inside)
            section << line;
    }
    return section;
}

} // namespace

// What the guide says of each grid is what the program does: a value typed into a row and
// ended with Return reaches the text at once where the guide says "at once", and only at Apply
// where it says "only at **Apply**".
TEST_F(GridRuleFixture, TheGuideSaysWhereEachGridWritesAndWhen)
{
    const QStringList section = guideSection(QStringLiteral("Selecting and editing an element"));
    ASSERT_FALSE(section.isEmpty());
    // The guide's row of the table for the grid whose first cell mentions the words.
    const auto guideRow = [&](const QString& words) {
        for (const QString& line : section)
            if (line.startsWith(QLatin1String("| ")) && line.section(QLatin1Char('|'), 1, 1).contains(words))
                return line.section(QLatin1Char('|'), 2, 2).trimmed();
        return QString();
    };
    const struct
    {
        const char* guideWords; // what the guide's row names the grid by
        const char* element;    // the element selected, or none for the Skin grid
        const char* row;
        const char* typed;
    } cases[] = {
        {"an element's rows", "<visual name=\"level\"", "Position.Y", "77"},
        {"an element's rows", "<visual name=\"level\"", "source", "get_volume"},
        {"the *Skin* grid", nullptr, "Skin.name", "renamed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        openRelative();
        const QString said = guideRow(QString::fromUtf8(c.guideWords));
        ASSERT_FALSE(said.isEmpty()) << "the guide does not say where " << c.guideWords << " write";
        const bool atOnce = said.startsWith(QLatin1String("at once"));
        EXPECT_TRUE(atOnce || said.startsWith(QLatin1String("only at **Apply**"))) << said.toStdString();

        const QString original = editor().Text();
        if (c.element) {
            select(QString::fromUtf8(c.element));
        } else {
            editor().setSelStart(0);
            editor().setSelLength(0);
            grid().setCellValue(QStringLiteral("Type.Type"), true, QStringLiteral("Skin"));
        }
        typeInCell(QLatin1String(c.row), QString::fromUtf8(c.typed));
        ASSERT_EQ(value(QLatin1String(c.row)), QString::fromUtf8(c.typed));
        const bool written = editor().Text() != original;
        EXPECT_EQ(written, atOnce) << "the guide says: " << said.toStdString();
        if (!atOnce) {
            apply();
            EXPECT_NE(editor().Text(), original) << "Apply did not write the row";
        }
    }
}

// Every refusal the status strip shows, caused as the user causes it, then the user's next
// gesture, a click on the picture that succeeds: the reason goes, and its part of the strip
// shows again what it showed before.
TEST_F(GridRuleFixture, ARefusalInTheStatusStripGoesAtTheNextGesture)
{
    const QString visual = QStringLiteral("<visual name=\"level\"");
    const struct
    {
        const char* refusal;
        int part;
        std::function<void()> refused;
    } cases[] = {
        {"ElementKeyNeedsAnEmptyPlace", 1,
         [&] { window->Ribbon_Action(QStringLiteral("Skin Elements"), QStringLiteral("Button")); }},
        {"SizeAtLeastOnePixel", 0,
         [&] { typeInCell(QStringLiteral("Position.Width"), QStringLiteral("-20")); }},
        {"NumberRowTakesNumbers", 0,
         [&] { typeInCell(QStringLiteral("Position.Y"), QStringLiteral("ten")); }},
        {"UnknownElementType", 0, [&] { type(QStringLiteral("Type.Type"), QStringLiteral("nonsense")); }},
        {"ApplyNeedsOneElement", 1,
         [&] {
             const int at = static_cast<int>(editor().Text().indexOf(visual));
             selectRange(at, at + 3);
             apply();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusal);
        openRelative();
        showActive();
        select(visual);
        InfoStrip& strip = *window->macBar();
        const QString before = strip.PartText(c.part);
        c.refused();
        const QString reason = strip.PartText(c.part);
        ASSERT_TRUE(reason.startsWith(Language::Lng(QString::fromLatin1(c.refusal)).left(12)))
            << reason.toStdString();
        // A click on the picture, far from the element's rectangle.
        PanView& canvas = *window->Skin_Canvas();
        QTest::mouseClick(&canvas, Qt::LeftButton, Qt::NoModifier,
                          QPoint(canvas.width() - 30, canvas.height() - 30));
        settle();
        EXPECT_NE(strip.PartText(c.part), reason) << "the refusal is still shown";
        EXPECT_EQ(strip.PartText(c.part), before);
    }
}
