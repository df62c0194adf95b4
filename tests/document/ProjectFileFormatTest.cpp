/*
 * Checks the project file's text form in both directions. Write turns a Content into lines,
 * SkinTextFile::FileText joins them, and Read takes that text, the project's path and a list of
 * start positions and gives a LoadedDocument. The project text stays in memory; what the tests put
 * on disk are small picture files, because Read looks for the picture beside the path it is told.
 * Other tests feed Read text made by hand or cut short, to pin down what it accepts, drops, warns
 * about or refuses.
 */
#include "document/ProjectFileFormat.h"
#include "document/SkinTextFile.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// The order counts, because the tests reach entries by index: 0 is Selected, 1 is Down, 2 is Over.
// Read gets this list as its starting state and changes the entries whose names it finds in the
// project, so the names must match those written to the file.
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

// QFile creates no missing folders, so the path is made first. The two bytes just make the file
// exist. A failed ASSERT leaves this function alone: the calling test is marked as failed but runs
// on.
void touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("BM");
}

// Five lines, indexes 0 to 4, with no line end after the last; the bookmark tests rely on that
// count. The bare ampersands make a round trip show both the escaping on writing and the
// unescaping on reading.
const QString kSkin =
    QStringLiteral("<skin name=\"A & B\" version=\"600\">\n<button action=\"play && cue\"/>\n"
                   "<a/>\n<b/>\n</skin>");

TEST(ProjectFileFormatTest, WritesTheLayoutLineByLine)
{
    ProjectFileFormat::Content content;
    // The relative path is taken from the project's folder: /work/skins/pics/deck.bmp seen from
    // /work/skins/my.vxproj gives pics/deck.bmp. Neither file has to exist for Write.
    content.picturePath = QStringLiteral("/work/skins/pics/deck.bmp");
    content.skinText = kSkin;
    content.scrollPosition = 7;
    // Bookmarks count lines of the user's text, not of the file. Index 4 is the closing skin tag,
    // and it is still written as 4 although the two signature lines push that tag down to index 6
    // of the written skin.
    content.bookmarks = {2, 4};
    content.foldLines = QStringLiteral("3|17");
    content.constants = {{QStringLiteral("k"), QStringLiteral("v")}};
    content.relativePositions = startPositions();
    // Of the eight positions this is the one enabled, and the one that gets an entry line. Its Y
    // is not set here and comes out as "+0".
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
    // The text was written for first/my.vxproj but is read as moved/my.vxproj. No picture was ever
    // created under first, so the stored full path leads nowhere and pics/deck.bmp is resolved
    // against the new folder.
    const LoadedDocument read =
        ProjectFileFormat::Read(text, dir.filePath(QStringLiteral("moved/my.vxproj")), {}, startPositions());
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.skinText, kSkin);
    EXPECT_TRUE(read.pictureFound);
    // Canonical paths make two spellings of one file equal, for example when the temporary folder
    // is reached through a link. For a missing file the canonical path is empty, so the check of
    // pictureFound above is needed too.
    EXPECT_EQ(QFileInfo(read.picturePath).canonicalFilePath(),
              QFileInfo(dir.filePath(QStringLiteral("moved/pics/deck.bmp"))).canonicalFilePath());
    EXPECT_EQ(read.scrollPosition, 3);
    EXPECT_EQ(read.bookmarks, (QList<int>{2, 4}));
    // Fold lines go in as one string and come back as numbers. The 17 stays although the text has
    // five lines; bookmarks are held to the text's range, these are not.
    EXPECT_EQ(read.foldedLines, (QList<int>{3, 17}));
    EXPECT_EQ(read.constants, content.constants);
    // An assertion that stops the test, because the next line dereferences the optional, which
    // must not be done when it is empty.
    ASSERT_TRUE(read.workSeconds.has_value());
    EXPECT_EQ(*read.workSeconds, 100);
    EXPECT_TRUE(read.relativePositions[0].Enabled);
    EXPECT_EQ(read.relativePositions[0].X, QStringLiteral("+1"));
    EXPECT_EQ(read.relativePositions[0].Y, QStringLiteral("-2"));
    // A position that was not enabled has no entry in the file, so Read leaves the one from
    // startPositions as it was.
    EXPECT_FALSE(read.relativePositions[1].Enabled);
    EXPECT_EQ(read.relativePositions[1].X, QStringLiteral("+0"));
}

TEST(ProjectFileFormatTest, ReadingRules)
{
    // One text for several rules. The XML declaration ahead of the picture block does not become
    // part of the skin text, tag and entry names match in any case, an entry with an unknown name
    // is passed over, and the absent closing vxproj line does not stop the project from opening.
    const QString text = QStringLiteral(
        "<vxproj version=\"1.1\">\n<?xml version=\"1.0\"?>\n<picture>\n<RelativePath></RelativePath>\n"
        "<FullPath>/nowhere/pic.bmp</FullPath>\n</picture>\n<skin>\n<x/>\n</skin>\n"
        "outside\n<constant key=\"k\" value=\"1\"/>\n<constant key=\"k\" value=\"2 &amp; 3\"/>\n"
        "<RELATIVEPOSITION>\n<entry name=\"down\" y=\"5\"/>\n<entry name=\"nobody\" x=\"1\"/>\n"
        "</RELATIVEPOSITION>\n<bookmarks value=\"\" />\n");
    const LoadedDocument read =
        ProjectFileFormat::Read(text, QStringLiteral("/p/x.vxproj"), {}, startPositions());
    ASSERT_TRUE(read.ok);
    // What follows the skin element up to the project's own lines is the text's.
    EXPECT_EQ(read.skinText, QStringLiteral("<skin>\n<x/>\n</skin>\noutside"));
    // With an empty relative path and no file at the full one, the stored full path is still
    // handed back, so a caller can say which picture is missing.
    EXPECT_EQ(read.picturePath, QStringLiteral("/nowhere/pic.bmp"));
    EXPECT_FALSE(read.pictureFound);
    // The key k stands there twice and the later line wins, with its value unescaped.
    EXPECT_EQ(read.constants.value(QStringLiteral("k")), QStringLiteral("2 & 3"));
    EXPECT_TRUE(read.relativePositions[1].Enabled);
    // An entry that is present but lacks x gives an empty X, not the "+0" of an entry that is
    // absent.
    EXPECT_EQ(read.relativePositions[1].X, QString());
    EXPECT_EQ(read.relativePositions[1].Y, QStringLiteral("5"));
    EXPECT_TRUE(read.bookmarks.isEmpty());
    EXPECT_FALSE(read.workSeconds.has_value());
    EXPECT_EQ(read.scrollPosition, 0);
}

TEST(ProjectFileFormatTest, OlderFormTakesThePathAttribute)
{
    // Here the picture is a single tag with a path attribute, with no block around it and no
    // version on the root.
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
    // Each text ends inside an open block, the first in picture and the second in
    // relativeposition. Either one makes Read refuse the project and give a reason.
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

// A comment after the skin's end is the user's text: the project gives it back whole, and
// the next save writes it again.
TEST(ProjectFileFormatTest, LinesAfterTheRootComeBack)
{
    // The last comment holds something that looks like a constant line. It must stay text: the
    // constants compared below have k and nothing named "no".
    const QString skin = QStringLiteral("<?xml version=\"1.0\"?>\n<skin name=\"A\">\n<a/>\n</skin>\n"
                                        "<!-- BOTTOM & end -->\n<!-- <constant key=\"no\"/> -->");
    ProjectFileFormat::Content content;
    content.picturePath = QStringLiteral("/work/skins/deck.bmp");
    content.skinText = skin;
    content.scrollPosition = 2;
    content.constants = {{QStringLiteral("k"), QStringLiteral("v")}};
    content.relativePositions = startPositions();
    content.workSeconds = 9;
    const QString project = QStringLiteral("/work/skins/deck.vxproj");
    const QString text = SkinTextFile::FileText(ProjectFileFormat::Write(content, project, false));
    const LoadedDocument read = ProjectFileFormat::Read(text, project, {}, startPositions());
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.skinText, skin);
    EXPECT_TRUE(read.warning.isEmpty()) << read.warning.toStdString();
    EXPECT_EQ(read.scrollPosition, 2);
    EXPECT_EQ(read.constants, content.constants);
    EXPECT_EQ(read.workSeconds.value_or(-1), 9);

    // Written again, the text is the same, line for line.
    content.skinText = read.skinText;
    // This also shows that signature lines do not pile up: Read takes them out of the skin text
    // and Write puts in a fresh pair.
    EXPECT_EQ(SkinTextFile::FileText(ProjectFileFormat::Write(content, project, false)), text);
}

// Every value is escaped on writing and read back exactly: a folder named with "&", "<" or
// ">" still finds its picture, by the relative path and by the full one.
TEST(ProjectFileFormatTest, ValuesWithMarkupCharactersComeBackExactly)
{
    // The third name already looks escaped. It comes back right only if its ampersand is escaped
    // again on writing and the result is unescaped exactly once on reading.
    for (const char* folderName : {"R&B skins", "<live> & \"loud\"", "a&amp;b", "it's > all"}) {
        SCOPED_TRACE(folderName);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString folder = dir.filePath(QString::fromUtf8(folderName));
        const QString picture = folder + QStringLiteral("/pics/deck.bmp");
        touch(picture);
        ProjectFileFormat::Content content;
        content.picturePath = picture;
        content.skinText = kSkin;
        // The second key contains value="x" itself, so a reader that took the first thing looking
        // like a value attribute from an unescaped line would pick the wrong part.
        content.constants = {{QString::fromUtf8(folderName), QString::fromUtf8(folderName)},
                             {QStringLiteral("value=\"x\""), QStringLiteral("<b> & \"c\"")}};
        content.relativePositions = startPositions();
        content.relativePositions[2].Enabled = true;
        content.relativePositions[2].X = QString::fromUtf8(folderName);
        content.relativePositions[2].Y = QStringLiteral("-3 & <4>");
        const QString project = folder + QStringLiteral("/deck.vxproj");
        const QString text = SkinTextFile::FileText(ProjectFileFormat::Write(content, project, false));

        const LoadedDocument read = ProjectFileFormat::Read(text, project, {}, startPositions());
        ASSERT_TRUE(read.ok);
        EXPECT_TRUE(read.pictureFound);
        EXPECT_EQ(QFileInfo(read.picturePath).canonicalFilePath(), QFileInfo(picture).canonicalFilePath());
        EXPECT_EQ(read.skinText, kSkin);
        EXPECT_EQ(read.constants, content.constants);
        EXPECT_TRUE(read.relativePositions[2].Enabled);
        EXPECT_EQ(read.relativePositions[2].X, content.relativePositions[2].X);
        EXPECT_EQ(read.relativePositions[2].Y, content.relativePositions[2].Y);

        // Moved elsewhere, the relative path (escaped too) still leads to the picture.
        const QString moved = dir.filePath(QStringLiteral("moved & <gone>"));
        touch(moved + QStringLiteral("/pics/deck.bmp"));
        // The text also holds the full path into the old folder. While that picture existed, the
        // check below could pass without the relative path being used.
        QDir(folder).removeRecursively();
        const LoadedDocument again =
            ProjectFileFormat::Read(text, moved + QStringLiteral("/deck.vxproj"), {}, startPositions());
        EXPECT_TRUE(again.pictureFound) << again.picturePath.toStdString();
    }
}

// A project cut short says so: inside its picture block it cannot be read (the reason is the
// reader's), inside its skin text or its settings it opens with a warning.
TEST(ProjectFileFormatTest, ACutProjectSaysWhatIsMissing)
{
    ProjectFileFormat::Content content;
    content.picturePath = QStringLiteral("/work/skins/deck.bmp");
    content.skinText = kSkin;
    content.relativePositions = startPositions();
    const QString project = QStringLiteral("/work/skins/deck.vxproj");
    const QString text = SkinTextFile::FileText(ProjectFileFormat::Write(content, project, false));
    const struct
    {
        const char* cutAfter;
        bool ok;
        // Part of the message to expect: it is looked for in the error when ok is false and in the
        // warning when ok is true.
        const char* says;
    } cases[] = {{"<RelativePath>", false, "picture block"},
                 {"<a/>", true, "skin text"},
                 {"<scrollposition", true, "before its last line"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cutAfter);
        const qsizetype at = text.indexOf(QLatin1String(c.cutAfter));
        ASSERT_GE(at, 0);
        // The cut keeps the marker's whole line with its line end and drops the rest. For "<a/>"
        // the text stops before the b line and the closing skin tag; for "<scrollposition" the
        // skin is whole but the closing vxproj line is gone.
        const LoadedDocument read = ProjectFileFormat::Read(
            text.left(text.indexOf(QLatin1Char('\n'), at) + 1), project, {}, startPositions());
        EXPECT_EQ(read.ok, c.ok);
        EXPECT_TRUE((c.ok ? read.warning : read.error).contains(QLatin1String(c.says)))
            << (c.ok ? read.warning : read.error).toStdString();
    }
    // The uncut text must give no warning, which ties the warnings above to the cuts.
    EXPECT_TRUE(ProjectFileFormat::Read(text, project, {}, startPositions()).warning.isEmpty());
}

} // namespace

// Bookmarks stand for lines of the text: a mark that is no whole number or lies outside the
// text's lines marks nothing and is not read.
TEST(ProjectFileFormatTest, BookmarksOutsideTheTextAreDropped)
{
    const struct
    {
        const char* value;
        QList<int> read;
    } cases[] = {
        {"0|2|4", {0, 2, 4}}, {"999999999|1", {1}},         {"-5|3", {3}}, {"abc|2", {2}}, {"5", {}},
        {"2x|4", {4}},        {"99999999999999999999", {}}, {"", {}},
    };
    for (const auto& c : cases) {
        // The skin goes in unescaped and without signature lines, as Write would not produce it.
        // Read still gives it back unchanged, bare ampersands included.
        const QString text = QStringLiteral("<vxproj version=\"1.1\">\n<picture>\n</picture>\n") + kSkin +
                             QStringLiteral("\n<bookmarks value=\"") + QLatin1String(c.value) +
                             QStringLiteral("\" />\n</vxproj>");
        const LoadedDocument read =
            ProjectFileFormat::Read(text, QStringLiteral("/work/skins/deck.vxproj"), {}, startPositions());
        ASSERT_TRUE(read.ok) << c.value;
        EXPECT_EQ(read.skinText, kSkin) << c.value;
        EXPECT_EQ(read.bookmarks, c.read) << c.value;
    }
}
