#include "MainWindowTestSupport.h"

#include "canvas/PanView.h"
#include "controls/InfoStrip.h"
#include "controls/Splitter.h"

#include "document/ProjectFileFormat.h"
#include "document/SkinDocument.h"
#include "document/SkinTextFile.h"
#include "editor/BookmarkBar.h"
#include "editor/CodeEditField.h"
#include "editor/LineManager.h"
#include "editor/TextLine.h"
#include "platform/FileWriter.h"
#include "ribbon/CommandBand.h"
#include "ribbon/RibbonButton.h"
#include "skin/PPTListModule.h"

#include <QAction>
#include <QDateTime>
#include <QLocale>
#include <QMenuBar>
#include <QTimer>
#include <cerrno>
#include <functional>

namespace {

const QString kWelcomeDismissed = QStringLiteral("RunOnce=0*1\n");

QString storedWindow(const QString& params)
{
    return QStringLiteral("[Position]\nMaximize=0\nX=40\nY=60\nW=700\nH=450\n[Params]\n"
                          "Splitter1=357\nSplitter2=560\n") +
           params + QStringLiteral("[Version]\nLang=English");
}

// A project as a save wrote it, and the copy of its edited text a program that stopped left at
// recovery.
void writeRecoverableProject(const QString& recovery, const QString& project,
                             const ProjectFileFormat::Content& content, const QString& edited)
{
    TestFolders::writeFile(project,
                           SkinTextFile::FileText(ProjectFileFormat::Write(content, project, false)));
    TestFolders::writeFile(recovery, SkinTextFile::RecoveryCopyText(project, edited));
}

// A project "deck" in the folder, its picture beside it, its skin a run of panels that each
// hold the children given ("%1" is the panel's number).
ProjectFileFormat::Content panelsProject(const QString& folder, int panels, const QStringList& children)
{
    QDir().mkpath(folder);
    ProjectFileFormat::Content content;
    content.picturePath = writeSkinPicture(folder + QStringLiteral("/deck.png"), 320, 480);
    QStringList lines{QStringLiteral("<skin name=\"deck\">")};
    for (int i = 0; i < panels; ++i) {
        lines << QStringLiteral("<panel id=\"p%1\">").arg(i);
        for (const QString& child : children)
            lines << child.arg(i);
        lines << QStringLiteral("</panel>");
    }
    lines << QStringLiteral("</skin>");
    content.skinText = lines.join(QLatin1Char('\n'));
    return content;
}

QStringList sectionsOf(const QString& text)
{
    QStringList sections;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1Char('[')))
            sections << line;
    return sections;
}

} // namespace

TEST_F(MainWindowFixture, WithoutSettingsTheWelcomeNoticeVersionAndSkinTemplateStillAppear)
{
    MainWindow& w = build();
    host.queueMessage(MessageAnswer::Action);
    TestFolders::writeFile(recoveryPath(), QStringLiteral("\n<skin/>"));
    w.Event_Open();
    EXPECT_EQ(shown(Language::Messages[39]), 1);
    EXPECT_EQ(host.messages.size(), 1); // no recovery offer without a settings file
    EXPECT_EQ(w.macBar()->PartText(4), QStringLiteral("Version 3.1.4     "));
    EXPECT_EQ(w.attrGridType(), QStringLiteral("Skin"));
    EXPECT_EQ(Module1::mTitle, QStringLiteral("Vexlor Tool"));
    EXPECT_TRUE(w.OpenDate.isValid());
    EXPECT_EQ(w.MD5Value, QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
    EXPECT_TRUE(w.isMaximized() || w.windowState().testFlag(Qt::WindowMaximized));
}

TEST_F(MainWindowFixture, VersionTextNamesTheApplicationWhenOneIsConfigured)
{
    seed(storedWindow(kWelcomeDismissed) + QStringLiteral("\nSoftwareVersion=VirtualDJ 8"));
    MainWindow& w = build();
    w.Event_Open();
    EXPECT_TRUE(host.messages.isEmpty()); // the notice was dismissed
    EXPECT_EQ(w.macBar()->PartText(4), QStringLiteral("Version 3.1.4 for VirtualDJ 8     "));
    EXPECT_EQ(w.macBar()->PartText(5), QString());
}

// An older version's settings may lack the key: a missing or empty flag reads as set.
TEST_F(MainWindowFixture, RecoveryIsOfferedUnlessTheKeySaysNoAndTheCopyExists)
{
    struct Row
    {
        const char* name;
        QString changedLine; // in [Params]
        bool copy;
        bool offered;
    };
    const Row rows[] = {
        {"flag 1 and copy", QStringLiteral("TextHasChanged=1\n"), true, true},
        {"flag 1, no copy", QStringLiteral("TextHasChanged=1\n"), false, false},
        {"flag 0", QStringLiteral("TextHasChanged=0\n"), true, false},
        {"flag no", QStringLiteral("TextHasChanged=no\n"), true, false},
        {"no key", QString(), true, true},
        {"no key, no copy", QString(), false, false},
        {"empty value", QStringLiteral("TextHasChanged=\n"), true, true},
        {"flag true", QStringLiteral("TextHasChanged=true\n"), true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QFile::remove(recoveryPath());
        if (row.copy)
            TestFolders::writeFile(recoveryPath(), QStringLiteral("/skins/a.xml\n<skin/>"));
        seed(storedWindow(kWelcomeDismissed + row.changedLine));
        INI_Read_Write::ResetToStartValues();
        host.messages.clear();
        MainWindow& w = build();
        if (row.offered)
            host.queueMessage(MessageAnswer::Alternate);
        w.Event_Open();
        ASSERT_EQ(host.messages.size(), row.offered ? 1 : 0);
        if (row.offered) {
            const MessageRequest& offer = host.messages.first();
            EXPECT_EQ(offer.message, Language::Messages[3]);
            // The question names the document and when its text was last written.
            EXPECT_TRUE(offer.explanation.endsWith(Language::Messages[4])) << offer.explanation.toStdString();
            EXPECT_TRUE(offer.explanation.contains(QLatin1String("\"/skins/a.xml\"")))
                << offer.explanation.toStdString();
            EXPECT_TRUE(offer.explanation.contains(
                QLocale().toString(QFileInfo(recoveryPath()).lastModified(), QLocale::ShortFormat)))
                << offer.explanation.toStdString();
            EXPECT_EQ(offer.actionButton, QStringLiteral("Yes"));
            EXPECT_EQ(offer.alternateButton, QStringLiteral("No"));
            EXPECT_TRUE(offer.cancelButton.isEmpty());
            EXPECT_EQ(offer.icon, MessageRequest::Icon::Caution);
        }
        EXPECT_TRUE(host.allAnswersUsed());
    }
}

// The recovered text is not replaced by the skin opened automatically; the setting itself
// stays as the user left it, and its button shows it.
TEST_F(MainWindowFixture, AcceptedRecoveryIsUnsavedAndKeepsAutomaticOpeningAsSet)
{
    TestFolders::writeFile(recoveryPath(), QStringLiteral("\n<skin/>"));
    const QString other = folders.documents() + QStringLiteral("/other.xml");
    TestFolders::writeFile(other, QStringLiteral("<skin name=\"other\"/>"));
    seed(storedWindow(kWelcomeDismissed +
                      QStringLiteral("TextHasChanged=1\nAutoOpenSkin=1\nAutoOpenSkinPath=") + other +
                      QStringLiteral("\n")));
    MainWindow& w = build();
    host.queueMessage(MessageAnswer::Action);
    w.Event_Open();
    EXPECT_TRUE(w.TextHasChanged());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("* Vexlor Tool"));
    EXPECT_EQ(w.Skin_EditField()->Text(), QStringLiteral("<skin/>"));
    EXPECT_TRUE(INI_Read_Write::AutoOpenSkin);
    ASSERT_TRUE(w.Ribbon()->GetButton(QStringLiteral("AutoOpen")));
    EXPECT_TRUE(w.Ribbon()->GetButton(QStringLiteral("AutoOpen"))->Selected);

    // Closing without an edit still asks: the recovered text was never saved. Cancel keeps
    // the window and writes nothing.
    QFile::remove(configPath());
    host.queueMessage(MessageAnswer::Cancel);
    w.show();
    EXPECT_FALSE(w.close());
    EXPECT_EQ(shown(Language::Messages[5]), 1);
    EXPECT_EQ(quits, 0);
    EXPECT_FALSE(QFileInfo::exists(configPath()));

    // "No" discards it; the settings keep automatic opening on and nothing unsaved.
    host.queueMessage(MessageAnswer::Alternate);
    EXPECT_TRUE(w.close());
    EXPECT_EQ(quits, 1);
    const QString written = TestFolders::readFile(configPath());
    EXPECT_TRUE(written.contains(QStringLiteral("\nAutoOpenSkin=1\n")));
    EXPECT_TRUE(written.contains(QStringLiteral("\nTextHasChanged=0\n")));
}

TEST_F(MainWindowFixture, RefusedRecoveryRemovesTheCopyAndLeavesAutomaticOpeningAlone)
{
    TestFolders::writeFile(recoveryPath(), QStringLiteral("\n<skin/>"));
    seed(storedWindow(kWelcomeDismissed + QStringLiteral("TextHasChanged=1\nAutoOpenSkin=1\n")));
    MainWindow& w = build();
    host.queueMessage(MessageAnswer::Alternate);
    w.Event_Open();
    EXPECT_FALSE(w.TextHasChanged());
    EXPECT_TRUE(INI_Read_Write::AutoOpenSkin);
    // Declined: the text is not wanted, and no later start offers it again.
    EXPECT_FALSE(QFileInfo::exists(recoveryPath()));
    // Nothing changed: closing asks nothing.
    EXPECT_TRUE(w.close());
    EXPECT_EQ(host.messages.size(), 1);
}

TEST_F(MainWindowFixture, LaunchDocumentsAreTakenByTheirEnding)
{
    struct Row
    {
        const char* name;
        bool refused;
    };
    const Row rows[] = {
        {"/skins/SKIN.BMP", false}, {"/skins/a.Xml", false}, {"/skins/pages.xml", false},
        {"/skins/b.vxproj", false}, {"/skins/c.png", true},  {"/skins/d.jpg", true},
        {"/skins/e.jpeg", true},    {"/skins/f.zip", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        host.messages.clear();
        App::OpenFile = QLatin1String(row.name);
        // A kind the program opens but a file that is not there: which file, and why.
        host.queueMessage(MessageAnswer::Action);
        seed(storedWindow(kWelcomeDismissed));
        build().Event_Open();
        EXPECT_EQ(shown(Language::Messages[17]), row.refused ? 1 : 0);
        ASSERT_EQ(host.messages.size(), 1);
        if (!row.refused) {
            const MessageRequest& said = host.messages.first();
            EXPECT_TRUE(said.message.contains(QFileInfo(QLatin1String(row.name)).fileName()))
                << said.message.toStdString();
            EXPECT_TRUE(said.message.contains(QLatin1String("No such file"))) << said.message.toStdString();
            EXPECT_EQ(said.explanation, QLatin1String(row.name));
        }
    }
}

// A launch argument that looked like an option and named no file is said with its name.
TEST_F(MainWindowFixture, LaunchArgumentsThatAreNoFilesAreSaid)
{
    App::TakeLaunchArguments({QStringLiteral("vexlor"), QStringLiteral("--no-such-option")});
    host.queueMessage(MessageAnswer::Action);
    seed(storedWindow(kWelcomeDismissed));
    build().Event_Open();
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.first().message,
              QStringLiteral("\"--no-such-option\" is not a file, so it was not opened."));
    EXPECT_TRUE(App::OpenFile.isEmpty());
}

// Yes to the recovery opens the recovered text and asks nothing more: no question about
// saving it "before closing" for the launch document, whether that is the recovered document
// or another one.
TEST_F(MainWindowFixture, AnAcceptedRecoveryIsFollowedByNoQuestion)
{
    for (const bool sameDocument : {true, false}) {
        SCOPED_TRACE(sameDocument ? "the recovered document" : "another document");
        const QString skin = folders.documents() + QStringLiteral("/skin.xml");
        TestFolders::writeFile(skin, QStringLiteral("<skin name=\"saved\"/>"));
        TestFolders::writeFile(recoveryPath(), skin + QStringLiteral("\n<skin name=\"recovered\"/>"));
        seed(storedWindow(kWelcomeDismissed + QStringLiteral("TextHasChanged=1\n")));
        App::OpenFile = sameDocument ? skin : folders.documents() + QStringLiteral("/other.xml");
        TestFolders::writeFile(folders.documents() + QStringLiteral("/other.xml"),
                               QStringLiteral("<skin name=\"other\"/>"));
        INI_Read_Write::ResetToStartValues();
        host.messages.clear();
        MainWindow& w = build();
        host.queueMessage(MessageAnswer::Action); // recover
        w.Event_Open();
        ASSERT_EQ(host.messages.size(), 1);
        EXPECT_EQ(host.messages.first().message, Language::Messages[3]);
        EXPECT_EQ(w.Skin_EditField()->Text(), QStringLiteral("<skin name=\"recovered\"/>"));
        EXPECT_EQ(w.Document, skin);
        EXPECT_TRUE(w.TextHasChanged());
        EXPECT_TRUE(host.allAnswersUsed());
        // The text is this program's own copy now; the one left behind is gone.
        EXPECT_FALSE(QFileInfo::exists(recoveryPath()));
        EXPECT_TRUE(TestFolders::readFile(ownCopy(skin)).contains(QLatin1String("recovered")));
        window.reset();
        RecoveryCopy::Forget();
        QFile::remove(ownCopy(skin));
    }
}

TEST_F(MainWindowFixture, CtrlQWritesTheWholeSettingsFileAndTheNextStartReadsItBack)
{
    seed(storedWindow(kWelcomeDismissed));
    MainWindow& first = build();
    first.Event_Open();
    EXPECT_FALSE(first.isMaximized());
    EXPECT_EQ(first.contentWidth(), 700);
    EXPECT_EQ(first.contentHeight(), 450);
    showActive();
    // The user moves the divider between editor and canvas, then quits.
    first.Splitter1()->ToggleMinimized(false, false);
    first.Splitter1()->restorePos = 250;
    first.Splitter1()->ToggleMinimized(false, false);
    ASSERT_EQ(first.Splitter1()->x(), 250);
    QFile::remove(configPath());
    QTest::keyClick(&first, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(first.isVisible());
    EXPECT_EQ(quits, 1);

    const QString written = TestFolders::readFile(configPath());
    EXPECT_EQ(sectionsOf(written), (QStringList{"[Position]", "[Params]", "[XML]", "[Picture]",
                                                "[RecentFiles]", "[Browser]", "[Version]"}));
    EXPECT_FALSE(written.endsWith(QLatin1Char('\n')));
    EXPECT_TRUE(written.contains(QStringLiteral("\nTextHasChanged=0\n")));
    EXPECT_TRUE(written.contains(QStringLiteral("\nSplitter1=250\n")));
    EXPECT_TRUE(written.contains(QStringLiteral("\nW=700\n")));
    EXPECT_TRUE(written.contains(QStringLiteral("\nH=450\n")));
    window.reset();

    INI_Read_Write::ResetToStartValues();
    MainWindow& second = build();
    second.Event_Open();
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_EQ(second.contentWidth(), 700);
    EXPECT_EQ(second.contentHeight(), 450);
    EXPECT_EQ(second.Splitter1()->x(), 250);
    EXPECT_EQ(second.Skin_Canvas()->x(), 264);
    EXPECT_EQ(second.Splitter2()->Minimum, 250 + 13 + 50);
}

TEST_F(MainWindowFixture, ClosePromptCancelKeepsTheProgramAndNoSavesNothing)
{
    seed(storedWindow(kWelcomeDismissed));
    MainWindow& w = build();
    w.Event_Open();
    w.show();
    w.Skin_EditField()->setText(QStringLiteral("<skin/>"));
    QFile::remove(configPath());

    host.queueMessage(MessageAnswer::Cancel);
    EXPECT_FALSE(w.close());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(quits, 0);
    EXPECT_FALSE(QFileInfo::exists(configPath()));
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.first().message, Language::Messages[5]);
    EXPECT_EQ(host.messages.first().explanation, Language::Messages[7]);
    EXPECT_EQ(host.messages.first().cancelButton, QStringLiteral("Cancel"));

    // Edited back to its opened state: nothing to ask.
    w.Skin_EditField()->setText(QString());
    EXPECT_TRUE(w.close());
    EXPECT_EQ(host.messages.size(), 1);
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(QFileInfo::exists(configPath()));
}

TEST_F(MainWindowFixture, RestoringDefaultsWritesOnlyTheLanguageAtClose)
{
    seed(storedWindow(kWelcomeDismissed));
    MainWindow& w = build();
    w.Event_Open();
    INI_Read_Write::No_Write_Config = true;
    EXPECT_TRUE(w.close());
    EXPECT_EQ(TestFolders::readFile(configPath()), QStringLiteral("[Version]\nLang=English"));
}

TEST_F(MainWindowFixture, InitWithNothingToReadDoesNothingAndHideKeepsTheWindow)
{
    MainWindow& w = build();
    w.show();
    w.Init(false, false);
    w.Hide();
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(MainWindowFixture, SharedInstanceIsCreatedAndOpenedOnce)
{
    host.setDefaultMessageAnswer(MessageAnswer::Action);
    MainWindow& first = MainWindow::instance();
    EXPECT_EQ(&first, &MainWindow::instance());
    EXPECT_EQ(MainWindow::existing(), &first);
    EXPECT_EQ(shown(Language::Messages[39]), 1);
    EXPECT_EQ(first.macBar()->PartText(4), QStringLiteral("Version 3.1.4     "));
    delete &first;
    EXPECT_EQ(MainWindow::existing(), nullptr);
}

// The settings file keeps the editor's folding switch as the user sees it: a first start
// (folding on by default) writes it on, and a start from a file that switched it off writes
// it off again.
TEST_F(MainWindowFixture, TheFoldingSwitchIsWrittenAsTheEditorHasIt)
{
    const auto writtenFolding = [this](bool& on) {
        ASSERT_TRUE(INI_Read_Write::WriteConfig());
        on = INI_Read_Write::GetConfigEntry(QFileInfo(configPath()), QStringLiteral("EnableLineFoldings"),
                                            QStringLiteral("XML")) == QLatin1String("1");
    };
    MainWindow& first = open();
    ASSERT_TRUE(first.Skin_EditField()->EnableLineFoldings());
    bool on = false;
    writtenFolding(on);
    EXPECT_TRUE(on);

    first.Skin_EditField()->setEnableLineFoldings(false);
    writtenFolding(on);
    EXPECT_FALSE(on);
}

// The bookmark bar a first start shows is written as shown, so the next start shows it too;
// a file that hides it still hides it.
TEST_F(MainWindowFixture, TheBookmarkBarAFirstStartShowsStaysAtTheNextStart)
{
    ASSERT_FALSE(QFile::exists(configPath()));
    MainWindow& first = open();
    ASSERT_TRUE(first.BookmarkBar1()->isVisibleTo(&first));
    ASSERT_TRUE(INI_Read_Write::WriteConfig());
    EXPECT_EQ(INI_Read_Write::GetConfigEntry(QFileInfo(configPath()), QStringLiteral("ShowBookmarksBar"),
                                             QStringLiteral("XML")),
              QStringLiteral("1"));
    window.reset();

    INI_Read_Write::ResetToStartValues();
    Module1::ResetSettingsToStartValues();
    MainWindow& second = open();
    EXPECT_TRUE(second.BookmarkBar1()->isVisibleTo(&second));
    EXPECT_TRUE(Module1::ShowBookmarksBar);
    window.reset();

    const QString shown = TestFolders::readFile(configPath());
    seed(QString(shown).replace(QStringLiteral("ShowBookmarksBar=1"), QStringLiteral("ShowBookmarksBar=0")));
    INI_Read_Write::ResetToStartValues();
    Module1::ResetSettingsToStartValues();
    MainWindow& third = open();
    EXPECT_FALSE(third.BookmarkBar1()->isVisibleTo(&third));
}

// A damaged settings file opens a readable editor with its switches at their defaults, and
// the bad values are not written back.
TEST_F(MainWindowFixture, ADamagedSettingsFileOpensAReadableEditor)
{
    seed(QStringLiteral("[Position]\nMaximize=0\nX=40\nY=60\nW=-5\nH=450\n[Params]\n"
                        "Splitter1=357\nSplitter2=-40\n") +
         kWelcomeDismissed + QStringLiteral("[XML]\nBackColor=\nTextColor=#zzzzzz\nTextSize=-300\n[Vers"));
    MainWindow& w = build();
    w.Event_Open();
    const CodeEditField& editor = *w.Skin_EditField();
    EXPECT_EQ(editor.BackColor(), QColor(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(editor.TextColor(), QColor(0, 0, 0));
    EXPECT_EQ(editor.TextSize(), 0);
    // The switches the file lacks are on, but the automatic production.
    EXPECT_TRUE(editor.DisplayInvisibleCharacters());
    EXPECT_TRUE(Module1::FullPathInTitle());
    EXPECT_FALSE(INI_Read_Write::AutoProduce);
    EXPECT_TRUE(w.BookmarkBar1()->isVisibleTo(&w));
    EXPECT_EQ(w.contentWidth(), 600);
    EXPECT_GE(w.Splitter2()->x(), w.Splitter1()->x() + w.Splitter1()->width());

    ASSERT_TRUE(INI_Read_Write::WriteConfig());
    const QString written = TestFolders::readFile(configPath());
    EXPECT_TRUE(written.contains(QStringLiteral("\nTextSize=0\n")));
    EXPECT_TRUE(written.contains(QStringLiteral("\nBackColor=#FFFFFF\n")));
    EXPECT_TRUE(written.contains(QStringLiteral("\nDispInvisibleChar=1\n")));
}

namespace {

// The bar beside the editor lists the editor's bookmarks after the pause in typing, and a
// click on a number selects that line in the editor.
TEST_F(MainWindowFixture, TheBookmarkBarListsTheEditorsBookmarksAndSelectsOne)
{
    MainWindow& w = open();
    CodeEditField& editor = *w.Skin_EditField();
    editor.setText(QStringLiteral("<skin>\n<a/>\n<b/>\n<c/>\n<d/>\n</skin>"));
    editor.AddBookmark(4);
    editor.AddBookmark(1);
    EXPECT_EQ(w.BookmarkBar1()->cef, &editor);
    w.Skin_XML_Timer_Action();
    EXPECT_EQ(w.BookmarkBar1()->Bookmarks, (QList<int>{1, 4}));

    const int row = editor.TextHeight();
    const int line = w.BookmarkBar1()->BookMarkForXY(5, 3 + row + row / 2);
    ASSERT_EQ(line, 4);
    QTest::mouseClick(w.BookmarkBar1(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 3 + row + row / 2));
    EXPECT_EQ(editor.CaretLine(), 4);
}

} // namespace

TEST_F(MainWindowFixture, EscapeOnTheRecoveryOfferKeepsTheCopyForLater)
{
    TestFolders::writeFile(recoveryPath(), QStringLiteral("\n<skin/>"));
    seed(storedWindow(kWelcomeDismissed + QStringLiteral("TextHasChanged=1\nAutoOpenSkin=1\n")));
    MainWindow& w = build();
    host.queueEscape();
    w.Event_Open();
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.first().message, Language::Messages[3]);
    // Escape neither opens the text nor declines it: the copy stays for the next start.
    EXPECT_EQ(host.messages.first().escape(), MessageAnswer::Cancel);
    // Nothing was loaded: the editor holds no copy and a later save is no Save As.
    EXPECT_FALSE(w.Skin_EditField()->Text().contains(QLatin1String("<skin/>")));
    EXPECT_FALSE(w.TextHasChanged());
    EXPECT_TRUE(INI_Read_Write::AutoOpenSkin);
    EXPECT_TRUE(QFileInfo::exists(recoveryPath()));
}

TEST_F(MainWindowFixture, AnEditWhoseSettingsCouldNotBeWrittenIsStillOfferedAtTheNextStart)
{
    const QString before = storedWindow(kWelcomeDismissed + QStringLiteral("TextHasChanged=0\n"));
    seed(before);
    // An older settings file, so the copy written below is plainly newer.
    QFile old(configPath());
    ASSERT_TRUE(old.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        old.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    old.close();
    {
        MainWindow& w = build();
        w.Event_Open();
        w.Skin_EditField()->setText(QStringLiteral("<skin>\n  <edited/>\n</skin>"));
        // The settings folder's disk is full; the application folder's is not.
        FileWriter::FailWrite = [](const QString& path) {
            return path.endsWith(QLatin1String("Config.ini")) ? ENOSPC : 0;
        };
        w.Skin_XML_Thread_Run();
        FileWriter::FailWrite = nullptr;
        // The failed write left the old settings whole.
        EXPECT_EQ(TestFolders::readFile(configPath()), before);
        EXPECT_TRUE(TestFolders::readFile(ownCopy()).contains(QLatin1String("<edited/>")));
        window.reset();
        // The program ended there, without its close.
        RecoveryCopy::Forget();
    }
    INI_Read_Write::ResetToStartValues();
    MainWindow& next = build();
    host.queueMessage(MessageAnswer::Action);
    next.Event_Open();
    ASSERT_EQ(shown(Language::Messages[3]), 1);
    EXPECT_TRUE(next.Skin_EditField()->Text().contains(QLatin1String("<edited/>")));
    EXPECT_TRUE(next.TextHasChanged());
}

// A project open when the program was killed comes back, through the start-up, as that project:
// with its own picture (not one named after the project file), its constants, and a save that
// writes the project again with the recovered text.
TEST_F(MainWindowFixture, ARecoveredProjectComesBackWithItsPictureAndSavesAsAProject)
{
    const QString folder = folders.documents() + QStringLiteral("/R&B skins");
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/pics")));
    const QString picture = writeSkinPicture(folder + QStringLiteral("/pics/deck-picture.png"), 320, 480);
    const QString project = folder + QStringLiteral("/deck.vxproj");
    ProjectFileFormat::Content content;
    content.picturePath = picture;
    content.skinText = QStringLiteral("<skin name=\"deck\">\n<a/>\n</skin>");
    content.constants = {{QStringLiteral("k"), QStringLiteral("v & w")}};
    content.relativePositions = SkinDocument::StartRelativePositions();
    content.workSeconds = 50;
    const QString edited = QStringLiteral("<skin name=\"deck\">\n<a/>\n<edited/>\n</skin>");
    writeRecoverableProject(recoveryPath(), project, content, edited);
    // The title names the project (not its whole path).
    seed(storedWindow(kWelcomeDismissed + QStringLiteral("TextHasChanged=1\nFullPathInTitle=0\n")));

    MainWindow& w = build();
    host.queueMessage(MessageAnswer::Action);
    w.Event_Open();
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(w.Skin_EditField()->Text(), edited);
    EXPECT_TRUE(w.document().Recovered);
    EXPECT_TRUE(w.document().ProjectFile);
    EXPECT_EQ(w.document().Document, project);
    EXPECT_EQ(w.document().PicturePath, picture);
    EXPECT_EQ(w.Skin_Canvas()->BackGround().width(), 320);
    EXPECT_EQ(w.document().Constants.value_or(QMap<QString, QString>()).value(QStringLiteral("k")),
              QStringLiteral("v & w"));
    EXPECT_TRUE(w.windowTitle().contains(QLatin1String("deck Project"))) << w.windowTitle().toStdString();

    // Ctrl+S asks where, offering a project, and writes the project with the recovered text.
    host.queueFile(project);
    w._FileSave_Action();
    EXPECT_EQ(host.messages.size(), 1) << host.messages.last().message.toStdString();
    const QString saved = TestFolders::readFile(project);
    EXPECT_TRUE(saved.contains(QLatin1String("<edited/>")));
    EXPECT_TRUE(saved.contains(QLatin1String("R&amp;B skins/pics/deck-picture.png")));
    EXPECT_TRUE(
        TestFolders::readFile(folder + QStringLiteral("/deck.xml")).contains(QLatin1String("<edited/>")));
    EXPECT_FALSE(w.document().Recovered);
    EXPECT_TRUE(w.document().ProjectFile);
    EXPECT_FALSE(w.TextHasChanged());
    EXPECT_FALSE(w.windowTitle().startsWith(QLatin1String("*"))) << w.windowTitle().toStdString();
}

// A recovered project's bookmarks are shown again, and the save that follows writes them.
TEST_F(MainWindowFixture, ARecoveredProjectKeepsItsBookmarks)
{
    const QString folder = folders.documents() + QStringLiteral("/marks");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString project = folder + QStringLiteral("/deck.vxproj");
    ProjectFileFormat::Content content;
    content.picturePath = writeSkinPicture(folder + QStringLiteral("/deck.png"), 320, 480);
    content.skinText = QStringLiteral("<skin name=\"deck\">\n<a/>\n<b/>\n<c/>\n</skin>");
    content.bookmarks = {1, 3};
    content.relativePositions = SkinDocument::StartRelativePositions();
    const QString edited = content.skinText + QStringLiteral("\n<!-- typed after the root -->");
    writeRecoverableProject(recoveryPath(), project, content, edited);
    seed(storedWindow(kWelcomeDismissed + QStringLiteral("TextHasChanged=1\n")));

    MainWindow& w = build();
    host.queueMessage(MessageAnswer::Action);
    w.Event_Open();
    ASSERT_EQ(host.messages.size(), 1);
    ASSERT_TRUE(w.document().Recovered);
    EXPECT_EQ(w.Skin_EditField()->BookmarkList(), QList<int>({1, 3}));
    EXPECT_EQ(w.BookmarkBar1()->Bookmarks, QList<int>({1, 3}));

    host.queueFile(project);
    w._FileSave_Action();
    EXPECT_TRUE(TestFolders::readFile(project).contains(QLatin1String("<bookmarks value=\"1|3\" />")))
        << TestFolders::readFile(project).toStdString();
}

// A project killed after edits made since its last save comes back as the user left it: the
// bookmark set after the save, the saved fold on the line it moved to when lines were typed
// above it, the fold made since, the line at the top and the caret; the save that follows
// writes that state.
TEST_F(MainWindowFixture, ARecoveredProjectComesBackAsTheUserLeftIt)
{
    const QString folder = folders.documents() + QStringLiteral("/left");
    const QString project = folder + QStringLiteral("/deck.vxproj");
    ProjectFileFormat::Content content = panelsProject(
        folder, 12, {QStringLiteral("  <button x=\"%1\"/>"), QStringLiteral("  <slider y=\"%1\"/>")});
    ASSERT_TRUE(QFileInfo::exists(content.picturePath));
    content.bookmarks = {2, 5};
    content.foldLines = QStringLiteral("9");
    content.relativePositions = SkinDocument::StartRelativePositions();
    TestFolders::writeFile(project,
                           SkinTextFile::FileText(ProjectFileFormat::Write(content, project, false)));
    // The syntax definition the editor folds by, and folding on.
    ASSERT_TRUE(PPTListModule::Open());
    seed(storedWindow(kWelcomeDismissed) + QStringLiteral("\n[XML]\nEnableLineFoldings=1\n"));

    QList<int> bookmarks;
    QString folds;
    int scroll = 0;
    int caret = 0;
    {
        MainWindow& w = build();
        w.Event_Open();
        w.OpenFile(project, true, false);
        ASSERT_TRUE(w.document().ProjectFile);
        CodeEditField& e = *w.Skin_EditField();
        e.finishHighlighting();
        ASSERT_TRUE(e.EnableLineFoldings());
        ASSERT_TRUE(e.SyntaxDefinition());
        ASSERT_TRUE(e.lines()->getLine(9)->isBlockStart);
        ASSERT_EQ(e.SaveFoldLines(), QStringLiteral("9"));
        // Two lines typed above the saved bookmarks and fold.
        e.changeSelection(e.CharPosAtLineNum(1), 0, false);
        e.setSelText(QStringLiteral("<!-- one -->\n<!-- two -->\n"));
        e.finishHighlighting();
        ASSERT_EQ(e.SaveFoldLines(), QStringLiteral("11"));
        // A bookmark set and a block folded since the save, the caret and the view moved.
        e.changeSelection(e.CharPosAtLineNum(20), 0, false);
        w.Skin_EditField_GutterClicked(20, 0, 0);
        e.ToggleLineFold(23);
        e.changeSelection(e.CharPosAtLineNum(40) + 3, 0, false);
        e.setScrollPosition(6);
        w.Skin_XML_Thread_Run();
        ASSERT_TRUE(QFileInfo::exists(ownCopy(project)));
        bookmarks = e.BookmarkList();
        folds = e.SaveFoldLines();
        scroll = e.ScrollPosition();
        caret = e.CaretPos();
        ASSERT_TRUE(bookmarks.contains(20));
        ASSERT_EQ(folds, QStringLiteral("11|23"));
        ASSERT_GT(scroll, 0);
        window.reset();
        // The program ended there, without its close.
        RecoveryCopy::Forget();
    }
    INI_Read_Write::ResetToStartValues();
    MainWindow& w = build();
    host.queueMessage(MessageAnswer::Action);
    w.Event_Open();
    ASSERT_EQ(shown(Language::Messages[3]), 1);
    ASSERT_TRUE(w.document().Recovered);
    CodeEditField& e = *w.Skin_EditField();
    e.finishHighlighting();
    EXPECT_EQ(e.BookmarkList(), bookmarks);
    EXPECT_EQ(w.BookmarkBar1()->Bookmarks, bookmarks);
    EXPECT_EQ(e.SaveFoldLines(), folds);
    EXPECT_EQ(e.ScrollPosition(), scroll);
    EXPECT_EQ(e.CaretPos(), caret);

    host.queueFile(project);
    w._FileSave_Action();
    const QString saved = TestFolders::readFile(project);
    QStringList marks;
    for (int line : bookmarks)
        marks << QString::number(line);
    for (const QString& line :
         {QStringLiteral("<bookmarks value=\"%1\" />").arg(marks.join(QLatin1Char('|'))),
          QStringLiteral("<foldedlines value=\"%1\" />").arg(folds),
          QStringLiteral("<scrollposition value=\"%1\" />").arg(scroll)})
        EXPECT_TRUE(saved.contains(line)) << line.toStdString() << " not in\n"
                                          << saved.right(400).toStdString();
}

// A project keeps its bookmarks: setting or removing one by any way marks the project changed,
// so that Ctrl+S writes it and quitting asks, and its recovery copy is written after the pause.
TEST_F(MainWindowFixture, EveryWayOfSettingABookmarkMarksAProjectChanged)
{
    const QString folder = folders.documents() + QStringLiteral("/marked");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString project = folder + QStringLiteral("/deck.vxproj");
    ProjectFileFormat::Content content;
    content.picturePath = writeSkinPicture(folder + QStringLiteral("/deck.png"), 320, 480);
    content.skinText = QStringLiteral("<skin name=\"deck\">\n<a/>\n<b/>\n<c/>\n</skin>");
    content.relativePositions = SkinDocument::StartRelativePositions();
    TestFolders::writeFile(project,
                           SkinTextFile::FileText(ProjectFileFormat::Write(content, project, false)));
    seed(storedWindow(kWelcomeDismissed));
    MainWindow& w = build();
    w.Event_Open();
    w.OpenFile(project, true, false);
    ASSERT_TRUE(w.document().ProjectFile);
    CodeEditField& e = *w.Skin_EditField();
    const auto lng = [](const char* key) { return Language::Lng(QLatin1String(key)); };
    const auto ribbon = [&](const QString& caption) {
        MenuEntry entry;
        entry.text = caption;
        w.Ribbon_MenuAction(QStringLiteral("XML"), QStringLiteral("Bookmarks"), entry);
    };
    const auto editorMenu = [&](const QString& caption) {
        QAction action(caption);
        w.Skin_EditField_ContextualMenuAction(&e, &action);
    };
    const struct
    {
        const char* name;
        std::function<void()> act;
        const char* saved;
    } ways[] = {
        {"ribbon, bookmark this line", [&] { ribbon(lng("BookmarkThisLine")); }, "2"},
        {"ribbon, unbookmark this line", [&] { ribbon(lng("UnBookmarkThisLine")); }, ""},
        {"editor menu, bookmark this line", [&] { editorMenu(lng("BookmarkThisLine")); }, "2"},
        {"ribbon, clear bookmarks", [&] { ribbon(lng("ClearBookmarks")); }, ""},
        {"gutter click", [&] { w.Skin_EditField_GutterClicked(2, 0, 0); }, "2"},
        {"editor menu, clear bookmarks", [&] { editorMenu(lng("ClearBookmarks")); }, ""},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        ASSERT_FALSE(w.TextHasChanged());
        QFile::remove(RecoveryCopy::Path(project));
        e.changeSelection(e.CharPosAtLineNum(2), 0, false);
        w.Skin_XML_Timer()->stop();
        way.act();
        EXPECT_TRUE(w.TextHasChanged());
        EXPECT_TRUE(w.windowTitle().startsWith(QLatin1String("*"))) << w.windowTitle().toStdString();
        // The pause after the change writes the recovery copy, as after typing.
        EXPECT_TRUE(w.Skin_XML_Timer()->isActive());
        w.Skin_XML_Thread_Run();
        EXPECT_TRUE(QFileInfo::exists(RecoveryCopy::Path(project)));
        w._FileSave_Action();
        EXPECT_FALSE(w.TextHasChanged());
        const QString expected = QStringLiteral("<bookmarks value=\"%1\" />").arg(QLatin1String(way.saved));
        EXPECT_TRUE(TestFolders::readFile(project).contains(expected))
            << TestFolders::readFile(project).toStdString();
    }
    // A command that changes nothing (clearing no bookmarks) leaves the project as saved.
    ribbon(lng("ClearBookmarks"));
    EXPECT_FALSE(w.TextHasChanged());
}

// The picture's size in the settings is written back as it was read, start after start.
TEST_F(MainWindowFixture, ThePictureSelectionInTheSettingsDoesNotDrift)
{
    const QString picture = QStringLiteral("[Picture]\nX=40\nY=30\nWidth=-5\nHeight=-7\n");
    seed(storedWindow(kWelcomeDismissed) + QStringLiteral("\n") + picture);
    for (int start = 0; start < 3; ++start) {
        SCOPED_TRACE(start);
        MainWindow& w = build();
        w.Event_Open();
        ASSERT_TRUE(INI_Read_Write::WriteConfig());
        const QString written = TestFolders::readFile(configPath());
        for (const char* line : {"\nX=40\n", "\nY=30\n", "\nWidth=-5\n", "\nHeight=-7\n"})
            EXPECT_TRUE(written.contains(QLatin1String(line))) << line << " not in\n"
                                                               << written.toStdString();
        window.reset();
    }
}

// Settings that cannot be written at the end (a folder where the file belongs, a full disk) are
// said once, with the system's reason, and the program still ends.
TEST_F(MainWindowFixture, SettingsThatCannotBeWrittenAtTheEndAreSaidOnce)
{
    const struct
    {
        const char* name;
        bool folder;
    } cases[] = {{"Config.ini is a folder", true}, {"the disk is full", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        seed(storedWindow(kWelcomeDismissed));
        INI_Read_Write::ResetToStartValues();
        host.messages.clear();
        quits = 0;
        MainWindow& w = build();
        w.Event_Open();
        ASSERT_TRUE(host.messages.isEmpty());
        w.show();
        if (c.folder) {
            QFile::remove(configPath());
            ASSERT_TRUE(QDir().mkpath(configPath()));
        } else {
            FileWriter::FailWrite = [](const QString& path) {
                return path.endsWith(QLatin1String("Config.ini")) ? ENOSPC : 0;
            };
        }
        host.queueMessage(MessageAnswer::Action);
        EXPECT_TRUE(w.close());
        FileWriter::FailWrite = nullptr;
        EXPECT_TRUE(host.allAnswersUsed());
        EXPECT_EQ(quits, 1);
        ASSERT_EQ(host.messages.size(), 1);
        EXPECT_TRUE(host.messages.first().message.contains(QLatin1String("settings could not be saved")))
            << host.messages.first().message.toStdString();
        EXPECT_TRUE(host.messages.first().explanation.contains(configPath()))
            << host.messages.first().explanation.toStdString();
        if (!c.folder)
            EXPECT_TRUE(host.messages.first().explanation.contains(QLatin1String("No space left on device")))
                << host.messages.first().explanation.toStdString();
        window.reset();
        QDir(configPath()).removeRecursively();
    }
}

// What the title marks as unsaved, the close question asks about: a bookmark set or a block
// folded in a saved project marks it changed, closing asks, and Yes writes it into the project.
TEST_F(MainWindowFixture, AProjectsBookmarkOrFoldSinceItsSaveIsAskedAboutAtTheClose)
{
    const QString folder = folders.documents() + QStringLiteral("/marks");
    const QString project = folder + QStringLiteral("/deck.vxproj");
    ProjectFileFormat::Content content = panelsProject(folder, 4, {QStringLiteral("  <button x=\"%1\"/>")});
    ASSERT_TRUE(QFileInfo::exists(content.picturePath));
    content.bookmarks = {2};
    content.foldLines = QStringLiteral("7");
    ASSERT_TRUE(PPTListModule::Open());
    seed(storedWindow(kWelcomeDismissed) + QStringLiteral("\n[XML]\nEnableLineFoldings=1\n"));
    const struct
    {
        const char* gesture;
        std::function<void(MainWindow&)> make;
        const char* bookmarks;
        const char* folds;
    } cases[] = {
        {"Bookmark this line",
         [](MainWindow& w) {
             w.Skin_EditField()->changeSelection(w.Skin_EditField()->CharPosAtLineNum(4), 0, false);
             MenuEntry toggle;
             toggle.text = Language::Lng(QStringLiteral("BookmarkThisLine"));
             w.Ribbon_MenuAction(QStringLiteral("View"), QStringLiteral("Bookmarks"), toggle);
         },
         "2|4", "7"},
        {"a click on a block's fold mark", [](MainWindow& w) { w.Skin_EditField()->ToggleLineFold(1); }, "2",
         "1|7"},
        {"Fold All Lines",
         [](MainWindow& w) { w.Ribbon_Action(QStringLiteral("View"), QStringLiteral("Foldall")); }, "2",
         "0|1|4|7|10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gesture);
        TestFolders::writeFile(project,
                               SkinTextFile::FileText(ProjectFileFormat::Write(content, project, false)));
        INI_Read_Write::ResetToStartValues();
        host.messages.clear();
        MainWindow& w = build();
        w.Event_Open();
        w.OpenFile(project, true, false);
        ASSERT_TRUE(w.document().ProjectFile);
        CodeEditField& e = *w.Skin_EditField();
        e.finishHighlighting();
        ASSERT_EQ(e.SaveFoldLines(), QStringLiteral("7"));
        ASSERT_FALSE(w.TextHasChanged());
        c.make(w);
        EXPECT_TRUE(w.TextHasChanged());
        EXPECT_TRUE(w.windowTitle().startsWith(QLatin1String("* "))) << w.windowTitle().toStdString();

        // The close asks, and Yes saves the project with what the user made.
        host.queueMessage(MessageAnswer::Action);
        w.show();
        EXPECT_TRUE(w.close());
        EXPECT_TRUE(host.allAnswersUsed());
        ASSERT_EQ(host.messages.size(), 1);
        EXPECT_EQ(host.messages.first().actionButton, QStringLiteral("Yes"));
        const QString saved = TestFolders::readFile(project);
        EXPECT_TRUE(
            saved.contains(QStringLiteral("<bookmarks value=\"%1\" />").arg(QLatin1String(c.bookmarks))))
            << saved.toStdString();
        EXPECT_TRUE(
            saved.contains(QStringLiteral("<foldedlines value=\"%1\" />").arg(QLatin1String(c.folds))))
            << saved.toStdString();
        window.reset();
    }
}

// Opened and closed with nothing made: the project's own bookmarks and folds ask nothing.
TEST_F(MainWindowFixture, AProjectOpenedWithItsBookmarksAndFoldsClosesWithoutAQuestion)
{
    const QString folder = folders.documents() + QStringLiteral("/kept");
    const QString project = folder + QStringLiteral("/deck.vxproj");
    ProjectFileFormat::Content content = panelsProject(folder, 1, {QStringLiteral("  <button x=\"%1\"/>")});
    content.bookmarks = {2};
    content.foldLines = QStringLiteral("1");
    TestFolders::writeFile(project,
                           SkinTextFile::FileText(ProjectFileFormat::Write(content, project, false)));
    ASSERT_TRUE(PPTListModule::Open());
    seed(storedWindow(kWelcomeDismissed) + QStringLiteral("\n[XML]\nEnableLineFoldings=1\n"));
    MainWindow& w = build();
    w.Event_Open();
    w.OpenFile(project, true, false);
    w.Skin_EditField()->finishHighlighting();
    ASSERT_EQ(w.Skin_EditField()->SaveFoldLines(), QStringLiteral("1"));
    EXPECT_FALSE(w.TextHasChanged());
    w.show();
    EXPECT_TRUE(w.close());
    EXPECT_TRUE(host.messages.isEmpty());
}

// The old copy under settings without the key is offered once: Escape keeps it on disk, and
// the quit that follows writes the key, so the next start asks nothing.
TEST_F(MainWindowFixture, TheOldCopyIsOfferedOnceUnderSettingsWithoutTheKey)
{
    TestFolders::writeFile(recoveryPath(), QStringLiteral("/skins/a.xml\n<skin/>"));
    seed(storedWindow(kWelcomeDismissed));
    {
        MainWindow& w = build();
        host.queueMessage(MessageAnswer::Cancel);
        w.Event_Open();
        ASSERT_EQ(shown(Language::Messages[3]), 1);
        EXPECT_TRUE(host.allAnswersUsed());
        EXPECT_TRUE(QFileInfo::exists(recoveryPath()));
        w.show();
        EXPECT_TRUE(w.close());
        EXPECT_TRUE(TestFolders::readFile(configPath()).contains(QLatin1String("\nTextHasChanged=0\n")));
        window.reset();
    }
    INI_Read_Write::ResetToStartValues();
    host.messages.clear();
    MainWindow& w = build();
    w.Event_Open();
    EXPECT_EQ(shown(Language::Messages[3]), 0);
    EXPECT_TRUE(host.messages.isEmpty());
}
