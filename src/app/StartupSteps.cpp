#include "app/StartupSteps.h"

#include "app/MenuBar1.h"
#include "canvas/CanvasGlobals.h"
#include "language/Language.h"
#include "platform/AppResources.h"
#include "platform/Folders.h"
#include "settings/INI_Read_Write.h"
#include "settings/SettingsTable.h"
#include "skin/IconsModule.h"
#include "skin/Indent.h"
#include "skin/InitModule.h"
#include "skin/Module1.h"
#include "skin/PPTListModule.h"
#include "skin/PictureSelection.h"

#include <QFileInfo>

StartupSteps StartupSteps::Standard()
{
    StartupSteps steps;
    steps.ReadLanguageName = [] {
        const QFileInfo settings(Folders::settingsFile());
        if (!settings.exists())
            return;
        const QString name = SettingsTable::Language().lookUpInFile(settings);
        if (!name.trimmed().isEmpty())
            INI_Read_Write::Lang = name;
        // The update check runs before the main window reads the rest of the file.
        const QString autoUpdate =
            INI_Read_Write::GetConfigEntry(settings, QStringLiteral("AutoUpdate"), QStringLiteral("Version"));
        if (!autoUpdate.trimmed().isEmpty())
            INI_Read_Write::AutoUpdate = INI_Read_Write::Str2Bool(autoUpdate);
    };
    steps.ReadLanguage = [] { Language::ReadLanguage(); };
    steps.NewManualSelection = [] { Module1::ManualSelection = std::make_shared<PictureSelection>(); };
    steps.SetStandardCursor = [] {
        // Without its cursor picture the canvas still needs a pointer to show.
        CanvasGlobals::StandardCursor = SkinStandard::SkinStandard().value_or(QCursor(Qt::ArrowCursor));
    };
    steps.Read_Actions = [] { Module1::Read_Actions(); };
    steps.Read_Textzone = [] { Module1::Read_Textzone(); };
    steps.SetIndentation = [] { Indent::indentation = QStringLiteral("  "); };
    steps.OpenTemplates = [] { return PPTListModule::Open(); };
    steps.OpenIcons = [] { IconsModule::Open(); };
    // The menu bar of the application exists before any window; the main window takes it over.
    steps.MenuItems = [] { InitModule::MenuItems(MenuBar1::ApplicationMenuBar()); };
    return steps;
}
