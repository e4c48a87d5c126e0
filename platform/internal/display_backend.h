// A display: where frames are shown and where input comes from (SDL window or headless).
// One is active per process; the window system and DirectDraw reach it only through this
// table, and only the display list names a backend.
#pragma once

#include <string>

#include "host/base_types.h"
#include "changed_areas.h"
#include "cursor_shape.h"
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

  // The calls of a frame. A program draws onto the primary, each write shown at once, or onto
  // a back buffer that a flip shows. DirectDraw decides what a frame is: each Flip; each
  // WaitForVerticalBlank that follows a write to the primary; and, while a program has
  // neither flipped nor waited, each write to the primary. Only waitForFrame waits for time:
  // a Flip (unless DDFLIP_NOVSYNC) and WaitForVerticalBlank call it.

  // `changed` (primary coordinates, inside it) now holds new pixels: the display shows them
  // in place, at once, without waiting for anything. `shownPart` is the part of the primary
  // the display shows: all of it at the exclusive level, a window's client area (screen
  // coordinates, which may reach past the primary's edges) at the normal level; a window that
  // moved or changed size is shown again with `changed` all of its new place. `primary` stays
  // readable, and is what the display redraws from, until the next show or primaryGone().
  virtual void show(const PixelView& primary, const RECT& shownPart, const ChangedAreas& changed) = 0;
  // A frame is complete and shown: counted (headless frame numbers, recordings) and, where
  // asked, captured from `primary`. Never waits.
  virtual void endFrame(const PixelView& primary) = 0;
  // Returns when the next frame is due (the vertical blank, or the pacer where there is none),
  // having put on the screen whatever show() left for it. Never spins.
  virtual void waitForFrame() = 0;
  // The primary last shown is going away: its memory must not be read again.
  virtual void primaryGone() = 0;

  // Delivers the input that is due as window messages (through window_input.h). When
  // nothing is due, waits up to `timeoutMs` for input (-1: until input arrives or wake()).
  virtual void pumpEvents(int timeoutMs) = 0;
  // Ends a pumpEvents wait early: a message was posted from another thread.
  virtual void wake() = 0;

  // The cursor the program shows over its windows from now on; null while it shows none
  // (SetCursor(NULL), or ShowCursor's count below 0). Not called before the program chooses
  // one: until then the pointer is the desktop's. `shape` lives as long as the process.
  virtual void setCursor(const CursorShape* shape) { (void)shape; }

  // A modal message box; returns the button pressed (IDOK for MB_OK).
  virtual int messageBox(HWND owner, const std::string& textUtf8, const std::string& captionUtf8, UINT type) = 0;
};

// Null until a display was chosen: the window system then works without one (tests).
DisplayBackend* activeDisplay();
void setActiveDisplay(DisplayBackend* display);

}  // namespace platform
