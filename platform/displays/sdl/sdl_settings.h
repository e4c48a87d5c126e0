// What the player chooses for the SDL display, from the environment: window or full screen
// at start, how frames are scaled, how fast they are presented, and a file that records the
// play.
#pragma once

#include <string>

#include "letterbox.h"

namespace platform::displays {

struct SdlSettings {
  bool startWindowed = false;          // QUORREL_WINDOW=1
  Scaling scaling = Scaling::Fit;      // QUORREL_SCALE=fit|integer|smooth
  int framesPerSecond = 60;            // QUORREL_PACING=on|off|N; 0: unpaced
  std::string recordPath;              // QUORREL_RECORD=FILE
};

// False with a one-line `error` that names the setting when a value is not understood.
bool readSdlSettings(SdlSettings& settings, std::string& error);

}  // namespace platform::displays
