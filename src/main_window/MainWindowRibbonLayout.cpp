#include "main_window/MainWindow.h"

#include "language/Language.h"
#include "ribbon/CommandBand.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonMenu.h"
#include "ribbon/RibbonMenuOption.h"
#include "ribbon/RibbonSection.h"
#include "ribbon/RibbonTab.h"
#include "skin/IconsModule.h"
#include "skin/SkinServices.h"

// The window's command bar, built once in code from the tables below. A button's name is its
// command key (Ribbon_Action), so the names here are the contract with the dispatcher and
// must not be translated; captions are looked up in the language loaded at start-up.

namespace {

// The ribbon's style: the flat grey look of the program's own desktop.
constexpr int kRibbonStyle = 3;

QString lng(const char* key)
{
    return Language::Lng(QLatin1String(key));
}

Picture icon(const char* name)
{
    return name ? IconsModule::Ico(QLatin1String(name)) : Picture();
}

struct ButtonRow
{
    const char* name;
    // Language key of the caption; null: the caption is the name, in every language.
    const char* captionKey;
    const char* icon;
    const char* smallIcon;
    bool horizontal = false;
    bool hasMenu = false;
    bool enabled = true;
    bool visible = true;
};

// A row whose name is null is a separator.
constexpr ButtonRow kSeparator{nullptr, nullptr, nullptr, nullptr};

struct SectionRow
{
    const char* name;
    const char* captionKey;
    bool hasOptions;
    int priority;
    const char* icon;
    QList<ButtonRow> buttons;
};

struct TabRow
{
    // The tab's name is the language text of nameKey when it is set, else name.
    const char* name;
    const char* nameKey;
    // Null: the caption is the name.
    const char* captionKey;
    QList<SectionRow> sections;
};

const QList<TabRow>& tabTable()
{
    static const QList<TabRow> tabs = {
        {"Home",
         nullptr,
         "Home",
         {
             {"Open",
              "Open",
              false,
              4,
              nullptr,
              {
                  {"ReloadPic", "Reload Picture", "RefreshSearch", "RefreshSearch-small"},
                  {"SwitchPage", "Switch Page", "Switch", "Switch-small", false, true, true, false},
                  {"AutoOpen", "Open Skin next startup", "AutoOpen", "AutoOpen-small"},
              }},
             {"Save",
              "Save",
              false,
              3,
              nullptr,
              {
                  {"Save", "Save", "savefile", "savefile-small", false, false, false},
                  {"Emulator", "Open in Emulator", "runemulator", "runemulator-small", false, false, true,
                   false},
              }},
             {"Modification",
              "Modification",
              false,
              2,
              nullptr,
              {
                  {"Edit", "Edit", "Edit", "Edit-small", false, true},
                  {"Find", "Find & Replace", "findicon", nullptr},
                  {"Select", "Select", "TextSelect", "TextSelect-small", false, true},
              }},
             {"Selection",
              "Selection",
              true,
              1,
              "selectionpink-small",
              {
                  {"Center", "Center Selection", "CenterSelection", "CenterSelection-small"},
                  {"FindElement", "Find Element", "findicon", nullptr},
                  {"Previous", "Previous", "selectionback-small", nullptr},
                  {"Next", "Next", "selectionnext-small", nullptr},
                  {"CopySelection", "Copy Selection", nullptr, nullptr},
                  {"PasteSelection", "Paste Selection", nullptr, nullptr},
                  {"ChangeColor", "Change Selection Color", "selectionpink", "selectionpink-small"},
                  {"ShowGrid", "Show Grid", "showgrid", "showgrid-small"},
              }},
         }},
        {nullptr,
         "Skin Elements",
         nullptr,
         {
             {"Skin Elements",
              nullptr, // the tab's text without its accelerator mark
              false,
              1,
              nullptr,
              {
                  {"Browser", nullptr, "browser", "browser-small"},
                  {"Button", nullptr, "button", nullptr},
                  {"Dropzone", nullptr, "dropzone", nullptr},
                  {"Grabzone", nullptr, "grabzone", nullptr},
                  {"Logo", nullptr, "logo", nullptr},
                  {"Multibutton", nullptr, "multibutton", nullptr},
                  {"Pannel", nullptr, "pannel", nullptr},
                  {"Rhythm", nullptr, "rhythm", nullptr},
                  {"RhythmZone", nullptr, "rhythmzone", nullptr},
                  {"Scratch", nullptr, "scratch", nullptr},
                  {"Scratchwave", nullptr, "scratchwave", nullptr},
                  {"Slider", nullptr, "slider-small", nullptr},
                  {"Songpos", nullptr, "songpos-small", nullptr},
                  {"Textzone", nullptr, "textzone", nullptr},
                  {"Video", nullptr, "movie", nullptr},
                  {"Visual", nullptr, "visual", nullptr},
                  {"Tooltip", nullptr, "tooltip", nullptr, false, false, false},
                  kSeparator,
                  {"Apply", "Apply", "ok", "Ok-small"},
              }},
         }},
        {"&XML",
         nullptr,
         nullptr,
         {
             {"Edit",
              "Edit",
              false,
              3,
              nullptr,
              {
                  {"Undo", "Undo", "Undo", "Undo-small"},
                  {"Redo", "Redo", "Redo", "Redo-small"},
                  {"Comment", "Comment", "comment", "comment-small"},
                  {"Indent", "Indent Selection", "Indent-small", nullptr, true},
                  {"InvisibleChar", "Invisible Characters", nullptr, "invisible-small", true},
                  // The caption gets " (beta)" appended when it is built.
                  {"Convert", "Convert to v6", nullptr, nullptr, true},
              }},
             {"View",
              "View",
              false,
              2,
              nullptr,
              {
                  {"PicSelect", "Select in picture...", "Select", "Select-small", false, true, false},
                  {"Bookmarks", "Bookmarks", "Bookmark", "Bookmark-small", false, true},
                  {"Foldall", "Fold all lines", "foldall", "foldall-small"},
                  {"Unfoldall", "Unfold all lines", "unfoldall", "unfoldall-small"},
                  {"XMLLarger", "Larger text", "LargerText", "LargerText-small"},
                  {"XMLSmaller", "Smaller text", "SmallerText", "SmallerText-small"},
              }},
             {"XML Options",
              "XML Options",
              true,
              1,
              nullptr,
              {
                  {"Clone", "Clone Elements", "clone", "clone-small"},
                  {"Matrix", "Picture Highlighter", "highlight", "highlight-small", false, false, false},
                  {"Relative", "Relative Graphics", nullptr, nullptr},
                  {"Stats", "Skin Statistics", "statistics", "Statistics-small", false, false, false},
                  {"Errors", "Check for Errors", "errors", "errors-small"},
              }},
         }},
        {nullptr,
         "Help / Options",
         nullptr,
         {
             {"Options",
              "Settings",
              false,
              2,
              nullptr,
              {
                  {"Settings", "Settings", "Settings", "Settings-small"},
                  {"Translate", "Translate", "Translate", "Translate-small"},
              }},
             {"Options",
              "Help",
              false,
              1,
              nullptr,
              {
                  {"Help", "User Guide", "Languagereference", "languagereference-small"},
                  {"VideoTutorial", "Video Tutorial", "Videotutorial", "videotutorial-small"},
                  {"Contact", "Contact Me", "email", "email-small"},
                  kSeparator,
                  {"Update", "Check for Update", "update", nullptr},
              }},
         }},
    };
    return tabs;
}

// A button's tooltip: its caption as the title, its description below. The element buttons,
// whose caption is their name, share one description.
QString buttonTip(const ButtonRow& row, const QString& caption)
{
    const bool element = !row.captionKey;
    const QString key =
        element ? QStringLiteral("ElementTip") : QLatin1String(row.name) + QStringLiteral("Tip");
    const QString description = Language::Lng(key);
    const QString title = caption.isEmpty() ? QLatin1String(row.name) : caption;
    if (description.isEmpty() || description == key)
        return title;
    return title + QLatin1Char('\n') + description;
}

std::shared_ptr<RibbonButton> makeButton(const ButtonRow& row)
{
    if (!row.name)
        return std::make_shared<RibbonButton>();
    QString caption = row.captionKey ? lng(row.captionKey) : QString();
    if (qstrcmp(row.name, "Convert") == 0)
        caption += QStringLiteral(" (beta)");
    return std::make_shared<RibbonButton>(QLatin1String(row.name), caption, icon(row.icon),
                                          icon(row.smallIcon), 0, row.horizontal, row.hasMenu, row.enabled,
                                          row.visible, buttonTip(row, caption), Picture());
}

std::shared_ptr<RibbonSection> makeSection(const SectionRow& row)
{
    QString caption;
    if (row.captionKey) {
        caption = lng(row.captionKey);
    } else {
        // The element section shows the tab's text without its accelerator mark, while its
        // name stays the untranslated key the element commands arrive with.
        caption = lng(row.name);
        const qsizetype amp = caption.indexOf(QLatin1Char('&'));
        if (amp >= 0)
            caption.remove(amp, 1);
    }
    auto section =
        std::make_shared<RibbonSection>(QLatin1String(row.name), caption, 0, row.hasOptions, row.priority,
                                        icon(row.icon), true, true, QString(), Picture());
    for (const ButtonRow& button : row.buttons)
        section->Buttons.append(makeButton(button));
    return section;
}

// "Open" becomes "&Open XML/Project": only a capital O is marked, so a translation without
// one has no accelerator.
QString openXmlCaption()
{
    QString open = lng("Open");
    const qsizetype at = open.indexOf(QLatin1Char('O'), 0, Qt::CaseSensitive);
    if (at >= 0)
        open.replace(at, 1, QStringLiteral("&O"));
    return open + QStringLiteral(" XML/Project");
}

// "Save As..." becomes "Save &As...": the word after the first blank is marked.
QString saveAsCaption()
{
    QString text = lng("Save As...");
    const qsizetype at = text.indexOf(QLatin1Char(' '));
    if (at >= 0)
        text.replace(at, 1, QStringLiteral(" &"));
    return text;
}

std::shared_ptr<RibbonMenuOption> option(const char* name, const QString& caption, const char* iconName,
                                         bool hasMenu = false, const QString& subCaption = QString())
{
    auto entry = std::make_shared<RibbonMenuOption>(QLatin1String(name), caption, icon(iconName), hasMenu,
                                                    true, true, QString(), subCaption, false);
    entry->IconName = QLatin1String(iconName);
    return entry;
}

std::shared_ptr<RibbonMenu> applicationMenu()
{
    auto menu = std::make_shared<RibbonMenu>(icon("OpenFile-small"), true, 660, -1, -1, 1, 17);
    menu->IconName = QStringLiteral("OpenFile-small");
    menu->ShowFullPath = true;
    const auto separator = [] { return std::make_shared<RibbonMenuOption>(); };

    menu->Options.append(option("New", QStringLiteral("&") + lng("New"), "New"));
    menu->Options.append(option("OpenXML", openXmlCaption(), "OpenFile"));
    menu->Options.append(option("OpenPic", lng("Open") + QStringLiteral(" &") + lng("Picture"), "OpenFile"));
    menu->Options.append(separator());
    menu->Options.append(option("Save", QStringLiteral("&") + lng("Save"), "savefile"));
    auto saveAs = option("SaveAs", saveAsCaption(), "savefileas", true, lng("SaveAsHelp"));
    menu->Options.append(saveAs);
    saveAs->SubOptions.append(option("SaveAsProject", lng("Project File"), "docProject", false,
                                     lng("Save the Skin in VXPROJ format.")));
    saveAs->SubOptions.append(
        option("SaveAsXML", lng("XML File"), "docXML", false, lng("Save the Skin in XML format.")));
    menu->Options.append(separator());
    menu->Options.append(option("About", lng("About"), "about"));
    menu->RecentCaption = lng("RecentFiles");
    return menu;
}

} // namespace

void MainWindow::Ribbon_Open()
{
    CommandBand& ribbon = *mRibbon;
    // The colour goes first, while the band has neither menu nor tabs to pass it to; the style
    // set at the end replaces what it derived.
    ribbon.setBackColor(QColor(0xDF, 0xE9, 0xF5));
    ribbon.setValue(0);
    // Past the right end: the band clamps it, so the minimise button sits at the strip's end.
    ribbon.HideButtonLeft = 99999;
    ribbon.LeftOffset = 0;
    ribbon.Menu = applicationMenu();

    for (const TabRow& row : tabTable()) {
        const QString name = row.nameKey ? lng(row.nameKey) : QLatin1String(row.name);
        auto tab = std::make_shared<RibbonTab>(name, row.captionKey ? lng(row.captionKey) : QString(), true,
                                               Picture(), QString());
        ribbon.Tabs.append(tab);
        for (const SectionRow& section : row.sections)
            tab->Sections.append(makeSection(section));
    }

    // The selection colour switch is set from the settings and the settings window too.
    SkinServices::SetChangeColorSelected = [this](bool selected) {
        if (const auto button = mRibbon->GetButton(QStringLiteral("ChangeColor")))
            button->Selected = selected;
        mRibbon->Redisplay();
    };

    ribbon.SetStyle(kRibbonStyle);
    ribbon.show();
    ribbon.FullRefresh = true;
    // A larger system font makes the band taller than the window's design (and a change of the
    // font while the program runs, taller or shorter): the panes below follow its edge.
    ribbon.HeightChange = [this] { ribbonHeightChanged(); };
    if (!ribbon.Hidden() && ribbon.height() != ribbon.BestHeight()) {
        ribbon.resize(ribbon.width(), ribbon.BestHeight());
        ribbonHeightChanged();
    }
    ribbon.Redisplay();
}
