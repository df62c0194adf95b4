/*
 * Drives the settings window against a live main window and checks both directions: opening it
 * fills the controls from the editor, the canvas and the static settings, and using a control
 * changes those objects at once. A test opens the main window through the fixture, then gets the
 * settings window from ShowWindow or, for a given page, from Disp, and works it with clicks,
 * keystrokes or direct setters. Message answers and picked colours come from queues on the
 * fixture's host, so an answer must be queued before the action that asks for it. What reaches the
 * configuration file is checked after WriteConfig or after a change that writes by itself.
 */
#include "main_window/MainWindowTestSupport.h"

#include "canvas/PanView.h"
#include "controls/ColorPick.h"
#include "editor/BookmarkBar.h"
#include "editor/CodeEditField.h"
#include "grid/AttrGridBox.h"
#include "ribbon/CommandBand.h"
#include "ribbon/RibbonButton.h"
#include "settings_window/SettingsWindow.h"
#include "skin/InitModule.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>

namespace {

class SettingsWindowTest : public MainWindowFixture
{
protected:
    // The settings window goes first, while the main window it was opened for still exists; only
    // then does the base fixture take its own objects down. A test may therefore leave the window
    // open, and when existing() gives null there is nothing to delete.
    void TearDown() override
    {
        if (SettingsWindow* open = SettingsWindow::existing())
            delete open;
        MainWindowFixture::TearDown();
    }

    SettingsWindow& openSettings(MainWindow& w) { return SettingsWindow::ShowWindow(w); }

    // Reads the value back from the configuration file and not from the static settings, so a test
    // has to call WriteConfig before it asks for an entry it has just changed.
    static QString entry(const char* key, const char* section)
    {
        return INI_Read_Write::GetConfigEntry(QFileInfo(configPath()), QLatin1String(key),
                                              QLatin1String(section));
    }

    // Picks a colour with a well, the way a user does: the press opens the picker.
    void pick(ColorPick* well, const QColor& colour)
    {
        // The colour is queued before the click because the picker opens during the click and
        // takes its answer from the host. The point (5, 5) is in the well's own coordinates.
        host.queueColor(colour);
        QTest::mouseClick(well, Qt::LeftButton, {}, QPoint(5, 5));
    }
};

// "1*4*7*" and "1*4*7" both hold the elements 1, 4 and 7.
QString numbers(const QString& stored)
{
    // Splitting "1*4*7*" gives "1", "4", "7" and an empty last part; SkipEmptyParts drops that
    // part, so joining gives "1*4*7" with or without the trailing star.
    return stored.split(QLatin1Char('*'), Qt::SkipEmptyParts).join(QLatin1Char('*'));
}

} // namespace

TEST_F(SettingsWindowTest, OpensOnTheGeneralPageWithTheFrameShiftedAndApplyHidden)
{
    MainWindow& w = open();
    // The bundle's English texts, as a user sees them.
    Language::ReadLanguage();
    SettingsWindow& s = openSettings(w);
    // As designed, or wider where a page's captions need the room (the XML page's, here).
    EXPECT_GE(s.width(), 419);
    // One height for every page, the tallest page's (the XML page's).
    EXPECT_EQ(s.height(), 475);
    // The panel follows the window's real width, which may exceed 419. At exactly 419 it would be
    // 419 - 24 = 395 wide, with 12 pixels free on the left and on the right. Its lower edge is at
    // 14 + 444 = 458.
    EXPECT_EQ(s.TabPanel1()->geometry(), QRect(12, 14, s.width() - 24, 444));
    EXPECT_EQ(s.TabPanel1()->currentIndex(), 0);
    EXPECT_EQ(s.windowTitle(), Language::Lng(QStringLiteral("Settings")));
    EXPECT_EQ(s.TabPanel1()->tabText(0), Language::Lng(QStringLiteral("General")));
    // The XML caption is compared as a literal, including its surrounding spaces, while the other
    // three go through Lng.
    EXPECT_EQ(s.TabPanel1()->tabText(1), QStringLiteral(" XML "));
    EXPECT_EQ(s.TabPanel1()->tabText(2), Language::Lng(QStringLiteral("Picture")));
    EXPECT_EQ(s.TabPanel1()->tabText(3), Language::Lng(QStringLiteral("AttrGrid")));
    EXPECT_FALSE(s.Apply_Button()->isVisible());
    // The controls of all pages are direct children of the window, so these positions are window
    // coordinates and can be read even while the control's page is not showing.
    EXPECT_EQ(s.Default_CheckBox()->y(), 50);
    EXPECT_EQ(s.textFont()->y(), 62);
    EXPECT_EQ(s.Text()->y(), 42);
    EXPECT_EQ(s.TabPanel1()->y(), 14);
    EXPECT_EQ(s.CheckBox1()->geometry(), QRect(31, 87, 174, 20));
    EXPECT_EQ(s.MouseWheel_CheckBox()->geometry(), QRect(21, 50, 272, 20));

    // Every control has its accessor's name, and there are 69 of them.
    const QStringList names = {"TabPanel1",
                               "Apply_Button",
                               "CheckBox11",
                               "CheckBox12",
                               "SelectionText_CheckBox",
                               "PositionStaticText",
                               "SelectionPositionCanvas",
                               "Default_CheckBox",
                               "AutoUpdate_CheckBox",
                               "Message_Window_CheckBox",
                               "FullPath_CheckBox",
                               "ShowBookMarks_Checkbox",
                               "CheckBox10",
                               "OSPopupMenu",
                               "PushButton1",
                               "Lang_PopupMenu",
                               "StaticText1",
                               "Text",
                               "Colors",
                               "Options",
                               "StaticText2",
                               "textFont",
                               "StaticText3",
                               "textSize",
                               "CheckBox1",
                               "StaticText4",
                               "Slider1",
                               "CheckBox2",
                               "DefaultSettings_PushButton",
                               "EditField1",
                               "CheckBox3",
                               "StaticText12",
                               "caretColorPick",
                               "CaretColor",
                               "gutterSepColor1",
                               "TextSelectionColor",
                               "lineNums",
                               "LineNumbersColor",
                               "frameColor",
                               "BorderColor",
                               "gutterColor",
                               "GutterBackColor",
                               "fieldbackColor",
                               "BackgroundColor",
                               "textColor",
                               "StaticText5",
                               "gutterSepColor",
                               "StaticText11",
                               "CheckBox6",
                               "CheckBox5",
                               "CheckBox4",
                               "CheckBox7",
                               "enableFoldings",
                               "highlightBlocks",
                               "CheckBox9",
                               "CheckBox8",
                               "MouseWheel_CheckBox",
                               "ZoomWide_CheckBox",
                               "CheckBox_ShowGrid",
                               "StaticText15",
                               "TextField_GridSize",
                               "ColorPick_GridColor",
                               "StaticText16",
                               "SelectColor1Pick",
                               "StaticText13",
                               "SelectColor2Pick",
                               "StaticText14",
                               "HierarchicalCheckBox",
                               "AttrGridBox_Required1"};
    // Counts the list itself, so a name lost from it fails here and does not quietly go unchecked.
    // The loop then looks among direct children only, so a control moved into another container
    // would count as missing.
    EXPECT_EQ(names.size(), 69);
    for (const QString& name : names)
        EXPECT_NE(s.findChild<QWidget*>(name, Qt::FindDirectChildrenOnly), nullptr) << name.toStdString();

    // Page by page: the window keeps the one height, the panel 17 pixels above its lower edge,
    // and every shown control inside the panel. The leftovers never show.
    struct Row
    {
        // The visits run 1, 2, 3, 0, 2, 1. Page 1 is entered from 0 and from 2, and page 2 from 1
        // and from 0, so a height that depended on the page left behind would show up here.
        int page, window, panel;
    } rows[] = {{1, 475, 444}, {2, 475, 444}, {3, 475, 444}, {0, 475, 444}, {2, 475, 444}, {1, 475, 444}};
    for (const Row& row : rows) {
        s.TabPanel1()->setCurrentIndex(row.page);
        EXPECT_EQ(s.height(), row.window) << row.page;
        EXPECT_EQ(s.TabPanel1()->height(), row.panel) << row.page;
        // A loop over a braced list needs one common element type, and the accessors return
        // different widget pointers, hence the casts to QWidget*.
        for (QWidget* hidden : {static_cast<QWidget*>(s.CheckBox11()), static_cast<QWidget*>(s.CheckBox12()),
                                static_cast<QWidget*>(s.SelectionText_CheckBox()),
                                static_cast<QWidget*>(s.PositionStaticText()), s.SelectionPositionCanvas()})
            EXPECT_FALSE(hidden->isVisible());
        // Controls of the other pages keep their geometry while hidden, so only visible ones are
        // compared. QRect::bottom() is the last row inside the rectangle: for the panel 14 + 444 -
        // 1 = 457.
        for (QWidget* child : s.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (child->isVisible() && child != s.TabPanel1())
                EXPECT_LE(child->geometry().bottom(), s.TabPanel1()->geometry().bottom())
                    << child->objectName().toStdString() << " page " << row.page;
        }
        saveScreenshot(s, QStringLiteral("settings-page-%1.png").arg(row.page));
    }
    // The language row stands inside the General page.
    s.TabPanel1()->setCurrentIndex(0);
    EXPECT_TRUE(s.Lang_PopupMenu()->isVisible());
    EXPECT_TRUE(s.StaticText1()->isVisible());
    EXPECT_FALSE(s.PushButton1()->isVisible());
    // Ticking this box brings up the OS popup, and only with it showing does an overlap with the
    // language row matter. The second click further down puts the box back as it was.
    s.CheckBox10()->click();
    saveScreenshot(s, QStringLiteral("settings-page-0-produce.png"));
    EXPECT_FALSE(s.OSPopupMenu()->geometry().intersects(s.Lang_PopupMenu()->geometry()));
    EXPECT_FALSE(s.OSPopupMenu()->geometry().intersects(s.StaticText1()->geometry()));
    s.CheckBox10()->click();

    // An open window is shown again as it is; closing ends it, and the next starts afresh.
    s.TabPanel1()->setCurrentIndex(2);
    EXPECT_EQ(&openSettings(w), &s);
    EXPECT_EQ(s.TabPanel1()->currentIndex(), 2);
    // The reference s is dangling after this line, so the remaining checks use the window that
    // Disp returns, opened straight on page 1.
    delete &s;
    SettingsWindow& fresh = SettingsWindow::Disp(w, 1);
    EXPECT_EQ(fresh.height(), 475);
    EXPECT_EQ(fresh.TabPanel1()->currentIndex(), 1);
}

TEST_F(SettingsWindowTest, OpeningShowsTheValuesWithoutApplyingThem)
{
    MainWindow& w = open();
    CodeEditField& editor = *w.Skin_EditField();
    PanView& canvas = *w.Skin_Canvas();
    // These values are set before the window opens and are chosen to be recognisable, so that a
    // control showing 7, 0 or 33 must have read it from the editor or the canvas.
    editor.setTabWidth(7);
    editor.setLeftMarginOffset(0);
    editor.setDisplayLineNumbers(false);
    // The unequal sides work as a detector. The grid field writes its one number to both sides, so
    // if filling it during opening ran its change handler, the height would turn from 21 into 33.
    canvas.gridWidth = 33;
    canvas.gridHeight = 21;
    INI_Read_Write::AutoUpdate = false;
    INI_Read_Write::RunOnce = {1, 4};
    INI_Read_Write::AutoProduceOS = QStringLiteral("Linux");
    // Empties the record of host calls, so that the check at the end counts only what opening the
    // window causes.
    host.calls.clear();

    SettingsWindow& s = openSettings(w);
    // Not every expectation repeats a value set above: the update box is expected ticked while
    // AutoUpdate is false, and the popup shows "Mac OS" while the setting stays "Linux". Showing
    // an entry in the popup must not write it back to the setting.
    EXPECT_TRUE(s.AutoUpdate_CheckBox()->isChecked());
    EXPECT_TRUE(s.Message_Window_CheckBox()->isChecked());
    EXPECT_EQ(s.OSPopupMenu()->currentText(), QStringLiteral("Mac OS"));
    EXPECT_EQ(INI_Read_Write::AutoProduceOS, QStringLiteral("Linux"));
    EXPECT_FALSE(s.OSPopupMenu()->isVisible());
    EXPECT_EQ(s.EditField1()->text(), QStringLiteral("7"));
    EXPECT_EQ(s.Slider1()->value(), 0);
    EXPECT_EQ(s.StaticText4()->text(), QStringLiteral("Left Margin: 0"));
    EXPECT_FALSE(s.CheckBox1()->isChecked());
    EXPECT_EQ(s.TextField_GridSize()->text(), QStringLiteral("33"));
    // Nothing was applied: the grid keeps its unequal sides, nothing was asked.
    EXPECT_EQ(canvas.gridHeight, 21);
    EXPECT_EQ(editor.TabWidth(), 7);
    EXPECT_TRUE(host.calls.isEmpty());
}

TEST_F(SettingsWindowTest, AnEditorFontNotInstalledFallsBackToTheSmallSystemFont)
{
    MainWindow& w = open();
    // Set before the window opens, because the check against the installed fonts happens on
    // opening.
    w.Skin_EditField()->setTextFont(QStringLiteral("No Such Font Here"));
    SettingsWindow& s = openSettings(w);
    EXPECT_EQ(s.textFont()->currentText(), QStringLiteral("SmallSystem"));
    // Here opening does change the editor: the fallback is applied to it as well as shown, so the
    // popup and the editor agree.
    EXPECT_EQ(w.Skin_EditField()->TextFont(), QStringLiteral("SmallSystem"));
    // "System" is the first entry, which shows that the fallback is chosen by name and is not
    // simply item 0.
    EXPECT_EQ(s.textFont()->itemText(0), QStringLiteral("System"));
}

TEST_F(SettingsWindowTest, GeneralPageAppliesAtOnce)
{
    MainWindow& w = open();
    // Element 0 belongs to the notices switch. The 4 and 7 stand for other entries that must come
    // through both writes unchanged and in the same order.
    INI_Read_Write::RunOnce = {0, 4, 7};
    SettingsWindow& s = openSettings(w);

    // The notices switch changes element 0 alone.
    s.Message_Window_CheckBox()->click();
    // An assertion and not an expectation: after a failed write, the next line would read an old
    // file and report a misleading difference.
    ASSERT_TRUE(INI_Read_Write::WriteConfig());
    EXPECT_EQ(numbers(entry("RunOnce", "Params")), QStringLiteral("1*4*7"));
    s.Message_Window_CheckBox()->click();
    ASSERT_TRUE(INI_Read_Write::WriteConfig());
    EXPECT_EQ(numbers(entry("RunOnce", "Params")), QStringLiteral("0*4*7"));

    s.AutoUpdate_CheckBox()->click();
    EXPECT_FALSE(INI_Read_Write::AutoUpdate);
    s.AutoUpdate_CheckBox()->click();
    EXPECT_TRUE(INI_Read_Write::AutoUpdate);

    s.CheckBox10()->click();
    EXPECT_TRUE(INI_Read_Write::AutoProduce);
    EXPECT_TRUE(s.OSPopupMenu()->isVisible());
    // The popup opens on "Mac OS", so index 1 is a real change and the combo box signals it.
    // Setting the index it already has would emit nothing and test nothing.
    s.OSPopupMenu()->setCurrentIndex(1);
    EXPECT_EQ(INI_Read_Write::AutoProduceOS, QStringLiteral("Windows"));
    s.CheckBox10()->click();
    EXPECT_FALSE(s.OSPopupMenu()->isVisible());

    s.FullPath_CheckBox()->click();
    EXPECT_TRUE(Module1::FullPathInTitle());

    // The bookmark bar: clearing and ticking again returns the editor to the same place.
    CodeEditField& editor = *w.Skin_EditField();
    const QRect before = editor.geometry();
    // isVisibleTo asks whether the bar would show if its parent did, so the answer does not depend
    // on the main window being on the screen.
    const bool barShown = w.BookmarkBar1()->isVisibleTo(w.BookmarkBar1()->parentWidget());
    // The arithmetic below starts from a visible bar and a ticked box. Without both, the first
    // click would show the bar and the signs would be reversed.
    ASSERT_TRUE(barShown);
    ASSERT_TRUE(s.ShowBookMarks_Checkbox()->isChecked());
    s.ShowBookMarks_Checkbox()->click();
    EXPECT_FALSE(Module1::ShowBookmarksBar);
    // The editor takes over the strip of the bar: it moves left by the bar's width and grows by
    // the same amount, so its right edge stays put. With a bar 20 wide, an editor at x 20 and 500
    // wide goes to x 0 and 520 wide.
    EXPECT_EQ(editor.x(), before.x() - w.BookmarkBar1()->width());
    EXPECT_EQ(editor.width(), before.width() + w.BookmarkBar1()->width());
    s.ShowBookMarks_Checkbox()->click();
    EXPECT_EQ(editor.geometry(), before);

    // This comes last because with the flag set WriteConfig writes the short file, which would not
    // hold the RunOnce entry read above.
    s.Default_CheckBox()->click();
    EXPECT_TRUE(INI_Read_Write::No_Write_Config);
}

TEST_F(SettingsWindowTest, ALanguageChangeWritesTheShortFileAtOnce)
{
    MainWindow& w = open();
    // The language file has to exist before ReadLanguage runs, and both steps come before the
    // window opens so that its popup can list Deutsch. One translated key is enough for the checks
    // below.
    TestFolders::writeFile(Folders::applicationFile(QStringLiteral("Deutsch.lng")),
                           QStringLiteral("[Lang=Deutsch]\nSettings=Einstellungen\n"));
    Language::ReadLanguage();
    SettingsWindow& s = openSettings(w);
    EXPECT_EQ(s.Lang_PopupMenu()->currentText(), QStringLiteral("English"));
    const int deutsch = s.Lang_PopupMenu()->findText(QStringLiteral("Deutsch"));
    // findText gives -1 when the entry is missing, and selecting -1 later would merely clear the
    // popup.
    ASSERT_GE(deutsch, 0);
    // With the file gone, its existence afterwards tells whether the popup wrote it.
    QFile::remove(configPath());

    // The language in use again: nothing written.
    s.Lang_PopupMenu()->setCurrentIndex(-1);
    // The selection was cleared to -1 just before, so choosing English is a change of index and
    // the signal is really sent. What suppresses the write is therefore the comparison with the
    // language in use, not a silent combo box.
    s.Lang_PopupMenu()->setCurrentIndex(s.Lang_PopupMenu()->findText(QStringLiteral("English")));
    EXPECT_FALSE(QFileInfo::exists(configPath()));

    // Sets No_Write_Config, so the language change below writes the short form of the file.
    s.Default_CheckBox()->click();
    // The menus change at once; the user is told the rest follows at the next start.
    host.queueMessage(MessageAnswer::Action);
    s.Lang_PopupMenu()->setCurrentIndex(deutsch);
    // Stops the test when no message came, since last() on an empty list is not allowed.
    ASSERT_FALSE(host.messages.isEmpty());
    EXPECT_EQ(host.messages.last().message, QStringLiteral("The menus now show Deutsch."));
    EXPECT_TRUE(host.messages.last().explanation.contains(QLatin1String("starts again")));
    EXPECT_EQ(INI_Read_Write::Lang, QStringLiteral("Deutsch"));
    // The whole file is compared: the section and the language, no line end after the last entry,
    // and no [Params] section, unlike the next test, where the text has changed.
    EXPECT_EQ(TestFolders::readFile(configPath()), QStringLiteral("[Version]\nLang=Deutsch"));
    // The texts are reloaded; the open window keeps its captions.
    EXPECT_EQ(Language::Lng(QStringLiteral("Settings")), QStringLiteral("Einstellungen"));
    EXPECT_NE(s.windowTitle(), QStringLiteral("Einstellungen"));
}

TEST_F(SettingsWindowTest, TheShortFileKeepsTheRecoveryEntry)
{
    MainWindow& w = open();
    w.setTextHasChanged(true);
    INI_Read_Write::No_Write_Config = true;
    // With the flag set the ordinary settings are left out, but the mark for changed text is still
    // written. It is what lets the next start know that a recovery copy matters.
    ASSERT_TRUE(INI_Read_Write::WriteConfig());
    EXPECT_EQ(TestFolders::readFile(configPath()),
              QStringLiteral("[Version]\nLang=English\n[Params]\nTextHasChanged=1"));

    // The next start, on the defaults, still offers the recovery copy.
    window.reset();
    TestFolders::writeFile(recoveryPath(), QStringLiteral("\n<skin/>"));
    // The static settings outlive the main window. Resetting them means that the mark for changed
    // text can reach the new window only through the file written above.
    INI_Read_Write::ResetToStartValues();
    host.messages.clear();
    // A default answer, unlike a queued one, serves however many messages the start brings up.
    host.setDefaultMessageAnswer(MessageAnswer::Alternate);
    build().Event_Open();
    // The count must be exactly one: the recovery question is asked, and it is not repeated.
    EXPECT_EQ(shown(Language::Messages[3]), 1);
}

TEST_F(SettingsWindowTest, XmlPageAppliesEachControlToTheEditor)
{
    MainWindow& w = open();
    CodeEditField& editor = *w.Skin_EditField();
    SettingsWindow& s = SettingsWindow::Disp(w, 1);
    ASSERT_TRUE(s.EditField1()->isVisible());

    // Tab width per keystroke: 1, then 12; an emptied field leaves the editor at 1.
    s.EditField1()->clear();
    EXPECT_EQ(editor.TabWidth(), 1);
    // The cleared field has already left the editor at 1, so this key alone proves little. The
    // second one does: the text "12" gives 12 without Enter and without leaving the field.
    QTest::keyClick(s.EditField1(), Qt::Key_1);
    EXPECT_EQ(editor.TabWidth(), 1);
    QTest::keyClick(s.EditField1(), Qt::Key_2);
    EXPECT_EQ(editor.TabWidth(), 12);
    QTest::keyClick(s.EditField1(), Qt::Key_3); // two digits at most
    EXPECT_EQ(s.EditField1()->text(), QStringLiteral("12"));

    s.Slider1()->setValue(17);
    EXPECT_EQ(editor.LeftMarginOffset(), 17);
    EXPECT_EQ(s.StaticText4()->text(), QStringLiteral("Left Margin: 17"));

    // The entry is looked up by its text, so the test does not depend on where 14 stands in the
    // list of sizes.
    s.textSize()->setCurrentIndex(s.textSize()->findText(QStringLiteral("14")));
    EXPECT_EQ(editor.TextSize(), 14);

    pick(s.fieldbackColor(), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(editor.BackColor(), QColor(0x10, 0x20, 0x30));
    // Black is picked, but the editor must not end up with it. The well then has to show the
    // colour the editor really holds and not the one picked; which colour that is stays open here.
    pick(s.gutterSepColor1(), QColor(0, 0, 0));
    EXPECT_NE(editor.TextSelectionColor(), QColor(0, 0, 0));
    EXPECT_EQ(s.gutterSepColor1()->Couleur, editor.TextSelectionColor());

    // Invisible characters: the box, the editor and the ribbon toggle agree.
    s.CheckBox4()->click();
    EXPECT_TRUE(editor.DisplayInvisibleCharacters());
    EXPECT_TRUE(w.Ribbon()->GetButton(QStringLiteral("InvisibleChar"))->Selected);

    // Foldings off: "Highlight Blocks" is disabled and keeps its tick.
    ASSERT_TRUE(s.enableFoldings()->isChecked());
    ASSERT_TRUE(s.highlightBlocks()->isEnabled());
    // The expected value is worked out before the click as the opposite of the present one, so the
    // test holds whichever way the option starts.
    const bool blocks = !editor.HighlightBlocksOnMouseOverGutter;
    s.highlightBlocks()->click();
    EXPECT_EQ(editor.HighlightBlocksOnMouseOverGutter, blocks);
    s.enableFoldings()->click();
    // Switching foldings off only greys out the dependent box. Its tick and the editor's option
    // both keep their value, so switching foldings on again brings back the user's choice.
    EXPECT_FALSE(editor.EnableLineFoldings());
    EXPECT_FALSE(s.highlightBlocks()->isEnabled());
    EXPECT_EQ(s.highlightBlocks()->isChecked(), blocks);
    EXPECT_EQ(editor.HighlightBlocksOnMouseOverGutter, blocks);
    s.enableFoldings()->click();
    EXPECT_TRUE(s.highlightBlocks()->isEnabled());
    saveScreenshot(s, QStringLiteral("settings-xml-edited.png"));
}

TEST_F(SettingsWindowTest, DefaultAsksFirstThenRestoresTheTwentyOneDefaults)
{
    MainWindow& w = open();
    CodeEditField& editor = *w.Skin_EditField();
    SettingsWindow& s = SettingsWindow::Disp(w, 1);
    // Each change moves away from a default that is checked later: margin 40 against 4, invisible
    // characters on against off, a red caret against black. Without this, a restore that did
    // nothing could pass.
    s.Slider1()->setValue(40);
    s.CheckBox4()->click();
    pick(s.caretColorPick(), QColor(0xFF, 0, 0));
    s.CheckBox9()->click();
    // Recorded after the click on CheckBox9. This option is not among the restored ones, and the
    // last line of the test checks that it survives.
    const bool dirty = editor.DisplayDirtyLines();
    // Earlier messages are dropped so that the count of 1 below means the question asked by the
    // button.
    host.messages.clear();

    // The Alternate answer declines: the margin stays at 40 and the window stays open.
    host.queueMessage(MessageAnswer::Alternate);
    s.DefaultSettings_PushButton()->click();
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.last().message, Language::Message(36));
    EXPECT_EQ(editor.LeftMarginOffset(), 40);
    EXPECT_TRUE(s.isVisible());

    // The Action answer accepts: the defaults are applied and the window closes.
    host.queueMessage(MessageAnswer::Action);
    s.DefaultSettings_PushButton()->click();
    EXPECT_FALSE(s.isVisible());
    // The 21 checks run from TextFont to EnableLineFoldings. Those against d follow a change of
    // the structure; those against literals, such as 4 for the margin and for the tab width, pin
    // the value itself.
    const InitModule::EditorDefaults d;
    EXPECT_EQ(editor.TextFont(), d.TextFont);
    EXPECT_EQ(editor.TextSize(), d.TextSize);
    EXPECT_EQ(editor.DisplayLineNumbers(), d.DisplayLineNumbers);
    EXPECT_EQ(editor.EnableAutocomplete, d.EnableAutocomplete);
    EXPECT_EQ(editor.LeftMarginOffset(), 4);
    EXPECT_EQ(editor.Border(), d.Border);
    EXPECT_EQ(editor.TabWidth(), 4);
    EXPECT_EQ(editor.BorderColor(), QColor(0x88, 0x88, 0x88));
    EXPECT_EQ(editor.BackColor(), QColor(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(editor.CaretColor(), QColor(0, 0, 0));
    EXPECT_EQ(editor.TextColor(), QColor(0, 0, 0));
    EXPECT_EQ(editor.LineNumbersColor(), QColor(0x88, 0x88, 0x88));
    EXPECT_EQ(editor.GutterBackgroundColor(), QColor(0xEE, 0xEE, 0xEE));
    EXPECT_EQ(editor.GutterSeparationLineColor(), QColor(0x88, 0x88, 0x88));
    EXPECT_EQ(editor.TextSelectionColor(), QColor(0xA8, 0xCD, 0xF1));
    EXPECT_TRUE(editor.HighlightMatchingBrackets);
    EXPECT_FALSE(editor.AutoCloseBrackets);
    EXPECT_TRUE(editor.AutoIndentNewLines);
    EXPECT_FALSE(editor.DisplayInvisibleCharacters());
    EXPECT_TRUE(editor.ThickInsertionPoint);
    EXPECT_TRUE(editor.EnableLineFoldings());
    // The ribbon toggle was switched on together with the option and has to go back with it,
    // although it lies outside the editor.
    EXPECT_FALSE(w.Ribbon()->GetButton(QStringLiteral("InvisibleChar"))->Selected);
    EXPECT_EQ(editor.DisplayDirtyLines(), dirty);
}

TEST_F(SettingsWindowTest, PicturePageGridAndSelectionColours)
{
    MainWindow& w = open();
    PanView& canvas = *w.Skin_Canvas();
    canvas.gridWidth = 40;
    canvas.gridHeight = 40;
    SettingsWindow& s = SettingsWindow::Disp(w, 2);
    QLineEdit& size = *s.TextField_GridSize();
    ASSERT_TRUE(size.isVisible());

    // "12" arrives as 1, then 12; both sides follow. Written as "GridSize=12".
    size.clear();
    size.setFocus();
    QTest::keyClick(&size, Qt::Key_1);
    EXPECT_EQ(canvas.gridWidth, 1);
    QTest::keyClick(&size, Qt::Key_2);
    EXPECT_EQ(canvas.gridWidth, 12);
    EXPECT_EQ(canvas.gridHeight, 12);
    // The file holds a single number for both sides, so the two have to be equal by the time it is
    // written.
    ASSERT_TRUE(INI_Read_Write::WriteConfig());
    EXPECT_EQ(entry("GridSize", "Picture"), QStringLiteral("12"));

    // 0 is refused; leaving the field shows the size in use again.
    size.clear();
    QTest::keyClick(&size, Qt::Key_0);
    // Neither the emptied field nor the 0 reaches the canvas. This differs from the tab width,
    // where an emptied field sets the editor to 1.
    EXPECT_EQ(canvas.gridWidth, 12);
    // The handler is called directly, so the check does not depend on the window system moving the
    // focus. It replaces the refused "0" with the canvas's 12.
    s.TextField_GridSize_LostFocus();
    EXPECT_EQ(size.text(), QStringLiteral("12"));

    s.CheckBox_ShowGrid()->click();
    EXPECT_TRUE(canvas.ShowGrid());
    EXPECT_TRUE(w.Ribbon()->GetButton(QStringLiteral("ShowGrid"))->Selected);

    // Colour 2 while colour 1 is in use changes only the stored colour 2.
    Module1::setSelectionChangeColor(false);
    canvas.SelectionColor = Module1::SelectionColor1;
    const QColor inUse = canvas.SelectionColor;
    pick(s.SelectColor2Pick(), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(Module1::SelectionColor2, QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(canvas.SelectionColor, inUse);
    // The counterpart: a new colour 1, being the one in use, must reach the canvas at once.
    pick(s.SelectColor1Pick(), QColor(0x65, 0x43, 0x21));
    EXPECT_EQ(canvas.SelectionColor, QColor(0x65, 0x43, 0x21));

    s.ZoomWide_CheckBox()->click();
    EXPECT_TRUE(Module1::UseWideZoom());
    s.MouseWheel_CheckBox()->click();
    // Compared with the box and not with a fixed value, so either starting state will do.
    EXPECT_EQ(Module1::Invert_MouseWheel, s.MouseWheel_CheckBox()->isChecked());

    s.TabPanel1()->setCurrentIndex(3);
    s.HierarchicalCheckBox()->click();
    EXPECT_TRUE(w.GetAttrGrid().Hierarchical);
    // The floating box is disabled once the hierarchical grid is chosen.
    EXPECT_FALSE(s.AttrGridBox_Required1()->isEnabled());
}

TEST_F(SettingsWindowTest, TheApplyActionSetsTheGridAndCloses)
{
    MainWindow& w = open();
    PanView& canvas = *w.Skin_Canvas();
    SettingsWindow& s = openSettings(w);
    {
        // Blocks the field's change signal, which would otherwise apply 12 while the text is being
        // set. The grid can then only get its value from the apply action. The inner scope ends
        // the block before that action runs.
        const QSignalBlocker blocker(s.TextField_GridSize());
        s.TextField_GridSize()->setText(QStringLiteral("12"));
    }
    // Called directly because the apply button is hidden and cannot be clicked by a user.
    s.Apply_Button_Action();
    EXPECT_EQ(canvas.gridWidth, 12);
    EXPECT_EQ(canvas.gridHeight, 12);
    EXPECT_FALSE(s.isVisible());
}

// Every label and box of the pages shows its whole text ("Highlight matching brackets", not
// "Highlight matching bracke"), the two columns do not run into each other, the window holds
// them all, and the floating grid's box reads as a caption in the interface language.
TEST_F(SettingsWindowTest, EveryCaptionHasTheRoomItsTranslatedTextNeeds)
{
    MainWindow& w = open();
    Language::ReadLanguage();
    SettingsWindow& s = openSettings(w);
    int captions = 0;
    for (int page = 0; page < 4; ++page) {
        s.TabPanel1()->setCurrentIndex(page);
        // Gathers the visible controls of this page once. The tab widget is left out because it
        // lies beneath them all and would overlap each caption.
        QList<QWidget*> shown;
        for (QWidget* child : s.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (child->isVisible() && !qobject_cast<QTabWidget*>(child))
                shown.append(child);
        // as_const keeps the loop from detaching the shared list. Group boxes stay in it but are
        // skipped as overlap partners, since they are meant to enclose other controls.
        for (QWidget* control : std::as_const(shown)) {
            const bool caption = qobject_cast<QLabel*>(control) || qobject_cast<QCheckBox*>(control);
            if (!caption)
                continue;
            ++captions;
            const QString name = control->objectName();
            // sizeHint is computed from the text now shown, so a longer translation raises the
            // width required here without any number in the test changing.
            EXPECT_GE(control->width(), control->sizeHint().width()) << name.toStdString();
            if (qobject_cast<QLabel*>(control))
                EXPECT_GE(control->height(), control->sizeHint().height()) << name.toStdString();
            EXPECT_LE(control->geometry().right(), s.TabPanel1()->geometry().right()) << name.toStdString();
            // Nothing else on the page lies over it.
            for (QWidget* other : std::as_const(shown))
                if (other != control && !qobject_cast<QGroupBox*>(other))
                    EXPECT_FALSE(other->geometry().intersects(control->geometry()))
                        << name.toStdString() << " and " << other->objectName().toStdString();
        }
    }
    // Guards against an empty pass: if no control counted as visible, the loops above would check
    // nothing and still succeed.
    EXPECT_GT(captions, 20);
    EXPECT_LE(s.TabPanel1()->geometry().right(), s.width());
    // The first check ties the box to the language table; the second pins the wording, so a bare
    // key on both sides would not go unnoticed.
    EXPECT_EQ(s.AttrGridBox_Required1()->text(), Language::Lng(QStringLiteral("FloatingAttrGrid")));
    EXPECT_EQ(s.AttrGridBox_Required1()->text(), QStringLiteral("Floating property grid"));
}
