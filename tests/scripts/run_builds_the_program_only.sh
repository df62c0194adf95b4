#!/usr/bin/env bash
# The run command builds the program and what it needs (its bundle resources and user guide),
# not the tests and benchmarks, before it starts the program; the build script without targets
# builds everything, as the test command asks. Checked on copies of the scripts in a scratch
# folder whose cmake only records how it was called and whose program only says it started.
# Usage: run_builds_the_program_only.sh <repository>
set -euo pipefail
repo=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/root/scripts" "$scratch/root/build/bin" "$scratch/stubs"
cp "$repo/scripts/run.sh" "$repo/scripts/setup.sh" "$scratch/root/scripts/"
cat > "$scratch/stubs/cmake" <<STUB
#!/usr/bin/env bash
echo "cmake \$*" >> "$scratch/calls"
STUB
cat > "$scratch/root/build/bin/vexlor" <<STUB
#!/usr/bin/env bash
echo "vexlor \$*" >> "$scratch/calls"
STUB
chmod +x "$scratch/stubs/cmake" "$scratch/root/build/bin/vexlor"

fail() {
  echo "FAIL: $1"
  echo "calls:"
  cat "$scratch/calls"
  exit 1
}

PATH="$scratch/stubs:$PATH" "$scratch/root/scripts/run.sh" skin.xml
build=$(grep '^cmake --build' "$scratch/calls") || fail "the run command built nothing"
[ "$(echo "$build" | wc -l)" -eq 1 ] || fail "the run command built more than once"
echo "$build" | grep -Eq -- '--target vexlor$' || fail "the run command builds more than the program: $build"
tail -n 1 "$scratch/calls" | grep -qx 'vexlor skin.xml' || fail "the program was not started with its files"

: > "$scratch/calls"
PATH="$scratch/stubs:$PATH" "$scratch/root/scripts/setup.sh" "$scratch/root/build"
build=$(grep '^cmake --build' "$scratch/calls") || fail "the build script built nothing"
if echo "$build" | grep -q -- '--target'; then
  fail "the build script without targets builds only some: $build"
fi
echo "run builds the program only; the build script builds everything"
