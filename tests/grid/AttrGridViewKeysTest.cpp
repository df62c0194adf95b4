#include "GridViewTestSupport.h"

#include "platform/Keys.h"

#include <QLineEdit>

namespace {

// Groups: Size (Width, hidden Depth, Height), a hidden group, a collapsed group, Text (Font,
// Align). Captions are the names.
struct KeyGrid : GridView
{
    AttrGridBox::LinePtr size, width, depth, height, hiddenGroup, ghost, folded, inside, text, font, align;
    QStringList changes;

    void SetUp() override
    {
        GridView::SetUp();
        grid.Hierarchical = true;
        size = addHeader(QStringLiteral("Size"));
        width = addProperty(QStringLiteral("Width"), size, 3, QStringLiteral("10"));
        depth = addProperty(QStringLiteral("Depth"), size, 3, QString(), false);
        height = addProperty(QStringLiteral("Height"), size, 3, QStringLiteral("20"));
        hiddenGroup = addHeader(QStringLiteral("Hidden"), false);
        ghost = addProperty(QStringLiteral("Ghost"), hiddenGroup, 3);
        folded = addHeader(QStringLiteral("Folded"), true, false);
        inside = addProperty(QStringLiteral("Inside"), folded, 3);
        text = addHeader(QStringLiteral("Text"));
        font = addProperty(QStringLiteral("Font"), text, 3, QStringLiteral("Arial"));
        align = addProperty(QStringLiteral("Align"), text, 3, QStringLiteral("left"));
        width->Numeric = true;
        grid.LoadRows(false);
        grid.CellValueChanged = [this](int, int, const QString& name, const QString& value) {
            changes << name + "=" + value;
        };
    }

    QString selected() const
    {
        return grid.ListIndex < 0 ? QStringLiteral("none") : grid.CellText(grid.ListIndex, 0);
    }
};

TEST_F(KeyGrid, ArrowsStepOverHeadersHiddenAndCollapsedLines)
{
    ASSERT_EQ(grid.ListCount(), 7); // Size, Width, Height, Folded, Text, Font, Align
    const QString down(QChar(Keys::Down));
    const QString up(QChar(Keys::Up));
    grid.ListIndex = rowOf(width);
    const struct
    {
        QString key;
        const char* expected;
    } steps[] = {
        {down, "Height:"}, {down, "Font:"}, {down, "Align:"}, {down, "Align:"}, // stays at the end
        {up, "Font:"},     {up, "Height:"}, {up, "Width:"},   {up, "none"},     // above the first
    };
    for (const auto& step : steps) {
        EXPECT_TRUE(view.Event_KeyDown(step.key));
        EXPECT_EQ(selected(), QString::fromLatin1(step.expected));
    }
    // Expanding the folded group makes its line a target.
    grid.ListIndex = rowOf(height);
    grid.SetExpanded(rowOf(folded), true);
    ASSERT_TRUE(folded->expanded);
    EXPECT_TRUE(view.Event_KeyDown(down));
    EXPECT_EQ(selected(), QStringLiteral("Inside:"));
    EXPECT_TRUE(view.Event_KeyDown(down));
    EXPECT_EQ(selected(), QStringLiteral("Font:"));
}

TEST_F(KeyGrid, NextEditableRowCountsOnlyRowsThatExist)
{
    EXPECT_EQ(view.NextEditableRow(rowOf(height), true), rowOf(font));
    EXPECT_EQ(view.NextEditableRow(rowOf(font), false), rowOf(height));
    EXPECT_EQ(view.NextEditableRow(rowOf(align), true), grid.ListCount());
    EXPECT_EQ(view.NextEditableRow(rowOf(width), false), -1);
    EXPECT_EQ(view.NextEditableRow(-1, false), -2);
}

TEST_F(KeyGrid, FirstLetterJumpsToTheNextCaptionAndWraps)
{
    // An "F" caption for the header too: headers never match.
    grid.ListIndex = rowOf(width);
    EXPECT_TRUE(view.Event_KeyDown(QStringLiteral("f")));
    EXPECT_EQ(selected(), QStringLiteral("Font:"));
    EXPECT_TRUE(view.Event_KeyDown(QStringLiteral("H")));
    EXPECT_EQ(selected(), QStringLiteral("Height:"));
    EXPECT_TRUE(view.Event_KeyDown(QStringLiteral("h"))); // back round to itself
    EXPECT_EQ(selected(), QStringLiteral("Height:"));
    EXPECT_FALSE(view.Event_KeyDown(QStringLiteral("z")));
    EXPECT_EQ(selected(), QStringLiteral("Height:"));
    EXPECT_FALSE(view.Event_KeyDown(QString(QChar(Keys::Escape))));
}

TEST_F(KeyGrid, EditingCommitsAndReportsAtEveryEnd)
{
    grid.ListIndex = rowOf(width);
    ASSERT_TRUE(view.Event_KeyDown(QStringLiteral("\r")));
    QLineEdit* editor = view.ActiveCell();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("10"));
    EXPECT_EQ(editor->selectedText(), QStringLiteral("10"));
    editor->setText(QStringLiteral("2*3+1"));
    // Tab commits the numeric cell's result and moves editing to the next row.
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(width->Value, QStringLiteral("7"));
    EXPECT_EQ(grid.CellText(rowOf(width), 1), QStringLiteral("7"));
    EXPECT_EQ(changes, QStringList{"Size.Width=7"});
    ASSERT_NE(view.ActiveCell(), nullptr);
    EXPECT_EQ(view.EditRow(), rowOf(height));

    // Shift-Tab goes back up; leaving without a change still reports.
    QTest::keyClick(view.ActiveCell(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(changes.last(), QStringLiteral("Size.Height=20"));
    ASSERT_NE(view.ActiveCell(), nullptr);
    EXPECT_EQ(view.EditRow(), rowOf(width));

    // Text that is no expression keeps the previous value, and reports it.
    view.ActiveCell()->setText(QStringLiteral("wide"));
    view.endEditing();
    EXPECT_EQ(width->Value, QStringLiteral("7"));
    EXPECT_EQ(grid.CellText(rowOf(width), 1), QStringLiteral("7"));
    EXPECT_EQ(changes.last(), QStringLiteral("Size.Width=7"));
    EXPECT_EQ(view.ActiveCell(), nullptr);
}

// What a cell holds after its text is typed and a key ends the editing: Escape gives back the
// value the cell had, as Qt's own item views do; a number row takes a sum of numbers as its
// result and an expression over the skin's placeholders ("[X]+21") as it is typed. A number row
// emptied (its text deleted, or blanks typed) gives back the number it held, as any text that is
// no number does; a text row emptied is empty.
TEST_F(KeyGrid, EachKeyThatEndsEditingLeavesTheValueItMeans)
{
    const struct
    {
        const char* row; // "Width" (a number row) or "Font"
        const char* typed;
        Qt::Key key;
        const char* value;
    } cases[] = {
        {"Font", "ZZ", Qt::Key_Escape, "Arial"},
        {"Width", "99", Qt::Key_Escape, "10"},
        {"Font", "ZZ", Qt::Key_Return, "ZZ"},
        {"Width", "2*3+1", Qt::Key_Return, "7"},
        {"Width", "[X]+21", Qt::Key_Return, "[X]+21"},
        {"Width", "[SWIDTH]-[DWIDTH]/2", Qt::Key_Tab, "[SWIDTH]-[DWIDTH]/2"},
        {"Width", "wide", Qt::Key_Return, "10"},
        {"Width", "[X", Qt::Key_Return, "10"},
        {"Width", "", Qt::Key_Return, "10"},
        {"Width", "  ", Qt::Key_Tab, "10"},
        {"Font", "", Qt::Key_Return, ""},
        {"Width", "", Qt::Key_Escape, "10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " " + c.typed);
        const AttrGridBox::LinePtr line = QLatin1String(c.row) == QLatin1String("Font") ? font : width;
        const QString before = line->Value;
        grid.ListIndex = rowOf(line);
        ASSERT_TRUE(view.Event_KeyDown(QStringLiteral("\r")));
        ASSERT_NE(view.ActiveCell(), nullptr);
        view.ActiveCell()->selectAll();
        QTest::keyClick(view.ActiveCell(), Qt::Key_Delete);
        QTest::keyClicks(view.ActiveCell(), QString::fromLatin1(c.typed));
        QTest::keyClick(view.ActiveCell(), c.key);
        if (view.ActiveCell())
            view.endEditing();
        EXPECT_EQ(line->Value.toStdString(), c.value);
        EXPECT_EQ(grid.CellText(rowOf(line), 1).toStdString(), c.value);
        line->Value = before;
        grid.SetCellText(rowOf(line), 1, before);
    }
}

TEST_F(KeyGrid, TabPastTheEndsStartsNoEditingElsewhere)
{
    grid.ListIndex = rowOf(align);
    ASSERT_TRUE(view.Event_KeyDown(QStringLiteral("\r")));
    view.ActiveCell()->setText(QStringLiteral("right"));
    QTest::keyClick(view.ActiveCell(), Qt::Key_Tab);
    EXPECT_EQ(view.ActiveCell(), nullptr);
    EXPECT_EQ(align->Value, QStringLiteral("right"));
    EXPECT_EQ(changes, QStringList{"Text.Align=right"});
    EXPECT_FALSE(view.Event_CellKeyDown(0, 1, QString(QChar(Keys::Tab)), true)); // Shift-Tab on the first row
}

TEST_F(KeyGrid, ReturnInTheEditorEndsEditingAndRaisesCellAction)
{
    QStringList actions;
    grid.CellAction = [&](int, int, const QString& name, const QString& value) {
        actions << name + "=" + value;
    };
    grid.ListIndex = rowOf(font);
    ASSERT_TRUE(view.Event_KeyDown(QStringLiteral("\n")));
    view.ActiveCell()->setText(QStringLiteral("Courier"));
    QTest::keyClick(view.ActiveCell(), Qt::Key_Return);
    EXPECT_EQ(view.ActiveCell(), nullptr);
    EXPECT_EQ(changes, QStringList{"Text.Font=Courier"});
    EXPECT_EQ(actions, QStringList{"Text.Font=Courier"});
}

TEST_F(KeyGrid, NoSelectedRowMeansNoEditing)
{
    grid.ListIndex = -1;
    EXPECT_FALSE(view.Event_KeyDown(QStringLiteral("\r")));
    EXPECT_EQ(view.ActiveCell(), nullptr);
}

TEST_F(KeyGrid, RealKeysReachTheList)
{
    view.setFocus();
    grid.ListIndex = rowOf(width);
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(selected(), QStringLiteral("Height:"));
    QTest::keyClick(&view, Qt::Key_A);
    EXPECT_EQ(selected(), QStringLiteral("Align:"));
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_NE(view.ActiveCell(), nullptr);
}

} // namespace
