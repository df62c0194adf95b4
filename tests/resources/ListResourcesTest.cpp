#include "ResourceLists.h"

#include <gtest/gtest.h>

#include <QXmlStreamReader>

namespace {

struct Element
{
    QString name;
    QString text;
};

// The children of the first element named childName (any letter case) under the root, or
// of the root itself when childName is empty; fails the test on malformed XML.
QList<Element> childrenOf(const QString& xml, const QString& childName)
{
    QXmlStreamReader reader(xml);
    QList<Element> out;
    int depth = 0;
    int listDepth = childName.isEmpty() ? 1 : -1;
    bool done = false;
    while (!reader.atEnd() && !done) {
        reader.readNext();
        if (reader.isDTD())
            ADD_FAILURE() << "no DTD expected";
        if (reader.isStartElement()) {
            ++depth;
            if (listDepth < 0 && depth == 2 && reader.name().compare(childName, Qt::CaseInsensitive) == 0) {
                listDepth = 2;
            } else if (depth == listDepth + 1) {
                const QString name = reader.name().toString();
                out.append({name, reader.readElementText(QXmlStreamReader::IncludeChildElements)});
                --depth;
            }
        } else if (reader.isEndElement()) {
            if (depth == listDepth)
                done = true;
            --depth;
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return out;
}

} // namespace

TEST(ShippedActionList, HoldsEveryActionWithADescription)
{
    QString text = TestFolders::readFile(bundleFile("Text/Actions v7.xml"));
    ASSERT_FALSE(text.isEmpty());
    // The reader starts at the first node, which must be the root element.
    EXPECT_TRUE(text.startsWith('<') && !text.startsWith("<?") && !text.startsWith("<!"));
    // The reader repairs loose ampersands between blanks; no other bare one may occur.
    text.replace(" & ", " &amp; ");
    const QList<Element> actions = childrenOf(text, "Actions");
    const QStringList expected = resourceList("action_names.txt");
    ASSERT_EQ(actions.size(), expected.size());
    for (int i = 0; i < actions.size(); ++i) {
        EXPECT_EQ(actions[i].name, expected[i]);
        EXPECT_FALSE(actions[i].text.trimmed().isEmpty()) << expected[i].toStdString();
        EXPECT_FALSE(actions[i].text.contains("*|*")) << "the list separator in a description";
    }
}

TEST(TextzoneReference, HelpFirstThenOneKeywordPerLine)
{
    const QString text = TestFolders::readFile(bundleFile("textzone.xml"));
    ASSERT_FALSE(text.isEmpty());
    EXPECT_TRUE(text.startsWith('<') && !text.startsWith("<?") && !text.startsWith("<!"));
    const QList<Element> children = childrenOf(text, QString());
    ASSERT_GE(children.size(), 2);
    const QString help = children[0].text;
    const QStringList keywords = children[1].text.split('\n');
    const QStringList expected = resourceList("textzone_keywords.txt");
    // Every line becomes an entry: an empty line would give an empty keyword.
    EXPECT_EQ(keywords, expected);
    for (const QString& keyword : expected)
        EXPECT_TRUE(help.contains(keyword)) << "help does not explain " << keyword.toStdString();
}
