#pragma once

#include <functional>

// The work of the start-up's steps, one function each, in the order they run behind the
// splash screen. The splash screen owns the order, the captions and the log lines; the work
// is kept apart so it can be replaced while testing the sequence. An empty function is
// skipped.
struct StartupSteps
{
    std::function<void()> ReadLanguageName; // "Lang" and "AutoUpdate" of "[Version]" in Config.ini
    std::function<void()> ReadLanguage;     // texts and numbered messages
    // The next three set values of the open document, which a new SkinDocument already holds
    // (a 1 x 1 size, the logo ratio, fresh relative positions and constants): the program's
    // own steps leave them empty.
    std::function<void()> ResetSkinSize; // no picture yet: 1 x 1
    std::function<void()> NewManualSelection;
    std::function<void()> SetStandardCursor;
    std::function<void()> Read_Actions;
    std::function<void()> Read_Textzone;
    std::function<void()> SetIndentation; // two blanks
    std::function<void()> SetLogoRatio;   // 4.116279
    std::function<bool()> OpenTemplates;  // false: a resource is missing and the program ends
    std::function<void()> OpenIcons;
    std::function<void()> MenuItems;        // the Edit menu's icons and tags
    std::function<void()> StartUpdateCheck; // empty: the splash screen starts its own check
    std::function<void()> InitSkin;         // relative positions and project constants

    // The program's own steps.
    static StartupSteps Standard();
};
