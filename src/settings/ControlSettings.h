#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// The settings that belong to the main window and its controls (bounds, splitters, the code
// editor, the canvas, the recent files, the browser defaults and the shared view switches).
// The settings reader fills them from "Config.ini" and the writer stores them; a window that
// holds the real controls copies them in and out through SettingsTarget. Until such a window
// exists they simply live here, so the file keeps every value it was given.

// The main window's place.
struct WindowSettings
{
    // The reader maximises the window whenever the file gives it no bounds.
    bool Maximize = true;
    int Left = 20;
    int Top = 50;
    int Width = 600;
    int Height = 522;
};

// The options of the code editor, with the values the editor gets when the settings file has
// none; ShowBookmarksBar is the shared switch of the bookmark bar beside it.
struct EditorSettings
{
    QString TextFont = QStringLiteral("System");
    int TextSize = 0;
    bool DisplayLineNumbers = true;
    bool EnableAutocomplete = true;
    int LeftMarginOffset = 4;
    bool Border = true;
    QColor BorderColor = QColor(0x88, 0x88, 0x88);
    QColor BackColor = QColor(0xFF, 0xFF, 0xFF);
    QColor CaretColor = QColor(0, 0, 0);
    QColor TextColor = QColor(0, 0, 0);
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
    bool HighlightBlocksOnMouseOverGutter = false;
    bool DisplayDirtyLines = false;
    bool ShowBookmarksBar = false;
};

// The manual selection rectangle: its corner and its inclusive, signed width and height.
// An empty rectangle (all corners 0) is one pixel wide and high.
struct ManualSelectionSettings
{
    int X1 = 0;
    int Y1 = 0;
    int Width = 1;
    int Height = 1;
};

// The skin canvas and the selection switches shared with it.
struct CanvasSettings
{
    bool Invert_MouseWheel = true;
    QColor SelectionColor1 = QColor(0, 0, 0);
    QColor SelectionColor2 = QColor(0, 0, 0);
    bool SelectionChangeColor = false;
    // The colour the canvas draws its selection in.
    QColor SelectionColor = QColor(0x33, 0x99, 0xFF);
    // None when the program has no manual selection rectangle.
    std::optional<ManualSelectionSettings> ManualSelection = ManualSelectionSettings{};
    bool UseWideZoom = false;
    bool ShowGrid = false;
    int gridWidth = 40;
    int gridHeight = 40;
    QColor GridColor = QColor(0xC0, 0xC0, 0xC0);
};

// Default fonts and colours of the skin browser; index 0 the browser list, 1 the options,
// 2 the widgets.
struct BrowserSettings
{
    std::array<QString, 3> B_Text_Font;
    std::array<int, 3> B_Text_Size{0, 0, 0};
    std::array<bool, 3> B_Text_Weight{false, false, false};
    std::array<QColor, 2> B_Text_Color{QColor(0, 0, 0), QColor(0, 0, 0)};
    std::array<QColor, 2> B_Selected_Color{QColor(0, 0, 0), QColor(0, 0, 0)};
    std::array<QColor, 2> B_Stripes_Color{QColor(0, 0, 0), QColor(0, 0, 0)};
    std::array<QColor, 8> W_Colors{QColor(0, 0, 0), QColor(0, 0, 0), QColor(0, 0, 0), QColor(0, 0, 0),
                                   QColor(0, 0, 0), QColor(0, 0, 0), QColor(0, 0, 0), QColor(0, 0, 0)};
};

struct ControlSettings
{
    WindowSettings Window;
    // Left edges, in window pixels, of the splitter between editor and canvas and of the one
    // between canvas and property grid. The reader stores the values as read; the window
    // bounds them (SettingsReader::SplitterRestorePositions) when it applies them.
    int Splitter1 = 0;
    int Splitter2 = 0;
    // The element type whose template the property grid holds (written, never read back).
    QString Element;
    // The open document has unsaved changes (written; the main window reads it back itself).
    bool TextHasChanged = false;
    // Absolute path of the document to open at start: the open document, or the index file
    // of an open multi-page remote set. Empty when there is none.
    QString Document;
    bool FullPathInTitle = false;
    EditorSettings Editor;
    CanvasSettings Canvas;
    // Recent files of the ribbon's application menu, most recent first.
    QStringList RecentFiles;
    BrowserSettings Browser;
};
