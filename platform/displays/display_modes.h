// The display modes an adapter offers, and the written form `WIDTHxHEIGHTxBITS,...`.
#pragma once

#include <string>
#include <vector>

#include "display_backend.h"

namespace platform::displays {

// The usual modes of the era's adapters, each at 8, 16 and 32 bits per pixel.
std::vector<DisplayMode> commonDisplayModes();

bool sameMode(const DisplayMode& a, const DisplayMode& b);
bool containsMode(const std::vector<DisplayMode>& modes, const DisplayMode& mode);

// Parses "800x600x16,640x480x8"; bits must be 8, 16 or 32. On failure says why in `error`.
bool parseDisplayModes(const std::string& text, std::vector<DisplayMode>& modes, std::string& error);

}  // namespace platform::displays
