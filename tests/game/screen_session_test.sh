#!/usr/bin/env bash
# The game on a real X screen: `sdl` runs the host program in an SDL window on its own
# Xvfb; `wine` runs quorrel.exe under Wine on the session's 800x600x16 screen. Checks the
# first scene against the headless capture, walks the actor with xdotool, and ends with
# Escape, which must exit 0. The SDL session also records the play and takes a screenshot
# (F12): replayed headless, the recording gives that very frame; and a window destroyed from
# outside ends the program with exit 0.
#   screen_session_test.sh sdl  HOST_PROGRAM SOURCE_DIR
#   screen_session_test.sh wine EXE          SOURCE_DIR   (QUORREL_HOST_PROGRAM: the host program)
set -uo pipefail
mode=$1 program=$2 source_dir=$3
if [ "$mode" = sdl ]; then
  host_program=$program
else
  host_program=${QUORREL_HOST_PROGRAM:-$source_dir/build/host/quorrel}
fi
# Beside this script in the checkout; SOURCE_DIR may be an unpacked package.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xvfb-screen"
work=$(mktemp -d)
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  stop_xvfb_screen
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
[ -x "$host_program" ] || fail "no host program at $host_program for the reference capture (build the host preset)"

if [ "$mode" = sdl ]; then
  start_xvfb_screen 800x600x24 || fail "no Xvfb screen"
fi

# The reference: the first frame as the headless display captures it.
mkdir -p "$work/frames"
printf '1 keydown 27\n' >"$work/input.txt"
(cd "$source_dir" && QUORREL_VIDEO=headless QUORREL_INPUT="$work/input.txt" QUORREL_CAPTURE="$work/frames" \
  QUORREL_CAPTURE_FRAMES=1 "$host_program") || fail "headless reference run"
reference="$work/frames/frame-000001.bmp"
[ -f "$reference" ] || fail "no headless capture"

cd "$source_dir"
if [ "$mode" = sdl ]; then
  QUORREL_VIDEO=sdl QUORREL_RECORD="$work/play.txt" QUORREL_SCREENSHOT_DIR="$work/shots" "$program" 2>"$work/game.err" &
else
  wine "$program" 2>"$work/game.err" &
fi
game_pid=$!

# Differing pixels of a region between two pictures (5-6-5 rounding is within the fuzz).
region_difference() {
  compare -metric AE -fuzz 3% -extract "$3" "$1" "$2" null: 2>&1 | sed 's/ .*//'
}
screenshot() { import -window root "$1" 2>/dev/null; }

# Wait for the scene: the portrait corner of the screen matches the capture.
shown=
for _ in $(seq 100); do
  sleep 0.2
  kill -0 "$game_pid" 2>/dev/null || fail "the game ended early: $(cat "$work/game.err")"
  screenshot "$work/first.png" || continue
  [ "$(region_difference "$work/first.png" "$reference" 100x100+0+0)" = 0 ] && { shown=1; break; }
done
[ -n "$shown" ] || fail "the scene never showed the portrait"

# Background and portrait everywhere but the actor's corner.
for region in 800x250+0+0 800x170+0+430 560x600+240+0; do
  diff=$(region_difference "$work/first.png" "$reference" "$region")
  [ "$diff" -le 40 ] || fail "region $region differs in $diff pixels from the headless capture"
done

# The actor stands where it starts; after walking right its place shows the background.
actor_box=140x140+50+280
convert "$source_dir/game/bg.bmp" "$work/bg.png"
[ "$(region_difference "$work/first.png" "$work/bg.png" "$actor_box")" -gt 500 ] || fail "no actor at (50, 280)"
xdotool search --sync --onlyvisible --class . windowfocus 2>/dev/null || true
xdotool key --repeat 45 --delay 15 Right
sleep 0.5
screenshot "$work/walked.png"
diff=$(region_difference "$work/walked.png" "$work/bg.png" "$actor_box")
[ "$diff" -le 40 ] || fail "after walking right the start box still differs from the background in $diff pixels"

if [ "$mode" = sdl ]; then
  xdotool key F12
  for _ in $(seq 50); do compgen -G "$work/shots/quorrel-*.png" >/dev/null && break; sleep 0.1; done
fi

# Waits up to 10 s for the game to end after WHAT; it must exit 0.
expect_clean_end() {
  local what=$1 errors=$2 status
  for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game_pid" 2>/dev/null && fail "$what did not end the game"
  wait "$game_pid"
  status=$?
  game_pid=
  [ "$status" -eq 0 ] || fail "after $what: exit code $status: $(cat "$errors")"
}

xdotool key Escape
expect_clean_end Escape "$work/game.err"
[ "$mode" = sdl ] || { echo "PASS: $mode session shows the scene, walks and exits 0"; exit 0; }

# The screenshot is the frame the recording names; the replay captures the same frame.
shot=$(sed -n 's/^screenshot: //p' "$work/game.err")
[ -f "$shot" ] || fail "F12 named no screenshot on standard error: $(cat "$work/game.err")"
frame=$(sed -n 's/^# frame \([0-9]*\): screenshot .*/\1/p' "$work/play.txt")
[ -n "$frame" ] || fail "the recording does not name the screenshot's frame: $(cat "$work/play.txt")"
grep -q ' keydown 39$' "$work/play.txt" || fail "the recording has no walk: $(cat "$work/play.txt")"
mkdir -p "$work/replay"
QUORREL_VIDEO=headless QUORREL_INPUT="$work/play.txt" QUORREL_CAPTURE="$work/replay" QUORREL_CAPTURE_FRAMES="$frame" \
  "$program" || fail "headless replay of the recording"
replayed=$(printf '%s/replay/frame-%06d.bmp' "$work" "$frame")
[ "$(compare -metric AE "$shot" "$replayed" null: 2>&1 | sed 's/ .*//')" = 0 ] ||
  fail "frame $frame replayed differs from the screenshot"

# A window destroyed from outside ends the program like a close.
QUORREL_VIDEO=sdl "$program" 2>"$work/closed.err" &
game_pid=$!
window=
for _ in $(seq 50); do
  window=$(xdotool search --onlyvisible --name 'DirectDraw Quorrel' 2>/dev/null | head -1)
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "no game window to destroy"
sleep 0.5
xdotool windowclose "$window"
expect_clean_end "destroying the window" "$work/closed.err"
[ -s "$work/closed.err" ] && fail "after the window was destroyed: $(cat "$work/closed.err")"
echo "PASS: sdl session shows the scene, walks, replays its recording, exits 0 on Escape and on a destroyed window"
