// The two ways a frame reaches an SDL window. A renderer streams it into a texture and lets
// the graphics driver scale it and wait for the vertical blank; the window's framebuffer
// (XShm on X11) is scaled by SDL's blitter. Which is faster depends on the system: on a
// software OpenGL (llvmpipe) the framebuffer presents an 800x600 frame over ten times as often.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "pixels.h"

namespace platform::displays {

class FramePresenter {
 public:
  virtual ~FramePresenter() = default;

  // Shows `frame` as large as the window allows, aspect kept, black around it.
  virtual void show(const PixelView& frame) = 0;
  // Shows the last frame again, after the window was uncovered.
  virtual void showAgain() = 0;
};

// Whether a renderer would draw with the graphics hardware rather than in software.
bool hardwareRendererAvailable();

// Null with `error` set when the window cannot take that kind of presentation.
std::unique_ptr<FramePresenter> createRendererPresenter(SDL_Window* window, std::string& error);
std::unique_ptr<FramePresenter> createFramebufferPresenter(SDL_Window* window, std::string& error);

}  // namespace platform::displays
