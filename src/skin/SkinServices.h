#pragma once

#include <QList>
#include <QString>
#include <functional>

class QWidget;

// What the skin module needs from other areas of the program, in one place: the texts of the
// loaded language, the settings' list of dismissed notices, the text-zone resource, and the
// main window's controls. The texts and lists answer on their own; the window links are
// empty until the main window assigns them, and an empty link does nothing.
namespace SkinServices {

// Numbered message of the loaded language; its English text while no language has been read.
QString Message(int number);
// Text of the loaded language for a key; the key itself when it has no text.
QString Lng(const QString& key);
// Tells the user, with a stop sign, that resource files are missing (message 45).
void ShowMissingResources();

// The settings' notice list: entry 0 is 1 when all notices are off, entries from 1 on are
// the ids of the notices the user asked not to see again.
QList<int>& RunOnce();
// True when that list keeps the numbered notice from showing.
bool NoticeSuppressed(int id);

// The whole text of the "textzone.xml" resource; empty when it cannot be read.
QString TextzoneText();

// Shows a once-only notice with its "Do not show this message again" box and waits for it
// to close. Empty: the notice is shown as a plain message.
extern std::function<void(const QString& text, int id, int mode, QWidget* owner)> ShowNotice;
// Selects a 0-based line of the main window's code editor and redraws it.
extern std::function<void(int line)> SelectEditorLine;
// Rebuilds the main window's title.
extern std::function<void()> ChangeTitle;
// Reloads the skin canvas's zoom steps (wide or normal).
extern std::function<void(bool wide)> LoadZoom;
// Sets the selected state of the ribbon button "ChangeColor" when the ribbon has one.
extern std::function<void(bool selected)> SetChangeColorSelected;

} // namespace SkinServices
