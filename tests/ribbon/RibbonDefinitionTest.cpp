/*
 * Loads, writes and reloads whole ribbons as XML and checks the source text that toSource
 * produces. Most loading tests wrap a fragment with definition, hand it to LoadFromXML and then
 * look at the tabs, the menu and LastError. The return value and the log are separate results: a
 * load can succeed and still leave warnings, or fail after part of the band was already changed.
 * The round-trip tests feed the writer's text back to the reader, so both sides have to change
 * together. Icon tests put their files into the application's folder, where the reader looks for
 * relative paths.
 */
#include "RibbonTestSupport.h"

#include "platform/Folders.h"
#include "platform/XmlNode.h"
#include "ribbon/CommandBand.h"
#include "ribbon/IconText.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonEmbeddedControl.h"
#include "ribbon/RibbonHelpWindow.h"
#include "ribbon/RibbonMenu.h"
#include "ribbon/RibbonMenuOption.h"
#include "ribbon/RibbonSection.h"
#include "ribbon/RibbonTab.h"

#include <QDir>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A band that lets the tests reach the readers the definition uses.
class TestBand : public CommandBand
{
public:
    using CommandBand::LoadFromXMLIcon;
};

// The message of a LastError entry: what follows its time stamp.
QString message(const QString& entry)
{
    // Static, so the expression is built once for all calls.
    static const QRegularExpression stamp(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d - "));
    // An EXPECT, because the ASSERT macros return without a value and cannot stand in a function
    // that returns a string.
    EXPECT_TRUE(stamp.match(entry).hasMatch()) << entry.toStdString();
    // Works on a copy, since remove changes the string it is called on.
    return QString(entry).remove(stamp);
}

// The log without its time stamps, in order, so that it can be compared with fixed texts.
QStringList messages(const CommandBand& band)
{
    QStringList list;
    for (const QString& entry : band.LastError)
        list << message(entry);
    return list;
}

// The name serves as the caption too, which matters for the source writer: it can leave out a
// caption that equals the name.
std::shared_ptr<RibbonTab> tab(const QString& name)
{
    return std::make_shared<RibbonTab>(name, name, true, Picture(), QString());
}

std::shared_ptr<RibbonSection> section(const QString& name)
{
    return std::make_shared<RibbonSection>(name, name, 0, false, 0, Picture(), true, true, QString(),
                                           Picture());
}

// Without a caption the button's constructor takes the name instead.
std::shared_ptr<RibbonButton> definedButton(const QString& name, const QString& caption = QString())
{
    return std::make_shared<RibbonButton>(name, caption, Picture(), Picture(), 0, false, false, true, true,
                                          QString(), Picture());
}

// The default version is the one the writer puts out, so it causes no warning. Both values go in
// with a single call of arg, so a percent sign in the contents is not taken for a place marker.
QString definition(const QString& contents,
                   const QString& rootAttributes = QStringLiteral("version=\"1.3.0\""))
{
    return QStringLiteral("<CommandBand %1>%2</CommandBand>").arg(rootAttributes, contents);
}

// A small ribbon: one menu with a separator and an option holding a sub-option, two tabs.
void fillSmallRibbon(CommandBand& band)
{
    auto menu = std::make_shared<RibbonMenu>();
    menu->Width = 500;
    // An option built without arguments is a separator, just like a button.
    menu->Options.append(std::make_shared<RibbonMenuOption>());
    auto save =
        std::make_shared<RibbonMenuOption>(QStringLiteral("Save"), QStringLiteral("&Save"), Picture(), true,
                                           true, true, QStringLiteral("Saves\\nthe skin"), QString(), false);
    // The last argument marks it as a sub-option; an empty caption is passed along with it.
    save->SubOptions.append(std::make_shared<RibbonMenuOption>(
        QStringLiteral("SaveAs"), QString(), Picture(), false, true, true, QString(), QString(), true));
    menu->Options.append(save);
    band.Menu = menu;
    auto home = tab(QStringLiteral("Home"));
    auto file = section(QStringLiteral("File"));
    file->Buttons.append(definedButton(QStringLiteral("Open"), QStringLiteral("Open file")));
    // The second button is a separator, so round trips cover both kinds.
    file->Buttons.append(std::make_shared<RibbonButton>());
    home->Sections.append(file);
    band.Tabs.append(home);
    band.Tabs.append(tab(QStringLiteral("Tools")));
}

} // namespace

TEST(RibbonDefinitionTest, EmptyTextClearsTheBand)
{
    CommandBand band;
    fillSmallRibbon(band);
    // Selects the second tab, so the -1 expected below can only come from the load.
    band.setValue(1);
    // Empty text counts as success although it leaves an entry in the log: it is the way to clear
    // tabs, menu and value together.
    EXPECT_TRUE(band.LoadFromXML(QString()));
    EXPECT_EQ(messages(band), QStringList{"Empty XML"});
    EXPECT_TRUE(band.Tabs.isEmpty());
    EXPECT_EQ(band.Menu, nullptr);
    EXPECT_EQ(band.Value(), -1);
}

TEST(RibbonDefinitionTest, FailedLoadsLeaveTheRibbonAlone)
{
    struct Case
    {
        const char* text;
        const char* entry;
    };
    // One well-formed text with a foreign root, one with tags that do not match and one cut short.
    // The first two contain the word "contents" and still remove no tabs, so the text has to pass
    // these checks before the band is touched.
    const Case cases[] = {
        {"<skin version=\"8\"><contents/></skin>", "Not a valid CommandBand definition"},
        {"<CommandBand><contents><tab></CommandBand>", "Error in XML"},
        {"<CommandBand><value>1", "Error in XML"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CommandBand band;
        fillSmallRibbon(band);
        EXPECT_FALSE(band.LoadFromXML(QString::fromUtf8(c.text)));
        EXPECT_EQ(messages(band), QStringList{QString::fromUtf8(c.entry)});
        EXPECT_EQ(band.Tabs.size(), 2);
        EXPECT_NE(band.Menu, nullptr);
    }
    // An empty value element fails after the tabs were removed: nothing is undone.
    CommandBand band;
    fillSmallRibbon(band);
    // The text is well formed, so the tabs are dropped before the empty value turns out not to be
    // a number.
    EXPECT_FALSE(band.LoadFromXML(definition(QStringLiteral("<contents/><value/>"))));
    EXPECT_EQ(messages(band), QStringList{"Error in XML"});
    EXPECT_TRUE(band.Tabs.isEmpty());
}

TEST(RibbonDefinitionTest, VersionIsReadAsADecimalNumber)
{
    // Only the first two parts count: "1.3.9" reads as 1.3, "1.10" as 1.1, which is below 1.3, and
    // "1.31" as more than 1.3. A missing version does not warn.
    const struct
    {
        const char* attributes;
        bool warns;
    } cases[] = {{"version=\"1.3.0\"", false}, {"version=\"1.3.9\"", false}, {"", false},
                 {"version=\"1.10\"", false},  {"version=\"1.4.0\"", true},  {"version=\"1.31\"", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes);
        CommandBand band;
        EXPECT_TRUE(
            band.LoadFromXML(definition(QStringLiteral("<contents><tab><name>A</name></tab></contents>"),
                                        QString::fromUtf8(c.attributes))));
        EXPECT_EQ(band.LastError.size(), c.warns ? 1 : 0);
        if (c.warns) {
            EXPECT_EQ(message(band.LastError.at(0)), "Version of XML is greater than CommandBand version");
        }
        // A newer version is only a warning; the tab is loaded all the same.
        ASSERT_EQ(band.Tabs.size(), 1);
        EXPECT_EQ(band.Tabs.at(0)->Name, "A");
    }
}

TEST(RibbonDefinitionTest, RootPastAnXmlDeclarationAndTheContentsRule)
{
    CommandBand band;
    fillSmallRibbon(band);
    // Lower-case root without children: accepted, and the tabs stay (no "contents" in the text).
    EXPECT_TRUE(band.LoadFromXML(QStringLiteral("<?xml version=\"1.0\"?>\n<commandband/>")));
    // The declaration before the root is skipped, the root's name is compared without regard to
    // case, and a missing version leaves no entry.
    EXPECT_TRUE(band.LastError.isEmpty());
    EXPECT_EQ(band.Tabs.size(), 2);
    // The word anywhere, even in a comment, replaces the tabs.
    EXPECT_TRUE(band.LoadFromXML(QStringLiteral("<!-- no Contents here --><CommandBand/>")));
    // The capital in "Contents" shows that case does not matter in this search either.
    EXPECT_TRUE(band.Tabs.isEmpty());
}

TEST(RibbonDefinitionTest, StyleNamesAndColourTexts)
{
    // A style may be given by name in any case or by number. An unknown name such as "Office"
    // gives style 0 and leaves no entry in the log.
    const struct
    {
        const char* name;
        int style;
    } names[] = {{"stylemacos", 3}, {"3", 3}, {"StyleOffice2007", 1}, {"Office", 0}};
    for (const auto& n : names) {
        SCOPED_TRACE(n.name);
        CommandBand band;
        EXPECT_TRUE(
            band.LoadFromXML(definition(QStringLiteral("<Style><Name>%1</Name></Style>").arg(n.name))));
        EXPECT_EQ(band.Style(), n.style);
        EXPECT_TRUE(band.LastError.isEmpty());
    }
    // The last two reach the reader as &hFF8000 and &cFF8000, since the XML parser resolves the
    // entity. All four forms mean the same colour.
    for (const char* text : {"FF8000", "#FF8000", "&amp;hFF8000", "&amp;cFF8000"}) {
        SCOPED_TRACE(text);
        CommandBand band;
        EXPECT_TRUE(band.LoadFromXML(
            definition(QStringLiteral("<Style><Color>%1</Color><HighlightColor>%1</HighlightColor></Style>")
                           .arg(text))));
        EXPECT_EQ(hex(band.BackColor()), 0xFF8000u);
        EXPECT_EQ(hex(band.myColors.HighlightColor), 0xFF8000u);
    }
    CommandBand band;
    EXPECT_TRUE(band.LoadFromXML(definition(QStringLiteral("<Style><color>orange</color><Color/></Style>"))));
    // One entry for two elements: the word "orange" is reported, while the empty Color is passed
    // over in silence.
    EXPECT_EQ(messages(band), QStringList{"color should be in HTML format #XXXXXX"});
    // Short forms are not expanded.
    EXPECT_TRUE(band.LoadFromXML(definition(QStringLiteral("<Style><Color>#FFF</Color></Style>"))));
    EXPECT_EQ(hex(band.BackColor()), 0x000FFFu);
    // A name after a colour gives the style's own base colour; a colour after the name stays.
    EXPECT_TRUE(
        band.LoadFromXML(definition(QStringLiteral("<Style><Color>#123456</Color><Name>3</Name></Style>"))));
    // The elements take effect in document order, so setting the style overwrites 0x123456 with
    // the base colour of style 3.
    EXPECT_EQ(hex(band.BackColor()), 0xEEEEEEu);
    EXPECT_TRUE(
        band.LoadFromXML(definition(QStringLiteral("<Style><Name>3</Name><Color>#123456</Color></Style>"))));
    EXPECT_EQ(hex(band.BackColor()), 0x123456u);
}

TEST(RibbonDefinitionTest, WriterFrame)
{
    // The four flags of toXML ask for the contents with the value, the style, attributes that
    // equal their defaults, and embedded pictures, in this order.
    CommandBand band;
    EXPECT_EQ(band.toXML(false, false, false, false), "<CommandBand version=\"1.3.0\"/>");
    EXPECT_EQ(band.toXML(true, false, false, false),
              "<CommandBand version=\"1.3.0\">\n<value>-1</value>\n<contents/>\n</CommandBand>");
    // The style is written by its number. Its colours were not changed, so no colour element
    // follows.
    band.SetStyle(3);
    EXPECT_EQ(band.toXML(false, true, false, false),
              "<CommandBand version=\"1.3.0\">\n<style>\n<name>3</name>\n</style>\n</CommandBand>");
}

TEST(RibbonDefinitionTest, SmallRibbonSurvivesTwoRoundTrips)
{
    CommandBand source;
    fillSmallRibbon(source);
    // Set after the ribbon is filled, so that the second tab exists when it is selected.
    source.setValue(1);
    source.SetStyle(2);
    const QString first = source.toXML(true, true, false, false);

    CommandBand copy;
    ASSERT_TRUE(copy.LoadFromXML(first)) << copy.LastError.join('\n').toStdString();
    // Loading twice still gives one set of tabs.
    ASSERT_TRUE(copy.LoadFromXML(first));
    // A clean log matters besides the return value, because warnings do not make a load fail.
    EXPECT_TRUE(copy.LastError.isEmpty());
    ASSERT_EQ(copy.Tabs.size(), 2);
    EXPECT_EQ(copy.Value(), 1);
    EXPECT_EQ(copy.Style(), 2);
    const auto& buttons = copy.Tabs.at(0)->Sections.at(0)->Buttons;
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons.at(0)->Caption, "Open file");
    EXPECT_TRUE(buttons.at(1)->Separator);
    // Only the separator attribute was written, so Enabled and the width of 8 come from the
    // separator's constructor on reading.
    EXPECT_FALSE(buttons.at(1)->Enabled);
    EXPECT_EQ(buttons.at(1)->DefaultWidth, 8);

    ASSERT_NE(copy.Menu, nullptr);
    ASSERT_EQ(copy.Menu->Options.size(), 2);
    EXPECT_TRUE(copy.Menu->Options.at(0)->Separator);
    const auto& save = copy.Menu->Options.at(1);
    EXPECT_EQ(save->HelpTag(), "Saves\nthe skin");
    ASSERT_EQ(save->SubOptions.size(), 1);
    // No attribute carries this; it follows from the element being a suboption inside an option.
    EXPECT_TRUE(save->SubOptions.at(0)->SubOption);

    // The second round trip gives the same text, sub-menu included.
    const QString second = copy.toXML(true, true, false, false);
    // Comparing the whole text also covers the order and every attribute, which the single checks
    // above do not.
    EXPECT_EQ(second, first);
    CommandBand third;
    ASSERT_TRUE(third.LoadFromXML(second));
    ASSERT_EQ(third.Menu->Options.at(1)->SubOptions.size(), 1);
    EXPECT_EQ(third.Menu->Options.at(1)->SubOptions.at(0)->Name, "SaveAs");
}

TEST(RibbonDefinitionTest, AttributeOrderWithAllAttributes)
{
    CommandBand band;
    fillSmallRibbon(band);
    // The third flag asks for attributes that equal their defaults, so each element shows its full
    // list.
    auto root = XmlNode::parse(band.toXML(true, false, true, false));
    ASSERT_NE(root, nullptr);
    const XmlNode* contents = root->firstChild("contents");
    auto names = [](const XmlNode* node) {
        QStringList list;
        for (const auto& attribute : node->attributes())
            list << attribute.first;
        return list;
    };
    const XmlNode* menu = contents->firstChild("Menu");
    EXPECT_EQ(names(menu), (QStringList{"visible", "width", "optionswidth", "sideoffset", "footerheight",
                                        "recentcaption"}));
    const QList<XmlNode*> options = menu->elements("option");
    // A separator keeps to its single attribute even when all are requested.
    EXPECT_EQ(names(options.at(0)), QStringList{"separator"});
    EXPECT_EQ(names(options.at(1)), (QStringList{"separator", "visible", "enabled", "menu", "doublebutton"}));
    // A sub-option has no separator attribute, and the reader ignores one that is given.
    EXPECT_EQ(names(options.at(1)->firstChild("suboption")),
              (QStringList{"visible", "enabled", "menu", "doublebutton"}));
    const XmlNode* tabNode = contents->firstChild("tab");
    EXPECT_EQ(names(tabNode), QStringList{"visible"});
    const XmlNode* sectionNode = tabNode->firstChild("section");
    EXPECT_EQ(names(sectionNode), (QStringList{"enabled", "visible", "options", "priority", "defaultwidth"}));
    EXPECT_EQ(names(sectionNode->firstChild("button")),
              (QStringList{"separator", "visible", "enabled", "selected", "horizontal", "defaultwidth",
                           "menu", "doublebutton", "whitespace"}));
    EXPECT_EQ(names(sectionNode->elements("button").at(1)), QStringList{"separator"});
}

TEST(RibbonDefinitionTest, TextsEndingInATagCharacterKeepTheirLine)
{
    CommandBand band;
    auto t = tab(QStringLiteral("A>"));
    // The writer puts line ends between tags. A name that ends in > or holds >< looks like such a
    // place once it is text, and a line end added there would come back as part of the name.
    t->Caption = QStringLiteral("B><C");
    band.Tabs.append(t);
    const QString text = band.toXML(true, false, false, false);
    CommandBand copy;
    ASSERT_TRUE(copy.LoadFromXML(text));
    ASSERT_EQ(copy.Tabs.size(), 1);
    EXPECT_EQ(copy.Tabs.at(0)->Name, "A>");
    EXPECT_EQ(copy.Tabs.at(0)->Caption, "B><C");
}

TEST(RibbonDefinitionTest, BooleanRulesAndEmptyItems)
{
    // Two rules for doubtful texts. Str2Bool is true unless the text says no, so an empty text and
    // "0" are true; Str2BoolWeak is false unless it says yes, so an empty text and "1" are false.
    EXPECT_TRUE(CommandBand::Str2Bool(QString()));
    EXPECT_TRUE(CommandBand::Str2Bool("0"));
    EXPECT_FALSE(CommandBand::Str2Bool("None"));
    EXPECT_FALSE(CommandBand::Str2Bool("FALSE"));
    EXPECT_FALSE(CommandBand::Str2BoolWeak(QString()));
    EXPECT_FALSE(CommandBand::Str2BoolWeak("1"));
    EXPECT_TRUE(CommandBand::Str2BoolWeak("yes"));

    CommandBand band;
    ASSERT_TRUE(band.LoadFromXML(definition(QStringLiteral(
        "<contents><tab visible=\"no\"><name>T</name>"
        "<section options=\"1\"/>"
        "<section options=\"yes\" priority=\"2.6\"><name>S</name><button/><button "
        "separator=\"1\"><name>N</name>"
        "</button><button separator=\"True\"><name>X</name></button></section></tab></contents>"))));
    ASSERT_EQ(band.Tabs.size(), 1);
    const auto& t = band.Tabs.at(0);
    // Here "no" is understood as false, as "None" and "FALSE" are above.
    EXPECT_FALSE(t->Visible);
    // The reader does not fill in the name for a missing caption of a tab.
    EXPECT_TRUE(t->Caption.isEmpty());
    // The empty section element adds no section.
    ASSERT_EQ(t->Sections.size(), 1);
    const auto& s = t->Sections.at(0);
    EXPECT_TRUE(s->hasOptions);
    // The priority 2.6 is rounded and not cut off, which would give 2.
    EXPECT_EQ(s->Priority, 3);
    ASSERT_EQ(s->Buttons.size(), 3);
    // Unlike an empty section, an empty button element does add a button, an ordinary enabled one.
    EXPECT_FALSE(s->Buttons.at(0)->Separator);
    EXPECT_TRUE(s->Buttons.at(0)->Enabled);
    // The separator attribute follows the weak rule: "1" is not a yes, so this stays a normal
    // button and keeps its name.
    EXPECT_EQ(s->Buttons.at(1)->Name, "N");
    EXPECT_TRUE(s->Buttons.at(2)->Separator);
    // Once it counts as a separator, the name in the element is dropped.
    EXPECT_TRUE(s->Buttons.at(2)->Name.isEmpty());
}

TEST(RibbonDefinitionTest, MenuAndOptionRules)
{
    CommandBand band;
    ASSERT_TRUE(band.LoadFromXML(definition(QStringLiteral(
        "<contents><Menu recentcaption=\"\"><Option separator=\"yes\"><name>x</name></Option>"
        "<Option doubleButton=\"True\"><name>a</name><SubOption separator=\"True\"><name>b</name></SubOption>"
        "</Option><Option doublebutton=\"True\"><name>c</name></Option></Menu>"
        "<Menu width=\"640\"><Option/></Menu></contents>"))));
    // The second menu replaces the first.
    ASSERT_NE(band.Menu, nullptr);
    // Everything comes from the second element. It gives no options width and no recent caption,
    // so 300 and "Recent Files" are the defaults, and nothing of the first menu's three options is
    // left.
    EXPECT_EQ(band.Menu->Width, 640);
    EXPECT_EQ(band.Menu->OptionsWidth(), 300);
    EXPECT_EQ(band.Menu->RecentCaption, "Recent Files");
    ASSERT_EQ(band.Menu->Options.size(), 1);

    ASSERT_TRUE(band.LoadFromXML(definition(QStringLiteral(
        "<contents><Menu><Option separator=\"yes\"><name>x</name></Option>"
        "<Option doubleButton=\"True\"><name>a</name><SubOption separator=\"True\"><name>b</name></SubOption>"
        "</Option><Option doublebutton=\"True\"><name>c</name></Option></Menu></contents>"))));
    const auto& options = band.Menu->Options;
    ASSERT_EQ(options.size(), 3);
    // "yes" is enough here, while the sub-option below stays an ordinary entry even with "True".
    EXPECT_TRUE(options.at(0)->Separator);
    EXPECT_TRUE(options.at(1)->DoubleButton);
    ASSERT_EQ(options.at(1)->SubOptions.size(), 1);
    EXPECT_FALSE(options.at(1)->SubOptions.at(0)->Separator);
    EXPECT_EQ(options.at(1)->Caption, QString());
    EXPECT_FALSE(options.at(2)->DoubleButton);

    // A text without a menu element keeps the menu.
    ASSERT_TRUE(band.LoadFromXML(definition(QString())));
    // The text held no contents, so the menu is the same one as before with its three options.
    EXPECT_EQ(band.Menu->Options.size(), 3);
}

TEST(RibbonDefinitionTest, IconsByModeGuessAndSize)
{
    QDir application(Folders::application());
    ASSERT_TRUE(application.mkpath(QStringLiteral("Icons")));
    ASSERT_TRUE(
        filled(64, 32, Qt::red).image().save(application.filePath(QStringLiteral("Icons/masked.png"))));
    ASSERT_TRUE(filled(48, 48, Qt::blue).image().save(application.filePath(QStringLiteral("big.png"))));

    TestBand band;
    // Records what the reader asks the callback for, which tells a lookup by name apart from a
    // file that was read.
    QStringList askedNames;
    band.GetIcon = [&](const QString& name) {
        askedNames << name;
        return filled(32, 32, Qt::green);
    };
    // Runs one icon element through the reader alone, without a ribbon around it.
    auto icon = [&](const QString& xml) {
        auto node = XmlNode::parse(xml);
        return band.LoadFromXMLIcon(*node);
    };
    const QString small = RibbonModule::Icon2XML(filled(2, 2, Qt::red));
    // Makes sure that the sample is a short text, so the next check really covers short embedded
    // data.
    ASSERT_LE(small.size(), 200);
    // Embedded data is told by its form, whatever its length.
    EXPECT_EQ(icon(QStringLiteral("<icon>%1</icon>").arg(small)).size(), QSize(2, 2));
    EXPECT_EQ(icon(QStringLiteral("<icon mode=\"BINARY\">%1</icon>").arg(small)).size(), QSize(2, 2));
    EXPECT_EQ(icon(QStringLiteral("<icon>Icons/masked.png</icon>")).size(), QSize(32, 32));
    // The picture is 64 wide, yet both ways of naming the file give 32 x 32: the other half is the
    // mask.
    EXPECT_EQ(icon(QStringLiteral("<icon mode=\"folderitem\">Icons/masked.png</icon>")).size(),
              QSize(32, 32));
    // A text ending in .png is taken for a path. The file is missing, so the icon is null, and the
    // callback is not asked for it.
    EXPECT_TRUE(icon(QStringLiteral("<icon>missing.png</icon>")).isNull());
    EXPECT_EQ(icon(QStringLiteral("<icon>Home</icon>")).size(), QSize(32, 32));
    EXPECT_EQ(icon(QStringLiteral("<icon>icon.jpeg</icon>")).size(), QSize(32, 32));
    // The mode "name" overrides the guess from the ending, so new.png does go to the callback.
    EXPECT_EQ(icon(QStringLiteral("<icon mode=\"name\">new.png</icon>")).size(), QSize(32, 32));
    EXPECT_EQ(askedNames, (QStringList{"Home", "icon.jpeg", "new.png"}));

    // Sizes: a 48 x 48 button icon warns and is kept; a masked 64 x 32 file passes.
    CommandBand loader;
    // In the tab the icon stands before the name, while the first button has its name first. That
    // order decides what the warnings can say.
    ASSERT_TRUE(loader.LoadFromXML(definition(
        QStringLiteral("<contents><tab><icon>big.png</icon><name>T</name><section><name>S</name>"
                       "<button><name>B</name><icon mode=\"folderitem\">big.png</icon></button>"
                       "<button><name>M</name><icon mode=\"folderitem\">Icons/masked.png</icon></button>"
                       "</section></tab><Menu><Icon>big.png</Icon></Menu></contents>"))));
    // The first entry starts with a blank because the tab had no name yet when its icon was read.
    // Tabs and the menu expect 16 x 16, buttons 32 x 32; the masked file leaves no entry.
    EXPECT_EQ(messages(loader), (QStringList{" Icon should be 16x16 pixels", "B Icon should be 32x32 pixels",
                                             "Menu Icon should be 16x16 pixels"}));
    EXPECT_EQ(loader.Tabs.at(0)->Sections.at(0)->Buttons.at(0)->Icon.size(), QSize(48, 48));

    // A file that is no picture ends the load.
    QFile junk(application.filePath(QStringLiteral("junk.png")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    // Closed before the load, so that the bytes are on disk when the reader opens the file.
    junk.close();
    EXPECT_FALSE(loader.LoadFromXML(
        definition(QStringLiteral("<contents><tab><icon>junk.png</icon></tab></contents>"))));
    // The three warnings from before are gone, so each load starts with an empty log.
    EXPECT_EQ(messages(loader), QStringList{"Error in XML"});
}

TEST(RibbonDefinitionTest, IconsSurviveTheRoundTrip)
{
    QDir application(Folders::application());
    ASSERT_TRUE(application.mkpath(QStringLiteral("Icons")));
    const QString file = application.filePath(QStringLiteral("Icons/open.png"));
    ASSERT_TRUE(filled(32, 32, Qt::red).image().save(file));

    CommandBand band;
    auto t = tab(QStringLiteral("T"));
    auto s = section(QStringLiteral("S"));
    // Has a picture but no name, so it can only survive a round trip as embedded data.
    auto flat = definedButton(QStringLiteral("Flat"));
    flat->Icon = filled(16, 16, Qt::blue);
    auto fromFile = definedButton(QStringLiteral("File"));
    fromFile->Icon = filled(32, 32, Qt::red);
    fromFile->IconName = file;
    // The mode is written out with these capitals and still understood on reading, since modes are
    // compared without regard to case.
    fromFile->IconMode = QStringLiteral("FolderItem");
    s->Buttons << flat << fromFile;
    t->Sections << s;
    band.Tabs << t;

    // A small flat icon embedded as data: its short text is still read as a picture.
    CommandBand embedded;
    // The fourth flag embeds the pictures, so no file is needed to read them back.
    ASSERT_TRUE(embedded.LoadFromXML(band.toXML(true, false, false, true)));
    const auto& flatCopy = embedded.Tabs.at(0)->Sections.at(0)->Buttons.at(0);
    EXPECT_EQ(flatCopy->Icon.size(), QSize(16, 16));
    // The size alone would also fit an empty picture; the pixel shows that the colour came
    // through.
    EXPECT_EQ(flatCopy->Icon.image().pixelColor(8, 8), QColor(Qt::blue));

    // A file inside the application's folder is written relative to it and found again.
    const QString byReference = band.toXML(true, false, false, false);
    EXPECT_TRUE(byReference.contains(QStringLiteral("<icon mode=\"FolderItem\">Icons/open.png</icon>")));
    CommandBand copy;
    ASSERT_TRUE(copy.LoadFromXML(byReference));
    EXPECT_EQ(copy.Tabs.at(0)->Sections.at(0)->Buttons.at(1)->Icon.size(), QSize(32, 32));
}

TEST(RibbonDefinitionTest, EmbeddedControlsAreFoundByName)
{
    QWidget window;
    // The window is the parent of the band and of both line edits. The reader finds controls by
    // name within it, and the window deletes them all at the end of the test.
    auto* band = new CommandBand(&window);
    auto* first = new QLineEdit(&window);
    first->setObjectName(QStringLiteral("Search"));
    auto* second = new QLineEdit(&window);
    second->setObjectName(QStringLiteral("SEARCH"));
    ASSERT_TRUE(band->LoadFromXML(definition(QStringLiteral(
        "<contents><tab><section><name>S</name>"
        "<button><name>A</name><EmbeddedControl left=\"0\" top=\"0\">search</EmbeddedControl></button>"
        "<button><name>B</name><embeddedcontrol left=\"5\" top=\"7\">nothing</embeddedcontrol></button>"
        "<button><name>C</name><embeddedcontrol container=\"TRUE\">Search</embeddedcontrol></button>"
        "</section></tab></contents>"))));
    const auto& buttons = band->Tabs.at(0)->Sections.at(0)->Buttons;
    ASSERT_NE(buttons.at(0)->EmbeddedControl, nullptr);
    // "search" matches both names when case is ignored, and the control that was added first wins.
    EXPECT_EQ(buttons.at(0)->EmbeddedControl->item(), first);
    // The zeros in the element come out as -1, with FixedPosition false.
    EXPECT_EQ(buttons.at(0)->EmbeddedControl->Left, -1);
    EXPECT_EQ(buttons.at(0)->EmbeddedControl->Top, -1);
    EXPECT_FALSE(buttons.at(0)->EmbeddedControl->FixedPosition);
    // No control bears this name. The button is still added, only without a control.
    EXPECT_EQ(buttons.at(1)->EmbeddedControl, nullptr);
    // The name would match, but an element marked as a container is not resolved to a control.
    EXPECT_EQ(buttons.at(2)->EmbeddedControl, nullptr);
}

TEST(RibbonDefinitionTest, SourceOfAnEmptyRibbon)
{
    CommandBand band;
    // The declarations for tab, section and button are written even when the ribbon has none;
    // those for menu and option only appear with a menu.
    EXPECT_EQ(band.toSource(false, false),
              "Dim T As RibbonTab\nDim S As RibbonSection\nDim B As RibbonButton");
    // Style 0 with its own base colour and the usual highlight writes no colour.
    band.SetStyle(0);
    band.SetHighlightColor(QColor(0xFF, 0xB7, 0x00));
    EXPECT_EQ(band.toSource(false, true),
              "Dim T As RibbonTab\nDim S As RibbonSection\nDim B As RibbonButton\n//Style");
    // Style 3 was set without a highlight colour, so the highlight differs from the usual one and
    // both colour lines are written.
    CommandBand unstyled;
    unstyled.SetStyle(3);
    EXPECT_TRUE(
        unstyled.toSource(false, true).endsWith("//Style\nSetColor(&cEEEEEE)\nSetHighlightColor(&c000000)"));
}

TEST(RibbonDefinitionTest, SourceOfTheWorkedExample)
{
    CommandBand band;
    auto menu = std::make_shared<RibbonMenu>();
    // A visible menu needs no arguments in its constructor call; the next test covers a hidden
    // one.
    menu->Visible = true;
    menu->Options.append(std::make_shared<RibbonMenuOption>());
    band.Menu = menu;
    auto home = tab(QStringLiteral("Home"));
    auto file = section(QStringLiteral("File"));
    auto open = definedButton(QStringLiteral("Open"), QStringLiteral("Open file"));
    open->Icon = filled(32, 32, Qt::red);
    // The name becomes both the Ico argument and the IconName line. The small icon is written as
    // Nil, since none was set.
    open->IconName = QStringLiteral("open");
    file->Buttons << open << std::make_shared<RibbonButton>();
    home->Sections << file;
    band.Tabs << home;
    // Tabs and sections are appended before their contents, a button only after its properties. A
    // caption equal to the name is left out, so "Home" and "File" stand alone.
    const QStringList expected = {"Dim M As RibbonMenu",
                                  "Dim O As RibbonMenuOption",
                                  "Dim T As RibbonTab",
                                  "Dim S As RibbonSection",
                                  "Dim B As RibbonButton",
                                  "",
                                  "",
                                  "//Menu",
                                  "M = New RibbonMenu()",
                                  "me.Menu = M",
                                  "",
                                  "M.Options.Append New RibbonMenuOption() //Separator",
                                  "",
                                  "",
                                  "//Tab 1",
                                  "T = New RibbonTab(\"Home\")",
                                  "me.Tabs.Append T",
                                  "",
                                  "S = New RibbonSection(\"File\")",
                                  "T.Sections.Append S",
                                  "",
                                  "B = New RibbonButton(\"Open\", \"Open file\", Ico(\"open\"), Nil)",
                                  "B.IconName = \"open\"",
                                  "S.Buttons.Append B",
                                  "S.Buttons.Append New RibbonButton() //Separator"};
    EXPECT_EQ(band.toSource(false, false), expected.join('\n'));
}

TEST(RibbonDefinitionTest, SourceArgumentRules)
{
    CommandBand band;
    auto menu = std::make_shared<RibbonMenu>();
    menu->Visible = false;
    // The true at the end is the last argument, so all those before it have to be written out even
    // where they equal their defaults.
    auto sub = std::make_shared<RibbonMenuOption>(QStringLiteral("Sub"), QString(), Picture(), false, true,
                                                  true, QString(), QString(), true);
    auto quote = std::make_shared<RibbonMenuOption>(QStringLiteral("Q"), QStringLiteral("Say \"hi\"\nthere"),
                                                    Picture(), false, true, true, QStringLiteral("a\nb"),
                                                    QString(), false);
    menu->Options << sub << quote;
    band.Menu = menu;
    auto t1 = tab(QStringLiteral("A"));
    // An icon without a name cannot be referred to in source, so the call for this tab ends before
    // the icon argument, unlike the one for the next tab.
    t1->Icon = filled(16, 16, Qt::red);
    auto t2 = tab(QStringLiteral("B"));
    t2->Icon = filled(16, 16, Qt::red);
    t2->IconName = QStringLiteral("b");
    auto s = section(QStringLiteral("S"));
    // A priority other than the default forces the caption and the arguments before it into the
    // call.
    s->Priority = 2;
    auto box = definedButton(QStringLiteral("Box"));
    // Comes out as True in the sixth argument, because a check box is always horizontal.
    box->Checkbox = true;
    s->Buttons << box;
    t1->Sections << s;
    band.Tabs << t1 << t2 << tab(QStringLiteral("C"));

    // Split into lines, so that contains compares whole statements and an extra argument would be
    // noticed.
    const QStringList lines = band.toSource(false, false).split('\n');
    EXPECT_TRUE(lines.contains("M = New RibbonMenu(Ico(\"\"), False)"));
    EXPECT_TRUE(
        lines.contains("O = New RibbonMenuOption(\"Sub\", \"Sub\", Nil, False, True, True, \"\",\"\",True)"));
    // Quotes are doubled and a line end leaves the literal, so the caption cannot end the statement.
    EXPECT_TRUE(
        lines.contains("O = New RibbonMenuOption(\"Q\", \"Say \"\"hi\"\"\" + EndOfLine + \"there\", Nil, "
                       "False, True, True, \"a\\nb\")"));
    EXPECT_TRUE(lines.contains("T = New RibbonTab(\"A\", \"A\", True)"));
    EXPECT_TRUE(lines.contains("T = New RibbonTab(\"B\", \"B\", True, Ico(\"b\"), \"b\")"));
    EXPECT_TRUE(lines.contains("//Tab 3"));
    EXPECT_TRUE(lines.contains("S = New RibbonSection(\"S\", \"S\", 0, False, 2)"));
    EXPECT_TRUE(lines.contains("B = New RibbonButton(\"Box\", \"Box\", Nil, Nil, 0, True)"));

    // The first flag writes out arguments that equal their defaults, such as the caption "C" that
    // repeats the name.
    const QStringList all = band.toSource(true, false).split('\n');
    EXPECT_TRUE(all.contains("T = New RibbonTab(\"C\", \"C\", True)"));
    EXPECT_TRUE(all.contains("S = New RibbonSection(\"S\", \"S\", 0, False, 2, Nil, True, True, \"\", Nil)"));
}

TEST(RibbonDefinitionTest, PopupLeftoversDoNothing)
{
    RibbonHelpWindow window;
    // Nothing is checked after these two calls; they only have to run without a menu or a tooltip
    // shown.
    window.Event_Open();
    window.Event_Deactivate();
    EXPECT_TRUE(window.GetStockIcon(1, false, false, false).isNull());
    // The menu use switches off the five-second timer of the tooltip use and keeps its period.
    auto menu = std::make_shared<RibbonMenu>();
    menu->Width = 200;
    window.ShowMenu(0, 0, nullptr, menu);
    EXPECT_FALSE(window.Timer1()->isActive());
    EXPECT_EQ(window.Timer1()->interval(), 5000);
    // Takes the pop-up down again before the test ends.
    window.CloseWindow();
}
