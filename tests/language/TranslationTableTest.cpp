/*
 * Checks the table behind the editing of translations. Fill builds section and key rows from the
 * English reference, Parse or Read turns a translated file into an OpenedFile, Apply copies its
 * values into the rows with matching keys, and Save writes the rows back. Fill has to come before
 * Apply, which needs rows to fill. Capitalise and RestoreWords adjust each value on its way into a
 * saved file, so a saved text can differ from the typed one. The tests start from a new table, so
 * edits do not carry over.
 */
#include "language/TranslationTable.h"

#include "support/QtPrinters.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

namespace {

using Shade = TranslationTable::Shade;

// Thirteen lines give eleven rows, because the empty line and the one of blanks are skipped. The
// English text of "Open" ends at the second "=", a line without "=" becomes a key with no English
// text, and a bracket behind blanks does not start a section.
const char* const kReference = "[Lang=English]\n"
                               "[General]\n"
                               "Save=Save\n"
                               "   \n"
                               "Open=Open file=ignored\n"
                               "NoEquals\n"
                               "  [NotASection]\n"
                               "\n"
                               "[Update]   \n"
                               "save as=save as\n"
                               "Format=XML files\n"
                               "Product=Vexlor Tool opens %file\n"
                               "Credit=Translated by Quorim\n";

TranslationTable reference()
{
    TranslationTable table;
    table.Fill(QString::fromUtf8(kReference));
    return table;
}

// Compares with letter case, unlike Apply. It returns -1 for an unknown key, which must not be
// used as an index, so callers pass keys that kReference contains.
int rowOfKey(const TranslationTable& table, const QString& key)
{
    for (int i = 0; i < table.Rows.size(); ++i)
        if (table.Rows.at(i).Key == key)
            return i;
    return -1;
}

} // namespace

TEST(TranslationTableTest, ReferenceLinesBecomeSectionAndKeyRows)
{
    const TranslationTable table = reference();
    struct Expected
    {
        const char* key;
        const char* english;
    } rows[] = {
        {"", "[Lang=English]"},
        {"", "[General]"},
        {"Save", "Save"},
        {"Open", "Open file"},
        {"NoEquals", ""},
        {"  [NotASection]", ""},
        {"", "[Update]"},
        {"save as", "save as"},
        {"Format", "XML files"},
        {"Product", "Vexlor Tool opens %file"},
        {"Credit", "Translated by Quorim"},
    };
    // Ends the test on a wrong count, since the loop below would otherwise index past the end of
    // the rows.
    ASSERT_EQ(table.Rows.size(), qsizetype(std::size(rows)));
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(table.Rows.at(i).Key, QString::fromUtf8(rows[i].key)) << i;
        EXPECT_EQ(table.Rows.at(i).English, QString::fromUtf8(rows[i].english)) << i;
        EXPECT_TRUE(table.Rows.at(i).Translation.isEmpty());
    }
    // Row 0 is counted once by default and once as the language line.
    EXPECT_EQ(table.Headers, (QList<int>{0, 0, 1, 6}));
    // Row 5 is "  [NotASection]", which is a key row because of its leading blanks.
    EXPECT_FALSE(table.IsSection(5));
}

TEST(TranslationTableTest, RowZeroIsASectionEvenWhenTheReferenceStartsWithAKey)
{
    TranslationTable table;
    // CR LF and a single CR both end a line, so the rows are First, Second, [S] and Third.
    table.Fill(QStringLiteral("First=First\r\nSecond=Second\r[S]\rThird=Third"));
    ASSERT_EQ(table.Rows.size(), 4);
    EXPECT_TRUE(table.IsSection(0));
    EXPECT_FALSE(table.IsSection(1));
    EXPECT_TRUE(table.IsSection(2));
    // From row 1 the section in row 2 is skipped and row 3 is next. Nothing follows row 3, which
    // gives -1.
    EXPECT_EQ(table.NextKeyRow(1), 3);
    EXPECT_EQ(table.NextKeyRow(3), -1);
}

TEST(TranslationTableTest, ShadesFollowTheLastTestThatHolds)
{
    TranslationTable table = reference();
    const int save = rowOfKey(table, QStringLiteral("Save"));
    const int open = rowOfKey(table, QStringLiteral("Open"));
    const int noEquals = rowOfKey(table, QStringLiteral("NoEquals"));
    // Differs from the English "Save" in letter case only, and still counts as the same.
    table.Rows[save].Translation = QStringLiteral("SAVE");
    EXPECT_EQ(table.Shading(0, false), Shade::Section);
    // A section keeps its shade whatever the second argument says. That argument decides whether
    // an untranslated row is shown as missing, as the two checks on "Open" show.
    EXPECT_EQ(table.Shading(1, true), Shade::Section);
    EXPECT_EQ(table.Shading(save, false), Shade::SameAsEnglish);
    EXPECT_EQ(table.Shading(open, false), Shade::Plain);
    EXPECT_EQ(table.Shading(open, true), Shade::Missing);
    // No English text: never missing, never the same.
    EXPECT_EQ(table.Shading(noEquals, true), Shade::Plain);
    // A row past the end is answered with the plain shade and not looked up.
    EXPECT_EQ(table.Shading(99, true), Shade::Plain);
}

TEST(TranslationTableTest, TokensAreCountedWithoutOverlapsAndLetterCase)
{
    // "aa" is found at 0 and then at 2; the overlapping one at 1 is not counted, so the result is
    // 2 and not 3.
    EXPECT_EQ(TranslationTable::CountToken(QStringLiteral("aaaa"), QStringLiteral("aa")), 2);
    EXPECT_EQ(TranslationTable::CountToken(QStringLiteral("SKINS skin Skinny"), QStringLiteral("Skin")), 3);
    // Counts the bare percent sign, so the one in "50%" weighs as much as the one in "%n".
    EXPECT_EQ(TranslationTable::CountToken(QStringLiteral("50% of %n"), QStringLiteral("%")), 2);
    EXPECT_EQ(TranslationTable::CountToken(QStringLiteral("a\\nb\\N"), QStringLiteral("\\n")), 2);
    EXPECT_EQ(TranslationTable::CountToken(QString(), QStringLiteral("x")), 0);
}

TEST(TranslationTableTest, ChecksInformInOrder)
{
    const QString rc = QStringLiteral("\n");
    const QString toolMessage =
        QStringLiteral("The translated text needs to have the same amount of \"Vexlor Tool\" "
                       "strings as the original text.") +
        rc + QStringLiteral("1 missing.");
    // The number in a message is the English count minus the translated one: two "Vexlor" against
    // one gives 1, and one line break against two gives -1. The entry for "A skin with %n" gets
    // its messages after the array, by index 6, so an entry inserted before it would shift that
    // index.
    struct Case
    {
        const char* english;
        const char* translation;
        QStringList expected;
    } cases[] = {
        {"Start Vexlor Tool", "Démarrer Vexlor", {toolMessage}},
        {"Vexlor and Vexlor",
         "Vexlor",
         {QStringLiteral("The translated text needs to have the same amount of \"Vexlor\" "
                         "strings as the original text.") +
          rc + QStringLiteral("1 missing.")}},
        {"One\\nTwo",
         "Un\\nDeux\\nTrois",
         {QStringLiteral(
              "The translated text needs to have the same amount of new lines: \"\\n\" as the original "
              "text.") +
          rc + QStringLiteral("-1 missing.")}},
        {"Open %file Skin",
         "Ouvrir le Skin",
         {QStringLiteral(
              "The translated text needs to have the same amount of variables: \"%...\" as the original "
              "text.") +
          rc + QStringLiteral("1 missing.")}},
        {"Translated by Quorim",
         "QUORIM traduit",
         {QStringLiteral("You must put your name or nickname instead of Quorim")}},
        {"Translated by Quorim", "Traduit par Zoé", {}},
        {"A skin with %n", "Un habillage", {}},
        {"Plain", "", {}},
    };
    // The two last tests of "A skin with %n" fail together: skin and variables.
    cases[6].expected = {
        QStringLiteral(
            "The translated text needs to have the same amount of \"Skin\" strings as the original text.") +
            rc + QStringLiteral("1 missing."),
        QStringLiteral(
            "The translated text needs to have the same amount of variables: \"%...\" as the original "
            "text.") +
            rc + QStringLiteral("1 missing."),
    };
    for (const Case& c : cases)
        EXPECT_EQ(TranslationTable::Check(QString::fromUtf8(c.english), QString::fromUtf8(c.translation)),
                  c.expected)
            << c.english << " / " << c.translation;
}

TEST(TranslationTableTest, CapitalisationChangesOnlyTheFirstLetter)
{
    // A capital at the start of the English text is not enough to raise the translation: "XML
    // files" leaves "fichiers xml" alone. An empty English text does raise it. A leading blank
    // keeps " leading space" unchanged, while the quotation mark in "«Ouvrir»" does not stop the O
    // from going down.
    struct Case
    {
        const char* english;
        const char* translation;
        const char* expected;
    } cases[] = {
        {"Save the file", "enregistrer le fichier", "Enregistrer le fichier"},
        // Lower-case English: only the first letter goes down, names keep their capitals.
        {"save the file", "Enregistrer Le Fichier", "enregistrer Le Fichier"},
        {"open with VirtualDJ", "Ouvrir avec VirtualDJ", "ouvrir avec VirtualDJ"},
        {"XML files", "fichiers xml", "fichiers xml"},
        {"Save", "iPod Sichern", "IPod Sichern"},
        {"Save", "Sichern", "Sichern"},
        {"", "klein", "Klein"},
        {"Save", " leading space", " leading space"},
        {"save", "«Ouvrir»", "«ouvrir»"},
        {"123 items", "123 éléments", "123 éléments"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            TranslationTable::Capitalise(QString::fromUtf8(c.english), QString::fromUtf8(c.translation)),
            QString::fromUtf8(c.expected))
            << c.english << " / " << c.translation;
}

TEST(TranslationTableTest, XmlAndBmpGetTheirCapitalsBackOnlyBetweenSpaces)
{
    // A word needs a space on both sides. In "a xml xml b" the first match uses up the space
    // between the two words, so the second stays small; with two spaces, as in "XmL  bMp", both
    // are changed.
    struct Case
    {
        const char* line;
        const char* expected;
    } cases[] = {
        {"K=les fichiers xml et bmp sont", "K=les fichiers XML et BMP sont"},
        {"K=xml at start", "K=xml at start"},
        {"K=ends with bmp", "K=ends with bmp"},
        {"K=punctuation (xml) bmp.", "K=punctuation (xml) bmp."},
        {"K=a xml xml b", "K=a XML xml b"},
        {"K=a XmL  bMp b", "K=a XML  BMP b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TranslationTable::RestoreWords(QString::fromUtf8(c.line)), QString::fromUtf8(c.expected))
            << c.line;
}

TEST(TranslationTableTest, SavedLinesStartWithTheLanguageAndSkipUntranslatedRows)
{
    TranslationTable table = reference();
    table.Rows[rowOfKey(table, QStringLiteral("Save"))].Translation = QStringLiteral("enregistrer");
    // The trailing blank is kept when saving, and it gives "xml" the second space it needs to
    // become "XML".
    table.Rows[rowOfKey(table, QStringLiteral("Format"))].Translation = QStringLiteral("fichiers xml ");
    // A translation of nothing but blanks counts as untranslated, so no line for "Open" is saved.
    table.Rows[rowOfKey(table, QStringLiteral("Open"))].Translation = QStringLiteral("   ");
    table.Rows[rowOfKey(table, QStringLiteral("save as"))].Translation =
        QStringLiteral("Enregistrer sous xml ici");
    // This row has a key and a translation, yet it is left out of the saved lines because its
    // English text starts with "LANG=", in any letter case. The language line comes from the
    // argument of SaveLines, with its outer blanks trimmed.
    TranslationRow language;
    language.Key = QStringLiteral("Other");
    language.English = QStringLiteral("LANG=something");
    language.Translation = QStringLiteral("x");
    table.Rows.append(language);
    EXPECT_EQ(table.SaveLines(QStringLiteral("  Français ")),
              (QStringList{QStringLiteral("[Lang=Français]"), QStringLiteral("[General]"),
                           QStringLiteral("Save=Enregistrer"), QStringLiteral("[Update]"),
                           QStringLiteral("save as=enregistrer sous XML ici"),
                           QStringLiteral("Format=fichiers XML ")}));
}

TEST(TranslationTableTest, OpenedFilesGiveKeysValuesAndTheLanguageName)
{
    // Starts with a byte order mark and mixes all three line ends. The value of "save" stops at
    // its second "=", and the key matches the row "Save" although the letter case differs.
    const TranslationTable::OpenedFile file = TranslationTable::Parse(QStringLiteral(
        "\xFEFF[Lang=Deutsch]\r\n[General]\r\nsave=Sichern=cut\r\nOPEN=Öffnen\n\nUnknown=x\rNoEquals"));
    ASSERT_TRUE(file.LanguageName.has_value());
    EXPECT_EQ(*file.LanguageName, QStringLiteral("Deutsch"));

    TranslationTable table = reference();
    // The opened file has no "Format", so Apply must clear this text and not leave it mixed in
    // with the new language.
    table.Rows[rowOfKey(table, QStringLiteral("Format"))].Translation = QStringLiteral("stale");
    table.Apply(file);
    EXPECT_EQ(table.Rows.at(rowOfKey(table, QStringLiteral("Save"))).Translation, QStringLiteral("Sichern"));
    // One file key fills every row whose key matches it, letter case ignored.
    EXPECT_EQ(table.Rows.at(rowOfKey(table, QStringLiteral("Open"))).Translation, QStringLiteral("Öffnen"));
    EXPECT_TRUE(table.Rows.at(rowOfKey(table, QStringLiteral("Format"))).Translation.isEmpty());
    EXPECT_TRUE(table.Rows.at(rowOfKey(table, QStringLiteral("NoEquals"))).Translation.isEmpty());
    EXPECT_TRUE(table.Rows.at(0).Translation.isEmpty());

    const auto nameless = TranslationTable::Parse(QStringLiteral("Save=x"));
    EXPECT_FALSE(nameless.LanguageName.has_value());
}

TEST(TranslationTableTest, SavingAndOpeningAgainKeepsEveryRow)
{
    TestFolders folders;
    TranslationTable table = reference();
    // Both texts are already in the form that saving would give them, so they can be compared
    // unchanged after the round trip.
    table.Rows[rowOfKey(table, QStringLiteral("Save"))].Translation = QStringLiteral("Enregistrer");
    table.Rows[rowOfKey(table, QStringLiteral("Product"))].Translation =
        QStringLiteral("Vexlor Tool ouvre %file");
    const QString path = folders.documents() + QStringLiteral("/fr.lng");
    QString error;
    ASSERT_TRUE(table.Save(path, QStringLiteral("Français"), QStringLiteral("\r\n"), &error))
        << error.toStdString();
    // Opened without text mode, so the bytes arrive unconverted and the CR LF pairs can be
    // checked.
    const QByteArray bytes = [&] {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    // The literal is split after \xA7 because a hex escape takes in every hex digit that follows,
    // and the "a" of "ais" is one. The file also starts directly with "[Lang", without a byte
    // order mark.
    EXPECT_TRUE(bytes.startsWith("[Lang=Fran\xC3\xA7"
                                 "ais]\r\n[General]\r\nSave=Enregistrer\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));

    TranslationTable reopened = reference();
    TranslationTable::OpenedFile file;
    ASSERT_TRUE(TranslationTable::Read(path, file, &error)) << error.toStdString();
    reopened.Apply(file);
    for (int i = 0; i < table.Rows.size(); ++i)
        EXPECT_EQ(reopened.Rows.at(i).Translation, table.Rows.at(i).Translation) << i;
}

TEST(TranslationTableTest, UnreadableFilesReportAndChangeNothing)
{
    TestFolders folders;
    TranslationTable::OpenedFile file;
    // A marker: a failed Read must leave the caller's file as it was, both for a missing path and
    // for a folder.
    file.LanguageName = QStringLiteral("kept");
    QString error;
    EXPECT_FALSE(TranslationTable::Read(folders.documents() + QStringLiteral("/missing.lng"), file, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(TranslationTable::Read(folders.documents(), file, &error));
    EXPECT_EQ(file.LanguageName, QStringLiteral("kept"));

    const TranslationTable table = reference();
    // Save does not create missing folders on the way to the file; it fails and reports an error.
    EXPECT_FALSE(table.Save(folders.documents() + QStringLiteral("/no/such/folder/x.lng"),
                            QStringLiteral("X"), QStringLiteral("\n"), &error));
    EXPECT_FALSE(error.isEmpty());
}

// Random translations, saved and opened again, come back as they were (once capitalised),
// and the rows themselves never change.
TEST(TranslationTableTest, RandomTranslationsSurviveSaveAndOpen)
{
    TestFolders folders;
    // The fixed seed gives the same translations in every run, so a failure can be repeated.
    QRandomGenerator random(20261214);
    const TranslationTable base = reference();
    // Mixes letters with characters that mean something in a language file, such as brackets, "="
    // and a backslash followed by n, which is two characters here and not a line break.
    const QString alphabet = QStringLiteral("abcXYZ éÜ%\\n[]=;xml bmp");
    for (int round = 0; round < 40; ++round) {
        TranslationTable table = base;
        for (int edit = 0; edit < 8; ++edit) {
            const int row = random.bounded(int(table.Rows.size()));
            if (table.IsSection(row))
                continue;
            QString text;
            // The upper bound is excluded, so lengths run from 0 to 11. Length 0 empties a row
            // that an earlier edit of the round may have filled.
            const int length = random.bounded(12);
            for (int i = 0; i < length; ++i)
                text += alphabet.at(random.bounded(int(alphabet.size())));
            // "=" cuts a value when it is read back; the editor writes what was typed.
            text.remove(QLatin1Char('='));
            table.Rows[row].Translation = text;
        }
        // All rounds use the same path, so a save also has to replace the longer or shorter file
        // of the round before.
        const QString path = folders.documents() + QStringLiteral("/round.lng");
        ASSERT_TRUE(table.Save(path, QStringLiteral("Test"), QStringLiteral("\n")));
        TranslationTable reopened = base;
        TranslationTable::OpenedFile file;
        ASSERT_TRUE(TranslationTable::Read(path, file));
        reopened.Apply(file);
        ASSERT_EQ(reopened.Rows.size(), base.Rows.size());
        for (int i = 0; i < table.Rows.size(); ++i) {
            EXPECT_EQ(reopened.Rows.at(i).Key, base.Rows.at(i).Key);
            EXPECT_EQ(reopened.Rows.at(i).English, base.Rows.at(i).English);
            const TranslationRow& typed = table.Rows.at(i);
            QString expected;
            // Repeats the two steps of saving in the same order, capitals first and then XML and
            // BMP. Blank translations are not written, so they come back empty.
            if (!typed.Translation.trimmed().isEmpty() && !base.IsSection(i))
                expected = TranslationTable::RestoreWords(
                    TranslationTable::Capitalise(typed.English, typed.Translation));
            // Lines whose text needs trimming to be seen as blank or that hold line ends do not
            // exist here; a value is read back exactly as written.
            EXPECT_EQ(reopened.Rows.at(i).Translation, expected)
                << "round " << round << " row " << i << " typed " << typed.Translation.toStdString();
        }
    }
}
