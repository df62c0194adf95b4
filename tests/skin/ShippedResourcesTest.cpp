/*
 * Loads the real resources through the modules that read them, with one scripted host collecting
 * messages over all the loads.
 */
#include "skin/IconsModule.h"
#include "skin/Module1.h"

#include "support/ScriptedHost.h"
#include "support/TestFolders.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

// The bundle's own action list, text-zone reference and icons read without a message.
TEST(ShippedResourcesTest, ListsAndIconsOfTheBundleLoad)
{
    TestFolders folders(true);
    ScriptedHost host;
    ScopedHost scope(host);

    Module1::Read_Actions();
    EXPECT_GT(Module1::Action_list.size(), 100);
    EXPECT_TRUE(Module1::Action_list.contains(QStringLiteral("deck")));
    // The order ignores case, so a plain case-sensitive comparison could fail on the same list.
    EXPECT_TRUE(std::is_sorted(
        Module1::Action_list.begin(), Module1::Action_list.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; }));

    // Both are static and may hold content from an earlier read, so they are emptied to prove that
    // this one fills them.
    Module1::TextzoneHelp.clear();
    Module1::Textzone_list.clear();
    Module1::Read_Textzone();
    EXPECT_FALSE(Module1::TextzoneHelp.isEmpty());
    EXPECT_TRUE(Module1::Textzone_list.contains(QStringLiteral("%title")));

    IconsModule::Open();
    for (const char* name : {"Ok-small", "ok", "OpenFile", "Copy-small"})
        EXPECT_FALSE(IconsModule::Ico(QString::fromLatin1(name)).isNull()) << name;
    EXPECT_TRUE(host.messages.isEmpty());
}
