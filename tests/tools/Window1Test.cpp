#include "main_window/MainWindowTestSupport.h"
#include "main_window/SkinWindowFixture.h"

#include "document/SkinDocument.h"
#include "element/ElementText.h"
#include "grid/AttrGridView.h"
#include "language/Language.h"
#include "platform/Graphics.h"
#include "skin/Module1.h"
#include "support/ChangedSpan.h"
#include "tools/AutoCompleteSuggestion.h"
#include "tools/Window1.h"

#include <QClipboard>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>
#include <QWindow>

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

// The editor has no cancel: every way out hands back the text as it stands.
TEST_F(Window1Test, SubmitCloseAndEscapeAllReturnTheTextAsItStands)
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
        {[](Window1& e) { QTest::keyClick(e.TextArea1(), Qt::Key_Escape); }, edited},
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
// second Escape leaves the editor, the text typed kept.
TEST_F(Window1Test, KeysTypeSpacesAcceptWithTabOrReturnAndEscapeTwiceLeavesWithTheText)
{
    MainWindow& w = build();
    w.show();
    const QString value = QStringLiteral("deck 1 loop_in & deck 1 pl");
    Window1* editor = Window1::Shared(&w, w.document());
    const auto type = [&](Qt::Key key) {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : editor->TextArea1(), key);
        // A user's next key comes after the pop-up that hid has gone: the events its hiding
        // posted (the keyboard handed back, the list deleted) are handled first.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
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
    EXPECT_EQ(result, value + QStringLiteral(" play deck x"));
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

const char kAction[] = "Parameters.Action";
// Long enough for the editor, and no action begins with its last word, so no list shows at first.
const char kGiven[] = "play_pause & cue_stop & goto_zzz";

class ActionEditorPasteFixture : public SkinWindowFixture
{
protected:
    void SetUp() override
    {
        SkinWindowFixture::SetUp();
        mActions = Module1::Action_list;
        Module1::Action_list = {QStringLiteral("play*|*starts the deck"), QStringLiteral("play_pause"),
                                QStringLiteral("loop_out*|*ends the loop"), QStringLiteral("sync")};
    }
    void TearDown() override
    {
        SkinWindowFixture::TearDown();
        Module1::Action_list = mActions;
    }

    // The published skin open, the grid and its value column wide enough to show a whole value;
    // where its standalone button's start tag begins (-1 if it has none).
    int openWithTheValueColumnWide()
    {
        MainWindow& w = open();
        w.OpenFile(TestFolders::dataFile(QStringLiteral("skin/published_skin.xml")), false, false);
        showActive();
        dragSplitter(w.Splitter2(), -500);
        grid().SetColumnWidths(QStringLiteral("15% 85%"));
        return static_cast<int>(
            editor().Text().indexOf(QStringLiteral("<button action=\"standalone_mode\"")));
    }

    // The element whose start tag is at, selected whole as a drag over its lines does.
    void selectElementAt(int at)
    {
        const std::optional<ElementText::Node> node = ElementText::Read(editor().Text(), at);
        ASSERT_TRUE(node);
        editor().setSelStart(node->start);
        editor().setSelLength(node->end - node->start);
        window->Skin_EditField_SelChanged(0, 0, node->end - node->start);
        settle();
    }

    // A double click on the row's value cell, as the window system delivers it: the first press
    // opens the editor, whose modal run then takes the step; the rest of the double click
    // reaches the window the editor blocks.
    void doubleClickCell(const QString& name, const std::function<void(Window1&)>& step)
    {
        AttrGridView& view = *window->AttrGrid();
        const int row = rowOf(name);
        ASSERT_GE(row, 0) << name.toStdString();
        int x = 0;
        int y = 0;
        view.getCellXY(row, 1, x, y);
        QWindow* handle = window->windowHandle();
        ASSERT_TRUE(handle);
        const QPoint at = handle->mapFromGlobal(QPoint(x + 12, y + view.RowHeight() / 2));
        bool ran = false;
        // Gone with this call, should the press open no modal run to fire in.
        QTimer modal;
        modal.setSingleShot(true);
        QObject::connect(&modal, &QTimer::timeout, [&] {
            Window1* editor = Window1::Shared(window.get(), window->document());
            if (!editor->isVisible()) {
                ADD_FAILURE() << "the double click opened no action editor";
                return;
            }
            ran = true;
            QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, at);
            QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, at);
            step(*editor);
            // Never left open over the test, whatever the step did.
            if (editor->isVisible()) {
                ADD_FAILURE() << "the action editor stayed open";
                editor->hide();
            }
        });
        modal.start(50);
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_TRUE(ran);
        EXPECT_FALSE(Window1::Shared(window.get(), window->document())->isVisible());
    }

    // The text the grid paints in the row's value cell.
    QString paintedValue(const QString& name)
    {
        AttrGridView& view = *window->AttrGrid();
        const int row = rowOf(name);
        int x = 0;
        int y = 0;
        view.getCellXY(row, 1, x, y);
        const QRectF cell(view.viewport()->mapFromGlobal(QPoint(x, y)),
                          QSizeF(view.ColumnWidth(1), view.RowHeight()));
        std::vector<Graphics::DrawnText> log;
        Graphics::setTextLog(&log);
        view.viewport()->repaint();
        Graphics::setTextLog(nullptr);
        QStringList texts;
        // A repaint also paints what else of the window waited for a paint (the editor's lines
        // after a highlighting pass): only the grid's own texts count.
        for (const Graphics::DrawnText& drawn : log)
            if (drawn.device == view.viewport() && cell.contains(drawn.box.center()))
                texts << drawn.text;
        EXPECT_EQ(texts.size(), 1) << texts.join(QLatin1Char('|')).toStdString();
        return texts.value(0);
    }

    QStringList mActions;
};

// A line end, whatever its form, counts as one blank.
QString asOneLine(const QString& text)
{
    QString line = text;
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

// The action editor as the user reaches it: a button's long Action value double-clicked in the
// grid, a text pasted into the editor, the editor closed with Escape, its close box or Return.
// Every way out keeps the edit, and the value is one text wherever it is looked at: the grid's
// one-line cell, the applied element and the element read back. A pasted line end is a blank
// there, as an XML reader reads a line end in an attribute value.
TEST_F(ActionEditorPasteFixture, EveryWayOutKeepsThePastedTextAsTheOneLineTheCellShowsAndTheSkinHolds)
{
    const int start = openWithTheValueColumnWide();
    ASSERT_GE(start, 0);
    const QString original = editor().Text();
    const QString given = QLatin1String(kGiven);
    ASSERT_EQ(given.size(), 32);

    // A key to the list of actions while it shows and holds the keyboard, else to the text.
    const auto press = [](Window1& e, Qt::Key key) {
        QWidget* target = QApplication::focusWidget();
        const AutoCompleteSuggestion* list = e.SuggestionWnd();
        const bool toList = list && list->isVisible() && target && target->window() == list;
        QTest::keyClick(toList ? target : e.TextArea1(), key);
    };
    const auto closeTheList = [&](Window1& e) {
        for (int i = 0; i < 2 && e.SuggestionWnd() && e.SuggestionWnd()->isVisible(); ++i)
            press(e, Qt::Key_Escape);
    };
    const struct
    {
        const char* name;
        std::function<void(Window1&)> close;
    } ways[] = {
        {"Escape",
         [&](Window1& e) {
             for (int i = 0; i < 3 && e.isVisible(); ++i)
                 press(e, Qt::Key_Escape);
         }},
        {"close box",
         [&](Window1& e) {
             ASSERT_TRUE(e.windowHandle());
             e.windowHandle()->close();
         }},
        {"Return",
         [&](Window1& e) {
             closeTheList(e);
             QTest::keyClick(e.TextArea1(), Qt::Key_Return);
         }},
    };
    const char* const pasted[] = {
        " & loop_out & sync",    // one line
        " & loop_out\r& sync\r", // CR
        " & loop_out\n& sync",   // LF
        " & loop_out\r\n& sync", // CR LF
        " & sync\r\n",           // a trailing line end
        "\r\n\r\n",              // only line ends
        " & loop_out\n\r& sync", // LF then CR: two line ends
    };
    for (const auto& way : ways) {
        for (const char* text : pasted) {
            const QString paste = QString::fromLatin1(text);
            SCOPED_TRACE(std::string(way.name) + ", pasted \"" +
                         QString(paste)
                             .replace(QLatin1Char('\r'), QLatin1String("\\r"))
                             .replace(QLatin1Char('\n'), QLatin1String("\\n"))
                             .toStdString() +
                         "\"");
            const QString expected = given + asOneLine(paste);
            selectElementAt(start);
            ASSERT_EQ(value(QLatin1String(kAction)), QStringLiteral("standalone_mode"));
            typeIntoCell(QLatin1String(kAction), given);
            ASSERT_EQ(value(QLatin1String(kAction)), given);

            QString inTheEditor;
            doubleClickCell(QLatin1String(kAction), [&](Window1& e) {
                EXPECT_EQ(e.TextArea1()->toPlainText(), given);
                QGuiApplication::clipboard()->setText(paste);
                QTest::keyClick(e.TextArea1(), Qt::Key_V, Qt::ControlModifier);
                inTheEditor = e.TextArea1()->toPlainText();
                way.close(e);
            });
            // The editor shows what it gives back.
            EXPECT_EQ(inTheEditor.toStdString(), expected.toStdString());
            // The cell holds and shows the edit.
            EXPECT_EQ(value(QLatin1String(kAction)).toStdString(), expected.toStdString());
            EXPECT_EQ(paintedValue(QLatin1String(kAction)).toStdString(), expected.toStdString());

            // Applied, the element holds it as one attribute value on the start tag's line.
            window->Ribbon_Action(QStringLiteral("Skin Elements"), QStringLiteral("Apply"));
            const QString text = editor().Text();
            const QString tag = text.mid(start, text.indexOf(QLatin1Char('>'), start) + 1 - start);
            EXPECT_EQ(tag.toStdString(), QStringLiteral("<button action=\"%1\" tooltip=\"Standalone mode\">")
                                             .arg(ElementText::Encode(expected, QLatin1Char('"'), false))
                                             .toStdString());
            // Read back, the element gives the grid the same text.
            selectElementAt(start);
            EXPECT_EQ(value(QLatin1String(kAction)).toStdString(), expected.toStdString());

            for (int i = 0; i < 6 && editor().Text() != original && editor().CanUndo(); ++i)
                editor().Undo();
            ASSERT_EQ(editor().Text(), original);
        }
    }
}

// A key as the user presses it in the action editor: to the list of actions while it shows (a
// pop-up takes every key then), else to the text. A user's next key comes after a list that hid
// has gone.
void pressInTheEditor(Window1& editor, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    const AutoCompleteSuggestion* list = editor.SuggestionWnd();
    QWidget* target =
        list && list->isVisible() ? static_cast<QWidget*>(list->optionList()) : editor.TextArea1();
    QTest::keyClick(target, key, modifiers);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// After an Undo or a Redo the caret stands, with nothing selected, where the part of the text it
// changed ends, as in Qt's own fields: typing goes on where the change was.
void expectTheCaretAfterTheChange(Window1& editor, const QString& before)
{
    const QString text = editor.TextArea1()->toPlainText();
    const QTextCursor caret = editor.TextArea1()->textCursor();
    EXPECT_FALSE(caret.hasSelection()) << text.toStdString();
    EXPECT_EQ(caret.position(), ChangedSpan::Between(before, text).end(text))
        << "\"" << before.toStdString() << "\" to \"" << text.toStdString() << "\"";
}

// Where the user looks after each key: the list shows exactly the actions the text's last word
// begins, and holds the keyboard, or it is gone and the text holds the keyboard.
void expectTheListFollowsTheText(Window1& editor, const QStringList& candidates)
{
    const QString text = editor.TextArea1()->toPlainText();
    const QStringList matches = Window1::Matches(candidates, text);
    const AutoCompleteSuggestion* list = editor.SuggestionWnd();
    const bool shown = list && list->isVisible();
    EXPECT_EQ(shown, !matches.isEmpty()) << text.toStdString();
    QStringList rows;
    if (shown)
        for (int i = 0; i < list->optionList()->count(); ++i)
            rows << list->optionList()->item(i)->text();
    EXPECT_EQ(rows, shown ? matches : QStringList());
    // Without the list, the widget the editor gives the keys to: here no window manager gives the
    // editor the keyboard back once a pop-up has gone.
    QWidget* keyboard = shown ? QApplication::focusWidget() : editor.focusWidget();
    EXPECT_EQ(keyboard, shown ? static_cast<QWidget*>(list->optionList()) : editor.TextArea1())
        << (keyboard ? keyboard->metaObject()->className() : "none");
}

// The editing keys of a text field (Backspace and Delete with their word deletions, paste, cut,
// copy, undo, redo, select all, by every binding the platform gives them) reach the action's text while the
// list of actions shows and holds the keyboard, as typed letters do. Qt's own text area is the oracle: given
// the same typing and the same keys with no list at all (and a pasted line end as the blank the action editor
// makes of it), it holds the same text and selection after every key; the list follows the text after every
// key, and the editor gives back the last text.
TEST_F(Window1Test, EditingKeysReachTheTextWhileTheListShowsAndTheListFollowsIt)
{
    MainWindow& w = build();
    w.show();
    Window1* editor = Window1::Shared(&w, w.document());
    const QStringList candidates = Window1::Candidates(kActions, QStringLiteral("600"));
    const QString value = QStringLiteral("deck 1 loop_in &");
    ASSERT_TRUE(Window1::Matches(candidates, value).isEmpty());
    // The platform's bindings the table presses are those of Qt's field here.
    const auto binds = [](QKeySequence::StandardKey standard, QKeyCombination key) {
        return QKeySequence::keyBindings(standard).contains(QKeySequence(key));
    };
    ASSERT_TRUE(binds(QKeySequence::Paste, Qt::SHIFT | Qt::Key_Insert));
    ASSERT_TRUE(binds(QKeySequence::Copy, Qt::CTRL | Qt::Key_Insert));
    ASSERT_TRUE(binds(QKeySequence::Cut, Qt::SHIFT | Qt::Key_Delete));

    struct Key
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* clipboard; // put on the clipboard before the key; none: as the keys left it
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const struct
    {
        const char* name;
        std::vector<Key> keys;
    } cases[] = {
        {"Ctrl+V", {{Qt::Key_V, ctrl, "ay_pause"}}},
        {"Shift+Insert", {{Qt::Key_Insert, shift, "ay"}}},
        {"a pasted line end opens the list again, and both paste keys go on",
         {{Qt::Key_V, ctrl, " & deck 2\r\n"}, {Qt::Key_V, ctrl, "pl"}, {Qt::Key_Insert, shift, "ay\n"}}},
        {"a paste that nothing continues closes the list, and Ctrl+Z brings it back",
         {{Qt::Key_V, ctrl, "zzz"}, {Qt::Key_Z, ctrl, nullptr}}},
        {"Ctrl+Z, Ctrl+Shift+Z, Ctrl+Y",
         {{Qt::Key_Z, ctrl, nullptr},
          {Qt::Key_Z, ctrl | shift, nullptr},
          {Qt::Key_Z, ctrl, nullptr},
          {Qt::Key_Y, ctrl, nullptr}}},
        {"Ctrl+A, Ctrl+C, a letter, Ctrl+V",
         {{Qt::Key_A, ctrl, "kept"},
          {Qt::Key_C, ctrl, nullptr},
          {Qt::Key_D, {}, nullptr},
          {Qt::Key_V, ctrl, nullptr}}},
        {"Ctrl+A, Ctrl+X, Ctrl+V twice",
         {{Qt::Key_A, ctrl, "kept"},
          {Qt::Key_X, ctrl, nullptr},
          {Qt::Key_V, ctrl, nullptr},
          {Qt::Key_V, ctrl, nullptr}}},
        {"Ctrl+A, Ctrl+Insert, Shift+Delete, Shift+Insert",
         {{Qt::Key_A, ctrl, "kept"},
          {Qt::Key_Insert, ctrl, nullptr},
          {Qt::Key_Delete, shift, nullptr},
          {Qt::Key_Insert, shift, nullptr}}},
        {"Ctrl+X and Ctrl+C with nothing selected",
         {{Qt::Key_X, ctrl, "kept"}, {Qt::Key_C, ctrl, nullptr}, {Qt::Key_V, ctrl, nullptr}}},
        {"Backspace deletes at once, each time, until nothing continues the word, and a letter goes on",
         {{Qt::Key_Backspace, {}, nullptr},
          {Qt::Key_Backspace, {}, nullptr},
          {Qt::Key_Backspace, {}, nullptr},
          {Qt::Key_Space, {}, nullptr},
          {Qt::Key_D, {}, nullptr}}},
        {"Shift+Backspace, a letter, Ctrl+Backspace",
         {{Qt::Key_Backspace, shift, nullptr}, {Qt::Key_L, {}, nullptr}, {Qt::Key_Backspace, ctrl, nullptr}}},
        {"Delete and Ctrl+Delete at the end, then over a selection",
         {{Qt::Key_Delete, {}, nullptr},
          {Qt::Key_Delete, ctrl, nullptr},
          {Qt::Key_A, ctrl, nullptr},
          {Qt::Key_Delete, {}, nullptr},
          {Qt::Key_P, {}, nullptr}}},
        {"Ctrl+A and Backspace", {{Qt::Key_A, ctrl, nullptr}, {Qt::Key_Backspace, {}, nullptr}}},
    };
    QClipboard& clipboard = *QGuiApplication::clipboard();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Qt's field, given the typing and the keys with no list.
        QPlainTextEdit reference;
        reference.setPlainText(value);
        reference.moveCursor(QTextCursor::End);
        QTest::keyClicks(&reference, QStringLiteral(" pl"));
        std::vector<std::pair<QString, QString>> wanted;
        for (const Key& key : c.keys) {
            if (key.clipboard)
                clipboard.setText(asOneLine(QString::fromLatin1(key.clipboard)));
            QTest::keyClick(&reference, key.key, key.modifiers);
            wanted.emplace_back(reference.toPlainText(), reference.textCursor().selectedText());
        }

        whileModal([&] {
            // The user types once the editor holds the keyboard.
            ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
            for (const QChar typed : QStringLiteral(" pl"))
                pressInTheEditor(
                    *editor, typed == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key(typed.toUpper().unicode()),
                    {});
            ASSERT_EQ(editor->TextArea1()->toPlainText(), value + QStringLiteral(" pl"));
            ASSERT_TRUE(editor->SuggestionWnd() && editor->SuggestionWnd()->isVisible());
            for (size_t i = 0; i < c.keys.size(); ++i) {
                const Key& key = c.keys[i];
                SCOPED_TRACE(QKeySequence(key.key | key.modifiers).toString().toStdString());
                if (key.clipboard)
                    clipboard.setText(QString::fromLatin1(key.clipboard));
                pressInTheEditor(*editor, key.key, key.modifiers);
                EXPECT_EQ(editor->TextArea1()->toPlainText().toStdString(), wanted[i].first.toStdString());
                EXPECT_EQ(editor->TextArea1()->textCursor().selectedText().toStdString(),
                          wanted[i].second.toStdString());
                expectTheListFollowsTheText(*editor, candidates);
            }
            // Out: the list closed with Escape, the editor with Return.
            if (editor->SuggestionWnd() && editor->SuggestionWnd()->isVisible())
                pressInTheEditor(*editor, Qt::Key_Escape, {});
            pressInTheEditor(*editor, Qt::Key_Return, {});
            if (editor->isVisible()) {
                ADD_FAILURE() << "the action editor stayed open";
                editor->hide();
            }
        });
        EXPECT_EQ(editor->ShowModal(value).toStdString(), wanted.back().first.toStdString());
    }
}

// The tester's way: a button's Action double-clicked in the grid, a text ending in a line end
// pasted into the editor (the line end becomes a blank, and the list of every action opens and
// takes the keyboard), then Ctrl+V and Shift+Insert with the list open: both go into the text,
// the list follows it, and the cell shows and holds what the editor gave back.
TEST_F(ActionEditorPasteFixture, PasteKeysWithTheListOpenGoIntoTheActionTheCellThenShows)
{
    const int start = openWithTheValueColumnWide();
    ASSERT_GE(start, 0);
    const QString given = QLatin1String(kGiven);
    selectElementAt(start);
    typeIntoCell(QLatin1String(kAction), given);
    ASSERT_EQ(value(QLatin1String(kAction)), given);
    const QStringList candidates = Window1::Candidates(Module1::Action_list, document().SkinVersion);
    const QString expected = given + QStringLiteral(" & sync play_pause");

    QString inTheEditor;
    doubleClickCell(QLatin1String(kAction), [&](Window1& e) {
        QClipboard& clipboard = *QGuiApplication::clipboard();
        clipboard.setText(QStringLiteral(" & sync\r\n"));
        pressInTheEditor(e, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(e.TextArea1()->toPlainText(), given + QStringLiteral(" & sync "));
        ASSERT_TRUE(e.SuggestionWnd() && e.SuggestionWnd()->isVisible());
        expectTheListFollowsTheText(e, candidates);
        clipboard.setText(QStringLiteral("play"));
        pressInTheEditor(e, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(e.TextArea1()->toPlainText(), given + QStringLiteral(" & sync play"));
        expectTheListFollowsTheText(e, candidates);
        clipboard.setText(QStringLiteral("_pause"));
        pressInTheEditor(e, Qt::Key_Insert, Qt::ShiftModifier);
        inTheEditor = e.TextArea1()->toPlainText();
        expectTheListFollowsTheText(e, candidates);
        if (e.SuggestionWnd() && e.SuggestionWnd()->isVisible())
            pressInTheEditor(e, Qt::Key_Escape, {});
        pressInTheEditor(e, Qt::Key_Return, {});
    });
    EXPECT_EQ(inTheEditor.toStdString(), expected.toStdString());
    EXPECT_EQ(value(QLatin1String(kAction)).toStdString(), expected.toStdString());
    EXPECT_EQ(paintedValue(QLatin1String(kAction)).toStdString(), expected.toStdString());
}

// The tester's way again, with the list of actions: text typed into the action editor, an action
// accepted from the list by Return, Tab or a double click, and more typed after it, then Ctrl+Z and
// Ctrl+Shift+Z or Ctrl+Y. The rule, as in Qt's own fields with a completer: an accepted action is
// one edit, and so is a run of typed keys (Qt's field joins them); after k presses of Ctrl+Z the
// text is the one before the k-th last edit, down to the value the editor opened with and no
// further, and each redo key walks forward again. The list follows the text throughout, and the
// text the editor is left with is what the cell shows and, once applied, what the skin holds.
TEST_F(ActionEditorPasteFixture, AnAcceptedActionIsOneEditThatUndoTakesBackOnTheWayToTheOpeningValue)
{
    const int start = openWithTheValueColumnWide();
    ASSERT_GE(start, 0);
    const QString original = editor().Text();
    const QString given = QLatin1String(kGiven);
    const QStringList candidates = Window1::Candidates(Module1::Action_list, document().SkinVersion);
    ASSERT_EQ(candidates, QStringList({"play", "play_pause", "loop_out", "sync"}));

    enum class Accept { None, Return, Tab, DoubleClick };
    struct Step
    {
        const char* typed; // typed key by key; else an action accepted from the list
        Accept accept;
        int row; // the list's row accepted: Down pressed that many times before Return or Tab
    };
    const auto type = [](const char* text) { return Step{text, Accept::None, 0}; };
    const auto accept = [](Accept how, int row) { return Step{nullptr, how, row}; };
    const QKeyCombination ctrlShiftZ = Qt::CTRL | Qt::SHIFT | Qt::Key_Z;
    const QKeyCombination ctrlY = Qt::CTRL | Qt::Key_Y;
    const struct
    {
        const char* name;
        std::vector<Step> steps;
        int undos;
        int redos;
        QKeyCombination redo;
    } cases[] = {
        {"Return, then one Ctrl+Z more than there are edits",
         {type(" pl"), accept(Accept::Return, 0)},
         3,
         2,
         ctrlShiftZ},
        {"Tab, typing on, Return, typing on",
         {type(" lo"), accept(Accept::Tab, 0), type(" & sy"), accept(Accept::Return, 0), type(" x")},
         5,
         5,
         ctrlY},
        {"a double click on the second row", {type(" pl"), accept(Accept::DoubleClick, 1)}, 2, 2, ctrlY},
        {"Tab, typing on, a double click; half undone",
         {type(" lo"), accept(Accept::Tab, 0), type(" & p"), accept(Accept::DoubleClick, 1)},
         3,
         2,
         ctrlShiftZ},
        {"the list of every action after a blank, Down and Return, Tab over it, Ctrl+Z past the start",
         {type(" "), accept(Accept::Return, 3), type(" p"), accept(Accept::Tab, 1), type("x")},
         9,
         9,
         ctrlY},
        {"accepted over the typing at once, typing on with the list closed",
         {type(" play_pa"), accept(Accept::Return, 0), type(" & zz")},
         2,
         2,
         ctrlShiftZ},
    };
    // The list shows and holds the keyboard.
    const auto listShown = [](Window1& e) { return e.SuggestionWnd() && e.SuggestionWnd()->isVisible(); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        selectElementAt(start);
        typeIntoCell(QLatin1String(kAction), given);
        ASSERT_EQ(value(QLatin1String(kAction)), given);

        QString inTheEditor;
        doubleClickCell(QLatin1String(kAction), [&](Window1& e) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
            ASSERT_EQ(e.TextArea1()->toPlainText(), given);
            // The text after each edit, the opening value first.
            QStringList edits = {given};
            bool typing = false;
            for (const Step& step : c.steps) {
                const QString before = e.TextArea1()->toPlainText();
                if (step.typed) {
                    SCOPED_TRACE(std::string("typing \"") + step.typed + "\"");
                    for (const char* key = step.typed; *key; ++key) {
                        QWidget* target = listShown(e)
                                              ? static_cast<QWidget*>(e.SuggestionWnd()->optionList())
                                              : e.TextArea1();
                        QTest::keyClick(target, *key);
                        QCoreApplication::sendPostedEvents();
                        QCoreApplication::processEvents();
                        expectTheListFollowsTheText(e, candidates);
                    }
                    ASSERT_EQ(e.TextArea1()->toPlainText(), before + QLatin1String(step.typed));
                    if (typing)
                        edits.back() = e.TextArea1()->toPlainText();
                    else
                        edits << e.TextArea1()->toPlainText();
                    typing = true;
                    continue;
                }
                SCOPED_TRACE("accepting row " + std::to_string(step.row));
                ASSERT_TRUE(listShown(e));
                QListWidget& list = *e.SuggestionWnd()->optionList();
                ASSERT_GT(list.count(), step.row);
                const QString chosen = list.item(step.row)->text();
                if (step.accept == Accept::DoubleClick) {
                    // Through the list's window, as the window system delivers a double click:
                    // the first click accepts.
                    QWindow* handle = e.SuggestionWnd()->windowHandle();
                    ASSERT_TRUE(handle);
                    const QPoint at = handle->mapFromGlobal(
                        list.viewport()->mapToGlobal(list.visualItemRect(list.item(step.row)).center()));
                    QTest::mouseMove(handle, at);
                    QTest::mouseDClick(handle, Qt::LeftButton, {}, at);
                    QCoreApplication::sendPostedEvents();
                    QCoreApplication::processEvents();
                } else {
                    for (int i = 0; i < step.row; ++i)
                        pressInTheEditor(e, Qt::Key_Down, {});
                    pressInTheEditor(e, step.accept == Accept::Tab ? Qt::Key_Tab : Qt::Key_Return, {});
                }
                // The last word, as typed, makes way for the action.
                const QString after = before.left(before.lastIndexOf(QLatin1Char(' ')) + 1) + chosen;
                ASSERT_NE(after, before);
                ASSERT_EQ(e.TextArea1()->toPlainText(), after);
                EXPECT_FALSE(listShown(e));
                EXPECT_EQ(e.focusWidget(), e.TextArea1());
                EXPECT_TRUE(e.isVisible());
                edits << after;
                typing = false;
            }
            const int last = int(edits.size()) - 1;
            for (int k = 1; k <= c.undos; ++k) {
                SCOPED_TRACE("Ctrl+Z " + std::to_string(k));
                const QString shown = e.TextArea1()->toPlainText();
                pressInTheEditor(e, Qt::Key_Z, Qt::ControlModifier);
                EXPECT_EQ(e.TextArea1()->toPlainText().toStdString(),
                          edits.at(std::max(0, last - k)).toStdString());
                expectTheCaretAfterTheChange(e, shown);
                expectTheListFollowsTheText(e, candidates);
            }
            const int undone = std::max(0, last - c.undos);
            for (int k = 1; k <= c.redos; ++k) {
                SCOPED_TRACE(QKeySequence(c.redo).toString().toStdString() + " " + std::to_string(k));
                const QString shown = e.TextArea1()->toPlainText();
                pressInTheEditor(e, c.redo.key(), c.redo.keyboardModifiers());
                EXPECT_EQ(e.TextArea1()->toPlainText().toStdString(),
                          edits.at(std::min(last, undone + k)).toStdString());
                expectTheCaretAfterTheChange(e, shown);
                expectTheListFollowsTheText(e, candidates);
            }
            inTheEditor = e.TextArea1()->toPlainText();
            EXPECT_EQ(inTheEditor.toStdString(), edits.at(std::min(last, undone + c.redos)).toStdString());
            // Out: the list closed with Escape, the editor with Return.
            if (listShown(e))
                pressInTheEditor(e, Qt::Key_Escape, {});
            pressInTheEditor(e, Qt::Key_Return, {});
        });
        // The cell holds and shows the text the editor was left with.
        EXPECT_EQ(value(QLatin1String(kAction)).toStdString(), inTheEditor.toStdString());
        EXPECT_EQ(paintedValue(QLatin1String(kAction)).toStdString(), inTheEditor.toStdString());
        // Applied, the skin's text holds it.
        window->Ribbon_Action(QStringLiteral("Skin Elements"), QStringLiteral("Apply"));
        const QString text = editor().Text();
        const QString tag = text.mid(start, text.indexOf(QLatin1Char('>'), start) + 1 - start);
        EXPECT_EQ(tag.toStdString(), QStringLiteral("<button action=\"%1\" tooltip=\"Standalone mode\">")
                                         .arg(ElementText::Encode(inTheEditor, QLatin1Char('"'), false))
                                         .toStdString());

        for (int i = 0; i < 6 && editor().Text() != original && editor().CanUndo(); ++i)
            editor().Undo();
        ASSERT_EQ(editor().Text(), original);
    }
}

} // namespace
