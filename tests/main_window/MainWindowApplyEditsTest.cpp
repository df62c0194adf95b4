// Apply on a published skin, through the window: the selection handler fills the grid, the
// ribbon's Apply writes it back. Nothing changed leaves the text as it was; one changed value
// changes its own bytes only; one Undo restores.
#include "SkinWindowFixture.h"

#include "document/SkinDocument.h"
#include "document/SkinTextFile.h"
#include "editor/CodeEditField.h"
#include "grid/AttrGridBox.h"
#include "platform/XmlNode.h"
#include "skin/Indent.h"
#include "skin/PPTListModule.h"

namespace {

class ApplyEditsFixture : public SkinWindowFixture
{
protected:
    static QString fixturePath() { return TestFolders::dataFile(QStringLiteral("skin/published_skin.xml")); }

    MainWindow& openFixture()
    {
        MainWindow& w = open();
        w.OpenFile(fixturePath(), false, false);
        return w;
    }

    // Selects the whole element that starts with start, as a user's drag over its lines does.
    int selectElement(const QString& start)
    {
        const QString text = editor().Text();
        const int at = static_cast<int>(text.indexOf(start));
        EXPECT_GE(at, 0) << start.toStdString();
        int nameEnd = 1;
        while (nameEnd < start.size() && start.at(nameEnd).isLetterOrNumber())
            ++nameEnd;
        const QString name = start.mid(1, nameEnd - 1);
        // The element's end: its own end tag, counted past nested ones of the same name.
        int depth = 0;
        int i = at;
        int end = -1;
        while (end < 0) {
            const int open = static_cast<int>(text.indexOf(QLatin1Char('<') + name, i + 1));
            const int close =
                static_cast<int>(text.indexOf(QStringLiteral("</") + name + QLatin1Char('>'), i + 1));
            if (open >= 0 && open < close) {
                ++depth;
                i = open;
            } else if (depth > 0) {
                --depth;
                i = close;
            } else {
                end = close + static_cast<int>(name.size()) + 3;
            }
        }
        editor().setSelStart(at);
        editor().setSelLength(end - at);
        window->Skin_EditField_SelChanged(0, 0, end - at);
        return at;
    }

    void apply() { window->Ribbon_Action(QStringLiteral("Skin Elements"), QStringLiteral("Apply")); }
};

struct Change
{
    const char* element; // how its start tag begins
    const char* row;
    const char* shown; // what the grid shows before the change
    const char* value;
    const char* was; // the bytes the change replaces, first found from the element's start
    const char* is;
};

const Change kChanges[] = {
    {"<visual name=\"Info\"", "Position.Width", "30", "40", "width=\"30\"", "width=\"40\""},
    {"<button action=\"[ACTION]\"", "Position.Width", "40", "64", "width=\"40\"", "width=\"64\""},
    {"<button action=\"standalone_mode\"", "Position.Height", "24", "30", "height=\"24\"", "height=\"30\""},
    // The text's size, which this skin spells "fontsize".
    {"<button action=\"standalone_mode\"", "Button Text.size", "22", "24", "fontsize=\"22\"",
     "fontsize=\"24\""},
    {"<panel name=\"battery\"", "group", "horizontal", "vertical", "horizontal", "vertical"},
    {"<slider action=\"pitch\"", "Position.Width", "[SWIDTH]-10", "50", "[SWIDTH]-10", "50"},
    {"<text action=\"get_title\"", "Position.Width", "300", "310", "300", "310"},
    {"<textzone action=", "Position.Y", "60", "65", "y=\"60\"", "y=\"65\""},
    {"<video deck=", "Position.Height", "180", "200", "height=\"180\"", "height=\"200\""},
    {"<multibutton action=", "Position.X", "940", "950", "x=\"940\"", "x=\"950\""},
    {"<led action=", "Position.Width", "10", "12", "width=\"10\"", "width=\"12\""},
    {"<filelist deck=", "Position.Width", "500", "520", "width=\"500\"", "width=\"520\""},
    {"<dropzone action=", "Position.Height", "60", "64", "height=\"60\"", "height=\"64\""},
    {"<scratchwave deck=", "Position.Width", "600", "640", "width=\"600\"", "width=\"640\""},
};

} // namespace

TEST_F(ApplyEditsFixture, ApplyOnEveryElementOfAPublishedSkinChangesOnlyWhatTheUserChanged)
{
    openFixture();
    const QString original = editor().Text();
    ASSERT_TRUE(original.contains(QStringLiteral("800-60+10+20")));
    for (const Change& c : kChanges) {
        SCOPED_TRACE(c.element);
        const int start = selectElement(QString::fromUtf8(c.element));
        const int length = editor().SelLength();
        EXPECT_EQ(value(QLatin1String(c.row)), QString::fromUtf8(c.shown));

        // Nothing changed: the text keeps every byte and no undo step is added.
        const bool couldUndo = editor().CanUndo();
        apply();
        EXPECT_EQ(editor().Text(), original);
        EXPECT_EQ(editor().CanUndo(), couldUndo);
        EXPECT_EQ(editor().SelStart(), start);
        EXPECT_EQ(editor().SelLength(), length);

        // One value changed: its bytes alone.
        grid().setCellValue(QLatin1String(c.row), false, QString::fromUtf8(c.value));
        apply();
        QString expected = original;
        const int at = static_cast<int>(expected.indexOf(QString::fromUtf8(c.was), start));
        ASSERT_GE(at, 0);
        expected.replace(at, static_cast<int>(strlen(c.was)), QString::fromUtf8(c.is));
        EXPECT_EQ(editor().Text().toStdString(), expected.toStdString());
        EXPECT_TRUE(editor().CanUndo());
        // Applied again, the same rows change nothing more.
        apply();
        EXPECT_EQ(editor().Text().toStdString(), expected.toStdString());

        editor().Undo();
        EXPECT_EQ(editor().Text(), original);
    }
}

TEST_F(ApplyEditsFixture, TheGridReadsEachElementFromItsOwnText)
{
    openFixture();
    const struct
    {
        const char* element;
        const char* row;
        const char* shown;
    } cases[] = {
        // The text child's action is not the button's.
        {"<button action=\"[ACTION]\"", "Action", "[ACTION]"},
        // A state's colour is not the text's; the text's "fontsize" is its size.
        {"<button action=\"standalone_mode\"", "Button Text.color", "#FFFFFF"},
        {"<button action=\"standalone_mode\"", "Button Text.size", "22"},
        // The width is the size's, not the fader's.
        {"<slider action=\"pitch\"", "Position.Width", "[SWIDTH]-10"},
        {"<led action=", "Position.Width", "10"},
        {"<filelist deck=", "Position.Width", "500"},
        {"<filelist deck=", "Position.Y", "700"},
        {"<visual name=\"Info\"", "Parameters.type", "linear"},
        {"<visual name=\"Info\"", "source", "get_battery"},
        {"<visual name=\"Info\"", "Position.Y", "800-60+10+20"},
    };
    for (const auto& c : cases) {
        selectElement(QString::fromUtf8(c.element));
        EXPECT_EQ(value(QLatin1String(c.row)).toStdString(), c.shown) << c.element << " " << c.row;
    }
}

TEST_F(ApplyEditsFixture, TheSkinGridShowsTheHeaderAndWritesOnlyWhatChanged)
{
    openFixture();
    const QString original = editor().Text();
    editor().setSelStart(0);
    editor().setSelLength(0);
    // The user picks the Skin type in the grid.
    grid().setCellValue(QStringLiteral("Type.Type"), true, QStringLiteral("Skin"));
    EXPECT_EQ(value(QStringLiteral("Skin.name")), QStringLiteral("denonprime"));
    EXPECT_EQ(value(QStringLiteral("Skin.width")), QStringLiteral("1920"));
    EXPECT_EQ(value(QStringLiteral("copyright")), QStringLiteral("R&B Studio & friends"));
    EXPECT_EQ(editor().Text(), original);
    EXPECT_FALSE(editor().CanUndo());

    grid().setCellValue(QStringLiteral("Skin.height"), true, QStringLiteral("1200"));
    QString expected = original;
    expected.replace(QStringLiteral("height=\"1080\""), QStringLiteral("height=\"1200\""));
    EXPECT_EQ(editor().Text().toStdString(), expected.toStdString());
    editor().Undo();
    EXPECT_EQ(editor().Text(), original);
}

// The user's path: the Info visual's width from 30 to 40, Apply, save. The saved file differs
// from the original in that value alone, besides the ampersands the save escapes.
TEST_F(ApplyEditsFixture, TheInfoVisualsWidthAppliedAndSavedChangesThatValueAlone)
{
    MainWindow& w = openFixture();
    showActive();
    selectElement(QStringLiteral("<visual name=\"Info\""));
    ASSERT_EQ(value(QStringLiteral("Position.Width")), QStringLiteral("30"));
    grid().setCellValue(QStringLiteral("Position.Width"), true, QStringLiteral("40"));
    apply();
    if (const QString shot = qEnvironmentVariable("VEXLOR_APPLY_SCREENSHOT"); !shot.isEmpty()) {
        w.resize(1600, 1000);
        QTest::qWait(200);
        w.grab().save(shot);
    }
    const QString saved = folders.documents() + QStringLiteral("/saved.xml");
    ASSERT_TRUE(w.SaveFile(saved, false, QString()));
    const QByteArray before = TestFolders::readBytes(fixturePath());
    QByteArray after = TestFolders::readBytes(saved);
    // The saved skin is well-formed XML.
    XmlNode::ParseError error;
    EXPECT_TRUE(XmlNode::parseUtf8(after, &error) != nullptr)
        << error.message.toStdString() << " " << error.line << after.toStdString();
    // What the save itself writes: bare ampersands escaped, its signature lines, each on a line
    // of its own outside any tag.
    QByteArray expected = before;
    expected.replace("width=\"30\"", "width=\"40\"");
    expected.replace("&amp;", "&");
    after.replace("&amp;", "&");
    QList<QByteArray> lines = after.split('\n');
    EXPECT_EQ(lines.removeAll(QByteArray(SkinTextFile::Signature)), 2);
    EXPECT_EQ(lines.join('\n').toStdString(), expected.toStdString());
}

// The writer's own merge, as used when the grid was not loaded from the selection: one choice
// per name, and a type that writes no deck or position attributes keeps the element's.
TEST_F(ApplyEditsFixture, TheMergeKeepsOneChoicePerNameAndAVideosOwnAttributes)
{
    openFixture();
    selectElement(QStringLiteral("<multibutton action="));
    std::unique_ptr<XmlNode> element = window->BuildElementXML();
    window->MergeWithSelection(*element, false);
    QStringList names;
    for (const XmlNode* choice : element->elements(QStringLiteral("choice")))
        names.append(choice->attribute(QStringLiteral("name")) + QLatin1Char('=') +
                     choice->attribute(QStringLiteral("value")));
    names.sort();
    EXPECT_EQ(names, (QStringList{"n1=v1", "n2=v2"}));

    selectElement(QStringLiteral("<video deck="));
    element = window->BuildElementXML();
    window->MergeWithSelection(*element, false);
    EXPECT_EQ(element->attribute(QStringLiteral("deck")), QStringLiteral("[DECKN]"));
    EXPECT_EQ(element->attribute(QStringLiteral("x")), QStringLiteral("600"));
    EXPECT_EQ(element->attribute(QStringLiteral("y")), QStringLiteral("40"));
}

// The canvas writes its rectangle into the position rows as numbers; a number that is what the
// text's expression gives is no change.
TEST_F(ApplyEditsFixture, TheRectanglesNumbersLeaveTheTextsExpressionsAlone)
{
    openFixture();
    const QString original = editor().Text();
    selectElement(QStringLiteral("<visual name=\"Info\""));
    window->PropertyTimer_Action();
    // The rectangle did not move: the row keeps the author's expression.
    EXPECT_EQ(value(QStringLiteral("Position.Y")), QStringLiteral("800-60+10+20"));
    apply();
    EXPECT_EQ(editor().Text(), original);
    EXPECT_FALSE(editor().CanUndo());
}

// A state ticked is added after the last child at the children's indentation; a state unticked
// goes with its line.
TEST_F(ApplyEditsFixture, APartTickedIsAddedAndAPartUntickedGoesWithItsLine)
{
    openFixture();
    const QString original = editor().Text();
    selectElement(QStringLiteral("<button action=\"standalone_mode\""));
    grid().setCellValue(QStringLiteral("Definitions.Down"), false, QStringLiteral("True"));
    apply();
    QString expected = original;
    const QString last = QStringLiteral("<text fontsize=\"22\" color=\"#FFFFFF\" align=\"center\"/>");
    // A state ticked without coordinates carries no empty value.
    expected.replace(last, last + QStringLiteral("\n                <down/>"));
    EXPECT_EQ(editor().Text().toStdString(), expected.toStdString());
    editor().Undo();
    ASSERT_EQ(editor().Text(), original);

    selectElement(QStringLiteral("<button action=\"[ACTION]\""));
    ASSERT_EQ(value(QStringLiteral("Definitions.Over")), QStringLiteral("True"));
    grid().setCellValue(QStringLiteral("Definitions.Over"), false, QStringLiteral("False"));
    apply();
    expected = original;
    expected.remove(QStringLiteral("\n                <over x=\"0\" y=\"100\"/>"));
    EXPECT_EQ(editor().Text().toStdString(), expected.toStdString());
}

// The types the published skin lacks, written by hand: Apply with nothing changed leaves each
// as it was, and a changed value changes its own bytes alone.
TEST_F(ApplyEditsFixture, EveryOtherTypeAppliedUnchangedKeepsItsText)
{
    MainWindow& w = open();
    w.OpenFile(TestFolders::dataFile(QStringLiteral("element/other_types.xml")), false, false);
    const QString original = editor().Text();
    const struct
    {
        const char* element;
        const char* row;
        const char* value;
        const char* was;
        const char* is;
    } cases[] = {
        {"<browser>", "Position.X", "12", "x=\"10\"", "x=\"12\""},
        // The writer places a song position's cues and a rhythm's parts from the element's own
        // rows, so these change a row of their own.
        {"<songpos deck=", "Position.Height", "24", "height=\"20\"", "height=\"24\""},
        {"<rhythmzone deck=", "Position.X", "12", "x=\"10\"", "x=\"12\""},
        {"<scratch deck=", "Position.Y", "12", "y=\"10\"", "y=\"12\""},
        {"<logo>", "Position.X", "710", "x=\"700\"", "x=\"710\""},
        {"<grabzone action=", "Position.Height", "9", "height=\"8\"", "height=\"9\""},
        {"<rhythm deck=", "Rhythm Grid1.Width", "3", "width=\"2\"", "width=\"3\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        const int at = selectElement(QString::fromUtf8(c.element));
        apply();
        EXPECT_EQ(editor().Text(), original);
        EXPECT_FALSE(editor().CanUndo());

        grid().setCellValue(QLatin1String(c.row), false, QString::fromUtf8(c.value));
        apply();
        QString expected = original;
        const int pos = static_cast<int>(expected.indexOf(QString::fromUtf8(c.was), at));
        ASSERT_GE(pos, 0);
        expected.replace(pos, static_cast<int>(strlen(c.was)), QString::fromUtf8(c.is));
        EXPECT_EQ(editor().Text().toStdString(), expected.toStdString());
        editor().Undo();
        ASSERT_EQ(editor().Text(), original);
    }
}
