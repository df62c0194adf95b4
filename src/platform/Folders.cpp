/*
 * Resolves the program's folders afresh on each call and keeps no state. A non-empty environment
 * variable wins over the location Qt reports, and the settings paths are built on preferences().
 * applicationFile() goes through writableApplication(), which falls back from application() to
 * userData().
 */
#include "platform/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString fromEnv(const char* name)
{
    return qEnvironmentVariable(name);
}

// A variable that is set but empty counts as unset. Cleaning drops a trailing slash, so
// "/tmp/cfg/" becomes "/tmp/cfg" and a name appended with "/" gets a single separator.
QString overridden(const char* name, QStandardPaths::StandardLocation location)
{
    const QString env = fromEnv(name);
    if (!env.isEmpty())
        return QDir::cleanPath(env);
    return QDir::cleanPath(QStandardPaths::writableLocation(location));
}

} // namespace

namespace Folders {

QString preferences()
{
    return overridden("VEXLOR_CONFIG_DIR", QStandardPaths::GenericConfigLocation);
}

QString settingsFolder()
{
    return preferences() + QStringLiteral("/Vexlor Tool");
}

QString settingsFile()
{
    return settingsFolder() + QStringLiteral("/Config.ini");
}

QString application()
{
    const QString env = fromEnv("VEXLOR_APP_DIR");
    if (!env.isEmpty())
        return QDir::cleanPath(env);
    // applicationDirPath() needs the application object; until that exists the current folder
    // stands in.
    if (QCoreApplication::instance())
        return QDir::cleanPath(QCoreApplication::applicationDirPath());
    return QDir::currentPath();
}

QString resources()
{
    const QString env = fromEnv("VEXLOR_RESOURCES_DIR");
    if (!env.isEmpty())
        return QDir::cleanPath(env);
    return application() + QStringLiteral("/Resources");
}

QString documents()
{
    return overridden("VEXLOR_DOCUMENTS_DIR", QStandardPaths::DocumentsLocation);
}

QString desktop()
{
    return overridden("VEXLOR_DESKTOP_DIR", QStandardPaths::DesktopLocation);
}

QString pictures()
{
    return overridden("VEXLOR_PICTURES_DIR", QStandardPaths::PicturesLocation);
}

QString userData()
{
    const QString path = overridden("VEXLOR_DATA_DIR", QStandardPaths::AppDataLocation);
    QDir().mkpath(path);
    return path;
}

QString writableApplication()
{
    // Tested on every call, so the answer can change during a run; the data folder is created only
    // on the fallback.
    const QString app = application();
    const QFileInfo info(app);
    if (info.isDir() && info.isWritable())
        return app;
    return userData();
}

QString applicationFile(const QString& name)
{
    return writableApplication() + QLatin1Char('/') + name;
}

} // namespace Folders
