#include "web_display.h"

#include <emscripten.h>

#include "display_modes.h"
#include "host/window_messages.h"
#include "rgb_conversion.h"
#include "window_input.h"

namespace platform::displays {
namespace {

// What the page queues, one key event a number: kind * 65536 + repeat * 256 + virtual key.
enum PageEventKind { KeyDown = 1, KeyUp = 2 };

// clang-format off
EM_JS(int, takePageEvent, (), { return QuorrelPage.takeEvent(); });
EM_JS(bool, pageHidden, (), { return QuorrelPage.isHidden(); });
EM_ASYNC_JS(void, waitForPageEvent, (int timeoutMs), { await QuorrelPage.waitForEvent(timeoutMs); });
EM_JS(void, showMode, (int width, int height), { QuorrelPage.setMode(width, height); });
// `rgba` is the whole frame; only the `count` areas (left, top, width, height) changed since
// the last present. The page draws from the same memory again when its canvas is lost.
EM_ASYNC_JS(void, showFrame, (const uint32_t* rgba, int width, int height, const int32_t* areas, int count), {
  await QuorrelPage.present(() => HEAPU8.subarray(rgba, rgba + width * height * 4), width, height,
                            HEAP32.subarray(areas >> 2, (areas >> 2) + 4 * count));
});
EM_ASYNC_JS(void, showMessageBox, (const char* text, const char* caption), {
  await QuorrelPage.messageBox(UTF8ToString(text), UTF8ToString(caption));
});
// clang-format on

}  // namespace

WebDisplay::WebDisplay() : modes(commonDisplayModes()) {}

std::unique_ptr<DisplayBackend> WebDisplay::create(std::string&) {
  return std::unique_ptr<DisplayBackend>(new WebDisplay());
}

// What the page reports as the screen: the frame is scaled to it, so every common mode fits.
DisplayMode WebDisplay::desktopMode() const { return {1024, 768, 32}; }

bool WebDisplay::supportsMode(const DisplayMode& mode) const { return containsMode(modes, mode); }

// A canvas that changes size is cleared: the next present draws the whole frame.
void WebDisplay::setMode(const DisplayMode& mode) {
  showMode(mode.width, mode.height);
  canvasCleared = true;
}

void WebDisplay::setExclusive(HWND, bool) {}

// The canvas is the screen: it shows the whole primary, whatever part a window would show.
void WebDisplay::show(const PixelView& shownPrimary, const RECT&, const ChangedAreas& changed) {
  primary = shownPrimary;
  unsent.add(changed);
}

void WebDisplay::endFrame(const PixelView&) { putOnPage(); }

void WebDisplay::waitForFrame() {
  if (!yieldedSinceWait) putOnPage();
  yieldedSinceWait = false;
}

// The next primary starts from nothing the canvas holds.
void WebDisplay::primaryGone() {
  primary.reset();
  unsent.clear();
  canvasCleared = true;
}

void WebDisplay::putOnPage() {
  yieldedSinceWait = true;
  if (!primary || primary->width <= 0 || primary->height <= 0) {
    // Nothing to draw, but the page still has its turn: a frame's time.
    waitForPageEvent(1000 / 60);
    return;
  }
  const PixelView& frame = *primary;
  const size_t pixels = static_cast<size_t>(frame.width) * frame.height;
  if (canvasCleared || rgba.size() != pixels) {
    unsent = ChangedAreas({0, 0, frame.width, frame.height});
    rgba.resize(pixels);
    canvasCleared = false;
  }
  int32_t areas[4 * ChangedAreas::capacity];
  int count = 0;
  for (const RECT& area : unsent) {
    convertAreaToRgba(frame, area,
                      reinterpret_cast<uint8_t*>(rgba.data() + static_cast<size_t>(area.top) * frame.width + area.left),
                      frame.width * 4);
    int32_t* place = areas + 4 * count++;
    place[0] = area.left;
    place[1] = area.top;
    place[2] = area.right - area.left;
    place[3] = area.bottom - area.top;
  }
  unsent.clear();
  showFrame(rgba.data(), frame.width, frame.height, areas, count);
}

bool WebDisplay::deliverPageEvents() {
  bool delivered = false;
  for (int event = takePageEvent(); event >= 0; event = takePageEvent()) {
    const UINT virtualKey = event & 0xFF;
    const bool repeat = (event >> 8 & 1) != 0;
    switch (event >> 16) {
      case KeyDown:
        window_input::keyEvent(virtualKey, true, repeat || keyDown[virtualKey]);
        keyDown[virtualKey] = true;
        break;
      case KeyUp:
        window_input::keyEvent(virtualKey, false, false);
        keyDown[virtualKey] = false;
        break;
    }
    delivered = true;
  }
  // A hidden page is a minimised window; told once the program has a window to minimise.
  const bool hidden = pageHidden();
  if (hidden != minimized && window_input::activeWindow()) {
    minimized = hidden;
    // Leaving the tab is a task switch: the foreground goes first, then the window minimises.
    if (hidden) {
      window_input::foregroundLost();
      window_input::minimize();
    } else {
      window_input::restore();
      window_input::foregroundRegained();
    }
    delivered = true;
  }
  return delivered;
}

void WebDisplay::pumpEvents(int timeoutMs) {
  if (deliverPageEvents() || timeoutMs == 0) return;
  waitForPageEvent(timeoutMs);
  deliverPageEvents();
}

void WebDisplay::wake() {}

int WebDisplay::messageBox(HWND, const std::string& textUtf8, const std::string& captionUtf8, UINT) {
  showMessageBox(textUtf8.c_str(), captionUtf8.c_str());
  return IDOK;
}

}  // namespace platform::displays
