/*
 * Tests the undo history at two levels. The manager's own rules, such as grouping, refusal during
 * a replay, the saved state and disabling, are checked with records that merely write to a log.
 * Then real edits on an editor harness are undone and redone, comparing text, caret and line table
 * after each step. Records move between an undo and a redo stack, and a newly accepted record
 * empties the redo side.
 */
#include "EditorHarness.h"
#include "LineCheck.h"

#include "editor/UndoManager.h"
#include "editor/UndoableAction.h"

#include <gtest/gtest.h>

namespace {

// A record that only logs, for the manager's own rules.
struct Logged : UndoableAction
{
    int id;
    std::string name;
    // Not owned: the string must outlive every manager holding such a record, which is why the
    // tests declare it first.
    std::string* log;
    // When set, Undo tries to push a further record in the middle of the replay.
    UndoManager* manager = nullptr;
    Logged(int id_, std::string n, std::string* l) : id(id_), name(std::move(n)), log(l) {}
    int EventID() const override { return id; }
    void setEventID(int v) override { id = v; }
    void Undo() override
    {
        *log += "u" + name + " ";
        // An edit made by a replay is never recorded.
        if (manager)
            manager->Push(std::make_unique<Logged>(0, "inner", log));
    }
    void Redo() override { *log += "r" + name + " "; }
};

} // namespace

TEST(UndoManager, GroupingTable)
{
    struct Case
    {
        std::vector<int> ids;
        int undos;
        const char* log;
        int left;
    };
    // Records are named by position. For ids 5, 7, 7 one undo takes 2 and then 1, because they
    // share an id, and leaves one record. An id of 0 never groups, not even with another 0, and it
    // also separates equal ids: in 3, 3, 0, 3 the first undo takes just the last record.
    const std::vector<Case> cases = {
        {{5, 7, 7}, 1, "u2 u1 ", 1}, {{5, 7, 7}, 2, "u2 u1 u0 ", 0}, {{0, 0}, 1, "u1 ", 1},
        {{3, 3, 0, 3}, 1, "u3 ", 3}, {{3, 3, 3}, 1, "u2 u1 u0 ", 0},
    };
    for (const auto& c : cases) {
        std::string log;
        UndoManager m;
        for (size_t i = 0; i < c.ids.size(); ++i)
            m.Push(std::make_unique<Logged>(c.ids[i], std::to_string(i), &log));
        for (int k = 0; k < c.undos; ++k)
            m.Undo();
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(m.undoCount(), c.left);
    }
}

TEST(UndoManager, ReplaysAreNotRecorded)
{
    std::string log;
    UndoManager m;
    auto record = std::make_unique<Logged>(1, "a", &log);
    record->manager = &m;
    m.Push(std::move(record));
    m.Push(std::make_unique<Logged>(2, "b", &log));
    m.Undo();
    m.Undo(); // its replay pushes: refused, and the redo stack stays
    EXPECT_EQ(m.redoCount(), 2);
    EXPECT_EQ(m.undoCount(), 0);
    // Redo takes the record undone last, so "a" comes back while "b" waits on the redo stack until
    // the next push discards it.
    m.Redo();
    EXPECT_EQ(log, "ub ua ra ");
    m.Push(std::make_unique<Logged>(3, "c", &log));
    EXPECT_FALSE(m.CanRedo());
}

TEST(UndoManager, DirtyStateFollowsTheSavedRecord)
{
    std::string log;
    // An id of 0 keeps the pushes ungrouped, so each Undo takes back exactly one.
    auto push = [&](UndoManager& m) { m.Push(std::make_unique<Logged>(0, "x", &log)); };
    {
        UndoManager m;
        push(m);
        push(m);
        push(m);
        m.Undo();
        m.Undo();
        m.Undo();
        // Nothing was marked as saved here, so the empty history counts as the clean state, and
        // three undos lead back to it.
        EXPECT_FALSE(m.IsDirty());
    }
    {
        UndoManager m;
        push(m);
        // Marks the newest record as the saved one: stepping back over it makes the text dirty,
        // and redoing it makes it clean again.
        m.ResetDirtyFlag();
        m.Undo();
        EXPECT_TRUE(m.IsDirty());
        m.Redo();
        EXPECT_FALSE(m.IsDirty());
    }
    {
        // Saved, undone, then a new edit: the text differs from the saved one.
        UndoManager m;
        push(m);
        m.ResetDirtyFlag();
        m.Undo();
        // Discards the undone record that carried the saved mark. An empty undo stack therefore no
        // longer means clean, unlike in the first block.
        push(m);
        EXPECT_TRUE(m.IsDirty());
        m.Undo();
        EXPECT_TRUE(m.IsDirty()); // the saved state cannot be reached any more
    }
    {
        UndoManager m;
        push(m);
        m.Reset();
        EXPECT_FALSE(m.IsDirty());
        EXPECT_FALSE(m.CanUndo());
    }
}

TEST(UndoManager, DisabledHidesAndKeepsHistory)
{
    std::string log;
    UndoManager m;
    m.Push(std::make_unique<Logged>(0, "a", &log));
    m.setEnabled(false);
    EXPECT_FALSE(m.CanUndo());
    // Dropped, not queued: after enabling again, the undo below reaches "a" and nothing is left
    // behind it.
    m.Push(std::make_unique<Logged>(0, "lost", &log));
    m.Undo();
    EXPECT_EQ(log, "");
    m.setEnabled(true);
    m.Undo();
    EXPECT_EQ(log, "ua ");
    EXPECT_FALSE(m.CanUndo());
}

TEST(Undo, RecordsAgainstTheEditor)
{
    struct Case
    {
        const char* name;
        const char* text;
        std::function<void(EditorHarness&)> edit;
        const char* afterEdit;
        int caretAfterUndo;
        int caretAfterRedo;
    };
    // A CR LF is deleted as one unit from either side. Return goes in as CR LF in a CR LF
    // document, so redo puts the caret at 1 + 2 = 3; that edit never set the caret, and undo
    // returns it to 0.
    const std::vector<Case> cases = {
        {"forward delete of a CR LF", "ab\r\ncd",
         [](EditorHarness& e) {
             e.caret = 2;
             e.forwardDelete();
         },
         "abcd", 2, 2},
        {"backspace over a CR LF", "ab\r\ncd",
         [](EditorHarness& e) {
             // Column 4 is right behind the LF. Backspace removes both characters and ends at 2,
             // so undo and redo must restore different carets.
             e.caret = 4;
             e.backspace();
         },
         "abcd", 4, 2},
        {"forward delete of a letter", "abc",
         [](EditorHarness& e) {
             e.caret = 1;
             e.forwardDelete();
         },
         "ac", 1, 1},
        {"typed text", "abc",
         [](EditorHarness& e) {
             e.caret = 3;
             e.Insert(3, "xy");
         },
         "abcxy", 3, 5},
        {"Return in a CR LF document", "ab\r\ncd", [](EditorHarness& e) { e.Insert(1, "\r"); },
         "a\r\nb\r\ncd", 0, 3},
    };
    for (const auto& c : cases) {
        EditorHarness e;
        e.setText(c.text);
        c.edit(e);
        EXPECT_EQ(e.text().toStdString(), c.afterEdit) << c.name;
        e.undo.Undo();
        EXPECT_EQ(e.text().toStdString(), c.text) << c.name;
        EXPECT_EQ(e.caret, c.caretAfterUndo) << c.name;
        // An empty string means the line table agrees with the text. It is checked after both
        // directions, as each replay has to update the table along with the text.
        EXPECT_EQ(lineTableProblem(e.lines, e.text()), "") << c.name;
        e.undo.Redo();
        EXPECT_EQ(e.text().toStdString(), c.afterEdit) << c.name;
        EXPECT_EQ(e.caret, c.caretAfterRedo) << c.name;
        EXPECT_EQ(lineTableProblem(e.lines, e.text()), "") << c.name;
    }
}

TEST(Undo, ReplayInsertsALoneCRUnchanged)
{
    // A mixed document in which a single CR was removed on its own.
    EditorHarness e;
    e.setText("ab\r\ncd\ref");
    // Position 6 is the single CR after "cd". Undo must put back exactly that character, although
    // inserting "\r" as an edit into a CR LF document adds an LF.
    e.Remove_private(6, 1, false);
    EXPECT_EQ(e.text(), "ab\r\ncdef");
    e.undo.Undo();
    EXPECT_EQ(e.text(), "ab\r\ncd\ref");
    EXPECT_EQ(lineTableProblem(e.lines, e.text()), "");
}

TEST(Undo, UndoClampsTheCaretAndIgnoresAGoneEditor)
{
    EditorHarness e;
    e.setText("abcdef");
    // The record asks for caret 50 in a text of 6 characters, so undo has to settle for the end,
    // 6.
    e.undo.Push(std::make_unique<UndoableDelete>(&e, 6, "", 50, 0));
    e.undo.Undo();
    EXPECT_EQ(e.caret, 6);

    // Declared outside the block so that the history outlives the editor its record refers to.
    UndoManager m;
    {
        EditorHarness gone;
        m.Push(std::make_unique<UndoableReplace>(&gone, 0, "", "x", 0, 0));
    }
    m.Undo(); // moved and counted, changes nothing
    EXPECT_TRUE(m.CanRedo());
}
