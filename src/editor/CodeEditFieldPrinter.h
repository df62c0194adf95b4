#pragma once

#include <QColor>

class DataRange;
class GapBuffer;
class Graphics;
class LineManager;

// Draws blocks of the editor's lines onto pages: wrapped into the block's width, with an
// optional column of line numbers. It shares the editor's text and line index, so the text
// must not change while a print job runs.
class CodeEditFieldPrinter
{
public:
    CodeEditFieldPrinter(Graphics* g, GapBuffer* storage, LineManager* lines, const QColor& defaultColor,
                         bool displayInvisible);

    // Draws the lines of the range (Offset to Offset + Length inclusive; all lines without a
    // range) into the block and returns the last line drawn, or -1 without a context. A line
    // that does not fit below the lines already drawn is left for the next block, so a page
    // never cuts a line; the first line of a block is always drawn.
    int DrawBlock(int x, int y, int width, int height, const DataRange* range, bool wrap, bool lineNumbers);

protected:
    QColor defaultColor;
    bool displayInvisible = false;
    Graphics* g = nullptr;
    LineManager* lines = nullptr;
    GapBuffer* TextStorage = nullptr;
};
