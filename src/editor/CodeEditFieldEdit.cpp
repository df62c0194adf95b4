// The edit primitives through which every change of the text passes, undo and redo, and
// access to the text, the selection and the lines.

#include "document/LineEnds.h"
#include "editor/CharSelectionManager.h"
#include "editor/CodeEditField.h"
#include "editor/GapBuffer.h"
#include "editor/LineManager.h"
#include "editor/SuggestionFollowsText.h"
#include "editor/UndoManager.h"
#include "editor/UndoableDelete.h"
#include "editor/UndoableReplace.h"
#include "platform/FileWriter.h"
#include "platform/Host.h"
#include "platform/Ticks.h"

#include <QFile>
#include <QScopedValueRollback>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// More lines than this switch folding off: folding state for every line of a very long
// text costs more than it helps.
constexpr int kMaxFoldingLines = 15000;

// Line breaks as the line index counts them: CR LF, a lone CR, a lone LF.
int lineBreaks(QStringView text)
{
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\r') {
            ++count;
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else if (text.at(i) == u'\n') {
            ++count;
        }
    }
    return count;
}

const QString& blockChars()
{
    static const QString chars = QStringLiteral("()[]{}");
    return chars;
}

} // namespace

// ---- Edit primitives.

void CodeEditField::Replace_private(int offset, int length, const QString& text_, int eventID,
                                    bool keepSelection, bool skipBracketHighlight)
{
    if (mReadOnly) {
        Host::instance().beep();
        return;
    }
    QString text = text_;
    // A typed line break always matches the document; a replayed record keeps its own text.
    if (!IsUndoing() && text == QLatin1String("\r"))
        text = lines()->lineEnding;
    // A NUL (from another program's clipboard, a drop, a key) never goes in: XML forbids it,
    // and a file that held one could not be opened again. Text of NULs alone changes nothing.
    if (!IsUndoing() && text.contains(QChar(0))) {
        text.remove(QChar(0));
        if (text.isEmpty())
            return;
    }
    SuggestionFollowsText::closeOnOtherChange(*this);
    const QString oldText = TextStorage()->getText(offset, length);
    if (!oldText.isEmpty() && oldText.size() == TextStorage()->Length())
        mReplacedWholeText = true;
    if (eventID < 0)
        eventID = CurrentEventID;
    auto record = std::make_unique<UndoableReplace>(this, offset, oldText, text, mCaretPos, eventID);
    record->setKeptSelection(keepSelection);
    // A selection typed over or deleted with a key comes back on Undo with the caret after it,
    // as in Qt's text field; one a command replaced (Comment, a grid's Apply) comes back selected.
    // A cut or a paste is the user's own too; blanks a paste took in only to put them back after
    // its block were never selected, so Undo leaves the caret where it stood.
    if (!oldText.isEmpty() && offset == mSelStart && length == mSelLength &&
        mUndoLeaves != UndoLeaves::CaretWhereItStood)
        record->setGivenBack(mInInputEvent || mUndoLeaves == UndoLeaves::CaretAfter
                                 ? UndoableReplace::GivenBack::CaretAfter
                                 : UndoableReplace::GivenBack::Selected);
    int endsLine = 0;
    QByteArray removedEnds;
    QByteArray insertedEnds;
    lineEndsOfEdit(offset, oldText, text, &endsLine, &removedEnds, &insertedEnds);
    record->setLineEnds(removedEnds, insertedEnds);
    record->setFolds(foldsWithin(offset, static_cast<int>(oldText.size())));
    UndoMgr()->Push(std::move(record));
    // The storage clips a range past the end; the line index is told what really went.
    const int oldLength = static_cast<int>(oldText.size());
    TextStorage()->replace(offset, oldLength, text);
    lines()->replace(offset, oldLength, text);
    // A place kept for Up and Down means nothing in the changed text: they go on from the
    // caret the edit leaves.
    updateDesiredColumn(-1);
    refold(offset);
    spliceLineEnds(endsLine, removedEnds, insertedEnds);
    Highlight();

    const int newLength = static_cast<int>(text.size());
    if (!keepSelection) {
        changeSelection(offset + newLength, 0, false);
    } else if (newLength != oldLength) {
        const int d = newLength - oldLength;
        const int m = std::min(newLength, oldLength);
        int s = mSelStart;
        int e = mSelStart + mSelLength;
        if (offset + m <= e)
            e = std::max(offset, e + d);
        if (offset + m <= s)
            s = std::max(offset, s + d);
        changeSelection(s, std::max(0, e - s), false);
    }

    if (IsUndoing())
        return;
    HandleTextChanged();
    if (!oldText.isEmpty() && TextRemoved)
        TextRemoved(offset, oldText);
    if (TextInserted)
        TextInserted(offset, text);
    if (!skipBracketHighlight && newLength == 1 && HighlightMatchingBrackets && blockChars().contains(text)) {
        if (QStringLiteral(")]}").contains(text))
            HighlightOpeningBlock(text, offset);
        else
            HighlightClosingBlock(text, offset);
    }
}

void CodeEditField::Remove_private(int offset, int length, bool moveCaretBack)
{
    if (mReadOnly) {
        Host::instance().beep();
        return;
    }
    if (length == 0)
        return;
    SuggestionFollowsText::closeOnOtherChange(*this);
    const QString removed = TextStorage()->getText(std::max(offset, 0), length);
    int endsLine = 0;
    QByteArray removedEnds;
    QByteArray insertedEnds;
    lineEndsOfEdit(std::max(offset, 0), removed, QStringView(), &endsLine, &removedEnds, &insertedEnds);
    const bool whole = !removed.isEmpty() && removed.size() == TextStorage()->Length();
    if (!TextStorage()->remove(offset, length))
        return;
    mReplacedWholeText = mReplacedWholeText || whole;
    if (TextRemoved)
        TextRemoved(offset, removed);
    auto record = std::make_unique<UndoableDelete>(this, offset, removed, mCaretPos, CurrentEventID);
    record->setLineEnds(removedEnds);
    record->setFolds(foldsWithin(offset, length));
    UndoMgr()->Push(std::move(record));
    lines()->remove(offset, static_cast<int>(removed.size()));
    updateDesiredColumn(-1);
    spliceLineEnds(endsLine, removedEnds, insertedEnds);
    Highlight();
    if (moveCaretBack)
        changeSelection(mSelStart - length, 0, false);
    HandleTextChanged();
}

QList<QPoint> CodeEditField::foldsWithin(int offset, int length)
{
    QList<QPoint> folds;
    LineManager* lm = lines();
    if (!mEnablelinefoldings || length <= 0 || lm->invisibleLines() == 0)
        return folds;
    const int first = lm->getLineNumberForOffset(offset, 0);
    for (int i = first; i < lm->Count(); ++i) {
        const TextLine* l = lm->getLine(i);
        if (l->Offset() >= offset + length)
            break;
        if (!l->folded || l->Offset() < offset)
            continue;
        const int last = lm->nextBlockEndLine(i, false);
        const TextLine* end = lm->getLine(last);
        if (end && end->EndOffset() <= offset + length)
            folds.append(QPoint(i - first, last - first));
    }
    return folds;
}

void CodeEditField::refold(int offset)
{
    const QList<QPoint> folds = std::exchange(mReplayedFolds, {});
    if (folds.isEmpty() || !mEnablelinefoldings)
        return;
    const int first = lines()->getLineNumberForOffset(offset, 0);
    for (const QPoint& fold : folds)
        lines()->foldBlock(first + fold.x(), first + fold.y());
    InvalidateAllLines();
    if (FoldsChanged)
        FoldsChanged();
}

bool CodeEditField::lineEndsKept() const
{
    return !mLineEnds.isEmpty() && mLineEnds.size() == mLines->Count();
}

void CodeEditField::setLineEndCodes(QByteArray codes, char usual)
{
    mLineEnds = std::move(codes);
    mUsualLineEnd = usual;
    if (!lineEndsKept())
        mLineEnds.clear();
}

QByteArray CodeEditField::lineEndCodes() const
{
    return lineEndsKept() ? mLineEnds : QByteArray();
}

void CodeEditField::lineEndsOfEdit(int offset, QStringView removed, QStringView text, int* line,
                                   QByteArray* removedEnds, QByteArray* insertedEnds)
{
    const std::optional<QByteArray> replayed = std::exchange(mReplayedLineEnds, std::nullopt);
    if (!lineEndsKept())
        return;
    *line = mLines->getLineNumberForOffset(offset, 0);
    *removedEnds = mLineEnds.mid(*line, lineBreaks(removed));
    const int inserted = lineBreaks(text);
    if (replayed && replayed->size() == inserted) {
        *insertedEnds = *replayed;
        return;
    }
    // The lines put in over removed ones end as those did, in order; the others as the file
    // usually does.
    *insertedEnds = removedEnds->left(inserted);
    insertedEnds->append(QByteArray(inserted - insertedEnds->size(), mUsualLineEnd));
}

void CodeEditField::spliceLineEnds(int line, const QByteArray& removedEnds, const QByteArray& insertedEnds)
{
    if (mLineEnds.isEmpty())
        return;
    if (!removedEnds.isEmpty() || !insertedEnds.isEmpty()) {
        mLineEnds.remove(line, removedEnds.size());
        mLineEnds.insert(line, insertedEnds);
    }
    // A break the index counted otherwise (a CR that met an LF): no code can be trusted now.
    if (mLineEnds.size() != mLines->Count())
        mLineEnds.clear();
}

void CodeEditField::Insert(int offset, const QString& text)
{
    Replace_private(offset, 0, text, -1, false, false);
}

void CodeEditField::AppendText(const QString& text)
{
    Insert(TextStorage()->Length(), text);
}

void CodeEditField::Paste()
{
    PasteText(Host::instance().clipboardText());
}

void CodeEditField::PasteText(const QString& text)
{
    if (text.isEmpty())
        return;
    if (mReadOnly) {
        Host::instance().beep();
        return;
    }
    // Pasted text takes the document's line ending like typed line breaks do, and every line end
    // it holds goes in with it.
    const QString ending = lines()->lineEnding;
    QString pasted = LineManager::NormalizeLineEndings(text, ending);
    bool widened = false;
    // A block of whole lines pasted where only blanks stand before the caret (a line's
    // indentation, or a line of blanks alone) brings its own indentation: it goes in at the start
    // of that line, whose bytes, but the selected ones, all stay after it, the caret with them.
    if (!ending.isEmpty() && pasted.endsWith(ending)) {
        const int start = mSelStart;
        const int end = mSelStart + mSelLength;
        const TextLine* first = lines()->getLine(LineNumAtCharPos(start));
        const QString before =
            first ? TextStorage()->getText(first->Offset(), start - first->Offset()) : QString();
        const bool inIndentation =
            !before.isEmpty() && std::all_of(before.begin(), before.end(), [](QChar c) {
                return c == QLatin1Char(' ') || c == QLatin1Char('\t');
            });
        if (inIndentation) {
            // The blanks before the caret go back after the block, where they were.
            changeSelection(first->Offset(), end - first->Offset(), false);
            pasted += before;
            widened = start == end;
        }
    }
    mUndoLeaves = widened ? UndoLeaves::CaretWhereItStood : UndoLeaves::CaretAfter;
    setSelText(pasted);
    mUndoLeaves = UndoLeaves::AsTheEventSays;
    InvalidateAllLines();
    Redraw();
}

void CodeEditField::HandleTextChanged()
{
    if (ClearHighlightedRangesOnTextChange)
        ClearHighlightedCharacterRanges();
    if (TextChanged)
        TextChanged();
    mReplacedWholeText = false;
}

void CodeEditField::ClearHighlightedCharacterRanges()
{
    if (mHighlightedranges && mHighlightedranges->SelectionCount() > 0) {
        mHighlightedranges->Clear();
        InvalidateAllLines();
    }
}

// ---- Undo.

int CodeEditField::NewUndoEventID()
{
    // The clock reads 0 during its first tick, and records of event 0 are never grouped.
    return static_cast<int>(std::max<qint64>(Ticks::ticks(), 1));
}

int CodeEditField::newUndoStepID()
{
    const int id = NewUndoEventID();
    return id == UndoMgr()->lastEventID() ? id + 1 : id;
}

void CodeEditField::Undo()
{
    // Closed as Kate and Qt Creator close theirs, also where the list's own key asked for it.
    SuggestionFollowsText::closeOnOtherChange(*this, true);
    replayUndo(true);
}

void CodeEditField::Redo()
{
    SuggestionFollowsText::closeOnOtherChange(*this, true);
    replayUndo(false);
}

void CodeEditField::replayUndo(bool back)
{
    // Every replayed edit would be refused while the records still moved between the stacks,
    // and a later redo would then apply them to a text they no longer match.
    if (mReadOnly) {
        Host::instance().beep();
        return;
    }
    setIgnoreRepaint(true);
    // The view stays where the user was looking when the caret lands inside it, as Kate keeps
    // it; a change out of sight is scrolled to.
    const int row = mscrollPosition;
    const int column = mScrollPositionX;
    const int rows = MaxVisibleLines();
    if (back)
        UndoMgr()->Undo();
    else
        UndoMgr()->Redo();
    if (const int shown = lines()->getNumberOfVisibleLinesUpToLine(mCaretline);
        row <= shown && shown < row + std::max(rows, 1)) {
        changeScrollValues(column, row);
        // Sideways the view goes to the caret when it stands out of sight, as after a key.
        ViewToCharPos(mCaretline, mCaretPos);
    }
    // The selection the replay leaves is told while the replay is on, so that a listener can
    // follow the text it gives back once the change is told. It is told from where it starts,
    // as every selection is: the caret may stand at its end, lines below.
    mReplayingUndo = true;
    const int startLine = lines()->getLineNumberForOffset(mSelStart, 0);
    if (TextLine* line = lines()->getLine(startLine); line && SelChanged)
        SelChanged(startLine + 1, mSelStart - line->Offset(), mSelLength);
    HandleTextChanged();
    mReplayingUndo = false;
    if (!UndoMgr()->IsDirty())
        ClearDirtyLines();
    setIgnoreRepaint(false);
    Redraw();
}

bool CodeEditField::CanUndo()
{
    return UndoMgr()->CanUndo();
}

bool CodeEditField::CanRedo()
{
    return UndoMgr()->CanRedo();
}

void CodeEditField::DisableUndoHandling()
{
    UndoMgr()->setEnabled(false);
}

void CodeEditField::ResetUndo()
{
    UndoMgr()->Reset();
    ClearDirtyLines();
}

void CodeEditField::ResetUndoDirtyFlag()
{
    UndoMgr()->ResetDirtyFlag();
}

bool CodeEditField::IsDirty()
{
    return UndoMgr()->IsDirty();
}

bool CodeEditField::IsUndoing() const
{
    return mUndomgr && mUndomgr->IsUndoing();
}

void CodeEditField::ClearDirtyLines()
{
    if (mLines)
        mLines->clearDirtyLines();
    InvalidateAllLines();
    Redraw();
}

// ---- Text and lines.

QString CodeEditField::Text()
{
    return TextStorage()->getText(0, TextStorage()->Length());
}

void CodeEditField::setText(QString value)
{
    SuggestionFollowsText::closeOnOtherChange(*this, true);
    loadingDocument = true;
    setIgnoreRepaint(true);
    // Undo of a whole new text puts the caret back where it stood before it.
    const int caretBefore = mCaretPos;
    mCaretline = 0;
    changeSelection(0, 0, false);
    stopHighlighter();
    // A text that replaces the old one as an edit (a Replace All, a conversion) carries the
    // lines' ends over to the lines it keeps or changes; a new document has none.
    QByteArray lineEnds;
    if (disableReset && lineEndsKept())
        lineEnds = LineEnds::CarriedOver(Text(), mLineEnds, value, mUsualLineEnd);
    if (disableReset) {
        // A whole new text is a step of its own: under the typing's id one undo would take
        // back the typing with it, and typing after it starts a new step.
        auto record = std::make_unique<UndoableReplace>(this, 0, Text(), value, caretBefore, 0);
        // Every line break of the one text is replaced by those of the other.
        if (!lineEnds.isEmpty())
            record->setLineEnds(mLineEnds.left(mLineEnds.size() - 1), lineEnds.left(lineEnds.size() - 1));
        UndoMgr()->Push(std::move(record));
        CurrentEventID = 0;
        disableReset = false;
    } else {
        UndoMgr()->Reset();
    }
    forgetChangedLines();
    mLineEnds = lineEnds;
    const int length = static_cast<int>(value.size());
    TextStorage()->setText(std::move(value));
    lines()->setText(length);
    if (!lineEndsKept())
        mLineEnds.clear();
    if (lines()->Count() > kMaxFoldingLines) {
        if (mEnablelinefoldings) {
            mEnableLineFoldingSetting = true;
            applyLineFoldings(false);
        }
    } else if (mEnableLineFoldingSetting) {
        // Folding comes back once, and the flag goes with it.
        mEnableLineFoldingSetting = false;
        applyLineFoldings(true);
    }
    mReplacedWholeText = false;
    if (TextChanged)
        TextChanged();
    Highlight();
    InvalidateAllLines();
    setIgnoreRepaint(false);
    loadingDocument = false;
    Redraw();
}

int CodeEditField::TextLength() const
{
    return mTextstorage ? mTextstorage->Length() : 0;
}

// A selection set from outside the keys (a find, an undo, a tool's choice) is where Up and Down
// go on from, as after a click. It is the program's, not the user's own selecting, even while a
// key or a click of the user's is being handled: it stands where it is given.
void CodeEditField::setSelStart(int value)
{
    const QScopedValueRollback<bool> placed(mUserSelecting, false);
    changeSelection(value, 0, false);
    updateDesiredColumn(movingSelectionEnd());
    Redraw();
}

void CodeEditField::setSelLength(int value)
{
    const QScopedValueRollback<bool> placed(mUserSelecting, false);
    changeSelection(mSelStart, value, false);
    updateDesiredColumn(movingSelectionEnd());
    Redraw();
}

void CodeEditField::selectRange(int start, int length)
{
    const QScopedValueRollback<bool> placed(mUserSelecting, false);
    changeSelection(start, length, false);
}

QString CodeEditField::SelText()
{
    return TextStorage()->getText(mSelStart, mSelLength);
}

void CodeEditField::setSelText(const QString& value)
{
    CurrentEventID = 0;
    Replace_private(mSelStart, mSelLength, value, -1, false, false);
}

void CodeEditField::setCaretPos(int value)
{
    const QScopedValueRollback<bool> placed(mUserSelecting, false);
    if (value != mCaretPos)
        changeSelection(value, 0, false);
}

int CodeEditField::LineCount() const
{
    return mLines ? mLines->Count() : 0;
}

QString CodeEditField::GetLine(int index)
{
    TextLine* line = lines()->getLine(index);
    if (!line)
        return QString();
    return TextStorage()->getText(line->Offset(), line->Length());
}

int CodeEditField::LineNumAtCharPos(int offset)
{
    return lines()->getLineNumberForOffset(offset, 0);
}

QString CodeEditField::LineDelimiter()
{
    return lines()->lineEnding;
}

QString CodeEditField::Stats()
{
    return TextStorage()->Stats() + QLatin1Char('\n') + QStringLiteral("Last keydown (ms): ") +
           QString::number(keyDownTime / 1000) + QStringLiteral(", last redraw (ms): ") +
           QString::number(redrawTime / 1000) + QStringLiteral(" Sel start: ") + QString::number(mSelStart) +
           QStringLiteral(", Sel length: ") + QString::number(mSelLength) + QStringLiteral(", CaretPos:") +
           QString::number(mCaretPos);
}

bool CodeEditField::Save(const QString& path)
{
    if (path.isEmpty())
        return false;
    // Written whole or not at all: a failed write never leaves a cut or emptied file.
    if (!FileWriter::WriteAll(path, Text().toUtf8()))
        return false;
    UndoMgr()->ResetDirtyFlag();
    ClearDirtyLines();
    return true;
}
