// Where two pictures of one size and format differ, so that a flip sends the screen nothing
// for rows that the new frame holds exactly as the one shown.
#pragma once

#include "changed_areas.h"
#include "pixels.h"

namespace platform::directdraw {

// `area` narrowed to the rows in which `a` and `b` differ: from the first such row to the
// last, empty where there is none.
RECT differingRows(const PixelView& a, const PixelView& b, const RECT& area);

// Each of `areas` narrowed so; the empty ones dropped.
ChangedAreas differingRows(const PixelView& a, const PixelView& b, const ChangedAreas& areas);

}  // namespace platform::directdraw
