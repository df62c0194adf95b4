/*
 * Checks how language files are found, read and turned into key texts and numbered messages. A
 * test writes files into its own folders, sets INI_Read_Write::Lang and calls ReadLanguage, which
 * lists the files in AvailableLang and loads the chosen one; Lng and Messages then show the
 * result. The setting has to be in place before the load, and so does a ScriptedHost with a queued
 * answer where a message box is expected. Language and its settings are static, so they are shared
 * by all tests.
 */
#include "language/Language.h"

#include "language/LanguageFileReader.h"
#include "platform/AppResources.h"
#include "platform/Folders.h"
#include "settings/INI_Read_Write.h"
#include "support/ScriptedHost.h"

#include "support/QtPrinters.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace {

// Fresh folders (with an empty Resources folder of their own) and start values for every test.
class LanguageFixture : public ::testing::Test
{
protected:
    LanguageFixture() : folders(false) {}
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // Runs before and after a test, so a test neither starts with a language loaded elsewhere nor
    // leaves its own behind. TearDown also runs when an ASSERT has ended the test early.
    static void reset()
    {
        Language::ResetToStartValues();
        INI_Read_Write::ResetToStartValues();
    }

    // Returns the path of the written file, for comparison with the Path of a found entry. The
    // name may contain a subfolder.
    QString appFile(const QString& name, const QString& text) const
    {
        return TestFolders::writeFile(folders.application() + QLatin1Char('/') + name, text);
    }
    // The Languages folder comes into being with the first file written here;
    // MissingLanguagesFolderIsSilent depends on it being absent until then.
    QString resourceFile(const QString& name, const QString& text) const
    {
        return TestFolders::writeFile(folders.resources() + QStringLiteral("/Languages/") + name, text);
    }
    // Keeps the search order and any duplicates, so two files with the same language name both
    // show.
    static QStringList names()
    {
        QStringList out;
        for (const Language::LanguageEntry& entry : std::as_const(Language::AvailableLang))
            out.append(entry.Name);
        return out;
    }

    TestFolders folders;
};

// The lines each exercise a reading rule, and several tests share them. "Message(3)=" has no text,
// "Message box" has no number, and the section line is dropped although it contains an equals
// sign.
const char* const kFrench = "[Lang=Français]\n"
                            "Open=Ouvrir\n"
                            "Save As=Enregistrer sous\n"
                            "SendEmail=Envoyer\n"
                            "  Close = Fermer  \n"
                            "Two=un=deux\n"
                            "Empty=\n"
                            "Line\\nBreak=Ligne\\nCoupée\n"
                            "Message(7)=Si vous n'enregistrez pas,\\nles modifications seront perdues.\n"
                            "Message(3)=\n"
                            "Message box=Boîte\n"
                            "[Section=ignored]\n"
                            "no equals sign here\n";

} // namespace

TEST_F(LanguageFixture, BeforeAnyLoadKeysComeBackAndMessagesAreEmpty)
{
    EXPECT_EQ(Language::Lng(QStringLiteral("Open")), "Open");
    for (const QString& message : Language::Messages)
        EXPECT_TRUE(message.isEmpty());
}

TEST_F(LanguageFixture, ChosenFileInTheApplicationFolderGivesTextsAndMessages)
{
    appFile(QStringLiteral("francais.lng"), QString::fromUtf8(kFrench));
    // The setting's letter case differs from the file's.
    INI_Read_Write::Lang = QStringLiteral("FRANÇAIS");
    Language::ReadLanguage();
    ASSERT_TRUE(Language::LangList.has_value());
    // A match that ignores letter case leaves the setting spelled as it was. An unknown language,
    // by contrast, has it replaced by "English".
    EXPECT_EQ(INI_Read_Write::Lang, QStringLiteral("FRANÇAIS"));

    // The file line "  Close = Fermer  " loses its outer blanks first and is then split at "=",
    // which leaves the key "Close " and the text " Fermer". A lookup of "Close" therefore finds
    // nothing and gives the key back.
    const struct
    {
        const char* key;
        const char* expected;
    } cases[] = {
        {"Open", "Ouvrir"},
        {"OPEN", "Ouvrir"},
        {"Save As", "Enregistrer sous"},
        {"Send Email", "Envoyer"}, // found with its spaces removed
        {"Close", "Close"},        // the file's key is "Close " with its blank
        {"Close ", " Fermer"},
        {"Two", "un"}, // text stops at the second "="
        {"Empty", ""},
        {"Line\\nBreak", "Ligne\\nCoupée"}, // "\n" stays in key lines
        {"Message box", "Message box"},     // a message line, never a key
        {"[Section", "[Section"},
        {"Missing", "Missing"},
        {"Open\t", "Open\t"}, // only spaces are removed, no tabs
    };
    for (const auto& c : cases)
        EXPECT_EQ(Language::Lng(QString::fromUtf8(c.key)), QString::fromUtf8(c.expected)) << c.key;

    // In a message, a backslash followed by n becomes a real line break, unlike in the key line
    // checked above.
    EXPECT_EQ(Language::Messages[7],
              QStringLiteral("Si vous n'enregistrez pas,\nles modifications seront perdues."));
    // An empty message line counts as not given, so the English text stands.
    EXPECT_EQ(Language::Messages[3],
              "Vexlor Tool found some modifications from a previous file that weren't saved.");
    // A message line without a number lands in slot 0.
    EXPECT_EQ(Language::Messages[0], QStringLiteral("Boîte"));
    EXPECT_EQ(Language::Messages[4], "Do you want to load these modifications?");
}

TEST_F(LanguageFixture, UnknownLanguageFallsBackToEnglish)
{
    appFile(QStringLiteral("francais.lng"), QString::fromUtf8(kFrench));
    INI_Read_Write::Lang = QStringLiteral("Klingon");
    Language::ReadLanguage();
    EXPECT_EQ(INI_Read_Write::Lang, "English");
    EXPECT_EQ(Language::Lng(QStringLiteral("Open")), "Open");
    EXPECT_EQ(Language::Messages[7], "If you don't save, the changes will be lost.");
}

TEST_F(LanguageFixture, SwitchingLanguageLeavesNothingOfTheOldOne)
{
    appFile(QStringLiteral("francais.lng"), QString::fromUtf8(kFrench));
    appFile(QStringLiteral("deutsch.lng"), QStringLiteral("[Lang=Deutsch]\nOpen=Öffnen"));
    INI_Read_Write::Lang = QStringLiteral("Français");
    Language::ReadLanguage();
    // Makes sure the French texts really are loaded; without them the checks after the switch
    // would prove nothing.
    ASSERT_EQ(Language::Lng(QStringLiteral("Save As")), "Enregistrer sous");

    INI_Read_Write::Lang = QStringLiteral("Deutsch");
    Language::ReadLanguage();
    EXPECT_EQ(Language::Lng(QStringLiteral("Open")), QStringLiteral("Öffnen"));
    EXPECT_EQ(Language::Lng(QStringLiteral("Save As")), "Save As");
    EXPECT_EQ(Language::Messages[7], "If you don't save, the changes will be lost.");
    // Slot 0 held the French "Boîte". The German file gives no such message and there is no
    // English one, so it has to end up empty.
    EXPECT_TRUE(Language::Messages[0].isEmpty());

    // A language without a file: English keys, not the German texts loaded before.
    INI_Read_Write::Lang = QStringLiteral("Klingon");
    Language::ReadLanguage();
    EXPECT_EQ(INI_Read_Write::Lang, "English");
    EXPECT_EQ(Language::Lng(QStringLiteral("Open")), "Open");
}

TEST_F(LanguageFixture, SearchFindsFilesByNameInOrderAndNoFurther)
{
    const QString alphaApp = appFile(QStringLiteral("a.LNG"), QStringLiteral("[Lang=Alpha]\nWho=app"));
    // The language name may stand on the second line, as here. In d.lng it is on the third, which
    // is too late, so that file is not listed.
    const QString beta =
        appFile(QStringLiteral("b.Lng"), QStringLiteral("# translated by hand\n[Lang=Beta]"));
    appFile(QStringLiteral("c.lng.bak"), QStringLiteral("[Lang=Backup]"));
    appFile(QStringLiteral("d.lng"), QStringLiteral("no name\nstill none\n[Lang=Late]"));
    appFile(QStringLiteral("sub/e.lng"), QStringLiteral("[Lang=Nested]"));
    const QString alphaRes =
        resourceFile(QStringLiteral("Alpha.lng"), QStringLiteral("[Lang=Alpha]\nWho=resources"));
    INI_Read_Write::Lang = QStringLiteral("alpha");
    Language::ReadLanguage();
    // The application folder comes first, in order of file name, then the Languages folder. The
    // endings .LNG and .Lng count, .lng.bak does not, and the subfolder is not entered.
    EXPECT_EQ(names(), QStringList({"Alpha", "Beta", "Alpha"}));
    ASSERT_EQ(Language::AvailableLang.size(), 3);
    EXPECT_EQ(Language::AvailableLang[0].Path, alphaApp);
    EXPECT_EQ(Language::AvailableLang[1].Path, beta);
    EXPECT_EQ(Language::AvailableLang[2].Path, alphaRes);
    // The application folder's file wins.
    EXPECT_EQ(Language::Lng(QStringLiteral("Who")), "app");
}

TEST_F(LanguageFixture, FirstLineCannotPointAtAnotherFile)
{
    // Lies outside both searched folders, so its texts could only arrive through the path named in
    // the other file.
    const QString secret = TestFolders::writeFile(folders.root() + QStringLiteral("/secret.lng"),
                                                  QStringLiteral("[Lang=Secret]\nOpen=leaked"));
    // What follows the closing bracket is ignored, and the blanks around the name are trimmed: "
    // Evil " is listed as "Evil" with the file's own path.
    const QString evil = appFile(QStringLiteral("evil.lng"),
                                 QStringLiteral("[Lang= Evil ]*") + secret + QStringLiteral("\nOpen=own"));
    INI_Read_Write::Lang = QStringLiteral("Evil");
    Language::ReadLanguage();
    ASSERT_EQ(Language::AvailableLang.size(), 1);
    EXPECT_EQ(Language::AvailableLang[0].Name, "Evil");
    EXPECT_EQ(Language::AvailableLang[0].Path, evil);
    EXPECT_EQ(Language::Lng(QStringLiteral("Open")), "own");
}

TEST_F(LanguageFixture, ByteOrderMarkAndWindowsLineEndsAreRead)
{
    // Mixes line ends: two CR LF pairs and a single CR before "Save". If the single CR were not a
    // line end, "Save" would become part of message 5.
    appFile(QStringLiteral("x.lng"),
            QStringLiteral("\uFEFF[Lang=Xhosa]\r\nOpen=Vula\r\nMessage(5)=a\\nb\rSave=Gcina"));
    INI_Read_Write::Lang = QStringLiteral("Xhosa");
    Language::ReadLanguage();
    EXPECT_FALSE(Language::LangFile.contains(QLatin1Char('\r')));
    EXPECT_EQ(Language::Lng(QStringLiteral("Open")), "Vula");
    EXPECT_EQ(Language::Lng(QStringLiteral("Save")), "Gcina");
    EXPECT_EQ(Language::Messages[5], "a\nb");
}

TEST_F(LanguageFixture, MessageNumberOutsideTheTableStopsTheLoad)
{
    // "Message(53)=" has no text and is passed over, so message 12 and B are still read.
    // "Message(60)" has a text and ends the load, so C is unknown, while what was read before it
    // stays.
    appFile(QStringLiteral("x.lng"),
            QStringLiteral("[Lang=X]\nA=1\nMessage(53)=\nMessage(12)=douze\nB=2\nMessage(60)=soixante\nC=3"));
    INI_Read_Write::Lang = QStringLiteral("X");
    ScriptedHost host;
    host.queueMessage(MessageAnswer::Action);
    // Puts the host in place for the rest of the test; it must be there before the load shows its
    // message.
    ScopedHost scope(host);
    Language::ReadLanguage();
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages[0].message, "Unable to load language file\nError code = LoadLanguage");
    EXPECT_EQ(Language::Lng(QStringLiteral("A")), "1");
    EXPECT_EQ(Language::Lng(QStringLiteral("B")), "2");
    EXPECT_EQ(Language::Lng(QStringLiteral("C")), "C");
    EXPECT_EQ(Language::Messages[12], "douze");
}

TEST_F(LanguageFixture, ReaderNamesTheBadLine)
{
    LanguageFileReader reader;
    LangDictionary texts;
    std::array<QString, Language::MessageCount> messages;
    EXPECT_FALSE(reader.parse(QStringLiteral("A=1\nMessage(-1)=x"), QStringLiteral("\n"), texts, messages));
    EXPECT_TRUE(reader.errorString().startsWith("Line 2:")) << reader.errorString().toStdString();
}

TEST_F(LanguageFixture, MissingResourcesFolderShowsMessage45)
{
    appFile(QStringLiteral("a.lng"), QStringLiteral("[Lang=Alpha]"));
    // Points the program at a folder that does not exist, which has to happen before the load
    // looks for it.
    qputenv("VEXLOR_RESOURCES_DIR", (folders.root() + QStringLiteral("/NoResources")).toUtf8());
    ScriptedHost host;
    host.queueMessage(MessageAnswer::Action);
    ScopedHost scope(host);
    Language::ReadLanguage();
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages[0].message, "Some Resource files are missing.\nPlease re-install the software.");
    // The application folder was searched all the same.
    EXPECT_EQ(names(), QStringList({"Alpha"}));
}

TEST_F(LanguageFixture, MissingLanguagesFolderIsSilent)
{
    // Here Resources exists and just lacks its Languages folder. That shows no message, unlike the
    // missing Resources folder in the test before.
    ASSERT_FALSE(QDir(folders.resources() + QStringLiteral("/Languages")).exists());
    Language::ReadLanguage(); // the test's host fails on any message box
    EXPECT_TRUE(Language::AvailableLang.isEmpty());
}

TEST_F(LanguageFixture, UnreadableItemEndsOnlyThatFoldersSearch)
{
    // A folder, a pipe (reading it would wait for a writer for ever) and a dangling link.
    const char* const kinds[] = {"folder", "pipe", "dangling link"};
    appFile(QStringLiteral("a.lng"), QStringLiteral("[Lang=Alpha]"));
    appFile(QStringLiteral("z.lng"), QStringLiteral("[Lang=Zulu]"));
    resourceFile(QStringLiteral("r.lng"), QStringLiteral("[Lang=Romansh]"));
    // The name sorts between a.lng and z.lng: the search has Alpha by then, stops here and does
    // not reach Zulu. The Languages folder is still searched, which adds Romansh.
    const QString item = folders.application() + QStringLiteral("/m.lng");
    for (const char* kind : kinds) {
        SCOPED_TRACE(kind);
        // Clears the item of the previous round: rmdir takes a folder, remove takes a pipe or
        // link. In the first round there is nothing to clear and both just fail.
        QDir().rmdir(item);
        QFile::remove(item);
        // Compares pointers, not letters. That works because kind is copied from the same array.
        if (kind == kinds[0])
            QDir().mkpath(item);
        else if (kind == kinds[1])
            ASSERT_EQ(::mkfifo(QFile::encodeName(item).constData(), 0600), 0);
        else
            ASSERT_TRUE(QFile::link(folders.application() + QStringLiteral("/gone.lng"), item));
        // A new host in each round starts with no messages, so the count of 1 belongs to this load
        // alone.
        ScriptedHost host;
        host.queueMessage(MessageAnswer::Action);
        ScopedHost scope(host);
        Language::ReadLanguage();
        ASSERT_EQ(host.messages.size(), 1);
        EXPECT_EQ(host.messages[0].message, "Language files not found");
        EXPECT_EQ(names(), QStringList({"Alpha", "Romansh"}));
    }
}

TEST_F(LanguageFixture, EnglishMessagesFillTheirNumbersOnly)
{
    // Slot 1 has no English text, so SetMessages has to empty it and not merely fill the others.
    Language::Messages[1] = QStringLiteral("left over");
    Language::SetMessages();
    const QList<int> numbers = {3,  4,  5,  6,  7,  10, 11, 12, 15, 17, 18, 20,
                                21, 31, 36, 39, 40, 41, 44, 45, 47, 50, 51, 52};
    // Checks both directions: a listed slot must have a text, and an unlisted one must be empty.
    for (int i = 0; i < Language::MessageCount; ++i)
        EXPECT_EQ(Language::Messages[i].isEmpty(), !numbers.contains(i)) << i;
    EXPECT_EQ(Language::Messages[6], "Do you want to save the changes in \"%skin\" before closing?");
    EXPECT_EQ(Language::Messages[12], "The text \"%value\" could not be found.\n"
                                      "Do you want to start the search again from the beginning?");
    EXPECT_EQ(Language::Messages[52], "This is the iPod / iPad emulator\n\n"
                                      "Click on a button to display the \"down\" definition.\n"
                                      "Right-click on a button to display the \"selected\" definition.\n\n"
                                      "To close the emulator, click on the iPod / iPad Home button.");
    EXPECT_TRUE(Language::Messages[40].contains(QStringLiteral("\n") + Language::ContactEmail + "\n\n"));
    EXPECT_TRUE(Language::Messages[40].endsWith("Write in the subject field:\nVexlor Tool"));
}

TEST_F(LanguageFixture, DebugLangFilePutsTheSortedKeysOnTheClipboard)
{
    appFile(QStringLiteral("x.lng"), QStringLiteral("[Lang=X]\nbeta=2\nAlpha=1\ngamma=3\nMessage(4)=m"));
    INI_Read_Write::Lang = QStringLiteral("X");
    Language::ReadLanguage();
    ScriptedHost host;
    ScopedHost scope(host);
    // The text goes to the host's clipboard. The file's order beta, Alpha, gamma becomes Alpha,
    // beta, gamma, the message line is left out, and no line end follows the last key.
    Language::DebugLangFile();
    EXPECT_EQ(host.clipboard, "Alpha=1\nbeta=2\ngamma=3");
}

TEST_F(LanguageFixture, MessageIsEnglishUntilALanguageGivesItsOwn)
{
    // No language has been loaded yet, so Messages is still empty; Message supplies the English
    // text itself when a slot has none.
    EXPECT_EQ(Language::Message(20), "Do not show this message again");
    EXPECT_EQ(Language::Message(45), "Some Resource files are missing.\nPlease re-install the software.");
    Language::Messages[20] = QStringLiteral("Nicht mehr zeigen");
    EXPECT_EQ(Language::Message(20), "Nicht mehr zeigen");
    // A number without an English text stays empty, as does one outside the table.
    EXPECT_TRUE(Language::Message(0).isEmpty());
    EXPECT_TRUE(Language::Message(-1).isEmpty());
    EXPECT_TRUE(Language::Message(Language::MessageCount).isEmpty());
}

// A language file that lacks a key shows the English text of it, never the key itself: in
// captions, tabs, buttons and help tags alike.
TEST_F(LanguageFixture, AMissingTranslationShowsTheEnglishText)
{
    // The program's own English file, as the bundle has it.
    QFile::copy(TestFolders::sourceFile(QStringLiteral("resources/english.lng")),
                folders.resources() + QStringLiteral("/english.lng"));
    // The English file was copied in after the fixture was set up, so anything cached about the
    // resources has to go before the load. The reset at the end keeps this file from reaching
    // later tests.
    AppResources::ResetCaches();
    appFile(QStringLiteral("deutsch.lng"), QStringLiteral("[Lang=Deutsch]\nOpen=Öffnen\nAttrGrid=\n"));
    INI_Read_Write::Lang = QStringLiteral("Deutsch");
    Language::ReadLanguage();
    ASSERT_TRUE(Language::LangList.has_value());
    // An empty entry falls back to English when the English file knows the key, as with AttrGrid.
    // A key unknown to both files comes back unchanged.
    const struct
    {
        const char* key;
        const char* expected;
    } cases[] = {
        {"Open", "Öffnen"},
        {"RestoreDefaultSettings", "Restore the default settings at the next start"},
        {"SelectALanguageFile", "Select a language file"},
        {"AttrGrid", "Property Grid"}, // present but left empty
        {"No_Title", "Untitled"},
        {"NoSuchKeyAnywhere", "NoSuchKeyAnywhere"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Language::Lng(QString::fromUtf8(c.key)), QString::fromUtf8(c.expected)) << c.key;
    AppResources::ResetCaches();
}

// A language saved while the program runs is offered at once.
TEST_F(LanguageFixture, ANewlySavedLanguageIsListedAtOnce)
{
    Language::ReadLanguage();
    EXPECT_FALSE(names().contains(QStringLiteral("Deutsch")));
    appFile(QStringLiteral("deutsch.lng"), QStringLiteral("[Lang=Deutsch]\nOpen=Öffnen\n"));
    // The file was written after the load, so only this call can have put it in the list.
    Language::RefreshAvailableLang();
    EXPECT_TRUE(names().contains(QStringLiteral("Deutsch")));
    EXPECT_EQ(names().count(QStringLiteral("Deutsch")), 1);
}
