#include "app/StartupSteps.h"

#include "app/AppResources.h"
#include "canvas/CanvasGlobals.h"
#include "language/Language.h"
#include "platform/Folders.h"
#include "settings/INI_Read_Write.h"

#include <QFileInfo>

StartupSteps StartupSteps::Standard()
{
    StartupSteps steps;
    steps.ReadLanguageName = [] {
        const QFileInfo settings(Folders::settingsFile());
        if (!settings.exists())
            return;
        const QString name =
            INI_Read_Write::GetConfigEntry(settings, QStringLiteral("Lang"), QStringLiteral("Version"));
        if (!name.trimmed().isEmpty())
            INI_Read_Write::Lang = name;
    };
    steps.ReadLanguage = [] { Language::ReadLanguage(); };
    steps.SetStandardCursor = [] {
        // Without its cursor picture the canvas still needs a pointer to show.
        CanvasGlobals::StandardCursor = SkinStandard::SkinStandard().value_or(QCursor(Qt::ArrowCursor));
    };
    return steps;
}
