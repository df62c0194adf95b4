#include "element/ElementKinds.h"

#include "platform/Folders.h"
#include "support/TestFolders.h"

#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The element types, as the property grid's Type list and the ribbon's element keys name them.
const char* const kTypes[] = {"Browser", "Button",  "Dropzone", "Grabzone",   "Logo",    "Multibutton",
                              "Pannel",  "Panel",   "Rhythm",   "RhythmZone", "Scratch", "Scratchwave",
                              "Slider",  "Songpos", "Textzone", "Video",      "Visual"};

QList<QStringView> views(const QStringList& names)
{
    QList<QStringView> list;
    for (const QString& name : names)
        list.append(name);
    return list;
}

} // namespace

// Every element type is edited with a template of its own, shipped in the resources' "Text"
// folder, and the root with the skin's; no other name has one.
TEST(ElementKinds, EveryTypeAndTheRootHaveAShippedTemplate)
{
    TestFolders folders;
    for (const char* type : kTypes) {
        const QString name = ElementKinds::TemplateName(QString::fromLatin1(type));
        ASSERT_FALSE(name.isEmpty()) << type;
        EXPECT_TRUE(QFileInfo::exists(Folders::resources() + QStringLiteral("/Text/") + name +
                                      QStringLiteral(".xml")))
            << type << " " << name.toStdString();
        // Found without regard to letter case.
        EXPECT_EQ(ElementKinds::TemplateName(QString::fromLatin1(type).toUpper()), name) << type;
    }
    EXPECT_EQ(ElementKinds::TemplateName(u"panel"), ElementKinds::TemplateName(u"pannel"));
    EXPECT_EQ(ElementKinds::TemplateName(u"SKIN"), QStringLiteral("Skin"));
    for (const char* other :
         {"group", "define", "deck", "text", "pos", "led", "page", "Generic", "", "scratch "})
        EXPECT_TRUE(ElementKinds::TemplateName(QString::fromLatin1(other)).isEmpty()) << other;
}

// A new element's rectangle: every type has one, nothing else.
TEST(ElementKinds, EveryTypeHasADefaultRectangle)
{
    for (const char* type : kTypes) {
        EXPECT_TRUE(ElementKinds::IsElementType(QString::fromLatin1(type))) << type;
        EXPECT_FALSE(ElementKinds::DefaultSize(QString::fromLatin1(type), 1000).isEmpty()) << type;
    }
    EXPECT_EQ(ElementKinds::DefaultSize(u"grabzone", 1004), QSize(1004, 15));
    EXPECT_EQ(ElementKinds::DefaultSize(u"RHYTHM", 1004), QSize(924, 50));
    EXPECT_EQ(ElementKinds::DefaultSize(u"logo", 1004), QSize(177, 43));
    for (const char* other : {"skin", "group", "text", "Apply", "pos", ""})
        EXPECT_FALSE(ElementKinds::DefaultSize(QString::fromLatin1(other), 1000).isValid()) << other;
}

// In a block of elements cut from a skin, the outermost elements stand in the holder they were
// cut from; inside the block the table's rule holds.
TEST(ElementKinds, ABlockOfElementsStandsInTheHolderItWasCutFrom)
{
    const struct
    {
        QStringList around;
        const char* name;
        bool element;
    } cases[] = {
        {{}, "button", true},
        {{}, "rhythm", true},
        {{}, "text", true},
        {{}, "group", true},
        {{}, "filelist", true},
        {{}, "pos", false},
        {{}, "off", false},
        {{"skin"}, "button", true},
        {{"skin"}, "pos", false},
        {{"group"}, "led", true},
        {{"group"}, "over", false},
        {{"visual"}, "led", true},
        {{"button"}, "text", false},
        {{"button"}, "led", false},
        {{"button"}, "off", false},
        {{"slider"}, "fader", false},
        {{"rhythmzone"}, "rhythm", false},
        {{"group", "panel"}, "slider", true},
        {{"define", "button"}, "tooltip", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ElementKinds::StandsAsElementInBlock(views(c.around), QString::fromLatin1(c.name)),
                  c.element)
            << c.around.join(QLatin1Char('/')).toStdString() << " " << c.name;
}
