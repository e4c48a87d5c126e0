#include "actor.h"

namespace {

constexpr int32_t horizontalStep = 5;
constexpr int32_t verticalStep = 3;
constexpr WPARAM keyA = 65;
constexpr WPARAM keyS = 83;

// Arrow keys walk; a Combo chain cannot be interrupted by walking.
void walk(ActorState& actor, int32_t dx, int32_t dy) {
  if (actor.mode == Combo) return;
  if (actor.mode == Idle) {
    actor.tick = 1;
    actor.column = 1;
    actor.mode = Walk;
    actor.durationIndex = 0;
  }
  actor.x = actor.x + dx;
  actor.y = actor.y + dy;
}

// 'A' never resets the column: the idle loop picks up where the previous mode was.
void returnToIdle(ActorState& actor) {
  if (actor.mode != Idle) {
    actor.tick = 1;
    actor.durationIndex = 0;
  }
  actor.row = 1;
  actor.comboRows = 1;
  actor.mode = Idle;
}

// A press after the first cell of row 1 or row 2 chains one more row.
void strike(ActorState& actor) {
  if (actor.mode != Combo) {
    actor.tick = 1;
    actor.column = 1;
    actor.row = 1;
    actor.durationIndex = 0;
  }
  if (actor.column >= 2) {
    if (actor.row == 1) actor.comboRows = 2;
    if (actor.row == 2) actor.comboRows = 3;
  }
  actor.mode = Combo;
}

}  // namespace

void actorKeyDown(ActorState& actor, WPARAM virtualKey) {
  switch (virtualKey) {
    case VK_LEFT:
      walk(actor, -horizontalStep, 0);
      break;
    case VK_UP:
      walk(actor, 0, -verticalStep);
      break;
    case VK_RIGHT:
      walk(actor, horizontalStep, 0);
      break;
    case VK_DOWN:
      walk(actor, 0, verticalStep);
      break;
    case keyA:
      returnToIdle(actor);
      break;
    case keyS:
      strike(actor);
      break;
    default:
      break;
  }
}

void actorKeyUp(ActorState& actor, WPARAM virtualKey) {
  if (virtualKey == VK_RIGHT && actor.mode == Walk) {
    actor.mode = Idle;
    actor.tick = 1;
    actor.column = 1;
    actor.row = 1;
    actor.durationIndex = 0;
  }
}
