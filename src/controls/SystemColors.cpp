/*
 * Maps each colour name to one palette role, looked up anew on every call, so a changed
 * application palette shows at the next call.
 */
#include "controls/SystemColors.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

QColor role(QPalette::ColorRole role, QPalette::ColorGroup group = QPalette::Active)
{
    return QGuiApplication::palette().color(group, role);
}

} // namespace

namespace SystemColors {

QColor Fill()
{
    return role(QPalette::Window);
}

QColor Frame()
{
    return role(QPalette::Mid);
}

QColor LightBevel()
{
    return role(QPalette::Light);
}

QColor DarkBevel()
{
    return role(QPalette::Dark);
}

// The same role as Frame, so the two are one colour.
QColor DarkTinge()
{
    return role(QPalette::Mid);
}

QColor Text()
{
    return role(QPalette::WindowText);
}

QColor DisabledText()
{
    return role(QPalette::WindowText, QPalette::Disabled);
}

} // namespace SystemColors
