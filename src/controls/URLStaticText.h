#pragma once

#include <QLabel>

#include <functional>

// A plain-text label that acts as a link: underlined and blue under the mouse, a pointing
// hand, and on a click it opens its address (http, https or mailto only).
class URLStaticText : public QLabel
{
public:
    explicit URLStaticText(QWidget* parent = nullptr);

    // After each release of a press on the label: true when the address was handed to the
    // browser.
    std::function<void(bool opened)> Action;

protected:
    // The address to open; a subclass sets it. Empty opens nothing.
    QString URL;

    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setLook(bool underline, const QColor& color);
};
