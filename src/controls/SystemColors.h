#pragma once

#include <QColor>

// The appearance colours the small controls paint with, taken from the application's palette.
namespace SystemColors {

QColor Fill();       // window background behind controls
QColor Frame();      // thin frame lines
QColor LightBevel(); // the lit edge of a raised bevel
QColor DarkBevel();  // the shaded edge of a raised bevel
QColor DarkTinge();  // a mid-dark shade between fill and frame
QColor Text();       // standard text
QColor DisabledText();

} // namespace SystemColors
