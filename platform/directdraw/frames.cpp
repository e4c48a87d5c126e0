#include "frames.h"

#include <array>
#include <cstring>

#include "rectangles.h"

namespace platform::directdraw {
namespace {

struct FrameState {
  // The program flipped or waited for the vertical blank: those mark its frames from now on.
  bool marksItsFrames = false;
  bool writtenSinceFrame = false;
  // The colours an 8-bit primary was last shown through (none: the system palette's).
  bool colorsKnown = false;
  bool systemColors = false;
  std::array<PaletteColor, 256> colors{};
};

FrameState& frames() {
  static FrameState state;
  return state;
}

// 8-bit pixels show through a palette that can change without a write: once it did, all of
// the primary is shown again, not only what was written.
ChangedAreas throughShownColors(const PixelView& primary, const ChangedAreas& changed) {
  FrameState& state = frames();
  if (primary.format != PixelFormat::Indexed8) {
    state.colorsKnown = false;
    return changed;
  }
  const bool same = state.colorsKnown && state.systemColors == !primary.palette &&
                    (!primary.palette || std::memcmp(primary.palette, state.colors.data(), sizeof state.colors) == 0);
  if (same) return changed;
  state.colorsKnown = true;
  state.systemColors = !primary.palette;
  if (primary.palette) std::memcpy(state.colors.data(), primary.palette, sizeof state.colors);
  return ChangedAreas(wholeRect(primary.width, primary.height));
}

}  // namespace

void showWrite(const PixelView& primary, const RECT& shownPart, const ChangedAreas& changed) {
  DisplayBackend* display = activeDisplay();
  if (!display) return;
  display->show(primary, shownPart, throughShownColors(primary, changed));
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
  display->show(primary, shownPart, throughShownColors(primary, changed));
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
