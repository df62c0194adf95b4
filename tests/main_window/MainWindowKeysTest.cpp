#include "MainWindowTestSupport.h"
#include "SkinWindowFixture.h"

#include "app/MenuBar1.h"
#include "canvas/PanView.h"
#include "controls/InfoStrip.h"
#include "platform/Host.h"
#include "platform/Strings.h"
#include "ribbon/CommandBand.h"
#include "ribbon/RibbonButton.h"
#include "ribbon/RibbonSection.h"
#include "ribbon/RibbonTab.h"
#include "skin/InitModule.h"

#include "editor/CodeEditField.h"
#include "editor/SuggestionWindow.h"
#include "grid/AttrGridView.h"
#include "platform/Ticks.h"
#include "tools/Find_Window.h"

#include "support/LineDiff.h"
#include "support/SavedSkinFile.h"
#include "support/SelectionPicks.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <algorithm>
#include <random>
#include <vector>

namespace {

struct Raised
{
    int type = 0;
    QString section;
    QString key;
    QString tag;
};

// Replaces the ribbon's TriggerEvent with a recorder.
QList<Raised>& record(MainWindow& w)
{
    static QList<Raised> raised;
    raised.clear();
    w.TriggerEvent = [](int type, const QVariantList& arguments, const MenuEntry* item) {
        raised.append({type, arguments.value(0).toString(), arguments.value(1).toString(),
                       item ? item->tag : QString()});
    };
    return raised;
}

void pressOnFocus(MainWindow& w, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &w;
    QTest::keyClick(target, key, modifiers);
}

} // namespace

TEST_F(MainWindowFixture, CommandKeysRaiseTheirRibbonCommands)
{
    struct Row
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int type;
        const char* section;
        const char* button;
        const char* tag;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers shiftCtrl = Qt::ControlModifier | Qt::ShiftModifier;
    const Row rows[] = {
        {Qt::Key_O, ctrl, 1, "Open", "OpenXML", ""},
        {Qt::Key_S, ctrl, 1, "Save", "Save", ""},
        {Qt::Key_S, shiftCtrl, 1, "Save", "SaveAs", ""},
        {Qt::Key_F, ctrl, 1, "", "Find", ""},
        {Qt::Key_Z, ctrl, 1, "", "Undo", ""},
        // Ctrl+Shift+Z redoes, beside Ctrl+Y.
        {Qt::Key_Z, shiftCtrl, 1, "", "Redo", ""},
        {Qt::Key_Y, ctrl, 1, "", "Redo", ""},
        {Qt::Key_I, ctrl, 1, "Edit", "Indent", ""},
        {Qt::Key_QuoteLeft, ctrl, 1, "", "", ""},
        {Qt::Key_Apostrophe, ctrl, 1, "", "", ""},
        {Qt::Key_A, ctrl, 2, "Modification", "Select", "SelectAll"},
        {Qt::Key_C, ctrl, 2, "Modification", "Edit", "Copy"},
        {Qt::Key_X, ctrl, 2, "Modification", "Edit", "Cut"},
        {Qt::Key_V, ctrl, 2, "Modification", "Edit", "Paste"},
    };
    open();
    MainWindow& w = showActive();
    QList<Raised>& raised = record(w);
    for (QWidget* focus : {static_cast<QWidget*>(w.Skin_Canvas()),
                           static_cast<QWidget*>(static_cast<CodeEditField*>(w.Skin_EditField()))}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(QKeySequence(int(row.modifiers) | row.key).toString().toStdString());
            focus->setFocus();
            ASSERT_TRUE(focus->hasFocus());
            raised.clear();
            pressOnFocus(w, row.key, row.modifiers);
            if ((row.key == Qt::Key_A || row.key == Qt::Key_C || row.key == Qt::Key_X ||
                 row.key == Qt::Key_V) &&
                focus == w.Skin_Canvas()) {
                // Select all, copy, cut and paste are the text's: the canvas has nothing to select,
                // copy or paste.
                EXPECT_TRUE(raised.isEmpty());
                continue;
            }
            ASSERT_EQ(raised.size(), 1);
            EXPECT_EQ(raised.first().type, row.type);
            EXPECT_EQ(raised.first().section, QLatin1String(row.section));
            EXPECT_EQ(raised.first().key, QLatin1String(row.button));
            EXPECT_EQ(raised.first().tag, QLatin1String(row.tag));
        }
    }
    // No text reached the editor and no menu item ran a second command.
    EXPECT_TRUE(w.Skin_EditField()->Text().isEmpty());
}

TEST_F(MainWindowFixture, OtherCommandKeysOnlyFocusTheCanvas)
{
    open();
    MainWindow& w = showActive();
    QList<Raised>& raised = record(w);
    w.Skin_EditField()->setFocus();
    pressOnFocus(w, Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(raised.isEmpty());
    EXPECT_TRUE(w.Skin_Canvas()->hasFocus());
    EXPECT_FALSE(w.Event_KeyDown(QStringLiteral("1"), QLatin1Char('1'), true, false));
}

TEST_F(MainWindowFixture, KeysWithoutCommandSelectARibbonTabByItsShortcut)
{
    open();
    MainWindow& w = showActive();
    QStringList asked;
    w.SendAcceleratorKey = [&](const QString& key) {
        asked << key;
        return key == QLatin1String("h");
    };
    QList<Raised>& raised = record(w);
    w.Skin_Canvas()->setFocus();
    pressOnFocus(w, Qt::Key_H, Qt::NoModifier);
    EXPECT_EQ(asked, QStringList{QStringLiteral("h")});
    EXPECT_TRUE(raised.isEmpty());
    EXPECT_TRUE(w.Event_KeyDown(QStringLiteral("h"), QLatin1Char('H'), false, false));
    EXPECT_FALSE(w.Event_KeyDown(QStringLiteral("q"), QLatin1Char('Q'), false, false));
    // Typing in the editor is the editor's.
    asked.clear();
    w.Skin_EditField()->setFocus();
    pressOnFocus(w, Qt::Key_H, Qt::NoModifier);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(w.Skin_EditField()->Text(), QStringLiteral("h"));
}

TEST_F(MainWindowFixture, ALineEditKeepsItsEditingKeysButNotTheWindowsOthers)
{
    open();
    MainWindow& w = showActive();
    auto* field = new QLineEdit(w.content());
    field->setGeometry(400, 150, 120, 22);
    field->setText(QStringLiteral("abc"));
    field->show();
    field->setFocus();
    ASSERT_TRUE(field->hasFocus());
    QList<Raised>& raised = record(w);
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_C, Qt::Key_X, Qt::Key_V, Qt::Key_Z, Qt::Key_Y})
        QTest::keyClick(field, key, Qt::ControlModifier);
    EXPECT_TRUE(raised.isEmpty());
    // Select all, copy, cut, paste, undo and redo all stayed in the field.
    EXPECT_EQ(field->text(), QStringLiteral("abc"));
    QTest::keyClick(field, Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(raised.size(), 1);
    EXPECT_EQ(raised.first().key, QStringLiteral("OpenXML"));
}

TEST_F(MainWindowFixture, ShortcutsRunTheirCommandsThroughTheDispatcher)
{
    open();
    MainWindow& w = showActive();
    CodeEditField* editor = w.Skin_EditField();
    editor->setText(QStringLiteral("<skin>"));
    editor->setSelStart(6);
    editor->setSelText(QStringLiteral("</skin>"));

    // Command-A from the canvas leaves the text and the keyboard where they are; in the editor it
    // selects the whole text.
    w.Skin_Canvas()->setFocus();
    pressOnFocus(w, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(w.Skin_Canvas()->hasFocus());
    EXPECT_EQ(editor->SelLength(), 0);
    editor->setFocus();
    pressOnFocus(w, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(editor->SelText(), QStringLiteral("<skin></skin>"));
    // Command-C copies through the host's clipboard.
    pressOnFocus(w, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(host.clipboard, QStringLiteral("<skin></skin>"));
    // Command-Z undoes the last edit in the editor.
    w.Skin_Canvas()->setFocus();
    pressOnFocus(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->Text(), QStringLiteral("<skin>"));
    // Command-grave names no command: status part 0 is emptied.
    w.macBar()->SetText(QStringLiteral("12:4"), 0, 0);
    pressOnFocus(w, Qt::Key_QuoteLeft, Qt::ControlModifier);
    EXPECT_EQ(w.macBar()->PartText(0), QString());
    // Command-O with a changed text asks first, before opening; Cancel opens nothing.
    host.queueMessage(MessageAnswer::Cancel);
    pressOnFocus(w, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(shown(Language::Lng(QStringLiteral("SaveChangesBeforeOpening"))), 1);
    EXPECT_EQ(shown(Language::Messages[5]), 0);
    // Command-Shift-S asks for a name.
    host.queueFile(QString());
    pressOnFocus(w, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(host.allAnswersUsed());
}

TEST_F(MainWindowFixture, EditMenuGoesToTheFocusedEditorFirstThenToTheWindow)
{
    open();
    MainWindow& w = showActive();
    CodeEditField* editor = w.Skin_EditField();
    editor->setText(QStringLiteral("one two"));

    // Copy and cut with nothing selected leave the clipboard alone and answer false.
    w.Skin_Canvas()->setFocus();
    host.clipboard = QStringLiteral("kept");
    EXPECT_FALSE(w.HandleMenu(QStringLiteral("EditCopy")));
    EXPECT_FALSE(w.HandleMenu(QStringLiteral("EditCut")));
    EXPECT_EQ(host.clipboard, QStringLiteral("kept"));
    // Paste outside the editor does nothing.
    EXPECT_FALSE(w.HandleMenu(QStringLiteral("EditPaste")));
    EXPECT_EQ(editor->Text(), QStringLiteral("one two"));
    // Select All from the canvas selects the editor text and focuses the window itself.
    EXPECT_TRUE(w.HandleMenu(QStringLiteral("EditSelectAll")));
    EXPECT_EQ(editor->SelText(), QStringLiteral("one two"));
    EXPECT_FALSE(editor->hasFocus());
    // Clear deletes the editor's selection whoever has the focus.
    EXPECT_TRUE(w.HandleMenu(QStringLiteral("EditClear")));
    EXPECT_TRUE(editor->Text().isEmpty());
    // An unknown item is taken by nobody.
    EXPECT_FALSE(w.HandleMenu(QStringLiteral("EditNothing")));
}

// Edit › Cut, from the editor and from the window, is the user's own deletion: Undo gives the text
// back with the caret after it and nothing selected, as after Ctrl+X in Qt's field.
TEST_F(MainWindowFixture, UndoOfEditCutLeavesTheCaretAfterTheText)
{
    open();
    MainWindow& w = showActive();
    CodeEditField* editor = w.Skin_EditField();
    for (const bool fromEditor : {true, false}) {
        SCOPED_TRACE(fromEditor ? "editor" : "window");
        editor->setText(QStringLiteral("one two three"));
        editor->changeSelection(4, 3, false);
        if (fromEditor)
            editor->setFocus();
        else
            w.Skin_Canvas()->setFocus();
        ASSERT_TRUE(fromEditor ? w.HandleMenu(QStringLiteral("EditCut")) : w._EditCut_Action());
        ASSERT_EQ(editor->Text(), QStringLiteral("one  three"));
        EXPECT_EQ(host.clipboard, QStringLiteral("two"));
        editor->Undo();
        EXPECT_EQ(editor->Text(), QStringLiteral("one two three"));
        EXPECT_EQ(editor->SelLength(), 0);
        EXPECT_EQ(editor->SelStart(), 7);
    }
}

TEST_F(MainWindowFixture, EditMenuCaptionsFollowTheLanguageAtEveryUpdate)
{
    MainWindow& w = build();
    w.Event_EnableMenuItems();
    QStringList captions;
    for (QAction* menu : w.menuBar()->actions()) {
        if (menu->objectName() != QLatin1String("EditMenu"))
            continue;
        for (QAction* item : menu->menu()->actions())
            if (!item->isSeparator())
                captions << item->text();
    }
    EXPECT_EQ(captions, (QStringList{"Undo", "Redo", "Cut", "Copy", "Paste", "Erase", "Select All"}));
}

TEST_F(MainWindowFixture, SelectionMenuCommands)
{
    MainWindow& w = build();
    PanView* canvas = w.Skin_Canvas();
    // Paste before any copy does nothing.
    EXPECT_TRUE(w.HandleMenu(QStringLiteral("SelectionPasteSelection")));
    EXPECT_FALSE(canvas->Selected);

    // The colour switch alternates, starting from the setting.
    Module1::setSelectionChangeColor(true);
    EXPECT_TRUE(w.HandleMenu(QStringLiteral("SelectionChangeColor")));
    EXPECT_EQ(canvas->SelectionColor, QColor(0x33, 0x99, 0xFF));
    EXPECT_FALSE(Module1::SelectionChangeColor());
    EXPECT_TRUE(w.HandleMenu(QStringLiteral("SelectionChangeColor")));
    EXPECT_EQ(canvas->SelectionColor, QColor(0xFF, 0x33, 0x99));
    EXPECT_TRUE(Module1::SelectionChangeColor());

    const bool shownBefore = canvas->Selected;
    EXPECT_TRUE(w.HandleMenu(QStringLiteral("SelectionHideSelection")));
    EXPECT_NE(canvas->Selected, shownBefore);
    EXPECT_TRUE(w.Skin_Redraw_Timer()->isActive());

    const bool autoOpen = INI_Read_Write::AutoOpenSkin;
    EXPECT_TRUE(w.HandleMenu(QStringLiteral("FileOpenskinatnextstartup")));
    EXPECT_NE(INI_Read_Write::AutoOpenSkin, autoOpen);
    // Save As whose name dialog is cancelled answers false: nothing was saved.
    host.queueFile(QString());
    EXPECT_FALSE(w.HandleMenu(QStringLiteral("FileSaveAs")));
}

TEST_F(MainWindowFixture, ShortcutsGoThroughTheRibbonWhichSkipsDisabledButtons)
{
    open();
    MainWindow& w = showActive();
    const auto button = [](const char* name, bool enabled) {
        return std::make_shared<RibbonButton>(QLatin1String(name), QString(), Picture(), Picture(), 0, false,
                                              false, enabled, true, QString(), Picture());
    };
    const auto section = [](const char* name, QList<std::shared_ptr<RibbonButton>> buttons) {
        auto s = std::make_shared<RibbonSection>(QLatin1String(name), QString(), 0, false, 0, Picture(), true,
                                                 true, QString(), Picture());
        s->Buttons = buttons;
        return s;
    };
    auto home = std::make_shared<RibbonTab>(QStringLiteral("Home"), QStringLiteral("&Home"), true, Picture(),
                                            QString());
    home->Sections = {section("Save", {button("Save", false)})};
    auto xml = std::make_shared<RibbonTab>(QStringLiteral("XML"), QStringLiteral("&XML"), true, Picture(),
                                           QString());
    xml->Sections = {section("Edit", {button("Indent", true)})};
    w.Ribbon()->Tabs = {home, xml};
    w.Ribbon()->Redisplay();

    QStringList actions;
    w.Ribbon()->Action = [&](const QString& s, const QString& k) { actions << s + QLatin1Char('/') + k; };
    w.Skin_Canvas()->setFocus();
    // Save is disabled while nothing changed: nothing is raised.
    pressOnFocus(w, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(actions.isEmpty());
    // Save As has no button of its own: raised all the same.
    pressOnFocus(w, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(actions, QStringList{QStringLiteral("Save/SaveAs")});
    // Indent's button is found and enabled: it runs, and the ribbon stays on the tab shown.
    w.Ribbon()->setValue(0);
    pressOnFocus(w, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(actions.last(), QStringLiteral("Edit/Indent"));
    EXPECT_EQ(w.Ribbon()->Value(), 0);
}

TEST_F(MainWindowFixture, SettingsMarkTheRibbonSwitches)
{
    seed(QStringLiteral(
        "[Position]\nMaximize=0\nX=40\nY=60\nW=700\nH=450\n[Params]\nAutoOpenSkin=1\n"
        "RunOnce=0*1\n[XML]\nDispInvisibleChar=1\n[Picture]\nShowGrid=1\n[Version]\nLang=English"));
    MainWindow& w = build();
    const auto button = [](const char* name) {
        return std::make_shared<RibbonButton>(QLatin1String(name), QString(), Picture(), Picture(), 0, false,
                                              false, true, true, QString(), Picture());
    };
    auto view = std::make_shared<RibbonSection>(QStringLiteral("View"), QString(), 0, false, 0, Picture(),
                                                true, true, QString(), Picture());
    view->Buttons = {button("ShowGrid"), button("InvisibleChar"), button("AutoOpen")};
    auto tab = std::make_shared<RibbonTab>(QStringLiteral("Home"), QStringLiteral("&Home"), true, Picture(),
                                           QString());
    tab->Sections = {view};
    w.Ribbon()->Tabs = {tab};
    w.Event_Open();
    for (const auto& b : view->Buttons)
        EXPECT_TRUE(b->Selected) << b->Name.toStdString();
    EXPECT_TRUE(w.Skin_Canvas()->ShowGrid());
}

// Command keys the editor moves or edits with (line start and end, word moves, word deletion)
// are the editor's: they reach the window, and move the focus to the canvas, only when the
// focused control leaves them.
TEST_F(MainWindowFixture, TheEditorsOwnCommandKeysKeepTheFocusInTheEditor)
{
    open();
    MainWindow& w = showActive();
    QList<Raised>& raised = record(w);
    CodeEditField* editor = w.Skin_EditField();
    editor->setText(QStringLiteral("<skin>\n  <button action=\"play & cue\"/>\n</skin>"));
    editor->setFocus();
    ASSERT_TRUE(editor->hasFocus());
    for (const Qt::Key key : {Qt::Key_End, Qt::Key_Home, Qt::Key_Right, Qt::Key_Left, Qt::Key_Control}) {
        pressOnFocus(w, key, Qt::ControlModifier);
        EXPECT_TRUE(editor->hasFocus()) << key;
    }
    // What is typed next still goes into the text.
    pressOnFocus(w, Qt::Key_Q, Qt::NoModifier);
    EXPECT_TRUE(editor->Text().contains(QLatin1Char('q'))) << editor->Text().toStdString();
    EXPECT_TRUE(raised.isEmpty());
}

// Ctrl+Space in the code editor does what Tab does for a word the completion knows (opens its
// list) and nothing elsewhere; the keyboard stays in the editor and what is typed next goes
// into the text.
TEST_F(MainWindowFixture, CtrlSpaceKeepsTheKeyboardInTheEditorAndOpensTheCompletion)
{
    open();
    MainWindow& w = showActive();
    QList<Raised>& raised = record(w);
    CodeEditField* editor = w.Skin_EditField();
    editor->setText(QStringLiteral("<skin>\n  <button/>\n</skin>"));
    editor->setFocus();
    editor->changeSelection(7, 0, false);
    ASSERT_TRUE(editor->hasFocus());
    pressOnFocus(w, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_TRUE(editor->hasFocus());
    EXPECT_EQ(editor->CurrentSuggestionWindow(), nullptr);
    pressOnFocus(w, Qt::Key_Q, Qt::NoModifier);
    EXPECT_EQ(editor->Text(), QStringLiteral("<skin>\nq  <button/>\n</skin>"));
    EXPECT_TRUE(raised.isEmpty());

    editor->setText(QString());
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("<s"));
    pressOnFocus(w, Qt::Key_Space, Qt::ControlModifier);
    SuggestionWindow* list = editor->CurrentSuggestionWindow();
    ASSERT_NE(list, nullptr);
    QTest::keyClick(list->optionList(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->CurrentSuggestionWindow() && editor->hasFocus(); }));
    EXPECT_TRUE(raised.isEmpty());
}

// A quickly typed run is one undo step in the window's editor too, whether the editor's own
// Undo or the window's Command-Z takes it back; also while the program's clock is still in its
// first tick, as it is when the first keys of a session start it.
TEST_F(MainWindowFixture, AQuicklyTypedRunInTheEditorIsOneUndoStep)
{
    struct ClockAt
    {
        explicit ClockAt(qint64 ms)
        {
            Ticks::setSource([ms] { return ms; });
        }
        ~ClockAt() { Ticks::setSource({}); }
    };
    const auto typeRun = [](MainWindow& w, CodeEditField* editor) {
        editor->setText(QStringLiteral("<skin/>"));
        editor->changeSelection(7, 0, false);
        editor->setFocus();
        ASSERT_TRUE(editor->hasFocus());
        QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : &w,
                         QStringLiteral("abc"));
        ASSERT_EQ(editor->Text(), QStringLiteral("<skin/>abc"));
    };
    open();
    MainWindow& w = showActive();
    CodeEditField* editor = w.Skin_EditField();

    for (const qint64 ms : {qint64(0), qint64(10), qint64(60000)}) {
        SCOPED_TRACE(ms);
        const ClockAt clock(ms);
        typeRun(w, editor);
        editor->Undo();
        EXPECT_EQ(editor->Text(), QStringLiteral("<skin/>"));

        typeRun(w, editor);
        pressOnFocus(w, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(editor->Text(), QStringLiteral("<skin/>"));
    }

    // The real clock, started by the keys themselves if nothing read it before.
    typeRun(w, editor);
    editor->Undo();
    EXPECT_EQ(editor->Text(), QStringLiteral("<skin/>"));
}

TEST_F(MainWindowFixture, ClipboardKeysWithNothingSelectedLeaveTheClipboardAndTheCanvasTakesNoPaste)
{
    open();
    MainWindow& w = showActive();
    CodeEditField* editor = w.Skin_EditField();
    editor->setText(QStringLiteral("one two"));
    editor->changeSelection(3, 0, false);
    host.clipboard = QStringLiteral("kept");
    for (QWidget* focus : {static_cast<QWidget*>(w.Skin_Canvas()), static_cast<QWidget*>(editor)}) {
        focus->setFocus();
        ASSERT_TRUE(focus->hasFocus());
        pressOnFocus(w, Qt::Key_C, Qt::ControlModifier);
        pressOnFocus(w, Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(host.clipboard, QStringLiteral("kept")) << focus->objectName().toStdString();
        EXPECT_EQ(editor->Text(), QStringLiteral("one two")) << focus->objectName().toStdString();
    }
    // Ctrl+V with the canvas focused leaves the editor's text (and its hidden caret) alone.
    w.Skin_Canvas()->setFocus();
    pressOnFocus(w, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor->Text(), QStringLiteral("one two"));
    // In the editor it pastes at the caret.
    editor->setFocus();
    pressOnFocus(w, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor->Text(), QStringLiteral("onekept two"));
    // Ctrl+Z takes it back and Ctrl+Shift+Z brings it again.
    pressOnFocus(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->Text(), QStringLiteral("one two"));
    pressOnFocus(w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(editor->Text(), QStringLiteral("onekept two"));
}

// Copy and cut belong to the text: with the canvas holding the keyboard they neither copy nor
// cut the editor's selection, nor hand it the keys, so a Delete or Backspace that follows
// reaches no text. In the editor they copy and cut.
TEST_F(MainWindowFixture, CopyAndCutOnTheCanvasLeaveTheEditorsSelectionAlone)
{
    open();
    MainWindow& w = showActive();
    CodeEditField* editor = w.Skin_EditField();
    const QString text = QStringLiteral("<skin>\n            <logo>\n    <button/>\n</skin>\n");
    editor->setText(text);
    const int line = int(text.indexOf(QLatin1String("            <logo>")));
    const int whole = int(text.indexOf(QLatin1String("    <button/>")));
    const struct
    {
        Qt::Key key;
        Qt::Key then;
        int start;
        int length;
    } cases[] = {
        {Qt::Key_C, Qt::Key_Delete, line, 18},     {Qt::Key_X, Qt::Key_Delete, line, 18},
        {Qt::Key_X, Qt::Key_Backspace, line, 19},  {Qt::Key_C, Qt::Key_Delete, whole, 14},
        {Qt::Key_X, Qt::Key_Backspace, whole, 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        host.clipboard = QStringLiteral("kept");
        editor->changeSelection(c.start, c.length, false);
        w.Skin_Canvas()->setFocus();
        ASSERT_TRUE(w.Skin_Canvas()->hasFocus());
        pressOnFocus(w, c.key, Qt::ControlModifier);
        EXPECT_TRUE(w.Skin_Canvas()->hasFocus());
        pressOnFocus(w, c.then, Qt::NoModifier);
        EXPECT_EQ(editor->Text(), text);
        EXPECT_EQ(host.clipboard, QStringLiteral("kept"));
        EXPECT_EQ(editor->SelStart(), c.start);
        EXPECT_EQ(editor->SelLength(), c.length);
    }
    // The editor itself copies and cuts its selection.
    editor->setFocus();
    editor->changeSelection(line, 18, false);
    pressOnFocus(w, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(host.clipboard, QStringLiteral("            <logo>"));
    pressOnFocus(w, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(editor->Text(), QStringLiteral("<skin>\n\n    <button/>\n</skin>\n"));
}

TEST_F(MainWindowFixture, CutCopyAndEraseAreDisabledWithNothingSelected)
{
    open();
    MainWindow& w = showActive();
    CodeEditField* editor = w.Skin_EditField();
    editor->setText(QStringLiteral("one two"));
    auto* bar = static_cast<MenuBar1*>(w.menuBar());
    for (const bool selected : {false, true}) {
        editor->changeSelection(0, selected ? 3 : 0, false);
        w.Event_EnableMenuItems();
        for (const char* name : {"EditCut", "EditCopy", "EditClear"})
            EXPECT_EQ(bar->Item(QLatin1String(name))->isEnabled(), selected) << name;
    }
}

TEST_F(MainWindowFixture, TheTitleDropsItsMarkWhenUndoBringsBackTheSavedText)
{
    open();
    MainWindow& w = showActive();
    CodeEditField* editor = w.Skin_EditField();
    editor->setText(QStringLiteral("<skin>\n</skin>"));
    editor->ResetUndo();
    w.MD5Value = Strings::Md5Hex(editor->Text());
    w.setTextHasChanged(false);
    ASSERT_FALSE(w.windowTitle().startsWith(QLatin1String("* ")));
    editor->changeSelection(6, 0, false);
    editor->setFocus();
    pressOnFocus(w, Qt::Key_Q, Qt::NoModifier);
    ASSERT_EQ(editor->Text(), QStringLiteral("<skin>q\n</skin>"));
    EXPECT_TRUE(w.TextHasChanged());
    EXPECT_TRUE(w.windowTitle().startsWith(QLatin1String("* "))) << w.windowTitle().toStdString();
    pressOnFocus(w, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->Text(), QStringLiteral("<skin>\n</skin>"));
    EXPECT_FALSE(w.TextHasChanged());
    EXPECT_FALSE(w.windowTitle().startsWith(QLatin1String("* "))) << w.windowTitle().toStdString();
    pressOnFocus(w, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_TRUE(w.TextHasChanged());
    EXPECT_TRUE(w.windowTitle().startsWith(QLatin1String("* "))) << w.windowTitle().toStdString();
}

// Copy and Cut with nothing selected do nothing, and leave the keyboard where the user had it:
// the Delete, Backspace or Ctrl+V that follows on the canvas changes no byte of the text.
TEST_F(MainWindowFixture, CopyAndCutWithNothingSelectedLeaveTheKeyboardOnTheCanvas)
{
    open();
    MainWindow& w = showActive();
    CodeEditField* editor = w.Skin_EditField();
    editor->setText(QStringLiteral("one two"));
    editor->changeSelection(3, 0, false);
    host.clipboard = QStringLiteral("kept");
    const Qt::Key commands[] = {Qt::Key_C, Qt::Key_X};
    const Qt::Key nexts[] = {Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_V};
    for (const Qt::Key command : commands) {
        for (const Qt::Key next : nexts) {
            w.Skin_Canvas()->setFocus();
            ASSERT_TRUE(w.Skin_Canvas()->hasFocus());
            pressOnFocus(w, command, Qt::ControlModifier);
            EXPECT_TRUE(w.Skin_Canvas()->hasFocus()) << command;
            EXPECT_FALSE(editor->hasFocus()) << command;
            pressOnFocus(w, next, next == Qt::Key_V ? Qt::ControlModifier : Qt::NoModifier);
            EXPECT_EQ(editor->Text(), QStringLiteral("one two")) << command << " then " << next;
            EXPECT_EQ(host.clipboard, QStringLiteral("kept"));
        }
    }
    // With a selection, Copy with the canvas holding the keys leaves it alone too: it is the
    // text's, which the user is not working in.
    editor->changeSelection(0, 3, false);
    w.Skin_Canvas()->setFocus();
    pressOnFocus(w, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(host.clipboard, QStringLiteral("kept"));
    EXPECT_TRUE(w.Skin_Canvas()->hasFocus());
}

// Ctrl+V, Edit › Paste, the editor's own Paste and the middle click paste by one rule: a block
// of lines pasted into a line's indentation brings its own and goes in before that line.
TEST_F(MainWindowFixture, EveryPastePathPastesByTheSameRule)
{
    open();
    MainWindow& w = showActive();
    CodeEditField* editor = w.Skin_EditField();
    host.selectionClipboardSupported = true;
    const QString block = QStringLiteral("    <button>\n        <pos x=\"35\" y=\"4\"/>\n    </button>\n");
    const struct
    {
        const char* name;
        const char* text;
        int caret;
        const char* pasted;
    } cases[] = {
        {"after the indentation of an empty line", "<s>\n    <a/>\n  \n</s>", 15,
         "<s>\n    <a/>\n    <button>\n        <pos x=\"35\" y=\"4\"/>\n    </button>\n  \n</s>"},
        {"at the start of a line", "<s>\n    <a/>\n</s>", 4,
         "<s>\n    <button>\n        <pos x=\"35\" y=\"4\"/>\n    </button>\n    <a/>\n</s>"},
        {"inside a line", "<s>x</s>\n", 4,
         "<s>x    <button>\n        <pos x=\"35\" y=\"4\"/>\n    </button>\n</s>\n"},
    };
    const std::pair<const char*, std::function<void()>> paths[] = {
        {"Ctrl+V", [&] { QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier); }},
        {"Edit menu",
         [&] {
             QAction* item = w.findChild<QAction*>(QStringLiteral("EditPaste"));
             ASSERT_NE(item, nullptr);
             item->trigger();
         }},
        {"ribbon menu",
         [&] {
             MenuEntry entry;
             entry.tag = QStringLiteral("Paste");
             w.TriggerEvent(2, {QStringLiteral("Modification"), QStringLiteral("Edit")}, &entry);
         }},
        {"middle click",
         [&] {
             int x = 0;
             int y = 0;
             editor->XYAtCharPos(editor->CaretPos(), x, y);
             const QPoint at(x + 1, y - editor->TextHeight() / 2);
             QTest::mouseClick(editor, Qt::MiddleButton, Qt::NoModifier, at);
         }},
    };
    for (const auto& c : cases) {
        for (const auto& [path, paste] : paths) {
            SCOPED_TRACE(std::string(c.name) + " by " + path);
            editor->setText(QString::fromUtf8(c.text));
            editor->setFocus();
            editor->changeSelection(c.caret, 0, false);
            host.clipboard = block;
            host.selectionClipboard = block;
            paste();
            EXPECT_EQ(editor->Text(), QString::fromUtf8(c.pasted));
            // Only the user's own selecting sets the primary selection.
            EXPECT_EQ(host.selectionClipboard, block);
            editor->Undo();
            EXPECT_EQ(editor->Text(), QString::fromUtf8(c.text));
        }
    }
}

// The program's shortcuts work from its tool windows and with the completion list open, as in
// Kate: Save, Save As, Open, Find and Quit from each; Undo where no text field takes it for
// itself. The keyboard stays where it was.
TEST_F(MainWindowFixture, ShortcutsWorkFromToolWindowsAndTheCompletionList)
{
    open();
    MainWindow& w = showActive();
    w.resize(1024, 600);
    CodeEditField* editor = w.Skin_EditField();
    editor->setText(QString());
    editor->setFocus();
    QTest::keyClicks(editor, QStringLiteral("<s"));
    QTest::keyClick(editor, Qt::Key_Tab);
    SuggestionWindow* list = editor->CurrentSuggestionWindow();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->optionList()->hasFocus(); }));

    QAction* quitItem = static_cast<MenuBar1*>(w.menuBar())->Item(QStringLiteral("FileQuit"));
    ASSERT_NE(quitItem, nullptr);
    QObject::disconnect(quitItem, &QAction::triggered, &w, nullptr);
    QSignalSpy quitting(quitItem, &QAction::triggered);
    QList<Raised>& raised = record(w);

    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* button; // the command raised; empty: none
        bool inTextField;   // the command when a text field has the keyboard
    } keys[] = {
        {Qt::Key_S, Qt::ControlModifier, "Save", true},
        {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, "SaveAs", true},
        {Qt::Key_O, Qt::ControlModifier, "OpenXML", true},
        {Qt::Key_F, Qt::ControlModifier, "Find", true},
        {Qt::Key_Z, Qt::ControlModifier, "Undo", false},
        {Qt::Key_Q, Qt::ControlModifier, "", true},
    };
    const auto pressAll = [&](QWidget* place, bool textField) {
        for (const auto& k : keys) {
            SCOPED_TRACE(QKeySequence(k.key | k.modifiers).toString().toStdString());
            raised.clear();
            const int quits = int(quitting.count());
            ASSERT_EQ(QApplication::focusWidget(), place);
            QTest::keyClick(place, k.key, k.modifiers);
            const bool expected = *k.button && (!textField || k.inTextField);
            if (expected) {
                ASSERT_EQ(raised.size(), 1);
                EXPECT_EQ(raised.first().key, QString::fromLatin1(k.button));
            } else {
                EXPECT_TRUE(raised.isEmpty());
            }
            EXPECT_EQ(int(quitting.count()) - quits, k.key == Qt::Key_Q ? 1 : 0);
            EXPECT_EQ(QApplication::focusWidget(), place)
                << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                                : "none");
        }
    };
    {
        SCOPED_TRACE("completion list");
        pressAll(list->optionList(), false);
    }
    EXPECT_EQ(editor->CurrentSuggestionWindow(), list);
    QTest::keyClick(list->optionList(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->CurrentSuggestionWindow() && editor->hasFocus(); }));

    Find_Window* find = Find_Window::Shared();
    find->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(find));
    find->Find_EditField->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == find->Find_EditField; }));
    {
        SCOPED_TRACE("Find and Replace's find field");
        pressAll(find->Find_EditField, true);
    }
    // After a Find its button keeps the keyboard.
    find->Find_EditField->setEditText(QStringLiteral("skin"));
    ASSERT_TRUE(find->FindButton->isEnabled());
    find->FindButton->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == find->FindButton; }));
    {
        SCOPED_TRACE("Find and Replace's Find button");
        pressAll(find->FindButton, false);
    }
    delete find;
}

// Every way the window offers of taking a selection away (Ctrl+X, Shift+Delete, Delete,
// Backspace, Edit › Cut and Edit › Delete of the menu bar and of the ribbon, Cut and Delete of the
// editor's contextual menu), from a selection made either way with the keys or by dragging, or by a
// double or a triple click: Ctrl+Z gives the text back with the caret after it and nothing
// selected, and a letter typed then goes in after it, as in Qt's own field given the same
// selection and command.
TEST_F(MainWindowFixture, EveryCutAndDeleteIsUndoneAsInQtsField)
{
    open();
    MainWindow& w = showActive();
    auto* bar = dynamic_cast<MenuBar1*>(w.menuBar());
    ASSERT_TRUE(bar);
    // The Edit items carry the tags the program's start gives them, which the editor's menu
    // copies and the window's handler reads.
    InitModule::MenuItems(bar);
    ASSERT_EQ(bar->Item(QStringLiteral("EditCut"))->data().toString(), QStringLiteral("Cut"));
    CodeEditField* editor = w.Skin_EditField();
    qint64 ms = 100000;
    Ticks::setSource([&ms] { return ms; });
    // The clock goes back to the system's however the test ends.
    const std::unique_ptr<qint64, void (*)(qint64*)> clock(&ms, [](qint64*) { Ticks::setSource({}); });
    // Short enough to stay in the editor's view; the middle of "Tahoma" and the place after
    // "#C0C0C0".
    const QString text = QStringLiteral("<skin>\n<t f=\"Tahoma\" c=\"#C0C0C0\"/>\n</skin>\n");
    const int inWord = 7 + 9;
    const int afterColour = 7 + 24;
    using SelectionPicks::Pick;
    const auto& picks = SelectionPicks::kAll;
    enum class Via { Key, MenuBar, Ribbon, EditorMenu };
    const struct
    {
        const char* name;
        Via via;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        // The menu bar's item (the ribbon's: its entry's tag), and the object name of Qt's own
        // menu entry that does the same.
        const char* item;
        const char* qtEntry;
    } commands[] = {
        {"Ctrl+X", Via::Key, Qt::Key_X, Qt::ControlModifier, "", ""},
        {"Shift+Delete", Via::Key, Qt::Key_Delete, Qt::ShiftModifier, "", ""},
        {"Delete", Via::Key, Qt::Key_Delete, Qt::NoModifier, "", ""},
        {"Backspace", Via::Key, Qt::Key_Backspace, Qt::NoModifier, "", ""},
        {"Edit › Cut", Via::MenuBar, Qt::Key_unknown, Qt::NoModifier, "EditCut", "edit-cut"},
        {"Edit › Delete", Via::MenuBar, Qt::Key_unknown, Qt::NoModifier, "EditClear", "edit-delete"},
        {"the ribbon's Edit › Cut", Via::Ribbon, Qt::Key_unknown, Qt::NoModifier, "Cut", "edit-cut"},
        {"the ribbon's Edit › Delete", Via::Ribbon, Qt::Key_unknown, Qt::NoModifier, "Erase", "edit-delete"},
        {"the editor's menu's Cut", Via::EditorMenu, Qt::Key_unknown, Qt::NoModifier, "EditCut", "edit-cut"},
        {"the editor's menu's Delete", Via::EditorMenu, Qt::Key_unknown, Qt::NoModifier, "EditClear",
         "edit-delete"},
    };
    const auto point = [editor](int offset) {
        int x = 0;
        int y = 0;
        editor->XYAtCharPos(offset, x, y);
        return QPoint(x, y - editor->TextHeight() / 2);
    };
    // The clicks of a double or triple click as this platform delivers them, a little apart.
    const auto mouse = [editor, &ms](QEvent::Type type, const QPoint& at) {
        ms += 20;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, editor->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(editor, &event);
    };
    // The fixed end and the moving end, the caret, as offsets.
    const auto editorEnds = [editor] {
        const int anchor = editor->CaretPos();
        const int start = editor->SelStart();
        return std::pair(anchor, anchor == start ? start + editor->SelLength() : start);
    };
    QPlainTextEdit field;
    const auto fieldEnds = [&field] {
        return std::pair(field.textCursor().anchor(), field.textCursor().position());
    };
    for (const auto& pick : picks) {
        for (const auto& command : commands) {
            SCOPED_TRACE(std::string(pick.name) + ", " + command.name);
            editor->setText(text);
            editor->setFocus();
            ASSERT_TRUE(editor->hasFocus());
            // Far from the last click, so that no press makes a double click.
            ms += 5000;
            switch (pick.pick) {
            case Pick::KeysForward:
            case Pick::KeysBackward: {
                const bool forward = pick.pick == Pick::KeysForward;
                editor->setSelStart(forward ? inWord : afterColour);
                for (int i = inWord; i < afterColour; ++i)
                    QTest::keyClick(editor, forward ? Qt::Key_Right : Qt::Key_Left, Qt::ShiftModifier);
                break;
            }
            case Pick::DragForward:
            case Pick::DragBackward: {
                const bool forward = pick.pick == Pick::DragForward;
                const QPoint from = point(forward ? inWord : afterColour);
                const QPoint to = point(forward ? afterColour : inWord);
                mouse(QEvent::MouseButtonPress, from);
                for (int step = 1; step <= 4; ++step)
                    mouse(QEvent::MouseMove, from + (to - from) * step / 4);
                mouse(QEvent::MouseButtonRelease, to);
                break;
            }
            case Pick::DoubleClick:
            case Pick::TripleClick: {
                const QPoint at = point(inWord) + QPoint(2, 0);
                mouse(QEvent::MouseButtonPress, at);
                mouse(QEvent::MouseButtonRelease, at);
                mouse(QEvent::MouseButtonDblClick, at);
                mouse(QEvent::MouseButtonRelease, at);
                if (pick.pick == Pick::TripleClick) {
                    mouse(QEvent::MouseButtonPress, at);
                    mouse(QEvent::MouseButtonRelease, at);
                }
                break;
            }
            }
            const std::pair<int, int> made = editorEnds();
            const std::pair<int, int> expected =
                pick.pick == Pick::KeysForward || pick.pick == Pick::DragForward
                    ? std::pair(inWord, afterColour)
                : pick.pick == Pick::DoubleClick ? std::pair(13, 19)
                : pick.pick == Pick::TripleClick ? std::pair(7, 35)
                                                 : std::pair(afterColour, inWord);
            ASSERT_EQ(made, expected) << "the selection made";
            // Qt's field, given the same text and selection.
            field.setPlainText(text);
            QTextCursor cursor = field.textCursor();
            cursor.setPosition(made.first);
            cursor.setPosition(made.second, QTextCursor::KeepAnchor);
            field.setTextCursor(cursor);

            ms += 100;
            if (command.via == Via::Key) {
                QTest::keyClick(editor, command.key, command.mods);
                QTest::keyClick(&field, command.key, command.mods);
            } else {
                const std::unique_ptr<QMenu> qtMenu(field.createStandardContextMenu());
                QAction* qtEntry = qtMenu->findChild<QAction*>(QLatin1String(command.qtEntry));
                ASSERT_TRUE(qtEntry && qtEntry->isEnabled());
                qtEntry->trigger();
                if (command.via == Via::Ribbon) {
                    // The ribbon's Edit menu, as it opens, its entry chosen.
                    const auto menu =
                        w.Ribbon_GetMenu(QStringLiteral("Modification"), QStringLiteral("Edit"));
                    ASSERT_TRUE(menu);
                    const MenuEntry* entry = nullptr;
                    for (const MenuEntry& e : menu->children)
                        if (e.tag == QLatin1String(command.item))
                            entry = &e;
                    ASSERT_TRUE(entry && entry->enabled);
                    w.Ribbon_MenuAction(QStringLiteral("Modification"), QStringLiteral("Edit"), *entry);
                } else if (command.via == Via::MenuBar) {
                    QAction* item = bar->Item(QLatin1String(command.item));
                    ASSERT_TRUE(item);
                    // The menu bar's items are enabled for the focused editor as its menu opens.
                    editor->Event_EnableMenuItems();
                    ASSERT_TRUE(item->isEnabled());
                    item->trigger();
                } else {
                    QAction* item = bar->Item(QLatin1String(command.item));
                    ASSERT_TRUE(item);
                    // The editor's contextual menu, opened on the selection, its entry chosen.
                    const QPoint at = point(made.second);
                    host.queueMenu(QString());
                    editor->showContextualMenu(at.x(), at.y());
                    ASSERT_FALSE(host.menus.isEmpty());
                    QString tag;
                    for (const MenuEntry& e : host.menus.last())
                        if (!e.separator && e.enabled && e.text == item->text())
                            tag = e.tag;
                    ASSERT_FALSE(tag.isEmpty()) << item->text().toStdString() << " in the editor's menu";
                    host.queueMenu(tag);
                    editor->showContextualMenu(at.x(), at.y());
                }
            }
            ASSERT_EQ(editor->Text().toStdString(), field.toPlainText().toStdString());
            ms += 100;
            QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
            QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(editor->Text().toStdString(), field.toPlainText().toStdString()) << "after Ctrl+Z";
            EXPECT_EQ(editorEnds(), fieldEnds()) << "after Ctrl+Z";
            ms += 100;
            QTest::keyClick(editor, Qt::Key_Q);
            QTest::keyClick(&field, Qt::Key_Q);
            EXPECT_EQ(editor->Text().toStdString(), field.toPlainText().toStdString()) << "a letter typed";
            EXPECT_EQ(editorEnds(), fieldEnds()) << "after the letter";
        }
    }
}

// The clipboard keys pressed where the tester pressed them: a real skin's element selected by a
// click on its first line's number and a Shift+click on its last's, then a click on a row's name
// in the grid (the row turns blue, no cell opens), or the canvas given the keyboard. A paste key
// puts nothing into the text from there; from the grid Ctrl+C and Ctrl+X copy and cut the text's
// selection, as Edit › Copy and Edit › Cut do, and so does every other key this platform binds to
// copy and cut (Ctrl+Insert and Shift+Delete under X11, F16 and F20 where Qt maps them): Qt's own
// line edit, given the same key, tells which command the key is. After every key the keyboard is
// where it was, and the grid keeps its row and shows what it showed.
class ClipboardKeysBesideTheText : public SkinWindowFixture
{
protected:
    enum class Command { None, Copy, Cut, Paste };

    // What Qt's own line edit does with the key, its whole text selected.
    static Command asQtsField(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        QClipboard& clipboard = *QGuiApplication::clipboard();
        const QString held = QStringLiteral("field text");
        const QString given = QStringLiteral("on the clipboard");
        clipboard.setText(given);
        QLineEdit field(held);
        field.selectAll();
        QTest::keyClick(&field, key, modifiers);
        if (field.text() == given)
            return Command::Paste;
        if (clipboard.text() != held)
            return Command::None;
        return field.text().isEmpty() ? Command::Cut : Command::Copy;
    }

    // The point of the line's number (lines counted from 0) as the gutter shows it.
    QPoint lineNumberPoint(int line)
    {
        int x = 0;
        int y = 0;
        editor().XYAtCharPos(editor().CharPosAtLineNum(line), x, y);
        return {(editor().LineNumOffset() - editor().FoldingOffset()) / 2, y - editor().TextHeight() / 2};
    }

    QStringList cells()
    {
        QStringList shown;
        for (int i = 0; i < grid().ListCount(); ++i)
            shown << grid().CellText(i, 0) + QLatin1Char('=') + grid().CellText(i, 1);
        return shown;
    }
};

TEST_F(ClipboardKeysBesideTheText, PasteKeysLeaveTheTextAloneAndNoKeyTakesTheKeyboardFromTheGridOrTheCanvas)
{
    MainWindow& w = openSkin("corpus/club_four_decks.xml");
    showActive();
    const QString original = editor().Text();
    // Lines 632 to 638, the multibutton, as the gutter numbers them.
    const int first = 631;
    const int last = 637;
    ASSERT_TRUE(editor().GetLine(first).trimmed().startsWith(QLatin1String("<multibutton")));
    ASSERT_TRUE(editor().GetLine(last).trimmed().startsWith(QLatin1String("</multibutton>")));
    const int start = editor().CharPosAtLineNum(first);
    const int end = editor().CharPosAtLineNum(last + 1);
    const QString element = original.mid(start, end - start);
    const QString cut = original.left(start) + original.mid(end);
    AttrGridView& view = *w.AttrGrid();

    // This platform binds the keys of X11 the table names (Qt's field says what they do).
    const auto binds = [](QKeySequence::StandardKey standard, QKeyCombination key) {
        return QKeySequence::keyBindings(standard).contains(QKeySequence(key));
    };
    ASSERT_TRUE(binds(QKeySequence::Copy, Qt::CTRL | Qt::Key_Insert));
    ASSERT_TRUE(binds(QKeySequence::Cut, Qt::SHIFT | Qt::Key_Delete));
    ASSERT_TRUE(binds(QKeySequence::Paste, Qt::SHIFT | Qt::Key_Insert));

    enum class Holder { GridRowName, Canvas };
    // AsQtsField: copied or cut from the grid where Qt's line edit copies or cuts by the key,
    // nothing otherwise (a paste too); nothing from the canvas.
    enum class Result { Nothing, Copied, Cut, AsQtsField };
    struct Case
    {
        Holder holder;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Result result;
    };
    std::vector<Case> cases = {
        {Holder::GridRowName, Qt::Key_V, Qt::ControlModifier, Result::Nothing},
        {Holder::GridRowName, Qt::Key_Insert, Qt::ShiftModifier, Result::Nothing},
        {Holder::GridRowName, Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier, Result::Nothing},
        {Holder::GridRowName, Qt::Key_A, Qt::ControlModifier, Result::Nothing},
        {Holder::GridRowName, Qt::Key_C, Qt::ControlModifier, Result::Copied},
        {Holder::GridRowName, Qt::Key_X, Qt::ControlModifier, Result::Cut},
        {Holder::GridRowName, Qt::Key_Insert, Qt::ControlModifier, Result::Copied},
        {Holder::GridRowName, Qt::Key_Delete, Qt::ShiftModifier, Result::Cut},
        {Holder::GridRowName, Qt::Key_F16, Qt::NoModifier, Result::AsQtsField},
        {Holder::GridRowName, Qt::Key_F20, Qt::NoModifier, Result::AsQtsField},
        {Holder::GridRowName, Qt::Key_F18, Qt::NoModifier, Result::AsQtsField},
        {Holder::Canvas, Qt::Key_V, Qt::ControlModifier, Result::Nothing},
        {Holder::Canvas, Qt::Key_Insert, Qt::ShiftModifier, Result::Nothing},
        {Holder::Canvas, Qt::Key_C, Qt::ControlModifier, Result::Nothing},
        {Holder::Canvas, Qt::Key_X, Qt::ControlModifier, Result::Nothing},
        {Holder::Canvas, Qt::Key_Insert, Qt::ControlModifier, Result::Nothing},
        {Holder::Canvas, Qt::Key_Delete, Qt::ShiftModifier, Result::Nothing},
        {Holder::Canvas, Qt::Key_F16, Qt::NoModifier, Result::Nothing},
        {Holder::Canvas, Qt::Key_F20, Qt::NoModifier, Result::Nothing},
        {Holder::Canvas, Qt::Key_F18, Qt::NoModifier, Result::Nothing},
    };
    // And every other key of one stroke this platform binds to copy, cut or paste, from both.
    for (const QKeySequence::StandardKey standard :
         {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste})
        for (const QKeySequence& bound : QKeySequence::keyBindings(standard)) {
            if (bound.count() != 1)
                continue;
            const QKeyCombination key = bound[0];
            const bool listed = std::any_of(cases.begin(), cases.end(), [&](const Case& c) {
                return c.key == key.key() && c.modifiers == key.keyboardModifiers();
            });
            if (!listed)
                for (const Holder holder : {Holder::GridRowName, Holder::Canvas})
                    cases.push_back({holder, key.key(), key.keyboardModifiers(),
                                     holder == Holder::Canvas ? Result::Nothing : Result::AsQtsField});
        }
    for (const auto& c : cases) {
        SCOPED_TRACE((c.holder == Holder::Canvas ? "canvas, " : "grid, ") +
                     QKeySequence(c.key | c.modifiers).toString().toStdString());
        // Qt's field is the reference: the table copies and cuts from the grid where it does.
        const Command command = asQtsField(c.key, c.modifiers);
        Result result = c.result;
        if (c.holder == Holder::GridRowName) {
            const Result reference = command == Command::Copy  ? Result::Copied
                                     : command == Command::Cut ? Result::Cut
                                                               : Result::Nothing;
            if (result == Result::AsQtsField)
                result = reference;
            else
                EXPECT_EQ(int(result), int(reference));
        }
        ASSERT_EQ(editor().Text(), original);
        editor().setFocus();
        editor().setScrollPosition(first - 5);
        QTest::mouseClick(&editor(), Qt::LeftButton, Qt::NoModifier, lineNumberPoint(first));
        QTest::mouseClick(&editor(), Qt::LeftButton, Qt::ShiftModifier, lineNumberPoint(last));
        settle();
        ASSERT_EQ(editor().SelStart(), start);
        ASSERT_EQ(editor().SelLength(), end - start);
        const int row = rowOf(QStringLiteral("Parameters.name"));
        ASSERT_GE(row, 0);
        ASSERT_EQ(grid().CellText(row, 0), QStringLiteral("Choice name:"));

        QWidget* holder = w.Skin_Canvas();
        if (c.holder == Holder::GridRowName) {
            view.setScrollPosition(std::max(0, row - 1));
            const QRect name = view.cellRect(row, 0);
            QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier,
                              name.topLeft() + QPoint(8, name.height() / 2));
            holder = QApplication::focusWidget();
            ASSERT_TRUE(holder && (holder == &view || view.isAncestorOf(holder)));
            ASSERT_EQ(grid().ListIndex, row);
            ASSERT_FALSE(view.ActiveCell());
        } else {
            holder->setFocus();
            ASSERT_TRUE(holder->hasFocus());
        }
        const QStringList shown = cells();
        host.clipboard = QStringLiteral("<pasted/>");

        QTest::keyClick(holder, c.key, c.modifiers);
        settle();

        const QString expected = result == Result::Cut ? cut : original;
        EXPECT_TRUE(editor().Text() == expected)
            << LineDiff::Describe(expected, editor().Text()).toStdString();
        EXPECT_EQ(host.clipboard.toStdString(),
                  (result == Result::Nothing ? QStringLiteral("<pasted/>") : element).toStdString());
        EXPECT_EQ(QApplication::focusWidget(), holder)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                            : "none");
        if (result != Result::Cut) {
            EXPECT_FALSE(editor().CanUndo());
            EXPECT_EQ(editor().SelStart(), start);
            EXPECT_EQ(editor().SelLength(), end - start);
            EXPECT_EQ(cells(), shown);
            if (c.holder == Holder::GridRowName) {
                EXPECT_EQ(grid().ListIndex, row);
                EXPECT_FALSE(view.ActiveCell());
            }
        }
        while (editor().CanUndo())
            editor().Undo();
        settle();
    }
}

// Ctrl+S acts on the text as the title shows it when the key comes: keys typed ahead on a busy
// machine reach the window in one go, the edit and Ctrl+S after it with no turn of the event loop
// between them, and the edit is saved all the same; with the text as it was last saved (Undo back
// to it) the key writes nothing. A seeded walk of edits, Undo, Redo and Ctrl+S, the loop given a
// turn only now and then; at every Ctrl+S the title before it says what the file must hold after.
TEST_F(SkinWindowFixture, CtrlSSavesTheTextTheTitleMarksAsChangedRightAfterTheEdit)
{
    const QString path = docs(QStringLiteral("Skin.xml"));
    MainWindow& w = openSkin("skin/published_skin.xml");
    showActive();
    CodeEditField& field = editor();
    field.setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &field; }));
    const auto lineFeeds = [](QString text) {
        return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    };
    const auto marked = [&] { return w.windowTitle().startsWith(QLatin1String("* ")); };
    for (const unsigned seed : {1u, 2u, 3u}) {
        std::mt19937 random(seed);
        field.changeSelection(field.CharPosAtLineNum(3 + int(seed)), 0, false);
        int saves = 0;
        for (int step = 0; step < 60; ++step) {
            SCOPED_TRACE(::testing::Message() << "seed " << seed << ", step " << step);
            switch (random() % 8) {
            case 0:
            case 1:
                pressOnFocus(w, Qt::Key(Qt::Key_A + int(random() % 26)), Qt::NoModifier);
                break;
            case 2:
                pressOnFocus(w, Qt::Key_Return, Qt::NoModifier);
                break;
            case 3:
                pressOnFocus(w, Qt::Key_Backspace, Qt::NoModifier);
                break;
            case 4:
                pressOnFocus(w, Qt::Key_Z, Qt::ControlModifier);
                break;
            case 5:
                pressOnFocus(w, Qt::Key_Y, Qt::ControlModifier);
                break;
            case 6:
                // A pause in the typing: the program has its turn.
                QCoreApplication::processEvents();
                break;
            default: {
                const bool changed = marked();
                const QByteArray before = TestFolders::readBytes(path);
                ASSERT_EQ(QApplication::focusWidget(), &field);
                pressOnFocus(w, Qt::Key_S, Qt::ControlModifier);
                EXPECT_FALSE(marked()) << w.windowTitle().toStdString();
                EXPECT_FALSE(w.TextHasChanged());
                if (changed) {
                    ++saves;
                    const QString saved = lineFeeds(SavedSkinFile::WithoutSignatureLines(
                        QString::fromUtf8(TestFolders::readBytes(path))));
                    const QString text = lineFeeds(SavedSkinFile::AsWritten(field.Text()));
                    EXPECT_TRUE(saved == text) << LineDiff::Describe(text, saved).toStdString();
                } else {
                    EXPECT_EQ(TestFolders::readBytes(path), before);
                }
                break;
            }
            }
            ASSERT_FALSE(HasFatalFailure());
        }
        EXPECT_GT(saves, 0);
    }
}

// The Edit menu's Paste, chosen while the completion list holds the keyboard, pastes into the text
// as it does with no list: the list closes and the keyboard is back in the text.
TEST_F(MainWindowFixture, EditMenuPasteWithTheCompletionListOpenPastesIntoTheText)
{
    open();
    MainWindow& w = showActive();
    CodeEditField* editor = w.Skin_EditField();
    const auto run = [&](bool withList) {
        editor->setText(QString());
        editor->setFocus();
        QTest::keyClicks(editor, QStringLiteral("<s"));
        host.clipboard = QStringLiteral("[pasted]");
        QPointer<SuggestionWindow> list;
        if (withList) {
            QTest::keyClick(editor, Qt::Key_Tab);
            list = editor->CurrentSuggestionWindow();
            EXPECT_TRUE(list);
            if (!list)
                return QString();
            EXPECT_TRUE(QTest::qWaitFor([&] { return list->optionList()->hasFocus(); }));
        }
        w.HandleMenu(QStringLiteral("EditPaste"));
        if (withList) {
            EXPECT_EQ(editor->CurrentSuggestionWindow(), nullptr);
            EXPECT_TRUE(!list || !list->isVisible());
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == editor; }));
        }
        return editor->Text() + QLatin1Char('|') + QString::number(editor->CaretPos());
    };
    const QString without = run(false);
    EXPECT_EQ(without, QStringLiteral("<s[pasted]|10"));
    EXPECT_EQ(run(true).toStdString(), without.toStdString());
}
