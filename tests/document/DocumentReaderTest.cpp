#include "document/DocumentReader.h"
#include "document/ProjectFileFormat.h"
#include "document/RecoveryCopy.h"
#include "document/RecoveryStateFile.h"
#include "document/SkinDocument.h"
#include "document/SkinTextFile.h"
#include "document/iRemotePage.h"

#include "support/QtPrinters.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <functional>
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
    TestFolders::writeFile(RecoveryCopy::Path(QString()),
                           original + QStringLiteral("\n<skin n=\"caf\u00E9 au lait\"/>"));
    LoadedDocument loaded;
    ASSERT_TRUE(reader.readSkinText(RecoveryCopy::Path(QString()), true, loaded));
    EXPECT_TRUE(loaded.recovered);
    EXPECT_EQ(loaded.recoveredDocument, original);
    EXPECT_EQ(loaded.skinText, QStringLiteral("<skin n=\"caf\u00E9 au lait\"/>"));
    EXPECT_EQ(loaded.encoding, TextFile::Encoding::Windows1252);
}

// The copy of a project's text comes back with the editor's state the project keeps: its
// bookmarks (those within the recovered text), its folded lines and the line at the top.
TEST_F(DocumentReaderTest, ARecoveredProjectKeepsItsBookmarksFoldsAndView)
{
    const QString project = path(QStringLiteral("deck.vxproj"));
    ProjectFileFormat::Content content;
    content.skinText = QStringLiteral("<skin>\n<a>\n<b/>\n</a>\n<c/>\n<d/>\n<e/>\n</skin>");
    content.bookmarks = {2, 5, 7};
    content.foldLines = QStringLiteral("1");
    content.scrollPosition = 3;
    content.relativePositions = SkinDocument::StartRelativePositions();
    TestFolders::writeFile(project,
                           SkinTextFile::FileText(ProjectFileFormat::Write(content, project, false)));
    // Typed after the root, and two lines taken out: the last bookmark lies past the text.
    TestFolders::writeFile(
        RecoveryCopy::Path(project),
        SkinTextFile::RecoveryCopyText(
            project, QStringLiteral("<skin>\n<a>\n<b/>\n</a>\n<c/>\n</skin>\n<!-- typed -->")));
    LoadedDocument loaded;
    ASSERT_TRUE(reader.readSkinText(RecoveryCopy::Path(project), true, loaded));
    EXPECT_TRUE(loaded.project);
    EXPECT_EQ(loaded.bookmarks, QList<int>({2, 5}));
    EXPECT_EQ(loaded.foldedLines, QList<int>({1}));
    EXPECT_EQ(loaded.scrollPosition, 3);
}

// A project's copy written with the editor's state beside it comes back with that state, not
// the saved project's: a bookmark set and a block folded after the save, two lines typed above
// the saved ones (which the editor keeps where it showed them), the view and the caret. A line
// past the recovered text stands for none; the view stays within the text.
TEST_F(DocumentReaderTest, ARecoveredProjectTakesTheStateWrittenBesideItsCopy)
{
    const QString project = path(QStringLiteral("live.vxproj"));
    ProjectFileFormat::Content content;
    content.skinText = QStringLiteral("<skin>\n<a>\n<b/>\n</a>\n<c/>\n</skin>");
    content.bookmarks = {2, 4};
    content.foldLines = QStringLiteral("1");
    content.relativePositions = SkinDocument::StartRelativePositions();
    TestFolders::writeFile(project,
                           SkinTextFile::FileText(ProjectFileFormat::Write(content, project, false)));
    const QString typed =
        QStringLiteral("<skin>\n<!-- one -->\n<!-- two -->\n<a>\n<b/>\n</a>\n<c/>\n</skin>");
    const struct
    {
        const char* name;
        int scroll;
        int caret;
        QList<int> bookmarks;
        QList<int> folds;
        int expectedScroll;
        int expectedCaret;
        QList<int> expectedBookmarks;
        QList<int> expectedFolds;
    } cases[] = {
        {"the state as the editor had it", 3, 9, {2, 4, 6}, {3}, 3, 9, {2, 4, 6}, {3}},
        {"lines past the text", 2, 0, {1, 8, 40}, {3, 8}, 2, 0, {1}, {3}},
        {"a view and caret past the text", 90, 5000, {}, {}, 7, static_cast<int>(typed.size()), {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecoveryStateFile::State state;
        state.scrollPosition = c.scroll;
        state.caret = c.caret;
        state.bookmarks = c.bookmarks;
        state.foldedLines = c.folds;
        RecoveryCopy::Writer writer(project, typed, QStringView(), state);
        while (writer.step()) {
        }
        ASSERT_TRUE(writer.ok());
        ASSERT_TRUE(QFileInfo::exists(RecoveryStateFile::PathOf(RecoveryCopy::Path(project))));
        LoadedDocument loaded;
        ASSERT_TRUE(reader.readSkinText(RecoveryCopy::Path(project), true, loaded));
        EXPECT_TRUE(loaded.project);
        EXPECT_EQ(loaded.skinText, typed);
        EXPECT_EQ(loaded.bookmarks, c.expectedBookmarks);
        EXPECT_EQ(loaded.foldedLines, c.expectedFolds);
        EXPECT_EQ(loaded.scrollPosition, c.expectedScroll);
        EXPECT_EQ(loaded.caret, std::optional<int>(c.expectedCaret));
    }
    RecoveryCopy::Discard();
}

// A state beside the copy that is missing, unreadable, malformed or left from another copy's
// text is not applied: the project's saved state comes back, as without one.
TEST_F(DocumentReaderTest, AStateThatDoesNotBelongToTheCopyLeavesTheSavedProjects)
{
    const QString project = path(QStringLiteral("set.vxproj"));
    ProjectFileFormat::Content content;
    content.skinText = QStringLiteral("<skin>\n<a>\n<b/>\n</a>\n<c/>\n</skin>");
    content.bookmarks = {2, 4};
    content.foldLines = QStringLiteral("1");
    content.scrollPosition = 2;
    content.relativePositions = SkinDocument::StartRelativePositions();
    TestFolders::writeFile(project,
                           SkinTextFile::FileText(ProjectFileFormat::Write(content, project, false)));
    const QString copy = RecoveryCopy::Path(project);
    const QString side = RecoveryStateFile::PathOf(copy);
    RecoveryStateFile::State state;
    state.scrollPosition = 4;
    state.bookmarks = {5};
    state.foldedLines = {3};
    // A well-formed state of another text.
    state.copyDigest = QStringLiteral("0123456789abcdef0123456789abcdef01234567");
    const struct
    {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"no state", [&] { QFile::remove(side); }},
        {"an empty file", [&] { TestFolders::writeFile(side, QString()); }},
        {"not a state", [&] { TestFolders::writeFile(side, QStringLiteral("<bookmarks value=\"5\" />")); }},
        {"a state cut short",
         [&] { TestFolders::writeFile(side, RecoveryStateFile::Write(state).left(60)); }},
        {"the state of another copy", [&] { TestFolders::writeFile(side, RecoveryStateFile::Write(state)); }},
        {"a folder in its place", [&] { QDir().mkpath(side); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(side).removeRecursively();
        QFile::remove(side);
        TestFolders::writeFile(copy,
                               SkinTextFile::RecoveryCopyText(
                                   project, QStringLiteral("<skin>\n<x/>\n<a>\n<b/>\n</a>\n<c/>\n</skin>")));
        c.make();
        LoadedDocument loaded;
        ASSERT_TRUE(reader.readSkinText(copy, true, loaded));
        EXPECT_EQ(loaded.bookmarks, QList<int>({2, 4}));
        EXPECT_EQ(loaded.foldedLines, QList<int>({1}));
        EXPECT_EQ(loaded.scrollPosition, 2);
        EXPECT_FALSE(loaded.caret);
    }
    QDir(side).removeRecursively();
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
    ASSERT_TRUE(QDir().mkpath(RecoveryCopy::Folder()));
    QFile copy(RecoveryCopy::Path(QString()));
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
    copy.write("\xFF\xFE<\0s\0>\0");
    copy.close();
    EXPECT_FALSE(reader.readSkinText(RecoveryCopy::Path(QString()), true, loaded));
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

// The open hands the decoded text on instead of copying it: the editor text is made in the
// decoded text's memory, which still has the room of the file's CR LF line ends.
TEST_F(DocumentReaderTest, TheSkinTextIsMadeInTheDecodedTextsMemory)
{
    QByteArray bytes = "\xEF\xBB\xBF<skin version=\"8\">\r\n";
    for (int i = 0; i < 2000; ++i)
        bytes += "  <button action=\"play &amp; sync\" x=\"" + QByteArray::number(i) + "\"/>\r\n";
    bytes += "</skin>\r\n";
    const QString file = writeBytes(QStringLiteral("skin.xml"), bytes);
    LoadedDocument loaded;
    ASSERT_TRUE(reader.readSkinText(file, false, loaded));
    const qsizetype decodedLength = QString::fromUtf8(bytes).size() - 1; // without the mark
    EXPECT_LT(loaded.skinText.size(), decodedLength - 2000);
    EXPECT_GE(loaded.skinText.capacity(), decodedLength);
    EXPECT_TRUE(loaded.skinText.contains(QStringLiteral("play & sync")));
}

// The recovery copy of a text in two parts (the editor's text on both sides of its gap) is the
// copy of the whole text, also where the parts cut a surrogate pair or a slice ends.
TEST_F(DocumentReaderTest, ARecoveryCopyOfTwoPartsIsTheCopyOfTheWhole)
{
    QString text = QStringLiteral("<skin>\n") + QString(1024 * 1024 - 8, QLatin1Char('a'));
    text += QString::fromUtf8("\xF0\x9F\x8E\xA7") + QStringLiteral("\n</skin>");
    const QByteArray whole = SkinTextFile::RecoveryCopyText(QStringLiteral("/skins/a.xml"), text).toUtf8();
    for (qsizetype cut : {qsizetype(0), qsizetype(5), text.indexOf(u'\xD83C') + 1, text.size()}) {
        ASSERT_TRUE(RecoveryCopy::Write(QStringLiteral("/skins/a.xml"), QStringView(text).first(cut),
                                        QStringView(text).sliced(cut)));
        EXPECT_EQ(TestFolders::readBytes(RecoveryCopy::Path(QStringLiteral("/skins/a.xml"))), whole) << cut;
    }
}
