#pragma once

#include "skin/EditorDefaults.h"

#include <QColor>
#include <QMap>
#include <QString>
#include <QStringList>

class QObject;

// Built-in defaults of the main window's code editor, skin canvas and Edit menu.
namespace InitModule {

const EditorDefaults& CodeEditFieldDefaults();

// The built-in autocomplete vocabulary: words separated by single blanks.
QString VocabularyText();
// The words the editor's autocomplete offers, each once (letter case ignored) in the
// vocabulary's order, followed by the names of the project's constants.
QStringList CodeEditFieldWords(const QMap<QString, QString>& constants = {});

// Sets Module1's two selection colours to their defaults and returns the first, the colour
// the canvas then draws its selection in.
QColor PanViewColors();

// Gives the Edit menu's items (QActions named "EditClear", "EditCopy", "EditCut", "EditPaste"
// and "EditSelectAll" below the owner) their icons and tags (the action's data). Call after
// the icons are loaded.
void MenuItems(QObject* menuOwner);

} // namespace InitModule
