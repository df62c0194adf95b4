/*
 * Checks how the main window reacts to events in its skin text editor: selections, edits, Tab
 * completion, painting of the caret line, gutter clicks and new indentation. Tests either call the
 * window's Skin_EditField handlers directly or act on the editor and send it key and mouse events,
 * for which the window is first sized and shown. Results are read back from the status texts, the
 * attribute grid, the bookmark bar, painted pixels or the editor's own text. Because the window
 * and its grid keep state between steps, a check is often preceded by a known starting value, so
 * that a stale result can't pass.
 */
#include "SyncTestSupport.h"
#include "canvas/CanvasGlobals.h"
#include "editor/AutocompleteOptions.h"
#include "editor/BookmarkBar.h"
#include "editor/SuggestionWindow.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridLine.h"
#include "platform/Graphics.h"
#include "skin/PPTListModule.h"

#include <QListWidget>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace {

class EditorEventsTest : public SyncFixture
{
protected:
    void TearDown() override
    {
        // The source is static state that outlives the fixture, so one left set would carry over
        // into the next test. It is cleared before the base class takes its own part down.
        CanvasGlobals::setKeyboardModifierSource(nullptr);
        SyncFixture::TearDown();
    }
};

TEST_F(EditorEventsTest, SelectingAWholeElementShowsItsPlaceAndLoadsItsType)
{
    MainWindow& w = openSkin();
    CodeEditField& e = *w.Skin_EditField();
    // The message gives status(1) something to lose: the empty text expected below then shows that
    // the selection cleared it.
    w.macBar()->SetText(QStringLiteral("old message"), 1, 0);
    // Lines 5 to 8 (from 1): the play button, its size and pos lines and its end tag.
    selectLines(4, 7);
    EXPECT_EQ(status(0), QStringLiteral("5:0 (%1)").arg(e.SelLength()));
    EXPECT_EQ(status(1), QString());
    EXPECT_EQ(w.attrGridType(), QStringLiteral("button"));

    // A caret move only reports its place.
    w.LoadAttrGrid(QStringLiteral("none"));
    e.changeSelection(e.CharPosAtLineNum(2), 0, false);
    EXPECT_EQ(status(0), QStringLiteral("3:0"));
    EXPECT_EQ(w.attrGridType(), QStringLiteral("none"));
}

TEST_F(EditorEventsTest, OnlyOneWholeElementReachesTheGrid)
{
    MainWindow& w = open();
    CodeEditField& e = *w.Skin_EditField();
    // Each row holds a label for failure messages, the text to select in full and whether the grid
    // should take it. The shortest text that loads has 22 characters (the short root element),
    // while "<b></b>" with 7 does not. The long root element has 7 + 12 * 8 + 7 = 110 characters
    // and is left out although it is one whole element. The unbalanced row has two opening
    // brackets against three closing ones.
    const struct
    {
        const char* name;
        QString text;
        bool loaded;
    } cases[] = {
        {"a 23-character button", QStringLiteral("<button a=\"1\"></button>"), true},
        // A start tag that closes itself is a whole element too.
        {"a self-closing element", QStringLiteral("<button action=\"play\"/>"), true},
        {"two self-closing elements", QStringLiteral("<button action=\"play\"/><button a=\"2\"/>"), false},
        {"two sibling buttons", QStringLiteral("<button a=\"1\"></button><button a=\"2\"></button>"), false},
        {"text after the end tag", QStringLiteral("<button a=\"1\"></button> <pos"), false},
        {"an end tag with a blank", QStringLiteral("<button a=\"1\"></button >"), false},
        {"unbalanced brackets", QStringLiteral("<button a=\"1\">></button>"), false},
        {"too short", QStringLiteral("<b></b>"), false},
        {"no tag", QStringLiteral("just some words here"), false},
        {"letter case of the end tag", QStringLiteral("<Button a=\"1\"></BUTTON>"), true},
        {"a short root element", QStringLiteral("<skin>\n<size/>\n</skin>"), true},
        {"a long root element",
         QStringLiteral("<skin>\n") + QStringLiteral("<size/>\n").repeated(12) + QStringLiteral("</skin>"),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset a type loaded by the previous row would still be there and count as
        // loaded for this one.
        w.LoadAttrGrid(QStringLiteral("none"));
        e.setText(c.text);
        e.changeSelection(0, int(c.text.size()), false);
        // Loaded means that the type has moved away from "none"; which type it became is shown on
        // failure but not compared.
        EXPECT_EQ(w.attrGridType() != QStringLiteral("none"), c.loaded) << w.attrGridType().toStdString();
    }
    // The program's own writes never flow back.
    w.LoadAttrGrid(QStringLiteral("none"));
    e.setText(QStringLiteral("<button a=\"1\"></button>"));
    // The text is the same as in the first row above, which does load, so the flag alone accounts
    // for the grid staying at "none".
    w.WritingXML = true;
    e.changeSelection(0, e.TextLength(), false);
    w.WritingXML = false;
    EXPECT_EQ(w.attrGridType(), QStringLiteral("none"));
}

TEST_F(EditorEventsTest, EveryEditMarksTheTextChangedAndRestartsTheParse)
{
    MainWindow& w = openSkin();
    ASSERT_FALSE(w.TextHasChanged());
    // Stopped first, so that a timer still running from the opening can't be mistaken for one
    // started by the edit.
    w.Skin_XML_Timer()->stop();
    CodeEditField& e = *w.Skin_EditField();
    e.changeSelection(0, 0, false);
    // With an empty selection at position 0 this inserts a blank and replaces nothing.
    e.setSelText(QStringLiteral(" "));
    EXPECT_TRUE(w.TextHasChanged());
    EXPECT_TRUE(w.Skin_XML_Timer()->isActive());
    EXPECT_TRUE(w.Skin_XML_Timer()->isSingleShot());

    // Emptying the editor shows the root element's template.
    w.LoadAttrGrid(QStringLiteral("button"));
    // The grid holds "button" at this point, so "skin" can only come from the text being emptied.
    e.setText(QString());
    EXPECT_EQ(w.attrGridType(), QStringLiteral("skin"));
}

TEST_F(EditorEventsTest, TabOffersTheSkinWordsForTheTypedPrefix)
{
    MainWindow& w = open();
    const auto options = w.Skin_EditField_AutocompleteOptionsForPrefix(QStringLiteral("<bu"));
    EXPECT_EQ(options->Prefix, QStringLiteral("<bu"));
    EXPECT_TRUE(options->Options.contains(QStringLiteral("<button")))
        << options->Options.join(' ').toStdString();
    EXPECT_TRUE(options->CurrentPathComponent.isEmpty());

    // Character 9 is the tab. The three checks below show that both the tab and a true second
    // argument are needed to trigger completion.
    const QString tab(QChar(9));
    EXPECT_TRUE(w.Skin_EditField_ShouldTriggerAutocomplete(tab, true));
    EXPECT_FALSE(w.Skin_EditField_ShouldTriggerAutocomplete(tab, false));
    EXPECT_FALSE(w.Skin_EditField_ShouldTriggerAutocomplete(QStringLiteral("a"), true));

    // Typed into the editor: "<bu", then Tab opens the completions.
    w.resize(1024, 600);
    showActive();
    CodeEditField& e = *w.Skin_EditField();
    e.setFocus();
    QTest::keyClicks(&e, QStringLiteral("<bu"));
    EXPECT_EQ(e.CurrentSuggestionWindow(), nullptr);
    QTest::keyClick(&e, Qt::Key_Tab);
    // The one word completes at once; several would open the pop-up.
    const auto offered = e.CurrentAutocompleteOptions();
    // The option is looked for without the bracket here, whereas the direct call above passed
    // "<bu" and got "<button" back.
    const bool popup =
        e.CurrentSuggestionWindow() && offered && offered->Options.contains(QStringLiteral("button"));
    EXPECT_TRUE(e.Text() == QStringLiteral("<button") || popup) << e.Text().toStdString();
    EXPECT_FALSE(e.Text().contains(QLatin1Char('\t'))) << "the Tab completed instead";
}

// Typed inside an element's start tag, a word completes to the attributes the element reader
// reads there: for every element type and every row of its grid, the row's name given as an
// attribute and read into the grid as the window reads an element is offered for the name's first
// letter and its first two (a slider's deck for "d", a button's tooltip for "t").
TEST_F(EditorEventsTest, AStartTagOffersEveryAttributeTheReaderReadsForItsElement)
{
    ASSERT_TRUE(PPTListModule::Open());
    MainWindow& w = open();
    CodeEditField& e = *w.Skin_EditField();
    AttrGridBox& grid = w.GetAttrGrid();
    int checked = 0;
    QStringList faults;
    for (const char* type :
         {"browser", "button", "dropzone", "grabzone", "logo", "multibutton", "pannel", "panel", "rhythm",
          "rhythmzone", "scratch", "scratchwave", "slider", "songpos", "textzone", "video", "visual"}) {
        const QString kind = QString::fromLatin1(type);
        w.LoadAttrGrid(kind);
        QStringList names;
        // The names are copied out first because the loop below reloads the grid and so changes
        // these lines. Headers, names with a blank, which can't be attribute names, and repeats
        // are left out; lower case makes repeats that differ in case count as one.
        for (const AttrGridBox::LinePtr& line : grid.Lines)
            if (!line->isHeader && !line->Name.contains(QLatin1Char(' ')) &&
                !names.contains(line->Name.toLower()))
                names << line->Name.toLower();
        for (const QString& name : std::as_const(names)) {
            // A fresh grid for each name, so that the marker value read for the previous name is
            // gone.
            w.LoadAttrGrid(kind);
            // For the slider's deck this reads <slider deck="zq_shown"/>. The value is a made-up
            // marker, so a row that shows it must have got it from this attribute.
            w.LoadElementXML(QLatin1Char('<') + kind + QLatin1Char(' ') + name +
                             QStringLiteral("=\"zq_shown\"/>"));
            const bool read =
                std::any_of(grid.Lines.begin(), grid.Lines.end(), [](const AttrGridBox::LinePtr& l) {
                    return !l->isHeader && l->Value == QLatin1String("zq_shown");
                });
            // A row the reader doesn't fill from an attribute of its own name need not be offered,
            // so it is neither counted nor checked.
            if (!read)
                continue;
            ++checked;
            // For "deck" the prefixes are "d" and "de". A name of one letter gives the same prefix
            // twice, which is harmless.
            for (int typed : {1, 2}) {
                const QString prefix = name.left(typed);
                // The tag is left open and the caret goes to its end, as if the user were still
                // typing: <slider de.
                e.setText(QLatin1Char('<') + kind + QLatin1Char(' ') + prefix);
                e.changeSelection(e.TextLength(), 0, false);
                const QStringList offered = w.Skin_EditField_AutocompleteOptionsForPrefix(prefix)->Options;
                // Attribute options carry the equals sign and the opening quote, so "deck" is
                // looked for as deck=".
                if (!offered.contains(name + QStringLiteral("=\"")))
                    faults << kind + QStringLiteral(" \"") + prefix + QStringLiteral("\" offers ") +
                                  offered.join(QLatin1Char(' ')) + QStringLiteral(", not ") + name;
            }
        }
    }
    // Guards against an empty success: if the reader took no marker at all, the loop would find no
    // faults either.
    EXPECT_GT(checked, 100);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n"
                                  << faults.join(QLatin1Char('\n')).toStdString();
    // The ones the testers missed, among them.
    e.setText(QStringLiteral("<slider action=\"pitch\" d"));
    e.changeSelection(e.TextLength(), 0, false);
    EXPECT_TRUE(w.Skin_EditField_AutocompleteOptionsForPrefix(QStringLiteral("d"))
                    ->Options.contains(QStringLiteral("deck=\"")));
    e.setText(QStringLiteral("<button t"));
    e.changeSelection(e.TextLength(), 0, false);
    EXPECT_TRUE(w.Skin_EditField_AutocompleteOptionsForPrefix(QStringLiteral("t"))
                    ->Options.contains(QStringLiteral("tooltip=\"")));

    // From the keyboard: Tab after a slider's "d" lists its deck among the others.
    w.resize(1024, 600);
    showActive();
    e.setFocus();
    e.setText(QStringLiteral("<slider action=\"pitch\" "));
    e.changeSelection(e.TextLength(), 0, false);
    QTest::keyClicks(&e, QStringLiteral("d"));
    QTest::keyClick(&e, Qt::Key_Tab);
    // A QPointer turns null when the window is deleted, which is what the wait at the end of this
    // test watches for.
    QPointer<SuggestionWindow> popup = e.CurrentSuggestionWindow();
    ASSERT_TRUE(popup);
    QStringList listed;
    for (int i = 0; i < popup->optionList()->count(); ++i)
        listed << popup->optionList()->item(i)->text();
    EXPECT_TRUE(listed.contains(QStringLiteral("deck=\""))) << listed.join(QLatin1Char(' ')).toStdString();
    // The key goes to the pop-up's list, not to the editor.
    QTest::keyClick(popup->optionList(), Qt::Key_Escape);
    // The pop-up may be deleted only once the event loop runs, so this waits for up to 30 seconds
    // instead of checking at once.
    QTRY_VERIFY_WITH_TIMEOUT(!popup, 30000);
}

TEST_F(EditorEventsTest, TheCaretLineHasAGreyBandWithDarkerEdges)
{
    MainWindow& w = openSkin();
    CodeEditField& e = *w.Skin_EditField();
    e.changeSelection(e.CharPosAtLineNum(2), 0, false);
    // Red is a colour the handler doesn't use: it must survive for a line without the caret and be
    // replaced for the caret's line.
    QColor colour(Qt::red);
    EXPECT_FALSE(w.Skin_EditField_UseBackgroundColorForLine(1, colour));
    EXPECT_EQ(colour, QColor(Qt::red));
    EXPECT_TRUE(w.Skin_EditField_UseBackgroundColorForLine(2, colour));
    EXPECT_EQ(colour, QColor(0xDD, 0xDD, 0xDD));

    // Paints one line's area, 30 by 10 pixels at (2, 3), on a white image, so any other colour
    // comes from the handler. The inner block ends the Graphics before the image it draws on is
    // returned.
    const auto paint = [&](int line) {
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            Graphics g(&image);
            w.Skin_EditField_PaintBelowLine(line, g, 2, 3, 30, 10);
        }
        return image;
    };
    EXPECT_EQ(paint(1).pixelColor(10, 3), QColor(Qt::white));
    const QImage caretLine = paint(2);
    // The area covers rows 3 to 3 + 10 - 1 = 12, so these two pixels lie on its top and bottom
    // edges. Row 7 between them stays white, since the band's fill colour is given by the other
    // handler.
    EXPECT_EQ(caretLine.pixelColor(10, 3), QColor(0xCC, 0xCC, 0xCC));
    EXPECT_EQ(caretLine.pixelColor(10, 12), QColor(0xCC, 0xCC, 0xCC));
    EXPECT_EQ(caretLine.pixelColor(10, 7), QColor(Qt::white));
}

TEST_F(EditorEventsTest, AClickInTheGuttersFirstTenPixelsTogglesABookmark)
{
    MainWindow& w = openSkin();
    CodeEditField& e = *w.Skin_EditField();
    e.changeSelection(e.CharPosAtLineNum(3), 0, false);
    // The arguments are the line, counted from 0, then x and y. An x of 10 is the first pixel
    // outside the zone and 9 the last one inside.
    w.Skin_EditField_GutterClicked(3, 10, 0);
    EXPECT_FALSE(e.LineHasBookmark(3));
    w.Skin_EditField_GutterClicked(3, 9, 0);
    EXPECT_TRUE(e.LineHasBookmark(3));
    EXPECT_EQ(w.BookmarkBar1()->Bookmarks, QList<int>({3}));
    EXPECT_FALSE(w.TextHasChanged()) << "a plain skin text keeps no bookmarks";
    w.Skin_EditField_GutterClicked(3, 0, 0);
    EXPECT_FALSE(e.LineHasBookmark(3));
    EXPECT_TRUE(w.BookmarkBar1()->Bookmarks.isEmpty());

    w.ProjectFile = true;
    w.Skin_EditField_GutterClicked(3, 0, 0);
    EXPECT_TRUE(w.TextHasChanged());
    w.ProjectFile = false;

    e.setDisplayLineNumbers(false);
    w.Skin_EditField_GutterClicked(3, 0, 0);
    EXPECT_TRUE(e.LineHasBookmark(3)) << "without line numbers nothing toggles";
}

TEST_F(EditorEventsTest, AGutterClickWithTheMouseBookmarksTheClickedLine)
{
    MainWindow& w = openSkin();
    w.resize(1024, 600);
    showActive();
    CodeEditField& e = *w.Skin_EditField();
    int x = 0;
    int y = 0;
    e.XYAtCharPos(e.CharPosAtLineNum(4), x, y);
    // An x of 5 is well inside the ten pixels that toggle. The y found for the line is taken as
    // its lower edge, so going up half a text height lands in its middle.
    QTest::mouseClick(&e, Qt::LeftButton, Qt::NoModifier, QPoint(5, y - e.TextHeight() / 2));
    EXPECT_TRUE(e.LineHasBookmark(4));
    EXPECT_EQ(w.BookmarkBar1()->Bookmarks, QList<int>({4}));
}

TEST_F(EditorEventsTest, TheEndOfHighlightingEnablesTheEditorAndItsScrollBars)
{
    MainWindow& w = open();
    // All three are disabled beforehand, so that only the handler can have enabled them.
    w.Skin_EditField()->setEnabled(false);
    w.verticalSB()->setEnabled(false);
    w.horizontalSB()->setEnabled(false);
    w.Skin_EditField_HighlightingComplete();
    EXPECT_TRUE(w.Skin_EditField()->isEnabled());
    EXPECT_TRUE(w.verticalSB()->isEnabled());
    EXPECT_TRUE(w.horizontalSB()->isEnabled());
}

} // namespace

TEST_F(EditorEventsTest, InsideAStartTagOnlyAttributeNamesAreOffered)
{
    MainWindow& w = open();
    CodeEditField& e = *w.Skin_EditField();
    // The answer depends on the text around the caret as well as on the prefix: "s" gives
    // different words in a tag, in a value and outside. The text is therefore set and the caret
    // moved to its end before asking.
    const auto offered = [&](const QString& text, const QString& prefix) {
        e.setText(text);
        e.changeSelection(e.TextLength(), 0, false);
        return w.Skin_EditField_AutocompleteOptionsForPrefix(prefix)->Options;
    };
    // After a tag's name and a value, a word is an attribute name, but none the tag holds.
    QStringList options = offered(QStringLiteral("<skin>\n<button x=\"1\" a"), QStringLiteral("a"));
    EXPECT_TRUE(options.contains(QStringLiteral("action=\""))) << options.join(' ').toStdString();
    EXPECT_TRUE(options.contains(QStringLiteral("align=\""))) << options.join(' ').toStdString();
    for (const QString& option : std::as_const(options))
        EXPECT_TRUE(option.endsWith(QLatin1String("=\""))) << option.toStdString();
    options = offered(QStringLiteral("<skin>\n<button action=\"play\" a"), QStringLiteral("a"));
    EXPECT_FALSE(options.contains(QStringLiteral("action=\""))) << options.join(' ').toStdString();
    EXPECT_TRUE(options.contains(QStringLiteral("align=\""))) << options.join(' ').toStdString();
    options = offered(QStringLiteral("<skin>\n<button action=\"play\" s"), QStringLiteral("s"));
    // Both are action names, offered for the same prefix inside a value but not where an attribute
    // name belongs.
    EXPECT_FALSE(options.contains(QStringLiteral("stop"))) << options.join(' ').toStdString();
    EXPECT_FALSE(options.contains(QStringLiteral("sync"))) << options.join(' ').toStdString();
    // Inside a value the action names are still offered, and outside a tag every word.
    options = offered(QStringLiteral("<skin>\n<button action=\"s"), QStringLiteral("s"));
    EXPECT_TRUE(options.contains(QStringLiteral("stop"))) << options.join(' ').toStdString();
    options = offered(QStringLiteral("<skin>\n<button action=\"play\"/>\ns"), QStringLiteral("s"));
    EXPECT_TRUE(options.contains(QStringLiteral("stop"))) << options.join(' ').toStdString();
}

TEST_F(EditorEventsTest, NewIndentationTakesTheTextsOwnStep)
{
    MainWindow& w = open();
    w.resize(1024, 600);
    showActive();
    CodeEditField& e = *w.Skin_EditField();
    // Each level is two blanks deeper and there is no tab, so a tab found later must have come
    // from the indenting.
    const QString text = QStringLiteral("<skin>\n  <group name=\"a\">\n    <button/>\n  </group>\n</skin>");
    e.setText(text);
    e.ResetUndo();
    // Enter after a start tag indents the new line one step of blanks deeper.
    const int afterGroup = int(text.indexOf(QLatin1String("\">")) + 2);
    e.changeSelection(afterGroup, 0, false);
    e.setFocus();
    QTest::keyClick(&e, Qt::Key_Return);
    EXPECT_EQ(e.Text().left(afterGroup + 5), text.left(afterGroup) + QStringLiteral("\n    "))
        << e.Text().toStdString();
    EXPECT_FALSE(e.Text().contains(QLatin1Char('\t'))) << e.Text().toStdString();

    // The canvas menu's Insert Size and Position indents its lines the same way.
    e.setText(text);
    const int afterButton = int(text.indexOf(QLatin1String("<button/>")) + 9);
    e.changeSelection(afterButton, 0, false);
    // A reference to the canvas's own selection, so the corners set here are the ones Write_XML
    // works from.
    PictureSelection& s = *w.Skin_Canvas()->Selection();
    // The corners are given in reverse on purpose. Both ends count, so the width is 30 - 10 + 1 =
    // 21 and the height 40 - 20 + 1 = 21, and the position is the smaller corner, 10 and 20.
    s.X1 = 30;
    s.Y1 = 40;
    s.X2 = 10;
    s.Y2 = 20;
    w.Write_XML(QStringLiteral("sizepos"));
    EXPECT_TRUE(
        e.Text().contains(QLatin1String("<button/>\n  <size width=\"21\" height=\"21\"/>\n  <pos x=\"10\" "
                                        "y=\"20\"/>")))
        << e.Text().toStdString();
    EXPECT_FALSE(e.Text().contains(QLatin1Char('\t'))) << e.Text().toStdString();
}
