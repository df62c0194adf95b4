#pragma once

#include "platform/Picture.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

class Graphics;
class QTimer;
class RibbonBlinker;
class RibbonButton;
class RibbonEmbeddedControl;
class RibbonHelpWindow;
class RibbonMenu;
class RibbonMenuOption;
class RibbonSection;
class RibbonTab;
class XmlNode;
struct MenuEntry;

// The ribbon command bar: a strip of tab labels along the top and the body of the selected
// tab below it, painted in one of seven styles into an off-screen picture in layers chosen by a
// part mask. It follows the mouse, the wheel and the keyboard, opens button menus through the
// host's pop-up menu, minimises and restores itself, and reports every command to the window
// that holds it through its events (std::function members; one without a handler does
// nothing and, where it answers, answers nothing or false).
//
// Fields the tabs' painting, the pop-up windows and the tests read are public members, as the
// host fills the tabs and the menu directly.
class CommandBand : public QWidget
{
public:
    // The band's colour set for its style; all black until the band opens.
    struct Colors
    {
        QColor StripColor, StripBottomColor, StripLineColor, WhiteColor, ShadeDarkColor;
        QColor ShadeLightColor, BodyTopColor, BodyBottomColor, ExtraLineColor, BottomLine3Color;
        QColor BottomLine2Color, BottomLine1Color, ShadeWarmColor, HighlightColor, HighlightShadeColor;
    };
    struct Metrics
    {
        int GearIconTop = 0;
    };

    explicit CommandBand(QWidget* parent = nullptr);
    ~CommandBand() override;

    // --- Events ---------------------------------------------------------------------------
    std::function<void()> Open;
    // A click released on a button: the section's name and the button's name.
    std::function<void(const QString& section, const QString& button)> Action;
    // A choice in a button's drop-down menu.
    std::function<void(const QString& section, const QString& button, const MenuEntry& item)> MenuAction;
    std::function<void()> HeightChange;
    std::function<void()> Minimized;
    std::function<void()> Restored;
    // The drop-down menu of a button without one of its own: the section's caption (not its
    // name) and the button's name.
    std::function<std::shared_ptr<MenuEntry>(const QString& sectionCaption, const QString& button)> GetMenu;
    std::function<void()> Change;
    // Every press on the band, in band coordinates; true takes the press from the band.
    std::function<bool(int x, int y)> MouseDown;
    std::function<Picture(const QString& name)> GetIcon;
    std::function<void(const QString& file)> OpenRecent;
    std::function<bool()> GearIconClicked;

    // --- Life cycle and properties ----------------------------------------------------------
    // The band's opening: defaults, the Open event, the default style and the built-in
    // pictures. Runs once; the first show runs it when the host has not.
    void Event_Open();
    bool isOpen() const { return mOpened; }

    int Value() const;
    void setValue(int value);
    bool ShowTabs() const { return mShowTabs; }
    void setShowTabs(bool value);
    int TabCount() const { return int(Tabs.size()); }
    // The right edge of the last tab label the strip shows at the band's width (0 without
    // tabs): controls placed on the strip start to its right.
    int TabsRight();
    QColor BackColor() const { return myColors.StripColor; }
    void setBackColor(const QColor& value) { SetColor(value); }
    int BestHeight() const;
    int Style() const { return mStyle; }
    bool Hidden() const { return mHidden; }
    // A tab of the minimised band shown over the window until a command or a click elsewhere.
    bool Peeking() const { return mPeeking; }
    QString LastMouseOver() const { return mLastMouseOver; }

    // Lays the strip and every tab out again (a button changed on a tab not shown moves that
    // tab's sections too) and repaints the strip and the selected tab.
    virtual void Redisplay();
    // Takes the heights of the system font as it is now: the strip, the rows and the captions'
    // lines grow with a larger font (see RibbonModule::LineGrowth), the band takes its new
    // height and HeightChange follows. A change of the band's font does it by itself.
    void FitToFont();

    // --- Styles and colours -----------------------------------------------------------------
    virtual void SetStyle(int style);
    virtual void SetColor(const QColor& base);
    virtual void SetHighlightColor(const QColor& c);

    // --- Mouse, wheel and keyboard (band coordinates) ---------------------------------------
    void Event_MouseExit();
    void Event_MouseMove(int x, int y);
    bool Event_MouseDown(int x, int y);
    void Event_MouseEnter();
    void Event_MouseDrag(int x, int y);
    void Event_MouseUp(int x, int y);
    // deltaY is positive when the user scrolls down.
    bool Event_MouseWheel(int x, int y, int deltaX, int deltaY);
    bool Event_KeyDown(const QString& key);
    // Selects the first visible tab whose caption marks the key with "&".
    virtual bool SendAcceleratorKey(const QString& key);

    // --- Programmatic interface -------------------------------------------------------------
    // Raises Action (type 1: section, button), MenuAction (type 2: section, button, MenuEntry)
    // or OpenRecent (type 3: file path) as a click would, pressing the named button while the
    // handler runs; names of a disabled button or section raise nothing. A type 2 or 3 call
    // whose item or file is of another kind throws std::invalid_argument. The button's tab comes
    // to the front unless keepTab is set (a keyboard shortcut leaves the user's tab shown).
    virtual void TriggerEvent(int type, const QVariantList& args);
    void TriggerEvent(int type, const QVariantList& args, bool keepTab);
    // The first button of a path of one to three names ("button", "section.button",
    // "tab.section.button"), compared whole without regard to letter case; null otherwise.
    virtual std::shared_ptr<RibbonButton> GetButton(const QString& path) const;
    // Presses every button the path names, raising Action for each with its stored names.
    virtual void Push(const QString& path);
    // Minimise to the tab strip and restore, stepping through heights when Animate is set;
    // Minimized or Restored follows every height change.
    virtual void Hide(bool refreshAfter);
    virtual void Show(bool refreshAfter);
    // Places a control of the window on the band (tab < 0), on a tab's body (section < 0) or
    // in a button; an index that names no item throws std::out_of_range.
    virtual void EmbedControl(QWidget* control, int left, int top, int tab, int section, int button);
    virtual void EmbedControl(QWidget* control, const std::shared_ptr<RibbonButton>& button);
    // Shows a button's drop-down menu below it; x and y are the screen position of the surface
    // it was last drawn on, both 0 for the band itself. Always true.
    virtual bool handleDisplayMenuItem(RibbonSection& section, RibbonButton& button, int x, int y);
    // Recent files of the application menu: most recent first, duplicates removed. An empty
    // path throws std::invalid_argument.
    virtual void AddOpenRecent(const QString& file);
    virtual void RemoveOpenRecent(const QString& file);
    // An application-menu option by "option" or "option.suboption".
    virtual std::shared_ptr<RibbonMenuOption> GetMenuOption(const QString& path) const;
    // Makes a button blink: times > 0 blinks that often, < 0 until stopped, 0 stops it.
    virtual void BlinkStart(const QString& path, int times);
    virtual void BlinkStop();
    RibbonBlinker* Blinker() const { return mBlinker.get(); }

    // --- Definition as XML and as program text -----------------------------------------------
    // Reads a ribbon definition into the band. An empty text clears the band; a text naming
    // "contents" anywhere replaces the tabs. False when the text is not a definition or an error
    // stopped the reading part-way (what was read until then stays). Messages go to LastError.
    virtual bool LoadFromXML(const QString& text);
    // The band as a definition text. Throws std::runtime_error when a text of the band holds a
    // character XML cannot hold.
    virtual QString toXML(bool withContents, bool withStyle, bool allAttributes, bool binaryIcons);
    // The band as statements of the host's program text that build it again.
    virtual QString toSource(bool allArguments, bool withStyle);
    // False when the text contains "false" or "no" (any case), so an absent value is true.
    static bool Str2Bool(const QString& text);
    // True when the text contains "true" or "yes" (any case), so an absent value is false.
    static bool Str2BoolWeak(const QString& text);

    // Stores a part mask and asks for the paint at once (the blinker and the pop-ups use it).
    void RequestRedraw(int parts);

    // The off-screen picture of the whole band, as last painted: the band's size times the
    // screen's device pixel ratio, which it carries.
    const Picture& buffer() const { return Buffer; }
    // The picture's size in the band's own units.
    QSize bufferSize() const;
    // The tooltip window last shown, if it still exists.
    RibbonHelpWindow* toolTipWindow() const;

    // --- Fields -----------------------------------------------------------------------------
    int LeftOffset = 0;
    int TabInnerOffset = 0;
    QList<std::shared_ptr<RibbonTab>> Tabs;
    bool FullRefresh = false;
    QColor BorderColor = QColor(0, 0, 0);
    bool AutoHide = false;
    bool Animate = false;
    // While set a paint draws nothing and mouse moves change nothing.
    bool Freeze = true;
    int TabMidOffset = 0;
    bool ShowTooltips = false;
    QStringList LastError;
    bool ShowHideButton = false;
    // Wanted x of the hide button, clamped to the width; 0 puts it at the left end.
    int HideButtonLeft = 0;
    bool ShowRefreshTime = false;
    // Controls placed on the band itself.
    QList<std::shared_ptr<RibbonEmbeddedControl>> EmbeddedControls;
    // The application menu; none means no menu button.
    std::shared_ptr<RibbonMenu> Menu;
    bool ShowGearIcon = false;
    Picture GearIcon;
    // The part mask of the next paint: exactly 32 copies the buffer, exactly 64 paints a
    // buffer of the full height; otherwise 16 strip, 8 opening frames, 4 body, 2 borders.
    int RedrawValue = 0;

    // Read by the tests and the pop-up windows; written only by the band.
    Colors myColors;
    Metrics myMetrics;
    int TabHeight = 0;
    int OverValue = -1;
    QList<int> TabWidths;
    QString LastMouseDown;
    int X_Down = 0;
    int Y_Down = 0;
    int HideButtonState = 0;
    int RealTabInnerOffset = 0;
    int TabDrawLimit = 0;
    int ToolTipX = 0;
    Picture Disclosure;

protected:
    virtual void Redraw(Graphics& g, int parts);
    // Adds the offset of a section of the selected tab from the band's top-left corner.
    virtual void XYForSectionOrButton(int sectionIndex, int buttonIndex, int& x, int& y) const;
    // Adds the band's top-left corner on the screen.
    virtual void getControlXY(int& x, int& y) const;
    virtual void Init();
    // Fits the tab labels into the width.
    virtual void Simulate();
    // The menu of the tabs left out of the strip; true when one was chosen.
    virtual bool handleDisplayTabMenu();
    // The tab-strip code of a point: a tab index, -1 nothing, -2 the hide button, -3 the
    // application-menu button, -4 the gear icon, -5 the overflow marker.
    int TabFromXY(int x, int y) const;
    void setLastMouseOver(const QString& key);
    void ShowTooltip();
    // Hands the keyboard back to the control that had it before a click on the band.
    void giveFocusBack();
    // The minimised band shows tab t over the window below it, without moving the window's
    // panes; endPeek folds it back to the strip.
    void peekTab(int t);
    void endPeek();
    bool bodyShown() const { return !mHidden || mPeeking; }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void DrawHideButton(Graphics& g);
    Picture ArrowClose();
    Picture ArrowOpen();
    // The definition's readers; each appends what it reads to its parent before reading its
    // children, and throws std::runtime_error on an error that ends the whole load.
    virtual void ParseXMLStyle(const XmlNode& node);
    virtual void LoadFromXMLTab(const XmlNode& node);
    virtual void LoadFromXMLSection(const XmlNode& node, RibbonTab& tab);
    virtual void LoadFromXMLButton(const XmlNode& node, RibbonSection& section);
    virtual void LoadFromXMLMenu(const XmlNode& node);
    // Appends the option to parent's sub-options, or else to menu's options.
    virtual void LoadFromXMLOption(const XmlNode& node, RibbonMenu* menu, RibbonMenuOption* parent);
    virtual Picture LoadFromXMLIcon(const XmlNode& node);
    virtual std::shared_ptr<RibbonEmbeddedControl> LoadFromXMLEmbedded(const XmlNode& node);
    // Adds a LastError entry: the local time, " - " and the text.
    void addLastError(const QString& text);

    // A picture holding an image and its mask side by side, as one masked picture.
    static Picture loadMaskedPicture(const Picture& pic);
    int RealTabHeight() const { return mShowTabs ? TabHeight : 0; }

    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    Picture Buffer;
    QTimer* TooltipTimer = nullptr;
    QPointer<RibbonHelpWindow> ToolTipWindow;

private:
    // Asks for a paint of the parts in RedrawValue, without erasing, at once (as each step of
    // the band's own logic expects its picture up to date before the next).
    void refresh();
    // The menu exists and is visible; menuShown also needs a style that draws its button.
    bool menuVisible() const;
    bool menuShown() const;
    bool tabSelected() const;
    int hideButtonLeft(int width) const;
    // Takes the hover off the strip (tab label, hide button, menu button); true when any was on.
    bool clearStripHover();
    void paintStrip(int W);
    void paintOpening(Graphics& g, int W);
    void paintBody(int W);
    void paintBorders(int W);
    void paintEmbedded();
    Picture hideButtonFace();
    void AutoUpdate() {}

    int mValue = 0;
    bool mHidden = false;
    bool mPeeking = false;
    bool mShowTabs = false;
    int mStyle = 0;
    // The font's growth the strip's height and the tabs were last fitted to.
    int mLineGrowth = 0;
    QString mLastMouseOver;
    // The item a press fell on: its tooltip stays away until the pointer leaves it.
    QString mPressedOver;
    Picture mArrowClose;
    Picture mArrowOpen;
    std::unique_ptr<RibbonBlinker> mBlinker;
    bool mOpened = false;
    // The platform delivers a press's drags and release to the band only when it took it.
    bool mPressTaken = false;
    // The control that had the keyboard when the band was pressed.
    QPointer<QWidget> mFocusBefore;
    bool EmbeddedControlRefresh = false;
};
