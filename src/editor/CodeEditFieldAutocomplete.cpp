// Completion of the word at the caret: the grey suggestion after the caret at the end of a
// line, the trigger's action, the suggestion pop-up's messages and the insertion of a word.

#include "editor/AutocompleteOptions.h"
#include "editor/CodeEditField.h"
#include "editor/EditFieldGlobals.h"
#include "editor/GapBuffer.h"
#include "editor/LineManager.h"
#include "editor/Message.h"
#include "editor/MessageCenter.h"
#include "editor/SuggestionFollowsText.h"
#include "editor/SuggestionWindow.h"
#include "editor/TextLine.h"
#include "editor/TextPlaceholder.h"

#include <QApplication>
#include <QListWidget>
#include <QTimer>

namespace {

// Word characters are letters, digits, the underscore and the dot (a member path such as
// "deck.play" is one word); anything else ends a word.
bool isWordDelimiter(QChar c)
{
    return !(c.isLetterOrNumber() || c == u'_' || c == u'.' || c.category() == QChar::Mark_NonSpacing);
}

QString lastPathComponent(const QString& word)
{
    return word.mid(word.lastIndexOf(u'.') + 1);
}

// How far back from the caret a comment's opening is looked for.
constexpr int kCommentLookBack = 65536;

} // namespace

SuggestionWindow* CodeEditField::CurrentSuggestionWindow() const
{
    return currentSuggestionWindow.data();
}

DataRange CodeEditField::CurrentWord()
{
    // A word longer than the long-line limit (a line of one word of megabytes) is nothing to
    // complete: it is read no further than that on either side, and the caret is on no word.
    constexpr int longest = TextLine::LongLineLimit;
    GapBuffer* buffer = TextStorage();
    const int length = buffer->Length();
    const int caret = std::clamp(mCaretPos, 0, length);
    const int from = std::max(caret - longest - 1, 0);
    const QString before = buffer->getText(from, caret - from);
    int start = caret;
    while (start > from && !isWordDelimiter(before.at(start - 1 - from)))
        --start;
    const int to = std::min(caret + longest + 1, length);
    const QString after = buffer->getText(caret, to - caret);
    int end = caret;
    while (end < to && !isWordDelimiter(after.at(end - caret)))
        ++end;
    if (end - start > longest)
        return DataRange(caret, 0);
    return DataRange(start, end - start);
}

bool CodeEditField::CaretInComment()
{
    const int caret = std::clamp(mCaretPos, 0, TextStorage()->Length());
    const int from = std::max(caret - kCommentLookBack, 0);
    const QString before = TextStorage()->getText(from, caret - from);
    const qsizetype open = before.lastIndexOf(QLatin1String("<!--"));
    // "<!-->" opens a comment that its own "--" does not close.
    return open >= 0 && before.indexOf(QLatin1String("-->"), open + 4) < 0;
}

bool CodeEditField::fetchAutocompleteOptions()
{
    mCurrentAutocompleteOptions.reset();
    const DataRange word = CurrentWord();
    if (word.Length() == 0 || mCaretPos == word.Offset())
        return false;
    const QString prefix = TextStorage()->getText(word.Offset(), word.Length()).trimmed();
    if (prefix.isEmpty() || prefix == QLatin1String("."))
        return false;
    // A comment is the author's prose: nothing is completed in it.
    if (CaretInComment())
        return false;
    if (AutocompleteOptionsForPrefix)
        mCurrentAutocompleteOptions = AutocompleteOptionsForPrefix(prefix);
    if (!mCurrentAutocompleteOptions)
        return false;
    if (mCurrentAutocompleteOptions->Options.isEmpty()) {
        mCurrentAutocompleteOptions.reset();
        return false;
    }
    mCurrentAutocompleteOptions->Prefix = prefix;
    mCurrentAutocompleteOptions->CurrentPathComponent = lastPathComponent(prefix);
    return true;
}

void CodeEditField::AutocompleteEOL()
{
    fetchAutocompleteOptions();
    const auto options = mCurrentAutocompleteOptions;
    if (!options)
        return;
    if (options->Options.size() >= 2) {
        OptionForTrailingSuggestion = options->LongestCommonPrefix;
        const int rest =
            static_cast<int>(options->LongestCommonPrefix.size() - options->CurrentPathComponent.size());
        trailingSuggestion =
            (rest > 0 ? options->LongestCommonPrefix.right(rest) : QString()) + QChar(0x2026);
    } else {
        OptionForTrailingSuggestion = options->Options.first();
        const int n = EditFieldGlobals::LongestCommonPrefixIndex(OptionForTrailingSuggestion,
                                                                 options->CurrentPathComponent);
        trailingSuggestion = OptionForTrailingSuggestion.mid(n);
    }
    int x = 0;
    int y = 0;
    XYAtCharPos(mCaretPos, mCaretline, x, y);
    AutocompleteSuggestionInsertionX = x;
}

void CodeEditField::AutocompleteManual()
{
    if (CurrentWord().Length() == 0)
        return;
    if (!trailingSuggestion.isEmpty() && trailingSuggestion != QString(QChar(0x2026))) {
        AutocompleteOptionSelected(OptionForTrailingSuggestion);
        return;
    }
    fetchAutocompleteOptions();
    if (!mCurrentAutocompleteOptions || mCurrentAutocompleteOptions->Options.isEmpty())
        return;
    int x = 0;
    int y = 0;
    XYAtCharPos(mCaretPos, mCaretline, x, y);
    int fx = 0;
    int fy = 0;
    getFieldXY(fx, fy);
    x += fx;
    y += fy;
    if (ShouldDisplaySuggestionWindowAtPos) {
        int hx = x;
        int hy = y;
        if (ShouldDisplaySuggestionWindowAtPos(hx, hy)) {
            x = hx;
            y = hy;
        }
    }
    // A pop-up still closing from an earlier choice goes on closing by itself.
    if (currentSuggestionWindow)
        MessageCenter::unregisterForMessage(this, currentSuggestionWindow.data());
    auto* popup = new SuggestionWindow(window());
    currentSuggestionWindow = popup;
    MessageCenter::registerForMessage(this, popup);
    popup->show(x, y, TextHeight());
}

void CodeEditField::AutocompleteOptionSelected(const QString& option)
{
    // The option goes in over the selection or the word the caret stands in.
    const TypedPlace place = typedPlace(mSelLength > 0 ? mSelStart : mCaretPos);
    if (!option.isEmpty()) {
        if (mSelLength > 0) {
            setSelText(option);
        } else {
            // The word's own last component is replaced, also when the caret stands inside
            // the word: characters before the word are never touched.
            const DataRange word = CurrentWord();
            const QString wordText = TextStorage()->getText(word.Offset(), word.Length());
            const QString component = lastPathComponent(wordText);
            const int componentStart = word.EndOffset() - static_cast<int>(component.size());
            // The word goes in as typing does: with the burst it completes while that lasts, else
            // as a step of its own (by Tab, Return or a click on the list alike).
            continueTypingStep();
            if (AutocompleteAppliesStandardCase) {
                Replace_private(componentStart, static_cast<int>(component.size()), option, -1, false, false);
            } else {
                const int n = EditFieldGlobals::LongestCommonPrefixIndex(option, component);
                changeSelection(word.EndOffset(), 0, false);
                Replace_private(mSelStart, 0, option.mid(n), -1, false, false);
            }
        }
    }
    if (currentSuggestionWindow)
        MessageCenter::unregisterForMessage(this, currentSuggestionWindow.data());
    currentSuggestionWindow = nullptr;
    alignClosingLine(place);
    // The keyboard comes back from the list's window, however the option was accepted: a click
    // on the list leaves no press on the text that would bring it.
    activateWindow();
    setFocus(Qt::OtherFocusReason);
    Redraw();
}

void CodeEditField::AutocompleteCancelled(bool refocus)
{
    if (refocus) {
        activateWindow();
        setFocus(Qt::OtherFocusReason);
    }
    if (currentSuggestionWindow)
        MessageCenter::unregisterForMessage(this, currentSuggestionWindow.data());
    currentSuggestionWindow = nullptr;
}

namespace SuggestionFollowsText {

namespace {

int listEditing = 0;

} // namespace

ListEditing::ListEditing()
{
    ++listEditing;
}

ListEditing::~ListEditing()
{
    --listEditing;
}

void closeOnOtherChange(CodeEditField& editor, bool evenThroughTheList)
{
    SuggestionWindow* popup = editor.CurrentSuggestionWindow();
    if (!popup || (listEditing > 0 && !evenThroughTheList))
        return;
    const bool hadKeyboard = popup->isActiveWindow() || popup->optionList()->hasFocus();
    // The editor lets go of the list first: the list's own cancelling then reaches nobody, the
    // change goes on as it was, and no later key or click on the closing list writes anything.
    editor.AutocompleteCancelled(false);
    popup->cancel(false);
    popup->hide();
    // The keyboard comes back to the text the list held it for (once the change is done), as
    // after Escape.
    if (hadKeyboard)
        QTimer::singleShot(0, &editor, [field = &editor] {
            if (!field->isVisible() || field->CurrentSuggestionWindow())
                return;
            field->activateWindow();
            field->setFocus(Qt::OtherFocusReason);
        });
}

bool takeKeyboardBack(CodeEditField& editor)
{
    SuggestionWindow* popup = editor.CurrentSuggestionWindow();
    if (!popup)
        return false;
    editor.AutocompleteCancelled(false);
    popup->cancel(false);
    popup->hide();
    // The window system activates the editor's window in its own time; a menu opened meanwhile
    // holds the keyboard, and Qt takes no activation in while one does. Left to that answer, the
    // menu would remember the closing list as the widget to give the keyboard back to, and once
    // it closed no window would be active: no key would reach the text. So Qt is told at once,
    // and the window system asked to follow.
    QApplication::setActiveWindow(editor.window());
    editor.activateWindow();
    editor.setFocus(Qt::ShortcutFocusReason);
    return true;
}

} // namespace SuggestionFollowsText

void CodeEditField::receiveSuggestionMessage(Message& message)
{
    switch (message.Info(1).toInt()) {
    case SuggestionWindow::CancelKind:
        AutocompleteCancelled(message.Info(2).toBool());
        break;
    case SuggestionWindow::OptionsKind:
        message.AddInfo(3, QVariant::fromValue(mCurrentAutocompleteOptions));
        break;
    case SuggestionWindow::KeyKind: {
        const SuggestionFollowsText::ListEditing editing;
        HandleKeyDown(message.Info(2).toString());
        break;
    }
    case SuggestionWindow::ClipboardKind:
        // The editor lets go of the list and takes the keyboard back before the command runs, so
        // that a paste goes in as it would with no list.
        AutocompleteCancelled(true);
        switch (message.Info(2).toInt()) {
        case SuggestionWindow::CopyCommand:
            EditCopy();
            break;
        case SuggestionWindow::CutCommand:
            // Nothing selected cuts nothing, as the key does with no list.
            if (SelLength() > 0 && !ReadOnly())
                EditCut();
            break;
        case SuggestionWindow::PasteCommand:
            EditPaste();
            break;
        default:
            break;
        }
        break;
    case SuggestionWindow::SubmitKind: {
        const SuggestionFollowsText::ListEditing editing;
        AutocompleteOptionSelected(message.Info(2).toString());
        break;
    }
    default:
        break;
    }
}

void CodeEditField::SelectNextPlaceholder()
{
    LineManager* lm = lines();
    const int count = lm->Count();
    auto search = [&](int first, int last, int from) {
        for (int i = first; i <= last && i < count; ++i) {
            TextLine* line = lm->getLine(i);
            if (!line || !line->visible)
                continue;
            if (TextPlaceholder* p = line->NextPlaceholderFromOffset(from)) {
                const int position =
                    static_cast<int>(line->Offset() + p->Offset() + static_cast<double>(p->Length()) / 2);
                changeSelection(position, 0, false);
                Redraw();
                return true;
            }
            from = line->Offset() + line->Length();
        }
        return false;
    };
    if (search(mCaretline, count - 1, mCaretPos))
        return;
    search(0, mCaretline, -1);
}
