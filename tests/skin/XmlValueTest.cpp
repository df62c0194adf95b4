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
