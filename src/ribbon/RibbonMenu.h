#pragma once

#include "platform/Picture.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class Graphics;
class RibbonMenuOption;
class XmlNode;

// The ribbon's application menu. In the band it is the 56-pixel button at the left end of the
// tab strip; opened in the pop-up window it is a panel with a top band repeating that button,
// the options column, the recent files column under its caption and a footer band. The menu
// answers the pop-up's mouse moves with hover ids, its presses with hit ids and moves its
// keyboard highlight with Tab and the arrow keys.
class RibbonMenu
{
public:
    struct Colors
    {
        QColor LineDarkColor, LineLightColor, OptionsBackColor, RecentBackColor;
        QColor ButtonColor1, ButtonColor2, ButtonColor3, ButtonColor4, DisclosureColor, RecentTextColor;
        QColor FooterColor1, FooterColor2, ButtonBorderColor, ButtonLineColor;
        QColor RecentOverColor1, RecentOverColor2, RecentOverColor3, RecentOverColor4;
        QColor RecentOverBorderColor, RecentOverFrameColor;
        QColor TopColor1, TopColor2, TopColor3, TopColor4, SideColor, FrameColor, TopLineColor;
    };
    struct Metrics
    {
        int FooterHeight = 0;
        int TopHeight = 0;
        int SideOffset = 0;
    };

    RibbonMenu();
    // optionsWidth 0 or below reads as 300; the last two values are accepted and ignored.
    RibbonMenu(const Picture& icon, bool visible, int width, int defaultHeight, int optionsWidth, int, int);
    virtual ~RibbonMenu();

    // full false paints the menu button at (leftOffset, 0); full true the whole open menu on
    // a surface of Width x Height. A height of 1 or more becomes the top band's height.
    virtual void Draw(Graphics& g, bool full, int height, int leftOffset);
    // The hover id of a point of the open menu: "-2" nothing changed, "-1" nothing hovered,
    // -10 - k recent file k, i option i, "iSub" an option with sub-options (or the arrow part
    // of a split option), "iSub.j" sub-option j of the shown option i.
    virtual QString MouseMove(int x, int y);
    virtual bool ClearAllStates(bool resetLast);
    // The hit id of a point: "MainButton", an option's name, "option.suboption",
    // "OpenRecent.k" or empty.
    virtual QString MouseDown(int x, int y);
    // -1 nothing, an option index i, i + 0.5 the arrow part of a split option, -10 - k recent
    // file k.
    virtual float OptionFromXY(int x, int y);
    virtual void SetColor(const QColor& base);
    // Tab and the up and down arrows move the keyboard highlight; true when the key was used.
    virtual bool KeyDown(const QString& key);
    virtual QString GetOptionIndex(const QString& path);
    virtual void SetStyle(int style);
    // Appends the menu's "Menu" element of the ribbon definition, its options inside it.
    virtual void appendToXMLNode(XmlNode& parent, bool allAttributes, bool binaryIcons);

    // The open menu's height, tall enough for every option and every recent file; also stored
    // for the hit tests.
    int Height();
    // The open menu's width: its designed width, or wider when the recent files' paths need it
    // at the system font; never wider than room (the screen right of the menu).
    int ShownWidth(int room);
    // The recent files column at the system font: the caption's band and one file's row, each
    // as designed (21 pixels) or a font line with its margins when the font is larger.
    struct RecentRows
    {
        int band = 21;
        int row = 21;
        // The first row's top, below the top band.
        int first() const { return band + 6; }
    };
    static RecentRows recentRows();
    // The options' column: as wide as the definition gives it (300 when it gives none), and
    // wider where a caption in the system font needs more. In a menu the screen made narrower
    // than designed the column gives way (down to half the menu) and its captions end in "…".
    int OptionsWidth() const;
    int DefinedOptionsWidth() const { return mOptionsWidth <= 0 ? 300 : mOptionsWidth; }
    void setOptionsWidth(int value) { mOptionsWidth = value; }
    // The 9 x 6 downward arrow beside the icon, cached until the colours or style change.
    const Picture& DisclosureBuffer();

    // Whether the option can be chosen at all: visible, enabled and no separator.
    static bool selectable(const RibbonMenuOption& option);

    QList<std::shared_ptr<RibbonMenuOption>> Options;
    Picture Icon;
    QString IconMode;
    QString IconName;
    int Width = 0;
    Colors myColors;
    bool Visible = false;
    QString RecentCaption;
    // Absolute paths, the most recent first.
    QStringList RecentFiles;
    int RecentOver = -1;
    // The entry under the mouse or chosen with the keys: an option index, -10 - k for recent
    // file k, -1 none.
    int LastMouseOver = 0;
    int ShowSubOptions = -1;
    // 1 while the mouse is over the menu button in the band.
    int State = 0;
    bool ShowFullPath = false;
    Metrics myMetrics;
    int DefaultHeight = 0;
    QString Debug;
    QString Caption;

    int Style() const { return mStyle; }
    int LeftOffset() const { return mLeftOffset; }
    int CurrentHeight() const { return mHeight; }

protected:
    virtual void Init();

private:
    void drawButton(Graphics& g, bool full, int leftOffset, QImage& button);
    void drawBody(Graphics& g, const QImage& button, int leftOffset);
    // The options' column as its captions would have it, whatever room the menu was given.
    int naturalOptionsWidth() const;

    int mOptionsWidth = 0;
    // The width the open menu was last given (0: its designed width).
    int mShownWidth = 0;
    // The screen left the open menu less room than its texts need.
    bool mNarrowed = false;
    Picture mDisclosureBuffer;
    int mLeftOffset = 0;
    int mHeight = 0;
    int mStyle = 0;
};
