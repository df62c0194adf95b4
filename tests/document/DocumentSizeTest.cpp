#include "document/DocumentSize.h"

#include <gtest/gtest.h>

// The characters a file may decode to are told by its first bytes alone: a UTF-32 mark (which
// starts as a UTF-16 one does) four bytes a character, a UTF-16 mark two, anything else, zero
// bytes included, one.
TEST(DocumentSizeTest, TheMarkAFileStartsWithTellsHowManyCharactersItMayHold)
{
    const qint64 bytes = qint64(3) * 1024 * 1024 * 1024;
    const struct
    {
        const char* name;
        QByteArray start;
        qint64 characters;
    } cases[] = {
        {"UTF-32 LE", QByteArray("\xFF\xFE\x00\x00", 4), bytes / 4},
        {"UTF-32 BE", QByteArray("\x00\x00\xFE\xFF", 4), bytes / 4},
        {"UTF-16 LE", QByteArray("\xFF\xFE<\x00", 4), bytes / 2},
        {"UTF-16 BE", QByteArray("\xFE\xFF\x00<", 4), bytes / 2},
        {"zero bytes (a sparse file)", QByteArray(4, '\0'), bytes},
        {"UTF-8 with its mark", QByteArray("\xEF\xBB\xBF<", 4), bytes},
        {"no mark", QByteArray("<ski"), bytes},
        {"shorter than a mark", QByteArray("\xFF"), bytes},
        {"empty", QByteArray(), bytes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DocumentSize::CharactersAtMost(bytes, c.start), c.characters);
    }
    EXPECT_GT(DocumentSize::CharactersAtMost(bytes, QByteArray(4, '\0')), DocumentSize::MostCharacters);
}

// Lines are counted as the editor parts them: CR LF, a lone CR and a lone LF each end one.
TEST(DocumentSizeTest, LinesAreCountedAsTheEditorPartsThem)
{
    const struct
    {
        const char* text;
        qint64 lines;
    } cases[] = {
        {"", 1},    {"a", 1},        {"a\n", 2},  {"a\r\n", 2},
        {"a\r", 2}, {"\r\n\r\n", 3}, {"\n\r", 3}, {"a\rb\nc\r\nd", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DocumentSize::Lines(QString::fromLatin1(c.text)), c.lines);
    }
}

// A size is said in the units its name says: a GB is 10^9 bytes, not 2^30.
TEST(DocumentSizeTest, SizesAreSaidInDecimalUnits)
{
    const struct
    {
        qint64 bytes;
        const char* said;
    } cases[] = {
        {qint64(3) * 1024 * 1024 * 1024, "3.22 GB"},
        {DocumentSize::MostCharacters, "2.15 GB"},
        {qint64(3) * 1000 * 1000 * 1000, "3.00 GB"},
        {150 * 1024 * 1024, "157.29 MB"},
        {1500, "1.50 kB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DocumentSize::Text(c.bytes), QString::fromLatin1(c.said)) << c.bytes;
}
