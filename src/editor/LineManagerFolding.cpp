#include "editor/LineManager.h"

#include <vector>

// Folding and the mapping between visible rows and line numbers. While no line is hidden,
// rows and lines are the same and the caches are neither read nor filled.

int LineManager::nextBlockEndLine(int line, bool force) const
{
    const TextLine* l = getLine(line);
    if (!l || (!force && !l->isBlockStart))
        return -1;
    int depth = 0;
    for (int i = line + 1; i < Count(); ++i) {
        const TextLine* t = lines.line(i);
        if (depth == 0 && t->isBlockEnd)
            return i;
        if (t->isBlockStart && !t->isBlockEnd)
            ++depth;
        else if (t->isBlockEnd && !t->isBlockStart)
            --depth;
    }
    return -1;
}

int LineManager::previousBlockStartLine(int line, bool force) const
{
    const TextLine* l = getLine(line);
    if (!l || (!force && !l->isBlockEnd))
        return -1;
    int depth = 0;
    for (int i = line - 1; i >= 0; --i) {
        const TextLine* t = lines.line(i);
        if (depth == 0 && t->isBlockStart)
            return i;
        if (t->isBlockEnd && !t->isBlockStart)
            ++depth;
        else if (t->isBlockStart && !t->isBlockEnd)
            --depth;
    }
    return -1;
}

int LineManager::toggleLineFolding(int line)
{
    TextLine* l = getLine(line);
    if (!l || (!l->isBlockStart && !l->isBlockEnd))
        return -1;
    int first;
    int last;
    if (l->isBlockStart) {
        first = line;
        last = nextBlockEndLine(line, false);
        if (last == -1) {
            l->isBlockStart = false;
            return -1;
        }
    } else {
        first = previousBlockStartLine(line, false);
        last = line;
        if (first == -1) {
            l->isBlockEnd = false;
            return -1;
        }
    }
    TextLine* head = lines.line(first);
    head->folded = !head->folded;
    if (head->folded) {
        for (int i = first + 1; i <= last; ++i)
            lines.line(i)->visible = false;
    } else {
        // Nested blocks that are folded themselves stay collapsed. A line that closes one
        // block and opens the next ends its sibling's stretch and starts its own, which stays
        // hidden when that line is folded.
        std::vector<bool> shown{true};
        for (int i = first + 1; i <= last; ++i) {
            TextLine* t = lines.line(i);
            t->visible = shown.back();
            if (t->isBlockEnd && shown.size() > 1)
                shown.pop_back();
            if (t->isBlockStart)
                shown.push_back(shown.back() && !t->folded);
        }
    }
    currentInvisibleLines = -1;
    NotifyLineCountChanged();
    return first;
}

void LineManager::foldAll()
{
    for (int i = 0; i < Count(); ++i) {
        const TextLine* t = lines.line(i);
        if (t->isBlockStart && !t->folded)
            toggleLineFolding(i);
    }
}

void LineManager::unfoldAll()
{
    const int before = Count() - invisibleLines();
    for (int i = 0; i < Count(); ++i) {
        lines.line(i)->folded = false;
        lines.line(i)->visible = true;
    }
    currentInvisibleLines = -1;
    if (Count() - invisibleLines() != before)
        NotifyLineCountChanged();
}

void LineManager::foldBlock(int first, int last)
{
    if (first < 0 || last <= first || last >= Count())
        return;
    TextLine* head = lines.line(first);
    head->isBlockStart = true;
    head->folded = true;
    lines.line(last)->isBlockEnd = true;
    for (int i = first + 1; i <= last; ++i)
        lines.line(i)->visible = false;
    currentInvisibleLines = -1;
    NotifyLineCountChanged();
}

void LineManager::unfoldAround(int first, int last)
{
    for (int i = first; i <= last && i < Count(); ++i) {
        if (!lines.line(i)->visible)
            revealLine(i);
        if (lines.line(i)->folded)
            toggleLineFolding(i);
        // A line hidden with no collapsed block above it (marks changed under a fold) is
        // shown all the same: it is about to be rebuilt.
        if (!lines.line(i)->visible) {
            lines.line(i)->visible = true;
            currentInvisibleLines = -1;
        }
    }
}

void LineManager::forgetRows()
{
    neededCache.clear();
    visibleCache.clear();
}

void LineManager::revealLine(int line)
{
    // Only the folded blocks that hold the line open (and the line's own fold): a block folded
    // above it that ends before it stays as the user left it.
    for (int i = std::min(line, Count() - 1); i >= 0; --i) {
        const TextLine* t = lines.line(i);
        if (t->folded && (i == line || nextBlockEndLine(i, false) >= line))
            toggleLineFolding(i);
        if (t->visible)
            break;
    }
}

int LineManager::nextVisibleLine(int line)
{
    if (invisibleLines() == 0)
        return line;
    for (int i = std::max(line, 0); i < Count(); ++i)
        if (lines.line(i)->visible)
            return i;
    return previousVisibleLine(line);
}

int LineManager::previousVisibleLine(int line)
{
    if (invisibleLines() == 0)
        return line;
    for (int i = std::min(line, Count() - 1); i >= 0; --i)
        if (lines.line(i)->visible)
            return i;
    return -1;
}

int LineManager::invisibleLines()
{
    if (currentInvisibleLines < 0)
        currentInvisibleLines = calcInvisibleLines();
    return currentInvisibleLines;
}

int LineManager::calcInvisibleLines()
{
    neededCache.clear();
    visibleCache.clear();
    int hidden = 0;
    for (int i = 0; i < Count(); ++i)
        if (!lines.line(i)->visible)
            ++hidden;
    return hidden;
}

int LineManager::getNumberOfLinesNeededToView(int row)
{
    if (invisibleLines() == 0)
        return row;
    if (auto it = neededCache.constFind(row); it != neededCache.constEnd())
        return it.value();
    int seen = 0;
    for (int i = 0; i < Count(); ++i) {
        if (lines.line(i)->visible)
            ++seen;
        if (row < seen) {
            neededCache.insert(row, i);
            return i;
        }
    }
    neededCache.insert(row, Count() - 1);
    return Count() - 1;
}

int LineManager::getNumberOfVisibleLinesUpToLine(int line)
{
    if (invisibleLines() == 0)
        return line;
    if (auto it = visibleCache.constFind(line); it != visibleCache.constEnd())
        return it.value();
    int hidden = 0;
    for (int i = 0; i <= line && i < Count(); ++i)
        if (!lines.line(i)->visible)
            ++hidden;
    visibleCache.insert(line, line - hidden);
    return line - hidden;
}
