// Gamepads, through SDL's game controller API and plugged in at any time, as the keys the
// program knows: D-pad and left stick are the arrows and repeat while held, at the
// keyboard's pace (walking relies on repeats); A and X are 'S', B and Y are 'A', Start and Back are
// Escape. Releasing sends the key-up.
#pragma once

#include <SDL.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <utility>

#include "host/base_types.h"
#include "keyboard_repeat.h"

namespace platform::displays {

class GamepadKeys {
 public:
  using Clock = std::chrono::steady_clock;
  // Receives each key as a keyboard would send it: (virtual key, down, repeat).
  using KeySink = std::function<void(UINT, bool, bool)>;

  GamepadKeys(KeySink sink, KeyRepeat repeat) : sink(std::move(sink)), repeat(repeat) {}
  ~GamepadKeys() { closeAll(); }

  // Lets go of every gamepad, sending nothing: before SDL's controller subsystem ends.
  void closeAll();

  // True when `event` was a gamepad's (and is handled).
  bool handle(const SDL_Event& event);
  // Sends the repeats that are due; the milliseconds until the next, or -1 when none is held.
  int deliverRepeats(Clock::time_point now = Clock::now());
  // Every held key goes up: the window lost focus.
  void releaseAll() { releasePad(std::nullopt); }

 private:
  // A control is a button, or one direction of a stick's axis, of one gamepad.
  using Control = std::pair<SDL_JoystickID, int>;

  void press(const Control& control, UINT virtualKey, bool down);
  void moveStick(SDL_JoystickID pad, Uint8 axis, Sint16 value);
  // The keys held by one gamepad, or by all of them.
  void releasePad(std::optional<SDL_JoystickID> pad);

  KeySink sink;
  KeyRepeat repeat;
  std::map<SDL_JoystickID, SDL_GameController*> pads;
  std::map<Control, UINT> pressed;
  // Held keys and when each repeats next (repeating keys only).
  std::map<UINT, Clock::time_point> repeating;
};

}  // namespace platform::displays
