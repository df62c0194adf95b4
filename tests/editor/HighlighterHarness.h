/*
 * Drives the background highlighter without a widget, and records what it reports. An edit goes to
 * the text storage, then to the line index, whose change notices arrive in receiveMessage and
 * become pending ranges in changed, the list shared with the highlighter. The highlighter asks its
 * questions through the owner methods, which answer from public fields a test can set. A test
 * typically edits, calls runUntilIdle and then reads the record.
 */
#pragma once

#include "editor/GapBuffer.h"
#include "editor/HighlightDefinition.h"
#include "editor/HighlighterOwner.h"
#include "editor/LineHighlighter.h"
#include "editor/LineManager.h"
#include "editor/Message.h"
#include "editor/MessageCenter.h"
#include "editor/MessageQueue.h"
#include "editor/MessageReceiver.h"
#include "editor/ModifiedLineRange.h"
#include "editor/ModifiedLineRangeManager.h"
#include "editor/TextLine.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QObject>

#include <memory>
#include <utility>
#include <vector>

// The editor as the background highlighter needs it, without a widget: text storage, line
// index, pending ranges fed by the index's change notices, a screen range, and a record of
// every message the highlighter sends.
class HighlighterHarness : public QObject, public HighlighterOwner, public MessageReceiver
{
public:
    // Registers for the line index before any text is set; otherwise the first change notices
    // would be missed and no range would become pending.
    explicit HighlighterHarness(std::shared_ptr<HighlightDefinition> definition)
        : lines(&storage, 4), changed(std::make_shared<ModifiedLineRangeManager>()),
          syntax(std::move(definition))
    {
        MessageCenter::registerForMessage(this, &lines);
        visible.CurrentIndex(); // nothing on screen before the first paint
    }
    // Destroys the highlighter while the whole harness still exists. Left to member order, visible
    // and the record would go first, and the owner methods could no longer be called.
    ~HighlighterHarness() override { highlighter.reset(); }

    void setText(const QString& text)
    {
        // Stops the task before the text under it is replaced.
        if (highlighter)
            highlighter->Kill();
        // The pending ranges refer to the old text. They go before the index is rebuilt, so that
        // ranges for the new text are not thrown away.
        changed->Clear();
        storage.setText(text);
        lines.setText(storage.Length());
        Highlight();
    }
    void replace(int offset, int length, const QString& text)
    {
        // Storage comes first here as in setText, because the index works on the text it holds.
        // Pending ranges stay, and a running task is not stopped.
        storage.replace(offset, length, text);
        lines.replace(offset, length, text);
        Highlight();
    }
    int offsetOfLine(int line) { return lines.getLine(line)->Offset(); }
    int endOfLine(int line)
    {
        // The line must exist, as the pointer is used unchecked. With an EndOffset of 4 and a
        // two-character delimiter the result is 2.
        const TextLine* l = lines.getLine(line);
        return l->EndOffset() - l->delimiterLength;
    }

    // Starts the task when it is not running; creates it on first use.
    void Highlight()
    {
        if (!highlighter) {
            highlighter = std::make_unique<LineHighlighter>(this, syntax, changed, &storage, &lines);
            highlighter->SetPriority(10);
            MessageCenter::registerForMessage(this, highlighter.get());
            // The first call creates and registers the highlighter but does not call Run(); later
            // calls do.
            return;
        }
        highlighter->Run();
    }

    // Lets the event loop run until the task has stopped and no message waits.
    void runUntilIdle()
    {
        QElapsedTimer timer;
        timer.start();
        // The limit of five seconds keeps a task that never stops from hanging the test run.
        // Reaching it is not reported, so tests must check the record.
        while (timer.elapsed() < 5000) {
            QCoreApplication::processEvents();
            // Both conditions are needed: a stopped task may have messages still queued, and
            // leaving then would lose the last entries. A null queue counts as nothing waiting.
            const bool waiting = MessageCenter::queue() && MessageCenter::queue()->count() > 0;
            if ((!highlighter || !highlighter->IsRunning()) && !waiting)
                break;
        }
    }

    void clearRecord()
    {
        // screenDoneAfter keeps its old value, so read it only when screenDone is above 0.
        highlighted.clear();
        screenDone = 0;
        runsDone = 0;
        reindent.clear();
        invalidated.clear();
    }

    void receiveMessage(Message& message) override
    {
        const int kind = message.Info(1).toInt();
        // The sender is checked before the kind, since each sender numbers its kinds for itself.
        if (message.MessageType() == &lines) {
            if (kind == LineManager::LineChangedRangeKind)
                changed->AddRange(
                    std::make_shared<ModifiedLineRange>(message.Info(2).toInt(), message.Info(3).toInt()));
            return;
        }
        switch (kind) {
        case LineHighlighter::HighlightingDoneKind:
            ++runsDone;
            break;
        case LineHighlighter::LineHighlightedKind:
            highlighted.push_back(message.Info(2).toInt());
            break;
        case LineHighlighter::DoneWithScreenLinesKind:
            ++screenDone;
            // A snapshot of the count: with 5 lines reported so far it stays 5 while highlighted
            // goes on growing.
            screenDoneAfter = static_cast<int>(highlighted.size());
            break;
        case LineHighlighter::StartReindentingKind:
            reindent.emplace_back(message.Info(2).toInt(), message.Info(3).toInt());
            break;
        }
    }

    int LineCount() const override { return lines.Count(); }
    bool IsUndoing() const override { return undoing; }
    // Handed out by reference, so the highlighter and the test work on the same range.
    ModifiedLineRange& VisibleLineRange() override { return visible; }
    bool KeepEntireTextIndented() const override { return keepIndented; }
    bool IndentVisually() const override { return indentVisually; }
    int CaretLine() const override { return caretLine; }
    bool EnableLineFoldings() const override { return folding; }
    void InvalidateLine(int line) override { invalidated.push_back(line); }

    // Declared before lines, which takes its address in the constructor; members are initialised
    // in this order.
    GapBuffer storage;
    LineManager lines;
    std::shared_ptr<ModifiedLineRangeManager> changed;
    std::shared_ptr<HighlightDefinition> syntax;
    std::unique_ptr<LineHighlighter> highlighter;
    ModifiedLineRange visible{0, 0};

    bool undoing = false;
    bool keepIndented = false;
    bool indentVisually = false;
    int caretLine = 0;
    bool folding = true;

    // Line numbers in order of arrival; a line highlighted twice is listed twice.
    std::vector<int> highlighted;
    int screenDone = 0;
    int screenDoneAfter = -1; // lines highlighted when the screen was reported done
    int runsDone = 0;
    std::vector<std::pair<int, int>> reindent;
    std::vector<int> invalidated;
};
