// What the headless display is told through the environment: QUORREL_INPUT (input script),
// QUORREL_CAPTURE and QUORREL_CAPTURE_FRAMES (frames written as BMP files) and
// QUORREL_DISPLAY_MODES (the modes the adapter accepts) and QUORREL_FRAMES_AFTER_INPUT (frames
// drawn after the script is spent before the window is closed). An empty variable counts as
// unset.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "display_backend.h"
#include "frame_capture.h"
#include "input_script.h"

namespace platform::displays {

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
bool readHeadlessSettings(HeadlessSettings& settings, std::string& error);

}  // namespace platform::displays
