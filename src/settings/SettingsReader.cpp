#include "settings/SettingsReader.h"

#include "platform/TextFile.h"
#include "settings/INI_Read_Write.h"
#include "settings/SettingsTable.h"
#include "skin/InitModule.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace {

// The canvas defaults that a file without stored settings brings back: the canvas's own,
// which are also the shared selection colours.
void canvasDefaults(CanvasSettings& canvas)
{
    canvas.SelectionColor = InitModule::PanViewColors();
}

// The editor defaults; the switches that are none of them (block highlighting, modified-line
// marks) keep their values.
void editorDefaults(EditorSettings& editor)
{
    static_cast<InitModule::EditorDefaults&>(editor) = InitModule::EditorDefaults();
}

// True when some line of the text is a section header ("[Params]").
bool holdsSections(const QString& text)
{
    for (const QString& line : TextFile::SplitLines(text)) {
        const QString trimmed = line.trimmed();
        if (trimmed.size() > 2 && trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']')))
            return true;
    }
    return false;
}

bool startsWithNumber(const QString& text)
{
    const qsizetype digit = text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+')) ? 1 : 0;
    return text.size() > digit && text.at(digit).isDigit();
}

} // namespace

SettingsReader::SettingsReader()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        mScreen = screen->geometry().size();
}

bool SettingsReader::CanReferTo(const QString& path)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return false;
    return QFileInfo(QFileInfo(path).absolutePath()).isDir();
}

void SettingsReader::FixBounds(WindowSettings& w, const QSize& screen)
{
    if (w.Left < 20)
        w.Left = 20;
    if (w.Width < MinimumWidth)
        w.Width = MinimumWidth;
    if (w.Top < 50)
        w.Top = 50;
    // A window too low for its layout gets a comfortable height, not the bare minimum.
    if (w.Height < MinimumHeight)
        w.Height = 522;
    if (screen.width() - w.Width < w.Left)
        w.Left = 20;
    if (screen.height() - w.Height < w.Top)
        w.Top = 50;
    // A window larger than the screen (stored on a larger one) opens as large as the screen
    // allows, not at the least size; the window then fits itself into the screen's free area.
    if (screen.width() < w.Width)
        w.Width = screen.width();
    if (screen.height() < w.Height)
        w.Height = screen.height();
}

std::pair<int, int> SettingsReader::SplitterRestorePositions(int stored1, int stored2, int minimum1,
                                                             int windowWidth, int maximum2,
                                                             int splitter2Width)
{
    int first = std::max(stored1, minimum1);
    // A place past the window's edge (a wider window's) would leave the grid no room at all:
    // it comes back at the grid's opening place instead, 200 pixels from the right edge.
    const int bound = windowWidth - maximum2 - splitter2Width;
    int second = stored2 > bound ? std::min(bound, windowWidth - 200) : stored2;
    // A first place so far right that the second, 100 pixels beyond it, would leave the window
    // (a wider window's place) comes back 100 pixels left of the second, not below its minimum.
    if (first + 100 + splitter2Width > windowWidth)
        first = std::max(minimum1, second - 100);
    second = std::max(second, first + 100);
    return {first, second};
}

bool SettingsReader::read(const QString& path)
{
    using INI_Read_Write::Controls;
    mError.clear();
    mNotes.clear();
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists()) {
        mSource = SettingsTarget::Source::NoFile;
        Controls.Window.Maximize = true;
        editorDefaults(Controls.Editor);
        return true;
    }
    QString text;
    QString reason;
    // Anything but a regular file (a folder, a pipe, a device) is unreadable: reading a pipe
    // would block the start for ever.
    if (info.isDir() || !TextFile::ReadText(path, text, &reason)) {
        mError = QStringLiteral("Cannot read %1: %2")
                     .arg(path, info.isDir() ? QStringLiteral("it is a folder") : reason);
        return false;
    }

    const QString maximize = SettingsTable::Maximize().lookUp(text).trimmed();
    if (maximize.isEmpty() && !text.trimmed().isEmpty() && !holdsSections(text)) {
        // Bytes that are no settings file at all (not even the short one kept while the
        // defaults are to come back): the defaults are used, and the user hears it.
        mNotes.append(
            QStringLiteral("%1 holds no settings the program can read: the default settings are used.")
                .arg(QDir::toNativeSeparators(path)));
    }
    if (!maximize.isEmpty() && !startsWithNumber(maximize)) {
        mNotes.append(QStringLiteral("[Position] Maximize=%1 is no number: the window fills the screen.")
                          .arg(maximize));
        mSource = SettingsTarget::Source::Stored;
        readStored(text);
        INI_Read_Write::Controls.Window.Maximize = true;
        return true;
    }
    if (maximize.isEmpty()) {
        mSource = SettingsTarget::Source::Defaults;
        Controls.Window.Maximize = true;
        editorDefaults(Controls.Editor);
        canvasDefaults(Controls.Canvas);
        return true;
    }
    mSource = SettingsTarget::Source::Stored;
    readStored(text);
    return true;
}

void SettingsReader::readStored(const QString& text)
{
    WindowSettings& window = INI_Read_Write::Controls.Window;
    // First, as the window's bounds are read only for a window that does not fill the screen.
    SettingsTable::Maximize().read(text);
    for (const Setting& row : SettingsTable::Rows())
        row.read(text);
    if (!window.Maximize)
        FixBounds(window, mScreen);
}
