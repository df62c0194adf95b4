#include "settings/SettingsWriter.h"

#include "platform/FileWriter.h"
#include "settings/INI_Read_Write.h"
#include "settings/SettingsTable.h"
#include "skin/Module1.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

std::function<void()> SettingsWriter::BeforeCommit;

namespace {

// Collects the lines of the file in order.
class Lines
{
public:
    void section(const QString& name) { mLines.append(QLatin1Char('[') + name + QLatin1Char(']')); }

    // A value holding a line end would read back as further keys, so such an entry is left
    // out rather than written broken.
    void entry(const QString& key, const QString& value)
    {
        if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
            return;
        mLines.append(key + QLatin1Char('=') + value);
    }
    // A row of the table with its value; an invalid value leaves the line out.
    void row(const Setting& setting, const QVariant& value)
    {
        if (!value.isValid())
            return;
        if (setting.count <= 0) {
            entry(setting.key, setting.toText(value));
            return;
        }
        const QStringList keys = setting.keys();
        const QVariantList items = value.toList();
        for (qsizetype i = 0; i < items.size() && i < keys.size(); ++i)
            entry(keys.at(i), setting.toText(items.at(i)));
    }

    QString text() const { return mLines.join(Module1::RC); }

private:
    QStringList mLines;
};

} // namespace

SettingsWriter::SettingsWriter()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        mAvailable = screen->availableGeometry().size();
}

bool SettingsWriter::FillsScreen(int width, int height, const QSize& available)
{
    return width > 0.9 * available.width() && height > 0.9 * available.height();
}

QString SettingsWriter::fullText() const
{
    const WindowSettings& window = INI_Read_Write::Controls.Window;
    const Setting& maximize = SettingsTable::Maximize();
    Lines out;
    QString section;
    for (const Setting& row : SettingsTable::Rows()) {
        if (row.section != section) {
            section = row.section;
            out.section(section);
        }
        // Whether the window fills the screen, by the window's size, with or without a window.
        if (&row == &maximize)
            out.row(row, FillsScreen(window.Width, window.Height, mAvailable) ? 1 : 0);
        else
            out.row(row, row.get());
    }
    return out.text();
}

QString SettingsWriter::miniText()
{
    const Setting& language = SettingsTable::Language();
    Lines out;
    out.section(language.section);
    out.row(language, language.get());
    return out.text();
}

bool SettingsWriter::write(const QString& path, const QString& text)
{
    mError.clear();
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        mError = QStringLiteral("Cannot create the folder %1").arg(folder);
        return false;
    }
    // A failed write (a full disk) leaves the old settings whole: FileWriter cancels it.
    FileWriter file(path);
    if (!file.open() || !file.write(text.toUtf8())) {
        mError = QStringLiteral("Cannot write %1: %2").arg(path, file.error());
        return false;
    }
    if (BeforeCommit)
        BeforeCommit();
    if (!file.commit()) {
        mError = QStringLiteral("Cannot write %1: %2").arg(path, file.error());
        return false;
    }
    return true;
}
