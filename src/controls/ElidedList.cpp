/*
 * Paints the closed list with the current entry elided to the style's edit field; only the painted
 * copy is shortened, never the entry.
 */
#include "controls/ElidedList.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>

QString ElidedList::shownText() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style draws the text one pixel inside the field on each side.
    const int room =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width() - 2;
    // A field under two pixels wide would make the room negative, so it counts as zero.
    return fontMetrics().elidedText(currentText(), Qt::ElideRight, std::max(0, room));
}

void ElidedList::paintEvent(QPaintEvent* event)
{
    // An editable list shows its text in a line edit, so QComboBox paints it.
    if (isEditable()) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    option.currentText = shownText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
