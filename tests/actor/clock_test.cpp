/*
 * Checks how the actor's clock steps through animation cells and how its state maps to a source
 * rectangle and a draw point. Most tests copy initialActorState, advance the copy through play or
 * advanceActor, and compare the result with counts worked out from the duration tables. In these
 * counts a duration d shows a cell for 5d - 1 frames, one fewer when the cell was entered between
 * frames.
 */
#include <gtest/gtest.h>

#include "actor_script.h"

namespace {

// Copies the live actorState rather than initialActorState, so it holds only while no earlier test
// in the process has changed that global.
TEST(ActorClock, StartsInTheInitialState) {
  ActorState actor = actorState;
  EXPECT_EQ(actor.tick, 1);
  EXPECT_EQ(actor.mode, Idle);
  EXPECT_EQ(actor.x, 50);
  EXPECT_EQ(actor.y, 280);
  EXPECT_EQ(actor.row, 1);
  EXPECT_EQ(actor.column, 1);
  EXPECT_EQ(actor.comboRows, 1);
  EXPECT_EQ(actor.durationIndex, 0);
}

TEST(ActorClock, TablesNameTheSheetsAndDurations) {
  struct Case {
    const AnimationTable& table;
    const char* file;
    std::vector<int32_t> durations;
  } cases[] = {
      {idleTable, "game\\a.bmp", {3, 3, 3, 3}},
      {comboTable, "game\\b.bmp", {2, 1, 2, 3, 2, 1, 2, 3, 3, 1, 2, 4}},
      {walkTable, "game\\c.bmp", {2, 2, 2, 2}},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(c.table.sheetFile, c.file);
    // Building a vector from the table's own count makes a wrong durationCount fail as well as a
    // wrong value.
    EXPECT_EQ(std::vector<int32_t>(c.table.durations, c.table.durations + c.table.durationCount), c.durations);
  }
}

TEST(ActorClock, IdleFromProgramStartShowsThirteenThenFourteenFramesPerCell) {
  ActorState actor = initialActorState;
  // That is 70 frames: columns 1 to 4, column 1 again, and one frame of column 2 to prove that the
  // last full cell ended on time.
  Playback playback = play(actor, 13 + 14 * 4 + 1);
  auto expected = idleLoop({13, 14, 14, 14, 14});
  expected.push_back({Idle, 1, 2, 1});
  EXPECT_EQ(playback.runs, expected);
}

TEST(ActorClock, EveryFrameDrawsTheCellItsStateNames) {
  ActorState actor = initialActorState;
  // The held strike gives three rows, 35 + 36 + 46 = 117 frames, so the chain is over when the
  // arrow at frame 130 starts a walk. The run thus covers all three modes.
  std::vector<KeyEvent> events = hold(83, 0, 100, 2);
  events.push_back({130, true, VK_RIGHT});
  events.push_back({131, true, VK_DOWN});
  events.push_back({170, true, VK_LEFT});
  Playback playback = play(actor, 220, events);
  for (const ActorState& frame : playback.frames) {
    CellGeometry geometry = geometryOf(frame.mode);
    RECT rect = actorSourceRect(frame);
    POINT point = actorDrawPoint(frame);
    ASSERT_GE(frame.column, 1);
    ASSERT_LE(frame.column, 4);
    ASSERT_GE(frame.tick, 1);
    ASSERT_LE(frame.tick, 20);
    EXPECT_EQ(rect.left, (frame.column - 1) * geometry.width);
    EXPECT_EQ(rect.right, frame.column * geometry.width);
    EXPECT_EQ(rect.top, (frame.row - 1) * geometry.height);
    EXPECT_EQ(rect.bottom, frame.row * geometry.height);
    EXPECT_EQ(point.x, frame.x);
    EXPECT_EQ(point.y, frame.y - geometry.offsetY);
    // The actor's feet stay at y + 140 in every mode.
    EXPECT_EQ(point.y + (rect.bottom - rect.top), frame.y + 140);
  }
}

TEST(ActorClock, PositionsAreNotClamped) {
  ActorState actor = initialActorState;
  actor.mode = Walk;
  actor.x = -300;
  actor.y = 5000;
  advanceActor(actor);
  RECT rect = actorSourceRect(actor);
  POINT point = actorDrawPoint(actor);
  EXPECT_EQ(rect.left, 0);
  // Walking uses row 4 of cells 165 high, so the top is 3 * 165 = 495.
  EXPECT_EQ(rect.top, 495);
  EXPECT_EQ(rect.right, 190);
  EXPECT_EQ(rect.bottom, 660);
  EXPECT_EQ(point.x, -300);
  EXPECT_EQ(point.y, 4975);
}

TEST(ActorClock, TheStepThatEndsAChainAlreadyYieldsTheIdleCell) {
  ActorState actor = initialActorState;
  actorKeyDown(actor, 83);
  // The first row lasts 8 + 4 + 9 + 14 = 35 frames, so the next step is the one that ends the
  // chain.
  play(actor, 35);
  ASSERT_EQ(actor.mode, Combo);
  ASSERT_EQ(actor.column, 4);
  advanceActor(actor);
  EXPECT_EQ(actor.mode, Idle);
  EXPECT_EQ(actor.row, 1);
  EXPECT_EQ(actor.column, 1);
  EXPECT_EQ(actor.tick, 1);
  EXPECT_EQ(actor.comboRows, 1);
  EXPECT_EQ(actor.durationIndex, 0);
  RECT rect = actorSourceRect(actor);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 0);
  EXPECT_EQ(rect.right, 140);
  EXPECT_EQ(rect.bottom, 140);
}

TEST(ActorClock, WalkForcesRowFourAndWrapsResettingTheDurations) {
  ActorState actor = initialActorState;
  actor.mode = Walk;
  actor.row = 2;
  actor.column = 4;
  actor.durationIndex = 3;
  // The last cell has duration 2 and ends when the tick would reach 10, so a single step from 9
  // must wrap the column.
  actor.tick = 9;
  advanceActor(actor);
  EXPECT_EQ(actor.row, 4);
  EXPECT_EQ(actor.column, 1);
  EXPECT_EQ(actor.durationIndex, 0);
  EXPECT_EQ(actor.tick, 1);
  POINT point = actorDrawPoint(actor);
  EXPECT_EQ(point.y, 280 - 25);
}

}  // namespace
