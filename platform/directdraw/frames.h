// What reaches the screen, and what a frame is. A write to the visible primary is shown at
// once and never waits. A frame is complete at each Flip, and at each WaitForVerticalBlank
// that follows a write to the primary; a program that has neither flipped nor waited yet
// completes one with each write to the primary, since nothing else marks its frames.
// Waiting for the next frame belongs to Flip (unless DDFLIP_NOVSYNC) and WaitForVerticalBlank.
#pragma once

#include "changed_areas.h"
#include "display_backend.h"

namespace platform::directdraw {

// `changed` of the visible primary was written; `shownPart` is the part the display shows.
void showWrite(const PixelView& primary, const RECT& shownPart, const ChangedAreas& changed);
// The primary flipped: `changed` is where the new front differs from what was shown.
void showFlip(const PixelView& primary, const RECT& shownPart, const ChangedAreas& changed, bool waitForNext);
// WaitForVerticalBlank; `primary` is null when there is none.
void waitForVerticalBlank(const PixelView* primary);
// The visible primary is being destroyed.
void primaryGone();

}  // namespace platform::directdraw
