// Dragging selected text out of the editor and dropping text into it. A drag inside one
// editor moves the text as one undo step (with Ctrl held at the drop, copies it); a drop from
// elsewhere inserts a copy.

#include "editor/CodeEditField.h"
#include "editor/DragImage.h"
#include "editor/GapBuffer.h"
#include "platform/Graphics.h"

#include <QDrag>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QMimeData>
#include <QPainter>

namespace {

// The drag picture shows at most this many characters of the selection.
constexpr int kDragPictureChars = 200;

} // namespace

std::function<Qt::DropAction(QDrag* drag)> CodeEditField::DragRunner;

QImage CodeEditField::SelectedTextDragImage()
{
    const QString selected = SelText();
    QString text = selected.left(kDragPictureChars) + QLatin1Char(' ');
    if (selected.size() > kDragPictureChars)
        text += QStringLiteral("...");
    const QFont font = Graphics::font(mTextFont, mTextSize);
    const QFontMetricsF metrics(font);
    const int w = std::max(1, static_cast<int>(std::min(metrics.horizontalAdvance(text + QLatin1Char(' ')),
                                                        static_cast<double>(width()))));
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextWrapAnywhere;
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, w, 1e6), flags, text);
    const int h = std::max(1, static_cast<int>(std::ceil(bounds.height())));

    QImage picture(w, h, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, 0, w, h), flags, text);
    return picture;
}

void CodeEditField::HandleTextDrag(int x, int y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    DragTextSelection = std::make_unique<DataRange>(mSelStart, mSelLength);
    const QImage picture = SelectedTextDragImage();
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setText(SelText());
    drag->setMimeData(data);
    DragImage::SetImage(drag, picture);
    DragSource = this;
    if (DragRunner)
        DragRunner(drag);
    else
        drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    drag->deleteLater();
    // What the drag left is cleared here: the button's release, which some platforms deliver once
    // the drag is over and others never, then does nothing.
    DragTextOnDrag = false;
    Dragging = false;
    mMousePressed = false;
    if (DragSource == this)
        DragSource = nullptr;
    DragTextSelection.reset();
    InvalidateAllLines();
    Redraw();
}

bool CodeEditField::dragsOwnText() const
{
    return DragSource == this && DragTextSelection;
}

void CodeEditField::acceptDrag(QDropEvent* event)
{
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    // Text dragged within the control moves, and Ctrl copies it, as in Qt's field; text from
    // elsewhere comes as its source offers it.
    if (dragsOwnText()) {
        event->setDropAction(event->modifiers().testFlag(Qt::ControlModifier) ? Qt::CopyAction
                                                                              : Qt::MoveAction);
        event->accept();
    } else {
        event->acceptProposedAction();
    }
}

void CodeEditField::dragEnterEvent(QDragEnterEvent* event)
{
    setFocus(Qt::OtherFocusReason);
    acceptDrag(event);
}

void CodeEditField::dragMoveEvent(QDragMoveEvent* event)
{
    const QPoint p = event->position().toPoint();
    DragTextPos = CharPosAtXY(p.x(), p.y());
    if (!DragTextSelection)
        changeSelection(DragTextPos, 0, false);
    CaretState = true;
    Redraw();
    acceptDrag(event);
}

void CodeEditField::dropEvent(QDropEvent* event)
{
    acceptDrag(event);
    if (!event->isAccepted())
        return;
    DropObject(event->mimeData()->text(), event->position().toPoint(), event->dropAction() == Qt::CopyAction);
}

void CodeEditField::DropObject(const QString& text, const QPoint& point, bool copy)
{
    DragTextPos = CharPosAtXY(point.x(), point.y());
    const bool own = dragsOwnText();
    const bool move = own && !copy;
    if (move && DragTextSelection->Offset() <= DragTextPos && DragTextPos <= DragTextSelection->EndOffset()) {
        // Moved onto itself: the text stays, and the caret goes where the button was released.
        changeSelection(DragTextPos, 0, false);
        updateDesiredColumn(-1);
        setFocus(Qt::OtherFocusReason);
        Redraw();
        return;
    }
    // The removal and the insertion of a move are one undo step, and typing after the drop is
    // a step of its own.
    CurrentEventID = newUndoStepID();
    typing = false;
    setIgnoreRepaint(true);
    int at = DragTextPos;
    if (move) {
        const int from = DragTextSelection->Offset();
        const int length = DragTextSelection->Length();
        // Undo gives the moved text back where it was with the caret after it, as after a cut.
        changeSelection(from + length, 0, false);
        Remove_private(from, length, false);
        if (from + length < DragTextPos)
            at -= length;
    }
    // Undo takes a copy back leaving the caret where it was dropped, as Qt's field does.
    changeSelection(at, 0, false);
    Insert(at, text);
    CurrentEventID = 0;
    // Nothing stays selected: the caret stands after the dropped text, as in Qt's field, wherever
    // the text went and whether it moved or was copied.
    updateDesiredColumn(-1);
    setIgnoreRepaint(false);
    if (!own) {
        DragTextOnDrag = false;
        DragSource = nullptr;
        DragTextSelection.reset();
        InvalidateAllLines();
    }
    setFocus(Qt::OtherFocusReason);
    Redraw();
}
