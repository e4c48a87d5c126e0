// Plays frames and key events on an actor the way the message loop does, and records
// which cell every frame shows.
#pragma once

#include <vector>

#include "actor.h"

struct KeyEvent {
  int afterFrame;  // 0: before the first frame
  bool down;
  WPARAM key;
};

struct CellRun {
  int32_t mode;
  int32_t row;
  int32_t column;
  int frames;
  bool operator==(const CellRun& other) const {
    return mode == other.mode && row == other.row && column == other.column && frames == other.frames;
  }
};

// The geometry every drawn cell must have, by mode.
struct CellGeometry {
  int32_t width;
  int32_t height;
  int32_t offsetY;
};

inline CellGeometry geometryOf(int32_t mode) {
  switch (mode) {
    case Combo:
      return {190, 140, 0};
    case Walk:
      return {190, 165, 25};
    default:
      return {140, 140, 0};
  }
}

struct Playback {
  std::vector<CellRun> runs;
  std::vector<ActorState> frames;  // the state each frame was drawn from
};

inline void applyKey(ActorState& actor, const KeyEvent& event) {
  if (event.down)
    actorKeyDown(actor, event.key);
  else
    actorKeyUp(actor, event.key);
}

inline Playback play(ActorState& actor, int frameCount, const std::vector<KeyEvent>& events = {}) {
  Playback result;
  size_t next = 0;
  auto deliver = [&](int frame) {
    while (next < events.size() && events[next].afterFrame == frame) applyKey(actor, events[next++]);
  };
  deliver(0);
  for (int frame = 1; frame <= frameCount; ++frame) {
    advanceActor(actor);
    result.frames.push_back(actor);
    if (!result.runs.empty() && result.runs.back().mode == actor.mode && result.runs.back().row == actor.row &&
        result.runs.back().column == actor.column)
      ++result.runs.back().frames;
    else
      result.runs.push_back({actor.mode, actor.row, actor.column, 1});
    deliver(frame);
  }
  return result;
}

// Repeats of a held key every `every` frames after the first press, then its release.
inline std::vector<KeyEvent> hold(WPARAM key, int fromFrame, int untilFrame, int every) {
  std::vector<KeyEvent> events;
  for (int frame = fromFrame; frame <= untilFrame; frame += every) events.push_back({frame, true, key});
  events.push_back({untilFrame, false, key});
  return events;
}

// Idle cells from `firstColumn` on, each shown for the given number of frames.
inline std::vector<CellRun> idleLoop(std::vector<int> framesPerColumn, int firstColumn = 1) {
  std::vector<CellRun> runs;
  int column = firstColumn;
  for (int frames : framesPerColumn) {
    runs.push_back({Idle, 1, column, frames});
    column = column % 4 + 1;
  }
  return runs;
}

inline std::vector<CellRun> concat(std::initializer_list<std::vector<CellRun>> parts) {
  std::vector<CellRun> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}
