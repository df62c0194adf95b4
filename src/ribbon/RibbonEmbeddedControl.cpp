/*
 * Wraps a host window's control for the ribbon, with the member functions testing the guarded
 * pointer before they use it, and paints such controls through a separate free function.
 */
#include "ribbon/RibbonEmbeddedControl.h"

#include "platform/XmlNode.h"

RibbonEmbeddedControl::RibbonEmbeddedControl(QWidget* control, int left, int top, bool container)
    : Left(left), Top(top), isContainer(container), mItem(control)
{
    // A child widget counts as shown unless it was hidden on purpose; whether its window is on
    // the screen yet plays no part.
    mVisible = control && !control->isHidden();
}

bool RibbonEmbeddedControl::Visible() const
{
    return mItem && !mItem->isHidden() && mVisible;
}

void RibbonEmbeddedControl::setVisible(bool value)
{
    // mVisible stays as the constructor set it, so hiding here does not stop a later call from
    // showing the control again.
    if (mItem)
        mItem->setVisible(value && mVisible);
}

void RibbonEmbeddedControl::appendToXMLNode(XmlNode& node) const
{
    XmlNode* e = node.appendElement(QStringLiteral("embeddedcontrol"));
    if (isContainer)
        e->setAttribute(QStringLiteral("container"), QStringLiteral("true"));
    // Left 10 with Top -1 writes neither attribute.
    if (Left >= 0 && Top >= 0) {
        e->setAttribute(QStringLiteral("left"), QString::number(Left));
        e->setAttribute(QStringLiteral("top"), QString::number(Top));
    }
    QString text;
    // A deleted control leaves the text empty.
    if (mItem)
        text = isContainer && !mItem->windowTitle().isEmpty() ? mItem->windowTitle() : mItem->objectName();
    e->appendChild(XmlNode::text(text));
}

void RibbonModule::renderControl(QWidget& control, QPainter* painter, const QPoint& at)
{
    QWidget::RenderFlags flags = QWidget::DrawChildren;
    if (control.autoFillBackground())
        flags |= QWidget::DrawWindowBackground;
    // The empty region makes Qt render the whole widget.
    control.render(painter, at, QRegion(), flags);
}
