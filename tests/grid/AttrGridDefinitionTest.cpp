/*
 * Checks how the grid reads its XML definition and writes it back. The OpenGrid fixture opens a
 * grid for each test and counts ContentsChanged calls, and its load helper wraps a single param
 * and hands back the resulting line. Tests feed text to LoadFromXML, then look at Lines,
 * CustomButtons, ColorSet and LastError, and often at what toXML makes of them. Several load into
 * the same grid repeatedly, because what a definition replaces and what it leaves in place is part
 * of the rules. LastError gathers messages across loads, so tests that expect one exact message
 * use a fresh grid.
 */
#include "GridTestSupport.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {

// The writer's first line. Definitions used only as input leave it out, which shows that the
// reader does not need it.
const QString Declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// A definition in the writer's own form: one tag a line.
QString definition(const QStringList& lines)
{
    // There is no line end after the last tag; the exact comparisons with toXML depend on that.
    return Declaration + QLatin1Char('\n') + lines.join(QLatin1Char('\n'));
}

// The name T is what ContentsChanged later reports, and version 1.6.0 loads without a message.
QString wrap(const QString& contents)
{
    return QStringLiteral("<AttrGridBox version=\"1.6.0\"><name>T</name><contents>") + contents +
           QStringLiteral("</contents></AttrGridBox>");
}

// The handler is attached only after Event_Open, so opening never adds to changes. Tests that care
// about one particular load set changes back to 0 just before it.
struct OpenGrid : ::testing::Test
{
    AttrGridBox grid;
    int changes = 0;
    QString changedName;
    void SetUp() override
    {
        grid.Event_Open();
        grid.ContentsChanged = [this](const QString& name, const QString&) {
            ++changes;
            changedName = name;
        };
    }
    // Returns the last line, or null if the definition produced none. A failed load is recorded as
    // a test failure but does not stop the test.
    AttrGridBox::LinePtr load(const QString& paramXml)
    {
        EXPECT_TRUE(grid.LoadFromXML(wrap(paramXml), false, false));
        return grid.Lines.empty() ? nullptr : grid.Lines.back();
    }
};

// Each text is in exactly the form the writer produces, so loading and saving must give it back
// character for character, including attribute order, the spelling True and False, and the short
// form of empty tags. A change to the writer's order or spacing shows up here first.
TEST_F(OpenGrid, WriterFormRoundTrips)
{
    const QList<QStringList> texts = {
        {"<AttrGridBox version=\"1.6.0\">", "<name/>", "<comment/>", "<contents/>", "</AttrGridBox>"},
        {"<AttrGridBox version=\"1.6.0\">",
         "<name>Button</name>",
         "<comment>2</comment>",
         "<button id=\"0\" text=\"?\"/>",
         "<button id=\"7\" text=\"New &amp; more\"/>",
         "<contents>",
         "<header visible=\"True\" expanded=\"False\" button=\"7\">",
         "<name>Position</name>",
         "<caption>Where</caption>",
         "<param type=\"12\" visible=\"True\" numeric=\"True\">",
         "<name>X</name>",
         "<caption>X</caption>",
         "<value>10</value>",
         "</param>",
         "<param type=\"3\" visible=\"False\">",
         "<name>Fixed</name>",
         "<caption>Fixed</caption>",
         "</param>",
         "</header>",
         "<header visible=\"False\" expanded=\"True\">",
         "<name>Empty</name>",
         "<caption>Empty</caption>",
         "</header>",
         "<param type=\"1\" visible=\"True\">",
         "<name>loose</name>",
         "<caption>Loose</caption>",
         "<value>a &lt;b&gt; &quot;c&quot;</value>",
         "</param>",
         "</contents>",
         "</AttrGridBox>"},
        // Every param attribute and child, in the writer's order.
        {"<AttrGridBox version=\"1.6.0\">",
         "<name>All</name>",
         "<comment/>",
         "<contents>",
         "<param type=\"6\" visible=\"True\" mask=\"###\" limittext=\"12\" required=\"True\" "
         "autocomplete=\"True\" transparent=\"True\" fontfromcell=\"True\" numeric=\"True\" format=\"0.00\" "
         "defaultvalue=\"5\" colornegativenum=\"True\" folder=\"True\">",
         "<name>p</name>",
         "<caption>P</caption>",
         "<value>7</value>",
         "<defaultvalue>5</defaultvalue>",
         "<valuelist>a|b||c</valuelist>",
         "<helptag>help</helptag>",
         "<comment>note</comment>",
         "</param>",
         "<param type=\"5\" visible=\"True\">",
         "<name>font</name>",
         "<caption>font</caption>",
         "<valuelist dynamic=\"True\">font_list</valuelist>",
         "</param>",
         "</contents>",
         "</AttrGridBox>"},
        // Multi-line values: line ends as \n, a literal backslash doubled, blank values kept.
        {"<AttrGridBox version=\"1.6.0\">",
         "<name>Multi</name>",
         "<comment/>",
         "<contents>",
         "<param type=\"4\" visible=\"True\">",
         "<name>m</name>",
         "<caption>m</caption>",
         "<value>one\\ntwo \\\\n three \\\\\\\\</value>",
         "</param>",
         "<param type=\"1\" visible=\"True\">",
         "<name>plain</name>",
         "<caption>plain</caption>",
         "<value>one\\ntwo</value>",
         "</param>",
         "<param type=\"1\" visible=\"True\">",
         "<name>blank</name>",
         "<caption>blank</caption>",
         "<value xml:space=\"preserve\">  </value>",
         "</param>",
         "</contents>",
         "</AttrGridBox>"},
    };
    for (const QStringList& lines : texts) {
        const QString text = definition(lines);
        SCOPED_TRACE(text.toStdString());
        ASSERT_TRUE(grid.LoadFromXML(text, false, false));
        // Messages pile up over the loop, so this also covers the definitions loaded before this
        // one.
        EXPECT_TRUE(grid.LastError.isEmpty()) << grid.LastError.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(grid.toXML(true, false, false), text);
    }
    // What the multi-line case read.
    EXPECT_EQ(grid.CellValue(QStringLiteral("m"), false), QStringLiteral("one\ntwo \\n three \\\\"));
    // Type 1 has no such rule: the backslash and the n stay two ordinary characters.
    EXPECT_EQ(grid.CellValue(QStringLiteral("plain"), false), QStringLiteral("one\\ntwo"));
    // The two spaces survive because the writer marks blank values with xml:space="preserve".
    EXPECT_EQ(grid.CellValue(QStringLiteral("blank"), false), QStringLiteral("  "));
}

// Starts from lines built in code and not from text, saves them and loads the result into a second
// grid, so a value that the writer spoils cannot hide behind a matching reader of the same text.
TEST_F(OpenGrid, SavedGridLoadsBackWhole)
{
    auto h = header(QStringLiteral("Colors"));
    h->hasButton = true;
    h->ButtonID = 2;
    h->HelpTag = QStringLiteral("not read back");
    auto c = property(QStringLiteral("back"), h, 7, QStringLiteral("#FF0000"));
    c->Transparent = true;
    // Holds the three hard cases together: a literal backslash followed by n, a real line end, and
    // a backslash as the last character.
    auto m = property(QStringLiteral("text"), h, 4, QStringLiteral("a\\nb\nc\\"));
    auto blank = property(QStringLiteral("blank"), nullptr, 3, QStringLiteral(" \t "));
    grid.Lines = {h, c, m, blank};
    grid.SyntaxName = QStringLiteral("rhythm");
    grid.SyntaxComment = QStringLiteral("3");
    grid.CreateButton(QStringLiteral("Remove"), 2);

    const QString text = grid.toXML(true, true, false);
    AttrGridBox copy;
    copy.Event_Open();
    int changed = 0;
    copy.ContentsChanged = [&](const QString&, const QString&) { ++changed; };
    ASSERT_TRUE(copy.LoadFromXML(text, false, false));
    // One notification for the whole load, however many lines it brings.
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(copy.LastError.isEmpty());
    EXPECT_EQ(copy.SyntaxName, QStringLiteral("rhythm"));
    EXPECT_EQ(copy.SyntaxComment, QStringLiteral("3"));
    ASSERT_EQ(copy.CustomButtons.size(), 1u);
    EXPECT_EQ(copy.CustomButtons[0].Caption, QStringLiteral("Remove"));
    ASSERT_EQ(copy.LineCount(), 4);
    EXPECT_EQ(copy.Lines[0]->ButtonID, 2);
    EXPECT_EQ(copy.Lines[0]->HelpTag, QString());
    // The parent is found again from the nesting of the tags, and it is the very line object in
    // Lines[0], not a copy of it.
    EXPECT_EQ(copy.Lines[1]->Parent, copy.Lines[0]);
    EXPECT_TRUE(copy.Lines[1]->Transparent);
    // A line under a header is looked up by its full name, the header's name and a dot first.
    EXPECT_EQ(copy.CellValue(QStringLiteral("Colors.text"), false), QStringLiteral("a\\nb\nc\\"));
    EXPECT_EQ(copy.CellValue(QStringLiteral("blank"), false), QStringLiteral(" \t "));
    // A param written outside any header must come back without a parent, even though it follows a
    // header's lines.
    EXPECT_EQ(copy.Lines[3]->Parent, nullptr);
    // All comes back but the header's help tag, which is written and never read.
    QString expected = text;
    expected.remove(QStringLiteral("<helptag>not read back</helptag>\n"));
    EXPECT_EQ(copy.toXML(true, true, false), expected);

    // Without values the value children go, the default value stays.
    grid.Lines[3]->defaultvalue = QStringLiteral("d");
    const QString bare = grid.toXML(false, false, false);
    EXPECT_FALSE(bare.contains(QLatin1String("<value")));
    EXPECT_TRUE(bare.contains(QLatin1String("<defaultvalue>d</defaultvalue>")));
    EXPECT_FALSE(bare.contains(QLatin1String("<style")));
}

TEST_F(OpenGrid, ParamAttributesAndChildren)
{
    // The type may be given by name. NumericUpDown becomes 12 and switches Numeric on by itself,
    // which the writer then spells out as numeric="True". The empty caption falls back to the
    // name, and a missing visible attribute means visible.
    auto p = load(QStringLiteral("<param type=\"NumericUpDown\"><name>n</name><caption/></param>"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Type, 12);
    EXPECT_TRUE(p->Numeric);
    EXPECT_TRUE(p->Visible);
    EXPECT_EQ(p->Caption, QStringLiteral("n"));
    EXPECT_TRUE(grid.toXML(true, false, false)
                    .contains(QLatin1String("<param type=\"12\" visible=\"True\" numeric=\"True\">")));

    // A limit is read from its leading digits, so 12abc gives 12. A param without a name keeps an
    // empty one, and the writer still emits an empty name tag.
    p = load(QStringLiteral("<param type=\"3\" visible=\"no\" required=\"yes\" limittext=\"12abc\"/>"));
    EXPECT_FALSE(p->Visible);
    EXPECT_TRUE(p->Required);
    EXPECT_EQ(p->LimitText, 12);
    EXPECT_EQ(p->Name, QString());
    EXPECT_TRUE(grid.toXML(true, false, false).contains(QLatin1String("<name/>")));

    // required takes only a clear yes: "1" does not count, although "yes" above did. A negative
    // limit is kept in the line but left out when writing.
    p = load(QStringLiteral("<param type=\"3\" visible=\"False\" required=\"1\" limittext=\"-5\"/>"));
    EXPECT_FALSE(p->Visible);
    EXPECT_FALSE(p->Required);
    EXPECT_EQ(p->LimitText, -5);
    EXPECT_FALSE(grid.toXML(true, false, false).contains(QLatin1String("limittext")));

    // An empty defaultvalue attribute does not block default, which supplies the 5. Child tags
    // match in any case. A button attribute has meaning on headers only, so here it is dropped.
    // The writer emits the default twice, as an attribute and as a child.
    p = load(QStringLiteral("<param defaultvalue=\"\" default=\"5\" button=\"3\"><NAME>a</NAME></param>"));
    EXPECT_EQ(p->defaultvalue, QStringLiteral("5"));
    EXPECT_EQ(p->Name, QStringLiteral("a"));
    EXPECT_FALSE(p->hasButton);
    const QString written = grid.toXML(true, false, false);
    EXPECT_TRUE(written.contains(QLatin1String("defaultvalue=\"5\"")));
    EXPECT_TRUE(written.contains(QLatin1String("<defaultvalue>5</defaultvalue>")));
    EXPECT_FALSE(written.contains(QLatin1String("button")));

    // The last child with content wins; an empty one is passed over.
    p = load(QStringLiteral("<param><name>first</name><name>second</name><name/><helptag>h</helptag>"
                            "<comment>c</comment><param><name>inner</name></param></param>"));
    EXPECT_EQ(p->Name, QStringLiteral("second"));
    EXPECT_EQ(p->HelpTag, QStringLiteral("h"));
    EXPECT_EQ(p->Comment, QStringLiteral("c"));
    // The param nested in the param neither becomes a line of its own nor lends its name to the
    // outer one.
    EXPECT_EQ(grid.LineCount(), 1);
}

TEST_F(OpenGrid, CellTypeTexts)
{
    // Set to a value other than 0, so that falling back to the default type can be told apart from
    // a text that really means 0.
    grid.DefaultType = 3;
    struct Case
    {
        const char* text;
        int type;
    };
    // Numbers must match exactly: "2" is a type, while "02", " 2" and the out-of-range "13" fall
    // back to the default type 3. Names ignore case, and some types have two: Rating and Ranking
    // are both 10, Picture and icon both 11.
    const Case cases[] = {{"checkbox", 2},    {"CHECKBOX", 2},
                          {"2", 2},           {"02", 3},
                          {" 2", 3},          {"", 3},
                          {"Unheard", 3},     {"0", 0},
                          {"Default", 0},     {"normal", 1},
                          {"Editable", 3},    {"multiline", 4},
                          {"List", 5},        {"EditableList", 6},
                          {"Color", 7},       {"FolderItem", 8},
                          {"RadioButton", 9}, {"Rating", 10},
                          {"Ranking", 10},    {"Picture", 11},
                          {"icon", 11},       {"12", 12},
                          {"13", 3},          {"NumericUpDown", 12}};
    for (const Case& c : cases)
        EXPECT_EQ(grid.GetType(QString::fromLatin1(c.text), false), c.type) << c.text;
    // An unknown cell type falls back silently.
    EXPECT_TRUE(grid.LastError.isEmpty());

    // With true as second argument the same texts are read by another table: "2" now gives 12, and
    // "12" gives 2.
    const Case fields[] = {{"2", 12}, {"19", 12}, {"4", 3}, {"9", 3}, {"12", 2}, {"15", 4}, {"18", 4}};
    for (const Case& c : fields)
        EXPECT_EQ(grid.GetType(QString::fromLatin1(c.text), true), c.type) << c.text;
    EXPECT_TRUE(grid.LastError.isEmpty());
    // Here an unknown text yields 0, not DefaultType, and leaves a message that ends with the text
    // itself, which is why the first message stops at the colon.
    EXPECT_EQ(grid.GetType(QString(), true), 0);
    EXPECT_EQ(grid.GetType(QStringLiteral("0"), true), 0);
    EXPECT_EQ(grid.LastError, (QStringList{"Unknown FieldType:", "Unknown FieldType:0"}));
}

TEST_F(OpenGrid, HeaderAttributes)
{
    // H1 has no attributes and shows the defaults, H2 sets all three, and H3 has a button number
    // that cannot be read.
    ASSERT_TRUE(grid.LoadFromXML(
        wrap(QStringLiteral("<header><caption>Cap</caption><name>H1</name></header>"
                            "<header button=\"0\" visible=\"no\" expanded=\"false\"><name>H2</name>"
                            "<helptag>ignored</helptag><header><name>nested</name></header></header>"
                            "<header button=\"abc\"><name>H3</name></header>")),
        false, false));
    // The header nested inside H2 is not turned into a line.
    ASSERT_EQ(grid.LineCount(), 3);
    EXPECT_TRUE(grid.Lines[0]->expanded);
    EXPECT_TRUE(grid.Lines[0]->Visible);
    EXPECT_FALSE(grid.Lines[0]->hasButton);
    EXPECT_EQ(grid.Lines[0]->Caption, QStringLiteral("Cap"));
    EXPECT_FALSE(grid.Lines[1]->Visible);
    EXPECT_FALSE(grid.Lines[1]->expanded);
    // The presence of the attribute makes the button, not its number: 0 is a valid ID, and abc
    // also gives a button with ID 0.
    EXPECT_TRUE(grid.Lines[1]->hasButton);
    EXPECT_EQ(grid.Lines[1]->ButtonID, 0);
    EXPECT_EQ(grid.Lines[1]->HelpTag, QString());
    EXPECT_TRUE(grid.Lines[2]->hasButton);
    EXPECT_EQ(grid.Lines[2]->ButtonID, 0);
    const QString written = grid.toXML(true, false, false);
    EXPECT_TRUE(
        written.contains(QLatin1String("<header visible=\"True\" expanded=\"True\">\n<name>H1</name>")));
    // H2 is hidden and collapsed, so this text can only come from H3, whose unreadable number is
    // written back as 0.
    EXPECT_TRUE(written.contains(QLatin1String("<header visible=\"True\" expanded=\"True\" button=\"0\">")));
}

// The third argument of LoadFromXML turns values into defaults, but only where the param has no
// default already: a takes 7, b keeps its 3, and c with an empty value gets none.
TEST_F(OpenGrid, ValuesAsDefaults)
{
    const QString text =
        wrap(QStringLiteral("<param><name>a</name><value>7</value></param>"
                            "<param defaultvalue=\"3\"><name>b</name><value>7</value></param>"
                            "<param><name>c</name><value/></param>"));
    ASSERT_TRUE(grid.LoadFromXML(text, false, true));
    EXPECT_EQ(grid.Lines[0]->defaultvalue, QStringLiteral("7"));
    EXPECT_EQ(grid.Lines[1]->defaultvalue, QStringLiteral("3"));
    EXPECT_EQ(grid.Lines[2]->defaultvalue, QString());
    // The same text without the flag leaves the default empty, so nothing lingers from the load
    // before.
    ASSERT_TRUE(grid.LoadFromXML(text, false, false));
    EXPECT_EQ(grid.Lines[0]->defaultvalue, QString());
}

TEST_F(OpenGrid, MultilineRuleAppliesToMultilineLinesOnly)
{
    auto p =
        load(QStringLiteral("<param type=\"Multiline\"><name>m</name><value>two\\nwords</value></param>"));
    // The stored backslash and n become a real line end in memory, and the writer turns it back
    // into the two characters.
    EXPECT_EQ(p->Value, QStringLiteral("two\nwords"));
    EXPECT_TRUE(grid.toXML(true, false, false).contains(QLatin1String("<value>two\\nwords</value>")));
    p = load(QStringLiteral("<param type=\"1\"><name>m</name><value>two\\nwords</value></param>"));
    EXPECT_EQ(p->Value, QStringLiteral("two\\nwords"));
    // A literal backslash and n survive the store: written doubled, read back single.
    p = load(QStringLiteral("<param type=\"4\"><name>m</name><value>C:\\\\new</value></param>"));
    // The text holds two backslashes before "new". Were the writer to store only one, the reader
    // would take it together with the n for a line end and break the path.
    EXPECT_EQ(p->Value, QStringLiteral("C:\\new"));
    EXPECT_TRUE(grid.toXML(true, false, false).contains(QLatin1String("<value>C:\\\\new</value>")));
    // A lone backslash before another letter stays as it is.
    p = load(QStringLiteral("<param type=\"4\"><name>m</name><value>a\\b\\</value></param>"));
    // A backslash at the very end has no partner either and is likewise kept.
    EXPECT_EQ(p->Value, QStringLiteral("a\\b\\"));
}

TEST_F(OpenGrid, ValueLists)
{
    QStringList asked;
    QStringList answer;
    // Both variables are captured by reference, so assigning a new answer below changes what later
    // loads receive.
    grid.LoadingValueList = [&](const QString& name) {
        asked.append(name);
        return answer;
    };
    auto p = load(QStringLiteral("<param type=\"5\"><valuelist>a|b||c</valuelist></param>"));
    // The list is split at each bar, and the gap between two bars counts as an entry, so four
    // entries come back. As the handler has nothing to offer, SpecialList stays empty.
    EXPECT_EQ(p->ValueList, (QStringList{"a", "b", "", "c"}));
    EXPECT_EQ(p->SpecialList, QString());
    EXPECT_TRUE(grid.toXML(true, false, false).contains(QLatin1String("<valuelist>a|b||c</valuelist>")));

    answer = {"Arial", "Courier", "Times"};
    p = load(QStringLiteral("<param type=\"5\"><valuelist>font_list</valuelist></param>"));
    // When the handler answers, its entries fill the list and the text is remembered in
    // SpecialList. The writer then stores that name and not the entries, so the next load asks
    // again.
    EXPECT_EQ(p->ValueList, answer);
    EXPECT_EQ(p->SpecialList, QStringLiteral("font_list"));
    const QString written = grid.toXML(true, false, false);
    EXPECT_TRUE(written.contains(QLatin1String("<valuelist>font_list</valuelist>")));
    EXPECT_FALSE(written.contains(QLatin1String("Arial")));

    // Emptied so that the check that follows sees only what the dynamic list asks for, which is
    // nothing: its name is stored without being resolved during the load.
    asked.clear();
    p = load(QStringLiteral("<param type=\"5\"><valuelist dynamic=\"True\">pannel_list</valuelist></param>"));
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(p->dynamicList);
    EXPECT_EQ(p->SpecialList, QStringLiteral("pannel_list"));
    EXPECT_TRUE(grid.toXML(true, false, false)
                    .contains(QLatin1String("<valuelist dynamic=\"True\">pannel_list</valuelist>")));

    // The flag alone is remembered in the line, but with no name to store the writer leaves the
    // whole element out.
    p = load(QStringLiteral("<param type=\"5\"><valuelist dynamic=\"True\"/></param>"));
    EXPECT_TRUE(p->dynamicList);
    EXPECT_FALSE(grid.toXML(true, false, false).contains(QLatin1String("valuelist")));

    // Answers from two list children add up.
    p = load(
        QStringLiteral("<param type=\"5\"><valuelist>font_list</valuelist><valuelist>x</valuelist></param>"));
    // The handler returns its three entries whatever name it is given, so "x" brings three more
    // and does not count as a literal entry.
    EXPECT_EQ(p->ValueList.size(), 6);
}

// The result and the message are separate answers. An empty text, a newer version and a bad colour
// still return true and only leave a message, while a wrong root or broken XML returns false.
// Three spaces are not an empty text: they go to the parser and fail there. A comment or
// processing instruction ahead of the root is enough to refuse the definition.
TEST_F(OpenGrid, EveryLoadMessageComesFromASmallInput)
{
    struct Case
    {
        const char* text;
        bool result;
        const char* message;
    };
    const Case cases[] = {
        {"", true, "Empty XML"},
        {"<NotAGrid/>", false, "Not a valid AttrGridBox definition"},
        {"<!-- note --><AttrGridBox/>", false, "Not a valid AttrGridBox definition"},
        {"<?pi x?><AttrGridBox/>", false, "Not a valid AttrGridBox definition"},
        {"<AttrGridBox version=\"1.7\"/>", true, "Version of XML is greater than AttrGridBox version"},
        {"<AttrGridBox><ColorSet><c value=\"red\">Red</c></ColorSet></AttrGridBox>", true,
         "Error in ColorSet for Red"},
        {"<AttrGridBox><name>a & b</name></AttrGridBox>", false, "Error in XML"},
        {"<AttrGridBox><name>a</AttrGridBox>", false, "Error in XML"},
        {"   ", false, "Error in XML"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A new grid for each case, since an earlier message would otherwise still be in
        // LastError.
        AttrGridBox fresh;
        fresh.Event_Open();
        EXPECT_EQ(fresh.LoadFromXML(QString::fromLatin1(c.text), false, false), c.result);
        EXPECT_EQ(fresh.LastError, QStringList{QString::fromLatin1(c.message)});
    }
    // Record-set messages.
    AttrGridBox fresh;
    fresh.LoadFromRecordSet(nullptr, 0, false, 0);
    EXPECT_EQ(fresh.LastError, QStringList{"Nil RecordSet"});
}

// A refusal must not cost the user the grid already loaded: name, lines and rows stay as they
// were.
TEST_F(OpenGrid, RefusedDefinitionLeavesTheGridAlone)
{
    ASSERT_TRUE(grid.LoadFromXML(wrap(QStringLiteral("<param><name>a</name></param>")), false, false));
    // The row height is the exception. It is reset to 0 although the definition is then refused,
    // so the reset comes before the check of the root.
    grid.mRowHeight = 18;
    EXPECT_FALSE(grid.LoadFromXML(QStringLiteral("<attrgrid><name>other</name></attrgrid>"), false, false));
    EXPECT_EQ(grid.SyntaxName, QStringLiteral("T"));
    EXPECT_EQ(grid.LineCount(), 1);
    EXPECT_EQ(grid.ListCount(), 1);
    EXPECT_EQ(grid.mRowHeight, 0);
    // The root's letter case does not matter.
    EXPECT_TRUE(
        grid.LoadFromXML(QStringLiteral("<ATTRGRIDBOX><name>upper</name></ATTRGRIDBOX>"), false, false));
    EXPECT_EQ(grid.SyntaxName, QStringLiteral("upper"));
    // The message of the refused load is still there after the good one; a successful load does
    // not clear LastError.
    EXPECT_EQ(grid.LastError.size(), 1);
}

// An empty text counts as a successful load that removes lines and rows. It leaves the name and
// the buttons and does not call ContentsChanged.
TEST_F(OpenGrid, EmptyTextClearsLinesButKeepsTheRest)
{
    ASSERT_TRUE(grid.LoadFromXML(
        QStringLiteral(
            "<AttrGridBox><name>N</name><button id=\"1\" text=\"b\"/><contents><param><name>a</name>"
            "</param></contents></AttrGridBox>"),
        false, false));
    // The first load has already called the handler once.
    changes = 0;
    EXPECT_TRUE(grid.LoadFromXML(QString(), false, false));
    EXPECT_EQ(grid.LineCount(), 0);
    EXPECT_EQ(grid.ListCount(), 0);
    EXPECT_EQ(grid.SyntaxName, QStringLiteral("N"));
    EXPECT_EQ(grid.CustomButtons.size(), 1u);
    EXPECT_EQ(changes, 0);
}

TEST_F(OpenGrid, Versions)
{
    struct Case
    {
        const char* version;
        float data;
        bool message;
    };
    // Only a version above 1.6 draws a message, and its number is still kept in DataVersion. A
    // version that is missing, zero or unreadable is treated as 1.6.
    const Case cases[] = {{"1.6.0", 1.6f, false}, {"1.6", 1.6f, false}, {"1.7", 1.7f, true},
                          {"0", 1.6f, false},     {"abc", 1.6f, false}, {nullptr, 1.6f, false}};
    for (const Case& c : cases) {
        AttrGridBox fresh;
        const QString root =
            c.version ? QStringLiteral("<AttrGridBox version=\"%1\"/>").arg(QString::fromLatin1(c.version))
                      : QStringLiteral("<AttrGridBox/>");
        EXPECT_TRUE(fresh.LoadFromXML(root, false, false));
        EXPECT_FLOAT_EQ(fresh.DataVersion, c.data) << root.toStdString();
        EXPECT_EQ(fresh.LastError.size(), c.message ? 1 : 0) << root.toStdString();
    }
}

// Without a contents element the lines stay and ContentsChanged is not called, but name and
// comment are still taken from the new definition. The name is missing there, so it becomes empty.
TEST_F(OpenGrid, DefinitionWithoutContentsKeepsTheLines)
{
    ASSERT_TRUE(grid.LoadFromXML(wrap(QStringLiteral("<param><name>a</name></param>")), false, false));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(changedName, QStringLiteral("T"));
    // Changed in the line only, so the row shows the new caption only if the load rebuilds it.
    grid.Lines[0]->Caption = QStringLiteral("renamed");
    ASSERT_TRUE(
        grid.LoadFromXML(QStringLiteral("<AttrGridBox><comment>c</comment></AttrGridBox>"), false, false));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(grid.SyntaxName, QString());
    EXPECT_EQ(grid.SyntaxComment, QStringLiteral("c"));
    EXPECT_EQ(grid.LineCount(), 1);
    EXPECT_EQ(grid.CellText(0, 0), QStringLiteral("renamed:")); // rows rebuilt
}

// Of several name elements the last one with text wins, so the empty ones after "one" and after
// "two" change nothing. A second contents element replaces the lines of the first and does not add
// to them, and the handler is still called just once.
TEST_F(OpenGrid, LastContentsAndLastNamedElementWin)
{
    ASSERT_TRUE(grid.LoadFromXML(
        QStringLiteral(
            "<AttrGridBox><name>one</name><contents><param><name>a</name></param></contents>"
            "<name/><contents><param><name>b</name></param><param><name>c</name></param></contents>"
            "<name>two</name><Name/></AttrGridBox>"),
        false, false));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(grid.SyntaxName, QStringLiteral("two"));
    ASSERT_EQ(grid.LineCount(), 2);
    EXPECT_EQ(grid.Lines[0]->Name, QStringLiteral("b"));
    // The rows must follow as well: a row left over from the first contents element would make
    // this 3.
    EXPECT_EQ(grid.ListCount(), 2);
}

TEST_F(OpenGrid, ButtonsAreReplacedAtEveryLoad)
{
    // No "contents" anywhere in the text: the buttons must still not pile up.
    const QString text =
        QStringLiteral("<AttrGridBox><button id=\"1\" text=\"A\"/><button id=\"2\" text=\"B\"/>"
                       "</AttrGridBox>");
    ASSERT_TRUE(grid.LoadFromXML(text, false, false));
    ASSERT_TRUE(grid.LoadFromXML(text, false, false));
    ASSERT_EQ(grid.CustomButtons.size(), 2u);
    EXPECT_EQ(grid.CustomButtons[0].ID, 1);
    EXPECT_EQ(grid.CustomButtons[1].Caption, QStringLiteral("B"));
    // The picture of a button is made during the load.
    EXPECT_FALSE(grid.CustomButtons[1].Pic.isNull());
    // A definition with lines brings its own buttons only.
    ASSERT_TRUE(grid.LoadFromXML(QStringLiteral("<AttrGridBox><Contents/></AttrGridBox>"), false, false));
    // The empty contents element is enough to drop the old buttons, and its capital C does not
    // matter.
    EXPECT_TRUE(grid.CustomButtons.empty());
}

// A definition without lines keeps the buttons that the current header lines show, and adds
// its own.
TEST_F(OpenGrid, DefinitionWithoutContentsKeepsTheHeaderButtons)
{
    // Header H has no button attribute, yet button 3 is kept. In the test above the grid has no
    // lines, and there the buttons are replaced.
    ASSERT_TRUE(grid.LoadFromXML(
        QStringLiteral("<AttrGridBox><button id=\"3\" text=\"Remove\"/><contents><header><name>H</name>"
                       "</header></contents></AttrGridBox>"),
        false, false));
    ASSERT_EQ(grid.CustomButtons.size(), 1u);
    const struct
    {
        const char* text;
        std::vector<int> ids;
    } cases[] = {
        {"<AttrGridBox><comment>c</comment></AttrGridBox>", {3}},
        {"<AttrGridBox/>", {3}},
        {"<AttrGridBox><button id=\"4\" text=\"Add\"/></AttrGridBox>", {3, 4}},
    };
    // The cases build on one another in the same grid: button 3 has to last through all three
    // loads, and button 4 is appended after it.
    for (const auto& c : cases) {
        ASSERT_TRUE(grid.LoadFromXML(QString::fromLatin1(c.text), false, false)) << c.text;
        std::vector<int> ids;
        for (const AttrGridButton& b : grid.CustomButtons)
            ids.push_back(b.ID);
        EXPECT_EQ(ids, c.ids) << c.text;
        EXPECT_EQ(grid.LineCount(), 1) << c.text;
    }
}

TEST_F(OpenGrid, ColourSet)
{
    ASSERT_TRUE(grid.LoadFromXML(
        QStringLiteral("<AttrGridBox><ColorSet><a value=\"&amp;hFF0000\">red</a><b value=\"#FF0000\">pure</b>"
                       "<c value=\"FF00000\">seven</c><d value=\"#1\"/><e value=\"#00FF00\">pure</e>"
                       "</ColorSet></AttrGridBox>"),
        false, false));
    // The message does not mean that the entry is lost: red is still stored first, with its value
    // as written.
    EXPECT_EQ(grid.LastError, QStringList{"Error in ColorSet for red"});
    ASSERT_TRUE(grid.ColorSet.has_value());
    // Five elements leave three entries. One reason is that e repeats the name pure: it overwrites
    // #FF0000 with #00FF00 at index 1 and adds no entry.
    ASSERT_EQ(grid.ColorSet->size(), 3);
    EXPECT_EQ(grid.ColorSet->at(0), qMakePair(QStringLiteral("red"), QStringLiteral("&hFF0000")));
    EXPECT_EQ(grid.ColorSet->at(1).second, QStringLiteral("#00FF00"));
    // A later definition without a colour set keeps it; a new one replaces it.
    ASSERT_TRUE(grid.LoadFromXML(QStringLiteral("<AttrGridBox/>"), false, false));
    EXPECT_EQ(grid.ColorSet->size(), 3);
    ASSERT_TRUE(grid.LoadFromXML(QStringLiteral("<AttrGridBox><ColorSet/></AttrGridBox>"), false, false));
    // An empty ColorSet element is still a colour set, so it replaces the old one with nothing,
    // unlike a definition that does not mention one.
    EXPECT_TRUE(grid.ColorSet->isEmpty());
    // Even with all three flags on, the writer leaves the empty set out.
    EXPECT_FALSE(grid.toXML(true, true, true).contains(QLatin1String("ColorSet")));
}

// Handlers may throw in the middle of a load. The exception must not leave LoadFromXML; it becomes
// a false result with "Error in XML", and the rows have to agree with the lines read so far.
TEST_F(OpenGrid, FailingHandlerEndsTheLoadWithRowsMatchingLines)
{
    ASSERT_TRUE(
        grid.LoadFromXML(wrap(QStringLiteral("<param><name>old1</name></param><param><name>old2</name>"
                                             "</param>")),
                         false, false));
    grid.LoadingValueList = [](const QString&) -> QStringList { throw std::runtime_error("no list"); };
    changes = 0;
    EXPECT_FALSE(grid.LoadFromXML(
        wrap(QStringLiteral("<param><name>new</name></param><param><name>x</name><valuelist>l</valuelist>"
                            "</param>")),
        false, false));
    EXPECT_EQ(grid.LastError.last(), QStringLiteral("Error in XML"));
    EXPECT_EQ(changes, 0);
    // The old lines are gone and "new" was complete before the handler threw. The param whose list
    // failed is not added, so one line remains.
    ASSERT_EQ(grid.LineCount(), 1);
    EXPECT_EQ(rowNames(grid), QStringList{"new:"});

    grid.LoadingValueList = nullptr;
    // This handler runs after the lines are in place, so although the load reports failure, z is
    // there both as a line and as a row.
    grid.ContentsChanged = [](const QString&, const QString&) { throw std::runtime_error("handler"); };
    EXPECT_FALSE(grid.LoadFromXML(wrap(QStringLiteral("<param><name>z</name></param>")), false, false));
    EXPECT_EQ(grid.LastError.last(), QStringLiteral("Error in XML"));
    EXPECT_EQ(rowNames(grid), QStringList{"z:"});
}

// Elements without content are written in the short form, one to a line, and contents is written
// even when there are no lines.
TEST_F(OpenGrid, EmptyGridWritesEachTagOnItsOwnLine)
{
    EXPECT_EQ(grid.toXML(false, false, false), definition({"<AttrGridBox version=\"1.6.0\">", "<name/>",
                                                           "<comment/>", "<contents/>", "</AttrGridBox>"}));
}

} // namespace
