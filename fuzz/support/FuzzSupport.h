#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

class ScriptedHost;

// Small helpers shared by the fuzz targets; they work the same in the libFuzzer build and in
// the replay programs of the test suite.
namespace FuzzSupport {

// The bytes as text, read as UTF-8 the way the program reads its files.
QString Text(const uint8_t* data, size_t size);

// Points every folder the program uses at one temporary folder for the life of the process,
// so a target can hand the program a file where it looks for one. Returns that folder.
QString Folder();

// Writes the bytes to a file below Folder() (creating folders) and returns its path.
QString WriteFile(const QString& relativePath, const uint8_t* data, size_t size);

// A host that answers every dialog as cancelled and keeps no record of past inputs.
ScriptedHost& Host();
// Forgets what the host recorded for the last input.
void ResetHost();

// Starts the process's one offscreen application the first time it is called, for targets
// that need widgets or pictures; later calls do nothing.
void EnsureApplication();

// Reports a wrong result with the input's text and stops the run, so the fuzzer keeps the input.
[[noreturn]] void Fail(const char* what, const char* file, int line, const QString& detail);

} // namespace FuzzSupport

// A check that stays on in every build type: a failed check is a finding, like a crash.
#define FUZZ_CHECK(condition, detail)                                                                        \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            FuzzSupport::Fail(#condition, __FILE__, __LINE__, (detail));                                     \
    } while (false)
