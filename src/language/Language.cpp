/*
 * Finds the language files, loads the one named by INI_Read_Write::Lang and answers lookups of
 * captions and numbered messages, with built-in English texts behind both. ReadLanguage runs the
 * whole sequence: reset the messages, search the folders into AvailableLang, then load the
 * matching file into LangList and Messages. Lng and Message read that shared state afterwards, so
 * they can be called before a load and then fall back to keys or English texts.
 */
#include "language/Language.h"

#include "language/LanguageFileReader.h"
#include "platform/AppResources.h"
#include "platform/Folders.h"
#include "platform/Host.h"
#include "platform/Strings.h"
#include "settings/INI_Read_Write.h"
#include "skin/Module1.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace Language {

std::array<QString, MessageCount> Messages;
QStringList LangFiles;
QList<LanguageEntry> AvailableLang;
// The raw text of the loaded file, not its path.
QString LangFile;
// No value means that no language file is loaded, and Lng then returns its keys.
std::optional<LangDictionary> LangList;

namespace {

// The program's line end.

void show(const QString& text, MessageRequest::Icon icon = MessageRequest::Icon::Note)
{
    MessageRequest request;
    request.message = text;
    request.icon = icon;
    Host::instance().message(request);
}

// Offers the language files of one folder; none stands for a folder that cannot be reached.
void searchFolder(const std::optional<QString>& folder)
{
    // LangFiles holds only the folder searched last, while AvailableLang grows from folder to
    // folder until a caller clears it.
    LangFiles.clear();
    if (!folder) {
        show(Messages[45], MessageRequest::Icon::Stop);
        return;
    }
    const QFileInfoList items = QDir(*folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& item : items) {
        if (item.fileName().right(4).compare(QLatin1String(".lng"), Qt::CaseInsensitive) == 0)
            LangFiles.append(item.absoluteFilePath());
    }
    LanguageFileReader reader;
    for (const QString& path : LangFiles) {
        // One unreadable file ends the search of this folder; languages added before it stay on
        // offer.
        if (!reader.readName(path)) {
            show(QStringLiteral("Language files not found"));
            return;
        }
        // Name and path stay apart, so no first line can point the program at another file.
        if (!reader.name().isEmpty())
            AvailableLang.append({reader.name(), path});
    }
}

} // namespace

void ReadLanguage()
{
    AvailableLang.clear();
    // This must come before the search, which shows Messages[45] when the resources are missing,
    // and before the load, which hands Messages to the parser.
    SetMessages();
    SearchAvailableLang();
    LoadLanguage();
}

void SearchAvailableLang()
{
    // The application folder comes first, so its entries precede those of the Languages folder.
    // LoadLanguage takes the first matching name, so the application's file wins over one of the
    // same name in the resources.
    searchFolder(Folders::application());
    const QString resources = Folders::resources();
    if (!QFileInfo(resources).isDir()) {
        searchFolder(std::nullopt);
        return;
    }
    // A missing Languages folder simply offers nothing.
    searchFolder(resources + QStringLiteral("/Languages"));
}

void RefreshAvailableLang()
{
    // Without this, each file would be listed again. The loaded language itself is not touched.
    AvailableLang.clear();
    SearchAvailableLang();
}

void SearchAvailableLang(const QString& folder)
{
    // Adds to the languages already on offer instead of replacing them.
    searchFolder(folder);
}

void LoadLanguage()
{
    // Each load starts clean, so a language without a file never shows the texts of the
    // language loaded before it.
    LangFile.clear();
    LangList.reset();
    LanguageFileReader reader;
    for (const LanguageEntry& entry : std::as_const(AvailableLang)) {
        if (!Strings::EqualsCI(entry.Name, INI_Read_Write::Lang))
            continue;
        QString text;
        if (!reader.readText(entry.Path, Module1::RC, text)) {
            show(QStringLiteral("Unable to load language file") + Module1::RC +
                 QStringLiteral("Error code = LoadLanguage"));
            // Leaving here skips the fallback below, so INI_Read_Write::Lang keeps the chosen name
            // although no texts are loaded.
            return;
        }
        LangFile = text;
        break;
    }
    // Reached with an empty text when no name matched or the matching file was empty. The setting
    // is then changed to English and LangList stays without a value.
    if (LangFile.isEmpty()) {
        INI_Read_Write::Lang = QStringLiteral("English");
        return;
    }
    // The dictionary has to exist before it is passed to parse. It stays in place if parse fails,
    // so Lng then still looks further in the English texts.
    LangList.emplace();
    if (!reader.parse(LangFile, Module1::RC, *LangList, Messages)) {
        show(QStringLiteral("Unable to load language file") + Module1::RC +
             QStringLiteral("Error code = LoadLanguage"));
    }
}

namespace {

// The program's own English texts, read once from the built-in English file: what a caption
// shows when the chosen language has no text for its key.
const LangDictionary& englishTexts()
{
    // Read again only when the resources give another text (the resources' cache was reset).
    static QString read;
    static LangDictionary texts;
    const QString text = x_en::en();
    // Comparing the address and the size avoids comparing the whole text. It works because read
    // shares the string's storage and keeps it alive, so another text cannot turn up at the same
    // address.
    if (text.constData() != read.constData() || text.size() != read.size()) {
        read = text;
        texts = LangDictionary();
        QString lines = text;
        // The pairs go first; otherwise each "\r\n" would turn into two line ends.
        lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        lines.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        // The parser needs a place for messages too; these are discarded, so the global Messages
        // stay as they are.
        std::array<QString, MessageCount> messages;
        LanguageFileReader().parse(lines, QStringLiteral("\n"), texts, messages);
    }
    return texts;
}

std::optional<QString> lookUp(const LangDictionary& texts, const QString& key)
{
    if (texts.contains(key))
        return texts.value(key);
    // A key with spaces is tried again without them, so "Save As" also finds "SaveAs". No value
    // means the key is absent, which differs from a key whose text is empty.
    QString compact = key;
    compact.remove(QLatin1Char(' '));
    if (texts.contains(compact))
        return texts.value(compact);
    return std::nullopt;
}

} // namespace

QString Lng(const QString& key)
{
    // Without a language file the captions are their keys.
    if (!LangList)
        return key;
    const std::optional<QString> translated = lookUp(*LangList, key);
    if (translated && !translated->isEmpty())
        return *translated;
    // A language file that lacks a key (or leaves its text empty) shows the English text, never
    // the key itself.
    if (const std::optional<QString> text = lookUp(englishTexts(), key))
        return *text;
    // Reached when the English texts lack the key as well: a key present with an empty text gives
    // an empty caption, and an unknown key gives itself.
    return translated ? *translated : key;
}

QString Lng(const QString& key, const QString& english, const QString& argument)
{
    QString text = Lng(key);
    // Getting the key back is taken to mean that no text was found, so the caller's English is
    // used. Only the first %1 is replaced: "Delete %1?" with "Base" gives "Delete Base?", and a %1
    // inside the argument stays as it is.
    if (text == key)
        text = english;
    const qsizetype at = text.indexOf(QLatin1String("%1"));
    if (at >= 0)
        text.replace(at, 2, argument);
    return text;
}

void DebugLangFile()
{
    if (!LangList)
        return;
    QStringList entries = LangList->entries();
    // The dictionary lists its entries in no fixed order, so they are sorted to make the copied
    // text steady.
    std::sort(entries.begin(), entries.end(),
              [](const QString& a, const QString& b) { return Strings::CompareCI(a, b) < 0; });
    Host::instance().setClipboardText(entries.join(Module1::RC));
}

namespace {

// The English texts; numbers without one stay empty.
std::array<QString, MessageCount> buildEnglishMessages()
{
    const QString& rc = Module1::RC;
    const QChar q = QLatin1Char('"');
    // The index is the message number. The highest one set is 52, so MessageCount must be at least
    // 53. Marks such as %skin or %value are stored as they stand and not filled in here.
    std::array<QString, MessageCount> m;
    m[3] = QStringLiteral("Vexlor Tool found some modifications from a previous file that weren't saved.");
    m[4] = QStringLiteral("Do you want to load these modifications?");
    m[5] = QStringLiteral("Do you want to save the changes before closing?");
    m[6] = QStringLiteral("Do you want to save the changes in ") + q + QStringLiteral("%skin") + q +
           QStringLiteral(" before closing?");
    m[7] = QStringLiteral("If you don't save, the changes will be lost.");
    m[10] = QStringLiteral("New version %version of this application is available for download.");
    m[11] = QStringLiteral("Your version is up-to-date");
    m[12] = QStringLiteral("The text ") + q + QStringLiteral("%value") + q +
            QStringLiteral(" could not be found.") + rc +
            QStringLiteral("Do you want to start the search again from the beginning?");
    m[15] = QStringLiteral("This file was deleted, unable to open.");
    m[17] = QStringLiteral("Sorry this file isn't compatible with the Vexlor.");
    m[18] = QStringLiteral(
        "You aren't actually connected to internet. Please get a connection and then try again.");
    m[20] = QStringLiteral("Do not show this message again");
    m[21] = QStringLiteral("This file has been modified by another program.") + rc +
            QStringLiteral("Do you want to reload it?");
    m[31] =
        QStringLiteral("An unhandled exception occurred.") + rc + QStringLiteral("The program might close.");
    m[36] = QStringLiteral("Are you sure you want to set the default settings for the XML view?");
    m[39] = QStringLiteral("Welcome in the Vexlor Tool.") + rc +
            QStringLiteral(
                "To learn how to use this tool, click on the Help / Options tab, then on Video Tutorial.") +
            rc +
            QStringLiteral("This message will appear each time you open this tool. To disable this "
                           "message, please tick the box below.");
    m[40] =
        QStringLiteral("If you have an email client (such as Outlook or ThunderBird) configured on your "
                       "computer, click on ") +
        q + QStringLiteral("%SendEmail") + q + QStringLiteral(" to contact me.") + rc +
        QStringLiteral("Please do not change the subject of the message.") + rc + rc +
        QStringLiteral("- - -") + rc + rc +
        QStringLiteral("If you do not have an email client configured and use a webmail (such as Live Mail, "
                       "Google Mail...) send an email to:") +
        rc + QLatin1String(ContactEmail) + rc + rc + QStringLiteral("Write in the subject field:") + rc +
        QStringLiteral("Vexlor Tool");
    m[41] = QStringLiteral("You need to extract (unzip) the files before opening the Skin.");
    m[44] = QStringLiteral(
        "The Skin Picture for this project cannot be found, do you want to pick a new picture?");
    m[45] = QStringLiteral("Some Resource files are missing.") + rc +
            QStringLiteral("Please re-install the software.");
    m[47] = QStringLiteral("Verification done. No errors.");
    m[50] = QStringLiteral(
        "Compatible file extensions are XML and VXPROJ. Please try again and open a compatible file");
    m[51] = QStringLiteral("Incompatible picture file. Please try again and open a BMP, JPG or PNG file");
    m[52] = QStringLiteral("This is the iPod / iPad emulator") + rc + rc +
            QStringLiteral("Click on a button to display the ") + q + QStringLiteral("down") + q +
            QStringLiteral(" definition.") + rc + QStringLiteral("Right-click on a button to display the ") +
            q + QStringLiteral("selected") + q + QStringLiteral(" definition.") + rc + rc +
            QStringLiteral("To close the emulator, click on the iPod / iPad Home button.");
    return m;
}

const std::array<QString, MessageCount>& englishMessages()
{
    // Built once on first use, with the line end that Module1::RC holds at that moment.
    static const std::array<QString, MessageCount> english = buildEnglishMessages();
    return english;
}

} // namespace

void SetMessages()
{
    // Numbers without an English text go back to empty, so no text of the language loaded
    // before survives a reload.
    Messages = englishMessages();
}

QString Message(int number)
{
    if (number < 0 || number >= MessageCount)
        return QString();
    const QString& loaded = Messages[static_cast<size_t>(number)];
    // An empty entry falls back to English, so this works even before SetMessages has run. A
    // number without an English text, such as 8, then gives an empty string.
    return loaded.isEmpty() ? englishMessages()[static_cast<size_t>(number)] : loaded;
}

void ResetToStartValues()
{
    // The messages are left empty rather than English. Message() still finds the English texts,
    // but code reading Messages directly needs SetMessages first.
    Messages.fill(QString());
    LangFiles.clear();
    AvailableLang.clear();
    LangFile.clear();
    LangList.reset();
}

} // namespace Language
