#pragma once

#include "document/RecoveryStateFile.h"
#include "element/EditedElement.h"
#include "element/ElementRectangle.h"
#include "platform/Picture.h"
#include "settings/SettingsTarget.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QMainWindow>
#include <QRect>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class AutocompleteOptions;
class BookmarkBar;
class AttrGridBox;
class AttrGridLine;
class AttrGridView;
class CodeEditField;
class CommandBand;
class ControlAnchors;
class DocumentFiles;
class SkinDocument;
class MainWindowDocumentHost;
class CooperativeThread;
class DisplayObject;
class Graphics;
class InfoStrip;
class MenuRouter;
class PanView;
class Picture;
class PrefixTrie;
class QAction;
class QLabel;
class QMenu;
class QMimeData;
class QProgressBar;
class QProgressDialog;
class QScreen;
class QScrollBar;
class QTimer;
class Splitter;
struct MenuEntry;
struct TextSelection;
class XmlNode;

// The one document window: the ribbon on top, the code editor on the left, the skin canvas in
// the middle, the property grid on the right and the status strip at the bottom. Its controls
// sit at fixed design places in a content area of 1024 x 408 and follow the window's size by
// their edge locks (ControlAnchors), not by layouts, because the splitters and the ribbon move
// them by pixels while the program runs.
class MainWindow : public QMainWindow, public SettingsTarget
{
    // The open document, the code that opens and saves it and the window's side of it;
    // declared first because the document properties below refer into the document.
    std::unique_ptr<SkinDocument> mDocument;
    std::unique_ptr<MainWindowDocumentHost> mDocumentHost;
    std::unique_ptr<DocumentFiles> mDocs;

public:
    MainWindow();
    ~MainWindow() override;

    // The shared instance, created on first use.
    static MainWindow& instance();
    // The shared instance, or nullptr before the first use.
    static MainWindow* existing();

    static constexpr int DesignWidth = 1024;
    static constexpr int DesignHeight = 408;

    // ---- Declared properties ----------------------------------------------------------------
    // The document's properties live in the document (SkinDocument); these name them.
    QString& Document; // absolute path; empty for a new, unsaved text
    QString& SkinName;
    QString& MD5Value;
    QString& TolvaneData;
    QString& iRemoteDocument;
    QDateTime& SkinPictureDate;
    bool FloatingAttrGrid = false;
    std::shared_ptr<PrefixTrie> MyAutocomplete;
    // The editor's autocomplete words: the built-in ones and the document's constant names.
    // Built again whenever another document (a project with its constants) is opened.
    void LoadAutocompleteWords();
    QString RecentMenu;

    // ---- Control accessors ------------------------------------------------------------------
    InfoStrip* macBar() const { return mMacBar; }
    QScrollBar* vScrollbar() const { return mVScrollbar; }
    QScrollBar* hScrollBar() const { return mHScrollBar; }
    PanView* Skin_Canvas() const { return mSkinCanvas; }
    CodeEditField* Skin_EditField() const { return mSkinEditField; }
    QScrollBar* horizontalSB() const { return mHorizontalSB; }
    Splitter* Splitter1() const { return mSplitter1; }
    QTimer* Skin_XML_Timer() const { return mSkinXMLTimer; }
    QTimer* Skin_Redraw_Timer() const { return mSkinRedrawTimer; }
    CooperativeThread* PictureHighLighter() const { return mPictureHighLighter; }
    // The progress of a long Indent Selection while it runs, else null.
    QProgressDialog* IndentProgress() const { return mIndentProgress; }
    QScrollBar* verticalSB() const { return mVerticalSB; }
    // The docked property grid; its rows are GetAttrGrid().
    AttrGridView* AttrGrid() const { return mAttrGrid; }
    Splitter* Splitter2() const { return mSplitter2; }
    QTimer* PropertyTimer() const { return mPropertyTimer; }
    CommandBand* Ribbon() const { return mRibbon; }
    QLabel* Zoom_StaticText() const { return mZoomStaticText; }
    CooperativeThread* Skin_XML_Thread() const { return mSkinXMLThread; }
    QProgressBar* Progress_Bar() const { return mProgressBar; }
    QTimer* UpdatePictureTimer() const { return mUpdatePictureTimer; }
    BookmarkBar* BookmarkBar1() const { return mBookmarkBar1; }
    PanView* Preview() const { return mPreview; }

    // The area holding the controls; its size is the window's content size.
    QWidget* content() const { return mContent; }
    const ControlAnchors& anchors() const { return *mAnchors; }
    // The size the editor's line numbers are drawn at, in pixels: 9 at the usual system font.
    static int LineNumbersSize();
    int contentWidth() const;
    int contentHeight() const;

    // ---- Start-up and close -----------------------------------------------------------------
    void Event_Open();
    // Offers, one after another, the recovery copies left behind by programs that ended without
    // saving (those of the launch document first) until one is taken; true when one was.
    bool OfferRecovery(const QString& launchDocument, bool offerOldCopy);
    bool Event_CancelClose(bool appQuitting);
    void Event_Close();
    void Event_Restore();
    bool Event_MouseDown(int x, int y);
    void Event_MouseMove(int x, int y);
    void Init(bool readSettings, bool readLanguage);
    void SetLanguage(bool flag);
    // Asking the main window to hide leaves it on screen.
    void Hide() {}
    void ReadConfig();
    // File > Quit and the close box: the close guard, then the settings write and the end.
    void quit();

    // ---- Keyboard ---------------------------------------------------------------------------
    // Turns a key that reached the window into a ribbon command; true consumes the key.
    // letter is the US key at the pressed key's position ('O', 'S', '`', '\'' ...).
    bool Event_KeyDown(const QString& key, QChar position, bool command, bool shift);
    // The ribbon's TriggerEvent (1 Action, 2 MenuAction) and SendAcceleratorKey, through which
    // the keys reach the ribbon; tests put recorders in their place.
    std::function<void(int type, const QVariantList& arguments, const MenuEntry* item)> TriggerEvent;
    std::function<bool(const QString& key)> SendAcceleratorKey;

    // ---- Menus --------------------------------------------------------------------------------
    // Offers the named menu command to the focused control's handler, then to the window's.
    bool HandleMenu(const QString& itemName);
    MenuRouter& menuRouter() { return *mRouter; }
    void Event_EnableMenuItems();
    // Gives the menu bar's titles and items the texts of the interface language. Done when the
    // window is built and when the language is read again: on this platform a menu is not
    // enabled before it shows, and the editor's contextual menu copies the Edit items.
    void TranslateMenuBar();
    void AddMenuHandlers();
    bool _EditUndo_Action();
    bool _EditRedo_Action();
    bool _EditCut_Action();
    bool _EditCopy_Action();
    bool _EditPaste_Action();
    bool _EditClear_Action();
    bool _EditSelectAll_Action();
    bool _FileSave_Action();
    bool _FileSaveAs_Action();
    bool _FileOpenXML_Action();
    bool _FileOpenPicture_Action();
    bool _FileReloadPicture_Action();
    bool _FileOpenskinatnextstartup_Action();
    bool _SelectionHideSelection_Action();
    bool _SelectionNextSelection_Action();
    bool _SelectionPreviousSelection_Action();
    bool _SelectionCopySelection_Action();
    bool _SelectionPasteSelection_Action();
    bool _SelectionChangeColor_Action();

    // ---- Geometry ---------------------------------------------------------------------------
    void Event_Resizing();
    void Event_Resized();
    void resizeBars();
    void Splitter1_Moved();
    void Splitter2_Moved();
    void Splitter2_Open();
    void Ribbon_Minimized();
    void Ribbon_Restored();
    void vScrollbar_ValueChanged();
    void hScrollBar_ValueChanged();
    void verticalSB_ValueChanged();
    void horizontalSB_ValueChanged();

    // ---- Status strip, zoom label, preview, bookmark bar --------------------------------------
    void macBar_Open();
    void Zoom_StaticText_Open();
    // Shows the zoom in the ribbon's corner: the label as wide as its text in its own font, and
    // shortened with "…" where the tab labels leave less room.
    void showZoomText(const QString& text);
    void fitZoomLabel();
    void Preview_Open();
    bool Preview_MouseWheel(int, int, int, int) { return false; }
    void Preview_Refreshed() {}
    void BookmarkBar1_Open();
    void BookmarkBar1_SelectLine(int line);
    void Skin_EditField_GotFocus() {}
    // The version text of the status strip's part 4.
    static QString VersionText();

    // ---- The canvas's events (MainWindowCanvasEvents.cpp, MainWindowCanvasMenu.cpp) ----------
    void Skin_Canvas_Open();
    void Skin_Canvas_Refreshed() {}
    void Skin_Canvas_ZoomChanged(int zoom);
    bool Skin_Canvas_MouseDown(int x, int y, int px, int py);
    void Skin_Canvas_MouseUp(int x, int y);
    void Skin_Canvas_MouseMove(int x, int y, int px, int py);
    void Skin_Canvas_SelChanged(int x1, int y1, int x2, int y2, bool byUser);
    void Skin_Canvas_MouseDrag(int x, int y, int px, int py);
    bool Skin_Canvas_DblClick(int x, int y, int px, int py);
    void Skin_Canvas_ObjectSelected(const std::shared_ptr<DisplayObject>& object);
    void Skin_Canvas_MouseExit();
    void Skin_Canvas_GotFocus() {}
    void Skin_Canvas_DropObject(const QMimeData& item, Qt::DropAction action);
    bool Skin_Canvas_ConstructContextualMenu(QMenu* base, int x, int y);
    bool Skin_Canvas_ContextualMenuAction(QAction* item);

    // ---- The editor's events (MainWindowEditorEvents.cpp, MainWindowEditorMenu.cpp) ----------
    void Skin_EditField_Open();
    void Skin_EditField_SelChanged(int line, int column, int length);
    void Skin_EditField_TextChanged();
    std::shared_ptr<AutocompleteOptions> Skin_EditField_AutocompleteOptionsForPrefix(const QString& prefix);
    bool Skin_EditField_ShouldTriggerAutocomplete(const QString& key, bool hasOptions);
    void Skin_EditField_HighlightingComplete();
    bool Skin_EditField_UseBackgroundColorForLine(int line, QColor& colour);
    void Skin_EditField_PaintBelowLine(int line, Graphics& g, int x, int y, int width, int height);
    void Skin_EditField_GutterClicked(int line, int x, int y);
    // After a command that may have set or removed bookmarks (these were the marks before it):
    // a project keeps its bookmarks, so a change marks it changed and its recovery copy is
    // written after the next pause, as for typing; the bookmark bar follows.
    void bookmarksCommanded(const QList<int>& before);
    // A project's bookmarks, folds or relative positions changed: the project is unsaved.
    void projectChangedBesidesText();
    bool Skin_EditField_ConstructContextualMenu(CodeEditField* field, QMenu* base, int x, int y);
    bool Skin_EditField_ContextualMenuAction(CodeEditField* field, QAction* item);
    // Fills the rhythm element's group lines from its state lines; true when it wrote them.
    bool AutoCompleteRhythm(CodeEditField* field);
    // Offers the system's colour picker for the first quoted colour value of the selection.
    void ChangeColor(CodeEditField* field);

    // ---- The ribbon: its build, its commands and its button menus ---------------------------
    // Builds the whole command bar (application menu, tabs, sections, buttons) once.
    void Ribbon_Open();
    // Runs the command of a button, a section's options launcher, an application-menu entry
    // ("MenuButton") or a Ctrl shortcut; keys are compared without regard to letter case.
    void Ribbon_Action(const QString& section, const QString& key);
    void Ribbon_MenuAction(const QString& section, const QString& key, const MenuEntry& item);
    // The drop-down menu of "Bookmarks", "Edit", "Select" or "PicSelect", built afresh from
    // the editor's state at every opening; null for any other button.
    std::shared_ptr<MenuEntry> Ribbon_GetMenu(const QString& section, const QString& key);
    void Ribbon_OpenRecent(const QString& file);
    // Where the Help command looks for the user guide, in order: the bundle resources, where
    // the build lays it out, then the application folder.
    static QStringList UserGuidePlaces();
    // The first of those places that holds the guide; "" when none does.
    static QString UserGuidePath();
    // Opens the guide with its default application, or says where it was looked for.
    static void OpenUserGuide();
    // The remote-skin emulator with a skin text and its picture; nothing without a picture.
    void LoadEmulator(const QString& text, const Picture& picture, bool pageSwitch);

    // ---- Commands whose windows and tools are built with their own features ----------------
    // Each is the one place its feature plugs into the ribbon (MainWindowCommands.cpp).
    // The Settings window on a page (0 General, 1 XML, 2 Picture, 3 grid; -1 the page it shows).
    void ShowSettingsWindow(int page);
    void ShowFindWindow();
    void CommentXML();
    void IndentXML();
    void ConvertXMLv6();
    void SkinStatistics();
    void OpenVideoTutorial();
    // Writes the skin text for a platform ("MacOS" or "Windows") beside the skin picture, with
    // the lines its directive lines choose.
    void Produce(const QString& target);
    void ShowCloneElementsWindow();
    void ShowPictureHighlighter();
    // The modal Graphic Relative Positions window; returns when it has closed.
    void ShowRelativeSkinWindow();
    void ShowFindElementWindow(int x, int y, int width, int height);

    // ---- Timers and threads -------------------------------------------------------------------
    void Skin_XML_Timer_Action();
    void Skin_Redraw_Timer_Action();
    // The whole parse at once (the thread runs it a step at a time); false, as the thread's
    // last step.
    bool Skin_XML_Thread_Run();
    // One step of the parse; true while steps remain.
    bool Skin_XML_Thread_Step();
    // The watch on the picture file: offers to reload it after another program changed it.
    void UpdatePictureTimer_Action();
    // One step of the picture highlighter's scan; false when the scan has ended.
    bool PictureHighLighter_Run();
    // How many times the parse ran (the armed timer runs it once after the window is built).
    int parseRuns() const { return mParseRuns; }
    // Stops the parse under way: the text it reads has changed.
    void dropParseJob();
    // The editor's state a project's recovery copy keeps beside it (the view, the caret, the
    // bookmarks, the folded lines); none for a document that is no project, which keeps none.
    std::optional<RecoveryStateFile::State> recoveryState() const;
    // The view, the caret, a bookmark or a fold changed: once they rest, the state beside the
    // recovery copy follows, while that copy holds the editor's text.
    void recoveryStateChanged();
    void writeRecoveryState();
    QTimer* RecoveryStateTimer() const { return mRecoveryStateTimer; }

    // ---- The canvas and the editor in step -----------------------------------------------------
    // Shows the rectangle of one element (node "pos") or of one of its states ("down", "over"
    // ...) as the canvas selection, centred, and its part of the picture in the preview.
    void SelectPosition(const QString& elementText, const QString& nodeName, bool fake);
    // Gives the canvas selection a logo's proportion: at least 17 high, width = height x ratio.
    void LogoSelection(float ratio);
    // The text of the panel with that id in the editor, from its start line to its end line;
    // empty when there is none.
    QString SearchPannel(const QString& id);
    // Moves the canvas selection to a panel and shows its layer (its parent's layer first).
    void SetLayer(const QString& panelText);
    void PannelLayer(const QString& id);
    // Inserts the canvas selection's size and/or position at the editor's caret; kind is
    // "size", "pos" or "sizepos".
    void Write_XML(const QString& kind);
    // Appends to menu one item per positioned child of the element ("pos" first), tagged with
    // the child's name.
    void SelectPositionMenu(const QString& elementText, MenuEntry& menu);
    // The same items appended to a menu of actions (the editor's contextual menu); each
    // action's data is its tag.
    void SelectPositionMenu(const QString& elementText, QMenu* menu);
    // Appends the actions from first on, count per page, each page ending in "..." that holds
    // the next one; a count of 0 or less puts them all in one page.
    void PopulateActionMenu(MenuEntry& menu, int first, int count);
    // The most actions a page of that menu holds.
    static constexpr int kActionMenuRows = 25;
    // The actions a page holds when the menu opens at a screen position: what fits in half of
    // that screen, at most kActionMenuRows.
    static int ActionMenuPage(const QPoint& place);
    // The screen position below a header row's button in the property grid.
    QPoint headerButtonPlace(const QString& rowName) const;
    // Selects the next element, from the caret's line on, whose rectangle holds the given one;
    // asks whether to search from the top when none is found (unless wrapped).
    void FindElement(int x, int y, int w, int h, bool wrapped);

    // ---- The property grid ------------------------------------------------------------------
    // The grid every element edit goes through: always the docked one.
    AttrGridBox& GetAttrGrid();
    // Stores the shown grid as its type's template, then shows the template of type with the
    // canvas rectangle in its position rows.
    // A text that is nothing but the skin's header holds no element a caret or a selection
    // could add to or stand for: the grid shows the header's rows as read from the text, so that
    // Apply and a row edited write into the header and never an element into its tag. A grid
    // laid for a new element stays, unless forNewText (a text just opened). True when shown.
    bool showHeaderOfBareText(bool forNewText = false);
    void LoadAttrGrid(const QString& type);
    // A document is opened or started: the previous element's rectangle, grid rows and
    // status-bar texts go, and so do the objects over the picture (the highlighter's click
    // targets, panel layers); the grid starts from the templates as shipped.
    void StartAfresh();
    // The grid of a new element of that type, placed by the canvas rectangle: every other row
    // empty.
    void LoadNewElementGrid(const QString& type);
    // The Type row changed: the grid of that type, holding the element being edited converted.
    // A value typed into a row of the element's text: the Text box ticked when it was not.
    void textRowTyped(const QString& value);
    // The type the grid shows for the element read, else the template's.
    QString typeShown() const;
    // True for a word that names an element type the writer knows, or the element's own.
    bool knownElementType(const QString& type);
    bool changeElementType(const QString& type);
    // The element type last asked of LoadAttrGrid.
    QString attrGridType() const { return mAttrGridType; }
    // The template of an element type (any letter case; unknown names read the generic one).
    QString PropertyByName(const QString& type) const;
    // Replaces a type's template for the rest of the run; unknown names (and "Generic") store
    // nothing.
    void setPropertyByName(const QString& type, const QString& text);
    // Copies the grid row's raw text into the attribute named after the row (lower case, the
    // part after the header); an empty text is written only when forced.
    void AppendToNode(const QString& row, XmlNode& node, bool force);
    // Applying the grid: the element built from its rows, completed from the selected element
    // of the same type and written over the selection.
    void Write_XML2();
    // A picture opened for a skin whose header has no size of its own gives it its size.
    void headerTakesPictureSize(const Picture& picture);
    // The element the grid shows and Apply writes into: the one whole element the editor's
    // selection held when it was read. None for a new element's grid, and none when the
    // selection holds no one whole element, which leaves the grid nothing to apply.
    const std::optional<EditedElement>& editedElement() const { return mEditedElement; }
    bool nothingToApply() const { return mNothingToApply; }
    // Whether Apply may write now: into the edited element as the text still holds it, or a
    // new element from its grid at the caret. When not, says why in the status strip.
    bool readyToApply();
    // The element the rows describe, before the merge.
    std::unique_ptr<XmlNode> BuildElementXML();
    // "chan" for skins before format 600, "deck" otherwise.
    QString DeckAttributeName() const;
    // Fills the element's empty child attributes from the selected element of its type (or the
    // enabled relative positions) and keeps what of the old element the grid does not show;
    // with no such element selected, the selection shrinks to its start. True when the
    // selection looked like such an element but was no XML.
    bool MergeWithSelection(XmlNode& element, bool generic);
    // Writes the element over the editor's selection as one undoable edit and selects it. An
    // element selected in the text is edited, not written again: only what differs between
    // before (the element as the grid showed it when loaded; none: every value is wanted) and
    // node changes its bytes, and nothing changed adds no undo step.
    // False when nothing could be written: the selected element holds a text that the element
    // would have to take a child into (the status strip says so).
    bool WriteElementXML(const XmlNode& node, const XmlNode* before = nullptr);
    // The element the rows described when LoadElementXML filled them from the selection,
    // merged like node; none when the selection or the grid's type changed since.
    std::unique_ptr<XmlNode> BuildLoadedElementXML(bool generic);
    // Moves the first child of that name of the selected element to x, y and writes the
    // element back; "Invalid XML definition" in the status strip when the selection is no XML.
    void ReplaceXML(const QString& childName, int x, int y);
    // Steps the text-zone grid's text fields towards count; stops when a step changes nothing.
    void matchTextFieldCount(int count);
    // Fills the shown template's rows from one element's XML; "Invalid XML definition" in the
    // status strip when it does not parse.
    void LoadElementXML(const QString& text);
    // The canvas rectangle into the position rows (the 100 ms timer's action).
    void PropertyTimer_Action();
    // The repeatable field groups of text zones and rhythm zones.
    void AttrGridAddField(const QString& type, const QString& field);
    void AttrGridRemoveField(const QString& type);
    // The action editor for long action texts: the text in, the edited text out. None leaves
    // long texts to the cell.
    std::function<QString(const QString& text)> ShowActionEditor;
    // The rectangle the find-element window was last asked to show.
    QRect findElementRequest() const { return mFindElementRequest; }

    // ---- The grid's events ------------------------------------------------------------------
    void AttrGrid_Open();
    void AttrGrid_CellValueChanged(int row, int column, const QString& name, const QString& value);
    void AttrGrid_ContentsChanged(const QString& name, const QString& comment);
    QStringList AttrGrid_LoadingValueList(const QString& listName);
    bool AttrGrid_ShouldTriggerAutocomplete(const QString& key, bool hasSuggestions);
    bool AttrGrid_CellClick(int row, int column, int x, int y, const QString& name);
    bool AttrGrid_CellCustomEdit(int row, int column, int cellType, const QString& name, QString& value);
    void AttrGrid_ButtonPressed(const QString& rowName, const QString& caption);

    // ---- Skin documents (their flows live in the document code) -------------------------------
    DocumentFiles& documentFiles() { return *mDocs; }
    // The open skin document; the same object for the window's whole life, emptied by New.
    SkinDocument& document() const { return *mDocument; }
    void OpenFile(const QString& file, bool openPicture, bool noRecent);
    QString OpenXML(const QString& file, bool forPageList);
    // True when the text was saved.
    bool SaveFile(const QString& path, bool askName, const QString& kind);
    // True when the caller must not go on: the user cancelled, or a wanted save failed.
    bool SaveProtection();
    // The same before a file is opened in the document's place.
    bool SaveProtectionBeforeOpening();
    void ChangeTitle();
    // One find step in the editor: replaces the selection when it is the find text (letter case
    // ignored) and a replacement is given, then selects the next occurrence after the selection,
    // asking whether to start again from the top when there is none.
    void Find(const QString& findText, const QString& replaceText);
    bool TextHasChanged();
    void setTextHasChanged(bool value);
    void Open_Picture(const QString& file, bool alsoOpenXml);
    void print();
    // The page-setup command: keeps the chosen setup in PrinterSetupString.
    void PageSetup();
    void Open_Recent(const QString& path);
    const QStringList& recentFiles() const { return mRecentFiles; }
    // Takes a file off the recent files, in the settings' list and in the application menu.
    void Remove_Recent(const QString& path);

    // ---- SettingsTarget -----------------------------------------------------------------------
    void collectSettings(ControlSettings& values) override;
    void applySettings(const ControlSettings& values, Source source) override;

    bool& ProjectFile;
    bool& Recovered;
    QString& PicturePath;
    QDateTime& OpenDate;
    qint64& TotalSeconds;
    bool WritingXML = false;
    QString PrinterSetupString;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();
    void openControls();
    void contentResized();
    void ribbonHeightChanged();
    // The status strip and the editor's line numbers take the system font's size as it is now.
    void fitToSystemFont();
    void fitStatusStripToFont();
    void fitBookmarkBarToFont();
    // The panes as the user last laid them out: the content width then, the editor column's
    // width (Splitter1's left) and the grid column's (from Splitter2's left to the right edge).
    struct PaneLayout
    {
        int width = 0;
        int editor = 0;
        int grid = 0;
    };
    void rememberPanes();
    // Lays the columns out for the content width from the remembered layout: a wider window
    // gives the canvas the extra room, a narrower one shrinks every column in proportion.
    void placePanes();
    void moveSplitters(int left1, int left2);
    // A Ctrl key pressed anywhere in the window; true when the window took it.
    bool windowShortcut(QKeyEvent* event);
    // The property grid, or a control within it, holds the keyboard.
    bool gridHasKeyboard() const;
    // The editor's completion list holds the keyboard and the event is its focused widget's.
    bool completionListHasKeyboard(const QObject* receiver) const;
    // A visible ribbon tab's caption marks the letter (its Alt key).
    bool ribbonMarks(QChar letter) const;
    // Copy, cut or paste ('C', 'X', 'V') by a key given with the canvas or the grid holding the
    // keyboard, as the Edit menu runs them from there; false with neither holding it.
    bool clipboardBesideTheText(QChar command);
    // The ribbon's "Save" button enabled exactly when the text has unsaved changes, at once
    // rather than when the event loop gets to the request its last change made.
    void saveButtonFollowsTheText();
    void defaultTriggerEvent(int type, const QVariantList& arguments, const MenuEntry* item);
    void writeStatus(int part, const QString& text, int align);
    // Why a gesture of the user did nothing, in a part of the status strip. It stays until the
    // user's next gesture (a press of a key or a mouse button): then the part shows again what
    // it showed before, unless that gesture is refused in its turn.
    void showRefusal(int part, const QString& text);
    void endRefusal();
    void KeepUnknownParts(const XmlNode& old, XmlNode& element);
    void MergeWithOld(XmlNode& element, const XmlNode* old, bool generic);
    void readElementXML(const QString& text);
    void rememberLoadedGrid();
    // Takes away every empty value of a new element, its children's too, but its action: the
    // writer gives a button, a slider and a choice their action even when it is empty.
    static void dropEmptyValues(XmlNode& node);
    // The skin grid's rows written into the editor as the skin's start tag and header.
    void RebuildSkinHeader();
    // Shows the skin grid's deck count, tooltip and init rows as a skin of this version and its
    // iRemote row have them, reloading the grid when one changed.
    void showSkinHeaderRows(const QString& version);
    void applyContentSize();
    void setContentBounds(int left, int top, int width, int height);
    void maximize();
    // The content's least size: as designed, or what the screen's free area leaves below the
    // menu bar on a smaller screen (the panes and the ribbon's sections then give up room).
    void fitMinimumToScreen(const QScreen& screen);
    // Once the window system shows the window framed, its frame is fitted to the screen's free
    // area: the stored bounds (wanted) when it is not maximised, its least size when it is.
    void fitOnceFramed(const QRect& wanted);
    void fitFrameToScreen(const QRect& wanted);
    // The window's size when it was placed, before the window system first showed it.
    QSize mPlacedSize;
    // The width x height part of the skin picture at (x, y); null without a picture or size.
    Picture cutSkinPicture(int x, int y, int width, int height) const;
    void startHighlighterScan();
    // The first and last line of an element overlay's element in the text as it stands: where
    // the pass found it, or, after edits, where its lines went; none when it is gone or no longer
    // a whole element, or, for an overlay that keeps no text, past the text's end.
    std::optional<std::pair<int, int>> overlayLines(const TextSelection& lines);

    QWidget* mContent = nullptr;
    std::unique_ptr<ControlAnchors> mAnchors;
    std::unique_ptr<MenuRouter> mRouter;
    QString mAttrGridType;
    QRect mFindElementRequest;
    // The type whose template the grid shows (its Type.Type row when it was loaded); the grid
    // is stored under it at the next switch, whatever the row reads by then.
    QString mShownGridType;
    // The grid as LoadElementXML left it, with the selected text and the type it was read from:
    // what Apply compares the rows with to find the values the user changed.
    struct LoadedGrid
    {
        std::vector<std::shared_ptr<AttrGridLine>> lines;
        QString syntaxComment;
        QString selection;
        QString type;
        // Laid for a new element (an element key, a type chosen with no element read): Apply
        // adds it at the selection's start and never merges it into the selected element.
        bool newElement = false;
    };
    LoadedGrid mLoadedGrid;
    std::optional<EditedElement> mEditedElement;
    // The element being edited when an Undo took it out of the text: a Redo that puts it back
    // selects it again. Forgotten at the next edit of the user's own.
    std::optional<EditedElement> mElementTakenOut;
    bool mNothingToApply = false;
    // The refusal the status strip shows: its part (-1: none), its text, and the part's text
    // before it.
    struct Refusal
    {
        int part = -1;
        QString text;
        QString before;
    } mRefusal;
    // The selection holds this element: its rectangle on the canvas, its rows in the grid.
    void takeUpEditedElement(const EditedElement& element, bool showPlace);
    // The selection holds no one whole element: the grid shows nothing to apply.
    void leaveEditedElement();
    // A new element's grid, or a new document: no element is edited and Apply adds one.
    void startNewElement();
    // The element's own rectangle on the canvas; none when it has no position of its own.
    void showElementPlace(const EditedElement& element);
    // No rectangle on the canvas: no element shows its place.
    void hideElementPlace();
    // The canvas rectangle is the place of the element taken up last, as shown for it or as the
    // user drew or moved it while it was edited: it goes with that element's rows. A rectangle
    // laid while no element was edited (for a new element, or a place to write into the text)
    // is the user's own and stays.
    bool mRectangleOfElement = false;
    // The canvas rectangle is one of the element's state pictures (its over, down ...), not the
    // element's own place: moving or drawing it leaves the element's position rows alone.
    bool mStateShown = false;
    // The grid without rows: the selection holds no element to show.
    void emptyAttrGrid();
    // The empty text's grid: the skin's header form, from which a new skin starts. It belongs
    // to the empty text alone; no element read before is applied from it.
    void showHeaderOfEmptyText(const QString& type);
    // The text holds something again (pasted, typed, brought back by Undo): the grid leaves
    // the header form of the empty text as an opened text leaves it, with no element edited.
    void leaveHeaderOfEmptyText();
    // The grid shows the header form of the empty text (cleared by any other grid loaded).
    bool mHeaderOfEmptyText = false;
    // Whether the text is nothing but a header, as last found; none after a change of the text.
    std::optional<bool> mBareHeaderText;
    // The skin grid's rows as read from the text, or as last written into it: a header edit
    // writes only the values that differ from them, the ones the user changed since.
    void rememberSkinRows();
    QList<QPair<QString, QString>> mSkinRowsRead;
    // What the editor's selection holds, shown: its one whole element read into the grid and
    // shown on the canvas, or nothing.
    void followEditorSelection();
    // The element at the selection read again from the text after the program changed it (an
    // Apply, a state placed from the canvas menu, the same type chosen again): the grid and the
    // rectangle are made from that reading, then the rows the user typed since the last one.
    void readSelectedElementAgain(bool keepTyped);
    // After an Undo or Redo: the element being edited, when the replayed change lies within it,
    // stays selected as the text now holds it and is read again; else the selection left is
    // followed.
    void followReplayedEdit();
    // The rectangle the program showed for the element's position rows: only what the user
    // changed on the canvas reaches the rows.
    ElementRectangle mElementRectangle;
    // The canvas rectangle's numbers as the position rows hold them (X, Y, Width, Height).
    ElementRectangle::Numbers rectangleNumbers() const;
    // The rectangle a new element's position rows give while the picture shows none: no value
    // when a row gives no number, a size is less than a pixel, or the rows are an element's.
    std::optional<ElementRectangle::Numbers> rowsRectangle();
    // Set while the rhythm-zone rows are being matched to the deck count, so a reload that
    // does not settle the count cannot ask again.
    bool mRhythmZoneSetUp = false;
    // The recent files as the settings file keeps them, most recent first.
    QStringList mRecentFiles;
    int mParseRuns = 0;
    // The parse after a pause in typing, in slices: the scan of the text, then its recovery
    // copy. Dropped when the text changes under it (MainWindowTimers.cpp).
    struct ParseJob;
    std::shared_ptr<ParseJob> mParseJob;
    // The recovery copy holds the editor's text as it stands: the state beside it may follow
    // the editor's without a new copy.
    bool mCopyHoldsText = false;
    QTimer* mRecoveryStateTimer = nullptr;
    // Ids (lower case) of the panels whose layers are being placed, parents after children.
    QStringList mPlacingPanels;
    // The picture highlighter's scan: the text's lines and the next line to read (-1: idle).
    QStringList mHighlightLines;
    QStringList mHighlightScanLines;
    // The text the scan reads (its line ends made alike) and where each of its lines starts.
    QString mHighlightText;
    std::vector<qsizetype> mHighlightLineStarts;
    int mHighlightIndex = -1;
    // The digests of the scanned text's lines, which its overlays keep.
    std::shared_ptr<const QList<size_t>> mHighlightFoundIn;
    // The missing picture file has been reported; cleared once it is back.
    bool mPictureMissingReported = false;
    bool mOpened = false;
    PaneLayout mPanes;
    // Set while the window itself moves the splitters, so the move is not taken as the user's.
    bool mPlacingPanes = false;
    bool mClosing = false;
    bool mClosed = false;

    InfoStrip* mMacBar = nullptr;
    QScrollBar* mVScrollbar = nullptr;
    QScrollBar* mHScrollBar = nullptr;
    PanView* mSkinCanvas = nullptr;
    CodeEditField* mSkinEditField = nullptr;
    QScrollBar* mHorizontalSB = nullptr;
    Splitter* mSplitter1 = nullptr;
    QTimer* mSkinXMLTimer = nullptr;
    QTimer* mSkinRedrawTimer = nullptr;
    CooperativeThread* mPictureHighLighter = nullptr;
    // A long Indent Selection while it runs.
    CooperativeThread* mIndentThread = nullptr;
    QProgressDialog* mIndentProgress = nullptr;
    QScrollBar* mVerticalSB = nullptr;
    AttrGridView* mAttrGrid = nullptr;
    Splitter* mSplitter2 = nullptr;
    QTimer* mPropertyTimer = nullptr;
    CommandBand* mRibbon = nullptr;
    QLabel* mZoomStaticText = nullptr;
    // The zoom label's whole text, before any shortening.
    QString mZoomText;
    CooperativeThread* mSkinXMLThread = nullptr;
    QProgressBar* mProgressBar = nullptr;
    QTimer* mUpdatePictureTimer = nullptr;
    BookmarkBar* mBookmarkBar1 = nullptr;
    PanView* mPreview = nullptr;

    friend class MainWindowContent;
};
