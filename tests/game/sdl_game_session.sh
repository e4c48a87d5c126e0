# Sourced by the shell tests that run the game in an SDL window on an Xvfb of their own:
# `work` (a folder removed at the end), `fail`, the game's process in `game_pid` (ended at the
# end if still running), and the game's window.
#   start_sdl_game_session GEOMETRY SOURCE_DIR
#   find_game_window         the game's visible window in `window`, waiting for it to show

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

find_game_window() {
  window=
  for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name 'DirectDraw Quorrel' 2>/dev/null | head -1)
    [ -n "$window" ] && return 0
    sleep 0.1
  done
  fail "no game window; the game said: $(cat "$work/game.err" 2>/dev/null)"
}
