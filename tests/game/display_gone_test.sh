#!/usr/bin/env bash
# The X server going away under the SDL window (killed, the session ended): one line of ours
# says so, the run ends with exit code 5, and the recording so far is in place and replays.
#   display_gone_test.sh HOST_PROGRAM SOURCE_DIR
set -uo pipefail
program=$1 source_dir=$2
source "$source_dir/tests/game/sdl_game_session.sh"
start_sdl_game_session 800x600x24 "$source_dir"
cd "$source_dir"

QUORREL_VIDEO=sdl QUORREL_RECORD="$work/play.txt" "$program" 2>"$work/game.err" &
game_pid=$!
find_game_window
xdotool key Right
# The key is in the recording once the game has taken it: then the server goes.
for _ in $(seq 50); do grep -qs ' keyup 39$' "$work"/play.txt.partial-* && break; sleep 0.1; done
server=$DISPLAY
stop_xvfb_screen
wait "$game_pid"
status=$?
game_pid=
[ "$status" = 5 ] || fail "exit code $status when the display went away: $(cat "$work/game.err")"
expected="sdl: the display $server went away (its X server closed the connection); the program ends"
[ "$(cat "$work/game.err")" = "$expected" ] || fail "standard error: $(cat "$work/game.err")"
grep -q ' keydown 39$' "$work/play.txt" || fail "the recording is not in place: $(ls "$work")"
QUORREL_VIDEO=headless QUORREL_INPUT="$work/play.txt" QUORREL_FRAMES_AFTER_INPUT=1 "$program" 2>/dev/null ||
  fail "the recording does not replay"
echo "PASS: the display going away ends the run with one line and exit code 5, the recording kept"
