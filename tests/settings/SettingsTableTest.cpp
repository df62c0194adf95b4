#include "SettingsFixture.h"

#include "settings/SettingsReader.h"
#include "settings/SettingsTable.h"
#include "skin/EditorDefaults.h"

#include <QDir>
#include <QSet>

namespace {

// A file that holds window bounds (so every other key is read) and nothing else.
const QString kBareFile = QStringLiteral("[Position]\nMaximize=1");

// Reads text as the program reads its settings file, against a screen on which no stored
// bound needs fixing.
void readText(const QString& text)
{
    TestFolders::writeFile(Folders::settingsFile(), text);
    SettingsReader reader;
    reader.setMainScreenSize(QSize(4000, 4000));
    ASSERT_TRUE(reader.read(Folders::settingsFile()));
    ASSERT_EQ(reader.source(), SettingsTarget::Source::Stored);
}

QString writeText()
{
    SettingsWriter writer;
    // Large enough that no window fills it.
    writer.setAvailableScreenSize(QSize(10000, 10000));
    return writer.fullText();
}

bool hasBounds(const Setting& row)
{
    return row.low != std::numeric_limits<int>::min() || row.high != std::numeric_limits<int>::max();
}

// A value of the row's kind unlike its start value and unlike what the program has now, and
// one every reader accepts (within bounds, a path the program can refer to).
QVariant changedItem(const Setting& row, int index, const QString& folder)
{
    switch (row.kind) {
    case Setting::Kind::Text:
        if (row.section == QLatin1String("RecentFiles") || row.key == QLatin1String("AutoOpenSkinPath"))
            return QStringLiteral("%1/skin%2.xml").arg(folder).arg(index);
        return QStringLiteral("value of %1 %2").arg(row.key).arg(index);
    case Setting::Kind::Number:
        return std::clamp(700 + index, row.low, row.high);
    case Setting::Kind::Flag: {
        const QVariant now = row.get();
        return now.isValid() ? !now.toBool() : true;
    }
    case Setting::Kind::Colour:
        return QColor(0x12, 0x34, 0x50 + index);
    case Setting::Kind::NumberList:
        return QVariant::fromValue(QList<int>{0, 3, 5});
    }
    return QVariant();
}

QVariant changedValue(const Setting& row, const QString& folder)
{
    if (row.count <= 0)
        return changedItem(row, 0, folder);
    QVariantList items;
    for (int i = 0; i < row.count; ++i)
        items.append(changedItem(row, i, folder));
    return items;
}

// Gives every row that is read back a changed value, the window a size that fills no screen.
QHash<const Setting*, QVariant> changeEverything(const QString& folder)
{
    QHash<const Setting*, QVariant> values;
    for (const Setting& row : SettingsTable::Rows()) {
        if (!row.readable() || &row == &SettingsTable::Maximize())
            continue;
        const QVariant value = changedValue(row, folder);
        // The recent files are added to what the list holds, so it starts empty.
        if (row.section == QLatin1String("RecentFiles"))
            INI_Read_Write::Controls.RecentFiles.clear();
        row.set(value);
        values.insert(&row, value);
    }
    INI_Read_Write::Controls.Window.Maximize = false;
    return values;
}

} // namespace

TEST_F(SettingsFixture, EveryKeyIsInTheTableOnce)
{
    QSet<QString> seen;
    for (const Setting& row : SettingsTable::Rows()) {
        ASSERT_TRUE(row.get) << row.key.toStdString();
        for (const QString& key : row.keys()) {
            const QString name = row.section.toLower() + QLatin1Char('/') + key.toLower();
            EXPECT_FALSE(seen.contains(name)) << name.toStdString();
            seen.insert(name);
            EXPECT_EQ(SettingsTable::Find(row.section.toUpper(), key.toLower()), &row) << name.toStdString();
        }
    }
    EXPECT_EQ(SettingsTable::Find(QStringLiteral("Version"), QStringLiteral("NoSuchKey")), nullptr);
    // The sections stay together, in the file's order.
    QStringList sections;
    for (const Setting& row : SettingsTable::Rows()) {
        if (sections.isEmpty() || sections.last() != row.section) {
            EXPECT_FALSE(sections.contains(row.section)) << row.section.toStdString();
            sections.append(row.section);
        }
    }
    EXPECT_EQ(sections,
              QStringList({"Position", "Params", "XML", "Picture", "RecentFiles", "Browser", "Version"}));
}

TEST_F(SettingsFixture, EveryKeyRoundTripsThroughTheTable)
{
    const QHash<const Setting*, QVariant> values = changeEverything(folders.root());
    const QString written = writeText();

    // Start afresh, read what was written, and write it again.
    reset();
    readText(written);
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const Setting& row = *it.key();
        EXPECT_EQ(row.get(), it.value()) << row.section.toStdString() << "/" << row.key.toStdString();
    }
    EXPECT_FALSE(INI_Read_Write::Controls.Window.Maximize);
    EXPECT_EQ(writeText(), written);

    // Every row wrote its lines, the ones never read back too.
    for (const Setting& row : SettingsTable::Rows()) {
        for (const QString& key : row.keys())
            EXPECT_TRUE(written.contains(QLatin1Char('\n') + key + QLatin1Char('='))) << key.toStdString();
    }
}

TEST_F(SettingsFixture, MissingValuesTakeTheirRowsDefault)
{
    const QHash<const Setting*, QVariant> changed = changeEverything(folders.root());
    QHash<const Setting*, QVariant> before;
    for (const Setting& row : SettingsTable::Rows())
        before.insert(&row, row.get());
    readText(kBareFile);
    for (const Setting& row : SettingsTable::Rows()) {
        if (!row.readable() || &row == &SettingsTable::Maximize())
            continue;
        // Rows not read now (the window's bounds of a maximised window, the selection
        // colours, which count only as a pair) have tests of their own.
        if (row.readWhen && !row.readWhen(kBareFile))
            continue;
        const std::string name = (row.section + QLatin1Char('/') + row.key).toStdString();
        ASSERT_TRUE(changed.contains(&row)) << name;
        if (row.whenMissing.isValid()) {
            // A value of its own: every item of a numbered row.
            if (row.count > 0)
                for (const QVariant& item : row.get().toList())
                    EXPECT_EQ(item, row.whenMissing) << name;
            else
                EXPECT_EQ(row.get(), row.whenMissing) << name;
        } else if (row.count > 0 || row.missing == Setting::IfMissing::Keep)
            EXPECT_EQ(row.get(), before.value(&row)) << name;
        else if (row.missing == Setting::IfMissing::Start)
            EXPECT_EQ(row.get(), row.start) << name;
        else if (row.kind == Setting::Kind::Text)
            EXPECT_EQ(row.get().toString(), QString()) << name;
        else {
            // What the global makes of 0 (a selection's sides count both corners).
            const QVariant read = row.get();
            row.set(0);
            EXPECT_EQ(read, row.get()) << name;
        }
    }
}

TEST_F(SettingsFixture, NumbersOutsideTheirBoundsTakeTheirRowsDefault)
{
    int bounded = 0;
    for (const Setting& row : SettingsTable::Rows()) {
        if (!hasBounds(row) || !row.readable())
            continue;
        ++bounded;
        const std::string name = (row.section + QLatin1Char('/') + row.key).toStdString();
        const auto file = [&](qint64 value) {
            return kBareFile + QStringLiteral("\n[%1]\n%2=%3").arg(row.section, row.key).arg(value);
        };
        const QVariant fallback = row.missing == Setting::IfMissing::Start ? row.start : row.get();
        for (const qint64 outside : {qint64(row.low) - 1, qint64(row.high) + 1}) {
            if (outside < std::numeric_limits<int>::min() || outside > std::numeric_limits<int>::max())
                continue;
            readText(file(outside));
            EXPECT_EQ(row.get(), fallback) << name << " " << outside;
        }
        for (const int inside : {row.low, row.high}) {
            readText(file(inside));
            EXPECT_EQ(row.get().toInt(), inside) << name;
            readText(file(fallback.toInt()));
        }
    }
    // Text and browser sizes, the editor's margin, the grid and the width the splitters were
    // stored at.
    EXPECT_EQ(bounded, 7);
}

TEST_F(SettingsFixture, ResetPutsTheTablesStartValuesBack)
{
    changeEverything(folders.root());
    INI_Read_Write::No_Write_Config = true;
    INI_Read_Write::ResetToStartValues();
    int started = 0;
    for (const Setting& row : SettingsTable::Rows()) {
        if (!row.start.isValid())
            continue;
        ++started;
        EXPECT_EQ(row.get(), row.start) << row.section.toStdString() << "/" << row.key.toStdString();
    }
    EXPECT_GT(started, 40);
    EXPECT_FALSE(INI_Read_Write::No_Write_Config);
    EXPECT_EQ(INI_Read_Write::Lang, "English");
    EXPECT_EQ(INI_Read_Write::RunOnce, QList<int>({0}));
    EXPECT_TRUE(INI_Read_Write::Latest_Version);
    EXPECT_TRUE(INI_Read_Write::AutoUpdate);
    EXPECT_TRUE(INI_Read_Write::Controls.RecentFiles.isEmpty());
}

TEST_F(SettingsFixture, SelectionColoursCountOnlyAsAPair)
{
    const QColor start1(0xC9, 0xC9, 0xC9);
    const QColor start2(0x38, 0x75, 0xD7);
    const struct
    {
        const char* first;
        const char* second;
        QColor expected1, expected2;
    } cases[] = {
        {"#102030", "#405060", QColor(0x10, 0x20, 0x30), QColor(0x40, 0x50, 0x60)},
        // Both black as the program writes them: a program that never had its defaults.
        {"#000000", "#000000", start1, start2},
        // Black written another way is a choice.
        {"000000", "000000", QColor(0, 0, 0), QColor(0, 0, 0)},
        {"#102030", "#4050", start1, start2},
        {"", "#405060", start1, start2},
    };
    for (const auto& c : cases) {
        Module1::SelectionColor1 = QColor(1, 1, 1);
        Module1::SelectionColor2 = QColor(2, 2, 2);
        readText(kBareFile +
                 QStringLiteral("\n[Picture]\nSelectionColor1=%1\nSelectionColor2=%2\nSelectionChangeColor=0")
                     .arg(QLatin1String(c.first), QLatin1String(c.second)));
        EXPECT_EQ(Module1::SelectionColor1, c.expected1) << c.first << " " << c.second;
        EXPECT_EQ(Module1::SelectionColor2, c.expected2) << c.first << " " << c.second;
        EXPECT_EQ(INI_Read_Write::Controls.Canvas.SelectionColor, c.expected1) << c.first << " " << c.second;
    }
}

namespace {

// What a key that an older file lacks reads as, by section and key: the value itself, or
// "<kept>" where the program's value stays. The editor's colours keep the editor's own (black
// would paint its text and background alike), and "AutoProduce" stays off (on, every project
// save would also write a platform's skin text that the user never asked for).
QHash<QString, QVariant> valuesOfMissingKeys()
{
    const QVariant kept = QStringLiteral("<kept>");
    const QColor black(0, 0, 0);
    const InitModule::EditorDefaults editor;
    QHash<QString, QVariant> v = {
        {"Position/X", 20},
        {"Position/Y", 50},
        {"Position/W", 600},
        {"Position/H", 522},
        {"Params/Open", QString()},
        {"Params/InvertMouseWheel", true},
        {"Params/Splitter1", 0},
        {"Params/Splitter2", 0},
        // The program's own keys: their start values.
        {"Params/SplittersWidth", QStringLiteral("<start>")},
        {"Params/RibbonMinimized", QStringLiteral("<start>")},
        {"Params/AutoOpenSkin", true},
        {"Params/AutoOpenSkinPath", QVariant()},
        {"Params/FullPathInTitle", true},
        {"Params/AutoProduce", false},
        {"Params/AutoProduceOS", QString()},
        {"Params/RunOnce", kept},
        {"XML/TextFont", QString()},
        {"XML/TextSize", 0},
        {"XML/DispLineNumbers", true},
        {"XML/EnableAutocomplete", true},
        {"XML/LeftMargin", 0},
        {"XML/Border", true},
        {"XML/BorderColor", editor.BorderColor},
        {"XML/BackColor", editor.BackColor},
        {"XML/CaretColor", editor.CaretColor},
        {"XML/TextColor", editor.TextColor},
        {"XML/LineNumbersColor", editor.LineNumbersColor},
        {"XML/GutterBackColor", editor.GutterBackgroundColor},
        {"XML/GutterSepColor", editor.GutterSeparationLineColor},
        {"XML/TextSelectionColor", editor.TextSelectionColor},
        {"XML/HighlightBrackets", true},
        {"XML/AutoCloseBrackets", true},
        {"XML/AutoIndent", true},
        {"XML/DispInvisibleChar", true},
        {"XML/ThickInsertPoint", true},
        {"XML/EnableLineFoldings", kept},
        {"XML/HighlightBlocks", kept},
        {"XML/DisplayDirtyLines", kept},
        {"XML/ShowBookmarksBar", kept},
        // Either colour missing gives both their defaults.
        {"Picture/SelectionColor1", QColor(0xC9, 0xC9, 0xC9)},
        {"Picture/SelectionColor2", QColor(0x38, 0x75, 0xD7)},
        {"Picture/SelectionChangeColor", true},
        {"Picture/X", 0},
        {"Picture/Y", 0},
        {"Picture/Width", 0},
        {"Picture/Height", 0},
        {"Picture/WideZoom", true},
        {"Picture/ShowGrid", kept},
        {"Picture/GridSize", 40},
        {"Picture/GridColor", QColor(0xC0, 0xC0, 0xC0)},
        {"Version/Lang", kept},
        {"Version/Latest_Version", true},
        {"Version/Later", true},
        {"Version/SoftwareVersion", QString()},
        {"Version/AutoUpdate", true},
    };
    for (const char* part : {"Browser", "Options", "Widgets"}) {
        const QString name = QStringLiteral("Browser/") + QLatin1String(part);
        v.insert(name + QStringLiteral("Font"), QString());
        v.insert(name + QStringLiteral("Size"), 0);
        if (QLatin1String(part) != QLatin1String("Browser"))
            v.insert(name + QStringLiteral("Weight"), true);
        if (QLatin1String(part) != QLatin1String("Widgets")) {
            v.insert(name + QStringLiteral("Color"), black);
            v.insert(name + QStringLiteral("SelectedColor"), black);
            v.insert(name + (QLatin1String(part) == QLatin1String("Browser") ? QStringLiteral("StripesColor")
                                                                             : QStringLiteral("OverColor")),
                     black);
        }
    }
    for (int i = 0; i < 8; ++i)
        v.insert(QStringLiteral("Browser/WidgetsColor%1").arg(i), black);
    return v;
}

// The settings text with one key's line replaced (or left out when the value is null).
QString withKeyLine(const QString& text, const QString& section, const QString& key, const QString* value)
{
    QStringList lines;
    QString current;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('[')))
            current = line.mid(1, line.indexOf(QLatin1Char(']')) - 1);
        if (current == section && line.startsWith(key + QLatin1Char('='))) {
            if (value)
                lines.append(key + QLatin1Char('=') + *value);
            continue;
        }
        lines.append(line);
    }
    return lines.join(QLatin1Char('\n'));
}

// The settings text without the lines of one section.
QString withoutSection(const QString& text, const QString& section)
{
    QStringList lines;
    QString current;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('[')))
            current = line.mid(1, line.indexOf(QLatin1Char(']')) - 1);
        if (current != section)
            lines.append(line);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// An older version's file lacks the keys added since: each key left out alone reads as its
// missing value, and the file written next holds that value for it and every other key as read.
TEST_F(SettingsFixture, EachKeyMissingAloneReadsAsItsMissingValue)
{
    const QHash<QString, QVariant> missing = valuesOfMissingKeys();
    const QHash<const Setting*, QVariant> changed = changeEverything(folders.root());
    const QString full = writeText();
    int keys = 0;
    for (const Setting& row : SettingsTable::Rows()) {
        if (!row.readable() || &row == &SettingsTable::Maximize())
            continue;
        const QStringList names = row.keys();
        for (int i = 0; i < names.size(); ++i) {
            const QString& key = names.at(i);
            const std::string name = (row.section + QLatin1Char('/') + key).toStdString();
            SCOPED_TRACE(name);
            reset();
            const QVariant before = row.count > 0 ? row.get().toList().value(i) : row.get();
            const QString without = withKeyLine(full, row.section, key, nullptr);
            ASSERT_NE(without, full);
            readText(without);
            ++keys;
            const QVariant now = row.count > 0 ? row.get().toList().value(i) : row.get();
            if (row.section == QLatin1String("RecentFiles")) {
                // Nothing is added for it: the list holds the others, in their order.
                QVariantList others = changed.value(&row).toList();
                others.removeAt(i);
                EXPECT_EQ(row.get().toList(), others);
                EXPECT_EQ(withoutSection(writeText(), row.section), withoutSection(full, row.section));
                continue;
            }
            ASSERT_TRUE(missing.contains(row.section + QLatin1Char('/') + key))
                << "no missing value for " << name;
            QVariant expected = missing.value(row.section + QLatin1Char('/') + key);
            if (expected == QVariant(QStringLiteral("<kept>")))
                expected = before;
            else if (expected == QVariant(QStringLiteral("<start>")))
                expected = row.start;
            if (expected.isValid())
                EXPECT_EQ(row.toText(now).toStdString(), row.toText(expected).toStdString());
            else
                EXPECT_FALSE(now.isValid()) << row.toText(now).toStdString();
            // Written back: that key as read, every other one as the file had it.
            const QString expectedText = row.toText(expected);
            QString expectedFile =
                withKeyLine(full, row.section, key, expected.isValid() ? &expectedText : nullptr);
            if (key.startsWith(QLatin1String("SelectionColor"))) {
                const QString first = QStringLiteral("#C9C9C9");
                const QString second = QStringLiteral("#3875D7");
                expectedFile = withKeyLine(
                    withKeyLine(expectedFile, row.section, QStringLiteral("SelectionColor1"), &first),
                    row.section, QStringLiteral("SelectionColor2"), &second);
            }
            EXPECT_EQ(writeText().toStdString(), expectedFile.toStdString());
        }
    }
    EXPECT_GT(keys, 80);
}
