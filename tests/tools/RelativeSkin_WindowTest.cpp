/*
 * Drives the dialog for relative positions through a real main window: the tests open it by a
 * ribbon action, read or edit its table, then close it and compare the document's RelativePos
 * entries. Edits live in the table's cells until the close box or the OK button stores them, so
 * the document is checked both before and after closing. Closing leaves the deletion to the event
 * loop, which is why deferred deletes are flushed by hand before a test asks for an existing
 * dialog again. The key filter is a static function and is tested from a table of cases without
 * opening the dialog.
 */
#include "main_window/MainWindowTestSupport.h"

#include "document/SkinDocument.h"
#include "tools/RelativeSkin_Window.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

class RelativeSkinWindowTest : public MainWindowFixture
{
protected:
    void SetUp() override { MainWindowFixture::SetUp(); }

    // The check here does not stop the test, because gtest's ASSERT macros cannot be used in a
    // function that returns a value. Callers therefore have to assert on the returned pointer
    // before they use it.
    static RelativeSkin_Window* openFromRibbon(MainWindow& w)
    {
        w.Ribbon_Action(QStringLiteral("XML Options"), QStringLiteral("Relative"));
        RelativeSkin_Window* r = RelativeSkin_Window::Existing();
        EXPECT_NE(r, nullptr);
        return r;
    }

    static void click(QTableWidget& list, int row, int column)
    {
        // visualItemRect answers in viewport coordinates, so the click must go to the viewport.
        // Sent to the table itself it would land off by the height of the header.
        const QRect rect = list.visualItemRect(list.item(row, column));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, rect.center());
    }

    static QLineEdit* openEditor(QTableWidget& list)
    {
        // An editor closed before is only deleted later.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QLineEdit* edit : list.viewport()->findChildren<QLineEdit*>())
            if (edit->isVisible())
                return edit;
        return nullptr;
    }

    // The flush runs the deletion that closing has only scheduled, so Existing() answers null
    // right after this call. The pointer passed in must not be used afterwards.
    static void closeNow(QWidget* window)
    {
        window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(RelativeSkinWindowTest, AfterAResetTheRowsListTheStatePicturesUnchecked)
{
    MainWindow& w = build();
    RelativeSkin_Window* r = openFromRibbon(w);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->isVisible());
    EXPECT_TRUE(r->isModal());
    EXPECT_EQ(r->size(), QSize(300, 272));
    EXPECT_EQ(r->windowTitle(), QStringLiteral("Graphic Relative Positions"));
    EXPECT_EQ(r->PushButton1()->text(), QStringLiteral("OK"));
    QTableWidget& list = *r->Listbox1();
    EXPECT_EQ(list.horizontalHeaderItem(1)->text(), QStringLiteral("Property"));
    // The order matters as well as the names: row i stands for RelativePos.at(i), as the editing
    // test below relies on.
    const QStringList names = {"Selected", "Down",      "Over",         "Up",
                               "Clipmask", "Mousemask", "Downselected", "Overselected"};
    ASSERT_EQ(list.rowCount(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        EXPECT_EQ(list.item(i, 0)->checkState(), Qt::Unchecked);
        EXPECT_EQ(list.item(i, 1)->text(), names.at(i));
        EXPECT_EQ(list.item(i, 2)->text(), QStringLiteral("+0"));
        EXPECT_EQ(list.item(i, 3)->text(), QStringLiteral("+0"));
    }
    closeNow(r);
}

TEST_F(RelativeSkinWindowTest, TheKeyFilterTakesASignOnlyFirstAndDigitsAnywhere)
{
    // A key is judged against what remains once the selection is replaced. "-" is taken over "+0"
    // when all of it is selected, but refused in "12" with only "1" selected, since the "2" stays.
    // Backspace and tab pass because the filter has to let control keys through.
    const struct
    {
        const char* text;
        const char* selected;
        const char* key;
        bool refused;
    } cases[] = {
        {"+0", "+0", "-", false}, {"-", "", "5", false},  {"12", "", "-", true},    {"12", "", "+", true},
        {"12", "", "3", false},   {"", "", "+", false},   {"12", "", "a", true},    {"12", "12", "a", true},
        {"", "", " ", true},      {"1", "", ".", true},   {"-", "", "-", true},     {"12", "", "\b", false},
        {"12", "", "\t", false},  {"12", "1", "-", true}, {"12", "12", "7", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RelativeSkin_Window::Listbox1_CellKeyDown(QString::fromLatin1(c.text),
                                                            QString::fromLatin1(c.selected),
                                                            QString::fromLatin1(c.key)),
                  c.refused)
            << c.text << " / " << c.selected << " / " << int(c.key[0]);
}

TEST_F(RelativeSkinWindowTest, EditsTypedInTheCellsAreStoredOnTheCloseBoxAndShownAgain)
{
    MainWindow& w = build();
    w.show();
    RelativeSkin_Window* r = openFromRibbon(w);
    ASSERT_NE(r, nullptr);
    QTableWidget& list = *r->Listbox1();

    // One click opens the offset's editor with its value selected; "-" replaces it, "5" and the
    // refused "a" and "+" follow.
    click(list, 1, 2);
    QLineEdit* editor = openEditor(list);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("-a5+x"));
    EXPECT_EQ(editor->text(), QStringLiteral("-5"));

    // Another row's Y emptied.
    click(list, 3, 3);
    editor = openEditor(list);
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    EXPECT_TRUE(editor->text().isEmpty());

    // A click on the check box column ticks the entry.
    click(list, 1, 0);
    EXPECT_EQ(list.item(1, 0)->checkState(), Qt::Checked);
    saveScreenshot(*r, QStringLiteral("relative_positions.png"));

    // The skin's list is untouched while the dialog is open; the close box stores the rows.
    EXPECT_EQ(document().RelativePos.at(1).X, QStringLiteral("+0"));
    EXPECT_FALSE(document().RelativePos.at(1).Enabled);
    closeNow(r);
    EXPECT_EQ(RelativeSkin_Window::Existing(), nullptr);
    EXPECT_TRUE(document().RelativePos.at(1).Enabled);
    EXPECT_EQ(document().RelativePos.at(1).X, QStringLiteral("-5"));
    EXPECT_EQ(document().RelativePos.at(1).Y, QStringLiteral("+0"));
    // An emptied offset is stored as empty text and is not turned back into "+0". The comparison
    // holds for a null and for an empty string alike.
    EXPECT_EQ(document().RelativePos.at(3).Y, QString());
    EXPECT_EQ(document().RelativePos.at(0).X, QStringLiteral("+0"));

    // Opening again shows what was stored; "OK" stores as the close box does.
    r = openFromRibbon(w);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Listbox1()->item(1, 2)->text(), QStringLiteral("-5"));
    EXPECT_EQ(r->Listbox1()->item(1, 0)->checkState(), Qt::Checked);
    // Setting the item's text goes past the editor and the key filter; only the storing by the
    // button is tested here.
    r->Listbox1()->item(0, 3)->setText(QStringLiteral("+12"));
    QTest::mouseClick(r->PushButton1(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(RelativeSkin_Window::Existing(), nullptr);
    EXPECT_EQ(document().RelativePos.at(0).Y, QStringLiteral("+12"));
}

} // namespace

// The property names are shown whole ("Mousemask", not "Mousem…"), and so is the column's
// heading; the offset columns share what is left.
TEST_F(RelativeSkinWindowTest, ThePropertyNamesAreShownWhole)
{
    MainWindow& w = build();
    RelativeSkin_Window* r = openFromRibbon(w);
    ASSERT_NE(r, nullptr);
    QTableWidget& list = *r->Listbox1();
    // Pending layout events have to run first, or the widths read below may not be the final ones.
    QCoreApplication::processEvents();
    // Without this an empty table would pass, as the loop would have nothing to check.
    ASSERT_GT(list.rowCount(), 0);
    const QFontMetrics metrics(list.font());
    for (int row = 0; row < list.rowCount(); ++row) {
        const QString name = list.item(row, 1)->text();
        // The cell's text margins on both sides included.
        EXPECT_GE(list.columnWidth(1), metrics.horizontalAdvance(name) + 6) << name.toStdString();
    }
    EXPECT_GE(list.columnWidth(1), list.horizontalHeader()->sectionSizeHint(1));
    // The four columns fit the table: nothing scrolls sideways.
    EXPECT_LE(list.columnWidth(0) + list.columnWidth(1) + list.columnWidth(2) + list.columnWidth(3),
              list.viewport()->width());
    EXPECT_GT(list.columnWidth(2), 0);
    closeNow(r);
}
