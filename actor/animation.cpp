/*
 * Each frame raises the actor's tick and, once the current cell's time is up, moves on through the
 * table of its mode. advanceActor also sets the cell size and vertical offset that actorSourceRect
 * and actorDrawPoint read, so it must run before them: the initial state has a cell size of 0.
 */
#include "actor.h"

namespace {

constexpr int32_t idleDurations[] = {3, 3, 3, 3};
constexpr int32_t comboDurations[] = {2, 1, 2, 3, 2, 1, 2, 3, 3, 1, 2, 4};
constexpr int32_t walkDurations[] = {2, 2, 2, 2};
constexpr int32_t columnsPerRow = 4;
constexpr int32_t framesPerDurationUnit = 5;
constexpr int32_t walkRow = 4;

// The raise of tick comes before the test and the reset value is 1: a cell of duration d
// entered by an advance shows for 5d - 1 frames.
void advanceCell(ActorState& actor, const AnimationTable& table) {
  if (actor.tick >= framesPerDurationUnit * table.durations[actor.durationIndex]) {
    actor.column = actor.column + 1;
    actor.tick = 1;
    actor.durationIndex = actor.durationIndex + 1;
  }
}

void setCell(ActorState& actor, int32_t width, int32_t height, int32_t offsetY) {
  actor.cellHeight = height;
  actor.cellWidth = width;
  actor.drawOffsetY = offsetY;
}

void wrapLoop(ActorState& actor) {
  if (actor.column > columnsPerRow) {
    actor.column = 1;
    actor.durationIndex = 0;
  }
}

void stepCombo(ActorState& actor) {
  setCell(actor, 190, 140, 0);
  advanceCell(actor, comboTable);
  // durationIndex runs on into the next row's durations.
  if (actor.column > columnsPerRow) {
    actor.row = actor.row + 1;
    actor.column = 1;
  }
  // With comboRows at 2 the chain ends on reaching row 3, after eight cells. Key presses raise
  // comboRows to 3 at most, so a durationIndex of 12 is set back to 0 here before the table is
  // read again.
  if (actor.column == 1 && actor.row == actor.comboRows + 1) {
    actor.tick = 1;
    actor.column = 1;
    actor.row = 1;
    actor.mode = Idle;
    // The size changes together with the mode, because this same frame is already cut from the
    // idle sheet.
    actor.cellHeight = 140;
    actor.cellWidth = 140;
    actor.durationIndex = 0;
    actor.comboRows = 1;
  }
}

}  // namespace

const AnimationTable idleTable = {"game\\a.bmp", idleDurations, 4};
const AnimationTable comboTable = {"game\\b.bmp", comboDurations, 12};
const AnimationTable walkTable = {"game\\c.bmp", walkDurations, 4};

ActorState actorState = initialActorState;

void advanceActor(ActorState& actor) {
  actor.tick = actor.tick + 1;
  switch (actor.mode) {
    case Idle:
      setCell(actor, 140, 140, 0);
      advanceCell(actor, idleTable);
      wrapLoop(actor);
      break;
    case Combo:
      stepCombo(actor);
      break;
    case Walk:
      // The offset is 165 - 140, which keeps the lower edge in place: with y at 280 the cell
      // covers 255 to 420, and an idle cell also ends at 420.
      setCell(actor, 190, 165, 25);
      actor.row = walkRow;
      advanceCell(actor, walkTable);
      wrapLoop(actor);
      break;
  }
}

RECT actorSourceRect(const ActorState& actor) {
  RECT rect;
  rect.left = (actor.column - 1) * actor.cellWidth;
  rect.top = (actor.row - 1) * actor.cellHeight;
  rect.right = actor.column * actor.cellWidth;
  rect.bottom = actor.row * actor.cellHeight;
  return rect;
}

POINT actorDrawPoint(const ActorState& actor) {
  POINT point;
  point.x = actor.x;
  point.y = actor.y - actor.drawOffsetY;
  return point;
}
