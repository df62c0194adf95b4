// Mouse input: placing the caret, selecting by dragging over the text or the gutter with
// auto-scrolling, double and triple clicks, folding from the gutter, the wheel.

#include "editor/CodeEditField.h"
#include "editor/GapBuffer.h"
#include "editor/LineManager.h"
#include "editor/TextLine.h"
#include "editor/TextPlaceholder.h"
#include "platform/Ticks.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// The mouse must leave a square of this many pixels around the press before dragging selects,
// and a second click must land this close to the first to count.
constexpr int kDragThreshold = 4;
constexpr int kClickSlop = 4;
// Ticks assumed for a double click when the platform reports no interval.
constexpr int kDefaultDoubleClickTicks = 30;

// Sets the modifiers of the event being handled for the routines it calls.
class InputEventScope
{
public:
    InputEventScope(bool& flag, Qt::KeyboardModifiers& mods, Qt::KeyboardModifiers eventMods)
        : mFlag(flag), mMods(mods), mOldFlag(flag), mOldMods(mods)
    {
        mFlag = true;
        mMods = eventMods;
    }
    ~InputEventScope()
    {
        mFlag = mOldFlag;
        mMods = mOldMods;
    }

private:
    bool& mFlag;
    Qt::KeyboardModifiers& mMods;
    bool mOldFlag;
    Qt::KeyboardModifiers mOldMods;
};

} // namespace

int CodeEditField::CharPosAtLineNum(int line)
{
    if (TextLine* l = lines()->getLine(line))
        return l->Offset();
    return -1;
}

void CodeEditField::mousePressEvent(QMouseEvent* event)
{
    InputEventScope scope(mInInputEvent, mEventModifiers, event->modifiers());
    const int x = static_cast<int>(event->position().x());
    const int y = static_cast<int>(event->position().y());
    mMousePressed = false;
    CurrentEventID = 0;
    Dragging = false;
    if (!mHasFocus)
        setFocus(Qt::MouseFocusReason);
    DragTextOnDrag = false;
    if (MouseDown && MouseDown(x, y)) {
        mMousePressed = true;
        return;
    }
    if (event->button() == Qt::MiddleButton) {
        PasteSelectionAt(x, y);
        return;
    }
    const QScopedValueRollback<bool> userSelecting(mUserSelecting, true);
    // The contextual click is left to the contextual menu.
    if (event->button() != Qt::LeftButton)
        return;
    mMousePressed = true;

    setIgnoreRepaint(true);
    const int pos = CharPosAtXY(x, y);
    mShiftPressByUnits = false;
    if (event->modifiers().testFlag(Qt::ShiftModifier)) {
        if (heldClickUnit() != ClickUnit::Character) {
            // After a double or triple click, or a click on a line number: whole words or lines
            // from the one clicked.
            mShiftPressByUnits = true;
            extendByClickUnit(x, y);
        } else if (x < LineNumOffset()) {
            // On a line number: from the caret to the line clicked, taken whole.
            const int line = lines()->getLineNumberForOffset(pos, 0);
            const int start = CharPosAtLineNum(line);
            selectFromTo(mCaretPos, start >= mCaretPos ? wholeLineEnd(line) : start, false);
        } else {
            // Successive Shift-clicks stretch the selection from the same caret.
            changeSelection(std::min(pos, mCaretPos), std::abs(pos - mCaretPos), false);
        }
    } else if (x < LineNumOffset()) {
        mClickUnit = ClickUnit::Character;
        selectedLine = lines()->getLineNumberForOffset(pos, 0);
        if (onFoldMark(x, selectedLine)) {
            ToggleLineFold(selectedLine);
            CreateMouseOverBlockHighlight(selectedLine);
        } else {
            // A line number is clicked as a triple click's line: the line whole, and a drag or a
            // Shift-click from it takes whole lines.
            selectWholeLine(selectedLine);
            mTripleClickLine = selectedLine;
            if (GutterClicked)
                GutterClicked(selectedLine, x, y);
        }
    } else if (isDoubleClick && Ticks::ticks() - lastClickTicks <= Ticks::doubleClickTicks() &&
               std::abs(x - lastMouseUpX) <= kClickSlop && std::abs(y - lastMouseUpY) <= kClickSlop) {
        // The third press of a triple click selects the line, as in Qt's field; it never drags
        // the word the double click selected.
        lastMouseDownX = x;
        lastMouseDownY = y;
        handleTripleClick();
        mTripleClickLine = lines()->getLineNumberForOffset(pos, 0);
    } else if (mSelLength >= 1 && mSelStart <= pos && pos <= mSelStart + mSelLength) {
        mClickUnit = ClickUnit::Character;
        DragTextOnDrag = true;
    } else {
        mClickUnit = ClickUnit::Character;
        selectedLine = -1;
        changeSelection(pos, 0, false);
    }
    // A Shift-click moved the selection's other end: the keys go on from there.
    updateDesiredColumn(movingSelectionEnd());
    lastMouseDownX = x;
    lastMouseDownY = y;
    setIgnoreRepaint(false);
    Redraw();
}

void CodeEditField::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Under X11 the second press of a double click arrives as this event alone (press,
    // release, double click, release): it is a press, and its release selects the word.
    mousePressEvent(event);
    mDoubleClickPressed =
        mMousePressed && event->button() == Qt::LeftButton && !event->modifiers().testFlag(Qt::ShiftModifier);
    event->accept();
}

void CodeEditField::mouseMoveEvent(QMouseEvent* event)
{
    InputEventScope scope(mInInputEvent, mEventModifiers, event->modifiers());
    const QScopedValueRollback<bool> userSelecting(mUserSelecting, true);
    const int x = static_cast<int>(event->position().x());
    const int y = static_cast<int>(event->position().y());
    if (event->buttons() == Qt::NoButton || !mMousePressed) {
        if (MouseMove)
            MouseMove(x, y);
        const int edge = LineNumOffset();
        if (x > edge) {
            if (!cursorIsIbeam) {
                setCursor(Qt::IBeamCursor);
                cursorIsIbeam = true;
            }
            // Over the text no block is lit, whatever lit one: the pointer over the fold column
            // or a click on a fold mark that no move into the gutter came before.
            clearMouseOverBlock();
            return;
        }
        setCursor(Qt::ArrowCursor);
        cursorIsIbeam = false;
        if (EnableLineFoldings() && HighlightBlocksOnMouseOverGutter &&
            x >= edge - BlockStartImage().width() - 2) {
            CreateMouseOverBlockHighlight(lines()->getLineNumberForOffset(CharPosAtXY(x, y), 0));
        } else {
            clearMouseOverBlock();
        }
        return;
    }

    if (DragTextOnDrag) {
        // Pressed on the selection: it is dragged once the pointer has gone further than the
        // platform's drag distance, as in Qt's field; short of that the release places the caret.
        if ((QPoint(x, y) - QPoint(lastMouseDownX, lastMouseDownY)).manhattanLength() <=
            QApplication::startDragDistance())
            return;
        Dragging = true;
        HandleTextDrag(x, y);
        return;
    }
    if (std::abs(lastMouseDownX - x) < kDragThreshold && std::abs(lastMouseDownY - y) < kDragThreshold)
        return;
    Dragging = true;
    if (mTripleClickLine >= 0 || mShiftPressByUnits) {
        // Dragged on after a triple click, or from a Shift-click after a double or triple
        // click: whole lines or words, from the one clicked to the one under the pointer, as
        // Qt's field selects them.
        extendByClickUnit(x, y);
        return;
    }
    setIgnoreRepaint(true);
    HandleDragOnGutter(x, y);
    HandleVerticalMouseDrag(x, y);
    HandleHorizontalMouseDrag(x, y);
    // The end the mouse moved is the one Shift and the caret keys go on from, at its column.
    updateDesiredColumn(movingSelectionEnd());
    setIgnoreRepaint(false);
    Redraw();
}

void CodeEditField::mouseReleaseEvent(QMouseEvent* event)
{
    InputEventScope scope(mInInputEvent, mEventModifiers, event->modifiers());
    const QScopedValueRollback<bool> userSelecting(mUserSelecting, true);
    const int x = static_cast<int>(event->position().x());
    const int y = static_cast<int>(event->position().y());
    const bool pressed = mMousePressed;
    const bool dragged = Dragging;
    const bool lineDrag = mTripleClickLine >= 0;
    const bool byUnits = mShiftPressByUnits;
    mShiftPressByUnits = false;
    mTripleClickLine = -1;
    mMousePressed = false;
    Dragging = false;
    if (mSelectionUnpublished)
        publishSelection();
    if (event->button() == Qt::MiddleButton)
        return;
    const bool doubleClicked = mDoubleClickPressed;
    mDoubleClickPressed = false;
    if (!pressed || x <= LineNumOffset())
        return;
    if (doubleClicked) {
        isDoubleClick = true;
        if (dragged) {
            DragTextOnDrag = false;
            // Dragged on after the double click: whole words from the one clicked to the one
            // under the pointer, as Qt's text field selects them.
            int clicked = 0;
            int clickedLength = 0;
            unitAround(CharPosAtXY(lastMouseDownX, lastMouseDownY), clicked, clickedLength);
            int fixed = 0;
            int moving = 0;
            wordwiseEnds(clicked, clicked + clickedLength, x, y, false, fixed, moving);
            selectFromTo(fixed, moving, true);
            startClickUnit(ClickUnit::Word, clicked, clicked + clickedLength);
            Redraw();
        } else {
            handleDoubleClick();
        }
        lastClickTicks = Ticks::ticks();
        lastMouseUpX = x;
        lastMouseUpY = y;
        return;
    }
    if (byUnits) {
        // A Shift-click by words or lines: neither a double nor a triple click.
        if (MouseUp)
            MouseUp(x, y);
        isDoubleClick = false;
        lastClickTicks = Ticks::ticks();
        lastMouseUpX = x;
        lastMouseUpY = y;
        return;
    }
    if (lineDrag) {
        // The third press selected the line; its release keeps what the drag made of it.
        isDoubleClick = false;
        lastClickTicks = Ticks::ticks();
        lastMouseUpX = x;
        lastMouseUpY = y;
        return;
    }
    if (checkTripleClick(x, y))
        return;
    if (checkDoubleClick(x, y))
        return;
    if (MouseUp)
        MouseUp(x, y);
    isDoubleClick = false;
    if (DragTextOnDrag) {
        DragTextOnDrag = false;
        if (!DragTextSelection) {
            changeSelection(CharPosAtXY(x, y), 0, false);
            updateDesiredColumn(-1);
        }
        DragSource = nullptr;
        DragTextSelection.reset();
        InvalidateAllLines();
        Redraw();
    }
}

bool CodeEditField::checkDoubleClick(int x, int y)
{
    int interval = Ticks::doubleClickTicks();
    if (interval <= 0)
        interval = kDefaultDoubleClickTicks;
    const qint64 now = Ticks::ticks();
    bool result = false;
    if (now - lastClickTicks <= interval) {
        if (std::abs(x - lastMouseUpX) <= kClickSlop && std::abs(y - lastMouseUpY) <= kClickSlop) {
            isDoubleClick = true;
            handleDoubleClick();
            result = true;
        } else {
            isDoubleClick = false;
        }
    }
    lastClickTicks = now;
    lastMouseUpX = x;
    lastMouseUpY = y;
    return result;
}

bool CodeEditField::checkTripleClick(int x, int y)
{
    if (!isDoubleClick)
        return false;
    const qint64 now = Ticks::ticks();
    bool result = false;
    // Measured from the double click's mouse-up, so that the third quick click selects the line.
    if (now - lastClickTicks <= Ticks::doubleClickTicks() && std::abs(x - lastMouseUpX) <= kClickSlop &&
        std::abs(y - lastMouseUpY) <= kClickSlop) {
        handleTripleClick();
        result = true;
    }
    lastTripleClickTicks = now;
    lastMouseUpX = x;
    lastMouseUpY = y;
    isDoubleClick = false;
    return result;
}

void CodeEditField::HandleDragOnGutter(int x, int y)
{
    const int pos = CharPosAtXY(x, y);
    if (selectedLine >= 0 && x < LineNumOffset()) {
        LineManager* lm = lines();
        const int line = lm->getLineNumberForOffset(pos, 0);
        TextLine* first = lm->getLine(std::min(selectedLine, line));
        TextLine* last = lm->getLine(std::max(selectedLine, line));
        if (first && last)
            changeSelection(first->Offset(),
                            last->Offset() + last->Length() - first->Offset() - last->delimiterLength, false);
        return;
    }
    changeSelection(std::min(pos, mCaretPos), std::abs(pos - mCaretPos), false);
}

void CodeEditField::HandleVerticalMouseDrag(int, int y)
{
    if (y >= 0 && y <= height())
        return;
    const double h = TextHeight();
    const int step = static_cast<int>(y < 0 ? y / h : (y - height()) / h);
    const qint64 now = Ticks::ticks();
    // At most one step per 6 ticks: the speed follows the distance, not the event rate.
    if (lastDragTicks + 5 < now) {
        changeScrollValues(mScrollPositionX, mscrollPosition + step);
        lastDragTicks = now;
    }
}

void CodeEditField::HandleHorizontalMouseDrag(int x, int)
{
    if (x < LineNumOffset())
        changeScrollValues(mScrollPositionX + x - LineNumOffset(), mscrollPosition);
    else if (x > width())
        changeScrollValues(mScrollPositionX + x - width(), mscrollPosition);
}

void CodeEditField::handleDoubleClick()
{
    // A press on the selection left the caret where it was: the word is the one under the click,
    // as in Qt's field.
    const int clicked = DragTextOnDrag ? CharPosAtXY(lastMouseDownX, lastMouseDownY) : mCaretPos;
    DragTextOnDrag = false;
    int start = 0;
    int length = 0;
    unitAround(clicked, start, length);
    // The word's start is the fixed end and the caret its end, as in Qt's text field: Shift
    // with a key then moves the end.
    selectFromTo(start, start + length, true);
    startClickUnit(ClickUnit::Word, start, start + length);
    Redraw();
}

void CodeEditField::unitAround(int p, int& start, int& length)
{
    GapBuffer* t = TextStorage();
    // The unit is taken around the character under the click: the one after the caret, or,
    // at white space or the end of the text, the one before it.
    int q = p;
    QString ch = t->getCharAt(p);
    if (ch.isEmpty() || IsWhitespace(ch)) {
        q = std::max(p - 1, 0);
        ch = t->getCharAt(q);
    }
    start = 0;
    length = 0;
    TextLine* line = lines()->getLine(lines()->getLineNumberForOffset(p, 0));
    if (line && line->PlaceholderForOffset(p + 1)) {
        start = p + 1;
        length = 0;
    } else if (IsBlockChar(ch) && QStringLiteral("([{").contains(ch)) {
        QString partner;
        const int match = NextBlockChar(ch, q, partner);
        start = q + 1;
        // An unmatched bracket selects nothing.
        length = match < 0 ? 0 : match - q - 1;
    } else if (IsBlockChar(ch)) {
        QString partner;
        const int match = PreviousBlockChar(ch, q, partner);
        start = match < 0 ? q : match + 1;
        length = q - start;
    } else if (IsWhitespace(ch)) {
        start = previousNonWhitespace(p);
        length = nextNonWhitespace(p, -1) - start;
        keepWithinLine(p, start, length);
    } else if (IsAlpha(ch)) {
        start = previousNonAlpha(q + 1);
        length = nextNonAlpha(q) - start;
    } else {
        start = previousAlpha(q + 1);
        length = nextAlpha(q) - start;
        keepWithinLine(q, start, length);
    }
}

void CodeEditField::keepWithinLine(int p, int& start, int& length)
{
    // A run of blanks or of other characters stays within its line, as a word does: a double
    // click on a tag's closing ">" or in a line's indentation takes nothing of the line before or
    // after, and one on an empty line selects nothing.
    LineManager* lm = lines();
    if (TextLine* own = lm->getLine(lm->getLineNumberForOffset(p, 0))) {
        const int end = std::min(start + length, own->Offset() + own->Length() - own->delimiterLength);
        start = std::clamp(start, own->Offset(), own->Offset() + own->Length() - own->delimiterLength);
        length = std::max(0, end - start);
    }
}

void CodeEditField::handleTripleClick()
{
    // The line with its line end, so that a triple click and Delete take the whole line away.
    // Its start is the fixed end and the next line's start the end the keys move, as in Qt's
    // text field: Shift+Down then takes the next line whole too.
    // The line clicked, whatever the double click before selected.
    selectWholeLine(lines()->getLineNumberForOffset(CharPosAtXY(lastMouseDownX, lastMouseDownY), 0));
    Redraw();
}

int CodeEditField::wholeLineEnd(int line)
{
    LineManager* lm = lines();
    const int shown = line + 1 < lm->Count() ? lm->nextVisibleLine(line + 1) : -1;
    if (TextLine* next = shown > line ? lm->getLine(shown) : nullptr)
        return next->Offset();
    return TextStorage()->Length();
}

void CodeEditField::selectWholeLine(int line)
{
    if (TextLine* l = lines()->getLine(line)) {
        const int end = wholeLineEnd(line);
        selectFromTo(l->Offset(), end, false);
        startClickUnit(ClickUnit::Line, l->Offset(), end);
    }
}

void CodeEditField::startClickUnit(ClickUnit unit, int start, int end)
{
    mClickUnit = unit;
    mClickUnitStart = start;
    mClickUnitEnd = end;
    rememberClickUnitSelection();
}

void CodeEditField::rememberClickUnitSelection()
{
    mClickUnitSelStart = mSelStart;
    mClickUnitSelLength = mSelLength;
    mClickUnitCaret = mCaretPos;
}

CodeEditField::ClickUnit CodeEditField::heldClickUnit() const
{
    // A key, an edit or the program moved the selection since: the clicks start afresh.
    if (mSelStart != mClickUnitSelStart || mSelLength != mClickUnitSelLength || mCaretPos != mClickUnitCaret)
        return ClickUnit::Character;
    return mClickUnit;
}

void CodeEditField::extendByClickUnit(int x, int y)
{
    int fixed = 0;
    int moving = 0;
    const ClickUnit unit = heldClickUnit();
    if (unit == ClickUnit::Character)
        return;
    if (unit == ClickUnit::Line)
        linewiseEnds(mClickUnitStart, mClickUnitEnd, CharPosAtXY(x, y), x < LineNumOffset(), fixed, moving);
    else if (!wordwiseEnds(mClickUnitStart, mClickUnitEnd, x, y, true, fixed, moving)) {
        return;
    }
    selectFromTo(fixed, moving, false);
    rememberClickUnitSelection();
    Redraw();
}

bool CodeEditField::wordwiseEnds(int clickedStart, int clickedEnd, int x, int y, bool onWordOnly, int& fixed,
                                 int& moving)
{
    const int at = CharPosAtXY(x, y);
    // Inside the word clicked, or at its edges, the word alone stays selected.
    if (at >= clickedStart && at <= clickedEnd) {
        fixed = clickedStart;
        moving = clickedEnd;
        return true;
    }
    int reached = 0;
    int reachedLength = 0;
    unitAround(at, reached, reachedLength);
    // The moving end goes to the edge of the word under the pointer that is nearer to it on the
    // screen.
    int startX = 0;
    int endX = 0;
    int edgeY = 0;
    XYAtCharPos(reached, startX, edgeY);
    XYAtCharPos(reached + reachedLength, endX, edgeY);
    // A Shift-click on no word (on blanks, past the line's end) leaves the selection as it is,
    // as in Qt's field.
    if (onWordOnly &&
        (reachedLength == 0 || IsWhitespace(TextStorage()->getCharAt(reached)) || x < startX || x > endX))
        return false;
    const int edge = x - startX < endX - x ? reached : reached + reachedLength;
    if (at > clickedStart) {
        fixed = clickedStart;
        moving = std::max(edge, clickedEnd);
    } else {
        fixed = clickedEnd;
        moving = std::min(edge, clickedStart);
    }
    return true;
}

void CodeEditField::linewiseEnds(int clickedStart, int clickedEnd, int at, bool onNumbers, int& fixed,
                                 int& moving)
{
    // Within the line clicked (up to the next line's start, as in Qt's field) the line alone
    // stays selected; elsewhere the selection takes every line from it to the one at the
    // pointer. A folded line's block is no part of the line there: the next shown line's start
    // takes that line too. On the line numbers the pointer stands for its whole line, the next
    // line's start included.
    fixed = clickedStart;
    moving = clickedEnd;
    const int clickedLine = lines()->getLineNumberForOffset(clickedStart, 0);
    const int underLine = lines()->getLineNumberForOffset(at, 0);
    if (onNumbers) {
        if (underLine == clickedLine)
            return;
    } else {
        const TextLine* clicked = lines()->getLine(clickedLine);
        const int clickedLineEnd = clicked ? clicked->Offset() + clicked->Length() : clickedEnd;
        if (at >= clickedStart && at <= std::min(clickedLineEnd, clickedEnd))
            return;
    }
    TextLine* under = lines()->getLine(underLine);
    if (!under)
        return;
    if (at < clickedStart) {
        fixed = clickedEnd;
        moving = under->Offset();
    } else {
        moving = wholeLineEnd(underLine);
    }
}

void CodeEditField::leaveEvent(QEvent* event)
{
    clearMouseOverBlock();
    QWidget::leaveEvent(event);
}

void CodeEditField::clearMouseOverBlock()
{
    if (MouseOverBlock.isEmpty())
        return;
    MouseOverBlock.clear();
    Redraw();
}

void CodeEditField::wheelEvent(QWheelEvent* event)
{
    MouseOverBlock.clear();
    const QPoint angle = event->angleDelta();
    // One notch is 120; lines per notch as the platform sets them, 5 pixels per step sideways.
    const int deltaY = -angle.y() * QApplication::wheelScrollLines() / 120;
    const int deltaX = -angle.x() / 120;
    changeScrollValues(mScrollPositionX + 5 * deltaX, mscrollPosition + deltaY);
    event->accept();
}
