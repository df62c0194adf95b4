#pragma once

#include "platform/Picture.h"

#include <QColor>
#include <QList>
#include <QString>

#include <memory>

class Graphics;
class RibbonEmbeddedControl;
class RibbonSection;
class XmlNode;

// One page of the ribbon: a label in the tab strip and a body holding a row of sections. It
// lays its sections out for the ribbon's width (shrinking them by priority), draws its body
// and its label in the ribbon's style, hands the mouse to the section under it and writes its
// element of the ribbon definition.
//
// Results of the last layout and drawing and the style's values are public members so that
// the band and the tests can read them; only the tab writes them.
class RibbonTab
{
public:
    struct Colors
    {
        QColor SeparatorColor1, SeparatorColor2, SelectedTextColor, TextColor, SelectedBorderColor;
        QColor SelectedBorderColor2, SelectedTopColor, SelectedBottomColor, HoverFillColor, HoverBorderColor;
        QColor HoverBorderColor2, TextShadowColor, BodyBorderColor, BodyTopColor, BodyBottomColor;
    };
    struct Metrics
    {
        int TextBaseline = 17;
    };

    RibbonTab(const QString& name, const QString& caption, bool visible, const Picture& icon,
              const QString& iconName);
    virtual ~RibbonTab();

    // Paints the body: the style's background, the visible sections from x + 4 with the
    // separators between them. width is the room for the sections; force asks for a new layout.
    virtual void Draw(Graphics& g, int x, int y, int left, int top, int width, int step, bool force);
    // Hover tracking in body coordinates (y from the sections' top): 4 when the body must be
    // redrawn, else 0.
    virtual int MouseMove(int x, int y);
    // Resets every section; 4 when one of them had been under the mouse, else 0.
    virtual int ClearAllStates(bool hideEmbedded);
    // The hit path of a press: "section.button", "-1.-1" for no section, "-1" below the sections.
    virtual QString MouseDown(int x, int y);
    // Chooses the sections' display modes for a width; pass 0 starts a fresh layout.
    virtual void Simulate(int width, int pass);
    virtual void appendToXMLNode(XmlNode& node, bool writeDefaults, bool embedPictures);
    // The hovered section and item as "section.item"; x moves to the item's left edge.
    virtual QString MouseOverIndex(int& x, int y);
    virtual void SetColor(const QColor& c);
    virtual void SetHighlightColor(const QColor& c);
    virtual void SetStyle(int style, bool firstTab);
    // Takes the heights of the system font as it is now, for the label and the sections.
    void FitToFont();
    // Paints the label with its left edge at x and returns its width (0 when invisible). Also
    // records the caption's accelerator character in ShortCut.
    // The widest the label may be (0: as wide as its caption needs); a caption that does not
    // fit in it is drawn shortened, ending in "…".
    int LabelLimit = 0;
    virtual int DrawLabel(Graphics& g, int x, int y, int height, int innerOffset, bool selected,
                          bool hovered);

    QString Caption;
    QList<std::shared_ptr<RibbonSection>> Sections;
    bool Visible = false;
    Picture Icon;
    QString Name;
    QString IconName;
    QString IconMode;
    bool HasBackColor = false;
    QColor BackColor = QColor(0, 0, 0);
    QString ShortCut;
    // Controls of the window placed on the body itself, in the order added.
    QList<std::shared_ptr<RibbonEmbeddedControl>> EmbeddedControls;

    // Results of the last layout, drawing and mouse tests, and the style's values.
    QList<int> SectionWidths;
    int LastMouseOver = 0;
    int NecessaryWidth = 0;
    int LastWidth = 0;
    int Style = 0;
    Colors myColors;
    Metrics myMetrics;
    Picture Buffer;

protected:
    // The section under a point in the band's coordinates, or -1.
    int SectionForXY(int x, int y);
    void Init(bool firstTab);

private:
    // The picture drawn between two sections in the current style.
    const Picture& SeparatorBuffer();
    bool drawBody(Graphics& g, int y, int width);
    void drawSelectedLabel(Graphics& g, int x, int N, int h);
    void drawHoveredLabel(Graphics& g, int x, int N, int h);
    void drawBackColorLabel(Graphics& g, int x, int y, int N, int h);

    Picture mSeparatorBuffer;
    bool ChangedStyle = false;
};
