/*
 * Checks the search for the ">" that ends a tag, within one string and across lines, where a ">"
 * inside quotes does not count.
 */
#include "skin/TagExtent.h"

#include <gtest/gtest.h>

namespace {

struct CloseCase
{
    const char* text;
    qsizetype from;
    qsizetype close;
};

TEST(TagExtent, CloseOfSkipsQuotedValues)
{
    // Results are indexes into the whole text, not offsets from the start position: searching from
    // 3 gives 5. A quote left open hides the rest and gives -1.
    const CloseCase cases[] = {
        {"<pos x=\"1\"/>", 0, 11},  {"<a title=\"1 > 0\" b='>'>rest", 0, 22},
        {"<a title=\"open", 0, -1}, {"text > more", 0, 5},
        {"<a><b>", 3, 5},           {"", 0, -1},
    };
    for (const CloseCase& c : cases)
        EXPECT_EQ(TagExtent::CloseOf(QString::fromUtf8(c.text), c.from), c.close) << c.text;
}

TEST(TagExtent, FindReadsATagWrappedOverLines)
{
    const QStringList lines = {QStringLiteral("<slider action=\"pitch\""),
                               QStringLiteral("        tooltip=\"a > b\">"), QStringLiteral("</slider>")};
    const std::optional<TagExtent::End> end = TagExtent::Find(lines, 0, 0);
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(end->line, 1);
    EXPECT_EQ(end->column, lines.at(1).size() - 1);
    EXPECT_FALSE(end->selfClosing);
}

} // namespace
