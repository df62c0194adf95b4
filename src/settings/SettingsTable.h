#pragma once

#include "settings/Setting.h"

#include <QString>
#include <vector>

// Every key of "Config.ini", in the order the file holds them: section, key, kind, start
// value, bounds and the global each fills. The reader, the writer and the reset all walk this
// table, so a new setting is one row here (a settings window edits the same rows through
// Setting::get and Setting::set).
class SettingsTable
{
public:
    static const std::vector<Setting>& Rows();
    // The row of a key (without regard to letter case), or nullptr.
    static const Setting* Find(const QString& section, const QString& key);

    // "[Position]"'s flag that the window fills the screen. A file without it holds no window
    // bounds at all (a first start, or the short file written while the defaults are to be
    // restored).
    static const Setting& Maximize();
    // The chosen language's name, read on its own before anything else at start.
    static const Setting& Language();
    // Whether the open document had unsaved changes when the file was written.
    static const Setting& TextHasChanged();

    // Puts every global with a start value in the table back to it.
    static void ResetToStartValues();
};
