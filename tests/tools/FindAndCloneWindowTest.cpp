#include "main_window/MainWindowTestSupport.h"

#include "controls/ColorPick.h"
#include "editor/CodeEditField.h"
#include "tools/CloneElementsWindow.h"
#include "tools/Find_Window.h"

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
        Module1::FindString.clear();
        Module1::ReplaceString.clear();
        open();
        host.messages.clear();
        editor = window->Skin_EditField();
    }
    void TearDown() override
    {
        delete Find_Window::Existing();
        delete CloneElementsWindow::Existing();
        MainWindowFixture::TearDown();
    }

    void setText(const QString& text, int caret = 0)
    {
        editor->setText(text);
        editor->changeSelection(caret, 0, false);
    }

    CodeEditField* editor = nullptr;
};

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
    setText(QStringLiteral("mac MAC"));
    window->Find(QStringLiteral("Mac"), QString());
    EXPECT_EQ(editor->SelStart(), 0);
    EXPECT_EQ(editor->SelLength(), 3);
    window->Find(QStringLiteral("Mac"), QString());
    EXPECT_EQ(editor->SelStart(), 4);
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
    EXPECT_EQ(Module1::FindString, "button");
    find->FindButton_Action();
    EXPECT_EQ(find->InfoStaticText->text(), "1/5 Found");
    EXPECT_FALSE(find->InfoStaticText->isHidden());
    find->FindButton_Action();
    EXPECT_EQ(find->InfoStaticText->text(), "2/5 Found");
    // The counter disappears as soon as a text changes.
    find->Replace_EditField->setEditText(QStringLiteral("knob"));
    EXPECT_TRUE(find->InfoStaticText->isHidden());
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
    EXPECT_EQ(editor->Text(), "ba");
    EXPECT_EQ(find->InfoStaticText->text(), "1 Replacements");
}

TEST_F(ToolWindowTest, ReplaceAllRightAfterTypingIsAnUndoStepOfItsOwn)
{
    setText(QStringLiteral("ne ne ON"));
    const auto typeAt = [this](int offset, const QString& key) {
        editor->changeSelection(offset, 0, false);
        QTest::keyClicks(editor, key);
    };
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
    EXPECT_EQ(editor->Text(), "two two two");
    editor->Undo();
    EXPECT_EQ(editor->Text(), "One one ONE");
}

TEST_F(ToolWindowTest, ReplaceAllWithNothingToReplaceChangesNothing)
{
    setText(QStringLiteral("nothing here"));
    window->setTextHasChanged(false);
    Find_Window* find = Find_Window::Shared();
    find->Find_EditField->setEditText(QStringLiteral("zzz"));
    find->ReplaceAllButton_Action();
    EXPECT_EQ(find->InfoStaticText->text(), "0 Replacements");
    EXPECT_FALSE(window->TextHasChanged());
}

TEST_F(ToolWindowTest, HistoriesSurviveClosing)
{
    setText(QStringLiteral("Mac mac"));
    Find_Window* find = Find_Window::Shared();
    find->Find_EditField->setEditText(QStringLiteral("mac"));
    find->FindButton_Action();
    find->Find_EditField->setEditText(QStringLiteral("MAC"));
    find->FindButton_Action();
    find->Find_EditField->setEditText(QStringLiteral("other"));
    host.setDefaultMessageAnswer(MessageAnswer::Alternate);
    find->FindButton_Action();
    EXPECT_EQ(rows(*find->Find_EditField), (QStringList{"other", "MAC"}));
    EXPECT_EQ(find->Find_EditField->currentText(), "other");
    // An empty replacement is kept as one empty row.
    find->ReplaceButton_Action();
    find->ReplaceButton_Action();
    EXPECT_EQ(rows(*find->Replace_EditField), QStringList{QString()});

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
    editor->changeSelection(7, int(element.size()), false);
    CloneElementsWindow* clone = CloneElementsWindow::Shared();
    ASSERT_EQ(clone->Input_EditField->toPlainText(), element);
    clone->X_Trans_EditField->setText(QStringLiteral("10"));
    QTest::mouseClick(clone->Job_Button1, Qt::LeftButton);
    EXPECT_TRUE(host.messages.isEmpty());
    EXPECT_EQ(clone->Output_EditField->toPlainText(),
              QStringLiteral(R"(<button action="play"><pos x="110" y="25"/><size width="20" height="10"/>)"
                             R"(<off x="0" y="0"/></button>)") +
                  QLatin1Char('\n'));
    clone->show();
    saveScreenshot(*clone, QStringLiteral("clone_one_line.png"));
}

TEST_F(ToolWindowTest, CloneWindowMessagesAndPrefill)
{
    setText(QStringLiteral("ab <button/>"));
    editor->changeSelection(0, 2, false);
    CloneElementsWindow* clone = CloneElementsWindow::Shared();
    // Two characters are not enough to fill the input.
    EXPECT_TRUE(clone->Input_EditField->toPlainText().isEmpty());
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
    const Case cases[] = {
        {false, "0", "", "", "No translation is defined. Change the Value for X or Y before clicking again."},
        {false, "abc", "", "",
         "No translation is defined. Change the Value for X or Y before clicking again."},
        {false, "", "-5", "", ""},
        {true, "4", "4", "", "You need to define the skin width to perform a mirror."},
        {true, "", "", "800", ""},
    };
    clone->Input_EditField->setPlainText(
        QStringLiteral("<size width=\"10\" height=\"10\"/>\n<pos x=\"5\" y=\"5\"/>\n"));
    host.setDefaultMessageAnswer(MessageAnswer::Action);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        (c.mirror ? clone->Mirror_RadioButton : clone->Translation_RadioButton)->setChecked(true);
        clone->X_Trans_EditField->setText(QString::fromUtf8(c.x));
        clone->Y_Trans_EditField->setText(QString::fromUtf8(c.y));
        clone->Skin_Width_EditField->setText(QString::fromUtf8(c.width));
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
    EXPECT_EQ(clone->Output_EditField->toPlainText(),
              "<size width=\"10\" height=\"10\"/>\n<pos x=\"785\" y=\"5\"/>\n\n");
    // Mirror enables the skin width and disables the translation fields.
    EXPECT_TRUE(clone->Skin_Width_EditField->isEnabled());
    EXPECT_FALSE(clone->X_Trans_EditField->isEnabled());

    // A click on the output copies all of it.
    clone->Output_EditField_MouseDown();
    EXPECT_EQ(host.clipboard, clone->Output_EditField->toPlainText());

    // A typed colour takes effect when the field loses the focus.
    clone->Color_Change_EditField->setText(QStringLiteral("#FF8000"));
    clone->Color_Change_EditField_LostFocus();
    EXPECT_EQ(clone->Color_Change_EditField->text(), "FF8000");
    EXPECT_EQ(clone->Change_Color, QColor(255, 128, 0));
    EXPECT_EQ(clone->Color_Change_Canvas->Couleur, QColor(255, 128, 0));
}

TEST_F(ToolWindowTest, CloneWindowResizeSharesTheHeight)
{
    CloneElementsWindow* clone = CloneElementsWindow::Shared();
    clone->show();
    clone->resize(600, 500);
    EXPECT_EQ(clone->Input_GroupBox->height(), clone->Output_GroupBox->height());
    EXPECT_EQ(clone->Output_GroupBox->y(), clone->Input_GroupBox->y() + clone->Input_GroupBox->height() + 12);
    EXPECT_EQ(clone->Job_Button1->geometry().right() + 1, 464 + 116);
}

TEST_F(ToolWindowTest, TheRibbonAndCtrlFOpenTheWindows)
{
    setText(QStringLiteral("<button/> <button/>"));
    editor->changeSelection(0, 9, false);
    window->Ribbon_Action(QStringLiteral("Tools"), QStringLiteral("clone"));
    ASSERT_NE(CloneElementsWindow::Existing(), nullptr);
    EXPECT_TRUE(CloneElementsWindow::Existing()->isVisible());
    EXPECT_EQ(CloneElementsWindow::Existing()->Input_EditField->toPlainText(), "<button/>");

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
    EXPECT_EQ(find->InfoStaticText->text(), "2/2 Found");
    EXPECT_EQ(find->Find_EditField->currentText(), "button");
    find->CancelButton->click();
    EXPECT_FALSE(find->isVisible());
    window->Ribbon_Action(QStringLiteral("Tools"), QStringLiteral("Find"));
    EXPECT_TRUE(find->isVisible());
    EXPECT_EQ(Find_Window::Existing(), find);
}

TEST_F(ToolWindowTest, ScreenshotsOfBothWindows)
{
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
    editor->changeSelection(0, 0, false);
    find->Find_EditField->setEditText(QStringLiteral("pos"));
    find->FindButton_Action();
    find->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/find.png"));
}
