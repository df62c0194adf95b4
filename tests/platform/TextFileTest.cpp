#include "platform/TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

struct DecodeCase
{
    const char* name;
    QByteArray bytes;
    QString text;
};

TEST(TextFileTest, DecodeDropsOneLeadingMarkAndReplacesBadBytes)
{
    const DecodeCase cases[] = {
        {"plain", QByteArray("a\nb"), QStringLiteral("a\nb")},
        {"mark dropped", QByteArray("\xEF\xBB\xBF<skin>"), QStringLiteral("<skin>")},
        {"only the first mark", QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx"), QString(QChar(0xFEFF)) + u'x'},
        {"mark inside kept", QByteArray("x\xEF\xBB\xBF"), QStringLiteral("x") + QChar(0xFEFF)},
        {"bad byte replaced", QByteArray("a\xFFz"), QStringLiteral("a") + QChar(0xFFFD) + u'z'},
        {"empty", QByteArray(), QString()},
    };
    for (const DecodeCase& c : cases)
        EXPECT_EQ(TextFile::Decode(c.bytes), c.text) << c.name;
}

TEST(TextFileTest, ReadTextDecodesLikeDecodeAndRefusesAFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("t.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xEF\xBB\xBFline\r\nnext");
    file.close();

    QString text;
    ASSERT_TRUE(TextFile::ReadText(path, text));
    EXPECT_EQ(text, QStringLiteral("line\r\nnext"));
    EXPECT_EQ(TextFile::SplitLines(text), (QStringList{QStringLiteral("line"), QStringLiteral("next")}));

    QString error;
    EXPECT_FALSE(TextFile::ReadText(dir.path(), text, &error));
    EXPECT_FALSE(error.isEmpty());
}

} // namespace

namespace {

TEST(TextFileTest, IsUtf8FindsTheFirstBadSequence)
{
    const struct
    {
        QByteArray bytes;
        bool ok;
        int line;
        int column;
    } cases[] = {
        {QByteArray("plain ascii that runs past eight bytes"), true, 0, 0},
        {QByteArray("a\xC3\xA9z"), true, 0, 0},
        {QByteArray("ab\ncd\xFF"), false, 2, 3},
        {QByteArray("\xC3\xA9\xC3"), false, 1, 2},     // cut short
        {QByteArray("x\xC0\x80"), false, 1, 2},        // over-long
        {QByteArray("\xED\xA0\x80"), false, 1, 1},     // a surrogate
        {QByteArray("\xF4\x90\x80\x80"), false, 1, 1}, // past U+10FFFF
    };
    for (const auto& c : cases) {
        int line = 0;
        int column = 0;
        EXPECT_EQ(TextFile::IsUtf8(c.bytes, &line, &column), c.ok) << c.bytes.toHex().constData();
        EXPECT_EQ(line, c.line) << c.bytes.toHex().constData();
        EXPECT_EQ(column, c.column) << c.bytes.toHex().constData();
    }
    EXPECT_EQ(TextFile::WithoutByteOrderMark(QByteArray("\xEF\xBB\xBFx")), QByteArray("x"));
    EXPECT_EQ(TextFile::WithoutByteOrderMark(QByteArray("x")), QByteArray("x"));
}

} // namespace
