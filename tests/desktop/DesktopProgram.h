#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <Qt>

#include <functional>
#include <optional>

#include <QList>
#include <QPair>
#include <QSize>

class AttrGridBox;
class CodeEditField;
class SuggestionWindow;
class Window1;
class MainWindow;
class QProcess;
class RibbonHelpWindow;
class QWidget;

// The program as a user starts it, on the virtual X server the test runs on: its own opening
// behind the splash screen, the real main window on the screen, Qt's own dialogs. Its folders
// are the test program's (TestFolders), never the user's.
namespace DesktopProgram {

// Waits, handling events, until the condition holds; false when it still does not after the
// limit (the screen is then described in the output), and at once when the walk's watchdog
// stopped the walk. The limits are generous: a loaded machine only makes the wait longer.
bool waitFor(const std::function<bool()>& condition, int milliseconds = 60000);
// The same, failing the test with what it waited for and what was on the screen.
bool waitFor(const QString& what, const std::function<bool()>& condition, int milliseconds = 60000);
// Lets events run for a while, for the steps that have nothing to wait for.
void settle(int milliseconds = 200);
// Waits until no dialog or menu is open over the main window, and lets the window system's
// answer to their closing (where the focus goes) come in.
bool waitForMainWindow(MainWindow& window);

// The settings of a returning user: the window at the screen's top-left corner in 1500 x 900,
// the welcome notice dismissed, no update check. `params` adds lines to [Params].
void seedSettings(const QString& params = QString());
// Runs the opening as the program's main() does, with the launch documents; the main window,
// once shown and active. Fails the test (and returns nullptr) when it does not come.
MainWindow* start(const QStringList& launch = QStringList());

// The published-skin fixture, copied into the folder with a picture of its size beside it.
QString copyPublishedSkin(const QString& folder, const QString& name = QStringLiteral("club"));
// A skin of tests/data copied into the folder as name.xml, writable, with a picture of the given
// size as name.png beside it: a few element-like shapes to draw around.
QString copySkinWithPicture(const QString& folder, const QString& fixture, const QString& name,
                            QSize picture);

// The published skin with its second button's action too long to read in its cell, so that a
// click on the grid's Action value opens the action editor.
extern const char kLongAction[];
QString copySkinWithLongAction(const QString& folder);
// That button's lines selected with real keys in the text and the grid's Action value clicked:
// the action editor opens, modal (a queued answer acts in it). False when the cell is not there.
bool clickLongActionValue(MainWindow& window);

// Whether the action editor's list of actions shows, with something in it.
bool actionListShown(Window1& editor);
// A part of an action typed with real keys at the end of the action editor's text: the text as
// typed and the list of the actions it matches shown, with the keyboard, the window settled.
// `typed` is the text as typed, `accepted` what the list's first entry makes of it. A fatal
// failure of the test (ASSERT_NO_FATAL_FAILURE) when no action matches, the typing or the list
// did not come, or the entry would change nothing.
void typeActionPartForTheList(Window1& editor, const QStringList& candidates, const QString& part,
                              QString& typed, QString& accepted);

// The caret at the start of the line that holds first, then Shift+Down over lines lines, with
// real keys in the focused editor.
void selectLinesByKeys(CodeEditField& editor, const QString& first, int lines);

// A new line opened below the one clicked at (End, Return), "<s" typed and the completion list
// opened with Tab, with real input: the list once it shows with the keyboard, else none.
SuggestionWindow* openCompletionListBelow(CodeEditField& editor, const QPoint& point);
// Escape closes the completion list and gives the editor the keyboard back; the typing that
// opened it is taken back with Ctrl+Z, until the text is the one before.
void closeCompletionList(CodeEditField& editor, const QString& before);

// This test program started once more as a child walk (VEXLOR_DESKTOP_CHILD set) that runs the
// one test named, with the variables added to its environment and its output in this one's.
// False when it did not start.
bool startChildWalk(QProcess& child, const QString& test, const QList<QPair<QString, QString>>& variables);
// Waits for a child walk to end (it has a watchdog of its own; this walk's limit counts again
// from its end), killing it should it never end. True when it ended by itself.
bool waitForChildWalk(QProcess& child);
// A walk at a larger system font, set as a user's desktop sets it: the running test started
// once more as a child walk at the screen resolution that makes the usual font (9 points at 96
// dots an inch) points large, with high-density scaling off. The child's failure fails the
// test. inFontSizeChild() is true inside such a child.
// With a screen ("1024x700x24"), the child runs on a virtual X server of that size of its own.
void runAtFontSize(int points, const QString& screen = QString());
// The running test started once more as a child walk on a virtual X server of the screen's size
// ("1024x700x24") of its own, with the variables added to its environment; the child's failure
// fails the test. Unless the variables name a window manager (VEXLOR_WINDOW_MANAGER), a walk
// whose test suite's name holds "WindowManager" runs under openbox, one whose name holds
// "TilingWindowManager" under i3.
void runOnScreenOfItsOwn(const QString& screen, QList<QPair<QString, QString>> variables);
bool inFontSizeChild();

// Escape pressed once, as a user presses it, and what it did waited for once it reached the
// program: the window closed, or the list it had open over itself closed and the window holding
// the keyboard again. False (the walk failed, the screen described) when neither comes.
bool escapeOnce(QWidget& window);
// Escape pressed until the window closed, each press waited for (three at most: a list, the
// window, a list it opened again); the presses it took.
int escapeUntilClosed(QWidget& window);

// The Edit menu opened with Alt+E and its item of that name (as "EditPaste") clicked; false
// (the test failed) when the menu or an enabled item is not there.
bool chooseInEditMenu(const QString& itemName);

// Chooses, in the pop-up menu that opens next, the entry whose text starts with `caption`, as a
// user does with the keys: it is made the current entry and Return pressed. `seen` gets the
// menu's entries; `before` runs with the menu shown (to take a picture of it).
void chooseInNextPopup(const QString& caption, QStringList* seen = nullptr,
                       const std::function<void()>& before = {});
// The same with the first entry that starts with any of the captions.
void chooseInNextPopup(const QStringList& captions, QStringList* seen = nullptr,
                       const std::function<void()>& before = {});

// The application menu: opened by a click on its button, an option chosen by a click on it
// (a sub-option after resting on its option until the column opens).
bool openApplicationMenu(MainWindow& window);
// The same with a real click (RealInput), as a hand does it on a busy machine: once the main
// window holds the keyboard, and again where the menu the click opened closed before it was
// seen (`beforeEachClick` runs before every click). The menu once shown, exposed and `ready`;
// nullptr, the failure reported, when it never is.
RibbonHelpWindow* clickApplicationMenu(MainWindow& window,
                                       const std::function<bool(RibbonHelpWindow&)>& ready = {},
                                       const std::function<void()>& beforeEachClick = {});
bool chooseInApplicationMenu(MainWindow& window, const QString& option, const QString& subOption = QString());
// Where a tab's label stands in the ribbon's strip.
std::optional<QPoint> ribbonTabPoint(MainWindow& window, int index);
// A click on a tab's label in the ribbon's strip.
bool showRibbonTab(MainWindow& window, int index);
// Where a ribbon button of the shown tab was last drawn, in the band.
std::optional<QPoint> ribbonButtonPoint(MainWindow& window, const QString& section, const QString& button);
// A click on a ribbon button of the shown tab.
bool clickRibbonButton(MainWindow& window, const QString& section, const QString& button);

// A file's bytes read as UTF-8.
QString readText(const QString& path);
// The documents folder the walk's program uses, or a file in it.
QString documents(const QString& name = QString());
// The row of the grid that shows a line, as the user sees it (-1 when none does).
int rowOf(AttrGridBox& grid, const QString& name);
// The value cell of a grid row, brought into view and clicked with the pointer.
bool clickGridCell(MainWindow& window, const QString& row);
// Closes with Escape the suggestion list a grid cell's typing opened, if it shows (Escape
// without a list would give the cell its old value back); false when it stays open.
bool closeGridSuggestions(MainWindow& window);
// A value typed over a grid cell's (a completion list it opens closed with Escape) and
// committed with Return; true when the row holds it and the cell is closed.
bool typeIntoGridCell(MainWindow& window, const QString& row, const QString& text);

// A point on the left half of the character at an offset (or the line's start), halfway down
// its row: a click there puts the caret before that character.
QPoint pointAtCharacter(CodeEditField& editor, int offset);

// A saved skin file as the program reads it back: what a save itself writes (its signature
// lines, "&amp;" for a bare "&", a byte-order mark) is taken back, so the author's text compares.
QString asTheProgramReads(QString fileText);
// The text with each CR LF line end written as LF.
QString withLineFeeds(QString text);

// A key pressed on the keyboard (RealInput::key): it goes where the focus is, after every
// gesture given before it.
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

// The whole screen, saved as name.png into VEXLOR_SCREENSHOT_DIR when that names a folder.
void screenshot(const QString& name);
// The whole screen, saved to the file; false when it could not be.
bool saveScreen(const QString& path);

} // namespace DesktopProgram
