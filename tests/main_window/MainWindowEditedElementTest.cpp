// The element being edited: only a selection that holds one whole element is shown in the grid
// and on the canvas, by its own values and its own place, and only it is written by Apply.
#include "SkinWindowFixture.h"

#include "canvas/PanView.h"
#include "controls/InfoStrip.h"
#include "editor/CodeEditField.h"
#include "element/ElementText.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridLine.h"
#include "language/Language.h"
#include "skin/Indent.h"
#include "skin/PPTListModule.h"
#include "skin/PictureSelection.h"

#include <functional>

namespace {

class EditedElementFixture : public SkinWindowFixture
{
protected:
    EditedElementFixture() : SkinWindowFixture(QStringLiteral("    ")) {}

    // The skin and its picture, opened as the user would; its text kept as it was.
    MainWindow& openSkin(const char* fixture)
    {
        MainWindow& w = SkinWindowFixture::openSkin(fixture);
        original = editor().Text();
        return w;
    }

    PanView& canvas() { return *window->Skin_Canvas(); }

    // The lines from the one that holds first to the end of the one that holds last.
    void selectLines(const QString& first, const QString& last)
    {
        const QString text = editor().Text();
        const int at = static_cast<int>(text.indexOf(first));
        ASSERT_GE(at, 0) << first.toStdString();
        const int from = static_cast<int>(text.lastIndexOf(QLatin1Char('\n'), at)) + 1;
        const int lastAt = static_cast<int>(text.indexOf(last, at));
        ASSERT_GE(lastAt, 0) << last.toStdString();
        selectRange(from, static_cast<int>(text.indexOf(QLatin1Char('\n'), lastAt)) + 1);
    }
    QString status(int part) { return window->macBar()->PartText(part); }

    QString original;
};

} // namespace

// A selection that is not one whole element (an element's child lines, its start tag and
// children without its end, two elements, an end tag and what follows) shows nothing to apply, and
// Apply says so and changes no byte, instead of writing an element of its own.
TEST_F(EditedElementFixture, ASelectionThatIsNoOneWholeElementAppliesNothing)
{
    openSkin("skin/published_skin_relative.xml");
    const struct
    {
        const char* first;
        const char* last;
    } cases[] = {
        {"<pos x=\"+30\" y=\"+34\"/>", "<off x=\"0\" y=\"900\"/>"},
        {"<visual name=\"level\"", "<off x=\"0\" y=\"900\"/>"},
        {"<visual name=\"level\"", "<off x=\"0\" y=\"910\"/>"},
        {"</visual>", "<visual name=\"placed\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        // An element shown first: its rows must not be written anywhere else.
        select(QStringLiteral("<button action=\"pitch_reset\""));
        ASSERT_EQ(value(QStringLiteral("Action")), QStringLiteral("pitch_reset"));
        window->Ribbon_Action(QStringLiteral("Skin Elements"), QStringLiteral("Apply"));
        ASSERT_EQ(editor().Text(), original);
        selectLines(QLatin1String(c.first), QLatin1String(c.last));
        // The grid holds nothing of the element shown before.
        EXPECT_EQ(value(QStringLiteral("Action")), QString());
        EXPECT_EQ(value(QStringLiteral("Tooltip")), QString());
        apply();
        EXPECT_EQ(editor().Text().toStdString(), original.toStdString());
        EXPECT_FALSE(editor().CanUndo());
        EXPECT_EQ(status(1), Language::Lng(QStringLiteral("ApplyNeedsOneElement")));
    }
    // One whole element selected again is edited as before.
    const int at = select(QStringLiteral("<button action=\"pitch_reset\""));
    type(QStringLiteral("Action"), QStringLiteral("pitch_zero"));
    apply();
    EXPECT_EQ(editor().Text().toStdString(),
              replaced(original, at, QStringLiteral("\"pitch_reset\""), QStringLiteral("\"pitch_zero\""))
                  .toStdString());
}

// The rectangle shown for an element goes when the selection stops being that element (extended
// past it, or a caret put elsewhere and dragged from), so an element key then lays its own; a
// rectangle laid while no element was edited stays.
TEST_F(EditedElementFixture, TheRectangleOfAnElementGoesWhenTheSelectionLeavesIt)
{
    openSkin("skin/published_skin_relative.xml");
    const QString text = editor().Text();
    const auto elementEnd = [&](const char* start) {
        const int at = static_cast<int>(text.indexOf(QLatin1String(start)));
        return ElementText::Read(text, at)->end;
    };
    const int buttonAt = static_cast<int>(text.indexOf(QLatin1String("<button action=\"pitch_reset\"")));
    const int buttonEnd = elementEnd("<button action=\"pitch_reset\"");
    const struct
    {
        const char* move;
        std::function<void()> leave;
    } cases[] = {
        {"extended by a line",
         [&] { selectRange(buttonAt, int(text.indexOf(QLatin1Char('\n'), buttonEnd + 1))); }},
        {"its start tag alone",
         [&] { selectRange(buttonAt, int(text.indexOf(QLatin1Char('>'), buttonAt)) + 1); }},
        {"a caret, then a drag from it",
         [&] {
             selectRange(buttonEnd + 20, buttonEnd + 20);
             selectRange(buttonEnd + 20, buttonEnd + 60);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.move);
        select(QStringLiteral("<button action=\"pitch_reset\""));
        ASSERT_TRUE(canvas().Selected);
        ASSERT_EQ(value(QStringLiteral("Action")), QStringLiteral("pitch_reset"));
        c.leave();
        EXPECT_FALSE(canvas().Selected);
        EXPECT_EQ(value(QStringLiteral("Action")), QString());
        // An element key is no longer refused: it lays the slider's rectangle and grid.
        window->Ribbon_Action(QStringLiteral("Skin Elements"), QStringLiteral("Slider"));
        EXPECT_TRUE(canvas().Selected);
        EXPECT_EQ(std::abs(canvas().Selection()->Width()), 65);
        EXPECT_EQ(value(QStringLiteral("Type.Type")).toLower(), QStringLiteral("slider"));
        canvas().Selected = false;
    }

    // A caret: the grid keeps the element's rows for a new one, and its rectangle with them.
    select(QStringLiteral("<button action=\"pitch_reset\""));
    selectRange(buttonEnd + 20, buttonEnd + 20);
    EXPECT_TRUE(canvas().Selected);
    // A rectangle laid for a new element is the user's own: a selection of no element keeps it.
    canvas().Selected = false;
    window->Ribbon_Action(QStringLiteral("Skin Elements"), QStringLiteral("Button"));
    ASSERT_TRUE(canvas().Selected);
    selectRange(buttonAt, buttonAt + 40);
    EXPECT_TRUE(canvas().Selected);
    EXPECT_EQ(std::abs(canvas().Selection()->Width()), 70);
    EXPECT_EQ(editor().Text().toStdString(), original.toStdString());
}

// A multi-button's rows show one choice whole, and an edit changes the value that was shown.
TEST_F(EditedElementFixture, AMultibuttonsRowsShowOneChoiceAndAnEditChangesIt)
{
    openSkin("skin/published_skin_relative.xml");
    const int at = select(QStringLiteral("<multibutton id=\"1\""));
    // The last choice with a name, whole: n2 has no action of its own.
    EXPECT_EQ(value(QStringLiteral("name")), QStringLiteral("n2"));
    EXPECT_EQ(value(QStringLiteral("action")), QString());
    type(QStringLiteral("action"), QStringLiteral("a9"));
    apply();
    EXPECT_EQ(editor().Text().toStdString(),
              replaced(original, at, QStringLiteral("<choice name=\"n2\" value=\"v2\"/>"),
                       QStringLiteral("<choice name=\"n2\" value=\"v2\" action=\"a9\"/>"))
                  .toStdString());
}

// What the grid and the canvas show of an element is the element's own: its own place (never a
// child's, never the element shown before), its own attributes (never a child's), and the
// values its start tag holds.
TEST_F(EditedElementFixture, AnElementShowsItsOwnPlaceAndValues)
{
    openSkin("main_window/edited_elements.xml");
    const struct
    {
        const char* element;
        bool placed;
        int x, y, width, height;
        QList<QPair<const char*, const char*>> rows;
    } cases[] = {
        // A panel without a group of its own, whose child has one.
        {"<panel name=\"battery\"",
         false,
         0,
         0,
         0,
         0,
         {{"Parameters.group", ""}, {"Parameters.visible", "yes"}}},
        // A group placed by its start tag: its place, not its first child's.
        {"<group name=\"bpm\"", true, 400, 20, 1, 1, {}},
        // A self-closing button placed by its start tag.
        {"<button action=\"play_pause\"", true, 100, 0, 1, 1, {{"Action", "play_pause"}, {"Tooltip", ""}}},
        // A panel placed and sized by its start tag, with an expression.
        {"<panel class=\"top\"", true, 200, 200, 100, 20, {{"Position.X", "200"}, {"Position.Y", "120+80"}}},
        // A led sized by its start tag.
        {"<led action",
         true,
         0,
         -1,
         5,
         -1,
         {{"Position.X", "+0"},
          {"Position.Y", "+[DHEIGHT]*11/12"},
          {"Position.Width", "5"},
          {"Position.Height", "[DHEIGHT]/12+1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        // An element with a rectangle of its own and values of its own shown first.
        select(QStringLiteral("<button action=\"pitch_reset\""));
        ASSERT_EQ(canvas().Selection()->X1, 0);
        ASSERT_EQ(canvas().Selection()->Y1, 15);
        select(QLatin1String(c.element));
        EXPECT_EQ(canvas().Selected, c.placed);
        if (c.placed) {
            const PictureSelection& shown = *canvas().Selection();
            EXPECT_EQ(shown.RealX(), c.x);
            if (c.y >= 0) {
                EXPECT_EQ(shown.RealY(), c.y);
            }
            EXPECT_EQ(std::abs(shown.Width()), c.width);
            if (c.height > 0) {
                EXPECT_EQ(std::abs(shown.Height()), c.height);
            }
            EXPECT_EQ(status(3), shown.SelectionText());
        } else {
            EXPECT_EQ(status(3), QString());
        }
        for (const auto& [row, wanted] : c.rows)
            EXPECT_EQ(value(QLatin1String(row)).toStdString(), wanted) << row;
        // Applied as shown, the element keeps every byte.
        apply();
        EXPECT_EQ(editor().Text().toStdString(), original.toStdString());
    }
}

// A width typed for a led sized by its start tag lands there.
TEST_F(EditedElementFixture, ALedsWidthTypedLandsInItsStartTag)
{
    openSkin("main_window/edited_elements.xml");
    const int at = select(QStringLiteral("<led action"));
    type(QStringLiteral("Position.Width"), QStringLiteral("7"));
    apply();
    EXPECT_EQ(
        editor().Text().toStdString(),
        replaced(original, at, QStringLiteral("width=\"5\""), QStringLiteral("width=\"7\"")).toStdString());
}

// A type chosen for a new element brings back none of the values that type last showed.
TEST_F(EditedElementFixture, ATypeChosenForANewElementStartsEmpty)
{
    openSkin("main_window/edited_elements.xml");
    select(QStringLiteral("<button action=\"pitch_reset\""));
    ASSERT_EQ(value(QStringLiteral("Tooltip")), QStringLiteral("Reset"));
    // A new visual on a rectangle of its own (the button's dropped first, as a click on the
    // canvas without dragging does), turned into a button.
    editor().setSelStart(0);
    editor().setSelLength(0);
    canvas().Selected = false;
    window->Ribbon_Action(QStringLiteral("Skin Elements"), QStringLiteral("Visual"));
    ASSERT_EQ(value(QStringLiteral("Type.Type")).toLower(), QStringLiteral("visual"));
    type(QStringLiteral("Type.Type"), QStringLiteral("Button"));
    ASSERT_EQ(value(QStringLiteral("Type.Type")).toLower(), QStringLiteral("button"));
    EXPECT_EQ(value(QStringLiteral("Action")), QString());
    EXPECT_EQ(value(QStringLiteral("Tooltip")), QString());
    EXPECT_EQ(value(QStringLiteral("deck")), QString());
    EXPECT_EQ(value(QStringLiteral("Position.X")), QString::number(canvas().Selection()->RealX()));
}

// A word typed into the Type row that names no element type is refused: the row keeps the
// element's type, its rows stay, the status strip says why, and Apply changes no byte.
TEST_F(EditedElementFixture, AWordThatNamesNoTypeLeavesTheElementAsItIs)
{
    openSkin("skin/published_skin.xml");
    const struct
    {
        const char* element;
        const char* type; // the Type row before and after
        const char* row;  // a row of the element that must stay
        const char* word;
    } cases[] = {
        {"<text action=\"get_title\"", "Text", "Parameters.action", "321"},
        {"<text action=\"get_title\"", "Text", "Parameters.action", "Generic"},
        {"<led action=\"is_playing\"", "Led", "Parameters.action", "no such thing"},
        {"<button action=\"[ACTION]\"", "Button", "Parameters.action", "321"},
        {"<slider action=\"pitch\"", "Slider", "Parameters.action", "sliders"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        select(QLatin1String(c.element));
        ASSERT_EQ(value(QStringLiteral("Type.Type")), QLatin1String(c.type)) << c.element;
        const QString kept = value(QLatin1String(c.row));
        ASSERT_FALSE(kept.isEmpty()) << c.element;
        type(QStringLiteral("Type.Type"), QLatin1String(c.word));
        EXPECT_EQ(value(QStringLiteral("Type.Type")), QLatin1String(c.type)) << c.element;
        EXPECT_EQ(value(QLatin1String(c.row)), kept) << c.element;
        EXPECT_EQ(status(0), Language::Lng(QStringLiteral("UnknownElementType"))) << c.element;
        apply();
        EXPECT_EQ(editor().Text().toStdString(), original.toStdString()) << c.element;
    }
    // A type the program knows still turns the element into one of it.
    select(QStringLiteral("<text action=\"get_title\""));
    type(QStringLiteral("Type.Type"), QStringLiteral("Button"));
    EXPECT_EQ(value(QStringLiteral("Type.Type")).toLower(), QStringLiteral("button"));
}

// A led placed and sized on its start tag shows each of x, y, width and height in one row.
TEST_F(EditedElementFixture, ALedsPlaceIsShownOnce)
{
    openSkin("main_window/edited_elements.xml");
    select(QStringLiteral("<led action"));
    QStringList shown;
    for (int i = 0; i < grid().LineCount(); ++i) {
        const AttrGridBox::LinePtr line = grid().GetLine(i);
        if (line && line->Visible && !line->isHeader)
            shown << line->Name.toLower();
    }
    for (const char* name : {"x", "y", "width", "height"})
        EXPECT_EQ(shown.count(QLatin1String(name)), 1) << name << " in " << shown.join(' ').toStdString();
    EXPECT_EQ(value(QStringLiteral("Position.Width")), QStringLiteral("5"));
    EXPECT_EQ(value(QStringLiteral("Position.Y")), QStringLiteral("+[DHEIGHT]*11/12"));
}

// An element of an element type is an element wherever it stands (in a deck block, a template
// definition, a template panel, a vumeter visual, any other holder): its lines selected fill
// the grid with its type and rows, show its rectangle where it has a place of its own, and an
// unchanged Apply writes no byte. Its own parts selected alone show no rows and Apply writes
// nothing.
TEST_F(EditedElementFixture, AButtonInADeckBlockFillsTheGrid)
{
    // Lines 3 to 6 of a button in a deck block.
    openSkin("main_window/deck_button.xml");
    selectLines(QStringLiteral("<button action=\"play\">"), QStringLiteral("</button>"));
    EXPECT_EQ(value(QStringLiteral("Type.Type")).toLower(), QStringLiteral("button"));
    EXPECT_EQ(value(QStringLiteral("Action")), QStringLiteral("play"));
    ASSERT_TRUE(canvas().Selected);
    EXPECT_EQ(canvas().Selection()->RealX(), 5);
    EXPECT_EQ(canvas().Selection()->RealY(), 5);
    EXPECT_EQ(std::abs(canvas().Selection()->Width()), 190);
    EXPECT_EQ(std::abs(canvas().Selection()->Height()), 80);
    apply();
    EXPECT_EQ(editor().Text().toStdString(), original.toStdString());
    EXPECT_FALSE(editor().CanUndo());
}

TEST_F(EditedElementFixture, AnElementFillsTheGridWhereverItStands)
{
    openSkin("main_window/held_elements.xml");
    const struct
    {
        const char* first;
        const char* last; // the last line's text; the first line alone when empty
        const char* type; // no rows when empty
        const char* row;
        const char* value;
        std::optional<QRect> place;
    } cases[] = {
        {"<button action=\"[ACTION1]\"", "</button>", "button", "Action", "[ACTION1]", QRect(30, 5, 1, 20)},
        {"<slider action=\"effect_slider 1\"", "</slider>", "slider", "Action", "effect_slider 1",
         QRect(310, 330, 80, 12)},
        {"<button/>", "", "button", "Action", "", std::nullopt},
        {"<visual type=\"vumeter\"", "</visual>", "visual", "Parameters.source", "level",
         QRect(300, 10, 10, 100)},
        {"<led action=\"is_playing\"", "</led>", "led", "Position.Width", "5", std::nullopt},
        {"<video x=\"420\"", "", "video", "Position.X", "420", QRect(420, 40, 320, 180)},
        // Their own parts.
        {"<pos x=\"+30\" y=\"+5\"/>", "", "", "", "", std::nullopt},
        {"<text fontsize=\"12\"", "", "", "", "", std::nullopt},
        {"<fader x=\"0\"", "", "", "", "", std::nullopt},
        {"<off x=\"100\" y=\"600\"/>", "<on x=\"110\"", "", "", "", std::nullopt},
        {"<size width=\"10\" height=\"100\"/>", "", "", "", "", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        selectLines(QLatin1String(c.first), QLatin1String(*c.last ? c.last : c.first));
        EXPECT_EQ(value(QStringLiteral("Type.Type")).toLower(), QLatin1String(c.type));
        if (*c.row)
            EXPECT_EQ(value(QLatin1String(c.row)).toStdString(), c.value);
        if (c.place) {
            ASSERT_TRUE(canvas().Selected);
            const PictureSelection& shown = *canvas().Selection();
            EXPECT_EQ(shown.RealX(), c.place->x());
            EXPECT_EQ(shown.RealY(), c.place->y());
            if (c.place->width() > 1) {
                EXPECT_EQ(std::abs(shown.Width()), c.place->width());
            }
            EXPECT_EQ(std::abs(shown.Height()), c.place->height());
        }
        apply();
        EXPECT_EQ(editor().Text().toStdString(), original.toStdString());
        EXPECT_FALSE(editor().CanUndo());
        if (!*c.type)
            EXPECT_EQ(status(1), Language::Lng(QStringLiteral("ApplyNeedsOneElement")));
    }
}
