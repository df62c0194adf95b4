/*
 * Drives the settings writer through real files in a test folder and compares the text it leaves
 * there, or the text it builds. Most tests put values into the shared settings globals or seed an
 * old file, call WriteConfig, then look for whole "key=value" lines in the result. The reader
 * joins in where a value must survive the round trip or where no file exists yet. Failures are
 * provoked through static hooks, an impossible folder and a killed child process, and the old file
 * must outlive them. Settings and hooks are process-wide, so a test that installs a hook capturing
 * its own locals has to remove it again.
 */
#include "SettingsFixture.h"
#include "document/SkinDocument.h"

#include "platform/FileWriter.h"
#include "settings/SettingsReader.h"
#include "skin/SkinModule.h"
#include "skin/SkinServices.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <cerrno>
#include <cstdio>

// ReadConfig must succeed with no file present and leave the defaults in place; WriteConfig then
// makes the folder and the file. The result is compared as a whole with first-run.ini, so a new
// key, another default or a changed order needs the same change in that data file.
TEST_F(SettingsFixture, FirstRunWritesTheFullDefaultFile)
{
    ASSERT_FALSE(QFile::exists(configPath()));
    // The folder "Vexlor Tool" does not exist yet either.
    ASSERT_FALSE(QDir(Folders::settingsFolder()).exists());
    ASSERT_TRUE(INI_Read_Write::ReadConfig());
    ASSERT_TRUE(INI_Read_Write::WriteConfig());
    EXPECT_EQ(written(), TestFolders::readFile(TestFolders::dataFile("settings/first-run.ini")));
    // Lines are joined by line breaks, not ended by them, so the last value has none after it.
    EXPECT_FALSE(written().endsWith(QLatin1Char('\n')));
}

TEST_F(SettingsFixture, WriterGivesEveryValueItsForm)
{
    using namespace INI_Read_Write;
    // A star follows each number, the last one included: {1, 3} becomes "1*3*".
    RunOnce = {1, 3};
    Module1::SelectionColor1 = QColor(255, 0, 0);
    // The channel values 0x0a and 0x01 check that each keeps its leading zero and that letters
    // come out in upper case.
    Module1::SelectionColor2 = QColor(0x0a, 0xbc, 0x01);
    // A rectangle drawn leftwards: its width counts both corners and is negative.
    Module1::ManualSelection->X1 = 30;
    // Going left, the width is 19 - 30 - 1 = -12: the distance is -11, and counting both corners
    // takes it one further from zero.
    Module1::ManualSelection->X2 = 19;
    Module1::ManualSelection->Y1 = 40;
    Module1::ManualSelection->setHeight(7);
    // The left edge may be negative, and the sign must be kept. The line is "X=-8", the same key
    // the manual selection uses for its own left edge, here "X=30".
    Controls.Window.Left = -8;
    // The path holds an equals sign and a semicolon. Neither is escaped when written, so the
    // reader must split only at the first equals sign and must not take the semicolon as the start
    // of a comment.
    Controls.Document = QStringLiteral("/skins/a=b;c.xml");
    ASSERT_TRUE(WriteConfig());
    const QStringList lines = writtenLines();
    EXPECT_TRUE(lines.contains("RunOnce=1*3*"));
    EXPECT_TRUE(lines.contains("SelectionColor1=#FF0000"));
    EXPECT_TRUE(lines.contains("SelectionColor2=#0ABC01"));
    EXPECT_TRUE(lines.contains("Width=-12"));
    EXPECT_TRUE(lines.contains("Height=7"));
    EXPECT_TRUE(lines.contains("X=-8"));
    EXPECT_TRUE(lines.contains("AutoOpenSkinPath=/skins/a=b;c.xml"));
    // The path reads back whole.
    EXPECT_EQ(GetConfigEntry(written(), QStringLiteral("AutoOpenSkinPath"), QStringLiteral("Params")),
              "/skins/a=b;c.xml");
}

// A missing selection or document means missing keys, not empty or zero ones.
TEST_F(SettingsFixture, NoManualSelectionAndNoDocumentLeaveTheirLinesOut)
{
    using namespace INI_Read_Write;
    Module1::ManualSelection.reset();
    ASSERT_TRUE(WriteConfig());
    const QString text = written();
    const qsizetype picture = text.indexOf("[Picture]");
    const qsizetype recent = text.indexOf("[RecentFiles]");
    // The search is limited to the text from [Picture] up to [RecentFiles], because the window
    // position also writes an "X=" line, which would make a search of the whole file fail.
    const QString section = text.mid(picture, recent - picture);
    EXPECT_FALSE(section.contains("\nX=")) << section.toStdString();
    EXPECT_FALSE(section.contains("\nWidth="));
    EXPECT_FALSE(text.contains("AutoOpenSkinPath"));
    // With no recent files the section heading is still written, directly followed by the next
    // one.
    EXPECT_TRUE(text.contains("[RecentFiles]\n[Browser]"));
}

TEST_F(SettingsFixture, OnlyTheFirstTenRecentFilesAreWritten)
{
    // Twelve paths, s0 to s11, go in. Keys 0 to 9 take the first ten in list order; s10 and s11
    // are dropped.
    for (int i = 0; i < 12; ++i)
        INI_Read_Write::Controls.RecentFiles.append(QStringLiteral("/skins/s%1.xml").arg(i));
    ASSERT_TRUE(INI_Read_Write::WriteConfig());
    const QStringList lines = writtenLines();
    EXPECT_TRUE(lines.contains("0=/skins/s0.xml"));
    EXPECT_TRUE(lines.contains("9=/skins/s9.xml"));
    EXPECT_FALSE(written().contains("s10.xml"));
    EXPECT_FALSE(written().contains("\n10="));
}

// A value containing a line break would spill into lines of its own and could pass for another
// section or key. The writer therefore drops such a value together with its key, and a lone
// carriage return counts as a line break too.
TEST_F(SettingsFixture, ValuesWithLineEndsAreLeftOut)
{
    using namespace INI_Read_Write;
    Open_directory = QStringLiteral("/tmp/evil\n[Version]\nLang=Klingon");
    Controls.RecentFiles = {QStringLiteral("/a/one.xml"), QStringLiteral("/a/two\r.xml"),
                            QStringLiteral("/a/three.xml")};
    ASSERT_TRUE(WriteConfig());
    const QString text = written();
    EXPECT_FALSE(text.contains("Klingon"));
    EXPECT_FALSE(text.contains("\nOpen="));
    EXPECT_EQ(GetConfigEntry(text, QStringLiteral("Lang"), QStringLiteral("Version")), "English");
    // Numbering runs over the entries that are written, not over the list: three.xml is third in
    // the list but gets key 1, so no gap is left after the dropped path.
    EXPECT_TRUE(text.contains("[RecentFiles]\n0=/a/one.xml\n1=/a/three.xml\n[Browser]"));
}

// Despite its name, No_Write_Config does not stop the write. WriteConfig still replaces the file
// and returns true, but the text shrinks to the [Version] section with the language, so the other
// settings fall back to their defaults at the next read.
TEST_F(SettingsFixture, RestoreDefaultsWritesOnlyTheLanguage)
{
    INI_Read_Write::Lang = QStringLiteral("Deutsch");
    INI_Read_Write::No_Write_Config = true;
    ASSERT_TRUE(INI_Read_Write::WriteConfig());
    EXPECT_EQ(written(), "[Version]\nLang=Deutsch");
}

// When a target is set, WriteConfig asks it once to fill in the control settings before the text
// is built, so what the target supplies is what ends up in the file.
TEST_F(SettingsFixture, TargetSuppliesTheLiveControls)
{
    FakeTarget target;
    target.onCollect = [](ControlSettings& c) {
        c.Window = {false, 10, 20, 300, 200};
        c.Editor.TextFont = QStringLiteral("Menlo");
        c.TextHasChanged = true;
        c.Element = QStringLiteral("button");
    };
    INI_Read_Write::SetTarget(&target);
    ASSERT_TRUE(INI_Read_Write::WriteConfig());
    EXPECT_EQ(target.collects, 1);
    const QStringList lines = writtenLines();
    EXPECT_TRUE(lines.contains("TextFont=Menlo"));
    EXPECT_TRUE(lines.contains("TextHasChanged=1"));
    EXPECT_TRUE(lines.contains("Element=button"));
    EXPECT_TRUE(lines.contains("W=300"));
}

// Both sides must be strictly above 90 percent. On 1000 x 800 the limits are 900 and 720, so 900
// wide or 720 high is not enough, while 901 x 721 is.
TEST_F(SettingsFixture, MaximizeNeedsBothSidesAboveNinetyPercent)
{
    const QSize screen(1000, 800);
    const struct
    {
        int w, h;
        bool fills;
    } cases[] = {
        {900, 800, false}, {901, 721, true}, {1000, 720, false}, {901, 800, true}, {500, 800, false}};
    for (const auto& c : cases)
        EXPECT_EQ(SettingsWriter::FillsScreen(c.w, c.h, screen), c.fills) << c.w << "x" << c.h;
}

// An exception from the target must not escape WriteConfig or cut the file short. The write goes
// on with the settings already held, which the first section, the last key and the changed
// language show.
TEST_F(SettingsFixture, CollectFailureStillWritesACompleteFile)
{
    FakeTarget target;
    target.onCollect = [](ControlSettings&) { throw std::runtime_error("window gone"); };
    INI_Read_Write::SetTarget(&target);
    INI_Read_Write::Lang = QStringLiteral("Deutsch");
    ASSERT_TRUE(INI_Read_Write::WriteConfig());
    const QString text = written();
    EXPECT_TRUE(text.startsWith("[Position]"));
    EXPECT_TRUE(text.endsWith("AutoUpdate=1"));
    EXPECT_TRUE(text.contains("\nLang=Deutsch\n"));
}

// Run only as the child of KilledWriteLeavesTheOldFileIntact: writes a new settings file and
// stops for good between writing and committing, where the parent kills it.
TEST_F(SettingsFixture, DISABLED_KilledWriteChild)
{
    // The parent passes its folder in a variable of its own, and the child then points
    // VEXLOR_CONFIG_DIR at it, so both processes work on the same settings file. Without that
    // variable the test fails at once, which is why it is disabled in ordinary runs.
    const QString folder = qEnvironmentVariable("VEXLOR_KILL_TEST_CONFIG");
    ASSERT_FALSE(folder.isEmpty());
    qputenv("VEXLOR_CONFIG_DIR", folder.toUtf8());
    INI_Read_Write::Lang = QStringLiteral("Changed");
    SettingsWriter::BeforeCommit = [] {
        std::fputs("ready\n", stdout);
        // Output to a pipe is normally buffered in blocks; without the flush the parent would wait
        // for a "ready" that never leaves the child.
        std::fflush(stdout);
        // The hook must not return, since returning would let the commit go ahead and replace the
        // old file.
        for (;;)
            QThread::sleep(1);
    };
    INI_Read_Write::WriteConfig();
}

// Starts this same test program again, running just the disabled test above, and kills it once the
// new text is written but not yet committed.
TEST_F(SettingsFixture, KilledWriteLeavesTheOldFileIntact)
{
    const QString old = QStringLiteral("[Version]\nLang=Original");
    seed(old);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("VEXLOR_KILL_TEST_CONFIG", Folders::preferences());
    // Lets the child start on a machine without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    child.start(
        QCoreApplication::applicationFilePath(),
        {"--gtest_also_run_disabled_tests", "--gtest_filter=SettingsFixture.DISABLED_KilledWriteChild"});
    ASSERT_TRUE(child.waitForStarted(10000));
    QByteArray out;
    // The output can arrive in pieces and gtest prints lines of its own first, so it is collected
    // until "ready" turns up. The check on the state ends the loop if the child exits early, and
    // the assertion below then shows what it printed.
    while (!out.contains("ready") && child.state() == QProcess::Running) {
        child.waitForReadyRead(30000);
        out += child.readAllStandardOutput();
    }
    ASSERT_TRUE(out.contains("ready")) << out.toStdString();
    child.kill();
    ASSERT_TRUE(child.waitForFinished(10000));
    EXPECT_EQ(written(), old);

    // The next write goes through.
    ASSERT_TRUE(INI_Read_Write::WriteConfig());
    // The seeded text began with [Version], so a file starting with [Position] proves that it was
    // replaced by a full one.
    EXPECT_TRUE(written().startsWith("[Position]"));
}

// The failure must be reported at both levels: the writer returns false with an error text, and
// WriteConfig passes the false on. The file in the way keeps its content.
TEST_F(SettingsFixture, UnwritableFolderFailsWithoutTouchingAnything)
{
    // The Preferences path is a file, so the folder "Vexlor Tool" cannot be made.
    const QString blocker = folders.root() + QStringLiteral("/blocker");
    TestFolders::writeFile(blocker, QStringLiteral("x"));
    qputenv("VEXLOR_CONFIG_DIR", blocker.toUtf8());
    SettingsWriter writer;
    EXPECT_FALSE(writer.write(Folders::settingsFile(), SettingsWriter::miniText()));
    EXPECT_FALSE(writer.errorString().isEmpty());
    EXPECT_FALSE(INI_Read_Write::WriteConfig());
    EXPECT_EQ(TestFolders::readFile(blocker), "x");
}

// The document is never handed to the writer. Scanning the skin text leaves the browser values in
// shared state, and WriteConfig takes them from there; Facecolor of the widgets tag becomes
// WidgetsColor1.
TEST_F(SettingsFixture, BrowserDefaultsAreWhatTheLastSkinScanFound)
{
    SkinDocument document;
    document.Lecture(QStringLiteral("<skin version=\"8\">\n<browser>\n"
                                    "<text font=\"Tahoma\" size=\"11\" color=\"#FF8000\" />\n"
                                    "<widgets Facecolor=\"#102030\" />\n</browser>"));
    ASSERT_TRUE(INI_Read_Write::WriteConfig());
    const QStringList lines = writtenLines();
    EXPECT_TRUE(lines.contains("BrowserFont=Tahoma"));
    EXPECT_TRUE(lines.contains("BrowserSize=11"));
    EXPECT_TRUE(lines.contains("BrowserColor=#FF8000"));
    EXPECT_TRUE(lines.contains("WidgetsColor1=#102030"));
}

TEST_F(SettingsFixture, TheModuleGlobalsAreTheOneCopyReadAndWritten)
{
    using namespace INI_Read_Write;
    // The setters tell the main window; the reader must go through them.
    QStringList told;
    SkinServices::ChangeTitle = [&] { told << "title"; };
    SkinServices::LoadZoom = [&](bool wide) { told << (wide ? "wide zoom" : "zoom"); };
    SkinServices::SetChangeColorSelected = [&](bool on) { told << (on ? "change colour" : "one colour"); };
    seed(QStringLiteral("[Position]\nMaximize=1\n[Params]\nInvertMouseWheel=0\nFullPathInTitle=1\n"
                        "[XML]\nShowBookmarksBar=1\n[Picture]\nSelectionColor1=#102030\n"
                        "SelectionColor2=#405060\nSelectionChangeColor=1\nX=5\nY=6\nWidth=7\nHeight=8\n"
                        "WideZoom=1"));
    ASSERT_TRUE(ReadConfig());
    // The lambdas refer to the local list, so they are removed before it goes out of scope. The
    // setters called further down then report to nobody.
    SkinServices::ChangeTitle = nullptr;
    SkinServices::LoadZoom = nullptr;
    SkinServices::SetChangeColorSelected = nullptr;
    EXPECT_EQ(told, QStringList({"title", "change colour", "wide zoom"}));
    EXPECT_FALSE(CanvasGlobals::Invert_MouseWheel);
    EXPECT_TRUE(Module1::FullPathInTitle());
    EXPECT_TRUE(Module1::ShowBookmarksBar);
    EXPECT_EQ(Module1::SelectionColor1, QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(Module1::SelectionColor2, QColor(0x40, 0x50, 0x60));
    EXPECT_TRUE(Module1::SelectionChangeColor());
    EXPECT_TRUE(Module1::UseWideZoom());
    // The second selection colour is also the canvas selection colour, so one key feeds both
    // places.
    EXPECT_EQ(Controls.Canvas.SelectionColor, QColor(0x40, 0x50, 0x60));
    ASSERT_TRUE(Module1::ManualSelection);
    EXPECT_EQ(Module1::ManualSelection->X1, 5);
    EXPECT_EQ(Module1::ManualSelection->Y1, 6);
    // The far corner belongs to the rectangle: 5 + 7 - 1 = 11 across and 6 + 8 - 1 = 13 down.
    EXPECT_EQ(Module1::ManualSelection->X2, 11);
    EXPECT_EQ(Module1::ManualSelection->Y2, 13);

    // What the program changes afterwards is what the writer stores.
    CanvasGlobals::Invert_MouseWheel = true;
    Module1::setFullPathInTitle(false);
    Module1::ShowBookmarksBar = false;
    Module1::SelectionColor1 = QColor(1, 2, 3);
    Module1::setSelectionChangeColor(false);
    Module1::setUseWideZoom(false);
    // Only the left corner moves; X2 stays 11, so the width written is 11 - 9 + 1 = 3.
    Module1::ManualSelection->X1 = 9;
    ASSERT_TRUE(WriteConfig());
    const QStringList lines = writtenLines();
    for (const char* line :
         {"InvertMouseWheel=1", "FullPathInTitle=0", "ShowBookmarksBar=0", "SelectionColor1=#010203",
          "SelectionColor2=#405060", "SelectionChangeColor=0", "WideZoom=0", "X=9", "Width=3"})
        EXPECT_TRUE(lines.contains(QLatin1String(line))) << line;
}

TEST_F(SettingsFixture, MaximizeFollowsTheWindowSizeWithOrWithoutAWindow)
{
    SettingsWriter writer;
    // A fixed screen size makes the result independent of the display the test runs on. The limits
    // are again 900 and 720, so 950 x 760 fills the screen and 950 x 700 does not.
    writer.setAvailableScreenSize(QSize(1000, 800));
    const struct
    {
        int w, h;
        const char* line;
    } cases[] = {{600, 522, "Maximize=0"}, {950, 760, "Maximize=1"}, {950, 700, "Maximize=0"}};
    for (const auto& c : cases) {
        // The reader's "maximise" must not be written next to a window that does not fill the screen.
        INI_Read_Write::Controls.Window = {true, 20, 50, c.w, c.h};
        EXPECT_TRUE(writer.fullText().split(QLatin1Char('\n')).contains(QLatin1String(c.line)))
            << c.w << "x" << c.h;
    }
}

// The hook makes writing fail with the system's disk-full error, both for a direct write and for
// WriteConfig. The error text must end with the system's own wording for it.
TEST_F(SettingsFixture, AFullDiskLeavesTheOldSettingsWholeAndSaysWhy)
{
    const QString old = QStringLiteral("[Params]\nTextHasChanged=0\n[Version]\nLang=Original");
    seed(old);
    INI_Read_Write::Lang = QStringLiteral("Changed");
    FileWriter::FailWrite = [](const QString&) { return ENOSPC; };
    SettingsWriter writer;
    EXPECT_FALSE(writer.write(configPath(), writer.fullText()));
    EXPECT_FALSE(INI_Read_Write::WriteConfig());
    FileWriter::FailWrite = nullptr;
    EXPECT_TRUE(writer.errorString().endsWith(QStringLiteral(": No space left on device")))
        << writer.errorString().toStdString();
    EXPECT_EQ(written(), old);
    // The settings file must be the only one left in the folder, so a failed write may not leave a
    // partial file beside it.
    EXPECT_EQ(QDir(QFileInfo(configPath()).absolutePath()).entryList(QDir::Files),
              QStringList{QFileInfo(configPath()).fileName()});
}
