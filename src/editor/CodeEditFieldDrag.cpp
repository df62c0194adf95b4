// Dragging selected text out of the editor and dropping text into it. A drag inside one
// editor moves the text as one undo step; a drop from elsewhere inserts a copy.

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
    // The platform delivers no mouse-up after a drag: what the drag left is cleared here.
    DragTextOnDrag = false;
    Dragging = false;
    mMousePressed = false;
    if (DragSource == this)
        DragSource = nullptr;
    DragTextSelection.reset();
    InvalidateAllLines();
    Redraw();
}

void CodeEditField::dragEnterEvent(QDragEnterEvent* event)
{
    setFocus(Qt::OtherFocusReason);
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
    else
        event->ignore();
}

void CodeEditField::dragMoveEvent(QDragMoveEvent* event)
{
    const QPoint p = event->position().toPoint();
    DragTextPos = CharPosAtXY(p.x(), p.y());
    if (!DragTextSelection)
        changeSelection(DragTextPos, 0, false);
    CaretState = true;
    Redraw();
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
    else
        event->ignore();
}

void CodeEditField::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    const QPoint p = event->position().toPoint();
    DragTextPos = CharPosAtXY(p.x(), p.y());
    DropObject(event->mimeData()->text());
    event->acceptProposedAction();
}

void CodeEditField::DropObject(const QString& text)
{
    // The removal and the insertion of a move are one undo step, and typing after the drop is
    // a step of its own.
    CurrentEventID = newUndoStepID();
    typing = false;
    setIgnoreRepaint(true);
    const bool isSelf = DragSource == this;
    if (isSelf && DragTextSelection && DragTextSelection->Offset() <= DragTextPos &&
        DragTextPos <= DragTextSelection->EndOffset()) {
        setIgnoreRepaint(false);
        return;
    }
    if (isSelf && DragTextSelection)
        Remove_private(DragTextSelection->Offset(), DragTextSelection->Length(), false);
    int at = DragTextPos;
    if (DragTextSelection && DragTextSelection->EndOffset() < DragTextPos)
        at = DragTextPos - DragTextSelection->Length();
    Insert(at, text);
    CurrentEventID = 0;
    changeSelection(mSelStart, -static_cast<int>(text.size()), false);
    setIgnoreRepaint(false);
    if (!isSelf) {
        DragTextOnDrag = false;
        DragSource = nullptr;
        DragTextSelection.reset();
        InvalidateAllLines();
    }
    setFocus(Qt::OtherFocusReason);
    Redraw();
}
