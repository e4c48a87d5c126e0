// The one character of the game: a martial artist in a white gi with a red headband and red
// gloves, facing right. A pose places the body; the limbs follow by two-bone reach.
#pragma once

#include "geometry.h"
#include "image.h"

// Coordinates of a cell with the ground at y = 0 (up is negative) and x from the cell's left edge.
struct Pose {
  Vec hip;                  // centre of the pelvis
  float lean = 0;           // torso from upright in radians, positive towards the front (right)
  float headTilt = 0;       // added to the lean for the head; positive nods forwards
  float breath = 0;         // pixels the chest and shoulders rise
  Vec nearFist, farFist;    // fist centres; the near arm is drawn over the body, the far one behind
  Vec nearElbowBend{0, 1};  // which side of the reach the elbow goes
  Vec farElbowBend{0, 1};
  Vec nearAnkle, farAnkle;
  Vec nearKneeBend{1, 0};
  Vec farKneeBend{1, 0};
  float nearFootAngle = 0;  // sole turned from flat, radians; negative lifts the toes
  float farFootAngle = 0;
  float tailAngle = radians(160);  // where the headband's tails stream
  float tailWave = 0;              // phase of the ripple along the tails
  bool grimacing = false;
};

// Height of the ankle above the ground when the sole (with its outline) rests on it.
constexpr float ankleHeight = 7.5f;

void drawFighter(Image& cell, Vec groundOrigin, const Pose& pose);

// Where the near limbs are rooted for a pose, so moves can aim a fist or foot along a reach.
Vec nearShoulder(const Pose& pose);
Vec farShoulder(const Pose& pose);
Vec nearHipJoint(const Pose& pose);
constexpr float armReach = 38.5f;
