#pragma once

#include "skin/EditorDefaults.h"

#include <QColor>
#include <QString>
#include <QStringList>

// The settings that belong to the main window's own controls (bounds, splitters, the code
// editor, the canvas, the recent files), which no module global holds. The settings reader
// fills them from "Config.ini" and the writer stores them; a window that holds the real
// controls copies them in and out through SettingsTarget. Until such a window exists they
// simply live here, so the file keeps every value it was given. Settings that are module
// globals (the title, zoom list and selection switches and colours of Module1, the bookmark
// bar, the manual selection, the wheel direction of CanvasGlobals) are read and written there
// and are not kept here a second time. The skin browser's default fonts and colours are
// SkinModule's lists, which the reader and writer use directly.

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
// plus the switches only the file keeps. TabWidth is the editor's own and is not stored.
struct EditorSettings : InitModule::EditorDefaults
{
    bool HighlightBlocksOnMouseOverGutter = false;
    bool DisplayDirtyLines = false;
};

// The skin canvas's own properties.
struct CanvasSettings
{
    // The colour the canvas draws its selection in.
    QColor SelectionColor = QColor(0x33, 0x99, 0xFF);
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
    // The window's content width the two were stored at, so that a window of another width
    // gives the panes the same shares of it; 0 (settings of older versions): not known, the
    // places are taken as they stand.
    int SplittersWidth = 0;
    // The ribbon was minimised to its tab strip.
    bool RibbonMinimized = false;
    // The element type whose template the property grid holds (written, never read back).
    QString Element;
    // The open document has unsaved changes (written; the main window reads it back itself).
    bool TextHasChanged = false;
    // Absolute path of the document to open at start: the open document, or the index file
    // of an open multi-page remote set. Empty when there is none.
    QString Document;
    EditorSettings Editor;
    CanvasSettings Canvas;
    // Recent files of the ribbon's application menu, most recent first.
    QStringList RecentFiles;
};
