#pragma once

#include "editor/DataRange.h"

#include <QColor>
#include <QString>

#include <memory>

// One styled run of a line: text, one space, one tab, the line end or a placeholder.
// Offset counts characters from the line's first character.
class TextSegment : public DataRange
{
public:
    enum Kind { TextRun = 0, Space = 1, Tab = 2, LineEnd = 3, Placeholder = 4 };

    TextSegment();
    TextSegment(int offset, int length, int type, const QColor& textColor, const QColor& backgroundColor,
                bool bold, bool italic, bool underline);

    virtual std::shared_ptr<TextSegment> Clone() const;
    // Cuts this segment after length characters and returns the rest.
    std::shared_ptr<TextSegment> SplitAtLength(int length);

    QColor BackgroundColor;
    bool Bold = false;
    bool HasBackgroundColor = false;
    bool Italic = false;
    // Font name and whole size under which Width was measured; read by the line painter.
    QString lastFont;
    int lastSize = 0;
    QColor TextColor;
    int Type = 0;
    bool Underline = false;
    double Width = -1.0; // pixels; -1 means not measured
};
