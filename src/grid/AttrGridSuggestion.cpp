#include "grid/AttrGridSuggestion.h"

#include "grid/AttrGridBox.h"
#include "grid/AttrGridView.h"
#include "platform/Graphics.h"
#include "platform/Keys.h"
#include "platform/ListClickTail.h"

#include <QEventLoop>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cmath>

AttrGridSuggestion::AttrGridSuggestion(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setMinimumSize(64, 10);
    resize(120, 10);

    optionList = new QListWidget(this);
    optionList->setObjectName(QStringLiteral("optionList"));
    optionList->setGeometry(0, 0, 120, 10);
    optionList->setFrameShape(QFrame::Box);
    optionList->setSelectionMode(QAbstractItemView::SingleSelection);
    optionList->setDragEnabled(false);
    optionList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    optionList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    optionList->setAttribute(Qt::WA_MacShowFocusRect, false);
    optionList->setUniformItemSizes(true);
    optionList->setFont(Graphics::font(QStringLiteral("SmallSystem"), 0));
    optionList->setMouseTracking(true);
    optionList->installEventFilter(this);
    optionList->viewport()->installEventFilter(this);
    // A double click on an entry accepts it with its first press, and the list goes: the rest of
    // it (its second press, double click and release) must not reach the rows the list covered,
    // where it would open another cell or tick a box. Made after the list's own watch, it sees
    // each press first.
    mClickTail = new ListClickTail(optionList);

    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(10);
    connect(Timer1, &QTimer::timeout, this, &QWidget::close);
    Timer2 = new QTimer(this);
    Timer2->setInterval(12);
    connect(Timer2, &QTimer::timeout, this, &AttrGridSuggestion::growStep);
}

int AttrGridSuggestion::RowHeight()
{
    return Graphics::listRowHeight(Graphics::font(QStringLiteral("SmallSystem"), 0), 15);
}

AttrGridSuggestion::~AttrGridSuggestion()
{
    if (mModalLoop)
        mModalLoop->quit();
}

void AttrGridSuggestion::Show(int x, int y, int rowHeight, AttrGridView* grid, const QStringList& options,
                              int lineIndex, bool autoWidth, int width, bool nonModal)
{
    mNonModal = nonModal;
    DefaultLeft = x;
    mCell = QRect(x, y, 1, std::max(rowHeight, 0));
    Reference = grid;
    LineIndex = lineIndex;
    if (!autoWidth && width >= 1)
        resize(width, height());
    loadSuggestions(options, autoWidth);
    ListHeight = height();

    if (nonModal) {
        // The cell editor keeps the keyboard: the list is reached through the grid's keys, the
        // mouse wheel and clicks, never by focus.
        setAttribute(Qt::WA_ShowWithoutActivating);
        setWindowFlag(Qt::WindowDoesNotAcceptFocus);
        setFocusPolicy(Qt::NoFocus);
        optionList->setFocusPolicy(Qt::NoFocus);
        // An empty list is no list: it stays out of sight until the typing gives it entries.
        if (optionList->count() == 0) {
            setProperty(WaitingForEntries, true);
            return;
        }
        show();
        Timer2->start();
        return;
    }

    // Asked for by the arrow, the list is a pop-up, as a combo box's is: every key the program
    // receives goes to it from the moment it shows, whichever of the program's windows the
    // window system has given the keyboard to by then, and a click beside it closes it (and
    // does nothing more). It never asks the window system for the keyboard, so closing it leaves
    // the keyboard where it was.
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_NoMouseReplay);
    show();
    optionList->setFocus(Qt::PopupFocusReason);
    QPointer<AttrGridSuggestion> self(this);
    QEventLoop loop;
    mModalLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    if (!self)
        return;
    mModalLoop = nullptr;
    Timer2->start();
}

void AttrGridSuggestion::loadSuggestions(const QStringList& options, bool autoWidth)
{
    optionList->clear();
    const QFontMetricsF metrics(font());
    int width = 0;
    const int rowHeight = RowHeight();
    for (const QString& entry : options) {
        auto* item = new QListWidgetItem(entry, optionList);
        item->setSizeHint(QSize(0, rowHeight));
        if (autoWidth)
            width = std::max(
                {minimumWidth(), width, static_cast<int>(std::ceil(metrics.horizontalAdvance(entry))) + 10});
    }
    if (optionList->count() > 0)
        optionList->setCurrentRow(0);
    if (autoWidth)
        resize(width, height());
    if (mCell.isNull())
        mCell = QRect(DefaultLeft = x(), y(), 1, 0);
    placeBesideCell(static_cast<int>(options.size()) * rowHeight + 4, autoWidth);
    optionList->setGeometry(rect());
}

void AttrGridSuggestion::placeBesideCell(int wanted, bool autoWidth)
{
    // Placed from the cell every time: entries the typing takes away or brings back never leave
    // the list where a longer one stood.
    const QRect area = availableAreaAt(mCell.left(), mCell.top());
    const int bottom = area.top() + area.height();
    // Two pixels kept free at the screen's edge on either side.
    const int below = bottom - (mCell.top() + mCell.height()) - 2;
    const int above = mCell.top() - area.top() - 2;
    // Below the cell when the list fits there whole or that side has the more room; else above.
    const bool under = wanted <= below || below >= above;
    const int h = std::max(minimumHeight(), std::min(wanted, under ? below : above));
    // A list cut to the room scrolls: room for its scroll bar.
    QRect placed(DefaultLeft, under ? mCell.top() + mCell.height() : mCell.top() - h,
                 autoWidth && h < wanted ? width() + 17 : width(), h);
    // The right edge kept on the screen, two pixels from its edge; the left edge before it.
    const int right = area.left() + area.width();
    if (right < placed.x() + placed.width())
        placed.moveLeft(right - placed.width() - 2);
    if (placed.x() < area.left())
        placed.moveLeft(area.left());
    mPlaced = placed;
    mPlacedAgain = 0;
    setGeometry(placed);
    ListHeight = h;
}

void AttrGridSuggestion::keepWherePlaced()
{
    // A window manager may put a window it has just been given elsewhere than asked: i3 lowers a
    // floating one by the title bar it would have drawn (and moves it right by its border), though
    // this one has neither, and does so each time the list shows again after having had nothing
    // to offer. It is asked once more for the place beside the cell, a few times at most, so that
    // one that insists on a place of its own is not fought for ever.
    const QPoint asked = mPlaced.topLeft();
    if (!mNonModal || mPlaced.isNull() || !isVisible() || geometry().topLeft() == asked || mPlacedAgain >= 3)
        return;
    ++mPlacedAgain;
    QMetaObject::invokeMethod(
        this,
        [this, asked] {
            if (isVisible() && geometry().topLeft() != asked)
                setGeometry(QRect(asked, size()));
        },
        Qt::QueuedConnection);
}

int AttrGridSuggestion::GetScreen(const QList<QRect>& screens, int x, int y)
{
    int answer = 0;
    for (int i = 0; i < screens.size(); ++i) {
        const QRect& s = screens[i];
        const bool inX = x >= s.left() && x < s.left() + s.width();
        if (inX && y >= s.top() && y < s.top() + s.height())
            return i;
        if (inX)
            answer = i;
    }
    return answer;
}

QRect AttrGridSuggestion::availableAreaAt(int x, int y) const
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty())
        return QRect(0, 0, 32000, 32000);
    QList<QRect> full;
    for (const QScreen* screen : screens)
        full << screen->geometry();
    return screens.at(GetScreen(full, x, y))->availableGeometry();
}

void AttrGridSuggestion::growStep()
{
    // Only ever grows: options reloaded before the first tick keep the height they were given.
    if (height() >= ListHeight) {
        Timer2->stop();
        return;
    }
    const int h = std::min(ListHeight, height() + 5);
    resize(width(), h);
    optionList->setGeometry(rect());
    if (h == ListHeight)
        Timer2->stop();
}

void AttrGridSuggestion::StartTimer()
{
    hide();
    Timer1->start();
}

void AttrGridSuggestion::cancel()
{
    hide();
    StartTimer();
}

QString AttrGridSuggestion::option()
{
    StartTimer();
    return mOption;
}

void AttrGridSuggestion::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (mModalLoop)
        mModalLoop->quit();
}

void AttrGridSuggestion::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The list fills the window, whenever the window system settles its size.
    optionList->setGeometry(rect());
}

void AttrGridSuggestion::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    keepWherePlaced();
}

void AttrGridSuggestion::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Beside a cell editor the pop-up must never keep the activation: where the window system
    // gives it anyway, it goes straight back to the grid's window.
    if (event->type() == QEvent::ActivationChange && mNonModal && isActiveWindow() && owner())
        owner()->window()->activateWindow();
}

int AttrGridSuggestion::WordStart(const QString& text, int caret)
{
    caret = std::clamp(caret, 0, static_cast<int>(text.size()));
    return static_cast<int>(text.left(caret).lastIndexOf(QLatin1Char(' '))) + 1;
}

void AttrGridSuggestion::submit(const QString& text)
{
    // A choice ends the pop-up: only its first one counts. Beside a cell editor the list serves
    // the whole editing, every entry accepted going into the cell.
    if (optionSubmitted && !mNonModal)
        return;
    optionSubmitted = true;
    QString entry = text;
    if (entry.isEmpty() && optionList->currentRow() >= 0 && optionList->currentItem())
        entry = optionList->currentItem()->text();
    setOption(entry);

    AttrGridView* view = owner();
    const bool intoCell = view && view->grid().AutoCompleteMode;
    if (intoCell) {
        AttrGridBox& grid = view->grid();
        const QStringList parts = grid.LastEditCell.split(QLatin1Char(','));
        const int row = parts.value(0).trimmed().toInt();
        const int column = parts.value(1).trimmed().toInt();
        QLineEdit* editor = view->ActiveCell();
        const bool editing = editor && view->EditRow() == row && view->EditColumn() == column;
        const QString current = editing ? editor->text() : grid.CellText(row, column);
        // The word at the caret (the last one of a cell not being edited); what stands after
        // the caret stays.
        const int caret = editing ? editor->cursorPosition() : static_cast<int>(current.size());
        const int start = WordStart(current, caret);
        const QString word = current.mid(start, caret - start);
        // An empty entry leaves the typed word alone rather than erasing it.
        QString result = current;
        const bool replaced = !entry.isEmpty() && !word.contains(entry, Qt::CaseInsensitive);
        if (replaced)
            result = current.left(start) + entry + current.mid(caret);
        if (editing && replaced) {
            // Typed over the word, as Return on the entry writes it: one step the cell's Undo
            // takes back, the caret after the entry.
            editor->setSelection(start, static_cast<int>(word.size()));
            editor->insert(entry);
        }
        grid.SetCellText(row, column, result);
        if (const AttrGridBox::LinePtr line = grid.GetLine(LineIndex))
            line->Value = result;
    }
    if (intoCell && mNonModal) {
        // The cell stays open and the list waits out of sight for the next word it continues,
        // as after Return on the entry.
        hide();
        setProperty(WaitingForEntries, true);
        return;
    }
    hide();
    StartTimer();
}

bool AttrGridSuggestion::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == optionList) {
        if (event->type() == QEvent::KeyPress) {
            const Keys::KeyPress press = Keys::fromEvent(*static_cast<QKeyEvent*>(event));
            switch (press.key.unicode()) {
            case Keys::Escape:
            case Keys::Backspace:
            case Keys::Delete:
                cancel();
                return true;
            case Keys::Tab:
            case Keys::Return:
            case Keys::Enter:
            case Keys::Space:
                submit(QString());
                return true;
            case Keys::Left:
            case Keys::Right:
            case Keys::Up:
            case Keys::Down:
            case Keys::Home:
            case Keys::End:
            case Keys::PageUp:
            case Keys::PageDown:
                // The list's own moves, as in any list: a long list scrolls to what they reach.
                return false;
            default:
                return true;
            }
        }
        if (event->type() == QEvent::FocusOut && !mNonModal && isVisible()) {
            cancel();
            return false;
        }
        return false;
    }
    if (watched == optionList->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (QListWidgetItem* item = optionList->itemAt(mouse->position().toPoint())) {
                submit(item->text());
                mClickTail->accepted();
            }
            return true;
        }
        if (event->type() == QEvent::MouseMove) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            QListWidgetItem* item = optionList->itemAt(mouse->position().toPoint());
            optionList->setCurrentRow(item ? optionList->row(item) : -1);
            return false;
        }
    }
    return QWidget::eventFilter(watched, event);
}

AttrGridView* AttrGridSuggestion::owner() const
{
    return Reference.data();
}
