// What reaches the canvas besides presses and drags: the pointer leaving, the focus, the
// contextual menu and dropped files.
#include "canvas/PanView.h"

#include "platform/Host.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

void PanView::leaveEvent(QEvent* event)
{
    if (MouseExit)
        MouseExit();
    QWidget::leaveEvent(event);
}

void PanView::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (GotFocus)
        GotFocus();
}

void PanView::showContextualMenu(int x, int y)
{
    QMenu menu;
    // The handler's result is ignored; whether the menu shows depends only on the entries it
    // added.
    if (ConstructContextualMenu)
        ConstructContextualMenu(&menu, x, y);
    if (menu.actions().isEmpty())
        return;
    QAction* chosen = Host::instance().popupActionMenu(menu, mapToGlobal(QPoint(x, y)));
    // The menu is local to this call, so the handler must not keep a pointer to an entry the menu
    // owns.
    if (chosen && chosen->isEnabled() && ContextualMenuAction)
        ContextualMenuAction(chosen);
}

void PanView::contextMenuEvent(QContextMenuEvent* event)
{
    showContextualMenu(event->pos().x(), event->pos().y());
    event->accept();
}

void PanView::AcceptFileDrop(const QStringList& suffixes)
{
    // Each call replaces the earlier list, and an empty one switches drops off.
    mDropSuffixes.clear();
    for (const QString& suffix : suffixes)
        mDropSuffixes << suffix.toLower();
    setAcceptDrops(!mDropSuffixes.isEmpty());
}

bool PanView::AcceptsDrop(const QMimeData& item) const
{
    // One matching file is enough. Only the part after the last dot is compared, so "a.tar.gz"
    // matches "gz" but not "tar.gz".
    for (const QUrl& url : item.urls())
        if (url.isLocalFile() && mDropSuffixes.contains(QFileInfo(url.toLocalFile()).suffix().toLower()))
            return true;
    return false;
}

void PanView::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData() && AcceptsDrop(*event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void PanView::dropEvent(QDropEvent* event)
{
    if (!event->mimeData() || !AcceptsDrop(*event->mimeData())) {
        event->ignore();
        return;
    }
    // Must come before dropAction() is read below, since it makes the proposed action the event's
    // drop action. The handler gets the whole item, which may also carry files of other kinds.
    event->acceptProposedAction();
    if (DropObject)
        DropObject(*event->mimeData(), event->dropAction());
}
