#pragma once

#include <QtGlobal>

// What the editors have done since the counters were last reset: tests and benchmarks check with
// them that an edit costs what it touches and what the screen shows, never what the whole text
// or a whole long line holds. Counting is a few additions per line, cheap enough to stay on.
struct EditorWork
{
    // Characters run through a highlight definition (coloured).
    qint64 charactersColoured = 0;
    // Characters split into plain runs without colours (lines too long to colour).
    qint64 charactersSplit = 0;
    // Lines drawn.
    qint64 linesPainted = 0;
    // Characters whose width was measured, for drawing or for a line's width.
    qint64 charactersMeasured = 0;

    // The counters of every editor in the program.
    static EditorWork& counters();
    void reset() { *this = EditorWork(); }
};
