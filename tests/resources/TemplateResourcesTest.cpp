/*
 * Checks the shipped element templates by loading them through the grid and comparing the result
 * with fixed rules and with a table kept in the test data. loadTemplate reads a text, fills an
 * AttrGridBox and copies its lines into a Template of headers and rows; templateNamed keeps each
 * result, so several tests share one load. Tests must look at Template::error first, since the
 * other members describe the template only after a successful load. checkLine turns one table line
 * into a check on a Template. The last test goes past the grid and runs the program's own start-up
 * load.
 */
#include "ResourceXml.h"

#include "grid/AttrGridBox.h"

#include "platform/Folders.h"
#include "skin/PPTListModule.h"
#include "support/ScriptedHost.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace {

// The eighteen element templates, named exactly as the program loads them.
const QStringList kTemplateFiles = {
    QStringLiteral("browser"),  QStringLiteral("button"),      QStringLiteral("Dropzone"),
    QStringLiteral("Grabzone"), QStringLiteral("Logo"),        QStringLiteral("Multibutton"),
    QStringLiteral("Pannel"),   QStringLiteral("Rhythm"),      QStringLiteral("RhythmZone"),
    QStringLiteral("Scratch"),  QStringLiteral("Scratchwave"), QStringLiteral("Slider"),
    QStringLiteral("Songpos"),  QStringLiteral("Skin"),        QStringLiteral("Textzone"),
    QStringLiteral("Video"),    QStringLiteral("Visual"),      QStringLiteral("Generic")};

// Lists a row may ask of the window by name. loadTemplate answers these names, in any letter case,
// with a single entry and other names with an empty list.
const QStringList kSpecialLists = {QStringLiteral("action_buttons"), QStringLiteral("element_list"),
                                   QStringLiteral("font_list"), QStringLiteral("pannel_list"),
                                   QStringLiteral("textzone_list")};

// Cell-type texts of the definition format, as the table names them; -1 for any other text.
int cellType(const QString& text)
{
    AttrGridBox grid;
    grid.DefaultType = -1;
    return grid.GetType(text, false);
}

// Copy of one grid line that is not a header. The line itself is kept because Template::row lets
// the grid do the search and then finds the copy by comparing these pointers.
struct Row
{
    AttrGridBox::LinePtr line;
    QString name;
    QString caption;
    QString typeText;
    int type = -1;
    bool visible = true;
    QString value;
    QString special; // name of the list asked of the window
    QString values;  // a fixed list, entries joined by "|"
};

// A header line with the rows whose Parent it is. button means something only while hasButton is
// true, because 0 can also be a real id.
struct Header
{
    AttrGridBox::LinePtr line;
    QString name;
    bool visible = true;
    bool hasButton = false;
    int button = 0;
    std::vector<Row> rows;
};

// The grid stays alive beside the copies because row() still searches it. Holding it by shared_ptr
// lets a Template be copied into the cache without copying the grid.
struct Template
{
    QString file;
    QString error;
    std::shared_ptr<AttrGridBox> grid; // the template loaded as the program loads it
    float version = 0.0f;
    bool hasContents = false;
    QString name;
    QString comment;
    QList<QPair<int, QString>> buttons;
    std::vector<Header> headers;
    std::vector<Row> looseRows;

    const Header* header(const QString& headerName) const
    {
        for (const Header& h : headers)
            if (h.name.compare(headerName, Qt::CaseInsensitive) == 0)
                return &h;
        return nullptr;
    }
    int headerIndex(const QString& headerName) const
    {
        for (size_t i = 0; i < headers.size(); ++i)
            if (headers[i].name.compare(headerName, Qt::CaseInsensitive) == 0)
                return static_cast<int>(i);
        return -1;
    }
    // The row the grid finds for a name: "Header.Row" within that header's group, a plain name
    // the first line of that name. outHeader receives the header it lies under.
    const Row* row(const QString& fullName, QString* outHeader = nullptr) const
    {
        const AttrGridBox::LinePtr line = grid ? grid->GetLine(fullName) : nullptr;
        if (!line || line->isHeader)
            return nullptr;
        // Only the header that is the line's parent is searched. A line whose parent is not among
        // the headers gives null, not a row from another group.
        if (line->Parent) {
            for (const Header& h : headers) {
                if (h.line != line->Parent)
                    continue;
                // Written only for a row under a header. For a loose row the caller's text stays
                // as it was, which the "first" check in checkLine then sees as empty.
                if (outHeader)
                    *outHeader = h.name;
                for (const Row& r : h.rows)
                    if (r.line == line)
                        return &r;
            }
            return nullptr;
        }
        for (const Row& r : looseRows)
            if (r.line == line)
                return &r;
        return nullptr;
    }
};

Row readRow(const AttrGridBox::LinePtr& line)
{
    Row row;
    row.line = line;
    row.type = line->Type;
    row.typeText = QString::number(line->Type);
    row.visible = line->Visible;
    row.name = line->Name;
    row.caption = line->Caption;
    row.value = line->Value;
    row.special = line->SpecialList;
    // A row with a named list leaves values empty, so entries supplied by the callback in
    // loadTemplate are not taken for a fixed list of the template.
    if (row.special.isEmpty() && !line->ValueList.isEmpty())
        row.values = line->ValueList.join(QLatin1Char('|'));
    return row;
}

// Loads a template through the grid, with a window that answers the named lists as the main
// window does.
Template loadTemplate(const QString& file)
{
    Template t;
    t.file = file;
    const QString text = readResourceText(file + QStringLiteral(".xml"));
    if (text.isEmpty()) {
        t.error = QStringLiteral("missing or empty");
        return t;
    }
    t.grid = std::make_shared<AttrGridBox>();
    AttrGridBox& grid = *t.grid;
    grid.Event_Open();
    // A type text the grid does not know shows up as -1 instead of quietly becoming "Default".
    grid.DefaultType = -1;
    grid.LoadingValueList = [](const QString& list) {
        return kSpecialLists.contains(list, Qt::CaseInsensitive) ? QStringList{QStringLiteral("entry")}
                                                                 : QStringList();
    };
    grid.ContentsChanged = [&t](const QString&, const QString&) { t.hasContents = true; };
    // A load that reports success but leaves entries in LastError counts as failed. The fallback
    // text below matters: with an empty error the template would pass as loaded.
    if (!grid.LoadFromXML(text, false, false) || !grid.LastError.isEmpty()) {
        t.error = grid.LastError.join(QStringLiteral("; "));
        if (t.error.isEmpty())
            t.error = QStringLiteral("not loaded");
        return t;
    }
    t.version = grid.DataVersion;
    t.name = grid.SyntaxName;
    t.comment = grid.SyntaxComment;
    for (const AttrGridButton& button : grid.CustomButtons)
        t.buttons.append({button.ID, button.Caption});
    // Rebuilds the groups in one pass, which relies on a header coming directly before its rows.
    // After a header A, a row with parent A joins A, while a row without a parent goes to
    // looseRows; so does a row whose parent is not the newest header.
    for (const AttrGridBox::LinePtr& line : grid.Lines) {
        if (line->isHeader) {
            Header h;
            h.line = line;
            h.name = line->Name;
            h.visible = line->Visible;
            h.hasButton = line->hasButton;
            h.button = line->ButtonID;
            t.headers.push_back(std::move(h));
        } else if (line->Parent && !t.headers.empty() && t.headers.back().line == line->Parent) {
            t.headers.back().rows.push_back(readRow(line));
        } else {
            t.looseRows.push_back(readRow(line));
        }
    }
    return t;
}

const Template& templateNamed(const QString& file)
{
    // Failed loads are kept too and not retried. The returned reference stays good only until a
    // call loads another template, because inserting into a QHash may move its entries; take it
    // afresh for each file, as the loops below do. The key is the exact file name, letter case
    // included.
    static QHash<QString, Template> cache;
    if (!cache.contains(file))
        cache.insert(file, loadTemplate(file));
    return cache[file];
}

QHash<QString, QString> keyValues(const QString& text)
{
    // For example "visible=False, value=a=b" gives visible -> False and value -> a=b, as only the
    // first "=" splits. A value cannot hold a comma. A part without "=" or starting with it is
    // dropped, and a repeated key keeps its last value.
    QHash<QString, QString> result;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int eq = part.indexOf(QLatin1Char('='));
        if (eq > 0)
            result.insert(part.left(eq).trimmed(), part.mid(eq + 1).trimmed());
    }
    return result;
}

QString boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// Runs one line of the row table; returns an empty text when it holds, else what failed.
QString checkLine(const Template& t, const QStringList& f)
{
    // Field 0 is the template, field 1 the kind of check, and the rest are its arguments. value()
    // gives an empty text for a field the line lacks, so a short line compares against empty text
    // instead of reading past the end.
    const QString check = f.value(1);
    if (check == QLatin1String("name"))
        return t.name == f.value(2) ? QString() : QStringLiteral("name is \"%1\"").arg(t.name);
    if (check == QLatin1String("comment"))
        return t.comment == f.value(2) ? QString() : QStringLiteral("comment is \"%1\"").arg(t.comment);
    if (check == QLatin1String("button")) {
        for (const auto& [id, caption] : t.buttons)
            if (id == f.value(2).toInt())
                return caption == f.value(3) ? QString()
                                             : QStringLiteral("button caption \"%1\"").arg(caption);
        return QStringLiteral("no button with that id");
    }
    if (check == QLatin1String("header")) {
        const Header* h = t.header(f.value(2));
        if (!h)
            return QStringLiteral("no such header");
        const auto keys = keyValues(f.value(3));
        if (keys.contains(QStringLiteral("visible")) &&
            boolText(h->visible) != keys.value(QStringLiteral("visible")))
            return QStringLiteral("header visible is %1").arg(boolText(h->visible));
        if (keys.contains(QStringLiteral("button"))) {
            const QString want = keys.value(QStringLiteral("button"));
            // A header without a button reads as "none", so button=none can demand its absence
            // while button=0 still means the button with id 0.
            const QString have = h->hasButton ? QString::number(h->button) : QStringLiteral("none");
            if (want != have)
                return QStringLiteral("header button is %1").arg(have);
        }
        return QString();
    }
    if (check == QLatin1String("row")) {
        const Row* r = t.row(f.value(2));
        if (!r)
            return QStringLiteral("no such row");
        const auto keys = keyValues(f.value(3));
        // Stops at the first mismatch. The hash has no fixed order, so when several keys differ,
        // the one reported may change between runs.
        for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
            const QString& want = it.value();
            if (it.key() == QLatin1String("visible") && boolText(r->visible) != want)
                return QStringLiteral("visible is %1").arg(boolText(r->visible));
            if (it.key() == QLatin1String("type") && r->type != cellType(want))
                return QStringLiteral("type is %1").arg(r->typeText);
            if (it.key() == QLatin1String("value") && r->value != want)
                return QStringLiteral("value is \"%1\"").arg(r->value);
            if (it.key() == QLatin1String("list") && r->special != want)
                return QStringLiteral("value list is \"%1\"").arg(r->special);
            if (it.key() == QLatin1String("values")) {
                // The wanted entries need only be a part of the row's list, in any order: wanting
                // A|C passes against A|B|C, while wanting A|D fails and reports D.
                const QStringList entries = r->values.split(QLatin1Char('|'));
                for (const QString& entry : want.split(QLatin1Char('|')))
                    if (!entries.contains(entry))
                        return QStringLiteral("fixed list \"%1\" lacks %2").arg(r->values, entry);
            }
        }
        return QString();
    }
    if (check == QLatin1String("first")) {
        QString under;
        if (!t.row(f.value(2), &under))
            return QStringLiteral("no such row");
        return under.compare(f.value(3), Qt::CaseInsensitive) == 0
                   ? QString()
                   : QStringLiteral("first row of that name lies under \"%1\"").arg(under);
    }
    if (check == QLatin1String("order")) {
        // Other headers may lie between the two: positions 2 and 5 pass, equal positions fail, and
        // so does a missing header with its -1.
        const int a = t.headerIndex(f.value(2));
        const int b = t.headerIndex(f.value(3));
        return (a >= 0 && b >= 0 && a < b) ? QString() : QStringLiteral("headers out of order");
    }
    if (check == QLatin1String("last")) {
        return (!t.headers.empty() && t.headers.back().name.compare(f.value(2), Qt::CaseInsensitive) == 0)
                   ? QString()
                   : QStringLiteral("not the last header");
    }
    return QStringLiteral("unknown check \"%1\"").arg(check);
}

} // namespace

TEST(TemplateResources, EveryTemplateFileIsThereUnderItsExactName)
{
    // The folder is listed and the names are compared with letter case, because opening a file
    // under a wrongly cased name would succeed on a file system that ignores case.
    const QStringList present = QDir(Folders::resources() + QStringLiteral("/Text")).entryList(QDir::Files);
    for (const QString& file : kTemplateFiles)
        EXPECT_TRUE(present.contains(file + QStringLiteral(".xml"))) << file.toStdString();
}

TEST(TemplateResources, EveryTemplateIsAGridDefinition)
{
    for (const QString& file : kTemplateFiles) {
        SCOPED_TRACE(file.toStdString());
        const Template& t = templateNamed(file);
        // An ASSERT leaves the whole test, so templates later in the list are not looked at once
        // one fails to load. A failed EXPECT below lets the loop go on.
        ASSERT_TRUE(t.error.isEmpty()) << t.error.toStdString();
        EXPECT_FLOAT_EQ(t.version, 1.6f);
        EXPECT_TRUE(t.hasContents);
        // The loaded rows mirror the template's shown lines.
        EXPECT_GT(t.grid->ListCount(), 0);
        for (int row = 0; row < t.grid->ListCount(); ++row)
            EXPECT_EQ(t.grid->TrueRow(t.grid->TrueRow(row, true), false), row);
        EXPECT_FALSE(t.name.isEmpty());
        // The element writer takes a template whose comment is "Generic" for the Generic one.
        EXPECT_EQ(t.comment == QLatin1String("Generic"), file == QLatin1String("Generic"));
        EXPECT_TRUE(t.looseRows.empty()) << "rows outside a header";

        QStringList headerNames;
        for (const Header& h : t.headers) {
            SCOPED_TRACE(h.name.toStdString());
            EXPECT_FALSE(h.name.isEmpty());
            EXPECT_FALSE(headerNames.contains(h.name, Qt::CaseInsensitive)) << "header twice";
            headerNames.append(h.name);
            if (h.hasButton) {
                bool known = false;
                for (const auto& button : t.buttons)
                    known = known || button.first == h.button;
                EXPECT_TRUE(known) << "header names a button the template lacks";
            }
            // Started anew for each header, since the same row name may occur in several groups
            // and is then told apart as "Header.Row".
            QStringList rowNames;
            for (const Row& r : h.rows) {
                SCOPED_TRACE(r.name.toStdString());
                EXPECT_FALSE(r.name.isEmpty());
                EXPECT_FALSE(r.caption.isEmpty());
                EXPECT_NE(r.type, -1) << "cell type \"" << r.typeText.toStdString() << "\"";
                EXPECT_FALSE(rowNames.contains(r.name, Qt::CaseInsensitive)) << "row twice";
                rowNames.append(r.name);
                // A list cell without entries would open empty.
                if (r.type == 5 || r.type == 6) {
                    EXPECT_TRUE(!r.special.isEmpty() || !r.values.isEmpty());
                }
                // Cells of types 2 and 9 may be left empty, but a filled one must be spelled
                // exactly True or False, the spelling boolText gives.
                if ((r.type == 2 || r.type == 9) && !r.value.isEmpty()) {
                    EXPECT_TRUE(r.value == QLatin1String("True") || r.value == QLatin1String("False"));
                }
            }
        }
        // The grid is stored back under the type its Type.Type row names, so each template
        // must name its own type (the Generic one is never stored).
        const Row* type = t.row(QStringLiteral("Type.Type"));
        ASSERT_NE(type, nullptr);
        EXPECT_EQ(type->value.compare(file, Qt::CaseInsensitive), 0) << type->value.toStdString();
    }
}

TEST(TemplateResources, RowTableHolds)
{
    QFile table(TestFolders::dataFile(QStringLiteral("resources/template_rows.txt")));
    ASSERT_TRUE(table.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(table.readAll()).split(QLatin1Char('\n'));
    int checks = 0;
    QSet<QString> covered;
    for (int i = 0; i < lines.size(); ++i) {
        const QString line = lines[i].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        // A line such as "Textzone; order; Text; add text" gives four fields, and checkLine then
        // asks that the header "Text" come before "add text". Trimming allows blanks around the
        // semicolons, but a field cannot contain a semicolon itself.
        QStringList fields = line.split(QLatin1Char(';'));
        for (QString& field : fields)
            field = field.trimmed();
        // Checked before templateNamed, so a misspelt name is reported with its line number
        // instead of being cached as a missing file. Letter case counts here.
        ASSERT_TRUE(kTemplateFiles.contains(fields.value(0))) << "line " << i + 1 << " names no template";
        const Template& t = templateNamed(fields.value(0));
        ASSERT_TRUE(t.error.isEmpty()) << fields.value(0).toStdString();
        const QString failure = checkLine(t, fields);
        EXPECT_TRUE(failure.isEmpty())
            << "line " << i + 1 << " (" << line.toStdString() << "): " << failure.toStdString();
        covered.insert(fields.value(0));
        ++checks;
    }
    // Guards against a table cut short, which would otherwise pass with fewer checks; at least 401
    // are needed. The loop below catches a template that has lost all its lines.
    EXPECT_GT(checks, 400);
    for (const QString& file : kTemplateFiles)
        EXPECT_TRUE(covered.contains(file)) << "no rows listed for " << file.toStdString();
}

// The rhythm-zone counter in the comment must match the channel rows, or the window asks for
// the missing channels again after every load.
TEST(TemplateResources, RhythmZoneCounterMatchesItsChannelRows)
{
    const Template& t = templateNamed(QStringLiteral("RhythmZone"));
    ASSERT_TRUE(t.error.isEmpty());
    EXPECT_EQ(t.name.compare(QLatin1String("rhythmzone"), Qt::CaseInsensitive), 0);
    bool ok = false;
    const int channels = t.comment.toInt(&ok);
    ASSERT_TRUE(ok);
    ASSERT_GE(channels, 1);
    const Header* colors = t.header(QStringLiteral("colors"));
    const Header* grid = t.header(QStringLiteral("grid"));
    ASSERT_TRUE(colors && grid);
    EXPECT_LT(t.headerIndex(QStringLiteral("colors")), t.headerIndex(QStringLiteral("grid")));
    // Matches chan3, chan3_left, chan3_right and chan3_active, each with 3 as the captured number.
    // The anchors keep out names with anything else around them.
    const QRegularExpression chanRow(QStringLiteral("^chan(\\d+)(_left|_right|_active)?$"));
    const QRegularExpression yRow(QStringLiteral("^y(\\d+)$"));
    QList<int> colourChannels, gridChannels;
    for (const Row& r : colors->rows)
        if (const auto m = chanRow.match(r.name); m.hasMatch())
            colourChannels.append(m.captured(1).toInt());
    for (const Row& r : grid->rows)
        if (const auto m = yRow.match(r.name); m.hasMatch())
            gridChannels.append(m.captured(1).toInt());
    // With 2 channels there must be 8 matching rows in colors and 2 in grid. The totals rule out
    // extra rows for a channel 3, and the counts in the loop rule out a wrong spread, such as 5
    // rows for channel 1 and 3 for channel 2.
    EXPECT_EQ(colourChannels.size(), 4 * channels);
    EXPECT_EQ(gridChannels.size(), channels);
    for (int k = 1; k <= channels; ++k) {
        EXPECT_EQ(colourChannels.count(k), 4) << "channel " << k;
        EXPECT_EQ(gridChannels.count(k), 1) << "channel " << k;
    }
    // The model rows that new channels are copied from.
    EXPECT_EQ(colors->rows.empty() ? QString() : colors->rows.front().name, QStringLiteral("chan1"));
    EXPECT_NE(t.row(QStringLiteral("grid.y1")), nullptr);
}

// Adding and removing text fields relies on one base group "Text" before "add text", the
// counter "1", the "New" button on "add text" and the "Remove" button with id 2.
TEST(TemplateResources, TextzoneStartsWithOneTextField)
{
    const Template& t = templateNamed(QStringLiteral("Textzone"));
    ASSERT_TRUE(t.error.isEmpty());
    EXPECT_EQ(t.comment, QStringLiteral("1"));
    // The prefix is compared with letter case, so "add text" is not counted, while a further group
    // such as "Text2" would be.
    int textGroups = 0;
    for (const Header& h : t.headers)
        if (h.name.startsWith(QLatin1String("Text")))
            ++textGroups;
    EXPECT_EQ(textGroups, 1);
    const Header* base = t.header(QStringLiteral("Text"));
    const Header* add = t.header(QStringLiteral("add text"));
    ASSERT_TRUE(base && add);
    EXPECT_EQ(t.headerIndex(QStringLiteral("add text")), t.headerIndex(QStringLiteral("Text")) + 1);
    QHash<int, QString> captions;
    for (const auto& [id, caption] : t.buttons)
        captions.insert(id, caption);
    EXPECT_EQ(captions.value(2), QStringLiteral("Remove"));
    // value() gives an empty text for an unknown id, so this asks both that a button 0 exists and
    // that it has a caption.
    EXPECT_EQ(captions.value(0).isEmpty(), false);
    ASSERT_TRUE(add->hasButton);
    EXPECT_EQ(captions.value(add->button), QStringLiteral("New"));
    // Only the newest added group carries the Remove button.
    EXPECT_FALSE(base->hasButton && base->button == 2);
}

TEST(TemplateResources, GenericOffersNumberedParameterRows)
{
    const Template& t = templateNamed(QStringLiteral("Generic"));
    ASSERT_TRUE(t.error.isEmpty());
    const Header* parameters = t.header(QStringLiteral("Parameters"));
    ASSERT_NE(parameters, nullptr);
    ASSERT_GE(parameters->rows.size(), 10u);
    // The names must count up without a gap in row order: row 0 is param1, row 9 is param10.
    for (size_t i = 0; i < parameters->rows.size(); ++i)
        EXPECT_EQ(parameters->rows[i].name, QStringLiteral("param%1").arg(i + 1));
    const Header* definitions = t.header(QStringLiteral("Definitions"));
    ASSERT_NE(definitions, nullptr);
    EXPECT_TRUE(definitions->rows.empty());
}

// The shipped folder satisfies start-up: all eighteen templates and the syntax definition load
// without the "missing resource" stop, and each loaded text is a well-formed document.
TEST(TemplateResources, ShippedFilesPassTheStartUpLoad)
{
    ScriptedHost host;
    ScopedHost scope(host);
    ASSERT_TRUE(PPTListModule::Open());
    EXPECT_TRUE(host.messages.isEmpty());
    // Addresses, not copies, of the module's texts: the eighteen templates and, last, the syntax
    // definition. The list is separate from kTemplateFiles, so a new template has to be entered in
    // both.
    const QString* loaded[] = {&PPTListModule::BrowserElement,     &PPTListModule::ButtonElement,
                               &PPTListModule::DropzoneElement,    &PPTListModule::GrabzoneElement,
                               &PPTListModule::LogoElement,        &PPTListModule::MultibuttonElement,
                               &PPTListModule::PannelElement,      &PPTListModule::RhythmElement,
                               &PPTListModule::RhythmZoneElement,  &PPTListModule::ScratchElement,
                               &PPTListModule::ScratchwaveElement, &PPTListModule::SliderElement,
                               &PPTListModule::SongposElement,     &PPTListModule::SkinXMLElement,
                               &PPTListModule::TextzoneElement,    &PPTListModule::VideoElement,
                               &PPTListModule::VisualElement,      &PPTListModule::GenericElement,
                               &PPTListModule::XMLHighlight};
    for (const QString* text : loaded) {
        QString error;
        EXPECT_NE(parseResourceXml(*text, &error), nullptr) << error.toStdString();
    }
    // A well-formed text could still be the wrong one, so the skin text is also searched for its
    // own type value.
    EXPECT_TRUE(PPTListModule::SkinXMLElement.contains(QLatin1String("<value>Skin</value>")));
}
