// The web target's display: the primary surface on the page's canvas, scaled by the page.
// Every present hands the frame to the browser and waits for its next animation frame, so the
// program's loop runs at the page's rate; a wait for input sleeps until the page sends some.
// The page's own script (page/quorrel_page.js) owns the canvas, the keys, visibility, the
// touch pad and the dialogs; this side only trades frames and events with it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display_backend.h"
#include "shown_frame.h"

namespace platform::displays {

class WebDisplay final : public DisplayBackend {
 public:
  static std::unique_ptr<DisplayBackend> create(std::string& error);

  DisplayMode desktopMode() const override;
  bool supportsMode(const DisplayMode& mode) const override;
  void setMode(const DisplayMode& mode) override;
  void setExclusive(HWND window, bool exclusive) override;
  void present(const PixelView& primary, const RECT& area) override;
  void pumpEvents(int timeoutMs) override;
  // Nothing to do: the web target has one thread.
  void wake() override;
  int messageBox(HWND owner, const std::string& textUtf8, const std::string& captionUtf8, UINT type) override;

 private:
  WebDisplay();

  // Delivers every event the page has queued, and a change of its visibility; true if any.
  bool deliverPageEvents();

  std::vector<DisplayMode> modes;
  ShownFrame shown;            // the frame on the canvas, in the primary's format
  std::vector<uint32_t> rgba;  // the same frame as the canvas takes it
  bool keyDown[256] = {};
  bool minimized = false;  // as the program was last told
};

}  // namespace platform::displays
