#include "document/DocumentReader.h"
#include "document/RecoveryCopy.h"
#include "document/SkinDocument.h"
#include "document/iRemotePage.h"

#include "support/QtPrinters.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

class DocumentReaderTest : public ::testing::Test
{
protected:
    QString path(const QString& name) const { return folders.documents() + QLatin1Char('/') + name; }

    QString writeBytes(const QString& name, const QByteArray& bytes) const
    {
        EXPECT_FALSE(TestFolders::writeBytes(path(name), bytes).isEmpty());
        return path(name);
    }

    TestFolders folders;
    DocumentReader reader;
};

} // namespace

TEST_F(DocumentReaderTest, SkinTextsComeWithAFreshProjectStateAndTheirEncoding)
{
    const struct
    {
        const char* name;
        QByteArray bytes;
        const char* text;
        TextFile::Encoding encoding;
        bool mark;
    } cases[] = {
        {"plain UTF-8, &amp; read back", "<skin>\n<a t=\"R&amp;B\"/>\n</skin>",
         "<skin>\n<a t=\"R&B\"/>\n</skin>", TextFile::Encoding::Utf8, false},
        {"with a byte-order mark", "\xEF\xBB\xBF<skin/>", "<skin/>", TextFile::Encoding::Utf8, true},
        {"Windows-1252", "<skin n=\"caf\xE9\"/>", "<skin n=\"caf\u00E9\"/>", TextFile::Encoding::Windows1252,
         false},
    };
    for (const auto& c : cases) {
        const QString file = writeBytes(QStringLiteral("skin.xml"), c.bytes);
        LoadedDocument loaded;
        loaded.relativePositions.clear();
        loaded.constants.insert(QStringLiteral("left over"), QStringLiteral("1"));
        ASSERT_TRUE(reader.readSkinText(file, false, loaded)) << c.name;
        EXPECT_EQ(loaded.skinText, QString::fromUtf8(c.text)) << c.name;
        EXPECT_EQ(loaded.encoding, c.encoding) << c.name;
        EXPECT_EQ(loaded.byteOrderMark, c.mark) << c.name;
        EXPECT_FALSE(loaded.project) << c.name;
        EXPECT_FALSE(loaded.recovered) << c.name;
        EXPECT_TRUE(loaded.constants.isEmpty()) << c.name;
        EXPECT_EQ(loaded.relativePositions.size(), SkinDocument::StartRelativePositions().size()) << c.name;
    }
}

TEST_F(DocumentReaderTest, ARecoveredTextKeepsItsDocumentsEncoding)
{
    const QString original = writeBytes(QStringLiteral("real.xml"), "<skin n=\"caf\xE9\"/>");
    TestFolders::writeFile(RecoveryCopy::Path(),
                           original + QStringLiteral("\n<skin n=\"caf\u00E9 au lait\"/>"));
    LoadedDocument loaded;
    ASSERT_TRUE(reader.readSkinText(RecoveryCopy::Path(), true, loaded));
    EXPECT_TRUE(loaded.recovered);
    EXPECT_EQ(loaded.recoveredDocument, original);
    EXPECT_EQ(loaded.skinText, QStringLiteral("<skin n=\"caf\u00E9 au lait\"/>"));
    EXPECT_EQ(loaded.encoding, TextFile::Encoding::Windows1252);
}

TEST_F(DocumentReaderTest, FailuresSayWhy)
{
    LoadedDocument loaded;
    // A missing file is no failure with a reason: the caller decides what to say.
    EXPECT_FALSE(reader.readSkinText(path(QStringLiteral("missing.xml")), false, loaded));

    QDir().mkpath(path(QStringLiteral("folder.xml")));
    SkinTextFile::ReadResult read;
    EXPECT_FALSE(reader.readSkinFile(path(QStringLiteral("folder.xml")), false, read));
    EXPECT_FALSE(reader.error().isEmpty());

    // The recovery copy is the program's own UTF-8 file.
    QFile copy(RecoveryCopy::Path());
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write("\xFF\xFE<\0s\0>\0");
    copy.close();
    EXPECT_FALSE(reader.readSkinText(RecoveryCopy::Path(), true, loaded));
    EXPECT_EQ(reader.error(), QStringLiteral("The recovery copy is not UTF-8."));

    // A project whose picture block never closes is not read, and says which block.
    const QString project =
        writeBytes(QStringLiteral("broken.vxproj"), "<vxproj version=\"1.1\">\n<picture>\n<path>x.png\n");
    EXPECT_FALSE(reader.readProject(project, loaded));
    EXPECT_FALSE(loaded.ok);
    EXPECT_EQ(loaded.error, QStringLiteral("The picture block does not close."));
}

TEST_F(DocumentReaderTest, ARemoteSetReadsEveryPageItCan)
{
    writeBytes(QStringLiteral("set/one.xml"), "<skin>one</skin>");
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(path(QStringLiteral("set/one.bmp"))));
    const QString index =
        writeBytes(QStringLiteral("set/pages.xml"), "<pages>\n<page x=\"0\" y=\"0\">one</page>\n"
                                                    "<page x=\"1\" y=\"0\">two</page>\n"
                                                    "<page x=\"2\" y=\"0\">../escape</page>\n</pages>");
    const QList<std::shared_ptr<iRemotePage>> pages = reader.readRemoteSet(index);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(pages.at(0)->XML, QStringLiteral("<skin>one</skin>"));
    EXPECT_EQ(pages.at(0)->Pic.width(), 4);
    // A page whose files are missing is an empty page of the set.
    EXPECT_EQ(pages.at(1)->x, 1);
    EXPECT_TRUE(pages.at(1)->XML.isEmpty());
    EXPECT_TRUE(pages.at(1)->Pic.isNull());

    EXPECT_TRUE(reader.readRemoteSet(path(QStringLiteral("set/none.xml"))).isEmpty());
}
