#!/usr/bin/env bash
# Installs what the build needs (when missing) and builds Vexlor into build/.
# Usage: scripts/setup.sh [build-dir [target...]]
# With targets named, only they (and what they need) are built; else everything: the program,
# its tests and benchmarks.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ ccache pkg-config clang-format
          qt6-base-dev qt6-base-dev-tools libgl-dev
          libpcre2-dev libgtest-dev libgmock-dev libbenchmark-dev
          fonts-dejavu-core xvfb xauth libxtst-dev libxext-dev openbox i3-wm libicu-dev)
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

build=${1:-build}
targets=("${@:2}")
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
# Paths inside the repository count as relative, so worktrees and clones share the cache.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(pwd)}
# Debug builds would otherwise hash the build folder, and no other worktree would ever hit.
export CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
# Precompiled headers stay cacheable.
export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${VEXLOR_CMAKE_ARGS:-} >/dev/null
# VEXLOR_JOBS caps the parallel jobs (several builds sharing one machine).
if [ ${#targets[@]} -gt 0 ]; then
  cmake --build "$build" --parallel "${VEXLOR_JOBS:-$(nproc)}" --target "${targets[@]}"
else
  cmake --build "$build" --parallel "${VEXLOR_JOBS:-$(nproc)}"
fi
