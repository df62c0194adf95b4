/*
 * Exercises the opening, saving and closing of skin texts, project files, page sets and pictures
 * on real files in a test's own folders. The fixture joins a document, a fake window and the file
 * operations, so a test reads results from the document's fields, from what the window was told
 * and from the bytes on disk. Questions and file dialogs go to a scripted host, and a test queues
 * the answers before the call that asks. The remote set fixture adds a page index with two usable
 * pages. Settings, language and title options are static, so set-up puts them back before a test
 * body runs.
 */
#include "main_window/DocumentFiles.h"
#include "FakeDocumentHost.h"
#include "document/ProjectFileFormat.h"
#include "document/RecoveryCopy.h"
#include "document/SkinDocument.h"
#include "document/SkinTextFile.h"
#include "document/iRemotePage.h"
#include "language/Language.h"
#include "platform/FileWriter.h"
#include "platform/Strings.h"
#include "platform/TextFile.h"
#include "settings/INI_Read_Write.h"
#include "skin/Module1.h"
#include "support/QtPrinters.h"
#include "support/ScriptedHost.h"
#include "support/SmallFileSystem.h"
#include "support/TestFolders.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSignalSpy>
#include <cerrno>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>

namespace {

// The whole message, compared for equality. The reason for a failure travels apart from it, in the
// request's explanation, so tests check the two separately.
const QString kUnableToOpen =
    QStringLiteral("Unable to open that file, please try again.\nError code = OpenFile");
// Also used the other way round: the save of a project without a picture must give a message that
// differs from this one.
const QString kSaveProblem =
    QStringLiteral("A problem occurred when saving the file.\nError code = SaveFile");

// Has to return void because ASSERT_FALSE leaves the function with a bare return. A failure
// therefore ends only this helper, and the calling test runs on with the failure recorded. An
// empty result from the write counts as failure.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    ASSERT_FALSE(TestFolders::writeBytes(path, bytes).isEmpty());
}

// Makes the folder first, so callers can name subfolders such as art/skin.png that do not exist
// yet. QImage::save takes the format from the file's extension. The path comes back so that a call
// can be nested inside Open_Picture or assigned.
QString writePicture(const QString& path, int width, int height)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(path);
    return path;
}

// Keeps the file requests, so the proposals and the types offered can be read.
class RecordingHost : public ScriptedHost
{
public:
    // Requests in the order they were made, so last() is the newest dialog. A cancelled dialog is
    // kept too, because recording happens before the scripted answer is fetched.
    QList<FileRequest> opens;
    QList<FileRequest> saves;
    // Records first and then lets the base class answer, so the queue of scripted files works as
    // it does without the recording.
    QString openFile(const FileRequest& request) override
    {
        opens << request;
        return ScriptedHost::openFile(request);
    }
    QString saveFile(const FileRequest& request) override
    {
        saves << request;
        return ScriptedHost::saveFile(request);
    }
};

class DocumentFilesTest : public ::testing::Test
{
protected:
    // Clears the static state an earlier test may have left in settings and title options, and
    // loads the language before any text is compared. Without the fixed program title and the full
    // path switched off, the expected window titles would depend on which test ran before.
    void SetUp() override
    {
        INI_Read_Write::ResetToStartValues();
        Language::ReadLanguage();
        Module1::mTitle = QStringLiteral("Vexlor Tool");
        Module1::setFullPathInTitle(false);
        // Whatever the scripted host reports as unexpected becomes a test failure. ADD_FAILURE
        // does not stop the test, so the later checks still run and show what the surprise led to.
        host.onUnexpected = [](const QString& what) { ADD_FAILURE() << "unexpected " << what.toStdString(); };
        // Captures the fixture and not a time, so the member is read again at each call. A test
        // moves time forward by assigning to clock.
        docs.Now = [this] { return clock; };
    }

    // With no name it gives the Documents folder itself, without a trailing slash. That exact form
    // is compared with the folders the dialogs are given.
    QString dir(const QString& name = QString()) const
    {
        return name.isEmpty() ? folders.documents() : folders.documents() + QLatin1Char('/') + name;
    }

    // The order of these members matters. Members are built from top to bottom and destroyed in
    // reverse, so host must come before the ScopedHost that receives it, and window and doc before
    // docs, which works on both of them.
    TestFolders folders;
    RecordingHost host;
    ScopedHost scoped{host};
    FakeDocumentHost window;
    SkinDocument doc;
    DocumentFiles docs{doc, window};
    // A fixed start, so expected work times are plain sums of the seconds a test adds and never
    // depend on how fast it runs.
    QDateTime clock = QDateTime(QDate(2026, 1, 1), QTime(10, 0, 0));
};

// Sets the document's fields directly and checks the title built from them. The asterisk follows
// the changed flag, the word Project needs a project, and the recovered mark shows only for a
// project. Without a skin name only the asterisk and the program title are left, even when the
// other flags are set.
TEST_F(DocumentFilesTest, TitleForms)
{
    const struct
    {
        const char* name;
        bool changed, project, recovered, fullPath;
        const char* skinName;
        const char* title;
    } cases[] = {
        {"changed plain text", true, false, false, false, "demo", "* demo - Vexlor Tool"},
        {"unchanged plain text", false, false, false, false, "demo", "demo - Vexlor Tool"},
        {"project", true, true, false, false, "demo", "* demo Project - Vexlor Tool"},
        {"recovered project", false, true, true, false, "demo", "demo Project (Recovered) - Vexlor Tool"},
        {"recovered plain text shows no mark", false, false, true, false, "demo", "demo - Vexlor Tool"},
        {"no skin name", true, false, false, false, "", "* Vexlor Tool"},
        {"no skin name, unchanged", false, true, true, false, "", "Vexlor Tool"},
    };
    for (const auto& c : cases) {
        doc.SkinName = QString::fromUtf8(c.skinName);
        doc.ProjectFile = c.project;
        doc.Recovered = c.recovered;
        docs.setTextHasChanged(c.changed);
        // Needed because setting the changed flag to the value it already has refreshes nothing.
        // Rows four and five are both unchanged, so only this call carries the new flags of row
        // five into the title.
        docs.ChangeTitle();
        EXPECT_EQ(window.title, QString::fromUtf8(c.title)) << c.name;
        EXPECT_EQ(window.modified, c.changed) << c.name;
    }

    // With the full path shown, the path replaces the name and the word Project, while the
    // recovered mark stays. No asterisk is expected because the last row of the table left the
    // text unchanged.
    doc.Document = dir(QStringLiteral("demo.vxproj"));
    doc.SkinName = QStringLiteral("demo");
    doc.Recovered = true;
    doc.ProjectFile = true;
    Module1::setFullPathInTitle(true);
    docs.ChangeTitle();
    EXPECT_EQ(window.title, doc.Document + QStringLiteral(" (Recovered) - Vexlor Tool"));
}

// A fresh document is already unchanged, so the first call must reach neither the title nor the
// Save button. Of the two calls with true only the first may do so, hence one title and one
// enable.
TEST_F(DocumentFilesTest, SettingTheSameValueChangesNothing)
{
    docs.setTextHasChanged(false);
    EXPECT_TRUE(window.titles.isEmpty());
    EXPECT_TRUE(window.saveEnables.isEmpty());
    docs.setTextHasChanged(true);
    docs.setTextHasChanged(true);
    EXPECT_EQ(window.titles.size(), 1);
    EXPECT_EQ(window.saveEnables, QList<bool>{true});
}

// The changed flag alone does not decide whether to ask. SaveProtection compares the digest of the
// editor's text with the one kept in MD5Value. When they match it clears the flag, disables Save
// and returns false, which lets the close go on.
TEST_F(DocumentFilesTest, PromptAsksOnlyWhenTheDigestDiffers)
{
    window.text = QStringLiteral("<skin>\n</skin>");
    doc.MD5Value = Strings::Md5Hex(window.text);
    docs.setTextHasChanged(true); // edited and edited back
    EXPECT_FALSE(docs.SaveProtection());
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_FALSE(docs.TextHasChanged());
    EXPECT_FALSE(window.saveEnabled);
}

// SaveProtection returns true when the close must stop. No lets it go on and drops the changed
// flag, while Cancel stops it and keeps the flag. Yes has tests of its own below, as it goes on to
// a save.
TEST_F(DocumentFilesTest, PromptAnswers)
{
    const struct
    {
        const char* name;
        MessageAnswer answer;
        bool stop;
        bool changedAfter;
    } cases[] = {
        {"No discards", MessageAnswer::Alternate, false, false},
        {"Cancel keeps", MessageAnswer::Cancel, true, true},
    };
    for (const auto& c : cases) {
        window.text = QStringLiteral("changed");
        // No digest can be a single x, so the text counts as changed in both rows. The test never
        // sets the changed flag itself: the first row leaves it false and the second expects true,
        // so SaveProtection has to set it from the digest.
        doc.MD5Value = QStringLiteral("x");
        // The name contains percent signs and placeholder-like words on purpose. It must appear in
        // the question exactly as typed, so inserting it must not treat it as a pattern to be
        // filled in again.
        doc.SkinName = QStringLiteral("My %skin %SKIN");
        host.queueMessage(c.answer);
        EXPECT_EQ(docs.SaveProtection(), c.stop) << c.name;
        EXPECT_EQ(docs.TextHasChanged(), c.changedAfter) << c.name;
        const MessageRequest& asked = host.messages.last();
        EXPECT_EQ(asked.message,
                  QStringLiteral("Do you want to save the changes in \"My %skin %SKIN\" before closing?"));
        EXPECT_EQ(asked.explanation, QStringLiteral("If you don't save, the changes will be lost."));
        EXPECT_EQ(asked.actionButton, QStringLiteral("Yes"));
        EXPECT_EQ(asked.alternateButton, QStringLiteral("No"));
        EXPECT_EQ(asked.cancelButton, QStringLiteral("Cancel"));
    }
    // With an empty name the question leaves out the quoted part altogether instead of showing an
    // empty pair of quotes.
    doc.SkinName.clear();
    host.queueMessage(MessageAnswer::Cancel);
    EXPECT_TRUE(docs.SaveProtection());
    EXPECT_EQ(host.messages.last().message,
              QStringLiteral("Do you want to save the changes before closing?"));
}

// The question names the document that Yes saves, as the title does: a project by its own
// name, not by its picture's; the full path when the title shows it.
TEST_F(DocumentFilesTest, PromptNamesTheDocumentYesSaves)
{
    // The skin's name is the same in all four rows, so a question built from it alone would fail
    // the project rows. For Amp Proj.vxproj the expected name is "Amp Proj Project", and with the
    // full path switched on it is the whole path with its extension.
    const struct
    {
        const char* name;
        bool project;
        bool fullPath;
        QString document;
        QString named;
    } cases[] = {
        {"skin text", false, false, QStringLiteral("Denon PRIME Screen.xml"),
         QStringLiteral("Denon PRIME Screen")},
        {"project", true, false, QStringLiteral("Amp Proj.vxproj"), QStringLiteral("Amp Proj Project")},
        {"project, full path", true, true, QStringLiteral("Amp Proj.vxproj"),
         dir(QStringLiteral("Amp Proj.vxproj"))},
        {"skin text, full path", false, true, QStringLiteral("Denon PRIME Screen.xml"),
         dir(QStringLiteral("Denon PRIME Screen.xml"))},
    };
    // The option is static and outlives the loop, so the value found here is put back at the end.
    const bool fullPath = Module1::FullPathInTitle();
    for (const auto& c : cases) {
        Module1::setFullPathInTitle(c.fullPath);
        window.text = QStringLiteral("changed");
        doc.MD5Value = QStringLiteral("x");
        doc.Document = dir(c.document);
        // The picture's name is the skin's name.
        doc.SkinName = QStringLiteral("Denon PRIME Screen");
        doc.ProjectFile = c.project;
        docs.ChangeTitle();
        host.queueMessage(MessageAnswer::Cancel);
        EXPECT_TRUE(docs.SaveProtection()) << c.name;
        EXPECT_EQ(host.messages.last().message, QStringLiteral("Do you want to save the changes in \"") +
                                                    c.named + QStringLiteral("\" before closing?"))
            << c.name;
        // Ties the question to the title: the same words must stand in both, so the user can match
        // the question with the window being closed.
        EXPECT_TRUE(window.title.contains(c.named)) << c.name << ": " << window.title.toStdString();
    }
    Module1::setFullPathInTitle(fullPath);
}

// The document's path is set but no file is ever written there, so Yes cannot simply overwrite it
// and leads to the save dialog. Cancelling that dialog must stop the close as Cancel in the
// question does, or the text would be lost after the user asked to save it.
TEST_F(DocumentFilesTest, YesForADeletedDocumentAsksForANameAndStopsWhenCancelled)
{
    window.text = QStringLiteral("changed");
    doc.MD5Value = QStringLiteral("x");
    doc.Document = dir(QStringLiteral("gone.xml"));
    doc.SkinName = QStringLiteral("gone");
    host.queueMessage(MessageAnswer::Action);
    host.queueFile(QString()); // the save dialog cancelled
    EXPECT_TRUE(docs.SaveProtection());
    EXPECT_TRUE(docs.TextHasChanged());
    // Proves that the stop came from the cancelled save dialog and not from an earlier refusal.
    EXPECT_EQ(host.calls.last(), QStringLiteral("saveFile: "));
    EXPECT_EQ(doc.Document, dir(QStringLiteral("gone.xml")));
}

// Here the document's file exists, so Yes writes to it without a dialog and the close may go on.
// The host has only one answer queued, for the question itself.
TEST_F(DocumentFilesTest, YesSavesToTheDocumentWithoutAsking)
{
    const QString path = dir(QStringLiteral("skin.xml"));
    TestFolders::writeFile(path, QStringLiteral("old"));
    window.text = QStringLiteral("<skin>\n</skin>");
    doc.MD5Value = QStringLiteral("x");
    doc.Document = path;
    doc.SkinName = QStringLiteral("skin");
    host.queueMessage(MessageAnswer::Action);
    EXPECT_FALSE(docs.SaveProtection());
    EXPECT_FALSE(docs.TextHasChanged());
    // The saved bytes differ from the editor's text in two ways. The signature gets a line of its
    // own just before the closing skin tag, and the file ends with a line break the text did not
    // have.
    EXPECT_EQ(TestFolders::readBytes(path),
              QByteArray("<skin>\n") + SkinTextFile::Signature + QByteArray("\n</skin>\n"));
}

// Every file here exists and holds the same text, so each refusal comes from the name alone. Zip
// files get message 41 in either letter case and other extensions get message 50. The name
// skinvxproj has no dot, which shows that the extension is tested and not merely the end of the
// name.
TEST_F(DocumentFilesTest, RefusalsChangeNothing)
{
    host.setDefaultMessageAnswer(MessageAnswer::Action);
    const struct
    {
        const char* file;
        int message;
    } cases[] = {
        {"PACKAGE.ZIP", 41}, {"skin.zip", 41}, {"skin.txt", 50}, {"skinvxproj", 50}, {"skin.bmp", 50},
    };
    // A path that is never opened. It serves as a marker: any step that touched the document
    // before the refusal would replace it.
    doc.Document = QStringLiteral("/before.xml");
    for (const auto& c : cases) {
        const QString path =
            TestFolders::writeFile(dir(QString::fromUtf8(c.file)), QStringLiteral("<skin/>"));
        host.messages.clear();
        docs.OpenFile(path, true, false);
        ASSERT_EQ(host.messages.size(), 1) << c.file;
        EXPECT_EQ(host.messages.first().message, Language::Message(c.message)) << c.file;
        EXPECT_EQ(window.loads, 0);
        EXPECT_TRUE(window.recent.isEmpty());
        EXPECT_EQ(doc.Document, QStringLiteral("/before.xml"));
    }
    // Spells out the two texts. The loop compares a message only with the language table's entry
    // of the same number, which would not notice a change in the table itself.
    EXPECT_EQ(Language::Message(41),
              QStringLiteral("You need to extract (unzip) the files before opening the Skin."));
    EXPECT_EQ(
        Language::Message(50),
        QStringLiteral(
            "Compatible file extensions are XML and VXPROJ. Please try again and open a compatible file"));
}

// An empty path makes OpenFile ask with a dialog, and an empty answer means cancel. A given path
// that does not exist ends without a message. The single recorded call proves both: one dialog for
// the first open and nothing at all for the second.
TEST_F(DocumentFilesTest, CancelledDialogAndMissingFileDoNothing)
{
    host.queueFile(QString());
    docs.OpenFile(QString(), true, false);
    docs.OpenFile(dir(QStringLiteral("missing.xml")), true, false);
    EXPECT_EQ(host.calls, QStringList{QStringLiteral("openFile: Select an XML Skin or a project file")});
    EXPECT_EQ(window.loads, 0);
}

TEST_F(DocumentFilesTest, OpenDialogStartsOnTheDesktopWithoutARememberedFolder)
{
    // Both an empty setting and the bare root count as no remembered folder, so the dialog falls
    // back to the desktop.
    for (const char* remembered : {"", "/"}) {
        INI_Read_Write::Open_directory = QString::fromUtf8(remembered);
        host.queueFile(QString());
        docs.OpenFile(QString(), true, false);
        EXPECT_EQ(host.opens.last().folder, folders.desktop());
    }
    INI_Read_Write::Open_directory = dir();
    host.queueFile(QString());
    docs.OpenFile(QString(), true, false);
    EXPECT_EQ(host.opens.last().folder, dir());
    // Dialog filters are joined by double semicolons, and the first section is the type listed
    // first. It has to include zip, or a package could not be picked and the advice to extract it
    // would never be reached from here.
    EXPECT_EQ(host.opens.last().filter.section(QStringLiteral(";;"), 0, 0),
              QStringLiteral("All Project Files, Skin Packages (*.vxproj *.xml *.zip)"));
    // A folder that does not exist (a desktop never made, a remembered folder since removed)
    // is not offered: the dialog would show its name as the file to open. The nearest folder
    // above it that exists is.
    const QByteArray desktop = qgetenv("VEXLOR_DESKTOP_DIR");
    // The override names two levels that do not exist, never and Desktop, and folders.desktop() is
    // the first folder above them that does. Both remembered values must end there. The variable
    // belongs to the whole process, so its earlier value is put back after the loop.
    qputenv("VEXLOR_DESKTOP_DIR", (folders.desktop() + QStringLiteral("/never/Desktop")).toUtf8());
    for (const QString& remembered : {QString(), dir(QStringLiteral("removed"))}) {
        INI_Read_Write::Open_directory = remembered;
        host.queueFile(QString());
        docs.Open_Picture(QString(), true);
        EXPECT_EQ(host.opens.last().folder, folders.desktop()) << remembered.toStdString();
    }
    qputenv("VEXLOR_DESKTOP_DIR", desktop);
}

// The source is already in the form a save produces, so opening and saving it without an edit must
// give back the same bytes. In between, the editor's text has no signature and shows a plain
// ampersand for the escaped one, while other entities such as those around mixer stay as written.
TEST_F(DocumentFilesTest, DemoSkinRoundTripsByteForByte)
{
    const QString source = TestFolders::dataFile(QStringLiteral("skin/demo_saved.xml"));
    const QString path = dir(QStringLiteral("Demo.xml"));
    writeBytes(path, TestFolders::readBytes(source));
    // Has the skin's own base name, so the open finds it without a question. Its width of 1024 is
    // how the test later recognises it on the canvas.
    writePicture(dir(QStringLiteral("Demo.png")), 1024, 768);

    docs.OpenFile(path, true, false);
    ASSERT_EQ(window.loads, 1);
    EXPECT_FALSE(window.text.contains(QLatin1String(SkinTextFile::SignatureMark)));
    EXPECT_FALSE(window.text.contains(QLatin1String("&amp;")));
    EXPECT_TRUE(window.text.contains(QLatin1String("name=\"Demo Rock & Roll\"")));
    EXPECT_TRUE(window.text.contains(QLatin1String("&lt;mixer&gt;")));
    EXPECT_EQ(doc.TolvaneData, QStringLiteral("==AAAAQQQQBBBBCCCCDDDDEEEEFFFFGGGGHHHH=\n"
                                              "==ZZZZYYYYXXXXWWWWVVVVUUUUTTTTSSSS1234="));
    EXPECT_EQ(doc.Document, path);
    EXPECT_EQ(doc.SkinName, QStringLiteral("Demo"));
    EXPECT_EQ(window.title, QStringLiteral("Demo - Vexlor Tool"));
    EXPECT_FALSE(docs.TextHasChanged());
    // The digest is taken from the text as the editor shows it, not from the file's bytes.
    // Otherwise removing the signature and unescaping ampersands would make every freshly opened
    // skin look edited.
    EXPECT_EQ(doc.MD5Value, Strings::Md5Hex(window.text));
    EXPECT_EQ(window.canvas.width(), 1024);
    EXPECT_EQ(doc.PicturePath, dir(QStringLiteral("Demo.png")));
    EXPECT_EQ(window.recent, QStringList{path});
    EXPECT_EQ(INI_Read_Write::Open_directory, dir());
    EXPECT_FALSE(window.progressVisible);
    EXPECT_FALSE(window.waiting);

    ASSERT_TRUE(docs.SaveFile(path, false, QString()));
    EXPECT_EQ(TestFolders::readBytes(path), TestFolders::readBytes(source));
    const QString copy = dir(QStringLiteral("Copy.xml"));
    host.queueFile(copy);
    // Save As under a new name writes the same bytes, and the skin's name then follows the new
    // file.
    ASSERT_TRUE(docs.SaveFile(QString(), true, QStringLiteral("XML")));
    EXPECT_EQ(TestFolders::readBytes(copy), TestFolders::readBytes(source));
    EXPECT_EQ(doc.SkinName, QStringLiteral("Copy"));
}

// Opens a skin that holds ampersands both escaped and bare, saves it unedited and compares the
// result line by line. Only lines with a bare ampersand may differ, so a save never rewrites the
// rest of a skin that came from elsewhere.
TEST_F(DocumentFilesTest, PublishedSkinWithBareAmpersandsChangesOnlyThem)
{
    const QString source = TestFolders::dataFile(QStringLiteral("skin/published_ampersands.xml"));
    const QString path = dir(QStringLiteral("published.xml"));
    writeBytes(path, TestFolders::readBytes(source));
    docs.OpenFile(path, false, false);
    const QString original = QString::fromUtf8(TestFolders::readBytes(source));
    // Shown as it is, but for the "&amp;" the editor shows as "&".
    EXPECT_EQ(window.text, QString(original).replace(QLatin1String("&amp;"), QLatin1String("&")));

    ASSERT_TRUE(docs.SaveFile(path, false, QString()));
    QStringList saved = QString::fromUtf8(TestFolders::readBytes(path)).split(QLatin1Char('\n'));
    // Takes the two added signature lines out, so that line i of the saved file stands against
    // line i of the source again. The size check below would fail if any other line had been added
    // or lost.
    EXPECT_EQ(saved.removeAll(QString::fromLatin1(SkinTextFile::Signature)), 2);
    const QStringList before = original.split(QLatin1Char('\n'));
    ASSERT_EQ(saved.size(), before.size());
    int changed = 0;
    for (int i = 0; i < before.size(); ++i) {
        // Repeats the path of one line: opening turns the escaped form into a plain ampersand,
        // saving escapes what is bare. A line with "A &amp; B" comes back unchanged, while "A & B"
        // becomes "A &amp; B" and is counted.
        QString expected = before.at(i);
        expected.replace(QLatin1String("&amp;"), QLatin1String("&"));
        expected = SkinTextFile::EscapeBareAmpersands(expected);
        EXPECT_EQ(saved.at(i), expected) << i;
        changed += saved.at(i) != before.at(i);
    }
    // Pins the number of altered lines. Without it the loop would also pass if the sample held no
    // bare ampersand and the case were not tested at all.
    EXPECT_EQ(changed, 6);
}

// Builds a working state, saves it as a project, moves the whole folder and opens the project with
// a second document and window. Whatever the second set shows must therefore have come from the
// file. The work time is followed over two sessions.
TEST_F(DocumentFilesTest, ProjectSavesAndReopensWithItsWorkingState)
{
    const QString picture = writePicture(dir(QStringLiteral("art/skin.png")), 320, 480);
    window.text = QStringLiteral("<skin version=\"8\">\n  <a/>\n  <b/>\n  <c/>\n  <d>\n    <e/>\n  "
                                 "</d>\n</skin>");
    // The second argument is false so that only the picture is loaded and the text set above stays
    // in the window.
    docs.Open_Picture(picture, false);
    window.marks = {2, 4};
    window.folds = QStringLiteral("5");
    window.scroll = 3;
    // The value contains an ampersand, which has to be escaped in the project file and restored on
    // reading.
    doc.Constants->insert(QStringLiteral("W"), QStringLiteral("40 & 2"));
    doc.RelativePos[1].Enabled = true;
    doc.RelativePos[1].X = QStringLiteral("+2");
    doc.RelativePos[1].Y = QStringLiteral("-3");
    doc.OpenDate = clock;
    // The session's time is added to what was there before: 100 seconds so far plus the 60 between
    // OpenDate and the moved clock give the 160 expected in the file.
    doc.TotalSeconds = 100;
    clock = clock.addSecs(60);

    const QString project = dir(QStringLiteral("work/skin.vxproj"));
    QDir().mkpath(dir(QStringLiteral("work")));
    host.queueFile(project);
    ASSERT_TRUE(docs.SaveFile(QString(), true, QStringLiteral("Project")));
    EXPECT_TRUE(doc.ProjectFile);
    EXPECT_EQ(doc.Document, project);
    const QString text = QString::fromUtf8(TestFolders::readBytes(project));
    // The path is written relative to the project's folder: from work up one level and down into
    // art. After the move this is the only stored path that still leads to the picture.
    EXPECT_TRUE(text.contains(QLatin1String("  <RelativePath>../art/skin.png</RelativePath>")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("<bookmarks value=\"2|4\" />")));
    EXPECT_TRUE(text.contains(QLatin1String("<worktime>160</worktime>")));
    // Saving a project also writes the skin text as an XML file of the same base name beside it.
    EXPECT_TRUE(QFileInfo::exists(dir(QStringLiteral("work/skin.xml"))));
    EXPECT_EQ(window.title, QStringLiteral("skin Project - Vexlor Tool"));

    // The whole folder moves: the picture is found beside the project again.
    ASSERT_TRUE(QDir().rename(dir(), folders.root() + QStringLiteral("/moved")));
    // Fresh objects, so nothing kept in memory by the first set can stand in for a value the file
    // failed to carry.
    FakeDocumentHost other;
    SkinDocument reopenedDoc;
    DocumentFiles reopened(reopenedDoc, other);
    reopened.Now = [this] { return clock; };
    reopened.OpenFile(folders.root() + QStringLiteral("/moved/work/skin.vxproj"), true, false);
    ASSERT_EQ(other.loads, 1);
    EXPECT_EQ(other.text, window.text);
    EXPECT_EQ(other.marks, (QList<int>{2, 4}));
    EXPECT_EQ(other.foldRequests, QList<int>{5});
    EXPECT_EQ(other.scroll, 3);
    EXPECT_EQ(reopenedDoc.Constants->value(QStringLiteral("W")), QStringLiteral("40 & 2"));
    EXPECT_TRUE(reopenedDoc.RelativePos[1].Enabled);
    EXPECT_EQ(reopenedDoc.RelativePos[1].X, QStringLiteral("+2"));
    EXPECT_EQ(reopenedDoc.RelativePos[1].Y, QStringLiteral("-3"));
    // Position 0 was never switched on. If the entries were matched to the wrong slot, this one
    // would come back enabled.
    EXPECT_FALSE(reopenedDoc.RelativePos[0].Enabled);
    EXPECT_EQ(reopenedDoc.TotalSeconds, 160);
    EXPECT_EQ(reopenedDoc.PicturePath, folders.root() + QStringLiteral("/moved/art/skin.png"));
    EXPECT_EQ(other.canvas.width(), 320);
    EXPECT_TRUE(other.emulatorVisible);
    EXPECT_TRUE(reopenedDoc.ProjectFile);
    EXPECT_EQ(other.title, QStringLiteral("skin Project - Vexlor Tool"));

    // Saved 30 seconds after opening: the read work time plus those seconds.
    clock = clock.addSecs(30);
    ASSERT_TRUE(reopened.SaveFile(reopenedDoc.Document, false, QString()));
    EXPECT_TRUE(QString::fromUtf8(TestFolders::readBytes(reopenedDoc.Document))
                    .contains(QLatin1String("<worktime>190</worktime>")));
}

// An extension is added only when the typed name has none, and it follows the kind asked for, with
// XML as the default when no kind is given. A typed extension is kept, even an unusual one such as
// club.skin, and a typed vxproj makes the save a project although no kind was named.
TEST_F(DocumentFilesTest, ANameTypedWithoutExtensionGetsTheOneOfTheKindAskedFor)
{
    docs.Open_Picture(writePicture(dir(QStringLiteral("art.png")), 16, 16), false);
    window.text = QStringLiteral("<skin>\n  <a/>\n</skin>");
    const struct
    {
        const char* kind;
        const char* typed;
        const char* written;
        bool project;
    } cases[] = {
        {"Project", "club", "club.vxproj", true},
        {"XML", "club", "club.xml", false},
        {"", "club", "club.xml", false},
        {"XML", "club.skin", "club.skin", false},
        {"Project", "club.vxproj", "club.vxproj", true},
        {"", "club.vxproj", "club.vxproj", true},
    };
    for (const auto& c : cases) {
        // Empties the folder so that no file of an earlier row can satisfy the checks of this one.
        // The picture goes with it and is made again on the next line, because a project cannot be
        // saved without one.
        QDir(dir()).removeRecursively();
        docs.Open_Picture(writePicture(dir(QStringLiteral("art.png")), 16, 16), false);
        host.queueFile(dir(QString::fromUtf8(c.typed)));
        ASSERT_TRUE(docs.SaveFile(QString(), true, QString::fromUtf8(c.kind))) << c.kind << " " << c.typed;
        const QString written = dir(QString::fromUtf8(c.written));
        EXPECT_EQ(doc.Document, written) << c.kind << " " << c.typed;
        EXPECT_EQ(doc.ProjectFile, c.project) << c.kind << " " << c.typed;
        // Where an extension was added, nothing may be left under the bare name. Rows whose typed
        // name is already the final one are skipped, since there the file must exist.
        if (qstrcmp(c.typed, c.written) != 0) {
            EXPECT_FALSE(QFileInfo::exists(dir(QString::fromUtf8(c.typed)))) << "nothing under the bare name";
        }
        const QByteArray bytes = TestFolders::readBytes(written);
        EXPECT_EQ(bytes.startsWith("<vxproj version=\"1.1\">"), c.project) << c.kind << " " << c.typed;
        EXPECT_EQ(bytes.startsWith("<skin>"), !c.project) << c.kind << " " << c.typed;
        EXPECT_EQ(doc.SkinName, QFileInfo(written).completeBaseName()) << c.typed;
        // The dialog's suffix follows the kind asked for and not the name typed afterwards. In the
        // last row no kind is given, so it is xml although a project gets written.
        EXPECT_EQ(host.saves.last().defaultSuffix,
                  c.kind == QLatin1String("Project") ? QStringLiteral("vxproj") : QStringLiteral("xml"))
            << c.kind;
    }
}

// Saving under a new name enters the file in the recent list. Saving the same file again must
// leave that one entry as it is.
TEST_F(DocumentFilesTest, EverySaveGoesIntoTheRecentFiles)
{
    window.text = QStringLiteral("<skin/>");
    const QString first = dir(QStringLiteral("first.xml"));
    host.queueFile(first);
    ASSERT_TRUE(docs.SaveFile(QString(), true, QStringLiteral("XML")));
    EXPECT_EQ(window.recent, QStringList{first});
    ASSERT_TRUE(docs.SaveFile(first, false, QString()));
    EXPECT_EQ(window.recent, QStringList{first});
}

TEST_F(DocumentFilesTest, ARecoveredDocumentIsSavedFromItsOwnFolderAndRemembered)
{
    ASSERT_TRUE(QDir().mkpath(dir(QStringLiteral("skins"))));
    const QString document =
        TestFolders::writeFile(dir(QStringLiteral("skins/club.xml")), QStringLiteral("<skin/>"));
    // A recovery copy starts with a line holding the path of the document it belongs to, and the
    // text follows from the second line. Opening it therefore makes club.xml the document,
    // although the file read is the copy.
    TestFolders::writeFile(RecoveryCopy::Path(QString()),
                           document + QStringLiteral("\n<skin>\n  <edited/>\n</skin>"));
    docs.OpenFile(RecoveryCopy::Path(QString()), true, false);
    ASSERT_TRUE(doc.Recovered);
    // Opening has already put the document in the list, so it is emptied to show that the save
    // enters it by itself. The remembered folder is set elsewhere for the same reason: the
    // dialog's folder must come from the document.
    window.recent.clear();
    INI_Read_Write::Open_directory = folders.desktop();
    // Ctrl+S of a recovered document: the dialog opens in the document's folder with its name;
    // the folder and the name are apart, so the dialog does not join them into one wrong path.
    host.queueFile(document);
    ASSERT_TRUE(docs.SaveFile(document, false, QString()));
    EXPECT_EQ(host.saves.last().folder, dir(QStringLiteral("skins")));
    EXPECT_EQ(host.saves.last().fileName, QStringLiteral("club.xml"));
    EXPECT_EQ(window.recent, QStringList{document});
    EXPECT_FALSE(doc.Recovered);
    EXPECT_TRUE(TestFolders::readBytes(document).contains("<edited/>"));
}

// A project is saved with its picture: without one the save says why and offers the XML file
// instead; refused, nothing is written and the document keeps its name.
TEST_F(DocumentFilesTest, ProjectWithoutPictureSaysWhyAndOffersTheXmlFile)
{
    const QString project = dir(QStringLiteral("skin.vxproj"));
    // An older project under the same name. Its content is compared after the refusal and again
    // after the XML save, so neither may touch it.
    TestFolders::writeFile(project, QStringLiteral("old project"));
    doc.Document = dir(QStringLiteral("before.xml"));
    doc.SkinName = QStringLiteral("before");
    window.text = QStringLiteral("<skin>\n</skin>");
    // Kept from before the call, because a refused save has to leave the flag at whatever it was.
    // This differs from a save that fails while writing, which leaves the text marked as changed.
    const bool changed = docs.TextHasChanged();
    host.queueMessage(MessageAnswer::Cancel);
    EXPECT_FALSE(docs.SaveFile(project, false, QString()));
    EXPECT_EQ(TestFolders::readBytes(project), QByteArray("old project"));
    // A project save also writes an XML file beside it, so the refusal has to come before that
    // file is made as well.
    EXPECT_FALSE(QFileInfo::exists(dir(QStringLiteral("skin.xml"))));
    ASSERT_EQ(host.messages.size(), 1);
    const MessageRequest said = host.messages.first();
    EXPECT_NE(said.message, kSaveProblem);
    EXPECT_TRUE(said.message.contains(QLatin1String("no picture"))) << said.message.toStdString();
    EXPECT_EQ(said.actionButton, QStringLiteral("Save As \u203A XML File"));
    // Nothing was written, and nothing changed: the text is as changed as it was.
    EXPECT_EQ(docs.TextHasChanged(), changed);
    EXPECT_FALSE(window.progressVisible);
    EXPECT_EQ(doc.Document, dir(QStringLiteral("before.xml")));
    EXPECT_EQ(doc.SkinName, QStringLiteral("before"));
    EXPECT_FALSE(doc.ProjectFile);

    // Taken up, the offer saves the skin text as an XML file.
    host.queueMessage(MessageAnswer::Action);
    // Accepting the offer goes through the save dialog, so a file answer is needed after the
    // message's. The dialog then proposes xml although the call named a project.
    host.queueFile(dir(QStringLiteral("skin.xml")));
    EXPECT_TRUE(docs.SaveFile(project, false, QString()));
    EXPECT_EQ(host.saves.last().defaultSuffix, QStringLiteral("xml"));
    EXPECT_TRUE(TestFolders::readBytes(dir(QStringLiteral("skin.xml"))).contains("<skin>"));
    EXPECT_EQ(TestFolders::readBytes(project), QByteArray("old project"));
    EXPECT_EQ(doc.Document, dir(QStringLiteral("skin.xml")));
    EXPECT_FALSE(doc.ProjectFile);
    EXPECT_FALSE(docs.TextHasChanged());
}

// The folders do not exist, so writing fails, which must be reported and leave the document as
// unsaved. The test never sets the changed flag, yet it must be true afterwards.
TEST_F(DocumentFilesTest, UnwritableTargetFailsWithTheMessage)
{
    host.setDefaultMessageAnswer(MessageAnswer::Action);
    window.text = QStringLiteral("<skin>\n</skin>");
    // The digest may move only after a successful write. If a failed save stored the new one, the
    // next close would find text and digest equal and let the changes go without a question.
    doc.MD5Value = QStringLiteral("before");
    EXPECT_FALSE(docs.SaveFile(dir(QStringLiteral("no/such/folder/skin.xml")), false, QString()));
    EXPECT_EQ(host.messages.last().message, kSaveProblem);
    EXPECT_TRUE(docs.TextHasChanged());
    EXPECT_EQ(doc.MD5Value, QStringLiteral("before"));
}

// Kills the process in the middle of a save and then reads the target. SIGKILL cannot be caught,
// so no clean-up code can run. The old bytes survive only if the save leaves the target alone
// until the new content is complete.
TEST_F(DocumentFilesTest, KillDuringSaveLeavesTheOldFileWhole)
{
    // The threadsafe style starts the test program afresh for the statement that dies instead of
    // continuing in a plain fork, which is unreliable once other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const QString path = dir(QStringLiteral("skin.xml"));
    const QByteArray old = "<skin>\n  <old/>\n</skin>\n";
    writeBytes(path, old);
    QString big = QStringLiteral("<skin>\n");
    for (int i = 0; i < 2000; ++i)
        big += QStringLiteral("  <button action=\"play\" n=\"%1\" />\n").arg(i);
    big += QStringLiteral("</skin>");
    window.text = big;
    window.onProgress = [](int line) {
        if (line == 1000)
            raise(SIGKILL);
    };
    EXPECT_EXIT(docs.SaveFile(path, false, QString()), ::testing::KilledBySignal(SIGKILL), "");
    EXPECT_EQ(TestFolders::readBytes(path), old);
}

// Opens a good project with a bookmark, a constant, a position and a work time, then one that
// cannot be read. All of these must still be the first project's, so a file has to be read and
// checked completely before any part of it replaces the open document.
TEST_F(DocumentFilesTest, FailedOpenKeepsThePreviousDocument)
{
    host.setDefaultMessageAnswer(MessageAnswer::Action);
    const QString good = TestFolders::writeFile(
        dir(QStringLiteral("good.vxproj")),
        QStringLiteral("<vxproj version=\"1.1\">\n<picture>\n  <RelativePath></RelativePath>\n"
                       "  <FullPath>/nowhere.png</FullPath>\n</picture>\n<skin>\n</skin>\n"
                       "<bookmarks value=\"1\" />\n<constant key=\"K\" value=\"V\"/>\n"
                       "<relativeposition>\n<entry name=\"Down\" x=\"+1\" y=\"+1\"/>\n"
                       "</relativeposition>\n<worktime>5</worktime>\n</vxproj>\n"));
    // Queued for the question about the absent picture. The default answer would accept it and
    // lead on to a picture dialog.
    host.queueMessage(MessageAnswer::Cancel); // no new picture
    docs.OpenFile(good, true, false);
    ASSERT_EQ(window.loads, 1);
    EXPECT_EQ(host.messages.first().message, Language::Message(44));

    // The picture block is opened and never closed, although the skin inside it is complete, so
    // the reader has to give up on the whole project.
    const QString broken =
        TestFolders::writeFile(dir(QStringLiteral("broken.vxproj")),
                               QStringLiteral("<vxproj version=\"1.1\">\n<picture>\n<skin>\n</skin>\n"));
    docs.OpenFile(broken, true, false);
    EXPECT_EQ(host.messages.last().message, kUnableToOpen);
    EXPECT_EQ(host.messages.last().icon, MessageRequest::Icon::Stop);
    EXPECT_EQ(window.loads, 1);
    EXPECT_EQ(doc.Document, good);
    // Window state counts too: the marks, the single load and the hidden progress show that the
    // failed open neither cleared the view nor left it waiting.
    EXPECT_EQ(window.marks, QList<int>{1});
    EXPECT_EQ(doc.Constants->value(QStringLiteral("K")), QStringLiteral("V"));
    EXPECT_TRUE(doc.RelativePos[1].Enabled);
    EXPECT_EQ(doc.TotalSeconds, 5);
    EXPECT_EQ(window.recent, QStringList{good});
    EXPECT_FALSE(window.progressVisible);
    EXPECT_FALSE(window.waiting);
}

// Only the file at the program's own recovery path has its first line read as a document path. The
// same name in another folder is plain text, so a file from elsewhere cannot choose which document
// a later save is aimed at.
TEST_F(DocumentFilesTest, OnlyTheProgramsOwnRecoveryCopyIsReadAsOne)
{
    const QString document = dir(QStringLiteral("real.xml"));
    TestFolders::writeFile(RecoveryCopy::Path(QString()),
                           document + QStringLiteral("\n<skin>\n  <a t=\"x &amp; y\"/>\n</skin>"));
    docs.OpenFile(RecoveryCopy::Path(QString()), true, false);
    // The copy holds the editor's text as it was, so the escaped ampersand stays escaped here. In
    // an ordinary skin file the same characters would be shown as a plain ampersand.
    EXPECT_EQ(window.text, QStringLiteral("<skin>\n  <a t=\"x &amp; y\"/>\n</skin>"));
    EXPECT_TRUE(doc.Recovered);
    EXPECT_EQ(doc.Document, document);
    EXPECT_EQ(doc.SkinName, QStringLiteral("real"));
    // The list names the document and not the copy.
    EXPECT_EQ(window.recent, QStringList{document});
    // Its save dialog opens in the document's folder, whatever folder was used last; in
    // Documents when that folder is gone.
    ASSERT_TRUE(QDir().mkpath(dir(QStringLiteral("skins"))));
    INI_Read_Write::Open_directory = folders.desktop();
    for (const auto& [path, folder] :
         {std::pair{dir(QStringLiteral("skins/real.xml")), dir(QStringLiteral("skins"))},
          std::pair{dir(QStringLiteral("gone/real.xml")), dir()}}) {
        // Each dialog is cancelled, so nothing is written and the recovered mark must survive into
        // the next round. The save is called without asking for a dialog, yet one appears because
        // the document is recovered.
        host.queueFile(QString());
        EXPECT_FALSE(docs.SaveFile(path, false, QStringLiteral("XML")));
        EXPECT_EQ(host.saves.last().folder, folder);
        EXPECT_TRUE(doc.Recovered);
    }

    // A file of that name anywhere else is an ordinary skin text, and clears the mark; so is
    // a file named like the copy older versions kept.
    for (const QString& name :
         {QFileInfo(RecoveryCopy::Path(QString())).fileName(), QStringLiteral("TEMP.XML")}) {
        const QString elsewhere =
            TestFolders::writeFile(dir(name), QStringLiteral("/etc/passwd\n<skin>\n</skin>"));
        // The first line looks like a path on purpose. It has to stay in the text, and the
        // document must be the file that was opened.
        docs.OpenFile(elsewhere, true, false);
        EXPECT_FALSE(doc.Recovered) << name.toStdString();
        EXPECT_EQ(doc.Document, elsewhere);
        EXPECT_EQ(window.text, QStringLiteral("/etc/passwd\n<skin>\n</skin>"));
    }
}

// A copy written for an untitled text begins with an empty line in place of the path. Opening it
// gives a recovered document without path or name, and nothing enters the recent list.
TEST_F(DocumentFilesTest, RecoveryCopyWithoutDocumentAndItsSave)
{
    ASSERT_TRUE(RecoveryCopy::Write(QString(), QStringLiteral("<skin>\n  a &amp; b\n</skin>")));
    EXPECT_EQ(TestFolders::readBytes(RecoveryCopy::Path(QString())),
              QByteArray("\n<skin>\n  a &amp; b\n</skin>"));
    docs.OpenFile(RecoveryCopy::Path(QString()), true, false);
    EXPECT_TRUE(doc.Document.isEmpty());
    EXPECT_TRUE(doc.SkinName.isEmpty());
    EXPECT_TRUE(window.recent.isEmpty());
    EXPECT_EQ(window.text, QStringLiteral("<skin>\n  a &amp; b\n</skin>"));

    // A recovered document always asks for a name; without a path the project type is offered.
    const QString target = dir(QStringLiteral("saved.xml"));
    // The save has no path and does not ask for a dialog either, but a recovered document always
    // gets one.
    host.queueFile(target);
    ASSERT_TRUE(docs.SaveFile(QString(), false, QStringLiteral("XML")));
    // Not the process's working folder: the user's Documents.
    EXPECT_EQ(host.saves.last().folder, folders.documents());
    EXPECT_FALSE(doc.Recovered);
    // The escaped ampersand is written as it stands. Only bare ones are escaped on saving, so it
    // does not become doubly escaped.
    EXPECT_EQ(TestFolders::readBytes(target),
              QByteArray("<skin>\n  a &amp; b\n") + SkinTextFile::Signature + QByteArray("\n</skin>\n"));
}

// A cancelled dialog is the user's choice and not a failure: SaveFile returns false without a
// message, and path, name and changed flag stay as they were.
TEST_F(DocumentFilesTest, SaveDialogCancelledChangesNothing)
{
    window.text = QStringLiteral("x");
    doc.Document = QStringLiteral("/a.xml");
    doc.SkinName = QStringLiteral("a");
    docs.setTextHasChanged(true);
    host.queueFile(QString());
    EXPECT_FALSE(docs.SaveFile(QString(), true, QString()));
    EXPECT_EQ(doc.Document, QStringLiteral("/a.xml"));
    EXPECT_EQ(doc.SkinName, QStringLiteral("a"));
    EXPECT_TRUE(docs.TextHasChanged());
    EXPECT_TRUE(host.messages.isEmpty());
}

// The question mark is removed before the digest is taken, so digest and editor text agree and
// closing asks nothing. Taking the digest first would make an untouched file look changed.
TEST_F(DocumentFilesTest, LeadingQuestionMarkIsDroppedAndDoesNotCountAsAChange)
{
    const QString path =
        TestFolders::writeFile(dir(QStringLiteral("q.xml")), QStringLiteral("?<skin>\n</skin>"));
    docs.OpenFile(path, false, false);
    EXPECT_EQ(window.text, QStringLiteral("<skin>\n</skin>"));
    EXPECT_FALSE(docs.SaveProtection());
    EXPECT_TRUE(host.messages.isEmpty());
}

// A page set on disk: an index listing four pages, of which only one and two are usable. The entry
// pages names the index itself and ../outside leads out of the folder. The two pictures differ in
// width, 320 and 460, so the canvas width tells which page is shown.
class RemoteSetTest : public DocumentFilesTest
{
protected:
    void SetUp() override
    {
        DocumentFilesTest::SetUp();
        index = TestFolders::writeFile(
            dir(QStringLiteral("remote/pages.xml")),
            QStringLiteral("<pages>\n  <page x=\"0\" y=\"0\">one</page>\n"
                           "<page x=\"1\" y=\"0\">two</page>\n<page x=\"0\" y=\"1\">pages</page>\n"
                           "<page x=\"2\" y=\"0\">../outside</page>\n</pages>\n"));
        TestFolders::writeFile(dir(QStringLiteral("remote/one.xml")),
                               QStringLiteral("<skin name=\"one\">\n</skin>\n"));
        TestFolders::writeFile(dir(QStringLiteral("remote/two.xml")),
                               QStringLiteral("<skin name=\"two\">\n</skin>\n"));
        writePicture(dir(QStringLiteral("remote/one.bmp")), 320, 480);
        writePicture(dir(QStringLiteral("remote/two.bmp")), 460, 320);
    }
    // The path of the index file. Tests open it, and one of them writes other page lists over it.
    QString index;
};

// Follows a set from opening through a page switch, a save of one page and the return to the
// first, until an ordinary skin replaces it. While the set is open, Document names the current
// page's file and iRemoteDocument the index.
TEST_F(RemoteSetTest, OpensTheFirstPageAndSwitchesPages)
{
    // The index names itself and a page outside its folder: both are skipped, and said.
    host.queueMessage(MessageAnswer::Action);
    docs.OpenFile(index, true, false);
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.first().icon, MessageRequest::Icon::Caution);
    EXPECT_TRUE(host.messages.first().explanation.contains(
        QLatin1String("Page \"pages\": It names the page list itself.")))
        << host.messages.first().explanation.toStdString();
    EXPECT_TRUE(host.messages.first().explanation.contains(QLatin1String("Page \"../outside\"")));
    EXPECT_TRUE(doc.iRemote);
    // Four entries were listed and two were skipped, so two remain, in the order of the index.
    ASSERT_EQ(doc.Pages.size(), 2);
    EXPECT_EQ(doc.Pages[1]->x, 1);
    EXPECT_FALSE(doc.Pages[0]->Pic.isNull());
    EXPECT_EQ(doc.CurrentPage, 0);
    EXPECT_EQ(doc.Document, dir(QStringLiteral("remote/one.xml")));
    EXPECT_EQ(doc.iRemoteDocument, index);
    EXPECT_EQ(window.recent, QStringList{index});
    EXPECT_EQ(window.pages, (QStringList{QStringLiteral("one.xml"), QStringLiteral("two.xml")}));
    EXPECT_EQ(window.checkedPage, 0);
    EXPECT_EQ(window.text, QStringLiteral("<skin name=\"one\">\n</skin>\n"));
    EXPECT_EQ(window.canvas.width(), 320);

    // The view as the user left page one. The switch must store it with that page before the other
    // page takes over the window.
    window.scroll = 7;
    window.canvasOffset = QPoint(11, 12);
    window.zoom = 3;
    docs.SwitchPage(1);
    EXPECT_EQ(doc.CurrentPage, 1);
    EXPECT_EQ(doc.Document, dir(QStringLiteral("remote/two.xml")));
    EXPECT_EQ(window.canvas.width(), 460);
    EXPECT_EQ(window.checkedPage, 1);
    EXPECT_EQ(window.recent, QStringList{index});
    EXPECT_EQ(doc.Pages.size(), 2);
    EXPECT_EQ(doc.Pages[0]->Line, 7);
    EXPECT_EQ(doc.Pages[0]->Zoom, 3);

    // A saved page keeps its text in the list and carries the signature after its skin line.
    window.text = QStringLiteral("<skin name=\"two\">\n  <b/>\n</skin>");
    ASSERT_TRUE(docs.SaveFile(doc.Document, false, QString()));
    EXPECT_EQ(doc.Pages[1]->XML, window.text);
    // The recent files keep the set's index, which opens every page, not the page saved.
    EXPECT_EQ(window.recent, QStringList{index});
    // A page gets the signature twice: after its opening skin line and before the closing tag. The
    // list keeps the editor's text without either.
    const QString sig = QString::fromLatin1(SkinTextFile::Signature);
    EXPECT_EQ(QString::fromUtf8(TestFolders::readBytes(dir(QStringLiteral("remote/two.xml")))),
              QStringLiteral("<skin name=\"two\">\n") + sig + QStringLiteral("\n  <b/>\n") + sig +
                  QStringLiteral("\n</skin>\n"));

    // Resets the view so that the values checked after the switch can only come from what page one
    // stored.
    window.scroll = 0;
    window.canvasOffset = QPoint();
    docs.SwitchPage(0);
    EXPECT_EQ(window.scroll, 7);
    EXPECT_EQ(window.canvasOffset, QPoint(11, 12));

    // An ordinary skin text closes the set.
    const QString single =
        TestFolders::writeFile(dir(QStringLiteral("single.xml")), QStringLiteral("<skin>\n</skin>"));
    docs.OpenFile(single, true, false);
    EXPECT_FALSE(doc.iRemote);
    EXPECT_TRUE(doc.Pages.isEmpty());
    EXPECT_TRUE(window.pages.isEmpty());
}

// An index that cannot be opened leaves the ordinary skin in place, and the explanation gives a
// line for each page at fault. Skipping unusable names is not enough here: when nothing is left,
// or the first remaining page cannot be read, the whole set is refused.
TEST_F(RemoteSetTest, AnIndexWithoutAnOpenablePageLeavesTheDocumentAsItWas)
{
    host.setDefaultMessageAnswer(MessageAnswer::Action);
    const QString single =
        TestFolders::writeFile(dir(QStringLiteral("single.xml")), QStringLiteral("<skin>\n</skin>"));
    docs.OpenFile(single, false, false);
    // A page that is a loop of links.
    ASSERT_TRUE(QFile::link(dir(QStringLiteral("remote/loop.xml")), dir(QStringLiteral("remote/loop.xml"))));
    const struct
    {
        const char* name;
        const char* index;
        // Which pages could not be used, and why.
        const char* explanation;
    } cases[] = {
        {"no page line", "<pages>\n</pages>\n", "The page list names no page."},
        {"only itself and names outside its folder",
         "<page x=\"0\" y=\"0\">pages</page>\n<page x=\"0\" y=\"0\">/etc/x</page>\n"
         "<page x=\"0\" y=\"0\">../one</page>\n",
         "Page \"pages\": It names the page list itself.\n"
         "Page \"/etc/x\": An absolute path: a page must be a file in the set's folder.\n"
         "Page \"../one\": Its name leads outside the set's folder: a page must be a file in that folder."},
        {"first page missing", "<page x=\"0\" y=\"0\">missing</page>\n<page x=\"1\" y=\"0\">one</page>\n",
         "Page \"missing\": No such file or directory"},
        {"first page a loop of links",
         "<page x=\"0\" y=\"0\">loop</page>\n<page x=\"1\" y=\"0\">one</page>\n",
         "Page \"loop\": Too many levels of symbolic links"},
    };
    // Each row overwrites the index made in set-up. In the last two rows page one exists and could
    // be read, but it comes second, and a set has to start at its first page.
    for (const auto& c : cases) {
        TestFolders::writeFile(index, QString::fromUtf8(c.index));
        host.messages.clear();
        docs.OpenFile(index, true, false);
        ASSERT_EQ(host.messages.size(), 1) << c.name;
        EXPECT_EQ(host.messages.first().message, kUnableToOpen) << c.name;
        EXPECT_EQ(host.messages.first().explanation, QString::fromUtf8(c.explanation)) << c.name;
        EXPECT_FALSE(doc.iRemote) << c.name;
        EXPECT_TRUE(doc.Pages.isEmpty()) << c.name;
        EXPECT_EQ(doc.Document, single) << c.name;
        // The one load is that of the ordinary skin opened at the start, so no row got as far as
        // putting text in the window.
        EXPECT_EQ(window.loads, 1) << c.name;
        EXPECT_EQ(window.recent, QStringList{single}) << c.name;
    }
}

// The emulator button appears for exact sizes and not for a shape or range: 768 by 1004 shows it,
// 768 by 1024 does not. The upper-case extension has to be accepted as well.
TEST_F(DocumentFilesTest, PictureSizesShowTheEmulatorButton)
{
    const struct
    {
        int w, h;
        bool emulator;
    } cases[] = {{320, 480, true},   {460, 320, true},  {768, 1004, true},
                 {768, 1024, false}, {1004, 768, true}, {1024, 768, false}};
    for (const auto& c : cases) {
        const QString path = writePicture(dir(QStringLiteral("p%1x%2.PNG").arg(c.w).arg(c.h)), c.w, c.h);
        docs.Open_Picture(path, false);
        EXPECT_EQ(window.emulatorVisible, c.emulator) << c.w << "x" << c.h;
        EXPECT_EQ(doc.Skin_Width, c.w);
        EXPECT_EQ(doc.Skin_Height, c.h);
        EXPECT_EQ(doc.PicturePath, path);
        // The file's modification time is kept with the picture. It has to be that of the picture
        // just opened, not of the one before.
        EXPECT_EQ(doc.SkinPictureDate, QFileInfo(path).lastModified());
    }
    // Six pictures were opened, and the file watcher was armed once for each of them.
    EXPECT_EQ(window.watcherArms, 6);
    EXPECT_FALSE(window.progressVisible);
}

// A picture file is judged by its content, so text under a png name is refused. A zip is refused
// by its name, with the advice to extract it that opening a skin gives. Both leave the first
// picture on the canvas.
TEST_F(DocumentFilesTest, PictureRefusals)
{
    host.setDefaultMessageAnswer(MessageAnswer::Action);
    const QString good = writePicture(dir(QStringLiteral("good.bmp")), 40, 30);
    docs.Open_Picture(good, false);
    const QString fake =
        TestFolders::writeFile(dir(QStringLiteral("fake.png")), QStringLiteral("not a picture"));
    docs.Open_Picture(fake, false);
    EXPECT_EQ(host.messages.last().message,
              QStringLiteral("Incompatible picture file. Please try again and open a BMP, JPG or PNG file"));
    const QString zip = TestFolders::writeFile(dir(QStringLiteral("PACKAGE.ZIP")), QStringLiteral("PK"));
    docs.Open_Picture(zip, false);
    EXPECT_EQ(host.messages.last().message, Language::Message(41));
    EXPECT_EQ(host.messages.size(), 2);
    EXPECT_EQ(doc.PicturePath, good);
    EXPECT_EQ(window.canvas.width(), 40);
    EXPECT_FALSE(window.progressVisible);
}

// A file that is no picture, an empty one and a cut-off one each keep the message and name the
// file with the picture reader's own reason (Qt's reader as the oracle).
TEST_F(DocumentFilesTest, AnUnreadablePictureIsNamedWithTheReadersReason)
{
    host.setDefaultMessageAnswer(MessageAnswer::Action);
    const QString good = writePicture(dir(QStringLiteral("good.png")), 40, 30);
    docs.Open_Picture(good, false);
    const QByteArray png = TestFolders::readBytes(good);
    // The three files fail in different ways: no picture at all, no bytes, and a real png cut to
    // half its length.
    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"text.png", QByteArray("not a picture")},
        {"empty.png", QByteArray()},
        {"cut.png", png.left(png.size() / 2)},
    };
    // Qt's reader calls an empty file an unsupported format; the message says it is empty.
    const auto reasonFor = [](const QByteArray& bytes, const QImageReader& oracle) {
        return bytes.isEmpty() ? QStringLiteral("The file is empty") : oracle.errorString();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir(QString::fromUtf8(c.name));
        writeBytes(path, c.bytes);
        QImageReader oracle(path);
        oracle.setDecideFormatFromContent(true);
        // The same steps a reader takes: a file of unknown format fails at canRead, but one cut
        // short may pass that and fail only when its pixels are read. Both are needed to obtain
        // the reason for every row.
        if (oracle.canRead())
            oracle.read();
        host.messages.clear();
        docs.Open_Picture(path, false);
        ASSERT_EQ(host.messages.size(), 1);
        EXPECT_EQ(host.messages.first().message, Language::Message(51));
        EXPECT_EQ(host.messages.first().explanation, QStringLiteral("\"") + QDir::toNativeSeparators(path) +
                                                         QStringLiteral("\": ") + reasonFor(c.bytes, oracle));
        // Guards the oracle itself. An empty expected reason would let a message without any
        // reason pass the comparison.
        EXPECT_FALSE(oracle.errorString().isEmpty());
        EXPECT_EQ(doc.PicturePath, good);
    }
}

// Opens a skin with a picture, then a document for which none is found, and checks that canvas,
// picture path and picture date are all cleared. A leftover path would tie the new document to the
// previous one's picture.
TEST_F(DocumentFilesTest, AnOpenThatFindsNoPictureLeavesNoneOfThePreviousOne)
{
    const QString mySkin =
        TestFolders::writeFile(dir(QStringLiteral("MySkin.xml")), QStringLiteral("<skin>\n</skin>"));
    writePicture(dir(QStringLiteral("MySkin.png")), 60, 40);
    const QString noPic =
        TestFolders::writeFile(dir(QStringLiteral("NoPic.xml")), QStringLiteral("<skin>\n</skin>"));
    // The text breaks off inside a tag. It must open all the same, under its own name.
    const QString damaged = TestFolders::writeFile(
        dir(QStringLiteral("Bad.xml")), QStringLiteral("<skin name=\"Rock && Roll\">\n<button x=\"1\" &\n"));
    const QString project = TestFolders::writeFile(
        dir(QStringLiteral("Gone.vxproj")),
        QStringLiteral("<vxproj version=\"1.1\">\n<picture>\n  <RelativePath>Gone.png</RelativePath>\n"
                       "  <FullPath>/nowhere/Gone.png</FullPath>\n</picture>\n<skin>\n</skin>\n"
                       "</vxproj>\n"));
    const struct
    {
        const char* name;
        QString path;
        QString skinName;
        // The answer to "the project's picture is missing, pick another?" (none: not asked).
        std::optional<MessageAnswer> pickAnother;
    } cases[] = {
        {"skin without a picture", noPic, QStringLiteral("NoPic"), std::nullopt},
        {"damaged skin", damaged, QStringLiteral("Bad"), std::nullopt},
        {"project whose picture was deleted, No", project, QStringLiteral("Gone"), MessageAnswer::Cancel},
        {"project whose picture was deleted, Yes then Cancel", project, QStringLiteral("Gone"),
         MessageAnswer::Action},
    };
    for (const auto& c : cases) {
        // Each row starts again from the skin with a picture, because the row before has just
        // cleared it. The assertions make sure that there is something to clear.
        docs.OpenFile(mySkin, true, false);
        ASSERT_EQ(doc.PicturePath, dir(QStringLiteral("MySkin.png"))) << c.name;
        ASSERT_FALSE(window.canvas.isNull()) << c.name;
        // Which question comes depends on the document. A project asks about its own lost picture,
        // and accepting that needs an answer for the dialog too. A plain skin asks because
        // MySkin.png lies in the same folder under another name.
        if (c.pickAnother) {
            host.queueMessage(*c.pickAnother);
            if (*c.pickAnother == MessageAnswer::Action)
                host.queueFile(QString()); // the picture dialog cancelled
        } else {
            // "No picture of the same name, pick one?": declined.
            host.queueMessage(MessageAnswer::Cancel);
        }
        docs.OpenFile(c.path, true, false);
        EXPECT_EQ(doc.Document, c.path) << c.name;
        EXPECT_EQ(doc.SkinName, c.skinName) << c.name;
        EXPECT_TRUE(window.canvas.isNull()) << c.name;
        EXPECT_TRUE(doc.PicturePath.isEmpty()) << c.name;
        EXPECT_FALSE(doc.SkinPictureDate.isValid()) << c.name;
    }

    // A text opened for a picture just loaded keeps that picture.
    docs.Open_Picture(dir(QStringLiteral("MySkin.png")), true);
    EXPECT_EQ(doc.Document, mySkin);
    EXPECT_EQ(doc.PicturePath, dir(QStringLiteral("MySkin.png")));
    EXPECT_EQ(window.canvas.width(), 60);
}

// Checks that a picture over the limit gets its own message and that an unreadable one opened next
// still gets the general one.
TEST_F(DocumentFilesTest, APictureOverTheSizeLimitIsReportedAsTooLarge)
{
    host.setDefaultMessageAnswer(MessageAnswer::Action);
    const QString good = writePicture(dir(QStringLiteral("good.png")), 40, 30);
    docs.Open_Picture(good, false);
    // One pixel over the side limit of 20000 but only 200,010 pixels in all, far below 100
    // megapixels. The refusal can therefore come only from the limit on a side.
    const QString wide = writePicture(dir(QStringLiteral("wide.png")), 20001, 10);
    docs.Open_Picture(wide, false);
    const QString fake =
        TestFolders::writeFile(dir(QStringLiteral("fake.png")), QStringLiteral("no picture"));
    docs.Open_Picture(fake, false);
    ASSERT_EQ(host.messages.size(), 2);
    EXPECT_EQ(host.messages.at(0).message, Language::Lng(QStringLiteral("PictureTooLarge")));
    EXPECT_EQ(
        host.messages.at(0).message,
        QStringLiteral("The picture is too large to open (at most 20000 pixels a side and 100 megapixels)."));
    EXPECT_EQ(host.messages.at(1).message, Language::Message(51));
    // Neither failure touches the picture already open.
    EXPECT_EQ(doc.PicturePath, good);
    EXPECT_EQ(window.canvas.width(), 40);
    EXPECT_FALSE(window.progressVisible);
}

// The skin text is found through the picture's base name, here with an upper-case JPEG extension.
// The recent list receives the text and not the picture.
TEST_F(DocumentFilesTest, PictureOpensTheSkinTextBesideIt)
{
    const QString picture = writePicture(dir(QStringLiteral("SKIN.JPEG")), 50, 50);
    const QString xml =
        TestFolders::writeFile(dir(QStringLiteral("SKIN.xml")), QStringLiteral("<skin>\n</skin>"));
    docs.Open_Picture(picture, true);
    EXPECT_EQ(doc.Document, xml);
    EXPECT_EQ(window.text, QStringLiteral("<skin>\n</skin>"));
    EXPECT_EQ(doc.SkinName, QStringLiteral("SKIN"));
    EXPECT_EQ(window.recent, QStringList{xml});
}

// Files are chosen by name alone, as none of these holds a real picture. For a.xml the name must
// be a followed by a dot and end in a picture extension: a.old.bmp qualifies, ab.bmp and a.txt do
// not. Once A.JPEG exists it is preferred, so letter case does not matter.
TEST_F(DocumentFilesTest, FindPictureFile)
{
    for (const char* name : {"a.xml", "ab.bmp", "a.old.bmp", "a.txt"})
        TestFolders::writeFile(dir(QString::fromUtf8(name)), QStringLiteral("x"));
    EXPECT_EQ(DocumentFiles::FindPictureFile(dir(QStringLiteral("a.xml"))), dir(QStringLiteral("a.old.bmp")));
    TestFolders::writeFile(dir(QStringLiteral("A.JPEG")), QStringLiteral("x"));
    EXPECT_EQ(DocumentFiles::FindPictureFile(dir(QStringLiteral("a.xml"))), dir(QStringLiteral("A.JPEG")));
    EXPECT_TRUE(DocumentFiles::FindPictureFile(dir(QStringLiteral("b.xml"))).isEmpty());
}

// Reads the proposals from the recorded requests. An ordinary xml or jpeg name loses its extension
// while a vxproj name keeps it. The kind asked for decides which types are offered, and with no
// kind projects come first for a document that is not recovered.
TEST_F(DocumentFilesTest, ProposedNamesAndTypesOfTheSaveDialog)
{
    window.text = QStringLiteral("<skin/>");
    const QString target = dir(QStringLiteral("t.xml"));
    const struct
    {
        const char* path;
        const char* kind;
        bool recovered;
        const char* proposed;
        const char* firstType;
    } cases[] = {
        {"Untitled", "", false, "Untitled", "Project Files, XML Files"},
        {"/x/skin.xml", "XML", false, "/x/skin", "XML Files"},
        {"/x/skin.jpeg", "Project", false, "/x/skin", "Project Files"},
        {"/x/skin.vxproj", "", false, "/x/skin.vxproj", "Project Files, XML Files"},
        // A recovered document proposes its own name (its folder is the dialog's), and a skin
        // text without a file of its own is saved as one. The kind asked for (Save As > XML
        // File) is the kind saved, its name proposed with that kind's extension.
        {"/x/skin.xml", "", true, "skin.xml", "XML Files"},
        {"/x/skin.vxproj", "", true, "skin.vxproj", "Project Files"},
        {"/x/skin.xml", "Project", true, "skin.vxproj", "Project Files"},
        {"/x/skin.vxproj", "XML", true, "skin.xml", "XML Files"},
        {"", "XML", true, "", "XML Files"},
    };
    for (const auto& c : cases) {
        // Has to be set in each round, because a successful save clears the mark.
        doc.Recovered = c.recovered;
        // Every row answers with t.xml, and the typed extension decides what is written. So even
        // the rows asking for a project save a plain skin text and need no picture.
        host.queueFile(target);
        ASSERT_TRUE(docs.SaveFile(QString::fromUtf8(c.path), true, QString::fromUtf8(c.kind))) << c.path;
        EXPECT_EQ(host.saves.last().fileName, QString::fromUtf8(c.proposed)) << c.path;
        EXPECT_TRUE(host.saves.last().filter.startsWith(QString::fromUtf8(c.firstType))) << c.path;
    }
}

// Writes the same text in six forms, opens and saves each, and decodes the result. Encoding and
// byte-order mark must both survive, so a save never turns a file into UTF-8 unasked.
TEST_F(DocumentFilesTest, FilesKeepTheirEncodingThroughAnOpenAndASave)
{
    // All of these characters exist in Windows-1252, so no row has to ask about a conversion.
    // There they are the bytes E9 E9 80, which are not valid UTF-8, so that file cannot be
    // mistaken for it and brings the note.
    const QString text = QStringLiteral("<skin name=\"\u00E9\u00E9\u20AC\">\n  <a/>\n</skin>");
    const struct
    {
        const char* name;
        TextFile::Encoding encoding;
        bool mark;
        bool noted;
    } cases[] = {
        {"Windows-1252", TextFile::Encoding::Windows1252, false, true},
        {"UTF-16LE", TextFile::Encoding::Utf16LE, true, false},
        {"UTF-16BE", TextFile::Encoding::Utf16BE, true, false},
        {"UTF-32LE", TextFile::Encoding::Utf32LE, true, false},
        {"UTF-8 with a mark", TextFile::Encoding::Utf8, true, false},
        {"UTF-8", TextFile::Encoding::Utf8, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir(QStringLiteral("encoded.xml"));
        writeBytes(path, *TextFile::Encode(text, c.encoding, c.mark));
        host.messages.clear();
        if (c.noted)
            host.queueMessage(MessageAnswer::Action);
        docs.OpenFile(path, false, false);
        EXPECT_EQ(window.text, text);
        ASSERT_EQ(host.messages.size(), c.noted ? 1 : 0);
        if (c.noted) {
            EXPECT_EQ(host.messages.first().message,
                      QStringLiteral("This file is not UTF-8: it was read as Windows-1252."));
        }

        ASSERT_TRUE(docs.SaveFile(path, false, QString()));
        // Decodes the saved bytes from scratch instead of trusting the document's own field, so
        // encoding and mark are checked as the next open would find them.
        const TextFile::Decoded saved = TextFile::DecodeDocument(TestFolders::readBytes(path));
        EXPECT_EQ(saved.encoding, c.encoding);
        EXPECT_EQ(saved.byteOrderMark, c.mark);
        EXPECT_FALSE(saved.lossy);
        EXPECT_TRUE(saved.text.contains(QStringLiteral("\u00E9\u00E9\u20AC")));
        EXPECT_FALSE(saved.text.contains(QChar::ReplacementCharacter));
        EXPECT_EQ(host.messages.size(), c.noted ? 1 : 0); // saving says nothing
    }
}

// The single byte E9 makes the file Windows-1252. The text then gains U+4E2D, which that encoding
// cannot hold. Refusing must leave the file's bytes and the changed flag alone, and accepting
// moves the document to UTF-8.
TEST_F(DocumentFilesTest, ACharacterTheFilesEncodingCannotHoldAsksBeforeConverting)
{
    const QString path = dir(QStringLiteral("latin.xml"));
    const QByteArray old("<skin name=\"\xE9\">\n</skin>\n");
    writeBytes(path, old);
    host.queueMessage(MessageAnswer::Action); // the note
    docs.OpenFile(path, false, false);
    window.text = QStringLiteral("<skin name=\"\u00E9\u4E2D\">\n</skin>");

    host.queueMessage(MessageAnswer::Cancel); // No: keep the file as it is
    EXPECT_FALSE(docs.SaveFile(path, false, QString()));
    EXPECT_EQ(host.messages.last().message,
              QStringLiteral("The text holds characters that Windows-1252 cannot hold."));
    // The two messages are the note on opening and this question.
    EXPECT_EQ(host.messages.size(), 2); // no failure message after a refusal
    EXPECT_EQ(TestFolders::readBytes(path), old);
    EXPECT_TRUE(docs.TextHasChanged());

    host.queueMessage(MessageAnswer::Action); // Yes: UTF-8 from now on
    ASSERT_TRUE(docs.SaveFile(path, false, QString()));
    EXPECT_EQ(doc.FileEncoding, TextFile::Encoding::Utf8);
    EXPECT_TRUE(QString::fromUtf8(TestFolders::readBytes(path)).contains(QStringLiteral("\u00E9\u4E2D")));
}

// A character beyond the Basic Multilingual Plane is saved as itself; half of one cannot be
// saved at all, and the user hears of it before it becomes a "?".
TEST_F(DocumentFilesTest, SurrogatePairsAreSavedWholeAndALoneHalfIsToldOfFirst)
{
    // One character outside the Basic Multilingual Plane: two units in a QString and four bytes in
    // UTF-8.
    const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString path = dir(QStringLiteral("pairs.xml"));
    writeBytes(path, QByteArray("<skin>\n</skin>\n"));
    docs.OpenFile(path, false, false);
    // The X directly after the pair shows whether a conversion takes too many or too few units: it
    // must still follow the four bytes in the saved file.
    window.text = QStringLiteral("<skin name=\"") + grin + QStringLiteral("X\">\n</skin>");
    ASSERT_TRUE(docs.SaveFile(path, false, QString()));
    EXPECT_TRUE(host.messages.isEmpty());
    const QByteArray saved = TestFolders::readBytes(path);
    EXPECT_TRUE(saved.contains("\xF0\x9F\x98\x80X")) << saved.toStdString();
    EXPECT_FALSE(saved.contains('?'));
    EXPECT_TRUE(TextFile::DecodeDocument(saved).text.contains(QStringLiteral("<skin name=\"") + grin +
                                                              QStringLiteral("X\">")));

    // A lone half: No keeps the file as it was.
    window.text = QStringLiteral("<skin>\n<a name=\"") + grin.left(1) + QStringLiteral("\"/>\n</skin>");
    host.queueMessage(MessageAnswer::Cancel);
    EXPECT_FALSE(docs.SaveFile(path, false, QString()));
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.first().message,
              QStringLiteral("Line 2 holds half of a character, which cannot be saved."));
    EXPECT_EQ(TestFolders::readBytes(path), saved);
    // Yes saves, with the "?" the user was told of.
    host.queueMessage(MessageAnswer::Action);
    ASSERT_TRUE(docs.SaveFile(path, false, QString()));
    EXPECT_EQ(host.messages.size(), 2);
    EXPECT_NE(TestFolders::readBytes(path), saved);
}

// The question names the line as the editor numbers it: the signature line the save puts near
// the top of the file is not counted.
TEST_F(DocumentFilesTest, TheLineHoldingHalfOfACharacterIsTheEditorsLine)
{
    const QString grin = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString path = dir(QStringLiteral("half.xml"));
    writeBytes(path, QByteArray("<skin>\n</skin>\n"));
    docs.OpenFile(path, false, false);
    // The second half of the pair this time, on the sixth line, with carriage return and line feed
    // as line ends. Counting the inserted signature line would give 7, and counting both
    // characters of each line end would give 11.
    window.text = QStringLiteral("<skin>\r\n<a/>\r\n<b/>\r\n<c/>\r\n<d/>\r\n<e name=\"") + grin.right(1) +
                  QStringLiteral("\"/>\r\n</skin>");
    host.queueMessage(MessageAnswer::Cancel);
    EXPECT_FALSE(docs.SaveFile(path, false, QString()));
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.first().message,
              QStringLiteral("Line 6 holds half of a character, which cannot be saved."));
}

TEST_F(DocumentFilesTest, BytesThatCannotBeReadBackExactlyAreSaidOnOpening)
{
    const QString path = dir(QStringLiteral("cut.xml"));
    // Eleven bytes: two for the mark, eight for the four characters and one left over. The length
    // is passed explicitly because the text contains NUL bytes, at which a plain C string would
    // end.
    writeBytes(path, QByteArray("\xFF\xFE<\0s\0/\0>\0x", 11)); // UTF-16 cut in its last character
    host.queueMessage(MessageAnswer::Action);
    docs.OpenFile(path, false, false);
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.first().message,
              QStringLiteral("The last bytes of this file do not make a whole UTF-16LE character."));
    // The leftover byte is not turned into a character, so the editor shows only the four whole
    // ones.
    EXPECT_EQ(window.text, QStringLiteral("<s/>"));
}

// A UTF-16 or UTF-32 file whose length leaves a cut last character, edited at its start and
// saved: the cut bytes come back after the text, and every byte the edit did not touch stays.
TEST_F(DocumentFilesTest, ACutLastCharacterIsWrittenBackAsItWas)
{
    // An odd number of bytes, as the 143.
    const QByteArray utf8 = QStringLiteral("<skin name=\"caf\u00E9s\">\n</skin>\n").toUtf8();
    // Both helpers include the byte-order mark, so a row only has to add the cut bytes at the end.
    const auto utf16 = [](QStringView text, bool big) {
        return *TextFile::Encode(text, big ? TextFile::Encoding::Utf16BE : TextFile::Encoding::Utf16LE, true);
    };
    const auto utf32 = [](QStringView text) {
        return *TextFile::Encode(text, TextFile::Encoding::Utf32LE, true);
    };
    // No skin element: the save writes the text alone, without the program's signature line.
    const QString skin = QStringLiteral("<s>\n</s>\n");
    // The expected bytes differ from the first ones by a single x after the mark, in the width and
    // byte order of that mark. The tail is one leftover byte for UTF-16 and three of four for
    // UTF-32.
    const struct
    {
        const char* name;
        QByteArray before;
        // The same file with an x typed at the start of its text.
        QByteArray after;
    } cases[] = {
        {"UTF-8 behind a UTF-16LE mark", "\xFF\xFE" + utf8, QByteArray("\xFF\xFEx\0", 4) + utf8},
        {"UTF-8 behind a UTF-16BE mark", "\xFE\xFF" + utf8, QByteArray("\xFE\xFF\0x", 4) + utf8},
        {"UTF-16LE cut", utf16(skin, false) + "\x41", utf16(QStringLiteral("x") + skin, false) + "\x41"},
        {"UTF-16BE cut", utf16(skin, true) + "\x41", utf16(QStringLiteral("x") + skin, true) + "\x41"},
        {"UTF-32LE cut", utf32(skin) + QByteArray("\x41\0\0", 3),
         utf32(QStringLiteral("x") + skin) + QByteArray("\x41\0\0", 3)},
    };
    int file = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir(QStringLiteral("cut%1.xml").arg(file++));
        writeBytes(path, c.before);
        host.messages.clear();
        host.setDefaultMessageAnswer(MessageAnswer::Action);
        docs.OpenFile(path, false, false);
        ASSERT_EQ(doc.Document, path);
        // Editing at the very start moves everything behind it. The leftover bytes must therefore
        // be kept as the end of the file and not by their position in it.
        window.text.prepend(QLatin1Char('x'));
        ASSERT_TRUE(docs.SaveFile(path, false, QString()));
        // Compared as spaced hex, so a failure shows which byte differs, including the NUL bytes
        // that would not show as text.
        EXPECT_EQ(QString::fromLatin1(TestFolders::readBytes(path).toHex(' ')),
                  QString::fromLatin1(c.after.toHex(' ')));
    }
}

// UTF-8 text behind a UTF-16 or UTF-32 mark is misread as a whole, not in some bytes: the note
// says that the mark and the content disagree, whether or not the length leaves a cut last
// character; the bytes stay as they were. Real UTF-16 cut short still hears of its bytes.
TEST_F(DocumentFilesTest, AByteOrderMarkBeforeUtf8TextIsSaidToDisagreeWithIt)
{
    const QByteArray utf8 = QStringLiteral("<skin name=\"caf\u00E9\">\n</skin>\n").toUtf8();
    // The first two rows differ by one trailing space, so one divides into whole two-byte units
    // and the other does not, yet both must give the same note. The UTF-32LE mark begins with the
    // two bytes of the UTF-16LE mark, so the longer one has to be recognised first. The last row
    // is real UTF-16 and keeps the other note.
    const struct
    {
        const char* name;
        QByteArray bytes;
        const char* said;
    } cases[] = {
        {"UTF-16LE mark, even length", "\xFF\xFE" + utf8 + " ",
         "This file begins with a UTF-16LE byte-order mark, but what follows it is UTF-8 text: the mark and "
         "the content disagree."},
        {"UTF-16LE mark, odd length", "\xFF\xFE" + utf8,
         "This file begins with a UTF-16LE byte-order mark, but what follows it is UTF-8 text: the mark and "
         "the content disagree."},
        {"UTF-16BE mark", "\xFE\xFF" + utf8,
         "This file begins with a UTF-16BE byte-order mark, but what follows it is UTF-8 text: the mark and "
         "the content disagree."},
        {"UTF-32LE mark", QByteArray("\xFF\xFE\0\0", 4) + utf8,
         "This file begins with a UTF-32LE byte-order mark, but what follows it is UTF-8 text: the mark and "
         "the content disagree."},
        {"UTF-16LE cut in its last character", QByteArray("\xFF\xFE<\0s\0/\0>\0x", 11),
         "The last bytes of this file do not make a whole UTF-16LE character."},
    };
    int file = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir(QStringLiteral("marked%1.xml").arg(file++));
        writeBytes(path, c.bytes);
        host.messages.clear();
        host.queueMessage(MessageAnswer::Action);
        docs.OpenFile(path, false, false);
        ASSERT_EQ(host.messages.size(), 1);
        EXPECT_EQ(host.messages.first().message, QString::fromUtf8(c.said));
        // Opening and noting must not write to the file.
        EXPECT_EQ(TestFolders::readBytes(path), c.bytes);
    }
}

// Bytes a converter reads whole but writes otherwise (ISO-2022-JP's shift back to ASCII at the
// very end, which Qt's converter leaves out) are no invalid bytes: the note says that a save
// changes their bytes, not that they show as U+FFFD.
TEST_F(DocumentFilesTest, BytesAConverterWritesOtherwiseAreSaidAsSuch)
{
    const QString path = dir(QStringLiteral("shifted.xml"));
    // The encoding is taken from the XML declaration. The first escape sequence switches to
    // two-byte characters, F| is then U+65E5, and the second switches back to ASCII with nothing
    // after it. That last sequence is what a rewrite would leave out.
    writeBytes(path, QByteArray("<?xml version=\"1.0\" encoding=\"ISO-2022-JP\"?>\n<s>\x1B$BF|\x1B(B"));
    host.queueMessage(MessageAnswer::Action);
    docs.OpenFile(path, false, false);
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(
        host.messages.first().message,
        QStringLiteral("Some characters of this file would be written back in other bytes of ISO-2022-JP."));
    EXPECT_TRUE(window.text.endsWith(QStringLiteral("<s>\u65E5")));
}

// All four names have an accepted extension, so the refusal has to come from what lies on disk.
// Each case gives the same message with its own reason, and nothing is loaded.
TEST_F(DocumentFilesTest, OpensThatCannotBeDoneSayWhy)
{
    host.setDefaultMessageAnswer(MessageAnswer::Action);
    ASSERT_TRUE(QDir().mkpath(dir(QStringLiteral("folder.xml"))));
    // Opening a pipe for reading blocks until someone writes to it. The kind of file has to be
    // checked before it is read, or this test would hang.
    ASSERT_EQ(mkfifo(dir(QStringLiteral("pipe.xml")).toLocal8Bit().constData(), 0600), 0);
    // Two links that point at each other, so following either never arrives at a file.
    ASSERT_TRUE(QFile::link(dir(QStringLiteral("b.vxproj")), dir(QStringLiteral("a.vxproj"))));
    ASSERT_TRUE(QFile::link(dir(QStringLiteral("a.vxproj")), dir(QStringLiteral("b.vxproj"))));
    // The explicit length keeps the NUL bytes in the array. They are what marks the file as binary
    // in spite of its name.
    writeBytes(dir(QStringLiteral("picture.xml")), QByteArray("BM6\0\0\0\0\0", 8));
    const struct
    {
        const char* file;
        const char* reason;
    } cases[] = {
        {"folder.xml", "Is a folder"},
        {"pipe.xml", "Not a regular file"},
        {"a.vxproj", "Too many levels of symbolic links"},
        {"picture.xml", "It is a binary file (it holds NUL bytes), not a text."},
    };
    for (const auto& c : cases) {
        host.messages.clear();
        docs.OpenFile(dir(QString::fromUtf8(c.file)), true, false);
        ASSERT_EQ(host.messages.size(), 1) << c.file;
        EXPECT_EQ(host.messages.first().message, kUnableToOpen) << c.file;
        EXPECT_EQ(host.messages.first().explanation, QString::fromUtf8(c.reason)) << c.file;
        EXPECT_EQ(window.loads, 0) << c.file;
    }
}

// Simulates a full disk through the writer's hook and tries a skin, a project and a recovery copy.
// Each must fail with the system's reason, keep the old bytes and leave the text marked as
// changed.
TEST_F(DocumentFilesTest, AFullDiskLeavesEveryFileWholeAndSaysWhy)
{
    const QString skin = dir(QStringLiteral("skin.xml"));
    const QString project = dir(QStringLiteral("skin.vxproj"));
    const QByteArray oldSkin("<skin>\n  <old/>\n</skin>\n");
    const QByteArray oldProject("<vxproj version=\"1.1\">\n</vxproj>\n");
    writeBytes(skin, oldSkin);
    writeBytes(project, oldProject);
    ASSERT_TRUE(RecoveryCopy::Write(skin, QStringLiteral("<skin>\n  <old/>\n</skin>")));
    const QByteArray oldCopy = TestFolders::readBytes(RecoveryCopy::Path(skin));
    // Set directly so that the project save passes the check for a picture and gets as far as
    // writing.
    doc.PicturePath = writePicture(dir(QStringLiteral("skin.png")), 8, 8);
    window.text = QStringLiteral("<skin>\n  <new/>\n</skin>");

    host.setDefaultMessageAnswer(MessageAnswer::Action);
    // Returns the error number that each write is to fail with. The hook is static, so it is
    // removed again after the last failing write, or tests that run later would fail to write too.
    FileWriter::FailWrite = [](const QString&) { return ENOSPC; };
    for (const QString& target : {skin, project}) {
        host.messages.clear();
        docs.setTextHasChanged(true);
        EXPECT_FALSE(docs.SaveFile(target, false, QString())) << target.toStdString();
        ASSERT_EQ(host.messages.size(), 1) << target.toStdString();
        EXPECT_EQ(host.messages.first().message, kSaveProblem);
        EXPECT_EQ(host.messages.first().explanation, QStringLiteral("No space left on device"));
        EXPECT_TRUE(docs.TextHasChanged());
    }
    EXPECT_FALSE(RecoveryCopy::Write(skin, window.text));
    FileWriter::FailWrite = nullptr;
    EXPECT_EQ(TestFolders::readBytes(skin), oldSkin);
    EXPECT_EQ(TestFolders::readBytes(project), oldProject);
    EXPECT_EQ(TestFolders::readBytes(RecoveryCopy::Path(skin)), oldCopy);
}

// The same promise without the hook: here the kernel reports the lack of space, perhaps only after
// part of the new content has been written.
TEST_F(DocumentFilesTest, ASaveOnARealFullFileSystemSaysWhy)
{
    SmallFileSystem disk(64);
    // Without a mounted file system there is nothing to fill, so the test is skipped with the
    // reason and does not count as a failure.
    if (!disk.mounted())
        GTEST_SKIP() << "no small file system to fill: " << disk.why().toStdString();
    const QString skin = disk.filePath(QStringLiteral("skin.xml"));
    const QByteArray old("<skin>\n  <old/>\n</skin>\n");
    writeBytes(skin, old);
    // Far more than the file system holds.
    QString text = QStringLiteral("<skin>\n");
    // Each line is 49 characters, so the text comes to about 147,000, and escaping the ampersand
    // adds four bytes to each line.
    for (int i = 0; i < 3000; ++i)
        text += QStringLiteral("  <button action=\"play\" tooltip=\"Play & pause\"/>\n");
    window.text = text + QStringLiteral("</skin>");
    docs.setTextHasChanged(true);
    host.setDefaultMessageAnswer(MessageAnswer::Action);
    EXPECT_FALSE(docs.SaveFile(skin, false, QString()));
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.first().message, kSaveProblem);
    EXPECT_EQ(host.messages.first().explanation, QStringLiteral("No space left on device"));
    EXPECT_TRUE(docs.TextHasChanged());
    EXPECT_EQ(TestFolders::readBytes(skin), old);
}

// A save into a place that takes no file names that place with the system's reason; the old file
// stays and the text stays unsaved.
TEST_F(DocumentFilesTest, ASaveIntoAReadOnlyFolderNamesTheFolder)
{
    SmallFileSystem disk(64);
    if (!disk.mounted())
        GTEST_SKIP() << "no file system to make read-only: " << disk.why().toStdString();
    const QString skin = disk.filePath(QStringLiteral("skin.xml"));
    const QByteArray old("<skin>\n  <old/>\n</skin>\n");
    // Has to be written before the next step makes the file system read-only.
    writeBytes(skin, old);
    ASSERT_TRUE(disk.makeReadOnly()) << disk.why().toStdString();
    window.text = QStringLiteral("<skin>\n  <new/>\n</skin>");
    host.setDefaultMessageAnswer(MessageAnswer::Action);
    // Once over an existing file and once for a new name. Both must name the file and, in quotes,
    // the folder that refuses it.
    for (const QString& target : {skin, disk.filePath(QStringLiteral("new.xml"))}) {
        SCOPED_TRACE(target.toStdString());
        host.messages.clear();
        docs.setTextHasChanged(true);
        EXPECT_FALSE(docs.SaveFile(target, false, QString()));
        ASSERT_EQ(host.messages.size(), 1);
        EXPECT_EQ(host.messages.first().message, kSaveProblem);
        const QString said = host.messages.first().explanation;
        EXPECT_TRUE(said.contains(QFileInfo(target).fileName())) << said.toStdString();
        EXPECT_TRUE(
            said.contains(QLatin1Char('"') + QDir::toNativeSeparators(disk.path()) + QLatin1Char('"')))
            << said.toStdString();
        EXPECT_TRUE(said.endsWith(QStringLiteral(": Read-only file system"))) << said.toStdString();
        EXPECT_TRUE(docs.TextHasChanged());
    }
    EXPECT_EQ(TestFolders::readBytes(skin), old);
    EXPECT_FALSE(QFileInfo::exists(disk.filePath(QStringLiteral("new.xml"))));
}

// Opening the skin makes its folder the remembered one, and then two levels of it are deleted.
// Save As has to climb past deeper and gone to Documents while still proposing the skin's own name
// without its extension.
TEST_F(DocumentFilesTest, SaveAsAfterTheFolderWasDeletedProposesTheDocumentInAnExistingFolder)
{
    const QString folder = dir(QStringLiteral("gone/deeper"));
    QDir().mkpath(folder);
    const QString path = folder + QStringLiteral("/My skin.xml");
    writeBytes(path, "<skin>\n</skin>\n");
    docs.OpenFile(path, false, false);
    ASSERT_EQ(INI_Read_Write::Open_directory, folder);
    ASSERT_TRUE(QDir(dir(QStringLiteral("gone"))).removeRecursively());

    host.queueFile(QString()); // cancelled
    EXPECT_FALSE(docs.SaveFile(QString(), true, QString()));
    ASSERT_EQ(host.saves.size(), 1);
    EXPECT_EQ(host.saves.last().fileName, QStringLiteral("My skin"));
    EXPECT_EQ(host.saves.last().folder, dir());
}

} // namespace

// Here the changes are made on the document and not through the file operations, to show that
// those listen to the document's signals. Assigning a field such as SkinName tells nobody, so the
// title follows only after notifyFileChanged.
TEST_F(DocumentFilesTest, ThePageSwitcherAndTitleFollowTheDocumentsSignals)
{
    doc.SkinName = QStringLiteral("demo");
    doc.setTextHasChanged(true);
    EXPECT_EQ(window.title, QStringLiteral("* demo - Vexlor Tool"));
    EXPECT_TRUE(window.saveEnabled);
    doc.SkinName = QStringLiteral("other");
    doc.notifyFileChanged();
    EXPECT_EQ(window.title, QStringLiteral("* other - Vexlor Tool"));

    doc.iRemote = true;
    doc.Pages = {std::make_shared<iRemotePage>(dir(QStringLiteral("a.xml")), 0, 0),
                 std::make_shared<iRemotePage>(dir(QStringLiteral("b.xml")), 1, 0)};
    doc.CurrentPage = 1;
    doc.notifyPagesChanged();
    EXPECT_EQ(window.pages, QStringList({"a.xml", "b.xml"}));
    EXPECT_EQ(window.checkedPage, 1);
    // Pages still holds its two entries. The switcher must empty because the document is no longer
    // a set, not because the list is empty.
    doc.iRemote = false;
    doc.notifyPagesChanged();
    EXPECT_TRUE(window.pages.isEmpty());
}

// Counts the signals, since views do their work on each one. An open announces the file and the
// scan once, and the save and the new document each add one file signal, for totals of 2 and 3.
TEST_F(DocumentFilesTest, AnOpenScansTheTextAndTellsTheViewsOnce)
{
    QSignalSpy file(&doc, &SkinDocument::fileChanged);
    QSignalSpy scanned(&doc, &SkinDocument::scanned);
    const QString skin = TestFolders::writeFile(
        dir(QStringLiteral("scan.xml")), QStringLiteral("<skin version=\"600\" nbdecks=\"3\">\n</skin>\n"));
    docs.OpenFile(skin, false, false);
    EXPECT_EQ(file.size(), 1);
    EXPECT_EQ(scanned.size(), 1);
    // Both values are read from the attributes of the skin tag, so the scan has finished by the
    // time OpenFile returns.
    EXPECT_EQ(doc.SkinVersion, QStringLiteral("600"));
    EXPECT_EQ(doc.nbdecks, 3);

    ASSERT_TRUE(docs.SaveFile(skin, false, QString()));
    EXPECT_EQ(file.size(), 2);
    docs.NewDocument();
    EXPECT_EQ(file.size(), 3);
    EXPECT_TRUE(doc.Document.isEmpty());
}

namespace {

// A page the index lists but whose file is gone: which file and why, and the switcher goes
// back to the page still open.
TEST_F(RemoteSetTest, AMissingPageIsSaidAndTheOpenPageStaysChecked)
{
    // Also answers the caution about the two unusable entries, which is cleared below so that only
    // the message from the switch is counted.
    host.setDefaultMessageAnswer(MessageAnswer::Action);
    docs.OpenFile(index, true, false);
    ASSERT_TRUE(doc.iRemote);
    host.messages.clear();
    ASSERT_TRUE(QFile::remove(dir(QStringLiteral("remote/two.xml"))));
    // The view moves its own check mark before the switch is tried. When the switch fails, the
    // mark has to be set back to page 0 explicitly.
    window.checkedPage = 1; // the user picked it in the switcher
    docs.SwitchPage(1);
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(host.messages.first().message.contains(QLatin1String("two.xml")))
        << host.messages.first().message.toStdString();
    EXPECT_TRUE(host.messages.first().message.contains(QLatin1String("No such file")));
    EXPECT_EQ(host.messages.first().explanation, dir(QStringLiteral("remote/two.xml")));
    EXPECT_EQ(doc.CurrentPage, 0);
    EXPECT_EQ(window.checkedPage, 0);
    EXPECT_EQ(doc.Document, dir(QStringLiteral("remote/one.xml")));
}

// After the picture-not-found question a new picture was chosen: the project now differs from
// its file, so the next save writes it and the question does not come back.
TEST_F(DocumentFilesTest, AProjectGivenANewPictureIsChanged)
{
    const QString project = dir(QStringLiteral("deck.vxproj"));
    // The project is produced by the program's own writer, so the test does not depend on how the
    // format is spelled out. Its picture path leads into a folder that does not exist.
    ProjectFileFormat::Content content;
    content.picturePath = dir(QStringLiteral("gone/deck.png"));
    content.skinText = QStringLiteral("<skin name=\"deck\">\n</skin>");
    content.relativePositions = SkinDocument::StartRelativePositions();
    TestFolders::writeFile(project,
                           SkinTextFile::FileText(ProjectFileFormat::Write(content, project, false)));
    const QString picture = writePicture(dir(QStringLiteral("new/deck.png")), 40, 30);
    host.queueMessage(MessageAnswer::Action); // look for the picture
    host.queueFile(picture);
    docs.OpenFile(project, true, false);
    ASSERT_EQ(doc.PicturePath, picture);
    // The skin text itself is unedited. The changed flag comes from the picture alone, so
    // comparing text digests would not be enough here.
    EXPECT_TRUE(docs.TextHasChanged());
    EXPECT_TRUE(window.title.startsWith(QLatin1String("* "))) << window.title.toStdString();

    ASSERT_TRUE(docs.SaveFile(project, false, QString()));
    EXPECT_FALSE(docs.TextHasChanged());
    host.messages.clear();
    // Opened again without any answer queued: the saved project must now name the new picture, or
    // the question would return as an unexpected one.
    docs.OpenFile(project, true, false);
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_EQ(doc.PicturePath, picture);
}

// A project cut short: inside its picture block it cannot be opened and the reader's reason
// is given; inside its skin text it opens with what it holds, and the user hears it.
TEST_F(DocumentFilesTest, ACutProjectSaysWhy)
{
    const QString project = dir(QStringLiteral("cut.vxproj"));
    TestFolders::writeFile(
        project, QStringLiteral("<vxproj version=\"1.1\">\n<picture>\n<FullPath>/a.bmp</FullPath>\n"));
    host.queueMessage(MessageAnswer::Action);
    docs.OpenFile(project, true, false);
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.first().message, kUnableToOpen);
    EXPECT_EQ(host.messages.first().explanation, QStringLiteral("The picture block does not close."));

    const QString picture = writePicture(dir(QStringLiteral("cut.png")), 40, 30);
    // Here the picture block is whole and its picture exists, so the only thing left to report is
    // that the skin text does not close. That is a caution and not a stop, and the document is
    // opened.
    TestFolders::writeFile(project,
                           QStringLiteral("<vxproj version=\"1.1\">\n<picture>\n<FullPath>") + picture +
                               QStringLiteral("</FullPath>\n</picture>\n<skin name=\"cut\">\n<a/>\n"));
    host.messages.clear();
    host.queueMessage(MessageAnswer::Action);
    docs.OpenFile(project, true, false);
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.first().icon, MessageRequest::Icon::Caution);
    EXPECT_TRUE(host.messages.first().explanation.contains(QLatin1String("skin text")));
    EXPECT_EQ(doc.Document, project);
    EXPECT_EQ(window.text, QStringLiteral("<skin name=\"cut\">\n<a/>\n"));
}

} // namespace

// The folder holds one picture under another name, so the skin is opened and the user is asked
// whether to pick one. Accepting opens a dialog in the skin's folder, and declining opens none and
// leaves the canvas empty.
TEST_F(DocumentFilesTest, ASkinWhosePictureHasAnotherNameOffersToPickOne)
{
    const QString skin = dir(QStringLiteral("kit/MySkin.xml"));
    TestFolders::writeFile(skin, QStringLiteral("<skin width=\"40\" height=\"30\">\n</skin>\n"));
    const QString picture = writePicture(dir(QStringLiteral("kit/artwork.png")), 40, 30);
    struct Case
    {
        const char* what;
        MessageAnswer answer;
        bool shown;
    };
    const Case cases[] = {{"picked", MessageAnswer::Action, true},
                          {"declined", MessageAnswer::Cancel, false}};
    for (const Case& c : cases) {
        host.messages.clear();
        host.opens.clear();
        // The window still shows the picture of the row before, so it is emptied to let the row
        // prove what it shows itself.
        window.canvas = Picture();
        host.queueMessage(c.answer);
        if (c.shown)
            host.queueFile(picture);
        docs.OpenFile(skin, true, false);
        ASSERT_EQ(host.messages.size(), 1) << c.what;
        EXPECT_EQ(host.messages.first().message,
                  QStringLiteral(
                      "No picture of the same name was found beside this skin, do you want to pick one?"))
            << c.what;
        EXPECT_EQ(host.opens.size(), c.shown ? 1 : 0) << c.what;
        if (c.shown) {
            EXPECT_EQ(host.opens.first().folder, dir(QStringLiteral("kit"))) << c.what;
        }
        EXPECT_EQ(window.canvas.isNull(), !c.shown) << c.what;
        EXPECT_EQ(doc.PicturePath, c.shown ? picture : QString()) << c.what;
        // The skin keeps its own name, whatever its picture is called.
        EXPECT_EQ(doc.SkinName, QStringLiteral("MySkin")) << c.what;
        EXPECT_EQ(window.text, QStringLiteral("<skin width=\"40\" height=\"30\">\n</skin>\n")) << c.what;
    }

    // A picture of the skin's own name is opened without a question, and a folder without any
    // picture asks nothing.
    const QString own = writePicture(dir(QStringLiteral("kit/MySkin.png")), 40, 30);
    docs.OpenFile(skin, true, false);
    EXPECT_EQ(doc.PicturePath, own);
    const QString bare = dir(QStringLiteral("bare/Other.xml"));
    TestFolders::writeFile(bare, QStringLiteral("<skin>\n</skin>\n"));
    host.messages.clear();
    docs.OpenFile(bare, true, false);
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_TRUE(window.canvas.isNull());
}
