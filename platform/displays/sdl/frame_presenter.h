// The two ways a frame reaches an SDL window. A renderer streams it into a texture and lets
// the graphics driver scale it and wait for the vertical blank; the window's framebuffer
// (XShm on X11) is scaled here and only its changed rows are sent. Which is faster depends
// on the system: on a software OpenGL (llvmpipe) the framebuffer presents an 800x600 frame
// over ten times as often.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "letterbox.h"
#include "pixels.h"
#include "shown_frame.h"

namespace platform::displays {

class FramePresenter {
 public:
  virtual ~FramePresenter() = default;

  // Shows `frame` placed in the window by the scaling; only rows `changed` differ from what
  // the window shows, unless the window changed size since.
  virtual void show(const PixelView& frame, RowSpan changed) = 0;
  // Draws all of `frame` and the black around it again: the window was uncovered or resized.
  virtual void redraw(const PixelView& frame) { show(frame, {0, frame.height}); }
};

// Null with `error` set when the window cannot take that kind of presentation. `vsync`:
// presenting waits for the vertical blank. In renderer_presenter.cpp and
// framebuffer_presenter.cpp.
std::unique_ptr<FramePresenter> createRendererPresenter(SDL_Window* window, Scaling scaling, bool vsync,
                                                        std::string& error);
std::unique_ptr<FramePresenter> createFramebufferPresenter(SDL_Window* window, Scaling scaling,
                                                           std::string& error);

}  // namespace platform::displays
