#pragma once

#include <QPointer>
#include <QWidget>

class XmlNode;

// A control of the host window placed in the ribbon: on a tab's body or in a button. The host
// window owns the control; the ribbon only moves it into place, shows or hides it and paints its
// image into its own off-screen picture so that the ribbon's painting does not cover it.
class RibbonEmbeddedControl
{
public:
    // left and top are the wanted position in the window (-1 for none; in a button, a top of -1
    // centres the control vertically). container marks a control that holds other controls.
    RibbonEmbeddedControl(QWidget* control, int left, int top, bool container = false);

    // The wrapped control; null once the host window has deleted it.
    QWidget* item() const { return mItem; }

    // Shown, and shown when it was wrapped: a control hidden then is never shown through this.
    bool Visible() const;
    void setVisible(bool value);

    // Appends the wrapper's "embeddedcontrol" element to the definition.
    void appendToXMLNode(XmlNode& node) const;

    int Left = -1;
    int Top = -1;
    bool FixedPosition = false;
    bool isContainer = false;

private:
    QPointer<QWidget> mItem;
    bool mVisible = false;
};

namespace RibbonModule {

// Paints a control into the ribbon's picture as it looks on the ribbon: a control that does
// not fill its own background shows the ribbon behind it, not its palette's window colour.
void renderControl(QWidget& control, QPainter* painter, const QPoint& at);

} // namespace RibbonModule
