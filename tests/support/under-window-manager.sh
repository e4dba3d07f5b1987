#!/usr/bin/env bash
# Runs a test program on an X server of its own beside a window manager (Xvfb and openbox), as the
# windows meet one on a desktop. Exits 77 (skipped) on a machine without them. The screen is
# 1366x768 unless SCREEN_SIZE gives another (SCREEN_SIZE=1280x1024).
set -u
size=${SCREEN_SIZE:-1366x768}
for tool in Xvfb openbox xprop; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed"; exit 77; }
done
dir=$(mktemp -d)
x=; wm=
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  [ -n "$x" ] && kill "$x" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
# Starts the server and the manager; false when either did not come up (a server may lose its
# display to another started at the same moment on a busy machine).
start() {
  : >"$dir/display"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
  x=$!
  for _ in $(seq 200); do [ -s "$dir/display" ] && break; sleep 0.05; done
  [ -s "$dir/display" ] || { echo "Xvfb did not start"; cat "$dir/xvfb.log"; return 1; }
  export DISPLAY=":$(head -n1 "$dir/display")"
  export XDG_CONFIG_HOME="$dir/config" XDG_CACHE_HOME="$dir/cache"
  openbox --sm-disable >"$dir/openbox.log" 2>&1 &
  wm=$!
  for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    sleep 0.05
  done
  echo "openbox did not start"; cat "$dir/openbox.log" "$dir/xvfb.log"
  return 1
}
started=
for _ in 1 2 3; do
  start && { started=1; break; }
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  [ -n "$x" ] && kill "$x" 2>/dev/null
  wait 2>/dev/null
  x=; wm=
done
[ -n "$started" ] || exit 1
# The X client libraries keep allocations until the process ends.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
QT_QPA_PLATFORM=xcb "$@"
