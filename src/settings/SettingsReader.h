#pragma once

#include "settings/SettingsTarget.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <utility>

struct WindowSettings;

// Reads "Config.ini" into the settings globals, key by key as SettingsTable describes them,
// then fits the window's bounds to the screen. Values for the window and its controls go into
// INI_Read_Write::Controls.
class SettingsReader
{
public:
    SettingsReader();

    // Reads the file at path. Returns false, with an error text, when an existing file
    // cannot be read; the globals are then left untouched.
    bool read(const QString& path);
    QString errorString() const { return mError; }
    // What was read but not understood (a file that holds no settings, a value that is no
    // number), one line each, saying what was used instead; empty when all was read.
    const QStringList& notes() const { return mNotes; }
    // How the values were come by (no file, defaults only, or stored values).
    SettingsTarget::Source source() const { return mSource; }

    // Size of the main screen against which the stored bounds are checked. The first
    // screen's by default.
    void setMainScreenSize(const QSize& size) { mScreen = size; }

    // The window's minimum size given by its layout.
    static constexpr int MinimumWidth = 600;
    static constexpr int MinimumHeight = 400;
    // Stored text sizes and the editor's left margin beyond these are damage, not choices;
    // they read as the default.
    static constexpr int MaximumTextSize = 200;
    static constexpr int MaximumLeftMargin = 200;

    // Corrects stored bounds so the window lies on a screen of the given size.
    static void FixBounds(WindowSettings& window, const QSize& mainScreen);

    // The restore positions of the two splitters from their stored left edges: the first at
    // least its minimum; the second, when it lies past the window width minus its maximum and
    // its own width, at that bound but no further right than 200 pixels from the window's
    // edge; the first, when the second could not stand 100 right of it inside the window, 100
    // left of the second but at least its minimum; then the second at least the first plus 100
    // (which wins when the two bounds conflict).
    static std::pair<int, int> SplitterRestorePositions(int stored1, int stored2, int minimum1,
                                                        int windowWidth, int maximum2, int splitter2Width);

    // A path the program can refer to: absolute, in a folder that exists.
    static bool CanReferTo(const QString& path);

private:
    void readStored(const QString& text);

    QSize mScreen;
    QString mError;
    QStringList mNotes;
    SettingsTarget::Source mSource = SettingsTarget::Source::NoFile;
};
