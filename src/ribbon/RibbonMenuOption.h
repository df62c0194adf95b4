#pragma once

#include "platform/Picture.h"

#include <QColor>
#include <QList>
#include <QString>

#include <memory>

class Graphics;
class XmlNode;

// One entry of the ribbon's application menu: a command row 44 pixels high with a 32 x 32 icon
// and a caption whose letter after "&" is underlined, or a separator 2 pixels high. An entry
// with sub-options draws an arrow at its right end and paints the panel that lists them beside
// the options column, where it also finds and highlights the sub-option under the mouse.
class RibbonMenuOption
{
public:
    struct Colors
    {
        QColor SeparatorTop, SeparatorBottom, TextNormal, TextShadow, TextDisabled, ArrowLeft, ArrowRight;
        QColor HoverBorder, HoverCorner, HoverTop1, HoverTop2, HoverBottom1, HoverBottom2;
        QColor PanelBorder, PanelBack, PanelHeaderBack, PanelHeaderLine1, PanelHeaderLine2, PanelHeaderText;
    };

    // A separator.
    RibbonMenuOption();
    RibbonMenuOption(const QString& name, const QString& caption, const Picture& icon, bool hasMenu,
                     bool enabled, bool visible, const QString& helpTag, const QString& subCaption,
                     bool subOption);
    virtual ~RibbonMenuOption() = default;

    // Paints the entry as a row of the options column; the height taken: 0 hidden, 2 for a
    // separator, else 44.
    virtual int Draw(Graphics& g, int x, int y, int width);
    // Paints the panel of sub-options into the rectangle; nothing without sub-options.
    virtual void DrawSub(Graphics& g, int x, int y, int width, int height);
    // Paints the entry as a row of a sub-option panel; 0 when hidden, else 44.
    virtual int DrawSubOption(Graphics& g, int x, int y, int width);
    // Highlights the sub-option under a point of the panel and answers its index, or -1.
    virtual int MouseMove(int x, int y);
    // The enabled, visible sub-option at a point of the panel (y from its top), or -1.
    virtual int SubOptionFromXY(int x, int y);
    // Clears the sub-options' highlight; with all also the entry's own. True when a sub-option
    // is still marked as last hovered.
    virtual bool ClearAllStates(bool all);
    virtual void SetColor(const QColor& base);
    virtual void SetStyle(int style);
    // Appends the option's element of the ribbon definition, its sub-options nested inside.
    virtual void appendToXMLNode(XmlNode& parent, bool allAttributes, bool binaryIcons);

    // The sub-option panel at the system font: its heading band and one row, as designed (25
    // and 44 pixels) or taller when the font's lines need more, with the texts' baselines.
    struct SubRows
    {
        int header = 25;
        int row = 44;
        int headerBaseline = 17;
        int captionBaseline = 16;
        int subBaseline = 33;
    };
    static SubRows subRows();
    // The width the sub-option panel needs at the system font for its heading and every row's
    // caption and text to show whole; 0 for an option with no panel.
    int SubPanelWidth() const;

    QString HelpTag() const { return mHelpTag; }
    // Stores the text with every line end, and every "\n" written out, as a line feed.
    void setHelpTag(const QString& value);
    // The 4 x 7 arrow pointing right, cached until the colours change.
    const Picture& DisclosureBuffer();
    bool BBCode() const { return false; }
    bool SubBBCode() const { return false; }

    QString Caption;
    Picture Icon;
    bool Enabled = false;
    QString Name;
    bool Separator = false;
    bool Visible = false;
    bool HasMenu = false;
    QString IconMode;
    QString IconName;
    Colors myColors;
    // 0 normal, 1 highlighted, 2 the right-hand part of a split entry highlighted.
    int State = 0;
    bool DoubleButton = false;
    QList<std::shared_ptr<RibbonMenuOption>> SubOptions;
    QString SubCaption;
    bool SubOption = false;
    int SubWidth = 0;
    int LastMouseOver = -1;
    int Style = 0;

protected:
    virtual void Init();

private:
    // The highlight of a hovered row; inMenu is true for a row of the options column.
    void drawRowHighlight(Graphics& g, int x, int y, int width, bool inMenu, int height = 44);

    QString mHelpTag;
    Picture mDisclosureBuffer;
};
