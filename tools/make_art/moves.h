// The poses of every cell: the idle breath, the three moves of the chain and the walk.
#pragma once

#include <array>
#include <vector>

#include "fighter.h"

enum class EffectKind { Streaks, Impact, Swing };

struct Effect {
  EffectKind kind;
  Vec at;           // the fist or foot; for a swing, the joint it turns about
  float angle = 0;  // the direction of the motion; for a swing, where the limb points at the end
  float size = 1;   // for a swing, the radius of the path
  float sweep = 0;  // for a swing, the angle the path covers before the end (its sign: the turn)
};

struct Frame {
  Pose pose;
  std::vector<Effect> effects;
};

using Row = std::array<Frame, 4>;

Row idleRow();
Row jabRow();
Row kickRow();
Row uppercutRow();
Row walkRow();
