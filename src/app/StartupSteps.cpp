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
#include "skin/SkinModule.h"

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
    };
    steps.ReadLanguage = [] { Language::ReadLanguage(); };
    steps.ResetSkinSize = [] {
        Module1::Skin_Width = 1;
        Module1::Skin_Height = 1;
    };
    steps.NewManualSelection = [] { Module1::ManualSelection = std::make_shared<PictureSelection>(); };
    steps.SetStandardCursor = [] {
        // Without its cursor picture the canvas still needs a pointer to show.
        CanvasGlobals::StandardCursor = SkinStandard::SkinStandard().value_or(QCursor(Qt::ArrowCursor));
    };
    steps.Read_Actions = [] { Module1::Read_Actions(); };
    steps.Read_Textzone = [] { Module1::Read_Textzone(); };
    steps.SetIndentation = [] { Indent::indentation = QStringLiteral("  "); };
    steps.SetLogoRatio = [] { Module1::logo_width = 4.116279f; };
    steps.OpenTemplates = [] { return PPTListModule::Open(); };
    steps.OpenIcons = [] { IconsModule::Open(); };
    // The menu bar of the application exists before any window; the main window takes it over.
    steps.MenuItems = [] { InitModule::MenuItems(MenuBar1::ApplicationMenuBar()); };
    steps.InitSkin = [] { SkinModule::Init(); };
    return steps;
}
