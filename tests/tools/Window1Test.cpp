#include "main_window/MainWindowTestSupport.h"

#include "document/SkinDocument.h"
#include "language/Language.h"
#include "tools/AutoCompleteSuggestion.h"
#include "tools/Window1.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace {

// Entries as the action list reader makes them: the name, "*|*" and the description.
const QStringList kActions = {QStringLiteral("play*|*starts the deck"),
                              QStringLiteral("deck"),
                              QStringLiteral("play_pause*|*toggles play | pause"),
                              QStringLiteral("sampler_play \"sample1\""),
                              QStringLiteral("x \"Stop\" y"),
                              QStringLiteral("z \"PLAY_it")};

class Window1Test : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        mActions = Module1::Action_list;
        Module1::Action_list = kActions;
        prepareDocument = [](SkinDocument& document) { document.SkinVersion = QStringLiteral("600"); };
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        Module1::Action_list = mActions;
    }

    // Runs the step once the modal run has started.
    static void whileModal(std::function<void()> step) { QTimer::singleShot(50, qApp, std::move(step)); }

    QStringList mActions;
};

TEST_F(Window1Test, CandidatesFollowTheSkinVersion)
{
    const struct
    {
        const char* version;
        QStringList candidates;
    } cases[] = {
        {"600", {"play", "deck", "play_pause", "sampler_play \"sample1\"", "x \"Stop\" y", "z \"PLAY_it"}},
        {"", {"play", "deck", "play_pause", "sampler_play \"sample1\"", "x \"Stop\" y", "z \"PLAY_it"}},
        {"500", {"Stop", "PLAY_it"}},
        {"5", {"Stop", "PLAY_it"}},
        // Read as the rest of the program reads it: a recent format, whatever its first digit.
        {"2020", {"play", "deck", "play_pause", "sampler_play \"sample1\"", "x \"Stop\" y", "z \"PLAY_it"}},
        {"1000", {"play", "deck", "play_pause", "sampler_play \"sample1\"", "x \"Stop\" y", "z \"PLAY_it"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Window1::Candidates(kActions, QString::fromLatin1(c.version)), c.candidates) << c.version;

    const QStringList candidates = Window1::Candidates(kActions, QStringLiteral("600"));
    EXPECT_EQ(Window1::Matches(candidates, QStringLiteral("deck 1 PLA")),
              QStringList({"play", "play_pause"}));
    EXPECT_EQ(Window1::Matches(candidates, QStringLiteral("deck 1 ")), candidates);
    EXPECT_TRUE(Window1::Matches(candidates, QStringLiteral("zz")).isEmpty());
}

TEST_F(Window1Test, ThePublishedSkinIsOfferedTheShippedActionNames)
{
    // The shipped list as the program reads it: each entry is the name, "*|*" and its
    // description.
    Module1::Read_Actions();
    ASSERT_FALSE(Module1::Action_list.isEmpty());
    SkinDocument document;
    document.Lecture(TestFolders::readFile(TestFolders::dataFile("skin/published_skin.xml")));
    ASSERT_EQ(document.SkinVersion, QStringLiteral("2020"));
    const QStringList candidates = Window1::Candidates(Module1::Action_list, document.SkinVersion);
    ASSERT_EQ(candidates.size(), Module1::Action_list.size());
    for (const QString& name : candidates)
        EXPECT_FALSE(name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('|')))
            << name.toStdString();
    EXPECT_TRUE(candidates.contains(QStringLiteral("play")));
    EXPECT_EQ(Window1::Matches(candidates, QStringLiteral("deck 1 automix_sk")),
              QStringList({"automix_skip"}));
}

TEST_F(Window1Test, TheGridsLongActionOpensTheEditorWithSuggestionsAndKeepsTheText)
{
    MainWindow& w = build();
    w.show();
    const QString value = QStringLiteral("deck 1 loop_in & deck 1 pl");
    QString edited = value;
    bool sawPopup = false;
    whileModal([&] {
        Window1* editor = Window1::Shared(&w, w.document());
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->windowTitle(), Language::Lng(QStringLiteral("ActionEditor")));
        EXPECT_EQ(editor->TextArea1()->toPlainText(), value);
        // The list opens as the editor has come up, on its own timer: on a busy machine after
        // the dialog is modal.
        (void)QTest::qWaitFor(
            [&] {
                AutoCompleteSuggestion* shown = editor->SuggestionWnd();
                return shown && shown->isVisible() && !shown->Timer2().isActive() &&
                       shown->optionList()->count() > 0;
            },
            20000);
        AutoCompleteSuggestion* popup = editor->SuggestionWnd();
        if (popup) {
            sawPopup = true;
            QStringList rows;
            for (int i = 0; i < popup->optionList()->count(); ++i)
                rows << popup->optionList()->item(i)->text();
            EXPECT_EQ(rows, QStringList({"play", "play_pause"}));
            saveScreenshot(*editor, QStringLiteral("action_editor.png"));
            saveScreenshot(*popup, QStringLiteral("action_suggestions.png"));
            // Down and Return in the pop-up take "play_pause" over the last word.
            QTest::keyClick(popup->optionList(), Qt::Key_Down);
            QTest::keyClick(popup->optionList(), Qt::Key_Return);
        }
        EXPECT_EQ(editor->TextArea1()->toPlainText(), QStringLiteral("deck 1 loop_in & deck 1 play_pause"));
        // Return in the text area ends the dialog and is not typed.
        QTest::keyClick(editor->TextArea1(), Qt::Key_Return);
    });
    ASSERT_TRUE(w.AttrGrid_CellCustomEdit(0, 1, 3, QStringLiteral("Parameters.action"), edited));
    EXPECT_TRUE(sawPopup);
    EXPECT_EQ(edited, QStringLiteral("deck 1 loop_in & deck 1 play_pause"));
    EXPECT_FALSE(Window1::Shared(&w, w.document())->isVisible());
}

TEST_F(Window1Test, SubmitAndCloseReturnTheTextAsItStandsEscapeReturnsItAsGiven)
{
    MainWindow& w = build();
    w.show();
    const QString value = QStringLiteral("deck 1 play & deck 2 play & deck 3 ");
    const QString edited = value + QStringLiteral("stop");
    const struct
    {
        std::function<void(Window1&)> way;
        QString result;
    } cases[] = {
        {[](Window1& e) { QTest::mouseClick(e.PushButton_Submit(), Qt::LeftButton); }, edited},
        {[](Window1& e) { e.close(); }, edited},
        {[](Window1& e) { QTest::keyClick(e.TextArea1(), Qt::Key_Escape); }, value},
    };
    for (const auto& c : cases) {
        whileModal([&] {
            Window1& editor = *Window1::Shared(&w, w.document());
            editor.TextArea1()->setPlainText(edited);
            if (AutoCompleteSuggestion* popup = editor.SuggestionWnd())
                popup->cancel();
            c.way(editor);
        });
        EXPECT_EQ(Window1::Shared(&w, w.document())->ShowModal(value), c.result);
    }
}

// Opened on a value no action continues, so that no list shows, after a click on Submit closed
// it last time: the text holds the keyboard, so the keys the user types go into it (a space
// never presses Submit).
TEST_F(Window1Test, OpenedWithoutAListTheTextHoldsTheKeyboard)
{
    MainWindow& w = build();
    w.show();
    const QString value = QStringLiteral("deck 1 play & goto_zzz");
    Window1* editor = Window1::Shared(&w, w.document());
    // Closed last time with a click on Submit, which took the keyboard then.
    whileModal([&] { QTest::mouseClick(editor->PushButton_Submit(), Qt::LeftButton); });
    editor->ShowModal(value);
    QWidget* focused = nullptr;
    bool listShown = true;
    whileModal([&] {
        listShown = editor->SuggestionWnd() && editor->SuggestionWnd()->isVisible();
        // The widget the window gives the keys to once the window system activates it.
        focused = editor->focusWidget();
        QTest::keyClicks(focused ? focused : editor, QStringLiteral(" k"));
        QTest::mouseClick(editor->PushButton_Submit(), Qt::LeftButton);
    });
    EXPECT_EQ(editor->ShowModal(value), value + QStringLiteral(" k"));
    EXPECT_FALSE(listShown);
    EXPECT_EQ(focused, editor->TextArea1());
}

// The keys as a user types them, each to the widget holding the keyboard: a space is typed and
// accepts nothing, Tab or Return accepts the suggestion, Escape closes the suggestions and a
// second Escape leaves the editor, the value unchanged.
TEST_F(Window1Test, KeysTypeSpacesAcceptWithTabOrReturnAndEscapeTwiceCancels)
{
    MainWindow& w = build();
    w.show();
    const QString value = QStringLiteral("deck 1 loop_in & deck 1 pl");
    Window1* editor = Window1::Shared(&w, w.document());
    const auto type = [&](Qt::Key key) {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : editor->TextArea1(), key);
        // A user's next key comes after the pop-up that hid has gone.
        QTest::qWait(40);
    };
    const auto popupShown = [&] { return editor->SuggestionWnd() && editor->SuggestionWnd()->isVisible(); };
    QStringList texts;
    bool popupAfterFirstEscape = true;
    bool visibleAfterFirstEscape = false;
    whileModal([&] {
        EXPECT_TRUE(popupShown());
        type(Qt::Key_Space);
        texts << editor->TextArea1()->toPlainText();
        for (const Qt::Key key : {Qt::Key_P, Qt::Key_L})
            type(key);
        EXPECT_TRUE(popupShown());
        type(Qt::Key_Tab);
        texts << editor->TextArea1()->toPlainText();
        for (const Qt::Key key : {Qt::Key_Space, Qt::Key_D, Qt::Key_E})
            type(key);
        EXPECT_TRUE(popupShown());
        type(Qt::Key_Return);
        texts << editor->TextArea1()->toPlainText();
        type(Qt::Key_Space);
        type(Qt::Key_X);
        EXPECT_TRUE(popupShown());
        type(Qt::Key_Escape);
        popupAfterFirstEscape = popupShown();
        visibleAfterFirstEscape = editor->isVisible();
        texts << editor->TextArea1()->toPlainText();
        type(Qt::Key_Escape);
        if (editor->isVisible())
            editor->hide();
    });
    const QString result = editor->ShowModal(value);
    EXPECT_EQ(texts,
              QStringList({value + QStringLiteral(" "), value + QStringLiteral(" play"),
                           value + QStringLiteral(" play deck"), value + QStringLiteral(" play deck x")}));
    EXPECT_FALSE(popupAfterFirstEscape);
    EXPECT_TRUE(visibleAfterFirstEscape);
    EXPECT_EQ(result, value);
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(Window1Test, TheTitleIsInTheInterfaceLanguage)
{
    MainWindow& w = build();
    w.show();
    const std::optional<LangDictionary> before = Language::LangList;
    LangDictionary french;
    french.insert(QStringLiteral("ActionEditor"), QStringLiteral("\u00C9diteur d'actions"));
    Language::LangList = french;
    QString title;
    whileModal([&] {
        Window1* editor = Window1::Shared(&w, w.document());
        title = editor->windowTitle();
        editor->PushButton_Submit()->click();
    });
    Window1::Shared(&w, w.document())->ShowModal(QStringLiteral("deck 1 play & deck 2 play & deck 3 "));
    Language::LangList = before;
    EXPECT_EQ(title, QStringLiteral("\u00C9diteur d'actions"));
}

} // namespace
