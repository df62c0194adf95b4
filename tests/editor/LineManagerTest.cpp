#include "LineCheck.h"

#include "editor/GapBuffer.h"
#include "editor/LineManager.h"
#include "editor/Message.h"
#include "editor/MessageCenter.h"
#include "editor/MessageQueue.h"
#include "editor/MessageReceiver.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace {

// Records the index's messages as "kind:key2:key3" (key 2 of kind 4 as the number of lines).
struct Log : MessageReceiver
{
    std::vector<std::string> entries;
    void receiveMessage(Message& m) override
    {
        std::string e = std::to_string(m.Info(1).toInt());
        if (m.Info(1).toInt() == LineManager::LineSymbolsRemovedKind)
            e += ":" + std::to_string(m.Info(2).value<TextLineList>().size());
        else if (m.Info(2).isValid())
            e += ":" + std::to_string(m.Info(2).toInt());
        if (m.Info(3).isValid())
            e += ":" + std::to_string(m.Info(3).toInt());
        entries.push_back(e);
    }
    std::string joined() const
    {
        std::string out;
        for (const auto& e : entries)
            out += e + " ";
        return out;
    }
};

struct Doc
{
    GapBuffer storage;
    LineManager lines{&storage, 4};
    Log log;
    explicit Doc(const QString& text)
    {
        storage.setText(text);
        lines.setText(storage.Length());
        MessageCenter::registerForMessage(&log, &lines);
    }
    void replace(int offset, int length, const QString& text)
    {
        log.entries.clear();
        storage.replace(offset, length, text);
        lines.replace(offset, length, text);
    }
    QString text() const { return storage.getText(0, storage.Length()); }
};

std::string table(const LineManager& lines)
{
    std::string out;
    for (int i = 0; i < lines.Count(); ++i) {
        const TextLine* l = lines.getLine(i);
        out += "(" + std::to_string(l->Offset()) + "," + std::to_string(l->Length()) + "," +
               std::to_string(l->delimiterLength) + ")";
    }
    return out;
}

QString escaped(const QString& s)
{
    QString out = s;
    return out.replace("\r", "\\r").replace("\n", "\\n");
}

} // namespace

TEST(LineManager, SplittingTable)
{
    struct Case
    {
        const char* text;
        const char* lines;
        const char* ending;
    };
    const Case cases[] = {
        {"a\r\nb", "(0,3,2)(3,1,0)", "\r\n"},
        {"abc\r", "(0,4,1)(4,0,0)", "\r"},
        {"\r\r\n", "(0,1,1)(1,2,2)(3,0,0)", "\r"},
        {"", "(0,0,0)", "\r"},
        {"abc", "(0,3,0)", "\r"},
        {"x\ny\rz", "(0,2,1)(2,2,1)(4,1,0)", "\n"},
        {"\n\r", "(0,1,1)(1,1,1)(2,0,0)", "\n"},
    };
    for (const auto& c : cases) {
        Doc d(c.text);
        EXPECT_EQ(table(d.lines), c.lines) << c.text;
        EXPECT_EQ(d.lines.lineEnding.toStdString(), c.ending) << c.text;
    }
}

TEST(LineManager, SetTextMessages)
{
    GapBuffer storage;
    LineManager lines(&storage, 4);
    Log log;
    MessageCenter::registerForMessage(&log, &lines);
    lines.setText(0);
    EXPECT_EQ(log.joined(), "2:0:1 1:1 3:-1 ");
    // An empty text has a longest line of length 0, found only when something is longer.
    log.entries.clear();
    storage.setText("ab\nabcd\nx");
    lines.setText(storage.Length());
    EXPECT_EQ(log.joined(), "3:0 3:1 2:0:3 1:3 3:1 ");
}

TEST(LineManager, Lookups)
{
    GapBuffer storage;
    LineManager empty(&storage, 4);
    EXPECT_EQ(empty.getLineNumberForOffset(0, 0), 0);
    EXPECT_EQ(empty.getLine(0), nullptr);

    Doc d("abc\rdef\r");
    struct Case
    {
        int offset, line;
    };
    const Case cases[] = {{0, 0}, {3, 0}, {4, 1}, {7, 1}, {8, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(d.lines.getLineNumberForOffset(c.offset, 0), c.line) << c.offset;
    EXPECT_EQ(d.lines.getLine(-1), nullptr);
    EXPECT_EQ(d.lines.getLine(3), nullptr);
}

TEST(LineManager, EditPathsAndMessages)
{
    struct Case
    {
        const char* name;
        const char* before;
        int offset, length;
        const char* text;
        const char* messages;
    };
    const Case cases[] = {
        {"typing fast path", "abcd\ncd\nef", 6, 0, "x", "2:1:1 "},
        {"typing makes the longest line", "ab\ncd\nef", 4, 0, "x", "2:1:1 3:1 "},
        {"deleting a letter of the longest line", "ab\ncde\nf", 4, 1, "", "2:1:1 3:0 "},
        {"deleting the delimiter joins", "ab\ncd\nef", 5, 1, "", "3:1 2:1:1 1:2 "},
        {"return in an LF document", "ab\ncd", 1, 0, "\n", "2:0:2 3:0 1:3 "},
        {"removing through a delimiter", "ab\ncd\nef", 1, 3, "", "2:0:1 3:0 1:2 "},
        {"paste of two lines", "ab", 1, 0, "1\n2\n", "3:0 2:0:3 3:0 1:3 "},
        {"whole text to nothing", "ab\ncd", 0, 5, "", "2:0:1 3:0 1:1 "},
    };
    for (const auto& c : cases) {
        Doc d(c.before);
        d.replace(c.offset, c.length, c.text);
        EXPECT_EQ(lineTableProblem(d.lines, d.text()), "") << c.name;
        EXPECT_EQ(d.log.joined(), c.messages) << c.name;
    }
}

TEST(LineManager, LineEndsStayWholeAfterAnyEdit)
{
    // Each edit touches a CR or an LF; the table must always match the text.
    struct Case
    {
        const char* before;
        int offset, length;
        const char* text;
    };
    const Case cases[] = {
        {"ab\r\ncd", 2, 1, ""},   // only the CR of a pair
        {"ab\r\ncd", 3, 1, ""},   // only the LF of a pair
        {"ab\r\ncd", 3, 0, "x"},  // a letter between CR and LF
        {"ab\r\ncd", 3, 0, "\r"}, // a CR between CR and LF
        {"a\rXb\nc", 2, 1, ""},   // CR and LF meet across a line start
        {"a\rb", 2, 0, "\n"},     // an LF typed after a lone CR
        {"a\r", 2, 0, "\n"},      // ... at the end of the text
        {"a\r\n\nb", 3, 0, "\r"}, // CR before an LF line
        {"ab\ncd", 2, 0, "\r"},   // a lone CR in an LF document
        {"a\nb", 1, 1, "\r"},     // LF replaced by CR
        {"a\r\nb", 1, 2, "\n"},   // CR LF replaced by LF
        {"\r\n\r\n", 1, 2, ""},   // LF CR removed: CR meets LF
        {"x\r\ny", 1, 0, "z"},    // a plain letter before the pair (fast path)
    };
    for (const auto& c : cases) {
        Doc d(c.before);
        d.replace(c.offset, c.length, c.text);
        EXPECT_EQ(lineTableProblem(d.lines, d.text()), "")
            << escaped(c.before).toStdString() << " @" << c.offset;
    }
}

TEST(LineManager, DelimiterDeletedAsOneUnit)
{
    Doc d("ab\r\ncd\nx");
    EXPECT_EQ(d.lines.deleteLengthAfter(2), 2);
    EXPECT_EQ(d.lines.deleteLengthAfter(3), 1);
    EXPECT_EQ(d.lines.deleteLengthBefore(4), 2);
    EXPECT_EQ(d.lines.deleteLengthBefore(7), 1);
    EXPECT_EQ(d.lines.deleteLengthBefore(0), 1);
}

TEST(LineManager, NormalizeLineEndings)
{
    EXPECT_EQ(LineManager::NormalizeLineEndings("a\r\nb\rc\nd", "\n"), "a\nb\nc\nd");
    EXPECT_EQ(LineManager::NormalizeLineEndings("a\n\rb", "\r\n"), "a\r\n\r\nb");
    EXPECT_EQ(LineManager::NormalizeLineEndings("plain", "\r"), "plain");
}

TEST(LineManager, LongestLine)
{
    Doc d("abc\nabc\nx");
    EXPECT_EQ(d.lines.LongestLineIdx(), 0); // the first of equal lines
    // Lines inserted above keep pointing at the same longest line.
    d.storage.setText("x\nlongest line\ny");
    d.lines.setText(d.storage.Length());
    EXPECT_EQ(d.lines.LongestLineIdx(), 1);
    d.replace(0, 0, "a\nb\n");
    EXPECT_EQ(d.lines.LongestLineIdx(), 3);
    d.replace(0, 4, "");
    EXPECT_EQ(d.lines.LongestLineIdx(), 1);
    // Shortening the longest line re-scans once, at the end of the edit.
    d.replace(2, 8, "");
    EXPECT_EQ(lineTableProblem(d.lines, d.text()), "");
    EXPECT_EQ(d.log.joined(), "2:1:1 3:1 ");
}

namespace {
struct ExposedLines : LineManager
{
    using LineManager::LineManager;
    using LineManager::RemoveLineSymbols;
};
} // namespace

TEST(LineManager, SymbolRemovalIsQueuedForFourLinesOrMore)
{
    GapBuffer storage;
    storage.setText(QString("line\n").repeated(20));
    ExposedLines lines(&storage, 4);
    lines.setText(storage.Length());
    Log log;
    MessageCenter::registerForMessage(&log, &lines);
    for (int i = 10; i < 14; ++i)
        lines.getLine(i)->LineSymbols.insert("s", DocumentSymbol("s", 0, "t"));

    lines.RemoveLineSymbols(10, 12);
    EXPECT_EQ(log.joined(), "4:3 "); // at once
    log.entries.clear();
    lines.RemoveLineSymbols(10, 13);
    EXPECT_EQ(log.joined(), ""); // queued
    while (MessageCenter::queue() && MessageCenter::queue()->count() > 0)
        QCoreApplication::processEvents();
    EXPECT_EQ(log.joined(), "4:4 ");
    log.entries.clear();
    lines.RemoveLineSymbols(0, 9); // no line carries symbols: nothing is sent
    EXPECT_EQ(log.joined(), "");
    EXPECT_TRUE(lines.getLine(10)->LineSymbols.size() == 1); // the lines keep their own
}

TEST(LineManager, ReplaceBeforeSetTextBuildsTheTable)
{
    GapBuffer storage;
    LineManager lines(&storage, 4);
    storage.insert(0, "a\nb");
    lines.insert(0, "a\nb");
    EXPECT_EQ(lineTableProblem(lines, "a\nb"), "");
}

TEST(LineManager, TabWidthReachesEveryLine)
{
    Doc d("a\tb\n\tc");
    d.lines.setTabWidth(2);
    EXPECT_EQ(d.lines.getLine(1)->CharToDisplayAt(d.storage, 0, false), "  ");
    d.lines.clearDirtyLines();
    d.replace(0, 0, "z");
    EXPECT_TRUE(d.lines.getLine(0)->isDirty);
    EXPECT_FALSE(d.lines.getLine(1)->isDirty);
}
