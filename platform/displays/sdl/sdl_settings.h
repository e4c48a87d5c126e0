// What the player chooses for the SDL display: window or full screen at start, how frames are
// scaled, how fast they are presented, a file that records the play and one to replay.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "headless/input_script.h"
#include "letterbox.h"
#include "setting_source.h"

namespace platform::displays {

// The smallest window a player can still find and grab.
constexpr int32_t smallestWindowWidth = 160;
constexpr int32_t smallestWindowHeight = 120;

// The window's size at the start: a whole multiple of the frame, or a size in pixels; neither
// set: the largest multiple that fits.
struct WindowSize {
  int32_t scale = 0;
  int32_t width = 0;
  int32_t height = 0;
};

// Where the window is on the desktop, and its size: "1000x700+50+60" ("-" for a place left of
// or above the desktop's origin).
struct WindowPlace {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
};

std::string windowPlaceText(const WindowPlace& place);

struct SdlSettings {
  bool startWindowed = false;
  WindowSize windowSize;
  std::optional<WindowPlace> windowPlace;
  Scaling scaling = Scaling::Fit;
  int framesPerSecond = 60;  // 0: unpaced
  std::string recordPath;
  settings::ChosenValue monitor;  // for full screen: a number from 1 or an output's name; none: the window's
  std::optional<std::vector<ScriptEvent>> replay;  // played in the window
  bool timedemo = false;                           // the replay unpaced, timed
};

// Each reads one setting's value; false with `why` ("expected ...") when it is not understood.
bool parseWindowChoice(const std::string& value, bool& windowed, std::string& why);
bool parseWindowSize(const std::string& value, WindowSize& size, std::string& why);
bool parseWindowPlace(const std::string& value, std::optional<WindowPlace>& place, std::string& why);
bool parseScaling(const std::string& value, Scaling& scaling, std::string& why);
bool parsePacing(const std::string& value, int& framesPerSecond, std::string& why);

// The check of a value before any display starts: true for the settings it does not read.
bool checkSdlSetting(settings::Setting setting, const std::string& value, std::string& why);

// False with a one-line `error` that names the setting when a value is not understood.
bool readSdlSettings(SdlSettings& sdl, std::string& error,
                     const settings::SettingSource& source = settings::processSettings());

}  // namespace platform::displays
