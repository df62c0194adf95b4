/*
 * Drives the Find and Replace, Clone Elements and Find Element windows on a main window and its
 * code editor, and checks the text, selection, view, undo steps and messages that result. The
 * fixture opens the main window and setText() gives the editor its content and caret. Find and
 * Clone are single windows: Shared() creates or returns the one there is, Existing() only returns
 * it, and TearDown deletes both so that no test inherits one. Messages go to the scripted host,
 * which records them and gives the answers a test has set beforehand.
 */
#include "main_window/MainWindowTestSupport.h"

#include "canvas/PanView.h"
#include "controls/ColorPick.h"
#include "editor/CodeEditField.h"
#include "tools/CloneElementsWindow.h"
#include "tools/FindElement_Window.h"
#include "tools/Find_Window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

class ToolWindowTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // These strings belong to Module1 and not to the fixture, so a text searched for in one
        // test would still be set in the next.
        Module1::FindString.clear();
        Module1::ReplaceString.clear();
        open();
        // Drops whatever opening the window reported, so that a test counts only the messages it
        // causes itself.
        host.messages.clear();
        editor = window->Skin_EditField();
    }
    void TearDown() override
    {
        // The tool windows go before the base class takes the main window down. Deleting a null
        // pointer does nothing, so a test that opened neither is fine.
        delete Find_Window::Existing();
        delete CloneElementsWindow::Existing();
        MainWindowFixture::TearDown();
    }

    // Leaves nothing selected, so a search after it starts exactly at the caret given.
    void setText(const QString& text, int caret = 0)
    {
        editor->setText(text);
        editor->changeSelection(caret, 0, false);
    }

    CodeEditField* editor = nullptr;
};

// The rows of a combo box's list from top to bottom, without the text in its edit field.
QStringList rows(const QComboBox& box)
{
    QStringList list;
    for (int i = 0; i < box.count(); ++i)
        list << box.itemText(i);
    return list;
}

} // namespace

TEST_F(ToolWindowTest, FindStepsFromTheEndOfTheSelection)
{
    // From the caret at 0 the first search selects 0 to 3, and the second starts at 3 and finds
    // the match at 4, whatever its case.
    setText(QStringLiteral("mac MAC"));
    window->Find(QStringLiteral("Mac"), QString());
    EXPECT_EQ(editor->SelStart(), 0);
    EXPECT_EQ(editor->SelLength(), 3);
    window->Find(QStringLiteral("Mac"), QString());
    EXPECT_EQ(editor->SelStart(), 4);
    // Nothing follows the match at 4, so the next Find asks what to do. The answer is queued first
    // because Find needs it before it returns; Action goes on from the start of the text and finds
    // 0 again.
    host.queueMessage(MessageAnswer::Action);
    window->Find(QStringLiteral("Mac"), QString());
    EXPECT_EQ(editor->SelStart(), 0);
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_TRUE(host.messages.at(0).message.contains("\"Mac\" could not be found"));

    // A one-letter search moves on every time and wraps.
    setText(QStringLiteral("a-a"));
    QList<int> starts;
    for (int i = 0; i < 2; ++i) {
        window->Find(QStringLiteral("a"), QString());
        starts << editor->SelStart();
    }
    EXPECT_EQ(starts, (QList<int>{0, 2}));
    // Alternate declines to start over: the caret is left at 3, the end of the last match, with
    // nothing selected.
    host.queueMessage(MessageAnswer::Alternate);
    window->Find(QStringLiteral("a"), QString());
    EXPECT_EQ(editor->SelStart(), 3);
    EXPECT_EQ(editor->SelLength(), 0);

    // No overlap: 'aa' in 'aaaa' is found at 0, then at 2.
    setText(QStringLiteral("aaaa"));
    window->Find(QStringLiteral("aa"), QString());
    window->Find(QStringLiteral("aa"), QString());
    EXPECT_EQ(editor->SelStart(), 2);
}

TEST_F(ToolWindowTest, ReplaceReplacesTheSelectedOccurrenceOnly)
{
    setText(QStringLiteral("a a"));
    editor->changeSelection(0, 1, false);
    // With a replacement given, Find replaces the selected match and then looks for the next one
    // behind the inserted text. "a a" becomes "ba a" and the search goes on from 2, so the "a"
    // just inserted is not found again and the one at 3 is selected.
    window->Find(QStringLiteral("a"), QStringLiteral("ba"));
    EXPECT_EQ(editor->Text(), "ba a");
    EXPECT_EQ(editor->SelStart(), 3);
    EXPECT_EQ(editor->SelLength(), 1);
}

TEST_F(ToolWindowTest, FindWindowCountsAndReplacesAll)
{
    setText(QStringLiteral("Button button BUTTON xbuttonx bUtToN"));
    Find_Window* find = Find_Window::Shared();
    EXPECT_FALSE(find->FindButton->isEnabled());
    find->Find_EditField->setEditText(QStringLiteral("button"));
    EXPECT_TRUE(find->FindButton->isEnabled());
    // The search text reaches Module1 as soon as the field changes, before any button is pressed.
    EXPECT_EQ(Module1::FindString, "button");
    find->FindButton_Action();
    // The total takes in every case and also parts of words: the one inside "xbuttonx" makes it 5.
    EXPECT_EQ(find->InfoStaticText->text(), "1/5 Found");
    EXPECT_FALSE(find->InfoStaticText->isHidden());
    find->FindButton_Action();
    EXPECT_EQ(find->InfoStaticText->text(), "2/5 Found");
    // The counter disappears as soon as a text changes.
    find->Replace_EditField->setEditText(QStringLiteral("knob"));
    EXPECT_TRUE(find->InfoStaticText->isHidden());
    // Two finds have moved the selection to the second match, yet all five are replaced: Replace
    // All works on the whole text and not from the caret on.
    find->ReplaceAllButton_Action();
    EXPECT_EQ(find->InfoStaticText->text(), "5 Replacements");
    EXPECT_EQ(editor->Text(), "knob knob knob xknobx knob");
    // One undo brings the text back.
    editor->Undo();
    EXPECT_EQ(editor->Text(), "Button button BUTTON xbuttonx bUtToN");

    // Counting and replacing do not overlap.
    setText(QStringLiteral("aaa"));
    find->Find_EditField->setEditText(QStringLiteral("aa"));
    find->Replace_EditField->setEditText(QStringLiteral("b"));
    find->ReplaceAllButton_Action();
    // The first two letters make one match and the third is left over, so "aaa" becomes "ba".
    EXPECT_EQ(editor->Text(), "ba");
    EXPECT_EQ(find->InfoStaticText->text(), "1 Replacements");
}

TEST_F(ToolWindowTest, ReplaceAllRightAfterTypingIsAnUndoStepOfItsOwn)
{
    setText(QStringLiteral("ne ne ON"));
    // Sends real key events, so the editor records the letters in its undo history as it does for
    // a user.
    const auto typeAt = [this](int offset, const QString& key) {
        editor->changeSelection(offset, 0, false);
        QTest::keyClicks(editor, key);
    };
    // Each offset counts the letters typed before it: "ne ne ON" becomes "One ne ON", then "One
    // one ON", then "One one ONE". The last letter goes in at the end of the last match, right
    // before Replace All, so an undo step that joined the two would take the "E" away as well.
    typeAt(0, QStringLiteral("O"));
    typeAt(4, QStringLiteral("o"));
    typeAt(10, QStringLiteral("E"));
    ASSERT_EQ(editor->Text(), "One one ONE");
    Find_Window* find = Find_Window::Shared();
    find->Find_EditField->setEditText(QStringLiteral("one"));
    find->Replace_EditField->setEditText(QStringLiteral("two"));
    find->ReplaceAllButton_Action();
    ASSERT_EQ(editor->Text(), "two two two");

    editor->Undo();
    EXPECT_EQ(editor->Text(), "One one ONE");
    editor->Redo();
    EXPECT_EQ(editor->Text(), "two two two");
    // Typing after it is a step of its own too.
    typeAt(0, QStringLiteral("x"));
    editor->Undo();
    // The first Undo takes back the "x" alone; only the second one takes back the replacements.
    EXPECT_EQ(editor->Text(), "two two two");
    editor->Undo();
    EXPECT_EQ(editor->Text(), "One one ONE");
}

TEST_F(ToolWindowTest, ReplaceAllKeepsTheView)
{
    window->show();
    QStringList lines;
    for (int i = 0; i < 300; ++i)
        lines << QStringLiteral("    <button action=\"item %1\"/>").arg(i);
    setText(lines.join(QLatin1Char('\n')));
    const int caret = int(lines.mid(0, 120).join(QLatin1Char('\n')).size()) + 5;
    editor->changeSelection(caret, 0, false);
    // Scrolled after the caret is set, so that any scrolling the caret causes does not change the
    // starting view.
    editor->setScrollPosition(100);
    ASSERT_EQ(editor->ScrollPosition(), 100);
    Find_Window* find = Find_Window::Shared();
    find->Find_EditField->setEditText(QStringLiteral("item"));
    find->Replace_EditField->setEditText(QStringLiteral("element"));
    find->ReplaceAllButton_Action();
    ASSERT_EQ(find->InfoStaticText->text(), "300 Replacements");
    EXPECT_EQ(editor->ScrollPosition(), 100);
    // The caret stays beside the same text, on its line.
    EXPECT_EQ(editor->CaretLine(), 120);
    // "element" is 3 letters longer than "item", and each of the 120 lines above the caret holds
    // one match, so the caret moves on by 360.
    EXPECT_EQ(editor->SelStart(), caret + 120 * 3);
}

// Ctrl+Z after Replace All takes the replacements back where the user was looking: the view
// keeps its first line and the caret goes back beside the text it stood by.
TEST_F(ToolWindowTest, UndoOfReplaceAllKeepsTheViewAndTheCaret)
{
    showActive();
    QStringList lines;
    for (int i = 0; i < 300; ++i)
        lines << QStringLiteral("    <button action=\"item %1\"/>").arg(i);
    setText(lines.join(QLatin1Char('\n')));
    const QString original = editor->Text();
    const int caret = int(lines.mid(0, 104).join(QLatin1Char('\n')).size()) + 5;
    editor->changeSelection(caret, 0, false);
    editor->setScrollPosition(100);
    ASSERT_EQ(editor->ScrollPosition(), 100);
    ASSERT_GT(editor->MaxVisibleLines(), 5);
    Find_Window* find = Find_Window::Shared();
    // One replacement is longer than "item" and the other shorter, so the text before the caret,
    // 104 matches, first grows by 312 characters and then shrinks by 312. Undo has to put the
    // caret right in both directions.
    for (const char* replacement : {"element", "e"}) {
        SCOPED_TRACE(replacement);
        find->Find_EditField->setEditText(QStringLiteral("item"));
        find->Replace_EditField->setEditText(QString::fromLatin1(replacement));
        QTest::mouseClick(find->ReplaceAllButton, Qt::LeftButton);
        ASSERT_EQ(find->InfoStaticText->text(), "300 Replacements");
        // Without this check an Undo that did nothing would pass if the replacement had changed
        // nothing either.
        ASSERT_NE(editor->Text(), original);
        EXPECT_EQ(editor->ScrollPosition(), 100);
        // The click went to the Find window. Ctrl+Z must reach the editor, so the main window is
        // made active and the editor gets the focus first.
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        editor->setFocus();
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(editor->Text(), original);
        EXPECT_EQ(editor->ScrollPosition(), 100);
        EXPECT_EQ(editor->CaretLine(), 104);
        // The caret, view and text are now as before the round, which the second replacement
        // relies on.
        EXPECT_EQ(editor->SelStart(), caret);
    }
}

// The tool windows open over the part of the main window they work on: the text tools over
// the code editor, the element finder over the canvas; never over the ribbon.
TEST_F(ToolWindowTest, ToolWindowsOpenOverTheAreaTheyWorkOn)
{
    window->setGeometry(40, 30, 760, 540);
    showActive();
    // A widget's area in screen coordinates, which are also those of pos() for a top-level window,
    // so the two can be compared.
    const auto area = [](const QWidget* widget) {
        return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size());
    };
    window->Ribbon_Action(QStringLiteral("Tools"), QStringLiteral("clone"));
    window->Ribbon_Action(QStringLiteral("Tools"), QStringLiteral("Find"));
    // Shared() takes the main window here. TearDown does not delete this window, so the test does
    // so itself at its end.
    FindElement_Window* element = FindElement_Window::Shared(*window);
    const struct
    {
        const char* name;
        QWidget* tool;
        QRect over;
    } cases[] = {
        {"Clone Elements", CloneElementsWindow::Existing(), area(editor)},
        {"Find and Replace", Find_Window::Existing(), area(editor)},
        {"Find Element", element, area(window->Skin_Canvas())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.tool, nullptr);
        EXPECT_TRUE(c.tool->isVisible());
        // Only the top left corner has to lie in the area; a tool window may reach beyond its
        // other edges.
        EXPECT_TRUE(c.over.contains(c.tool->pos()))
            << c.tool->x() << "," << c.tool->y() << " outside " << c.over.x() << "," << c.over.y() << " "
            << c.over.width() << "x" << c.over.height();
    }
    delete element;
}

TEST_F(ToolWindowTest, ReplaceAllWithNothingToReplaceChangesNothing)
{
    setText(QStringLiteral("nothing here"));
    // Setting the text may have marked it as changed, so the mark is cleared to let the last check
    // show only what Replace All does.
    window->setTextHasChanged(false);
    Find_Window* find = Find_Window::Shared();
    find->Find_EditField->setEditText(QStringLiteral("zzz"));
    find->ReplaceAllButton_Action();
    EXPECT_EQ(find->InfoStaticText->text(), "0 Replacements");
    EXPECT_FALSE(window->TextHasChanged());
}

TEST_F(ToolWindowTest, HistoriesSurviveClosing)
{
    // The history holds one row for texts that differ only in case: searching "MAC" takes the
    // place of the row "mac".
    setText(QStringLiteral("Mac mac"));
    Find_Window* find = Find_Window::Shared();
    find->Find_EditField->setEditText(QStringLiteral("mac"));
    find->FindButton_Action();
    find->Find_EditField->setEditText(QStringLiteral("MAC"));
    find->FindButton_Action();
    find->Find_EditField->setEditText(QStringLiteral("other"));
    // "other" is not in the text, so the search asks whether to start over and gets Alternate. The
    // term goes to the top of the history even though nothing was found.
    host.setDefaultMessageAnswer(MessageAnswer::Alternate);
    find->FindButton_Action();
    EXPECT_EQ(rows(*find->Find_EditField), (QStringList{"other", "MAC"}));
    EXPECT_EQ(find->Find_EditField->currentText(), "other");
    // An empty replacement is kept as one empty row.
    find->ReplaceButton_Action();
    find->ReplaceButton_Action();
    EXPECT_EQ(rows(*find->Replace_EditField), QStringList{QString()});

    // The button hides the window and does not delete it, so the same object comes back with its
    // lists and its text.
    find->CancelButton->click();
    EXPECT_FALSE(find->isVisible());
    ASSERT_EQ(Find_Window::Existing(), find);
    EXPECT_EQ(Find_Window::Shared(), find);
    EXPECT_EQ(rows(*find->Find_EditField), (QStringList{"other", "MAC"}));
    EXPECT_EQ(find->Find_EditField->currentText(), "other");
}

TEST_F(ToolWindowTest, CloneWindowClonesAOneLineElementWhole)
{
    const QString element = QStringLiteral(
        R"(<button action="play"><pos x="100" y="25"/><size width="20" height="10"/><off x="0" y="0"/></button>)");
    setText(QStringLiteral("<skin>\n") + element + QStringLiteral("\n</skin>"));
    // "<skin>" and its line end take 7 characters, so the element starts at 7. The selection has
    // to be made before Shared() creates the window, as the input field is filled from it then.
    editor->changeSelection(7, int(element.size()), false);
    CloneElementsWindow* clone = CloneElementsWindow::Shared();
    ASSERT_EQ(clone->Input_EditField->toPlainText(), element);
    // A move of 10 turns the x of "pos" from 100 into 110, while the x of "off" and the size stay
    // as they are.
    clone->X_Trans_EditField->setText(QStringLiteral("10"));
    QTest::mouseClick(clone->Job_Button1, Qt::LeftButton);
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_EQ(clone->Output_EditField->toPlainText(),
              QStringLiteral(R"(<button action="play"><pos x="110" y="25"/><size width="20" height="10"/>)"
                             R"(<off x="0" y="0"/></button>)"));
    clone->show();
    saveScreenshot(*clone, QStringLiteral("clone_one_line.png"));
}

// The selection taken into Clone Elements ends as it ends: Mirror and the move give an output
// that ends with a line end exactly where the input did, the values typed as a user types them.
TEST_F(ToolWindowTest, CloneOutputEndsAsItsInputEnds)
{
    const QString element =
        QStringLiteral("  <textzone>\n    <pos x=\"10\" y=\"5\"/>\n    <size width=\"40\" height=\"9\"/>\n"
                       "  </textzone>");
    // Mirrored in a skin 800 wide, the element starts where its right edge was, counted from the
    // other side: 800 - 10 - 40 = 750.
    const QString mirrored =
        QString(element).replace(QStringLiteral("x=\"10\""), QStringLiteral("x=\"750\""));
    const QString moved = QString(element).replace(QStringLiteral("x=\"10\""), QStringLiteral("x=\"13\""));
    const struct
    {
        bool mirror;
        QString input;
        QString output;
    } cases[] = {
        {true, element, mirrored},
        {true, element + QLatin1Char('\n'), mirrored + QLatin1Char('\n')},
        {false, element, moved},
        {false, element + QLatin1Char('\n'), moved + QLatin1Char('\n')},
    };
    setText(QStringLiteral("<skin>\n") + element + QStringLiteral("\n</skin>"));
    CloneElementsWindow* clone = CloneElementsWindow::Shared();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input.toStdString());
        clone->Input_EditField->setPlainText(c.input);
        // The radio button enables the fields of its own job and disables those of the other. It
        // is clicked first because a disabled field takes neither focus nor keys.
        QTest::mouseClick(c.mirror ? clone->Mirror_RadioButton : clone->Translation_RadioButton,
                          Qt::LeftButton);
        QLineEdit* amount = c.mirror ? clone->Skin_Width_EditField : clone->X_Trans_EditField;
        amount->setFocus();
        // The field still holds what the round before typed, so it is selected for the keys to
        // replace it; otherwise the second round would read 800800.
        amount->selectAll();
        QTest::keyClicks(amount, c.mirror ? QStringLiteral("800") : QStringLiteral("3"));
        QTest::mouseClick(clone->Job_Button1, Qt::LeftButton);
        EXPECT_TRUE(host.messages.isEmpty());
        EXPECT_EQ(clone->Output_EditField->toPlainText(), c.output);
    }
}

TEST_F(ToolWindowTest, CloneWindowMessagesAndPrefill)
{
    setText(QStringLiteral("ab <button/>"));
    editor->changeSelection(0, 2, false);
    CloneElementsWindow* clone = CloneElementsWindow::Shared();
    // Two characters are not enough to fill the input.
    EXPECT_TRUE(clone->Input_EditField->toPlainText().isEmpty());
    // Shared() would return the window already there, so it is deleted for a new one to take its
    // input from the new selection. Three characters are the fewest that fill it.
    delete clone;
    editor->changeSelection(0, 3, false);
    clone = CloneElementsWindow::Shared();
    EXPECT_EQ(clone->Input_EditField->toPlainText(), "ab ");

    EXPECT_FALSE(clone->ChangeChanField->isEnabled());
    clone->Change_Chan->setChecked(true);
    EXPECT_TRUE(clone->ChangeChanField->isEnabled());
    EXPECT_FALSE(clone->Skin_Width_EditField->isEnabled());

    struct Case
    {
        bool mirror;
        const char* x;
        const char* y;
        const char* width;
        const char* message; // empty: the job runs
    };
    // A zero, an empty field and a text that is no number all count as no move, and one of X and Y
    // is enough for a translation. A mirror needs the skin width, and numbers in X and Y do not
    // stand in for it.
    const Case cases[] = {
        {false, "0", "", "", "No translation is defined. Change the Value for X or Y before clicking again."},
        {false, "abc", "", "",
         "No translation is defined. Change the Value for X or Y before clicking again."},
        {false, "", "-5", "", ""},
        {true, "4", "4", "", "You need to define the skin width to perform a mirror."},
        {true, "", "", "800", ""},
    };
    // The last case mirrors this input in a width of 800. The size stands before the position
    // here, and its width of 10 is used: 800 - 5 - 10 = 785.
    clone->Input_EditField->setPlainText(
        QStringLiteral("<size width=\"10\" height=\"10\"/>\n<pos x=\"5\" y=\"5\"/>\n"));
    host.setDefaultMessageAnswer(MessageAnswer::Action);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        (c.mirror ? clone->Mirror_RadioButton : clone->Translation_RadioButton)->setChecked(true);
        // setText() works on disabled fields too, so each case can fill all three fields whichever
        // job is chosen.
        clone->X_Trans_EditField->setText(QString::fromUtf8(c.x));
        clone->Y_Trans_EditField->setText(QString::fromUtf8(c.y));
        clone->Skin_Width_EditField->setText(QString::fromUtf8(c.width));
        // Emptied before each job, so that output left from an earlier case cannot hide one that
        // wrote nothing.
        clone->Output_EditField->clear();
        host.messages.clear();
        clone->Job_Button1_Action();
        if (*c.message) {
            ASSERT_EQ(host.messages.size(), 1);
            EXPECT_EQ(host.messages.at(0).message, QString::fromUtf8(c.message));
            EXPECT_TRUE(clone->Output_EditField->toPlainText().isEmpty());
        } else {
            EXPECT_TRUE(host.messages.isEmpty());
            EXPECT_FALSE(clone->Output_EditField->toPlainText().isEmpty());
        }
    }
    // The output ends as the input did, with one line end and no blank line.
    EXPECT_EQ(clone->Output_EditField->toPlainText(),
              "<size width=\"10\" height=\"10\"/>\n<pos x=\"785\" y=\"5\"/>\n");
    // Mirror enables the skin width and disables the translation fields.
    EXPECT_TRUE(clone->Skin_Width_EditField->isEnabled());
    EXPECT_FALSE(clone->X_Trans_EditField->isEnabled());

    // A click on the output copies all of it.
    clone->Output_EditField_MouseDown();
    // The copy is looked for in the scripted host's clipboard, so the check does not depend on the
    // desktop's.
    EXPECT_EQ(host.clipboard, clone->Output_EditField->toPlainText());

    // A typed colour takes effect when the field loses the focus.
    clone->Color_Change_EditField->setText(QStringLiteral("#FF8000"));
    clone->Color_Change_EditField_LostFocus();
    // The leading "#" is dropped from the field, and the value goes to both the window's colour
    // and its colour box: FF is 255, 80 is 128 and 00 is 0.
    EXPECT_EQ(clone->Color_Change_EditField->text(), "FF8000");
    EXPECT_EQ(clone->Change_Color, QColor(255, 128, 0));
    EXPECT_EQ(clone->Color_Change_Canvas->Couleur, QColor(255, 128, 0));
}

TEST_F(ToolWindowTest, CloneWindowResizeSharesTheHeight)
{
    CloneElementsWindow* clone = CloneElementsWindow::Shared();
    clone->show();
    clone->resize(600, 500);
    // The two boxes share the height left to them equally, with a gap of 12 pixels between them.
    EXPECT_EQ(clone->Input_GroupBox->height(), clone->Output_GroupBox->height());
    EXPECT_EQ(clone->Output_GroupBox->y(), clone->Input_GroupBox->y() + clone->Input_GroupBox->height() + 12);
    // QRect::right() is left + width - 1, so adding 1 gives the true edge: 580, which is 20 pixels
    // short of the window's 600.
    EXPECT_EQ(clone->Job_Button1->geometry().right() + 1, 464 + 116);
}

TEST_F(ToolWindowTest, TheRibbonAndCtrlFOpenTheWindows)
{
    setText(QStringLiteral("<button/> <button/>"));
    // The first element is 9 characters long, so it is selected whole and the space after it is
    // not.
    editor->changeSelection(0, 9, false);
    window->Ribbon_Action(QStringLiteral("Tools"), QStringLiteral("clone"));
    ASSERT_NE(CloneElementsWindow::Existing(), nullptr);
    EXPECT_TRUE(CloneElementsWindow::Existing()->isVisible());
    EXPECT_EQ(CloneElementsWindow::Existing()->Input_EditField->toPlainText(), "<button/>");

    // The main window has to be active and the editor focused for the shortcut below to work as it
    // does for a user.
    showActive();
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_F, Qt::ControlModifier);
    Find_Window* find = Find_Window::Existing();
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(find->isVisible());
    // Typing a text and Return finds it in the editor and counts it.
    find->Find_EditField->setEditText(QStringLiteral("button"));
    QTest::keyClick(find->Find_EditField->lineEdit(), Qt::Key_Return);
    // The search starts after the selected first element.
    EXPECT_EQ(editor->SelStart(), 11);
    // The first number is the match's place among all in the text and not the count of searches
    // made, so a single Find can show 2/2.
    EXPECT_EQ(find->InfoStaticText->text(), "2/2 Found");
    EXPECT_EQ(find->Find_EditField->currentText(), "button");
    find->CancelButton->click();
    EXPECT_FALSE(find->isVisible());
    // The cancelled window was only hidden, so the ribbon shows the same one again.
    window->Ribbon_Action(QStringLiteral("Tools"), QStringLiteral("Find"));
    EXPECT_TRUE(find->isVisible());
    EXPECT_EQ(Find_Window::Existing(), find);
}

namespace {

// Counts the paints a widget gets.
class PaintCounter : public QObject
{
public:
    // Qt takes a destroyed filter off the widget, so a counter can live for just one round of a
    // loop while the widget lives on.
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets the event go on to the widget, which still paints itself.
        return false;
    }
};

} // namespace

// Typed keys go to the combo box that has the focus, not to its line edit: Return there is the
// default button. The match shows selected at once, in view, while the keyboard stays in the
// Find window.
TEST_F(ToolWindowTest, ReturnInTheFindFieldFindsTheNextMatchAndShowsItSelected)
{
    QString text;
    for (int i = 0; i < 120; ++i)
        text += QStringLiteral("<line n=\"%1\"/>\n").arg(i);
    text.replace(QStringLiteral("n=\"2\""), QStringLiteral("needle=\"2\""));
    text.replace(QStringLiteral("n=\"3\""), QStringLiteral("needle=\"3\""));
    text.replace(QStringLiteral("n=\"90\""), QStringLiteral("needle=\"90\""));
    window->resize(1024, 700);
    showActive();
    setText(text);
    editor->setScrollPosition(0);
    window->Ribbon_Action(QStringLiteral("Tools"), QStringLiteral("Find"));
    Find_Window* find = Find_Window::Existing();
    ASSERT_NE(find, nullptr);
    // Keys typed into the window go to its focus widget, the find field's combo box.
    QWidget* typing = find->focusWidget();
    ASSERT_TRUE(typing == find->Find_EditField || typing == find->Find_EditField->lineEdit())
        << (typing ? typing->metaObject()->className() : "none");
    QTest::keyClicks(typing, QStringLiteral("needle"));
    EXPECT_EQ(find->Find_EditField->currentText(), "needle");

    const struct
    {
        int line;
    } matches[] = {{2}, {3}, {90}};
    for (const auto& m : matches) {
        SCOPED_TRACE(m.line);
        // Created before the key is pressed and anew for each round, so its count starts at 0 and
        // holds only paints that this Find can have caused.
        PaintCounter painted(editor);
        // After a Find the keyboard is on the Find button, where Return finds again.
        QTest::keyClick(find->focusWidget(), Qt::Key_Return);
        // The line's number is part of the text looked for, so this is the start of the one match
        // expected in this round; its 6 letters are what must be selected.
        const int at = int(editor->Text().indexOf(QStringLiteral("needle=\"%1\"").arg(m.line)));
        EXPECT_EQ(editor->SelStart(), at);
        EXPECT_EQ(editor->SelLength(), 6);
        // The match's line is among the rows shown.
        EXPECT_GE(m.line, editor->ScrollPosition());
        EXPECT_LT(m.line, editor->ScrollPosition() + editor->MaxVisibleLines());
        // The editor repaints by itself, and the match is drawn in the selection's colour
        // for a field without the focus.
        QTRY_VERIFY_WITH_TIMEOUT(painted.paints > 0, 30000);
        // grab() makes the editor paint as well, so it has to come after the wait above, which
        // must see a repaint the editor asked for by itself.
        const QImage shown = editor->grab().toImage();
        int x1 = 0;
        int x2 = 0;
        int y = 0;
        // Gives the left and right edge of the match. Both calls write the same y, as the match
        // lies on one line; y is taken as the lowest pixel row of that line, which reaches up to y
        // - TextHeight() + 1.
        editor->XYAtCharPos(at, x1, y);
        editor->XYAtCharPos(at + 6, x2, y);
        const QColor back = editor->BackColor();
        const QColor s = editor->TextSelectionColor();
        // Three parts of the selection's colour to one of the background, in whole numbers: 100
        // over 200 gives (300 + 200) / 4 = 125. The pixels are compared exactly, so this has to
        // round as the editor does.
        const auto mix = [](int selected, int background) { return (3 * selected + background) / 4; };
        const QColor unfocused(mix(s.red(), back.red()), mix(s.green(), back.green()),
                               mix(s.blue(), back.blue()));
        int filled = 0;
        for (int py = std::max(0, y - editor->TextHeight() + 1); py <= y && py < shown.height(); ++py)
            for (int px = x1; px < x2 && px < shown.width(); ++px)
                filled += shown.pixelColor(px, py) == unfocused ? 1 : 0;
        // x2 - x1 is one pixel row across the match, so more than one full row must have the
        // colour. The pixels of the letters do not count, which is why not all of the area is
        // asked for.
        EXPECT_GT(filled, x2 - x1);
        // It stands out from the rest of its line, which the window shades as the caret's.
        const QColor lineShade = shown.pixelColor(shown.width() - 5, y - editor->TextHeight() / 2);
        EXPECT_NE(lineShade, unfocused)
            << lineShade.name().toStdString() << " " << unfocused.name().toStdString() << " sel "
            << s.name().toStdString();
        // Colours that merely differ could look the same to a user, so red and blue together must
        // be more than 40 steps apart.
        EXPECT_GT(std::abs(lineShade.blue() - unfocused.blue()) + std::abs(lineShade.red() - unfocused.red()),
                  40)
            << lineShade.name().toStdString() << " " << unfocused.name().toStdString() << " sel "
            << s.name().toStdString();
        EXPECT_FALSE(editor->hasFocus());
    }
    EXPECT_EQ(find->InfoStaticText->text(), "3/3 Found");
}

// Escape closes Clone Elements from any of its fields, as its close box does.
TEST_F(ToolWindowTest, EscapeClosesTheCloneWindow)
{
    setText(QStringLiteral("<button/>"));
    editor->changeSelection(0, 9, false);
    window->Ribbon_Action(QStringLiteral("Tools"), QStringLiteral("clone"));
    CloneElementsWindow* clone = CloneElementsWindow::Existing();
    ASSERT_NE(clone, nullptr);
    const QList<QWidget*> fields = {clone->X_Trans_EditField, clone->Input_EditField,
                                    clone->Output_EditField};
    for (QWidget* field : fields) {
        // Escape has hidden the window in the round before, so it is opened again. It is the same
        // object, so the pointers to its fields stay good.
        window->Ribbon_Action(QStringLiteral("Tools"), QStringLiteral("clone"));
        ASSERT_TRUE(clone->isVisible());
        QTest::keyClick(field, Qt::Key_Escape);
        EXPECT_FALSE(clone->isVisible()) << field->metaObject()->className();
    }
}

TEST_F(ToolWindowTest, ScreenshotsOfBothWindows)
{
    // The variable names the folder for the pictures. Without it the test is skipped, so a normal
    // run writes none.
    const QByteArray folder = qgetenv("VEXLOR_TOOL_SCREENSHOTS");
    if (folder.isEmpty())
        GTEST_SKIP() << "no screenshot asked for";
    setText(QStringLiteral("<button action=\"play\">\n  <size width=\"40\" height=\"20\"/>\n  <pos x=\"10\" "
                           "y=\"20\"/>\n</button>"));
    editor->changeSelection(0, editor->TextLength(), false);
    window->Ribbon_Action(QStringLiteral("Tools"), QStringLiteral("Clone"));
    CloneElementsWindow* clone = CloneElementsWindow::Existing();
    clone->X_Trans_EditField->setText(QStringLiteral("100"));
    clone->Job_Button1_Action();
    clone->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/clone.png"));
    window->Ribbon_Action(QStringLiteral("Tools"), QStringLiteral("Find"));
    Find_Window* find = Find_Window::Existing();
    // The whole text is still selected, and a search starts at the end of the selection. With the
    // caret back at the start, "pos" lies ahead and is found without a question.
    editor->changeSelection(0, 0, false);
    find->Find_EditField->setEditText(QStringLiteral("pos"));
    find->FindButton_Action();
    find->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/find.png"));
}

// At the system font sizes users pick, each control of Clone Elements and Find and Replace is
// at least as large as Qt's own size hint for its text (a line edit and a list as high), no
// two overlap, and each lies inside its window; at the usual font the windows keep their size.
TEST_F(ToolWindowTest, BothWindowsGiveEveryCaptionItsRoomAtEveryFontSize)
{
    const QFont usual = QApplication::font();
    for (const int points : {8, 9, 12, 16, 20}) {
        SCOPED_TRACE(points);
        QFont sized = usual;
        sized.setPointSize(points);
        QApplication::setFont(sized);
        // An open or hidden window would be used again, so both are deleted for new ones to be
        // built with this round's font.
        delete Find_Window::Existing();
        delete CloneElementsWindow::Existing();
        window->Ribbon_Action(QStringLiteral("Tools"), QStringLiteral("Clone"));
        window->Ribbon_Action(QStringLiteral("Tools"), QStringLiteral("Find"));
        CloneElementsWindow* clone = CloneElementsWindow::Existing();
        Find_Window* find = Find_Window::Existing();
        ASSERT_TRUE(clone && find);
        clone->show();
        // The counter line shown, as after a Find.
        setText(QStringLiteral("abc abc abc"));
        find->Find_EditField->setEditText(QStringLiteral("abc"));
        find->FindButton_Action();
        ASSERT_TRUE(find->InfoStaticText->isVisible());
        // The layouts lay the controls out once the events of the showing ran.
        QCoreApplication::processEvents();
        for (QWidget* tool : {static_cast<QWidget*>(clone), static_cast<QWidget*>(find)}) {
            SCOPED_TRACE(tool->windowTitle().toStdString());
            QList<QWidget*> controls;
            for (QWidget* w : tool->findChildren<QWidget*>()) {
                // The line edit inside a combo box is part of that control and is left out; the
                // combo box is measured as a whole.
                const bool control =
                    qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) ||
                    qobject_cast<QComboBox*>(w) ||
                    (qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w->parentWidget()));
                if (control && w->isVisible())
                    controls << w;
            }
            // If the search found no controls, the checks below would pass without having looked
            // at anything.
            ASSERT_GE(controls.size(), 6);
            const QRect inside(QPoint(0, 0), tool->size());
            for (QWidget* control : std::as_const(controls)) {
                const QString name = QString::fromLatin1(control->metaObject()->className()) +
                                     QLatin1Char(' ') + control->property("text").toString();
                const QSize hint = control->sizeHint();
                // The width of a line edit or a combo box is not tied to the text it happens to
                // hold, so only labels and buttons must be as wide as their hint.
                if (!qobject_cast<QLineEdit*>(control) && !qobject_cast<QComboBox*>(control)) {
                    EXPECT_GE(control->width(), hint.width()) << name.toStdString();
                }
                // The lower of the two limits counts: with a font 15 high and a hint of 25, a
                // height of 21 is enough. A style with tall frames thus does not make the check
                // stricter than the text needs.
                EXPECT_GE(control->height(), std::min(hint.height(), control->fontMetrics().height() + 6))
                    << name.toStdString();
                // Controls may sit in group boxes with coordinates of their own, so each place is
                // mapped to the tool window before it is compared.
                const QRect place(control->mapTo(tool, QPoint(0, 0)), control->size());
                EXPECT_TRUE(inside.contains(place)) << name.toStdString();
                for (QWidget* other : std::as_const(controls)) {
                    const QRect there(other->mapTo(tool, QPoint(0, 0)), other->size());
                    // A control lies within its parent by nature, so pairs of that kind are not
                    // overlaps.
                    if (other != control && !other->isAncestorOf(control) && !control->isAncestorOf(other)) {
                        EXPECT_FALSE(place.intersects(there))
                            << name.toStdString() << " and " << other->metaObject()->className();
                    }
                }
            }
        }
        // The exact sizes are checked at 9 points alone; at the other sizes the windows are free
        // to differ.
        if (points == 9) {
            EXPECT_EQ(clone->size(), QSize(484, 433));
            EXPECT_EQ(find->size(), QSize(571, 122));
        }
    }
    // The font belongs to the whole application, so it is put back for the tests that run after
    // this one.
    QApplication::setFont(usual);
}
