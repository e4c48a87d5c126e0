// The character's head, shared by the sprites, the portrait and the icon so they show one face:
// spiky dark hair, a red headband whose two tails stream behind, a hard brow, facing right.
#pragma once

#include "canvas.h"
#include "geometry.h"

struct Head {
  Vec centre;
  float radius;
  float angle = 0;                 // positive nods forwards
  float tailAngle = radians(165);  // where the headband's tails stream
  float tailWave = 0;              // phase of the ripple along them
  bool grimacing = false;
  float inkWidth = 1.5f;
};

// The tails go behind everything else, so they are painted on their own, first.
void drawHeadbandTails(Canvas& canvas, const Head& head);
void drawHead(Canvas& canvas, const Head& head);
