/*
 * Holds the settings and the command-line options as two constant tables and answers lookups into
 * them. An option row refers to its setting by enumerator, so the variable's name is spelled once
 * as a field, in the setting's own row, and settingName() fetches it from there. Both tables are
 * vectors filled during static initialisation, so another file's static initialiser must not read
 * them: the order between files is not fixed. After that nothing changes them, and the references
 * and pointers handed out stay good while the program runs.
 */
#include "setting_table.h"

#include <cstdlib>

namespace platform::settings {
namespace {

// In the order the documents list them: what a player sets first.
const std::vector<SettingRow> settings = {
    {Setting::Video, "QUORREL_VIDEO", "sdl|headless", "", "sdl", "",
     "the display: sdl, a window on the desktop, needs DISPLAY or WAYLAND_DISPLAY and without one "
     "stops with a line saying so (it never falls back to headless); headless: no window, no pacing",
     "video"},
    {Setting::Window, "QUORREL_WINDOW", "1|0", "0", "", "sdl",
     "1: start in a window, resizable, of QUORREL_WINDOW_SIZE; 0: full screen",
     "window"},
    {Setting::WindowSize, "QUORREL_WINDOW_SIZE", "N|WxH", "",
     "the largest whole multiple of the frame that fits the work area", "sdl",
     "the window's size at the start: N times the frame, or W x H pixels (at least 160x120)", "window_size"},
    {Setting::WindowPlace, "QUORREL_WINDOW_PLACE", "WxH+X+Y", "", "centred", "sdl",
     "where the window was last, its size and its place on the desktop: the program keeps it here when "
     "the window goes full screen or the program ends (QUORREL_WINDOW_SIZE wins over its size)",
     "window_place"},
    {Setting::Monitor, "QUORREL_MONITOR", "N|NAME", "", "the one the window is on", "sdl",
     "the monitor full screen goes to: its number (1, 2... as SDL lists them) or its output's name; "
     "one that is not there is named on standard error and the window's own is taken",
     "monitor"},
    {Setting::Scale, "QUORREL_SCALE", "fit|integer|smooth", "fit", "", "sdl",
     "fit: as large as fits, aspect kept, nearest pixel; integer: the largest whole multiple, "
     "centred; smooth: as fit, filtered; in the window and full screen alike",
     "scale"},
    {Setting::Pacing, "QUORREL_PACING", "on|off|N", "on", "", "sdl",
     "frames a second: on is 60, off as fast as it can, N from 1 to 1000; the vertical blank paces "
     "too where the display refreshes at that rate",
     "pacing"},
    {Setting::ScreenshotFolder, "QUORREL_SCREENSHOT_DIR", "DIR", "",
     "$XDG_PICTURES_DIR/Quorrel, else ~/Pictures/Quorrel", "sdl",
     "where F12 saves its PNG files, named by date and time and never overwritten", "screenshot_dir"},
    {Setting::Record, "QUORREL_RECORD", "FILE", "", "none", "sdl",
     "write the play down as an input script (keys, minimise, restore and close with the frame after "
     "which they came, screenshots as comments); replayed headless it gives the frames the player saw; "
     "written beside FILE and put in its place when the play ends (standard error says when that "
     "replaced a file)",
     nullptr},
    {Setting::Replay, "QUORREL_REPLAY", "FILE", "", "none", "sdl",
     "replay an input script (a recording) in the window at its pace: the player's keys are ignored "
     "until it ends or Escape stops it",
     nullptr},
    {Setting::Timedemo, "QUORREL_TIMEDEMO", "FILE", "", "none", "sdl",
     "replay an input script unpaced, then print its frames, seconds and frames a second and close "
     "the window",
     nullptr},
    {Setting::Input, "QUORREL_INPUT", "FILE", "", "none", "headless",
     "the input script: one event a line, FRAME EVENT [ARG], # starts a comment", nullptr},
    {Setting::Capture, "QUORREL_CAPTURE", "DIR", "", "none", "headless",
     "after each frame of QUORREL_CAPTURE_FRAMES, the front surface goes to DIR/frame-NNNNNN.bmp "
     "(24-bit); a program at the normal level has its window's client area in DIR/window-NNNNNN.bmp too",
     nullptr},
    {Setting::CaptureFrames, "QUORREL_CAPTURE_FRAMES", "N,N,...|all", "all", "", "headless",
     "the frames to capture", nullptr},
    {Setting::DisplayModes, "QUORREL_DISPLAY_MODES", "WxHxBPP,...", "",
     "the common modes at 8, 16 and 32 bits, 800x600x16 among them", "headless",
     "the display modes the adapter accepts", nullptr},
    {Setting::FramesAfterInput, "QUORREL_FRAMES_AFTER_INPUT", "N", "600", "", "headless",
     "once the input script is spent, the window is closed (as by its close button) after N more "
     "frames (at most 10000000); a program still drawing 60 frames later is stopped with exit code 3",
     nullptr},
    {Setting::Debug, "QUORREL_DEBUG", "ANY", "", "unset", "",
     "set: the debugger's output channel goes to standard error", nullptr},
    {Setting::RegistryFolder, "QUORREL_REGISTRY_DIR", "DIR", "",
     "$XDG_CONFIG_HOME/quorrel, else ~/.config/quorrel", "", "where the registry's files live", nullptr},
    {Setting::AnsiCodePage, "QUORREL_ANSI_CODE_PAGE", "N", "", "65001 in a UTF-8 locale, else 1252", "",
     "the ANSI code page; one that does not convert here stops the program", nullptr},
};

// "--window" and "--fullscreen" write 1 and 0 to the same setting, so the README lists both beside
// QUORREL_WINDOW. The sixth field of "--window" names a second setting for SIZE, and its presence
// is what makes the documents show the value as optional, "--window[=SIZE]". The rows with a null
// fixed value pass on what the user types and are shown as "--scale=MODE".
const std::vector<OptionRow> options = {
    {"--window", Setting::Window, "1", "SIZE", "start in a window, SIZE as QUORREL_WINDOW_SIZE",
     Setting::WindowSize},
    {"--fullscreen", Setting::Window, "0", nullptr, "start in full screen"},
    {"--scale", Setting::Scale, nullptr, "MODE", "how the frame is enlarged: fit, integer or smooth"},
    {"--video", Setting::Video, nullptr, "DISPLAY", "the display: sdl or headless"},
    {"--replay", Setting::Replay, nullptr, "FILE", "replay a recording in the window; Escape stops it"},
    {"--timedemo", Setting::Timedemo, nullptr, "FILE", "replay a recording as fast as it goes and print its rate"},
};

}  // namespace

// The documents follow the order of these rows and read their texts without a null check: only
// `fileKey` may be null, and an unused default, note or display has to be "". Where `defaultValue`
// is "", the note is printed in its place, so one of the two needs words. Help texts carry no
// final full stop, because --help and the manual page add it.
const std::vector<SettingRow>& settingTable() { return settings; }

// A row with a `valueSetting` needs a `valueName` too, since the manual page's writers append the
// name without testing it.
const std::vector<OptionRow>& optionTable() { return options; }

// Searches from the top and returns the first match, so a second row for the same enumerator would
// never be found here. A new enumerator needs its row before anything asks for it: a missing one
// ends the process.
const SettingRow& settingRow(Setting setting) {
  for (const SettingRow& row : settings) {
    if (row.setting == setting) return row;
  }
  // Every enumerator has its row; the table's test holds it to that.
  std::abort();
}

// Ends the process for an enumerator without a row, as settingRow() does. The name is both the
// variable that is looked up and the label the documents print.
const char* settingName(Setting setting) { return settingRow(setting).name; }

}  // namespace platform::settings
