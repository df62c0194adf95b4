// The rows an element is read into hold its own values: one choice of a multi-button whole, a
// panel's own attributes and not its children's, a generic element's start-tag place.
#include "element/ElementReader.h"

#include <gtest/gtest.h>

namespace {

// Rows by "group.name"; a bare name finds the first row of that name.
class OwnValuesRows : public ElementRows
{
public:
    // Every row starts with a null value. The given order is kept because find() answers a bare
    // name with the first row that fits.
    OwnValuesRows(const QStringList& rows, QString note) : mNote(std::move(note))
    {
        for (const QString& row : rows)
            mRows.append({row, QString()});
    }

    // An unknown row reads as an empty string, just like a row that exists and is empty, so a
    // misspelt name among the wanted pairs would pass wherever "" is expected.
    QString cell(const QString& row) const override
    {
        const int at = find(row);
        return at < 0 ? QString() : mRows.at(at).second;
    }
    // Rows are split at their first dot: for the group "parameters" the row "Parameters.id" comes
    // back as "id" with its value. Group names match in either letter case, and the flag is
    // ignored.
    QList<QPair<QString, QString>> header(const QString& group, bool) const override
    {
        QList<QPair<QString, QString>> values;
        for (const auto& [row, value] : mRows)
            if (row.section(QLatin1Char('.'), 0, 0).compare(group, Qt::CaseInsensitive) == 0)
                values.append({row.section(QLatin1Char('.'), 1), value});
        return values;
    }
    // Answers for a full name, a bare name or a group name. The group test goes through
    // QStringList::contains and so minds letter case where find() does not: "position.x" is found,
    // "position" alone is not.
    bool hasRow(const QString& row) const override { return find(row) >= 0 || groups().contains(row); }
    QString syntaxComment() const override { return mNote; }
    // A row that was not given to the constructor is dropped silently, so a case must list each
    // row whose value it wants to check.
    void set(const QString& row, const QString& value) override
    {
        if (const int at = find(row); at >= 0)
            mRows[at].second = value;
    }
    QStringList groups() const override
    {
        QStringList names;
        for (const auto& row : mRows)
            if (!names.contains(row.first.section(QLatin1Char('.'), 0, 0)))
                names.append(row.first.section(QLatin1Char('.'), 0, 0));
        return names;
    }
    // Resolves the row through find(), so a bare "width" gives "Position" just as "Position.Width"
    // does.
    QString groupOf(const QString& row) const override
    {
        const int at = find(row);
        return at < 0 ? QString() : mRows.at(at).first.section(QLatin1Char('.'), 0, 0);
    }
    bool isVisible(const QString&) const override { return true; }
    void setVisible(const QString&, bool) override {}
    void addState(const QString&) override {}
    void setParameter(int, const QString&, const QString&) override {}
    void reload() override {}

private:
    // A name with a dot must match a whole row; one without is also compared with the part after
    // each row's first dot. With the rows used below, "type" gives index 0 from "Type.Type". The
    // result is -1 when nothing fits, which callers test before they index mRows.
    int find(const QString& row) const
    {
        for (int i = 0; i < mRows.size(); ++i) {
            const QString& name = mRows.at(i).first;
            if (name.compare(row, Qt::CaseInsensitive) == 0 ||
                (!row.contains(QLatin1Char('.')) &&
                 name.section(QLatin1Char('.'), 1).compare(row, Qt::CaseInsensitive) == 0))
                return i;
        }
        return -1;
    }

    QList<QPair<QString, QString>> mRows;
    QString mNote;
};

} // namespace

TEST(ElementReaderOwnValues, ReadsEachElementsOwnValues)
{
    // Rows common to the cases; each case appends the ones its own element needs.
    const QStringList position = {QStringLiteral("Type.Type"), QStringLiteral("Position.X"),
                                  QStringLiteral("Position.Y"), QStringLiteral("Position.Width"),
                                  QStringLiteral("Position.Height")};
    const struct
    {
        const char* text;
        QStringList rows;
        // Returned by syntaxComment(), and also the switch between two kinds of case: a text here
        // makes the Type row "Generic", an empty one makes it "Element".
        const char* note;
        // Only these rows are checked. An expected "" means the read must have emptied the row,
        // since the loop below first fills it with "before".
        QList<QPair<const char*, const char*>> wanted;
    } cases[] = {
        // One choice whole: the last with a name.
        {"<multibutton id=\"1\"><pos x=\"+50\" y=\"+50\"/><size width=\"60\" height=\"20\"/>"
         "<choice name=\"n1\" action=\"a1\"/><choice name=\"n2\" value=\"v2\"/><choice/></multibutton>",
         position + QStringList{QStringLiteral("Parameters.id"), QStringLiteral("Parameters.name"),
                                QStringLiteral("Parameters.action"), QStringLiteral("Parameters.value")},
         "",
         {{"Parameters.id", "1"},
          {"Parameters.name", "n2"},
          {"Parameters.action", ""},
          {"Parameters.value", "v2"}}},
        // Without a named choice, the last.
        {"<multibutton id=\"2\"><choice action=\"a1\"/><choice value=\"v2\"/></multibutton>",
         position + QStringList{QStringLiteral("Parameters.id"), QStringLiteral("Parameters.name"),
                                QStringLiteral("Parameters.action"), QStringLiteral("Parameters.value")},
         "",
         {{"Parameters.action", ""}, {"Parameters.value", "v2"}}},
        // A panel's group is its own, not its child's.
        {"<panel name=\"battery\" visible=\"yes\"><textzone action=\"get_battery\" group=\"horizontal\">"
         "<pos x=\"+10\" y=\"+70\"/><size width=\"60\" height=\"14\"/></textzone></panel>",
         position + QStringList{QStringLiteral("Parameters.id"), QStringLiteral("Parameters.group"),
                                QStringLiteral("Parameters.visible")},
         "",
         {{"Parameters.group", ""},
          {"Parameters.visible", "yes"},
          {"Position.X", ""},
          {"Position.Width", ""}}},
        // A generic element placed and sized by its start tag.
        {"<led action=\"is_playing\" x=\"+0\" y=\"+[DHEIGHT]*11/12\" width=\"5\" height=\"[DHEIGHT]/12+1\">"
         "<off x=\"100\" y=\"600\"/></led>",
         position + QStringList{QStringLiteral("Parameters.param1")},
         "Generic",
         {{"Position.X", "+0"},
          {"Position.Y", "+[DHEIGHT]*11/12"},
          {"Position.Width", "5"},
          {"Position.Height", "[DHEIGHT]/12+1"}}},
        // Its own pos and size where it has them.
        {"<led x=\"1\" width=\"5\"><pos x=\"+2\" y=\"+3\"/><size width=\"7\" height=\"8\"/></led>",
         position + QStringList{QStringLiteral("Parameters.param1")},
         "Generic",
         {{"Position.X", "+2"}, {"Position.Y", "+3"}, {"Position.Width", "7"}, {"Position.Height", "8"}}},
        // A text-zone's text size is its Size row.
        {"<textzone action=\"get_title\"><pos x=\"+640-150\" y=\"+80\"/>"
         "<text fontsize=\"21\" color=\"#FFFFFF\"/></textzone>",
         position + QStringList{QStringLiteral("Text.font"), QStringLiteral("Text.size"),
                                QStringLiteral("Text.color")},
         "",
         {{"Position.X", "+640-150"}, {"Text.size", "21"}, {"Text.font", ""}, {"Text.color", "#FFFFFF"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        OwnValuesRows rows(c.rows, QLatin1String(c.note));
        // Values of an element read before.
        for (const QString& row : c.rows)
            if (row != QLatin1String("Type.Type"))
                rows.set(row, QStringLiteral("before"));
        // The fill above leaves the Type row out, so it gets its value here, before the read. The
        // test looks at the note's first character: '\0' for "" gives "Element", 'G' gives
        // "Generic".
        rows.set(QStringLiteral("Type.Type"),
                 *c.note ? QStringLiteral("Generic") : QStringLiteral("Element"));
        ASSERT_TRUE(ElementReader::Read(QLatin1String(c.text), rows));
        // A row the reader passed over still holds "before" and fails here. So does a mix of two
        // choices: for the multibutton with id 2, a1 from the first choice beside v2 from the
        // last.
        for (const auto& [row, value] : c.wanted)
            EXPECT_EQ(rows.cell(QLatin1String(row)).toStdString(), value) << row;
    }
}
