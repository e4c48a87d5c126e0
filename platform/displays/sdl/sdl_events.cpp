// SDL's events as the program's messages: keys (less the display's own), focus, minimising,
// the window closed or destroyed, the mouse (sdl_mouse.cpp); and the display's own: Alt+Enter,
// F11, F12 and the pointer.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>

#include "screenshot.h"
#include "screenshot_note.h"
#include "sdl_display.h"
#include "sdl_keys.h"
#include "win32.h"
#include "window_input.h"

namespace platform::displays {
namespace {

bool isToggleKey(const SDL_KeyboardEvent& key) {
  return key.type == SDL_KEYDOWN &&
         ((key.keysym.sym == SDLK_RETURN && (key.keysym.mod & KMOD_ALT)) || key.keysym.sym == SDLK_F11);
}

int dropToggle(void* dropped, SDL_Event* event) {
  if (event->type != SDL_KEYDOWN || !isToggleKey(event->key)) return 1;
  ++*static_cast<int*>(dropped);
  return 0;
}

// The presses of the toggle keys still queued behind this one, taken out of the queue; their
// releases stay, to be swallowed as the display's own.
int takeQueuedToggles() {
  SDL_PumpEvents();
  int dropped = 0;
  SDL_FilterEvents(dropToggle, &dropped);
  return dropped;
}

}  // namespace

bool SdlDisplay::handleDisplayKey(const SDL_KeyboardEvent& key) {
  const SDL_Scancode scancode = key.keysym.scancode;
  if (displayKeysDown.count(scancode)) {
    if (key.type == SDL_KEYUP) displayKeysDown.erase(scancode);
    return true;
  }
  if (key.type != SDL_KEYDOWN) return false;
  const SDL_Keycode symbol = key.keysym.sym;
  if (isToggleKey(key)) {
    // SDL takes a while over each change of full screen: presses that came meanwhile are
    // folded, so that the window follows the last press instead of replaying each.
    if (takeQueuedToggles() % 2 == 0) toggleFullScreen();
  } else if (symbol == SDLK_F12) {
    saveScreenshot();
  } else {
    return false;
  }
  displayKeysDown.insert(scancode);
  return true;
}

void SdlDisplay::saveScreenshot() {
  if (!shown) return;
  std::string error;
  std::string path = platform::displays::saveScreenshot(*shown, screenshots, std::time(nullptr), error);
  if (path.empty()) {
    std::fprintf(stderr, "screenshot failed: %s\n", error.c_str());
    return;
  }
  std::fprintf(stderr, "screenshot: %s\n", path.c_str());
  if (recorder) recorder->note("screenshot " + path);
  presenter->setOverlay(notePicture("Screenshot saved: " + std::filesystem::path(path).filename().string()));
  noteEnds = std::chrono::steady_clock::now() + noteTime;
  redrawShownFrame();
}

int SdlDisplay::endNoteWhenDue() {
  if (!noteEnds) return -1;
  const auto now = std::chrono::steady_clock::now();
  if (now < *noteEnds) return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(*noteEnds - now).count());
  noteEnds.reset();
  presenter->setOverlay({});
  redrawShownFrame();
  return -1;
}

int SdlDisplay::playReplay(bool programWaits) {
  if (!replay) return -1;
  replay->deliverDue(programWaits);
  if (replay->spent()) {
    endReplay(false);
    return -1;
  }
  const auto due = replay->nextEventTime(programWaits);
  if (due == ScriptPlayer::Clock::time_point::max()) return -1;
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(due - ScriptPlayer::Clock::now()).count();
  return static_cast<int>(std::max<decltype(left)>(left, 0));
}

void SdlDisplay::endReplay(bool stopped) {
  if (stopped) replay->releaseHeldKeys();
  if (timedemo) {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - replayStart).count();
    const uint64_t frames = replay->framesPresented();
    std::printf("timedemo%s: %llu frames in %.2f seconds, %.1f frames a second\n", stopped ? " (stopped)" : "",
                static_cast<unsigned long long>(frames), seconds, seconds > 0 ? frames / seconds : 0.0);
    std::fflush(stdout);
    if (!replayCloses) window_input::close();
  }
  replay.reset();
}

void SdlDisplay::deliverKey(UINT virtualKey, bool down, bool repeat) {
  if (replay) {
    // The replay has the program's keys; Escape hands them back.
    if (down && !repeat && virtualKey == VK_ESCAPE) endReplay(true);
    return;
  }
  if (down) {
    heldKeys.insert(virtualKey);
  } else {
    heldKeys.erase(virtualKey);
  }
  window_input::keyEvent(virtualKey, down, repeat);
  if (recorder) recorder->keyEvent(virtualKey, down);
}

// A key held while the window loses focus would never see its release.
void SdlDisplay::releaseHeldKeys() {
  gamepads.releaseAll();
  std::set<UINT> held = heldKeys;
  for (UINT virtualKey : held) deliverKey(virtualKey, false, false);
  displayKeysDown.clear();
}

void SdlDisplay::handle(const SDL_Event& event) {
  if (gamepads.handle(event)) return;
  if (destroyWatch.isDestroyNotice(event)) {
    windowGone = true;
    window_input::close();
    if (recorder) recorder->close();
    return;
  }
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (handleDisplayKey(event.key)) break;
      if (UINT virtualKey = virtualKeyOf(event.key.keysym.sym)) {
        const bool down = event.type == SDL_KEYDOWN;
        // A key released when focus left was reported up already.
        if (!down && !heldKeys.count(virtualKey)) break;
        deliverKey(virtualKey, down, event.key.repeat != 0);
      }
      break;
    case SDL_MOUSEMOTION:
      pointer.moved();
      deliverMouse(event);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      deliverMouse(event);
      break;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          window_input::close();
          if (recorder) recorder->close();
          break;
        // Only the player's own minimising reaches the program: leaving full screen is no restore.
        case SDL_WINDOWEVENT_MINIMIZED:
          if (minimized) break;
          minimized = true;
          window_input::minimize();
          if (recorder) recorder->minimize();
          break;
        case SDL_WINDOWEVENT_RESTORED:
          if (!minimized) break;
          minimized = false;
          window_input::restore();
          if (recorder) recorder->restore();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          releaseHeldKeys();
          window_input::foregroundLost();
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          window_input::foregroundRegained();
          break;
        // The player moved the program's window: the program sees it where the player put it.
        case SDL_WINDOWEVENT_MOVED:
          if (!exclusive && !(SDL_GetWindowFlags(window) & SDL_WINDOW_HIDDEN))
            window_input::clientMoved(event.window.data1, event.window.data2);
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          redrawShownFrame();
          break;
      }
      break;
  }
}

// Gamepads are welcome, not needed: without the subsystem the keyboard still plays. It starts
// once the first frame is up, which it would otherwise wait for (a few milliseconds, more with
// many input devices); the pads already plugged in then arrive as newly added.
void SdlDisplay::startGamepadsAfterTheFirstFrame() {
  if (gamepadsStarted || !shown) return;
  gamepadsStarted = true;
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlDisplay::pumpEvents(int timeoutMs) {
  startGamepadsAfterTheFirstFrame();
  // A held gamepad direction repeats, a still pointer hides and a screenshot's note goes, on
  // time even while the program waits for input.
  for (int due : {playReplay(timeoutMs < 0), gamepads.deliverRepeats(), pointer.hideWhenDue(), endNoteWhenDue()}) {
    if (due >= 0 && (timeoutMs < 0 || due < timeoutMs)) timeoutMs = due;
  }
  presentPendingWhenDue();
  if (timeoutMs == 0 && !eventsMayWait()) return;
  lastPump = std::chrono::steady_clock::now();
  SDL_Event event;
  int got = timeoutMs < 0    ? SDL_WaitEvent(&event)
            : timeoutMs == 0 ? SDL_PollEvent(&event)
                             : SDL_WaitEventTimeout(&event, timeoutMs);
  while (got) {
    handle(event);
    got = SDL_PollEvent(&event);
  }
  playReplay(timeoutMs < 0);
  gamepads.deliverRepeats();
  pointer.hideWhenDue();
  endNoteWhenDue();
}

}  // namespace platform::displays
