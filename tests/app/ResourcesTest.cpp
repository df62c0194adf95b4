/*
 * Checks how bundled resources are loaded and cached, and what the standard startup steps leave
 * behind in static state. ResourcesFixture works on its own folder, so a test can remove or add
 * files between two calls. Texts are kept after the first read even when empty, while a picture is
 * kept once it has loaded. StartupSteps::Standard returns a set of callable steps, which the tests
 * run one at a time and then inspect settings, cursor, selection and menu.
 */
#include "AppTestSupport.h"
#include "document/SkinDocument.h"

#include "app/MenuBar1.h"
#include "app/StartupSteps.h"
#include "canvas/CanvasGlobals.h"
#include "platform/Folders.h"
#include "skin/Indent.h"
#include "skin/Module1.h"
#include "skin/PictureSelection.h"
#include "support/TestFolders.h"

#include <QAction>
#include <QDir>
#include <QFile>

namespace {

// Resources laid out by the test itself, copied from the bundle's own files.
class ResourcesFixture : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // Set after the base SetUp, so this folder has the last word on where resources are found.
        qputenv("VEXLOR_RESOURCES_DIR", own.resources().toUtf8());
        // blockEndMarker.bmp is left out on purpose: the test of a missing picture relies on its
        // absence.
        for (const char* name : {"Splashscreen3.png", "textzone.xml", "english.lng", "bookmarksimg.bmp",
                                 "blockStartMarker.bmp", "SkinStandard.png"})
            QFile::copy(TestFolders::sourceFile(QStringLiteral("resources/")) + QString::fromLatin1(name),
                        own.resources() + QLatin1Char('/') + QString::fromLatin1(name));
    }

    QString file(const char* name) const
    {
        return own.resources() + QLatin1Char('/') + QString::fromLatin1(name);
    }

    TestFolders own{false};
};

} // namespace

TEST_F(ResourcesFixture, EveryAccessorLoadsOnceAndKeepsItsResource)
{
    Picture* splash = x_Splashscreen2::Splashscreen2();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->size(), QSize(598, 458));
    Picture* bookmark = x_bookmarksimg::bookmarksimg();
    ASSERT_NE(bookmark, nullptr);
    const QString textzone = x_textzoneTxt::textzoneTxt();
    EXPECT_TRUE(textzone.contains(QLatin1Char('<')));
    EXPECT_FALSE(x_en::en().isEmpty());

    // Gone from the folder, still there for the run.
    for (const char* name : {"Splashscreen3.png", "bookmarksimg.bmp", "textzone.xml"})
        ASSERT_TRUE(QFile::remove(file(name)));
    // The same pointer, not just an equal picture: callers may hold on to it for the whole run.
    EXPECT_EQ(x_Splashscreen2::Splashscreen2(), splash);
    EXPECT_EQ(x_bookmarksimg::bookmarksimg(), bookmark);
    EXPECT_EQ(x_textzoneTxt::textzoneTxt(), textzone);
}

TEST_F(ResourcesFixture, AMissingTextStaysEmptyForTheRun)
{
    ASSERT_TRUE(QFile::remove(file("textzone.xml")));
    // This first read fixes the empty text. The file written next comes too late, unlike for
    // pictures, where a failed load is not remembered.
    EXPECT_TRUE(x_textzoneTxt::textzoneTxt().isEmpty());
    TestFolders::writeFile(file("textzone.xml"), QStringLiteral("<textzone/>"));
    EXPECT_TRUE(x_textzoneTxt::textzoneTxt().isEmpty());
}

TEST_F(ResourcesFixture, AMissingPictureIsTriedAgainAtTheNextCall)
{
    EXPECT_EQ(x_blockEndMarker::blockEndMarker(), nullptr);
    // The second call shows that repeated failure is harmless to the later load, which must
    // succeed once the file exists.
    EXPECT_EQ(x_blockEndMarker::blockEndMarker(), nullptr);
    QFile::copy(TestFolders::sourceFile(QStringLiteral("resources/blockEndMarker.bmp")),
                file("blockEndMarker.bmp"));
    Picture* marker = x_blockEndMarker::blockEndMarker();
    ASSERT_NE(marker, nullptr);
    // Image and mask side by side: twice as wide as high.
    EXPECT_EQ(marker->width(), 2 * marker->height());
}

TEST_F(ResourcesFixture, TheCanvasCursorFallsBackToTheArrow)
{
    const StartupSteps steps = StartupSteps::Standard();
    ASSERT_TRUE(steps.SetStandardCursor);

    steps.SetStandardCursor();
    ASSERT_TRUE(CanvasGlobals::StandardCursor.has_value());
    EXPECT_EQ(CanvasGlobals::StandardCursor->shape(), Qt::BitmapCursor);
    EXPECT_EQ(CanvasGlobals::StandardCursor->hotSpot(), QPoint(15, 15));

    // Without this, the cursor loaded above could be served from the cache and the removed file
    // would go unnoticed.
    AppResources::ResetCaches();
    ASSERT_TRUE(QFile::remove(file("SkinStandard.png")));
    EXPECT_FALSE(SkinStandard::SkinStandard().has_value());
    steps.SetStandardCursor();
    ASSERT_TRUE(CanvasGlobals::StandardCursor.has_value());
    EXPECT_EQ(CanvasGlobals::StandardCursor->shape(), Qt::ArrowCursor);
    // StandardCursor is static; emptying it keeps the arrow from reaching later tests.
    CanvasGlobals::StandardCursor.reset();
}

TEST_F(AppFixture, LanguageNameComesFromTheSettingsFileWhenGiven)
{
    // A missing file, a Lang under another section and a blank value all leave the name as it was.
    // A non-blank Lang under [Version] replaces it, accents included.
    struct Case
    {
        const char* config; // nullptr: no settings file
        const char* language;
    } cases[] = {
        {nullptr, "English"},
        {"[Params]\nLang=Deutsch\n", "English"},
        {"[Version]\nLang=   \n", "English"},
        {"[Version]\nLang=Français\n", "Français"},
    };
    const StartupSteps steps = StartupSteps::Standard();
    for (const Case& c : cases) {
        INI_Read_Write::Lang = QStringLiteral("English");
        // Removes the previous round's file, so that the case without a configuration really runs
        // without one.
        QFile::remove(Folders::settingsFile());
        if (c.config)
            TestFolders::writeFile(Folders::settingsFile(), QString::fromUtf8(c.config));
        steps.ReadLanguageName();
        EXPECT_EQ(INI_Read_Write::Lang, QString::fromUtf8(c.language)) << (c.config ? c.config : "no file");
    }
}

// "Disable Auto-Update" is stored as "AutoUpdate=0"; the update check runs before the main
// window reads the settings, so the first step reads it together with the language.
TEST_F(AppFixture, TheFirstStepReadsTheAutoUpdateSwitch)
{
    // The switch turns off for a 0 under [Version]. The same key under [Params] is ignored, and
    // with no file the starting value of true remains.
    struct Case
    {
        const char* config; // nullptr: no settings file
        bool autoUpdate;
    } cases[] = {
        {nullptr, true},
        {"[Version]\nLang=English\nAutoUpdate=0", false},
        {"[Version]\nAutoUpdate=1", true},
        {"[Params]\nAutoUpdate=0", true},
    };
    const StartupSteps steps = StartupSteps::Standard();
    for (const Case& c : cases) {
        INI_Read_Write::AutoUpdate = true;
        QFile::remove(Folders::settingsFile());
        if (c.config)
            TestFolders::writeFile(Folders::settingsFile(), QString::fromUtf8(c.config));
        steps.ReadLanguageName();
        EXPECT_EQ(INI_Read_Write::AutoUpdate, c.autoUpdate) << (c.config ? c.config : "no file");
    }
}

TEST_F(AppFixture, StandardStepsSetTheSharedStateAndTheEditMenusIcons)
{
    // Emptied first, so that the values found below can come from the steps alone and not from an
    // earlier test.
    Module1::ManualSelection.reset();
    Indent::indentation.clear();
    auto* bar = new MenuBar1;
    // The bar has to be registered before the steps run, because the icon checks below look at
    // this very object.
    MenuBar1::SetApplicationMenuBar(bar);

    const StartupSteps steps = StartupSteps::Standard();
    // A new document already holds what the document's steps would set.
    EXPECT_FALSE(steps.ResetSkinSize);
    EXPECT_FALSE(steps.SetLogoRatio);
    EXPECT_FALSE(steps.InitSkin);
    steps.NewManualSelection();
    steps.SetIndentation();
    steps.OpenIcons();
    steps.MenuItems();

    const SkinDocument document;
    EXPECT_EQ(document.Skin_Width, 1);
    EXPECT_EQ(document.Skin_Height, 1);
    // The f suffix matters: EXPECT_EQ compares exactly, and 4.116279 as a double is a different
    // value.
    EXPECT_EQ(document.logo_width, 4.116279f);
    EXPECT_EQ(document.RelativePos.size(), 8);
    EXPECT_TRUE(document.Constants.has_value());
    ASSERT_TRUE(Module1::ManualSelection);
    EXPECT_EQ(Module1::ManualSelection->X1, 0);
    EXPECT_EQ(Module1::ManualSelection->X2, 0);
    EXPECT_EQ(Indent::indentation, QStringLiteral("  "));
    for (const char* name : {"EditClear", "EditCopy", "EditCut", "EditPaste", "EditSelectAll"})
        EXPECT_FALSE(bar->Item(QString::fromLatin1(name))->icon().isNull()) << name;
    EXPECT_EQ(bar->Item(QStringLiteral("EditCopy"))->data().toString(), QStringLiteral("Copy"));

    // Unregister first, then delete, so that the static registration does not outlive the bar.
    MenuBar1::SetApplicationMenuBar(nullptr);
    delete bar;
}
