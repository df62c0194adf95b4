// The editor's side of the messages from its line index, and the colouring of its lines.

#include "editor/CharSelectionManager.h"
#include "editor/CodeEditField.h"
#include "editor/GapBuffer.h"
#include "editor/HighlightDefinition.h"
#include "editor/LineManager.h"
#include "editor/Message.h"

#include <QCoreApplication>

void CodeEditField::receiveMessage(Message& message)
{
    const int kind = message.Info(1).toInt();
    if (mLines && message.Sender() == mLines.get()) {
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
    }
}

void CodeEditField::recordChangedLines(int first, int count)
{
    // The changed lines are split again when they are next painted.
    for (int i = first; i < first + count; ++i)
        if (TextLine* line = mLines->getLine(i)) {
            line->words.clear();
            line->placeholders.clear();
            InvalidateLine(i);
        }
}

void CodeEditField::Highlight() {}

void CodeEditField::ReHighlight()
{
    lines()->MarkAllLinesAsChanged();
    Highlight();
}

void CodeEditField::stopHighlighter() {}

void CodeEditField::forgetChangedLines() {}

void CodeEditField::finishHighlighting() {}

void CodeEditField::noteVisibleLines(int first, int count)
{
    mVisibleFirst = first;
    mVisibleCount = count;
}

void CodeEditField::setSyntaxDefinition(const std::shared_ptr<HighlightDefinition>& definition)
{
    if (definition == mSyntaxDefinition)
        return;
    mSyntaxDefinition = definition;
    lines()->unfoldAll();
    InvalidateAllLines();
    CurrentDocumentSymbols.clear();
    lines()->MarkAllLinesAsChanged();
    Highlight();
    if (!definition && HighlightingComplete)
        HighlightingComplete();
}

void CodeEditField::LineHighlighted(int line)
{
    InvalidateLine(line);
    if (TextLine* l = lines()->getLine(line); l && !l->LineSymbols.isEmpty())
        CurrentDocumentSymbols.insert(l, true);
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
    if (offset + length >= textLength)
        length = textLength - offset;
    auto range = std::make_shared<CharSelection>(offset, length, lines()->getLineNumberForOffset(offset, 0),
                                                 lines()->getLineNumberForOffset(offset + length, 0), color);
    range->Rounded = rounded;
    range->LosesFocus = false;
    const CharSelectionPtr added = HighlightedRanges()->AddSelection(range);
    if (!added)
        return;
    for (int i = added->StartLine; i <= added->EndLine; ++i)
        InvalidateLine(i);
}
