#pragma once

#include "skin/EditorDefaults.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>

// The settings that belong to the main window and its controls (bounds, splitters, the code
// editor, the canvas, the recent files and the shared view switches). The skin browser's
// default fonts and colours are SkinModule's lists, which the reader and writer use directly.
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

// The options of the code editor: its built-in defaults, which the settings file starts from,
// plus the switches only the file keeps. ShowBookmarksBar is the shared switch of the bookmark
// bar beside it. TabWidth is the editor's own and is not stored.
struct EditorSettings : InitModule::EditorDefaults
{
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
};
