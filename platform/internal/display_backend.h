// A display: where frames are shown and where input comes from (SDL window or headless).
// One is active per process; the window system and DirectDraw reach it only through this
// table, and only the display list names a backend.
#pragma once

#include <string>

#include "host/base_types.h"
#include "pixels.h"

namespace platform {

struct DisplayMode {
  int32_t width;
  int32_t height;
  int32_t bitsPerPixel;
};

class DisplayBackend {
 public:
  virtual ~DisplayBackend() = default;

  // The mode the desktop has before any program changes it.
  virtual DisplayMode desktopMode() const = 0;
  // Whether the adapter can switch to `mode`.
  virtual bool supportsMode(const DisplayMode& mode) const = 0;
  // The display now shows `mode` (exclusive) or goes back to the desktop mode.
  virtual void setMode(const DisplayMode& mode) = 0;
  // The program took (`exclusive`) or gave back the display for `window`.
  virtual void setExclusive(HWND window, bool exclusive) = 0;

  // Shows `area` of the primary surface: all of it after a flip, a window's client area
  // (screen coordinates) after a windowed copy. Paces itself: never lets the caller spin.
  virtual void present(const PixelView& primary, const RECT& area) = 0;

  // Delivers the input that is due as window messages (through window_input.h). When
  // nothing is due, waits up to `timeoutMs` for input (-1: until input arrives or wake()).
  virtual void pumpEvents(int timeoutMs) = 0;
  // Ends a pumpEvents wait early: a message was posted from another thread.
  virtual void wake() = 0;

  // A modal message box; returns the button pressed (IDOK for MB_OK).
  virtual int messageBox(HWND owner, const std::string& textUtf8, const std::string& captionUtf8, UINT type) = 0;
};

// Null until a display was chosen: the window system then works without one (tests).
DisplayBackend* activeDisplay();
void setActiveDisplay(DisplayBackend* display);

}  // namespace platform
