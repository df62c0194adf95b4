#include "editor/LineHighlighter.h"

#include "editor/GapBuffer.h"
#include "editor/HighlightDefinition.h"
#include "editor/HighlighterOwner.h"
#include "editor/LineManager.h"
#include "editor/Message.h"
#include "editor/MessageCenter.h"
#include "editor/ModifiedLineRange.h"
#include "editor/ModifiedLineRangeManager.h"
#include "editor/TextLine.h"

#include <algorithm>

LineHighlighter::LineHighlighter(QObject* owner, std::shared_ptr<HighlightDefinition> definition_,
                                 std::shared_ptr<ModifiedLineRangeManager> changedLines_, GapBuffer* buffer_,
                                 LineManager* lines)
    : definition(std::move(definition_)), buffer(buffer_), changedLines(std::move(changedLines_)),
      mLines(lines), mOwner(owner)
{
    mOwnerInterface = dynamic_cast<HighlighterOwner*>(owner);
    Step = [this] { return Event_Run(); };
    // A stopped task (ended or killed) starts its next run from the beginning.
    Finished = [this] { resetRun(); };
    SetPriority(5);
    Run();
}

LineHighlighter::~LineHighlighter()
{
    Kill();
    MessageCenter::forgetType(this);
}

HighlighterOwner* LineHighlighter::owner() const
{
    return mOwner ? mOwnerInterface : nullptr;
}

void LineHighlighter::resetRun()
{
    phase = Phase::Start;
    job = LineJob();
    range.reset();
    done.marked.clear();
}

bool LineHighlighter::Event_Run()
{
    HighlighterOwner* o = owner();
    // Without its editor a run colours nothing and says nothing.
    if (!o)
        return false;
    if (job.mode != LineJob::None) {
        continueLine(job);
        return true;
    }
    for (;;) {
        switch (phase) {
        case Phase::Start:
            lowestLine = o->LineCount();
            highestLine = -1;
            undoSeen = o->IsUndoing();
            phase = Phase::TakeRange;
            break;
        case Phase::TakeRange:
            if (changedLines->RangeCount() == 0) {
                phase = Phase::Finish;
                break;
            }
            range = changedLines->NextRange();
            done.marked.assign(static_cast<size_t>(std::max(o->LineCount(), 0)), false);
            if (o->IsUndoing())
                undoSeen = true;
            phase = Phase::WalkRange;
            break;
        case Phase::WalkRange:
            if (!range->NextIndex()) {
                range.reset();
                phase = Phase::TakeRange;
                return true;
            }
            screenWalked = false;
            phase = Phase::WalkScreen;
            break;
        case Phase::WalkScreen: {
            ModifiedLineRange& screen = o->VisibleLineRange();
            if (screen.NextIndex()) {
                const int line = screen.CurrentIndex();
                if (!screenWalked)
                    leadUpToScreen(line);
                screenWalked = true;
                beginLine(line, DoneLines{nullptr, &done}, job);
                return true;
            }
            if (screenWalked)
                DoneWithScreenLines();
            phase = Phase::RangeLine;
            break;
        }
        case Phase::RangeLine: {
            const int m = range->CurrentIndex();
            // Lines that no longer exist count too: they bound the re-indent request.
            highestLine = std::max(highestLine, m);
            lowestLine = std::min(lowestLine, m);
            phase = Phase::WalkRange;
            beginLine(m, DoneLines{nullptr, &done}, job);
            return true;
        }
        case Phase::Finish:
            HighlightingDone();
            if (o->KeepEntireTextIndented() && lowestLine <= highestLine &&
                (!undoSeen || o->IndentVisually()))
                StartReindenting(o->IndentVisually() ? lowestLine : o->CaretLine() + 1, highestLine);
            return false;
        }
    }
}

bool LineHighlighter::contextKnown(const TextLine* line)
{
    if (!line)
        return true;
    // Empty and over-long lines are never coloured and leave no context open.
    if (line->Length() == 0 || line->Length() > TextLine::LongLineLimit)
        return true;
    return line->isHighlighted() && !line->contextGuessed;
}

void LineHighlighter::leadUpToScreen(int first)
{
    // Far enough to reach past a comment or a wrapped start tag over a few lines, near enough
    // that the first screen after a jump still comes at once.
    constexpr int kReach = 64;
    if (contextKnown(mLines->getLine(first - 1)))
        return;
    int known = first - 2;
    while (known >= 0 && first - known <= kReach && !contextKnown(mLines->getLine(known)))
        --known;
    // The start of the text is no line to lead up from: the screen comes first then.
    if (known < 0 || first - known > kReach)
        return;
    HighlightContextPtr context = mLines->getLine(known)->Context;
    for (int i = known + 1; i < first; ++i) {
        TextLine* l = mLines->getLine(i);
        context = l->Highlight(definition.get(), *buffer, context, QColor(0, 0, 0));
        l->contextGuessed = false;
        l->guessedFrom = nullptr;
        done.add(i);
        LineHighlighted(i);
    }
}

void LineHighlighter::HighlightLine(int line, DoneSet* doneLines)
{
    LineJob direct;
    beginLine(line, DoneLines{doneLines, nullptr}, direct);
    while (direct.mode != LineJob::None)
        continueLine(direct);
}

void LineHighlighter::beginLine(int line, DoneLines doneLines, LineJob& lineJob)
{
    lineJob = LineJob();
    HighlighterOwner* o = owner();
    if (!o)
        return;
    const bool folding = o->EnableLineFoldings();
    TextLine* l = mLines->getLine(line);
    if (!l)
        return;
    const TextLine* before = mLines->getLine(line - 1);
    // A line already coloured in this pass is skipped, unless it was coloured from a guess and
    // the line above is now known: the lines on screen come first, and are put right here.
    if (doneLines.has(line)) {
        if (!l->contextGuessed || !contextKnown(before))
            return;
        const HighlightContextPtr in = before ? before->Context : nullptr;
        if (in.get() == l->guessedFrom) {
            // The guess was right: the line's colours are the pass's own.
            l->contextGuessed = false;
            return;
        }
    }
    const HighlightContextPtr carriedIn = before ? before->Context : nullptr;
    // A line above that is not coloured yet leaves the safe point (no open context) to start
    // from; the pass corrects the line once it has coloured the lines above.
    const bool guessed = !contextKnown(before);
    const HighlightContextPtr oldContext = l->Context;
    const HighlightContextPtr left = l->Highlight(definition.get(), *buffer, carriedIn, QColor(0, 0, 0));
    l->contextGuessed = guessed;
    l->guessedFrom = carriedIn.get();
    doneLines.add(line);

    // A fold that no longer agrees with its lines: folded while its end shows, unfolded while
    // it shows and its end is hidden, or folded although the line no longer starts a block. (An
    // unfolded block inside a folded one is hidden, its end with it, and stays unfolded.)
    // While nothing is folded every block end shows, so an unfolded line needs no search.
    if (folding && (l->isBlockStart || l->folded) && (l->folded || mLines->invisibleLines() > 0)) {
        const TextLine* end = mLines->getLine(mLines->nextBlockEndLine(line, true));
        if (end && ((l->folded && end->visible) || (!l->folded && l->visible && !end->visible) ||
                    (l->folded && !l->isBlockStart))) {
            l->isBlockStart = true;
            mLines->toggleLineFolding(line);
        }
    }
    LineHighlighted(line);

    if (left) {
        lineJob.mode = LineJob::Carry;
        lineJob.carried = left;
    } else if (oldContext) {
        lineJob.mode = LineJob::Release;
        lineJob.old = oldContext;
    } else {
        return;
    }
    lineJob.next = line + 1;
    lineJob.done = doneLines;
    lineJob.guessed = guessed;
}

bool LineHighlighter::continueLine(LineJob& lineJob)
{
    const int current = lineJob.next;
    TextLine* l = mLines->getLine(current);
    if (lineJob.mode == LineJob::Carry) {
        if (!l) {
            lineJob = LineJob();
            return false;
        }
        // Lines already inside the carried context cost one comparison; a line coloured from
        // a guess is coloured again, whatever context it was left with.
        if (l->contextGuessed && !lineJob.guessed && l->guessedFrom == lineJob.carried.get())
            l->contextGuessed = false;
        if (l->Context != lineJob.carried || (l->contextGuessed && !lineJob.guessed)) {
            const HighlightContextPtr in = lineJob.carried;
            lineJob.carried = l->Highlight(definition.get(), *buffer, in, QColor(0, 0, 0));
            l->contextGuessed = lineJob.guessed;
            l->guessedFrom = in.get();
            LineHighlighted(current);
            lineJob.done.add(current);
        }
        lineJob.next = current + 1;
        if (lineJob.carried)
            return true;
        handBack(current + 1, lineJob.done);
        lineJob = LineJob();
        return false;
    }
    // Releasing: the lines that were inside the context the line no longer leaves open.
    if (!l || l->Context != lineJob.old) {
        handBack(current, lineJob.done);
        lineJob = LineJob();
        return false;
    }
    lineJob.done.add(current);
    l->guessedFrom = lineJob.carried.get();
    lineJob.carried = l->Highlight(definition.get(), *buffer, lineJob.carried, QColor(0, 0, 0));
    l->contextGuessed = lineJob.guessed;
    LineHighlighted(current);
    lineJob.next = current + 1;
    return true;
}

// The first line whose incoming context may have changed and that this call did not colour
// goes back as a pending range; taken newest first, it is the run's next range.
void LineHighlighter::handBack(int line, DoneLines doneLines)
{
    if (!mLines->getLine(line))
        return;
    if (HighlighterOwner* o = owner())
        o->InvalidateLine(line);
    // When the range this run walks hands the line out later anyway (it walks in order and is
    // used up before the run takes its next range), a range of its own would only colour it
    // twice; on colouring a long text full of comments over several lines, those ranges would
    // pile up by the thousand, and each new one is compared with all the others.
    if (range && doneLines.marks == &done && !done.has(line) && range->PendingIndex() >= 0 &&
        range->PendingIndex() <= line && line < range->EndOffset())
        return;
    changedLines->AddRange(std::make_shared<ModifiedLineRange>(line, 1));
}

void LineHighlighter::LineMarks::add(int line)
{
    if (line < 0)
        return;
    // Lines added since the run took its range lie past the end.
    if (static_cast<size_t>(line) >= marked.size())
        marked.resize(static_cast<size_t>(line) + 1, false);
    marked[static_cast<size_t>(line)] = true;
}

void LineHighlighter::LineHighlighted(int line)
{
    if (!MessageCenter::hasType(this))
        return;
    Message message(this, this);
    message.AddInfo(1, static_cast<int>(LineHighlightedKind));
    message.AddInfo(2, line);
    MessageCenter::sendMessage(message);
}

void LineHighlighter::DoneWithScreenLines()
{
    if (!MessageCenter::hasType(this))
        return;
    Message message(this, this);
    message.AddInfo(1, static_cast<int>(DoneWithScreenLinesKind));
    MessageCenter::sendMessage(message);
}

void LineHighlighter::HighlightingDone()
{
    if (MessageCenter::isMessageInQueue(this, 1, static_cast<int>(HighlightingDoneKind)))
        return;
    Message message(this, this);
    message.AddInfo(1, static_cast<int>(HighlightingDoneKind));
    MessageCenter::queueMessage(message);
}

void LineHighlighter::StartReindenting(int from, int to)
{
    if (MessageCenter::isMessageInQueue(this, 1, static_cast<int>(StartReindentingKind)))
        return;
    Message message(this, this);
    message.AddInfo(1, static_cast<int>(StartReindentingKind));
    message.AddInfo(2, from);
    message.AddInfo(3, to);
    MessageCenter::queueMessage(message);
}
