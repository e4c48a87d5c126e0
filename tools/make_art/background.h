// The scene behind the actor: a dojo courtyard at dusk, 800 x 600, its floor starting at y = 420
// where the actor's feet stand.
#pragma once

#include "image.h"

constexpr int backgroundWidth = 800;
constexpr int backgroundHeight = 600;
constexpr int floorTop = 420;

Image background();
