#pragma once

#include "skin/SkinModule.h"

// Puts the skin browser's default fonts and colours back to their start values (empty fonts,
// size 0, not bold, black). Both the skin scan and the settings file change them.
inline void resetBrowserLists()
{
    SkinModule::B_Text_Font = {QString(), QString(), QString()};
    SkinModule::B_Text_Size = {0, 0, 0};
    SkinModule::B_Text_Weight = {false, false, false};
    SkinModule::B_Text_Color = {QColor(0, 0, 0), QColor(0, 0, 0)};
    SkinModule::B_Selected_Color = {QColor(0, 0, 0), QColor(0, 0, 0)};
    SkinModule::B_Stripes_Color = {QColor(0, 0, 0), QColor(0, 0, 0)};
    SkinModule::W_Colors.fill(QColor(0, 0, 0));
}
