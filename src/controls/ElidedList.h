#pragma once

#include <QComboBox>

// A drop-down list whose chosen entry, when longer than the list's field, is drawn shortened
// with "…" at its end instead of cut mid-letter.
class ElidedList : public QComboBox
{
public:
    using QComboBox::QComboBox;

    // The chosen entry as the field shows it.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
