#!/usr/bin/env bash
# The game's window under a window manager (openbox) on an Xvfb of its own: full screen covers
# the screen (the manager's doing); the largest whole multiple of the frame that fits the
# screen with the manager's frame around it, and a minimum size the manager holds the window to.
#   window_manager_test.sh HOST_PROGRAM SOURCE_DIR
set -uo pipefail
program=$1 source_dir=$2
source "$source_dir/tests/game/sdl_game_session.sh"
# 1600 x 1200 would fit the screen alone, not with a frame around it.
start_sdl_game_session 1600x1210x24 "$source_dir"
manager_pid=
trap '[ -n "$manager_pid" ] && kill "$manager_pid" 2>/dev/null; end_sdl_game_session' EXIT
command -v openbox >/dev/null || fail "no openbox (scripts/setup installs it)"
openbox >/dev/null 2>&1 &
manager_pid=$!
# The manager is up once it names itself on the root window.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id" || fail "openbox did not start"
# No window kept from an earlier run.
export XDG_CONFIG_HOME="$work/config"
cd "$source_dir"

size() { xwininfo -id "$window" | sed -n 's/^  Width: \([0-9]*\)/\1/p; s/^  Height: \([0-9]*\)/x\1/p' | tr -d '\n'; }
waited_size() {
  for _ in $(seq 50); do
    [ "$(size)" = "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

QUORREL_VIDEO=sdl "$program" 2>"$work/game.err" &
game_pid=$!
find_game_window
waited_size 1600x1210 || fail "full screen under the manager, the window is $(size), not the screen's 1600x1210"
xdotool key --window "$window" Escape
wait "$game_pid" || fail "full screen: exit code $?: $(cat "$work/game.err")"

QUORREL_VIDEO=sdl "$program" --window 2>"$work/game.err" &
game_pid=$!
find_game_window
read -r left right top bottom < <(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
[ -n "$bottom" ] && [ $((top + bottom)) -gt 10 ] || fail "openbox put no frame around the window"
waited_size 800x600 || fail "the window is $(size), not 800x600 (the frame's $top + $bottom rows subtracted)"

xprop -id "$window" WM_NORMAL_HINTS | grep -q "minimum size: 160 by 120" || fail "no minimum size for the manager"
xdotool windowsize "$window" 50 40
waited_size 160x120 || fail "made 50 x 40, the window is $(size), not its minimum 160x120"

xdotool key --window "$window" Escape
wait "$game_pid" || fail "exit code $?: $(cat "$work/game.err")"
game_pid=
echo "PASS: full screen covers the screen; the window fits it with the manager's frame, and keeps its minimum size"
