/*
 * Checks the fixed tables behind the file dialogs and the menu bar: names, extensions, filter
 * strings, item order and shortcuts. File types are shared objects passed by address to
 * DialogFilter, which builds the filter string from their extension lists. The last test covers
 * how the one application menu bar is registered, handed to a window and replaced by another bar
 * for the next.
 */
#include "AppTestSupport.h"

#include "app/FileTypes1.h"
#include "app/MenuBar1.h"

#include <QAction>
#include <QMenu>

TEST(FileTypesTest, TypesHoldTheirNamesExtensionsAndCodes)
{
    struct Case
    {
        const FileType& type;
        const char* name;
        const char* extensions;
        const char* mac;
    } cases[] = {
        {FileTypes1::Picture(), "Picture Files", ".bmp; .png; .jpg; .jpeg", "BMP"},
        {FileTypes1::XML(), "XML Files", ".xml", "TEXT"},
        {FileTypes1::Lng(), "Language Files", ".lng", "TEXT"},
        {FileTypes1::Zip(), "Skin Packages", ".zip", ""},
        {FileTypes1::vxproj(), "Project Files", ".vxproj", "TEXT"},
        {FileTypes1::AllProjectFiles(), "All Project Files", ".vxproj;.xml", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.type.Name, QString::fromLatin1(c.name));
        EXPECT_EQ(c.type.Extensions, QString::fromLatin1(c.extensions));
        EXPECT_EQ(c.type.MacType, QString::fromLatin1(c.mac));
    }
    // The same address on both calls shows that the accessor returns one lasting object, so
    // callers may keep pointers to it.
    EXPECT_EQ(&FileTypes1::Picture(), &FileTypes1::Picture());
}

TEST(FileTypesTest, DialogFiltersListTheUnionFirst)
{
    // With several types, the first entry joins their names and patterns, and an entry for each
    // type follows. Extensions stored as ".vxproj;.xml" become "*.vxproj *.xml"; the stored "; "
    // and ";" both end up as one space.
    EXPECT_EQ(FileTypes1::DialogFilter({&FileTypes1::AllProjectFiles(), &FileTypes1::Zip()}),
              QStringLiteral("All Project Files, Skin Packages (*.vxproj *.xml *.zip);;"
                             "All Project Files (*.vxproj *.xml);;Skin Packages (*.zip)"));
    EXPECT_EQ(FileTypes1::DialogFilter({&FileTypes1::Picture(), &FileTypes1::Zip()})
                  .section(QStringLiteral(";;"), 0, 0),
              QStringLiteral("Picture Files, Skin Packages (*.bmp *.png *.jpg *.jpeg *.zip)"));
    // A single type gets no joined entry, which would merely repeat it.
    EXPECT_EQ(FileTypes1::DialogFilter({&FileTypes1::Lng()}), QStringLiteral("Language Files (*.lng)"));
}

TEST(FileTypesTest, DroppedFilesArePicturesOnlyByTheirExtension)
{
    // Letter case does not matter, the dot is required ("/skins/bmp" fails), and the last
    // extension decides, so "deck.png.zip" is no picture.
    struct Case
    {
        const char* path;
        bool picture;
    } cases[] = {
        {"/skins/deck.BMP", true}, {"/skins/deck.png", true},      {"/skins/deck.jpeg", true},
        {"/skins/deck.Jpg", true}, {"/skins/deck.gif", false},     {"/skins/deck.xml", false},
        {"/skins/bmp", false},     {"/skins/deck.png.zip", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileTypes1::Picture().Matches(QString::fromLatin1(c.path)), c.picture) << c.path;
}

TEST(MenuBarTest, FileAndEditHoldTheirItemsInOrder)
{
    MenuBar1 bar;
    const QList<QAction*> menus = bar.actions();
    // Stops the test here if a menu is missing, before the indexing below could run past the list.
    ASSERT_EQ(menus.size(), 2);
    EXPECT_EQ(menus[0]->objectName(), QStringLiteral("FileMenu"));
    // The texts are compared raw, with the ampersand that marks the mnemonic letter.
    EXPECT_EQ(menus[0]->text(), QStringLiteral("&Fichier"));
    EXPECT_EQ(menus[1]->objectName(), QStringLiteral("EditMenu"));
    EXPECT_EQ(menus[1]->text(), QStringLiteral("Edition"));

    struct Item
    {
        const char* name;
        QString caption;
        const char* shortcut;
    };
    // An empty caption stands for a separator; its name is still checked.
    const QList<Item> file = {{"FileQuit", QStringLiteral("Quit"), "Ctrl+Q"}};
    const QList<Item> edit = {
        {"EditUndo", QStringLiteral("Annuler"), "Ctrl+Z"},
        {"EditRedo", QStringLiteral("Refaire"), "Ctrl+Y"},
        {"UntitledMenu1", QString(), ""},
        {"EditCut", QStringLiteral("Couper"), "Ctrl+X"},
        {"EditCopy", QStringLiteral("&Copier"), "Ctrl+C"},
        {"EditPaste", QStringLiteral("Coller"), "Ctrl+V"},
        {"EditClear", QStringLiteral("Erase"), ""},
        {"UntitledMenu0", QString(), ""},
        {"EditSelectAll", QStringLiteral("Tout Sélectionner"), "Ctrl+A"},
    };
    // A fatal ASSERT inside the lambda returns from the lambda alone, so a wrong item count in one
    // menu does not keep the other from being checked. This needs the lambda to return void.
    auto check = [](QMenu* menu, const QList<Item>& expected) {
        const QList<QAction*> items = menu->actions();
        ASSERT_EQ(items.size(), expected.size());
        for (int i = 0; i < items.size(); ++i) {
            const Item& e = expected[i];
            EXPECT_EQ(items[i]->objectName(), QString::fromLatin1(e.name));
            EXPECT_EQ(items[i]->isSeparator(), e.caption.isEmpty()) << e.name;
            if (!e.caption.isEmpty()) {
                EXPECT_EQ(items[i]->text(), e.caption);
            }
            // An empty string gives an empty key sequence, which equals that of an item without a
            // shortcut.
            EXPECT_EQ(items[i]->shortcut(), QKeySequence(QString::fromLatin1(e.shortcut))) << e.name;
        }
    };
    check(menus[0]->menu(), file);
    check(menus[1]->menu(), edit);
    // The role lets Qt move the item into the application menu on macOS.
    EXPECT_EQ(bar.Item(QStringLiteral("FileQuit"))->menuRole(), QAction::QuitRole);
}

TEST(MenuBarTest, TheApplicationBarGoesToTheFirstWindowOnly)
{
    auto* shared = new MenuBar1;
    MenuBar1::SetApplicationMenuBar(shared);
    EXPECT_EQ(MenuBar1::TakeForWindow(), shared);
    QWidget window;
    // Gives the bar a parent, as a real window would, which also passes its ownership to the
    // window. The next request must then yield another bar.
    shared->setParent(&window);
    MenuBar1* other = MenuBar1::TakeForWindow();
    EXPECT_NE(other, shared);
    delete other;
    // The window deletes its child bar at the end of the scope, so the static registration is
    // cleared while the bar still exists.
    MenuBar1::SetApplicationMenuBar(nullptr);
}
