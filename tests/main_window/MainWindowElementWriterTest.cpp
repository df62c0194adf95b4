/*
 * Checks how the rows of the attribute grid become element XML and how that XML gets into the skin
 * text. Some tests fill rows and compare the built string; others select an element in the editor,
 * load it into the grid, change rows and call Write_XML2, which edits the selection in place or
 * lays a new element. The order matters there: LoadAttrGrid sets up the rows of a type before
 * LoadElementXML fills them, and the editor selection decides what is replaced. The last two tests
 * go through the real window, including keyboard input, saving, undo and the error check.
 */
#include "SkinWindowFixture.h"

#include "canvas/PanView.h"
#include "controls/InfoStrip.h"
#include "document/SkinDocument.h"
#include "editor/CodeEditField.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridView.h"
#include "platform/XmlNode.h"
#include "skin/Indent.h"
#include "skin/PPTListModule.h"
#include "skin/XMLErrors.h"

#include <QLineEdit>

namespace {

// Adds fresh documents and a selection helper to the shared window fixture.
class ElementWriterFixture : public SkinWindowFixture
{
protected:
    // The base set-up has to run first, because the documents are made with what it prepares.
    void SetUp() override
    {
        SkinWindowFixture::SetUp();
        makeNewDocuments();
    }

    // The editor holding text with [from, to) of the first occurrence of part selected.
    void selectIn(const QString& text, const QString& part)
    {
        CodeEditField& editor = *window->Skin_EditField();
        editor.setText(text);
        // When part does not occur, indexOf gives -1 and the editor is left with the cursor at 0
        // and nothing selected, instead of a negative start.
        const int start = static_cast<int>(text.indexOf(part));
        editor.setSelStart(start < 0 ? 0 : start);
        editor.setSelLength(start < 0 ? 0 : static_cast<int>(part.size()));
    }
};

} // namespace

// Versions from 600 up use "deck" and 580 uses "chan". The comparison is numeric: as text, "1000"
// would sort before "600" and get the wrong name. An empty version counts as new, but "x1", which
// has no leading number, counts as old.
TEST_F(ElementWriterFixture, TheDeckAttributeFollowsTheLeadingNumberOfTheVersion)
{
    build();
    const struct
    {
        const char* version;
        const char* name;
    } cases[] = {{"580", "chan"},  {"600", "deck"},  {"700", "deck"}, {"", "deck"},
                 {"2020", "deck"}, {"1000", "deck"}, {"5", "chan"},   {"x1", "chan"}};
    for (const auto& c : cases) {
        document().SkinVersion = QLatin1String(c.version);
        EXPECT_EQ(window->DeckAttributeName(), QLatin1String(c.name)) << c.version;
    }

    // The deck row follows too: a 2020 skin keeps "Deck", a 580 skin renames it "Chan".
    document().SkinVersion = QStringLiteral("2020");
    window->LoadAttrGrid(QStringLiteral("slider"));
    EXPECT_TRUE(grid().GetLine(QStringLiteral("Parameters.Deck")) != nullptr);
    document().SkinVersion = QStringLiteral("580");
    // The grid already shows a slider from the 2020 pass. Going through another type makes the
    // second slider load start from its template, with the new version in force.
    window->LoadAttrGrid(QStringLiteral("button"));
    window->LoadAttrGrid(QStringLiteral("slider"));
    EXPECT_TRUE(grid().GetLine(QStringLiteral("Parameters.Chan")) != nullptr);
    set(QStringLiteral("Type.Type"), QStringLiteral("Slider"));
    set(QStringLiteral("Chan"), QStringLiteral("2"));
    set(QStringLiteral("Parameters.Orientation"), QString());
    // The renamed row must also reach the output under its new name, not just change its caption
    // in the grid.
    EXPECT_TRUE(built().contains(QStringLiteral(" chan=\"2\"")));
}

// Compares the complete string for each type, so the order of attributes and children is fixed
// along with their values. Size and pos are written even when their rows are empty.
TEST_F(ElementWriterFixture, EachTypeStepWritesItsAttributesAndChildrenInOrder)
{
    build();
    struct Case
    {
        const char* type;
        // Row name and text, applied in this order on a grid that was emptied for the case.
        QList<QPair<QString, QString>> rows;
        const char* expected;
    };
    // Rules worth knowing here: Deck 1 with action play gives "deck 1 play", but an action that
    // already begins with "Deck 2" is kept and the Deck row is ignored. A multibutton puts the
    // deck in its own attribute of the choice. Ticking a Definitions row adds a child even with no
    // place filled in. A bold row of "true" becomes weight="bold", and "YES" for scroll is written
    // in lower case. A video source of "2" turns into source="channel" chan="2". The slider's nbx
    // appears in both the fader's pos and its down.
    const QList<Case> cases = {
        {"Button",
         {{"x", "1"},
          {"y", "2"},
          {"width", "40"},
          {"height", "20"},
          {"action", "play"},
          {"Deck", "1"},
          {"Tooltip", "Play & pause"},
          {"Definitions.Over", "True"},
          {"Definitions.Mouserect", "True"}},
         "<button action=\"deck 1 play\"><tooltip>Play &amp; pause</tooltip><size width=\"40\" "
         "height=\"20\"/>"
         "<pos x=\"1\" y=\"2\"/><over x=\"\" y=\"\"/><mouserect x=\"\" y=\"\" width=\"\" "
         "height=\"\"/></button>"},
        {"Button",
         {{"Type.Type", ""},
          {"action", "Deck 2 play"},
          {"Deck", "1"},
          {"Definitions.Text", "True"},
          {"Button Text.bold", "true"},
          {"Button Text.scroll", "YES"},
          {"Button Text.width", "30"}},
         "<Button action=\"Deck 2 play\"><size width=\"\" height=\"\"/><pos x=\"\" y=\"\"/>"
         "<text width=\"30\" font=\"\" size=\"\" color=\"\" weight=\"bold\" format=\"\" "
         "scroll=\"yes\"/></Button>"},
        {"Multibutton",
         {{"id", "m"},
          {"name", "a"},
          {"Deck", "1"},
          {"Definitions.Text", "True"},
          {"multibutton Text.width", "9"}},
         "<multibutton id=\"m\"><choice name=\"a\" action=\"\" deck=\"1\"/><size width=\"\" height=\"\"/>"
         "<pos x=\"\" y=\"\"/><text width=\"9\" font=\"\" size=\"\" color=\"\" format=\"\"/></multibutton>"},
        {"Slider",
         {{"action", "pitch"},
          {"Parameters.Orientation", "round"},
          {"Slider Fader.nbx", "8"},
          {"Slider Circle.sensibility", "3"},
          {"Slider Fader.Mask", "True"},
          {"Slider Fader.Down", "True"}},
         "<slider action=\"pitch\" orientation=\"round\"><size width=\"\" height=\"\"/><pos x=\"\" y=\"\"/>"
         "<fader sensibility=\"3\"><size width=\"\" height=\"\"/><pos x=\"\" y=\"\" nb=\"\" nbx=\"8\"/><down "
         "x=\"\" y=\"\" nb=\"\" "
         "nbx=\"8\"/><mask x=\"\" y=\"\"/></fader></slider>"},
        // A circular fader's place in the picture is its own rows', not the slider's place.
        {"Slider",
         {{"Parameters.Orientation", "circle"}, {"x", "5"}, {"Slider Fader.x", "20"}, {"relative", "yes"}},
         "<slider action=\"\" orientation=\"circle\" relative=\"yes\"><size width=\"\" height=\"\"/>"
         "<pos x=\"5\" y=\"\"/><fader x=\"20\" y=\"\" anglemin=\"\" anglemax=\"\"/></slider>"},
        {"Video",
         {{"source", "2"}},
         "<video source=\"channel\" chan=\"2\"><size width=\"\" height=\"\"/><pos x=\"\" y=\"\"/></video>"},
        {"Visual",
         {{"Parameters.type", "custom"},
          {"source", "level"},
          {"Definitions.Down", "True"},
          {"Parameters.Nb", "10"}},
         "<visual source=\"level\" type=\"custom\"><size width=\"\" height=\"\"/><pos x=\"\" y=\"\"/>"
         "<down x=\"\" y=\"\" nb=\"10\" nbx=\"\"/></visual>"},
        {"Pannel",
         {{"id", ""}},
         "<pannel id=\"\"><size width=\"\" height=\"\"/><pos x=\"\" y=\"\"/></pannel>"},
        {"Scratch", {}, "<scratch deck=\"\"><size width=\"\" height=\"\"/><pos x=\"\" y=\"\"/></scratch>"},
        {"Dropzone", {}, "<dropzone deck=\"\"><size width=\"\" height=\"\"/><pos x=\"\" y=\"\"/></dropzone>"},
    };
    for (const Case& c : cases) {
        // Emptying the grid for each case keeps rows from the previous type out of the result,
        // which matters most where the same type comes twice in a row.
        emptyGrid(QLatin1String(c.type));
        for (const auto& [name, text] : c.rows)
            set(name, text);
        EXPECT_EQ(built(), QLatin1String(c.expected)) << c.type;
    }
}

// These types write a set of children that does not depend on ticked state rows. The untouched
// Rhythm grid still gives two grids and two cues with their inner tags, while Browser adds
// customicons or custombuttons only on request.
TEST_F(ElementWriterFixture, TextZonesRhythmsAndBrowsersGetTheirFixedChildren)
{
    build();
    emptyGrid(QStringLiteral("Textzone"));
    // The count is raised before any row is set, because the rows of text2 and text3 have to be
    // there to take a value.
    window->matchTextFieldCount(3);
    set(QStringLiteral("text2.bold"), QStringLiteral("True"));
    set(QStringLiteral("text3.scroll"), QStringLiteral("no"));
    // The first field is plain "text" and numbering starts at text2. Bold affects just its own
    // field, and a scroll of "no" writes no attribute at all.
    const QString zone = built();
    EXPECT_TRUE(
        zone.contains(QStringLiteral("<text font=\"\" size=\"\" color=\"\" format=\"\"/>"
                                     "<text2 font=\"\" size=\"\" color=\"\" weight=\"bold\" format=\"\"/>"
                                     "<text3 font=\"\" size=\"\" color=\"\" format=\"\"/>")))
        << zone.toStdString();

    emptyGrid(QStringLiteral("Rhythm"));
    EXPECT_EQ(built(), QStringLiteral(
                           "<rhythm><size width=\"\" height=\"\"/><pos x=\"\" y=\"\"/>"
                           "<grid1><size width=\"\" height=\"\"/><pos x=\"\" y=\"\"/><active1 x=\"\" y=\"\"/>"
                           "<active2 x=\"\" y=\"\"/></grid1>"
                           "<grid2><size width=\"\" height=\"\"/><pos x=\"\" y=\"\"/><active1 x=\"\" y=\"\"/>"
                           "<active2 x=\"\" y=\"\"/></grid2>"
                           "<cue1><size width=\"\" height=\"\"/><pos x=\"\" y=\"\"/><down x=\"\" y=\"\"/>"
                           "<text/></cue1>"
                           "<cue2><size width=\"\" height=\"\"/><pos x=\"\" y=\"\"/><down x=\"\" y=\"\"/>"
                           "<text/></cue2></rhythm>"));

    emptyGrid(QStringLiteral("Browser"));
    set(QStringLiteral("options.bold"), QStringLiteral("true"));
    set(QStringLiteral("CustomIcons"), QStringLiteral("True"));
    set(QStringLiteral("CustomButtons"), QStringLiteral("False"));
    // In options the weight stands before the color, unlike in a button's text, where it follows
    // it. CustomButtons set to False leaves no child behind.
    EXPECT_EQ(
        built(),
        QStringLiteral("<browser><size width=\"\" height=\"\"/><pos x=\"\" y=\"\"/>"
                       "<text font=\"\" size=\"\" color=\"\"/>"
                       "<options font=\"\" size=\"\" weight=\"bold\" color=\"\"/>"
                       "<widgets font=\"\" size=\"\" color=\"\"/><customicons x=\"\" y=\"\"/></browser>"));
}

// The grid knows nothing of foo, extra or the custom child, so writing the element from the grid
// alone would lose them. Apply has to change what the rows say and carry over the rest.
TEST_F(ElementWriterFixture, ApplyMergesWithTheSelectedElementAndKeepsWhatTheGridDoesNotShow)
{
    build();
    const QString old = QStringLiteral(
        "<button action=\"play\" foo=\"1\" rightclick=\"stop\">\n<size width=\"4\" height=\"5\"/>\n"
        "<pos x=\"1\" y=\"2\"/>\n<over X=\"10\" y=\"20\" extra=\"a=b|c\"/>\n<down x=\"5\" y=\"6\"/>\n"
        "<custom a=\"1\"/>\n</button>");
    // The element is wrapped in a skin so that the edit is made to a selection inside a larger
    // text.
    selectIn(QStringLiteral("<skin>\n") + old + QStringLiteral("\n</skin>"), old);
    window->LoadAttrGrid(QStringLiteral("button"));
    window->LoadElementXML(old);
    // The user unticks Down and empties the right click.
    set(QStringLiteral("Definitions.Down"), QStringLiteral("False"));
    set(QStringLiteral("rightclick"), QString());
    set(QStringLiteral("width"), QStringLiteral("8"));
    // Three kinds of change are merged at once: unticking Down removes that child, an empty
    // rightclick removes the attribute, and a new width alters one value while height stays 5.
    window->Write_XML2();
    EXPECT_FALSE(window->WritingXML);
    // The element is edited in place: the author's layout and letter case stay.
    EXPECT_EQ(window->Skin_EditField()->SelText(),
              QStringLiteral("<button action=\"play\" foo=\"1\">\n<size width=\"8\" height=\"5\"/>\n"
                             "<pos x=\"1\" y=\"2\"/>\n<over X=\"10\" y=\"20\" extra=\"a=b|c\"/>\n"
                             "<custom a=\"1\"/>\n</button>"));

    // An enabled relative position gives a state the old element lacks its default place.
    document().Init();
    // The entries are addressed by index, so this check guards the writes below: if the table's
    // order changed, they would enable some other state.
    ASSERT_EQ(document().RelativePos[2].Name, QStringLiteral("Over"));
    document().RelativePos[2].Enabled = true;
    document().RelativePos[2].X = QStringLiteral("+5");
    document().RelativePos[2].Y = QStringLiteral("-3");
    // The state's own place rows are emptied: a place typed there would be written instead.
    set(QStringLiteral("Over X"), QString());
    set(QStringLiteral("Over Y"), QString());
    // With nothing selected there is no old element to take the state's place from. A new element
    // is written, and the enabled default +5, -3 fills its over tag in lower case, not with the X
    // of the old one.
    window->Skin_EditField()->setSelLength(0);
    window->Write_XML2();
    EXPECT_TRUE(window->Skin_EditField()->SelText().contains(QStringLiteral("<over x=\"+5\" y=\"-3\"/>")));
}

// The grid has one action row for three choices. After loading, that row stands for the last
// choice, so the edit must land on "c" and leave "a" and "b" in the text.
TEST_F(ElementWriterFixture, AMultiButtonKeepsAllItsChoices)
{
    build();
    const QString old =
        QStringLiteral("<multibutton id=\"fx\">\n<choice name=\"a\" action=\"effect a\"/>\n"
                       "<choice name=\"b\" action=\"effect b\"/>\n<choice name=\"c\" action=\"effect c\"/>\n"
                       "<size width=\"4\" height=\"5\"/>\n<pos x=\"1\" y=\"2\"/>\n</multibutton>");
    selectIn(old, old);
    window->LoadAttrGrid(QStringLiteral("multibutton"));
    window->LoadElementXML(old);
    set(QStringLiteral("action"), QStringLiteral("effect C"));
    window->Write_XML2();
    QString expected = old;
    // QString::replace is case-sensitive by default, so this touches only the third choice's
    // action.
    expected.replace(QStringLiteral("effect c"), QStringLiteral("effect C"));
    EXPECT_EQ(window->Skin_EditField()->Text(), expected);
}

// A selection that is no one whole element is no element to write into, nor a place for a new
// one: Apply says so and the text keeps every byte.
TEST_F(ElementWriterFixture, ASelectionThatIsNoOneWholeElementIsNeitherEditedNorPrecededByANewOne)
{
    // Two selections are refused: two sibling elements, and an opening tag that is not closed.
    build();
    const struct
    {
        const char* selected;
    } cases[] = {{"<button action=\"a\"/><button action=\"b\"/>"}, {"<button action=\"a\">"}};
    for (const auto& c : cases) {
        const QString selected = QLatin1String(c.selected);
        selectIn(selected, selected);
        emptyGrid(QStringLiteral("button"));
        set(QStringLiteral("action"), QStringLiteral("new"));
        // The bar is blanked before each attempt, so the message read afterwards must come from
        // this Write_XML2 call and not from the case before.
        window->macBar()->SetText(QString(), 1, 0);
        window->Write_XML2();
        EXPECT_EQ(window->macBar()->PartText(1), Language::Lng(QStringLiteral("ApplyNeedsOneElement")));
        EXPECT_EQ(window->Skin_EditField()->Text(), selected) << c.selected;
        // The busy flag must be dropped on the refusal path too, not just after a successful
        // write.
        EXPECT_FALSE(window->WritingXML);
    }
}

// WriteElementXML lays out some children over several lines. In widgets each attribute after the
// first gets its own line. In colors the break comes before each new channel, so chan1 and
// chan1_left share a line and chan2 starts the next.
TEST_F(ElementWriterFixture, BrowserAndRhythmZoneLayouts)
{
    build();
    XmlNode browser(XmlNode::Kind::Element, QStringLiteral("browser"));
    XmlNode* widgets = browser.appendElement(QStringLiteral("widgets"));
    // The values hold spaces on purpose: breaking lines at every space would cut "Sans Serif" in
    // two.
    widgets->setAttribute(QStringLiteral("font"), QStringLiteral("Sans Serif"));
    widgets->setAttribute(QStringLiteral("facecolor"), QStringLiteral("light grey"));
    // A bare ampersand stays bare in the editor text; escaping takes place when the skin is saved.
    widgets->setAttribute(QStringLiteral("lightcolor"), QStringLiteral("R&B"));
    window->Skin_EditField()->setText(QString());
    window->WriteElementXML(browser);
    EXPECT_EQ(window->Skin_EditField()->Text(),
              QStringLiteral("<browser>\n  <widgets font=\"Sans Serif\"\n  facecolor=\"light grey\"\n  "
                             "lightcolor=\"R&B\"/>\n</browser>"));

    XmlNode zone(XmlNode::Kind::Element, QStringLiteral("rhythmzone"));
    zone.setAttribute(QStringLiteral("chan"), QStringLiteral("1"));
    XmlNode* colors = zone.appendElement(QStringLiteral("colors"));
    colors->setAttribute(QStringLiteral("chan1"), QStringLiteral("red"));
    colors->setAttribute(QStringLiteral("chan1_left"), QStringLiteral("a & b"));
    colors->setAttribute(QStringLiteral("chan2"), QStringLiteral("blue"));
    window->Skin_EditField()->setText(QString());
    window->WriteElementXML(zone);
    EXPECT_EQ(window->Skin_EditField()->Text(),
              QStringLiteral("<rhythmzone chan=\"1\">\n  <colors\n  chan1=\"red\" chan1_left=\"a & b\"\n  "
                             "chan2=\"blue\"/>\n</rhythmzone>"));
}

// Covers both limits of the field count: 12 is held at 10 and 0 is raised to 1. The grid keeps the
// present count as text in SyntaxComment.
TEST_F(ElementWriterFixture, TextFieldsGrowToTenAndTheEleventhIsRefusedOnce)
{
    build();
    // Set before the limit is hit, so that the message box gets an answer without a user.
    host.setDefaultMessageAnswer(MessageAnswer::Action);
    emptyGrid(QStringLiteral("Textzone"));
    set(QStringLiteral("Text.font"), QStringLiteral("Arial"));
    window->matchTextFieldCount(12);
    EXPECT_EQ(grid().SyntaxComment, QStringLiteral("10"));
    // Twelve is two beyond the limit, yet the message appears a single time, not once for each
    // refused field.
    EXPECT_EQ(shown(QStringLiteral("Cannot add more than 10 text fields")), 1);
    // Only the first field was given a font, so finding it in the tenth shows that a new field
    // takes over the values of those before it.
    EXPECT_EQ(value(QStringLiteral("Text10.font")), QStringLiteral("Arial"));
    // The last field carries a button and the ninth no longer does: the button moves on as fields
    // are added.
    EXPECT_EQ(grid().GetLine(QStringLiteral("Text10"))->ButtonID, 2);
    EXPECT_EQ(grid().GetLine(QStringLiteral("Text9"))->ButtonID, 0);

    window->matchTextFieldCount(2);
    EXPECT_EQ(grid().SyntaxComment, QStringLiteral("2"));
    EXPECT_TRUE(grid().GetLine(QStringLiteral("Text3")) == nullptr);
    window->matchTextFieldCount(0);
    EXPECT_EQ(grid().SyntaxComment, QStringLiteral("1"));
    // Shrinking shows no message, so the total is still the one from above.
    EXPECT_EQ(shown(QStringLiteral("Cannot add more than 10 text fields")), 1);
}

// The extra rows follow the document's deck count, exactly up to deck 4 and no further.
TEST_F(ElementWriterFixture, ARhythmZoneInAFourDeckSkinGainsTheRowsOfDecksThreeAndFour)
{
    build();
    // The deck count has to be set before the grid is loaded, since loading is the step that adds
    // the rows.
    document().nbdecks = 4;
    window->LoadAttrGrid(QStringLiteral("rhythmzone"));
    // For this type SyntaxComment holds the number of decks, not of text fields.
    EXPECT_EQ(grid().SyntaxComment, QStringLiteral("4"));
    for (const char* row : {"Colors.chan3", "Colors.chan3_left", "Colors.chan3_right", "Colors.chan3_active",
                            "Colors.chan4", "Colors.chan4_active", "Grid.y3", "Grid.y4"})
        EXPECT_TRUE(grid().GetLine(QLatin1String(row)) != nullptr) << row;
    EXPECT_TRUE(grid().GetLine(QStringLiteral("Colors.chan5")) == nullptr);
    EXPECT_EQ(grid().GetLine(QStringLiteral("Colors.chan4"))->Caption, QStringLiteral("chan4"));

    set(QStringLiteral("Colors.chan4"), QStringLiteral("#FF0000"));
    set(QStringLiteral("Grid.y4"), QStringLiteral("12"));
    // The added rows must be written out like those of the template, not just be shown.
    const QString zone = built();
    EXPECT_TRUE(zone.contains(QStringLiteral("chan4=\"#FF0000\""))) << zone.toStdString();
    EXPECT_TRUE(zone.contains(QStringLiteral("y4=\"12\"")));
}

// ReplaceXML finds the child without regard to case and changes the first match only: the second
// over keeps 5 and 6. The attribute names stay in capitals and the bare ampersand in the action
// stays as it was.
TEST_F(ElementWriterFixture, ReplaceMovesOneChildAndKeepsABadSelection)
{
    build();
    const QString element =
        QStringLiteral("<button action=\"R&B\"><pos x=\"1\" y=\"2\"/><over X=\"3\" Y=\"4\"/>"
                       "<over x=\"5\" y=\"6\"/></button>");
    selectIn(element, element);
    window->ReplaceXML(QStringLiteral("Over"), -7, 8);
    EXPECT_EQ(window->Skin_EditField()->Text(),
              QStringLiteral("<button action=\"R&B\"><pos x=\"1\" y=\"2\"/><over X=\"-7\" Y=\"8\"/>"
                             "<over x=\"5\" y=\"6\"/></button>"));

    // The pos tag is never closed, so the selection cannot be read as XML. Text and selection must
    // both survive, and the bar explains why nothing happened.
    const QString bad = QStringLiteral("<button><pos x=\"1\"></button>");
    selectIn(bad, bad);
    window->ReplaceXML(QStringLiteral("pos"), 0, 0);
    EXPECT_EQ(window->Skin_EditField()->Text(), bad);
    EXPECT_EQ(window->Skin_EditField()->SelText(), bad);
    EXPECT_EQ(window->macBar()->PartText(1), QStringLiteral("Invalid XML definition"));
}

// ---- The user's path through the real window ---------------------------------------------------

TEST_F(ElementWriterFixture, TheUserChangesAButtonsWidthInAPublishedSkinAndUndoesIt)
{
    // Runs the whole way from opening a skin file to undoing the edit, with the width typed
    // through the real cell editor.
    MainWindow& w = open();
    showActive();
    w.OpenFile(TestFolders::dataFile(QStringLiteral("main_window/published_skin.xml")), false, true);
    CodeEditField& editor = *w.Skin_EditField();
    // This copy of the text as opened is the yardstick for both the applied edit and the undo.
    const QString text = editor.Text();
    ASSERT_TRUE(text.contains(QStringLiteral("R&B")));
    document().Lecture(text);
    EXPECT_EQ(document().SkinVersion, QStringLiteral("2020"));

    // The selection handler's share: the element's lines, its type's template, its XML.
    const int start = static_cast<int>(text.indexOf(QStringLiteral("<button")));
    // The 9 is the length of "</button>", so end lies just past the closing tag and end - start
    // covers the whole element.
    const int end = static_cast<int>(text.indexOf(QStringLiteral("</button>"))) + 9;
    editor.setSelStart(start);
    editor.setSelLength(end - start);
    w.LoadAttrGrid(QStringLiteral("button"));
    w.LoadElementXML(editor.SelText());
    EXPECT_EQ(w.GetAttrGrid().CellValue(QStringLiteral("Tooltip"), false), QStringLiteral("Play & pause"));

    // The user types the new width into the grid.
    AttrGridBox& rows = w.GetAttrGrid();
    AttrGridView& view = *w.AttrGrid();
    const AttrGridBox::LinePtr widthLine = rows.GetLine(QStringLiteral("Position.Width"));
    // A line's index in Lines is not its row on screen, so TrueRow converts it. A negative result
    // would mean there is no row to click, hence the check that follows.
    const int widthRow = rows.TrueRow(
        static_cast<int>(std::find(rows.Lines.begin(), rows.Lines.end(), widthLine) - rows.Lines.begin()),
        false);
    ASSERT_GE(widthRow, 0);
    view.setFocus();
    // Opens the cell editor in column 1, the value column, a few pixels inside the cell.
    view.handleCellClick(widthRow, 1, 5, 5, QString());
    ASSERT_TRUE(view.ActiveCell());
    // Selects the old value first, so that typing replaces 40 instead of adding digits to it.
    QTest::keyClick(view.ActiveCell(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(view.ActiveCell(), QStringLiteral("64"));
    // The typed text reaches the row when editing ends, so this must come before Apply. The check
    // after it separates a typing failure from a writing failure.
    view.endEditing();
    ASSERT_EQ(rows.CellValue(QStringLiteral("Position.Width"), false), QStringLiteral("64"));

    // The ribbon's Apply.
    w.Ribbon_Action(QStringLiteral("Skin Elements"), QStringLiteral("Apply"));
    EXPECT_FALSE(w.WritingXML);
    // A picture of the applied element for a person to look at, when asked for.
    if (const QString shot = qEnvironmentVariable("VEXLOR_WRITER_SCREENSHOT"); !shot.isEmpty()) {
        // Runs only when the environment variable names a file. The wait gives the resized window
        // time to be laid out and painted before it is grabbed.
        w.resize(1280, 720);
        QTest::qWait(200);
        w.grab().save(shot);
    }
    QString expected = text;
    // This changes every occurrence of the tag, so the comparison holds only as long as the skin
    // file has this 40 x 20 size once.
    expected.replace(QStringLiteral("<size width=\"40\" height=\"20\"/>"),
                     QStringLiteral("<size width=\"64\" height=\"20\"/>"));
    EXPECT_EQ(editor.Text(), expected);
    EXPECT_EQ(editor.SelStart(), start);

    // Saved, the bare ampersands are escaped.
    const QString saved = folders.documents() + QStringLiteral("/saved.xml");
    ASSERT_TRUE(w.SaveFile(saved, false, QString()));
    // Reads the file itself, because the escaping concerns what is saved and not the editor's
    // text.
    const QString written = TestFolders::readFile(saved);
    EXPECT_TRUE(written.contains(QStringLiteral("rightclick=\"cue_stop &amp; goto_start\"")))
        << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("<tooltip>Play &amp; pause</tooltip>")));

    // A single undo brings back the whole original text, so Apply has to be one undo step, and
    // saving in between must not disturb the history.
    editor.Undo();
    EXPECT_EQ(editor.Text(), text);
}

// Whatever the user types, Apply writes an element that passes Check for Errors, and the element
// read back shows the values as typed: a new element laid in a skin that holds none yet (its type
// chosen in the grid's Type list), then the same element with every value typed again.
TEST_F(ElementWriterFixture, WhatApplyWritesPassesCheckForErrorsAndReadsBackAsTyped)
{
    // Each value makes two round trips from grid to text and back: once in a new element and once
    // as an edit of the element just written.
    MainWindow& w = build();
    CodeEditField& editor = *w.Skin_EditField();
    const QString skin = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                        "<skin name=\"t\" version=\"700\" nbdecks=\"2\" width=\"1024\" "
                                        "height=\"600\">\n\n</skin>\n");
    // The bare skin has to pass the check by itself, otherwise the errors found later could not be
    // blamed on what Apply wrote.
    ASSERT_EQ(XMLErrors::Check(skin), QStringList());
    // Mixes tag-like text, bare ampersands and both kinds of quotes. The last value already looks
    // escaped and must come back letter for letter: decoding it once too often would turn "&#65;"
    // into "A".
    const char* const values[] = {
        "FX 1 on/off <toggle>", "a > b",      "x < y", "<>",        "R&B & Soul",
        "play && pause",        "say \"hi\"", "it's",  "\"'<&>'\"", "1 > 0 && 2 < 3 ? \"yes\" : 'no'",
        "&lt;b&gt; &amp; &#65;"};
    // The tooltip is written as the text of a child element and the action as an attribute value,
    // so the two rows cover both places where characters need escaping.
    const char* const rows[] = {"Parameters.Tooltip", "Parameters.action"};
    for (const char* typed : values) {
        const QString written = QString::fromUtf8(typed);
        SCOPED_TRACE(typed);
        // Every value starts again from the empty skin, so the button selected later is the one
        // this value produced.
        editor.setText(skin);
        // Puts the cursor on the blank line between the skin's two tags: indexOf points at the
        // first of the two line breaks, and one further is the start of the empty line.
        editor.setSelStart(int(skin.indexOf(QLatin1String("\n\n"))) + 1);
        editor.setSelLength(0);
        // The text is nothing but the skin's header: the grid shows it, and the first element is
        // laid as the user lays one there without a picture, by its type chosen in the Type list.
        ASSERT_EQ(value(QStringLiteral("Type.Type")), QStringLiteral("Skin"));
        chooseType(QStringLiteral("Button"));
        ASSERT_EQ(value(QStringLiteral("Type.Type")).toLower(), QStringLiteral("button"));
        for (const char* row : rows)
            set(QLatin1String(row), written);
        apply();
        // If nothing was written, the unchanged skin would pass the error check below and hide the
        // failure.
        ASSERT_NE(editor.Text(), skin);
        EXPECT_EQ(XMLErrors::Check(editor.Text()), QStringList()) << editor.Text().toStdString();
        // Selecting the element loads it into the grid again, so the values compared next come
        // from the text and not from what was set before.
        select(QStringLiteral("<button"));
        for (const char* row : rows)
            EXPECT_EQ(value(QLatin1String(row)), written) << row << "\n" << editor.Text().toStdString();

        // Typed again into the element read back: the edit in place writes them the same way.
        const QString again = written + QStringLiteral(" <") + written + QStringLiteral(">");
        for (const char* row : rows)
            type(QLatin1String(row), again);
        apply();
        EXPECT_EQ(XMLErrors::Check(editor.Text()), QStringList()) << editor.Text().toStdString();
        // Reads back a second time, since editing in place could escape text that was already
        // escaped by the first write.
        select(QStringLiteral("<button"));
        for (const char* row : rows)
            EXPECT_EQ(value(QLatin1String(row)), again) << row << "\n" << editor.Text().toStdString();
    }
}
