#pragma once

#include <QColor>
#include <QString>

namespace InitModule {

// The code editor's default appearance and behaviour, in the order the editor applies them.
// Settings not listed here (block highlighting, modified-line marks, the bookmark bar, the
// syntax definition) keep their values. The settings file starts from these as well, so the
// editor and a fresh "Config.ini" never disagree.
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

} // namespace InitModule
