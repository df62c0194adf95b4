#pragma once

#include "Paint.h"

#include <QList>
#include <QString>

// One icon file of resources/Icons: its name (the file is name + ".png"), its square size in
// pixels (the file is twice as wide, picture and mask side by side) and its drawing.
struct IconSpec
{
    QString name;
    int size;
    Drawing draw;
};

// Every masked icon the program looks up by name, large ones at 32 pixels and "-small"
// ones at 16, plus the About logo at 64.
QList<IconSpec> iconSet();
