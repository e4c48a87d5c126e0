// The short note a screenshot leaves in the window's corner ("Screenshot saved: NAME"). It is
// laid over what the window shows and never drawn into the frame, so no capture, recording or
// later screenshot holds it.
#pragma once

#include <chrono>
#include <string>

#include "frame_presenter.h"

namespace platform::displays {

// How long a note stays.
constexpr std::chrono::steady_clock::duration noteTime = std::chrono::seconds(2);

// `text` in white on a dark box, drawn with the layer's own text; empty where it cannot be drawn.
Overlay notePicture(const std::string& text);

}  // namespace platform::displays
