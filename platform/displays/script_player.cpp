#include "script_player.h"

#include "directdraw_control.h"
#include "window_input.h"

namespace platform::displays {

void ScriptPlayer::deliver(const ScriptEvent& event) {
  switch (event.action) {
    case ScriptAction::KeyDown:
      window_input::keyEvent(event.argument, true, keyDown[event.argument]);
      keyDown[event.argument] = true;
      break;
    case ScriptAction::KeyUp:
      window_input::keyEvent(event.argument, false, false);
      keyDown[event.argument] = false;
      break;
    case ScriptAction::Minimize:
      minimized = true;
      window_input::minimize();
      break;
    case ScriptAction::Restore:
      minimized = false;
      window_input::restore();
      break;
    case ScriptAction::Close:
      window_input::close();
      break;
    case ScriptAction::LoseSurfaces:
      directdraw::loseAllSurfaces();
      break;
    case ScriptAction::Wait:
      heldUntil = Clock::now() + std::chrono::milliseconds(event.argument);
      break;
  }
}

// A minimised program presents no frames: one that waits for input while minimised would wait
// for ever for the frame of the next event, so the script goes on without it.
bool ScriptPlayer::frameReached(const ScriptEvent& event, bool programWaits) const {
  return event.frame <= frames || (programWaits && minimized);
}

bool ScriptPlayer::deliverDue(bool programWaits) {
  bool delivered = false;
  while (nextEvent < events.size() && frameReached(events[nextEvent], programWaits) && Clock::now() >= heldUntil) {
    // Advanced first: a window procedure run by this event may pump events itself.
    const ScriptEvent& event = events[nextEvent++];
    deliver(event);
    delivered = delivered || event.action != ScriptAction::Wait;
  }
  return delivered;
}

ScriptPlayer::Clock::time_point ScriptPlayer::nextEventTime(bool programWaits) const {
  if (nextEvent >= events.size() || !frameReached(events[nextEvent], programWaits)) return Clock::time_point::max();
  return heldUntil;
}

void ScriptPlayer::releaseHeldKeys() {
  for (UINT virtualKey = 0; virtualKey < 256; ++virtualKey) {
    if (!keyDown[virtualKey]) continue;
    keyDown[virtualKey] = false;
    window_input::keyEvent(virtualKey, false, false);
  }
}

}  // namespace platform::displays
