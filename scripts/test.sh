#!/usr/bin/env bash
# Builds Vexlor with its tests and benchmarks and runs the whole test suite headless, then runs
# the suite a second time built with AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer, where a leak, a memory fault or undefined behaviour fails the test.
# VEXLOR_SKIP_SANITIZE=1 leaves the second run out.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" "$root/build"
cd "$root/build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 300
cd "$root"
"$root/scripts/format.sh" --check

if [ "${VEXLOR_SKIP_SANITIZE:-0}" != "1" ]; then
  # The sanitizer tree holds only the program and its tests: the benchmarks, the picture tool
  # and the fuzz replays (already run above) would only lengthen the build. Its test programs
  # run as a few shards each rather than a process per test (the desktop walks still run one
  # by one): a sanitized process start costs more than most tests.
  VEXLOR_CMAKE_ARGS="-DVEXLOR_SANITIZE=ON -DVEXLOR_BUILD_BENCH=OFF -DVEXLOR_BUILD_TOOLS=OFF \
-DVEXLOR_BUILD_FUZZ_REPLAY=OFF -DVEXLOR_TEST_SHARDS=ON ${VEXLOR_CMAKE_ARGS:-}" \
    "$root/scripts/setup.sh" "$root/build-asan"
  cd "$root/build-asan"
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  # Leaks inside the system's own libraries (fontconfig, the GL loader) are not ours.
  export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
  QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)" --timeout 600
fi
