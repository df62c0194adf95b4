/*
 * Checks how Module1 fills its shared lists of actions and textzone keywords from XML files.
 * Read_Actions prefers the language file in the user's documents, falls back to the list in the
 * resources, and reports a missing or faulty file through the host. Each test writes the files it
 * needs into temporary folders before the read and then compares the static lists. The words
 * "deck", "reset" and "temporary" stand in none of the files; the read adds them itself.
 */
#include "skin/Module1.h"

#include "support/ScriptedHost.h"
#include "support/TestFolders.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

// One action that the personal lists don't have in the same wording, so a result shows which file
// was used.
const char kShippedList[] = "<?xml version=\"1.0\"?>\n<VirtualDJ><Actions>"
                            "<stop>Stop playing</stop></Actions></VirtualDJ>";

QString personalList(TestFolders& folders)
{
    return folders.documents() + QStringLiteral("/VirtualDJ/Languages/English.xml");
}

QString shippedList(TestFolders& folders)
{
    return folders.resources() + QStringLiteral("/Text/Actions v7.xml");
}

} // namespace

TEST(ListsTest, DjApplicationListIsMergedAndSorted)
{
    TestFolders folders(false);
    ScriptedHost host;
    ScopedHost scope(host);
    TestFolders::writeFile(shippedList(folders), QString::fromLatin1(kShippedList));
    TestFolders::writeFile(personalList(folders),
                           QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                          "<VirtualDJ>\n"
                                          "  <Settings><play>not an action</play></Settings>\n"
                                          "  <ACTIONS>\n"
                                          "    <play>Start playing</play>\n"
                                          "    <!-- comments are no actions -->\n"
                                          "    <get_bpm>Tempo</get_bpm>\n"
                                          "    <effect_select>Choose effect</effect_select>\n"
                                          "    <nothing/>\n"
                                          "    <Sampler_get_effect_x>Rock & roll</Sampler_get_effect_x>\n"
                                          "  </ACTIONS>\n"
                                          "  <Actions><ignored>Second list</ignored></Actions>\n"
                                          "</VirtualDJ>\n"));
    // Both files exist here, and no "Stop playing" may appear: the personal list replaces the
    // shipped one.
    Module1::Read_Actions();
    // Underscores in element names become blanks, and "*|*" parts the name from its help text,
    // which may be empty. Sorting ignores case, so "Sampler" falls between "reset" and
    // "temporary". Only the first actions element counts, whatever the case of its name, so the
    // entries under Settings and in the second list are left out. An ampersand followed by a blank
    // is read as plain text.
    const QStringList expected = {
        "deck",
        "effect select*|*Choose effect",
        "get bpm*|*Tempo",
        "nothing*|*",
        "play*|*Start playing",
        "reset",
        "Sampler get effect x*|*Rock & roll",
        "temporary",
    };
    EXPECT_EQ(Module1::Action_list, expected);
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST(ListsTest, ShippedListWhenTheDjApplicationHasNone)
{
    TestFolders folders(false);
    ScriptedHost host;
    ScopedHost scope(host);
    TestFolders::writeFile(shippedList(folders), QString::fromLatin1(kShippedList));
    // A VirtualDJ folder without the language file is not enough.
    QDir().mkpath(folders.documents() + QStringLiteral("/VirtualDJ/Languages"));
    Module1::Read_Actions();
    EXPECT_EQ(Module1::Action_list, QStringList({"deck", "reset", "stop*|*Stop playing", "temporary"}));
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST(ListsTest, NoListAtAllShowsMessage45)
{
    TestFolders folders(false);
    ScriptedHost host;
    ScopedHost scope(host);
    host.queueMessage(MessageAnswer::Action);
    // A leftover entry shows that the list is emptied when no file is found; even the three added
    // words are absent then.
    Module1::Action_list = QStringList{"old"};
    Module1::Read_Actions();
    EXPECT_TRUE(Module1::Action_list.isEmpty());
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.first().message,
              QStringLiteral("Some Resource files are missing.\nPlease re-install the software."));
    EXPECT_EQ(host.messages.first().icon, MessageRequest::Icon::Stop);
}

TEST(ListsTest, BrokenListNamesTheFileAndKeepsWhatWasRead)
{
    TestFolders folders(false);
    ScriptedHost host;
    ScopedHost scope(host);
    host.queueMessage(MessageAnswer::Action);
    TestFolders::writeFile(personalList(folders),
                           QStringLiteral("<VirtualDJ><Actions>\n<play>Start</play>\n"
                                          "<cue>Rock&roll</cue>\n<stop>Stop</stop>\n</Actions></VirtualDJ>"));
    Module1::Read_Actions();
    // The three added words join the list even after a fault.
    EXPECT_EQ(Module1::Action_list, QStringList({"deck", "play*|*Start", "reset", "temporary"}));
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(host.messages.first().message.contains(QStringLiteral("English.xml")));
    EXPECT_TRUE(host.messages.first().explanation.contains(QStringLiteral("line 3")));
}

TEST(ListsTest, TextzoneHelpAndKeywords)
{
    struct Case
    {
        const char* text; // null: no file
        const char* help;
        QStringList keywords;
    };
    // In the first case the line ends are mixed and the last one leaves an empty piece, which
    // sorts to the front of the keywords. The other cases show that a missing file, a text that is
    // not XML and a missing list element leave the fields empty.
    const Case cases[] = {
        {"<?xml version=\"1.0\"?>\n<textzone>\n  <help>Shows a value.</help>\n"
         "  <list>%title\r\n%bpm\n%author\n</list>\n</textzone>",
         "Shows a value.",
         {"", "%author", "%bpm", "%title"}},
        {nullptr, "", {}},
        {"not xml", "", {}},
        {"<t><help>Only help</help></t>", "Only help", {}},
    };
    for (const Case& c : cases) {
        TestFolders folders(false);
        if (c.text)
            TestFolders::writeFile(folders.resources() + QStringLiteral("/textzone.xml"),
                                   QString::fromLatin1(c.text));
        // Both fields are static and outlive a case, so without clearing them a result of the case
        // before could pass for a new one.
        Module1::TextzoneHelp.clear();
        Module1::Textzone_list.clear();
        Module1::Read_Textzone();
        EXPECT_EQ(Module1::TextzoneHelp, QString::fromLatin1(c.help)) << (c.text ? c.text : "none");
        EXPECT_EQ(Module1::Textzone_list, c.keywords) << (c.text ? c.text : "none");
    }
}

TEST(ListsTest, AFaultAfterTheActionsIsReportedLikeAnyOtherFault)
{
    struct Case
    {
        const char* name;
        const char* text;
        QString position;
    } cases[] = {
        {"bare ampersand after the list",
         "<VirtualDJ><Actions>\n<play>Start</play>\n</Actions>\n<Other>Rock&roll</Other></VirtualDJ>",
         QStringLiteral("line 4, column 18")},
        {"unclosed root after the list", "<VirtualDJ><Actions>\n<play>Start</play>\n</Actions>\n",
         QStringLiteral("line 4")},
        {"second root after the list",
         "<VirtualDJ><Actions>\n<play>Start</play>\n</Actions></VirtualDJ>\n<x/>", QStringLiteral("line 4")},
        {"external entity declared",
         "<!DOCTYPE VirtualDJ [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>\n"
         "<VirtualDJ><Actions>\n<play>&e;</play>\n</Actions></VirtualDJ>",
         QStringLiteral("line 1")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestFolders folders(false);
        // A new host for each case starts with no messages, so the count of 1 below belongs to
        // this case alone.
        ScriptedHost host;
        ScopedHost scope(host);
        host.queueMessage(MessageAnswer::Action);
        TestFolders::writeFile(personalList(folders), QString::fromLatin1(c.text));
        Module1::Read_Actions();
        ASSERT_EQ(host.messages.size(), 1);
        EXPECT_TRUE(host.messages.first().message.contains(QStringLiteral("English.xml")));
        EXPECT_TRUE(host.messages.first().explanation.contains(c.position))
            << host.messages.first().explanation.toStdString();
        // The declared entity must not end up as the help text of "play".
        EXPECT_FALSE(Module1::Action_list.contains(QStringLiteral("play*|*/etc/passwd")));
        EXPECT_TRUE(Module1::Action_list.contains(QStringLiteral("deck")));
    }
}
