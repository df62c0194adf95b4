/*
 * Keeps one program-wide set of counters, created on the first call.
 */
#include "editor/EditorWork.h"

EditorWork& EditorWork::counters()
{
    static EditorWork work;
    return work;
}
