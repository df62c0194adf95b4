#pragma once

struct ControlSettings;

// What the settings file needs of the window that holds the real controls. The main window
// implements it and installs itself with INI_Read_Write::SetTarget.
class SettingsTarget
{
public:
    // How the reader came by the values it hands over.
    enum class Source {
        // No settings file: maximise the window and give the editor its defaults; nothing else.
        NoFile,
        // A file without window bounds (as written while the default settings are to be
        // restored): maximise the window, editor and canvas defaults; nothing else.
        Defaults,
        // Every value comes from the file: apply all of them, then mark the ribbon buttons
        // "ShowGrid" (when the grid shows), "InvisibleChar" and "AutoOpen" and redraw it.
        Stored,
    };

    virtual ~SettingsTarget();

    // Copies the live state of the window and its controls into values. Called before each
    // write, and before a read so that values the file leaves alone keep the controls' own.
    virtual void collectSettings(ControlSettings& values) = 0;

    // Gives the window and its controls the values the reader has just settled.
    virtual void applySettings(const ControlSettings& values, Source source) = 0;
};
