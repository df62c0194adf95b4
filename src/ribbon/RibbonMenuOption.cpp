#include "ribbon/RibbonMenuOption.h"

RibbonMenuOption::RibbonMenuOption() : Separator(true) {}

RibbonMenuOption::RibbonMenuOption(const QString& name, const QString& caption, const Picture& icon,
                                   bool hasMenu, bool enabled, bool visible, const QString& helpText,
                                   const QString& subCaption, bool subOption)
    : Name(name), Caption(caption.isEmpty() ? name : caption), Icon(icon), HasMenu(hasMenu), Enabled(enabled),
      Visible(visible), HelpText(helpText), SubCaption(subCaption), SubOption(subOption)
{
}

void RibbonMenuOption::SetStyle(int style)
{
    Style = style;
    for (const auto& option : SubOptions)
        option->SetStyle(style);
}

void RibbonMenuOption::SetColor(const QColor& base)
{
    for (const auto& option : SubOptions)
        option->SetColor(base);
}
