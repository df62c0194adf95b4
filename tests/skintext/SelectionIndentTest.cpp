#include "skintext/SelectionIndent.h"
#include "skin/Indent.h"
#include "support/TestFolders.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <string>

namespace {

QString fixture()
{
    return TestFolders::readFile(TestFolders::dataFile(QStringLiteral("skin/published_skin_tools.xml")));
}

// The lines of the group "mixer" (a group holding a group, at column 12), line ends included.
QString mixerGroup(const QString& skin)
{
    const qsizetype from =
        skin.lastIndexOf(QLatin1Char('\n'), skin.indexOf(QStringLiteral("<group name=\"mixer\""))) + 1;
    const qsizetype closing = skin.indexOf(QStringLiteral("\n            </group>\n"), from) + 1;
    return skin.mid(from, closing + 21 - from);
}

// The lines re-indented wrongly, as a paste or a two-blank step leaves them: every line that
// starts with a tag gets `indent(its old column)`, and a line that goes on with a tag or
// comment above moves with that line. The first line stays.
QString misindented(const QString& text, int (*indent)(int))
{
    QStringList lines = text.split(QLatin1Char('\n'));
    int ownerOld = 0;
    int ownerNew = 0;
    bool inComment = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString trimmed = lines.at(i).trimmed();
        if (trimmed.isEmpty())
            continue;
        const int old = int(lines.at(i).indexOf(trimmed.at(0)));
        const bool follows = inComment || !trimmed.startsWith(QLatin1Char('<'));
        if (trimmed == QLatin1String("<!--"))
            inComment = true;
        if (trimmed.startsWith(QLatin1String("-->")))
            inComment = false;
        int now = old;
        if (i > 0 && follows) {
            now = std::max(0, ownerNew + old - ownerOld);
        } else if (i > 0) {
            now = indent(old);
            ownerOld = old;
            ownerNew = now;
        } else {
            ownerOld = ownerNew = old;
        }
        lines[i] = QString(now, QLatin1Char(' ')) + trimmed;
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

TEST(SelectionIndent, StepIsTheTextsOwn)
{
    EXPECT_EQ(SelectionIndent::Step(fixture()), QStringLiteral("    "));
    EXPECT_EQ(SelectionIndent::Step(QStringLiteral("<a>\n\t<b>\n\t\t<c/>\n\t</b>\n</a>")),
              QStringLiteral("\t"));
    EXPECT_EQ(SelectionIndent::Step(QStringLiteral("<a>\n  <b>\n    <c/>\n  </b>\n</a>")),
              QStringLiteral("  "));
    // A text with no indentation has no step of its own.
    EXPECT_EQ(SelectionIndent::Step(QStringLiteral("<a>\n<b/>\n</a>")), QString());
}

TEST(SelectionIndent, NewIndentationTakesTheTextsOwnAndTheSettingOnlyWhenTheTextHasNone)
{
    struct Case
    {
        const char* text;
        const char* setting;
        const char* step;
    };
    const Case cases[] = {
        // The growth from a tag line to the next, whatever the setting.
        {"<skin>\n    <group>\n        <a/>\n    </group>\n</skin>", "\t", "    "},
        {"<skin>\n\t<group>\n\t\t<a/>\n\t</group>\n</skin>", "  ", "\t"},
        {"<skin>\r\n   <a/>\r\n   <b/>\r\n</skin>", "\t", "   "},
        // No growth to read: the kind of the indented lines, its least run of blanks.
        {"\t<group>  <a/>", "  ", "\t"},
        {"      <a/>\n    <b/>", "\t", "    "},
        {"<!--\n    the credits\n-->", "\t", "    "},
        // No indentation at all: the setting, two blanks when there is none.
        {"<skin>\n<a/>\n</skin>", "\t", "\t"},
        {"<skin>\n<a/>\n</skin>", "   ", "   "},
        {"<skin>\n<a/>\n</skin>", "", "  "},
        {"", "", "  "},
    };
    const QString saved = Indent::indentation;
    for (const Case& c : cases) {
        Indent::indentation = QString::fromUtf8(c.setting);
        EXPECT_EQ(SelectionIndent::NewStep(QString::fromUtf8(c.text)).toStdString(), std::string(c.step))
            << c.text << " with the setting \"" << c.setting << "\"";
    }
    Indent::indentation = saved;
}

TEST(SelectionIndent, NestedGroupsComeBackToTheirDepthFromTheFirstLine)
{
    const QString group = mixerGroup(fixture());
    ASSERT_TRUE(group.startsWith(QLatin1String("            <group name=\"mixer\">")));
    ASSERT_TRUE(group.endsWith(QLatin1String("            </group>\n")));
    // Already right: nothing changes.
    EXPECT_EQ(SelectionIndent::Apply(group, QStringLiteral("    ")), group);
    // Moved to the margin, or indented by two blanks: the inner group, the comments, the
    // wrapped tag (its ">" in a quoted value) and the blank line all come back as written.
    const auto margin = [](int) { return 0; };
    const auto twoBlanks = [](int column) { return column / 2; };
    for (int (*indent)(int) : {+margin, +twoBlanks}) {
        const QString wrong = misindented(group, indent);
        ASSERT_NE(wrong, group);
        EXPECT_EQ(SelectionIndent::Apply(wrong, QStringLiteral("    ")), group);
    }
}

TEST(SelectionIndent, LinesAreReadAsTags)
{
    const struct
    {
        const char* piece;
        const char* indented;
    } cases[] = {
        // Blank lines stay as they are, empty or not.
        {"<a>\n\n<b/>\n  \n</a>", "<a>\n\n    <b/>\n  \n</a>"},
        // The first line's indentation stays; a selection may start with end tags.
        {"  </b>\n</a>\n<c>\n<d/>\n</c>", "  </b>\n</a>\n<c>\n    <d/>\n</c>"},
        {"        </b>\n</a>\n<c>", "        </b>\n    </a>\n    <c>"},
        // A start tag over two lines: its second line moves with its first.
        {"<a>\n<b x=\"1\"\n   y=\">\">\n<c/>\n</b>\n</a>",
         "<a>\n    <b x=\"1\"\n       y=\">\">\n        <c/>\n    </b>\n</a>"},
        // Attributes that go on level with their tag (or left of it) go one step deeper than
        // the tag; a line that only closes the tag stays beside it.
        {"<a>\n<b x=\"1\"\ny=\"2\"\nz=\"3\">\n<c/>\n</b>\n</a>",
         "<a>\n    <b x=\"1\"\n        y=\"2\"\n        z=\"3\">\n        <c/>\n    </b>\n</a>"},
        {"  <a>\n  <b x=\"1\"\n  y=\"2\"\n  />\n  </a>",
         "  <a>\n      <b x=\"1\"\n          y=\"2\"\n      />\n  </a>"},
        // Tags inside comments do not count; a comment's later lines move with its first.
        {"<a>\n<!-- <b> -->\n<!--\n  <c>\n-->\n<d/>\n</a>",
         "<a>\n    <!-- <b> -->\n    <!--\n      <c>\n    -->\n    <d/>\n</a>"},
        // Several tags on one line, a processing instruction, a self-closing tag.
        {"<?xml version=\"1.0\"?>\n<a><b>\n<c/>\n</b></a>\n<e/>",
         "<?xml version=\"1.0\"?>\n<a><b>\n        <c/>\n</b></a>\n<e/>"},
        // Every line end is kept.
        {"<a>\r\n<b/>\r\n</a>\r\n", "<a>\r\n    <b/>\r\n</a>\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.piece);
        EXPECT_EQ(SelectionIndent::Apply(QString::fromUtf8(c.piece), QStringLiteral("    ")),
                  QString::fromUtf8(c.indented));
    }
    EXPECT_EQ(SelectionIndent::Apply(QStringLiteral("<a>\n<b/>\n</a>"), QStringLiteral("\t")),
              QStringLiteral("<a>\n\t<b/>\n</a>"));
}
