// Caret motion from the keyboard. The caret is the fixed end of a keyboard selection: Shift
// with an arrow moves the other end. Vertical motion aims at a remembered column.

#include "editor/CodeEditField.h"
#include "editor/GapBuffer.h"
#include "editor/LineManager.h"
#include "editor/TextLine.h"

#include <QScopedValueRollback>
#include <QTextBoundaryFinder>

#include <cmath>

namespace {

int lineStart(const TextLine* line)
{
    return line->Offset();
}

int lineEnd(const TextLine* line)
{
    return line->Offset() + line->Length() - line->delimiterLength;
}

} // namespace

namespace {

// The text around an offset that a grapheme's bounds are looked for in: a character with its
// combining marks, or an emoji sequence, is far shorter, and a line of millions of characters
// is not measured whole for one caret step.
constexpr int kGraphemeWindow = 256;

} // namespace

// The caret steps over what a reader sees as one character: a letter with its combining
// marks, a flag of two regional indicators, an emoji joined by zero-width joiners, a CR LF.
int CodeEditField::characterBefore(int offset)
{
    GapBuffer* t = TextStorage();
    if (offset <= 0)
        return offset - 1;
    offset = std::min(offset, t->Length());
    const int from = std::max(offset - kGraphemeWindow, 0);
    const int to = std::min(offset + 2, t->Length());
    const QString around = t->getText(from, to - from);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, around);
    finder.setPosition(offset - from);
    const qsizetype previous = finder.toPreviousBoundary();
    return previous < 0 ? offset - 1 : from + static_cast<int>(previous);
}

int CodeEditField::characterAfter(int offset)
{
    GapBuffer* t = TextStorage();
    if (offset < 0 || offset >= t->Length())
        return offset + 1;
    // The text before counts too: which two regional indicators make a flag depends on how
    // many come before them.
    const int from = std::max(offset - kGraphemeWindow, 0);
    const int to = std::min(offset + kGraphemeWindow, t->Length());
    const QString around = t->getText(from, to - from);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, around);
    finder.setPosition(offset - from);
    const qsizetype next = finder.toNextBoundary();
    return next < 0 ? offset + 1 : from + static_cast<int>(next);
}

int CodeEditField::snapToCharacter(int offset, bool forward)
{
    GapBuffer* t = TextStorage();
    if (offset <= 0 || offset >= t->Length())
        return offset;
    const QChar before = t->charAt(offset - 1);
    const QChar after = t->charAt(offset);
    // Two plain ASCII characters other than a CR LF are always two characters.
    if (before.unicode() < 0x80 && after.unicode() < 0x80 && !(before == u'\r' && after == u'\n'))
        return offset;
    const int from = std::max(offset - kGraphemeWindow, 0);
    const int to = std::min(offset + kGraphemeWindow, t->Length());
    const QString around = t->getText(from, to - from);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, around);
    finder.setPosition(offset - from);
    if (finder.isAtBoundary())
        return offset;
    const qsizetype bound = forward ? finder.toNextBoundary() : finder.toPreviousBoundary();
    return bound < 0 ? offset : from + static_cast<int>(bound);
}

int CodeEditField::characterForXPos(TextLine* line, int x)
{
    const int offset = offsetForXPos(line, x);
    const int before = snapToCharacter(offset, false);
    if (before == offset)
        return offset;
    const int after = std::min(snapToCharacter(offset, true), lineEnd(line));
    if (after <= before)
        return before;
    // The nearer of the character's two edges.
    const double toBefore = std::abs(static_cast<double>(x) - XposForOffset(line, before));
    const double toAfter = std::abs(static_cast<double>(x) - XposForOffset(line, after));
    return toAfter < toBefore ? after : before;
}

int CodeEditField::movingSelectionEnd() const
{
    return mSelStart < mCaretPos ? mSelStart : mSelStart + mSelLength;
}

int CodeEditField::shownOffset(int offset, bool forward)
{
    if (!mEnablelinefoldings)
        return offset;
    LineManager* lm = lines();
    const int index = lm->getLineNumberForOffset(offset, 0);
    const TextLine* line = lm->getLine(index);
    if (!line || line->visible)
        return offset;
    if (forward) {
        const int next = lm->nextVisibleLine(index);
        if (next > index)
            if (const TextLine* shown = lm->getLine(next))
                return lineStart(shown);
        // No shown line below the fold: past it lies only the text's end.
        return TextStorage()->Length();
    }
    // Back: the end of the shown line above.
    if (const TextLine* shown = lm->getLine(lm->previousVisibleLine(index)))
        return lineEnd(shown);
    return offset;
}

void CodeEditField::moveCaretLeft(bool command)
{
    const Qt::KeyboardModifiers mods = currentModifiers();
    const bool shift = mods.testFlag(Qt::ShiftModifier);
    const bool option = mods.testFlag(Qt::AltModifier);
    LineManager* lm = lines();
    if (!shift) {
        const bool collapsing = mSelLength > 0;
        // Home and the word keys go on from the selection's moving end, as in Qt's own text
        // fields: Home reaches the line's start with a selection too. Left alone collapses it.
        const int from = movingSelectionEnd();
        if (command) {
            if (TextLine* l = lm->getLine(lm->getLineNumberForOffset(from, 0)))
                changeSelection(lineStart(l), 0, false);
        } else if (option) {
            changeSelection(shownOffset(previousWordStop(from), false), 0, false);
        } else if (collapsing) {
            changeSelection(mSelStart, 0, false);
        } else {
            changeSelection(shownOffset(characterBefore(mSelStart), false), 0, false);
        }
        if (!collapsing) {
            ViewToCharPos(mCaretline, mCaretPos);
            // The character just passed over.
            const QString c = TextStorage()->getCharAt(mCaretPos);
            if (IsBlockChar(c)) {
                if (QStringLiteral(")]}").contains(c))
                    HighlightOpeningBlock(c, mCaretPos);
                else
                    HighlightClosingBlock(c, mCaretPos);
            }
        }
    } else if (mCaretPos < mSelStart + mSelLength) {
        const int end = mSelStart + mSelLength;
        if (command) {
            const int L = lm->getLineNumberForOffset(end, 0);
            if (TextLine* l = lm->getLine(L); l && lineStart(l) < end)
                changeSelection(lineStart(l), mCaretPos - lineStart(l), false);
            ViewToCharPos(L, mSelStart + mSelLength);
        } else if (option) {
            const int x = shownOffset(previousWordStop(end), false);
            changeSelection(x, mCaretPos - x, false);
            ViewToCharPos(x);
        } else {
            changeSelection(mSelStart,
                            shownOffset(characterBefore(mSelStart + mSelLength), false) - mSelStart, false);
            ViewToCharPos(mSelStart + mSelLength);
        }
    } else {
        if (command) {
            const int L = std::max(lm->getLineNumberForOffset(mSelStart, 0), 0);
            if (TextLine* l = lm->getLine(L); l && lineStart(l) < mSelStart)
                changeSelection(lineStart(l), mCaretPos - lineStart(l), false);
            ViewToCharPos(L, mSelStart);
        } else if (option) {
            const int x = shownOffset(previousWordStop(mSelStart), false);
            changeSelection(x, mCaretPos - x, false);
            ViewToCharPos(mSelStart);
        } else {
            // At the text's start there is nothing to take.
            const int x = shownOffset(std::max(characterBefore(mSelStart), 0), false);
            changeSelection(x, mSelLength + (mSelStart - x), false);
            ViewToCharPos(mSelStart);
        }
    }
    // Up and Down go on from where the selection's moving end now stands.
    updateDesiredColumn(movingSelectionEnd());
}

void CodeEditField::moveCaretRight(bool command)
{
    const Qt::KeyboardModifiers mods = currentModifiers();
    const bool shift = mods.testFlag(Qt::ShiftModifier);
    const bool option = mods.testFlag(Qt::AltModifier);
    LineManager* lm = lines();
    if (!shift) {
        const bool collapsing = mSelLength > 0;
        if (!collapsing) {
            // The character about to be passed over.
            const QString c = TextStorage()->getCharAt(mCaretPos);
            if (IsBlockChar(c)) {
                if (QStringLiteral(")]}").contains(c))
                    HighlightOpeningBlock(c, mCaretPos);
                else
                    HighlightClosingBlock(c, mCaretPos);
            }
        }
        // End and the word keys go on from the selection's moving end, as Home does.
        const int from = movingSelectionEnd();
        if (command) {
            if (TextLine* l = lm->getLine(lm->getLineNumberForOffset(from, 0)))
                changeSelection(lineEnd(l), 0, false);
        } else if (option) {
            changeSelection(shownOffset(nextWordStop(from), true), 0, false);
        } else if (collapsing) {
            changeSelection(mSelStart + mSelLength, 0, false);
        } else {
            changeSelection(shownOffset(characterAfter(mSelStart), true), 0, false);
        }
        if (!collapsing)
            ViewToCharPos(mCaretline, mCaretPos);
    } else if (mSelStart < mCaretPos) {
        if (command) {
            const int L = lm->getLineNumberForOffset(mSelStart, 0);
            if (TextLine* l = lm->getLine(L); l && mSelStart < l->Offset() + l->Length())
                changeSelection(lineEnd(l), mCaretPos - lineEnd(l), false);
            ViewToCharPos(L, mSelStart);
        } else if (option) {
            const int x = shownOffset(nextWordStop(mSelStart), true);
            changeSelection(x, mCaretPos - x, false);
            ViewToCharPos(x);
        } else {
            const int x = shownOffset(characterAfter(mSelStart), true);
            changeSelection(x, mSelLength - (x - mSelStart), false);
            ViewToCharPos(mSelStart);
        }
    } else {
        const int end = mSelStart + mSelLength;
        if (command) {
            const int L = lm->getLineNumberForOffset(end, 0);
            if (TextLine* l = lm->getLine(L); l && end < l->Offset() + l->Length())
                changeSelection(mSelStart, lineEnd(l) - mSelStart, false);
            ViewToCharPos(L, mSelStart + mSelLength);
        } else if (option) {
            const int x = shownOffset(nextWordStop(end), true);
            changeSelection(x, mCaretPos - x, false);
            ViewToCharPos(x);
        } else {
            changeSelection(mSelStart, shownOffset(characterAfter(mSelStart + mSelLength), true) - mSelStart,
                            false);
            ViewToCharPos(mSelStart + mSelLength);
        }
    }
    updateDesiredColumn(movingSelectionEnd());
}

void CodeEditField::keepColumnForVerticalMove()
{
    // The first of a run of vertical moves keeps the column where the moving end stands; the
    // ones after it go back to that column, through shorter lines, until anything else places
    // the caret or edits the text.
    if (desiredColumnCharPos < 0)
        updateDesiredColumn(movingSelectionEnd());
}

void CodeEditField::moveCaretUp(bool option, bool command)
{
    const bool shift = currentModifiers().testFlag(Qt::ShiftModifier);
    keepColumnForVerticalMove();
    const QScopedValueRollback<bool> keeping(mKeepingColumn, true);
    if (!shift && mSelLength > 0) {
        // The selection collapses to its moving end, and the caret goes on up from there.
        const int from = movingSelectionEnd();
        changeSelection(from, 0, false);
        updateDesiredColumn(from);
    }
    LineManager* lm = lines();
    const int moving = movingSelectionEnd();
    int g = lm->getLineNumberForOffset(moving, 0);
    int target = 0;
    if (command) {
        // The start of the document, wherever the caret is on or off screen.
        g = -1;
    } else {
        g -= option ? MaxVisibleLines() - 1 : 1;
        // A line inside a folded block is not on screen: the move lands on the folded line that
        // stands for it. The selection setter would move the end there too, but it keeps the far
        // end of the selection as it was, which is not the fixed end once the move turns the
        // selection over it.
        if (TextLine* l = g >= 0 ? lm->getLine(g) : nullptr; l && !l->visible)
            g = lm->previousVisibleLine(g);
    }
    if (g >= 0)
        if (TextLine* l = lm->getLine(g))
            target = characterForXPos(l, caretDesiredColumn());
    if (shift)
        changeSelection(std::min(mCaretPos, target), std::abs(target - mCaretPos), false);
    else
        changeSelection(target, 0, false);
    // The line moved to shows whole, reckoned in shown rows (the lines that folds hide above it
    // take none). With Shift the caret stays at the fixed end, and the selection setter leaves
    // the view as it is.
    ViewToLines(std::max(g, 0), std::max(g, 0));
    // The text's start is column 0 for the moves after it.
    if (command && !shift)
        updateDesiredColumn(mCaretPos);
}

void CodeEditField::moveCaretDown(bool option, bool command)
{
    const bool shift = currentModifiers().testFlag(Qt::ShiftModifier);
    keepColumnForVerticalMove();
    const QScopedValueRollback<bool> keeping(mKeepingColumn, true);
    if (!shift && mSelLength > 0) {
        // The selection collapses to its moving end, and the caret goes on down from there.
        const int from = movingSelectionEnd();
        changeSelection(from, 0, false);
        updateDesiredColumn(from);
    }
    LineManager* lm = lines();
    const int count = lm->Count();
    const int moving = movingSelectionEnd();
    int g = lm->getLineNumberForOffset(moving, 0);
    int target = 0;
    if (command) {
        // The end of the document, wherever the caret is on or off screen.
        g = count - 1;
        target = TextStorage()->Length();
    } else {
        g += option ? MaxVisibleLines() - 1 : 1;
        // Past a folded block to the next shown line, as Up lands on the folded line; with none
        // shown below, the text's end.
        if (TextLine* l = g < count ? lm->getLine(g) : nullptr; l && !l->visible) {
            const int shown = lm->nextVisibleLine(g);
            g = shown > g ? shown : count;
        }
        if (g < count) {
            target = characterForXPos(lm->getLine(g), caretDesiredColumn());
        } else {
            g = count - 1;
            if (TextLine* l = lm->getLine(g))
                target = lineEnd(l);
        }
    }
    if (shift)
        changeSelection(std::min(mCaretPos, target), std::abs(target - mCaretPos), false);
    else
        changeSelection(target, 0, false);
    // As Up: the line moved to shows whole, reckoned in shown rows.
    ViewToLines(g, g);
    if (command && !shift)
        updateDesiredColumn(mCaretPos);
}

void CodeEditField::PageUp()
{
    setScrollPosition(std::max(mscrollPosition - MaxVisibleLines(), 0));
}

void CodeEditField::PageDown()
{
    setScrollPosition(std::min(lines()->Count(), mscrollPosition + MaxVisibleLines()));
}

void CodeEditField::ScrollHome()
{
    setScrollPosition(0);
}

void CodeEditField::ScrollEnd()
{
    setScrollPosition(lines()->Count());
}
