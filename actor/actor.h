// The actor: its state record, animation tables, frame step and keyboard rules.
// Nothing here touches the display; the scene draws what the state describes.
#pragma once

#include <cstdint>

#include "win32.h"

enum ActorMode : int32_t {
  Idle = 1,
  Combo = 2,
  Walk = 3,
};

struct ActorState {
  int32_t tick;
  int32_t mode;
  int32_t x;
  int32_t y;
  int32_t row;
  int32_t column;
  int32_t comboRows;
  // The frame step's working fields.
  int32_t durationIndex;
  int32_t cellWidth;
  int32_t cellHeight;
  int32_t drawOffsetY;
};

struct AnimationTable {
  const char* sheetFile;
  // Cell durations in units of five frames, cell after cell, row after row.
  const int32_t* durations;
  int32_t durationCount;
};

extern const AnimationTable idleTable;
extern const AnimationTable comboTable;
extern const AnimationTable walkTable;

constexpr ActorState initialActorState = {1, Idle, 50, 280, 1, 1, 1, 0, 0, 0, 0};

// The one actor of the program, starting in its initial state.
extern ActorState actorState;

void advanceActor(ActorState& actor);
RECT actorSourceRect(const ActorState& actor);
POINT actorDrawPoint(const ActorState& actor);

void actorKeyDown(ActorState& actor, WPARAM virtualKey);
void actorKeyUp(ActorState& actor, WPARAM virtualKey);
