// The program's icon (the character's head on a dusk-coloured disc, 32 x 32) and cursor (a
// kunai pointing up and left, its tip the hotspot).
#pragma once

#include "image.h"

constexpr int iconSize = 32;

enum class IconDepth { SixteenColours, TwoHundredFiftySixColours };

// Key green where the icon is transparent; few enough colours for the depth's palette at
// iconSize. Other sizes draw the same art larger or smaller, for icon themes.
Image iconImage(IconDepth depth, int size = iconSize);

// Black and white only, key green where transparent.
Image cursorImage();
constexpr int cursorHotspotX = 1;
constexpr int cursorHotspotY = 1;
