/*
 * Builds the help text as one string, with fixed passages around the option and setting lists that
 * the settings code supplies.
 */
#include "usage_text.h"

#include "settings_documents.h"

namespace platform::entry {

std::string usageText() {
  // Line breaks and blanks inside the raw literals are printed as they stand, so indenting them to
  // match the code would shift the output. The keys and exit statuses are plain text: a change to
  // them elsewhere, such as to main's code 2 for bad settings, must be repeated here.
  return std::string(R"(Usage: quorrel [OPTION]...
Quorrel: an actor animated over a background, in 800x600 with 16-bit colour.

Options (each wins over the setting it sets; a value an option needs may also be the next
argument, as in --scale integer):
)") + settings::helpOptions() +
         R"(  --help            show this text and exit
  --version         show the version and exit

Settings: environment variables, else lines "key = value" of the settings file
(~/.config/quorrel/settings.ini, or in $XDG_CONFIG_HOME); values in any case, blanks around
them ignored.
)" + settings::helpSettings() +
         R"(
Keys:
  Arrows            walk
  S                 a move; again during a move chains the next, up to three
  A                 back to idle
  Escape            quit
  Alt+Enter, F11    window or full screen
  F12               screenshot
  Gamepad           D-pad and left stick: arrows; A, X: S; B, Y: A; Start, Back: Escape

Exit status: 0 when the program ends, 2 for a bad option or setting, 3 when a headless
input script ended while the program waits for input, 4 when the recording could not be
written, 5 when the display went away.
)";
}

}  // namespace platform::entry
