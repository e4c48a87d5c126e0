#!/usr/bin/env bash
# A burst of Alt+Enter presses in the SDL window on its own Xvfb: presses queued behind one
# are folded, so the window follows the last press (an even number leaves it a window, an odd
# one full screen) after one change at most, not one a press. The game is held while the keys
# are sent, so that the whole burst waits in its queue, as behind a slow change of full screen.
#   toggle_burst_test.sh HOST_PROGRAM SOURCE_DIR
set -uo pipefail
program=$1 source_dir=$2
source "$source_dir/tests/game/sdl_game_session.sh"
start_sdl_game_session 1024x768x24 "$source_dir"
watch_pid=
trap '[ -n "$watch_pid" ] && kill "$watch_pid" 2>/dev/null; end_sdl_game_session' EXIT
cd "$source_dir"

for presses in 60 61; do
  QUORREL_VIDEO=sdl QUORREL_WINDOW=1 "$program" 2>"$work/game.err" &
  game_pid=$!
  find_game_window
  # Each change of full screen reconfigures the window at least once.
  xev -id "$window" -event structure >"$work/changes.txt" 2>&1 &
  watch_pid=$!
  sleep 0.5
  kill -STOP "$game_pid"
  xdotool key --delay 5 --repeat "$presses" alt+Return
  kill -CONT "$game_pid"
  # The window settles on the last press's state; Escape then ends the game.
  xdotool key Escape
  wait "$game_pid" || fail "exit code $? after $presses presses: $(cat "$work/game.err")"
  game_pid=
  kill "$watch_pid"
  wait "$watch_pid" 2>/dev/null
  watch_pid=
  changes=$(grep -c ConfigureNotify "$work/changes.txt")
  [ "$changes" -le 4 ] || fail "$presses presses reconfigured the window $changes times: the presses were not folded"
  size=$(grep ConfigureNotify -A2 "$work/changes.txt" | sed -n 's/.* width \([0-9]*\), height \([0-9]*\).*/\1x\2/p' | tail -1)
  if [ $((presses % 2)) = 0 ]; then
    [ "$size" != 1024x768 ] || fail "after $presses presses the window is full screen"
  else
    [ "$size" = 1024x768 ] || fail "after $presses presses the window is $size, not full screen"
  fi
done
echo "PASS: a burst of Alt+Enter presses is folded, and the window follows the last press"
