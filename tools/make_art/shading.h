// How the character is painted: flat colours, a dark outline and a shaded far side.
#pragma once

#include "canvas.h"
#include "palette.h"

constexpr float outlineWidth = 1.5f;

// Light comes from the upper front (the character faces right): the back and underside of every
// part lie in shade. `scale` widens the shaded band for larger drawings.
inline Style shadedStyle(Rgb fill, Rgb shade, float scale = 1, float inkWidth = outlineWidth) {
  return {fill, colours::ink, inkWidth, shade, Vec{-2.5f, 2.5f} * scale};
}
