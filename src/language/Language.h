#pragma once

#include "language/LangDictionary.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The texts of the user interface in the chosen language: captions by key, and the numbered
// messages. Translations come from ".lng" files in the application folder and in the
// Resources/Languages folder.
namespace Language {

inline constexpr int MessageCount = 53;

// The maker's contact address, shown in message 40 and used by the contact window.
inline constexpr char ContactEmail[] = "contact@quorim.example";

// One language file found: the language it names and the file's absolute path.
struct LanguageEntry
{
    QString Name;
    QString Path;
};

// The numbered messages, 0 to 52; empty until the first ReadLanguage.
extern std::array<QString, MessageCount> Messages;
// The ".lng" files of the folder searched last.
extern QStringList LangFiles;
// Every language file found, application folder first; a name may occur more than once.
extern QList<LanguageEntry> AvailableLang;
// The whole text of the language file loaded last, line ends made the program's.
extern QString LangFile;
// The key lines of the loaded file; none while no language file is loaded.
extern std::optional<LangDictionary> LangList;

// Messages back to English, then searches the language files and loads the chosen one.
void ReadLanguage();
// Searches the application folder, then Resources/Languages.
void SearchAvailableLang();
// Searches again for the language files offered (after one was saved), keeping the one loaded.
void RefreshAvailableLang();
// Searches only the given folder.
void SearchAvailableLang(const QString& folder);
// Loads the file of INI_Read_Write::Lang; with none, the setting becomes "English".
void LoadLanguage();
// The text of a key: as written, else with its spaces removed, else the key itself.
QString Lng(const QString& key);
// The text of a key with "%1" replaced by the argument; the English text given here when no
// language file is loaded or the loaded ones lack the key.
QString Lng(const QString& key, const QString& english, const QString& argument = QString());
// Puts the loaded key lines on the clipboard, sorted.
void DebugLangFile();
// Every numbered message gets its English text.
void SetMessages();
// A numbered message as loaded; its English text while the language leaves it empty (before
// the first ReadLanguage, for one). Empty outside 0 to MessageCount - 1.
QString Message(int number);

// Puts every global back to its value at program start.
void ResetToStartValues();

} // namespace Language
