// The headless display's input script: one event a line, `FRAME EVENT [ARG]`, `#` starts a
// comment. An event of frame n is due once n frames were presented (0: before the first).
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace platform::displays {

enum class ScriptAction : uint8_t {
  KeyDown,  // argument: virtual-key code
  KeyUp,    // argument: virtual-key code
  Minimize,
  Restore,
  Close,         // the window's close button
  LoseSurfaces,  // the display is taken away
  Wait,          // argument: milliseconds before the next event of the script
};

// Limits set far beyond a real script, so that a hostile one cannot hold a run without end.
constexpr size_t maxScriptLineLength = 1024;
constexpr uint32_t maxScriptFrame = 10'000'000;  // about 46 hours at 60 frames a second
constexpr uint32_t maxWaitMilliseconds = 60'000;

struct ScriptEvent {
  uint32_t frame;
  ScriptAction action;
  uint32_t argument;
};

// Reads the whole script; the events come back ordered by frame, file order within a frame.
// On a malformed or overlong line (beyond maxScriptLineLength characters), or a frame or wait
// beyond its limit, returns false with `error` naming the line ("line 3: ...").
bool parseInputScript(std::istream& script, std::vector<ScriptEvent>& events, std::string& error);

// The script in the file at `path`; false with `error` ("cannot be read: ..." or the line's).
bool readInputScriptFile(const std::string& path, std::vector<ScriptEvent>& events, std::string& error);

}  // namespace platform::displays
