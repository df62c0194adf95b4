/*
 * Reads the element templates and the syntax definition into global texts and keeps a second copy
 * of each as it was read. Load writes both the variable and its copy, which is keyed by the
 * variable's address, so later changes to a variable can be undone by RestoreLoaded or passed over
 * by Shipped. One table ties the variables to their file names and serves both Open and the lookup
 * by name. Until a load has succeeded, a variable has no copy to go back to.
 */
#include "skin/PPTListModule.h"

#include "platform/Folders.h"
#include "platform/TextFile.h"
#include "skin/SkinServices.h"

#include <QFileInfo>
#include <QHash>

#include <utility>

namespace PPTListModule {

QString BrowserElement;
QString ButtonElement;
QString DropzoneElement;
QString GrabzoneElement;
QString LogoElement;
QString MultibuttonElement;
QString PannelElement;
QString RhythmElement;
QString RhythmZoneElement;
QString ScratchElement;
QString ScratchwaveElement;
QString SliderElement;
QString SongposElement;
QString SkinXMLElement;
QString TextzoneElement;
QString VideoElement;
QString VisualElement;
QString GenericElement;
QString XMLHighlight;

namespace {

// Returns false so that Load can show the message and fail in one statement.
bool missing()
{
    SkinServices::ShowMissingResources();
    return false;
}

// Each variable's text as last read from its file.
QHash<QString*, QString>& loadedTexts()
{
    static QHash<QString*, QString> texts;
    return texts;
}

} // namespace

bool Load(QString& variable, const QString& name)
{
    const QString folder = Folders::resources() + QStringLiteral("/Text");
    if (!QFileInfo(folder).isDir())
        return missing();
    // The names are exact: on a case-sensitive file system "browser.xml" is not "Browser.xml".
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".xml");
    QString text;
    if (!QFileInfo(path).isFile() || !TextFile::ReadText(path, text))
        return missing();
    // Reached only after a successful read into the local text, so a failure changes neither the
    // variable nor its copy.
    variable = text;
    loadedTexts().insert(&variable, text);
    return true;
}

void RestoreLoaded()
{
    // A variable that Load has not filled has no entry here and keeps its content.
    for (auto it = loadedTexts().cbegin(); it != loadedTexts().cend(); ++it)
        *it.key() = it.value();
}

namespace {

// Every variable Open fills, with the name of its file, in the order they are read.
const std::pair<QString*, const char*> kLoaded[] = {
    {&BrowserElement, "browser"},
    {&ButtonElement, "button"},
    {&DropzoneElement, "Dropzone"},
    {&GrabzoneElement, "Grabzone"},
    {&LogoElement, "Logo"},
    {&MultibuttonElement, "Multibutton"},
    {&PannelElement, "Pannel"},
    {&RhythmElement, "Rhythm"},
    {&RhythmZoneElement, "RhythmZone"},
    {&ScratchElement, "Scratch"},
    {&ScratchwaveElement, "Scratchwave"},
    {&SliderElement, "Slider"},
    {&SongposElement, "Songpos"},
    {&SkinXMLElement, "Skin"},
    {&TextzoneElement, "Textzone"},
    {&VideoElement, "Video"},
    {&VisualElement, "Visual"},
    {&GenericElement, "Generic"},
    {&XMLHighlight, "XmlHighlight"},
};

} // namespace

QString* Template(const QString& name)
{
    // Returns the address of the global itself, so what a caller writes through it stays until the
    // next load or RestoreLoaded.
    for (const auto& [variable, file] : kLoaded)
        if (name.compare(QLatin1String(file), Qt::CaseInsensitive) == 0)
            return variable;
    return nullptr;
}

QString Shipped(const QString& name)
{
    QString* variable = Template(name);
    return variable ? loadedTexts().value(variable) : QString();
}

bool Open()
{
    for (const auto& [variable, name] : kLoaded) {
        // Variables read before a failure keep their new texts; those after it are not touched.
        if (!Load(*variable, QString::fromLatin1(name)))
            return false;
    }
    return true;
}

} // namespace PPTListModule
