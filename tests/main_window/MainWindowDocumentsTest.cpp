#include "MainWindowTestSupport.h"
#include "canvas/PanView.h"
#include "editor/CodeEditField.h"
#include "main_window/DocumentFiles.h"
#include "ribbon/CommandBand.h"
#include "ribbon/RibbonButton.h"
#include "skin/SkinModule.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProgressBar>

namespace {

class MainWindowDocumentsTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        SkinModule::iRemote = false;
        SkinModule::Pages.clear();
    }
    QString docs(const QString& name) const { return folders.documents() + QLatin1Char('/') + name; }
};

TEST_F(MainWindowDocumentsTest, LaunchDocumentOpensWithItsPictureAndNamesTheTitle)
{
    const QString skin = copyData(QStringLiteral("skin/demo_saved.xml"), docs(QStringLiteral("Demo.xml")));
    writeSkinPicture(docs(QStringLiteral("Demo.png")), 1024, 768);
    App::OpenFile = skin;
    MainWindow& w = open();
    w.resize(1280, 800);
    w.show();
    QTest::qWait(50);

    EXPECT_TRUE(w.Skin_EditField()->Text().startsWith(QLatin1String("<?xml")));
    EXPECT_TRUE(w.Skin_EditField()->Text().contains(QLatin1String("\"Demo Rock & Roll\"")));
    EXPECT_EQ(w.Skin_Canvas()->BackGround().width(), 1024);
    EXPECT_EQ(w.PicturePath, docs(QStringLiteral("Demo.png")));
    EXPECT_EQ(w.Document, skin);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Demo - ") + Module1::mTitle);
    EXPECT_FALSE(w.TextHasChanged());
    EXPECT_FALSE(w.Progress_Bar()->isVisible());
    EXPECT_EQ(w.recentFiles().value(0), skin);
    saveScreenshot(w, QStringLiteral("main-window-opened-skin.png"));

    // The title follows the changed state (the ribbon's "Save" button comes with the ribbon's
    // command set).
    w.setTextHasChanged(true);
    EXPECT_TRUE(w.windowTitle().startsWith(QLatin1String("* Demo - ")));

    // Saving writes the file back as it was read.
    ASSERT_TRUE(w.SaveFile(skin, false, QString()));
    QFile saved(skin);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    QFile source(TestFolders::dataFile(QStringLiteral("skin/demo_saved.xml")));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), source.readAll());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Demo - ") + Module1::mTitle);
    w.hide();
}

TEST_F(MainWindowDocumentsTest, ProjectKeepsTheEditorsBookmarksAndScroll)
{
    MainWindow& w = open();
    QStringList lines{QStringLiteral("<skin version=\"8\">")};
    for (int i = 0; i < 60; ++i)
        lines << QStringLiteral("  <button action=\"play\" n=\"%1\" />").arg(i);
    lines << QStringLiteral("</skin>");
    w.Skin_EditField()->setText(lines.join(QLatin1Char('\n')));
    w.Open_Picture(writeSkinPicture(docs(QStringLiteral("p.png")), 320, 480), false);
    w.Skin_EditField()->AddBookmark(2);
    w.Skin_EditField()->AddBookmark(4);

    const QString project = docs(QStringLiteral("p.vxproj"));
    host.queueFile(project);
    ASSERT_TRUE(w.SaveFile(QString(), true, QStringLiteral("Project")));
    EXPECT_TRUE(QFileInfo::exists(docs(QStringLiteral("p.xml"))));
    EXPECT_TRUE(w.ProjectFile);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("p Project - ") + Module1::mTitle);

    w.Skin_EditField()->ClearBookmarks();
    w.Skin_EditField()->setText(QStringLiteral("<skin/>"));
    host.setDefaultMessageAnswer(MessageAnswer::Alternate);
    w.Ribbon_OpenRecent(project);
    host.setDefaultMessageAnswer(std::nullopt);
    EXPECT_EQ(w.Skin_EditField()->BookmarkList(), (QList<int>{2, 4}));
    EXPECT_EQ(w.Skin_EditField()->Text(), lines.join(QLatin1Char('\n')));
    EXPECT_EQ(w.Skin_Canvas()->BackGround().width(), 320);
}

TEST_F(MainWindowDocumentsTest, RemoteSetPagesSwitchFromTheRibbonMenu)
{
    TestFolders::writeFile(
        docs(QStringLiteral("set/pages.xml")),
        QStringLiteral(
            "<pages>\n<page x=\"0\" y=\"0\">main</page>\n<page x=\"1\" y=\"0\">fx</page>\n</pages>\n"));
    TestFolders::writeFile(docs(QStringLiteral("set/main.xml")),
                           QStringLiteral("<skin name=\"main\">\n</skin>\n"));
    TestFolders::writeFile(docs(QStringLiteral("set/fx.xml")),
                           QStringLiteral("<skin name=\"fx\">\n</skin>\n"));
    writeSkinPicture(docs(QStringLiteral("set/main.bmp")), 320, 480);
    writeSkinPicture(docs(QStringLiteral("set/fx.bmp")), 460, 320);
    MainWindow& w = open();
    w.OpenFile(docs(QStringLiteral("set/pages.xml")), true, false);
    EXPECT_TRUE(SkinModule::iRemote);
    ASSERT_EQ(SkinModule::Pages.size(), 2);
    EXPECT_EQ(w.Document, docs(QStringLiteral("set/main.xml")));
    EXPECT_EQ(w.iRemoteDocument, docs(QStringLiteral("set/pages.xml")));

    // The switcher's menu items carry the page's index as their tag.
    MenuEntry fx;
    fx.text = QStringLiteral("fx.xml");
    fx.tag = QStringLiteral("1");
    w.Ribbon_MenuAction(QStringLiteral("Remote"), QStringLiteral("SwitchPage"), fx);
    EXPECT_EQ(w.Document, docs(QStringLiteral("set/fx.xml")));
    EXPECT_EQ(SkinModule::CurrentPage, 1);
    EXPECT_EQ(w.Skin_Canvas()->BackGround().width(), 460);
    EXPECT_EQ(w.Skin_EditField()->Text(), QStringLiteral("<skin name=\"fx\">\n</skin>\n"));

    const QString single =
        TestFolders::writeFile(docs(QStringLiteral("single.xml")), QStringLiteral("<skin/>"));
    w.OpenFile(single, false, false);
    EXPECT_FALSE(SkinModule::iRemote);
    EXPECT_TRUE(SkinModule::Pages.isEmpty());
}

} // namespace

namespace {

// "New" asks before the text is lost, then leaves an empty, untitled and unchanged document
// with no picture on the canvas; the picture's file is kept for "ReloadPic".
TEST_F(MainWindowDocumentsTest, NewEmptiesTheDocumentAfterAsking)
{
    const QString skin = copyData(QStringLiteral("skin/demo_saved.xml"), docs(QStringLiteral("Demo.xml")));
    writeSkinPicture(docs(QStringLiteral("Demo.png")), 320, 240);
    MainWindow& w = open();
    w.OpenFile(skin, true, false);
    w.Skin_EditField()->setText(w.Skin_EditField()->Text() + QStringLiteral("<!-- more -->"));
    ASSERT_TRUE(w.TextHasChanged());
    const QString edited = w.Skin_EditField()->Text();
    host.messages.clear();

    host.queueMessage(MessageAnswer::Cancel);
    w.Ribbon_Action(QStringLiteral("File"), QStringLiteral("New"));
    EXPECT_EQ(host.messages.size(), 1);
    EXPECT_EQ(w.Skin_EditField()->Text(), edited);
    EXPECT_EQ(w.Document, skin);
    EXPECT_EQ(w.Skin_Canvas()->BackGround().width(), 320);

    host.queueMessage(MessageAnswer::Alternate);
    w.Ribbon_Action(QStringLiteral("File"), QStringLiteral("New"));
    EXPECT_TRUE(w.Skin_EditField()->Text().isEmpty());
    EXPECT_TRUE(w.Document.isEmpty());
    EXPECT_TRUE(w.SkinName.isEmpty());
    EXPECT_TRUE(w.Skin_Canvas()->BackGround().isNull());
    EXPECT_EQ(w.PicturePath, docs(QStringLiteral("Demo.png")));
    EXPECT_FALSE(w.TextHasChanged());
    EXPECT_EQ(w.windowTitle(), Module1::mTitle);
    // Nothing to save in the empty document: closing asks nothing.
    host.messages.clear();
    EXPECT_FALSE(w.SaveProtection());
    EXPECT_TRUE(host.messages.isEmpty());
}

TEST_F(MainWindowDocumentsTest, ASkinWithoutAPictureDoesNotInheritThePreviousOne)
{
    const QString skin = copyData(QStringLiteral("skin/demo_saved.xml"), docs(QStringLiteral("Demo.xml")));
    writeSkinPicture(docs(QStringLiteral("Demo.png")), 320, 240);
    const QString noPic = TestFolders::writeFile(
        docs(QStringLiteral("NoPic.xml")), QStringLiteral("<skin name=\"Rock && Roll Deck\">\n</skin>\n"));
    MainWindow& w = open();
    w.OpenFile(skin, true, false);
    ASSERT_EQ(w.Skin_Canvas()->BackGround().width(), 320);

    w.OpenFile(noPic, true, false);
    EXPECT_EQ(w.SkinName, QStringLiteral("NoPic"));
    EXPECT_TRUE(w.Skin_Canvas()->BackGround().isNull());
    EXPECT_TRUE(w.PicturePath.isEmpty());

    // Saved as a project, it must not be tied to the other skin's picture.
    host.setDefaultMessageAnswer(MessageAnswer::Action);
    const QString project = docs(QStringLiteral("NoPic.vxproj"));
    w.SaveFile(project, false, QString());
    QFile written(project);
    if (written.open(QIODevice::ReadOnly)) {
        EXPECT_FALSE(written.readAll().contains("Demo.png"));
    }
}

} // namespace
