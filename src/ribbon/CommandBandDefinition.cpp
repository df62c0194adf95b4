// The band's definition as XML: reading it into the band and writing the band as one.

#include "ribbon/CommandBand.h"

#include "platform/Folders.h"
#include "platform/Strings.h"
#include "platform/XmlNode.h"
#include "ribbon/DefinitionText.h"
#include "ribbon/IconText.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonEmbeddedControl.h"
#include "ribbon/RibbonMenu.h"
#include "ribbon/RibbonMenuOption.h"
#include "ribbon/RibbonSection.h"
#include "ribbon/RibbonTab.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <cmath>
#include <stdexcept>

namespace {

// Turns a CommandBand XML document into the band's menu, tabs, sections and buttons, and turns the
// band back into such a document. LoadFromXML parses the text and walks the root's children. Each
// nested loader creates one model object, attaches it to its parent, then fills it from attributes
// and child elements, calling the loader for the next level down. Complaints that do not stop a
// load collect in LastError, while thrown errors end the load in LoadFromXML's catch block. toXML
// goes the other way, letting the menu and the tabs append their own nodes, and throws to its
// caller when no text results.
const QString kVersion = QStringLiteral("1.3.0");
// Icon files are pictures of a ribbon: anything larger is refused rather than decoded.
constexpr int kIconAllocationLimitMb = 64;

// Element names are matched without regard to case, so "smallIcon" and "SmallIcon" are the same
// tag to every loader. Text nodes never match.
bool named(const XmlNode& node, const char* name)
{
    return node.isElement() && node.name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

// The value of the element's first child node; empty when it has none.
QString textOf(const XmlNode& node)
{
    const XmlNode* first = node.child(0);
    // Only a leading text node counts. An element that starts with another element reads as empty
    // text, even if text follows later.
    if (!first || first->isElement())
        return QString();
    return first->value();
}

// Lets the loaders skip elements such as <name/>, so that an empty tag leaves the constructor's
// value alone instead of overwriting it.
bool hasContent(const XmlNode& node)
{
    return node.childCount() > 0;
}

// The leading number of an attribute, as a whole number; 0 when there is none.
int number(const XmlNode& node, const char* attribute)
{
    const double value = Strings::Val(node.attribute(QLatin1String(attribute)));
    if (!std::isfinite(value))
        return 0;
    // Clamping comes before the cast because converting a double outside int's range is undefined.
    // Halves round away from zero: "2.5" gives 3, "-2.5" gives -3, and "1e12" ends at 2147483647.
    return int(std::clamp(std::round(value), -2147483648.0, 2147483647.0));
}

// In binary mode the element's text is the picture data itself, so the loaders do not keep it as
// an icon name.
bool isBinaryMode(const QString& mode)
{
    return mode.compare(QLatin1String("binary"), Qt::CaseInsensitive) == 0;
}

// Brings all line breaks of a help text to a plain "\n", including those spelled in the XML as a
// backslash followed by the letter n.
QString fromHelpText(const QString& text)
{
    QString result = text;
    // The pair must be replaced before the lone carriage return. In the other order "\r\n" would
    // become two line breaks.
    result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    result.replace(QLatin1String("\\n"), QLatin1String("\n"));
    return result;
}

// Embedded picture data is told from a name by its form: Base64 text holding a PNG file.
bool looksEmbedded(const QString& text)
{
    bool ok = false;
    // Both tests are needed: the text has to decode, and the decoded bytes must begin with the
    // eight-byte PNG signature. An ordinary name that happens to be valid Base64 fails the second
    // one.
    const QByteArray bytes = RibbonModule::DecodeIconText(text, &ok);
    return ok && bytes.startsWith("\x89PNG\r\n\x1a\n");
}

// Only the colon in second place is checked, as in "C:/icons/save.png". The first character may be
// anything.
bool isDrivePath(const QString& text)
{
    return text.size() > 1 && text.at(1) == QLatin1Char(':');
}

// "&c"/"&h" and hexadecimal digits, "#" and digits, or six digits; invalid otherwise.
std::optional<QColor> colourFromText(const QString& text)
{
    QString digits;
    // Prefixes are tested before the bare six-digit form because a prefixed text can also be six
    // characters long. "#12345" is read as the number 12345, giving red 1, green 35 and blue 69.
    if (text.startsWith(QLatin1String("&c"), Qt::CaseInsensitive) ||
        text.startsWith(QLatin1String("&h"), Qt::CaseInsensitive))
        digits = text.mid(2);
    else if (text.startsWith(QLatin1Char('#')))
        digits = text.mid(1);
    else if (text.size() == 6)
        digits = text;
    else
        return std::nullopt;
    // One hexadecimal number whose low 24 bits are red, green and blue; a text that is no
    // hexadecimal number ("orange") is no colour.
    bool ok = false;
    // The mask drops everything above the low 24 bits, so "&h00FF8000" and "#FF8000" both give
    // 255, 128, 0.
    const qulonglong value = digits.toULongLong(&ok, 16) & 0xFFFFFF;
    // Signs are refused explicitly, since Qt's number parsing can accept a leading sign that has
    // no meaning in a colour.
    if (!ok || digits.startsWith(QLatin1Char('+')) || digits.startsWith(QLatin1Char('-')))
        return std::nullopt;
    return QColor(int((value >> 16) & 0xFF), int((value >> 8) & 0xFF), int(value & 0xFF));
}

// Pairs the name a definition may use for a style with the number given to SetStyle.
struct StyleName
{
    const char* name;
    int number;
};
// These numbers are part of the file format: toXML writes the style as a number and ParseXMLStyle
// looks it up here. Renumbering an entry would change what existing definitions mean.
constexpr StyleName kStyleNames[] = {{"StyleWindows7", 0},
                                     {"StyleOffice2007", 1},
                                     {"StyleOffice2010", 2},
                                     {"StyleMacOS", 3},
                                     {"StyleOffice2011", 4}};

} // namespace

// True unless the text contains "false" or "no" somewhere, in any case. A missing attribute
// arrives as empty text and so gives true, which is why "visible" and "enabled" are on by default.
// "0" also gives true.
bool CommandBand::Str2Bool(const QString& text)
{
    return !(text.contains(QLatin1String("false"), Qt::CaseInsensitive) ||
             text.contains(QLatin1String("no"), Qt::CaseInsensitive));
}

// The counterpart for flags that are off by default: only text containing "true" or "yes" gives
// true. A missing attribute and "1" both give false.
bool CommandBand::Str2BoolWeak(const QString& text)
{
    return text.contains(QLatin1String("true"), Qt::CaseInsensitive) ||
           text.contains(QLatin1String("yes"), Qt::CaseInsensitive);
}

// Entries add up over one load and are stamped with local time. LoadFromXML can return true with
// entries present, so a caller interested in warnings has to look at LastError as well as the
// result.
void CommandBand::addLastError(const QString& text)
{
    LastError.append(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
                     QStringLiteral(" - ") + text);
}

// --- Reading -------------------------------------------------------------------------------------

bool CommandBand::LoadFromXML(const QString& text)
{
    // Cleared first, so the list afterwards describes this load alone.
    LastError.clear();
    // Empty text is a request to empty the band. It counts as success, although an entry is
    // logged.
    if (text.isEmpty()) {
        Menu.reset();
        setValue(-1);
        Tabs.clear();
        addLastError(QStringLiteral("Empty XML"));
        Redisplay();
        return true;
    }
    try {
        XmlNode::ParseError parseError;
        // The tree belongs to this pointer. The child pointers handed to the loaders are valid
        // only until this block ends, so nothing may hold on to them.
        const std::unique_ptr<XmlNode> root = XmlNode::parse(text, &parseError);
        if (!root)
            throw std::runtime_error("not well-formed");
        // Checked before the band is touched: a document with another root leaves menu, tabs and
        // value as they were.
        if (root->name().compare(QLatin1String("CommandBand"), Qt::CaseInsensitive) != 0) {
            addLastError(QStringLiteral("Not a valid CommandBand definition"));
            return false;
        }
        // Has to happen before the walk below, which appends to Tabs. A definition holding only a
        // style does not mention contents, so it restyles the band and keeps its tabs.
        if (text.contains(QLatin1String("contents"), Qt::CaseInsensitive))
            Tabs.clear();
        Buffer = Picture();
        // Only the first two parts of a version count, as one decimal number.
        if (Strings::Val(root->attribute(QStringLiteral("version"))) > Strings::Val(kVersion))
            addLastError(QStringLiteral("Version of XML is greater than CommandBand version"));
        for (const XmlNode* child : root->children()) {
            if (named(*child, "value")) {
                // An empty value element is an error and abandons the rest of the load, unlike
                // most other empty elements, which are skipped.
                if (!hasContent(*child))
                    throw std::runtime_error("empty value");
                const double index = Strings::Val(textOf(*child));
                // Unlike number(), this cuts the fraction off: "2.9" selects 2. A value that is
                // not finite becomes -1, the same value an emptied band gets.
                setValue(std::isfinite(index) ? int(std::clamp(index, -2147483648.0, 2147483647.0)) : -1);
            } else if (named(*child, "Style")) {
                ParseXMLStyle(*child);
            } else if (named(*child, "contents")) {
                // Children are taken in document order, which becomes the order of the tabs.
                // Elements other than tab and Menu are ignored.
                for (const XmlNode* item : child->children()) {
                    if (named(*item, "tab"))
                        LoadFromXMLTab(*item);
                    else if (named(*item, "Menu"))
                        LoadFromXMLMenu(*item);
                }
            }
        }
        // Called once, after the whole definition is in place, rather than after each object.
        Redisplay();
        return true;
    } catch (const std::exception&) {
        // Errors thrown at any depth, such as an undecodable icon file, arrive here and share one
        // message. Objects attached before the error stay in the band.
        addLastError(QStringLiteral("Error in XML"));
        return false;
    }
}

// Applies each recognised setting as it is met. A bad colour is logged and the remaining settings
// are still applied; an unknown style name is passed over without an entry.
void CommandBand::ParseXMLStyle(const XmlNode& node)
{
    for (const XmlNode* child : node.children()) {
        if (!child->isElement() || !hasContent(*child))
            continue;
        const QString text = textOf(*child);
        if (named(*child, "Color") || named(*child, "HighlightColor")) {
            const std::optional<QColor> colour = colourFromText(text);
            if (!colour) {
                addLastError(child->name() + QStringLiteral(" should be in HTML format #XXXXXX"));
                continue;
            }
            if (named(*child, "Color"))
                SetColor(*colour);
            else
                SetHighlightColor(*colour);
        } else if (named(*child, "Name")) {
            for (const StyleName& style : kStyleNames) {
                // Either form is accepted: "StyleOffice2010" and "2" both lead to SetStyle(2). The
                // numeric form is the one toXML writes.
                if (text.compare(QLatin1String(style.name), Qt::CaseInsensitive) == 0 ||
                    text.compare(QString::number(style.number), Qt::CaseInsensitive) == 0) {
                    SetStyle(style.number);
                    break;
                }
            }
        }
    }
}

// The tab is appended before its children are read, so sections are added to a tab that already
// belongs to the band.
void CommandBand::LoadFromXMLTab(const XmlNode& node)
{
    auto tab = std::make_shared<RibbonTab>(
        QString(), QString(), Str2Bool(node.attribute(QStringLiteral("visible"))), Picture(), QString());
    Tabs.append(tab);
    for (const XmlNode* child : node.children()) {
        if (!child->isElement() || !hasContent(*child))
            continue;
        if (named(*child, "name")) {
            tab->Name = textOf(*child);
        } else if (named(*child, "caption")) {
            tab->Caption = textOf(*child);
        } else if (named(*child, "icon")) {
            tab->Icon = LoadFromXMLIcon(*child);
            // For a folder item or a named icon the text is a reference worth keeping. The
            // comparison uses the attribute as written, not a mode guessed by LoadFromXMLIcon.
            if (!isBinaryMode(child->attribute(QStringLiteral("mode"))))
                tab->IconName = textOf(*child);
            // A wrong size is only reported; the icon is used all the same. The message carries
            // the tab's name only if the name element came before the icon.
            if (!tab->Icon.isNull() && (tab->Icon.width() != 16 || tab->Icon.height() != 16))
                addLastError(tab->Name + QStringLiteral(" Icon should be 16x16 pixels"));
        } else if (named(*child, "section")) {
            LoadFromXMLSection(*child, *tab);
        }
    }
}

// Missing attributes fall into two groups here: "enabled" and "visible" default to on through
// Str2Bool, while "options" defaults to off and the two numbers to 0.
void CommandBand::LoadFromXMLSection(const XmlNode& node, RibbonTab& tab)
{
    auto section = std::make_shared<RibbonSection>(
        QString(), QString(), number(node, "defaultwidth"),
        Str2BoolWeak(node.attribute(QStringLiteral("options"))), number(node, "priority"), Picture(),
        Str2Bool(node.attribute(QStringLiteral("enabled"))),
        Str2Bool(node.attribute(QStringLiteral("visible"))), QString(), Picture());
    tab.Sections.append(section);
    for (const XmlNode* child : node.children()) {
        if (!child->isElement())
            continue;
        if (!hasContent(*child)) {
            // An empty button element is how a separator is written.
            if (named(*child, "button"))
                LoadFromXMLButton(*child, *section);
            continue;
        }
        // Kept exactly as written, so it stays empty when the attribute is missing, even though
        // LoadFromXMLIcon then works out a mode for itself.
        const QString mode = child->attribute(QStringLiteral("mode"));
        if (named(*child, "name")) {
            section->Name = textOf(*child);
        } else if (named(*child, "caption")) {
            section->Caption = textOf(*child);
        } else if (named(*child, "icon")) {
            section->Icon = LoadFromXMLIcon(*child);
            section->IconMode = mode;
            if (!isBinaryMode(mode))
                section->IconName = textOf(*child);
            if (!section->Icon.isNull() && (section->Icon.width() != 32 || section->Icon.height() != 32))
                addLastError(section->Name + QStringLiteral(" Icon should be 32x32 pixels"));
        } else if (named(*child, "button")) {
            LoadFromXMLButton(*child, *section);
        } else if (named(*child, "helptag")) {
            section->setHelpTag(fromHelpText(textOf(*child)));
        } else if (named(*child, "helppicture")) {
            section->HelpPicture = LoadFromXMLIcon(*child);
            section->HelpPictureMode = mode;
            if (!isBinaryMode(mode))
                section->HelpPictureName = textOf(*child);
        }
    }
}

// Adds one button to the section. Called for empty elements too, because a button can be described
// by its attributes alone.
void CommandBand::LoadFromXMLButton(const XmlNode& node, RibbonSection& section)
{
    // A separator is a default-constructed button. Returning here means its other attributes and
    // its children are not read.
    if (Str2BoolWeak(node.attribute(QStringLiteral("separator")))) {
        section.Buttons.append(std::make_shared<RibbonButton>());
        return;
    }
    auto button = std::make_shared<RibbonButton>(
        QString(), QString(), Picture(), Picture(), number(node, "defaultwidth"), false, false,
        Str2Bool(node.attribute(QStringLiteral("enabled"))),
        Str2Bool(node.attribute(QStringLiteral("visible"))), QString(), Picture());
    section.Buttons.append(button);
    // These flags are only ever switched on. An absent or false attribute leaves the value set by
    // the constructor.
    if (Str2BoolWeak(node.attribute(QStringLiteral("selected"))))
        button->Selected = true;
    if (Str2BoolWeak(node.attribute(QStringLiteral("horizontal"))))
        button->setHorizontal(true);
    if (Str2BoolWeak(node.attribute(QStringLiteral("doublebutton"))))
        button->DoubleButton = true;
    if (Str2BoolWeak(node.attribute(QStringLiteral("menu"))))
        button->HasMenu = true;
    if (Str2BoolWeak(node.attribute(QStringLiteral("whitespace"))))
        button->WhiteSpace = true;
    for (const XmlNode* child : node.children()) {
        if (!child->isElement() || !hasContent(*child))
            continue;
        const QString mode = child->attribute(QStringLiteral("mode"));
        if (named(*child, "name")) {
            button->Name = textOf(*child);
        } else if (named(*child, "caption")) {
            button->Caption = textOf(*child);
        } else if (named(*child, "icon")) {
            button->Icon = LoadFromXMLIcon(*child);
            button->IconMode = mode;
            if (!isBinaryMode(mode))
                button->IconName = textOf(*child);
            if (!button->Icon.isNull() && (button->Icon.width() != 32 || button->Icon.height() != 32))
                addLastError(button->Name + QStringLiteral(" Icon should be 32x32 pixels"));
        } else if (named(*child, "smallIcon")) {
            button->setSmallIcon(LoadFromXMLIcon(*child));
            button->SmallIconMode = mode;
            if (!isBinaryMode(mode))
                button->SmallIconName = textOf(*child);
            // Measured through the button's own accessor, so the check applies to the picture the
            // button reports after the setter has run.
            const Picture small = button->SmallIcon();
            if (!small.isNull() && (small.width() != 16 || small.height() != 16))
                addLastError(button->Name + QStringLiteral(" SmallIcon should be 16x16 pixels"));
        } else if (named(*child, "EmbeddedControl")) {
            // Becomes null when LoadFromXMLEmbedded finds no matching control; the button itself
            // is kept.
            button->EmbeddedControl = LoadFromXMLEmbedded(*child);
        } else if (named(*child, "helptag")) {
            button->setHelpTag(fromHelpText(textOf(*child)));
        } else if (named(*child, "HelpPicture")) {
            button->HelpPicture = LoadFromXMLIcon(*child);
            button->HelpPictureMode = mode;
            if (!isBinaryMode(mode))
                button->HelpPictureName = textOf(*child);
        }
    }
}

// A new menu replaces the band's current one as soon as the element is met, so with several Menu
// elements the last one stays. A definition without one leaves the current menu in place.
void CommandBand::LoadFromXMLMenu(const XmlNode& node)
{
    auto menu = std::make_shared<RibbonMenu>();
    Menu = menu;
    menu->myMetrics.FooterHeight = number(node, "footerheight");
    menu->setOptionsWidth(number(node, "optionswidth"));
    menu->myMetrics.SideOffset = number(node, "sideoffset");
    menu->Width = number(node, "width");
    menu->Visible = Str2Bool(node.attribute(QStringLiteral("visible")));
    const QString recentCaption = node.attribute(QStringLiteral("recentcaption"));
    // An absent or empty attribute keeps the caption that RibbonMenu starts with.
    if (!recentCaption.isEmpty())
        menu->RecentCaption = recentCaption;
    for (const XmlNode* child : node.children()) {
        if (!child->isElement())
            continue;
        if (named(*child, "Option")) {
            // Passed on without a content check, since separators and options described only by
            // attributes have no children.
            LoadFromXMLOption(*child, menu.get(), nullptr);
        } else if ((named(*child, "Icon") || named(*child, "SmallIcon")) && hasContent(*child)) {
            // Both tags fill the same field, so if both are present the later one wins.
            menu->Icon = LoadFromXMLIcon(*child);
            menu->IconMode = child->attribute(QStringLiteral("mode"));
            if (!isBinaryMode(menu->IconMode))
                menu->IconName = textOf(*child);
            if (!menu->Icon.isNull() && (menu->Icon.width() != 16 || menu->Icon.height() != 16))
                addLastError(QStringLiteral("Menu Icon should be 16x16 pixels"));
        }
    }
}

// Serves both levels of the menu. A top-level option comes with a menu and no parent; a sub-option
// comes with a parent and no menu. The argument that is set decides which list receives the new
// option.
void CommandBand::LoadFromXMLOption(const XmlNode& node, RibbonMenu* menu, RibbonMenuOption* parent)
{
    // Separators exist only at the top level. On a sub-option the attribute is ignored and an
    // ordinary option is made.
    if (!parent && Str2BoolWeak(node.attribute(QStringLiteral("separator")))) {
        if (menu)
            menu->Options.append(std::make_shared<RibbonMenuOption>());
        return;
    }
    auto option = std::make_shared<RibbonMenuOption>(
        QString(), QString(), Picture(), false, Str2Bool(node.attribute(QStringLiteral("enabled"))),
        Str2Bool(node.attribute(QStringLiteral("visible"))), QString(), QString(), false);
    // A sub-option keeps its kind, so that it is written back as one and survives every round trip.
    if (parent) {
        option->SubOption = true;
        parent->SubOptions.append(option);
    } else if (menu) {
        menu->Options.append(option);
    }
    if (Str2BoolWeak(node.attribute(QStringLiteral("doubleButton"))))
        option->DoubleButton = true;
    if (Str2BoolWeak(node.attribute(QStringLiteral("menu")))) {
        option->HasMenu = true;
        if (Str2BoolWeak(node.attribute(QStringLiteral("doublebutton"))))
            option->DoubleButton = true;
    }
    for (const XmlNode* child : node.children()) {
        if (!child->isElement() || !hasContent(*child))
            continue;
        if (named(*child, "name")) {
            option->Name = textOf(*child);
        } else if (named(*child, "caption")) {
            option->Caption = textOf(*child);
        } else if (named(*child, "subcaption")) {
            option->SubCaption = textOf(*child);
        } else if (named(*child, "Icon")) {
            option->Icon = LoadFromXMLIcon(*child);
            option->IconMode = child->attribute(QStringLiteral("mode"));
            if (!isBinaryMode(option->IconMode))
                option->IconName = textOf(*child);
            if (!option->Icon.isNull() && (option->Icon.width() != 32 || option->Icon.height() != 32))
                addLastError(option->Name + QStringLiteral(" Icon should be 32x32 pixels"));
        } else if (named(*child, "helptag")) {
            option->setHelpTag(fromHelpText(textOf(*child)));
        } else if (named(*child, "SubOption")) {
            // Recursion with this option as the parent, so sub-options may nest to any depth the
            // document has. The content check above means an empty SubOption element is skipped.
            LoadFromXMLOption(*child, nullptr, option.get());
        }
    }
}

// Gets a picture from embedded data, from the host by name, or from a file. A recognised mode
// attribute decides which; otherwise the form of the text does. A null picture means nothing was
// found, while a bad path or an undecodable file throws and ends the whole load.
Picture CommandBand::LoadFromXMLIcon(const XmlNode& node)
{
    const QString text = textOf(node);
    QString mode = node.attribute(QStringLiteral("mode")).toLower();
    if (mode != QLatin1String("binary") && mode != QLatin1String("folderitem") &&
        mode != QLatin1String("name")) {
        // Guessed from the text's form: embedded data, a file path, or a name for the host.
        if (looksEmbedded(text))
            mode = QStringLiteral("binary");
        else if (isDrivePath(text) || (text.size() >= 4 && text.at(text.size() - 4) == QLatin1Char('.')))
            mode = QStringLiteral("folderitem");
        else
            mode = QStringLiteral("name");
    }
    if (mode == QLatin1String("binary"))
        return RibbonModule::ToPicture(text);
    // Names are resolved by the host's callback. Without one, the icon stays null and nothing is
    // logged.
    if (mode == QLatin1String("name"))
        return GetIcon ? GetIcon(text) : Picture();

    QString path;
    // Absolute paths are used as given. Relative ones start at the application's folder, not at
    // the current directory.
    if (isDrivePath(text) || QDir::isAbsolutePath(text)) {
        path = text;
    } else {
        const QString base = QDir(Folders::application()).absolutePath();
        // A path that climbs above the root of the application's folder's drive is an error.
        const int ups = int(text.count(QLatin1String("..")));
        // Depth is the number of folder names in the base path. For "/opt/app" it is 2, so
        // "../../a.png" passes and a third ".." throws. Every pair of dots in the text counts,
        // including one inside a file name.
        const int depth = int(QDir::cleanPath(base).split(QLatin1Char('/'), Qt::SkipEmptyParts).size());
        if (ups > depth)
            throw std::runtime_error("icon path climbs above the root");
        // Joins first and then resolves the dots: "../icons/a.png" under "/opt/app" becomes
        // "/opt/icons/a.png".
        path = QDir::cleanPath(QDir(base).absoluteFilePath(text));
    }
    const QFileInfo info(path);
    // A missing file is tolerated and gives a null picture; only a file that exists but cannot be
    // decoded is an error.
    if (!info.isFile())
        return Picture();
    QImageReader reader(path);
    // The limit is a static setting shared by all image readers in the process, so the earlier
    // value is saved here and put back right after the read.
    const int previousLimit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(kIconAllocationLimitMb);
    const QImage image = reader.read();
    // Restored before the result is tested, because the throw below would otherwise leave the
    // lower limit in force for the rest of the program.
    QImageReader::setAllocationLimit(previousLimit);
    if (image.isNull())
        throw std::runtime_error("icon file is not a picture");
    const Picture picture(image);
    // A file picture exactly twice as wide as it is high, such as 64x32, goes through
    // loadMaskedPicture instead of being used directly. Embedded and named pictures have already
    // returned and do not get this treatment.
    if (picture.width() == 2 * picture.height())
        return loadMaskedPicture(picture);
    return picture;
}

// Looks up an existing control by object name in the band's window; it creates no control itself.
// The result is null if none matches.
std::shared_ptr<RibbonEmbeddedControl> CommandBand::LoadFromXMLEmbedded(const XmlNode& node)
{
    int left = number(node, "left");
    int top = number(node, "top");
    // A position of 0 is passed on as -1, and because number() gives 0 for a missing attribute,
    // "left" absent and left="0" have the same effect.
    if (left == 0)
        left = -1;
    if (top == 0)
        top = -1;
    const QString name = textOf(node);
    // Elements marked as containers are not looked up, and the button gets no embedded control.
    if (node.attribute(QStringLiteral("container")).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return nullptr;
    QWidget* host = window();
    if (!host)
        return nullptr;
    // The window's controls in their order; the band itself is no candidate.
    for (QWidget* control : host->findChildren<QWidget*>()) {
        // The search covers nested children as well, so separate windows parented to this one must
        // be filtered out. The first name that matches, ignoring case, is taken.
        if (control == this || control->isWindow())
            continue;
        if (control->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return std::make_shared<RibbonEmbeddedControl>(control, left, top);
    }
    return nullptr;
}

// --- Writing -------------------------------------------------------------------------------------

QString CommandBand::toXML(bool withContents, bool withStyle, bool allAttributes, bool binaryIcons)
{
    XmlNode root(XmlNode::Kind::Element, QStringLiteral("CommandBand"));
    root.setAttribute(QStringLiteral("version"), kVersion);
    if (withContents) {
        // Written with a number in every case, since LoadFromXML rejects an empty value element.
        root.appendElement(QStringLiteral("value"))->appendChild(XmlNode::text(QString::number(Value())));
        XmlNode* contents = root.appendElement(QStringLiteral("contents"));
        // A band without a menu gets no Menu element. Tabs follow in their current order, which
        // loading restores.
        if (Menu)
            Menu->appendToXMLNode(*contents, allAttributes, binaryIcons);
        for (const auto& tab : Tabs)
            tab->appendToXMLNode(*contents, allAttributes, binaryIcons);
    }
    if (withStyle) {
        XmlNode* style = root.appendElement(QStringLiteral("style"));
        style->appendElement(QStringLiteral("name"))->appendChild(XmlNode::text(QString::number(Style())));
    }
    // Every tag that follows another tag starts a line of its own, without indentation; texts
    // stay on their element's line, whatever characters they end with.
    QString error;
    const QString text = root.toString(0, &error);
    // Empty output means the tree could not be written, as even a bare root gives some text. The
    // reason goes to the caller as an exception, not into LastError.
    if (text.isEmpty())
        throw std::runtime_error(error.toStdString());
    return text;
}
