#include "skin/Module1.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(XmlValueTest, ReadsTheFirstQuotedValueOfAName)
{
    const QString line = QStringLiteral(R"(<pos ty="1" y="2" x="100+20" w="7.9" />)");
    // The first occurrence counts, also at the end of a longer attribute name.
    EXPECT_EQ(Module1::XMLIntValue(line, QStringLiteral("y")), 1);
    EXPECT_EQ(Module1::XMLIntValue(line, QStringLiteral("x")), 120);
    EXPECT_EQ(Module1::XMLIntValue(line, QStringLiteral("w")), 7);
    EXPECT_EQ(Module1::XMLIntValue(line, QStringLiteral("height")), 0);
    EXPECT_EQ(Module1::XMLStrValue(line, QStringLiteral("x")), QStringLiteral("100+20"));
    EXPECT_EQ(Module1::XMLStrValue(line, QStringLiteral("X")), QStringLiteral("100+20"));
    EXPECT_EQ(Module1::XMLStrValue(line, QStringLiteral("height")), QString());
    // An unterminated value runs to the end of the line.
    EXPECT_EQ(Module1::XMLStrValue(QStringLiteral(R"(<a b="open)"), QStringLiteral("b")),
              QStringLiteral("open"));
}

TEST(XmlValueTest, ReadsValuesInEitherKindOfQuotes)
{
    const struct
    {
        const char* line;
        const char* name;
        const char* value;
    } cases[] = {
        {"<skin version='2' width=\"10\">", "version", "2"},
        {"<skin version='2' width=\"10\">", "width", "10"},
        // Each value runs to the next quote of its own kind.
        {"<skin name=\"Bob's\" version='9'>", "name", "Bob's"},
        {"<skin name=\"Bob's\" version='9'>", "version", "9"},
        {"<skin name='say \"hi\"' x=\"1\">", "name", "say \"hi\""},
        // The first occurrence followed by "=" and a quote counts, of either kind.
        {"<pos ty='1' y=\"2\">", "y", "1"},
        {"<pos y=3 y='4'>", "y", "4"},
        {"<pos yy y = '5' y='6'>", "y", "6"},
        {"<a b='open", "b", "open"},
        {"<a b=''>", "b", ""},
        {"<a b='1'>", "c", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Module1::XMLStrValue(QString::fromUtf8(c.line), QString::fromUtf8(c.name)),
                  QString::fromUtf8(c.value))
            << c.line << " " << c.name;
    EXPECT_EQ(Module1::XMLIntValue(QStringLiteral("<pos x='100+20'/>"), QStringLiteral("x")), 120);
}
