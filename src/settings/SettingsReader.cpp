#include "settings/SettingsReader.h"

#include "platform/Strings.h"
#include "platform/TextFile.h"
#include "settings/INI_Read_Write.h"
#include "skin/InitModule.h"
#include "skin/Module1.h"
#include "skin/PictureSelection.h"
#include "skin/SkinModule.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace {

// A colour the file can hold: "#" (optional) and six hexadecimal digits.
bool readableColour(const QString& text)
{
    const QString digits = text.startsWith(QLatin1Char('#')) ? text.mid(1) : text;
    if (digits.size() < 6)
        return false;
    return std::all_of(digits.begin(), digits.begin() + 6, [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
    });
}

// Looks values up in one file's text and converts them the four ways the file stores them.
// A value that is missing, empty or cannot be read gives the caller's default: a hand-edited
// or cut file must not switch options on or paint the editor black.
class Entries
{
public:
    Entries(const QString& text, const QString& section) : mText(text), mSection(section) {}

    QString text(const char* key) const
    {
        return INI_Read_Write::GetConfigEntry(mText, QLatin1String(key), mSection);
    }
    // The leading number, whole; no number gives 0.
    int number(const char* key) const { return Strings::ToInt(Strings::Val(text(key))); }
    // A size or margin: a value outside [low, high] gives the default.
    int number(const char* key, int low, int high, int fallback) const
    {
        const QString value = text(key).trimmed();
        if (value.isEmpty())
            return fallback;
        const int n = number(key);
        return n < low || n > high ? fallback : n;
    }
    // Off only for "false", "no" or "0".
    bool flag(const char* key, bool fallback) const
    {
        const QString value = text(key).trimmed();
        return value.isEmpty() ? fallback : INI_Read_Write::Str2Bool(value);
    }
    QColor colour(const char* key, const QColor& fallback) const
    {
        const QString value = text(key).trimmed();
        return readableColour(value) ? Module1::Color_HTML_to_Color(value) : fallback;
    }
    // Keys that leave their setting alone when missing or empty.
    void flagIfSet(const char* key, bool& target) const { target = flag(key, target); }

private:
    const QString& mText;
    QString mSection;
};

// Puts a path first in the recent-files list, dropping the same path further down.
void addOpenRecent(QStringList& list, const QString& path)
{
    list.removeIf([&](const QString& entry) { return Strings::EqualsCI(entry, path); });
    list.prepend(path);
}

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
    if (screen.width() < w.Width)
        w.Width = MinimumWidth;
    if (screen.height() < w.Height)
        w.Height = MinimumHeight;
}

std::pair<int, int> SettingsReader::SplitterRestorePositions(int stored1, int stored2, int minimum1,
                                                             int windowWidth, int maximum2,
                                                             int splitter2Width)
{
    const int first = std::max(stored1, minimum1);
    int second = std::min(stored2, windowWidth - maximum2 - splitter2Width);
    second = std::max(second, first + 100);
    return {first, second};
}

bool SettingsReader::read(const QString& path)
{
    using INI_Read_Write::Controls;
    mError.clear();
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

    if (INI_Read_Write::GetConfigEntry(text, QStringLiteral("Maximize"), QStringLiteral("Position"))
            .isEmpty()) {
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
    using namespace INI_Read_Write;
    ControlSettings& c = Controls;

    const Entries position(text, QStringLiteral("Position"));
    if (position.number("Maximize") > 0) {
        c.Window.Maximize = true;
    } else {
        c.Window.Maximize = false;
        c.Window.Left = position.number("X");
        c.Window.Top = position.number("Y");
        c.Window.Width = position.number("W");
        c.Window.Height = position.number("H");
        FixBounds(c.Window, mScreen);
    }

    const Entries params(text, QStringLiteral("Params"));
    Open_directory = params.text("Open");
    Module1::Invert_MouseWheel = params.flag("InvertMouseWheel", Module1::Invert_MouseWheel);
    AutoOpenSkin = params.flag("AutoOpenSkin", AutoOpenSkin);
    if (AutoOpenSkin) {
        const QString document = params.text("AutoOpenSkinPath");
        c.Document = CanReferTo(document) && !QFileInfo(document).isDir() ? document : QString();
    }
    c.Splitter1 = params.number("Splitter1");
    c.Splitter2 = params.number("Splitter2");
    Module1::setFullPathInTitle(params.flag("FullPathInTitle", Module1::FullPathInTitle()));
    AutoProduce = params.flag("AutoProduce", AutoProduce);
    AutoProduceOS = params.text("AutoProduceOS");
    const QString notices = params.text("RunOnce");
    if (!notices.isEmpty()) {
        const QStringList fields = notices.split(QLatin1Char('*'));
        // The first field is the switch for all notices, whatever it holds.
        const int master = Strings::ToInt(Strings::Val(fields.first()));
        if (RunOnce.isEmpty())
            RunOnce.append(master);
        else
            RunOnce[0] = master;
        for (qsizetype i = 1; i < fields.size(); ++i) {
            const int number = Strings::ToInt(Strings::Val(fields.at(i)));
            if (number > 0)
                RunOnce.append(number);
        }
    }

    const Entries xml(text, QStringLiteral("XML"));
    EditorSettings& e = c.Editor;
    // The editor's own defaults stand in for every value the file lacks or garbles.
    const InitModule::EditorDefaults d;
    e.TextFont = xml.text("TextFont");
    if (e.TextFont.trimmed().isEmpty())
        e.TextFont = d.TextFont;
    e.TextSize = xml.number("TextSize", 0, MaximumTextSize, d.TextSize);
    e.DisplayLineNumbers = xml.flag("DispLineNumbers", d.DisplayLineNumbers);
    e.EnableAutocomplete = xml.flag("EnableAutocomplete", d.EnableAutocomplete);
    e.LeftMarginOffset = xml.number("LeftMargin", 0, MaximumLeftMargin, d.LeftMarginOffset);
    e.Border = xml.flag("Border", d.Border);
    e.BorderColor = xml.colour("BorderColor", d.BorderColor);
    e.BackColor = xml.colour("BackColor", d.BackColor);
    e.CaretColor = xml.colour("CaretColor", d.CaretColor);
    e.TextColor = xml.colour("TextColor", d.TextColor);
    e.LineNumbersColor = xml.colour("LineNumbersColor", d.LineNumbersColor);
    e.GutterBackgroundColor = xml.colour("GutterBackColor", d.GutterBackgroundColor);
    e.GutterSeparationLineColor = xml.colour("GutterSepColor", d.GutterSeparationLineColor);
    e.TextSelectionColor = xml.colour("TextSelectionColor", d.TextSelectionColor);
    e.HighlightMatchingBrackets = xml.flag("HighlightBrackets", d.HighlightMatchingBrackets);
    e.AutoCloseBrackets = xml.flag("AutoCloseBrackets", d.AutoCloseBrackets);
    e.AutoIndentNewLines = xml.flag("AutoIndent", d.AutoIndentNewLines);
    e.DisplayInvisibleCharacters = xml.flag("DispInvisibleChar", d.DisplayInvisibleCharacters);
    e.ThickInsertionPoint = xml.flag("ThickInsertPoint", d.ThickInsertionPoint);
    xml.flagIfSet("EnableLineFoldings", e.EnableLineFoldings);
    xml.flagIfSet("HighlightBlocks", e.HighlightBlocksOnMouseOverGutter);
    xml.flagIfSet("DisplayDirtyLines", e.DisplayDirtyLines);
    xml.flagIfSet("ShowBookmarksBar", Module1::ShowBookmarksBar);

    const Entries picture(text, QStringLiteral("Picture"));
    CanvasSettings& p = c.Canvas;
    const QString colour1 = picture.text("SelectionColor1").trimmed();
    const QString colour2 = picture.text("SelectionColor2").trimmed();
    const QString black = QStringLiteral("#000000");
    // Two black colours are what a program that never had its defaults writes; an unreadable
    // colour counts as a missing one.
    if (!readableColour(colour1) || !readableColour(colour2) || (colour1 == black && colour2 == black)) {
        canvasDefaults(p);
    } else {
        Module1::SelectionColor1 = Module1::Color_HTML_to_Color(colour1);
        Module1::SelectionColor2 = Module1::Color_HTML_to_Color(colour2);
    }
    Module1::setSelectionChangeColor(picture.flag("SelectionChangeColor", Module1::SelectionChangeColor()));
    p.SelectionColor = Module1::SelectionChangeColor() ? Module1::SelectionColor2 : Module1::SelectionColor1;
    if (const std::shared_ptr<PictureSelection> selection = Module1::ManualSelection) {
        selection->X1 = picture.number("X");
        selection->Y1 = picture.number("Y");
        selection->setWidth(picture.number("Width"));
        selection->setHeight(picture.number("Height"));
    }
    Module1::setUseWideZoom(picture.flag("WideZoom", Module1::UseWideZoom()));
    picture.flagIfSet("ShowGrid", p.ShowGrid);
    // A grid below one pixel would never be drawn sensibly.
    int grid = picture.number("GridSize");
    if (grid < 1)
        grid = 40;
    p.gridWidth = grid;
    p.gridHeight = grid;
    p.GridColor = picture.colour("GridColor", QColor(0xC0, 0xC0, 0xC0));

    // "0" is read last so it ends up first; a path under two keys keeps the lower key's place.
    for (int key = 9; key >= 0; --key) {
        const QString path =
            INI_Read_Write::GetConfigEntry(text, QString::number(key), QStringLiteral("RecentFiles"));
        if (!path.isEmpty() && CanReferTo(path))
            addOpenRecent(c.RecentFiles, path);
    }

    const Entries browser(text, QStringLiteral("Browser"));
    SkinModule::B_Text_Font[0] = browser.text("BrowserFont");
    SkinModule::B_Text_Size[0] =
        browser.number("BrowserSize", 0, MaximumTextSize, SkinModule::B_Text_Size[0]);
    SkinModule::B_Text_Color[0] = browser.colour("BrowserColor", SkinModule::B_Text_Color[0]);
    SkinModule::B_Selected_Color[0] = browser.colour("BrowserSelectedColor", SkinModule::B_Selected_Color[0]);
    SkinModule::B_Stripes_Color[0] = browser.colour("BrowserStripesColor", SkinModule::B_Stripes_Color[0]);
    SkinModule::B_Text_Font[1] = browser.text("OptionsFont");
    SkinModule::B_Text_Size[1] =
        browser.number("OptionsSize", 0, MaximumTextSize, SkinModule::B_Text_Size[1]);
    SkinModule::B_Text_Weight[1] = browser.flag("OptionsWeight", SkinModule::B_Text_Weight[1]);
    SkinModule::B_Text_Color[1] = browser.colour("OptionsColor", SkinModule::B_Text_Color[1]);
    SkinModule::B_Selected_Color[1] = browser.colour("OptionsSelectedColor", SkinModule::B_Selected_Color[1]);
    SkinModule::B_Stripes_Color[1] = browser.colour("OptionsOverColor", SkinModule::B_Stripes_Color[1]);
    SkinModule::B_Text_Font[2] = browser.text("WidgetsFont");
    SkinModule::B_Text_Size[2] =
        browser.number("WidgetsSize", 0, MaximumTextSize, SkinModule::B_Text_Size[2]);
    SkinModule::B_Text_Weight[2] = browser.flag("WidgetsWeight", SkinModule::B_Text_Weight[2]);
    for (int i = 0; i < 8; ++i) {
        const QByteArray key = "WidgetsColor" + QByteArray::number(i);
        SkinModule::W_Colors[i] = browser.colour(key.constData(), SkinModule::W_Colors[i]);
    }

    const Entries version(text, QStringLiteral("Version"));
    const QString language = version.text("Lang");
    if (!language.isEmpty())
        Lang = language;
    AutoUpdate = version.flag("AutoUpdate", AutoUpdate);
    Latest_Version = version.flag("Latest_Version", Latest_Version);
    UpdateLater = version.flag("Later", UpdateLater);
    Software_Version = version.text("SoftwareVersion");
    if (Software_Version.isEmpty())
        Get_SoftwareVersion();
}
