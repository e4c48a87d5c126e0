// A display in a real window through SDL2. Exclusive full-screen becomes full-screen on the
// desktop with the frame scaled to fit (no real mode switch); windowed, the SDL window takes
// the client size. Presentation is paced to the display's rate, so a flip loop never spins.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "display_backend.h"
#include "frame_pacer.h"
#include "frame_presenter.h"

namespace platform::displays {

class SdlDisplay final : public DisplayBackend {
 public:
  // Null with a one-line `error` when no window can be opened here.
  static std::unique_ptr<DisplayBackend> create(std::string& error);
  ~SdlDisplay() override;

  DisplayMode desktopMode() const override;
  bool supportsMode(const DisplayMode& mode) const override;
  void setMode(const DisplayMode& mode) override;
  void setExclusive(HWND window, bool exclusive) override;
  void present(const PixelView& primary, const RECT& area) override;
  void pumpEvents(int timeoutMs) override;
  void wake() override;
  int messageBox(HWND owner, const std::string& textUtf8, const std::string& captionUtf8, UINT type) override;

 private:
  SdlDisplay(SDL_Window* window, std::unique_ptr<FramePresenter> presenter, const DisplayMode& desktop,
             int framesPerSecond);

  void handle(const SDL_Event& event);
  // Windowed presentation: a visible, normal window of the client size.
  void showWindowed(int32_t width, int32_t height);

  SDL_Window* window;
  std::unique_ptr<FramePresenter> presenter;
  DisplayMode desktop;
  std::vector<DisplayMode> modes;
  FramePacer pacer;
  Uint32 wakeEventType;
  bool exclusive = false;
};

}  // namespace platform::displays
