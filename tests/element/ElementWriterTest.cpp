#include "element/ElementWriter.h"
#include "element/ElementMerge.h"

#include "document/RelativePosition.h"
#include "platform/XmlNode.h"
#include "skin/Indent.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Rows as a grid holds them: group, name, value, shown.
class TableValues : public ElementValues
{
public:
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

    QString cell(const QString& row) const override
    {
        const Row* found = find(row);
        return found ? found->value : QString();
    }
    QList<QPair<QString, QString>> header(const QString& group, bool visibleOnly) const override
    {
        QList<QPair<QString, QString>> values;
        for (const Row& row : mRows)
            if (row.group.compare(group, Qt::CaseInsensitive) == 0 && (row.visible || !visibleOnly))
                values.append({row.name, row.value});
        return values;
    }
    bool hasRow(const QString& row) const override { return find(row) != nullptr; }
    QString syntaxComment() const override { return mNote; }

private:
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
    EXPECT_EQ(ElementWriter::Build(visual, QStringLiteral("deck"))->toString(-1),
              QStringLiteral("<visual source=\"get_battery\" type=\"linear\" orientation=\"horizontal\">"
                             "<size width=\"30\" height=\"12\"/><pos x=\"[LEFT]+12\" y=\"800-60\"/>"
                             "<off x=\"\" y=\"\"/></visual>"));
    // The program's layout for a new element: a tag per line, ampersands as the editor shows them.
    const QString indentation = Indent::indentation;
    Indent::indentation = QStringLiteral("  ");
    auto node = XmlNode::element(QStringLiteral("button"));
    node->setAttribute(QStringLiteral("action"), QStringLiteral("a & b"));
    node->appendElement(QStringLiteral("pos"));
    EXPECT_EQ(ElementWriter::NewElementText(*node),
              QStringLiteral("<button action=\"a & b\">\n  <pos/>\n</button>"));
    Indent::indentation = indentation;
}

TEST(ElementMerge, EmptyValuesTakeTheOldOnesAndUnknownPartsStay)
{
    const TableValues rows({{"Parameters", "action", ""}, {"Parameters", "name", ""}});
    const std::unique_ptr<XmlNode> old = XmlNode::parse(QStringLiteral(
        "<multibutton foo=\"1\"><choice name=\"n1\" value=\"v1\"/><choice name=\"n2\" value=\"v2\"/>"
        "<over x=\"3\" y=\"4\"/><custom a=\"b\"/></multibutton>"));
    auto element = XmlNode::element(QStringLiteral("multibutton"));
    XmlNode* choice = element->appendElement(QStringLiteral("choice"));
    choice->setAttribute(QStringLiteral("name"), QStringLiteral("n2"));
    choice->setAttribute(QStringLiteral("action"), QString());
    XmlNode* over = element->appendElement(QStringLiteral("over"));
    over->setAttribute(QStringLiteral("x"), QString());
    over->setAttribute(QStringLiteral("y"), QString());
    XmlNode* down = element->appendElement(QStringLiteral("down"));
    down->setAttribute(QStringLiteral("x"), QString());
    down->setAttribute(QStringLiteral("y"), QString());
    RelativePosition relative;
    relative.Name = QStringLiteral("Down");
    relative.Enabled = true;
    relative.X = QStringLiteral("+5");
    relative.Y = QStringLiteral("-3");
    ElementMerge::Merge(*element, old.get(), false, {relative}, rows);
    EXPECT_EQ(element->toString(-1),
              QStringLiteral("<multibutton foo=\"1\"><choice name=\"n1\" value=\"v1\"/>"
                             "<choice name=\"n2\" action=\"\" value=\"v2\"/><over x=\"3\" y=\"4\"/>"
                             "<custom a=\"b\"/><down x=\"+5\" y=\"-3\"/></multibutton>"));
}

// The element area is a model: values in, text out, no widget.
TEST(ElementArea, IncludesNoWidget)
{
    const QString folder = QStringLiteral(VEXLOR_TEST_DATA_DIR) + QStringLiteral("/../../src/element");
    QDirIterator files(folder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files);
    int count = 0;
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        EXPECT_FALSE(text.contains("QWidget") || text.contains("QtWidgets") || text.contains("controls/") ||
                     text.contains("grid/") || text.contains("main_window/"))
            << file.fileName().toStdString();
        ++count;
    }
    EXPECT_GE(count, 10);
}
