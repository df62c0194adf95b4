#!/usr/bin/env bash
# Runs one command on a virtual X server of its own (1600 x 1000, 24 bits, unless
# VEXLOR_XVFB_SCREEN names another, as 3200x2000x24) with Qt on its xcb platform, so a desktop
# test sees a real window system while the rest of the suite stays offscreen. Xvfb picks a free
# display itself (-displayfd), so tests may run side by side. With VEXLOR_WINDOW_MANAGER=openbox
# a window manager frames the windows on that server, as on a user's desktop: the command starts
# once openbox manages the screen. VEXLOR_OPENBOX_DEBUG=/some/prefix keeps openbox's own account
# of whom it gave the keyboard (its --debug output) in /some/prefix.<pid>, for a walk whose window
# missed the keyboard. VEXLOR_WINDOW_MANAGER=i3 starts the tiling window manager i3 instead, with
# the settings of i3.config beside this script (no bar, the keyboard only where a click or the
# program puts it).
# The server repeats no key (-r): a walk's keys are taps, and on a busy machine the server may
# take in a key's press and, more than its repeat delay later, its release; it would then repeat
# the key as though it had been held down.
set -u
dir=$(mktemp -d "${TMPDIR:-/tmp}/vexlor-xvfb.XXXXXX")
Xvfb -displayfd 3 -screen 0 "${VEXLOR_XVFB_SCREEN:-1600x1000x24}" -nolisten tcp -noreset -r 3>"$dir/display" 2>"$dir/xvfb.log" &
xvfb=$!
wm=""
cleanup() {
  if [ -n "$wm" ]; then
    kill "$wm" 2>/dev/null
    wait "$wm" 2>/dev/null
  fi
  kill "$xvfb" 2>/dev/null
  wait "$xvfb" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
# Waits until a program started in the background (its process, its name, its log) has made a
# file (non-empty); a loaded machine may take a while.
await() {
  for _ in $(seq 1 600); do
    [ -s "$1" ] && return 0
    if ! kill -0 "$2" 2>/dev/null; then
      echo "$3 did not start:" >&2
      cat "$4" >&2
      exit 1
    fi
    sleep 0.1
  done
  echo "$3 was not ready within 60 seconds" >&2
  exit 1
}
await "$dir/display" "$xvfb" Xvfb "$dir/xvfb.log"
export DISPLAY=":$(head -n1 "$dir/display")"
if [ "${VEXLOR_WINDOW_MANAGER:-}" = i3 ]; then
  if ! command -v i3 >/dev/null; then
    echo "no window manager \"i3\" (scripts/setup.sh installs it)" >&2
    exit 1
  fi
  # Our settings alone, never the user's; its socket in the server's folder. The settings' exec
  # line makes the ready file once i3 manages the screen.
  mkdir -p "$dir/config" "$dir/cache"
  XDG_CONFIG_HOME="$dir/config" XDG_CACHE_HOME="$dir/cache" XDG_RUNTIME_DIR="$dir" \
    VEXLOR_WM_READY="$dir/wm-ready" i3 -c "$(dirname "$0")/i3.config" --shmlog-size=0 >"$dir/i3.log" 2>&1 &
  wm=$!
  await "$dir/wm-ready" "$wm" i3 "$dir/i3.log"
elif [ -n "${VEXLOR_WINDOW_MANAGER:-}" ]; then
  if [ "$VEXLOR_WINDOW_MANAGER" != openbox ] || ! command -v openbox >/dev/null; then
    echo "no window manager \"$VEXLOR_WINDOW_MANAGER\" (scripts/setup.sh installs openbox)" >&2
    exit 1
  fi
  # Its own settings and cache folders: the system's configuration, never the user's.
  mkdir -p "$dir/config" "$dir/cache"
  oblog="$dir/openbox.log"; [ -n "${VEXLOR_OPENBOX_DEBUG:-}" ] && oblog="$VEXLOR_OPENBOX_DEBUG.$$"
  XDG_CONFIG_HOME="$dir/config" XDG_CACHE_HOME="$dir/cache" \
    openbox --sm-disable ${VEXLOR_OPENBOX_DEBUG:+--debug --debug-focus} --startup "sh -c 'echo ready >$dir/wm-ready'" >"$oblog" 2>&1 &
  wm=$!
  await "$dir/wm-ready" "$wm" openbox "$oblog"
fi
export QT_QPA_PLATFORM=xcb
# Qt's own widget dialogs, whatever desktop theme the machine has.
export QT_QPA_PLATFORMTHEME=
"$@"
