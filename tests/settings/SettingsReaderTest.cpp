/*
 * Checks how the text of the settings file becomes program state and goes back to text. A test
 * seeds the file, reads it, then looks at the globals in INI_Read_Write, Module1 and SkinModule.
 * Some tests read through SettingsReader with a fixed screen size; others go through ReadConfig,
 * where a FakeTarget supplies the controls' present values and records what is applied. Those
 * globals outlive a single read, so loops over cases reset them first or a value from the case
 * before could pass for one just read. A target, and the answer to an expected message, must be in
 * place before ReadConfig runs.
 */
#include "SettingsFixture.h"

#include "settings/SettingsReader.h"
#include "skin/EditorDefaults.h"
#include "skin/SkinModule.h"
#include "support/ScriptedHost.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

// Reads the settings file as the program does, against a 1920 x 1080 main screen.
bool readWithScreen(const QSize& screen = QSize(1920, 1080))
{
    SettingsReader reader;
    // The size must be set before read, since stored bounds are corrected against it; a fixed size
    // keeps the results independent of the machine that runs the test.
    reader.setMainScreenSize(screen);
    return reader.read(Folders::settingsFile());
}

// A file with the bounds given and nothing else that matters.
QString withPosition(const QString& position, const QString& rest = QString())
{
    // The [Position] section is what makes the reader take the other keys as stored; a file
    // without it gets the defaults instead. The rest must open with its own section header, or its
    // keys would fall under [Position].
    return QStringLiteral("[Position]\n") + position + QStringLiteral("\n") + rest;
}

} // namespace

TEST_F(SettingsFixture, SeededFileReadsAndWritesBackAsTheRulesSay)
{
    seed(TestFolders::readFile(TestFolders::dataFile("settings/seeded.ini")));
    ASSERT_TRUE(readWithScreen());
    using namespace INI_Read_Write;
    const ControlSettings& c = Controls;
    // Bounds fixed up in order: left, width, top, then a low height becomes 522.
    EXPECT_FALSE(c.Window.Maximize);
    // These four values depend on the 1920 x 1080 screen that readWithScreen passes by default.
    EXPECT_EQ(c.Window.Left, 20);
    EXPECT_EQ(c.Window.Top, 50);
    EXPECT_EQ(c.Window.Width, 600);
    EXPECT_EQ(c.Window.Height, 522);
    // Missing flags are on (but the automatic production), missing numbers 0, missing colours
    // the editor's own; present ones are as stored.
    EXPECT_TRUE(AutoOpenSkin);
    // The one switch here that is off when missing: on, it would produce skin text the user did
    // not ask for.
    EXPECT_FALSE(AutoProduce);
    EXPECT_TRUE(Module1::FullPathInTitle());
    EXPECT_TRUE(CanvasGlobals::Invert_MouseWheel);
    EXPECT_TRUE(c.Editor.DisplayInvisibleCharacters);
    EXPECT_TRUE(c.Editor.AutoCloseBrackets);
    EXPECT_TRUE(c.Editor.DisplayLineNumbers);
    EXPECT_TRUE(UpdateLater);
    EXPECT_EQ(c.Editor.TextFont, "Monaco");
    EXPECT_EQ(c.Editor.TextSize, 12);
    EXPECT_EQ(c.Editor.BackColor, QColor(0x1e, 0x1e, 0x1e));
    EXPECT_EQ(c.Editor.CaretColor, QColor(0, 0, 0));
    EXPECT_EQ(c.Editor.TextColor, QColor(0, 0, 0));
    EXPECT_EQ(c.Editor.GutterBackgroundColor, QColor(0xEE, 0xEE, 0xEE));
    EXPECT_EQ(c.Editor.LeftMarginOffset, 0);
    // Present without a value: the editor keeps its folding setting.
    EXPECT_TRUE(c.Editor.EnableLineFoldings);
    // ";" no longer cuts a value.
    EXPECT_EQ(Open_directory, "/home/user/skins;old");
    // Element 0 is the master switch; fields 0 and the empty tail are skipped.
    EXPECT_EQ(RunOnce, QList<int>({1, 5, 7}));
    // Notice 2 is not in the list, but element 0 is 1, which suppresses every notice.
    EXPECT_TRUE(NoticeSuppressed(2));
    // A single black colour beside another is stored as black.
    EXPECT_EQ(Module1::SelectionColor1, QColor(0, 0, 0));
    EXPECT_EQ(Module1::SelectionColor2, QColor(255, 0, 0));
    EXPECT_EQ(c.Canvas.SelectionColor, QColor(0, 0, 0));
    // A negative grid becomes 40.
    EXPECT_EQ(c.Canvas.gridWidth, 40);
    EXPECT_EQ(c.Canvas.gridHeight, 40);
    EXPECT_EQ(c.Canvas.GridColor, QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(Lang, QStringLiteral("Français"));

    ASSERT_TRUE(WriteConfig());
    const QStringList lines = writtenLines();
    // The writer puts a star after each number, the last included, so reading the line back meets
    // an empty last field that must not become another 0.
    EXPECT_TRUE(lines.contains("RunOnce=1*5*7*"));
    EXPECT_TRUE(lines.contains("X=20"));
    EXPECT_TRUE(lines.contains("H=522"));
    EXPECT_TRUE(lines.contains("Maximize=0"));
    EXPECT_TRUE(lines.contains("Open=/home/user/skins;old"));
    EXPECT_TRUE(lines.contains("AutoCloseBrackets=1"));
    EXPECT_TRUE(lines.contains("DispInvisibleChar=1"));
    EXPECT_TRUE(lines.contains("LeftMargin=0"));
    EXPECT_TRUE(lines.contains("GridSize=40"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Lang=Français")));
    // What was written reads back to the same values.
    const ControlSettings before = Controls;
    // Copies, because the reset below overwrites the globals they are compared with.
    const QList<int> notices = RunOnce;
    const QColor colour2 = Module1::SelectionColor2;
    // Puts the program's values back to their start but leaves the file, so what the next read
    // finds can only come from what was written.
    reset();
    ASSERT_TRUE(readWithScreen());
    EXPECT_EQ(RunOnce, notices);
    EXPECT_EQ(Controls.Window.Left, before.Window.Left);
    EXPECT_EQ(Controls.Editor.BackColor, before.Editor.BackColor);
    EXPECT_EQ(Module1::SelectionColor2, colour2);
    EXPECT_EQ(Open_directory, "/home/user/skins;old");
}

TEST_F(SettingsFixture, WindowBoundsAreCorrectedInOrder)
{
    // A row holds the stored x, y, w, h and then the expected result. Off the right edge: 900 +
    // 700 = 1600 is more than 1280, so left becomes 20 and the width stays 700. Wider than the
    // screen: 1500 is cut to 1280 and left becomes 20, although 20 + 1280 still passes the edge.
    // Too tall works alike: 900 is cut to 800 and top becomes 50.
    const struct
    {
        const char* name;
        QSize screen;
        int x, y, w, h;
        int left, top, width, height;
    } cases[] = {
        {"too far up and left, too small", {1920, 1080}, -100, 10, 100, 100, 20, 50, 600, 522},
        {"kept as stored", {1920, 1080}, 100, 80, 1000, 700, 100, 80, 1000, 700},
        {"wider than the screen", {1280, 800}, 100, 80, 1500, 600, 20, 80, 1280, 600},
        {"off the right edge", {1280, 800}, 900, 80, 700, 600, 20, 80, 700, 600},
        {"taller than the screen", {1280, 800}, 100, 100, 700, 900, 100, 50, 700, 800},
        {"height 399 is below the minimum", {1920, 1080}, 100, 100, 700, 399, 100, 100, 700, 522},
        {"height 400 is kept", {1920, 1080}, 100, 100, 700, 400, 100, 100, 700, 400},
    };
    for (const auto& c : cases) {
        // The fields are in the order Maximize, Left, Top, Width, Height; FixBounds corrects this
        // object in place.
        WindowSettings w{false, c.x, c.y, c.w, c.h};
        SettingsReader::FixBounds(w, c.screen);
        EXPECT_EQ(w.Left, c.left) << c.name;
        EXPECT_EQ(w.Top, c.top) << c.name;
        EXPECT_EQ(w.Width, c.width) << c.name;
        EXPECT_EQ(w.Height, c.height) << c.name;
    }
}

TEST_F(SettingsFixture, MaximizeOneIgnoresTheBounds)
{
    // Values unlike both the stored 5 and the corrected minimums (20 and 600), so a bound that was
    // read by mistake would show.
    INI_Read_Write::Controls.Window = {false, 300, 300, 700, 700};
    seed(withPosition("Maximize=1\nX=5\nY=5\nW=5\nH=5", "[Params]\nAutoOpenSkin=0"));
    ASSERT_TRUE(readWithScreen());
    EXPECT_TRUE(INI_Read_Write::Controls.Window.Maximize);
    EXPECT_EQ(INI_Read_Write::Controls.Window.Left, 300);
    EXPECT_EQ(INI_Read_Write::Controls.Window.Width, 700);
}

TEST_F(SettingsFixture, NoFileMaximisesAndGivesOnlyEditorDefaults)
{
    FakeTarget target;
    // Stands for what the controls hold before the read. ReadConfig starts from these values, so
    // whatever it does not replace comes out again in lastApplied.
    target.onCollect = [](ControlSettings& c) {
        c.Editor.TextFont = QStringLiteral("Menlo");
        c.Editor.DisplayDirtyLines = true;
        c.Editor.HighlightBlocksOnMouseOverGutter = true;
        c.RecentFiles = {QStringLiteral("/x.xml")};
    };
    INI_Read_Write::SetTarget(&target);
    // Unlike the default selection colour, so the check below can tell a kept colour from one that
    // was reset.
    Module1::SelectionColor1 = QColor(1, 2, 3);
    ASSERT_TRUE(INI_Read_Write::ReadConfig());
    // Exactly one apply is expected, and its source tells a missing file apart from a file without
    // bounds, which gives Defaults and also resets the selection colours.
    ASSERT_EQ(target.applied, QList<SettingsTarget::Source>({SettingsTarget::Source::NoFile}));
    EXPECT_TRUE(target.lastApplied.Window.Maximize);
    EXPECT_EQ(target.lastApplied.Editor.TextFont, "System");
    EXPECT_EQ(target.lastApplied.Editor.BackColor, QColor(255, 255, 255));
    // Only the editor's defaults: its other switches and the selection colours keep theirs.
    EXPECT_TRUE(target.lastApplied.Editor.DisplayDirtyLines);
    EXPECT_TRUE(target.lastApplied.Editor.HighlightBlocksOnMouseOverGutter);
    EXPECT_EQ(Module1::SelectionColor1, QColor(1, 2, 3));
    EXPECT_EQ(target.lastApplied.RecentFiles, QStringList({"/x.xml"}));
}

TEST_F(SettingsFixture, VersionOnlyFileBringsBackTheDefaults)
{
    INI_Read_Write::Lang = QStringLiteral("Deutsch");
    // There is no [Position] here, so neither the language nor the recent file may be taken from
    // the text: Lang stays "Deutsch" and the list stays empty.
    seed(QStringLiteral("[Version]\nLang=Français\n[RecentFiles]\n0=/a.xml"));
    FakeTarget target;
    target.onCollect = [](ControlSettings& c) {
        c.Editor.DisplayDirtyLines = true;
        c.Editor.HighlightBlocksOnMouseOverGutter = true;
    };
    INI_Read_Write::SetTarget(&target);
    ASSERT_TRUE(INI_Read_Write::ReadConfig());
    ASSERT_EQ(target.applied, QList<SettingsTarget::Source>({SettingsTarget::Source::Defaults}));
    const ControlSettings& c = target.lastApplied;
    EXPECT_TRUE(c.Window.Maximize);
    // Unlike the case without a file, the selection colours are put back to their defaults here,
    // and the canvas draws with the first of them.
    EXPECT_EQ(Module1::SelectionColor1, QColor(0xC9, 0xC9, 0xC9));
    EXPECT_EQ(Module1::SelectionColor2, QColor(0x38, 0x75, 0xD7));
    EXPECT_TRUE(c.Editor.DisplayDirtyLines);
    EXPECT_TRUE(c.Editor.HighlightBlocksOnMouseOverGutter);
    EXPECT_EQ(c.Canvas.SelectionColor, QColor(0xC9, 0xC9, 0xC9));
    EXPECT_TRUE(c.RecentFiles.isEmpty());
    // The language the start-up read stays.
    EXPECT_EQ(INI_Read_Write::Lang, "Deutsch");
}

TEST_F(SettingsFixture, UnreadableFileShowsTheProblemAndAppliesNothing)
{
    // Something that is not a regular file where the file should be; reading a pipe would
    // wait for a writer for ever.
    for (const bool pipe : {false, true}) {
        SCOPED_TRACE(pipe ? "a pipe" : "a folder");
        reset();
        // The pass before may have left a folder or a pipe at this path. Each of the two calls
        // removes one kind and does nothing to the other, so both are needed before a new one is
        // made.
        QDir().rmdir(configPath());
        QFile::remove(configPath());
        // The parent folder must exist, for mkfifo does not create it.
        QDir().mkpath(QFileInfo(configPath()).absolutePath());
        if (pipe)
            ASSERT_EQ(::mkfifo(QFile::encodeName(configPath()).constData(), 0600), 0);
        else
            QDir().mkpath(configPath());
        // Set after the reset, which would put the start language back; the failed read must leave
        // it as it is.
        INI_Read_Write::Lang = QStringLiteral("Deutsch");
        ScriptedHost host;
        // The answer is queued before ReadConfig, which shows its message while it runs.
        host.queueMessage(MessageAnswer::Action);
        ScopedHost scope(host);
        FakeTarget target;
        INI_Read_Write::SetTarget(&target);
        EXPECT_FALSE(INI_Read_Write::ReadConfig());
        ASSERT_EQ(host.messages.size(), 1);
        EXPECT_EQ(host.messages.first().message, "Problem reading the config.\nError code = ReadConfig");
        EXPECT_EQ(host.messages.first().icon, MessageRequest::Icon::Stop);
        // The reason goes with it: which file, and what is wrong with it.
        EXPECT_TRUE(host.messages.first().explanation.contains(configPath()))
            << host.messages.first().explanation.toStdString();
        if (!pipe)
            EXPECT_TRUE(host.messages.first().explanation.contains(QLatin1String("it is a folder")));
        // A failed read must not reach the controls at all, not even with defaults.
        EXPECT_TRUE(target.applied.isEmpty());
        EXPECT_EQ(INI_Read_Write::Lang, "Deutsch");
        // The start-up's look-up of the language reads it as missing.
        EXPECT_EQ(INI_Read_Write::GetConfigEntry(QFileInfo(configPath()), "Lang", "Version"), QString());
        // The target lives only for this pass, so the program's pointer to it is dropped before it
        // goes out of scope.
        INI_Read_Write::SetTarget(nullptr);
    }
}

TEST_F(SettingsFixture, RunOnceFieldsFollowTheirRules)
{
    // The first field is kept whatever it is, with 0 for one that is no number: "x*3" gives 0, 3.
    // Later fields count only when above 0, so "1*5*0*7" loses its 0 and "2*-4*9*" loses -4 and
    // the empty tail. An empty value leaves the list at a single 0.
    const struct
    {
        const char* value;
        QList<int> expected;
    } cases[] = {
        {"1*5*0*7", {1, 5, 7}}, {"x*3", {0, 3}}, {"0*", {0}}, {"2*-4*9*", {2, 9}}, {"", {0}},
    };
    for (const auto& c : cases) {
        // A missing RunOnce keeps the program's list, so without this reset a case could be judged
        // on the list of the one before.
        INI_Read_Write::ResetToStartValues();
        seed(withPosition("Maximize=1", QStringLiteral("[Params]\nRunOnce=") + QString::fromUtf8(c.value)));
        ASSERT_TRUE(readWithScreen());
        EXPECT_EQ(INI_Read_Write::RunOnce, c.expected) << c.value;
    }
}

TEST_F(SettingsFixture, NoticeSuppressedFollowsTheMasterSwitchAndTheDismissed)
{
    using INI_Read_Write::NoticeSuppressed;
    // With the switch at 0 only the listed numbers are suppressed: 4 is, 1 is not.
    INI_Read_Write::RunOnce = {0, 4};
    EXPECT_FALSE(NoticeSuppressed(1));
    EXPECT_TRUE(NoticeSuppressed(4));
    // Element 0 is the switch, never a dismissed number.
    INI_Read_Write::RunOnce = {0};
    EXPECT_FALSE(NoticeSuppressed(0));
    // With the switch at 1 a number need not be listed, so 4 is suppressed too.
    INI_Read_Write::RunOnce = {1};
    EXPECT_TRUE(NoticeSuppressed(1));
    EXPECT_TRUE(NoticeSuppressed(4));
}

TEST_F(SettingsFixture, GridSizeBelowOneBecomesForty)
{
    // Text that is no number and a missing key end up at 40 like 0 and -3 do, while a fraction is
    // cut and not rounded: 7.9 gives 7. One key sets both the width and the height of the grid.
    const struct
    {
        const char* line;
        int expected;
    } cases[] = {{"GridSize=0", 40},  {"GridSize=abc", 40}, {"", 40},
                 {"GridSize=-3", 40}, {"GridSize=15", 15},  {"GridSize=7.9", 7}};
    for (const auto& c : cases) {
        INI_Read_Write::ResetToStartValues();
        seed(withPosition("Maximize=1", QStringLiteral("[Picture]\n") + QString::fromUtf8(c.line)));
        ASSERT_TRUE(readWithScreen());
        EXPECT_EQ(INI_Read_Write::Controls.Canvas.gridWidth, c.expected) << c.line;
        EXPECT_EQ(INI_Read_Write::Controls.Canvas.gridHeight, c.expected) << c.line;
    }
}

TEST_F(SettingsFixture, SelectionColoursFallBackOnlyWhenMissingOrBothBlack)
{
    // The two colours stand or fall together: if either is missing or unreadable, or both are
    // "#000000", both take their defaults, even when one was good. SelectionChangeColor then picks
    // the colour drawn: the second when on, the first when off.
    const struct
    {
        const char* lines;
        QColor one, two, drawn;
    } cases[] = {
        {"SelectionColor1=#000000\nSelectionColor2=#000000\nSelectionChangeColor=1", QColor(0xC9, 0xC9, 0xC9),
         QColor(0x38, 0x75, 0xD7), QColor(0x38, 0x75, 0xD7)},
        // A missing "SelectionChangeColor" is on: the second colour is drawn.
        {"SelectionColor1=#102030", QColor(0xC9, 0xC9, 0xC9), QColor(0x38, 0x75, 0xD7),
         QColor(0x38, 0x75, 0xD7)},
        {"SelectionColor1=#102030\nSelectionColor2=#1020zz\nSelectionChangeColor=0", QColor(0xC9, 0xC9, 0xC9),
         QColor(0x38, 0x75, 0xD7), QColor(0xC9, 0xC9, 0xC9)},
        {"SelectionColor1=#000000\nSelectionColor2=#FF0000\nSelectionChangeColor=yes", QColor(0, 0, 0),
         QColor(255, 0, 0), QColor(255, 0, 0)},
        {"SelectionColor1=#000000\nSelectionColor2=#FF0000\nSelectionChangeColor=0", QColor(0, 0, 0),
         QColor(255, 0, 0), QColor(0, 0, 0)},
    };
    for (const auto& c : cases) {
        reset();
        seed(withPosition("Maximize=1", QStringLiteral("[Picture]\n") + QString::fromUtf8(c.lines)));
        ASSERT_TRUE(readWithScreen());
        const CanvasSettings& p = INI_Read_Write::Controls.Canvas;
        EXPECT_EQ(Module1::SelectionColor1, c.one) << c.lines;
        EXPECT_EQ(Module1::SelectionColor2, c.two) << c.lines;
        // The drawn colour follows from the pair after its fallback, so in the third case it is
        // the default C9C9C9 and not the stored 102030.
        EXPECT_EQ(p.SelectionColor, c.drawn) << c.lines;
    }
}

TEST_F(SettingsFixture, RecentFilesComeBackDeduplicatedAndCapped)
{
    // The paths must be absolute and lie in a folder that exists, or the reader would drop them
    // for that reason and not for the one tested.
    const QString dir = folders.documents();
    const auto file = [&](const QString& name) { return dir + QLatin1Char('/') + name; };
    QString recent = QStringLiteral("[RecentFiles]\n");
    // Twelve keys, "1" and "4" the same path but for letter case; keys above "9" are never read.
    for (int key = 0; key < 12; ++key) {
        // Key 4 repeats key 1 in capitals. The earlier entry wins, so f1.xml keeps its place and
        // its spelling.
        const QString name = key == 4 ? QStringLiteral("F1.XML") : QStringLiteral("f%1.xml").arg(key);
        recent += QString::number(key) + QLatin1Char('=') + file(name) + QLatin1Char('\n');
    }
    // A second "7" is never seen: the first match wins.
    recent += QStringLiteral("7=") + file("ignored.xml") + QLatin1Char('\n');
    seed(withPosition("Maximize=1", recent));
    ASSERT_TRUE(readWithScreen());
    QStringList expected;
    // Ten keys, 0 to 9, are read and key 4 falls out as a repeat, which leaves nine.
    for (const int i : {0, 1, 2, 3, 5, 6, 7, 8, 9})
        expected.append(file(QStringLiteral("f%1.xml").arg(i)));
    EXPECT_EQ(INI_Read_Write::Controls.RecentFiles, expected);

    ASSERT_TRUE(INI_Read_Write::WriteConfig());
    // Writing numbers the list afresh without a gap: f5.xml, read from key 5, is now under key 4.
    QString section = QStringLiteral("[RecentFiles]\n");
    for (int key = 0; key < expected.size(); ++key)
        section += QString::number(key) + QLatin1Char('=') + expected.at(key) + QLatin1Char('\n');
    // Joining the next section's header to the text proves that no further entry follows the
    // ninth.
    EXPECT_TRUE(written().contains(section + QStringLiteral("[Browser]"))) << written().toStdString();
}

TEST_F(SettingsFixture, RecentFilesSkipPathsThatNameNoFile)
{
    // Key 0 is relative and key 1 lies in a folder that does not exist, so both are skipped; key 2
    // needs only that /tmp exists.
    seed(withPosition("Maximize=1",
                      "[RecentFiles]\n0=relative/skin.xml\n1=/gone/folder/skin.xml\n2=/tmp/old.xml"));
    ASSERT_TRUE(readWithScreen());
    // A missing file in an existing folder is still listed.
    EXPECT_EQ(INI_Read_Write::Controls.RecentFiles, QStringList({"/tmp/old.xml"}));
}

TEST_F(SettingsFixture, AutoOpenPathMustNameAFileInAnExistingFolder)
{
    // Only the first path is accepted. The others are a folder, a file in a folder that does not
    // exist, and a relative path, and each leaves the document empty.
    const QString folder = folders.documents();
    const struct
    {
        QString path;
        QString expected;
    } cases[] = {
        {folder + "/skin.xml", folder + "/skin.xml"},
        {folder, QString()},
        {folder + "/missing/skin.xml", QString()},
        {QStringLiteral("skin.xml"), QString()},
    };
    for (const auto& c : cases) {
        INI_Read_Write::ResetToStartValues();
        seed(withPosition("Maximize=1",
                          "[Params]\nAutoOpenSkin=1\nAutoOpenSkinPath=" + c.path + "\nAutoProduceOS=Mac"));
        ASSERT_TRUE(readWithScreen());
        EXPECT_EQ(INI_Read_Write::Controls.Document, c.expected) << c.path.toStdString();
        // The keys after it are still read.
        EXPECT_EQ(INI_Read_Write::AutoProduceOS, "Mac");
    }
    // Without automatic opening the path is not read.
    INI_Read_Write::ResetToStartValues();
    // The path itself would be accepted, as the first case above shows, so an empty document can
    // only come from the switch being off.
    seed(withPosition("Maximize=1", "[Params]\nAutoOpenSkin=0\nAutoOpenSkinPath=" + folder + "/skin.xml"));
    ASSERT_TRUE(readWithScreen());
    EXPECT_TRUE(INI_Read_Write::Controls.Document.isEmpty());
}

TEST_F(SettingsFixture, KeysMarkedUnchangedKeepTheControlsOwnValues)
{
    FakeTarget target;
    // These values differ from what a plain missing flag would read as, or are set so that a reset
    // would show: line foldings off must survive its empty key, and dirty lines on must survive
    // having no key.
    target.onCollect = [](ControlSettings& c) {
        c.Editor.EnableLineFoldings = false;
        c.Editor.DisplayDirtyLines = true;
        c.Canvas.ShowGrid = true;
    };
    // The bookmarks bar is a global of its own and not part of ControlSettings, so it is set here
    // and not in onCollect.
    Module1::ShowBookmarksBar = true;
    INI_Read_Write::SetTarget(&target);
    seed(withPosition(
        "Maximize=1",
        "[XML]\nEnableLineFoldings=\nHighlightBlocks=1\nShowBookmarksBar=0\n[Picture]\nShowGrid="));
    ASSERT_TRUE(INI_Read_Write::ReadConfig());
    ASSERT_EQ(target.applied, QList<SettingsTarget::Source>({SettingsTarget::Source::Stored}));
    const ControlSettings& c = target.lastApplied;
    // An empty value counts as missing for these keys; only a value that is present, such as
    // HighlightBlocks=1 or ShowBookmarksBar=0, replaces the control's own.
    EXPECT_FALSE(c.Editor.EnableLineFoldings);
    EXPECT_TRUE(c.Editor.DisplayDirtyLines);
    EXPECT_TRUE(c.Editor.HighlightBlocksOnMouseOverGutter);
    EXPECT_FALSE(Module1::ShowBookmarksBar);
    EXPECT_TRUE(c.Canvas.ShowGrid);
}

TEST_F(SettingsFixture, BrowserAndVersionKeysReachTheirGlobals)
{
    seed(withPosition("Maximize=1", "[Browser]\nBrowserFont=Arial\nBrowserWeight=1\nOptionsSize=11\n"
                                    "OptionsOverColor=#00ff00\nWidgetsWeight=0\nWidgetsColor7=#0000FF\n"
                                    "[Version]\nLang=\nLatest_Version=0\nSoftwareVersion=VirtualDJ 8"));
    // The opposite of the stored BrowserWeight=1, so that reading the key would change it and fail
    // the check below.
    SkinModule::B_Text_Weight[0] = false;
    ASSERT_TRUE(readWithScreen());
    using namespace SkinModule;
    // The three text groups share arrays: index 0 is Browser, 1 is Options and 2 is Widgets.
    EXPECT_EQ(B_Text_Font[0], "Arial");
    // "BrowserWeight" is written but never read back.
    EXPECT_FALSE(B_Text_Weight[0]);
    // A missing "OptionsWeight" is on.
    EXPECT_TRUE(B_Text_Weight[1]);
    EXPECT_FALSE(B_Text_Weight[2]);
    EXPECT_EQ(B_Text_Size[1], 11);
    // OptionsOverColor shares the array of the browser's stripes colour, at the index of Options.
    EXPECT_EQ(B_Stripes_Color[1], QColor(0, 255, 0));
    EXPECT_EQ(W_Colors[7], QColor(0, 0, 255));
    EXPECT_EQ(W_Colors[6], QColor(0, 0, 0));
    // An empty "Lang" leaves the language alone.
    EXPECT_EQ(INI_Read_Write::Lang, "English");
    EXPECT_FALSE(INI_Read_Write::Latest_Version);
    EXPECT_TRUE(INI_Read_Write::AutoUpdate);
    EXPECT_EQ(INI_Read_Write::Software_Version, "VirtualDJ 8");
}

TEST_F(SettingsFixture, SplitterRestorePositionsKeepTheirBounds)
{
    // The second splitter may reach windowWidth - maximum2 - width2: 1200 - 200 - 5 = 995. It also
    // stays 100 past the first, and that rule wins: 900 gives 1000. A second splitter stored
    // beyond the window goes 200 inside its edge, 1024 - 200 = 824. If the first is then too close
    // it moves to 100 before the second: for 500, 300 and 200. For 250 that would be below 0, so
    // the first stops at its minimum 80 and the second at 180.
    const struct
    {
        int stored1, stored2, minimum1, windowWidth, maximum2, width2;
        int first, second;
    } cases[] = {
        {300, 800, 100, 1200, 200, 5, 300, 800},
        {0, 800, 100, 1200, 200, 5, 100, 800},     // no "Splitter1": its minimum
        {300, 350, 100, 1200, 200, 5, 300, 400},   // second below first + 100
        {300, 1100, 100, 1200, 200, 5, 300, 995},  // second past the right bound
        {900, 1100, 100, 1200, 200, 5, 900, 1000}, // conflicting bounds: first + 100 wins
        {357, 1100, 80, 1024, 1, 13, 357, 824},    // past a narrower window's edge: room for the grid
        {357, 1005, 80, 1024, 1, 13, 357, 1005},   // inside the window: kept
        {560, 1130, 80, 500, 1, 13, 200, 300},     // both past a much narrower window: room for all
        {560, 1130, 80, 250, 1, 13, 80, 180},      // narrower still: the first at its minimum
    };
    for (const auto& c : cases) {
        const auto [first, second] = SettingsReader::SplitterRestorePositions(
            c.stored1, c.stored2, c.minimum1, c.windowWidth, c.maximum2, c.width2);
        EXPECT_EQ(first, c.first) << c.stored1 << "," << c.stored2;
        EXPECT_EQ(second, c.second) << c.stored1 << "," << c.stored2;
    }
}

TEST_F(SettingsFixture, FailureWhileApplyingIsReported)
{
    struct MissingButton : FakeTarget
    {
        // Replaces the recording of the base class with a failure, as when a control cannot be
        // found.
        void applySettings(const ControlSettings&, Source) override
        {
            throw std::runtime_error("no button \"AutoOpen\"");
        }
    } target;
    INI_Read_Write::SetTarget(&target);
    seed(withPosition("Maximize=1"));
    ScriptedHost host;
    host.queueMessage(MessageAnswer::Action);
    ScopedHost scope(host);
    // The exception must end inside ReadConfig, which turns it into a false result and the same
    // message as an unreadable file.
    EXPECT_FALSE(INI_Read_Write::ReadConfig());
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.first().message, "Problem reading the config.\nError code = ReadConfig");
}

// A damaged file: every value that is missing, empty, unreadable or out of range takes its
// default, so the editor stays readable and the bad values are not written back.
TEST_F(SettingsFixture, DamagedValuesFallBackToTheirDefaults)
{
    // Each bad value is of another kind: negative, empty, not hexadecimal, too short, a colour's
    // name, and a section header cut off in the middle. Good values stand between them to show
    // that one bad line does not spoil its neighbours.
    seed(QStringLiteral("[Position]\nX=30\nY=60\nW=-5\nH=500\nMaximize=0\n"
                        "[Params]\nSplitter1=200\nSplitter2=-40\nAutoProduce=\n"
                        "[XML]\nTextFont=Menlo\nTextSize=-300\nLeftMargin=-7\nBackColor=\n"
                        "TextColor=#zzzzzz\nCaretColor=#12\nLineNumbersColor=#00FF00\n"
                        "GutterBackColor=red\nDispLineNumbers=no\nShowBookmarksBar=\n"
                        "[Picture]\nSelectionColor1=#zzzzzz\nSelectionColor2=#112233\nGridColor=#nothex\n"
                        "[Browser]\nBrowserSize=-12\nOptionsSize=11\n"
                        "[Vers"));
    // Set before the read because an empty ShowBookmarksBar and a browser size out of range keep
    // what the program has; the checks below look for this true and this 9.
    Module1::ShowBookmarksBar = true;
    SkinModule::B_Text_Size[0] = 9;
    ASSERT_TRUE(readWithScreen());
    using namespace INI_Read_Write;
    const InitModule::EditorDefaults defaults;
    const EditorSettings& e = Controls.Editor;
    // The width of -5 is put right by the window's own correction, as any width that is too small
    // would be.
    EXPECT_EQ(Controls.Window.Width, 600);
    EXPECT_EQ(Controls.Window.Left, 30);
    EXPECT_EQ(e.TextFont, "Menlo");
    EXPECT_EQ(e.TextSize, defaults.TextSize);
    // Out of range is not the same as missing: -7 gives the editor's default margin, written below
    // as 4, whereas a file without the key reads as 0.
    EXPECT_EQ(e.LeftMarginOffset, defaults.LeftMarginOffset);
    EXPECT_EQ(e.BackColor, defaults.BackColor);
    EXPECT_EQ(e.TextColor, defaults.TextColor);
    EXPECT_EQ(e.CaretColor, defaults.CaretColor);
    EXPECT_EQ(e.GutterBackgroundColor, defaults.GutterBackgroundColor);
    EXPECT_EQ(e.BorderColor, defaults.BorderColor);
    EXPECT_EQ(e.LineNumbersColor, QColor(0, 0xFF, 0));
    // Comparing with the defaults alone would still pass if the defaults were alike; this makes
    // sure the text can be seen on its background.
    EXPECT_NE(e.BackColor, e.TextColor);
    // Missing switches are on (but the automatic production); a present "no" is off.
    EXPECT_FALSE(e.DisplayLineNumbers);
    EXPECT_TRUE(e.DisplayInvisibleCharacters);
    EXPECT_TRUE(e.AutoCloseBrackets);
    EXPECT_TRUE(e.HighlightMatchingBrackets);
    EXPECT_TRUE(Module1::FullPathInTitle());
    EXPECT_FALSE(AutoProduce);
    EXPECT_TRUE(AutoOpenSkin);
    EXPECT_TRUE(Module1::ShowBookmarksBar);
    // An unreadable selection colour is as good as a missing one.
    EXPECT_EQ(Module1::SelectionColor1, QColor(0xC9, 0xC9, 0xC9));
    // The stored 112233 is readable but is dropped, because its partner is not.
    EXPECT_EQ(Module1::SelectionColor2, QColor(0x38, 0x75, 0xD7));
    EXPECT_EQ(Controls.Canvas.GridColor, QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(SkinModule::B_Text_Size[0], 9);
    EXPECT_EQ(SkinModule::B_Text_Size[1], 11);
    // The cut last section: its keys are missing.
    EXPECT_EQ(Lang, "English");
    EXPECT_TRUE(AutoUpdate);
    EXPECT_TRUE(UpdateLater);

    ASSERT_TRUE(WriteConfig());
    const QStringList lines = writtenLines();
    // The file now holds the defaults in place of -300, -7 and the unreadable colours, so the next
    // start reads good values.
    EXPECT_TRUE(lines.contains("TextSize=0"));
    EXPECT_TRUE(lines.contains("LeftMargin=4"));
    EXPECT_TRUE(lines.contains("BackColor=#FFFFFF"));
    EXPECT_TRUE(lines.contains("TextColor=#000000"));
    EXPECT_TRUE(lines.contains("TextFont=Menlo"));
}

// A present flag is off only for "false", "no" or "0"; a missing or empty one is on, but the
// automatic production, which stays off.
TEST_F(SettingsFixture, FlagsReadOffOnlyForTheirOffWords)
{
    // The off words count in any letter case and with spaces around them, as " FALSE " shows; any
    // other text, even "junk", is on. The two flags differ only in the last two cases, where there
    // is no value.
    const struct
    {
        const char* value;
        bool on;
        bool produce;
    } cases[] = {{"0", false, false}, {"no", false, false}, {" FALSE ", false, false}, {"1", true, true},
                 {"yes", true, true}, {"junk", true, true}, {nullptr, true, false},    {"", true, false}};
    for (const auto& c : cases) {
        reset();
        // A null value leaves the line out altogether, while an empty string writes the key with
        // nothing after it. AutoProduce, below, is written in both cases, with an empty value.
        const QString line =
            c.value ? QStringLiteral("DispInvisibleChar=%1\n").arg(QLatin1String(c.value)) : QString();
        seed(withPosition("Maximize=1", "[XML]\n" + line + "[Params]\nAutoProduce=" +
                                            (c.value ? QLatin1String(c.value) : QLatin1String())));
        ASSERT_TRUE(readWithScreen());
        EXPECT_EQ(INI_Read_Write::Controls.Editor.DisplayInvisibleCharacters, c.on) << c.value;
        EXPECT_EQ(INI_Read_Write::AutoProduce, c.produce) << c.value;
    }
}

// A settings file that holds no settings at all (random bytes) or a value that is no number
// where a number belongs: the defaults are used, and the user hears what was not read.
TEST_F(SettingsFixture, WhatCouldNotBeReadIsSaid)
{
    // What is said must appear in the message's explanation. Bytes that hold no settings and a
    // Maximize that is no number both give a maximised window, the second in spite of its good
    // bounds. A file with only a language is a normal short file, so it maximises without a word.
    const struct
    {
        const char* name;
        QByteArray bytes;
        const char* said; // empty: nothing is said
        bool maximized;
    } cases[] = {
        {"random bytes", QByteArray::fromHex("8f03a1ff00c2e9107b5d3e2a41ffee90aa01"), "holds no settings",
         true},
        {"Maximize=banana", "[Position]\nMaximize=banana\nX=40\nY=60\nW=700\nH=450\n", "Maximize=banana",
         true},
        {"stored bounds", "[Position]\nMaximize=0\nX=40\nY=60\nW=700\nH=450\n", "", false},
        {"the short file", "[Version]\nLang=English\n", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        // Written as raw bytes, since the first case is not text and must reach the reader
        // unchanged.
        TestFolders::writeBytes(configPath(), c.bytes);
        ScriptedHost host;
        // An answer is queued only where a message is expected; the quiet cases check that none
        // was shown.
        if (*c.said)
            host.queueMessage(MessageAnswer::Action);
        ScopedHost scope(host);
        FakeTarget target;
        INI_Read_Write::SetTarget(&target);
        // Unlike a file that cannot be opened, this counts as a successful read, so the message
        // carries the Caution icon and not Stop.
        EXPECT_TRUE(INI_Read_Write::ReadConfig());
        EXPECT_EQ(INI_Read_Write::Controls.Window.Maximize, c.maximized);
        if (*c.said) {
            ASSERT_EQ(host.messages.size(), 1);
            EXPECT_EQ(host.messages.first().icon, MessageRequest::Icon::Caution);
            EXPECT_TRUE(host.messages.first().explanation.contains(QLatin1String(c.said)))
                << host.messages.first().explanation.toStdString();
        } else {
            EXPECT_TRUE(host.messages.isEmpty());
        }
        INI_Read_Write::SetTarget(nullptr);
    }
}

// The selection's size is written back as it was read, however it was drawn: no drift from
// one start to the next.
TEST_F(SettingsFixture, ThePictureSelectionIsWrittenBackAsRead)
{
    // The height is made from the width as -width - 3, so the signs mix: 5 goes with -8, -5 with
    // 2, and 0 with -3. The values around 0 matter most, because a side counts both corners and an
    // error of one would show there.
    for (const int width : {5, -5, -2, 0, -1, 1}) {
        SCOPED_TRACE(width);
        reset();
        const QString picture =
            QStringLiteral("[Picture]\nX=40\nY=30\nWidth=%1\nHeight=%2\n").arg(width).arg(-width - 3);
        seed(withPosition(QStringLiteral("Maximize=1"), picture));
        // No reset and no new seed between the rounds: each one reads what the one before wrote,
        // so a side that grew by one at each start would be caught.
        for (int start = 0; start < 3; ++start) {
            ASSERT_TRUE(readWithScreen());
            ASSERT_TRUE(INI_Read_Write::WriteConfig());
            const QString text = written();
            // The line breaks on both sides keep the search from matching a longer key such as
            // SplittersWidth, or a longer number.
            EXPECT_TRUE(text.contains(QStringLiteral("\nWidth=%1\n").arg(width))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("\nHeight=%1\n").arg(-width - 3))) << text.toStdString();
        }
        // A selection the user changed is written as it now is.
        Module1::ManualSelection->X2 = Module1::ManualSelection->X1 + 9;
        ASSERT_TRUE(INI_Read_Write::WriteConfig());
        EXPECT_TRUE(written().contains(QStringLiteral("\nWidth=10\n")));
    }
}
