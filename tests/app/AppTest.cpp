/*
 * Checks the version text, the debug log, the report of unhandled errors and the handling of
 * launch arguments. App works through static state, so the tests set its fields or replace its
 * clock, call one function and look at the result in temporary folders or in the scripted host.
 * AppFixture puts most of that state back before each test, and a test that changes something
 * else, such as the current folder, restores it itself.
 */
#include "AppTestSupport.h"

#include "platform/BuildVersion.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

TEST(BuildVersionTest, DisplayNamesAlphaAndBetaOnly)
{
    // Only stages 1 and 2 add a word. All other numbers, 7 included, give the bare version, so an
    // unknown stage does no harm to the text.
    struct Case
    {
        int stage;
        const char* expected;
    } cases[] = {{0, "1.2.3"}, {1, "1.2.3 alpha"}, {2, "1.2.3 beta"}, {3, "1.2.3"}, {7, "1.2.3"}};
    for (const Case& c : cases) {
        BuildVersion version;
        version.Major = 1;
        version.Minor = 2;
        version.Bug = 3;
        version.Stage = c.stage;
        EXPECT_EQ(version.Display(), QString::fromLatin1(c.expected)) << "stage " << c.stage;
    }
    // Numbers of two digits are written whole and a zero is kept. The stage is left at its
    // default, which must therefore be one that adds no word.
    BuildVersion ten;
    ten.Major = 10;
    ten.Minor = 0;
    ten.Bug = 12;
    EXPECT_EQ(ten.Display(), QStringLiteral("10.0.12"));
}

TEST_F(AppFixture, DebugSwitchLooksForDebugTxtDirectlyInTheFolder)
{
    // The name only has to contain "debug.txt", in any case, and a folder counts as well as a
    // file. The dot is a real dot, so "debug_txt" does not match, and an item one level down does
    // not count.
    struct Case
    {
        const char* item;
        bool folder;
        bool on;
    } cases[] = {
        {"debug.txt", false, true},      {"DEBUG.TXT", false, true}, {"my-debug.txt.old", false, true},
        {"MyDEBUG.TXT.old", true, true}, {"debug.tx", false, false}, {"sub/debug.txt", false, false},
        {"debug_txt", false, false},
    };
    for (const Case& c : cases) {
        // Each row gets its own folder, since an item left from an earlier row would keep the
        // switch on.
        QTemporaryDir dir;
        const QString path = dir.path() + QLatin1Char('/') + QString::fromLatin1(c.item);
        if (c.folder)
            QDir().mkpath(path);
        else
            TestFolders::writeFile(path, QStringLiteral("x"));
        EXPECT_EQ(App::DebugSwitchIn(dir.path()), c.on) << c.item;
    }
    // A folder that does not exist counts as switched off and is no error.
    EXPECT_FALSE(App::DebugSwitchIn(folders.root() + QStringLiteral("/missing")));
}

// The month in the file name has no leading zero, while the date and time inside a line are padded
// to two digits: March gives "2024-3", but 7 May at 8:09:03 gives "05-07 08:09:03".
TEST_F(AppFixture, LogFileNameAndLineForm)
{
    EXPECT_EQ(App::LogFileName(QDate(2024, 3, 15)), QStringLiteral("Log_2024-3.txt"));
    EXPECT_EQ(App::LogFileName(QDate(2024, 12, 1)), QStringLiteral("Log_2024-12.txt"));
    EXPECT_EQ(App::LogLine(QDateTime(QDate(2024, 5, 7), QTime(8, 9, 3)), QStringLiteral("Reading Language")),
              QStringLiteral("2024-05-07 08:09:03 # Reading Language\n"));
    // An empty text still gives a full line, with the separator and its space before the line
    // break.
    EXPECT_EQ(App::LogLine(QDateTime(QDate(2024, 11, 27), QTime(23, 59, 59)), QString()),
              QStringLiteral("2024-11-27 23:59:59 # \n"));
}

TEST_F(AppFixture, OpeningWithDebugTxtLogsItsTwoLines)
{
    // The file is empty because its name alone is the switch. It has to exist before
    // PrepareOpening, which looks for it.
    TestFolders::writeFile(folders.application() + QStringLiteral("/Debug.txt"), QString());
    // A fixed clock makes both the file name and the line exact. The moment is two seconds before
    // the month ends, ready for the change below.
    App::Now = [] { return QDateTime(QDate(2024, 3, 31), QTime(23, 59, 58)); };
    App::PrepareOpening();
    EXPECT_TRUE(App::Debug);
    EXPECT_EQ(App::VersionNumber, BuildVersion::Current().Display());
    EXPECT_EQ(TestFolders::readFile(folders.application() + QStringLiteral("/Log_2024-3.txt")),
              QStringLiteral("2024-03-31 23:59:58 # ------------------------------\n"
                             "2024-03-31 23:59:58 # Open Vexlor\n"));

    // The first second of April starts a new file; March's stays.
    App::Now = [] { return QDateTime(QDate(2024, 4, 1), QTime(0, 0, 0)); };
    // The clock is read again at each call, so the file changes with the month even while the
    // program stays open.
    EXPECT_TRUE(App::DebugLog(QStringLiteral("later")));
    EXPECT_EQ(TestFolders::readFile(folders.application() + QStringLiteral("/Log_2024-4.txt")),
              QStringLiteral("2024-04-01 00:00:00 # later\n"));
    EXPECT_TRUE(QFile::exists(folders.application() + QStringLiteral("/Log_2024-3.txt")));
}

TEST_F(AppFixture, WithoutDebugTxtNoLogIsWritten)
{
    App::PrepareOpening();
    EXPECT_FALSE(App::Debug);
    // With logging off there is nothing to write, and that counts as success: false is kept for a
    // write that failed.
    EXPECT_TRUE(App::DebugLog(QStringLiteral("nothing")));
    EXPECT_TRUE(QDir(folders.application()).entryList(QDir::Files).isEmpty());
}

TEST_F(AppFixture, ALogThatCannotBeWrittenDoesNotStopTheCaller)
{
    // Switched on directly, without PrepareOpening, so that the line below is the first attempt to
    // write.
    App::Debug = true;
    App::Now = [] { return QDateTime(QDate(2024, 6, 2), QTime(10, 0, 0)); };
    // A folder where the log file should be: it can be neither appended to nor replaced.
    QDir().mkpath(folders.application() + QStringLiteral("/Log_2024-6.txt"));
    // Starts as true, so that the false expected below can only come from the call.
    bool result = true;
    EXPECT_NO_THROW(result = App::DebugLog(QStringLiteral("line")));
    EXPECT_FALSE(result);
}

TEST_F(AppFixture, ExceptionExplanationHasMessageVersionAndStack)
{
    App::VersionNumber = QStringLiteral("1.2.3 beta");
    // The build number follows the version text after a full stop: with a NonRelease of 7 the line
    // reads "Version 1.2.3 beta.7".
    const QString version = QStringLiteral("Version 1.2.3 beta.") +
                            QString::number(BuildVersion::Current().NonRelease) + QLatin1Char('\n');
    const QString fixed =
        QStringLiteral("Please send this information to the developer. (Text is in ClipBoard)\n");
    // The parts keep their places even when they are empty: no message still leaves its line end
    // and the blank line, and no stack leaves the text ending with the version line. Stack frames
    // are joined by line breaks, with none after the last.
    struct Case
    {
        UnhandledError error;
        QString expected;
    } cases[] = {
        {{QStringLiteral("Nil object"),
          {QStringLiteral("SplashScreen.Timer1_Action"), QStringLiteral("App.Run")}},
         QStringLiteral("Nil object\n\n") + fixed + version +
             QStringLiteral("SplashScreen.Timer1_Action\nApp.Run")},
        {{QString(), {QStringLiteral("f")}}, QStringLiteral("\n\n") + fixed + version + QStringLiteral("f")},
        {{QStringLiteral("boom"), {}}, QStringLiteral("boom\n\n") + fixed + version},
    };
    for (const Case& c : cases)
        EXPECT_EQ(App::ExceptionExplanation(c.error), c.expected);
}

TEST_F(AppFixture, ReportCopiesTheTextAndQuitsOnlyWhenAsked)
{
    // Fills the message table, since the fixture leaves it at its start values and the comparison
    // with entry 31 would otherwise be made with an empty text.
    Language::SetMessages();
    App::VersionNumber = QStringLiteral("2.0.0");
    const UnhandledError error{QStringLiteral("Out of bounds"), {QStringLiteral("frame")}};
    struct Case
    {
        MessageAnswer answer;
        int quits;
    } cases[] = {{MessageAnswer::Action, 1}, {MessageAnswer::Cancel, 0}};
    for (const Case& c : cases) {
        // The counter and the host are shared by both rounds, so they are emptied before each.
        quits = 0;
        host.messages.clear();
        host.clipboard.clear();
        host.queueMessage(c.answer);
        // True means that the error has been dealt with, and it is returned whether the user quits
        // or continues.
        EXPECT_TRUE(App::Event_UnhandledException(error));
        EXPECT_EQ(quits, c.quits);
        ASSERT_EQ(host.messages.size(), 1);
        const MessageRequest& shown = host.messages.first();
        EXPECT_EQ(shown.message, Language::Messages[31]);
        EXPECT_EQ(shown.explanation, App::ExceptionExplanation(error));
        EXPECT_EQ(shown.actionButton, QStringLiteral("Quit"));
        EXPECT_EQ(shown.cancelButton, QStringLiteral("Continue"));
        EXPECT_TRUE(shown.alternateButton.isEmpty());
        // The clipboard holds the same text that the dialog shows, whichever button was pressed.
        EXPECT_EQ(host.clipboard, shown.explanation);
    }
}

TEST_F(AppFixture, ReportBeforeTheLanguageIsReadShowsItsEnglishLines)
{
    // Makes sure that the table is really empty, as it is early in the start. Otherwise the
    // fallback text would not be what is tested.
    ASSERT_TRUE(Language::Messages[31].isEmpty());
    host.queueMessage(MessageAnswer::Cancel);
    App::Event_UnhandledException({QStringLiteral("early"), {}});
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.first().message,
              QStringLiteral("An unhandled exception occurred.\nThe program might close."));
}

TEST_F(AppFixture, GuardReportsWhatEscapesAndCarriesOn)
{
    host.queueMessage(MessageAnswer::Cancel);
    // Guard turns the exception into a report: the text of what() becomes the first line of the
    // explanation, and the result is false. Continue was chosen, so nothing quits.
    EXPECT_FALSE(App::Guard([] { throw std::runtime_error("index out of range"); }));
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(host.messages.first().explanation.startsWith(QStringLiteral("index out of range\n\n")));
    EXPECT_EQ(quits, 0);
    // A call that ends normally gives true and adds no message to the one already recorded.
    EXPECT_TRUE(App::Guard([] {}));
    EXPECT_EQ(host.messages.size(), 1);
}

// The second failure happens inside the first one's dialog, so the reports would otherwise open on
// top of each other. It must come back without asking the host for another message.
TEST_F(AppFixture, ANestedFailureWhileAReportIsOpenDoesNotStackReports)
{
    int inner = 0;
    // The first report's dialog triggers a second failure before it is answered.
    struct NestingHost : ScriptedHost
    {
        // A pointer, because a local class cannot use the local variables of the function around
        // it.
        int* inner;
        MessageAnswer message(const MessageRequest& request) override
        {
            ++*inner;
            // Only the first dialog raises the second failure. If a nested report did reach this
            // point, the test would fail on its count instead of recursing without end.
            if (*inner == 1)
                App::Event_UnhandledException({QStringLiteral("second"), {}});
            // Called so that the base class records the request. Its answer is not used, as this
            // host gives Cancel itself.
            ScriptedHost::message(request);
            return MessageAnswer::Cancel;
        }
    } nesting;
    nesting.inner = &inner;
    nesting.setDefaultMessageAnswer(MessageAnswer::Cancel);
    // Declared after the host it puts in place, so it is destroyed first and nothing refers to a
    // host that is already gone.
    ScopedHost use(nesting);
    App::Event_UnhandledException({QStringLiteral("first"), {}});
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(nesting.messages.size(), 1);
}

TEST_F(AppFixture, LastLaunchDocumentWins)
{
    // The first entry is the program's own name and is not taken as a document. Of the two
    // documents the later one stays, and a document opened afterwards replaces that one too.
    App::TakeLaunchArguments({QStringLiteral("vexlor"), QStringLiteral("/skins/first.xml"),
                              QStringLiteral("--verbose"), QStringLiteral("/skins/second.vxproj")});
    EXPECT_EQ(App::OpenFile, QStringLiteral("/skins/second.vxproj"));
    App::Event_OpenDocument(QStringLiteral("/skins/later.bmp"));
    EXPECT_EQ(App::OpenFile, QStringLiteral("/skins/later.bmp"));
}

// An argument that starts with "-" is a file when one of that name exists (or after "--"), and
// is kept to be said otherwise: none is dropped without a word.
TEST_F(AppFixture, LaunchArgumentsStartingWithAMinusAreFilesOrSaid)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The current folder belongs to the whole process, so it is remembered here and set back at
    // the end, before the temporary folder is removed.
    const QString kept = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    QFile live(folder.filePath(QStringLiteral("-live.xml")));
    ASSERT_TRUE(live.open(QIODevice::WriteOnly));
    live.close();
    // After "--" everything is a file, whether it exists or not, so in the fifth row the first
    // "--" ends the options and the second one is itself a file name. A lone "-" is not a file,
    // and it does not displace the document given before it.
    const struct
    {
        QStringList arguments;
        QString openFile; // relative to the folder; empty for none
        QStringList notFiles;
    } rows[] = {
        {{"--verbose"}, {}, {"--verbose"}}, {{"-live.xml"}, "-live.xml", {}},
        {{"-gone.xml"}, {}, {"-gone.xml"}}, {{"--", "-gone.xml"}, "-gone.xml", {}},
        {{"-x", "--", "--"}, "--", {"-x"}}, {{"a.xml", "-"}, "a.xml", {"-"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.arguments.join(QLatin1Char(' ')).toStdString());
        App::OpenFile.clear();
        App::TakeLaunchArguments(QStringList{QStringLiteral("vexlor")} + row.arguments);
        // A relative name is made absolute. currentPath() is used instead of the temporary
        // folder's own path, because the system may give the same folder in another form when a
        // symbolic link is part of it.
        EXPECT_EQ(App::OpenFile,
                  row.openFile.isEmpty() ? QString() : QDir::currentPath() + u'/' + row.openFile);
        // The list is not emptied between rows, so this also requires that each call starts a new
        // one.
        EXPECT_EQ(App::NotFiles, row.notFiles);
    }
    QDir::setCurrent(kept);
    App::OpenFile.clear();
    // The fixture's set-up clears OpenFile but not NotFiles, so this list has to be emptied here.
    App::NotFiles.clear();
}
