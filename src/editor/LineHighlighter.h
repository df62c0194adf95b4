#pragma once

#include "editor/HighlightContext.h"
#include "platform/CooperativeThread.h"

#include <QPointer>

#include <memory>
#include <unordered_set>
#include <vector>

class GapBuffer;
class HighlightDefinition;
class HighlighterOwner;
class LineManager;
class ModifiedLineRange;
class ModifiedLineRangeManager;
class TextLine;

// Colours the editor's changed lines in the background, as a cooperative task on the event
// loop. It takes the pending ranges newest first; before each of their lines it colours the
// lines on screen when the screen changed, and it carries a context that a line now leaves
// open (or no longer leaves open) down to the following lines. It repairs folds that no longer
// agree with their lines and reports to the editor through the message centre: the
// highlighter is both the type and the sender of its messages.
class LineHighlighter : public CooperativeThread
{
public:
    // Message kinds (key 1).
    enum {
        HighlightingDoneKind = 0,    // queued; the end of a run
        LineHighlightedKind = 1,     // at once; key 2 the line
        DoneWithScreenLinesKind = 2, // at once
        StartReindentingKind = 3     // queued; keys 2 and 3 the first and last line
    };
    // Lines already coloured in one pass over a range.
    using DoneSet = std::unordered_set<int>;

    // The owner must be a QObject that implements HighlighterOwner and owns the buffer and the
    // line index; they are only used while it exists. Starts the first run.
    LineHighlighter(QObject* owner, std::shared_ptr<HighlightDefinition> definition,
                    std::shared_ptr<ModifiedLineRangeManager> changedLines, GapBuffer* buffer,
                    LineManager* lines);
    ~LineHighlighter() override;

    // Colours one line and carries a changed context down, all at once: the editor's direct
    // call for the caret line. With a done set, a line already in it is skipped.
    void HighlightLine(int line, DoneSet* done);

    // Written by the editor when its syntax definition changes, while the task is stopped.
    std::shared_ptr<HighlightDefinition> definition;

protected:
    GapBuffer* buffer;
    std::shared_ptr<ModifiedLineRangeManager> changedLines;
    LineManager* mLines;

private:
    // The lines of this run's pass over its range already coloured: a flag per line (a hash
    // set of a long text's lines costs an allocation per line and many cache misses).
    struct LineMarks
    {
        std::vector<bool> marked;
        bool has(int line) const
        {
            return line >= 0 && static_cast<size_t>(line) < marked.size() &&
                   marked[static_cast<size_t>(line)];
        }
        void add(int line);
    };
    // Where a call records its coloured lines: the caller's set, this run's marks, or nowhere.
    struct DoneLines
    {
        DoneSet* set = nullptr;
        LineMarks* marks = nullptr;
        explicit operator bool() const { return set || marks; }
        bool has(int line) const { return set ? set->count(line) > 0 : marks && marks->has(line); }
        void add(int line)
        {
            if (set)
                set->insert(line);
            else if (marks)
                marks->add(line);
        }
    };
    // What is left of one HighlightLine call after its line: carrying an opened context down
    // or releasing the lines of a closed one, one line per step.
    struct LineJob
    {
        enum Mode { None, Carry, Release } mode = None;
        int next = 0; // the line to examine next
        HighlightContextPtr carried;
        HighlightContextPtr old;
        DoneLines done;
        // The context carried down was itself guessed.
        bool guessed = false;
    };
    enum class Phase { Start, TakeRange, WalkRange, WalkScreen, RangeLine, Finish };

    HighlighterOwner* owner() const;
    // Whether the context a line leaves is the one a full pass would give it.
    static bool contextKnown(const TextLine* line);
    // Before the first line on screen is coloured: colours the lines between it and the
    // nearest line above whose context is known, when that line is near enough; otherwise
    // the screen starts from the safe point (no open context) and is corrected later.
    void leadUpToScreen(int first);
    bool Event_Run();
    void resetRun();
    void beginLine(int line, DoneLines done, LineJob& job);
    // One line of the job; false once the job is over.
    bool continueLine(LineJob& job);
    void handBack(int line, DoneLines doneLines);
    void LineHighlighted(int line);
    void DoneWithScreenLines();
    void HighlightingDone();
    void StartReindenting(int from, int to);

    QPointer<QObject> mOwner;
    HighlighterOwner* mOwnerInterface = nullptr; // mOwner as the editor, while it exists
    Phase phase = Phase::Start;
    LineJob job;
    std::shared_ptr<ModifiedLineRange> range;
    LineMarks done;
    int lowestLine = 0;
    int highestLine = -1;
    bool undoSeen = false;
    bool screenWalked = false;
};
