#include "ResourceLists.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QStringDecoder>

namespace {

// The English language file read the way the program reads language files: trimmed lines,
// key lines "key=text" (the text ends at a second "="), message lines "Message(N)=text",
// lines starting with "[" ignored.
struct LanguageFile
{
    QString firstLine;
    QHash<QString, QString> keys; // lower-case key -> text
    QStringList duplicateKeys;
    QStringList cutTexts; // key lines whose text holds a second "="
    QMap<int, QStringList> messages;

    explicit LanguageFile(const QString& text)
    {
        const QStringList lines = QString(text).replace("\r\n", "\n").replace('\r', '\n').split('\n');
        firstLine = lines.value(0);
        for (const QString& raw : lines) {
            const QString line = raw.trimmed();
            if (!line.contains('=') || line.startsWith('['))
                continue;
            const QStringList parts = line.split('=');
            if (line.left(7).compare("Message", Qt::CaseInsensitive) == 0) {
                const QString rest = line.mid(QString("Message(").size());
                messages[rest.left(rest.indexOf(')')).toInt()].append(parts[1]);
                continue;
            }
            if (parts.size() > 2)
                cutTexts.append(line);
            const QString key = parts[0].toLower();
            if (keys.contains(key))
                duplicateKeys.append(parts[0]);
            keys.insert(key, parts[1]);
        }
    }

    // As the lookup does: the key as given, then with its blanks removed.
    bool find(const QString& key, QString* text) const
    {
        for (const QString& k : {key.toLower(), QString(key).remove(' ').toLower()}) {
            if (keys.contains(k)) {
                *text = keys.value(k);
                return true;
            }
        }
        return false;
    }

    QString lng(const QString& key) const
    {
        QString text;
        return find(key, &text) ? text : key;
    }
};

const LanguageFile& english()
{
    static const LanguageFile file(TestFolders::readFile(bundleFile("english.lng")));
    return file;
}

} // namespace

TEST(EnglishLanguageFile, BothCopiesAreTheSameUtf8FileWithoutByteOrderMark)
{
    const QByteArray reference = readBytes(bundleFile("english.lng"));
    const QByteArray loaded = readBytes(bundleFile("Languages/English.lng"));
    ASSERT_FALSE(reference.isEmpty());
    EXPECT_EQ(reference, loaded);
    EXPECT_FALSE(reference.startsWith("\xEF\xBB\xBF"));
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString decoded = decoder(reference);
    EXPECT_FALSE(decoder.hasError());
    EXPECT_EQ(english().firstLine, "[Lang=English]");
}

TEST(EnglishLanguageFile, EveryKeyTheProgramLooksUpHasAText)
{
    for (const QString& key : resourceList("lng_keys.txt")) {
        QString text;
        EXPECT_TRUE(english().find(key, &text)) << "missing key: " << key.toStdString();
        EXPECT_FALSE(text.trimmed().isEmpty()) << "empty text: " << key.toStdString();
    }
}

TEST(EnglishLanguageFile, NoLineIsCutOrOverriddenByAnother)
{
    EXPECT_TRUE(english().cutTexts.isEmpty()) << english().cutTexts.join(" | ").toStdString();
    EXPECT_TRUE(english().duplicateKeys.isEmpty()) << english().duplicateKeys.join(" | ").toStdString();
    for (auto it = english().messages.begin(); it != english().messages.end(); ++it)
        EXPECT_EQ(it.value().size(), 1) << "message " << it.key() << " given twice";
}

TEST(EnglishLanguageFile, NumberedMessagesKeepTheirPlaceholdersAndLineBreaks)
{
    struct Row
    {
        int number;
        const char* mustHold; // placeholder the caller replaces, or empty
        int lineBreaks;
    };
    const Row rows[] = {{3, "", 0},
                        {4, "", 0},
                        {5, "", 0},
                        {6, "%skin", 0},
                        {7, "", 0},
                        {10, "%version", 0},
                        {11, "", 0},
                        {12, "%value", 1},
                        {15, "", 0},
                        {17, "", 0},
                        {18, "", 0},
                        {20, "", 0},
                        {21, "", 1},
                        {31, "", 1},
                        {36, "", 0},
                        {39, "", 2},
                        {40, "%SendEmail", 9},
                        {41, "", 0},
                        {44, "", 0},
                        {45, "", 1},
                        {47, "", 0},
                        {50, "", 0},
                        {51, "", 0},
                        {52, "", 5}};
    const auto& messages = english().messages;
    EXPECT_EQ(messages.size(), int(std::size(rows)));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.number);
        ASSERT_TRUE(messages.contains(row.number));
        const QString text = messages.value(row.number).value(0);
        EXPECT_FALSE(text.isEmpty());
        if (*row.mustHold) {
            EXPECT_TRUE(text.contains(row.mustHold));
        }
        EXPECT_EQ(text.count("\\n"), row.lineBreaks);
    }
    for (int number : messages.keys()) {
        EXPECT_GE(number, 0);
        EXPECT_LE(number, 52) << "a message number above 52 stops the language load";
    }
}

TEST(EnglishLanguageFile, MenuCaptionsAreToldApartByTheirHandlers)
{
    const LanguageFile& f = english();
    // The Select menu and the editor's menu act on a position item when its caption holds
    // the "Select" text, and put the node name where "%item" stands.
    const QString select = f.lng("Select");
    const QString position = f.lng("SelectPosition");
    EXPECT_TRUE(position.contains("%item"));
    EXPECT_TRUE(position.contains(select, Qt::CaseInsensitive));
    // Editor menu entries tested after the position test must not hold the "Select" text.
    for (const char* key :
         {"AutoCompleteRhythm", "InsertTransitionButton", "SetPannelLayer", "ChangeColor", "Fold All Lines",
          "Unfold All Lines", "BookmarkThisLine", "UnBookmarkThisLine", "ClearBookmarks"})
        EXPECT_FALSE(f.lng(key).contains(select, Qt::CaseInsensitive)) << key;
    EXPECT_TRUE(f.lng("InsertTransitionButton").contains("%Transition"));
    EXPECT_TRUE(f.lng("NeedsAPosSelected").contains("%Pos"));
    EXPECT_TRUE(f.lng("NeedToComplete").contains("%item"));
    // The canvas menu recognises its entries by caption, in a fixed order.
    const char* canvas[] = {
        "InsertElement",  "ReplaceElement",  "InsertSizePos",          "InsertSize",
        "InsertPosition", "HidePannelLayer", "Hide All Pannel Layers", "Find Element for position",
        "Reload Picture", "Open Picture"};
    QSet<QString> captions;
    for (const char* key : canvas) {
        const QString caption = f.lng(key).toLower();
        EXPECT_FALSE(captions.contains(caption)) << key;
        captions.insert(caption);
        EXPECT_FALSE(caption.startsWith(f.lng("Replace").toLower() + " \"")) << key;
    }
    // The section caption is the tab's text without its accelerator mark.
    EXPECT_EQ(QString(f.lng("Skin Elements")).remove('&'), "Skin Elements");
    // Accelerators of the application menu: "&O" replaces the capital O, " &" the first blank.
    EXPECT_TRUE(f.lng("Open").contains('O'));
    EXPECT_TRUE(f.lng("Save As...").contains(' '));
}

// English puts no blank before a question mark ("…before closing?"), in the texts and in the
// numbered messages alike.
TEST(EnglishLanguageFile, NoBlankBeforeAQuestionMark)
{
    for (auto it = english().keys.begin(); it != english().keys.end(); ++it)
        EXPECT_FALSE(it.value().contains(QLatin1String(" ?"))) << it.key().toStdString();
    for (auto it = english().messages.begin(); it != english().messages.end(); ++it)
        for (const QString& text : it.value())
            // "click in the menu on ? -> Video Tutorial" names a menu, not a question.
            EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral(" \\?(\\\\n|$)")))) << it.key();
}
