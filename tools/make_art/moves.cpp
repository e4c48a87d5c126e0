/*
 * Builds the rows of four cells that pose the fighter for idling, three attacks and walking. Each
 * pose starts as stance() or as a copy of an earlier cell in its row and then overrides what
 * differs, so a change to either reaches the poses built on it. y grows downwards, which makes
 * heights negative. The shoulder and hip joint functions read the pose passed to them, so the body
 * is positioned before a fist or an effect is placed from them.
 */
#include "moves.h"

#include <cmath>

namespace {

// The floor is y = 0, so a standing ankle sits ankleHeight above it.
constexpr float ground = -ankleHeight;

// The guard that every move starts from and returns to; `breath` lifts the chest and arms.
Pose stance(float breath = 0) {
  Pose p;
  // The hip sinks a little while the fists rise: a breath of 3.5 moves the hip from -54 to -52.6
  // and the near fist from -95 to -98.5.
  p.hip = {62, -54 + breath * 0.4f};
  p.lean = radians(6);
  p.breath = breath;
  p.nearFist = {94, -95 - breath};
  p.farFist = {90, -76 - breath * 0.8f};
  p.nearElbowBend = {-0.2f, 1};
  p.farElbowBend = {0, 1};
  p.nearAnkle = {81, ground};
  p.farAnkle = {43, ground};
  p.tailAngle = radians(165);
  return p;
}

// A fist at the given fraction of the arm's reach from its shoulder, along `angle`.
Vec punch(Vec shoulder, float angle, float reach) { return shoulder + direction(angle) * (armReach * reach); }

// The path a fist or foot swept about `joint` on its way from `start` to `end`.
Effect swing(Vec joint, Vec start, Vec end) {
  auto angleOf = [joint](Vec p) { return std::atan2(p.y - joint.y, p.x - joint.x); };
  float to = angleOf(end);
  // remainder brings the difference into -pi to pi, so the path takes the short way round: from
  // 170 to -170 degrees the raw 340 becomes -20. Adding the sweep to the end angle gives the start
  // again.
  float sweep = std::remainder(angleOf(start) - to, 2 * pi);
  return {EffectKind::Swing, joint, to, length(end - joint) + 3, sweep};
}

}  // namespace

Row idleRow() {
  Row row;
  const float breaths[4] = {0, 2, 3.5f, 2};
  for (int i = 0; i < 4; ++i) {
    row[i].pose = stance(breaths[i]);
    // A quarter turn of phase per cell makes four cells one full ripple, so the loop closes from
    // the last cell to the first.
    row[i].pose.tailWave = i * pi / 2;
  }
  return row;
}

// A straight punch of the lead hand.
Row jabRow() {
  Row row;
  Pose& windUp = row[0].pose;
  windUp = stance();
  windUp.hip = {59, -53};
  windUp.lean = radians(2);
  windUp.nearFist = {84, -96};
  windUp.farFist = {84, -82};
  windUp.tailWave = 1;

  Pose& strike = row[1].pose;
  strike = stance();
  strike.hip = {68, -53};
  strike.lean = radians(14);
  strike.nearAnkle = {90, ground};
  strike.farAnkle = {46, ground};
  // This follows the hip and lean because the shoulder comes from the pose. At 0.8 the arm stops
  // short of its full reach, which the next cell uses.
  strike.nearFist = punch(nearShoulder(strike), radians(-4), 0.8f);
  strike.nearElbowBend = {0, 1};
  strike.farFist = {88, -92};
  strike.tailAngle = radians(172);
  strike.tailWave = 2;
  row[1].effects = {{EffectKind::Streaks, strike.nearFist, 0}};

  Pose& extension = row[2].pose;
  // The copy keeps the elbow bend, but its fist belongs to the old shoulder and is worked out
  // again below.
  extension = strike;
  extension.hip = {72, -52};
  extension.lean = radians(18);
  extension.nearAnkle = {95, ground};
  extension.farAnkle = {49, ground};
  extension.nearFist = punch(nearShoulder(extension), 0, 1);
  extension.farFist = {90, -92};
  extension.grimacing = true;
  extension.tailAngle = radians(178);
  extension.tailWave = 3;
  row[2].effects = {{EffectKind::Streaks, extension.nearFist, 0},
                    {EffectKind::Impact, extension.nearFist + Vec{9, 0}, 0, 1.1f}};

  Pose& recover = row[3].pose;
  // Starting over from stance() drops the grimace and puts the far foot back at x 43.
  recover = stance();
  recover.hip = {65, -54};
  recover.lean = radians(9);
  recover.nearAnkle = {85, ground};
  recover.nearFist = {101, -94};
  recover.tailAngle = radians(170);
  recover.tailWave = 4;
  return row;
}

// A high side kick of the lead leg, heel first.
Row kickRow() {
  Row row;
  Pose& chamber = row[0].pose;
  chamber = stance();
  chamber.hip = {58, -57};
  chamber.lean = radians(-8);
  chamber.nearAnkle = {72, -38};
  chamber.nearKneeBend = {1, -0.6f};
  chamber.nearFootAngle = radians(40);
  chamber.farAnkle = {48, ground};
  chamber.nearFist = {82, -98};
  chamber.farFist = {78, -84};
  chamber.tailWave = 1;

  Pose& strike = row[1].pose;
  // The copy keeps the standing foot at x 48 through the strike and the extension, so the kick
  // turns over a fixed point.
  strike = chamber;
  strike.hip = {58, -58};
  strike.lean = radians(-20);
  strike.nearAnkle = {100, -62};
  strike.nearKneeBend = {0, -1};
  strike.nearFootAngle = radians(-70);
  strike.nearFist = {74, -100};
  strike.farFist = {70, -88};
  strike.tailAngle = radians(150);
  strike.tailWave = 2;
  // The arc is centred on this cell's hip joint but starts at the ankle of the cell before, which
  // ties the two cells together.
  row[1].effects = {swing(nearHipJoint(strike), chamber.nearAnkle, strike.nearAnkle)};

  Pose& extension = row[2].pose;
  extension = strike;
  extension.lean = radians(-30);
  extension.nearAnkle = {118, -74};
  extension.nearFootAngle = radians(-85);
  // The lead arm swings back to balance the leg.
  extension.nearFist = punch(nearShoulder(extension), radians(150), 0.95f);
  extension.nearElbowBend = {0, 1};
  extension.farFist = {66, -96};
  extension.grimacing = true;
  extension.tailAngle = radians(140);
  extension.tailWave = 3;
  row[2].effects = {{EffectKind::Impact, extension.nearAnkle + Vec{10, -2}, 0, 1.2f}};

  Pose& recover = row[3].pose;
  recover = stance();
  recover.hip = {60, -56};
  recover.lean = radians(-4);
  recover.nearAnkle = {84, -24};
  recover.nearKneeBend = {1, -0.3f};
  recover.nearFootAngle = radians(25);
  recover.farAnkle = {46, ground};
  recover.tailAngle = radians(155);
  recover.tailWave = 4;
  return row;
}

// A rising uppercut of the rear hand that leaves the ground, the chain's finisher. The rear arm
// passes behind the head, so the face stays in view.
Row uppercutRow() {
  Row row;
  Pose& crouch = row[0].pose;
  crouch = stance();
  crouch.hip = {60, -43};
  crouch.lean = radians(20);
  crouch.nearAnkle = {86, ground};
  crouch.farAnkle = {38, ground};
  crouch.farFist = {66, -52};
  crouch.farElbowBend = {-1, 0.3f};
  crouch.nearFist = {92, -86};
  crouch.tailAngle = radians(150);
  crouch.tailWave = 1;

  Pose& strike = row[1].pose;
  strike = stance();
  strike.hip = {66, -55};
  strike.lean = radians(6);
  strike.nearAnkle = {86, ground};
  strike.farAnkle = {44, ground};
  strike.farFist = punch(farShoulder(strike), radians(-30), 0.85f);
  strike.farElbowBend = {1, 1};
  strike.nearFist = {84, -76};
  strike.tailAngle = radians(125);
  strike.tailWave = 2;
  row[1].effects = {swing(farShoulder(strike), crouch.farFist, strike.farFist)};

  Pose& extension = row[2].pose;
  extension = strike;
  // The hip goes up 10 units from the strike, and below both ankles rise off the ground line, so
  // the whole body is airborne.
  extension.hip = {64, -65};
  extension.lean = radians(-10);
  extension.headTilt = radians(-6);
  extension.nearAnkle = {78, -18};
  extension.nearKneeBend = {1, 0};
  extension.nearFootAngle = radians(30);
  extension.farAnkle = {50, -17};
  extension.farKneeBend = {-0.3f, -1};
  extension.farFootAngle = radians(40);
  extension.farFist = punch(farShoulder(extension), radians(-50), 1);
  extension.farElbowBend = {1, 0};
  extension.nearFist = {80, -82};
  extension.grimacing = true;
  extension.tailAngle = radians(100);
  extension.tailWave = 3;
  // This arc starts where the last cell's fist ended, so the two arcs follow on from each other
  // although the shoulder has moved.
  row[2].effects = {swing(farShoulder(extension), strike.farFist, extension.farFist),
                    {EffectKind::Impact, extension.farFist + direction(radians(-25)) * 9, radians(-50), 0.8f}};

  Pose& land = row[3].pose;
  land = stance();
  land.hip = {63, -49};
  land.lean = radians(10);
  land.nearAnkle = {84, ground};
  land.farAnkle = {42, ground};
  land.nearFist = {96, -90};
  land.tailAngle = radians(135);
  land.tailWave = 4;
  return row;
}

// Contact, passing, contact with the other leg, passing: the legs swap every second cell.
Row walkRow() {
  Row row;
  for (int i = 0; i < 4; ++i) {
    Pose& p = row[i].pose;
    p = stance();
    // Cells 0 and 1 have the near leg leading, 2 and 3 the far leg; the odd cells are the passing
    // ones, with the hip 4 units higher.
    bool passing = i % 2 == 1;
    bool nearLeads = i < 2;
    p.hip = {62, passing ? -57.f : -53.f};
    p.lean = radians(8);
    Vec& lead = nearLeads ? p.nearAnkle : p.farAnkle;
    Vec& trail = nearLeads ? p.farAnkle : p.nearAnkle;
    float& leadAngle = nearLeads ? p.nearFootAngle : p.farFootAngle;
    float& trailAngle = nearLeads ? p.farFootAngle : p.nearFootAngle;
    if (passing) {
      lead = {66, ground};
      trail = {70, -20};
      trailAngle = radians(30);
    } else {
      lead = {86, ground - 1};
      leadAngle = radians(-10);
      trail = {40, ground - 3};
      trailAngle = radians(18);
    }
    // The fists swing a little against the legs.
    float swing = passing ? 0 : (nearLeads ? -3.f : 3.f);
    // With the near leg ahead the near fist drops back to 91 and the far fist goes forward to 93;
    // passing cells keep 94 and 90.
    p.nearFist = {94 + swing, -94};
    p.farFist = {90 - swing, -76};
    p.tailAngle = radians(passing ? 168 : 162);
    p.tailWave = i * pi / 2;
  }
  return row;
}
