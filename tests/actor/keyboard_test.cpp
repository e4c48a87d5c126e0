/*
 * Checks what key presses and releases do to the actor in each mode. Events are scripted by frame
 * number and delivered by play between frames, then the runs of equal cells are compared with
 * expected lengths. Key timing matters: a strike lengthens a chain or not depending on the cell
 * showing when it arrives, and a mode entered by a key shows its first cell one frame shorter than
 * one entered by a clock step.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "actor_script.h"

namespace {

constexpr WPARAM keyA = 65;
constexpr WPARAM keyS = 83;

std::vector<CellRun> comboRow(int row, std::vector<int> framesPerColumn) {
  std::vector<CellRun> runs;
  for (int column = 1; column <= 4; ++column) runs.push_back({Combo, row, column, framesPerColumn[column - 1]});
  return runs;
}

// A row that starts a chain shows its first cell one frame shorter than a row that follows.
const std::vector<CellRun> firstRow = comboRow(1, {8, 4, 9, 14});
const std::vector<CellRun> secondRow = comboRow(2, {9, 4, 9, 14});
const std::vector<CellRun> thirdRow = comboRow(3, {14, 4, 9, 19});
// The chain's last step already yields the first idle cell, which therefore lasts the full 14
// frames and not 13. The single frame of column 2 proves where it ends.
const std::vector<CellRun> idleAfterChain = {{Idle, 1, 1, 14}, {Idle, 1, 2, 1}};

// Comparing bytes covers every field without naming them. It relies on ActorState having no
// padding, since a copy need not preserve padding bytes.
bool sameState(const ActorState& a, const ActorState& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(ActorKeys, HeldStrikeChainsOneTwoOrThreeRows) {
  struct Case {
    const char* name;
    int holdUntilFrame;
    std::vector<CellRun> expected;
  } cases[] = {
      {"released during the first cell", 8, concat({firstRow, idleAfterChain})},
      {"held into row 2's first cell", 40, concat({firstRow, secondRow, idleAfterChain})},
      {"held through row 3", 100, concat({firstRow, secondRow, thirdRow, idleAfterChain})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ActorState actor = initialActorState;
    int frames = 0;
    for (const CellRun& run : c.expected) frames += run.frames;
    Playback playback = play(actor, frames, hold(keyS, 0, c.holdUntilFrame, 2));
    EXPECT_EQ(playback.runs, c.expected);
    EXPECT_EQ(actor.comboRows, 1);
    // The run stops one frame into the second idle cell, so the duration index has moved on by
    // one.
    EXPECT_EQ(actor.durationIndex, 1);
  }
}

TEST(ActorKeys, StrikeWhileWalkingStartsAtTheFirstCellWithOneRow) {
  ActorState actor = initialActorState;
  // Frames are stored from index 0, so frames[20] is the first one drawn after the strike. The
  // other 36 frames are the 35 of the row and one idle frame.
  Playback playback = play(actor, 20 + 36, {{0, true, VK_RIGHT}, {20, true, keyS}});
  EXPECT_EQ(playback.frames[20].mode, Combo);
  EXPECT_EQ(playback.frames[20].row, 1);
  EXPECT_EQ(playback.frames[20].column, 1);
  EXPECT_EQ(playback.frames[20].comboRows, 1);
  std::vector<CellRun> afterStrike(playback.runs.end() - 5, playback.runs.end());
  EXPECT_EQ(afterStrike, concat({firstRow, {{Idle, 1, 1, 1}}}));
}

TEST(ActorKeys, ArrowsAreIgnoredDuringAChain) {
  ActorState actor = initialActorState;
  std::vector<KeyEvent> events = {{0, true, keyS}};
  // Frame 12 is the last of the second cell (8 + 4), well inside the chain. Releasing Right there
  // must not end the chain either.
  for (WPARAM arrow : std::vector<WPARAM>{VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN}) events.push_back({12, true, arrow});
  events.push_back({12, false, VK_RIGHT});
  Playback playback = play(actor, 35 + 15, events);
  EXPECT_EQ(playback.runs, concat({firstRow, idleAfterChain}));
  EXPECT_EQ(actor.x, 50);
  EXPECT_EQ(actor.y, 280);
}

TEST(ActorKeys, FirstArrowEntersWalkAndMoves) {
  struct Case {
    WPARAM key;
    int32_t x;
    int32_t y;
  } cases[] = {{VK_LEFT, 45, 280}, {VK_UP, 50, 277}, {VK_RIGHT, 55, 280}, {VK_DOWN, 50, 283}};
  for (const Case& c : cases) {
    ActorState actor = initialActorState;
    // Values unlike the starting ones, so that the checks below fail if entering the walk does not
    // reset them.
    actor.tick = 7;
    actor.column = 3;
    actor.durationIndex = 2;
    actorKeyDown(actor, c.key);
    EXPECT_EQ(actor.mode, Walk);
    EXPECT_EQ(actor.tick, 1);
    EXPECT_EQ(actor.column, 1);
    EXPECT_EQ(actor.durationIndex, 0);
    EXPECT_EQ(actor.row, 1) << "the next step makes it 4";
    EXPECT_EQ(actor.x, c.x);
    EXPECT_EQ(actor.y, c.y);
  }
}

TEST(ActorKeys, WalkingRisesTwentyFivePixelsAndCyclesRowFour) {
  ActorState actor = initialActorState;
  // Presses at frames 0, 3 and so on to 30 make eleven, with the release also at 30. The walk thus
  // shows 8 + 9 + 9 + 4 = 30 frames, and the remaining 14 are idle.
  Playback playback = play(actor, 8 + 9 * 4, hold(VK_RIGHT, 0, 30, 3));
  // Released after frame 30: the idle cell follows at once, entered between frames.
  std::vector<CellRun> expected = {{Walk, 4, 1, 8}, {Walk, 4, 2, 9}, {Walk, 4, 3, 9},
                                   {Walk, 4, 4, 4}, {Idle, 1, 1, 13}, {Idle, 1, 2, 1}};
  EXPECT_EQ(playback.runs, expected);
  const ActorState& first = playback.frames[0];
  RECT rect = actorSourceRect(first);
  POINT point = actorDrawPoint(first);
  EXPECT_EQ(rect.left, 0);
  EXPECT_EQ(rect.top, 495);
  EXPECT_EQ(rect.right, 190);
  EXPECT_EQ(rect.bottom, 660);
  EXPECT_EQ(point.x, 55);
  EXPECT_EQ(point.y, 255);
  // Eleven presses of Right, 5 pixels each; the release returns to idle at the same spot.
  EXPECT_EQ(actor.x, 50 + 11 * 5);
  const ActorState& idle = playback.frames[30];
  EXPECT_EQ(actorDrawPoint(idle).y, 280);
  EXPECT_EQ(actorSourceRect(idle).bottom, 140);
}

TEST(ActorKeys, ReleasingRightEndsAWalkOnlyInWalk) {
  ActorState walking = initialActorState;
  // The walk is started with Left on purpose: releasing Right ends it whichever arrow began it.
  actorKeyDown(walking, VK_LEFT);
  play(walking, 20);
  actorKeyUp(walking, VK_RIGHT);
  EXPECT_EQ(walking.mode, Idle);
  EXPECT_EQ(walking.tick, 1);
  EXPECT_EQ(walking.row, 1);
  EXPECT_EQ(walking.column, 1);
  EXPECT_EQ(walking.durationIndex, 0);

  for (WPARAM key : std::vector<WPARAM>{VK_LEFT, VK_UP, VK_DOWN, keyS, keyA}) {
    ActorState actor = initialActorState;
    actorKeyDown(actor, VK_DOWN);
    play(actor, 12);
    ActorState before = actor;
    actorKeyUp(actor, key);
    EXPECT_TRUE(sameState(actor, before)) << "release of " << key;
  }
  // Covers the other two modes, idle and a running chain, where releasing Right must leave the
  // whole state alone.
  for (bool strikeFirst : {false, true}) {
    ActorState actor = initialActorState;
    if (strikeFirst) actorKeyDown(actor, keyS);
    play(actor, 10);
    ActorState before = actor;
    actorKeyUp(actor, VK_RIGHT);
    EXPECT_TRUE(sameState(actor, before));
  }
}

TEST(ActorKeys, IdleKeyKeepsTheColumn) {
  ActorState actor = initialActorState;
  actorKeyDown(actor, VK_UP);
  play(actor, 8 + 9 + 2);  // walking at column 3
  ASSERT_EQ(actor.column, 3);
  actorKeyDown(actor, keyA);
  EXPECT_EQ(actor.mode, Idle);
  EXPECT_EQ(actor.row, 1);
  EXPECT_EQ(actor.column, 3);
  EXPECT_EQ(actor.tick, 1);
  EXPECT_EQ(actor.durationIndex, 0);
  Playback playback = play(actor, 13 + 14 + 14);
  // Only the column survives the key; tick and duration restart. The cells are therefore columns
  // 3, 4 and 1, the first one frame shorter.
  EXPECT_EQ(playback.runs, idleLoop({13, 14, 14}, 3));
}

TEST(ActorKeys, IdleKeyDropsAChainAndDoesNotRestartIdle) {
  ActorState actor = initialActorState;
  actorKeyDown(actor, keyS);
  // Ten frames reach column 2, past the first cell's 8, where another strike counts as lengthening
  // the chain.
  play(actor, 10);
  actorKeyDown(actor, keyS);  // lengthens to two rows
  ASSERT_EQ(actor.comboRows, 2);
  actorKeyDown(actor, keyA);
  EXPECT_EQ(actor.mode, Idle);
  EXPECT_EQ(actor.comboRows, 1);
  EXPECT_EQ(actor.column, 2);

  ActorState idle = initialActorState;
  play(idle, 5);
  ActorState before = idle;
  actorKeyDown(idle, keyA);
  EXPECT_TRUE(sameState(idle, before));
  Playback playback = play(idle, 9);
  // Five frames were shown before the key and eight follow, making 13. The ninth frame belongs to
  // the next cell, so a restarted clock would show up as a longer run.
  EXPECT_EQ(playback.runs.front().frames, 8) << "the first idle cell still lasts 13 frames in all";
}

TEST(ActorKeys, KeysOutsideTheTableChangeNothing) {
  for (int32_t mode : {Idle, Combo, Walk}) {
    // 0x24 and 0x29 lie just outside the arrow keys' codes 0x25 to 0x28, and 0x1FF is beyond one
    // byte. Lower-case letters are character codes, not the virtual-key codes of the A and S keys.
    for (WPARAM key : {WPARAM(0), WPARAM(VK_ESCAPE), WPARAM(VK_SPACE), WPARAM(VK_RETURN), WPARAM('a'), WPARAM('s'),
                       WPARAM('B'), WPARAM(0x24), WPARAM(0x29), WPARAM(0x1FF)}) {
      ActorState actor = initialActorState;
      actor.mode = mode;
      actor.column = 2;
      actor.tick = 3;
      ActorState before = actor;
      actorKeyDown(actor, key);
      actorKeyUp(actor, key);
      EXPECT_TRUE(sameState(actor, before)) << "mode " << mode << " key " << key;
    }
  }
}

}  // namespace
