#include "EditorHarness.h"
#include "LineCheck.h"
#include "editor/EditorWork.h"
#include "editor/HighlightDefinition.h"
#include "editor/StyleRunList.h"
#include "editor/TextLine.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

#include <vector>

// Thousands of edits, undos and redos; after each step the storage and the line table must
// match a plain string that went through the same changes.
TEST(RandomEdits, StorageAndLinesFollowAPlainString)
{
    QRandomGenerator rng(20240611);
    const QString snippets[] = {"a",   "b",        " ",    "\t",     "\n",  "\r", "\r\n",
                                "xyz", "<skin>\n", "\n\n", "\r\r\n", "q\r", "\nw"};
    EditorHarness e;
    QString model = "start\r\nof\nthe\rtext";
    e.setText(model);
    std::vector<QString> history{model}; // texts after each recorded step
    std::vector<QString> redo;
    int nextId = 1;

    for (int step = 0; step < 4000; ++step) {
        const int action = rng.bounded(100);
        const int length = static_cast<int>(model.size());
        if (action < 12 && e.undo.CanUndo()) {
            e.undo.Undo();
            redo.push_back(history.back());
            history.pop_back();
            model = history.back();
        } else if (action < 20 && e.undo.CanRedo()) {
            e.undo.Redo();
            history.push_back(redo.back());
            redo.pop_back();
            model = history.back();
        } else {
            // Each user action is one undo step (its own id).
            e.currentEventID = nextId++;
            const int offset = rng.bounded(length + 1);
            if (action < 55) {
                const QString text = snippets[rng.bounded(int(std::size(snippets)))];
                // Typing Return inserts the line ending the document has before the edit.
                const QString inserted = text == "\r" ? e.lines.lineEnding : text;
                e.Replace_private(offset, 0, text, -1, false, false);
                model.insert(offset, inserted);
            } else if (action < 80 && length > 0) {
                const int n = std::min(1 + rng.bounded(6), length - std::min(offset, length));
                if (n == 0)
                    continue;
                e.Remove_private(offset, n, false);
                model.remove(offset, n);
            } else if (length > 0) {
                const int n = std::min(rng.bounded(5), length - offset);
                const QString text = snippets[rng.bounded(int(std::size(snippets)))] + "z";
                e.Replace_private(offset, n, text, -1, false, false);
                model.replace(offset, n, text);
            } else {
                continue;
            }
            history.push_back(model);
            redo.clear();
        }
        ASSERT_EQ(e.text().toUtf8().toPercentEncoding().toStdString(),
                  model.toUtf8().toPercentEncoding().toStdString())
            << "step " << step << " action " << action;
        ASSERT_EQ(lineTableProblem(e.lines, model), "") << "step " << step;
    }
}

// Many single-character edits at random places: the fast paths only.
TEST(RandomEdits, SingleCharactersKeepTheIndex)
{
    QRandomGenerator rng(7);
    GapBuffer storage;
    LineManager lines(&storage, 4);
    QString model;
    for (int i = 0; i < 300; ++i)
        model += QString("line %1 with some text\r\n").arg(i);
    storage.setText(model);
    lines.setText(storage.Length());
    const QString letters = "abc \t<>=\"\r\n";
    for (int step = 0; step < 5000; ++step) {
        const int offset = rng.bounded(int(model.size()) + 1);
        if (rng.bounded(2) == 0 || model.isEmpty()) {
            const QString c = letters.mid(rng.bounded(int(letters.size())), 1);
            storage.insert(offset, c);
            lines.insert(offset, c);
            model.insert(offset, c);
        } else if (offset < model.size()) {
            storage.remove(offset, 1);
            lines.remove(offset, 1);
            model.remove(offset, 1);
        }
        // Between full checks only look-ups by offset, so shifted offsets stay pending.
        const int probe = rng.bounded(int(model.size()) + 1);
        const int expected = static_cast<int>(expectedLines(model.left(probe)).size()) - 1;
        const bool insideCrLf =
            probe > 0 && probe < model.size() && model[probe - 1] == '\r' && model[probe] == '\n';
        if (probe > 0 && !insideCrLf) {
            ASSERT_EQ(lines.getLineNumberForOffset(probe, 0), expected) << "step " << step;
        }
        if (step % 37 == 0) {
            ASSERT_EQ(lineTableProblem(lines, model), "") << "step " << step;
        }
    }
    ASSERT_EQ(lineTableProblem(lines, model), "");
    ASSERT_EQ(storage.getText(0, storage.Length()), model);
}

namespace {

// Plays the highlighter: a line with "{" opens a block, one with "}" closes it. Only lines on
// screen are re-marked, and a folded line keeps its marks, as re-highlighting leaves them.
void markBlocks(EditorHarness& e)
{
    for (int i = 0; i < e.lines.Count(); ++i) {
        TextLine* line = e.lines.getLine(i);
        if (!line->visible || line->folded)
            continue;
        const QString text = e.storage.getText(line->Offset(), line->Length());
        line->isBlockStart = text.contains('{');
        line->isBlockEnd = text.contains('}');
    }
}

} // namespace

// Edits, undos and redos mixed with folding and unfolding: after every step the line table
// matches the text, every hidden line lies in a collapsed block that can be opened, and the
// hidden count and both mappings agree with the lines.
TEST(RandomEdits, FoldingStaysConsistent)
{
    QRandomGenerator rng(1103);
    const QString snippets[] = {"a", " ", "{", "}", "\n", "\r\n", "{\n", "}\n", "\n}\n{\n", "x{y}z", "\r"};
    EditorHarness e;
    QString model;
    for (int i = 0; i < 12; ++i)
        model += i % 4 == 0 ? "{ open\n" : i % 4 == 3 ? "} close\n" : "  body\n";
    e.setText(model);
    std::vector<QString> history{model};
    std::vector<QString> redo;
    int nextId = 1;

    for (int step = 0; step < 3000; ++step) {
        markBlocks(e);
        const int action = rng.bounded(100);
        const int length = static_cast<int>(model.size());
        std::string what;
        if (action < 20) {
            // The gutter offers only lines on screen.
            const int line =
                e.lines.getNumberOfLinesNeededToView(rng.bounded(e.lines.Count() - e.lines.invisibleLines()));
            e.lines.toggleLineFolding(line);
            what = "toggle " + std::to_string(line);
        } else if (action < 23) {
            e.lines.foldAll();
            what = "fold all";
        } else if (action < 25) {
            e.lines.unfoldAll();
            what = "unfold all";
        } else if (action < 28) {
            const int line = rng.bounded(e.lines.Count());
            e.lines.revealLine(line);
            what = "reveal " + std::to_string(line);
            EXPECT_TRUE(e.lines.getLine(line)->visible) << "step " << step << " " << what;
        } else if (action < 38 && e.undo.CanUndo()) {
            e.undo.Undo();
            redo.push_back(history.back());
            history.pop_back();
            model = history.back();
            what = "undo";
        } else if (action < 45 && e.undo.CanRedo()) {
            e.undo.Redo();
            history.push_back(redo.back());
            redo.pop_back();
            model = history.back();
            what = "redo";
        } else {
            e.currentEventID = nextId++;
            const int offset = rng.bounded(length + 1);
            if (action < 70) {
                const QString text = snippets[rng.bounded(int(std::size(snippets)))];
                const QString inserted = text == "\r" ? e.lines.lineEnding : text;
                e.Replace_private(offset, 0, text, -1, false, false);
                model.insert(offset, inserted);
                what = "insert at " + std::to_string(offset);
            } else if (action < 90 && length > 150) {
                // Mostly short removals, sometimes a range across several lines; a short text
                // grows instead, so that there are blocks to fold.
                const int most = rng.bounded(4) == 0 ? 40 : 3;
                const int n = std::min(1 + rng.bounded(most), length - std::min(offset, length));
                if (n == 0)
                    continue;
                e.Remove_private(offset, n, false);
                model.remove(offset, n);
                what = "remove " + std::to_string(n) + " at " + std::to_string(offset);
            } else if (length > 0) {
                const int n = std::min(rng.bounded(8), length - offset);
                const QString text = snippets[rng.bounded(int(std::size(snippets)))] + "w";
                e.Replace_private(offset, n, text, -1, false, false);
                model.replace(offset, n, text);
                what = "replace " + std::to_string(n) + " at " + std::to_string(offset);
            } else {
                continue;
            }
            history.push_back(model);
            redo.clear();
        }
        ASSERT_EQ(e.text(), model) << "step " << step << " " << what;
        ASSERT_EQ(lineTableProblem(e.lines, model), "") << "step " << step << " " << what;
        ASSERT_EQ(foldingProblem(e.lines), "") << "step " << step << " " << what;
    }
}

// A line too long to colour is split again only around each key typed or deleted: after random
// single-character edits (one or two between splits) its runs are exactly those of a fresh
// split of its text, and a single edit splits a few runs' worth of characters, not the line.
TEST(RandomEdits, ALongPlainLineIsSplitAgainOnlyAroundEachKey)
{
    QRandomGenerator rng(4242);
    const QString letters = "ab  \t<>=\"x";
    QString model;
    while (model.size() < TextLine::LongLineLimit + 5000)
        model += letters.at(rng.bounded(int(letters.size())));
    GapBuffer storage;
    LineManager lines(&storage, 4);
    storage.setText(model);
    lines.setText(storage.Length());
    const QColor black(Qt::black);
    lines.getLine(0)->Highlight(nullptr, storage, nullptr, black);
    EditorWork& work = EditorWork::counters();
    for (int step = 0; step < 3000; ++step) {
        const int edits = rng.bounded(8) == 0 ? 2 : 1;
        for (int k = 0; k < edits; ++k) {
            const int offset = rng.bounded(int(model.size()));
            if (rng.bounded(2) == 0) {
                const QString c = letters.mid(rng.bounded(int(letters.size())), 1);
                storage.insert(offset, c);
                lines.insert(offset, c);
                model.insert(offset, c);
            } else {
                storage.remove(offset, 1);
                lines.remove(offset, 1);
                model.remove(offset, 1);
            }
        }
        work.reset();
        TextLine* line = lines.getLine(0);
        ASSERT_EQ(lines.Count(), 1);
        line->Highlight(nullptr, storage, nullptr, black);
        if (edits == 1) {
            ASSERT_LT(work.charactersSplit, 200) << "step " << step;
        }
        StyleRunList fresh;
        HighlightDefinition::AppendPlainSegments(QStringView(model), black, fresh);
        ASSERT_EQ(line->runs.size(), fresh.size()) << "step " << step;
        for (size_t i = 0; i < fresh.size(); ++i) {
            ASSERT_EQ(line->runs[i].start, fresh[i].start) << "step " << step << " run " << i;
            ASSERT_EQ(line->runs[i].length, fresh[i].length) << "step " << step << " run " << i;
            ASSERT_EQ(line->runs[i].type, fresh[i].type) << "step " << step << " run " << i;
            ASSERT_EQ(line->runs[i].style, fresh[i].style) << "step " << step << " run " << i;
        }
    }

    // Runs made by something else than a plain split (colours, say, before the line grew past
    // the limit) are never patched: the line is split whole again.
    TextLine* line = lines.getLine(0);
    line->setSegments(line->Segments());
    storage.insert(7, QStringLiteral("a"));
    lines.insert(7, QStringLiteral("a"));
    model.insert(7, QStringLiteral("a"));
    work.reset();
    line->Highlight(nullptr, storage, nullptr, black);
    EXPECT_EQ(work.charactersSplit, model.size());
}
