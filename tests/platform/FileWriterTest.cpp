/*
 * Checks that a file is either replaced whole or left as it was, and that a failure gives a
 * readable reason. The tests put an old file in place, make a later write fail or leave it
 * unfinished, and read the bytes back from disk. Failures come from the FailWrite hook, from a
 * tiny real file system, or from a folder standing in the way. The hook is static and so shared by
 * all writers, which is why whoever sets it must clear it again.
 */
#include "platform/FileWriter.h"
#include "support/SmallFileSystem.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>

namespace {

// Makes every write fail as a full disk does, for the life of a scope.
struct FullDisk
{
    FullDisk()
    {
        // The hook returns an errno value: ENOSPC fails the write, while 0 would let it go ahead.
        FileWriter::FailWrite = [](const QString&) { return ENOSPC; };
    }
    // Clearing in the destructor also covers an early return from a failed ASSERT, so the hook
    // cannot reach into the next test.
    ~FullDisk() { FileWriter::FailWrite = nullptr; }
};

TEST(FileWriterTest, AFullDiskLeavesTheOldFileWholeAndSaysWhy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Config.ini"));
    ASSERT_TRUE(FileWriter::WriteAll(path, "old settings"));
    {
        FullDisk full;
        QString error;
        EXPECT_FALSE(FileWriter::WriteAll(path, "new settings", &error));
        EXPECT_EQ(error, QStringLiteral("No space left on device"));
    }
    EXPECT_EQ(TestFolders::readBytes(path), QByteArray("old settings"));
    // No temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Config.ini")});
}

TEST(FileWriterTest, ARealFullFileSystemGivesTheSystemsReason)
{
    SmallFileSystem disk(64);
    // Mounting depends on the machine, so without it the test is skipped rather than failed.
    if (!disk.mounted())
        GTEST_SKIP() << "no small file system to fill: " << disk.why().toStdString();
    const QString path = disk.filePath(QStringLiteral("skin.xml"));
    ASSERT_TRUE(FileWriter::WriteAll(path, "old"));
    // Larger than the whole file system, in pieces as a document is written.
    FileWriter file(path);
    ASSERT_TRUE(file.open());
    const QByteArray line(1000, 'x');
    // Asks for up to 200,000 bytes and stops at the first refusal. Data may still sit in a buffer,
    // so the loop can also run to its end; only commit has to report the failure.
    for (int i = 0; i < 200 && file.write(line); ++i) {
    }
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(file.error(), QStringLiteral("No space left on device"));
    EXPECT_EQ(TestFolders::readBytes(path), QByteArray("old"));

    QString error;
    EXPECT_FALSE(FileWriter::WriteAll(path, QByteArray(200 * 1024, 'y'), &error));
    EXPECT_EQ(error, QStringLiteral("No space left on device"));
    EXPECT_EQ(TestFolders::readBytes(path), QByteArray("old"));
}

TEST(FileWriterTest, AFailureHalfwayStopsTheRestAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("skin.xml"));
    ASSERT_TRUE(FileWriter::WriteAll(path, "old"));
    int writes = 0;
    // Writes one and two get 0, the third gets ENOSPC. The lambda refers to the local counter, so
    // the hook must be cleared before this test returns.
    FileWriter::FailWrite = [&writes](const QString&) { return ++writes == 3 ? ENOSPC : 0; };
    FileWriter file(path);
    ASSERT_TRUE(file.open());
    EXPECT_TRUE(file.write("a"));
    EXPECT_TRUE(file.write("b"));
    EXPECT_FALSE(file.write("c"));
    // The hook would answer 0 to a fourth write, so this failure shows that the writer itself
    // remembers the earlier one.
    EXPECT_FALSE(file.write("d"));
    EXPECT_FALSE(file.commit());
    FileWriter::FailWrite = nullptr;
    EXPECT_EQ(file.error(), QStringLiteral("No space left on device"));
    EXPECT_EQ(TestFolders::readBytes(path), QByteArray("old"));
}

TEST(FileWriterTest, SomethingInTheWayIsNamed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("skin.xml")));
    QString error;
    EXPECT_FALSE(FileWriter::WriteAll(dir.filePath(QStringLiteral("skin.xml")), "x", &error));
    EXPECT_EQ(error, QStringLiteral("Is a folder"));
    EXPECT_FALSE(FileWriter::WriteAll(dir.filePath(QStringLiteral("gone/skin.xml")), "x", &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(FileWriterTest, AnUnfinishedWriteNeverReachesTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("skin.xml"));
    ASSERT_TRUE(FileWriter::WriteAll(path, "old"));
    {
        // The scope ends without commit, so the destructor has to drop "half".
        FileWriter file(path);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write("half"));
    }
    EXPECT_EQ(TestFolders::readBytes(path), QByteArray("old"));
}

} // namespace
