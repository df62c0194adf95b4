#pragma once

#include "settings/ControlSettings.h"

#include <QList>
#include <QString>
#include <QStringConverter>
#include <optional>

class QFileInfo;
class SettingsTarget;

// The settings file "Config.ini" and the settings shared by the whole program.
namespace INI_Read_Write {

// Settings globals. Their keys and start values are in SettingsTable.
extern QString Lang;           // the chosen language's name
extern QString Open_directory; // folder in which the open dialogs start
extern bool AutoOpenSkin;      // open the last document at start
extern bool AutoProduce;       // stored and read back only
extern QString AutoProduceOS;  // stored and read back only
// Element 0 switches every once-only notice off when it is 1; the further elements are the
// numbers of the notices dismissed, in the order dismissed.
extern QList<int> RunOnce;
extern bool Latest_Version;      // update state
extern bool UpdateLater;         // update state
extern QString Software_Version; // the DJ application the user makes skins for
extern bool AutoUpdate;          // stored and read back only
// While true every write stores only the language. Never stored; false at start.
extern bool No_Write_Config;

// Values of the main window and its controls; see ControlSettings.h.
extern ControlSettings Controls;

// Looks a value up by section and key, both without regard to letter case; the first match
// in file order wins. A missing file, section or key gives defaultText; a key written without
// "=" gives the empty text. The file is read as UTF-8 unless another encoding is named.
QString GetConfigEntry(const QFileInfo& file, const QString& key, const QString& section,
                       std::optional<QStringConverter::Encoding> encoding = std::nullopt,
                       const QString& defaultText = QString());
// The same lookup in a file's whole text; the encoding is accepted and not used.
QString GetConfigEntry(const QString& text, const QString& key, const QString& section,
                       std::optional<QStringConverter::Encoding> encoding = std::nullopt,
                       const QString& defaultText = QString());

// "false", "no" and "0" (trimmed, any letter case) are false; every other text is true.
bool Str2Bool(const QString& text);
// "1" or "0".
QString Bool2Str(bool value);

// Writes the whole settings file, or only the language while No_Write_Config is set.
// Returns false when the file could not be written; the old file then stays as it was.
bool WriteConfig();
// Writes the short file: "[Version]" and the language.
bool WriteConfigMini();
// The reason the last write of the settings file failed ("Cannot write ...: No space left on
// device"); empty after a write that succeeded.
QString WriteConfigError();
// Meant to find the DJ application's name when none is stored; leaves it empty.
void Get_SoftwareVersion();

// Reads the settings file into the globals and hands the window's values to the installed
// target. Reports a file that cannot be read in a message box; returns false then.
bool ReadConfig();

// The window that holds the real controls, or nullptr (not owned).
void SetTarget(SettingsTarget* target);
SettingsTarget* Target();

// True when the numbered once-only notice must not be shown: all notices are switched off
// (element 0 is 1) or the notice was dismissed.
bool NoticeSuppressed(int number);

// Puts every global back to its value at program start (used when starting afresh).
void ResetToStartValues();

} // namespace INI_Read_Write
