#pragma once

#include "platform/Picture.h"

#include <QColor>
#include <QString>

#include <memory>

class Graphics;
class RibbonEmbeddedControl;
class XmlNode;
struct MenuEntry;

// One command of a ribbon section: a large button (32-pixel icon above a caption of up to two
// lines), a one-row button, a drop-down or split button, a check box, a radio button or a
// separator. The section owns its buttons, measures them (Simulate), draws them (Draw) and
// hit-tests them with the widths they return.
//
// Fields the section reads after a measurement or a drawing (X, Y, TempMode, RealWidth,
// CaptionCut) and the style's colours and metrics are public members so that the section and
// the tests can read them; only the button's own operations write them.
class RibbonButton
{
public:
    // The button's 18 colours for its style.
    struct Colors
    {
        QColor SeparatorColor1, SeparatorColor2, TextColor, TextShadowColor, DisabledTextColor, ArrowColor;
        QColor HoverBorderColor, HoverInnerBorderColor, HoverTopColor1, HoverTopColor2, HoverBottomColor1,
            HoverBottomColor2;
        QColor PressedBorderColor1, PressedBorderColor2, PressedTopColor1, PressedTopColor2,
            PressedBottomColor1, PressedBottomColor2;
    };
    struct Metrics
    {
        int SmallHeight = 0;
        int LargeHeight = 0;
        int IconTop = 0;
        // Pixels the system font's line is taller than the rows were drawn for (see
        // RibbonModule::LineGrowth): a small row grows by it, a large button by three times it.
        int LineGrowth = 0;
    };

    // A separator: 8 pixels wide, visible, never hit.
    RibbonButton();
    RibbonButton(const QString& name, const QString& caption, const Picture& icon, const Picture& smallIcon,
                 int defaultWidth, bool horizontal, bool hasMenu, bool enabled, bool visible,
                 const QString& helpTag, const Picture& helpPicture);
    virtual ~RibbonButton() = default;
    RibbonButton(const RibbonButton&) = default;
    RibbonButton& operator=(const RibbonButton&) = default;

    // Paints the button with its top-left corner at (x, y) and returns its width (0 when
    // invisible). offsetX/offsetY place the surface in the window that owns embedded controls.
    virtual int Draw(Graphics& g, int x, int y, int offsetX, int offsetY, bool sectionEnabled);
    // Shows the button's menu (or the given one, for this showing only) just below the button;
    // x and y are the screen position of the surface it was last drawn on. Returns the chosen
    // entry's key, empty when nothing was chosen or there is no menu.
    virtual QString Popup(int x, int y, const std::shared_ptr<MenuEntry>& menu);
    // The button's width in a display mode (0 large, 1 small, 2 collapsed, 3 pop-up).
    virtual int Simulate(int mode);
    // Appends the button's "button" element to its section's element.
    virtual void appendToXMLNode(XmlNode& node, bool writeDefaults, bool embedPictures);
    // Adds the left edge of the last drawing to x.
    virtual void GetXY(int& x, int y) const;
    virtual void SetColor(const QColor& c);
    virtual void SetHighlightColor(const QColor& c);
    virtual void SetStyle(int style);
    // Takes the heights of the system font as it is now.
    void FitToFont();

    // The small icon: given, or cut from the large icon's top-left 32 x 32 area at 16 pixels
    // (24 in style 4) on first use and kept.
    Picture SmallIcon();
    void setSmallIcon(const Picture& value);
    bool computedSmallIcon() const { return ComputedSmallIcon; }
    // The help text; "\n" escapes and any line ends become "\n".
    QString HelpTag() const { return mHelpTag; }
    void setHelpTag(const QString& value);
    // Captions are plain text.
    bool BBCode() const { return false; }
    // Laid out in one row; always for check boxes and radio buttons.
    bool Horizontal() const { return Checkbox || RadioButton || mHorizontal; }
    void setHorizontal(bool value) { mHorizontal = value; }
    // The cached 5 x 4 downward arrow in ArrowColor.
    const Picture& DisclosureBuffer();

    QString Caption;
    bool HasMenu = false;
    bool Enabled = false;
    int DefaultWidth = 0;
    bool DoubleButton = false;
    bool Selected = false;
    Picture Icon;
    int State = 0; // 0 normal, 1 under the mouse, 2 pressed
    std::shared_ptr<MenuEntry> Menu;
    bool Separator = false;
    bool Visible = false;
    QString Name;
    QString IconName;
    QString SmallIconName;
    QString SmallIconMode;
    QString IconMode;
    Picture HelpPicture;
    QString HelpPictureName;
    QString HelpPictureMode;
    bool WhiteSpace = false;
    int BlinkAmount = 0;
    bool Blink = false;
    bool Checkbox = false;
    bool RadioButton = false;
    // A control of the window shown in the button's place.
    std::shared_ptr<RibbonEmbeddedControl> EmbeddedControl;

    // Results of the last measurement and drawing, and the style's values.
    int X = 0;
    int Y = 0;
    int TempMode = 0;
    int RealWidth = 0;
    int CaptionCut = 0;
    int Style = 0;
    Colors myColors;
    Metrics myMetrics;

protected:
    void Init();

private:
    // Drawing steps, in RibbonButtonDrawing.cpp.
    void drawSeparator(Graphics& g, int x, int y);
    void drawBackground(Graphics& g, int x, int y, int w);
    void drawOneRowContent(Graphics& g, int x, int y, bool enabled);
    void drawLargeContent(Graphics& g, int x, int y, int w, bool enabled);
    void placeEmbeddedControl(Graphics& g, int y, int w, int offsetX, int offsetY);

    Picture mSmallIcon;
    bool mHorizontal = false;
    bool ComputedSmallIcon = false;
    Picture mDisclosureBuffer;
    QString mHelpTag;
};
