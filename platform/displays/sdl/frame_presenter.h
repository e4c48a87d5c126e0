// The two ways a frame reaches an SDL window. A renderer streams it into a texture and lets
// the graphics driver scale it and wait for the vertical blank; the window's framebuffer
// (XShm on X11) is scaled here and only its changed rectangles are sent. Which is faster depends
// on the system: on a software OpenGL (llvmpipe) the framebuffer presents an 800x600 frame
// over ten times as often.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "letterbox.h"
#include "pixels.h"
#include "changed_areas.h"

namespace platform::displays {

// A picture the display lays over the window's bottom left corner, above the frame and never
// part of it: 0xXXRRGGBB pixels, row after row. Empty: none.
struct Overlay {
  std::vector<uint32_t> pixels;
  int32_t width = 0;
  int32_t height = 0;
};

class FramePresenter {
 public:
  virtual ~FramePresenter() = default;

  // From the next redraw on, `overlay` lies over the window's corner (an empty one: nothing).
  void setOverlay(Overlay picture) { overlay = std::move(picture); }

  // Puts `changed` (frame coordinates) of `frame` where the scaling places it in the window;
  // the rest is as the window shows it, unless the window changed size since. On the screen at
  // once where that costs no wait (the framebuffer), else at the next presentPending().
  virtual void show(const PixelView& frame, const ChangedAreas& changed) = 0;
  // Draws all of `frame` and the black around it again: the window was uncovered or resized.
  virtual void redraw(const PixelView& frame) {
    show(frame, ChangedAreas({0, 0, frame.width, frame.height}));
    presentPending();
  }
  // What show() left for later goes to the screen; with vsync this waits for the vertical blank.
  virtual void presentPending() {}
  virtual bool hasPending() const { return false; }

 protected:
  // Where the overlay goes in a window of that height: its bottom left corner.
  SDL_Rect overlayPlace(int windowHeight) const {
    const int margin = 8;
    return {margin, windowHeight - margin - overlay.height, overlay.width, overlay.height};
  }

  Overlay overlay;
};

// Null with `error` set when the window cannot take that kind of presentation. `vsync`:
// presenting waits for the vertical blank. In renderer_presenter.cpp and
// framebuffer_presenter.cpp.
std::unique_ptr<FramePresenter> createRendererPresenter(SDL_Window* window, Scaling scaling, bool vsync,
                                                        std::string& error);
std::unique_ptr<FramePresenter> createFramebufferPresenter(SDL_Window* window, Scaling scaling,
                                                           std::string& error);

}  // namespace platform::displays
