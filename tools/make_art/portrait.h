// The portrait in the corner of the screen: the character's head and shoulders in a framed
// plate. Drawn at the 80 x 80 the program shows it and saved with each pixel doubled, so the
// stretch on loading gives the drawing back exactly.
#pragma once

#include "image.h"

constexpr int portraitSize = 80;
constexpr int portraitFileScale = 2;

Image portrait();  // 160 x 160
