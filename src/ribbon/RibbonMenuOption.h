#pragma once

#include "platform/Picture.h"

#include <QList>
#include <QString>

#include <memory>

// One entry of the ribbon's application menu: a command with a name (its key) and a caption,
// optionally opening a column of sub-options; one made without arguments is a separator.
class RibbonMenuOption
{
public:
    // A separator line.
    RibbonMenuOption();
    RibbonMenuOption(const QString& name, const QString& caption, const Picture& icon, bool hasMenu,
                     bool enabled, bool visible, const QString& helpText, const QString& subCaption,
                     bool subOption);
    virtual ~RibbonMenuOption() = default;

    virtual void SetStyle(int style);
    virtual void SetColor(const QColor& base);

    QString Name;
    QString Caption;
    Picture Icon;
    bool HasMenu = false;
    bool Enabled = true;
    bool Visible = true;
    bool Separator = false;
    QString HelpText;
    QString SubCaption;
    bool SubOption = false;
    int Style = 0;
    QList<std::shared_ptr<RibbonMenuOption>> SubOptions;
};
