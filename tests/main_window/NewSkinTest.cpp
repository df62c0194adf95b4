// A skin made from nothing: a new element lands inside the root, the states keep the places
// typed for them, the skin grid starts from the picture, and a button's deck is its action's.
#include "SkinWindowFixture.h"

#include "editor/CodeEditField.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridLine.h"
#include "main_window/DocumentFiles.h"
#include "platform/XmlNode.h"
#include "skin/Indent.h"
#include "skin/PPTListModule.h"
#include "support/QtPrinters.h"

#include <QXmlStreamReader>

namespace {

class NewSkinFixture : public SkinWindowFixture
{
protected:
    void SetUp() override
    {
        SkinWindowFixture::SetUp();
        makeNewDocuments();
    }

    // As the user commits a cell: the window hears of it.
    void commit(const QString& name, const QString& text) { grid().setCellValue(name, true, text); }
    // A new document with the skin grid, as the ribbon's New gives after its question.
    void newSkin()
    {
        window->documentFiles().NewDocument();
        window->LoadAttrGrid(QStringLiteral("Skin"));
    }
    bool shownRow(const QString& name)
    {
        const AttrGridBox::LinePtr line = grid().GetLine(name);
        return line && line->Visible;
    }
    // A new play button, 10 x 20 at 1, 2, written into the text ("|" marks the caret).
    void writeButtonAtCaret(const QString& textWithCaret)
    {
        CodeEditField& editor = *window->Skin_EditField();
        const int caret = static_cast<int>(textWithCaret.indexOf(QLatin1Char('|')));
        editor.setText(QString(textWithCaret).remove(caret, 1));
        editor.setSelStart(caret);
        editor.setSelLength(0);
        emptyGrid(QStringLiteral("button"));
        set(QStringLiteral("action"), QStringLiteral("play"));
        set(QStringLiteral("x"), QStringLiteral("1"));
        set(QStringLiteral("y"), QStringLiteral("2"));
        set(QStringLiteral("width"), QStringLiteral("10"));
        set(QStringLiteral("height"), QStringLiteral("20"));
        window->Write_XML2();
    }
};

} // namespace

TEST_F(NewSkinFixture, ANewElementGoesInsideTheRootWhereverTheCaretStands)
{
    build();
    // "|" marks the caret.
    const QString skeleton =
        QStringLiteral("<skin name=\"a\" version=\"700\" width=\"1200\" height=\"700\">\n"
                       "<copyright> </copyright>\n<tooltip font=\"\"/>\n\n\n\n</skin>");
    const QString button = QStringLiteral("<button action=\"play\">\n%1<size width=\"10\" height=\"20\"/>\n"
                                          "%1<pos x=\"1\" y=\"2\"/>\n</button>");
    const struct
    {
        const char* what;
        QString text;
        QString expected;
    } cases[] = {
        {"after the skeleton's end tag", skeleton + QStringLiteral("|"),
         QString(skeleton).replace(QStringLiteral("\n</skin>"), QStringLiteral("\n") +
                                                                    button.arg(QStringLiteral("  ")) +
                                                                    QStringLiteral("\n</skin>"))},
        {"before the root, among children indented by four",
         QStringLiteral("|<?xml version=\"1.0\"?>\n<skin>\n    <pannel id=\"a\"/>\n</skin>\n"),
         QStringLiteral(
             "<?xml version=\"1.0\"?>\n<skin>\n    <pannel id=\"a\"/>\n    <button action=\"play\">\n"
             "        <size width=\"10\" height=\"20\"/>\n        <pos x=\"1\" y=\"2\"/>\n"
             "    </button>\n</skin>\n")},
        {"on a comment after the end, root without children",
         QStringLiteral("<skin>\n</skin>\n<!-- end -->|\n"),
         QStringLiteral("<skin>\n  <button action=\"play\">\n    <size width=\"10\" height=\"20\"/>\n"
                        "    <pos x=\"1\" y=\"2\"/>\n  </button>\n</skin>\n<!-- end -->\n")},
        // Inside the root the caret's place holds, as before; the blank line it stood on stays.
        {"inside the root", QStringLiteral("<skin>\n|\n</skin>"),
         QStringLiteral("<skin>\n  <button action=\"play\">\n    <size width=\"10\" height=\"20\"/>\n"
                        "    <pos x=\"1\" y=\"2\"/>\n  </button>\n\n</skin>")},
    };
    for (const auto& c : cases) {
        CodeEditField& editor = *window->Skin_EditField();
        writeButtonAtCaret(c.text);
        EXPECT_EQ(editor.Text(), c.expected) << c.what;
        // The new element is what stays selected.
        EXPECT_TRUE(editor.SelText().startsWith(QStringLiteral("<button"))) << c.what;
        EXPECT_TRUE(editor.SelText().endsWith(QStringLiteral("</button>"))) << c.what;
    }
}

// A caret inside a tag or a value (where a click on a line puts it) never splits it, and a blank
// line the caret stands on stays the author's: the new element goes after the tag, before the
// blank line, at the indentation of the lines around it, and the text stays well formed.
TEST_F(NewSkinFixture, ANewElementSplitsNoTagAndKeepsTheBlankLines)
{
    build();
    // "|" marks the caret; %1 is the new button, indented by its place.
    const QString button =
        QStringLiteral("%1<button action=\"play\">\n%1  <size width=\"10\" height=\"20\"/>\n"
                       "%1  <pos x=\"1\" y=\"2\"/>\n%1</button>\n");
    const struct
    {
        const char* what;
        const char* text;
        const char* expected;
        const char* indent;
    } cases[] = {
        {"inside a value of the root's start tag",
         "<skin name=\"my|skin\" version=\"700\">\n  <copyright> </copyright>\n  <pannel id=\"a\"/>\n</skin>",
         "<skin name=\"myskin\" version=\"700\">\n%1  <copyright> </copyright>\n  <pannel "
         "id=\"a\"/>\n</skin>",
         "  "},
        {"inside a value of a child's tag",
         "<skin>\n  <button action=\"stop\">\n    <pos x=\"|528\" y=\"1\"/>\n  </button>\n</skin>",
         "<skin>\n  <button action=\"stop\">\n    <pos x=\"528\" y=\"1\"/>\n  </button>\n%1</skin>", "  "},
        {"inside a value of a child's tag in a panel",
         "<skin>\n  <pannel id=\"a\">\n    <pos x=\"|528\" y=\"1\"/>\n  </pannel>\n</skin>",
         "<skin>\n  <pannel id=\"a\">\n    <pos x=\"528\" y=\"1\"/>\n%1  </pannel>\n</skin>", "    "},
        {"inside the copyright's text",
         "<skin>\n  <copyright>Made by |me</copyright>\n  <pannel id=\"a\"/>\n</skin>",
         "<skin>\n  <copyright>Made by me</copyright>\n%1  <pannel id=\"a\"/>\n</skin>", "  "},
        {"on a blank line between two elements", "<skin>\n  <a/>\n|\n  <b/>\n</skin>",
         "<skin>\n  <a/>\n%1\n  <b/>\n</skin>", "  "},
        {"on a line of blanks between two elements", "<skin>\n  <a/>\n  |  \n  <b/>\n</skin>",
         "<skin>\n  <a/>\n%1    \n  <b/>\n</skin>", "  "},
    };
    CodeEditField& editor = *window->Skin_EditField();
    for (const auto& c : cases) {
        writeButtonAtCaret(QString::fromUtf8(c.text));
        const QString expected = QString::fromUtf8(c.expected).arg(button.arg(QLatin1String(c.indent)));
        EXPECT_EQ(editor.Text().toStdString(), expected.toStdString()) << c.what;
        QXmlStreamReader reader(editor.Text());
        while (!reader.atEnd())
            reader.readNext();
        EXPECT_FALSE(reader.hasError()) << c.what << ": " << reader.errorString().toStdString();
        EXPECT_TRUE(editor.SelText().startsWith(QStringLiteral("<button action=\"play\""))) << c.what;
        EXPECT_TRUE(editor.SelText().endsWith(QStringLiteral("</button>"))) << c.what;
    }
}

TEST_F(NewSkinFixture, EveryStateKeepsThePlaceTypedForIt)
{
    build();
    struct Case
    {
        const char* type;
        QList<QPair<const char*, const char*>> rows;
        const char* part;
    };
    const Case cases[] = {
        {"Button",
         {{"Definitions.Selected", "True"}, {"Selected X", "50"}, {"Selected Y", "630"}},
         "<selected x=\"50\" y=\"630\"/>"},
        {"Button",
         {{"Definitions.Over", "True"}, {"Over X", "+5"}, {"Over Y", "12"}},
         "<over x=\"+5\" y=\"12\"/>"},
        {"Button",
         {{"Definitions.Down", "True"}, {"Down X", "7"}, {"Down Y", "8"}},
         "<down x=\"7\" y=\"8\"/>"},
        {"Multibutton",
         {{"Definitions.Over", "True"}, {"Over X", "3"}, {"Over Y", "4"}},
         "<over x=\"3\" y=\"4\"/>"},
        {"Dropzone",
         {{"Definitions.Down", "True"}, {"Down X", "9"}, {"Down Y", "10"}},
         "<down x=\"9\" y=\"10\"/>"},
        {"Visual", {{"Definitions.Up", "True"}, {"Up X", "11"}, {"Up Y", "12"}}, "<up x=\"11\" y=\"12\"/>"},
        {"Slider",
         {{"Parameters.Orientation", "vertical"},
          {"Slider Fader.Down", "True"},
          {"Slider Fader.Down X", "20"},
          {"Slider Fader.Down Y", "30"}},
         "<down x=\"20\" y=\"30\"/></fader>"},
    };
    for (const Case& c : cases) {
        emptyGrid(QLatin1String(c.type));
        for (const auto& [row, text] : c.rows)
            commit(QLatin1String(row), QLatin1String(text));
        // Ticking the state shows its place rows.
        const QString place = QLatin1String(c.rows.last().first).chopped(2);
        EXPECT_TRUE(shownRow(place + QStringLiteral(" X"))) << c.type << " " << c.part;
        EXPECT_TRUE(shownRow(place + QStringLiteral(" Y"))) << c.type << " " << c.part;
        const QString element = built();
        EXPECT_TRUE(element.contains(QLatin1String(c.part))) << element.toStdString();

        // Read back, the element shows the same places in shown rows.
        emptyGrid(QLatin1String(c.type));
        EXPECT_FALSE(shownRow(place + QStringLiteral(" X"))) << c.type << " " << c.part;
        window->LoadElementXML(element);
        for (const auto& [row, text] : c.rows)
            EXPECT_EQ(value(QLatin1String(row)), QLatin1String(text)) << c.type << " " << row;
        EXPECT_TRUE(shownRow(place + QStringLiteral(" X"))) << c.type << " " << c.part;
        EXPECT_EQ(built(), element);
        commit(QLatin1String(c.rows.first().first) == QLatin1String("Parameters.Orientation")
                   ? QString::fromLatin1(c.rows.at(1).first)
                   : QString::fromLatin1(c.rows.first().first),
               QStringLiteral("False"));
        EXPECT_FALSE(shownRow(place + QStringLiteral(" X"))) << c.type << " " << c.part;
    }
}

TEST_F(NewSkinFixture, ATypedStatePlaceIsAppliedToTheElementsText)
{
    build();
    const QString old =
        QStringLiteral("<skin>\n  <button action=\"play\">\n    <size width=\"4\" height=\"5\"/>\n"
                       "    <pos x=\"1\" y=\"2\"/>\n  </button>\n</skin>");
    CodeEditField& editor = *window->Skin_EditField();
    editor.setText(old);
    const QString element =
        old.mid(old.indexOf(QStringLiteral("<button")),
                old.indexOf(QStringLiteral("</button>")) + 9 - old.indexOf(QStringLiteral("<button")));
    editor.setSelStart(static_cast<int>(old.indexOf(element)));
    editor.setSelLength(static_cast<int>(element.size()));
    window->LoadAttrGrid(QStringLiteral("button"));
    window->LoadElementXML(element);
    commit(QStringLiteral("Definitions.Selected"), QStringLiteral("True"));
    commit(QStringLiteral("Selected X"), QStringLiteral("50"));
    commit(QStringLiteral("Selected Y"), QStringLiteral("630"));
    commit(QStringLiteral("Definitions.Over"), QStringLiteral("True"));
    commit(QStringLiteral("Over X"), QStringLiteral("60"));
    commit(QStringLiteral("Over Y"), QStringLiteral("640"));
    window->Write_XML2();
    EXPECT_EQ(editor.Text(),
              QStringLiteral("<skin>\n  <button action=\"play\">\n    <size width=\"4\" height=\"5\"/>\n"
                             "    <pos x=\"1\" y=\"2\"/>\n    <over x=\"60\" y=\"640\"/>\n"
                             "    <selected x=\"50\" y=\"630\"/>\n  </button>\n</skin>"));
    // The place changed again is replaced between its quotes.
    commit(QStringLiteral("Over X"), QStringLiteral("61"));
    window->Write_XML2();
    EXPECT_TRUE(editor.Text().contains(QStringLiteral("<over x=\"61\" y=\"640\"/>")))
        << editor.Text().toStdString();
}

TEST_F(NewSkinFixture, TheDeckRowShowsAndChangesTheDeckTheActionNames)
{
    build();
    const struct
    {
        const char* action;
        const char* deck;
        const char* shownAction;
        const char* chosen;
        const char* written;
    } cases[] = {
        {"deck 1 automix", "1", "automix", "2", "deck 2 automix"},
        {"deck left play_pause", "left", "play_pause", "right", "deck right play_pause"},
        {"deck master crossfader", "master", "crossfader", "1", "deck 1 crossfader"},
        // Without a deck in front of it the action is shown whole.
        {"play", "", "play", "2", "deck 2 play"},
        {"Deck 1 play", "", "Deck 1 play", "", "Deck 1 play"},
    };
    CodeEditField& editor = *window->Skin_EditField();
    for (const auto& c : cases) {
        const QString element = QStringLiteral("<button action=\"%1\">\n  <size width=\"4\" height=\"5\"/>\n"
                                               "  <pos x=\"1\" y=\"2\"/>\n</button>")
                                    .arg(QLatin1String(c.action));
        const QString text = QStringLiteral("<skin>\n") + element + QStringLiteral("\n</skin>");
        editor.setText(text);
        editor.setSelStart(7);
        editor.setSelLength(static_cast<int>(element.size()));
        window->LoadAttrGrid(QStringLiteral("button"));
        window->LoadElementXML(element);
        EXPECT_EQ(value(QStringLiteral("Parameters.Deck")), QLatin1String(c.deck)) << c.action;
        EXPECT_EQ(value(QStringLiteral("Parameters.action")), QLatin1String(c.shownAction)) << c.action;
        // Apply with nothing changed changes nothing.
        window->Write_XML2();
        EXPECT_EQ(editor.Text(), text) << c.action;
        commit(QStringLiteral("Parameters.Deck"), QLatin1String(c.chosen));
        window->Write_XML2();
        EXPECT_EQ(editor.Text(), QString(text).replace(QLatin1String(c.action), QLatin1String(c.written)))
            << c.action;
    }
}

TEST_F(NewSkinFixture, ANewSkinsGridStartsAtItsPicturesSizeAndTheNewestVersion)
{
    open();
    const QString picture = writeSkinPicture(folders.documents() + QStringLiteral("/art.png"), 1200, 700);
    // The picture opened, then the skin grid chosen.
    window->documentFiles().NewDocument();
    window->documentFiles().Open_Picture(picture, false);
    window->LoadAttrGrid(QStringLiteral("Skin"));
    EXPECT_EQ(value(QStringLiteral("Skin.width")), QStringLiteral("1200"));
    EXPECT_EQ(value(QStringLiteral("Skin.height")), QStringLiteral("700"));
    EXPECT_EQ(value(QStringLiteral("Skin.version")), QStringLiteral("700"));
    // New shows the skin grid, and the picture opened after it fills it.
    window->Ribbon_Action(QStringLiteral("File"), QStringLiteral("New"));
    EXPECT_EQ(value(QStringLiteral("Type.Type")), QStringLiteral("Skin"));
    window->documentFiles().Open_Picture(picture, false);
    EXPECT_EQ(value(QStringLiteral("Skin.width")), QStringLiteral("1200"));
    EXPECT_EQ(value(QStringLiteral("Skin.height")), QStringLiteral("700"));
    EXPECT_EQ(value(QStringLiteral("Skin.version")), QStringLiteral("700"));
    // A size the user typed stays when the picture comes.
    window->documentFiles().NewDocument();
    window->LoadAttrGrid(QStringLiteral("Skin"));
    set(QStringLiteral("Skin.width"), QStringLiteral("1280"));
    window->documentFiles().Open_Picture(picture, false);
    EXPECT_EQ(value(QStringLiteral("Skin.width")), QStringLiteral("1280"));
    EXPECT_EQ(value(QStringLiteral("Skin.height")), QStringLiteral("700"));
}

TEST_F(NewSkinFixture, ASlidersFaderStateIsPlacedFromTheCanvasMenu)
{
    open();
    const QString picture = writeSkinPicture(folders.documents() + QStringLiteral("/art.png"), 400, 300);
    window->documentFiles().Open_Picture(picture, false);
    const QString slider =
        QStringLiteral("<slider action=\"volume\" orientation=\"vertical\">\n"
                       "  <size width=\"20\" height=\"100\"/>\n  <pos x=\"5\" y=\"6\"/>\n"
                       "  <fader>\n    <size width=\"10\" height=\"20\"/>\n"
                       "    <pos x=\"1\" y=\"2\"/>\n    <down x=\"3\" y=\"4\"/>\n  </fader>\n"
                       "</slider>");
    const QString text = QStringLiteral("<skin>\n") + slider + QStringLiteral("\n</skin>\n");
    CodeEditField& editor = *window->Skin_EditField();
    editor.setText(text);
    editor.setSelStart(7);
    editor.setSelLength(static_cast<int>(slider.size()));
    window->LoadAttrGrid(QStringLiteral("Slider"));
    PanView& canvas = *window->Skin_Canvas();
    auto drawn = std::make_shared<PictureSelection>();
    drawn->X1 = 70;
    drawn->Y1 = 80;
    drawn->X2 = 79;
    drawn->Y2 = 99;
    canvas.setSelection(drawn);
    canvas.Selected = true;

    host.queueMenu(QString());
    canvas.showContextualMenu(10, 10);
    ASSERT_FALSE(host.menus.isEmpty());
    QString entry;
    for (const MenuEntry& item : host.menus.last())
        if (item.text.contains(QLatin1String("\"fader/down\"")))
            entry = item.tag.isEmpty() ? item.text : item.tag;
    ASSERT_FALSE(entry.isEmpty()) << "no entry for the fader's down state";

    host.queueMenu(entry);
    canvas.showContextualMenu(10, 10);
    EXPECT_EQ(editor.Text(), QString(text).replace(QStringLiteral("<down x=\"3\" y=\"4\"/>"),
                                                   QStringLiteral("<down x=\"70\" y=\"80\"/>")));
}

// Apply on the skin grid of a new skin writes the header that a name committed in the grid
// writes: its name, version and size, never a bare "<skin>" with a place and size of its own.
TEST_F(NewSkinFixture, ApplyOnANewSkinsGridWritesTheSkinsHeader)
{
    open();
    const QString picture = writeSkinPicture(folders.documents() + QStringLiteral("/art.png"), 1200, 700);
    const struct
    {
        const char* what;
        bool picture;     // opened before Apply
        const char* name; // typed before Apply (committed), or none
    } cases[] = {
        {"nothing typed", false, nullptr},
        {"the picture opened", true, nullptr},
        {"a name typed", false, "second"},
    };
    for (const auto& c : cases) {
        // What Return in the Name cell writes, on a document made the same way.
        newSkin();
        if (c.picture)
            window->documentFiles().Open_Picture(picture, false);
        ASSERT_EQ(value(QStringLiteral("Type.Type")), QStringLiteral("Skin")) << c.what;
        commit(QStringLiteral("Skin.name"), QLatin1String(c.name ? c.name : ""));
        const QString header = editor().Text();
        ASSERT_TRUE(header.startsWith(
            QStringLiteral("<skin name=\"%1\" version=\"700\" width=\"%2\"")
                .arg(QLatin1String(c.name ? c.name : ""), QLatin1String(c.picture ? "1200" : "1"))))
            << c.what << ": " << header.toStdString();

        newSkin();
        if (c.picture)
            window->documentFiles().Open_Picture(picture, false);
        if (c.name)
            commit(QStringLiteral("Skin.name"), QLatin1String(c.name));
        window->Ribbon_Action(QStringLiteral("Skin Elements"), QStringLiteral("Apply"));
        EXPECT_EQ(editor().Text().toStdString(), header.toStdString()) << c.what;
        // Applied again, nothing changes.
        window->Ribbon_Action(QStringLiteral("Skin Elements"), QStringLiteral("Apply"));
        EXPECT_EQ(editor().Text().toStdString(), header.toStdString()) << c.what;
    }
}

// A header written before the picture came (its size 1 x 1, a rectangle never drawn) takes the
// picture's size in the text and the grid, as a skin without a header does; a size the user
// typed stays, and a skin read from a file keeps its author's header.
TEST_F(NewSkinFixture, AHeaderWrittenBeforeThePictureTakesItsSize)
{
    open();
    const QString picture = writeSkinPicture(folders.documents() + QStringLiteral("/art.png"), 1200, 700);
    const struct
    {
        const char* what;
        const char* width; // typed before the name, or none
        const char* expected;
    } cases[] = {
        {"nothing typed", nullptr, "<skin name=\"second\" version=\"700\" width=\"1200\" height=\"700\">"},
        {"a width typed", "1280", "<skin name=\"second\" version=\"700\" width=\"1280\" height=\"700\">"},
    };
    for (const auto& c : cases) {
        newSkin();
        if (c.width)
            commit(QStringLiteral("Skin.width"), QLatin1String(c.width));
        commit(QStringLiteral("Skin.name"), QStringLiteral("second"));
        const QString before = editor().Text();
        ASSERT_TRUE(before.contains(QLatin1String("height=\"1\""))) << before.toStdString();
        window->documentFiles().Open_Picture(picture, false);
        const QString after = editor().Text();
        EXPECT_TRUE(after.startsWith(QLatin1String(c.expected))) << c.what << ": " << after.toStdString();
        // Only the size changed.
        EXPECT_EQ(after.mid(after.indexOf(QLatin1Char('>'))), before.mid(before.indexOf(QLatin1Char('>'))))
            << c.what;
        EXPECT_EQ(value(QStringLiteral("Skin.width")), QLatin1String(c.width ? c.width : "1200")) << c.what;
        EXPECT_EQ(value(QStringLiteral("Skin.height")), QStringLiteral("700")) << c.what;
        // One Undo gives the header written before back.
        editor().Undo();
        EXPECT_EQ(editor().Text().toStdString(), before.toStdString()) << c.what;
    }

    // A skin read from its file without a size of its own keeps its header as its author wrote it.
    const QString skin = folders.documents() + QStringLiteral("/Tiny.xml");
    const QString text = QStringLiteral("<skin name=\"tiny\" version=\"700\">\n"
                                        "  <button action=\"play\"/>\n</skin>\n");
    TestFolders::writeFile(skin, text);
    window->OpenFile(skin, false, false);
    window->documentFiles().Open_Picture(picture, false);
    EXPECT_EQ(editor().Text().toStdString(), text.toStdString());
}
