// The editor's side of the messages from its line index and its background highlighter, and
// the start, restart and stop of the highlighter.

#include "editor/CharSelectionManager.h"
#include "editor/CodeEditField.h"
#include "editor/GapBuffer.h"
#include "editor/HighlightDefinition.h"
#include "editor/LineHighlighter.h"
#include "editor/LineManager.h"
#include "editor/Message.h"
#include "editor/MessageCenter.h"
#include "editor/ModifiedLineRange.h"
#include "editor/ModifiedLineRangeManager.h"
#include "editor/SuggestionWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>

// Messages are told apart first by sender address, then by the kind in Info(1), and an unknown
// sender or kind is ignored. Changed line ranges from the line index go into a
// ModifiedLineRangeManager that the highlighter also holds, and the highlighter's reports come
// back here to repaint lines and collect the ones with symbols. The highlighter and its range
// objects are created on first use, so the rest of the code reaches them through their accessors
// or checks for null.
void CodeEditField::receiveMessage(Message& message)
{
    const int kind = message.Info(1).toInt();
    const void* sender = message.Sender();
    if (mLines && sender == mLines.get()) {
        switch (kind) {
        case LineManager::LineCountChangedKind:
            onLineCountChanged(message.Info(2).toInt() - message.Info(3).toInt());
            break;
        case LineManager::LineChangedRangeKind:
            recordChangedLines(message.Info(2).toInt(), message.Info(3).toInt());
            break;
        case LineManager::MaxLineLengthChangedKind:
            onMaxLineLengthChanged(message.Info(2).toInt());
            break;
        case LineManager::LineSymbolsRemovedKind:
            LineSymbolsRemoved(message.Info(2));
            break;
        default:
            break;
        }
    } else if (mHighlighter && sender == mHighlighter.get()) {
        switch (kind) {
        case LineHighlighter::HighlightingDoneKind:
            if (HighlightingComplete)
                HighlightingComplete();
            break;
        case LineHighlighter::LineHighlightedKind:
            LineHighlighted(message.Info(2).toInt());
            break;
        case LineHighlighter::DoneWithScreenLinesKind:
            ++mScreenPasses;
            Redraw();
            break;
        case LineHighlighter::StartReindentingKind:
            ReindentLinesFrom(message.Info(2).toInt(), message.Info(3).toInt());
            break;
        default:
            break;
        }
    } else if (currentSuggestionWindow && sender == currentSuggestionWindow.data()) {
        receiveSuggestionMessage(message);
    }
}

void CodeEditField::recordChangedLines(int first, int count)
{
    // The caret line is coloured before the edit returns; the thread still visits it.
    if (first == mCaretline && mHighlighter && mHighlighter->IsRunning())
        mHighlighter->HighlightLine(first, nullptr);
    // While a document loads without a syntax definition, no ranges are recorded.
    if (!mSyntaxDefinition && loadingDocument)
        return;
    modifiedLines()->AddRange(std::make_shared<ModifiedLineRange>(first, count));
}

LineHighlighter* CodeEditField::highLighter()
{
    if (!mHighlighter) {
        // The highlighter receives the same range manager that recordChangedLines fills, so ranges
        // added later reach it without another call.
        mHighlighter = std::make_unique<LineHighlighter>(this, mSyntaxDefinition, modifiedLinesPtr(),
                                                         TextStorage(), lines());
        mHighlighter->SetPriority(10);
        MessageCenter::registerForMessage(this, mHighlighter.get());
    }
    return mHighlighter.get();
}

ModifiedLineRangeManager* CodeEditField::modifiedLines()
{
    return modifiedLinesPtr().get();
}

const std::shared_ptr<ModifiedLineRangeManager>& CodeEditField::modifiedLinesPtr()
{
    if (!mModifiedlines)
        mModifiedlines = std::make_shared<ModifiedLineRangeManager>();
    return mModifiedlines;
}

ModifiedLineRange& CodeEditField::VisibleLineRange()
{
    if (!mVisibleLineRange)
        mVisibleLineRange = std::make_shared<ModifiedLineRange>(0, 0);
    return *mVisibleLineRange;
}

void CodeEditField::Highlight()
{
    LineHighlighter* h = highLighter();
    // A highlighter already running is left to go on, so repeated calls are harmless.
    if (!h->IsRunning())
        h->Run();
}

void CodeEditField::ReHighlight()
{
    lines()->MarkAllLinesAsChanged();
    Highlight();
}

// Stops the run but keeps the highlighter and its message registration, so Highlight can start it
// again; dropHighlighter gives up both.
void CodeEditField::stopHighlighter()
{
    if (mHighlighter && mHighlighter->IsRunning())
        mHighlighter->Kill();
}

void CodeEditField::dropHighlighter()
{
    stopHighlighter();
    if (mHighlighter) {
        // Unregistering needs the highlighter's address, so it comes before the reset. The next
        // highLighter() call builds and registers a new one.
        MessageCenter::unregisterForMessage(this, mHighlighter.get());
        mHighlighter.reset();
    }
}

void CodeEditField::forgetChangedLines()
{
    // The manager is emptied in place, not replaced, because the highlighter shares it.
    if (mModifiedlines)
        mModifiedlines->Clear();
}

void CodeEditField::finishHighlighting()
{
    // The highlighter and the message queue both run from the event loop.
    QElapsedTimer clock;
    clock.start();
    // The pointer is tested on each pass, since a handled event may drop the highlighter. The wait
    // ends after 60,000 ms even if the run has not.
    while (mHighlighter && mHighlighter->IsRunning() && clock.elapsed() < 60'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    // One more pass handles messages still queued when the run ended.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void CodeEditField::noteVisibleLines(int first, int count)
{
    ModifiedLineRange& range = VisibleLineRange();
    if (range.Offset() != first) {
        range.setOffset(first);
        range.ResetIndex();
    }
    range.setLength(count);
}

void CodeEditField::setSyntaxDefinition(const std::shared_ptr<HighlightDefinition>& definition)
{
    if (definition == mSyntaxDefinition)
        return;
    mSyntaxDefinition = definition;
    lines()->unfoldAll();
    InvalidateAllLines();
    CurrentDocumentSymbols.clear();
    forgetChangedLines();
    LineHighlighter* h = highLighter();
    // A run under the old definition is stopped before the definition is exchanged.
    if (h->IsRunning())
        h->Kill();
    h->definition = definition;
    lines()->MarkAllLinesAsChanged();
    VisibleLineRange().setLength(-1);
    Highlight();
    // With no definition, completion is reported here at once, not only through the highlighter's
    // message.
    if (!definition && HighlightingComplete)
        HighlightingComplete();
}

void CodeEditField::LineHighlighted(int line)
{
    InvalidateLine(line);
    // The line's pointer is the key, and LineSymbolsRemoved removes entries by that same pointer.
    if (TextLine* l = lines()->getLine(line); l && !l->LineSymbols.isEmpty()) {
        CurrentDocumentSymbols.insert(l, true);
        mDocumentSymbolsSeen = true;
    }
}

void CodeEditField::LineSymbolsRemoved(const QVariant& removed)
{
    for (const TextLinePtr& line : removed.value<TextLineList>())
        CurrentDocumentSymbols.remove(line.get());
}

void CodeEditField::HighlightCharacterRange(int offset, int length, const QColor& color, bool rounded)
{
    const int textLength = TextLength();
    if (offset >= textLength || length == 0)
        return;
    // Cuts the range at the text's end: in a text of 100, offset 95 with length 10 becomes length
    // 5.
    if (offset + length >= textLength)
        length = textLength - offset;
    auto range = std::make_shared<CharSelection>(offset, length, lines()->getLineNumberForOffset(offset, 0),
                                                 lines()->getLineNumberForOffset(offset + length, 0), color);
    range->Rounded = rounded;
    range->LosesFocus = false;
    // Repainting follows the selection AddSelection returns, which may be null; then nothing is
    // repainted.
    const CharSelectionPtr added = HighlightedRanges()->AddSelection(range);
    if (!added)
        return;
    for (int i = added->StartLine; i <= added->EndLine; ++i)
        InvalidateLine(i);
}
