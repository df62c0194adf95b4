#pragma once

#include <QString>

// Rewrites of a selected piece of skin text that the editor's contextual menu offers: the
// rhythm element's group lines filled from its channel state lines, a video transition
// button derived from a video element, and the place of a quoted colour value. Text only;
// every test ignores letter case.
class ElementEdits
{
public:
    // Copies the positions of the channel state lines onto the "<active1", "<active2" and
    // "<down" lines of the grid and cue groups. False, with result untouched, when a state
    // line is not closed on its own line ("/>"); otherwise result is the selection with its
    // lines completed and its line ends made the standard one.
    static bool CompleteRhythm(const QString& selection, QString& result);
    // The state tags a rhythm element needs closed, one per line, with a line end before the
    // first and after the last: what the "not complete" message lists.
    static QString RhythmStateList();

    // The selection, a line end and a copy of it turned into a button with the
    // "video_trans" action.
    static QString TransitionButton(const QString& selection);

    // The offset (from 0) of the "#" of the first quoted colour value ("#" right after a
    // double quote) when six hexadecimal digits follow it; -1 otherwise.
    static int ColourValueOffset(const QString& selection);
};
