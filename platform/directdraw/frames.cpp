/*
 * Passes writes, flips and waits to the active display and decides when endFrame is called. The
 * calls share one FrameState: until the first flip or wait a write ends its own frame, and
 * afterwards it just sets writtenSinceFrame. The next wait turns that mark into endFrame, while a
 * flip clears it and ends the frame itself.
 */
#include "frames.h"

namespace platform::directdraw {
namespace {

struct FrameState {
  // The program flipped or waited for the vertical blank: those mark its frames from now on.
  bool marksItsFrames = false;
  bool writtenSinceFrame = false;
};

FrameState& frames() {
  static FrameState state;
  return state;
}

}  // namespace

void showWrite(const PixelView& primary, const RECT& shownPart, const ChangedAreas& changed) {
  DisplayBackend* display = activeDisplay();
  if (!display) return;
  display->show(primary, shownPart, changed);
  if (frames().marksItsFrames) {
    frames().writtenSinceFrame = true;
  } else {
    display->endFrame(primary);
  }
}

void showFlip(const PixelView& primary, const RECT& shownPart, const ChangedAreas& changed, bool waitForNext) {
  frames().marksItsFrames = true;
  frames().writtenSinceFrame = false;
  DisplayBackend* display = activeDisplay();
  if (!display) return;
  display->show(primary, shownPart, changed);
  display->endFrame(primary);
  if (waitForNext) display->waitForFrame();
}

void waitForVerticalBlank(const PixelView* primary) {
  frames().marksItsFrames = true;
  // Read before it is cleared, so two waits in a row after one write end one frame, not two.
  const bool frameComplete = frames().writtenSinceFrame;
  frames().writtenSinceFrame = false;
  DisplayBackend* display = activeDisplay();
  if (!display) return;
  if (frameComplete && primary) display->endFrame(*primary);
  display->waitForFrame();
}

void primaryGone() {
  // The next primary's program is judged afresh.
  frames() = FrameState{};
  if (DisplayBackend* display = activeDisplay()) display->primaryGone();
}

}  // namespace platform::directdraw
