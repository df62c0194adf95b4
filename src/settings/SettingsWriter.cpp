#include "settings/SettingsWriter.h"

#include "settings/INI_Read_Write.h"
#include "skin/Module1.h"
#include "skin/PictureSelection.h"
#include "skin/SkinModule.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QScreen>

std::function<void()> SettingsWriter::BeforeCommit;

namespace {

// The program's line end.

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
    void flag(const QString& key, bool value) { entry(key, INI_Read_Write::Bool2Str(value)); }
    void number(const QString& key, int value) { entry(key, QString::number(value)); }
    void colour(const QString& key, const QColor& value) { entry(key, Module1::Color_to_HTML(value)); }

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
    using namespace INI_Read_Write;
    const ControlSettings& c = Controls;
    Lines out;

    out.section(QStringLiteral("Position"));
    out.number(QStringLiteral("X"), c.Window.Left);
    out.number(QStringLiteral("Y"), c.Window.Top);
    out.number(QStringLiteral("W"), c.Window.Width);
    out.number(QStringLiteral("H"), c.Window.Height);
    // Whether the window fills the screen, by the window's size, with or without a window.
    out.flag(QStringLiteral("Maximize"), FillsScreen(c.Window.Width, c.Window.Height, mAvailable));

    out.section(QStringLiteral("Params"));
    out.entry(QStringLiteral("Open"), Open_directory);
    out.entry(QStringLiteral("Element"), c.Element);
    out.flag(QStringLiteral("InvertMouseWheel"), Module1::Invert_MouseWheel);
    out.flag(QStringLiteral("TextHasChanged"), c.TextHasChanged);
    out.number(QStringLiteral("Splitter1"), c.Splitter1);
    out.number(QStringLiteral("Splitter2"), c.Splitter2);
    out.flag(QStringLiteral("AutoOpenSkin"), AutoOpenSkin);
    if (!c.Document.isEmpty())
        out.entry(QStringLiteral("AutoOpenSkinPath"), c.Document);
    out.flag(QStringLiteral("FullPathInTitle"), Module1::FullPathInTitle());
    out.flag(QStringLiteral("AutoProduce"), AutoProduce);
    out.entry(QStringLiteral("AutoProduceOS"), AutoProduceOS);
    QString notices;
    for (const int number : RunOnce)
        notices += QString::number(number) + QLatin1Char('*');
    out.entry(QStringLiteral("RunOnce"), notices);

    const EditorSettings& e = c.Editor;
    out.section(QStringLiteral("XML"));
    out.entry(QStringLiteral("TextFont"), e.TextFont);
    out.number(QStringLiteral("TextSize"), e.TextSize);
    out.flag(QStringLiteral("DispLineNumbers"), e.DisplayLineNumbers);
    out.flag(QStringLiteral("EnableAutocomplete"), e.EnableAutocomplete);
    out.number(QStringLiteral("LeftMargin"), e.LeftMarginOffset);
    out.flag(QStringLiteral("Border"), e.Border);
    out.colour(QStringLiteral("BorderColor"), e.BorderColor);
    out.colour(QStringLiteral("BackColor"), e.BackColor);
    out.colour(QStringLiteral("CaretColor"), e.CaretColor);
    out.colour(QStringLiteral("TextColor"), e.TextColor);
    out.colour(QStringLiteral("LineNumbersColor"), e.LineNumbersColor);
    out.colour(QStringLiteral("GutterBackColor"), e.GutterBackgroundColor);
    out.colour(QStringLiteral("GutterSepColor"), e.GutterSeparationLineColor);
    out.colour(QStringLiteral("TextSelectionColor"), e.TextSelectionColor);
    out.flag(QStringLiteral("HighlightBrackets"), e.HighlightMatchingBrackets);
    out.flag(QStringLiteral("AutoCloseBrackets"), e.AutoCloseBrackets);
    out.flag(QStringLiteral("AutoIndent"), e.AutoIndentNewLines);
    out.flag(QStringLiteral("DispInvisibleChar"), e.DisplayInvisibleCharacters);
    out.flag(QStringLiteral("ThickInsertPoint"), e.ThickInsertionPoint);
    out.flag(QStringLiteral("EnableLineFoldings"), e.EnableLineFoldings);
    out.flag(QStringLiteral("HighlightBlocks"), e.HighlightBlocksOnMouseOverGutter);
    out.flag(QStringLiteral("DisplayDirtyLines"), e.DisplayDirtyLines);
    out.flag(QStringLiteral("ShowBookmarksBar"), Module1::ShowBookmarksBar);

    const CanvasSettings& p = c.Canvas;
    out.section(QStringLiteral("Picture"));
    out.colour(QStringLiteral("SelectionColor1"), Module1::SelectionColor1);
    out.colour(QStringLiteral("SelectionColor2"), Module1::SelectionColor2);
    out.flag(QStringLiteral("SelectionChangeColor"), Module1::SelectionChangeColor());
    if (const std::shared_ptr<PictureSelection> selection = Module1::ManualSelection) {
        out.number(QStringLiteral("X"), selection->X1);
        out.number(QStringLiteral("Y"), selection->Y1);
        out.number(QStringLiteral("Width"), selection->Width());
        out.number(QStringLiteral("Height"), selection->Height());
    }
    out.flag(QStringLiteral("WideZoom"), Module1::UseWideZoom());
    out.flag(QStringLiteral("ShowGrid"), p.ShowGrid);
    out.number(QStringLiteral("GridSize"), p.gridWidth);
    out.colour(QStringLiteral("GridColor"), p.GridColor);

    out.section(QStringLiteral("RecentFiles"));
    int key = 0;
    for (const QString& path : c.RecentFiles) {
        if (key > 9)
            break;
        // A path with a line end would read back as further keys: left out.
        if (path.isEmpty() || path.contains(QLatin1Char('\n')) || path.contains(QLatin1Char('\r')))
            continue;
        out.entry(QString::number(key++), path);
    }

    out.section(QStringLiteral("Browser"));
    out.entry(QStringLiteral("BrowserFont"), SkinModule::B_Text_Font[0]);
    out.number(QStringLiteral("BrowserSize"), SkinModule::B_Text_Size[0]);
    out.flag(QStringLiteral("BrowserWeight"), SkinModule::B_Text_Weight[0]);
    out.colour(QStringLiteral("BrowserColor"), SkinModule::B_Text_Color[0]);
    out.colour(QStringLiteral("BrowserSelectedColor"), SkinModule::B_Selected_Color[0]);
    out.colour(QStringLiteral("BrowserStripesColor"), SkinModule::B_Stripes_Color[0]);
    out.entry(QStringLiteral("OptionsFont"), SkinModule::B_Text_Font[1]);
    out.number(QStringLiteral("OptionsSize"), SkinModule::B_Text_Size[1]);
    out.flag(QStringLiteral("OptionsWeight"), SkinModule::B_Text_Weight[1]);
    out.colour(QStringLiteral("OptionsColor"), SkinModule::B_Text_Color[1]);
    out.colour(QStringLiteral("OptionsSelectedColor"), SkinModule::B_Selected_Color[1]);
    out.colour(QStringLiteral("OptionsOverColor"), SkinModule::B_Stripes_Color[1]);
    out.entry(QStringLiteral("WidgetsFont"), SkinModule::B_Text_Font[2]);
    out.number(QStringLiteral("WidgetsSize"), SkinModule::B_Text_Size[2]);
    out.flag(QStringLiteral("WidgetsWeight"), SkinModule::B_Text_Weight[2]);
    for (int i = 0; i < 8; ++i)
        out.colour(QStringLiteral("WidgetsColor") + QString::number(i), SkinModule::W_Colors[i]);

    out.section(QStringLiteral("Version"));
    out.entry(QStringLiteral("Lang"), Lang);
    out.flag(QStringLiteral("Latest_Version"), Latest_Version);
    out.flag(QStringLiteral("Later"), UpdateLater);
    out.entry(QStringLiteral("SoftwareVersion"), Software_Version);
    out.flag(QStringLiteral("AutoUpdate"), AutoUpdate);

    return out.text();
}

QString SettingsWriter::miniText()
{
    Lines out;
    out.section(QStringLiteral("Version"));
    out.entry(QStringLiteral("Lang"), INI_Read_Write::Lang);
    // The recovery offer at the next start rests on this entry alone.
    if (INI_Read_Write::Controls.TextHasChanged) {
        out.section(QStringLiteral("Params"));
        out.flag(QStringLiteral("TextHasChanged"), true);
    }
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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        mError = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        mError = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        file.cancelWriting();
        return false;
    }
    if (BeforeCommit)
        BeforeCommit();
    if (!file.commit()) {
        mError = QStringLiteral("Cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}
