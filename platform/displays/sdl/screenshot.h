// The player's screenshots (F12): the frame at the program's own size as a PNG, in
// QUORREL_SCREENSHOT_DIR, else the user's pictures folder (pictures_folder.h) /Quorrel; named
// by date and time, never over an existing file, and there only once it is whole.
#pragma once

#include <ctime>
#include <string>

#include "pixels.h"

namespace platform::displays {

// Absolute, so that it still means the same folder after the working directory changes;
// empty where nothing sensible names one.
std::string screenshotFolder();

// The path written, or empty with `error` set. `now` names the file.
std::string saveScreenshot(const PixelView& frame, const std::string& folder, std::time_t now, std::string& error);

}  // namespace platform::displays
