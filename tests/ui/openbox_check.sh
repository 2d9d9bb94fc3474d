#!/usr/bin/env bash
# Runs the real window under openbox on a display of its own and checks its frame with xprop.
# Usage: openbox_check.sh NOTEFALL EXAMPLES_DIR
#
# What the window asks for is _MOTIF_WM_HINTS; what openbox then allows is
# _NET_WM_ALLOWED_ACTIONS; a minimise request must leave the window shown. Every step waits with a
# deadline, so the check fails rather than hangs.
set -euo pipefail
notefall="$(realpath "$1")"
examples="$2"

work="$(mktemp -d)"
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  for log in "$work"/*.log; do [ -s "$log" ] && { echo "--- $(basename "$log")"; cat "$log"; } >&2; done
  exit 1
}

# Calls "$@" every 0.1 s until it succeeds, for at most $1 seconds.
wait_for() {
  local seconds="$1"
  shift
  local tries=$((seconds * 10))
  until "$@"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || return 1
    sleep 0.1
  done
}

# Xvfb picks a free display number itself and writes it to descriptor 3, so checks running side
# by side never share a display.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
wait_for 10 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$work/display")"

# openbox with its packaged settings: an empty home, no session manager.
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"
export XDG_RUNTIME_DIR="$work/runtime"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wm_running() { timeout 5 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
wait_for 10 wm_running || fail "openbox did not start"

# In the sanitizer build: libxkbcommon-x11 hands strndup a name that is not NUL-terminated, which
# AddressSanitizer's strict string checks report inside that library as Qt connects to X.
asan_options="${ASAN_OPTIONS:+$ASAN_OPTIONS:}strict_string_checks=0"
(cd "$examples" && exec env QT_QPA_PLATFORM=xcb ASAN_OPTIONS="$asan_options" "$notefall" loop.bin) \
  >"$work/notefall.log" 2>&1 &
pids+=($!)

# The window once openbox manages it: listed on the root, its allowed actions set.
window=""
find_window() {
  local id
  for id in $(timeout 5 xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*'); do
    if timeout 5 xprop -id "$id" _NET_WM_NAME 2>/dev/null | grep -q 'loop\.bin' &&
       timeout 5 xprop -id "$id" _NET_WM_ALLOWED_ACTIONS 2>/dev/null | grep -q '_NET_WM_ACTION'; then
      window="$id"
      return 0
    fi
  done
  return 1
}
wait_for 15 find_window || fail "no window of notefall on loop.bin appeared"
props="$(timeout 5 xprop -id "$window" _MOTIF_WM_HINTS _NET_WM_ALLOWED_ACTIONS)"
echo "$props"

# _MOTIF_WM_HINTS = flags, functions, decorations, input mode, status.
read -r flags functions decorations _ < <(
  echo "$props" | sed -n 's/^_MOTIF_WM_HINTS([^)]*) = //p' | tr -d ','
) || true
[ -n "${decorations:-}" ] || fail "the window set no _MOTIF_WM_HINTS"
has() { [ $(($1 & $2)) -ne 0 ]; }
has "$flags" 0x1 || fail "the hints name no functions"
has "$flags" 0x2 || fail "the hints name no decorations"
! has "$functions" 0x1 || fail "the window asks for all functions"
has "$functions" 0x20 || fail "the window asks for no close function"
! has "$functions" 0x8 || fail "the window asks for the minimise function"
! has "$functions" 0x10 || fail "the window asks for the maximise function"
! has "$decorations" 0x1 || fail "the window asks for all decorations"
has "$decorations" 0x8 || fail "the window asks for no title"
! has "$decorations" 0x20 || fail "the window asks for a minimise box"
! has "$decorations" 0x40 || fail "the window asks for a maximise box"

allowed="$(echo "$props" | sed -n 's/^_NET_WM_ALLOWED_ACTIONS([^)]*) = //p')"
[[ "$allowed" == *_NET_WM_ACTION_CLOSE* ]] || fail "openbox allows no close"
[[ "$allowed" != *_NET_WM_ACTION_MAXIMIZE* ]] || fail "openbox allows maximise"

# openbox offers minimise all the same; the window refuses it as it refuses the close request.
# The request is the one openbox's minimise box makes; xprop -spy prints each state that follows.
timeout 20 xprop -spy -id "$window" WM_STATE >"$work/states" 2>/dev/null &
pids+=($!)
wait_for 5 grep -q "window state" "$work/states" || fail "xprop -spy printed no state"
timeout 5 xdotool windowminimize "$window" || fail "xdotool sent no minimise request"
# The first line is the state before the request. Each change prints the state read after it, so
# when the window comes back quickly both changes may read Normal: two changes ending in Normal.
states() { grep -o 'window state: [A-Za-z]*' "$work/states" | cut -d' ' -f3 | tr '\n' ' '; }
shown_again() { [ "$(grep -c 'window state' "$work/states")" -ge 3 ] && [[ "$(states)" == *"Normal " ]]; }
wait_for 5 shown_again || fail "after a minimise request the window went through: $(states)"
timeout 5 xwininfo -id "$window" | grep -q IsViewable || fail "the window is not shown after a minimise request"

echo "PASS: the window asks openbox for a title and a close box; openbox allows no maximise, and"
echo "      the window shows itself again when openbox minimises it"
