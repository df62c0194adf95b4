#include "tools/AutoCompleteSuggestion.h"

#include "platform/Graphics.h"
#include "platform/ListClickTail.h"
#include "platform/RedoKey.h"

#include <QAbstractUndoItem>
#include <QApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>

#include <cmath>

namespace {

// The keys by which a text field edits its text other than by typing: the owner keeps them while
// the list shows, so that Backspace fixing a typo deletes at once, as with no list. Backspace and
// Delete with any modifier, since the field takes every one of them (Ctrl+Backspace deletes a
// word, Shift+Backspace a character). Ctrl+Y is the program's redo key wherever the platform's is
// only Ctrl+Shift+Z.
bool isEditingKey(const QKeyEvent& event)
{
    if (event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete)
        return true;
    if (RedoKey::isCtrlY(event))
        return true;
    for (const QKeySequence::StandardKey key :
         {QKeySequence::Paste, QKeySequence::Cut, QKeySequence::Copy, QKeySequence::Undo, QKeySequence::Redo,
          QKeySequence::SelectAll, QKeySequence::Backspace, QKeySequence::Delete,
          QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord, QKeySequence::DeleteEndOfLine,
          QKeySequence::DeleteCompleteLine})
        if (event.matches(key))
            return true;
    return false;
}

// Bounds a step of a text's undo history: the document joins text typed right after an insertion
// to that insertion's step, but never to a step whose last part is one of these; and Undo leaves
// the caret where the text changed, not at the text's start, when the step's first part is one
// too. It changes nothing.
class StepEnd : public QAbstractUndoItem
{
public:
    void undo() override {}
    void redo() override {}
};

// The last field of the text split at every space: empty when it ends with one.
QString lastWord(const QString& text)
{
    const int space = text.lastIndexOf(QLatin1Char(' '));
    return space < 0 ? text : text.mid(space + 1);
}

} // namespace

AutoCompleteSuggestion::AutoCompleteSuggestion(QWidget* parent)
    // A pop-up, as a combo box's list is: every key the program receives goes to it from the
    // moment it shows, whichever of the program's windows the window system has given the
    // keyboard to by then; it never asks the window system for the keyboard, so its owner's
    // window keeps it throughout.
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    // The press beside it is passed on here, whatever the platform would do with it.
    setAttribute(Qt::WA_NoMouseReplay);
    setMinimumSize(0, 0);
    setMaximumSize(32000, 32000);
    resize(120, 10);
    mOptionList = new QListWidget(this);
    mOptionList->setGeometry(0, 0, 120, 10);
    mOptionList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mOptionList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mOptionList->setSelectionMode(QAbstractItemView::SingleSelection);
    mOptionList->setUniformItemSizes(true);
    mOptionList->setMouseTracking(true);
    mOptionList->installEventFilter(this);
    mOptionList->viewport()->installEventFilter(this);
    // A double click on an entry accepts it with its first click; the rest of it stays away from
    // the owner's text, which the list no longer covers.
    auto* clickTail = new ListClickTail(mOptionList);
    QObject::connect(mOptionList, &QListWidget::itemClicked, this, [this, clickTail](QListWidgetItem* item) {
        optionList_CellClick(mOptionList->row(item));
        clickTail->accepted();
    });

    mTimer1.setInterval(10);
    mTimer1.setSingleShot(true);
    QObject::connect(&mTimer1, &QTimer::timeout, this, [this] { Timer1_Action(); });
    mTimer2.setInterval(12);
    QObject::connect(&mTimer2, &QTimer::timeout, this, [this] { Timer2_Action(); });
}

int AutoCompleteSuggestion::RowHeight() const
{
    return Graphics::listRowHeight(mOptionList->font(), 14);
}

void AutoCompleteSuggestion::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    mOptionList->setGeometry(rect());
}

int AutoCompleteSuggestion::GetScreen(int x, int y)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    for (int i = 0; i < screens.size(); ++i)
        if (screens.at(i)->geometry().contains(x, y))
            return i;
    int result = 0;
    for (int i = 0; i < screens.size(); ++i) {
        const QRect r = screens.at(i)->geometry();
        if (r.left() <= x && x < r.left() + r.width())
            result = i;
    }
    return result;
}

namespace {

QRect availableArea(int index)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (index < 0 || index >= screens.size())
        return QRect(0, 0, 32000, 32000);
    return screens.at(index)->availableGeometry();
}

} // namespace

void AutoCompleteSuggestion::loadSuggestions(const QStringList& options, bool fit)
{
    mOptionList->clear();
    const QFontMetricsF metrics(font());
    int width = 0;
    const int rowHeight = RowHeight();
    for (const QString& text : options) {
        auto* item = new QListWidgetItem(text, mOptionList);
        item->setSizeHint(QSize(0, rowHeight));
        if (fit)
            width = qMax(qMax(width, 64), int(std::ceil(metrics.horizontalAdvance(text))) + 10);
    }
    if (mOptionList->count() > 0)
        mOptionList->setCurrentRow(0);
    if (fit)
        resize(width, height());

    const QRect area = availableArea(GetScreen(x(), y()));
    const int bottom = area.top() + area.height();
    const int rows = mOptionList->count();
    if (y() + rows * rowHeight + 4 > bottom) {
        resize(this->width() + (fit ? 17 : 0), bottom - y() - 2);
    } else {
        resize(this->width(), rows * rowHeight + 4);
    }
    move(DefaultLeft, y());
    if (x() + this->width() > area.left() + area.width())
        move(area.left() + area.width() - this->width() - 2, y());
    // The window grows to these rows, not to those of an earlier load that the typing replaced
    // before it had grown.
    ListHeight = height();
}

void AutoCompleteSuggestion::Show(int x, int y, QPlainTextEdit* owner, const QStringList& options, bool fit,
                                  int width)
{
    DefaultLeft = x;
    move(x, y);
    loadSuggestions(options, fit);
    mReference = owner;
    if (!fit && width >= 1)
        resize(width, height());
    const QRect area = availableArea(GetScreen(x, y));
    const int bottom = area.top() + area.height();
    ListHeight = this->y() + height() > bottom ? bottom - this->y() - 2 : height();
    if (this->x() + this->width() > area.left() + area.width())
        move(area.left() + area.width() - this->width() - 2, this->y());
    show();
    mOptionList->setFocus(Qt::PopupFocusReason);
    mTimer2.start();
}

void AutoCompleteSuggestion::Timer2_Action()
{
    resize(width(), qMin(ListHeight, height() + 5));
    if (height() == ListHeight)
        mTimer2.stop();
}

void AutoCompleteSuggestion::Submit(const QString& option)
{
    if (optionSubmitted)
        return;
    optionSubmitted = true;
    if (!option.isEmpty()) {
        mOption = option;
    } else {
        const QListWidgetItem* item = mOptionList->currentItem();
        mOption = item && item->isSelected() ? item->text() : QString();
    }
    if (QPlainTextEdit* edit = owner()) {
        const QString text = edit->toPlainText();
        const QString last = lastWord(text);
        if (!last.contains(mOption, Qt::CaseInsensitive)) {
            // An edit of the owner's text, so that its Undo takes the choice back to the word as it was
            // typed and goes on from there, and Redo brings it again: the last word is replaced as
            // one step, and typing on after it is a step of its own rather than part of the choice.
            QTextCursor cursor(edit->document());
            cursor.beginEditBlock();
            // Undo puts the caret where a step's first part was made; this one places nothing, so the
            // caret stays after the word given back.
            edit->document()->appendUndoItem(new StepEnd);
            cursor.setPosition(int(text.size() - last.size()));
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            cursor.insertText(mOption);
            edit->document()->appendUndoItem(new StepEnd);
            cursor.endEditBlock();
            edit->setTextCursor(cursor);
        }
    }
    StartTimer();
}

void AutoCompleteSuggestion::cancel()
{
    StartTimer();
}

void AutoCompleteSuggestion::StartTimer()
{
    const bool hadKeyboard = isVisible();
    hide();
    mTimer1.start();
    // The keys go back to the text it served, so that the next key is typed there.
    if (QPlainTextEdit* edit = owner(); edit && hadKeyboard)
        edit->setFocus(Qt::PopupFocusReason);
}

void AutoCompleteSuggestion::mousePressEvent(QMouseEvent* event)
{
    if (rect().contains(event->position().toPoint())) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPointF global = event->globalPosition();
    QWidget* target = QApplication::widgetAt(global.toPoint());
    // Not to a window a dialog holds the user away from.
    const QWidget* modal = QApplication::activeModalWidget();
    if (!target || target->window() == this || (modal && target->window() != modal)) {
        cancel();
        return;
    }
    // The list stays until the button comes up: while a pop-up shows, the window system gives
    // it the whole click, and the release must reach the same widget as the press.
    mPassedOn = target;
    passOn(*event);
}

void AutoCompleteSuggestion::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event);
}

void AutoCompleteSuggestion::mouseMoveEvent(QMouseEvent* event)
{
    if (mPassedOn)
        passOn(*event);
    else
        QWidget::mouseMoveEvent(event);
}

void AutoCompleteSuggestion::mouseReleaseEvent(QMouseEvent* event)
{
    if (!mPassedOn) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    passOn(*event);
    mPassedOn = nullptr;
    cancel();
}

void AutoCompleteSuggestion::passOn(const QMouseEvent& event)
{
    QWidget* target = mPassedOn.data();
    if (!target)
        return;
    const QPointF global = event.globalPosition();
    QMouseEvent copy(event.type(), target->mapFromGlobal(global), global, event.button(), event.buttons(),
                     event.modifiers());
    QCoreApplication::sendEvent(target, &copy);
}

void AutoCompleteSuggestion::Timer1_Action()
{
    close();
}

bool AutoCompleteSuggestion::optionList_KeyDown(int key, const QString& text)
{
    switch (key) {
    case Qt::Key_Escape:
        cancel();
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Submit(QString());
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        return false;
    default:
        break;
    }
    // Typing goes on in the owner, a space included (it separates words and accepts nothing);
    // keys without text type nothing.
    if (QPlainTextEdit* edit = owner(); edit && !text.isEmpty() && text.at(0).isPrint()) {
        QTextCursor cursor = edit->textCursor();
        cursor.insertText(text);
        edit->setTextCursor(cursor);
    }
    return true;
}

void AutoCompleteSuggestion::optionList_MouseMove(const QPoint& point)
{
    QListWidgetItem* item = mOptionList->itemAt(point);
    if (item == mOptionList->currentItem() && (!item || item->isSelected()))
        return;
    if (item)
        mOptionList->setCurrentItem(item);
    else
        mOptionList->clearSelection();
}

void AutoCompleteSuggestion::optionList_CellClick(int row)
{
    if (QListWidgetItem* item = mOptionList->item(row))
        Submit(item->text());
}

void AutoCompleteSuggestion::optionList_LostFocus()
{
    cancel();
}

bool AutoCompleteSuggestion::passEditingKey(const QKeyEvent& event)
{
    QPlainTextEdit* edit = owner();
    if (!edit || !isEditingKey(event))
        return false;
    // The owner edits as if the list were not there; its text changing makes the list follow it
    // (or close), as after a typed key.
    QKeyEvent copy(event.type(), event.key(), event.modifiers(), event.nativeScanCode(),
                   event.nativeVirtualKey(), event.nativeModifiers(), event.text(), event.isAutoRepeat(),
                   event.count());
    QCoreApplication::sendEvent(edit, &copy);
    return true;
}

bool AutoCompleteSuggestion::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mOptionList) {
        if (event->type() == QEvent::ShortcutOverride && owner() &&
            isEditingKey(*static_cast<QKeyEvent*>(event))) {
            // Claimed as a text field claims them, so that they arrive here as keys.
            event->accept();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (passEditingKey(*key))
                return true;
            return optionList_KeyDown(key->key(), key->text());
        }
        if (event->type() == QEvent::FocusOut && isVisible())
            optionList_LostFocus();
    } else if (watched == mOptionList->viewport() && event->type() == QEvent::MouseMove) {
        optionList_MouseMove(static_cast<QMouseEvent*>(event)->position().toPoint());
    }
    return QWidget::eventFilter(watched, event);
}
