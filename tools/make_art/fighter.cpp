#include "fighter.h"

#include "head.h"
#include "shading.h"

namespace {

constexpr float torsoLength = 35;
constexpr float thighLength = 27;
constexpr float shinLength = 26;
constexpr float upperArmLength = 20;
constexpr float forearmLength = armReach - upperArmLength;
constexpr float headRadius = 12.5f;

// Far limbs sit a little deeper in the shade than near ones.
Style limbStyle(Rgb fill, Rgb shade, bool isFar) {
  Style style = shadedStyle(fill, shade);
  if (isFar) {
    style.fill = darker(style.fill, 0.22f);
    style.shade = darker(style.shade, 0.22f);
  }
  return style;
}

// The middle joint of a two-bone limb reaching from `root` towards `target`, on the side of `bend`.
Vec middleJoint(Vec root, Vec target, float first, float second, Vec bend) {
  Vec reach = target - root;
  float distance = std::clamp(length(reach), std::abs(first - second) + 0.01f, first + second - 0.01f);
  Vec along = normalized(reach);
  float a = (first * first - second * second + distance * distance) / (2 * distance);
  float h = std::sqrt(std::max(0.0f, first * first - a * a));
  Vec side = perpendicular(along);
  if (dot(side, bend) < 0) side = side * -1;
  return root + along * a + side * h;
}

// Where a limb's end actually lands: the target, or as far towards it as the limb reaches.
Vec reachedEnd(Vec root, Vec target, float span) {
  Vec reach = target - root;
  return length(reach) <= span ? target : root + normalized(reach) * span;
}

struct Body {
  Vec up;       // along the torso, towards the head
  Vec forward;  // across the torso, towards the front
  Vec hip;
  Vec neck;
  Vec nearShoulder;
  Vec farShoulder;
  Vec headCentre;
  float headAngle;
};

Body bodyOf(const Pose& pose) {
  Body body;
  body.up = direction(pose.lean - pi / 2);
  body.forward = direction(pose.lean);
  body.hip = pose.hip;
  body.neck = pose.hip + body.up * (torsoLength + pose.breath);
  body.nearShoulder = body.neck - body.up * 5 - body.forward * 1;
  body.farShoulder = body.nearShoulder - body.forward * 3 + body.up * 1;
  body.headAngle = pose.lean * 0.6f + pose.headTilt;
  body.headCentre = body.neck + direction(body.headAngle - pi / 2) * (headRadius + 1) + body.forward * 2;
  return body;
}

Vec nearHip(const Body& body) { return body.hip + body.forward * 2; }
Vec farHip(const Body& body) { return body.hip - body.forward * 3; }

class FighterPainter {
 public:
  FighterPainter(Image& cell, Vec origin, const Pose& pose)
      : canvas_(cell, origin),
        pose_(pose),
        body_(bodyOf(pose)),
        head_{body_.headCentre, headRadius, body_.headAngle, pose.tailAngle, pose.tailWave, pose.grimacing} {}

  void paint() {
    drawHeadbandTails(canvas_, head_);
    arm(body_.farShoulder, pose_.farFist, pose_.farElbowBend, true);
    leg(farHip(body_), pose_.farAnkle, pose_.farKneeBend, pose_.farFootAngle, true);
    leg(nearHip(body_), pose_.nearAnkle, pose_.nearKneeBend, pose_.nearFootAngle, false);
    torso();
    drawHead(canvas_, head_);
    arm(body_.nearShoulder, pose_.nearFist, pose_.nearElbowBend, false);
  }

 private:
  void arm(Vec shoulder, Vec fistTarget, Vec bend, bool isFar) {
    Vec fist = reachedEnd(shoulder, fistTarget, armReach);
    Vec elbow = middleJoint(shoulder, fist, upperArmLength, forearmLength, bend);
    Vec wrist = fist - normalized(fist - elbow) * 4.5f;
    Style sleeve = limbStyle(colours::gi, colours::giShade, isFar);
    canvas_.draw(limb(shoulder, 6.2f, elbow, 5.4f), sleeve);
    canvas_.draw(limb(elbow, 4.2f, wrist, 3.6f), limbStyle(colours::skin, colours::skinShade, isFar));
    // The sleeve ends a little below the elbow.
    canvas_.draw(limb(elbow, 5.4f, lerp(elbow, wrist, 0.15f), 4.9f), sleeve);
    canvas_.draw(unite(limb(wrist, 4.4f, fist, 5.8f), circle(fist + normalized(fist - wrist) * 0.5f, 5.8f)),
                 limbStyle(colours::glove, colours::gloveShade, isFar));
  }

  void leg(Vec hipJoint, Vec ankleTarget, Vec bend, float footAngle, bool isFar) {
    Vec ankle = reachedEnd(hipJoint, ankleTarget, thighLength + shinLength);
    Vec knee = middleJoint(hipJoint, ankle, thighLength, shinLength, bend);
    std::vector<Vec> sole{{-4.5f, -3}, {2, -4}, {6.5f, -0.5f}, {12.5f, 1.5f}, {12.5f, 4.5f}, {-5, 4.5f}};
    for (Vec& corner : sole) corner = ankle + rotated(corner, footAngle);
    canvas_.draw(polygon(sole, 1.5f), limbStyle(colours::wraps, colours::wrapsShade, isFar));
    // The trouser leg stops just short of the ankle, over the top of the foot wraps.
    Shape trouser = unite(limb(hipJoint, 8.5f, knee, 7), limb(knee, 7, ankle - normalized(ankle - knee), 6));
    canvas_.draw(trouser, limbStyle(colours::gi, colours::giShade, isFar));
  }

  void torso() {
    const Vec u = body_.up, f = body_.forward, h = body_.hip, neck = body_.neck;
    float chest = torsoLength * 0.62f + pose_.breath;
    Shape jacket = polygon(
        {
            h - u * 7 - f * 10,                              // skirt, back
            h - u * 7 + f * 10,                              // skirt, front
            h + u * chest + f * (12 + pose_.breath * 0.3f),  // chest, front
            neck - u * 1 + f * 7,                            // collar, front
            neck - u * 1 - f * 7,                            // collar, back
            h + u * chest - f * 11,                          // shoulder blade
        },
        2);
    canvas_.draw(jacket, shadedStyle(colours::gi, colours::giShade));
    // Skin shows in the V of the collar; the lapel runs down to the belt.
    Vec collarBack = neck - u * 0.5f + f * 1.5f, lapelCross = neck - u * 12 + f * 9;
    canvas_.fill(polygon({collarBack, neck - u * 0.5f + f * 7.5f, neck - u * 11 + f * 8.5f}), colours::skin);
    canvas_.fill(limb(collarBack, 0.8f, lapelCross, 0.8f), colours::ink);
    canvas_.fill(limb(lapelCross, 0.8f, h + u * 4 + f * 8, 0.8f), colours::ink);

    // A band across the torso between two heights above the hip.
    auto band = [&](float from, float to) {
      return polygon({h + u * from - f * 14, h + u * from + f * 14, h + u * to + f * 14, h + u * to - f * 14});
    };
    canvas_.fill(intersect(grown(jacket, 1), band(1, 6)), colours::ink);
    canvas_.fill(intersect(grown(jacket, -0.5f), band(2, 5)), colours::belt);
    // Knot and the two hanging ends of the belt.
    Vec knot = h + u * 3.5f + f * 9;
    Style beltStyle{colours::belt, colours::ink, outlineWidth};
    canvas_.draw(limb(knot, 2, knot - u * 9 + f * 2, 1.6f), beltStyle);
    canvas_.draw(limb(knot, 2, knot - u * 8 + f * 5.5f, 1.6f), beltStyle);
    canvas_.draw(circle(knot, 2.6f), beltStyle);
  }

  Canvas canvas_;
  const Pose& pose_;
  Body body_;
  Head head_;
};

}  // namespace

void drawFighter(Image& cell, Vec groundOrigin, const Pose& pose) { FighterPainter(cell, groundOrigin, pose).paint(); }

Vec nearShoulder(const Pose& pose) { return bodyOf(pose).nearShoulder; }

Vec farShoulder(const Pose& pose) { return bodyOf(pose).farShoulder; }

Vec nearHipJoint(const Pose& pose) { return nearHip(bodyOf(pose)); }
