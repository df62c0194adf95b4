/*
 * Checks what DocumentWriter puts on disk and into a project's content. Each test sets fields of a
 * SkinDocument and hands it over, so the encoding, the byte order mark, the work time and the
 * remote signature follow from the document's state. Written files are compared as raw bytes,
 * since decoded text could hide a wrong encoding or a missing mark.
 */
#include "document/DocumentWriter.h"
#include "document/SkinDocument.h"

#include "support/QtPrinters.h"
#include "support/TestFolders.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

class DocumentWriterTest : public ::testing::Test
{
protected:
    QString path(const QString& name) const { return folders.documents() + QLatin1Char('/') + name; }

    TestFolders folders;
    SkinDocument document;
    DocumentWriter writer;
};

} // namespace

TEST_F(DocumentWriterTest, LinesAreWrittenInTheDocumentsEncoding)
{
    const struct
    {
        const char* name;
        TextFile::Encoding encoding;
        bool mark;
        // Built from a literal, so the array would end at a first zero byte: a UTF-16 case would
        // need an explicit length. The accented letter is C3 A9 in UTF-8 and E9 in Windows-1252.
        QByteArray bytes;
    } cases[] = {
        {"UTF-8", TextFile::Encoding::Utf8, false, "<a n=\"caf\xC3\xA9\"/>\n</a>\n"},
        {"UTF-8 with its mark", TextFile::Encoding::Utf8, true, "\xEF\xBB\xBF<a n=\"caf\xC3\xA9\"/>\n</a>\n"},
        {"Windows-1252", TextFile::Encoding::Windows1252, false, "<a n=\"caf\xE9\"/>\n</a>\n"},
    };
    for (const auto& c : cases) {
        document.FileEncoding = c.encoding;
        document.FileByteOrderMark = c.mark;
        QList<int> seen;
        // The cases share out.xml, so each write must replace the old content whole: the third
        // case is shorter than the second.
        ASSERT_TRUE(writer.write(document, path(QStringLiteral("out.xml")),
                                 {QStringLiteral("<a n=\"caf\u00E9\"/>"), QStringLiteral("</a>")},
                                 [&seen](int line, int) { seen << line; }))
            << c.name;
        EXPECT_EQ(TestFolders::readBytes(path(QStringLiteral("out.xml"))), c.bytes) << c.name;
        // The callback gets -1 once before the lines, then each line's index.
        EXPECT_EQ(seen, (QList<int>{-1, 0, 1})) << c.name;
    }
}

TEST_F(DocumentWriterTest, AFailedWriteLeavesTheOldFileAndSaysWhy)
{
    const QString target = TestFolders::writeFile(path(QStringLiteral("old.xml")), QStringLiteral("old"));
    // A folder already standing at the target path makes this write fail.
    QDir().mkpath(path(QStringLiteral("folder.xml")));
    EXPECT_FALSE(writer.write(document, path(QStringLiteral("folder.xml")), {QStringLiteral("new")}));
    EXPECT_FALSE(writer.error().isEmpty());
    EXPECT_EQ(TestFolders::readBytes(target), QByteArray("old"));
}

TEST_F(DocumentWriterTest, FitsAsksTheDocumentsEncoding)
{
    const QStringList lines{QStringLiteral("caf\u00E9"), QStringLiteral("\u4E2D")};
    document.FileEncoding = TextFile::Encoding::Windows1252;
    // U+4E2D has no Windows-1252 byte, so that one line makes the whole list unfit.
    EXPECT_FALSE(DocumentWriter::Fits(document, lines));
    EXPECT_TRUE(DocumentWriter::Fits(document, {lines.first()}));
    document.FileEncoding = TextFile::Encoding::Utf8;
    EXPECT_TRUE(DocumentWriter::Fits(document, lines));
}

TEST_F(DocumentWriterTest, TheProjectContentComesFromTheDocument)
{
    document.PicturePath = path(QStringLiteral("skin.png"));
    document.TolvaneData = QStringLiteral("==data=");
    document.Constants->insert(QStringLiteral("W"), QStringLiteral("40"));
    document.RelativePos[1].Enabled = true;
    document.TotalSeconds = 100;
    // The moment of saving is passed in, so the result is fixed: 100 seconds from before plus the
    // 25 since OpenDate give 125.
    const QDateTime opened(QDate(2026, 1, 1), QTime(10, 0, 0));
    document.OpenDate = opened;
    const ProjectFileFormat::Content content =
        DocumentWriter::ProjectContent(document, QStringLiteral("<skin/>"), opened.addSecs(25));
    EXPECT_EQ(content.picturePath, document.PicturePath);
    EXPECT_EQ(content.skinText, QStringLiteral("<skin/>"));
    EXPECT_EQ(content.siblingData, document.TolvaneData);
    EXPECT_EQ(content.constants.value(QStringLiteral("W")), QStringLiteral("40"));
    EXPECT_TRUE(content.relativePositions.at(1).Enabled);
    EXPECT_EQ(content.workSeconds, 125);

    // A page of a remote set carries its signature on each skin line.
    document.iRemote = true;
    const QStringList remote = DocumentWriter::SkinLines(document, QStringLiteral("<skin>\n</skin>")).lines;
    document.iRemote = false;
    const QStringList plain = DocumentWriter::SkinLines(document, QStringLiteral("<skin>\n</skin>")).lines;
    // Both calls get the same text, so the difference comes from iRemote alone.
    EXPECT_NE(remote, plain);
}
