/*
 * Checks how PPTListModule fills its static strings from the XML files in the Text folder under
 * the resources. Each test sets up its own folders and scripted host before loading. A load that
 * fails has to return false, show one message and leave its target string as it was.
 */
#include "skin/PPTListModule.h"

#include "support/ScriptedHost.h"
#include "support/TestFolders.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Case matters, since these become the names of the files that Open looks for: browser and button
// are lower case, the others capitalised.
const char* const kNames[] = {"browser",     "button", "Dropzone", "Grabzone",    "Logo",
                              "Multibutton", "Pannel", "Rhythm",   "RhythmZone",  "Scratch",
                              "Scratchwave", "Slider", "Songpos",  "Skin",        "Textzone",
                              "Video",       "Visual", "Generic",  "XmlHighlight"};

// Leaves out the one name equal to skip, compared with case; the default null string equals no
// name, so all are written. Each file starts with U+FEFF, which must be gone from the loaded text.
void writeTemplates(const TestFolders& folders, const QString& skip = QString())
{
    for (const char* name : kNames) {
        const QString n = QString::fromLatin1(name);
        if (n != skip)
            TestFolders::writeFile(folders.resources() + QStringLiteral("/Text/") + n +
                                       QStringLiteral(".xml"),
                                   QString(QChar(0xFEFF)) + QStringLiteral("<template name=\"%1\"/>").arg(n));
    }
}

} // namespace

TEST(PPTListModuleTest, LoadsEveryTemplateByItsExactName)
{
    TestFolders folders(false);
    ScriptedHost host;
    ScopedHost scope(host);
    writeTemplates(folders);
    ASSERT_TRUE(PPTListModule::Open());
    EXPECT_EQ(PPTListModule::BrowserElement, QStringLiteral("<template name=\"browser\"/>"));
    EXPECT_EQ(PPTListModule::SkinXMLElement, QStringLiteral("<template name=\"Skin\"/>"));
    EXPECT_EQ(PPTListModule::RhythmZoneElement, QStringLiteral("<template name=\"RhythmZone\"/>"));
    EXPECT_EQ(PPTListModule::GenericElement, QStringLiteral("<template name=\"Generic\"/>"));
    EXPECT_EQ(PPTListModule::XMLHighlight, QStringLiteral("<template name=\"XmlHighlight\"/>"));
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST(PPTListModuleTest, MissingTemplateShowsMessage45AndStopsStartUp)
{
    TestFolders folders(false);
    ScriptedHost host;
    ScopedHost scope(host);
    host.queueMessage(MessageAnswer::Action);
    writeTemplates(folders, QStringLiteral("Generic"));
    // The strings are static and outlive a test. The marker shows that a failed load does not
    // overwrite its string; the other is cleared because an earlier test may have filled it.
    PPTListModule::GenericElement = QStringLiteral("before");
    PPTListModule::XMLHighlight.clear();
    EXPECT_FALSE(PPTListModule::Open());
    ASSERT_EQ(host.messages.size(), 1);
    const MessageRequest& shown = host.messages.first();
    EXPECT_EQ(shown.message,
              QStringLiteral("Some Resource files are missing.\nPlease re-install the software."));
    EXPECT_EQ(shown.icon, MessageRequest::Icon::Stop);
    EXPECT_TRUE(shown.title.isEmpty());
    EXPECT_EQ(PPTListModule::GenericElement, QStringLiteral("before"));
    // Nothing after the missing one is read.
    EXPECT_TRUE(PPTListModule::XMLHighlight.isEmpty());
}

TEST(PPTListModuleTest, NamesAreExactOnCaseSensitiveFileSystems)
{
    TestFolders folders(false);
    ScriptedHost host;
    ScopedHost scope(host);
    host.queueMessage(MessageAnswer::Action);
    writeTemplates(folders, QStringLiteral("browser"));
    // Where file names ignore case, this file would answer for browser and Open would succeed, so
    // the test needs a file system that tells the two apart.
    TestFolders::writeFile(folders.resources() + QStringLiteral("/Text/Browser.xml"), QStringLiteral("x"));
    EXPECT_FALSE(PPTListModule::Open());
    EXPECT_EQ(host.messages.size(), 1);
}

TEST(PPTListModuleTest, MissingTextFolderStopsToo)
{
    TestFolders folders(false);
    ScriptedHost host;
    ScopedHost scope(host);
    host.queueMessage(MessageAnswer::Action);
    QString variable = QStringLiteral("kept");
    // No template was written, so Load, called here without Open, must report the failure itself.
    EXPECT_FALSE(PPTListModule::Load(variable, QStringLiteral("Generic")));
    EXPECT_EQ(variable, QStringLiteral("kept"));
    EXPECT_EQ(host.messages.size(), 1);
}
