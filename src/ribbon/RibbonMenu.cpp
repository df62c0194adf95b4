#include "ribbon/RibbonMenu.h"

#include "platform/Graphics.h"
#include "ribbon/ColorArithmetic.h"
#include "ribbon/RibbonMenuOption.h"

#include <algorithm>

RibbonMenu::RibbonMenu(const Picture& icon, bool visible, int width, int defaultHeight, int optionsWidth, int,
                       int)
    : Icon(icon), Visible(visible), Width(width), DefaultHeight(defaultHeight), OptionsWidth(optionsWidth)
{
}

RibbonMenu::~RibbonMenu() = default;

void RibbonMenu::Draw(Graphics& g, bool open, int height, int left)
{
    Left = left;
    if (height >= 1)
        Height = height;
    const int h = std::max(1, Height);
    // A plain face until the menu's own look is drawn: lighter under the mouse or open.
    g.ForeColor = State == 1 || open ? QColor(0xF9, 0xF9, 0xF9) : QColor(0xE4, 0xE4, 0xE4);
    g.FillRect(left, 0, 56, h - 1);
    g.ForeColor = QColor(0xAB, 0xAB, 0xAB);
    g.DrawRect(left, 0, 56, h);
    if (!Icon.isNull())
        g.DrawPicture(Icon.image(), left + (56 - Icon.width()) / 2, (h - Icon.height()) / 2);
}

void RibbonMenu::SetStyle(int style)
{
    Style = style;
    for (const auto& option : Options)
        option->SetStyle(style);
}

void RibbonMenu::SetColor(const QColor& base)
{
    for (const auto& option : Options)
        option->SetColor(base);
}
