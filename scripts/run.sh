#!/usr/bin/env bash
# Builds Vexlor and starts it; arguments (skin, project or picture files) are passed through.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
# Only the program with its bundle resources and user guide: the tests and benchmarks are the
# test command's.
"$root/scripts/setup.sh" "$root/build" vexlor
exec "$root/build/bin/vexlor" "$@"
