// The keyboard: keys on the list, keys and text changes while a cell is edited in place, and
// the commit of an edited cell when its editing ends.
#include "grid/AttrGridBox.h"
#include "grid/AttrGridModule.h"
#include "grid/AttrGridSuggestion.h"
#include "grid/AttrGridView.h"
#include "platform/Keys.h"
#include "platform/RedoKey.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

namespace {

bool isKey(const QString& key, char16_t code)
{
    return key.size() == 1 && key.at(0).unicode() == code;
}

} // namespace

bool AttrGridView::Event_KeyDown(const QString& key)
{
    AttrGridBox& grid = *mGrid;
    if (key == QLatin1String("\n") || key == QLatin1String("\r") || key == QLatin1String("\r\n") ||
        key == QLatin1String(" "))
        return handleCellClick(grid.ListIndex, 1, 0, 0, key);
    if (isKey(key, Keys::Up) || isKey(key, Keys::Down)) {
        const int target = NextEditableRow(grid.ListIndex, isKey(key, Keys::Down));
        // Past the last row the selection stays; above the first it is cleared.
        if (target < 0)
            grid.ListIndex = -1;
        else if (target < grid.ListCount())
            grid.ListIndex = target;
        scrollToRow(grid.ListIndex);
        viewport()->update();
        return true;
    }
    if (key.size() == 1 && key.at(0).unicode() >= 33 && key.at(0).unicode() <= 126)
        return FindNextFromKey(key);
    return false;
}

int AttrGridView::NextEditableRow(int row, bool down) const
{
    const AttrGridBox& grid = *mGrid;
    const int step = down ? 1 : -1;
    int i = grid.TrueRow(row, true);
    int candidate = row + step;
    while (true) {
        i += step;
        if (i < 0 || i > grid.LineCount() - 1)
            break;
        const AttrGridLine& line = *grid.Lines[static_cast<size_t>(i)];
        if (line.isHeader) {
            // A hidden header has no row to step over.
            if (line.Visible)
                candidate += step;
            continue;
        }
        const AttrGridLine* parent = line.Parent.get();
        const bool displayed =
            line.Visible && (!parent || (parent->Visible && (!grid.Hierarchical || parent->expanded)));
        if (displayed)
            return candidate;
    }
    return candidate;
}

bool AttrGridView::FindNextFromKey(const QString& key)
{
    AttrGridBox& grid = *mGrid;
    const int count = grid.ListCount();
    if (count == 0 || key.isEmpty())
        return false;
    const int selected = grid.ListIndex;
    // After the selected row to the end, then from the top back to the selected row itself.
    for (int n = 1; n <= count; ++n) {
        const int row = selected < 0 ? n - 1 : (selected + n) % count;
        if (selected < 0 && n > count)
            break;
        const QString caption = grid.CellText(row, 0);
        const AttrGridBox::LinePtr line = grid.GetLine(grid.TrueRow(row, true));
        if (caption.isEmpty() || !line || line->isHeader)
            continue;
        if (caption.left(1).compare(key.left(1), Qt::CaseInsensitive) == 0) {
            grid.ListIndex = row;
            scrollToRow(row);
            viewport()->update();
            return true;
        }
    }
    return false;
}

bool AttrGridView::Event_CellKeyDown(int row, int column, const QString& key, bool shift)
{
    AttrGridBox& grid = *mGrid;
    if (grid.CellType(row, column) == 6) {
        if (!grid.SuggestionWnd())
            return false;
        const QListWidget* options = suggestionList();
        // The list's keys act on it while it shows. Out of sight (taken aside by Escape or an
        // accepted entry, or with nothing to offer) it holds nothing the user can see: the keys
        // do what they do in a cell without a list (Tab moves on, Return commits), as in a
        // completer's cell of Qt's own views.
        const bool shown = suggestionShown();
        if (shown) {
            if (isKey(key, Keys::Up)) {
                moveSuggestion(-1);
                return true;
            }
            if (isKey(key, Keys::Down)) {
                moveSuggestion(1);
                return true;
            }
            // Page Up and Page Down move the list by a page, as in Qt's own completer.
            if (isKey(key, Keys::PageUp) || isKey(key, Keys::PageDown)) {
                pageSuggestion(isKey(key, Keys::PageDown));
                return true;
            }
            // Escape takes the list out of sight and leaves the text being typed as it is; the
            // next letter typed that it continues brings it back, as Qt's completer does.
            if (isKey(key, Keys::Escape)) {
                setSuggestionAside();
                return true;
            }
            // Return on a highlighted entry writes it in and takes the list out of sight, as Qt's
            // completer does: the cell stays open, the next letter goes on after the entry (the
            // list coming back for a word it continues), and the next Return commits the cell.
            // With no entry highlighted Return commits what is typed.
            if ((isKey(key, Keys::Return) || isKey(key, Keys::Enter)) && options && options->currentItem()) {
                completeFromSuggestion();
                setSuggestionAside();
                return true;
            }
        }
        if (grid.ShouldTriggerAutocomplete &&
            grid.ShouldTriggerAutocomplete(key, shown && options && options->count() >= 1)) {
            completeFromSuggestion();
            return true;
        }
        if (isKey(key, Keys::Tab))
            return handleCellClick(row + 1, column, 0, 0, QString());
        return false;
    }
    if (isKey(key, Keys::Tab))
        return handleCellClick(shift ? row - 1 : row + 1, column, 0, 0, QString());
    return false;
}

void AttrGridView::completeFromSuggestion()
{
    const QListWidget* options = suggestionList();
    if (!mEditor || !options || !options->currentItem())
        return;
    // The entry takes the place of the word at the caret alone: the text after the caret stays
    // and the caret goes on after the entry.
    const int caret = mEditor->cursorPosition();
    const int start = AttrGridSuggestion::WordStart(mEditor->text(), caret);
    mEditor->setSelection(start, caret - start);
    mEditor->insert(options->currentItem()->text());
}

void AttrGridView::Event_CellTextChange(int row, int column)
{
    AttrGridBox& grid = *mGrid;
    const AttrGridBox::LinePtr line = grid.GetLine(grid.TrueRow(row, true));
    QObject* popup = grid.SuggestionWnd();
    if (!line || !line->AutoComplete || !popup)
        return;
    const QStringList list = grid.ValueList(*line);
    if (list.isEmpty())
        return;
    const bool editing = mEditor && mEditRow == row && mEditColumn == column;
    const QString text = editing ? mEditor->text() : grid.CellText(row, column);
    // The word at the caret: from the last blank before it up to it (the last word of a cell not
    // being edited).
    const int caret = editing ? mEditor->cursorPosition() : static_cast<int>(text.size());
    const int start = AttrGridSuggestion::WordStart(text, caret);
    const QString word = text.mid(start, caret - start);
    QStringList options;
    // An emptied cell continues nothing: the list goes out of sight, as Qt's completer shows none
    // for an empty prefix, so that Return commits the empty cell rather than the first entry of
    // all. (After a blank, in a value of several words, the list offers every entry, none
    // highlighted.)
    if (!text.isEmpty())
        for (const QString& entry : list)
            if (entry.left(word.size()).compare(word, Qt::CaseInsensitive) == 0)
                options.append(entry);
    // A list whose one entry is the word as it stands, letter for letter, has nothing to offer:
    // once Tab has taken an entry (or the entry is typed out) the list goes out of sight, so the
    // next Tab leaves the cell rather than take the same entry again, for ever.
    if (options.size() == 1 && options.front() == word)
        options.clear();
    // Nothing the list holds starts so: an empty list has nothing to offer and goes out of
    // sight while the typing goes on; it comes back with the next word it can continue (a
    // value of several words: "deck 1 p"), as it does after Escape or an accepted entry.
    auto* window = qobject_cast<QWidget*>(popup);
    const char* emptied = AttrGridSuggestion::WaitingForEntries;
    QMetaObject::invokeMethod(popup, "loadSuggestions", Q_ARG(QStringList, options), Q_ARG(bool, true));
    if (window && options.isEmpty()) {
        if (window->isVisible()) {
            window->hide();
            window->setProperty(emptied, true);
        }
        return;
    }
    if (window && !window->isVisible() && window->property(emptied).toBool()) {
        window->setProperty(emptied, false);
        window->show();
    }
    // A word not yet begun (after a blank) has no entry of its own: the list offers them all
    // with none highlighted, so Return commits the text as typed until the user picks one.
    if (word.isEmpty()) {
        if (QListWidget* shown = suggestionList())
            shown->setCurrentRow(-1);
        return;
    }
    // A word typed out whole is the highlighted option, so Return keeps it as typed.
    if (QListWidget* shown = suggestionList()) {
        for (int i = 0; i < shown->count(); ++i) {
            if (shown->item(i)->text().compare(word, Qt::CaseInsensitive) == 0) {
                shown->setCurrentRow(i);
                break;
            }
        }
    }
}

void AttrGridView::Event_CellLostFocus(int row, int column)
{
    AttrGridBox& grid = *mGrid;
    const AttrGridBox::LinePtr line = grid.GetLine(grid.TrueRow(row, true));
    if (!line)
        return;
    if (line->AutoComplete && grid.SuggestionWnd())
        closeSuggestion();
    QString text = grid.CellText(row, column);
    if (grid.CellType(row, column) == 7) {
        text = grid.handleCellColor(row, column, text);
        grid.SetCellText(row, column, text);
    }
    QString refused;
    if (line->Numeric) {
        // Text that is no expression leaves the previous value in place.
        const QString typed = text;
        text = AttrGridModule::MathsEvaluate(text, line->Value);
        // A sum over the skin's placeholders ("[X]+21") has its number only where the skin is
        // read: it stays as the author typed it.
        const bool failed = AttrGridModule::MathsError;
        if (failed && AttrGridModule::IsPlaceholderSum(typed))
            text = typed.trimmed();
        else if (failed && !typed.trimmed().isEmpty() && typed.trimmed() != line->Value.trimmed())
            refused = typed;
        grid.SetCellText(row, column, text);
        line->Value = text;
    }
    if (column == 0) {
        line->Name = text;
        line->Caption = text;
    } else if (column == 1) {
        line->Value = text;
    }
    redrawCell(row, column);
    // Raised at every end of editing, also when nothing changed; the line holds the text already.
    if (grid.CellValueChanged)
        grid.CellValueChanged(row, column, line->FullName(), text);
    if (!refused.isEmpty() && grid.CellValueRefused)
        grid.CellValueRefused(row, column, line->FullName(), refused);
}

void AttrGridView::Event_CellAction(int row, int column)
{
    AttrGridBox& grid = *mGrid;
    const AttrGridBox::LinePtr line = grid.GetLine(grid.TrueRow(row, true));
    if (line && grid.CellAction)
        grid.CellAction(row, column, line->FullName(), line->Value);
}

// ---- The in-place editor -------------------------------------------------------------------------

void AttrGridView::EditCell(int row, int column)
{
    endEditing();
    if (row < 0 || row > mGrid->ListCount() - 1 || column < 0 || column > mGrid->ColumnCount() - 1)
        return;
    scrollToRow(row);
    mEditRow = row;
    mEditColumn = column;
    mEditor = new QLineEdit(viewport());
    mEditor->setFrame(false);
    mEditor->setFont(listFont());
    mEditor->setText(mGrid->CellText(row, column));
    mEditor->installEventFilter(this);
    // Ctrl+Y redoes, as in the program's other texts.
    RedoKey::install(*mEditor);
    connect(mEditor, &QLineEdit::textEdited, this, [this] {
        if (mEditor)
            Event_CellTextChange(mEditRow, mEditColumn);
    });
    placeEditor();
    mEditor->show();
    mEditor->setFocus(Qt::OtherFocusReason);
}

void AttrGridView::placeEditor()
{
    if (!mEditor)
        return;
    QRect cell = cellRect(mEditRow, mEditColumn);
    if (mEditColumn == 0 && mGrid->Hierarchical)
        cell.setLeft(cell.left() + GutterWidth);
    mEditor->setGeometry(cell.adjusted(1, 1, -1, -1));
}

void AttrGridView::setEditorMask(const QString& mask)
{
    mEditorMask = mask;
    if (mEditor)
        mEditor->setInputMask(mask);
}

void AttrGridView::endEditing()
{
    if (!mEditor || mEnding)
        return;
    mEnding = true;
    const int row = mEditRow;
    const int column = mEditColumn;
    QLineEdit* editor = mEditor;
    const bool hadFocus = editor->hasFocus();
    mGrid->SetCellText(row, column, editor->text());
    mEditor = nullptr;
    mEditRow = mEditColumn = -1;
    editor->removeEventFilter(this);
    editor->hide();
    editor->deleteLater();
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    Event_CellLostFocus(row, column);
    mEnding = false;
}

void AttrGridView::scrollToRow(int row)
{
    if (row < 0)
        return;
    const int visible = std::max(1, (viewport()->height() - HeadingHeight()) / std::max(1, RowHeight()));
    if (row < ScrollPosition())
        setScrollPosition(row);
    else if (row >= ScrollPosition() + visible)
        setScrollPosition(row - visible + 1);
}

bool AttrGridView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != mEditor || !mEditor)
        return QAbstractScrollArea::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto* keyEvent = static_cast<QKeyEvent*>(event);
        const Keys::KeyPress press = Keys::fromEvent(*keyEvent);
        if (press.isNull())
            return false;
        const QString key(press.key);
        if (Event_CellKeyDown(mEditRow, mEditColumn, key, press.shift))
            return true;
        if (isKey(key, Keys::Return) || isKey(key, Keys::Enter)) {
            const int row = mEditRow;
            const int column = mEditColumn;
            endEditing();
            Event_CellAction(row, column);
            return true;
        }
        if (isKey(key, Keys::Escape)) {
            // Escape gives back the value the cell had before the editing, as Qt's item views do.
            mEditor->setText(mGrid->CellText(mEditRow, mEditColumn));
            endEditing();
            return true;
        }
        if (isKey(key, Keys::Tab)) {
            endEditing();
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        // Typing beside the autocomplete pop-up goes on when a window system activates the
        // pop-up anyway (it hands the activation straight back), and through the moment
        // without an active window while an older pop-up closes.
        const QWidget* active = QApplication::activeWindow();
        if (mGrid->AutoCompleteMode &&
            static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason &&
            (!active || active->parentWidget() == this))
            return false;
        endEditing();
        QWidget* now = QApplication::focusWidget();
        if (now != this && now != viewport() && !isAncestorOf(now))
            Event_LostFocus();
    }
    return false;
}
