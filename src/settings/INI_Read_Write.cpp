#include "settings/INI_Read_Write.h"

#include "platform/Folders.h"
#include "platform/Host.h"
#include "platform/Strings.h"
#include "platform/TextFile.h"
#include "settings/SettingsReader.h"
#include "settings/SettingsTable.h"
#include "settings/SettingsTarget.h"
#include "settings/SettingsWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <exception>

namespace INI_Read_Write {

// The start values are those of the settings table, put in place right below.
QString Lang;
QString Open_directory;
bool AutoOpenSkin;
bool AutoProduce;
QString AutoProduceOS;
QList<int> RunOnce;
bool Latest_Version;
bool UpdateLater;
QString Software_Version;
bool AutoUpdate;
bool No_Write_Config;

ControlSettings Controls;

namespace {

// The table's rows with start values fill only the globals defined above, so this may run
// before any other file's globals are made.
const bool gStarted = (ResetToStartValues(), true);

SettingsTarget* gTarget = nullptr;

// Why the last settings write failed.
QString gWriteError;

} // namespace

QString GetConfigEntry(const QFileInfo& file, const QString& key, const QString& section,
                       std::optional<QStringConverter::Encoding> encoding, const QString& defaultText)
{
    if (file.filePath().isEmpty() || !file.exists() || !file.isFile() || !file.isReadable())
        return defaultText;
    QFile in(file.filePath());
    if (!in.open(QIODevice::ReadOnly))
        return defaultText;
    QString text;
    if (!encoding || *encoding == QStringConverter::Utf8) {
        text = TextFile::Decode(in.readAll());
    } else {
        // Another encoding's decoder drops its own byte-order mark.
        QStringDecoder decoder(*encoding);
        text = decoder.decode(in.readAll());
    }
    return GetConfigEntry(text, key, section, std::nullopt, defaultText);
}

QString GetConfigEntry(const QString& text, const QString& key, const QString& section,
                       std::optional<QStringConverter::Encoding>, const QString& defaultText)
{
    if (text.isEmpty())
        return defaultText;
    // The reader looks up every key this way, so lines are views into the text, never copies.
    const QList<QStringView> lines = TextFile::SplitLineViews(text);
    QStringView current;
    for (QStringView line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        // Only the very first character makes a comment, so a value may hold ";" (paths,
        // font names) and still read back whole.
        if (line.at(0) == QLatin1Char(';'))
            continue;
        if (line.at(0) == QLatin1Char('[')) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            if (close < 0) {
                // An unclosed header names the rest of its line.
                current = line.mid(1);
                continue;
            }
            current = line.mid(1, close - 1);
            const QStringView rest = line.mid(close + 1);
            if (rest.trimmed().isEmpty())
                continue;
            line = rest;
        }
        QStringView lineKey = line;
        QStringView value;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals >= 0) {
            lineKey = line.left(equals);
            value = line.mid(equals + 1);
        }
        // "key = value" reads as "key=value"; any other blank stays where it is.
        if (lineKey.endsWith(QLatin1Char(' '))) {
            lineKey.chop(1);
            if (value.startsWith(QLatin1Char(' ')))
                value = value.mid(1);
        }
        if (current.compare(section, Qt::CaseInsensitive) == 0 &&
            lineKey.compare(key, Qt::CaseInsensitive) == 0)
            return value.toString();
    }
    return defaultText;
}

bool Str2Bool(const QString& text)
{
    const QString t = text.trimmed();
    return !(Strings::EqualsCI(t, QStringLiteral("false")) || Strings::EqualsCI(t, QStringLiteral("no")) ||
             t == QLatin1String("0"));
}

QString Bool2Str(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

bool WriteConfig()
{
    SettingsWriter writer;
    if (gTarget) {
        try {
            gTarget->collectSettings(Controls);
        } catch (...) {
            // A window half torn down still leaves the values last read or written, which
            // make a complete file; a truncated one would lose every later setting.
        }
    }
    // The short file still needs to know whether the text had unsaved changes, or a crash in
    // this session would lose the recovery offer at the next start.
    if (No_Write_Config)
        return WriteConfigMini();
    const bool written = writer.write(Folders::settingsFile(), writer.fullText());
    gWriteError = writer.errorString();
    return written;
}

bool WriteConfigMini()
{
    SettingsWriter writer;
    const bool written = writer.write(Folders::settingsFile(), SettingsWriter::miniText());
    gWriteError = writer.errorString();
    return written;
}

QString WriteConfigError()
{
    return gWriteError;
}

void Get_SoftwareVersion() {}

bool ReadConfig()
{
    // Whatever stops the reading (the file, or a control the window cannot find) is shown
    // once; the values applied so far stay.
    const auto report = [](const QString& reason) {
        MessageRequest request;
        request.message = QStringLiteral("Problem reading the config.\nError code = ReadConfig");
        request.explanation = reason;
        request.icon = MessageRequest::Icon::Stop;
        Host::instance().message(request);
        return false;
    };
    try {
        if (gTarget)
            gTarget->collectSettings(Controls);
        SettingsReader reader;
        if (!reader.read(Folders::settingsFile()))
            return report(reader.errorString());
        if (gTarget)
            gTarget->applySettings(Controls, reader.source());
        if (!reader.notes().isEmpty()) {
            MessageRequest request;
            request.message = QStringLiteral("Some settings could not be read.");
            request.explanation = reader.notes().join(QLatin1Char('\n'));
            request.icon = MessageRequest::Icon::Caution;
            Host::instance().message(request);
        }
    } catch (const std::exception& failure) {
        return report(QString::fromLocal8Bit(failure.what()));
    }
    return true;
}

void SetTarget(SettingsTarget* target)
{
    gTarget = target;
}

SettingsTarget* Target()
{
    return gTarget;
}

bool NoticeSuppressed(int number)
{
    if (!RunOnce.isEmpty() && RunOnce.first() == 1)
        return true;
    for (qsizetype i = 1; i < RunOnce.size(); ++i) {
        if (RunOnce.at(i) == number)
            return true;
    }
    return false;
}

void ResetToStartValues()
{
    No_Write_Config = false;
    // The window's values the table does not name (the canvas's selection colour, the recent
    // files) start afresh with the rest.
    Controls = ControlSettings();
    SettingsTable::ResetToStartValues();
}

} // namespace INI_Read_Write
