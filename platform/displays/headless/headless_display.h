// A display without a window: frames are counted (from 1) and captured as told, input comes
// from the script, nothing is paced. For tests and CI.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "display_backend.h"
#include "headless_settings.h"
#include "script_player.h"

namespace platform::displays {

// Exit code when the program waits for input that the script will never send.
constexpr int inputScriptEndedExitCode = 3;
// Exit code when a frame cannot be captured.
constexpr int captureFailedExitCode = 2;

class HeadlessDisplay final : public DisplayBackend {
 public:
  explicit HeadlessDisplay(HeadlessSettings settings);
  // From the environment's settings; null with a one-line `error` for a bad one.
  static std::unique_ptr<DisplayBackend> create(std::string& error);

  DisplayMode desktopMode() const override;
  bool supportsMode(const DisplayMode& mode) const override;
  void setMode(const DisplayMode& mode) override;
  void setExclusive(HWND window, bool exclusive) override;
  // Nothing is shown and nothing waits: only completed frames count. The part of the primary
  // shown (the window's client area at the normal level) is captured beside the whole.
  void show(const PixelView& primary, const RECT& shownPart, const ChangedAreas&) override;
  void endFrame(const PixelView& primary) override;
  void waitForFrame() override {}
  void primaryGone() override {}
  // Returns once it has delivered events, was woken or timed out. Waiting with -1 while the
  // script has nothing left ends the process after the grace period.
  void pumpEvents(int timeoutMs) override;
  void wake() override;
  int messageBox(HWND owner, const std::string& textUtf8, const std::string& captionUtf8, UINT type) override;

  // How often pumpEvents went to sleep; lets a test see a wait that spins.
  uint64_t sleepsSoFar() const { return sleeps; }

 private:
  // Writes `pixels` to the capture folder as `name`; a failure ends the run.
  void capture(const std::string& name, const PixelView& pixels);
  using Clock = std::chrono::steady_clock;

  // Delivers every event that is due now; true if there was one.
  bool deliverDueEvents(bool programWaits);
  bool closeAfterScript();

  HeadlessSettings settings;
  ScriptPlayer script;
  RECT shownArea = {0, 0, 0, 0};  // inside the primary; empty: all of it
  uint64_t framesAfterScript = 0;
  bool closedAfterScript = false;
  uint64_t sleeps = 0;

  std::mutex wakeMutex;
  std::condition_variable wakeSignal;
  bool woken = false;
};

}  // namespace platform::displays
