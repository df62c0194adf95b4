#include "settings/SettingsTable.h"

#include "platform/Strings.h"
#include "settings/INI_Read_Write.h"
#include "settings/SettingsReader.h"
#include "skin/InitModule.h"
#include "skin/Module1.h"
#include "skin/PictureSelection.h"
#include "skin/SkinModule.h"

#include <QColor>
#include <QFileInfo>

#include <map>

namespace {

using Kind = Setting::Kind;
using IfMissing = Setting::IfMissing;

// Constant, not made at start: the table is first built while the settings globals are made.
constexpr QLatin1StringView kPosition("Position");
constexpr QLatin1StringView kParams("Params");
constexpr QLatin1StringView kXml("XML");
constexpr QLatin1StringView kPicture("Picture");
constexpr QLatin1StringView kRecentFiles("RecentFiles");
constexpr QLatin1StringView kBrowser("Browser");
constexpr QLatin1StringView kVersion("Version");
// Read as a pair, so named twice below.
constexpr QLatin1StringView kSelectionColor1("SelectionColor1");
constexpr QLatin1StringView kSelectionColor2("SelectionColor2");
// The number of recent files kept.
constexpr int kRecentCount = 10;

template <typename T> QVariant start(const T& value)
{
    return QVariant::fromValue(value);
}

// Where a key sits and what it holds; the caller says what it fills.
Setting keyed(const QString& section, const QString& key, Kind kind, IfMissing missing,
              QVariant startValue = QVariant())
{
    Setting row;
    row.section = section;
    row.key = key;
    row.kind = kind;
    row.start = std::move(startValue);
    row.missing = missing;
    return row;
}

// A row that reads and writes one variable as it stands.
template <typename T>
Setting plain(const QString& section, const QString& key, Kind kind, T& global, IfMissing missing,
              QVariant startValue = QVariant())
{
    Setting row = keyed(section, key, kind, missing, std::move(startValue));
    row.get = [&global] { return QVariant::fromValue(global); };
    row.set = [&global](const QVariant& value) { global = value.value<T>(); };
    return row;
}

// A row with bounds.
template <typename T>
Setting bounded(const QString& section, const QString& key, T& global, IfMissing missing, int low, int high,
                QVariant startValue = QVariant())
{
    Setting row = plain(section, key, Kind::Number, global, missing, std::move(startValue));
    row.low = low;
    row.high = high;
    return row;
}

// A row that is written and never read back.
template <typename T>
Setting writtenOnly(const QString& section, const QString& key, Kind kind, const T& global,
                    QVariant startValue = QVariant())
{
    Setting row = keyed(section, key, kind, IfMissing::Start, std::move(startValue));
    row.get = [&global] { return QVariant::fromValue(global); };
    return row;
}

// The same row with a value of its own for a missing or empty key.
Setting orWhenMissing(Setting row, QVariant value)
{
    row.whenMissing = std::move(value);
    return row;
}

// A row whose global is behind a getter and a setter.
Setting accessed(const QString& section, const QString& key, bool (*getter)(), void (*setter)(bool))
{
    Setting row = keyed(section, key, Kind::Flag, IfMissing::Keep);
    row.get = [getter] { return QVariant(getter()); };
    row.set = [setter](const QVariant& value) { setter(value.toBool()); };
    return row;
}

// The stored selection colours count only together: an unreadable one, or both black (what a
// program that never had its defaults writes), gives the canvas its defaults.
bool selectionColoursReadable(const QString& fileText)
{
    const Setting probe = keyed(kPicture, QString(), Kind::Colour, IfMissing::Start);
    const QString first = INI_Read_Write::GetConfigEntry(fileText, kSelectionColor1, kPicture).trimmed();
    const QString second = INI_Read_Write::GetConfigEntry(fileText, kSelectionColor2, kPicture).trimmed();
    const QString black = QStringLiteral("#000000");
    return probe.fromText(first, QVariant()).isValid() && probe.fromText(second, QVariant()).isValid() &&
           !(first == black && second == black);
}

// What the settings file said of one side of the selection, and what the selection gave back
// for it once set: a selection's width does not always read back as it was set (a selection
// drawn right to left), and a side the user has not touched since is written as it was read.
struct ReadSide
{
    std::weak_ptr<PictureSelection> selection;
    int read = 0;
    int gave = 0;
};

std::map<QString, ReadSide>& readSides()
{
    static std::map<QString, ReadSide> sides;
    return sides;
}

// One of the manual selection's corners or sides, present only while there is a selection.
Setting selectionPart(const QString& key, int (*get)(const PictureSelection&),
                      void (*set)(PictureSelection&, int))
{
    Setting row = keyed(kPicture, key, Kind::Number, IfMissing::Blank);
    row.get = [get, key] {
        const std::shared_ptr<PictureSelection> selection = Module1::ManualSelection;
        if (!selection)
            return QVariant();
        const int now = get(*selection);
        const auto side = readSides().find(key);
        if (side != readSides().end() && side->second.selection.lock() == selection &&
            side->second.gave == now)
            return QVariant(side->second.read);
        return QVariant(now);
    };
    row.set = [get, set, key](const QVariant& value) {
        if (const std::shared_ptr<PictureSelection> selection = Module1::ManualSelection) {
            set(*selection, value.toInt());
            readSides()[key] = ReadSide{selection, value.toInt(), get(*selection)};
        }
    };
    row.readWhen = [](const QString&) { return Module1::ManualSelection != nullptr; };
    return row;
}

// The window's bounds, which matter only when it does not fill the screen.
Setting windowBound(const QString& key, int& global, int startValue)
{
    Setting row = plain(kPosition, key, Kind::Number, global, IfMissing::Blank, startValue);
    row.readWhen = [](const QString&) { return !INI_Read_Write::Controls.Window.Maximize; };
    return row;
}

// Puts a path first in the recent-files list, dropping the same path further down.
void addOpenRecent(QStringList& list, const QString& path)
{
    list.removeIf([&](const QString& entry) { return Strings::EqualsCI(entry, path); });
    list.prepend(path);
}

struct Table
{
    std::vector<Setting> rows;
    std::size_t maximize = 0;
    std::size_t language = 0;
    std::size_t textHasChanged = 0;
};

Table build()
{
    using namespace INI_Read_Write;
    // The start values of the window's own controls are those of a fresh ControlSettings.
    static const ControlSettings fresh;
    ControlSettings& c = Controls;
    EditorSettings& e = c.Editor;
    const EditorSettings& d = fresh.Editor;
    Table t;
    std::vector<Setting>& rows = t.rows;

    // [Position]
    rows.push_back(windowBound(QStringLiteral("X"), c.Window.Left, fresh.Window.Left));
    rows.push_back(windowBound(QStringLiteral("Y"), c.Window.Top, fresh.Window.Top));
    rows.push_back(windowBound(QStringLiteral("W"), c.Window.Width, fresh.Window.Width));
    rows.push_back(windowBound(QStringLiteral("H"), c.Window.Height, fresh.Window.Height));
    {
        // Read as a number, any above 0 meaning yes. The writer stores whether the window's
        // size fills the screen, with or without a window.
        Setting row = keyed(kPosition, QStringLiteral("Maximize"), Kind::Number, IfMissing::Blank,
                            fresh.Window.Maximize ? 1 : 0);
        row.get = [] { return QVariant(INI_Read_Write::Controls.Window.Maximize ? 1 : 0); };
        row.set = [](const QVariant& value) { INI_Read_Write::Controls.Window.Maximize = value.toInt() > 0; };
        t.maximize = rows.size();
        rows.push_back(row);
    }

    // [Params]
    rows.push_back(
        plain(kParams, QStringLiteral("Open"), Kind::Text, Open_directory, IfMissing::Blank, QString()));
    // The element type whose template the property grid holds.
    rows.push_back(writtenOnly(kParams, QStringLiteral("Element"), Kind::Text, c.Element, fresh.Element));
    rows.push_back(orWhenMissing(plain(kParams, QStringLiteral("InvertMouseWheel"), Kind::Flag,
                                       Module1::Invert_MouseWheel, IfMissing::Keep),
                                 true));
    // The main window reads it back itself, at start, to offer the recovery copy.
    t.textHasChanged = rows.size();
    rows.push_back(writtenOnly(kParams, QStringLiteral("TextHasChanged"), Kind::Flag, c.TextHasChanged,
                               fresh.TextHasChanged));
    rows.push_back(plain(kParams, QStringLiteral("Splitter1"), Kind::Number, c.Splitter1, IfMissing::Blank,
                         fresh.Splitter1));
    rows.push_back(plain(kParams, QStringLiteral("Splitter2"), Kind::Number, c.Splitter2, IfMissing::Blank,
                         fresh.Splitter2));
    rows.push_back(bounded(kParams, QStringLiteral("SplittersWidth"), c.SplittersWidth, IfMissing::Start, 0,
                           std::numeric_limits<int>::max(), fresh.SplittersWidth));
    rows.push_back(plain(kParams, QStringLiteral("RibbonMinimized"), Kind::Flag, c.RibbonMinimized,
                         IfMissing::Start, fresh.RibbonMinimized));
    rows.push_back(orWhenMissing(
        plain(kParams, QStringLiteral("AutoOpenSkin"), Kind::Flag, AutoOpenSkin, IfMissing::Keep, false),
        true));
    {
        // Read only while documents are to be opened at start, and only a path the program
        // can refer to; written whenever there is a document. No start value: the reset
        // empties it with the rest of the window's values.
        Setting row = keyed(kParams, QStringLiteral("AutoOpenSkinPath"), Kind::Text, IfMissing::Blank);
        row.get = [] {
            const QString& document = INI_Read_Write::Controls.Document;
            return document.isEmpty() ? QVariant() : QVariant(document);
        };
        row.set = [](const QVariant& value) {
            const QString path = value.toString();
            INI_Read_Write::Controls.Document =
                SettingsReader::CanReferTo(path) && !QFileInfo(path).isDir() ? path : QString();
        };
        row.readWhen = [](const QString&) { return INI_Read_Write::AutoOpenSkin; };
        rows.push_back(row);
    }
    rows.push_back(orWhenMissing(accessed(kParams, QStringLiteral("FullPathInTitle"),
                                          Module1::FullPathInTitle, Module1::setFullPathInTitle),
                                 true));
    // Off when missing: a file that never held the switch does not make every project save
    // write a platform's skin text beside it.
    rows.push_back(
        plain(kParams, QStringLiteral("AutoProduce"), Kind::Flag, AutoProduce, IfMissing::Keep, false));
    rows.push_back(plain(kParams, QStringLiteral("AutoProduceOS"), Kind::Text, AutoProduceOS,
                         IfMissing::Blank, QString()));
    // Element 0 switches every once-only notice off when it is 1; the further elements are the
    // numbers of the notices dismissed, in the order dismissed.
    rows.push_back(plain(kParams, QStringLiteral("RunOnce"), Kind::NumberList, RunOnce, IfMissing::Keep,
                         start(QList<int>{0})));

    // [XML]: the code editor. A value the file garbles takes the editor's own default; a missing
    // font is the system's, a missing switch is on, and a missing colour the editor's own (not
    // black, which would paint the text and its background alike).
    const auto editorText = [&](const char* key, QString& global, const QString& startValue) {
        rows.push_back(orWhenMissing(
            plain(kXml, QLatin1String(key), Kind::Text, global, IfMissing::Start, startValue), QString()));
    };
    const auto editorFlag = [&](const char* key, bool& global, bool startValue) {
        rows.push_back(orWhenMissing(
            plain(kXml, QLatin1String(key), Kind::Flag, global, IfMissing::Start, startValue), true));
    };
    const auto editorColour = [&](const char* key, QColor& global, const QColor& startValue) {
        rows.push_back(plain(kXml, QLatin1String(key), Kind::Colour, global, IfMissing::Start, startValue));
    };
    // Switches a missing or empty value leaves alone.
    const auto editorSwitch = [&](const char* key, bool& global, QVariant startValue) {
        rows.push_back(
            plain(kXml, QLatin1String(key), Kind::Flag, global, IfMissing::Keep, std::move(startValue)));
    };
    editorText("TextFont", e.TextFont, d.TextFont);
    rows.push_back(bounded(kXml, QStringLiteral("TextSize"), e.TextSize, IfMissing::Start, 0,
                           SettingsReader::MaximumTextSize, d.TextSize));
    editorFlag("DispLineNumbers", e.DisplayLineNumbers, d.DisplayLineNumbers);
    editorFlag("EnableAutocomplete", e.EnableAutocomplete, d.EnableAutocomplete);
    rows.push_back(
        orWhenMissing(bounded(kXml, QStringLiteral("LeftMargin"), e.LeftMarginOffset, IfMissing::Start, 0,
                              SettingsReader::MaximumLeftMargin, d.LeftMarginOffset),
                      0));
    editorFlag("Border", e.Border, d.Border);
    editorColour("BorderColor", e.BorderColor, d.BorderColor);
    editorColour("BackColor", e.BackColor, d.BackColor);
    editorColour("CaretColor", e.CaretColor, d.CaretColor);
    editorColour("TextColor", e.TextColor, d.TextColor);
    editorColour("LineNumbersColor", e.LineNumbersColor, d.LineNumbersColor);
    editorColour("GutterBackColor", e.GutterBackgroundColor, d.GutterBackgroundColor);
    editorColour("GutterSepColor", e.GutterSeparationLineColor, d.GutterSeparationLineColor);
    editorColour("TextSelectionColor", e.TextSelectionColor, d.TextSelectionColor);
    editorFlag("HighlightBrackets", e.HighlightMatchingBrackets, d.HighlightMatchingBrackets);
    editorFlag("AutoCloseBrackets", e.AutoCloseBrackets, d.AutoCloseBrackets);
    editorFlag("AutoIndent", e.AutoIndentNewLines, d.AutoIndentNewLines);
    editorFlag("DispInvisibleChar", e.DisplayInvisibleCharacters, d.DisplayInvisibleCharacters);
    editorFlag("ThickInsertPoint", e.ThickInsertionPoint, d.ThickInsertionPoint);
    editorSwitch("EnableLineFoldings", e.EnableLineFoldings, d.EnableLineFoldings);
    editorSwitch("HighlightBlocks", e.HighlightBlocksOnMouseOverGutter, d.HighlightBlocksOnMouseOverGutter);
    editorSwitch("DisplayDirtyLines", e.DisplayDirtyLines, d.DisplayDirtyLines);
    editorSwitch("ShowBookmarksBar", Module1::ShowBookmarksBar, QVariant());

    // [Picture]: the canvas.
    for (QColor* colour : {&Module1::SelectionColor1, &Module1::SelectionColor2}) {
        const bool first = colour == &Module1::SelectionColor1;
        Setting row = plain(kPicture, first ? kSelectionColor1 : kSelectionColor2, Kind::Colour, *colour,
                            IfMissing::Keep);
        row.readWhen = selectionColoursReadable;
        if (first)
            row.otherwise = [] {
                INI_Read_Write::Controls.Canvas.SelectionColor = InitModule::PanViewColors();
            };
        rows.push_back(row);
    }
    {
        // The canvas draws its selection in the colour the switch chooses.
        Setting row = orWhenMissing(accessed(kPicture, QStringLiteral("SelectionChangeColor"),
                                             Module1::SelectionChangeColor, Module1::setSelectionChangeColor),
                                    true);
        row.set = [](const QVariant& value) {
            Module1::setSelectionChangeColor(value.toBool());
            INI_Read_Write::Controls.Canvas.SelectionColor =
                Module1::SelectionChangeColor() ? Module1::SelectionColor2 : Module1::SelectionColor1;
        };
        rows.push_back(row);
    }
    rows.push_back(selectionPart(
        QStringLiteral("X"), [](const PictureSelection& s) { return s.X1; },
        [](PictureSelection& s, int v) { s.X1 = v; }));
    rows.push_back(selectionPart(
        QStringLiteral("Y"), [](const PictureSelection& s) { return s.Y1; },
        [](PictureSelection& s, int v) { s.Y1 = v; }));
    rows.push_back(selectionPart(
        QStringLiteral("Width"), [](const PictureSelection& s) { return s.Width(); },
        [](PictureSelection& s, int v) { s.setWidth(v); }));
    rows.push_back(selectionPart(
        QStringLiteral("Height"), [](const PictureSelection& s) { return s.Height(); },
        [](PictureSelection& s, int v) { s.setHeight(v); }));
    rows.push_back(orWhenMissing(
        accessed(kPicture, QStringLiteral("WideZoom"), Module1::UseWideZoom, Module1::setUseWideZoom), true));
    rows.push_back(plain(kPicture, QStringLiteral("ShowGrid"), Kind::Flag, c.Canvas.ShowGrid, IfMissing::Keep,
                         fresh.Canvas.ShowGrid));
    {
        // One size for both directions; a grid below one pixel would never be drawn sensibly.
        Setting row = bounded(kPicture, QStringLiteral("GridSize"), c.Canvas.gridWidth, IfMissing::Start, 1,
                              std::numeric_limits<int>::max(), fresh.Canvas.gridWidth);
        row.set = [](const QVariant& value) {
            INI_Read_Write::Controls.Canvas.gridWidth = value.toInt();
            INI_Read_Write::Controls.Canvas.gridHeight = value.toInt();
        };
        rows.push_back(row);
    }
    rows.push_back(plain(kPicture, QStringLiteral("GridColor"), Kind::Colour, c.Canvas.GridColor,
                         IfMissing::Start, fresh.Canvas.GridColor));

    {
        // [RecentFiles]: "0" to "9", most recent first. Written without gaps, leaving out what
        // would not read back; read keeping only paths the program can refer to, each once in
        // its lowest key's place, ahead of what the list held.
        Setting row = keyed(kRecentFiles, QString(), Kind::Text, IfMissing::Blank);
        row.count = kRecentCount;
        row.get = [] {
            QVariantList paths;
            for (const QString& path : INI_Read_Write::Controls.RecentFiles) {
                if (paths.size() == kRecentCount)
                    break;
                if (!path.isEmpty() && !path.contains(QLatin1Char('\n')) && !path.contains(QLatin1Char('\r')))
                    paths.append(path);
            }
            return QVariant(paths);
        };
        row.set = [](const QVariant& value) {
            const QVariantList paths = value.toList();
            for (qsizetype i = paths.size() - 1; i >= 0; --i) {
                const QString path = paths.at(i).toString();
                if (!path.isEmpty() && SettingsReader::CanReferTo(path))
                    addOpenRecent(INI_Read_Write::Controls.RecentFiles, path);
            }
        };
        rows.push_back(row);
    }

    // [Browser]: the skin browser's fonts and colours, as the last skin scan found them. A
    // missing size is 0, a missing weight bold, a missing colour black.
    using namespace SkinModule;
    const QColor black(0, 0, 0);
    const auto browser = [&](const char* prefix, int i, bool weightRead, bool colours) {
        const QString name = QLatin1String(prefix);
        rows.push_back(
            plain(kBrowser, name + QStringLiteral("Font"), Kind::Text, B_Text_Font[i], IfMissing::Blank));
        rows.push_back(orWhenMissing(bounded(kBrowser, name + QStringLiteral("Size"), B_Text_Size[i],
                                             IfMissing::Keep, 0, SettingsReader::MaximumTextSize),
                                     0));
        if (weightRead)
            rows.push_back(orWhenMissing(plain(kBrowser, name + QStringLiteral("Weight"), Kind::Flag,
                                               B_Text_Weight[i], IfMissing::Keep),
                                         true));
        else
            rows.push_back(
                writtenOnly(kBrowser, name + QStringLiteral("Weight"), Kind::Flag, B_Text_Weight[i]));
        if (!colours)
            return;
        rows.push_back(orWhenMissing(
            plain(kBrowser, name + QStringLiteral("Color"), Kind::Colour, B_Text_Color[i], IfMissing::Keep),
            black));
        rows.push_back(orWhenMissing(plain(kBrowser, name + QStringLiteral("SelectedColor"), Kind::Colour,
                                           B_Selected_Color[i], IfMissing::Keep),
                                     black));
        rows.push_back(orWhenMissing(
            plain(kBrowser, name + (i == 0 ? QStringLiteral("StripesColor") : QStringLiteral("OverColor")),
                  Kind::Colour, B_Stripes_Color[i], IfMissing::Keep),
            black));
    };
    browser("Browser", 0, false, true);
    browser("Options", 1, true, true);
    browser("Widgets", 2, true, false);
    {
        Setting row = keyed(kBrowser, QStringLiteral("WidgetsColor"), Kind::Colour, IfMissing::Keep);
        row.whenMissing = black;
        row.count = static_cast<int>(W_Colors.size());
        row.get = [] {
            QVariantList colours;
            for (const QColor& colour : SkinModule::W_Colors)
                colours.append(colour);
            return QVariant(colours);
        };
        row.set = [](const QVariant& value) {
            const QVariantList colours = value.toList();
            for (qsizetype i = 0; i < colours.size() && i < qsizetype(SkinModule::W_Colors.size()); ++i)
                SkinModule::W_Colors[i] = colours.at(i).value<QColor>();
        };
        rows.push_back(row);
    }

    // [Version]
    t.language = rows.size();
    rows.push_back(plain(kVersion, QStringLiteral("Lang"), Kind::Text, Lang, IfMissing::Keep,
                         QStringLiteral("English")));
    rows.push_back(orWhenMissing(
        plain(kVersion, QStringLiteral("Latest_Version"), Kind::Flag, Latest_Version, IfMissing::Keep, true),
        true));
    rows.push_back(orWhenMissing(
        plain(kVersion, QStringLiteral("Later"), Kind::Flag, UpdateLater, IfMissing::Keep, false), true));
    {
        // The DJ application the user makes skins for; looked for when none is stored.
        Setting row = plain(kVersion, QStringLiteral("SoftwareVersion"), Kind::Text, Software_Version,
                            IfMissing::Blank, QString());
        row.set = [](const QVariant& value) {
            INI_Read_Write::Software_Version = value.toString();
            if (INI_Read_Write::Software_Version.isEmpty())
                INI_Read_Write::Get_SoftwareVersion();
        };
        rows.push_back(row);
    }
    rows.push_back(orWhenMissing(
        plain(kVersion, QStringLiteral("AutoUpdate"), Kind::Flag, AutoUpdate, IfMissing::Keep, true), true));
    return t;
}

const Table& table()
{
    static const Table t = build();
    return t;
}

} // namespace

const std::vector<Setting>& SettingsTable::Rows()
{
    return table().rows;
}

const Setting* SettingsTable::Find(const QString& section, const QString& key)
{
    for (const Setting& row : Rows()) {
        if (row.section.compare(section, Qt::CaseInsensitive) != 0)
            continue;
        for (const QString& name : row.keys()) {
            if (name.compare(key, Qt::CaseInsensitive) == 0)
                return &row;
        }
    }
    return nullptr;
}

const Setting& SettingsTable::Maximize()
{
    return table().rows.at(table().maximize);
}

const Setting& SettingsTable::Language()
{
    return table().rows.at(table().language);
}

const Setting& SettingsTable::TextHasChanged()
{
    return table().rows.at(table().textHasChanged);
}

void SettingsTable::ResetToStartValues()
{
    for (const Setting& row : Rows())
        row.reset();
}
