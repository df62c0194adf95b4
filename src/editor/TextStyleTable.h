#pragma once

#include <QColor>

#include <cstdint>

// The styles coloured text is drawn in (text and background colour, bold, italic, underline),
// kept once for the whole program: a coloured line stores a small index per run instead of
// its colours and font flags, and a syntax definition has only a few dozen styles.
class TextStyleTable
{
public:
    struct Style
    {
        QColor text;
        QColor background;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool hasBackground = false; // black stands for "no background"
    };

    // The index of the style, added on first use. Meant for contexts and plain splits, which
    // keep the index; a program that ran out of indexes gets the last one again.
    static std::uint16_t indexOf(const QColor& text, const QColor& background, bool bold, bool italic,
                                 bool underline);
    static const Style& style(std::uint16_t index);
};
