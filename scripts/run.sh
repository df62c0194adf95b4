#!/usr/bin/env bash
# Builds Vexlor and starts it; arguments (skin, project or picture files) are passed through.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" "$root/build"
exec "$root/build/bin/vexlor" "$@"
