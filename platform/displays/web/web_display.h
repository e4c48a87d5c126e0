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
#include "shown_frame.h"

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
  // Sends the rows of the primary that changed since it was last sent, and yields to the page
  // until it has drawn them.
  void putOnPage();

  std::vector<DisplayMode> modes;
  std::optional<PixelView> primary;  // as last shown; none before the first and once it is gone
  bool yieldedSinceWait = false;
  ShownFrame shown;            // the frame on the canvas, in the primary's format
  std::vector<uint32_t> rgba;  // the same frame as the canvas takes it
  bool keyDown[256] = {};
  bool minimized = false;  // as the program was last told
};

}  // namespace platform::displays
