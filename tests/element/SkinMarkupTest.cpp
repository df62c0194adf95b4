#include "element/SkinMarkup.h"

#include "support/SkinCorpus.h"
#include "support/SkinMarkupCheck.h"
#include "support/TestFolders.h"

#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Each markup of the text: its kind, "+" closed or "-" not, its name, its attributes as
// name=value (the quote it had, none when bare), and where it ends.
QString quote(const SkinMarkup::Attribute& attribute)
{
    return attribute.quote.isNull() ? QString() : QString(attribute.quote);
}

QString readAll(const QString& text)
{
    static const char* const kinds[] = {"start", "empty", "end", "comment", "cdata", "pi", "decl", "stray"};
    const SkinMarkup reader(text);
    QStringList all;
    for (std::optional<SkinMarkup::Markup> m = reader.next(0); m; m = reader.next(m->end)) {
        QString one = QLatin1String(kinds[int(m->kind)]) + (m->closed ? QLatin1Char('+') : QLatin1Char('-'));
        if (m->isTag())
            one += QLatin1Char(' ') + reader.name(*m).toString();
        for (const SkinMarkup::Attribute& attribute : m->attributes)
            one += QLatin1Char(' ') + reader.name(attribute).toString() +
                   (attribute.valueStart < 0 ? QString()
                                             : QLatin1Char('=') + quote(attribute) +
                                                   reader.raw(attribute).toString() + quote(attribute));
        if (!m->clean)
            one += QStringLiteral(" !");
        one += QStringLiteral(" @") + QString::number(m->end);
        all << one;
    }
    return all.join(QStringLiteral(" | "));
}

} // namespace

// The reader takes what published skins write, and never refuses a text.
TEST(SkinMarkup, ReadsWhatPublishedSkinsWrite)
{
    const struct
    {
        const char* text;
        const char* read;
    } cases[] = {
        {"<a x=\"1\" y='2'/>", "empty+ a x=\"1\" y='2' @16"},
        {"<a\n  x=\"1\"\r\n  y=\"2\">", "start+ a x=\"1\" y=\"2\" @20"},
        {"<a t='say \"hi\"' u=\"it's\">", "start+ a t='say \"hi\"' u=\"it's\" @25"},
        {"<a t=\"a>b\" u=\"a<b\">", "start+ a t=\"a>b\" u=\"a<b\" @19"},
        {"<a act=\"a & b && c\">", "start+ a act=\"a & b && c\" @20"},
        {"<a x=1 y=2/>", "empty+ a x=1 y=2 @12"},
        {"</a >", "end+ a @5"},
        {"</a x>", "end+ a ! @6"},
        // A tag that lost its ">" ends before the next "<", a quote lost over a line end too.
        {"<a x=\"1\"\n<b/>", "start- a x=\"1\" ! @9 | empty+ b @13"},
        {"<a x=\"1\n<b/>", "start- a ! @8 | empty+ b @12"},
        {"<a x=\"1", "start- a ! @7"},
        {"<a x=\"1 <!-- c -->\n<b/>", "start- a ! @8 | comment+ @18 | empty+ b @23"},
        {"<a x", "start- a x ! @4"},
        {"<a x y=\"1\">", "start+ a x y=\"1\" ! @11"},
        {"<a x=\"1\"y=\"2\" \"/>", "empty+ a x=\"1\" y=\"2\" ! @17"},
        {"<a w=ab\"1\">", "start+ a w=ab\"1\" ! @11"},
        // Comments, sections, instructions and declarations hold no tags; one that never ends
        // runs to the text's end.
        {"<!-- <a> --><b>", "comment+ @12 | start+ b @15"},
        {"<!-- <a> <b>", "comment- @12"},
        {"<![CDATA[ <a> ]]><b>", "cdata+ @17 | start+ b @20"},
        {"<?xml version=\"1.0\"?><!DOCTYPE skin><b>", "pi+ @21 | decl+ @36 | start+ b @39"},
        {"BOM<skin>", "start+ skin @7"},
        // A "<" that starts nothing.
        {"a < b <1 <", "stray- ! @3 | stray- ! @7 | stray- ! @10"},
        {"</ a>", "stray- ! @1"},
    };
    for (const auto& c : cases) {
        // (QString::fromUtf8 drops a leading byte-order mark; the editor's text keeps it.)
        const QString text = QString::fromUtf8(c.text).replace(QStringLiteral("BOM"), QChar(0xFEFF));
        EXPECT_EQ(readAll(text).toStdString(), c.read) << c.text;
        EXPECT_EQ(SkinMarkupCheck::Check(text).toStdString(), "") << c.text;
    }
}

// Comments and CDATA sections are blanked as the reader reads them, line ends kept.
TEST(SkinMarkup, BlanksCommentsAsItReadsThem)
{
    const struct
    {
        const char* text;
        const char* blanked;
    } cases[] = {
        {"<a/><!-- <b/> -->\n<c/>", "<a/>             \n<c/>"},
        {"<a/><![CDATA[x\r\ny]]><c/>", "<a/>          \r\n    <c/>"},
        // A comment never ended runs to the text's end.
        {"<a/><!-- <b/>\n<c/>", "<a/>         \n    "},
        // "<!--" inside a quoted value starts none.
        {"<a t=\"<!--\"/><b t=\"-->\"/>", "<a t=\"<!--\"/><b t=\"-->\"/>"},
        {"<a t=\"x\n<!-- c -->", "<a t=\"x\n          "},
        {"<?p <!-- ?><b/>-->", "<?p <!-- ?><b/>-->"},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(SkinMarkup(text).blankedComments().toStdString(), c.blanked) << c.text;
        EXPECT_EQ(SkinMarkupCheck::Check(text).toStdString(), "") << c.text;
    }
}

// Texts written by a generator of tags as published skins write them (either quote, the other
// quote, ">" and "&" in values, tags wrapped over lines with any line end, comments and
// instructions between them) are read back as they were written.
TEST(SkinMarkup, ReadsGeneratedTagsAsWritten)
{
    QRandomGenerator random(78);
    const QStringList names = {QStringLiteral("skin"),   QStringLiteral("button"), QStringLiteral("pos"),
                               QStringLiteral("define"), QStringLiteral("x:y"),    QStringLiteral("_led")};
    const QStringList values = {QString(),
                                QStringLiteral("1"),
                                QStringLiteral("+[WIDTH]-46"),
                                QStringLiteral("a & b && c"),
                                QStringLiteral("a>b"),
                                QStringLiteral("say \"hi\""),
                                QStringLiteral("it's"),
                                QStringLiteral("&amp;")};
    const QStringList blanks = {QStringLiteral(" "), QStringLiteral("\n  "), QStringLiteral("\r\n\t"),
                                QStringLiteral("\r ")};
    for (int round = 0; round < 300; ++round) {
        QString text;
        QStringList expected;
        const int count = 1 + random.bounded(8);
        for (int i = 0; i < count; ++i) {
            text += blanks.at(random.bounded(blanks.size()));
            const int kind = random.bounded(6);
            if (kind == 4) {
                text += QStringLiteral("<!-- <button x=\"1\"> -->");
                expected << QStringLiteral("comment+ @%1").arg(text.size());
                continue;
            }
            if (kind == 5) {
                text += QStringLiteral("<?xml version=\"1.0\"?>");
                expected << QStringLiteral("pi+ @%1").arg(text.size());
                continue;
            }
            const QString name = names.at(random.bounded(names.size()));
            if (kind == 3) {
                text += QStringLiteral("</") + name + QLatin1Char('>');
                expected << QStringLiteral("end+ %1 @%2").arg(name).arg(text.size());
                continue;
            }
            text += QLatin1Char('<') + name;
            QString one = (kind == 2 ? QStringLiteral("empty+ ") : QStringLiteral("start+ ")) + name;
            const int attributes = random.bounded(4);
            for (int a = 0; a < attributes; ++a) {
                const QString value = values.at(random.bounded(values.size()));
                const QChar quote = value.contains(QLatin1Char('"')) ? QLatin1Char('\'')
                                    : value.contains(QLatin1Char('\''))
                                        ? QLatin1Char('"')
                                        : (random.bounded(2) ? QLatin1Char('"') : QLatin1Char('\''));
                const QString attribute = QStringLiteral("a%1=").arg(a) + quote + value + quote;
                text += blanks.at(random.bounded(blanks.size())) + attribute;
                one += QLatin1Char(' ') + attribute;
            }
            text += kind == 2 ? QStringLiteral("/>") : QStringLiteral(">");
            expected << one + QStringLiteral(" @%1").arg(text.size());
        }
        EXPECT_EQ(readAll(text), expected.join(QStringLiteral(" | "))) << text.toStdString();
    }
}

// The corpus skins, and the same skins under a few hundred seeded random edits (a bracket, a
// quote, a line end, a "/", "!" or "-" put in or taken out), keep every promise of the reader:
// markup in order, none passed over, tags ending on their ">" or before the next "<", values
// between their quotes, a closed markup read alike whatever follows it.
TEST(SkinMarkup, RandomEditsOfTheCorpusKeepItsPromises)
{
    const QString pieces = QStringLiteral("<>\"'=/!-?[] \n\r&");
    for (const QString& skin : SkinCorpus::Skins()) {
        QFile file(TestFolders::dataFile(skin));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << skin.toStdString();
        const QString original = QString::fromUtf8(file.readAll());
        ASSERT_EQ(SkinMarkupCheck::Check(original).toStdString(), "") << skin.toStdString();
        QRandomGenerator random(quint32(qHash(skin)));
        QString text = original;
        for (int edit = 0; edit < 400; ++edit) {
            const qsizetype at = random.bounded(int(text.size()) + 1);
            if (random.bounded(3) == 0 && at < text.size())
                text.remove(at, 1 + random.bounded(3));
            else
                text.insert(at, pieces.at(random.bounded(int(pieces.size()))));
            const QString broken = SkinMarkupCheck::Check(text);
            const qsizetype around =
                broken.isEmpty() ? 0 : broken.section(QLatin1Char(' '), -1).chopped(1).toLongLong();
            ASSERT_EQ(broken.toStdString(), "") << skin.toStdString() << " after edit " << edit << ": "
                                                << text.mid(around, 200).toStdString();
        }
    }
}
