/*
 * Turns SDL's controller events into key-downs, key-ups and repeats for `sink`. handle() passes
 * buttons and stick moves to press(), which notes every held control with its key and sends a key
 * only when its first control goes down or its last comes up. Arrow keys also get a due time, and
 * the caller has to keep calling deliverRepeats() for their repeats to go out, waiting no longer
 * than it returns.
 */
#include "gamepad_keys.h"

#include <vector>

#include "host/window_messages.h"

namespace platform::displays {
namespace {

// Past a third of the way over, a stick counts as a pressed direction.
const Sint16 stickThreshold = 12000;

UINT virtualKeyOfButton(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return VK_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return VK_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return VK_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return VK_RIGHT;
    case SDL_CONTROLLER_BUTTON_A:
    case SDL_CONTROLLER_BUTTON_X:
      return 'S';
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_Y:
      return 'A';
    case SDL_CONTROLLER_BUTTON_START:
    case SDL_CONTROLLER_BUTTON_BACK:
      return VK_ESCAPE;
  }
  // Zero means no key: handle() then sends nothing but still reports the event as handled.
  return 0;
}

bool repeats(UINT virtualKey) {
  return virtualKey == VK_UP || virtualKey == VK_DOWN || virtualKey == VK_LEFT || virtualKey == VK_RIGHT;
}

// Stick directions are controls numbered after the buttons.
int stickControl(Uint8 axis, bool positive) { return SDL_CONTROLLER_BUTTON_MAX + 2 * axis + (positive ? 1 : 0); }

}  // namespace

void GamepadKeys::closeAll() {
  for (auto& [pad, controller] : pads) SDL_GameControllerClose(controller);
  // With the maps emptied, the destructor can run this again after an explicit call without
  // closing a controller twice.
  pads.clear();
  pressed.clear();
  repeating.clear();
}

bool GamepadKeys::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
        // An added device comes with an index, but later events carry the instance id, so the map
        // is keyed by the id.
        SDL_JoystickID pad = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
        if (pads.count(pad)) {
          // SDL counts how often a controller is opened; this gives back the extra opening of one
          // already held.
          SDL_GameControllerClose(controller);
        } else {
          pads[pad] = controller;
        }
      }
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      // Its keys go up first, since no button-up will come from a gamepad that is gone.
      releasePad(event.cdevice.which);
      if (auto found = pads.find(event.cdevice.which); found != pads.end()) {
        SDL_GameControllerClose(found->second);
        pads.erase(found);
      }
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (UINT virtualKey = virtualKeyOfButton(event.cbutton.button)) {
        press({event.cbutton.which, event.cbutton.button}, virtualKey, event.type == SDL_CONTROLLERBUTTONDOWN);
      }
      return true;
    case SDL_CONTROLLERAXISMOTION:
      moveStick(event.caxis.which, event.caxis.axis, event.caxis.value);
      return true;
  }
  return false;
}

void GamepadKeys::moveStick(SDL_JoystickID pad, Uint8 axis, Sint16 value) {
  UINT negative = 0, positive = 0;
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
    negative = VK_LEFT;
    positive = VK_RIGHT;
  } else if (axis == SDL_CONTROLLER_AXIS_LEFTY) {
    negative = VK_UP;
    positive = VK_DOWN;
  } else {
    return;
  }
  // Both directions are reported on every move, so a stick thrown from one side to the other lets
  // go of the old arrow. At -20000 the negative one is down and the positive one up; at exactly
  // 12000 neither is down.
  press({pad, stickControl(axis, false)}, negative, value < -stickThreshold);
  press({pad, stickControl(axis, true)}, positive, value > stickThreshold);
}

void GamepadKeys::press(const Control& control, UINT virtualKey, bool down) {
  auto heldByOthers = [&] {
    for (const auto& [other, key] : pressed) {
      if (key == virtualKey && other != control) return true;
    }
    return false;
  };
  const bool wasDown = pressed.count(control) != 0;
  // A moving stick sends many events on the same side of the threshold; they end here.
  if (down == wasDown) return;
  // A key that a D-pad and a stick both hold goes down once and up with the last of them.
  const bool alreadyHeld = heldByOthers();
  if (down) {
    pressed[control] = virtualKey;
    if (alreadyHeld) return;
    sink(virtualKey, true, false);
    if (repeats(virtualKey)) repeating[virtualKey] = Clock::now() + repeat.delay;
  } else {
    pressed.erase(control);
    if (alreadyHeld) return;
    repeating.erase(virtualKey);
    sink(virtualKey, false, false);
  }
}

void GamepadKeys::releasePad(std::optional<SDL_JoystickID> pad) {
  // Copied first because press() erases from `pressed`, which would break a loop walking that map.
  std::vector<std::pair<Control, UINT>> held;
  for (const auto& entry : pressed) {
    if (!pad || entry.first.first == *pad) held.push_back(entry);
  }
  for (const auto& [control, key] : held) press(control, key, false);
}

int GamepadKeys::deliverRepeats(Clock::time_point now) {
  Clock::time_point next = Clock::time_point::max();
  for (auto& [key, due] : repeating) {
    if (due <= now) {
      sink(key, true, true);
      // Counted from now and not from the missed time, so a late call sends one repeat and no
      // burst: due at 100 ms, called at 190 with an interval of 33, the next is due at 223.
      due = now + repeat.interval;
    }
    next = std::min(next, due);
  }
  if (next == Clock::time_point::max()) return -1;
  // Rounded up, so that a caller who waits this long does not wake just before the repeat is due.
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(next - now).count());
}

}  // namespace platform::displays
