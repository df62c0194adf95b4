#include "editor/SuggestionWindow.h"

#include "editor/AutocompleteOptions.h"
#include "editor/Message.h"
#include "editor/MessageCenter.h"
#include "platform/Graphics.h"
#include "platform/Keys.h"
#include "platform/ListClickTail.h"
#include "platform/PopupPlacement.h"

#include <QFocusEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QScreen>

#include <algorithm>
#include <utility>

SuggestionWindow::SuggestionWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    // No resize control: the list sets the size, and a short list makes a window lower than
    // any minimum a user resize would keep.
    setMinimumWidth(64);
    setMaximumSize(32000, 32000);
    resize(120, 300);
    mOptionList = new QListWidget(this);
    mOptionList->setGeometry(rect());
    // The small font of the platform. Its points already follow the screen's resolution, as the
    // system font's do; a program font set larger or smaller than the system's takes it along.
    QFont small = QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont);
    const double general = QFontDatabase::systemFont(QFontDatabase::GeneralFont).pointSizeF();
    const double shown = QGuiApplication::font().pointSizeF();
    if (small.pointSizeF() > 0 && general > 0 && shown > 0 && shown != general)
        small.setPointSizeF(std::max(1.0, small.pointSizeF() * shown / general));
    mOptionList->setFont(small);
    mOptionList->setSelectionMode(QAbstractItemView::SingleSelection);
    mOptionList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mOptionList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mOptionList->setUniformItemSizes(true);
    mOptionList->setDragEnabled(false);
    mOptionList->setAttribute(Qt::WA_MacShowFocusRect, false);
    mOptionList->setStyleSheet(QStringLiteral("QListWidget::item { height: %1px; }").arg(RowHeight()));
    mOptionList->installEventFilter(this);
    // A double click on an entry accepts it with its first click; the rest of it stays away from
    // the text beneath, which the list no longer covers.
    auto* clickTail = new ListClickTail(mOptionList);
    connect(mOptionList, &QListWidget::itemClicked, this, [this, clickTail](QListWidgetItem* item) {
        optionList_CellClick(mOptionList->row(item), 0, 0, 0);
        clickTail->accepted();
    });
    mTimer1.setInterval(10);
    connect(&mTimer1, &QTimer::timeout, this, [this] { Timer1_Action(); });
}

int SuggestionWindow::RowHeight() const
{
    return Graphics::listRowHeight(mOptionList->font(), 14);
}

SuggestionWindow::~SuggestionWindow()
{
    MessageCenter::forgetType(this);
}

void SuggestionWindow::send(int kind, const QVariant& value)
{
    Message message(this, this);
    message.AddInfo(1, kind);
    if (value.isValid())
        message.AddInfo(2, value);
    MessageCenter::sendMessage(message);
}

std::shared_ptr<AutocompleteOptions> SuggestionWindow::requestOptions()
{
    Message message(this, this);
    message.AddInfo(1, static_cast<int>(OptionsKind));
    MessageCenter::sendMessage(message);
    return message.Info(3).value<AutocompleteOptionsPtr>();
}

void SuggestionWindow::show(int x, int y, int lineHeight)
{
    const auto options = requestOptions();
    if (!options)
        return;
    loadSuggestions(options->Options);
    // Just below the caret's line, or just above it when the list fits only there; never over
    // the line, and always on the screen.
    const QRect line(x, y - std::max(lineHeight, 0), 1, std::max(lineHeight, 0));
    const QRect placed = PopupPlacement::place(line, size(), PopupPlacement::screenAreaAt(QPoint(x, y)));
    setGeometry(placed);
    QWidget::show();
    raise();
    activateWindow();
    mOptionList->setFocus(Qt::PopupFocusReason);
}

void SuggestionWindow::loadSuggestions(const QStringList& options)
{
    mOptionList->clear();
    const QFontMetrics metrics(mOptionList->font());
    const int rowHeight = RowHeight();
    for (const QString& word : options) {
        auto* item = new QListWidgetItem(word, mOptionList);
        item->setSizeHint(QSize(0, rowHeight));
        const int w = metrics.horizontalAdvance(word);
        // Wider only: the window keeps the widest width it had.
        if (width() < w)
            resize(w + 10, height());
    }
    if (mOptionList->count() > 0)
        mOptionList->setCurrentRow(0);
    const QScreen* screen = QGuiApplication::primaryScreen();
    int h = mOptionList->count() * rowHeight + 4;
    if (screen)
        h = std::min(h, screen->geometry().height() / 2);
    resize(width(), h);
}

void SuggestionWindow::submit(const QString& option)
{
    if (optionSubmitted)
        return;
    optionSubmitted = true;
    QString word = option;
    if (word.isEmpty())
        if (QListWidgetItem* item = mOptionList->currentItem(); item && item->isSelected())
            word = item->text();
    send(SubmitKind, word);
    StartTimer();
}

void SuggestionWindow::cancel(bool refocus)
{
    if (optionSubmitted)
        return;
    optionSubmitted = true;
    send(CancelKind, refocus);
    StartTimer();
}

void SuggestionWindow::StartTimer()
{
    mTimer1.setSingleShot(true);
    mTimer1.start();
}

bool SuggestionWindow::optionList_KeyDown(const QString& key)
{
    if (key.isEmpty())
        return false;
    switch (key.at(0).unicode()) {
    case Keys::Escape:
    case Keys::Backspace:
    case Keys::Delete:
        cancel(true);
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
        return false;
    default:
        break;
    }
    // Typing goes on in the editor; the list follows what the editor then offers.
    send(KeyKind, key);
    const auto options = requestOptions();
    if (!options) {
        cancel(true);
        return true;
    }
    loadSuggestions(options->Options);
    if (mOptionList->count() == 0)
        cancel(true);
    return true;
}

bool SuggestionWindow::optionList_CellClick(int row, int, int, int)
{
    if (QListWidgetItem* item = mOptionList->item(row))
        submit(item->text());
    return false;
}

void SuggestionWindow::optionList_LostFocus()
{
    cancel(false);
}

void SuggestionWindow::Timer1_Action()
{
    close();
}

void SuggestionWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The list fills the window at every size.
    mOptionList->setGeometry(rect());
}

bool SuggestionWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mOptionList) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // This platform's Copy, Cut and Paste keys act on the text, as with no list: the text
            // takes the keyboard back, the list closes and the command runs there.
            const std::pair<QKeySequence::StandardKey, ClipboardCommand> clipboard[] = {
                {QKeySequence::Copy, CopyCommand},
                {QKeySequence::Cut, CutCommand},
                {QKeySequence::Paste, PasteCommand},
            };
            for (const auto& [sequence, command] : clipboard)
                if (key->matches(sequence)) {
                    send(ClipboardKind, static_cast<int>(command));
                    cancel(false);
                    hide();
                    return true;
                }
            const Keys::KeyPress press = Keys::fromEvent(*key);
            if (!press.isNull() && optionList_KeyDown(QString(press.key)))
                return true;
        } else if (event->type() == QEvent::FocusOut) {
            optionList_LostFocus();
        }
    }
    return QWidget::eventFilter(watched, event);
}
