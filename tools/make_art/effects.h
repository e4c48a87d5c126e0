// Motion marks that make a strike read: speed streaks behind a limb, the path of a swing, and a
// burst where it lands.
#pragma once

#include "image.h"
#include "moves.h"

void drawEffect(Image& cell, Vec groundOrigin, const Effect& effect);
