/*
 * Pins the editor's word list and the default colours and editor settings. The word counts are
 * exact, so a change to the vocabulary text has to change these numbers too.
 */
#include "skin/InitModule.h"
#include "skin/Module1.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(InitModuleTest, VocabularyHoldsEachWordOnce)
{
    const QString text = InitModule::VocabularyText();
    EXPECT_EQ(text.size(), 6583);
    const QStringList words = InitModule::CodeEditFieldWords();
    EXPECT_EQ(words.size(), 323);
    EXPECT_EQ(words.count(QStringLiteral("play_pause")), 1);
    for (const char* word : {"<button", "<browser>", "%hour", "%hour12", "color=\"#", "x=\"", "#if",
                             "temporary", "zoom", "</tooltip>"})
        EXPECT_TRUE(words.contains(QString::fromLatin1(word))) << word;
    EXPECT_FALSE(words.contains(QString()));
}

TEST(InitModuleTest, ConstantsJoinTheWords)
{
    // QMap runs in key order and capitals sort before small letters, so LEFT_X comes first and
    // zoom last.
    const QMap<QString, QString> constants{{QStringLiteral("LEFT_X"), QStringLiteral("10")},
                                           {QStringLiteral("zoom"), QStringLiteral("2")}};
    const QStringList words = InitModule::CodeEditFieldWords(constants);
    // 323 + 2: "zoom" is already in the vocabulary, yet the constant is added again without a
    // check for duplicates.
    EXPECT_EQ(words.size(), 325);
    EXPECT_EQ(words.last(), QStringLiteral("zoom"));
    EXPECT_TRUE(words.contains(QStringLiteral("LEFT_X")));
}

TEST(InitModuleTest, DefaultsOfCanvasAndEditor)
{
    // A different colour beforehand proves that PanViewColors sets the shared field and does not
    // just return the default.
    Module1::SelectionColor1 = Qt::red;
    EXPECT_EQ(InitModule::PanViewColors(), QColor(0xC9, 0xC9, 0xC9));
    EXPECT_EQ(Module1::SelectionColor1, QColor(0xC9, 0xC9, 0xC9));
    EXPECT_EQ(Module1::SelectionColor2, QColor(0x38, 0x75, 0xD7));
    const InitModule::EditorDefaults& editor = InitModule::CodeEditFieldDefaults();
    EXPECT_EQ(editor.TabWidth, 4);
    EXPECT_EQ(editor.TextSelectionColor, QColor(0xA8, 0xCD, 0xF1));
    EXPECT_FALSE(editor.AutoCloseBrackets);
}
