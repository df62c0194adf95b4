#include "editor/AutocompleteOptions.h"
#include "editor/CodeEditField.h"
#include "editor/HighlightDefinition.h"
#include "editor/PrefixTrie.h"
#include "editor/SuggestionWindow.h"
#include "editor/TextLine.h"
#include "platform/Host.h"
#include "platform/Ticks.h"
#include "support/ScriptedHost.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QListWidget>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

namespace {

// The main window's answers to the editor's completion events: words from its trie, and Tab
// as the trigger when there is something to offer.
struct CompletionHost
{
    PrefixTrie words;
    QStringList asked;

    void attach(CodeEditField& editor)
    {
        editor.AutocompleteOptionsForPrefix = [this](const QString& prefix) {
            asked << prefix;
            auto options = std::make_shared<AutocompleteOptions>();
            options->Prefix = prefix;
            QString completed;
            options->Options = words.wordsForPrefix(prefix, completed);
            options->LongestCommonPrefix = completed;
            return options;
        };
        editor.ShouldTriggerAutocomplete = [](const QString& key, bool hasOptions) {
            return key == QString(QChar(9)) && hasOptions;
        };
    }
};

class AutocompleteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Host::install(&host);
        for (const char* w : {"bus", "butter", "button"})
            completion.words.addKey(QString::fromLatin1(w));
        editor = std::make_unique<CodeEditField>();
        editor->resize(400, 200);
        editor->setTextSize(12);
        editor->EnableAutocomplete = true;
        completion.attach(*editor);
        editor->show();
    }
    void TearDown() override
    {
        editor.reset();
        // Pop-ups closing by their timer are gone before the next test.
        QTest::qWait(30);
        Host::install(nullptr);
    }

    void type(const QString& text)
    {
        for (QChar c : text)
            editor->HandleKeyDown(QString(c));
    }

    TestFolders folders;
    ScriptedHost host;
    CompletionHost completion;
    std::unique_ptr<CodeEditField> editor;
};

const QString ellipsis = QString(QChar(0x2026));

// A click on the list's row, as the user makes it.
void optionListClick(SuggestionWindow& popup, int row)
{
    QListWidget* list = popup.optionList();
    if (QListWidgetItem* item = list->item(row))
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

} // namespace

TEST_F(AutocompleteTest, GhostThenTabCompletesTheSharedPartThenTheListChoosesTheWord)
{
    type(QStringLiteral("but"));
    EXPECT_EQ(editor->TrailingSuggestion(), QStringLiteral("t") + ellipsis);
    ASSERT_TRUE(editor->CurrentAutocompleteOptions());
    EXPECT_EQ(editor->CurrentAutocompleteOptions()->CurrentPathComponent, QStringLiteral("but"));

    editor->AutocompleteManual(); // Tab
    EXPECT_EQ(editor->Text(), QStringLiteral("butt"));
    EXPECT_EQ(editor->CaretPos(), 4);
    EXPECT_EQ(editor->TrailingSuggestion(), ellipsis);
    EXPECT_EQ(editor->CurrentSuggestionWindow(), nullptr);

    editor->AutocompleteManual(); // Tab again: the ellipsis alone opens the list
    SuggestionWindow* popup = editor->CurrentSuggestionWindow();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->windowFlags() & Qt::FramelessWindowHint);
    QListWidget* list = popup->optionList();
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("butter"));
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("button"));
    EXPECT_EQ(list->currentRow(), 0);
    // Just below the caret's line, at the caret.
    int x = 0, y = 0;
    editor->XYAtCharPos(editor->CaretPos(), editor->CaretLine(), x, y);
    const QPoint corner = editor->mapToGlobal(QPoint(x, y));
    EXPECT_EQ(popup->pos(), corner);

    QPointer<SuggestionWindow> watch(popup);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 1);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(editor->Text(), QStringLiteral("button"));
    EXPECT_EQ(editor->CurrentSuggestionWindow(), nullptr);
    // Still there right after its own handler; its timer closes it.
    EXPECT_TRUE(watch);
    QTRY_VERIFY_WITH_TIMEOUT(!watch, 30000);

    // One undo takes the whole completion back with the typing.
    editor->Undo();
    EXPECT_NE(editor->Text(), QStringLiteral("button"));
}

TEST_F(AutocompleteTest, OnlyAtTheEndOfALine)
{
    type(QStringLiteral("butto"));
    EXPECT_EQ(editor->TrailingSuggestion(), QStringLiteral("n"));
    editor->changeSelection(4, 0, false);
    EXPECT_TRUE(editor->TrailingSuggestion().isEmpty());
    editor->changeSelection(5, 0, false);
    EXPECT_EQ(editor->TrailingSuggestion(), QStringLiteral("n"));

    editor->changeSelection(5, 0, false);
    type(QStringLiteral("n"));
    EXPECT_TRUE(editor->TrailingSuggestion().isEmpty()); // complete: nothing is left to offer

    editor->setText(QStringLiteral("bu\nx"));
    editor->changeSelection(2, 0, false);
    EXPECT_EQ(editor->TrailingSuggestion(), ellipsis);
}

TEST_F(AutocompleteTest, TheGhostIsDrawnGreyAfterTheCaret)
{
    editor->setBackColor(Qt::white);
    type(QStringLiteral("butto"));
    editor->repaint();
    QImage image(editor->size(), QImage::Format_RGB32);
    editor->render(&image);
    int grey = 0;
    for (int y = 0; y < editor->TextHeight(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - 0xAA) < 24 && c.red() == c.green() && c.green() == c.blue())
                ++grey;
        }
    EXPECT_GT(grey, 3);
}

TEST_F(AutocompleteTest, WordsAtTheCaret)
{
    struct Case
    {
        const char* text;
        int caret;
        int offset;
        int length;
    };
    const Case cases[] = {
        {"<skin name=\"deck.pl\"", 18, 12, 7}, // a dotted word is one word
        {"a<", 2, 2, 0},                       // right after a delimiter
        {"x butt y", 4, 2, 4},                 // inside a word: its characters after the caret too
        {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        editor->setText(QString::fromUtf8(c.text));
        editor->changeSelection(c.caret, 0, false);
        const DataRange word = editor->CurrentWord();
        EXPECT_EQ(word.Offset(), c.offset) << c.text;
        EXPECT_EQ(word.Length(), c.length) << c.text;
    }
}

// A key typed at the end of a word as long as the long-line limit still asks for completions of
// it; one typed at the end of a longer word (a line of one word of megabytes) asks nothing, and
// the word is not read to its start at every key.
TEST_F(AutocompleteTest, AWordLongerThanTheLongLineLimitIsNotCompleted)
{
    const struct
    {
        int length;
        bool asked;
    } cases[] = {
        {TextLine::LongLineLimit - 1, true},
        {TextLine::LongLineLimit + 1, false},
        {5 * 1000 * 1000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        editor->setText(QString(c.length, QLatin1Char('b')));
        editor->changeSelection(c.length, 0, false);
        completion.asked.clear();
        QTest::keyClick(editor.get(), Qt::Key_B);
        EXPECT_EQ(editor->TextLength(), c.length + 1);
        EXPECT_EQ(!completion.asked.isEmpty(), c.asked);
        if (!completion.asked.isEmpty())
            EXPECT_EQ(completion.asked.last().size(), c.length + 1);
    }
}

TEST_F(AutocompleteTest, FetchingAsksForTheWholeWordAndSplitsItsLastComponent)
{
    editor->AutocompleteOptionsForPrefix = [&](const QString& prefix) {
        completion.asked << prefix;
        auto options = std::make_shared<AutocompleteOptions>();
        if (prefix.startsWith(QLatin1String("deck.")))
            options->Options = QStringList{QStringLiteral("play"), QStringLiteral("pause")};
        return options;
    };
    editor->setText(QStringLiteral("deck.pl"));
    completion.asked.clear();
    editor->changeSelection(7, 0, false);
    EXPECT_EQ(completion.asked, QStringList{QStringLiteral("deck.pl")});
    ASSERT_TRUE(editor->CurrentAutocompleteOptions());
    EXPECT_EQ(editor->CurrentAutocompleteOptions()->CurrentPathComponent, QStringLiteral("pl"));
    editor->AutocompleteOptionSelected(QStringLiteral("play"));
    EXPECT_EQ(editor->Text(), QStringLiteral("deck.play"));

    editor->setText(QStringLiteral("deck."));
    editor->changeSelection(5, 0, false);
    ASSERT_TRUE(editor->fetchAutocompleteOptions());
    EXPECT_EQ(editor->CurrentAutocompleteOptions()->CurrentPathComponent, QString());

    // No options: a lone dot, a caret at the start of its word, a caret after a delimiter.
    for (auto [text, caret] : {std::pair{".", 1}, std::pair{"deck", 0}, std::pair{"a <", 3}}) {
        editor->setText(QString::fromLatin1(text));
        editor->changeSelection(caret, 0, false);
        EXPECT_FALSE(editor->fetchAutocompleteOptions()) << text;
        EXPECT_FALSE(editor->CurrentAutocompleteOptions()) << text;
    }
}

TEST_F(AutocompleteTest, ACaretInsideAWordReplacesTheWordsOwnRange)
{
    editor->setText(QStringLiteral("x butt y"));
    editor->changeSelection(4, 0, false); // "x bu|tt y"
    ASSERT_TRUE(editor->fetchAutocompleteOptions());
    editor->AutocompleteOptionSelected(QStringLiteral("button"));
    EXPECT_EQ(editor->Text(), QStringLiteral("x button y"));
    EXPECT_EQ(editor->CaretPos(), 8);
}

TEST_F(AutocompleteTest, StandardCaseOrOnlyTheMissingRest)
{
    editor->setText(QStringLiteral("BUTTO"));
    editor->changeSelection(5, 0, false);
    editor->AutocompleteOptionSelected(QStringLiteral("button"));
    EXPECT_EQ(editor->Text(), QStringLiteral("button"));

    editor->AutocompleteAppliesStandardCase = false;
    editor->setText(QStringLiteral("BUTTO"));
    editor->changeSelection(5, 0, false);
    editor->AutocompleteOptionSelected(QStringLiteral("button"));
    EXPECT_EQ(editor->Text(), QStringLiteral("BUTTOn"));

    // A selection is replaced by the word; an empty word changes nothing.
    editor->setText(QStringLiteral("a zzz b"));
    editor->changeSelection(2, 3, false);
    editor->AutocompleteOptionSelected(QString());
    EXPECT_EQ(editor->Text(), QStringLiteral("a zzz b"));
    editor->AutocompleteOptionSelected(QStringLiteral("bus"));
    EXPECT_EQ(editor->Text(), QStringLiteral("a bus b"));
}

TEST_F(AutocompleteTest, ThePopUpFollowsTypingAndClosesWithoutEditingOnBackspace)
{
    type(QStringLiteral("bu"));
    editor->AutocompleteManual(); // "…" alone: the list opens, nothing is inserted
    EXPECT_EQ(editor->Text(), QStringLiteral("bu"));
    SuggestionWindow* popup = editor->CurrentSuggestionWindow();
    ASSERT_NE(popup, nullptr);
    QListWidget* list = popup->optionList();
    EXPECT_EQ(list->count(), 3);
    // Each row holds a line of the list's font.
    for (int i = 0; i < list->count(); ++i)
        EXPECT_GE(list->visualItemRect(list->item(i)).height(), QFontMetricsF(list->font()).height());
    EXPECT_EQ(popup->height(), 3 * popup->RowHeight() + 4);
    list->setCurrentRow(2);

    QTest::keyClick(list, Qt::Key_T); // typed into the editor; the list narrows
    EXPECT_EQ(editor->Text(), QStringLiteral("but"));
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentRow(), 0);

    QPointer<SuggestionWindow> watch(popup);
    QTest::keyClick(list, Qt::Key_Backspace);
    EXPECT_EQ(editor->Text(), QStringLiteral("but"));
    EXPECT_EQ(editor->CurrentSuggestionWindow(), nullptr);
    // A later cancel or submit (the list losing the focus) reports nothing more.
    int messages = 0;
    editor->AutocompleteOptionsForPrefix = [&](const QString&) {
        ++messages;
        return std::shared_ptr<AutocompleteOptions>();
    };
    popup->submit(QStringLiteral("button"));
    popup->cancel(true);
    EXPECT_EQ(editor->Text(), QStringLiteral("but"));
    QTRY_VERIFY_WITH_TIMEOUT(!watch, 30000);
}

// Every change of the text or the caret that is not typing into the list (Undo, Redo, a command
// or a click placing the caret, a paste, a command replacing the selection, a new text) closes
// the list, as Kate and Qt Creator close theirs: at every step the list is either gone or made
// for the text as it stands, so Return (or a late click on its row) afterwards writes nothing over
// what the change left.
TEST_F(AutocompleteTest, AChangeNotMadeThroughTheListClosesItSoThatAcceptingWritesNothing)
{
    const struct
    {
        const char* name;
        std::function<void(CodeEditField&)> change;
    } cases[] = {
        {"Undo", [](CodeEditField& e) { e.Undo(); }},
        {"Redo", [](CodeEditField& e) { e.Redo(); }},
        {"Undo then Redo",
         [](CodeEditField& e) {
             e.Undo();
             e.Redo();
         }},
        {"the caret placed by a command", [](CodeEditField& e) { e.changeSelection(2, 0, false); }},
        {"a click in the first word",
         [](CodeEditField& e) {
             int x = 0;
             int y = 0;
             e.XYAtCharPos(1, x, y);
             QTest::mouseClick(&e, Qt::LeftButton, {}, QPoint(x + 1, y - e.TextHeight() / 2));
             EXPECT_EQ(e.CaretPos(), 1);
         }},
        {"a paste", [](CodeEditField& e) { e.PasteText(QStringLiteral("bus")); }},
        {"a command replacing the selection",
         [](CodeEditField& e) {
             e.changeSelection(0, 3, false);
             e.setSelText(QStringLiteral("xy"));
         }},
        {"Select All", [](CodeEditField& e) { e.SelectAll(); }},
        {"a new text", [](CodeEditField& e) { e.setText(QStringLiteral("<slider")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        editor->setText(QString());
        // Something to redo: a blank pasted and taken back before the list opens (a paste is a
        // step of its own, whenever it comes after the typing).
        type(QStringLiteral("but bu"));
        editor->PasteText(QStringLiteral(" "));
        editor->Undo();
        ASSERT_EQ(editor->Text(), QStringLiteral("but bu"));
        editor->AutocompleteManual();
        QPointer<SuggestionWindow> popup = editor->CurrentSuggestionWindow();
        ASSERT_TRUE(popup);
        ASSERT_TRUE(popup->isVisible());
        QListWidget* list = popup->optionList();
        ASSERT_EQ(list->count(), 3);

        c.change(*editor);
        const QString after = editor->Text();
        const int caret = editor->CaretPos();
        EXPECT_EQ(editor->CurrentSuggestionWindow(), nullptr);
        if (popup) {
            EXPECT_FALSE(popup->isVisible());
            // A key or a click still reaching the closing list writes nothing.
            QTest::keyClick(list, Qt::Key_Return);
            if (popup)
                optionListClick(*popup, 1);
        }
        EXPECT_EQ(editor->Text().toStdString(), after.toStdString());
        EXPECT_EQ(editor->CaretPos(), caret);
        QTRY_VERIFY_WITH_TIMEOUT(!popup, 30000);
    }
}

// A completion accepted goes into the undo step of the typing before it as a typed key would:
// while the burst lasts (3 seconds from its first key), else as a step of its own. The clock is
// the test's: every key is a tick after the one before, and the pause before the acceptance is
// set; the rule is checked for each way of accepting and each pause around the limit.
TEST_F(AutocompleteTest, AcceptingACompletionAfterTheBurstsTimeStartsAStepOfItsOwn)
{
    qint64 milliseconds = 1'000'000;
    Ticks::setSource([&milliseconds] { return milliseconds; });
    const std::unique_ptr<qint64, void (*)(qint64*)> restore(&milliseconds,
                                                             [](qint64*) { Ticks::setSource({}); });
    const auto tick = [&](qint64 ticks) { milliseconds += (ticks * 1000 + 59) / 60; };
    enum class Route { Tab, ReturnInList, ClickInList };
    const struct
    {
        const char* name;
        Route route;
        QString typed;    // after a line break, from the keyboard
        QString accepted; // the word the acceptance leaves
    } routes[] = {
        {"Tab on the grey rest", Route::Tab, QStringLiteral("butto"), QStringLiteral("button")},
        {"Return in the list", Route::ReturnInList, QStringLiteral("bu"), QStringLiteral("bus")},
        {"a click in the list", Route::ClickInList, QStringLiteral("bu"), QStringLiteral("bus")},
    };
    // The pause between the burst's first key and the acceptance, in ticks of 1/60 s.
    for (const qint64 pause : {10, 120, 170, 179, 181, 190, 210, 600}) {
        for (const auto& r : routes) {
            SCOPED_TRACE(std::string(r.name) + ", accepted " + std::to_string(pause) +
                         " ticks after the first key");
            const QString before = QStringLiteral("x\n");
            editor->setText(before);
            editor->changeSelection(2, 0, false);
            editor->setFocus();
            tick(600);
            const qint64 first = milliseconds;
            QTest::keyClick(editor.get(), Qt::Key_Return);
            for (QChar c : r.typed) {
                tick(1);
                QTest::keyClicks(editor.get(), QString(c));
            }
            const QString typed = before + QStringLiteral("\n") + r.typed;
            ASSERT_EQ(editor->Text(), typed);
            milliseconds = first + (pause * 1000 + 59) / 60;
            QPointer<SuggestionWindow> popup;
            if (r.route == Route::Tab) {
                QTest::keyClick(editor.get(), Qt::Key_Tab);
            } else {
                QTest::keyClick(editor.get(), Qt::Key_Tab); // the "…" alone opens the list
                popup = editor->CurrentSuggestionWindow();
                ASSERT_TRUE(popup);
                if (r.route == Route::ReturnInList)
                    QTest::keyClick(popup->optionList(), Qt::Key_Return);
                else
                    optionListClick(*popup, 0);
            }
            ASSERT_EQ(editor->Text(), before + QStringLiteral("\n") + r.accepted);
            // Within the burst one Undo takes the completion back with the typing; after it,
            // the completion alone.
            const bool ownStep = pause > 180;
            editor->Undo();
            EXPECT_EQ(editor->Text(), ownStep ? typed : before);
            editor->Undo();
            EXPECT_EQ(editor->Text(), before);
            if (popup)
                QTRY_VERIFY_WITH_TIMEOUT(!popup, 30000);
        }
    }
}

TEST_F(AutocompleteTest, TypingALetterThatLeavesNoMatchClosesThePopUpWithTheLetterTyped)
{
    type(QStringLiteral("bu"));
    editor->AutocompleteManual();
    SuggestionWindow* popup = editor->CurrentSuggestionWindow();
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(popup->optionList(), Qt::Key_Q);
    EXPECT_EQ(editor->Text(), QStringLiteral("buq"));
    EXPECT_EQ(editor->CurrentSuggestionWindow(), nullptr);
    EXPECT_TRUE(popup->isSubmitted());
}

TEST_F(AutocompleteTest, SpaceChoosesTheSelectedWordAndIsNotTyped)
{
    type(QStringLiteral("bu"));
    editor->AutocompleteManual();
    SuggestionWindow* popup = editor->CurrentSuggestionWindow();
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(popup->optionList(), Qt::Key_Space);
    EXPECT_EQ(editor->Text(), QStringLiteral("bus"));
}

TEST_F(AutocompleteTest, ThePopUpGrowsForLongWordsAndStaysAboveTheScreensBottom)
{
    SuggestionWindow popup;
    popup.loadSuggestions(QStringList{QStringLiteral("a")});
    EXPECT_EQ(popup.width(), 120);
    const QString wide = QString(60, QLatin1Char('W'));
    popup.loadSuggestions(QStringList{wide});
    const int grown = QFontMetrics(popup.font()).horizontalAdvance(wide) + 10;
    EXPECT_EQ(popup.width(), grown);
    popup.loadSuggestions(QStringList{QStringLiteral("b")});
    EXPECT_EQ(popup.width(), grown); // never narrower again

    const int screenHeight = QGuiApplication::primaryScreen()->geometry().height();
    QStringList many;
    for (int i = 0; i < 100; ++i)
        many << QStringLiteral("word%1").arg(i);
    popup.loadSuggestions(many);
    EXPECT_EQ(popup.height(), std::min(100 * 14 + 4, screenHeight / 2));

    // Opened 100 px above the bottom with a taller list: it goes above the caret's line, its
    // bottom edge on the line's top.
    type(QStringLiteral("bu"));
    for (int i = 0; i < 20; ++i)
        completion.words.addKey(QStringLiteral("bun%1").arg(i));
    editor->ShouldDisplaySuggestionWindowAtPos = [&](int& x, int& y) {
        x = 10;
        y = screenHeight - 100;
        return true;
    };
    editor->AutocompleteManual();
    SuggestionWindow* opened = editor->CurrentSuggestionWindow();
    ASSERT_NE(opened, nullptr);
    EXPECT_GT(opened->height(), 100);
    EXPECT_EQ(opened->y() + opened->height(), screenHeight - 100 - editor->TextHeight());
    EXPECT_EQ(opened->x(), 10);
    opened->cancel(false);
}

// Wherever the caret's line lies on the screen, the list never covers that line and stays on
// the screen: below the line when it fits there, else above it.
TEST_F(AutocompleteTest, ThePopUpNeverCoversTheCaretsLineAndStaysOnTheScreen)
{
    // More words than half the screen holds.
    for (int i = 0; i < 60; ++i)
        completion.words.addKey(QStringLiteral("bun%1").arg(i));
    type(QStringLiteral("bu"));
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const int lineHeight = editor->TextHeight();
    for (int lineBottom = screen.top() + lineHeight; lineBottom <= screen.bottom() + 1; lineBottom += 37) {
        SCOPED_TRACE(lineBottom);
        editor->ShouldDisplaySuggestionWindowAtPos = [&](int& x, int& y) {
            x = screen.left() + 10;
            y = lineBottom;
            return true;
        };
        editor->AutocompleteManual();
        SuggestionWindow* opened = editor->CurrentSuggestionWindow();
        ASSERT_NE(opened, nullptr);
        const QRect list = opened->geometry();
        const QRect line(screen.left(), lineBottom - lineHeight, screen.width(), lineHeight);
        EXPECT_FALSE(list.intersects(line)) << list.top() << ".." << list.bottom();
        EXPECT_TRUE(screen.contains(list)) << list.top() << ".." << list.bottom();
        // Right against the line, on one side of it; below whenever it fits there.
        EXPECT_TRUE(list.top() == lineBottom || list.bottom() + 1 == lineBottom - lineHeight);
        if (screen.top() + screen.height() - lineBottom >= list.height())
            EXPECT_EQ(list.top(), lineBottom);
        opened->cancel(false);
        EXPECT_EQ(editor->CurrentSuggestionWindow(), nullptr);
    }
}

TEST_F(AutocompleteTest, ClickingARowChoosesIt)
{
    type(QStringLiteral("butt"));
    editor->AutocompleteManual();
    SuggestionWindow* popup = editor->CurrentSuggestionWindow();
    ASSERT_NE(popup, nullptr);
    QListWidget* list = popup->optionList();
    const QRect row = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(editor->Text(), QStringLiteral("button"));
}

// Under Xvfb, with VEXLOR_SUGGESTION_SCREENSHOT set to a file name, the screen with the editor
// and its open list is saved there.
TEST_F(AutocompleteTest, ScreenshotOfTheOpenList)
{
    const QByteArray file = qgetenv("VEXLOR_SUGGESTION_SCREENSHOT");
    if (file.isEmpty())
        GTEST_SKIP() << "no screenshot asked for";
    editor->setBackColor(Qt::white);
    editor->move(40, 40);
    editor->resize(420, 160);
    editor->setText(QStringLiteral("<skin>\n  <button name=\"play\"/>\n  "));
    editor->changeSelection(editor->TextLength(), 0, false);
    type(QStringLiteral("bu"));
    editor->activateWindow();
    editor->setFocus();
    editor->AutocompleteManual();
    QTest::qWait(300);
    const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0, 0, 0, 520, 300);
    shot.save(QString::fromLocal8Bit(file));
}

TEST_F(AutocompleteTest, TheNextPlaceholderWrapsToTheTopOfTheText)
{
    editor->setText(QStringLiteral("a b\nc"));
    editor->changeSelection(1, 0, false);
    editor->SelectNextPlaceholder(); // none: nothing changes
    EXPECT_EQ(editor->SelStart(), 1);
    EXPECT_EQ(editor->SelLength(), 0);

    auto definition = std::make_shared<HighlightDefinition>();
    ASSERT_TRUE(definition->LoadFromXml(QStringLiteral(
        "<highlightDefinition><placeholders>\\[\\w+\\]</placeholders></highlightDefinition>")));
    editor->setSyntaxDefinition(definition);
    editor->setText(QStringLiteral("a [one] b\nc\nd [two] e"));
    editor->finishHighlighting();
    editor->changeSelection(8, 0, false);
    editor->SelectNextPlaceholder();
    EXPECT_EQ(editor->SelStart(), 14);
    EXPECT_EQ(editor->SelLength(), 5);
    editor->changeSelection(editor->TextLength(), 0, false);
    editor->SelectNextPlaceholder(); // after the last one: the first of the text
    EXPECT_EQ(editor->SelStart(), 2);
    EXPECT_EQ(editor->SelLength(), 5);
}

// The whole sequence from the keyboard: typed letters, Tab twice, then Down and Return in the
// list.
TEST_F(AutocompleteTest, TheSequenceFromTheKeyboard)
{
    QTest::keyClicks(editor.get(), QStringLiteral("but"));
    EXPECT_EQ(editor->Text(), QStringLiteral("but"));
    EXPECT_EQ(editor->TrailingSuggestion(), QStringLiteral("t") + ellipsis);
    QTest::keyClick(editor.get(), Qt::Key_Tab);
    EXPECT_EQ(editor->Text(), QStringLiteral("butt"));
    QTest::keyClick(editor.get(), Qt::Key_Tab);
    EXPECT_EQ(editor->Text(), QStringLiteral("butt")); // the key opened the list, it was not typed
    SuggestionWindow* popup = editor->CurrentSuggestionWindow();
    ASSERT_NE(popup, nullptr);
    QTest::keyClick(popup->optionList(), Qt::Key_Down);
    QTest::keyClick(popup->optionList(), Qt::Key_Return);
    EXPECT_EQ(editor->Text(), QStringLiteral("button"));
    EXPECT_EQ(editor->CurrentSuggestionWindow(), nullptr);

    // Tab without options is typed.
    QTest::keyClick(editor.get(), Qt::Key_Space);
    QTest::keyClick(editor.get(), Qt::Key_Tab);
    EXPECT_EQ(editor->Text(), QStringLiteral("button \t"));
}

// Copy, Cut and Paste by any of this platform's keys for them, pressed while the list holds the
// keyboard, act on the text as the same key does with no list (Kate and Qt Creator do the same):
// the list closes and the keyboard is back in the text.
TEST_F(AutocompleteTest, ClipboardKeysWithTheListOpenActOnTheTextAsWithoutIt)
{
    struct Route
    {
        QString name;
        QKeyCombination key;
    };
    QList<Route> routes;
    for (const auto& [standard, name] :
         {std::pair{QKeySequence::Paste, "Paste"}, std::pair{QKeySequence::Cut, "Cut"},
          std::pair{QKeySequence::Copy, "Copy"}})
        for (const QKeySequence& binding : QKeySequence::keyBindings(standard))
            routes.append(
                {QString::fromLatin1(name) + QStringLiteral(" by ") + binding.toString(), binding[0]});
    const auto bound = [&](const QString& name) {
        return std::any_of(routes.begin(), routes.end(), [&](const Route& r) { return r.name == name; });
    };
    EXPECT_TRUE(bound(QStringLiteral("Paste by Ctrl+V")));
    EXPECT_TRUE(bound(QStringLiteral("Paste by Shift+Ins")));

    // The text, the caret and the clipboard that a key leaves, with the list open or not.
    const auto run = [&](const Route& route, bool withList) {
        editor->setText(QStringLiteral("<a> bu"));
        editor->changeSelection(6, 0, false);
        host.setClipboardText(QStringLiteral("[pasted]"));
        QPointer<SuggestionWindow> popup;
        QWidget* target = editor.get();
        if (withList) {
            editor->AutocompleteManual();
            popup = editor->CurrentSuggestionWindow();
            EXPECT_TRUE(popup && popup->isVisible());
            if (!popup)
                return QStringList();
            target = popup->optionList();
        }
        QTest::keyClick(target, route.key.key(), route.key.keyboardModifiers());
        if (withList) {
            EXPECT_EQ(editor->CurrentSuggestionWindow(), nullptr);
            EXPECT_TRUE(!popup || !popup->isVisible());
            // The keyboard is back in the text.
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == editor.get(); }, 5000));
            EXPECT_TRUE(QTest::qWaitFor([&] { return !popup; }, 30000));
        }
        return QStringList{editor->Text(), QString::number(editor->CaretPos()), host.clipboardText()};
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name.toStdString());
        const QStringList without = run(route, false);
        const QStringList with = run(route, true);
        EXPECT_EQ(with.join(u'|').toStdString(), without.join(u'|').toStdString());
    }
}
