/*
 * Drives the element search dialog through a real main window and checks what it shows, selects
 * and reports. The fixture loads a small skin text into the editor and plants a selection on the
 * canvas; a ribbon action turns that selection into the four dialog fields, and the Find button
 * evaluates those fields and selects the matching element's text in the editor. The editor's caret
 * carries the search position from one press to the next, so tests place it before searching.
 * Message answers are queued on the host ahead of the call that raises the message.
 */
#include "main_window/MainWindowTestSupport.h"

#include "canvas/PanView.h"
#include "editor/CodeEditField.h"
#include "tools/FindElement_Window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <limits>

namespace {

// The three elements overlap on purpose: the button spans x 10 to 60 and y 10 to 30, and both the
// panel and the browser start at 0,0 and enclose it. One small rectangle can therefore match all
// of them in text order.
const QString kSkin = QStringLiteral("<skin>\n"
                                     "<button action=\"a\">\n"
                                     "<size width=\"50\" height=\"20\"/>\n"
                                     "<pos x=\"10\" y=\"10\"/>\n"
                                     "</button>\n"
                                     "<panel id=\"p\">\n"
                                     "<size width=\"100\" height=\"100\"/>\n"
                                     "<pos x=\"0\" y=\"0\"/>\n"
                                     "</panel>\n"
                                     "<browser>\n"
                                     "<size width=\"200\" height=\"200\"/>\n"
                                     "<pos x=\"0\" y=\"0\"/>\n"
                                     "</browser>\n"
                                     "</skin>");

class FindElementWindowTest : public MainWindowFixture
{
protected:
    MainWindow& windowWithText()
    {
        MainWindow& w = build();
        w.Skin_EditField()->setText(kSkin);
        // Searching runs onward from the caret, so it has to stand at the top for the button to be
        // the first hit.
        w.Skin_EditField()->setSelStart(0);
        return w;
    }

    // Both corners belong to the selection: x 50 to 54 gives a width of 54 - 50 + 1 = 5.
    static void select(MainWindow& w, int x1, int y1, int x2, int y2)
    {
        w.Skin_Canvas()->setSelection(std::make_shared<PictureSelection>(x1, y1, x2, y2, false, QColor()));
        w.Skin_Canvas()->Selected = true;
    }

    // The order matches the arguments of Show, so one list comparison covers a whole fill.
    static QStringList fields(FindElement_Window& f)
    {
        return {f.Text_X()->text(), f.Text_Y()->text(), f.Text_W()->text(), f.Text_H()->text()};
    }
};

TEST_F(FindElementWindowTest, OpensWithItsCaptionsAndEmptyFields)
{
    MainWindow& w = build();
    FindElement_Window* f = FindElement_Window::Shared(w);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->size(), QSize(364, 122));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Find Element"));
    EXPECT_EQ(f->TextSelectionColor()->text(), QStringLiteral("X :"));
    EXPECT_EQ(f->TextSelectionColor1()->text(), QStringLiteral("Y :"));
    EXPECT_EQ(f->TextSelectionColor2()->text(), QStringLiteral("Width:"));
    EXPECT_EQ(f->TextSelectionColor11()->text(), QStringLiteral("Height:"));
    EXPECT_EQ(f->PushButton1()->text(), QStringLiteral("Find"));
    // With both flags off, Return in a field cannot press the button through the dialog's default
    // handling.
    EXPECT_FALSE(f->PushButton1()->isDefault());
    EXPECT_FALSE(f->PushButton1()->autoDefault());
    EXPECT_EQ(fields(*f), QStringList({QString(), QString(), QString(), QString()}));
    EXPECT_EQ(FindElement_Window::Shared(w), f);
}

TEST_F(FindElementWindowTest, ShowReplacesAllFourFields)
{
    MainWindow& w = build();
    FindElement_Window* f = FindElement_Window::Shared(w);
    f->Show(10, 20, 30, 40);
    EXPECT_EQ(fields(*f), QStringList({"10", "20", "30", "40"}));
    f->Text_W()->setText(QStringLiteral("edited"));
    // Zero is written as "0" rather than left blank, and negative values pass through unchanged.
    f->Show(-5, 0, -12, 0);
    EXPECT_EQ(fields(*f), QStringList({"-5", "0", "-12", "0"}));
}

// Text is calculated first and then limited to int: "2147483647+1" stops at the maximum instead of
// wrapping to a negative number. A trailing unit is dropped, text without a number gives 0, and
// 10/4 = 2.5 becomes 2.
TEST_F(FindElementWindowTest, FieldsAreEvaluatedAndHeldToTheIntegerRange)
{
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const struct
    {
        const char* text;
        int value;
    } cases[] = {{"100+20", 120},
                 {"12px", 12},
                 {"", 0},
                 {"abc", 0},
                 {"-7", -7},
                 {"1e20", kMax},
                 {"-1e20", kMin},
                 {"99999999999", kMax},
                 {"10/4", 2},
                 {"2147483647+1", kMax},
                 {"-99999999999", kMin}};
    for (const auto& c : cases)
        EXPECT_EQ(FindElement_Window::FieldValue(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST_F(FindElementWindowTest, TheRibbonOpensItFromTheSelectionAndTheButtonStepsThroughTheElements)
{
    MainWindow& w = windowWithText();
    w.resize(MainWindow::DesignWidth, MainWindow::DesignHeight + 120);
    w.show();
    select(w, 50, 20, 54, 24);
    w.Ribbon_Action(QStringLiteral("Selection"), QStringLiteral("FindElement"));
    FindElement_Window* f = FindElement_Window::Existing();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(fields(*f), QStringList({"50", "20", "5", "5"}));

    // The typed text is searched as evaluated: (55, 20) .. (60, 25) lies in all three.
    f->Text_X()->setText(QStringLiteral("50+5"));
    CodeEditField& editor = *w.Skin_EditField();
    const char* starts[] = {"<button", "<panel id=\"p\">", "<browser>"};
    for (const char* start : starts) {
        QTest::mouseClick(f->PushButton1(), Qt::LeftButton);
        EXPECT_TRUE(editor.SelText().startsWith(QLatin1String(start))) << start;
        EXPECT_TRUE(f->isVisible());
        // The typed expression stays in the field; only the search uses its value, 55.
        EXPECT_EQ(fields(*f), QStringList({"50+5", "20", "5", "5"}));
    }
    EXPECT_TRUE(host.messages.isEmpty());
    saveScreenshot(*f, QStringLiteral("find_element.png"));

    // Return in a field does not search.
    const int selStart = editor.SelStart();
    f->activateWindow();
    f->Text_H()->setFocus();
    QTest::keyClick(f->Text_H(), Qt::Key_Return);
    // A search from here would either move the selection or raise a message, so both are checked.
    EXPECT_EQ(editor.SelStart(), selStart);
    EXPECT_TRUE(host.messages.isEmpty());

    // A second ribbon press fills the same dialog again; the close box ends it.
    select(w, 1, 2, 4, 6);
    w.Ribbon_Action(QStringLiteral("Selection"), QStringLiteral("FindElement"));
    EXPECT_EQ(FindElement_Window::Existing(), f);
    EXPECT_EQ(fields(*f), QStringList({"1", "2", "4", "5"}));
    f->close();
    // Qt holds deferred deletions until an event loop runs, so they are delivered by hand before
    // the dialog is looked up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FindElement_Window::Existing(), nullptr);
}

// From the text's start nothing is left to search again: the dialog says nothing was found.
// From further down it asks to start again first.
TEST_F(FindElementWindowTest, NoMatchSaysNothingFoundOrAsksToStartAgain)
{
    MainWindow& w = windowWithText();
    FindElement_Window* f = FindElement_Window::Shared(w);
    // The largest element ends at 200, so a point at 500,500 lies outside all of them.
    f->Show(500, 500, 0, 0);
    host.queueMessage(MessageAnswer::Action);
    f->PushButton1_Action();
    ASSERT_EQ(host.messages.size(), 1);
    EXPECT_EQ(host.messages.last().message, Language::Lng(QStringLiteral("NothingFound")));
    EXPECT_TRUE(f->isVisible());

    w.Skin_EditField()->setSelStart(w.Skin_EditField()->CharPosAtLineNum(5));
    host.queueMessage(MessageAnswer::Cancel);
    f->PushButton1_Action();
    // The count is cumulative: one message from the first search and one from this. Cancelling the
    // question ends the search without a further message.
    ASSERT_EQ(host.messages.size(), 2);
    EXPECT_NE(host.messages.last().message, Language::Lng(QStringLiteral("NothingFound")));
    EXPECT_TRUE(f->isVisible());
}

} // namespace

// Escape in any field closes the dialog, as its close box does.
TEST_F(FindElementWindowTest, EscapeClosesTheDialog)
{
    MainWindow& w = windowWithText();
    select(w, 10, 10, 59, 29);
    w.Ribbon_Action(QStringLiteral("Selection"), QStringLiteral("FindElement"));
    // QPointer turns null when the dialog is destroyed, so the last check can test it without
    // touching freed memory.
    QPointer<FindElement_Window> f = FindElement_Window::Existing();
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->isVisible());
    QTest::keyClick(f->Text_W(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FindElement_Window::Existing(), nullptr);
    EXPECT_TRUE(!f || !f->isVisible());
}
