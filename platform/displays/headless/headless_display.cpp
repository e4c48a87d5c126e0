#include "headless_display.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "display_modes.h"
#include "host/window_messages.h"
#include "window_input.h"

namespace platform::displays {
namespace {

[[noreturn]] void endProcess(const std::string& line, int exitCode) {
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stdout);
  std::fflush(stderr);
  // The program is stopped mid-loop: its objects are not in a state to be destroyed.
  std::_Exit(exitCode);
}

// Frames a program may still draw after the close before it is stopped.
constexpr uint64_t framesToHonourClose = 60;

}  // namespace

HeadlessDisplay::HeadlessDisplay(HeadlessSettings settings)
    : settings(std::move(settings)), script(std::move(this->settings.script)) {}

std::unique_ptr<DisplayBackend> HeadlessDisplay::create(std::string& error) {
  HeadlessSettings settings;
  if (!readHeadlessSettings(settings, error)) {
    error = "headless: " + error;
    return nullptr;
  }
  return std::make_unique<HeadlessDisplay>(std::move(settings));
}

DisplayMode HeadlessDisplay::desktopMode() const { return {1024, 768, 32}; }

bool HeadlessDisplay::supportsMode(const DisplayMode& mode) const { return containsMode(settings.modes, mode); }

void HeadlessDisplay::setMode(const DisplayMode&) {}

void HeadlessDisplay::setExclusive(HWND, bool) {}

void HeadlessDisplay::show(const PixelView& primary, const RECT& shownPart, const ChangedAreas&) {
  shownArea = {std::max<LONG>(shownPart.left, 0), std::max<LONG>(shownPart.top, 0),
               std::min<LONG>(shownPart.right, primary.width), std::min<LONG>(shownPart.bottom, primary.height)};
}

void HeadlessDisplay::endFrame(const PixelView& primary) {
  script.framePresented();
  const uint64_t framesPresented = script.framesPresented();
  if (script.spent()) ++framesAfterScript;
  if (settings.captureFolder.empty() || !settings.captureFrames.contains(framesPresented)) return;
  capture(captureFileName(framesPresented), primary);
  // At the normal level the window's client area is captured beside the whole desktop.
  bool part = shownArea.left < shownArea.right && shownArea.top < shownArea.bottom &&
              (shownArea.right - shownArea.left < primary.width || shownArea.bottom - shownArea.top < primary.height);
  if (part) {
    capture(windowCaptureFileName(framesPresented),
            subview(primary, shownArea.left, shownArea.top, shownArea.right - shownArea.left,
                    shownArea.bottom - shownArea.top));
  }
}

void HeadlessDisplay::capture(const std::string& name, const PixelView& pixels) {
  std::string error;
  if (!writeBmp24(settings.captureFolder + "/" + name, pixels, error)) {
    endProcess("headless: cannot capture frame " + std::to_string(script.framesPresented()) + ": " + error,
               captureFailedExitCode);
  }
}

// A program that still draws when the script is spent would run for ever: its window is
// closed as by the close button, and a program that does not end on that is stopped.
bool HeadlessDisplay::closeAfterScript() {
  if (closedAfterScript && framesAfterScript > settings.framesAfterInput + framesToHonourClose) {
    endProcess("headless: the program still draws after the close that ended its input script",
               inputScriptEndedExitCode);
  }
  if (closedAfterScript || framesAfterScript < settings.framesAfterInput) return false;
  closedAfterScript = true;
  std::fprintf(stderr, "headless: input script ended %u frames ago: closing the window\n", settings.framesAfterInput);
  window_input::close();
  return true;
}

bool HeadlessDisplay::deliverDueEvents(bool programWaits) {
  const bool delivered = script.deliverDue(programWaits);
  return closeAfterScript() || delivered;
}

void HeadlessDisplay::pumpEvents(int timeoutMs) {
  const Clock::time_point start = Clock::now();
  const Clock::time_point timeoutAt =
      timeoutMs < 0 ? Clock::time_point::max() : start + std::chrono::milliseconds(timeoutMs);
  const Clock::time_point giveUpAt = timeoutMs < 0 ? start + settings.inputGrace : Clock::time_point::max();
  std::unique_lock<std::mutex> lock(wakeMutex);
  for (;;) {
    lock.unlock();
    bool delivered = deliverDueEvents(timeoutMs < 0);
    lock.lock();
    if (delivered || woken || timeoutMs == 0) break;
    const Clock::time_point eventAt = script.nextEventTime(timeoutMs < 0);
    const bool nothingComing = eventAt == Clock::time_point::max();
    if (nothingComing && Clock::now() >= giveUpAt) {
      endProcess("headless: input script ended while the program waits for input", inputScriptEndedExitCode);
    }
    if (Clock::now() >= timeoutAt) break;
    // The grace period only counts while nothing is coming: folded into the wait for a held
    // event, a passed deadline would turn that wait into a spin.
    ++sleeps;
    wakeSignal.wait_until(lock, std::min(timeoutAt, nothingComing ? giveUpAt : eventAt));
  }
  woken = false;
}

void HeadlessDisplay::wake() {
  std::lock_guard<std::mutex> lock(wakeMutex);
  woken = true;
  wakeSignal.notify_all();
}

int HeadlessDisplay::messageBox(HWND, const std::string& textUtf8, const std::string& captionUtf8, UINT) {
  std::fprintf(stderr, "%s: %s\n", captionUtf8.c_str(), textUtf8.c_str());
  std::fflush(stderr);
  return IDOK;
}

}  // namespace platform::displays
