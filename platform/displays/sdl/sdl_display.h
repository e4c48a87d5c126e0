// A display in a real window through SDL2. Exclusive full-screen becomes full-screen on the
// desktop with the frame scaled (no real mode switch), or, at the player's choice (Alt+Enter,
// F11, QUORREL_WINDOW), a resizable window with the frame letterboxed in it; the program
// sees its exclusive mode either way. Windowed, the SDL window takes the client size.
// Writes are shown at once; waiting for a frame is paced (QUORREL_PACING), so a flip loop
// never spins. Events are pumped when the X connection has something or a frame passed. F12 saves a
// screenshot; gamepads act as the program's keys; QUORREL_RECORD writes the play down, and
// QUORREL_REPLAY or QUORREL_TIMEDEMO plays a recording in the window. The
// mouse pointer takes the program's cursor and hides over the frame (pointer_hiding.h); its
// moves and clicks reach the program as mouse messages.
#pragma once

#include <SDL.h>

#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "destroyed_window_watch.h"
#include "display_backend.h"
#include "frame_pacer.h"
#include "frame_presenter.h"
#include "gamepad_keys.h"
#include "input_recorder.h"
#include "pointer_hiding.h"
#include "program_cursor.h"
#include "script_player.h"
#include "sdl_settings.h"
#include "x_connection_watch.h"

namespace platform::displays {

class SdlDisplay final : public DisplayBackend {
 public:
  // Null with a one-line `error` when no window can be opened here or a setting is wrong.
  static std::unique_ptr<DisplayBackend> create(std::string& error);
  ~SdlDisplay() override;

  DisplayMode desktopMode() const override;
  bool supportsMode(const DisplayMode& mode) const override;
  void setMode(const DisplayMode& mode) override;
  void setExclusive(HWND window, bool exclusive) override;
  void show(const PixelView& primary, const RECT& shownPart, const ChangedAreas& changed) override;
  void endFrame(const PixelView& primary) override;
  void waitForFrame() override;
  void primaryGone() override;
  void pumpEvents(int timeoutMs) override;
  void wake() override;
  void setCursor(const CursorShape* shape) override;
  int messageBox(HWND owner, const std::string& textUtf8, const std::string& captionUtf8, UINT type) override;

 private:
  SdlDisplay(SDL_Window* window, std::unique_ptr<FramePresenter> presenter, const DisplayMode& desktop,
             const SdlSettings& settings, std::unique_ptr<InputRecorder> recorder);

  // Minimised or destroyed: nothing is drawn.
  bool hidden() const;

  // Event translation (sdl_events.cpp).
  void handle(const SDL_Event& event);
  // Alt+Enter, F11 and F12 belong to the display: true when `key` was one of them (or its
  // release or repeat), which the program then never sees.
  bool handleDisplayKey(const SDL_KeyboardEvent& key);
  void deliverKey(UINT virtualKey, bool down, bool repeat);
  // The program's screen point under the window's point (x, y): through the letterbox into the
  // frame, then where the frame lies on the program's screen. False while no frame is shown.
  bool screenPointAt(int x, int y, POINT& screen) const;
  void deliverMouse(const SDL_Event& event);
  void releaseHeldKeys();
  void saveScreenshot();
  // The replay's events that are due; the milliseconds until the next falls due without
  // another frame, or -1. Once it is spent the player has the keys again.
  int playReplay(bool programWaits);
  // A timed replay prints its rate and closes the window; `stopped`: by the player.
  void endReplay(bool stopped);
  // Takes the screenshot's note away once its time is up; the milliseconds until then, or -1.
  int endNoteWhenDue();

  // Window modes (sdl_window_modes.cpp).
  // Exclusive mode as the player wants it: full screen, or a window around the frame.
  void showExclusive();
  void toggleFullScreen();
  // The window around the frame, while it shows, becomes the place it comes back to.
  void noteWindowPlace();
  // The last place into the settings file, for the next run.
  void keepWindowPlace();
  // The exclusive window at the largest whole multiple of the frame that fits the work area.
  void sizeExclusiveWindow(int32_t frameWidth, int32_t frameHeight);
  // Windowed presentation: a visible, normal window of the client area's size at its place.
  void showWindowed(const RECT& clientArea);
  // The client area where it reaches past the screen's edge: the part on the screen in a copy
  // of its size, black around it.
  PixelView partlyOnScreen(const PixelView& primary, const RECT& clientArea, const RECT& onScreen);
  void redrawShownFrame();
  // The monitor full screen goes to: the setting's where it is there, else the window's.
  int fullScreenMonitor();
  // A renderer's pending picture goes to the screen once a frame's time has passed since the last.
  void presentPendingWhenDue();
  // Whether SDL's event pump may find anything: the X connection has something to read, or
  // a frame's time passed since the last pump (gamepads, SDL's own timers). Always where
  // the display is not X11.
  bool eventsMayWait();
  void startGamepadsAfterTheFirstFrame();

  SDL_Window* window;
  DestroyedWindowWatch destroyWatch;
  // Destroyed from outside: nothing more is drawn, and the program was told to close.
  bool windowGone = false;
  std::unique_ptr<FramePresenter> presenter;
  DisplayMode desktop;
  std::vector<DisplayMode> modes;
  std::optional<FramePacer> pacer;  // none: unpaced
  FramePacer pacerWhileHidden{60};
  Uint32 wakeEventType;
  std::unique_ptr<InputRecorder> recorder;
  // A recording played in the window (--replay, --timedemo): the program's keys come from it.
  std::optional<ScriptPlayer> replay;
  bool timedemo = false;
  bool replayCloses = false;  // its script closes the window itself
  std::chrono::steady_clock::time_point replayStart;
  GamepadKeys gamepads;
  bool gamepadsStarted = false;
  PointerHiding pointer;
  ProgramCursor programCursor;
  Scaling scaling;
  // The part of the primary shown last, read again to redraw and for screenshots; none
  // before the first show and after primaryGone().
  std::optional<PixelView> shown;
  RECT shownArea{};
  std::vector<uint8_t> staged;  // partlyOnScreen's copy
  // Changes arrived while nothing was drawn: the next show draws everything.
  bool redrawDue = false;
  std::chrono::steady_clock::duration framePeriod;
  std::chrono::steady_clock::time_point lastScreenUpdate{};
  std::chrono::steady_clock::time_point lastPump{};
  bool exclusive = false;
  bool fullScreenView;
  WindowSize windowSize;  // the player's, for the window around the frame
  settings::ChosenValue monitor;
  bool monitorMissingSaid = false;
  // Where the window around the frame was last, and that place as the settings file had it.
  std::optional<WindowPlace> windowPlace;
  std::string keptPlace;
  std::string screenshots;  // chosen at start, before the entry may change folders
  std::optional<std::chrono::steady_clock::time_point> noteEnds;
  XConnectionWatch xConnection;
  bool exclusiveWindowNeedsSize = false;
  bool minimized = false;
  std::set<UINT> heldKeys;
  std::set<SDL_Scancode> displayKeysDown;
};

}  // namespace platform::displays
