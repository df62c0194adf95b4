#pragma once

#include "skin/Module1.h"

#include <QColor>
#include <QString>
#include <QStringList>

class QObject;

// Built-in defaults of the main window's code editor, skin canvas and Edit menu.
namespace InitModule {

// The code editor's default appearance and behaviour, in the order the editor applies them.
// Settings not listed here (block highlighting, modified-line marks, the bookmark bar, the
// syntax definition) keep their values.
struct EditorDefaults
{
    QString TextFont = QStringLiteral("System"); // the platform's system font
    int TextSize = 0;                            // the platform's default size
    bool DisplayLineNumbers = true;
    bool EnableAutocomplete = true;
    int LeftMarginOffset = 4;
    bool Border = true;
    int TabWidth = 4;
    QColor BorderColor = QColor(0x88, 0x88, 0x88);
    QColor BackColor = QColor(0xFF, 0xFF, 0xFF);
    QColor CaretColor = QColor(0x00, 0x00, 0x00);
    QColor TextColor = QColor(0x00, 0x00, 0x00);
    QColor LineNumbersColor = QColor(0x88, 0x88, 0x88);
    QColor GutterBackgroundColor = QColor(0xEE, 0xEE, 0xEE);
    QColor GutterSeparationLineColor = QColor(0x88, 0x88, 0x88);
    QColor TextSelectionColor = QColor(0xA8, 0xCD, 0xF1);
    bool HighlightMatchingBrackets = true;
    bool AutoCloseBrackets = false;
    bool AutoIndentNewLines = true;
    bool DisplayInvisibleCharacters = false;
    bool ThickInsertionPoint = true;
    bool EnableLineFoldings = true;
};
const EditorDefaults& CodeEditFieldDefaults();

// The built-in autocomplete vocabulary: words separated by single blanks.
QString VocabularyText();
// The words the editor's autocomplete offers, each once (letter case ignored) in the
// vocabulary's order, followed by the names of the project's constants when there are any.
QStringList CodeEditFieldWords();

// Sets Module1's two selection colours to their defaults and returns the first, the colour
// the canvas then draws its selection in.
QColor PanViewColors();

// Gives the Edit menu's items (QActions named "EditClear", "EditCopy", "EditCut", "EditPaste"
// and "EditSelectAll" below the owner) their icons and tags (the action's data). Call after
// the icons are loaded.
void MenuItems(QObject* menuOwner);

} // namespace InitModule
