# Sourced by the shell tests that run the game in an SDL window on an Xvfb of their own:
# `work` (a folder removed at the end), `fail`, the game's process in `game_pid` (ended at the
# end if still running), and the game's window.
#   start_sdl_game_session GEOMETRY SOURCE_DIR
#   find_game_window         the game's visible window in `window`, waiting for it to show
#                            (the game's standard error is read from $work/game.err)

start_sdl_game_session() {
  source "$2/scripts/xvfb-screen"
  work=$(mktemp -d)
  game_pid=
  trap end_sdl_game_session EXIT
  start_xvfb_screen "$1" || fail "no Xvfb screen"
}

end_sdl_game_session() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  stop_xvfb_screen
  rm -rf "$work"
}

fail() {
  echo "FAIL: $*"
  exit 1
}

# A loaded machine (the sanitizer builds, tests side by side) can take seconds to show it.
find_game_window() {
  window=
  for _ in $(seq 300); do
    window=$(xdotool search --onlyvisible --name 'DirectDraw Quorrel' 2>/dev/null | head -1)
    [ -n "$window" ] && return 0
    if [ -n "$game_pid" ] && ! kill -0 "$game_pid" 2>/dev/null; then
      fail "the game ended before its window showed: $(cat "$work/game.err" 2>/dev/null)"
    fi
    sleep 0.1
  done
  fail "no game window after 30 s; the game said: $(cat "$work/game.err" 2>/dev/null)"
}
