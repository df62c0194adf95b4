/*
 * Checks that the editor state kept beside a recovery copy survives being written as text and read
 * back, and that damaged text gives no state at all instead of a partly filled one. Both tests
 * start from the same sample state: the first compares it field by field after a round trip, the
 * second spoils its written text in one place per case and expects Read to return an empty
 * optional. Everything happens on strings in memory, so no file is touched.
 */
#include "document/RecoveryStateFile.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Forty lower-case hex digits. The digest cases below cut or change pieces of this value by their
// literal text, so a new value here needs those cases changed too.
const QString kDigest = QStringLiteral("0123456789abcdef0123456789abcdef01234567");

RecoveryStateFile::State sampleState()
{
    // The numbers all differ, so a value read into the wrong field shows up. The bookmarks are out
    // of order on purpose: 2, 9, 5 must come back as 2, 9, 5, not sorted.
    RecoveryStateFile::State state;
    state.copyDigest = kDigest;
    state.scrollPosition = 12;
    state.caret = 345;
    state.bookmarks = {2, 9, 5};
    state.foldedLines = {3, 17};
    return state;
}

// Compares field by field so that a failure names the field. A field added to State has to be
// added here as well, or the round trip no longer covers it.
void expectSameState(const RecoveryStateFile::State& a, const RecoveryStateFile::State& b)
{
    EXPECT_EQ(a.copyDigest, b.copyDigest);
    EXPECT_EQ(a.scrollPosition, b.scrollPosition);
    EXPECT_EQ(a.caret, b.caret);
    EXPECT_EQ(a.bookmarks, b.bookmarks);
    EXPECT_EQ(a.foldedLines, b.foldedLines);
}

} // namespace

// The state is written in the project file's own notation and read back as it was.
TEST(RecoveryStateFileTest, WrittenInTheProjectsNotationAndReadBack)
{
    const QString text = RecoveryStateFile::Write(sampleState());
    // The exact spelling matters beyond this test, because the malformed cases search for these
    // same strings. The order of the lines is not checked.
    for (const char* line : {"<scrollposition value=\"12\" />", "<bookmarks value=\"2|9|5\" />",
                             "<foldedlines value=\"3|17\" />", "<caret value=\"345\" />"})
        EXPECT_TRUE(text.contains(QLatin1String(line))) << line << " not in\n" << text.toStdString();
    const std::optional<RecoveryStateFile::State> back = RecoveryStateFile::Read(text);
    ASSERT_TRUE(back);
    expectSameState(*back, sampleState());

    // Nothing bookmarked or folded: empty values, read back as none.
    RecoveryStateFile::State empty;
    // The digest is needed even in an otherwise empty state, since text without one is refused.
    empty.copyDigest = kDigest;
    const std::optional<RecoveryStateFile::State> none =
        RecoveryStateFile::Read(RecoveryStateFile::Write(empty));
    ASSERT_TRUE(none);
    expectSameState(*none, empty);

    // Line ends of another system and blank lines change nothing.
    QString crlf = text;
    // Each line end becomes two CR LF pairs, which puts a blank line after every line.
    crlf.replace(QLatin1String("\n"), QLatin1String("\r\n\r\n"));
    const std::optional<RecoveryStateFile::State> windows = RecoveryStateFile::Read(crlf);
    ASSERT_TRUE(windows);
    expectSameState(*windows, sampleState());
    EXPECT_EQ(RecoveryStateFile::PathOf(QStringLiteral("/r/a-1-b-deck.xml")),
              QStringLiteral("/r/a-1-b-deck.xml.state"));
}

// Anything but such a file is no state: the recovery then keeps to the saved project's.
TEST(RecoveryStateFileTest, MalformedTextIsNoState)
{
    const QString good = RecoveryStateFile::Write(sampleState());
    // Replaces every occurrence and returns the text unchanged when the piece is not found. The
    // unchanged text is still valid, so Read accepts it and the case fails: a change of notation
    // cannot quietly turn a case into one that tests nothing.
    const auto replaced = [&good](const char* from, const char* to) {
        QString text = good;
        text.replace(QLatin1String(from), QString::fromUtf8(to));
        return text;
    };
    const struct
    {
        const char* name;
        QString text;
    } cases[] = {
        {"empty", QString()},
        {"blank lines", QStringLiteral("\n\n \n")},
        {"a project file", QStringLiteral("<vxproj version=\"1.1\">\n<bookmarks value=\"2\" />\n</vxproj>")},
        {"cut short", good.left(good.size() / 2)},
        {"no closing line", replaced("</vxstate>", "")},
        {"another version", replaced("version=\"1\"", "version=\"2\"")},
        {"no digest", replaced("<copy digest=\""
                               "0123456789abcdef0123456789abcdef01234567"
                               "\" />",
                               "")},
        {"a short digest", replaced("01234567\"", "0123456\"")},
        {"an upper-case digest", replaced("abcdef01", "ABCDEF01")},
        {"no scroll position", replaced("<scrollposition value=\"12\" />", "")},
        {"no caret", replaced("<caret value=\"345\" />", "")},
        {"no bookmarks line", replaced("<bookmarks value=\"2|9|5\" />", "")},
        {"no folds line", replaced("<foldedlines value=\"3|17\" />", "")},
        {"a line twice",
         replaced("<caret value=\"345\" />", "<caret value=\"345\" />\n<caret value=\"1\" />")},
        {"a negative line", replaced("value=\"2|9|5\"", "value=\"2|-9|5\"")},
        {"a signed number", replaced("value=\"12\"", "value=\"+12\"")},
        {"a number with a space", replaced("value=\"12\"", "value=\" 12\"")},
        {"a fraction", replaced("value=\"345\"", "value=\"3.5\"")},
        {"a number too large", replaced("value=\"345\"", "value=\"99999999999999999999\"")},
        {"an empty number", replaced("value=\"12\"", "value=\"\"")},
        {"an empty piece", replaced("value=\"3|17\"", "value=\"3||17\"")},
        {"a trailing bar", replaced("value=\"3|17\"", "value=\"3|17|\"")},
        {"letters", replaced("value=\"3|17\"", "value=\"three\"")},
        {"a quote inside", replaced("value=\"3|17\"", "value=\"3\"17\"")},
        {"no quotes", replaced("value=\"12\"", "value=12")},
        {"an unclosed tag", replaced("<caret value=\"345\" />", "<caret value=\"345\"")},
        {"another attribute", replaced("<caret value", "<caret place")},
        {"an unknown line",
         replaced("<caret value=\"345\" />", "<caret value=\"345\" />\n<zoom value=\"2\" />")},
        {"stray text", replaced("<caret value=\"345\" />", "<caret value=\"345\" />\nhello")},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(RecoveryStateFile::Read(c.text)) << c.name << "\n" << c.text.toStdString();
}
