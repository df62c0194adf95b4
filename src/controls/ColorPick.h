#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

// A colour well: one colour shown as a swatch inside a raised bevel. A press opens the
// host's colour picker; a confirmed colour becomes the well's and is reported.
class ColorPick : public QWidget
{
public:
    explicit ColorPick(QWidget* parent = nullptr);

    // Raised after every confirmation in the picker, also of the same colour.
    std::function<void()> ColorChanged;

    // The colour shown; assigning it does not repaint the well.
    QColor Couleur = QColor(0, 0, 0);

    // A press anywhere on the well; never reported as handled.
    bool Event_MouseDown(int x, int y);
    void Redraw(QPainter* g);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};
