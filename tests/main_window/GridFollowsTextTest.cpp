// The grid and the canvas rectangle show the element as the text holds it: after a state placed
// from the canvas menu, the element's own type chosen again, an Apply, an Undo and a Redo, the
// element is read again from the text, and only the rows the user typed since are kept; a
// selection that holds no one whole element shows nothing.
#include "SkinWindowFixture.h"

#include "canvas/PanView.h"
#include "controls/InfoStrip.h"
#include "editor/CodeEditField.h"
#include "grid/AttrGridBox.h"
#include "language/Language.h"
#include "skin/PictureSelection.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include <cstdlib>

namespace {

class GridFollowsTextFixture : public SkinWindowFixture
{
protected:
    GridFollowsTextFixture() : SkinWindowFixture(QStringLiteral("    ")) {}

    void openFixture()
    {
        openSkin("main_window/grid_follows_text.xml");
        original = editor().Text();
    }

    PanView& canvas() { return *window->Skin_Canvas(); }
    QString status(int part) { return window->macBar()->PartText(part); }

    // A rectangle drawn by hand on the picture, and the property timer after it.
    void draw(int x, int y, int width, int height)
    {
        const std::shared_ptr<PictureSelection> drawn = layRectangle(QRect(x, y, width, height));
        window->Skin_Canvas_SelChanged(drawn->X1, drawn->Y1, drawn->X2, drawn->Y2, true);
        settle();
    }

    // The canvas rectangle as X, Y, width and height.
    QList<int> rectangle()
    {
        const PictureSelection& shown = *canvas().Selection();
        return {shown.RealX(), shown.RealY(), std::abs(shown.Width()), std::abs(shown.Height())};
    }

    // The grid shows the element as a fresh read of the selected text gives it: every row.
    void expectGridAsRead(const char* step)
    {
        SCOPED_TRACE(step);
        QList<QPair<QString, QString>> shown;
        for (int i = 0; i < grid().LineCount(); ++i)
            if (const AttrGridBox::LinePtr line = grid().GetLine(i); line && !line->isHeader)
                shown.append({line->FullName(), line->Value});
        const int from = editor().SelStart();
        const int length = editor().SelLength();
        // The same selection made afresh.
        selectRange(from, from);
        selectRange(from, from + length);
        for (const auto& [row, value] : shown)
            EXPECT_EQ(value.toStdString(), this->value(row).toStdString()) << row.toStdString();
    }

    // With no one whole element selected: no rows, none after a rectangle drawn, and Apply
    // refused with the text left as it was.
    void expectNoElementToApply()
    {
        EXPECT_EQ(grid().LineCount(), 0) << value(QStringLiteral("Type.Type")).toStdString();
        draw(300, 300, 50, 20);
        EXPECT_EQ(grid().LineCount(), 0);
        apply();
        EXPECT_EQ(status(1), Language::Lng(QStringLiteral("ApplyNeedsOneElement")));
        EXPECT_EQ(editor().Text().toStdString(), original.toStdString());
    }

    QString original;
};

} // namespace

// A state placed from the canvas menu (Replace "over") on a rectangle drawn for it: the grid
// shows the element's own place in its position rows and the state's in its own, the rectangle
// goes back to the element's place, and Apply writes the next change.
TEST_F(GridFollowsTextFixture, AStatePlacedFromTheCanvasMenuIsReadBackAndApplyGoesOn)
{
    openFixture();
    const int at = select(QStringLiteral("<button action=\"play_pause\""));
    ASSERT_EQ(value(QStringLiteral("Position.X")), QStringLiteral("20"));
    ASSERT_EQ(value(QStringLiteral("Definitions.Over")), QStringLiteral("True"));
    draw(286, 146, 40, 30);
    // The drawn rectangle reaches the element's rows meanwhile.
    ASSERT_EQ(value(QStringLiteral("Position.X")), QStringLiteral("286"));

    QAction replace(Language::Lng(QStringLiteral("Replace")) + QStringLiteral(" \"over\""));
    window->Skin_Canvas_ContextualMenuAction(&replace);
    settle();
    const QString placed =
        replaced(original, at, QStringLiteral("<over/>"), QStringLiteral("<over x=\"286\" y=\"146\"/>"));
    ASSERT_EQ(editor().Text().toStdString(), placed.toStdString());

    EXPECT_EQ(value(QStringLiteral("Position.X")), QStringLiteral("20"));
    EXPECT_EQ(value(QStringLiteral("Position.Y")), QStringLiteral("+15"));
    EXPECT_EQ(value(QStringLiteral("Position.Width")), QStringLiteral("97"));
    EXPECT_EQ(value(QStringLiteral("Definitions.Over X")), QStringLiteral("286"));
    EXPECT_EQ(value(QStringLiteral("Definitions.Over Y")), QStringLiteral("146"));
    EXPECT_EQ(rectangle(), (QList<int>{20, 15, 97, 50}));
    EXPECT_EQ(status(3), canvas().Selection()->SelectionText());
    expectGridAsRead("after the replace");

    type(QStringLiteral("Action"), QStringLiteral("play"));
    apply();
    EXPECT_NE(status(1), Language::Lng(QStringLiteral("ApplyNeedsOneElement")));
    EXPECT_EQ(
        editor().Text().toStdString(),
        replaced(placed, at, QStringLiteral("\"play_pause\""), QStringLiteral("\"play\"")).toStdString());
}

// An element whose text holds a bare "&&" (as "Pitch && tempo") offers its states on the canvas
// menu as any other does, and the state chosen takes the rectangle.
TEST_F(GridFollowsTextFixture, TheCanvasMenuOffersTheStatesOfAnElementWithBareAmpersands)
{
    openSkin("main_window/slider_states.xml");
    original = editor().Text();
    const int at = select(QStringLiteral("<slider"));
    ASSERT_EQ(value(QStringLiteral("Type.Type")), QStringLiteral("Slider"));
    draw(300, 400, 40, 30);
    QMenu menu;
    window->Skin_Canvas_ConstructContextualMenu(&menu, 10, 10);
    QStringList captions;
    for (const QAction* item : menu.actions())
        captions << item->text();
    const QString off = Language::Lng(QStringLiteral("Replace")) + QStringLiteral(" \"off\"");
    ASSERT_TRUE(captions.contains(off)) << captions.join(QStringLiteral(" | ")).toStdString();

    QAction replace(off);
    window->Skin_Canvas_ContextualMenuAction(&replace);
    settle();
    EXPECT_EQ(editor().Text().toStdString(),
              replaced(original, at, QStringLiteral("<off x=\"40\" y=\"500\"/>"),
                       QStringLiteral("<off x=\"300\" y=\"400\"/>"))
                  .toStdString());
}

// The element's own type chosen again from the Type list shows what the text holds ("+640-150",
// not the number it gives), and keeps a row the user typed before.
TEST_F(GridFollowsTextFixture, TheOwnTypeChosenAgainShowsWhatTheTextHolds)
{
    openFixture();
    select(QStringLiteral("<textzone action=\"get_title\""));
    ASSERT_EQ(value(QStringLiteral("Position.X")), QStringLiteral("+640-150"));
    type(QStringLiteral("Parameters.Deck"), QStringLiteral("2"));
    type(QStringLiteral("Type.Type"), QStringLiteral("Textzone"));
    EXPECT_EQ(value(QStringLiteral("Type.Type")).toLower(), QStringLiteral("textzone"));
    EXPECT_EQ(value(QStringLiteral("Position.X")), QStringLiteral("+640-150"));
    EXPECT_EQ(value(QStringLiteral("Position.Y")), QStringLiteral("+80"));
    EXPECT_EQ(value(QStringLiteral("Position.Width")), QStringLiteral("300"));
    EXPECT_EQ(value(QStringLiteral("Parameters.Deck")), QStringLiteral("2"));
    EXPECT_EQ(value(QStringLiteral("text.size")), QStringLiteral("21"));
    // Applied, only the typed row changes the text.
    apply();
    EXPECT_EQ(editor().Text().toStdString(), replaced(original, 0, QStringLiteral("get_title\" deck=\"1\""),
                                                      QStringLiteral("get_title\" deck=\"2\""))
                                                 .toStdString());
}

// A logo's own type chosen again shows its size as the text holds it: the width its ratio rule
// would give the rectangle is no value of the element's.
TEST_F(GridFollowsTextFixture, ALogosOwnTypeChosenAgainKeepsTheWidthTheTextHolds)
{
    openSkin("main_window/slider_states.xml");
    select(QStringLiteral("<logo>"));
    ASSERT_EQ(value(QStringLiteral("Position.Width")), QStringLiteral("90"));
    type(QStringLiteral("Type.Type"), QStringLiteral("Logo"));
    EXPECT_EQ(value(QStringLiteral("Position.Width")), QStringLiteral("90"));
    EXPECT_EQ(value(QStringLiteral("Position.Height")), QStringLiteral("40"));
    EXPECT_EQ(rectangle(), (QList<int>{400, 100, 90, 40}));
    expectGridAsRead("after the own type");
}

// An element named as a place ("size") that holds a size and a pos of its own is shown at them,
// not at its own start tag's numbers.
TEST_F(GridFollowsTextFixture, AnElementNamedSizeIsShownAtItsOwnPlace)
{
    openSkin("main_window/slider_states.xml");
    select(QStringLiteral("<size width=\"33\""));
    EXPECT_EQ(rectangle(), (QList<int>{178, 448, 320, 10}));
}

// A selection that holds no one whole element (an element's child lines, reached line by line as
// Shift+Down does; a group's start tag with a child but no end) shows nothing: no row in the
// grid, and a rectangle drawn next fills no row.
TEST_F(GridFollowsTextFixture, ASelectionOfNoOneWholeElementShowsNothing)
{
    openFixture();
    const struct
    {
        const char* first;
        int lines;
    } cases[] = {
        // A part of an element alone, whole as it is, is no element of its own.
        {"<pos x=\"20\" y=\"+15\"/>", 1}, {"<off x=\"0\" y=\"950\"/>", 1}, {"<pos x=\"20\" y=\"+15\"/>", 2},
        {"<pos x=\"20\" y=\"+15\"/>", 4}, {"<group name=\"deck\"", 2},     {"<off x=\"0\" y=\"950\"/>", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        select(QStringLiteral("<button action=\"sync\""));
        ASSERT_GT(grid().LineCount(), 0);
        ASSERT_TRUE(canvas().Selected);
        // Line by line: the first line alone, then one more each time.
        const QString text = editor().Text();
        const int at = static_cast<int>(text.indexOf(QLatin1String(c.first)));
        ASSERT_GE(at, 0);
        const int from = static_cast<int>(text.lastIndexOf(QLatin1Char('\n'), at)) + 1;
        int to = from;
        for (int line = 0; line < c.lines; ++line) {
            to = static_cast<int>(text.indexOf(QLatin1Char('\n'), to)) + 1;
            selectRange(from, to);
        }
        expectNoElementToApply();
    }
    // An element's button on the ribbon gives a new element's grid again, once no rectangle is
    // shown (a click on the canvas without dragging drops it).
    editor().setSelStart(0);
    editor().setSelLength(0);
    canvas().Selected = false;
    window->Ribbon_Action(QStringLiteral("Skin Elements"), QStringLiteral("Button"));
    EXPECT_EQ(value(QStringLiteral("Type.Type")).toLower(), QStringLiteral("button"));
    EXPECT_EQ(value(QStringLiteral("Position.X")), QString::number(canvas().Selection()->RealX()));
}

// A panel's own place and state, and a part of a commented-out button, selected alone as a whole
// line are no element of their own either: no row, and Apply writes nothing into them. The
// button the panel holds is an element.
TEST_F(GridFollowsTextFixture, APanelsOwnPartOrACommentedOutPartAloneShowsNothing)
{
    openSkin("main_window/element_parts.xml");
    original = editor().Text();
    const char* const parts[] = {"<size width=\"400\"", "<pos x=\"100\"", "<down x=\"0\"",
                                 "<size width=\"59\"", "<pos x=\"277\""};
    for (const char* part : parts) {
        SCOPED_TRACE(part);
        select(QStringLiteral("<button action=\"play\""));
        ASSERT_EQ(value(QStringLiteral("Type.Type")).toLower(), QStringLiteral("button"));
        const QString text = editor().Text();
        const int at = static_cast<int>(text.indexOf(QLatin1String(part)));
        ASSERT_GE(at, 0);
        const int from = static_cast<int>(text.lastIndexOf(QLatin1Char('\n'), at)) + 1;
        selectRange(from, static_cast<int>(text.indexOf(QLatin1Char('\n'), at)) + 1);
        expectNoElementToApply();
    }
}

// A text-zone's text size is read into its Size row; a size typed there is written in place.
TEST_F(GridFollowsTextFixture, ATextzonesFontSizeIsShownAndWrittenInPlace)
{
    openFixture();
    const int at = select(QStringLiteral("<textzone action=\"get_title\""));
    EXPECT_EQ(value(QStringLiteral("text.size")), QStringLiteral("21"));
    type(QStringLiteral("text.size"), QStringLiteral("24"));
    apply();
    EXPECT_EQ(editor().Text().toStdString(),
              replaced(original, at, QStringLiteral("fontsize=\"21\""), QStringLiteral("fontsize=\"24\""))
                  .toStdString());
    EXPECT_EQ(value(QStringLiteral("text.size")), QStringLiteral("24"));
}

// Undo of an Apply gives back the text, and the grid, the rectangle and the status strip follow
// it; Redo brings the applied place back to all three.
TEST_F(GridFollowsTextFixture, UndoAndRedoOfAnApplyAreFollowedByTheGridAndTheCanvas)
{
    openFixture();
    const int at = select(QStringLiteral("<button action=\"sync\""));
    ASSERT_EQ(rectangle(), (QList<int>{280, 720, 60, 20}));
    draw(285, 720, 60, 20);
    ASSERT_EQ(value(QStringLiteral("Position.X")), QStringLiteral("285"));
    apply();
    const QString applied = replaced(original, at, QStringLiteral("x=\"280\""), QStringLiteral("x=\"285\""));
    ASSERT_EQ(editor().Text().toStdString(), applied.toStdString());

    const struct
    {
        const char* step;
        bool undo;
        const QString* text;
        int x;
    } steps[] = {
        {"undo", true, &original, 280}, {"redo", false, &applied, 285}, {"undo again", true, &original, 280}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        if (s.undo)
            window->_EditUndo_Action();
        else
            window->_EditRedo_Action();
        settle();
        ASSERT_EQ(editor().Text().toStdString(), s.text->toStdString());
        EXPECT_EQ(editor().SelText().trimmed().left(21), QStringLiteral("<button action=\"sync\""));
        EXPECT_EQ(value(QStringLiteral("Position.X")), QString::number(s.x));
        EXPECT_EQ(value(QStringLiteral("Action")), QStringLiteral("sync"));
        EXPECT_TRUE(canvas().Selected);
        EXPECT_EQ(rectangle(), (QList<int>{s.x, 720, 60, 20}));
        EXPECT_EQ(status(3), canvas().Selection()->SelectionText());
        expectGridAsRead(s.step);
    }
}

// An element selected, then a click at the end of a line of a button's start tag that spans two
// lines, a rectangle drawn and Apply: the grid's rows stand as the template of a new element,
// which goes after that button, among the panel's children at their indentation, and the grid
// then shows the element written as the text holds it.
TEST_F(GridFollowsTextFixture, ANewElementFromACaretInsideAButtonGoesAfterTheButton)
{
    openSkin("main_window/new_element_places.xml");
    original = editor().Text();
    for (const char* line : {"rightclick=\"cue_stop & goto_start\"", "tooltip=\"Play & pause\">"}) {
        SCOPED_TRACE(line);
        editor().setText(original);
        select(QStringLiteral("<button action=\"standalone_mode\""));
        ASSERT_EQ(value(QStringLiteral("Type.Type")).toLower(), QStringLiteral("button"));
        // A click at the end of the line: a caret only.
        const int caret = static_cast<int>(original.indexOf(QLatin1String(line)) + qstrlen(line));
        selectRange(caret, caret);
        draw(328, 496, 121, 65);
        apply();

        const QString text = editor().Text();
        const QString end = QStringLiteral("            </button>\n");
        const int after = static_cast<int>(original.indexOf(end) + end.size());
        ASSERT_TRUE(text.startsWith(original.left(after))) << text.toStdString();
        ASSERT_TRUE(text.endsWith(original.mid(after))) << text.toStdString();
        const QString inserted = text.mid(after, text.size() - original.size());
        EXPECT_TRUE(inserted.startsWith(QStringLiteral("            <button action=\"standalone_mode\"")))
            << inserted.toStdString();
        EXPECT_TRUE(inserted.endsWith(QStringLiteral("\n            </button>\n"))) << inserted.toStdString();
        EXPECT_EQ(editor().SelStart(), after + 12);
        EXPECT_EQ(editor().SelText(), inserted.mid(12).chopped(1));
        // The grid shows the new element, as a fresh read of it gives.
        EXPECT_EQ(value(QStringLiteral("Type.Type")).toLower(), QStringLiteral("button"));
        EXPECT_EQ(value(QStringLiteral("Position.X")), QStringLiteral("328"));
        EXPECT_EQ(value(QStringLiteral("Position.Width")), QStringLiteral("121"));
        expectGridAsRead("after the Apply");
    }
}

// The Button tool with the caret on a line of its own before the panel's end tag: the new element
// takes the indentation of its siblings. On a line of blanks that the caret ends, as Return
// leaves a new line, the element takes that line; an empty line stays the author's.
TEST_F(GridFollowsTextFixture, ANewElementBeforeAnEndTagTakesItsSiblingsIndentation)
{
    openSkin("main_window/new_element_places.xml");
    original = editor().Text();
    const QString endTag = QStringLiteral("    </panel>\n");
    const int at = static_cast<int>(original.indexOf(endTag));
    const struct
    {
        const char* what;
        const char* line; // put before the panel's end tag, "|" marks the caret
        const char* kept; // what stays of that line after the element
        int skip;         // characters of the end tag's line before the caret
    } cases[] = {
        {"a line of blanks made by Return", "            |\n", "", 0},
        {"a line of fewer blanks", "  |\n", "", 0},
        {"an empty line", "|\n", "\n", 0},
        {"the end tag's own line", "|", "", 0},
        {"the end tag's line after its blanks", "|", "", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString line = QString::fromUtf8(c.line);
        const int caret = at + static_cast<int>(line.indexOf(QLatin1Char('|'))) + c.skip;
        line.remove(QLatin1Char('|'));
        QString start = original;
        start.insert(at, line);
        editor().setText(start);
        selectRange(caret, caret);
        window->Ribbon_Action(QStringLiteral("Skin Elements"), QStringLiteral("Button"));
        ASSERT_EQ(value(QStringLiteral("Type.Type")).toLower(), QStringLiteral("button"));
        type(QStringLiteral("Action"), QStringLiteral("play"));
        draw(400, 500, 120, 60);
        apply();

        const QString element = editor().SelText();
        ASSERT_TRUE(element.startsWith(QStringLiteral("<button action=\"play\""))) << element.toStdString();
        // Its lines after the first stand where its siblings' do.
        EXPECT_TRUE(element.endsWith(QStringLiteral("\n            </button>"))) << element.toStdString();
        const QString expected = original.left(at) + QStringLiteral("            ") + element +
                                 QStringLiteral("\n") + QString::fromUtf8(c.kept) + original.mid(at);
        EXPECT_EQ(editor().Text().toStdString(), expected.toStdString());
        EXPECT_EQ(editor().SelStart(), at + 12);
    }
}

namespace {

// A click on a line number, with Shift or without, as the user gives it.
void clickNumber(CodeEditField& editor, int line, Qt::KeyboardModifiers mods)
{
    int x = 0;
    int y = 0;
    editor.XYAtCharPos(editor.CharPosAtLineNum(line), x, y);
    const QPoint at((editor.LineNumOffset() - editor.FoldingOffset()) / 2, y - editor.TextHeight() / 2);
    QTest::mouseClick(&editor, Qt::LeftButton, mods, at);
}

} // namespace

// A click on an element's first line number and a Shift+click on the number of its end tag's
// line select its lines whole, the clicked ones included, either way round: the grid shows the
// element and the canvas its rectangle.
TEST_F(GridFollowsTextFixture, AnElementsLinesSelectedOnTheLineNumbersShowItInTheGrid)
{
    openFixture();
    window->show();
    for (const auto& [first, last] :
         {std::pair{4, 9}, std::pair{9, 4}, std::pair{16, 20}, std::pair{20, 16}}) {
        SCOPED_TRACE(std::to_string(first) + " to " + std::to_string(last));
        editor().changeSelection(0, 0, false);
        settle();
        clickNumber(editor(), first, Qt::NoModifier);
        clickNumber(editor(), last, Qt::ShiftModifier);
        settle();
        const int from = editor().CharPosAtLineNum(std::min(first, last));
        const int to = editor().CharPosAtLineNum(std::max(first, last) + 1);
        EXPECT_EQ(editor().SelStart(), from);
        EXPECT_EQ(editor().SelStart() + editor().SelLength(), to);
        EXPECT_EQ(value(QStringLiteral("Type.Type")).toLower(), QStringLiteral("button"));
        EXPECT_TRUE(canvas().Selected);
    }
}
