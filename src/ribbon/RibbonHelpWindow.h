#pragma once

#include "platform/Picture.h"
#include "ribbon/RibbonMenuTimer.h"

#include <QPointer>
#include <QRect>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <memory>

class CommandBand;
class Graphics;
class QTimer;
class RibbonMenu;
class RibbonSection;

// The ribbon's small borderless pop-up window, in one of three uses for its whole life: a
// tooltip (a new window per tooltip, never taking the focus, closing itself after 5 seconds),
// a collapsed section shown in full, or the application menu. The last two share one window,
// created on first use and discarded when it closes; they take the focus, and losing it closes
// them. Everything is composed in an off-screen buffer and copied to the canvas in one draw.
class RibbonHelpWindow : public QWidget
{
public:
    RibbonHelpWindow();
    ~RibbonHelpWindow() override;

    // The window shared by the application menu and collapsed sections, created on first use.
    static RibbonHelpWindow* Shared();
    // The shared window when it exists, without creating it.
    static RibbonHelpWindow* ExistingShared();

    // A tooltip 260 pixels wide (or as wide as its bold title) at the screen point (x, y): the
    // title in bold, the text wrapped below it, beside the picture when there is one, each laid
    // out by its font. Shown without taking the focus.
    void ShowTooltip(int x, int y, const QString& title, const QString& text, const Picture& picture);
    // The collapsed section laid out in full, 86 pixels high, at the screen point (x, y): its
    // buttons large, or small when large ones would reach past the ribbon and half the screen.
    void ShowSection(int x, int y, CommandBand* ribbon, const std::shared_ptr<RibbonSection>& section);
    // The open application menu at the screen point (x, y), kept there even past the screen's edge.
    void ShowMenu(int x, int y, CommandBand* ribbon, const std::shared_ptr<RibbonMenu>& menu);
    // Composes the buffer and copies it to the canvas; the level reaches the section's drawing.
    void Redraw(int level);
    // Hides and closes the window; the shared window is discarded once its handlers return.
    void CloseWindow();
    // The index of the screen holding a screen point, or of the last screen whose horizontal
    // span holds x, or 0.
    int GetScreen(int x, int y) const;
    static int ScreenIndex(const QList<QRect>& screens, int x, int y);
    // The left edge that keeps a window's right edge 4 pixels inside the screen's available
    // width once it reaches it; a window is only ever moved left.
    static int PulledLeft(int left, int width, int screenLeft, int availableWidth);
    // Gives the canvas a help text, only when it differs from the one it has.
    void SetHelpTag(const QString& text);
    CommandBand* owner() const;
    QWidget* Display() const { return mDisplay; }
    QTimer* Timer1() const { return mTimer1; }

    // The canvas's events, per use.
    void Display_MouseMove(int x, int y);
    void Display_MouseExit();
    bool Display_MouseDown(int x, int y, bool contextual = false);
    void Display_MouseUp(int x, int y);
    void Display_LostFocus();
    void Display_MouseDrag(int x, int y);
    bool Display_KeyDown(const QString& key);
    void Timer1_Action();
    // Keys the canvas left: digits open recent files, Return and Space choose the highlighted
    // entry, a letter the option it marks with "&", Escape closes the menu.
    bool Event_KeyDown(const QString& key);

    // The window's opening and its losing the activation need nothing of their own: the uses
    // set the window up as they show it, and losing the focus closes it.
    void Event_Open() {}
    void Event_Deactivate() {}
    // A stock icon of the platform: there is none to give here.
    Picture GetStockIcon(int id, bool, bool, bool) const;

    // The lines of a text wrapped to a width in a font, its own line ends kept.
    static QStringList WrapText(const QFont& font, const QString& text, int width);

    QString HelpTitle;
    QString Text;
    bool Tooltip = false;
    std::shared_ptr<RibbonSection> Section;
    Picture Buffer;
    int LastMouseDown = 0;
    Picture HelpPic;
    bool MenuView = false;
    std::shared_ptr<RibbonMenu> Menu;
    QPointer<RibbonMenuTimer> SubTimer;
    bool ShowSubOption = false;
    QString MenuMouseDown;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Window shapes and native icon handles are not this platform's: the window is a plain
    // borderless rectangle, and icons come as pictures.
    void ChangeWindowStyle(QWidget* window, int style, bool flag);
    void ShapeForm() {}
    Picture IconHandleToPicture(int handle) const;
    // Steps 1 to 4 of a redraw: false when nothing could be drawn.
    bool compose(int level);
    void drawTooltip(Graphics& g);
    void keepOnScreen();
    void showTaking();
    // The widest a collapsed section is shown with large buttons: the ribbon's width, or half
    // the screen's when that is more.
    int widestSection(const CommandBand* ribbon) const;
    // Gives the section's columns more rows when its small layout is wider than the screen.
    void fitSectionToScreen();
    // Watches the band and its window from now on; ownerWindowChanged says when either moved or
    // changed size since.
    void followOwner();
    bool ownerWindowChanged(QObject* watched, QEvent* event) const;
    void replaceSubTimer(int optionId);
    void chooseAndClose(int type, const QVariantList& args);

    QPointer<CommandBand> Reference;
    QWidget* mDisplay;
    QTimer* mTimer1;
    bool mBufferFresh = false;
    bool mPressTaken = false;
    QPointer<QWidget> mOwnerWindow;
    QRect mOwnerPlace;
    QSize mOwnerSize;
};
