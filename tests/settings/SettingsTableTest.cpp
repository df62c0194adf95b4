#include "SettingsFixture.h"

#include "settings/SettingsReader.h"
#include "settings/SettingsTable.h"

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
        if (row.count > 0 || row.missing == Setting::IfMissing::Keep)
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
        readText(kBareFile + QStringLiteral("\n[Picture]\nSelectionColor1=%1\nSelectionColor2=%2")
                                 .arg(QLatin1String(c.first), QLatin1String(c.second)));
        EXPECT_EQ(Module1::SelectionColor1, c.expected1) << c.first << " " << c.second;
        EXPECT_EQ(Module1::SelectionColor2, c.expected2) << c.first << " " << c.second;
        EXPECT_EQ(INI_Read_Write::Controls.Canvas.SelectionColor, c.expected1) << c.first << " " << c.second;
    }
}
