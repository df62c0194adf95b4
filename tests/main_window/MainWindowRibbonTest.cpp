/*
 * Drives a MainWindow through its ribbon and checks what the commands leave behind in the editor,
 * canvas, attribute grid, status strip, menus and files. Commands arrive in two ways: some tests
 * call Ribbon_Action, Ribbon_GetMenu or Ribbon_MenuAction with a section name and a key, others
 * send Qt mouse and key events to the strip or its pop-up. Message boxes, file choices, modal
 * dialogs and button menus are answered by the fixture's host, so an answer has to be queued
 * before the action that asks for it. Mouse tests compute click points from the ribbon's current
 * layout, so a tab is selected and its repaint processed before a button on it is pressed. The
 * grid templates outlive a window and are therefore reloaded around each test.
 */
#include "MainWindowTestSupport.h"

#include "app/About_Window.h"
#include "canvas/PanView.h"
#include "controls/InfoStrip.h"
#include "document/SkinDocument.h"
#include "document/iRemotePage.h"
#include "editor/BookmarkBar.h"
#include "editor/CodeEditField.h"
#include "editor/LineManager.h"
#include "editor/TextLine.h"
#include "grid/AttrGridBox.h"
#include "ribbon/CommandBand.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonHelpWindow.h"
#include "ribbon/RibbonMenu.h"
#include "ribbon/RibbonMenuOption.h"
#include "ribbon/RibbonSection.h"
#include "ribbon/RibbonTab.h"
#include "settings_window/SettingsWindow.h"
#include "skin/IconsModule.h"
#include "skin/Module1.h"
#include "skin/PPTListModule.h"
#include "skin/XMLErrors.h"
#include "tools/SkinEmulator.h"

#include <QAction>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTabWidget>

namespace {

// Looks a button up by its key, not its caption, so the same call works with and without a
// language loaded. The result is dereferenced directly in many places, so a misspelt key shows up
// as a crash unless the caller asserts on it first.
std::shared_ptr<RibbonButton> button(MainWindow& w, const char* name)
{
    return w.Ribbon()->GetButton(QLatin1String(name));
}

// Compares without regard to ASCII letter case; qstricmp returns 0 for equal strings, hence the
// comparison with zero.
bool same(const char* a, const char* b)
{
    return qstricmp(a, b) == 0;
}

// Reads part 0 of the strip, where unknown keys and the hint from Apply appear. The reason Fold
// All gives is in part 1, which that test reads itself.
QString statusText(MainWindow& w)
{
    return w.macBar()->PartText(0);
}

// Adds the grid templates to the main window fixture, plus shortcuts for reading grid cells and
// for building paths in the test's documents folder. A failed ASSERT in SetUp makes GoogleTest
// skip the test body, so the tests may take the templates as loaded.
class MainWindowRibbonTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // The element buttons load the shipped grid templates.
        ASSERT_TRUE(PPTListModule::Open());
    }
    void TearDown() override
    {
        // The base is torn down before the templates are reloaded, so that anything it still
        // writes into them is discarded as well.
        MainWindowFixture::TearDown();
        // Switching the grid stores its rows into the templates: later tests start afresh.
        ASSERT_TRUE(PPTListModule::Open());
    }
    // Returns the cell as text, so numeric expectations are converted with QString::number before
    // comparing. It reads through the fixture's window, which must already have been made by build
    // or open.
    QString gridValue(const char* row) { return window->GetAttrGrid().CellValue(QLatin1String(row), false); }
    // Only composes the path; the file itself has to be created by copyData, writeFile or
    // writeSkinPicture.
    QString docs(const QString& name) const { return folders.documents() + QLatin1Char('/') + name; }

    // A skin text and its picture side by side, opened as the user would.
    MainWindow& openSkinWithPicture(int width, int height)
    {
        // Text and picture share the base name "Demo", which is what pairs them: a skin whose
        // folder holds just a picture of another name leads to a question instead, as the recent
        // files test shows.
        const QString skin =
            copyData(QStringLiteral("skin/demo_saved.xml"), docs(QStringLiteral("Demo.xml")));
        // Both files have to be on disk before OpenFile runs. The size matters to callers, since
        // the grabzone button, for one, lays a rectangle as wide as this picture.
        writeSkinPicture(docs(QStringLiteral("Demo.png")), width, height);
        MainWindow& w = open();
        w.OpenFile(skin, true, false);
        return w;
    }
};

// ---- The layout ------------------------------------------------------------------------------

TEST_F(MainWindowRibbonTest, WithNoLanguageTheRibbonShowsItsTabsSectionsAndButtonsByTheirKeys)
{
    // No language is read before the window is built, so most captions equal their keys. The few
    // that have a wording of their own are checked separately further down.
    MainWindow& w = build();
    CommandBand& ribbon = *w.Ribbon();
    EXPECT_TRUE(ribbon.isVisibleTo(&w));
    EXPECT_EQ(ribbon.Style(), 3);
    EXPECT_EQ(ribbon.Value(), 0);
    EXPECT_EQ(ribbon.LeftOffset, 0);
    EXPECT_EQ(ribbon.HideButtonLeft, 99999);

    // One expected section. Its button names are packed into a single string so that one
    // comparison covers both which buttons exist and their order.
    struct SectionRow
    {
        const char* name;
        const char* caption;
        bool options;
        int priority;
        const char* buttons; // names joined by "|", "-" for a separator
    };
    struct TabRow
    {
        const char* name;
        const char* caption;
        QList<SectionRow> sections;
    };
    // The order counts, because tabs and sections are compared by index. The last tab has two
    // sections that are both named "Options" and differ in caption, so a section name alone does
    // not identify a section.
    const QList<TabRow> expected = {
        {"Home",
         "Home",
         {{"Open", "Open", false, 4, "ReloadPic|SwitchPage|AutoOpen"},
          {"Save", "Save", false, 3, "Save|Emulator"},
          {"Modification", "Modification", false, 2, "Edit|Find|Select"},
          {"Selection", "Selection", true, 1,
           "Center|FindElement|Previous|Next|CopySelection|PasteSelection|ChangeColor|ShowGrid"}}},
        {"Skin Elements",
         "Skin Elements",
         {{"Skin Elements", "Skin Elements", false, 1,
           "Browser|Button|Dropzone|Grabzone|Logo|Multibutton|Pannel|Rhythm|RhythmZone|Scratch|Scratchwave|"
           "Slider|Songpos|Textzone|Video|Visual|Tooltip|-|Apply"}}},
        {"&XML",
         "&XML",
         {{"Edit", "Edit", false, 3, "Undo|Redo|Comment|Indent|InvisibleChar|Convert"},
          {"View", "View", false, 2, "PicSelect|Bookmarks|Foldall|Unfoldall|XMLLarger|XMLSmaller"},
          {"XML Options", "XML Options", true, 1, "Clone|Matrix|Relative|Stats|Errors"}}},
        {"Help / Options",
         "Help / Options",
         {{"Options", "Settings", false, 2, "Settings|Translate"},
          {"Options", "Help", false, 1, "Help|VideoTutorial|Contact|-|Update"}}},
    };
    // Has to stop the test on a mismatch: the loop below uses one index for both lists and would
    // run past the end of the shorter one.
    ASSERT_EQ(ribbon.Tabs.size(), expected.size());
    int buttons = 0;
    int separators = 0;
    int sections = 0;
    for (int t = 0; t < expected.size(); ++t) {
        const RibbonTab& tab = *ribbon.Tabs.at(t);
        EXPECT_EQ(tab.Name, QLatin1String(expected[t].name));
        EXPECT_EQ(tab.Caption, QLatin1String(expected[t].caption));
        EXPECT_TRUE(tab.Visible);
        // Same guard one level down, since the expected section is fetched with the index of the
        // actual one. The tab name is printed because the index alone says little in a failure.
        ASSERT_EQ(tab.Sections.size(), expected[t].sections.size()) << tab.Name.toStdString();
        for (int s = 0; s < tab.Sections.size(); ++s) {
            ++sections;
            const RibbonSection& section = *tab.Sections.at(s);
            const SectionRow& row = expected[t].sections[s];
            EXPECT_EQ(section.Name, QLatin1String(row.name));
            EXPECT_EQ(section.Caption, QLatin1String(row.caption));
            EXPECT_EQ(section.hasOptions, row.options) << row.name;
            EXPECT_EQ(section.Priority, row.priority) << row.name;
            QStringList names;
            for (const auto& b : section.Buttons) {
                // A separator is written as "-" in place of its name. The conditional in the next
                // statement yields the counter itself, not a copy, so the += raises whichever of
                // the two was chosen.
                names << (b->Separator ? QStringLiteral("-") : b->Name);
                (b->Separator ? separators : buttons) += 1;
            }
            EXPECT_EQ(names.join(QLatin1Char('|')), QLatin1String(row.buttons));
        }
    }
    // Totals over the four tabs: 4 + 1 + 3 + 2 sections and 16 + 18 + 17 + 6 buttons, with one
    // separator before Apply and one before Update. Adding a button means changing both the table
    // and these numbers.
    EXPECT_EQ(sections, 10);
    EXPECT_EQ(buttons, 57);
    EXPECT_EQ(separators, 2);

    // Initial states, menus and one-row buttons.
    QStringList hidden, disabled, menus, horizontal, selected;
    // One pass fills the five lists in layout order, tab by tab, so the expected lists below must
    // be written in that order too. A button can appear in several of them: SwitchPage is hidden
    // and has a menu, PicSelect is disabled and has one.
    for (const auto& tab : ribbon.Tabs)
        for (const auto& section : tab->Sections)
            for (const auto& b : section->Buttons) {
                // Separators sit in the same list as buttons, but their flags are not part of what
                // is checked here.
                if (b->Separator)
                    continue;
                if (!b->Visible)
                    hidden << b->Name;
                if (!b->Enabled)
                    disabled << b->Name;
                if (b->HasMenu)
                    menus << b->Name;
                if (b->Horizontal())
                    horizontal << b->Name;
                if (b->Selected)
                    selected << b->Name;
            }
    EXPECT_EQ(hidden, QStringList({"SwitchPage", "Emulator"}));
    EXPECT_EQ(disabled, QStringList({"Save", "Tooltip", "PicSelect", "Matrix", "Stats"}));
    EXPECT_EQ(menus, QStringList({"SwitchPage", "Edit", "Select", "PicSelect", "Bookmarks"}));
    EXPECT_EQ(horizontal, QStringList({"Indent", "InvisibleChar", "Convert"}));
    EXPECT_TRUE(selected.isEmpty());
    // Convert and Help have captions that differ from their keys, while RhythmZone falls back to
    // its key. Code that looks a button up has to use the key.
    EXPECT_EQ(button(w, "Convert")->Caption, QStringLiteral("Convert to v6 (beta)"));
    EXPECT_EQ(button(w, "Help")->Caption, QStringLiteral("User Guide"));
    EXPECT_EQ(button(w, "RhythmZone")->Caption, QStringLiteral("RhythmZone"));

    // The application menu: entries, accelerators, the recent files' heading.
    ASSERT_TRUE(ribbon.Menu);
    const RibbonMenu& menu = *ribbon.Menu;
    EXPECT_EQ(menu.Width, 660);
    EXPECT_TRUE(menu.Visible);
    EXPECT_TRUE(menu.ShowFullPath);
    EXPECT_EQ(menu.IconName, QStringLiteral("OpenFile-small"));
    EXPECT_EQ(menu.RecentCaption, QStringLiteral("RecentFiles"));
    // Key and caption are joined by "=" so one list comparison covers names, wording, accelerators
    // and the places of the dividers.
    QStringList entries;
    for (const auto& option : menu.Options)
        entries << (option->Separator ? QStringLiteral("-")
                                      : option->Name + QLatin1Char('=') + option->Caption);
    EXPECT_EQ(entries, QStringList({"New=&New", "OpenXML=&Open XML/Project", "OpenPic=Open &Picture", "-",
                                    "Save=&Save", "SaveAs=Save &As...", "-", "About=About"}));
    // Index 5 counts the divider at 3: New 0, OpenXML 1, OpenPic 2, divider 3, Save 4, SaveAs 5.
    // The menu tests below use the same numbering.
    const RibbonMenuOption& saveAs = *menu.Options.at(5);
    EXPECT_TRUE(saveAs.HasMenu);
    // The window goes on with the file saved: the description says so, not "a copy".
    EXPECT_EQ(saveAs.SubCaption, Language::Lng(QStringLiteral("SaveAsHelp")));
    // Fatal on purpose, as the two sub-options are read by index right after it.
    ASSERT_EQ(saveAs.SubOptions.size(), 2);
    EXPECT_EQ(saveAs.SubOptions.at(0)->Name, QStringLiteral("SaveAsProject"));
    EXPECT_EQ(saveAs.SubOptions.at(0)->Caption, QStringLiteral("Project File"));
    EXPECT_EQ(saveAs.SubOptions.at(0)->SubCaption, QStringLiteral("Save the Skin in VXPROJ format."));
    EXPECT_EQ(saveAs.SubOptions.at(1)->Name, QStringLiteral("SaveAsXML"));
    EXPECT_EQ(saveAs.SubOptions.at(1)->Caption, QStringLiteral("XML File"));
}

TEST_F(MainWindowRibbonTest, ATranslatedTabKeepsTheSectionNameTheElementCommandsArriveWith)
{
    // Read before the window is built so that the ribbon is made with the translated texts. The
    // tab then carries "&Skin Elements" as name and caption, while its section stays "Skin
    // Elements", the string element commands are dispatched with.
    Language::ReadLanguage();
    MainWindow& w = build();
    CommandBand& ribbon = *w.Ribbon();
    const RibbonTab& elements = *ribbon.Tabs.at(1);
    EXPECT_EQ(elements.Name, QStringLiteral("&Skin Elements"));
    EXPECT_EQ(elements.Caption, QStringLiteral("&Skin Elements"));
    EXPECT_EQ(elements.Sections.at(0)->Name, QStringLiteral("Skin Elements"));
    EXPECT_EQ(elements.Sections.at(0)->Caption, QStringLiteral("Skin Elements"));
    EXPECT_EQ(elements.Sections.at(0)->Buttons.at(0)->Caption, QStringLiteral("Browser"));
    EXPECT_EQ(ribbon.Tabs.at(0)->Caption, QStringLiteral("&Home"));
    EXPECT_EQ(ribbon.Tabs.at(3)->Name, QStringLiteral("Help / &Options"));
    EXPECT_EQ(ribbon.Menu->RecentCaption, QStringLiteral("Recent Files"));
    EXPECT_EQ(button(w, "Foldall")->Caption, QStringLiteral("Fold All Lines"));

    // A tab is chosen by its marked letter.
    EXPECT_TRUE(w.Event_KeyDown(QStringLiteral("s"), QChar(), false, false));
    // "&Skin Elements" marks the S, so the lower-case "s" selects tab 1; "&XML" marks the X and
    // leads to tab 2 in the same way. The assertion on the return value shows that the key was
    // taken by the ribbon.
    EXPECT_EQ(ribbon.Value(), 1);
    EXPECT_TRUE(w.Event_KeyDown(QStringLiteral("x"), QChar(), false, false));
    EXPECT_EQ(ribbon.Value(), 2);
}

// ---- The application menu --------------------------------------------------------------------

TEST_F(MainWindowRibbonTest, ApplicationMenuKeysReachTheirCommands)
{
    open();
    MainWindow& w = showActive();
    CommandBand& ribbon = *w.Ribbon();
    // The application button at the strip's left end opens the menu.
    QTest::mouseClick(&ribbon, Qt::LeftButton, Qt::NoModifier, QPoint(20, ribbon.TabHeight / 2));
    // The pop-up is shared and may be absent, so its pointer is fetched again after each click
    // that opens the menu, not kept from an earlier opening.
    RibbonHelpWindow* popup = RibbonHelpWindow::ExistingShared();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->MenuView);
    // Key events go straight to the pop-up's display, so the test waits until the window is really
    // on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    RibbonMenu& menu = *ribbon.Menu;

    // Down four times reaches "Save": the divider is passed over.
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(popup->Display(), Qt::Key_Down);
    // The first press lands on entry 0, so four presses visit 0, 1, 2 and 4. LastMouseOver doubles
    // as the keyboard position.
    EXPECT_EQ(menu.LastMouseOver, 4);
    EXPECT_EQ(menu.Options.at(4)->Name, QStringLiteral("Save"));

    // "p" chooses "Open &Picture": the picture dialog opens (cancelled here).
    host.queueFile(QString());
    QTest::keyClick(popup->Display(), Qt::Key_P);
    // The choice runs once the pop-up's handler has returned.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    // A single request shows that the key ran the command once. It must be fatal because the
    // request is read by index in the next statement.
    ASSERT_EQ(host.fileRequests.size(), 1);
    EXPECT_EQ(host.fileRequests.at(0).title, QStringLiteral("SelectABMPSkinFile"));
    // Closing may take a few turns of the event loop, so the condition is polled instead of tested
    // once.
    QTRY_VERIFY(!popup->isVisible() || RibbonHelpWindow::ExistingShared() == nullptr);

    // Resting 500 ms on "Save As..." opens its sub-options.
    QTest::mouseClick(&ribbon, Qt::LeftButton, Qt::NoModifier, QPoint(20, ribbon.TabHeight / 2));
    popup = RibbonHelpWindow::ExistingShared();
    ASSERT_TRUE(popup);
    // Finds the row of "Save As..." by probing downwards at x = 60 until the menu reports entry 5.
    // That avoids fixing row heights in the test; if no row matches, y ends at the pop-up's height
    // and the assertion after the loop fails.
    int y = 0;
    while (y < popup->height() && menu.OptionFromXY(60, y) != 5)
        ++y;
    ASSERT_LT(y, popup->height());
    // Started before the mouse move, so the measured time covers the whole rest and cannot come
    // out shorter than it. The lower limit checked below is 500 ms less a twentieth: 500 - 25 =
    // 475.
    QElapsedTimer rest;
    rest.start();
    popup->Display_MouseMove(60, y + 10);
    // Straight after the move nothing may be open yet. Without this check, a menu that opened its
    // sub-options at once would be noticed only through the elapsed time.
    EXPECT_EQ(menu.ShowSubOptions, -1);
    // Thirty seconds is merely the limit for giving up on a slow machine; the poll ends as soon as
    // entry 5 is open.
    QTRY_COMPARE_WITH_TIMEOUT(menu.ShowSubOptions, 5, 30000);
    // Never before the rest is over, however late a busy machine runs the timer (a coarse timer
    // may come up to a twentieth early).
    EXPECT_GE(rest.elapsed(), 475);
    // The pop-up is shared, so it is closed here and not left open behind the test.
    popup->CloseWindow();
}

// ---- Dispatch --------------------------------------------------------------------------------

TEST_F(MainWindowRibbonTest, KeysAreMatchedWholeAndWithoutLetterCase)
{
    MainWindow& w = open();
    // "save" from any source saves like "Save": a new text asks for a name.
    host.queueFile(QString());
    // The section name is "MenuButton" and the key is in lower case, so the file request shows
    // that letter case does not matter to the dispatch. The empty file name queued before it
    // cancels the dialog.
    w.Ribbon_Action(QStringLiteral("MenuButton"), QStringLiteral("save"));
    EXPECT_EQ(host.fileRequests.size(), 1);
    // No prefix matching: an unknown key outside the elements is shown in the status bar.
    w.Ribbon_Action(QStringLiteral("MenuButton"), QStringLiteral("Saves"));
    EXPECT_EQ(statusText(w), QStringLiteral("Saves"));
    // Still one request: "Saves" was shown as text and did not run Save.
    EXPECT_EQ(host.fileRequests.size(), 1);
    // Inside the elements' section an unknown key is ignored.
    w.Ribbon_Action(QStringLiteral("Skin Elements"), QStringLiteral("Gadget"));
    EXPECT_EQ(statusText(w), QStringLiteral("Saves"));
    // The Help command opens the guide in the bundle resources; without one it says where it
    // looked.
    const QByteArray sourceResources = qgetenv("VEXLOR_RESOURCES_DIR");
    // The variable applies to the whole process, so its value is kept above and put back once both
    // presses of Help are done. It points the lookup at the test's own resources folder.
    qputenv("VEXLOR_RESOURCES_DIR", folders.resources().toUtf8());
    // These are the two places the guide is looked for; neither file exists at the first press, so
    // the explanation has to name both paths.
    const QString inResources = folders.resources() + QStringLiteral("/Vexlor - User Guide.pdf");
    const QString besideProgram = folders.application() + QStringLiteral("/Vexlor - User Guide.pdf");
    host.messages.clear();
    host.queueMessage(MessageAnswer::Action);
    w.Ribbon_Action(QStringLiteral("Options"), QStringLiteral("HELP"));
    EXPECT_TRUE(host.openedFiles.isEmpty());
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.first().message, QStringLiteral("The user guide could not be found."));
    EXPECT_TRUE(host.messages.first().explanation.contains(inResources));
    EXPECT_TRUE(host.messages.first().explanation.contains(besideProgram));
    // Now both candidates exist. That one file is opened, the one in the resources, shows that
    // this folder takes precedence over the program's.
    TestFolders::writeFile(besideProgram, QStringLiteral("%PDF-1.4"));
    TestFolders::writeFile(inResources, QStringLiteral("%PDF-1.4"));
    w.Ribbon_Action(QStringLiteral("Options"), QStringLiteral("help"));
    EXPECT_EQ(host.openedFiles, QStringList{inResources});
    qputenv("VEXLOR_RESOURCES_DIR", sourceResources);
    // The windows of the application shell.
    host.queueModal([](QDialog&) { return int(QDialog::Rejected); });
    w.Ribbon_Action(QStringLiteral("Options"), QStringLiteral("Contact"));
    // The dialog is rejected by the queued modal handler, so it is gone by now; the entry in the
    // host's call log is what remains to show that it ran and under which title.
    EXPECT_TRUE(host.calls.contains(QStringLiteral("runModal: Contact Me")));
    w.Ribbon_Action(QStringLiteral("MenuButton"), QStringLiteral("About"));
    // The About window is found through its own instance and stays open after the command returns,
    // so the test closes it itself.
    ASSERT_TRUE(About_Window::Instance());
    EXPECT_TRUE(About_Window::Instance()->isVisible());
    About_Window::Instance()->close();
}

TEST_F(MainWindowRibbonTest, TogglesPressedTwiceRestoreTheSettingAndTheButton)
{
    MainWindow& w = open();
    // The setting is a function, not a value, because it must be read anew after each press. Two
    // of the rows read static state, the other two read the editor and the canvas.
    struct Row
    {
        const char* key;
        std::function<bool()> setting;
    };
    const Row rows[] = {
        {"AutoOpen", [] { return INI_Read_Write::AutoOpenSkin; }},
        {"InvisibleChar", [&] { return w.Skin_EditField()->DisplayInvisibleCharacters(); }},
        {"ShowGrid", [&] { return w.Skin_Canvas()->ShowGrid(); }},
        {"ChangeColor", [] { return Module1::SelectionChangeColor(); }},
    };
    for (const Row& row : rows) {
        // The expectations are built from the state found at the start, not from a fixed default.
        // Two presses therefore check both directions and also leave shared settings as they were.
        const bool before = row.setting();
        const auto b = button(w, row.key);
        ASSERT_TRUE(b) << row.key;
        // The made-up section "Any" shows that these keys are dispatched by key alone, unlike the
        // element keys.
        w.Ribbon_Action(QStringLiteral("Any"), QLatin1String(row.key));
        EXPECT_EQ(row.setting(), !before) << row.key;
        EXPECT_EQ(b->Selected, !before) << row.key;
        w.Ribbon_Action(QStringLiteral("Any"), QLatin1String(row.key));
        EXPECT_EQ(row.setting(), before) << row.key;
        EXPECT_EQ(b->Selected, before) << row.key;
    }
    // The selection colour follows its switch.
    w.Ribbon_Action(QStringLiteral("Selection"), QStringLiteral("ChangeColor"));
    // The expected colour is picked by the flag's current value, so the check holds whichever way
    // the third press turned it.
    EXPECT_EQ(w.Skin_Canvas()->SelectionColor,
              Module1::SelectionChangeColor() ? Module1::SelectionColor2 : Module1::SelectionColor1);
}

TEST_F(MainWindowRibbonTest, TextSizeStepsAndSelectionCommands)
{
    MainWindow& w = openSkinWithPicture(640, 480);
    CodeEditField& editor = *w.Skin_EditField();
    // Size 1 is the lower bound: Smaller must leave it there and not reach 0, which stands for the
    // platform's default size. Three steps up then give 2, 3 and 4.
    editor.setTextSize(1);
    w.Ribbon_Action(QStringLiteral("View"), QStringLiteral("XMLSmaller"));
    EXPECT_EQ(editor.TextSize(), 1);
    for (int i = 0; i < 3; ++i)
        w.Ribbon_Action(QStringLiteral("View"), QStringLiteral("XMLLarger"));
    EXPECT_EQ(editor.TextSize(), 4);
    // The platform's default size (0) steps from the size it stands for, never down to 1.
    editor.setTextSize(0);
    w.Ribbon_Action(QStringLiteral("View"), QStringLiteral("XMLLarger"));
    // Counting up from 0 itself would give 1. Anything above 2 shows that the step started from
    // the real default size, without fixing what that size is on a given platform.
    EXPECT_GT(editor.TextSize(), 2);

    // Paste before any copy does nothing; after one it lays the copied size.
    PanView& canvas = *w.Skin_Canvas();
    // Cleared by hand so that a selection seen after the paste could only come from the paste.
    canvas.Selected = false;
    w.Ribbon_Action(QStringLiteral("Selection"), QStringLiteral("PasteSelection"));
    EXPECT_FALSE(canvas.Selected);
    // This lays a 30 by 40 rectangle for the copy. The 10 by 10 one laid after copying makes sure
    // that the size found after the paste comes from the copy and not from the rectangle still
    // shown.
    canvas.PasteSelection(30, 40);
    w.Ribbon_Action(QStringLiteral("Selection"), QStringLiteral("CopySelection"));
    canvas.PasteSelection(10, 10);
    w.Ribbon_Action(QStringLiteral("Selection"), QStringLiteral("PasteSelection"));
    EXPECT_EQ(canvas.Selection()->Width(), 30);
    EXPECT_EQ(canvas.Selection()->Height(), 40);
    // Previous steps back through the history.
    w.Ribbon_Action(QStringLiteral("Selection"), QStringLiteral("Previous"));
    // The history now holds 30x40, 10x10 and the pasted 30x40, so one step back is the 10x10
    // rectangle.
    EXPECT_EQ(canvas.Selection()->Width(), 10);
}

TEST_F(MainWindowRibbonTest, RelativeMarksOnlyAProjectChanged)
{
    MainWindow& w = openSkinWithPicture(320, 240);
    // A precondition: if opening already marked the text as changed, neither press of Relative
    // would prove anything.
    ASSERT_FALSE(w.TextHasChanged());
    w.Ribbon_Action(QStringLiteral("XML Options"), QStringLiteral("Relative"));
    EXPECT_FALSE(w.TextHasChanged());
    // The flag is set by hand, so the second press differs from the first in nothing but the kind
    // of document. Only a project is marked as changed by the command.
    w.ProjectFile = true;
    w.Ribbon_Action(QStringLiteral("XML Options"), QStringLiteral("Relative"));
    EXPECT_TRUE(w.TextHasChanged());
}

TEST_F(MainWindowRibbonTest, CheckForErrorsReportsOnTheText)
{
    MainWindow& w = openSkinWithPicture(320, 240);
    host.setDefaultMessageAnswer(MessageAnswer::Action);
    // Opening the skin may have produced messages of its own; clearing them makes the count of one
    // belong to the check.
    host.messages.clear();
    w.Ribbon_Action(QStringLiteral("XML Options"), QStringLiteral("Errors"));
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.at(0).message, Language::Message(47));
}

// With findings, the line of the first one is selected before the list shows, and stays
// selected after OK.
TEST_F(MainWindowRibbonTest, CheckForErrorsSelectsTheFirstFindingsLine)
{
    const QStringList lines = {
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
        QStringLiteral("<skin name=\"checked\" version=\"8\" nbdecks=\"2\" width=\"320\" height=\"240\">"),
        QStringLiteral("<button action=\"play\">"),
        QStringLiteral("  <pos x=\"5\" y=\"5\"/>"),
        QStringLiteral("  <size width=\"40 height=\"20\"/>"),
        QStringLiteral("  <off x=\"0\" y=\"0\"/>>"),
        QStringLiteral("</button>"),
        QStringLiteral("<button action=\"stop\">"),
        QStringLiteral("  <pos x=\"50\" y=\"5\"/>"),
        QStringLiteral("  <size width=\"40\" height=\"20\"/>"),
        QStringLiteral("  <over x=\"0\" y=\"0\">>"),
        QStringLiteral("</button>"),
        QStringLiteral("<panel name=\"a\" visible=\"yes>"),
        QStringLiteral("</skin>"),
        QString()};
    const QString skin = docs(QStringLiteral("Checked.xml"));
    TestFolders::writeFile(skin, lines.join(QLatin1Char('\n')));
    writeSkinPicture(docs(QStringLiteral("Checked.png")), 320, 240);
    MainWindow& w = open();
    w.OpenFile(skin, true, false);
    CodeEditField& editor = *w.Skin_EditField();
    // The offsets below are computed from this list, so they are valid only if loading left the
    // text exactly as written. Hence the fatal check.
    ASSERT_EQ(editor.Text(), lines.join(QLatin1Char('\n')));
    const QStringList findings = XMLErrors::Check(editor.Text());
    ASSERT_GE(findings.size(), 4);
    ASSERT_TRUE(findings.first().endsWith(QLatin1String("on line 5"))) << findings.join('\n').toStdString();
    editor.setSelStart(0);
    editor.setSelLength(0);

    const int lineStart = int(lines.mid(0, 4).join(QLatin1Char('\n')).size()) + 1;
    // Reads the editor each time it is called, so the same test serves while the message is up and
    // again after it is answered.
    const auto lineFiveSelected = [&] {
        return editor.SelStart() == lineStart && editor.SelLength() == lines.at(4).size() &&
               editor.CaretLine() == 4;
    };
    bool selectedWhileShown = false;
    host.messages.clear();
    // The handler runs while the message is being shown, the one moment at which the order "select
    // first, then report" can be observed. It holds references to locals, so it is removed again
    // as soon as the command returns.
    host.onMessage = [&](const MessageRequest&) { selectedWhileShown = lineFiveSelected(); };
    host.queueMessage(MessageAnswer::Action);
    w.Ribbon_Action(QStringLiteral("XML Options"), QStringLiteral("Errors"));
    host.onMessage = nullptr;
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.at(0).message, findings.join(Module1::RC));
    EXPECT_TRUE(selectedWhileShown);
    EXPECT_TRUE(lineFiveSelected()) << editor.SelStart() << " " << editor.SelLength();
    // Checking must not alter the text, only the selection.
    EXPECT_EQ(editor.Text(), lines.join(QLatin1Char('\n')));
}

// ---- Element buttons -------------------------------------------------------------------------

TEST_F(MainWindowRibbonTest, ElementButtonsLayTheirDefaultRectangleAndLoadTheirGrid)
{
    // The expected sizes below belong to a picture of 1004 by 768; the grabzone row, for instance,
    // has exactly its width.
    MainWindow& w = openSkinWithPicture(1004, 768);
    PanView& canvas = *w.Skin_Canvas();
    struct Row
    {
        const char* key;
        int width;
        int height;
    };
    // The spellings are mixed deliberately: "grabzone" is in lower case and both "Pannel" and
    // "Panel" occur. Keys match in any case, and the grid type keeps the spelling the command
    // arrived with.
    const Row rows[] = {
        {"Rhythm", 924, 50},  {"RhythmZone", 924, 50}, {"grabzone", 1004, 15}, {"Browser", 800, 250},
        {"Button", 70, 30},   {"Dropzone", 390, 290},  {"Logo", 177, 43},      {"Multibutton", 70, 30},
        {"Pannel", 100, 100}, {"Panel", 100, 100},     {"Scratch", 100, 100},  {"Scratchwave", 50, 100},
        {"Slider", 65, 20},   {"Songpos", 350, 24},    {"Textzone", 65, 13},   {"Video", 88, 66},
        {"Visual", 100, 100},
    };
    for (const Row& row : rows) {
        // Needed in each round, because an element key is ignored while a rectangle is shown;
        // without it every row after the first would find the previous size.
        canvas.Selected = false;
        w.Ribbon_Action(QStringLiteral("Skin Elements"), QLatin1String(row.key));
        EXPECT_TRUE(canvas.Selected) << row.key;
        EXPECT_EQ(canvas.Selection()->Width(), row.width) << row.key;
        EXPECT_EQ(canvas.Selection()->Height(), row.height) << row.key;
        EXPECT_EQ(w.attrGridType(), QLatin1String(row.key));
        // The grid of that type, its position rows holding the new rectangle.
        const PictureSelection& laid = *canvas.Selection();
        // The place of the rectangle is not fixed by the table. What matters is that the grid's
        // position rows agree with the rectangle actually laid, in picture coordinates.
        EXPECT_EQ(gridValue("x"), QString::number(laid.RealX())) << row.key;
        EXPECT_EQ(gridValue("y"), QString::number(laid.RealY())) << row.key;
        EXPECT_EQ(gridValue("width"), QString::number(row.width)) << row.key;
        EXPECT_EQ(gridValue("height"), QString::number(row.height)) << row.key;
        // "Panel" has no template of its own: it is the "Pannel" one.
        const QString type = same(row.key, "Panel") ? QStringLiteral("Pannel") : QLatin1String(row.key);
        // Compared in lower case since the template has its own spelling of the type, while the
        // key may be written differently, as "grabzone" is.
        EXPECT_EQ(gridValue("Type.Type").toLower(), type.toLower()) << row.key;
    }

    // While a rectangle is shown an element key does nothing at all: neither the rectangle nor
    // the grid changes.
    const QString shownType = w.attrGridType();
    const QString shownWidth = gridValue("width");
    w.Ribbon_Action(QStringLiteral("Skin Elements"), QStringLiteral("Browser"));
    // The last row of the table was Visual, 100 by 100. Had Browser been carried out, the width
    // would be 800.
    EXPECT_EQ(canvas.Selection()->Width(), 100);
    EXPECT_EQ(w.attrGridType(), shownType);
    EXPECT_EQ(gridValue("width"), shownWidth);

    // A click without dragging leaves no rectangle: the key lays one again.
    w.show();
    // A press and release on one spot is a selection of no extent, which the canvas drops. The
    // window is shown first so that the canvas can receive the click.
    QTest::mouseClick(&canvas, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_FALSE(canvas.Selected);
    w.Ribbon_Action(QStringLiteral("Skin Elements"), QStringLiteral("Browser"));
    EXPECT_EQ(canvas.Selection()->Width(), 800);

    // No picture: nothing at all.
    canvas.setBackGround(Picture());
    // Selected is cleared as well, so the missing picture is the only thing left that can stop the
    // key. The grid type then stays at Browser, which the previous command loaded.
    canvas.Selected = false;
    w.Ribbon_Action(QStringLiteral("Skin Elements"), QStringLiteral("Logo"));
    EXPECT_FALSE(canvas.Selected);
    EXPECT_EQ(w.attrGridType(), QStringLiteral("Browser"));
}

TEST_F(MainWindowRibbonTest, ApplyNeverLaysARectangleOrSwitchesTheGrid)
{
    MainWindow& w = openSkinWithPicture(640, 480);
    PanView& canvas = *w.Skin_Canvas();
    // Gives the grid a known type, so that an unwanted switch would be visible afterwards.
    w.LoadAttrGrid(QStringLiteral("Button"));
    canvas.Selected = false;
    w.Ribbon_Action(QStringLiteral("Skin Elements"), QStringLiteral("Apply"));
    EXPECT_FALSE(canvas.Selected);
    EXPECT_EQ(w.attrGridType(), QStringLiteral("Button"));
    EXPECT_EQ(statusText(w), Language::Lng(QStringLiteral("ApplyNeedsARectangle")));
    // The refusal is signalled twice, by the hint in the status strip and by one beep. The count
    // is checked again at the end, where it must not have grown.
    EXPECT_EQ(host.beeps, 1);

    // A selected element with a position keeps it: its own rectangle is applied.
    CodeEditField& editor = *w.Skin_EditField();
    // The element carries both a size and a position, so Apply can take the rectangle from the
    // text: 40 wide, 20 high, at 10, 20. Nothing is selected on the canvas beforehand.
    editor.setText(QStringLiteral("<button action=\"play\">\n  <size width=\"40\" height=\"20\"/>\n"
                                  "  <pos x=\"10\" y=\"20\"/>\n</button>"));
    editor.SelectAll();
    canvas.Selected = false;
    w.Ribbon_Action(QStringLiteral("Skin Elements"), QStringLiteral("Apply"));
    EXPECT_TRUE(canvas.Selected);
    EXPECT_EQ(canvas.Selection()->RealX(), 10);
    EXPECT_EQ(canvas.Selection()->RealY(), 20);
    EXPECT_EQ(canvas.Selection()->Width(), 40);
    // Selecting the element loaded its template under the name it is written with.
    EXPECT_EQ(w.attrGridType().toLower(), QStringLiteral("button"));
    // Still the one beep from the refusal above, so this Apply was accepted.
    EXPECT_EQ(host.beeps, 1);
}

// ---- New -------------------------------------------------------------------------------------

TEST_F(MainWindowRibbonTest, NewStartsAFreshDocumentAndHidesThePictureButtons)
{
    // A project with constants, relative positions, work time and the sibling tool's lines.
    writeSkinPicture(docs(QStringLiteral("Remote.png")), 1004, 768);
    MainWindow& w = open();
    w.Open_Picture(docs(QStringLiteral("Remote.png")), false);
    // A precondition for the later check: the emulator button must be visible first if New is to
    // be seen hiding it.
    ASSERT_TRUE(button(w, "Emulator")->Visible);
    // From here on, state that New has to reset is filled in by hand with values that differ from
    // a fresh document's. A field added to the document that must not survive New belongs in this
    // block and in the checks after it.
    w.Skin_EditField()->setText(QStringLiteral("<skin name=\"A\">\n</skin>"));
    w.TolvaneData = QStringLiteral("<tolvane size=\"2\"/>");
    w.ProjectFile = true;
    w.TotalSeconds = 5000;
    w.iRemoteDocument = docs(QStringLiteral("pages.xml"));
    document().iRemote = true;
    document().Pages.append(std::make_shared<iRemotePage>(docs(QStringLiteral("p1.xml")), 0, 0));
    document().CurrentPage = 1;
    document().Constants = QMap<QString, QString>{{QStringLiteral("deck"), QStringLiteral("1")}};
    // Emptied so that the eight entries found after New prove it fills the list again and does not
    // just leave it alone.
    document().RelativePos.clear();
    button(w, "SwitchPage")->Visible = true;

    // Queued ahead of New so that a question about the changed text gets its answer; the checks
    // below expect New to go through with it.
    host.queueMessage(MessageAnswer::Alternate);
    w.Ribbon_Action(QStringLiteral("MenuButton"), QStringLiteral("New"));
    EXPECT_TRUE(w.Skin_EditField()->Text().isEmpty());
    EXPECT_TRUE(w.TolvaneData.isEmpty());
    EXPECT_FALSE(w.ProjectFile);
    EXPECT_EQ(w.TotalSeconds, 0);
    EXPECT_TRUE(w.iRemoteDocument.isEmpty());
    EXPECT_FALSE(document().iRemote);
    EXPECT_TRUE(document().Pages.isEmpty());
    EXPECT_EQ(document().CurrentPage, 0);
    // The constants are optional, and New has to leave an empty map there, not an absent one. The
    // first check must be fatal because the value is dereferenced next.
    ASSERT_TRUE(document().Constants.has_value());
    EXPECT_TRUE(document().Constants->isEmpty());
    EXPECT_EQ(document().RelativePos.size(), 8);
    EXPECT_FALSE(button(w, "SwitchPage")->Visible);
    EXPECT_FALSE(button(w, "Emulator")->Visible);
    // Asked all the same (by its key), the emulator has no picture to show and says so.
    const int calls = int(host.calls.size());
    host.queueMessage(MessageAnswer::Action);
    w.Ribbon_Action(QStringLiteral("Save"), QStringLiteral("Emulator"));
    // Exactly one more host call than before: the message, and no further dialog or window request
    // along with it.
    EXPECT_EQ(host.calls.size(), calls + 1);
    EXPECT_TRUE(host.messages.last().message.contains(QLatin1String("no picture")))
        << host.messages.last().message.toStdString();
    // Existing may return null when no emulator was ever made, so it is tested before visibility
    // is asked.
    EXPECT_FALSE(SkinEmulator::Existing() && SkinEmulator::Existing()->isVisible());
    EXPECT_FALSE(w.TextHasChanged());
    // The previous picture can still be reloaded.
    EXPECT_EQ(w.PicturePath, docs(QStringLiteral("Remote.png")));

    // A new skin saved afterwards carries nothing of the old one.
    w.Skin_EditField()->setText(QStringLiteral("<skin name=\"B\">\n</skin>"));
    // After New the document has no name, so Save asks for one; the answer is queued here, and the
    // default answer covers messages that may follow.
    host.queueFile(docs(QStringLiteral("B.xml")));
    host.setDefaultMessageAnswer(MessageAnswer::Action);
    w.Ribbon_Action(QStringLiteral("Save"), QStringLiteral("Save"));
    const QString saved = TestFolders::readFile(docs(QStringLiteral("B.xml")));
    EXPECT_TRUE(saved.contains(QStringLiteral("name=\"B\"")));
    // The project data set before New contained this element name, so finding it in the file would
    // mean that old state had leaked into the new skin.
    EXPECT_FALSE(saved.contains(QStringLiteral("tolvane")));
}

// ---- Recent files ----------------------------------------------------------------------------

TEST_F(MainWindowRibbonTest, RecentFilesOpenByTheirEndingAndADeletedOneDisappears)
{
    // The ending is in capitals, so opening this file at the end also shows that endings are
    // matched in any letter case.
    const QString skin = copyData(QStringLiteral("skin/demo_saved.xml"), docs(QStringLiteral("Upper.XML")));
    const QString gone = copyData(QStringLiteral("skin/demo_saved.xml"), docs(QStringLiteral("Gone.xml")));
    const QString png = writeSkinPicture(docs(QStringLiteral("Pic.png")), 100, 80);
    MainWindow& w = open();
    // Entries have to go onto the recent list while the file exists. It is deleted just
    // afterwards, and the fatal check confirms that it is still listed, without which its
    // disappearance would mean nothing.
    w.Open_Recent(gone);
    w.Open_Recent(png);
    QFile::remove(gone);
    ASSERT_TRUE(w.Ribbon()->Menu->RecentFiles.contains(gone));
    host.messages.clear();

    host.queueMessage(MessageAnswer::Action);
    w.Ribbon_OpenRecent(gone);
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.at(0).message, QStringLiteral("This file was deleted, unable to open."));
    // The names are held in two places, the ribbon menu and the window's own list, and the deleted
    // one has to leave both.
    EXPECT_FALSE(w.Ribbon()->Menu->RecentFiles.contains(gone));
    EXPECT_FALSE(w.recentFiles().contains(gone));

    // A picture of another kind than BMP is not opened from the list.
    w.Ribbon_OpenRecent(png);
    EXPECT_TRUE(w.Skin_Canvas()->BackGround().isNull());

    // The folder holds a picture of another name: the offer to pick it is declined.
    host.queueMessage(MessageAnswer::Cancel);
    w.Ribbon_OpenRecent(skin);
    // Declining the picture must not cancel the opening: the text is loaded and becomes the
    // current document.
    EXPECT_EQ(w.Document, skin);
    EXPECT_FALSE(w.Skin_EditField()->Text().isEmpty());
}

TEST_F(MainWindowRibbonTest, ARecentNameEndingInXmlWithoutAPointOpensAsASkinText)
{
    // The name ends in the letters "xml" with no point before them. The two ways of opening treat
    // it differently, and this test holds both to their rule.
    const QString skin =
        copyData(QStringLiteral("skin/published_skin.xml"), docs(QStringLiteral("notes_myxml")));
    MainWindow& w = open();
    w.Open_Recent(skin);
    host.messages.clear();

    // The open dialog's way in keeps asking for a point before the ending.
    host.queueMessage(MessageAnswer::Action);
    w.OpenFile(skin, true, false);
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.at(0).message, Language::Message(50));
    // The refused opening must leave no document behind; otherwise the second half could pass
    // without the recent list having opened anything.
    EXPECT_TRUE(w.Document.isEmpty());
    host.messages.clear();

    w.Ribbon_OpenRecent(skin);
    EXPECT_TRUE(host.messages.isEmpty()) << host.messages.value(0).message.toStdString();
    EXPECT_EQ(w.Document, skin);
    // The loose ending leads to the plain skin route, not the project one. Text and version are
    // then read from the file as for any other skin.
    EXPECT_FALSE(w.document().ProjectFile);
    EXPECT_TRUE(w.Skin_EditField()->Text().contains(QStringLiteral("<skin name=\"denonprime\"")));
    EXPECT_EQ(w.document().SkinVersion, QStringLiteral("2020"));
}

// ---- Button menus ----------------------------------------------------------------------------

TEST_F(MainWindowRibbonTest, BookmarksMenuListsTheBookmarksAndActsOnThem)
{
    MainWindow& w = open();
    CodeEditField& editor = *w.Skin_EditField();
    QStringList lines;
    for (int i = 0; i < 30; ++i)
        lines << QStringLiteral("<line%1/>").arg(i);
    // Two lengths on either side of the shortening: fifty characters stay whole, sixty are cut to
    // the first 50, then "..." and the last two, here "89". The blanks put around the long line
    // are trimmed before it is measured.
    const QString sixty = QString(QStringLiteral("0123456789")).repeated(6);
    const QString fifty = QString(QStringLiteral("abcdefghij")).repeated(5);
    lines[3] = QStringLiteral("   ") + sixty + QStringLiteral("  ");
    lines[5] = fifty;
    editor.setText(lines.join(QLatin1Char('\n')));

    // With no bookmarks: the toggle alone.
    auto menu = w.Ribbon_GetMenu(QStringLiteral("View"), QStringLiteral("Bookmarks"));
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->children.size(), 1);
    EXPECT_EQ(menu->children.at(0).text, QStringLiteral("BookmarkThisLine"));

    // Lines are indexed from 0 here, while the menu numbers them from 1: 3, 5 and 11 appear as "4:
    // ", "6: " and "12: ".
    editor.AddBookmark(3);
    editor.AddBookmark(5);
    editor.AddBookmark(11);
    // The menu describes the bookmarks at the moment of the call, so it is fetched again after
    // they change.
    menu = w.Ribbon_GetMenu(QStringLiteral("View"), QStringLiteral("Bookmarks"));
    QStringList texts;
    for (const MenuEntry& e : menu->children)
        texts << (e.separator ? QStringLiteral("-") : e.text);
    EXPECT_EQ(texts, QStringList({QStringLiteral("BookmarkThisLine"), QStringLiteral("-"),
                                  QStringLiteral("4: ") + sixty.left(50) + QStringLiteral("...89"),
                                  QStringLiteral("6: ") + fifty, QStringLiteral("12: <line11/>"),
                                  QStringLiteral("-"), QStringLiteral("ClearBookmarks")}));

    // The twelfth line: the scroll bar goes to 7 and the line is selected.
    w.Ribbon_MenuAction(QStringLiteral("View"), QStringLiteral("Bookmarks"), menu->children.at(4));
    // A scroll bar cannot go past its maximum, which may be below 7 if the window already shows
    // most of the thirty lines, hence the qMin.
    EXPECT_EQ(w.verticalSB()->value(), qMin(7, w.verticalSB()->maximum()));
    EXPECT_EQ(editor.CaretLine(), 11);
    EXPECT_EQ(editor.SelText(), QStringLiteral("<line11/>"));

    // The toggle follows the line's state, not the item's wording.
    MenuEntry toggle;
    // The entry carries no more than its text, so Bookmarks items are recognised by wording. The
    // jump left the caret on index 11; the first press removes the mark there and the second, with
    // the same text, sets it again.
    toggle.text = QStringLiteral("BookmarkThisLine");
    w.Ribbon_MenuAction(QStringLiteral("View"), QStringLiteral("Bookmarks"), toggle);
    EXPECT_FALSE(editor.LineHasBookmark(11));
    w.Ribbon_MenuAction(QStringLiteral("View"), QStringLiteral("Bookmarks"), toggle);
    EXPECT_TRUE(editor.LineHasBookmark(11));

    MenuEntry clear;
    clear.text = QStringLiteral("ClearBookmarks");
    w.Ribbon_MenuAction(QStringLiteral("View"), QStringLiteral("Bookmarks"), clear);
    EXPECT_TRUE(editor.BookmarkList().isEmpty());
}

// A bookmarked line's text is the skin's: its entry shows it whole, each "&" as written and no
// letter marked (the text a menu shows of an action's caption is its icon text).
TEST_F(MainWindowRibbonTest, BookmarksMenuShowsTheLinesTextWhole)
{
    MainWindow& w = open();
    CodeEditField& editor = *w.Skin_EditField();
    // Covers a single "&", a double one, and one at the start of a word, which a menu would
    // otherwise swallow or turn into a marked letter. "plain" is the control without any.
    const QStringList lines = {QStringLiteral("<skin copyright=\"(c) R&B Studio\">"),
                               QStringLiteral("<a tooltip=\"Play && pause\"/>"), QStringLiteral("&amp; &x"),
                               QStringLiteral("plain")};
    editor.setText(lines.join(QLatin1Char('\n')));
    for (int i = 0; i < lines.size(); ++i)
        editor.AddBookmark(i);
    const auto menu = w.Ribbon_GetMenu(QStringLiteral("View"), QStringLiteral("Bookmarks"));
    ASSERT_TRUE(menu);
    QStringList shown;
    // Bookmark entries are told from the fixed ones by the colon after the line number. QAction's
    // icon text removes mnemonic marks and turns "&&" into "&", so it equals the line only if the
    // entry's text had its ampersands doubled.
    for (const MenuEntry& e : menu->children)
        if (!e.separator && e.text.contains(QLatin1Char(':')))
            shown << QAction(e.text).iconText();
    QStringList expected;
    for (int i = 0; i < lines.size(); ++i)
        expected << QString::number(i + 1) + QStringLiteral(": ") + lines.at(i);
    EXPECT_EQ(shown, expected);

    // Each entry still goes to its line.
    w.Ribbon_MenuAction(QStringLiteral("View"), QStringLiteral("Bookmarks"), menu->children.at(3));
    // Entry 3 is the second bookmark, after the toggle, the separator and the first one, so the
    // caret goes to index 1.
    EXPECT_EQ(editor.CaretLine(), 1);
}

TEST_F(MainWindowRibbonTest, EditAndSelectMenus)
{
    MainWindow& w = open();
    CodeEditField& editor = *w.Skin_EditField();
    auto edit = w.Ribbon_GetMenu(QStringLiteral("Modification"), QStringLiteral("Edit"));
    ASSERT_TRUE(edit);
    QStringList tags;
    // Text and tag are compared together: the text is for showing, the tag is what the action is
    // recognised by. They coincide here because no language was read.
    for (const MenuEntry& e : edit->children)
        tags << e.text + QLatin1Char('/') + e.tag;
    EXPECT_EQ(tags, QStringList({"Cut/Cut", "Copy/Copy", "Paste/Paste", "Erase/Erase"}));

    editor.setText(QStringLiteral("<button>\n  <size width=\"4\" height=\"2\"/>\n</button>\nrest"));
    auto select = w.Ribbon_GetMenu(QStringLiteral("Modification"), QStringLiteral("Select"));
    ASSERT_EQ(select->children.size(), 2);
    EXPECT_EQ(select->children.at(0).tag, QStringLiteral("Line"));
    EXPECT_EQ(select->children.at(1).tag, QStringLiteral("SelectAll"));
    EXPECT_EQ(select->children.at(1).text, QStringLiteral("Select All"));

    // Position items follow only a selection holding a size.
    editor.SelectLine(1, true);
    select = w.Ribbon_GetMenu(QStringLiteral("Modification"), QStringLiteral("SELECT"));
    ASSERT_GE(select->children.size(), 3);
    EXPECT_TRUE(select->children.at(2).separator);

    w.Ribbon_MenuAction(QStringLiteral("Modification"), QStringLiteral("Select"), select->children.at(1));
    EXPECT_EQ(editor.SelText(), editor.Text());
    // Copy, then paste over the whole text; an empty clipboard leaves the text.
    MenuEntry item;
    // Only the tag is filled in, which is enough for the Edit items; the Bookmarks items, by
    // contrast, were recognised by their text.
    item.tag = QStringLiteral("Copy");
    w.Ribbon_MenuAction(QStringLiteral("Modification"), QStringLiteral("Edit"), item);
    EXPECT_EQ(host.clipboard, editor.Text());
    host.clipboard.clear();
    item.tag = QStringLiteral("Paste");
    w.Ribbon_MenuAction(QStringLiteral("Modification"), QStringLiteral("Edit"), item);
    // The whole text is still selected, so a paste of the empty clipboard that went ahead would
    // have erased it. The Cut that follows relies on the same selection.
    EXPECT_FALSE(editor.Text().isEmpty());
    item.tag = QStringLiteral("Cut");
    w.Ribbon_MenuAction(QStringLiteral("Modification"), QStringLiteral("Edit"), item);
    EXPECT_TRUE(editor.Text().isEmpty());

    // A button without a menu yields null, not an empty menu, so callers can tell the two apart.
    EXPECT_EQ(w.Ribbon_GetMenu(QStringLiteral("View"), QStringLiteral("Foldall")), nullptr);
}

TEST_F(MainWindowRibbonTest, PositionItemsPutTheirNodesRectangleOnTheCanvas)
{
    Language::ReadLanguage();
    MainWindow& w = openSkinWithPicture(640, 480);
    CodeEditField& editor = *w.Skin_EditField();
    // The size is given once and the pos and down nodes have just a place. A position item
    // therefore has to combine two nodes: down gives 100, 200 and the size element the width of
    // 40.
    editor.setText(QStringLiteral("<button action=\"play\">\n  <size width=\"40\" height=\"20\"/>\n"
                                  "  <pos x=\"10\" y=\"20\"/>\n  <down x=\"100\" y=\"200\"/>\n</button>"));
    editor.SelectAll();
    const auto select = w.Ribbon_GetMenu(QStringLiteral("Modification"), QStringLiteral("Select"));
    QStringList items;
    for (const MenuEntry& e : select->children)
        items << (e.separator ? QStringLiteral("-") : e.text + QLatin1Char('/') + e.tag);
    EXPECT_EQ(items,
              QStringList({"Line/Line", "Select All/SelectAll", "-", "Select pos/pos", "Select down/down"}));

    PanView& canvas = *w.Skin_Canvas();
    // Index 4 is "Select down", after the two fixed items, the separator and "Select pos".
    w.Ribbon_MenuAction(QStringLiteral("Modification"), QStringLiteral("Select"), select->children.at(4));
    EXPECT_TRUE(canvas.Selected);
    EXPECT_EQ(canvas.Selection()->RealX(), 100);
    EXPECT_EQ(canvas.Selection()->RealY(), 200);
    EXPECT_EQ(canvas.Selection()->Width(), 40);

    // The PicSelect menu offers the same items alone and acts by their tags.
    editor.SelectAll();
    const auto pictures = w.Ribbon_GetMenu(QStringLiteral("View"), QStringLiteral("PicSelect"));
    // Without the fixed items and the separator the positions start at 0, so entry 0 is pos and
    // entry 1 is down.
    ASSERT_EQ(pictures->children.size(), 2);
    w.Ribbon_MenuAction(QStringLiteral("View"), QStringLiteral("PicSelect"), pictures->children.at(0));
    EXPECT_EQ(canvas.Selection()->RealX(), 10);
    EXPECT_EQ(canvas.Selection()->RealY(), 20);
}

// ---- The user's path through the ribbon --------------------------------------------------------

// The centre of a tab's label in the strip.
QPoint tabLabel(const CommandBand& ribbon, int index)
{
    // Walks from the left edge of the first tab, 57 pixels after the scroll offset, over the
    // widths of the tabs before the wanted one. For index 2 that adds two widths and two gaps,
    // then half of the tab's own width.
    int x = ribbon.LeftOffset + 57;
    for (int i = 0; i < index; ++i)
        x += ribbon.TabWidths.at(i) + ribbon.TabMidOffset;
    return QPoint(x + ribbon.TabWidths.at(index) / 2, ribbon.TabHeight / 2);
}

// The centre of a button of the selected tab, as last drawn.
QPoint buttonCentre(const RibbonButton& b)
{
    // X, Y and RealWidth are set by drawing, so the tab must be selected and painted first. At
    // least 4 pixels are added so that a very narrow button is still hit inside: a width of 60
    // gives X + 30, a width of 6 gives X + 4.
    return QPoint(b.X + qMax(4, b.RealWidth / 2), b.Y + 12);
}

// The centre of an application-menu entry in the open pop-up.
QPoint optionPoint(RibbonMenu& menu, int index, int height)
{
    // Probes downwards until the menu reports the wanted entry, then aims 12 pixels below its top
    // edge so as not to click on the border. The point (-1, -1) means that no row answered to the
    // index.
    for (int y = 0; y < height; ++y)
        if (menu.OptionFromXY(60, y) == index)
            return QPoint(60, y + 12);
    return QPoint(-1, -1);
}

TEST_F(MainWindowRibbonTest, TheUserOpensEditsSavesAndReopensThroughTheRibbon)
{
    const QString skin =
        copyData(QStringLiteral("skin/published_ampersands.xml"), docs(QStringLiteral("Rock.xml")));
    writeSkinPicture(docs(QStringLiteral("Rock.png")), 1004, 768);
    // The icons as the start-up loads them, so a screenshot shows the ribbon as users see it.
    IconsModule::Open();
    // Clears the shared icon list when the test ends. A destructor does it because a failed ASSERT
    // returns from the middle of the function and would skip a plain call at the end.
    struct IconsGone
    {
        ~IconsGone() { IconsModule::IconList.clear(); }
    } iconsGone;
    open();
    window->resize(1280, 800);
    MainWindow& w = showActive();
    CommandBand& ribbon = *w.Ribbon();
    const QPoint appButton(20, ribbon.TabHeight / 2);

    // Application menu > Open XML/Project.
    QTest::mouseClick(&ribbon, Qt::LeftButton, Qt::NoModifier, appButton);
    RibbonHelpWindow* popup = RibbonHelpWindow::ExistingShared();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    saveScreenshot(*popup, QStringLiteral("ribbon-application-menu.png"));
    // The file name is queued before the click, since the command asks the host for it as soon as
    // it runs.
    host.queueFile(skin);
    QTest::mouseClick(popup->Display(), Qt::LeftButton, Qt::NoModifier,
                      optionPoint(*ribbon.Menu, 1, popup->height()));
    // The choice runs once the pop-up's handler has returned.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_EQ(w.Document, skin);
    EXPECT_EQ(w.Skin_Canvas()->BackGround().width(), 1004);
    EXPECT_TRUE(button(w, "Emulator")->Visible);
    EXPECT_TRUE(w.Skin_EditField()->Text().contains(QStringLiteral("Rock & Roll")));

    // The "Skin Elements" tab, then its "Rhythm" button.
    QTest::mouseClick(&ribbon, Qt::LeftButton, Qt::NoModifier, tabLabel(ribbon, 1));
    // Fatal, because the button point computed next is valid only while this tab is the selected
    // one.
    ASSERT_EQ(ribbon.Value(), 1);
    // Lets the ribbon repaint, which gives the buttons of the new tab their positions.
    QApplication::processEvents();
    // An element key is ignored while a rectangle is shown, so any selection is dropped before the
    // press.
    w.Skin_Canvas()->Selected = false;
    const auto rhythm = button(w, "Rhythm");
    QTest::mouseClick(&ribbon, Qt::LeftButton, Qt::NoModifier, buttonCentre(*rhythm));
    EXPECT_TRUE(w.Skin_Canvas()->Selected);
    EXPECT_EQ(w.Skin_Canvas()->Selection()->Width(), 924);
    EXPECT_EQ(w.Skin_Canvas()->Selection()->Height(), 50);
    EXPECT_EQ(w.attrGridType(), QStringLiteral("Rhythm"));
    EXPECT_EQ(gridValue("width"), QStringLiteral("924"));
    EXPECT_EQ(gridValue("height"), QStringLiteral("50"));
    saveScreenshot(w, QStringLiteral("ribbon-elements.png"));

    // An edit enables "Save" on the Home tab; pressing it writes the file.
    w.Skin_EditField()->setSelStart(0);
    // With the caret at 0 and nothing selected, this inserts the comment ahead of the text. The
    // same words are looked for later in the saved file and in the reopened document.
    w.Skin_EditField()->setSelText(QStringLiteral("<!-- edited -->\n"));
    QTest::mouseClick(&ribbon, Qt::LeftButton, Qt::NoModifier, tabLabel(ribbon, 0));
    ASSERT_EQ(ribbon.Value(), 0);
    // The button is not assumed to be enabled at once after the edit, so its state is polled; a
    // click on it while disabled would save nothing.
    QTRY_VERIFY(button(w, "Save")->Enabled);
    QApplication::processEvents();
    QTest::mouseClick(&ribbon, Qt::LeftButton, Qt::NoModifier, buttonCentre(*button(w, "Save")));
    EXPECT_FALSE(w.TextHasChanged());
    EXPECT_TRUE(TestFolders::readFile(skin).contains(QStringLiteral("<!-- edited -->")));

    // New, then the skin again from the recent files.
    QTest::mouseClick(&ribbon, Qt::LeftButton, Qt::NoModifier, appButton);
    popup = RibbonHelpWindow::ExistingShared();
    ASSERT_TRUE(popup);
    QTest::mouseClick(popup->Display(), Qt::LeftButton, Qt::NoModifier,
                      optionPoint(*ribbon.Menu, 0, popup->height()));
    // The choice runs once the pop-up's handler has returned.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_TRUE(w.Skin_EditField()->Text().isEmpty());
    // An empty document name matters here: it makes sure that the name found after the last step
    // was set by reopening.
    EXPECT_TRUE(w.Document.isEmpty());

    QTest::mouseClick(&ribbon, Qt::LeftButton, Qt::NoModifier, appButton);
    popup = RibbonHelpWindow::ExistingShared();
    ASSERT_TRUE(popup);
    // The key "1" stands for the first recent file, so the skin has to be at the head of the list
    // before it is pressed.
    ASSERT_EQ(ribbon.Menu->RecentFiles.value(0), skin);
    // The first recent file is number 1.
    QTest::keyClick(popup->Display(), Qt::Key_1);
    // The choice runs once the pop-up's handler has returned.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_EQ(w.Document, skin);
    // The inserted comment shows that the text came from the saved file, so the edit went to disk
    // and back.
    EXPECT_TRUE(w.Skin_EditField()->Text().startsWith(QStringLiteral("<!-- edited -->")));
    EXPECT_EQ(w.Skin_Canvas()->BackGround().width(), 1004);
    saveScreenshot(w, QStringLiteral("ribbon-reopened.png"));
}

} // namespace

// Defined after the unnamed namespace has closed; its fixture and click helpers remain usable
// because its names are visible throughout this source file.
TEST_F(MainWindowRibbonTest, TheSettingsButtonOpensTheSettingsWindowOnTheGeneralPage)
{
    open();
    window->resize(1280, 800);
    MainWindow& w = showActive();
    CommandBand& ribbon = *w.Ribbon();
    // The tab is searched by name so that the test does not depend on its place. -1 stays if there
    // is none, and the assertion after the loop then stops the test before a list is indexed with
    // it.
    int tab = -1;
    for (int i = 0; i < ribbon.Tabs.size(); ++i)
        if (ribbon.Tabs.at(i)->Name == QLatin1String("Help / Options"))
            tab = i;
    ASSERT_GE(tab, 0);
    QTest::mouseClick(&ribbon, Qt::LeftButton, Qt::NoModifier, tabLabel(ribbon, tab));
    ASSERT_EQ(ribbon.Value(), tab);
    QApplication::processEvents();
    QTest::mouseClick(&ribbon, Qt::LeftButton, Qt::NoModifier, buttonCentre(*button(w, "Settings")));
    SettingsWindow* settings = SettingsWindow::existing();
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->isVisible());
    // Being non-modal is what lets the click return and the main window stay usable while the
    // settings are open.
    EXPECT_FALSE(settings->isModal());
    EXPECT_EQ(settings->TabPanel1()->currentIndex(), 0);
    // One height for every page, the tallest page's.
    EXPECT_EQ(settings->height(), 475);

    // A change on the XML page reaches the editor at once; the window stays open beside it.
    settings->TabPanel1()->setCurrentIndex(1);
    settings->CheckBox1()->click();
    // Compared with the box's own state, not a fixed value, so the check holds whatever line
    // numbering was set to before the click.
    EXPECT_EQ(w.Skin_EditField()->DisplayLineNumbers(), settings->CheckBox1()->isChecked());
    saveScreenshot(*settings, QStringLiteral("settings-from-ribbon.png"));

    // The section launcher of the selection options opens the Picture page.
    settings->close();
    QApplication::processEvents();
    // The launcher in the corner of a section sends the key "SectionOptions", and the section name
    // it comes with decides the page: Selection leads to index 2.
    w.Ribbon_Action(QStringLiteral("Selection"), QStringLiteral("SectionOptions"));
    ASSERT_TRUE(SettingsWindow::existing());
    EXPECT_EQ(SettingsWindow::existing()->TabPanel1()->currentIndex(), 2);
    // The settings window is reached through a static accessor and could outlive the test, so it
    // is deleted here.
    delete SettingsWindow::existing();
}

// XML > Bookmarks, pressed with the mouse: "Bookmark this line" marks the caret's line in the
// gutter and the bookmark bar, and the menu then lists it; choosing it brings the line back
// into view, selected.
TEST_F(MainWindowRibbonTest, TheBookmarksButtonMarksTheLineAndItsMenuJumpsBack)
{
    open();
    window->resize(1280, 800);
    MainWindow& w = showActive();
    CodeEditField& editor = *w.Skin_EditField();
    editor.setText(TestFolders::readFile(
        copyData(QStringLiteral("skin/published_skin.xml"), docs(QStringLiteral("published.xml")))));
    // Counted from 0, so the menu will show this line as "20: ".
    const int line = 19;
    // Three characters into the line, not at its start. The jump at the end selects from the
    // line's first character, so the caret's old place and the new one can be told apart.
    const int offset = editor.lines()->getLine(line)->Offset() + 3;
    editor.setFocus();
    editor.changeSelection(offset, 0, false);
    editor.setScrollPosition(0);
    QApplication::processEvents();
    // Taken with text, caret and scroll position already in place, so that in the gutter the
    // bookmark is the one expected difference from the second picture.
    const QImage before = editor.grab().toImage();

    CommandBand& ribbon = *w.Ribbon();
    QTest::mouseClick(&ribbon, Qt::LeftButton, Qt::NoModifier, tabLabel(ribbon, 2));
    QApplication::processEvents();
    const auto bookmarks = button(w, "Bookmarks");
    ASSERT_TRUE(bookmarks);
    // The menu's answer is queued before the click, because the button asks the host for it while
    // the click is being handled.
    host.queueMenu(Language::Lng(QStringLiteral("BookmarkThisLine")));
    QTest::mouseClick(&ribbon, Qt::LeftButton, Qt::NoModifier, buttonCentre(*bookmarks));
    ASSERT_EQ(host.menus.size(), 1);
    EXPECT_TRUE(editor.LineHasBookmark(line));
    // The bookmark bar keeps its own list, so it is checked along with the editor's mark.
    EXPECT_EQ(w.BookmarkBar1()->Bookmarks, QList<int>{line});
    // The mark shows in the gutter of that line's row, and nowhere else.
    QApplication::processEvents();
    const QImage after = editor.grab().toImage();
    int x = 0;
    int y = 0;
    editor.XYAtCharPos(offset, x, y);
    // Compares the leftmost 12 pixels of the rows from top up to, but not including, bottom. Both
    // ends are clamped to the picture, so a row partly outside it does not read beyond the image.
    const auto gutterChanged = [&](int top, int bottom) {
        for (int py = std::max(top, 0); py < bottom && py < after.height(); ++py)
            for (int px = 0; px < 12; ++px)
                if (after.pixel(px, py) != before.pixel(px, py))
                    return true;
        return false;
    };
    // As used here, y is the lowest pixel row of the text line. With a text height of 16 and y at
    // 320, this looks at rows 305 to 320, and the next check at 0 to 287, leaving a margin above
    // the marked line.
    EXPECT_TRUE(gutterChanged(y - editor.TextHeight() + 1, y + 1));
    EXPECT_FALSE(gutterChanged(0, y - 2 * editor.TextHeight()));

    // Elsewhere in the text, the menu lists the bookmark; choosing it goes back to the line.
    editor.changeSelection(0, 0, false);
    editor.setScrollPosition(60);
    // An empty answer chooses nothing; this first opening only serves to record the entries so
    // that the bookmark's key can be looked up.
    host.queueMenu(QString());
    QTest::mouseClick(&ribbon, Qt::LeftButton, Qt::NoModifier, buttonCentre(*bookmarks));
    ASSERT_EQ(host.menus.size(), 2);
    QString entry;
    // The entry is found by its line number because its remaining text depends on the skin. Its
    // key is what the next queued choice has to name.
    for (const MenuEntry& e : host.menus.last())
        if (e.text.startsWith(QStringLiteral("20: ")))
            entry = e.key();
    ASSERT_FALSE(entry.isEmpty());
    host.queueMenu(entry);
    QTest::mouseClick(&ribbon, Qt::LeftButton, Qt::NoModifier, buttonCentre(*bookmarks));
    EXPECT_EQ(editor.CaretLine(), line);
    EXPECT_EQ(editor.SelStart(), editor.lines()->getLine(line)->Offset());
    EXPECT_GT(editor.SelLength(), 0);
    EXPECT_LE(editor.ScrollPosition(), line);
    EXPECT_GT(editor.ScrollPosition() + editor.MaxVisibleLines(), line);
}

// "Open in Emulator" is offered only while there is a picture to show the skin on.
TEST_F(MainWindowRibbonTest, OpenInEmulatorIsOfferedOnlyWithAPicture)
{
    writeSkinPicture(docs(QStringLiteral("Remote.png")), 320, 480);
    MainWindow& w = open();
    w.Open_Picture(docs(QStringLiteral("Remote.png")), false);
    // Without this, a button that was hidden from the start would pass the final check.
    ASSERT_TRUE(button(w, "Emulator")->Visible);
    // A skin text without a picture beside it: the canvas is emptied, the emulator not offered.
    TestFolders::writeFile(docs(QStringLiteral("alone.xml")),
                           QStringLiteral("<skin name=\"alone\">\n</skin>"));
    // The folder holds a picture of another name: the offer to pick it is declined.
    host.queueMessage(MessageAnswer::Cancel);
    w.OpenFile(docs(QStringLiteral("alone.xml")), true, false);
    EXPECT_EQ(w.Document, docs(QStringLiteral("alone.xml")));
    EXPECT_TRUE(w.Skin_Canvas()->BackGround().isNull());
    EXPECT_FALSE(button(w, "Emulator")->Visible);
}

// Fold All pressed with folding switched off says why in the status strip; the user then goes
// to the settings, ticks Enable Line Foldings and closes them: the fold marks come and the
// reason, no longer true, is gone, the strip's part showing again what it showed before.
TEST_F(MainWindowRibbonTest, TheReasonFoldAllDidNothingGoesOnceFoldingIsSwitchedOn)
{
    open();
    window->resize(1280, 800);
    MainWindow& w = showActive();
    CodeEditField& editor = *w.Skin_EditField();
    editor.setEnableLineFoldings(false);
    CommandBand& ribbon = *w.Ribbon();
    // Returns the index of the tab whose sections hold the button, comparing the shared pointers
    // themselves. An unknown name makes the lookup empty, matches nothing and ends in -1.
    const auto tabHolding = [&](const char* name) {
        for (int i = 0; i < ribbon.Tabs.size(); ++i)
            for (const auto& section : ribbon.Tabs.at(i)->Sections)
                for (const auto& b : section->Buttons)
                    if (b == button(w, name))
                        return i;
        return -1;
    };
    // Selects the tab, lets it be drawn, then clicks the button, as its position is known only
    // after drawing. The ASSERTs leave just this lambda, so a failed press does not stop the test
    // by itself.
    const auto press = [&](const char* name) {
        const int tab = tabHolding(name);
        ASSERT_GE(tab, 0) << name;
        QTest::mouseClick(&ribbon, Qt::LeftButton, Qt::NoModifier, tabLabel(ribbon, tab));
        ASSERT_EQ(ribbon.Value(), tab);
        QApplication::processEvents();
        QTest::mouseClick(&ribbon, Qt::LeftButton, Qt::NoModifier, buttonCentre(*button(w, name)));
        QApplication::processEvents();
    };
    InfoStrip& strip = *w.macBar();
    const QString before = strip.PartText(1);
    const QString reason = Language::Lng(QStringLiteral("FoldingIsOff"));
    // If the strip already showed the reason, its appearing and vanishing could not be told apart
    // from no change at all.
    ASSERT_NE(before, reason);
    press("Foldall");
    ASSERT_EQ(strip.PartText(1), reason);

    press("Settings");
    SettingsWindow* settings = SettingsWindow::existing();
    ASSERT_TRUE(settings);
    settings->TabPanel1()->setCurrentIndex(1);
    auto* folding = settings->findChild<QCheckBox*>(QStringLiteral("enableFoldings"));
    ASSERT_TRUE(folding);
    ASSERT_FALSE(folding->isChecked());
    // The click is aimed near the left end, where the tick box is drawn, because the middle of a
    // wide check box can lie on empty space that does not react.
    QTest::mouseClick(folding, Qt::LeftButton, Qt::NoModifier, QPoint(8, folding->height() / 2));
    ASSERT_TRUE(editor.EnableLineFoldings());
    // The window is closed first and its events processed, as a user would leave it, and only then
    // deleted so that none stays behind for later tests.
    settings->close();
    QApplication::processEvents();
    delete SettingsWindow::existing();

    EXPECT_NE(strip.PartText(1), reason) << "the reason is still shown";
    // Stronger than the check before it: clearing the part is not enough, the text it held before
    // Fold All must be back.
    EXPECT_EQ(strip.PartText(1), before);
}
