#pragma once

#include "tools/SkinElement.h"

#include <QColor>

// A text zone of a remote-control page, shown with sample values.
class SkinTextzone : public SkinElement
{
public:
    QString Font;
    int TextSize = 0;
    QColor Textcolor = QColor(0, 0, 0);
    // The zone's format with its codes replaced by sample values.
    QString Format;
    // Degrees, as written; 0 when the text gives none.
    int Angle = 0;
};
