/*
 * Gives the fuzz targets their process-wide fixtures. The temporary folder, the scripted host and
 * the application are each built on first use and then kept for later inputs. Files written for
 * one input stay on disk for the next, while the host's records go when a target calls ResetHost.
 */
#include "FuzzSupport.h"

#include "platform/Host.h"
#include "support/ScriptedHost.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace FuzzSupport {

QString Text(const uint8_t* data, size_t size)
{
    // Bytes that are not valid UTF-8 become replacement characters, so the text may not encode
    // back to the same input.
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

QString Folder()
{
    static QTemporaryDir* folder = [] {
        auto* dir = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/vexlor-fuzz-XXXXXX"));
        const QString root = dir->path();
        for (const char* name : {"Preferences", "Application", "Resources", "Documents", "Desktop", "Data"})
            QDir(root).mkpath(QString::fromLatin1(name));
        // Set these before the code under test looks up its folders; a value read earlier would
        // miss them.
        qputenv("VEXLOR_CONFIG_DIR", (root + QStringLiteral("/Preferences")).toUtf8());
        qputenv("VEXLOR_APP_DIR", (root + QStringLiteral("/Application")).toUtf8());
        qputenv("VEXLOR_RESOURCES_DIR", (root + QStringLiteral("/Resources")).toUtf8());
        qputenv("VEXLOR_DOCUMENTS_DIR", (root + QStringLiteral("/Documents")).toUtf8());
        qputenv("VEXLOR_DESKTOP_DIR", (root + QStringLiteral("/Desktop")).toUtf8());
        qputenv("VEXLOR_DATA_DIR", (root + QStringLiteral("/Data")).toUtf8());
        // Removed when the process ends normally; a crash leaves it for inspection.
        std::atexit([] { delete folder; });
        return dir;
    }();
    return folder->path();
}

QString WriteFile(const QString& relativePath, const uint8_t* data, size_t size)
{
    const QString path = Folder() + QLatin1Char('/') + relativePath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // Truncating matters when a path is reused: 4 bytes written after 10 leave a 4-byte file.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    return path;
}

ScriptedHost& Host()
{
    static ScriptedHost* host = [] {
        auto* h = new ScriptedHost;
        h->setDefaultMessageAnswer(MessageAnswer::Cancel);
        // Before "::" name lookup skips functions, so this means the class, not the enclosing
        // Host().
        Host::install(h);
        return h;
    }();
    return *host;
}

void ResetHost()
{
    ScriptedHost& host = Host();
    host.calls.clear();
    host.messages.clear();
}

void EnsureApplication()
{
    if (QCoreApplication::instance())
        return;
    // Qt picks its platform plugin while QApplication is constructed, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to argc and argv, so both must outlive it.
    static int argc = 1;
    static char name[] = "vexlor_fuzz";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
}

void Fail(const char* what, const char* file, int line, const QString& detail)
{
    std::fprintf(stderr, "%s:%d: check failed: %s\n%s\n", file, line, what, qPrintable(detail));
    std::fflush(stderr);
    std::abort();
}

} // namespace FuzzSupport
