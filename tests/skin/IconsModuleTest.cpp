/*
 * Checks how icons are read from the Icons resource folder, looked up by name and put on menu
 * items. The tests share one order: create the resource folder, install the scripted host, prepare
 * the files, call Open to fill the store, and only then ask Ico for a picture. The host records
 * messages instead of showing them, so a test can assert that none or exactly one appeared. Device
 * frames are the exception to the order, because Ico reads them from disk on the first request.
 */
#include "skin/IconsModule.h"
#include "skin/InitModule.h"

#include "support/ScriptedHost.h"
#include "support/TestFolders.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMenu>

namespace {

QString iconPath(const TestFolders& folders, const QString& name)
{
    return folders.resources() + QStringLiteral("/Icons/") + name;
}

// A double-width icon file: red on the left, its mask on the right (black shows, white hides)
// with the mask's right half white.
void writeMaskedIcon(const QString& path, int width, int height)
{
    // Saving an image does not create missing folders, so the path has to exist first.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(width, height, QImage::Format_RGB32);
    const int half = width / 2;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // With a width of 64, half is 32: columns 0 to 31 are red, mask columns 32 to 47 are
            // black and 48 to 63 white. The finished 32-pixel icon therefore shows its left 16
            // columns and is clear in the rest.
            if (x < half)
                image.setPixel(x, y, qRgb(255, 0, 0));
            else
                image.setPixel(x, y, x - half < half / 2 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    }
    // A failed ASSERT leaves only this helper; the calling test runs on and then fails on the
    // absent icon.
    ASSERT_TRUE(image.save(path));
}

// An uncompressed picture of at least 500,000 bytes.
void writeLargePicture(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Three bytes a pixel give 500 * 400 * 3 = 600,000 bytes of pixels, well over the 500,000 the
    // helper promises. A compressed format would shrink this single colour to far less.
    QImage image(500, 400, QImage::Format_RGB888);
    image.fill(QColor(0, 128, 0));
    ASSERT_TRUE(image.save(path, "BMP"));
    ASSERT_GE(QFileInfo(path).size(), 500000);
}

} // namespace

TEST(IconsModuleTest, NamesAreCaseBlindAndMasksComeFromTheRightHalf)
{
    TestFolders folders(false);
    ScriptedHost host;
    ScopedHost scope(host);
    writeMaskedIcon(iconPath(folders, "about.png"), 64, 32);
    writeMaskedIcon(iconPath(folders, "about-small.png"), 32, 16);
    writeMaskedIcon(iconPath(folders, "ok.png"), 200, 32);
    IconsModule::Open();

    EXPECT_FALSE(IconsModule::Ico("about").isNull());
    EXPECT_FALSE(IconsModule::Ico("ABOUT-SMALL").isNull());
    // One letter short of a stored name: a lookup must match the whole name, not its beginning.
    EXPECT_TRUE(IconsModule::Ico("about-smal").isNull());

    const Picture ok = IconsModule::Ico("Ok");
    // The file is 200 wide, but half of it is mask, so the picture is 100 wide.
    ASSERT_EQ(ok.size(), QSize(100, 32));
    // Left of the mask's middle the icon shows, right of it the icon is clear.
    EXPECT_EQ(qAlpha(ok.image().pixel(10, 10)), 255);
    EXPECT_EQ(qRed(ok.image().pixel(10, 10)), 255);
    // Column 90 is past the middle of the 100-pixel mask, where the mask is white.
    EXPECT_EQ(qAlpha(ok.image().pixel(90, 10)), 0);
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST(IconsModuleTest, DeviceFramesArePlainAndLargeFilesAreSkipped)
{
    TestFolders folders(false);
    ScriptedHost host;
    ScopedHost scope(host);
    // Both files have the same content and size, so only the name can explain why one is delivered
    // and the other skipped.
    writeLargePicture(iconPath(folders, "iPhone.bmp"));
    writeLargePicture(iconPath(folders, "big.bmp"));
    IconsModule::Open();
    const Picture phone = IconsModule::Ico("iphone");
    EXPECT_EQ(phone.size(), QSize(500, 400));
    // The full width of 500 and an opaque last column show that no half was taken off as a mask.
    EXPECT_EQ(qAlpha(phone.image().pixel(499, 0)), 255);
    EXPECT_TRUE(IconsModule::Ico("big").isNull());
    // A skipped file gets no entry at all, unlike an unreadable one, which keeps its key with a
    // null picture.
    EXPECT_FALSE(IconsModule::IconList.contains("big"));
}

TEST(IconsModuleTest, LaterDuplicateWinsAndUnreadableFilesGiveNoPicture)
{
    TestFolders folders(false);
    ScriptedHost host;
    ScopedHost scope(host);
    // The two names differ only in case and extension, so they share one key. Their sizes differ
    // so that the result tells which file won: 60 x 30 gives 30 x 30, 40 x 20 would give 20 x 20.
    writeMaskedIcon(iconPath(folders, "Edit.png"), 40, 20);
    writeMaskedIcon(iconPath(folders, "edit.bmp"), 60, 30);
    TestFolders::writeFile(iconPath(folders, "broken.png"), QStringLiteral("not a picture"));
    IconsModule::Open();
    // "edit.bmp" is listed after "Edit.png".
    EXPECT_EQ(IconsModule::Ico("EDIT").size(), QSize(30, 30));
    EXPECT_EQ(IconsModule::IconList.size(), 2);
    EXPECT_TRUE(IconsModule::IconList.contains("broken"));
    EXPECT_TRUE(IconsModule::Ico("broken").isNull());
}

TEST(IconsModuleTest, MissingFolderShowsMessage45OnceAndLeavesAnEmptyStore)
{
    TestFolders folders(false);
    QDir(folders.resources() + QStringLiteral("/Icons")).removeRecursively();
    ScriptedHost host;
    ScopedHost scope(host);
    // The answer must be queued before Open, since the message comes up during that call.
    host.queueMessage(MessageAnswer::Action);
    IconsModule::Open();
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.first().message,
              QStringLiteral("Some Resource files are missing.\nPlease re-install the software."));
    EXPECT_EQ(host.messages.first().icon, MessageRequest::Icon::Stop);
    EXPECT_TRUE(IconsModule::IconList.isEmpty());
    EXPECT_TRUE(IconsModule::Ico("about").isNull());
}

TEST(IconsModuleTest, EditMenuItemsGetIconsAndTags)
{
    TestFolders folders(false);
    ScriptedHost host;
    ScopedHost scope(host);
    // Three different words belong to one item: the object name EditClear, the icon Delete-small
    // and the tag Erase.
    writeMaskedIcon(iconPath(folders, "Delete-small.png"), 32, 16);
    IconsModule::Open();
    QMenu menu;
    for (const char* name : {"EditClear", "EditCopy", "EditCut", "EditPaste", "EditSelectAll"})
        menu.addAction(QString::fromLatin1(name))->setObjectName(QString::fromLatin1(name));
    InitModule::MenuItems(&menu);
    QAction* clear = menu.findChild<QAction*>("EditClear");
    QAction* copy = menu.findChild<QAction*>("EditCopy");
    ASSERT_TRUE(clear && copy);
    EXPECT_FALSE(clear->icon().isNull());
    EXPECT_EQ(clear->data().toString(), QStringLiteral("Erase"));
    // No "Copy-small" icon: no icon, but the tag all the same.
    EXPECT_TRUE(copy->icon().isNull());
    EXPECT_EQ(copy->data().toString(), QStringLiteral("Copy"));
    EXPECT_EQ(menu.findChild<QAction*>("EditSelectAll")->data().toString(), QStringLiteral("SelectAll"));
}

// The device frames are large and only the remote emulator shows them: the start leaves them
// on disk, and the first request reads one.
TEST(IconsModuleTest, DeviceFramesAreReadWhenFirstAskedFor)
{
    TestFolders folders(false);
    ScriptedHost host;
    ScopedHost scope(host);
    writeLargePicture(iconPath(folders, "iPad.bmp"));
    writeMaskedIcon(iconPath(folders, "ok.png"), 200, 32);
    IconsModule::Open();
    EXPECT_TRUE(IconsModule::IconList.contains("ok"));
    // Absent after Open and present after the first Ico call: the request itself adds the frame to
    // the store.
    EXPECT_FALSE(IconsModule::IconList.contains("ipad"));
    EXPECT_EQ(IconsModule::Ico("IPAD").size(), QSize(500, 400));
    EXPECT_TRUE(IconsModule::IconList.contains("ipad"));
    EXPECT_TRUE(IconsModule::Ico("ipad-small").isNull());
}
