#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
# into build-fuzz/ and runs each for the given number of seconds (default 60). An input that
# takes over a second is a hang; the run stops at the first finding and leaves it in
# build-fuzz/findings/<name>/. Inputs that add coverage go to build-fuzz/corpus/<name>/;
# fuzz/corpus/<name>/ (the seeds and kept regressions) is only read. fuzz/dict/<name>.dict, when
# there is one, gives the fuzzer tokens of the format.
#
# Usage: scripts/fuzz.sh [seconds] [name...]      e.g. scripts/fuzz.sh 600 xml_node lecture
# Environment: FUZZ_JOBS (targets run at once, default 1), FUZZ_RSS_MB (memory limit, default
# 2048), FUZZ_MAX_LEN_<name> (longest input for that target, e.g. FUZZ_MAX_LEN_lecture=4096),
# FUZZ_TIMEOUT (seconds an input may take; by default 1 on an idle machine and more as the load
# per processor grows; picture decoding under the instrumentation wants more).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"

seconds=${1:-60}
shift || true

packages=(clang-14 libclang-rt-14-dev cmake ninja-build ccache qt6-base-dev libgl-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

build="$root/build-fuzz"
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 -DVEXLOR_FUZZ=ON -DVEXLOR_BUILD_TESTS=OFF \
  -DVEXLOR_BUILD_BENCH=OFF -DVEXLOR_BUILD_TOOLS=OFF -DVEXLOR_BUILD_FUZZ_REPLAY=OFF >/dev/null
cmake --build "$build" --target fuzz_targets --parallel "${FUZZ_BUILD_JOBS:-$(nproc)}"

if [ $# -gt 0 ]; then
  names=("$@")
else
  names=()
  for source in fuzz/fuzz_*.cpp; do
    name=$(basename "$source" .cpp)
    names+=("${name#fuzz_}")
  done
fi

# An input may take one second on an idle machine. On a busy one (a test run beside it, other
# builds) every input waits its turn for a processor as well: the limit grows with the load per
# processor, so a slow turn does not read as a hang, while a real hang still ends the run.
if [ -z "${FUZZ_TIMEOUT:-}" ]; then
  FUZZ_TIMEOUT=$(awk -v load="$(cut -d' ' -f1 /proc/loadavg)" -v cores="$(nproc)" \
    'BEGIN { share = load / cores; print (share <= 1) ? 1 : int(share + 0.999) }')
  echo "Each input may take ${FUZZ_TIMEOUT}s (load $(cut -d' ' -f1 /proc/loadavg) on $(nproc) processors)"
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
# Leaks inside system libraries are not ours; lsan-fuzz.supp says why the fuzz runs list more of
# them than the test suite does.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/scripts/lsan-fuzz.supp}
export QT_QPA_PLATFORM=offscreen

run_one() {
  local name=$1
  local corpus="$build/corpus/$name" findings="$build/findings/$name"
  mkdir -p "$corpus" "$findings"
  local max_len_var="FUZZ_MAX_LEN_$name"
  local extra=()
  [ -n "${!max_len_var:-}" ] && extra+=("-max_len=${!max_len_var}")
  [ -f "fuzz/dict/$name.dict" ] && extra+=("-dict=fuzz/dict/$name.dict")
  local seeds=()
  [ -d "fuzz/corpus/$name" ] && seeds+=("fuzz/corpus/$name")
  echo "== $name: ${seconds}s"
  if "$build/bin/fuzz_$name" "$corpus" "${seeds[@]}" -max_total_time="$seconds" -timeout="$FUZZ_TIMEOUT" \
      -rss_limit_mb="${FUZZ_RSS_MB:-2048}" -artifact_prefix="$findings/" -print_final_stats=1 \
      "${extra[@]}" >"$build/findings/$name.log" 2>&1; then
    echo "== $name: nothing found ($(grep -m1 'stat::number_of_executed_units' "$build/findings/$name.log" | awk '{print $2}') inputs)"
  else
    echo "== $name: FINDING, see $build/findings/$name.log and $findings/"
    return 1
  fi
}

status=0
jobs=${FUZZ_JOBS:-1}
running=0
for name in "${names[@]}"; do
  if [ ! -x "$build/bin/fuzz_$name" ]; then
    echo "no fuzz target $name" >&2
    status=1
    continue
  fi
  run_one "$name" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while [ "$running" -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
exit $status
