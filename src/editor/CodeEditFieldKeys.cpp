// Key handling of the editor: one key becomes a deletion, a caret or view command, the
// autocomplete, or a typed character with its undo grouping, bracket closing and indentation.

#include "editor/CodeEditField.h"
#include "editor/GapBuffer.h"
#include "editor/LineManager.h"
#include "editor/TextLine.h"
#include "editor/TextPlaceholder.h"
#include "platform/Keys.h"
#include "platform/Ticks.h"

#include <QGuiApplication>
#include <QScopedValueRollback>

namespace {

// Keystrokes within this many ticks of a group's first one are undone together.
constexpr qint64 kUndoGroupTicks = 180;

const QString kOpening = QStringLiteral("([{");
const QString kClosing = QStringLiteral(")]}");

} // namespace

void CodeEditField::continueTypingStep()
{
    if (!typing || CurrentEventID == 0 || CurrentEventID + kUndoGroupTicks < Ticks::ticks())
        CurrentEventID = newUndoStepID();
    typing = true;
}

Qt::KeyboardModifiers CodeEditField::currentModifiers() const
{
    return mInInputEvent ? mEventModifiers : QGuiApplication::keyboardModifiers();
}

bool CodeEditField::HandleKeyDown(const QString& key)
{
    if (key.isEmpty())
        return false;
    setIgnoreRepaint(true);
    const char16_t code = key.at(0).unicode();
    const Qt::KeyboardModifiers mods = currentModifiers();
    const bool option = mods.testFlag(Qt::AltModifier);
    const bool command = mods.testFlag(Qt::ControlModifier);
    const qint64 now = Ticks::ticks();

    if (code == Keys::Tab && !command) {
        // Shift+Tab, and Tab on a selection of more than one line, indent lines rather than
        // type.
        const bool shift = mods.testFlag(Qt::ShiftModifier);
        LineManager* lm = lines();
        const bool severalLines =
            SelLength() > 0 && lm->getLineNumberForOffset(SelStart(), 0) !=
                                   lm->getLineNumberForOffset(SelStart() + SelLength(), 0);
        if (shift || severalLines) {
            typing = false;
            IndentSelectedLines(shift);
            setIgnoreRepaint(false);
            Redraw();
            return true;
        }
    }

    // The caret keys are the user's own selecting (with Shift).
    const bool caretKey = code == Keys::Left || code == Keys::Right || code == Keys::Up || code == Keys::Down;
    const QScopedValueRollback<bool> userSelecting(mUserSelecting, mUserSelecting || caretKey);
    switch (code) {
    case Keys::Backspace:
    case Keys::Delete:
        if (typing || CurrentEventID == 0 || CurrentEventID + kUndoGroupTicks < now)
            CurrentEventID = newUndoStepID();
        typing = false;
        DeleteChars(code == Keys::Delete);
        updateDesiredColumn(-1);
        break;
    case Keys::Left:
        CurrentEventID = 0;
        moveCaretLeft(command);
        break;
    case Keys::Right:
        CurrentEventID = 0;
        moveCaretRight(command);
        break;
    case Keys::Up:
        CurrentEventID = 0;
        moveCaretUp(option, command);
        break;
    case Keys::Down:
        CurrentEventID = 0;
        moveCaretDown(option, command);
        break;
    case Keys::PageUp:
        PageUp();
        break;
    case Keys::PageDown:
        PageDown();
        break;
    case Keys::Home:
        ScrollHome();
        break;
    case Keys::End:
        ScrollEnd();
        break;
    default: {
        // The options describe the word as it was before this key.
        if (EnableAutocomplete && ShouldTriggerAutocomplete) {
            const bool hasOptions = fetchAutocompleteOptions();
            if (ShouldTriggerAutocomplete(key, hasOptions)) {
                AutocompleteManual();
                break;
            }
        }
        const Qt::KeyboardModifiers held = currentModifiers();
        // Ctrl+Space asks for the completion where Tab would offer one and does nothing
        // elsewhere; it is no command of the window, and the keyboard stays here.
        if (code == Keys::Space &&
            (held & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == Qt::ControlModifier) {
            if (EnableAutocomplete && fetchAutocompleteOptions())
                AutocompleteManual();
            break;
        }
        if (held.testFlag(Qt::MetaModifier) || held.testFlag(Qt::ControlModifier) ||
            code == Keys::FunctionKey || code == Keys::Escape) {
            setIgnoreRepaint(false);
            return false;
        }

        continueTypingStep();

        // Tab types the text's own indentation step: blanks in a text indented with blanks. Enter
        // types a line break, as Return does.
        const QString typed = code == Keys::Tab                    ? typedTab()
                              : key == QString(QChar(Keys::Enter)) ? QStringLiteral("\r")
                                                                   : key;
        const TypedPlace place = typedPlace(SelStart());
        if (SelLength() > 0) {
            // A selection is replaced by the key alone, never by a pair.
            Replace_private(SelStart(), SelLength(), typed, -1, false, false);
        } else {
            QString text = typed;
            bool pair = false;
            if (AutoCloseBrackets && key.size() == 1) {
                const int k = static_cast<int>(kOpening.indexOf(key.at(0)));
                if (k >= 0) {
                    text += kClosing.at(k);
                    pair = true;
                }
            }
            const int before = TextStorage()->Length();
            Insert(SelStart(), text);
            if (pair && TextStorage()->Length() != before)
                setCaretPos(CaretPos() - 1);
        }

        if (code == Keys::Return || code == Keys::Enter) {
            indentNewLine();
        } else {
            alignClosingLine(place);
        }
        updateDesiredColumn(-1);
        break;
    }
    }

    if (!MouseOverBlock.isEmpty())
        CreateMouseOverBlockHighlight(CaretLine());
    setIgnoreRepaint(false);
    Redraw();
    return true;
}

void CodeEditField::DeleteChars(bool forward)
{
    // Ctrl (as on this platform's editors) and Alt delete by word, with the stops of the word
    // moves.
    const Qt::KeyboardModifiers mods = currentModifiers();
    const bool option = mods.testFlag(Qt::AltModifier) || mods.testFlag(Qt::ControlModifier);
    // A placeholder next to the caret goes as a whole.
    if (TextLine* line = lines()->getLine(CaretLine()); line && line->HasPlaceholders()) {
        if (TextPlaceholder* p = line->PlaceholderForOffset(mCaretPos + (forward ? 1 : -1)))
            changeSelection(line->Offset() + p->Offset(), p->Length(), false);
    }
    if (SelLength() >= 1) {
        removeSelection();
        return;
    }
    const int length = TextStorage()->Length();
    if (forward) {
        if (mCaretPos >= length)
            return;
        if (option)
            Remove_private(SelStart(), nextWordStop(mCaretPos) - mCaretPos, false);
        else
            // The whole character the caret would step over, its combining marks included.
            Remove_private(SelStart(), std::max(characterAfter(mCaretPos) - mCaretPos, 1), false);
        return;
    }
    if (option) {
        const int m = previousWordStop(mCaretPos);
        Remove_private(SelStart() + m - mCaretPos, mCaretPos - m, true);
    } else if (mCaretPos > 0) {
        const int n = lines()->deleteLengthBefore(mCaretPos);
        Remove_private(SelStart() - n, n, true);
    }
}
