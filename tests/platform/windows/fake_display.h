// A display for tests: input is whatever the test hands it, delivered on the thread that
// pumps; waits end on that input or on wake(); message boxes are recorded.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "display_backend.h"
#include "win32.h"

struct ShownMessageBox {
  HWND owner;
  std::string text;
  std::string caption;
  UINT type;
};

class FakeDisplay final : public platform::DisplayBackend {
 public:
  platform::DisplayMode desktopMode() const override { return {1280, 720, 32}; }
  bool supportsMode(const platform::DisplayMode&) const override { return true; }
  void setMode(const platform::DisplayMode&) override {}
  void setExclusive(HWND, bool) override {}
  void show(const platform::PixelView&, const RECT&, const platform::ChangedAreas&) override {}
  void endFrame(const platform::PixelView&) override {}
  void waitForFrame() override {}
  void primaryGone() override {}

  void pumpEvents(int timeoutMs) override;
  void wake() override;
  int messageBox(HWND owner, const std::string& textUtf8, const std::string& captionUtf8, UINT type) override;
  void setCursor(const platform::CursorShape* shape) override { cursors.push_back(shape); }

  // Input for the next pump; callable from any thread.
  void deliver(std::function<void()> input);

  // Read on the pumping thread only.
  std::vector<int> pumpTimeouts;
  int pumpsInProgress = 0;
  int deepestPump = 0;
  std::vector<ShownMessageBox> messageBoxes;
  int messageBoxAnswer = IDOK;
  std::vector<const platform::CursorShape*> cursors;  // as the display was told, in order

 private:
  std::mutex mutex;
  std::condition_variable signal;
  std::vector<std::function<void()>> pending;
  bool woken = false;
};
