#include "tools/WindowAttrGrid.h"

#include "controls/Splitter.h"
#include "grid/AttrGridBox.h"
#include "grid/AttrGridView.h"
#include "main_window/MainWindow.h"
#include "platform/WindowFrame.h"

#include <QCloseEvent>

namespace {

QPointer<WindowAttrGrid> sSharedAttrGrid;

} // namespace

WindowAttrGrid* WindowAttrGrid::Shared(MainWindow& owner)
{
    if (!sSharedAttrGrid) {
        sSharedAttrGrid = new WindowAttrGrid(owner);
        sSharedAttrGrid->show();
    }
    return sSharedAttrGrid;
}

WindowAttrGrid* WindowAttrGrid::Existing()
{
    return sSharedAttrGrid;
}

WindowAttrGrid::WindowAttrGrid(MainWindow& owner)
    : QWidget(&owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::WindowMinimizeButtonHint),
      mOwner(&owner)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(210, 381);
    mGrid = new AttrGridView(this);
    mGrid->setObjectName(QStringLiteral("AttrGrid"));
    mGrid->setGeometry(0, 0, 210, 381);
    AttrGridBox& grid = mGrid->grid();
    grid.setPropertyString(QStringLiteral("Property"));
    grid.ColonString = QStringLiteral(":");
    grid.ColorValueDisplay = false;
    mGrid->openList();
    // Hidden until something loads rows into it.
    mGrid->hide();
    // On a small screen (or at a large scale) the window, frame and all, stays on the screen's
    // free area: the grid gives way and scrolls.
    WindowFrame::keepOnScreen(*this);
}

void WindowAttrGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    mGrid->setGeometry(rect());
}

void WindowAttrGrid::Event_Close()
{
    if (!mOwner)
        return;
    mOwner->Splitter2()->Lock = false;
    mOwner->FloatingAttrGrid = false;
}

void WindowAttrGrid::closeEvent(QCloseEvent* event)
{
    Event_Close();
    event->accept();
    // The next use builds a new window, even before this one is deleted.
    if (sSharedAttrGrid == this)
        sSharedAttrGrid = nullptr;
}
