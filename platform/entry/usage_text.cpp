#include "usage_text.h"

namespace platform::entry {

const char* const usageText = R"(Usage: quorrel [OPTION]...
Quorrel: an actor animated over a background, in 800x600 with 16-bit colour.

Options (each wins over the setting it mirrors):
  --window          start in a window instead of full screen (QUORREL_WINDOW=1)
  --scale=MODE      fit, integer or smooth (QUORREL_SCALE)
  --video=DISPLAY   sdl or headless (QUORREL_VIDEO)
  --help            show this text and exit
  --version         show the version and exit

Settings (environment; values in any case):
  QUORREL_VIDEO=sdl|headless    sdl (a window; needs a display) or headless
  QUORREL_WINDOW=1              sdl: start in a window
  QUORREL_SCALE=fit|integer|smooth
                                sdl: fit keeps the aspect, integer uses whole multiples
                                only, smooth filters; default fit
  QUORREL_PACING=on|off|N       sdl: frames a second; on is 60 (the default), off unpaced
  QUORREL_SCREENSHOT_DIR=DIR    sdl: where F12 saves (default $XDG_PICTURES_DIR/Quorrel,
                                else ~/Pictures/Quorrel)
  QUORREL_RECORD=FILE           sdl: write the play as an input script for headless replay
  QUORREL_INPUT=FILE            headless: the input script, lines "FRAME EVENT [ARG]"
  QUORREL_CAPTURE=DIR           headless: where captured frames go
  QUORREL_CAPTURE_FRAMES=LIST   headless: frames to capture, "1,14,100" or "all"
  QUORREL_DISPLAY_MODES=LIST    headless: modes the adapter accepts, "800x600x16,..."
  QUORREL_DEBUG                 set: debug output goes to standard error
  QUORREL_REGISTRY_DIR=DIR      where the registry's files live
  QUORREL_ANSI_CODE_PAGE=N      the ANSI code page

Keys:
  Arrows            walk
  S                 a move; again during a move chains the next, up to three
  A                 back to idle
  Escape            quit
  Alt+Enter, F11    window or full screen
  F12               screenshot
  Gamepad           D-pad and left stick: arrows; A, X: S; B, Y: A; Start, Back: Escape

Exit status: 0 when the program ends, 2 for a bad option or setting, 3 when a headless
input script ended while the program waits for input.
)";

}  // namespace platform::entry
