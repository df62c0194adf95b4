#include "skintext/SelectionIndentJob.h"
#include "skintext/SelectionIndent.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

namespace {

// Groups nested `levels` deep, one a line, at the margin, with a comment and an attribute line
// that goes on with its tag inside the deepest one.
QString nestedGroups(int levels)
{
    QString text;
    for (int i = 0; i < levels; ++i)
        text += QStringLiteral("<group name=\"g%1\">\n").arg(i);
    text += QStringLiteral("<!-- deepest -->\n<button action=\"play\"\n   tooltip=\"go\"/>\n");
    for (int i = levels - 1; i >= 0; --i)
        text += QStringLiteral("</group>\n");
    return text;
}

} // namespace

// Reading a piece tells the size of its result before a character of it is written: 50,000
// nested groups would come to some five thousand million characters.
TEST(SelectionIndentJob, TheResultsSizeIsKnownBeforeItIsWritten)
{
    const QString text = nestedGroups(50000);
    const SelectionIndentJob job(text, QStringLiteral("  "));
    EXPECT_EQ(job.Written(), 0);
    EXPECT_FALSE(job.Done());
    // Two blanks per level for each group's two lines, and the three deepest lines 50,000 levels
    // deep (the attribute line keeps its own blanks after its tag's).
    const qint64 added = 2LL * 2 * (49999LL * 50000 / 2) + 3LL * 2 * 50000;
    EXPECT_EQ(job.ResultSize(), text.size() + added);
}

// Written in slices of any size, the result is the one Apply gives, and its size the one told.
TEST(SelectionIndentJob, SlicesMakeTheSameResultAsOneGo)
{
    const QString skin =
        TestFolders::readFile(TestFolders::dataFile(QStringLiteral("skin/published_skin_tools.xml")));
    for (const QString& text : {nestedGroups(300), skin}) {
        const QString step = QStringLiteral("\t");
        const QString whole = SelectionIndent::Apply(text, step);
        for (qint64 slice : {1, 7, 4096}) {
            SelectionIndentJob job(text, step);
            int slices = 0;
            while (job.Advance(slice))
                ++slices;
            EXPECT_TRUE(job.Done());
            EXPECT_EQ(job.Result(), whole) << "slice " << slice;
            EXPECT_EQ(job.ResultSize(), whole.size());
            EXPECT_GT(slices, 0);
        }
    }
}
