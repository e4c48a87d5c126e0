// An input script played to the program: each event once the frame it names was presented (0:
// before the first), in file order, a wait holding back the events after it. The headless
// display plays QUORREL_INPUT this way; the SDL display a replay in its window.
#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "headless/input_script.h"

namespace platform::displays {

class ScriptPlayer {
 public:
  using Clock = std::chrono::steady_clock;

  explicit ScriptPlayer(std::vector<ScriptEvent> events) : events(std::move(events)) {}

  void framePresented() { ++frames; }
  uint64_t framesPresented() const { return frames; }
  // Delivers every event that is due now; true if one of them was more than a wait.
  // `programWaits`: the program waits for input, so a minimised one gets its next events
  // without the frames it does not draw.
  bool deliverDue(bool programWaits);
  // When the next event falls due without another frame; max() when it needs one or none is left.
  Clock::time_point nextEventTime(bool programWaits) const;
  // Every event delivered and the last wait over.
  bool spent() const { return nextEvent >= events.size() && Clock::now() >= heldUntil; }
  // Keys the script pressed and did not release go up: the play was stopped midway.
  void releaseHeldKeys();

 private:
  bool frameReached(const ScriptEvent& event, bool programWaits) const;
  void deliver(const ScriptEvent& event);

  std::vector<ScriptEvent> events;
  size_t nextEvent = 0;
  uint64_t frames = 0;
  bool minimized = false;  // by the script, and not restored since
  Clock::time_point heldUntil{};
  bool keyDown[256] = {};
};

}  // namespace platform::displays
