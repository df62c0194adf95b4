/*
 * Checks the path between an element's XML and the rows that show it: the writer builds a node
 * from rows, the reader fills rows from text, and the merge brings parts of an old element into a
 * new one. The three reach the rows through the ElementRows interface, so a table kept in a list
 * can take the grid's place. That table's set changes only rows it already holds, so the reader
 * tests lay out their rows before reading. A separate test searches the element sources for names
 * of widget code.
 */
#include "element/ElementWriter.h"
#include "element/ElementMerge.h"
#include "element/ElementReader.h"

#include "document/RelativePosition.h"
#include "platform/XmlNode.h"
#include "skin/Indent.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Rows as a grid holds them: group, name, value, shown; a group is a row of its own, as in
// the grid.
class TableValues : public ElementRows
{
public:
    // An aggregate, so tests write rows as braced lists in this member order. A row given with
    // three values stays visible.
    struct Row
    {
        QString group;
        QString name;
        QString value;
        bool visible = true;
    };

    explicit TableValues(QList<Row> rows, QString note = QString())
        : mRows(std::move(rows)), mNote(std::move(note))
    {
    }

    // A missing row and an empty one both give an empty string; hasRow tells them apart.
    QString cell(const QString& row) const override
    {
        const Row* found = find(row);
        return found ? found->value : QString();
    }
    // Gives the group's names and values in row order, matching the group without regard to case.
    // With visibleOnly set, rows whose visible flag is false are left out.
    QList<QPair<QString, QString>> header(const QString& group, bool visibleOnly) const override
    {
        QList<QPair<QString, QString>> values;
        for (const Row& row : mRows)
            if (row.group.compare(group, Qt::CaseInsensitive) == 0 && (row.visible || !visibleOnly))
                values.append({row.name, row.value});
        return values;
    }
    // A group counts as a row too, so "Definitions" alone is found although no row has that name.
    bool hasRow(const QString& row) const override
    {
        return find(row) != nullptr || groups().contains(row, Qt::CaseInsensitive);
    }
    QString syntaxComment() const override { return mNote; }

    void set(const QString& row, const QString& value) override
    {
        // The cast is valid because set is not const, so mRows can be changed here; find is const
        // only so that the reading methods can share it. A name without a row is ignored and
        // nothing is added.
        if (Row* found = const_cast<Row*>(find(row)))
            found->value = value;
    }
    // Lists each group once, in the order in which its first row appears.
    QStringList groups() const override
    {
        QStringList names;
        for (const Row& row : mRows)
            if (!names.contains(row.group))
                names.append(row.group);
        return names;
    }
    // For a bare name used in several groups the first row decides: in the button test "width"
    // gives "Position", not "Button Text", because the Position row comes earlier and case is
    // ignored.
    QString groupOf(const QString& name) const override
    {
        const Row* found = find(name);
        return found ? found->group : QString();
    }
    bool isVisible(const QString&) const override { return true; }
    void setVisible(const QString&, bool) override {}
    // Appends the state already ticked. There is no check for an existing row, and find would go
    // on returning the earlier one.
    void addState(const QString& name) override
    {
        mRows.append({QStringLiteral("Definitions"), name, QStringLiteral("True")});
    }
    // Does nothing in this table; the test of generic elements overrides it to record the calls.
    void setParameter(int, const QString&, const QString&) override {}
    void reload() override {}

private:
    // A name with a dot is compared with group and name together, a name without one with the row
    // name alone, and the first match wins. So "Button Text.size" reaches just that group, while
    // "rightclick" finds the Mouse row. The pointer leads into mRows and may dangle once a row is
    // appended.
    const Row* find(const QString& name) const
    {
        const int dot = name.indexOf(QLatin1Char('.'));
        for (const Row& row : mRows) {
            const bool match =
                dot < 0 ? row.name.compare(name, Qt::CaseInsensitive) == 0
                        : (row.group + QLatin1Char('.') + row.name).compare(name, Qt::CaseInsensitive) == 0;
            if (match)
                return &row;
        }
        return nullptr;
    }

    QList<Row> mRows;
    QString mNote;
};

} // namespace

TEST(ElementWriter, BuildsAnElementFromRowsWithoutAWindow)
{
    const TableValues visual({{"Type", "Type", "Visual"},
                              {"Position", "X", "[LEFT]+12"},
                              {"Position", "Y", "800-60"},
                              {"Position", "Width", "30"},
                              {"Position", "Height", "12"},
                              {"Parameters", "type", "linear"},
                              {"Parameters", "source", "get_battery"},
                              {"Parameters", "Deck", ""},
                              {"Parameters", "Orientation", "horizontal"},
                              {"Definitions", "Off", "True"}});
    // The empty Deck row leaves no attribute, yet the ticked Off state is written with empty
    // coordinates. "[LEFT]+12" and "800-60" stay as typed and are not calculated. With -1 the text
    // comes out on one line without indentation.
    EXPECT_EQ(ElementWriter::Build(visual, QStringLiteral("deck"))->toString(-1),
              QStringLiteral("<visual source=\"get_battery\" type=\"linear\" orientation=\"horizontal\">"
                             "<size width=\"30\" height=\"12\"/><pos x=\"[LEFT]+12\" y=\"800-60\"/>"
                             "<off x=\"\" y=\"\"/></visual>"));
    // The program's layout for a new element: a tag per line, ampersands as the editor shows them.
    const QString indentation = Indent::indentation;
    // The indentation is shared by the whole program, so the test sets the two blanks it expects
    // and puts the old value back at the end. A failed EXPECT does not leave the function, so the
    // restoring line is still reached.
    Indent::indentation = QStringLiteral("  ");
    auto node = XmlNode::element(QStringLiteral("button"));
    node->setAttribute(QStringLiteral("action"), QStringLiteral("a & b"));
    node->appendElement(QStringLiteral("pos"));
    EXPECT_EQ(ElementWriter::NewElementText(*node),
              QStringLiteral("<button action=\"a & b\">\n  <pos/>\n</button>"));
    Indent::indentation = indentation;
}

// A published button read into rows without a window: the element's own action, not its
// text's; the size's width, not a state's; the text's "fontsize" as its size.
TEST(ElementReader, ReadsAPublishedButtonIntoItsRows)
{
    // Most rows start with a value other than the expected one, such as "0" for the width and
    // "False" for Over, so a pass shows that the reader wrote them. "Button Text.width" must stay
    // empty, as the text child has no width.
    TableValues rows({{"Type", "Type", "Button"},
                      {"Position", "X", "0"},
                      {"Position", "Y", "0"},
                      {"Position", "Width", "0"},
                      {"Position", "Height", "0"},
                      {"Parameters", "action", ""},
                      {"Parameters", "Deck", ""},
                      {"Parameters", "Tooltip", ""},
                      {"Mouse", "rightclick", ""},
                      {"Definitions", "Over", "False"},
                      {"Button Text", "width", ""},
                      {"Button Text", "size", ""},
                      {"Button Text", "color", ""}});
    ASSERT_TRUE(ElementReader::Read(
        QStringLiteral(
            "<button action=\"[ACTION]\" deck=\"[DECKN]\" rightclick=\"cue_stop &amp; goto_start\"\n"
            "        tooltip=\"Play &amp; pause\">\n    <pos x=\"10\" y=\"800-60\"/>\n"
            "    <size width=\"40\" height=\"20\"/>\n    <over x=\"0\" y=\"100\" width=\"9\"/>\n"
            "    <on color=\"#3366FF\"/>\n    <text fontsize=\"14\" color=\"#FFFFFF\" "
            "action=\"[TEXTACTION]\"/>\n"
            "</button>"),
        rows));
    // The last row is looked up without its group, and its expected value holds a plain ampersand
    // where the XML has the escaped one.
    const struct
    {
        const char* row;
        const char* value;
    } cases[] = {{"Parameters.action", "[ACTION]"}, {"Position.Y", "800-60"},
                 {"Position.Width", "40"},          {"Definitions.Over", "True"},
                 {"Button Text.size", "14"},        {"Button Text.color", "#FFFFFF"},
                 {"Button Text.width", ""},         {"rightclick", "cue_stop & goto_start"}};
    for (const auto& c : cases)
        EXPECT_EQ(rows.cell(QLatin1String(c.row)).toStdString(), c.value) << c.row;
    // The inner tag is never closed. Only the refusal is checked, not what the rows hold
    // afterwards.
    EXPECT_FALSE(ElementReader::Read(QStringLiteral("<button><pos></button>"), rows));
}

TEST(ElementMerge, EmptyValuesTakeTheOldOnesAndUnknownPartsStay)
{
    const TableValues rows({{"Parameters", "action", ""}, {"Parameters", "name", ""}});
    const std::unique_ptr<XmlNode> old = XmlNode::parse(QStringLiteral(
        "<multibutton foo=\"1\"><choice name=\"n1\" value=\"v1\"/><choice name=\"n2\" value=\"v2\"/>"
        "<over x=\"3\" y=\"4\"/><custom a=\"b\"/></multibutton>"));
    auto element = XmlNode::element(QStringLiteral("multibutton"));
    XmlNode* choice = element->appendElement(QStringLiteral("choice"));
    // The name pairs this choice with the old one, not its position: it is the first here but
    // matches the old second choice and takes "v2" from it. The old "n1", which the new element
    // lacks, is put back in front. The empty action stays, since the old choice has none to offer.
    choice->setAttribute(QStringLiteral("name"), QStringLiteral("n2"));
    choice->setAttribute(QStringLiteral("action"), QString());
    XmlNode* over = element->appendElement(QStringLiteral("over"));
    // Left empty so that the old coordinates, 3 and 4, fill them.
    over->setAttribute(QStringLiteral("x"), QString());
    over->setAttribute(QStringLiteral("y"), QString());
    // The old element has no such state, so these blanks can only be filled from the relative
    // position below, which gives "+5" and "-3".
    XmlNode* down = element->appendElement(QStringLiteral("down"));
    down->setAttribute(QStringLiteral("x"), QString());
    down->setAttribute(QStringLiteral("y"), QString());
    RelativePosition relative;
    relative.Name = QStringLiteral("Down");
    relative.Enabled = true;
    relative.X = QStringLiteral("+5");
    relative.Y = QStringLiteral("-3");
    // Merge changes the new element in place. The old tree is passed as a plain pointer and stays
    // owned by the unique_ptr.
    ElementMerge::Merge(*element, old.get(), false, {relative}, rows);
    EXPECT_EQ(element->toString(-1),
              QStringLiteral("<multibutton foo=\"1\"><choice name=\"n1\" value=\"v1\"/>"
                             "<choice name=\"n2\" action=\"\" value=\"v2\"/><over x=\"3\" y=\"4\"/>"
                             "<custom a=\"b\"/><down x=\"+5\" y=\"-3\"/></multibutton>"));
}

// The element area is a model: values in, text out, no widget.
TEST(ElementArea, IncludesNoWidget)
{
    const QString folder = TestFolders::sourceFile(QStringLiteral("src/element"));
    // Without the Subdirectories flag the iterator takes only files that lie directly in the
    // folder.
    QDirIterator files(folder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files);
    int count = 0;
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // The search runs over the raw bytes, so one of these names in a comment or a string fails
        // the test as well.
        EXPECT_FALSE(text.contains("QWidget") || text.contains("QtWidgets") || text.contains("controls/") ||
                     text.contains("grid/") || text.contains("main_window/"))
            << file.fileName().toStdString();
        ++count;
    }
    // Guards against a wrong folder: with no files found the loop would check nothing and the test
    // would pass.
    EXPECT_GE(count, 10);
}

// An element without a template of its own (a led) placed and sized on its start tag shows that
// place once, in the position rows; its other attributes are its parameters, in their order.
TEST(ElementReader, AGenericElementsStartTagPlaceIsShownOnceInThePositionRows)
{
    // Keeps each setParameter call as one string of index, name and value, so a single comparison
    // covers the numbering, the order and the contents.
    class Parameters : public TableValues
    {
    public:
        using TableValues::TableValues;
        void setParameter(int index, const QString& name, const QString& value) override
        {
            named.append(QString::number(index) + QLatin1Char(' ') + name + QLatin1Char('=') + value);
        }
        QStringList named;
    };
    // The index counts only attributes that remain parameters: in the second case x comes first in
    // the tag, yet action gets 0 and color gets 1, with height between them skipped. An empty part
    // of the place means an empty row, so "3|||9" has neither Y nor Width. The first case also
    // shows that the coordinates of a child state are not taken for the element's own.
    const struct
    {
        const char* text;
        const char* parameters;
        const char* place; // X, Y, Width, Height
    } cases[] = {
        {"<led action=\"is_playing\" x=\"+0\" y=\"+12\" width=\"5\" height=\"6\"><on x=\"1\" y=\"2\"/></led>",
         "0 action=is_playing", "+0|+12|5|6"},
        {"<led x=\"3\" action=\"a\" height=\"9\" color=\"red\"/>", "0 action=a|1 color=red", "3|||9"},
        // Names the position rows do not read stay parameters.
        {"<led X=\"3\" action=\"a\"/>", "0 X=3|1 action=a", "|||"},
        {"<gauge value=\"v\"><pos x=\"7\" y=\"8\"/><size width=\"9\" height=\"10\"/></gauge>", "0 value=v",
         "7|8|9|10"},
    };
    for (const auto& c : cases) {
        // Width and Height start at "1", so the cases that expect them empty show that the reader
        // clears a size the element does not give.
        Parameters rows({{"Type", "Type", "Generic"},
                         {"Position", "X", ""},
                         {"Position", "Y", ""},
                         {"Position", "Width", "1"},
                         {"Position", "Height", "1"},
                         {"Parameters", "param1", ""}},
                        QStringLiteral("Generic"));
        ASSERT_TRUE(ElementReader::Read(QLatin1String(c.text), rows)) << c.text;
        EXPECT_EQ(rows.named.join(QLatin1Char('|')).toStdString(), c.parameters) << c.text;
        const QString place =
            QStringList{rows.cell(QStringLiteral("Position.X")), rows.cell(QStringLiteral("Position.Y")),
                        rows.cell(QStringLiteral("Position.Width")),
                        rows.cell(QStringLiteral("Position.Height"))}
                .join(QLatin1Char('|'));
        EXPECT_EQ(place.toStdString(), c.place) << c.text;
    }
}

// A slider's fader rows hold what the user typed whatever the orientation row says: a value in
// one of them is written in a fader, an untouched fader writes none.
TEST(ElementWriter, ASlidersTypedFaderIsWrittenWithOrWithoutAnOrientation)
{
    // One typed value is enough for a whole fader: x alone yields a size and a position whose
    // other attributes are empty. A ticked state does the same and adds its own tag after them.
    const struct
    {
        const char* orientation;
        QList<QPair<const char*, const char*>> fader; // rows of the Slider Fader group
        const char* written;                          // the slider's part after its place
    } cases[] = {
        {"",
         {{"width", "29"}, {"height", "20"}, {"x", "200"}, {"y", "200"}, {"Down", "True"}, {"Down X", "300"}},
         "<fader><size width=\"29\" height=\"20\"/><pos x=\"200\" y=\"200\"/>"
         "<down x=\"300\" y=\"\"/></fader></slider>"},
        {"", {{"x", "5"}}, "<fader><size width=\"\" height=\"\"/><pos x=\"5\" y=\"\"/></fader></slider>"},
        {"",
         {{"Over", "True"}},
         "<fader><size width=\"\" height=\"\"/><pos x=\"\" y=\"\"/><over x=\"\" y=\"\"/></fader></slider>"},
        {"", {}, "<pos x=\"1\" y=\"2\"/></slider>"},
        {"vertical",
         {{"width", "9"}},
         "<fader><size width=\"9\" height=\"\"/><pos x=\"\" y=\"\"/></fader></slider>"},
    };
    for (const auto& c : cases) {
        QList<TableValues::Row> rows{{"Type", "Type", "Slider"},       {"Position", "X", "1"},
                                     {"Position", "Y", "2"},           {"Position", "Width", "20"},
                                     {"Position", "Height", "100"},    {"Parameters", "action", "volume"},
                                     {"Parameters", "Orientation", ""}};
        // Index 6 is the Orientation row, the seventh in the list above. A row inserted before it
        // would shift this index.
        rows[6].value = QLatin1String(c.orientation);
        for (const char* name : {"width", "height", "x", "y", "Down X", "Down Y", "Over X", "Over Y"})
            rows.append({QStringLiteral("Slider Fader"), QLatin1String(name), QString()});
        // The state boxes, unticked.
        for (const char* name : {"Down", "Over"})
            rows.append({QStringLiteral("Slider Fader"), QLatin1String(name), QStringLiteral("False")});
        // Overwrites the defaults just added. The group is compared as well as the name, which
        // keeps the slider's own rows untouched; names must match exactly, so "Down" does not
        // reach "Down X".
        for (const auto& [name, value] : c.fader)
            for (TableValues::Row& row : rows)
                if (row.group == QLatin1String("Slider Fader") && row.name == QLatin1String(name))
                    row.value = QLatin1String(value);
        const QString built = ElementWriter::Build(TableValues(rows), QStringLiteral("deck"))->toString(-1);
        // Only the end is compared, which is enough to show a missing fader too: in the untouched
        // case the slider's own position stands directly before the closing tag, where a fader
        // would otherwise come between them.
        EXPECT_TRUE(built.endsWith(QLatin1String(c.written))) << built.toStdString();
    }
}
