// The web target's display: the primary surface on the page's canvas, scaled by the page.
// The end of every frame hands it to the browser and waits for its next animation frame, so
// the program's loop runs at the page's rate; a wait for input sleeps until the page sends some.
// The page's own script (page/quorrel_page.js) owns the canvas, the keys, visibility, the
// touch pad and the dialogs; this side only trades frames and events with it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display_backend.h"

namespace platform::displays {

class WebDisplay final : public DisplayBackend {
 public:
  static std::unique_ptr<DisplayBackend> create(std::string& error);

  DisplayMode desktopMode() const override;
  bool supportsMode(const DisplayMode& mode) const override;
  void setMode(const DisplayMode& mode) override;
  void setExclusive(HWND window, bool exclusive) override;
  // The page shows a frame when the program yields to it: at the end of each frame, or at
  // a wait for the next one that no frame's end came before.
  void show(const PixelView& primary, const RECT& shownPart, const ChangedAreas& changed) override;
  void endFrame(const PixelView& primary) override;
  void waitForFrame() override;
  void primaryGone() override;
  void pumpEvents(int timeoutMs) override;
  // Nothing to do: the web target has one thread.
  void wake() override;
  int messageBox(HWND owner, const std::string& textUtf8, const std::string& captionUtf8, UINT type) override;

 private:
  WebDisplay();

  // Delivers every event the page has queued, and a change of its visibility; true if any.
  bool deliverPageEvents();
  // Sends the parts of the primary that changed since the frame was last sent, and yields to
  // the page until it has drawn them.
  void putOnPage();

  std::vector<DisplayMode> modes;
  std::optional<PixelView> primary;  // as last shown; none before the first and once it is gone
  bool yieldedSinceWait = false;
  ChangedAreas unsent;  // written since the frame was last sent
  // The frame as last sent, whole, in the canvas's bytes: the page redraws from it when its
  // canvas is lost, so it lives as long as the display.
  std::vector<uint32_t> rgba;
  bool canvasCleared = true;  // holds no frame of the primary: none sent since a mode or primary came
  bool keyDown[256] = {};
  bool minimized = false;  // as the program was last told
};

}  // namespace platform::displays
