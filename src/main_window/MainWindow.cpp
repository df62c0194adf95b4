/*
 * Builds the main window, connects its controls to their handlers, and stores and restores its
 * layout and settings. The constructor makes the content area, then the controls with their
 * callbacks, then runs the controls' Open handlers; instance() adds the window's own. Controls are
 * registered with ControlAnchors by a rectangle in the design size, and a resize of the content
 * area goes through contentResized, which lets the anchors place them before the panes get their
 * shares. Settings leave through collectSettings and come back through applySettings, which sets
 * the window's size first because the splitters are placed by its width.
 */
#include "main_window/MainWindow.h"
#include "tools/Window1.h"

#include "app/MenuBar1.h"
#include "canvas/PanView.h"
#include "controls/InfoStrip.h"
#include "controls/Splitter.h"
#include "document/SkinDocument.h"
#include "editor/AutocompleteOptions.h"
#include "editor/BookmarkBar.h"
#include "editor/CodeEditField.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridView.h"
#include "language/Language.h"
#include "main_window/ControlAnchors.h"
#include "main_window/DocumentFiles.h"
#include "main_window/MainWindowDocumentHost.h"
#include "main_window/MenuRouter.h"
#include "platform/CooperativeThread.h"
#include "platform/Host.h"
#include "platform/WindowFrame.h"
#include "ribbon/CommandBand.h"
#include "ribbon/RibbonButton.h"
#include "settings/INI_Read_Write.h"
#include "settings/SettingsReader.h"
#include "skin/Module1.h"
#include "skin/SkinServices.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QProgressBar>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include <cmath>
#include <utility>

namespace {

// The window that instance() and existing() hand out. The first window whose constructor reaches
// its end is entered here, and its destructor takes it out again.
MainWindow* sShared = nullptr;

using E = ControlAnchors::Edge;

// The range starts empty, so the bar can't move until it is given a real one. The values are set
// before the caller connects valueChanged, so building a bar runs no handler.
QScrollBar* makeScrollBar(QWidget* parent, const char* name, Qt::Orientation orientation, int lineStep)
{
    auto* bar = new QScrollBar(orientation, parent);
    bar->setObjectName(QLatin1String(name));
    bar->setRange(0, 0);
    bar->setValue(0);
    bar->setTracking(true);
    bar->setSingleStep(lineStep);
    bar->setPageStep(20);
    bar->setFocusPolicy(Qt::StrongFocus);
    return bar;
}

// The timer is created stopped and fires once per start. Starting it again while it runs begins
// the wait anew, so a burst of starts ends in a single timeout.
QTimer* makeTimer(QObject* parent, const char* name, int interval)
{
    auto* timer = new QTimer(parent);
    timer->setObjectName(QLatin1String(name));
    timer->setSingleShot(true);
    timer->setInterval(interval);
    return timer;
}

// The editor's look and behaviour as the window builds it; the settings file then overrides
// most of them.
void editorSettings(CodeEditField& e)
{
    e.setTextFont(QStringLiteral("System"));
    e.setTextSize(0);
    e.setDisplayLineNumbers(true);
    e.setLineNumbersTextFont(QStringLiteral("System"));
    e.setLineNumbersTextSize(MainWindow::LineNumbersSize());
    e.setLineNumbersColor(QColor(0x88, 0x88, 0x88));
    e.setTextColor(QColor(0, 0, 0));
    e.setTextSelectionColor(QColor(0, 0, 0));
    e.setBackColor(QColor(0xFF, 0xFF, 0xFF));
    e.setCaretColor(QColor(0, 0, 0));
    e.ThickInsertionPoint = true;
    e.setBorder(true);
    e.setBorderColor(QColor(0x88, 0x88, 0x88));
    e.setGutterBackgroundColor(QColor(0xEE, 0xEE, 0xEE));
    e.setGutterSeparationLineColor(QColor(0x88, 0x88, 0x88));
    e.setDirtyLinesColor(QColor(0xFF, 0x99, 0x99));
    e.setDisplayDirtyLines(false);
    e.setDisplayInvisibleCharacters(false);
    e.setDisplayRightMarginMarker(false);
    e.setRightMarginAtPixel(0);
    e.RightScrollMargin = 150;
    e.setLeftMarginOffset(4);
    e.IndentPixels = 16;
    e.setIndentVisually(false);
    e.setKeepEntireTextIndented(false);
    e.setEnableLineFoldings(false);
    e.HighlightBlocksOnMouseOverGutter = true;
    e.HighlightMatchingBrackets = true;
    e.BracketHighlightColor = QColor(0xFF, 0xFF, 0x00);
    e.HighlightMatchingBracketsMode = 1;
    e.AutoCloseBrackets = false;
    e.AutoIndentNewLines = true;
    e.EnableAutocomplete = true;
    e.AutocompleteAppliesStandardCase = true;
    e.ClearHighlightedRangesOnTextChange = true;
}

// Starting values shared by the picture canvas and the preview. The preview then gets its own
// focus, erasing and background colours, while stored settings later replace the selection colour
// and the grid values of the picture canvas alone.
void canvasSettings(PanView& canvas)
{
    canvas.setEraseBackground(false);
    canvas.setEnableSelection(true);
    canvas.SelectionColor = QColor(0x33, 0x99, 0xFF);
    canvas.SelectionAlpha = 170;
    canvas.setEnableDrag(false);
    canvas.AllowRefresh = false;
    canvas.ShowZoomSlider = false;
    canvas.setAutoHideScrollbars(false);
    canvas.BackgroundColor1 = QColor(0xFF, 0xFF, 0xFF);
    canvas.BackgroundColor2 = QColor(0xCC, 0xCC, 0xCC);
    canvas.setBackgroundTileSize(9);
    canvas.BackGroundSingleColor = false;
    canvas.setShowGrid(false);
    canvas.gridWidth = 0;
    canvas.gridHeight = 0;
    canvas.GridColor = QColor(0xC0, 0xC0, 0xC0);
    canvas.EnableGuideLines = false;
    canvas.DisplayWidth = 0;
    canvas.DisplayHeight = 0;
}

// The screen's free area in window units. Under a fractional scale a length in units is
// rounded up from the screen's pixels: one unit less keeps a window within them.
QRect freeArea(const QScreen& screen)
{
    QRect area = screen.availableGeometry();
    const qreal ratio = screen.devicePixelRatio();
    const qreal width = area.width() * ratio;
    const qreal height = area.height() * ratio;
    // A product that isn't whole shows that the length was rounded. At a ratio of 1.25, a screen
    // 1366 pixels wide may be given as 1093 units; 1093 * 1.25 is 1366.25, so the width becomes
    // 1092 units, or 1365 pixels. A width of 1536 units makes exactly 1920 pixels and is kept.
    if (width != std::floor(width))
        area.setWidth(area.width() - 1);
    if (height != std::floor(height))
        area.setHeight(area.height() - 1);
    return area;
}

} // namespace

// The content area: reports its size changes to the window, which re-lays the controls.
class MainWindowContent : public QWidget
{
public:
    explicit MainWindowContent(MainWindow* window) : QWidget(window), mWindow(window) {}

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        mWindow->contentResized();
    }
    // The window's handler is called directly, not by Qt passing the event up to the parent, so
    // the event's position still counts from the corner of the content area.
    void mousePressEvent(QMouseEvent* event) override { mWindow->mousePressEvent(event); }

private:
    // Not owned: the window is the parent and deletes this widget as its child.
    MainWindow* mWindow;
};

// C++ initialises members in the order of their declaration, not of this list, so mDocument and
// mDocumentHost have to stay declared ahead of the members that are initialised from them.
MainWindow::MainWindow()
    : mDocument(std::make_unique<SkinDocument>()),
      mDocumentHost(std::make_unique<MainWindowDocumentHost>(*this)),
      mDocs(std::make_unique<DocumentFiles>(*mDocument, *mDocumentHost)), Document(mDocument->Document),
      SkinName(mDocument->SkinName), MD5Value(mDocument->MD5Value), TolvaneData(mDocument->TolvaneData),
      iRemoteDocument(mDocument->iRemoteDocument), SkinPictureDate(mDocument->SkinPictureDate),
      ProjectFile(mDocument->ProjectFile), Recovered(mDocument->Recovered),
      PicturePath(mDocument->PicturePath), OpenDate(mDocument->OpenDate),
      TotalSeconds(mDocument->TotalSeconds),
      mAnchors(std::make_unique<ControlAnchors>(QSize(DesignWidth, DesignHeight))),
      mRouter(std::make_unique<MenuRouter>())
{
    TriggerEvent = [this](int type, const QVariantList& arguments, const MenuEntry* item) {
        defaultTriggerEvent(type, arguments, item);
    };
    // The ribbon doesn't exist yet at this point. The function looks it up when it is called, so
    // it must not be called before CreateControls has run.
    SendAcceleratorKey = [this](const QString& key) { return mRibbon->SendAcceleratorKey(key); };
    // The order counts: Layout makes the content area that becomes the controls' parent, and
    // openControls calls into controls that CreateControls must have built.
    Layout();
    CreateControls();
    AddMenuHandlers();
    TranslateMenuBar();
    openControls();
    // The autocomplete offers the open document's constants.
    connect(mDocument.get(), &SkinDocument::fileChanged, this, [this] { LoadAutocompleteWords(); });
    // The title and zoom switches are set from the settings and the settings window too.
    SkinServices::ChangeTitle = [this] { ChangeTitle(); };
    SkinServices::LoadZoom = [this](bool wide) { mSkinCanvas->LoadZoom(wide); };
    // A filter on the application object sees the events of other objects in the main thread
    // before they do, so whatever it does is paid for on each event. The destructor has to remove
    // it.
    qApp->installEventFilter(this);
    // The window built last becomes the settings target, while the shared window stays the first
    // one. The two can differ, which is why the destructor compares before it gives up either
    // role.
    INI_Read_Write::SetTarget(this);
    // The first main window is the one the tool windows work with, however it was made.
    if (!sShared)
        sShared = this;
}

// This body runs while the members are still whole. Qt deletes the child widgets later, from the
// base class's destructor, so links that could lead back here at that stage are cut now.
MainWindow::~MainWindow()
{
    // The parse thread outlives the window's members: its end must not reach them.
    if (mSkinXMLThread)
        mSkinXMLThread->Finished = nullptr;
    qApp->removeEventFilter(this);
    // Closing the window takes the focus from a grid cell still being edited, and the end of
    // that editing would report to this window when only its QWidget part is left: the grid
    // stops reporting to it first.
    if (mAttrGrid) {
        AttrGridBox& grid = mAttrGrid->grid();
        grid.CellValueChanged = nullptr;
        grid.CellValueRefused = nullptr;
        grid.ContentsChanged = nullptr;
    }
    SkinServices::SetChangeColorSelected = nullptr;
    SkinServices::ChangeTitle = nullptr;
    SkinServices::LoadZoom = nullptr;
    if (INI_Read_Write::Target() == this)
        INI_Read_Write::SetTarget(nullptr);
    if (sShared == this)
        sShared = nullptr;
}

// Makes the window on first use. The constructor enters the window in sShared only as its last
// step, so code that runs during construction, the controls' Open handlers included, must not call
// this: it would find null and start building another window. Event_Open runs after that step and
// can call it. A window constructed directly becomes the shared one too, but gets no Event_Open
// from here.
MainWindow& MainWindow::instance()
{
    if (!sShared) {
        sShared = new MainWindow;
        sShared->Event_Open();
    }
    return *sShared;
}

// Null before the first window is built and after it is destroyed. Unlike instance(), this creates
// nothing, so callers have to check the result.
MainWindow* MainWindow::existing()
{
    return sShared;
}

// Splitter positions and stored window sizes are measured against the content area, not against
// the window, which is taller by its menu bar.
int MainWindow::contentWidth() const
{
    return mContent->width();
}

int MainWindow::contentHeight() const
{
    return mContent->height();
}

void MainWindow::Layout()
{
    setWindowTitle(QStringLiteral("Vexlor Tool"));
    setAttribute(Qt::WA_QuitOnClose, true);
    setMenuBar(MenuBar1::TakeForWindow());
    // The cast is unchecked and rests on the bar set just above being a MenuBar1. If the bar has
    // no FileQuit item, nothing is connected.
    if (QAction* quitAction = static_cast<MenuBar1*>(menuBar())->Item(QStringLiteral("FileQuit")))
        connect(quitAction, &QAction::triggered, this, [this] { quit(); });

    mContent = new MainWindowContent(this);
    mContent->setObjectName(QStringLiteral("MainWindowContent"));
    mContent->setMinimumSize(SettingsReader::MinimumWidth, SettingsReader::MinimumHeight);
    mContent->setMaximumSize(32000, 32000);
    // This needs the menu bar and the content area in place, since it subtracts the height of the
    // one and sets the minimum of the other. It comes before the first resize because a minimum
    // larger than the screen would push the window past its edges.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        fitMinimumToScreen(*screen);
    mContent->resize(DesignWidth, DesignHeight);
    setCentralWidget(mContent);
    // The design size is that of the content area, so the menu bar's height is added, as
    // setContentBounds does too.
    resize(DesignWidth, DesignHeight + menuBar()->sizeHint().height());
}

void MainWindow::CreateControls()
{
    _CreateControls0();
}

// Each rectangle is in the design size and comes with the edges the control is tied to. Across the
// panes they join up: bookmark bar 0 to 24, editor to 340, its scroll bar to 356, first splitter
// 357 to 370, canvas 371 to 961, its scroll bar to 977, second splitter 979 to 992, grid to 1024.
// Changing one width therefore means moving its neighbours. The callbacks hold a bare this and
// look up the controls when they run, so they may name controls that are created further down.
void MainWindow::_CreateControls0()
{
    QWidget* c = mContent;
    ControlAnchors& a = *mAnchors;

    mMacBar = new InfoStrip(c);
    mMacBar->setObjectName(QStringLiteral("macBar"));
    mMacBar->TextSize = 12;
    mMacBar->Style = 0;
    mMacBar->ShowSeparators = true;
    mMacBar->setFocusPolicy(Qt::NoFocus);
    // From x -48 to -16 the bar lies left of the visible area, and it is tied to no edge, so it
    // shows only once other code has placed it.
    a.add(mMacBar, QRect(-48, 385, 32, 32), 0);
    mMacBar->Open = [this] { macBar_Open(); };

    // The canvas's two scroll bars move by 20 for a click on an arrow, the editor's two by 1.
    mVScrollbar = makeScrollBar(c, "vScrollbar", Qt::Vertical, 20);
    a.add(mVScrollbar, QRect(961, 116, 16, 253), E::Top | E::Right | E::Bottom);
    connect(mVScrollbar, &QScrollBar::valueChanged, this, [this] { vScrollbar_ValueChanged(); });

    mHScrollBar = makeScrollBar(c, "hScrollBar", Qt::Horizontal, 20);
    a.add(mHScrollBar, QRect(371, 369, 589, 16), E::Left | E::Right | E::Bottom);
    connect(mHScrollBar, &QScrollBar::valueChanged, this, [this] { hScrollBar_ValueChanged(); });

    mSkinCanvas = new PanView(c);
    mSkinCanvas->setObjectName(QStringLiteral("Skin_Canvas"));
    mSkinCanvas->setFocusPolicy(Qt::StrongFocus);
    canvasSettings(*mSkinCanvas);
    a.add(mSkinCanvas, QRect(371, 116, 590, 253), E::AllEdges);
    mSkinCanvas->Open = [this] { Skin_Canvas_Open(); };
    // From here on the canvas reports to the window through function members, not Qt signals. Each
    // holds one handler, so assigning another replaces the first instead of adding to it.
    mSkinCanvas->Refreshed = [this] { Skin_Canvas_Refreshed(); };
    mSkinCanvas->ZoomChanged = [this](int zoom) { Skin_Canvas_ZoomChanged(zoom); };
    mSkinCanvas->MouseDown = [this](int x, int y, int px, int py) {
        return Skin_Canvas_MouseDown(x, y, px, py);
    };
    mSkinCanvas->MouseUp = [this](int x, int y) { Skin_Canvas_MouseUp(x, y); };
    mSkinCanvas->MouseMove = [this](int x, int y, int px, int py) { Skin_Canvas_MouseMove(x, y, px, py); };
    mSkinCanvas->SelChanged = [this](int x1, int y1, int x2, int y2, bool byUser) {
        Skin_Canvas_SelChanged(x1, y1, x2, y2, byUser);
    };
    mSkinCanvas->MouseDrag = [this](int x, int y, int px, int py) { Skin_Canvas_MouseDrag(x, y, px, py); };
    mSkinCanvas->DblClick = [this](int x, int y, int px, int py) {
        return Skin_Canvas_DblClick(x, y, px, py);
    };
    mSkinCanvas->ObjectSelected = [this](const std::shared_ptr<DisplayObject>& object) {
        Skin_Canvas_ObjectSelected(object);
    };
    mSkinCanvas->MouseExit = [this] { Skin_Canvas_MouseExit(); };
    mSkinCanvas->GotFocus = [this] { Skin_Canvas_GotFocus(); };
    mSkinCanvas->DropObject = [this](const QMimeData& item, Qt::DropAction action) {
        Skin_Canvas_DropObject(item, action);
    };
    mSkinCanvas->ConstructContextualMenu = [this](QMenu* base, int x, int y) {
        return Skin_Canvas_ConstructContextualMenu(base, x, y);
    };
    mSkinCanvas->ContextualMenuAction = [this](QAction* item) {
        return Skin_Canvas_ContextualMenuAction(item);
    };

    mSkinEditField = new CodeEditField(c);
    mSkinEditField->setObjectName(QStringLiteral("Skin_EditField"));
    editorSettings(*mSkinEditField);
    a.add(mSkinEditField, QRect(24, 116, 316, 253), E::Left | E::Top | E::Bottom);
    // The Edit menu acts on the editor while it has the focus.
    const auto editorHandler = [this](const char* name, std::function<bool()> handler) {
        mRouter->addHandler(mSkinEditField, QLatin1String(name), std::move(handler));
    };
    editorHandler("EditClear", [this] {
        mSkinEditField->EditClear();
        return true;
    });
    editorHandler("EditCopy", [this] {
        // With nothing selected the clipboard keeps what it has instead of being emptied. The
        // handler returns true in both cases.
        if (mSkinEditField->SelLength() > 0)
            Host::instance().setClipboardText(mSkinEditField->SelText());
        return true;
    });
    editorHandler("EditCut", [this] {
        mSkinEditField->EditCut();
        return true;
    });
    editorHandler("EditPaste", [this] {
        mSkinEditField->Paste();
        return true;
    });
    editorHandler("EditSelectAll", [this] {
        mSkinEditField->SelectAll();
        return true;
    });
    mSkinEditField->Open = [this] { Skin_EditField_Open(); };
    mSkinEditField->TextChanged = [this] { Skin_EditField_TextChanged(); };
    mSkinEditField->GotFocus = [this] { Skin_EditField_GotFocus(); };
    mSkinEditField->SelChanged = [this](int line, int column, int length) {
        Skin_EditField_SelChanged(line, column, length);
    };
    mSkinEditField->AutocompleteOptionsForPrefix = [this](const QString& prefix) {
        return Skin_EditField_AutocompleteOptionsForPrefix(prefix);
    };
    mSkinEditField->ShouldTriggerAutocomplete = [this](const QString& key, bool hasOptions) {
        return Skin_EditField_ShouldTriggerAutocomplete(key, hasOptions);
    };
    mSkinEditField->HighlightingComplete = [this] { Skin_EditField_HighlightingComplete(); };
    mSkinEditField->UseBackgroundColorForLine = [this](int line, QColor& colour) {
        return Skin_EditField_UseBackgroundColorForLine(line, colour);
    };
    mSkinEditField->PaintBelowLine = [this](int line, Graphics& g, int x, int y, int width, int height) {
        Skin_EditField_PaintBelowLine(line, g, x, y, width, height);
    };
    mSkinEditField->GutterClicked = [this](int line, int x, int y) {
        Skin_EditField_GutterClicked(line, x, y);
    };
    mSkinEditField->ConstructContextualMenu = [this](QMenu* base, int x, int y) {
        return Skin_EditField_ConstructContextualMenu(mSkinEditField, base, x, y);
    };
    mSkinEditField->ContextualMenuAction = [this](QAction* item) {
        return Skin_EditField_ContextualMenuAction(mSkinEditField, item);
    };
    // The view and the folds a project's recovery copy keeps beside it (a click in the gutter
    // may fold a block).
    mSkinEditField->VerticalScrollValueChanged = [this] { recoveryStateChanged(); };
    mSkinEditField->MouseDown = [this](int, int) {
        recoveryStateChanged();
        return false;
    };
    // A project's file keeps its folds.
    mSkinEditField->FoldsChanged = [this] {
        recoveryStateChanged();
        projectChangedBesidesText();
    };

    mHorizontalSB = makeScrollBar(c, "horizontalSB", Qt::Horizontal, 1);
    a.add(mHorizontalSB, QRect(1, 369, 339, 16), E::Left | E::Bottom);
    connect(mHorizontalSB, &QScrollBar::valueChanged, this, [this] { horizontalSB_ValueChanged(); });

    mSplitter1 = new Splitter(c);
    mSplitter1->setObjectName(QStringLiteral("Splitter1"));
    // Minimum and Maximum aren't the two ends of one range, as the first is the larger here. When
    // settings are restored, this splitter's Minimum and the second one's Maximum go into the
    // calculation of both positions.
    mSplitter1->Minimum = 80;
    mSplitter1->Maximum = 40;
    mSplitter1->setFocusPolicy(Qt::StrongFocus);
    a.add(mSplitter1, QRect(357, 116, 13, 269), E::Left | E::Top | E::Bottom);
    mSplitter1->Moved = [this] { Splitter1_Moved(); };

    // The timers belong to the window as QObject children, so they are deleted with it and need no
    // clean-up in the destructor.
    mSkinXMLTimer = makeTimer(this, "Skin_XML_Timer", 1000);
    connect(mSkinXMLTimer, &QTimer::timeout, this, [this] { Skin_XML_Timer_Action(); });
    mSkinRedrawTimer = makeTimer(this, "Skin_Redraw_Timer", 5);
    connect(mSkinRedrawTimer, &QTimer::timeout, this, [this] { Skin_Redraw_Timer_Action(); });
    mRecoveryStateTimer = makeTimer(this, "RecoveryStateTimer", 1000);
    connect(mRecoveryStateTimer, &QTimer::timeout, this, [this] { writeRecoveryState(); });

    mPictureHighLighter = new CooperativeThread(this);
    mPictureHighLighter->setObjectName(QStringLiteral("PictureHighLighter"));
    mPictureHighLighter->SetPriority(5);
    mPictureHighLighter->Step = [this] { return PictureHighLighter_Run(); };
    // A scan cut short starts from the top next time.
    mPictureHighLighter->Finished = [this] {
        // An index of -1 with both lists empty is the state in which no scan is under way.
        mHighlightIndex = -1;
        mHighlightLines.clear();
        mHighlightScanLines.clear();
    };

    mVerticalSB = makeScrollBar(c, "verticalSB", Qt::Vertical, 1);
    a.add(mVerticalSB, QRect(340, 116, 16, 253), E::Left | E::Top | E::Bottom);
    connect(mVerticalSB, &QScrollBar::valueChanged, this, [this] { verticalSB_ValueChanged(); });

    mAttrGrid = new AttrGridView(c);
    mAttrGrid->setObjectName(QStringLiteral("AttrGrid"));
    // The view is the widget that gets placed and focused; the rows, options and callbacks belong
    // to the grid object inside it. The destructor clears callbacks on this same object.
    AttrGridBox& grid = mAttrGrid->grid();
    grid.mPropertystring = QStringLiteral("Property");
    grid.ColonString = QStringLiteral(":");
    grid.ColorValueDisplay = false;
    grid.AutoCompleteMode = false;
    grid.mMacOSStyle = false;
    grid.BBCode = false;
    grid.Open = [this] { AttrGrid_Open(); };
    grid.CellValueChanged = [this](int row, int column, const QString& name, const QString& value) {
        AttrGrid_CellValueChanged(row, column, name, value);
    };
    // The message goes to part 0 of the status bar and stays until endRefusal. %row is filled in
    // before %value, so a %row in what the user typed stays as typed instead of being replaced as
    // well.
    grid.CellValueRefused = [this](int row, int, const QString&, const QString& typed) {
        // A number row evaluates what is typed; a placeholder or a word has no value there.
        showRefusal(0, Language::Lng(QStringLiteral("NumberRowTakesNumbers"))
                           .replace(QLatin1String("%row"), GetAttrGrid().CellText(row, 0))
                           .replace(QLatin1String("%value"), typed.trimmed()));
    };
    grid.ContentsChanged = [this](const QString& name, const QString& comment) {
        AttrGrid_ContentsChanged(name, comment);
    };
    grid.LoadingValueList = [this](const QString& listName) { return AttrGrid_LoadingValueList(listName); };
    grid.ShouldTriggerAutocomplete = [this](const QString& key, bool hasSuggestions) {
        return AttrGrid_ShouldTriggerAutocomplete(key, hasSuggestions);
    };
    grid.CellClick = [this](int row, int column, int x, int y, const QString& name) {
        return AttrGrid_CellClick(row, column, x, y, name);
    };
    // The document is looked up at each call, not when the window is built.
    ShowActionEditor = [this](const QString& text) {
        return Window1::Shared(this, document())->ShowModal(text);
    };
    grid.CellCustomEdit = [this](int row, int column, int type, const QString& name, QString& value) {
        return AttrGrid_CellCustomEdit(row, column, type, name, value);
    };
    grid.ButtonPressed = [this](const QString& header, const QString& caption) {
        AttrGrid_ButtonPressed(header, caption);
    };
    a.add(mAttrGrid, QRect(992, 116, 32, 269), E::Top | E::Right | E::Bottom);

    mSplitter2 = new Splitter(c);
    mSplitter2->setObjectName(QStringLiteral("Splitter2"));
    mSplitter2->Minimum = 90;
    mSplitter2->Maximum = 1;
    mSplitter2->setFocusPolicy(Qt::StrongFocus);
    a.add(mSplitter2, QRect(979, 116, 13, 269), E::Top | E::Right | E::Bottom);
    mSplitter2->Moved = [this] { Splitter2_Moved(); };
    mSplitter2->Open = [this] { Splitter2_Open(); };

    mPropertyTimer = makeTimer(this, "PropertyTimer", 100);
    connect(mPropertyTimer, &QTimer::timeout, this, [this] { PropertyTimer_Action(); });

    mRibbon = new CommandBand(c);
    mRibbon->setObjectName(QStringLiteral("Ribbon"));
    mRibbon->setBackColor(QColor(0xFF, 0xFF, 0xFF));
    mRibbon->BorderColor = QColor(0, 0, 0);
    mRibbon->FullRefresh = false;
    mRibbon->AutoHide = false;
    mRibbon->Freeze = false;
    mRibbon->setShowTabs(false);
    mRibbon->ShowRefreshTime = false;
    mRibbon->ShowTooltips = false;
    mRibbon->ShowHideButton = false;
    mRibbon->Animate = false;
    mRibbon->ShowGearIcon = false;
    mRibbon->HideButtonLeft = 0;
    mRibbon->TabMidOffset = 0;
    mRibbon->RedrawValue = 0;
    // A child hidden by an explicit call stays hidden when its parent is shown, so the ribbon
    // appears only after it has been shown by a call of its own.
    mRibbon->hide();
    a.add(mRibbon, QRect(0, 0, 1024, 116), E::Left | E::Top | E::Right);
    mRibbon->Open = [this] { Ribbon_Open(); };
    mRibbon->Action = [this](const QString& section, const QString& key) { Ribbon_Action(section, key); };
    mRibbon->GetMenu = [this](const QString& section, const QString& key) {
        return Ribbon_GetMenu(section, key);
    };
    mRibbon->MenuAction = [this](const QString& section, const QString& key, const MenuEntry& item) {
        Ribbon_MenuAction(section, key, item);
    };
    mRibbon->OpenRecent = [this](const QString& file) { Ribbon_OpenRecent(file); };
    mRibbon->Minimized = [this] { Ribbon_Minimized(); };
    mRibbon->Restored = [this] { Ribbon_Restored(); };

    // The label is a child of the ribbon, not of the content area: it is hidden and moved together
    // with the ribbon. It isn't registered with the anchors, so contentResized has to call
    // fitZoomLabel for it.
    mZoomStaticText = new QLabel(QStringLiteral("Zoom: 100%"), mRibbon);
    mZoomStaticText->setObjectName(QStringLiteral("Zoom_StaticText"));
    mZoomStaticText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // palette() gives read-only access, so a copy is changed and set back. Only the text colour
    // differs from the inherited palette.
    QPalette zoomPalette = mZoomStaticText->palette();
    zoomPalette.setColor(QPalette::WindowText, QColor(0x15, 0x42, 0x8B));
    mZoomStaticText->setPalette(zoomPalette);
    mZoomStaticText->setTextInteractionFlags(Qt::NoTextInteraction);
    mZoomStaticText->setGeometry(897, 3, 98, 20);

    mSkinXMLThread = new CooperativeThread(this);
    mSkinXMLThread->setObjectName(QStringLiteral("Skin_XML_Thread"));
    mSkinXMLThread->SetPriority(5);
    mSkinXMLThread->Step = [this] { return Skin_XML_Thread_Step(); };
    // A parse stopped from outside must not resume on views of a text that may have changed.
    mSkinXMLThread->Finished = [this] { mParseJob.reset(); };

    mProgressBar = new QProgressBar(c);
    mProgressBar->setObjectName(QStringLiteral("Progress_Bar"));
    mProgressBar->setRange(0, 100);
    mProgressBar->setValue(0);
    mProgressBar->setTextVisible(false);
    mProgressBar->hide();
    a.add(mProgressBar, QRect(860, 420, 100, 10), E::Right | E::Bottom);

    // After a timeout no other follows until the timer is started again.
    mUpdatePictureTimer = makeTimer(this, "UpdatePictureTimer", 3000);
    connect(mUpdatePictureTimer, &QTimer::timeout, this, [this] { UpdatePictureTimer_Action(); });

    // The bar is created after the editor, and the editor's BookmarksChanged is set here and not
    // with its other callbacks because that handler uses the bar, which has to exist when it is
    // called.
    mBookmarkBar1 = new BookmarkBar(c);
    mBookmarkBar1->setObjectName(QStringLiteral("BookmarkBar1"));
    mBookmarkBar1->setFocusPolicy(Qt::NoFocus);
    mBookmarkBar1->Open = [this] { BookmarkBar1_Open(); };
    mBookmarkBar1->SelectLine = [this](int line) { BookmarkBar1_SelectLine(line); };
    // The bar lists the editor's bookmarks as they change, whichever menu changed them.
    mSkinEditField->BookmarksChanged = [this] {
        mBookmarkBar1->UpdateBookmarks();
        recoveryStateChanged();
    };
    a.add(mBookmarkBar1, QRect(0, 116, 24, 253), E::Left | E::Top | E::Bottom);
    fitBookmarkBarToFont();

    mPreview = new PanView(c);
    mPreview->setObjectName(QStringLiteral("Preview"));
    // The shared values come first and the lines after them override some; in the other order the
    // preview would lose its own background colours and erasing.
    canvasSettings(*mPreview);
    mPreview->setFocusPolicy(Qt::NoFocus);
    mPreview->setEraseBackground(true);
    mPreview->BackgroundColor1 = QColor(0xCC, 0xCC, 0xCC);
    mPreview->BackgroundColor2 = QColor(0xFF, 0xFF, 0xFF);
    mPreview->hide();
    // The place lies to the right of the design area, whose controls end at 1024, and is tied to
    // no edge. The preview is hidden as well, so it has to be both placed and shown before it can
    // be seen.
    a.add(mPreview, QRect(1118, 278, 32, 116), 0);
    mPreview->Open = [this] { Preview_Open(); };
    mPreview->MouseWheel = [this](int x, int y, int dx, int dy) { return Preview_MouseWheel(x, y, dx, dy); };
    mPreview->Refreshed = [this] { Preview_Refreshed(); };

    // The ribbon lies over the panes' top edge in the stacking order of the build.
    mRibbon->raise();
}

// Runs inside the constructor, when all controls and their callbacks exist but the window isn't
// entered as the shared one yet.
void MainWindow::openControls()
{
    // Each control's Open, in the order of the build, then (from instance()) the window's.
    mMacBar->Event_Open();
    mSkinCanvas->Event_Open();
    mSkinEditField->Event_Open();
    mAttrGrid->openList();
    mSplitter1->Event_Open();
    mSplitter2->Event_Open();
    mRibbon->Event_Open();
    // The label is a plain QLabel without an Open hook, so its handler is called directly.
    Zoom_StaticText_Open();
    BookmarkBar1_Open();
    mPreview->Event_Open();
    // The parse timer is created armed: one parse runs about a second after the build.
    mSkinXMLTimer->start();
}

// Reached from the content area's resize event and also by hand from applyContentSize, so the same
// size can arrive twice; the second time it is turned away here, before any control is moved.
void MainWindow::contentResized()
{
    const QSize size = mContent->size();
    if (size == mAnchors->containerSize())
        return;
    // A width of zero or less means that no pane widths have been noted yet. They are noted now,
    // while the controls still stand where the old size put them; after the anchors have moved
    // them it would be too late.
    if (mPanes.width <= 0)
        rememberPanes();
    // The anchors go first because they place the registered controls, panes included. placePanes
    // then corrects the panes by their shares, and Event_Resized and the zoom label work on the
    // finished layout.
    mAnchors->containerResized(size);
    placePanes();
    Event_Resized();
    fitZoomLabel();
}

void MainWindow::writeStatus(int part, const QString& text, int align)
{
    mMacBar->SetText(text, part, align);
}

// Shows a message in one part of the status bar, to be taken back later by endRefusal. Say part 0
// shows X. Refusal A stores X as the text before it. If refusal B follows while A still stands, B
// takes over the stored X and not A, so ending B brings X back. A refusal in another part first
// gives the earlier part its text back.
void MainWindow::showRefusal(int part, const QString& text)
{
    // A refusal again in the same part: the part still goes back to what it showed before both.
    const bool standing = mRefusal.part == part && mMacBar->PartText(part) == mRefusal.text;
    const QString before = standing ? mRefusal.before : mMacBar->PartText(part);
    endRefusal();
    mRefusal = {part, text, before};
    writeStatus(part, text, 0);
}

void MainWindow::endRefusal()
{
    // The record is emptied before anything is written, so each refusal is taken back at most
    // once. A negative part stands for no refusal.
    const Refusal ended = std::exchange(mRefusal, Refusal{});
    // What has written the part since (the caret's place, another message) stays.
    if (ended.part >= 0 && mMacBar->PartText(ended.part) == ended.text)
        writeStatus(ended.part, ended.before, 0);
}

// ---- SettingsTarget -------------------------------------------------------------------------

void MainWindow::collectSettings(ControlSettings& values)
{
    // The record filled here is the one applySettings reads. Left and Top are those of the window
    // without its frame, while Width and Height are those of the content area; setContentBounds
    // adds the menu bar's height back.
    WindowSettings& w = values.Window;
    w.Maximize = isMaximized();
    const QRect frame = geometry();
    w.Left = frame.left();
    w.Top = frame.top();
    w.Width = contentWidth();
    w.Height = contentHeight();
    values.Splitter1 = mSplitter1->x();
    values.Splitter2 = mSplitter2->x();
    // The width in which both splitter positions were measured. applySettings compares it with the
    // width at that time to decide whether the positions have to be turned into shares.
    values.SplittersWidth = contentWidth();
    values.RibbonMinimized = mRibbon->Hidden();
    values.Element = mAttrGridType;
    values.TextHasChanged = TextHasChanged();
    // A page of a remote set reopens through its index.
    const QString& file = document().iRemote ? iRemoteDocument : Document;
    // The path is made absolute so that it doesn't depend on the working directory of the next
    // session. With no document open the entry stays empty.
    values.Document = Document.isEmpty() ? QString() : QFileInfo(file).absoluteFilePath();
    values.RecentFiles = mRecentFiles;
    EditorSettings& e = values.Editor;
    const CodeEditField& editor = *mSkinEditField;
    e.TextFont = editor.TextFont();
    e.TextSize = editor.TextSize();
    e.DisplayLineNumbers = editor.DisplayLineNumbers();
    e.EnableAutocomplete = editor.EnableAutocomplete;
    e.LeftMarginOffset = editor.LeftMarginOffset();
    e.Border = editor.Border();
    e.BorderColor = editor.BorderColor();
    e.BackColor = editor.BackColor();
    e.CaretColor = editor.CaretColor();
    e.TextColor = editor.TextColor();
    e.LineNumbersColor = editor.LineNumbersColor();
    e.GutterBackgroundColor = editor.GutterBackgroundColor();
    e.GutterSeparationLineColor = editor.GutterSeparationLineColor();
    e.TextSelectionColor = editor.TextSelectionColor();
    e.HighlightMatchingBrackets = editor.HighlightMatchingBrackets;
    e.AutoCloseBrackets = editor.AutoCloseBrackets;
    e.AutoIndentNewLines = editor.AutoIndentNewLines;
    e.DisplayInvisibleCharacters = editor.DisplayInvisibleCharacters();
    e.ThickInsertionPoint = editor.ThickInsertionPoint;
    // A text too long for folding switches it off for a while; the user's switch is still on.
    e.EnableLineFoldings = editor.EnableLineFoldings() || editor.enableLineFoldingSetting();
    e.HighlightBlocksOnMouseOverGutter = editor.HighlightBlocksOnMouseOverGutter;
    e.DisplayDirtyLines = editor.DisplayDirtyLines();
    values.Canvas.SelectionColor = mSkinCanvas->SelectionColor;
    values.Canvas.ShowGrid = mSkinCanvas->ShowGrid();
    values.Canvas.gridWidth = mSkinCanvas->gridWidth;
    values.Canvas.gridHeight = mSkinCanvas->gridHeight;
    values.Canvas.GridColor = mSkinCanvas->GridColor;
}

void MainWindow::applyContentSize()
{
    // A hidden window gets no resize events; its layout is run here so the controls follow
    // the new size at once, as they do on screen.
    if (QLayout* l = layout()) {
        // Invalidating drops the layout's cached sizes, a changed minimum among them; without
        // that, activate could find nothing to do.
        l->invalidate();
        l->activate();
    }
    // If the layout has just sent the content area a resize event, the size is already dealt with
    // and this call returns at once.
    contentResized();
}

void MainWindow::setContentBounds(int left, int top, int width, int height)
{
    // The rectangle below is for a normal window, so the maximised state is dropped first. Other
    // state bits are kept.
    setWindowState(windowState() & ~Qt::WindowMaximized);
    QRect bounds(left, top, width, height + menuBar()->sizeHint().height());
    // Whatever was stored, the window lies on the screen: smaller when it is larger than the
    // screen's free area, moved in when it reaches past an edge.
    const QScreen* screen = QGuiApplication::screenAt(bounds.center());
    // No screen holds the centre of the stored rectangle, for instance because the monitor it was
    // on is gone; the primary screen takes its place.
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        // The minimum is cut first, since one too large for this screen would override the sizes
        // worked out below.
        fitMinimumToScreen(*screen);
        // The whole frame (the window manager's title bar too) lies within the free area.
        const QRect inner = WindowFrame::inside(freeArea(*screen), *this);
        if (!inner.isEmpty()) {
            // The size is cut before the window is moved. That keeps the lower limit of each clamp
            // below from exceeding the upper one, which std::clamp requires.
            bounds.setWidth(std::min(bounds.width(), inner.width()));
            bounds.setHeight(std::min(bounds.height(), inner.height()));
            // QRect's right() is the last column inside, hence the + 1. With a free area from 0 to
            // 1919 and a window 1200 wide, the largest left is 1919 + 1 - 1200 = 720: a stored 900
            // becomes 720, and a stored -50 becomes 0.
            bounds.moveLeft(std::clamp(bounds.left(), inner.left(), inner.right() + 1 - bounds.width()));
            bounds.moveTop(std::clamp(bounds.top(), inner.top(), inner.bottom() + 1 - bounds.height()));
        }
    }
    setGeometry(bounds);
    applyContentSize();
}

// Sets the content area's minimum to the usual one or to the room on the screen, whichever is
// smaller. If 600 units of height are free and the menu bar takes 24, a minimum above 576 is cut
// to 576. A room that comes out negative counts as 0. The usual values are read anew each time, so
// a later call for a larger screen raises the minimum again.
void MainWindow::fitMinimumToScreen(const QScreen& screen)
{
    // Maximised too, the window manager's frame takes its part of the free area; and the window
    // brought back from maximised still fits with its whole frame.
    const QSize room = WindowFrame::insideEitherWay(freeArea(screen), *this).size() -
                       QSize(0, menuBar()->sizeHint().height());
    mContent->setMinimumSize(std::max(0, std::min(SettingsReader::MinimumWidth, room.width())),
                             std::max(0, std::min(SettingsReader::MinimumHeight, room.height())));
}

void MainWindow::maximize()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        fitMinimumToScreen(*screen);
        // The window's own size, should the user bring it back from maximised: its frame on
        // the free area.
        setGeometry(WindowFrame::inside(freeArea(*screen), *this));
    }
    // The state is added after the normal geometry has been set, so that geometry is the one to go
    // back to.
    setWindowState(windowState() | Qt::WindowMaximized);
    applyContentSize();
}

void MainWindow::fitOnceFramed(const QRect& wanted)
{
    // The frame's own edges are known once the window system shows the window: it is fitted to
    // them then (the first layout left room for a usual frame).
    if (!isVisible()) {
        // Noted so that fitFrameToScreen can tell whether the size has changed since. The caller
        // must therefore have placed the window already, or its own placing would pass for a later
        // resize. For a window already visible nothing is scheduled.
        mPlacedSize = size();
        WindowFrame::whenFramed(*this, [this, wanted] { fitFrameToScreen(wanted); });
    }
}

// Runs once the frame is known. The wanted rectangle is that of the content area, without the menu
// bar; an empty one means there is no stored place, and then a window that isn't maximised is left
// as it stands.
void MainWindow::fitFrameToScreen(const QRect& wanted)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // A window resized since it was placed (by the user, or a caller) keeps the size it was given.
    const bool resized = size() != mPlacedSize;
    if (!isMaximized()) {
        if (!wanted.isEmpty() && !resized)
            setContentBounds(wanted.x(), wanted.y(), wanted.width(), wanted.height());
        return;
    }
    // Worked out again because the first calculation was made before the real frame edges were
    // known.
    fitMinimumToScreen(*screen);
    // With no window manager to maximise it, the window fills the free area itself.
    if (WindowFrame::edges(*this).isNull() && !resized)
        setGeometry(freeArea(*screen));
    applyContentSize();
}

// Stored settings are applied in full; for any other source the window is maximised, the editor
// gets its defaults and the rest of the record is left unread. With stored settings the order
// matters: the window gets its size first, since the splitter positions are calculated from
// contentWidth(), and the ribbon's buttons come last because they show values applied before them.
void MainWindow::applySettings(const ControlSettings& values, Source source)
{
    if (source != Source::Stored) {
        maximize();
        fitOnceFramed(QRect());
        mSkinEditField->ApplyDefaults(values.Editor);
        // Only Defaults resets the selection colour; another source that isn't Stored leaves it as
        // it is.
        if (source == Source::Defaults)
            mSkinCanvas->SelectionColor = Module1::SelectionColor1;
        return;
    }
    const WindowSettings& w = values.Window;
    if (w.Maximize)
        maximize();
    else
        setContentBounds(w.Left, w.Top, w.Width, w.Height);
    // Called after the placing above, whose size it notes. The stored rectangle is passed for a
    // maximised window too, but is used only if the window is no longer maximised when its frame
    // becomes known.
    fitOnceFramed(QRect(w.Left, w.Top, w.Width, w.Height));

    // Both splitters come back from a collapse to their stored places, the first one first,
    // so that its move sets the second one's limit before the second moves.
    const auto [restore1, restore2] =
        SettingsReader::SplitterRestorePositions(values.Splitter1, values.Splitter2, mSplitter1->Minimum,
                                                 contentWidth(), mSplitter2->Maximum, mSplitter2->width());
    // The splitter is merely marked as collapsed, with the wanted place as the one to restore; the
    // toggle below then does the move. So restorePos and Minimized have to be set before
    // ToggleMinimized is called.
    mSplitter1->restorePos = restore1;
    mSplitter1->Minimized = true;
    mSplitter2->restorePos = restore2;
    mSplitter2->Minimized = true;
    mSplitter1->ToggleMinimized(false, false);
    mSplitter2->ToggleMinimized(true, false);
    // Stored by a window of another width (a session that ended maximised on another screen):
    // the panes take the shares they had of that width, as they do when the window is resized.
    const int storedWidth = values.SplittersWidth;
    // The comparisons require 0 < first splitter < second splitter < stored width, so that each of
    // the three panes had some width. Values out of that order, or a record without a stored
    // width, leave the splitters where the restore put them.
    if (storedWidth > 0 && storedWidth != contentWidth() && values.Splitter1 > 0 &&
        values.Splitter1 < values.Splitter2 && values.Splitter2 < storedWidth) {
        // The right pane is kept as its own width, not as a position. A stored width of 1600 with
        // splitters at 400 and 1300 gives {1600, 400, 300}. The content area already has its new
        // size, so contentResized would return early; the panes are therefore placed by direct
        // calls.
        mPanes = {storedWidth, values.Splitter1, storedWidth - values.Splitter2};
        placePanes();
        Event_Resized();
    }
    // The ribbon is touched only when its state differs from the stored one.
    if (values.RibbonMinimized != mRibbon->Hidden()) {
        if (values.RibbonMinimized)
            mRibbon->Hide(true);
        else
            mRibbon->Show(true);
    }

    // Only the path is taken over here; no file is read. With the switch off, Document keeps its
    // present value.
    if (INI_Read_Write::AutoOpenSkin)
        Document = values.Document;

    // These assignments mirror those in collectSettings field by field. A new editor setting has
    // to be added in both places, or it is lost between sessions.
    const EditorSettings& e = values.Editor;
    CodeEditField& editor = *mSkinEditField;
    editor.setTextFont(e.TextFont);
    editor.setTextSize(e.TextSize);
    editor.setDisplayLineNumbers(e.DisplayLineNumbers);
    editor.EnableAutocomplete = e.EnableAutocomplete;
    editor.setLeftMarginOffset(e.LeftMarginOffset);
    editor.setBorder(e.Border);
    editor.setBorderColor(e.BorderColor);
    editor.setBackColor(e.BackColor);
    editor.setCaretColor(e.CaretColor);
    editor.setTextColor(e.TextColor);
    editor.setLineNumbersColor(e.LineNumbersColor);
    editor.setGutterBackgroundColor(e.GutterBackgroundColor);
    editor.setGutterSeparationLineColor(e.GutterSeparationLineColor);
    editor.setTextSelectionColor(e.TextSelectionColor);
    editor.HighlightMatchingBrackets = e.HighlightMatchingBrackets;
    editor.AutoCloseBrackets = e.AutoCloseBrackets;
    editor.AutoIndentNewLines = e.AutoIndentNewLines;
    editor.setDisplayInvisibleCharacters(e.DisplayInvisibleCharacters);
    editor.ThickInsertionPoint = e.ThickInsertionPoint;
    editor.setEnableLineFoldings(e.EnableLineFoldings);
    editor.HighlightBlocksOnMouseOverGutter = e.HighlightBlocksOnMouseOverGutter;
    editor.setDisplayDirtyLines(e.DisplayDirtyLines);
    // isVisibleTo ignores that the window itself may not be shown yet, where isVisible would say
    // no. It also makes this step run once: with the bar hidden, a second call doesn't widen the
    // editor again.
    if (!Module1::ShowBookmarksBar && mBookmarkBar1->isVisibleTo(this)) {
        // The editor takes the bar's place.
        mBookmarkBar1->hide();
        // The editor grows to the left and its right edge stays. With the design sizes, a bar 24
        // wide and an editor at 24 with width 316, it moves to 0 and becomes 340 wide.
        const QRect r = mSkinEditField->geometry();
        mSkinEditField->setGeometry(r.left() - mBookmarkBar1->width(), r.top(),
                                    r.width() + mBookmarkBar1->width(), r.height());
    }

    mSkinCanvas->SelectionColor = values.Canvas.SelectionColor;
    mSkinCanvas->setShowGrid(values.Canvas.ShowGrid);
    mSkinCanvas->gridWidth = values.Canvas.gridWidth;
    mSkinCanvas->gridHeight = values.Canvas.gridHeight;
    mSkinCanvas->GridColor = values.Canvas.GridColor;

    // Open_Recent puts each path at the front, so the list is walked from its end: for A, B, C the
    // calls are C, B, A and the result is A, B, C again.
    for (auto it = values.RecentFiles.crbegin(); it != values.RecentFiles.crend(); ++it)
        Open_Recent(*it);

    // The ribbon's switches show the settings just applied.
    if (mSkinCanvas->ShowGrid()) {
        if (const auto button = mRibbon->GetButton(QStringLiteral("ShowGrid")))
            button->Selected = true;
    }
    if (const auto button = mRibbon->GetButton(QStringLiteral("InvisibleChar")))
        button->Selected = values.Editor.DisplayInvisibleCharacters;
    if (const auto button = mRibbon->GetButton(QStringLiteral("AutoOpen")))
        button->Selected = INI_Read_Write::AutoOpenSkin;
    // The buttons were changed through their fields, so the ribbon is redrawn once after the last
    // of them.
    mRibbon->Redisplay();
}

// Puts a path at the top of the recent files. It is made absolute first, and an entry that differs
// only in case counts as the same file, so opening a listed file again moves it up instead of
// listing it twice. The window's list, which goes into the settings, and the ribbon's are separate
// and must both be told.
void MainWindow::Open_Recent(const QString& path)
{
    if (path.isEmpty())
        return;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    mRecentFiles.removeIf(
        [&](const QString& entry) { return entry.compare(absolute, Qt::CaseInsensitive) == 0; });
    mRecentFiles.prepend(absolute);
    mRibbon->AddOpenRecent(absolute);
}

// Brings the path into the same form as Open_Recent and compares it the same way, so an entry is
// found despite a relative path or another case. The file needn't exist any more, as
// absoluteFilePath works on the name alone. A path that isn't listed leaves mRecentFiles as it is.
void MainWindow::Remove_Recent(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    mRecentFiles.removeIf(
        [&](const QString& entry) { return entry.compare(absolute, Qt::CaseInsensitive) == 0; });
    mRibbon->RemoveOpenRecent(absolute);
}
