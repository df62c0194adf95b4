#pragma once

// The ways a user picks a stretch of text, each with its name for a test's trace: Shift with the
// arrow keys forward and backward, the mouse dragged forward and backward, a double click (a
// word) and a triple click (a line).
namespace SelectionPicks {

enum class Pick { KeysForward, KeysBackward, DragForward, DragBackward, DoubleClick, TripleClick };

struct NamedPick
{
    const char* name;
    Pick pick;
};

inline constexpr NamedPick kAll[] = {
    {"Shift+Right", Pick::KeysForward},     {"Shift+Left", Pick::KeysBackward},
    {"dragged forward", Pick::DragForward}, {"dragged backward", Pick::DragBackward},
    {"double click", Pick::DoubleClick},    {"triple click", Pick::TripleClick},
};

} // namespace SelectionPicks
