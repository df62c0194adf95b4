#include "document/ProjectFileFormat.h"
#include "document/SkinTextFile.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QList<RelativePosition> startPositions()
{
    QList<RelativePosition> out;
    for (const char* name :
         {"Selected", "Down", "Over", "Up", "Clipmask", "Mousemask", "Downselected", "Overselected"}) {
        RelativePosition position;
        position.Name = QString::fromLatin1(name);
        out.append(position);
    }
    return out;
}

void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("BM");
}

const QString kSkin =
    QStringLiteral("<skin name=\"A & B\" version=\"600\">\n<button action=\"play && cue\"/>\n"
                   "<a/>\n<b/>\n</skin>");

TEST(ProjectFileFormatTest, WritesTheLayoutLineByLine)
{
    ProjectFileFormat::Content content;
    content.picturePath = QStringLiteral("/work/skins/pics/deck.bmp");
    content.skinText = kSkin;
    content.scrollPosition = 7;
    content.bookmarks = {2, 4};
    content.foldLines = QStringLiteral("3|17");
    content.constants = {{QStringLiteral("k"), QStringLiteral("v")}};
    content.relativePositions = startPositions();
    content.relativePositions[1].Enabled = true;
    content.relativePositions[1].X = QStringLiteral("+10");
    content.workSeconds = 160;
    const QStringList lines =
        ProjectFileFormat::Write(content, QStringLiteral("/work/skins/my.vxproj"), false);
    const QString sig = QString::fromLatin1(SkinTextFile::Signature);
    const QStringList expected = {
        "<vxproj version=\"1.1\">",
        "<!--Vexlor Tool project file-->",
        "<picture>",
        "  <RelativePath>pics/deck.bmp</RelativePath>",
        "  <FullPath>/work/skins/pics/deck.bmp</FullPath>",
        "</picture>",
        "<skin name=\"A &amp; B\" version=\"600\">",
        "<button action=\"play &amp;&amp; cue\"/>",
        "<a/>",
        "<b/>",
        sig,
        sig,
        "</skin>",
        "<scrollposition value=\"7\" />",
        "<bookmarks value=\"2|4\" />",
        "<foldedlines value=\"3|17\" />",
        "<constant key=\"k\" value=\"v\"/>",
        "<relativeposition>",
        "<entry name=\"Down\" x=\"+10\" y=\"+0\"/>",
        "</relativeposition>",
        "<worktime>160</worktime>",
        "</vxproj>",
    };
    EXPECT_EQ(lines, expected);
}

TEST(ProjectFileFormatTest, RoundTripsAndFindsThePictureBesideAMovedProject)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString project = dir.filePath(QStringLiteral("first/my.vxproj"));
    ProjectFileFormat::Content content;
    content.picturePath = dir.filePath(QStringLiteral("first/pics/deck.bmp"));
    content.skinText = kSkin;
    content.siblingData = QString();
    content.scrollPosition = 3;
    content.bookmarks = {2, 4};
    content.foldLines = QStringLiteral("3|17");
    content.constants = {{QStringLiteral("a"), QStringLiteral("x & y")},
                         {QStringLiteral("b"), QStringLiteral("2")}};
    content.relativePositions = startPositions();
    content.relativePositions[0].Enabled = true;
    content.relativePositions[0].X = QStringLiteral("+1");
    content.relativePositions[0].Y = QStringLiteral("-2");
    content.workSeconds = 100;
    const QString text = SkinTextFile::FileText(ProjectFileFormat::Write(content, project, false));

    // The folder moves: the full path is gone, the relative one leads to the picture.
    touch(dir.filePath(QStringLiteral("moved/pics/deck.bmp")));
    const LoadedDocument read =
        ProjectFileFormat::Read(text, dir.filePath(QStringLiteral("moved/my.vxproj")), {}, startPositions());
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.skinText, kSkin);
    EXPECT_TRUE(read.pictureFound);
    EXPECT_EQ(QFileInfo(read.picturePath).canonicalFilePath(),
              QFileInfo(dir.filePath(QStringLiteral("moved/pics/deck.bmp"))).canonicalFilePath());
    EXPECT_EQ(read.scrollPosition, 3);
    EXPECT_EQ(read.bookmarks, (QList<int>{2, 4}));
    EXPECT_EQ(read.foldedLines, (QList<int>{3, 17}));
    EXPECT_EQ(read.constants, content.constants);
    ASSERT_TRUE(read.workSeconds.has_value());
    EXPECT_EQ(*read.workSeconds, 100);
    EXPECT_TRUE(read.relativePositions[0].Enabled);
    EXPECT_EQ(read.relativePositions[0].X, QStringLiteral("+1"));
    EXPECT_EQ(read.relativePositions[0].Y, QStringLiteral("-2"));
    EXPECT_FALSE(read.relativePositions[1].Enabled);
    EXPECT_EQ(read.relativePositions[1].X, QStringLiteral("+0"));
}

TEST(ProjectFileFormatTest, ReadingRules)
{
    const QString text = QStringLiteral(
        "<vxproj version=\"1.1\">\n<?xml version=\"1.0\"?>\n<picture>\n<RelativePath></RelativePath>\n"
        "<FullPath>/nowhere/pic.bmp</FullPath>\n</picture>\n<skin>\n<x/>\n</skin>\n"
        "outside\n<constant key=\"k\" value=\"1\"/>\n<constant key=\"k\" value=\"2 &amp; 3\"/>\n"
        "<RELATIVEPOSITION>\n<entry name=\"down\" y=\"5\"/>\n<entry name=\"nobody\" x=\"1\"/>\n"
        "</RELATIVEPOSITION>\n<bookmarks value=\"\" />\n");
    const LoadedDocument read =
        ProjectFileFormat::Read(text, QStringLiteral("/p/x.vxproj"), {}, startPositions());
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.skinText, QStringLiteral("<skin>\n<x/>\n</skin>"));
    EXPECT_EQ(read.picturePath, QStringLiteral("/nowhere/pic.bmp"));
    EXPECT_FALSE(read.pictureFound);
    EXPECT_EQ(read.constants.value(QStringLiteral("k")), QStringLiteral("2 & 3"));
    EXPECT_TRUE(read.relativePositions[1].Enabled);
    EXPECT_EQ(read.relativePositions[1].X, QString());
    EXPECT_EQ(read.relativePositions[1].Y, QStringLiteral("5"));
    EXPECT_TRUE(read.bookmarks.isEmpty());
    EXPECT_FALSE(read.workSeconds.has_value());
    EXPECT_EQ(read.scrollPosition, 0);
}

TEST(ProjectFileFormatTest, OlderFormTakesThePathAttribute)
{
    const LoadedDocument read = ProjectFileFormat::Read(
        QStringLiteral(
            "<vxproj>\n<picture path=\"/old/pic.bmp\" />\n<skin>\n</skin>\n<worktime>42</worktime>"),
        QStringLiteral("/p/x.vxproj"), {}, startPositions());
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.picturePath, QStringLiteral("/old/pic.bmp"));
    EXPECT_EQ(read.workSeconds.value_or(-1), 42);
}

TEST(ProjectFileFormatTest, UnclosedBlocksFailTheOpen)
{
    for (const char* text : {"<vxproj version=\"1.1\">\n<picture>\n<FullPath>/a</FullPath>\n",
                             "<vxproj version=\"1.1\">\n<relativeposition>\n<entry name=\"Up\"/>\n"}) {
        const LoadedDocument read = ProjectFileFormat::Read(
            QString::fromLatin1(text), QStringLiteral("/p/x.vxproj"), {}, startPositions());
        EXPECT_FALSE(read.ok) << text;
        EXPECT_FALSE(read.error.isEmpty()) << text;
    }
}

} // namespace

namespace {

// The lines a skin text has before its skin element (the XML declaration, a comment) are the
// user's text too: a project gives them back, and its line indexes stay those of the text.
TEST(ProjectFileFormatTest, LinesBeforeTheSkinElementComeBack)
{
    const QString skin = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- Rock && Roll -->\n<skin name=\"A & B\">\n"
        "<button action=\"play\"/>\n<a/>\n<b/>\n<c/>\n</skin>");
    ProjectFileFormat::Content content;
    content.picturePath = QStringLiteral("/work/skins/deck.bmp");
    content.skinText = skin;
    content.bookmarks = {3};
    content.relativePositions = startPositions();
    const QString text = SkinTextFile::FileText(
        ProjectFileFormat::Write(content, QStringLiteral("/work/skins/deck.vxproj"), false));
    const LoadedDocument read =
        ProjectFileFormat::Read(text, QStringLiteral("/work/skins/deck.vxproj"), {}, startPositions());
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.skinText, skin);
    EXPECT_EQ(read.bookmarks, (QList<int>{3}));
}

} // namespace
