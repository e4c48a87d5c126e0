// The three sprite sheets: four cells a row, the actor's feet on the bottom edge of every cell.
#pragma once

#include "image.h"

Image idleSheet();   // 560 x 140: one row
Image comboSheet();  // 760 x 420: jab, kick, uppercut
Image walkSheet();   // 760 x 660: only the fourth row is shown; the others stay clear

struct SheetGeometry {
  int cellWidth;
  int cellHeight;
  int rows;
};
constexpr SheetGeometry idleGeometry{140, 140, 1};
constexpr SheetGeometry comboGeometry{190, 140, 3};
constexpr SheetGeometry walkGeometry{190, 165, 4};
