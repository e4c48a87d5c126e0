// What the headless display is told by its settings: the input script, the frames written as
// BMP files and where, the modes the adapter accepts, and the frames drawn after the script is
// spent before the window is closed.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "display_backend.h"
#include "frame_capture.h"
#include "input_script.h"
#include "setting_source.h"

namespace platform::displays {

// Far beyond a real run, so that a run cannot be told to go on without end.
constexpr uint32_t maxFramesAfterInput = 10'000'000;

struct HeadlessSettings {
  std::vector<ScriptEvent> script;
  std::string captureFolder;  // empty: nothing is captured
  FrameSelection captureFrames;
  std::vector<DisplayMode> modes;
  // How long the program may wait for input that the script will never send.
  std::chrono::milliseconds inputGrace{2000};
  // Frames presented after the script is spent before the window is closed.
  uint32_t framesAfterInput = 600;
};

// On a bad setting returns false with a one-line `error` that names the variable.
// The capture folder is made if missing and must take new files.
bool readHeadlessSettings(HeadlessSettings& headless, std::string& error,
                          const settings::SettingSource& source = settings::processSettings());

// The check of a value before any display starts: true for the settings it does not read
// (the script and the capture folder are checked when the display starts).
bool checkHeadlessSetting(settings::Setting setting, const std::string& value, std::string& why);

// QUORREL_FRAMES_AFTER_INPUT's value; false with `why` when it is not a number of frames up
// to maxFramesAfterInput.
bool parseFramesAfterInput(const std::string& value, uint32_t& frames, std::string& why);

}  // namespace platform::displays
