#pragma once

#include "platform/Picture.h"

#include <QColor>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class Graphics;
class RibbonButton;
class XmlNode;

// One titled group of buttons inside a ribbon tab. It measures itself for a display mode
// (0 large, 1 small, 2 collapsed, 3 pop-up), places its buttons in columns, draws itself in the
// ribbon's style, follows the mouse over its buttons and its options launcher, and writes its
// element of the ribbon definition.
//
// Results of the last measurement and drawing and the style's values are public members so
// that the tab, the pop-up window and the tests can read them; only the section writes them.
class RibbonSection
{
public:
    struct Colors
    {
        QColor TextColor, LauncherBoxColor, LauncherLineColor, CollapsedTextColor, CollapsedBorderColor;
        QColor CollapsedTopColor1, CollapsedTopColor2, CollapsedBottomColor1, CollapsedBottomColor2;
        QColor IconBoxTopColor, IconBoxBottomColor, IconBoxBorderColor, IconBoxRoundBorderColor;
    };
    struct Metrics
    {
        int IconBoxSize = 0;
        int CaptionTop = 0;
        int ButtonTop = 0;
        int RowHeight = 0;
        int RowCount = 0;
        // Pixels the system font's line is taller than the rows were drawn for (see
        // RibbonModule::LineGrowth): a row grows by it, the caption's top by three times it
        // and the section's height by four times it.
        int LineGrowth = 0;
    };

    RibbonSection(const QString& name, const QString& caption, int defaultWidth, bool hasOptions,
                  int priority, const Picture& icon, bool enabled, bool visible, const QString& helpTag,
                  const Picture& helpPicture);
    ~RibbonSection();

    // Hover tracking: 4 when the tab body must be redrawn, else 0.
    int MouseMove(int x, int y);
    // Paints the section at (x, y) and returns its width. fadeStep 1..5 draws the hover halo at
    // a fifth of its strength per step (the band's opening animation), 0 at full strength.
    int Draw(Graphics& g, int x, int y, int controlLeft, int controlTop, int fadeStep);
    void ClearAllStates(bool resetSection, bool hideEmbedded);
    // A press, drag step or release: the button index, -1 nothing, -2 the options launcher,
    // -3 the collapsed section itself. Disabled buttons answer -1 but still show pressed.
    int MouseDown(int x, int y);
    int Simulate(int mode);
    void appendToXMLNode(XmlNode& node, bool writeDefaults, bool embedPictures);
    // The hovered item's index as text; adds its left edge to x, where the tooltip goes.
    QString MouseOverIndex(int& x, int y);
    void SetColor(const QColor& c);
    void SetHighlightColor(const QColor& c);
    void SetStyle(int style);
    // Takes the heights of the system font as it is now, for the section and its buttons.
    void FitToFont();
    // The section's height below the tab strip, down to its caption's lowest pixel: 85 at the
    // font the rows were drawn for; a larger font's longer descent adds a quarter of its growth.
    // Rows added to each column (ExtraRows) lengthen it by as many rows.
    int Height() const
    {
        return 85 + 4 * myMetrics.LineGrowth + myMetrics.LineGrowth / 4 + ExtraRows * myMetrics.RowHeight;
    }
    // Lets each column of small buttons hold `rows` more rows than the style's, the caption
    // moving down by as many rows: the pop-up window's last resort when even the small layout
    // is wider than the screen. 0 is the ribbon's own layout.
    void SetExtraRows(int rows);

    QString HelpTag() const { return mHelpTag; }
    void setHelpTag(const QString& value);
    bool BBCode() const { return false; }
    bool MouseDown() const { return mMouseDown; }
    bool MouseOver() const { return mMouseOver; }
    // The cached 5 x 4 downward arrow of a collapsed section, in CollapsedTextColor.
    const Picture& DisclosureBuffer();

    QString Caption;
    QList<std::shared_ptr<RibbonButton>> Buttons;
    bool hasOptions = false;
    int DefaultWidth = 0;
    int OptionsState = 0;
    int TempWidth = 0;
    int Priority = 0;
    int TempMode = 0;
    int ExtraRows = 0;
    Picture Icon;
    bool Enabled = false;
    bool Visible = false;
    QString Name;
    QString IconName;
    QString IconMode;
    Picture HelpPicture;
    QString HelpPictureName;
    QString HelpPictureMode;

    // Results of the last measurement, drawing and mouse tests, and the style's values.
    QList<int> ButtonWidths;
    int LastMouseOver = -1;
    int LastMouseDown = -1;
    int RealWidth = 0;
    int CaptionCut = 0;
    int X = 0;
    int Y = 0;
    int Style = 0;
    Colors myColors;
    Metrics myMetrics;
    Picture Highlight;
    Picture OptionsBuffer;

protected:
    // The launcher picture for its current state.
    Picture DrawOptions();
    int ButtonFromXY(int x, int y);
    void DeselectAll();
    void Init();

private:
    // One button's place by the column rule: its column's left edge (from the first column),
    // its row offset, and whether it stands in a column of small buttons.
    struct Place
    {
        int left = 0;
        int row = 0;
        bool small = false;
    };
    // Walks the buttons by the column rule. prepare(i) runs first for every button (measuring
    // it); isSmall(i) tells whether button i stacks in columns; width(i, place) gives a visible
    // button's width (drawing it there); visit(i, place, width) sees every visible button and
    // may stop the walk by returning true. Returns the total width of the columns.
    int walkColumns(int count, const std::function<void(int)>& prepare,
                    const std::function<bool(int)>& isSmall,
                    const std::function<int(int, const Place&)>& width,
                    const std::function<bool(int, const Place&, int)>& visit) const;
    bool isSmallButton(int index) const;
    void drawCollapsedStyle2(Graphics& g, int x, int y, int W);
    void drawCollapsed(Graphics& g, int x, int y, int W);
    void drawExpanded(Graphics& g, int x, int y, int W, int controlLeft, int controlTop, int fadeStep);
    Picture collapsedIcon();

    // The style's metrics before the font's growth is added.
    Metrics mStyleMetrics;
    bool mMouseOver = false;
    bool mMouseDown = false;
    Picture mDisclosureBuffer;
    QString mHelpTag;
};
