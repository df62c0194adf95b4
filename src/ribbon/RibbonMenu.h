#pragma once

#include "platform/Picture.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class Graphics;
class RibbonMenuOption;

// The ribbon's application menu: the button at the left end of the tab strip, its options and
// the list of recent files the band keeps up to date. The band draws the button and hands the
// menu to the pop-up window, which shows and works it.
class RibbonMenu
{
public:
    RibbonMenu(const Picture& icon, bool visible, int width, int defaultHeight, int optionsWidth, int, int);
    virtual ~RibbonMenu();

    // Paints the menu button, 56 pixels wide and height tall, at (left, 0).
    virtual void Draw(Graphics& g, bool open, int height, int left);
    virtual void SetStyle(int style);
    virtual void SetColor(const QColor& base);

    Picture Icon;
    QString IconName;
    // The menu button exists only while visible.
    bool Visible = true;
    // 1 while the mouse is over the menu button.
    int State = 0;
    int Width = 0;
    int DefaultHeight = -1;
    int OptionsWidth = -1;
    int Style = 0;
    // Remembered by Draw for hit testing and placing the opened menu.
    int Left = 0;
    int Height = 0;
    // Absolute paths, the most recent first.
    QStringList RecentFiles;
    QList<std::shared_ptr<RibbonMenuOption>> Options;
};
