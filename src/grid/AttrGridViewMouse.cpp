// The grid's answers to the mouse: cursor, star preview and help tags while it moves, the
// wheel, cell clicks routed to the host and then to click editing, and the double click.
#include "grid/AttrGridBox.h"
#include "grid/AttrGridSuggestion.h"
#include "grid/AttrGridView.h"
#include "platform/Graphics.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QListWidget>

#include <algorithm>

void AttrGridView::setIBeam(bool on)
{
    viewport()->setCursor(on ? Qt::IBeamCursor : Qt::ArrowCursor);
}

void AttrGridView::Event_MouseMove(int X, int Y)
{
    AttrGridBox& grid = *mGrid;
    int* over = grid.RankMouseOver;
    const int row = RowFromY(Y);
    if (row == -1) {
        if (grid.isIBeam) {
            setIBeam(false);
            grid.isIBeam = false;
        } else if (over[0] >= 0) {
            over[2] = -1;
            redrawCell(over[0], over[1]);
            over[0] = over[1] = over[2] = -1;
        }
        ChangeHelpTag(grid.DefaultHelpTag);
        return;
    }
    const int column = ColumnFromX(X);
    if (grid.HasRankCell && over[0] >= 0 && over[1] >= 0 && (over[0] != row || over[1] != column))
        redrawCell(over[0], over[1]);

    // The text area of a cell with a button ends 3 pixels before the button.
    const int right = ColumnWidth(0) + ColumnWidth(1);
    bool text = false;
    switch (grid.CellType(row, column)) {
    case 3:
        text = true;
        break;
    case 4:
        text = X < right - grid.ButtonEdit.width() - 3;
        break;
    case 6:
        text = X < right - grid.ButtonPopupArrow.width() - 3;
        break;
    case 7:
        text = X < right - grid.ButtonColor.width() - 3;
        break;
    case 10:
        if (column >= 0 && column < grid.ColumnCount()) {
            // The distance from the cell's left edge, as the screen positions of mouse and cell give it.
            const int d = X - cellRect(row, column).left();
            const int s = grid.Star.width();
            int count = 0;
            if (s > 0 && d >= s / 2 + 2)
                count = std::min((d - s) / s + 1, 5);
            over[2] = count;
            over[0] = row;
            over[1] = column;
            redrawCell(row, column);
        } else if (over[0] >= 0) {
            over[0] = over[1] = over[2] = -1;
        }
        break;
    default:
        break;
    }
    over[0] = row;
    over[1] = column;

    if (text && !grid.isIBeam)
        setIBeam(true);
    else if (!text && grid.isIBeam)
        setIBeam(false);
    grid.isIBeam = text;

    const AttrGridBox::LinePtr line = grid.GetLine(grid.TrueRow(row, true));
    if (column == 0 && line && line->Condensed) {
        grid.SetCellHelpTag(row, 0, line->Name);
        return;
    }
    grid.SetCellHelpTag(row, column, QString());
    ChangeHelpTag(line ? line->HelpTag : QString());
}

bool AttrGridView::Event_MouseWheel(int, int, int, int deltaY, bool control)
{
    const int step = deltaY > 0 ? 1 : (deltaY < 0 ? -1 : 0);
    if (control) {
        if (step != 0) {
            // From the size shown: the system font's own while the list follows it. A system
            // font larger than the usual bounds is one the wheel can still step down from.
            const int shown = mTextSize > 0 ? mTextSize : Graphics::systemScaled(12);
            setTextSize(std::clamp(shown + step, std::min(8, shown), std::max(24, shown)));
        }
        return true;
    }
    if (suggestionShown()) {
        moveSuggestion(step);
        return true;
    }
    return false;
}

bool AttrGridView::Event_CellClick(int row, int column, int x, int y)
{
    AttrGridBox& grid = *mGrid;
    if (grid.CellClick) {
        const AttrGridBox::LinePtr line = grid.GetLine(grid.TrueRow(row, true));
        const QString name = line ? line->ParentName() + line->Name : QString();
        if (grid.CellClick(row, column, x, y, name))
            return true;
    }
    return handleCellClick(row, column, x, y, QString());
}

void AttrGridView::Event_DoubleClick()
{
    AttrGridBox& grid = *mGrid;
    const int row = grid.ListIndex;
    if (grid.Hierarchical && row >= 0) {
        const AttrGridBox::LinePtr line = grid.GetLine(grid.TrueRow(row, true));
        if (line && line->isHeader) {
            // A header without property rows has nothing to open or close.
            if (grid.RowIsFolder(row)) {
                const bool old = grid.Expanded(row);
                grid.SetExpanded(row, !old);
                line->expanded = !old;
            }
            return;
        }
    }
    if (grid.DoubleClick)
        grid.DoubleClick();
}

QListWidget* AttrGridView::suggestionList() const
{
    QObject* popup = mGrid->SuggestionWnd();
    if (!popup)
        return nullptr;
    if (auto* list = qobject_cast<QListWidget*>(popup);
        list && list->objectName() == QLatin1String("optionList"))
        return list;
    return popup->findChild<QListWidget*>(QStringLiteral("optionList"));
}

void AttrGridView::moveSuggestion(int step)
{
    // The selection may leave the list; the pop-up keeps whatever index it is given. With no
    // entry highlighted, Up goes to the last one and Down to the first, as in Qt's completer.
    if (QListWidget* list = suggestionList()) {
        const int current = list->currentRow();
        list->setCurrentRow(current < 0 && step < 0 ? list->count() - 1 : current + step);
    }
}

void AttrGridView::pageSuggestion(bool down)
{
    // The list moves by what it shows and scrolls to the entry it reaches; the cell editor keeps
    // the keyboard and its text.
    if (QListWidget* list = suggestionList()) {
        QKeyEvent press(QEvent::KeyPress, down ? Qt::Key_PageDown : Qt::Key_PageUp, Qt::NoModifier);
        QCoreApplication::sendEvent(list, &press);
    }
}

bool AttrGridView::suggestionShown() const
{
    const auto* popup = qobject_cast<QWidget*>(mGrid->SuggestionWnd());
    return popup && popup->isVisible();
}

void AttrGridView::closeSuggestion()
{
    if (auto* popup = qobject_cast<QWidget*>(mGrid->SuggestionWnd()))
        popup->close();
}

void AttrGridView::setSuggestionAside()
{
    auto* popup = qobject_cast<QWidget*>(mGrid->SuggestionWnd());
    if (!popup || !popup->isVisible())
        return;
    popup->hide();
    popup->setProperty(AttrGridSuggestion::WaitingForEntries, true);
}
