// The editor's state kept beside a recovery copy, as it may be found on a disk after a crash:
// cut short, damaged or written by hand. Whatever the bytes, reading ends, and a state read is
// written and read back the same.
#include "FuzzSupport.h"

#include "document/RecoveryStateFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzSupport::Text(data, size);
    const std::optional<RecoveryStateFile::State> state = RecoveryStateFile::Read(text);
    if (!state)
        return 0;
    FUZZ_CHECK(state->scrollPosition >= 0 && state->caret >= 0, text);
    for (const QList<int>* lines : {&state->bookmarks, &state->foldedLines})
        for (int line : *lines)
            FUZZ_CHECK(line >= 0 && lines->count(line) == 1, text);
    const std::optional<RecoveryStateFile::State> back =
        RecoveryStateFile::Read(RecoveryStateFile::Write(*state));
    FUZZ_CHECK(back && back->copyDigest == state->copyDigest &&
                   back->scrollPosition == state->scrollPosition && back->caret == state->caret &&
                   back->bookmarks == state->bookmarks && back->foldedLines == state->foldedLines,
               text);
    return 0;
}
