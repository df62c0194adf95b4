#pragma once

#include "editor/DataRange.h"

#include <QColor>
#include <QList>

#include <memory>

// A coloured stretch of the text with the lines it touches, painted behind the text.
class CharSelection : public DataRange
{
public:
    CharSelection() = default;
    CharSelection(int offset, int length, int startLine, int endLine, const QColor& color);

    bool IsLineIndexInRange(int line) const { return StartLine <= line && line <= EndLine; }
    // How this range lies against the other one: 0 apart (or only touching), 7 the same
    // stretch, 3 a tail of it, 6 a head of it, 1 the other starts inside this one, 4 this one
    // starts inside the other and reaches beyond it, 2 this one lies inside the other, 5 the
    // other lies inside this one.
    int OverlapsSelection(const CharSelection& other) const;

    int EndLine = 0;
    bool LosesFocus = false;
    bool Rounded = false;
    QColor SelectionColor = QColor(Qt::black);
    int StartLine = 0;
};

using CharSelectionPtr = std::shared_ptr<CharSelection>;
using CharSelectionList = QList<CharSelectionPtr>;
