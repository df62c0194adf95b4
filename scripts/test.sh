#!/usr/bin/env bash
# Builds Vexlor with its tests and benchmarks and runs the whole test suite headless, then runs
# the suite a second time built with AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer, where a leak, a memory fault or undefined behaviour fails the test.
# VEXLOR_SKIP_SANITIZE=1 leaves the second run out.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" "$root/build"

# Twice as many tests at once as processors: a headless test counts as two of them, a desktop
# walk, which mostly waits, as one (tests/CMakeLists.txt).
processors=$(nproc)
run_tests() {
  QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$((2 * processors))" \
    --timeout "$1"
}

sanitize=0
[ "${VEXLOR_SKIP_SANITIZE:-0}" != "1" ] && sanitize=1
if [ "$sanitize" = 1 ]; then
  # The sanitizer tree holds only the program and its tests: the benchmarks, the picture tool
  # and the fuzz replays (run in the first tree) would only lengthen the build. Its test
  # programs run as a few shards each rather than a process per test (the desktop walks still
  # run one by one): a sanitized process start costs more than most tests. It builds at a lower
  # priority while the first tree's tests run, most of whose time goes on waiting for windows.
  sanitize_log="$root/build/sanitizer-build.log"
  VEXLOR_CMAKE_ARGS="-DVEXLOR_SANITIZE=ON -DVEXLOR_BUILD_BENCH=OFF -DVEXLOR_BUILD_TOOLS=OFF \
-DVEXLOR_BUILD_FUZZ_REPLAY=OFF -DVEXLOR_TEST_SHARDS=ON ${VEXLOR_CMAKE_ARGS:-}" \
    setsid nice -n 10 "$root/scripts/setup.sh" "$root/build-asan" >"$sanitize_log" 2>&1 &
  sanitize_build=$!
  # Should the first tree's tests fail, the build behind them (a process group of its own)
  # stops too.
  trap 'kill -- "-$sanitize_build" 2>/dev/null || true' EXIT
fi

cd "$root/build"
run_tests 900
cd "$root"
"$root/scripts/format.sh" --check

if [ "$sanitize" = 1 ]; then
  if ! wait "$sanitize_build"; then
    cat "$sanitize_log"
    echo "the sanitizer build failed" >&2
    exit 1
  fi
  trap - EXIT
  tail -n 1 "$sanitize_log"
  cd "$root/build-asan"
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  # Leaks inside the system's own libraries (fontconfig, the GL loader) are not ours.
  export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
  run_tests 1800
fi
