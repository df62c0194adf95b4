/*
 * Drives the grid's multi-line text window in two ways: built directly on a cell, and opened
 * through clicks and keys on the view. A window built directly takes the view, the row, a mask and
 * a length limit, shows the cell's text and leaves its answer in UseValue and text(). One opened
 * through the view is answered by a step queued on the scripted host beforehand, and a confirmed
 * text then reaches the line, the cell and the recorded changes. The last test runs the real modal
 * loop instead.
 */
#include "GridViewTestSupport.h"

#include "grid/AttrGridWindow.h"
#include "support/ModalGuard.h"
#include "support/ScriptedHost.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// One header with one property below it. The start value "one" matters: results such as "one\ntwo"
// are typed onto it.
struct MultilineGrid : ScriptedGridView
{
    AttrGridBox::LinePtr notes;

    void SetUp() override
    {
        ScriptedGridView::SetUp();
        const auto group = addHeader(QStringLiteral("G"));
        notes = addProperty(QStringLiteral("notes"), group, 4, QStringLiteral("one"));
        // So far the lines are only appended to the list; loading turns them into rows, so it has
        // to follow both additions.
        grid.LoadRows(false);
    }
    int row() const { return rowOf(notes); }
    // Sets the line and its cell together, so that neither holds an older text than the other when
    // a window opens.
    void setValue(const QString& text)
    {
        notes->Value = text;
        grid.SetCellText(row(), 1, text);
    }
};

TEST_F(MultilineGrid, WindowShowsTheCellWithItsLayout)
{
    setValue(QStringLiteral("first\nsecond\nthird"));
    // An empty mask and a limit of 0 leave the text unrestricted.
    AttrGridWindow window(&view, row(), QString(), 0);
    EXPECT_EQ(window.windowTitle(), grid.CellText(row(), 0));
    EXPECT_EQ(window.text(), QStringLiteral("first\nsecond\nthird"));
    // The cursor waits behind the text: 5 + 1 + 6 + 1 + 5 = 18, with each line break counting as
    // one.
    EXPECT_EQ(window.EditField1->textCursor().position(), 18);
    EXPECT_FALSE(window.EditField1->textCursor().hasSelection());
    EXPECT_FALSE(window.UseValue);
    EXPECT_EQ(window.owner(), &view);
    // Positions follow from the window's edges: Cancel starts at 393 - 20 - 80 = 293 across and
    // 360 - 11 - 22 = 327 down, OK at 293 - 12 - 80 = 201. The resize below is checked with the
    // same margins.
    EXPECT_EQ(window.size(), QSize(393, 360));
    EXPECT_EQ(window.EditField1->geometry(), QRect(20, 14, 353, 301));
    EXPECT_EQ(window.CancelBtn->geometry(), QRect(293, 327, 80, 22));
    EXPECT_EQ(window.OKBtn->geometry(), QRect(201, 327, 80, 22));
    EXPECT_EQ(window.CancelBtn->text(), QStringLiteral("Cancel"));
    EXPECT_TRUE(window.OKBtn->isDefault());
    EXPECT_FALSE(window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_EQ(window.minimumSize(), QSize(64, 64));
    // VEXLOR_GRID_WINDOW_SCREENSHOT=<file.png> saves the window as it opens.
    if (const QByteArray file = qgetenv("VEXLOR_GRID_WINDOW_SCREENSHOT"); !file.isEmpty()) {
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(window.grab().save(QString::fromLocal8Bit(file)));
    }

    // The anchors: the buttons keep to the bottom right corner, the text area grows.
    window.show();
    window.resize(600, 500);
    QCoreApplication::processEvents();
    EXPECT_EQ(window.CancelBtn->geometry(), QRect(600 - 20 - 80, 500 - 11 - 22, 80, 22));
    // QRect::right() is left + width - 1, hence the extra 1: the last pixel of OK is 487, and a
    // gap of 12 leads to Cancel at 500.
    EXPECT_EQ(window.OKBtn->geometry().right(), 600 - 20 - 80 - 12 - 1);
    EXPECT_EQ(window.EditField1->geometry(), QRect(20, 14, 600 - 40, 500 - 14 - 45));
}

TEST_F(MultilineGrid, WindowKeys)
{
    // Closing and using the text are separate results: Escape closes without using it. The
    // confirming keys leave "one" as it was, so they must not add their own line break.
    struct Case
    {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool closes;
        bool used;
        const char* text;
    };
    const Case cases[] = {
        {"Return adds a line", Qt::Key_Return, Qt::NoModifier, false, false, "one\n"},
        {"Tab is a character", Qt::Key_Tab, Qt::NoModifier, false, false, "one\t"},
        {"Control+Return confirms", Qt::Key_Return, Qt::ControlModifier, true, true, "one"},
        {"Control+Enter confirms", Qt::Key_Enter, Qt::ControlModifier, true, true, "one"},
        {"Meta+Return confirms", Qt::Key_Return, Qt::MetaModifier, true, true, "one"},
        {"Escape cancels", Qt::Key_Escape, Qt::NoModifier, true, false, "one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new window starts from the cell's text again, so a line break or tab typed in one case
        // cannot show up in the next.
        AttrGridWindow window(&view, row(), QString(), 0);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::keyClick(window.EditField1, c.key, c.modifiers);
        EXPECT_EQ(!window.isVisible(), c.closes);
        EXPECT_EQ(window.UseValue, c.used);
        EXPECT_EQ(window.text(), QString::fromLatin1(c.text));
    }
    // The buttons by click.
    AttrGridWindow window(&view, row(), QString(), 0);
    window.show();
    QTest::mouseClick(window.OKBtn, Qt::LeftButton);
    EXPECT_TRUE(window.UseValue);
    EXPECT_FALSE(window.isVisible());
    // The window is reused with UseValue still true from OK, so the check after Cancel sees it go
    // back to false.
    window.show();
    QTest::mouseClick(window.CancelBtn, Qt::LeftButton);
    EXPECT_FALSE(window.UseValue);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(MultilineGrid, LimitAndMaskHoldTypingAndPasting)
{
    setValue(QString());
    AttrGridWindow limited(&view, row(), QString(), 10);
    QTest::keyClicks(limited.EditField1, QStringLiteral("abcdefghijkl"));
    EXPECT_EQ(limited.text(), QStringLiteral("abcdefghij"));
    QTest::keyClick(limited.EditField1, Qt::Key_Backspace);
    // Nine characters are left after Backspace. The first Return makes ten and the second is
    // refused, since a line break counts towards the limit.
    QTest::keyClick(limited.EditField1, Qt::Key_Return);
    QTest::keyClick(limited.EditField1, Qt::Key_Return);
    EXPECT_EQ(limited.text(), QStringLiteral("abcdefghi\n"));
    limited.EditField1->selectAll();
    // Cutting empties the area but also writes the clipboard, so the text to paste is put there
    // afterwards. Of its 16 characters the first 10 fit.
    limited.EditField1->cut();
    QApplication::clipboard()->setText(QStringLiteral("0123456789ABCDEF"));
    limited.EditField1->paste();
    EXPECT_EQ(limited.text(), QStringLiteral("0123456789"));

    AttrGridWindow masked(&view, row(), QStringLiteral("99-aa"), 0);
    // 1 fits, x is no digit, 2 and the dash fit, 3 is no letter, b and c fit, and 7 comes after
    // the mask is full.
    QTest::keyClicks(masked.EditField1, QStringLiteral("1x2-3bc7"));
    EXPECT_EQ(masked.text(), QStringLiteral("12-bc"));

    // An escaped character stands for itself: "\9" takes 9 but refuses 5. A position past the end
    // is refused, and "bb;_" already ends at 2, because the part from the semicolon on adds no
    // places.
    const struct
    {
        const char* mask;
        int pos;
        char ch;
        bool ok;
    } cases[] = {{"9", 0, '5', true},    {"9", 0, 'a', false},    {"9", 1, '5', false}, {"\\9", 0, '9', true},
                 {"\\9", 0, '5', false}, {">AA", 1, 'b', true},   {"HH", 1, 'f', true}, {"HH", 1, 'g', false},
                 {"bb;_", 1, '1', true}, {"bb;_", 2, '_', false}, {"Xx", 0, '%', true}};
    for (const auto& c : cases)
        EXPECT_EQ(AttrGridWindow::maskAccepts(QString::fromLatin1(c.mask), c.pos, QLatin1Char(c.ch)), c.ok)
            << c.mask << " " << c.pos << " " << c.ch;
}

TEST_F(MultilineGrid, EditButtonOrALineBreakOpensTheWindow)
{
    // Left edge of the button: with a column of 150 and an image of 14 it is 131, so a click at
    // 130 still edits in place.
    const int button = view.ColumnWidth(1) - grid.ButtonEdit.width() - 5;
    // Left of the edit button a single line is edited in place.
    EXPECT_TRUE(view.handleCellClick(row(), 1, button - 1, 4, QString()));
    ASSERT_NE(view.ActiveCell(), nullptr);
    EXPECT_EQ(grid.LastEditCell, QString::number(row()) + ",1");
    view.endEditing();
    changes.clear();

    // On the button: the window, confirmed with Control+Return after typing.
    QString title;
    // This has to be queued before the click, because the window is answered while handleCellClick
    // runs. The cast is unchecked, so the dialog must be an AttrGridWindow.
    host.queueModal([&](QDialog& dialog) {
        auto& window = static_cast<AttrGridWindow&>(dialog);
        title = window.windowTitle();
        QTest::keyClick(window.EditField1, Qt::Key_Return);
        QTest::keyClicks(window.EditField1, QStringLiteral("two"));
        QTest::keyClick(window.EditField1, Qt::Key_Return, Qt::ControlModifier);
        return window.result();
    });
    EXPECT_TRUE(view.handleCellClick(row(), 1, button, 4, QString()));
    EXPECT_EQ(title, grid.CellText(row(), 0));
    EXPECT_EQ(notes->Value, QStringLiteral("one\ntwo"));
    EXPECT_EQ(grid.CellText(row(), 1), QStringLiteral("one\ntwo"));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].value, QStringLiteral("one\ntwo"));

    // A text with a line break opens the window anywhere, from Return on the row too.
    host.queueModal([](QDialog& dialog) {
        auto& window = static_cast<AttrGridWindow&>(dialog);
        QTest::keyClicks(window.EditField1, QStringLiteral("three"));
        QTest::keyClick(window.EditField1, Qt::Key_Escape);
        return window.result();
    });
    // The key event carries no row; ListIndex names the one Return acts on.
    grid.ListIndex = row();
    EXPECT_TRUE(view.Event_KeyDown(QStringLiteral("\r")));
    EXPECT_EQ(notes->Value, QStringLiteral("one\ntwo")); // cancelled: nothing changes
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(view.ActiveCell(), nullptr);

    // Confirming an unchanged text still reports it.
    host.queueModal([](QDialog& dialog) {
        QTest::mouseClick(static_cast<AttrGridWindow&>(dialog).OKBtn, Qt::LeftButton);
        return dialog.result();
    });
    setValue(QStringLiteral("a\rb"));
    EXPECT_TRUE(view.handleCellClick(row(), 1, 0, 0, QString()));
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1].value, QStringLiteral("a\nb")); // the text area ends its lines with LF
}

TEST_F(MultilineGrid, ModalRunEndsWhenTheWindowIsConfirmed)
{
    // The real modal loop, driven from a timer, so the test never waits for a person; should
    // the keys not end it, the guard fails the test and closes the window.
    const ModalGuard guard;
    setValue(QStringLiteral("x"));
    AttrGridWindow window(&view, row(), QString(), 0);
    // The timer is set before exec() blocks and fires once its event loop runs. The keys land
    // behind the "x", which gives "xyz".
    QTimer::singleShot(0, &window, [&] {
        QTest::keyClicks(window.EditField1, QStringLiteral("yz"));
        QTest::keyClick(window.EditField1, Qt::Key_Return, Qt::ControlModifier);
    });
    EXPECT_EQ(window.exec(), QDialog::Accepted);
    EXPECT_TRUE(window.UseValue);
    EXPECT_EQ(window.text(), QStringLiteral("xyz"));
}

} // namespace
