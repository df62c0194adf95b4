#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <ostream>

// Readable failure output for Qt values, shared by every test program.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '{';
    for (int i = 0; i < list.size(); ++i)
        *os << (i ? ", " : "") << '"' << list.at(i).toStdString() << '"';
    *os << '}';
}

inline void PrintTo(const QColor& color, std::ostream* os)
{
    *os << color.name().toStdString();
}
