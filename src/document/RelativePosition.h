#pragma once

#include <QString>

// Offset of one state picture relative to its element's position.
class RelativePosition
{
public:
    RelativePosition() = default;

    QString Name;
    QString X = QStringLiteral("+0");
    QString Y = QStringLiteral("+0");
    bool Enabled = false;
};
