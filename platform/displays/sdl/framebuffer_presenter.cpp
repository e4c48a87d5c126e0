// Frames scaled here into the window's framebuffer (XShm on X11), only the changed rectangles sent.
#include <cstring>
#include <vector>

#include "frame_presenter.h"
#include "frame_rows.h"

namespace platform::displays {
namespace {

// Columns [first, last) of one window row from one frame row of the same format: column x
// shows frame column columns[x].
template <typename Pixel>
void scaleRow(const uint8_t* sourceRow, uint8_t* destinationRow, const std::vector<int32_t>& columns, int32_t first,
              int32_t last) {
  const Pixel* source = reinterpret_cast<const Pixel*>(sourceRow);
  Pixel* destination = reinterpret_cast<Pixel*>(destinationRow);
  for (int32_t x = first; x < last; ++x) destination[x] = source[columns[x]];
}

// Each show() asks for the window's surface, places the frame in it, draws the changed areas by
// nearest pixel or the whole picture when smooth, lays the overlay on top and sends the touched
// rectangles. The drawn fields remember what the window last received, so a change of surface,
// size or place turns a partial update into a full one.
class FramebufferPresenter final : public FramePresenter {
 public:
  FramebufferPresenter(SDL_Window* window, Scaling scaling) : window(window), scaling(scaling) {}
  ~FramebufferPresenter() override {
    // Only the surfaces made here are freed; the window's own surface belongs to SDL.
    if (stagedSurface) SDL_FreeSurface(stagedSurface);
    if (stretched) SDL_FreeSurface(stretched);
  }

  void show(const PixelView& frame, const ChangedAreas& changed) override {
    // Asked for on each call, because SDL replaces the surface after a resize and an older pointer
    // would then dangle.
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (!target) return;
    const PlacedFrame placed = placeFrame(scaling, frame.width, frame.height, target->w, target->h);
    if (placed.width <= 0 || placed.height <= 0) return;
    ChangedAreas areas = changed;
    bool bordersRedrawn = false;
    // The size is compared as well as the pointer, since a new surface may get the old one's
    // address. Any difference means the pixels outside the changed areas can't be relied on, so
    // the window is blackened and the whole frame drawn.
    if (target != drawnTarget || target->w != drawnWidth || target->h != drawnHeight || placedChanged(placed)) {
      SDL_FillRect(target, nullptr, 0);
      drawnTarget = target;
      drawnWidth = target->w;
      drawnHeight = target->h;
      drawnPlace = placed;
      areas = ChangedAreas(wholeOf(frame));
      bordersRedrawn = true;
    }
    if (areas.empty()) return;
    SDL_Rect updated[ChangedAreas::capacity + 1];  // and the overlay
    int count = 0;
    if (scaling == Scaling::Smooth) {
      updated[count++] = showSmooth(frame, areas, target, placed);
    } else {
      // The nearest path writes pixels itself and so needs the lock; it ends before the overlay,
      // as SDL does not blit to a locked surface.
      if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
      for (const RECT& area : areas) updated[count++] = showNearest(frame, area, target, placed);
      if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    }
    // The frame's pixels went over the overlay's: it goes back on top.
    if (!overlay.pixels.empty()) {
      SDL_Rect place = overlayPlace(target->h);
      SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(overlay.pixels.data(), overlay.width, overlay.height,
                                                                32, overlay.width * 4, SDL_PIXELFORMAT_XRGB8888);
      if (picture) {
        // The blit writes the clipped rectangle back into `place`, so only what was really drawn
        // is listed for sending.
        SDL_BlitSurface(picture, nullptr, target, &place);
        updated[count++] = place;
      }
      if (picture) SDL_FreeSurface(picture);
    }
    // The black borders lie outside the listed rectangles, so after a refill the whole window has
    // to be sent.
    if (bordersRedrawn) {
      SDL_UpdateWindowSurface(window);
    } else {
      SDL_UpdateWindowSurfaceRects(window, updated, count);
    }
  }

  void redraw(const PixelView& frame) override {
    // No surface matches null, so show() takes its full path: borders blackened, all of the frame
    // drawn, everything sent.
    drawnTarget = nullptr;
    show(frame, ChangedAreas(wholeOf(frame)));
  }

 private:
  bool placedChanged(const PlacedFrame& placed) const {
    // A frame of another shape can land elsewhere in an unchanged window, and the old picture
    // would stay visible where black belongs.
    return placed.x != drawnPlace.x || placed.y != drawnPlace.y || placed.width != drawnPlace.width ||
           placed.height != drawnPlace.height;
  }

  // The frame in `format` at its own size, `area` of it brought up to date: the frame itself
  // where it already is in that format.
  const uint8_t* stagedArea(const PixelView& frame, const RECT& area, Uint32 format, int& pitch) {
    // Indexed frames are excluded by name: sdlFormatOf() gives them a 32-bit format, so the
    // comparison alone could pass palette indices off as finished pixels.
    if (frame.format != PixelFormat::Indexed8 && sdlFormatOf(frame.format) == format) {
      pitch = frame.pitch;
      return frame.bits;
    }
    RECT converted = area;
    if (!stagedSurface || stagedSurface->w != frame.width || stagedSurface->h != frame.height ||
        stagedSurface->format->format != format) {
      if (stagedSurface) SDL_FreeSurface(stagedSurface);
      stagedSurface = SDL_CreateRGBSurfaceWithFormat(0, frame.width, frame.height, SDL_BITSPERPIXEL(format), format);
      if (!stagedSurface) return nullptr;
      // A new surface holds nothing of the earlier frames, so the first conversion covers the
      // whole frame, not just `area`.
      converted = wholeOf(frame);
    }
    uint8_t* staged = static_cast<uint8_t*>(stagedSurface->pixels);
    convertArea(frame, converted, format,
                staged + static_cast<ptrdiff_t>(converted.top) * stagedSurface->pitch +
                    converted.left * stagedSurface->format->BytesPerPixel,
                stagedSurface->pitch, scratch);
    pitch = stagedSurface->pitch;
    return staged;
  }

  // Nearest pixel: each window pixel repeats one frame pixel, so only the window pixels of
  // the changed frame pixels are drawn.
  SDL_Rect showNearest(const PixelView& frame, const RECT& area, SDL_Surface* target, const PlacedFrame& placed) {
    const int bytes = target->format->BytesPerPixel;
    // Only the horizontal offset is added here; rows add placed.y themselves. Column numbers below
    // therefore count from the picture's left edge, not the window's.
    uint8_t* windowPixels = static_cast<uint8_t*>(target->pixels) + placed.x * bytes;
    if (placed.width == frame.width && placed.height == frame.height) {
      // At the frame's own size the area goes straight into the window, converted on the way.
      convertArea(frame, area, target->format->format,
                  windowPixels + static_cast<ptrdiff_t>(placed.y + area.top) * target->pitch + area.left * bytes,
                  target->pitch, scratch);
      return {placed.x + area.left, placed.y + area.top, area.right - area.left, area.bottom - area.top};
    }
    int stagedPitch = 0;
    const uint8_t* staged = stagedArea(frame, area, target->format->format, stagedPitch);
    if (!staged) return {0, 0, 0, 0};
    // The table depends on these two widths alone, so it serves all rows and later frames until
    // one of them changes.
    if (static_cast<int32_t>(columns.size()) != placed.width || columnsFrameWidth != frame.width) {
      columns.resize(static_cast<size_t>(placed.width));
      for (int32_t x = 0; x < placed.width; ++x) columns[x] = static_cast<int32_t>(int64_t{x} * frame.width / placed.width);
      columnsFrameWidth = frame.width;
    }
    // The first window pixel that shows frame pixel p is ceil(p * placed / frame).
    auto firstShowing = [](int32_t p, int32_t placedSize, int32_t frameSize) {
      // With 800 frame columns on 1200 window columns, frame column 1 starts at ceil(1.5) = 2 and
      // column 2 at 3, so window column 2 alone shows it, as 2 * 800 / 1200 = 1 confirms. When
      // shrinking, both ends can coincide and nothing is drawn.
      return static_cast<int32_t>((int64_t{p} * placedSize + frameSize - 1) / frameSize);
    };
    const int32_t left = firstShowing(area.left, placed.width, frame.width);
    const int32_t right = firstShowing(area.right, placed.width, frame.width);
    const int32_t top = firstShowing(area.top, placed.height, frame.height);
    const int32_t bottom = firstShowing(area.bottom, placed.height, frame.height);
    int32_t previousSourceRow = -1;
    for (int32_t row = top; row < bottom; ++row) {
      const int32_t sourceRow = static_cast<int32_t>(int64_t{row} * frame.height / placed.height);
      uint8_t* destination = windowPixels + static_cast<ptrdiff_t>(placed.y + row) * target->pitch;
      // Enlarged, neighbouring window rows often show the same frame row, so the row just drawn
      // above is copied. The starting value of -1 matches no row, so the first is always scaled
      // from the frame.
      if (sourceRow == previousSourceRow) {
        std::memcpy(destination + left * bytes, destination - target->pitch + left * bytes,
                    static_cast<size_t>(right - left) * bytes);
        continue;
      }
      previousSourceRow = sourceRow;
      const uint8_t* source = staged + static_cast<ptrdiff_t>(sourceRow) * stagedPitch;
      if (bytes == 4) {
        scaleRow<uint32_t>(source, destination, columns, left, right);
      } else if (bytes == 2) {
        scaleRow<uint16_t>(source, destination, columns, left, right);
      } else {
        // Pixels of other sizes, such as three bytes, have no matching integer type and are copied
        // bytewise.
        for (int32_t x = left; x < right; ++x) std::memcpy(destination + x * bytes, source + columns[x] * bytes, bytes);
      }
    }
    return {placed.x + left, placed.y + top, right - left, bottom - top};
  }

  // Filtered: SDL's linear stretch works between equal 32-bit formats only, so the frame is
  // staged at 32 bits and, for a window of another depth, stretched beside it first. Every
  // window pixel blends several frame pixels: the whole frame is stretched again.
  SDL_Rect showSmooth(const PixelView& frame, const ChangedAreas& areas, SDL_Surface* target, const PlacedFrame& placed) {
    const bool directly = target->format->BytesPerPixel == 4;
    const Uint32 format = directly ? target->format->format : Uint32{SDL_PIXELFORMAT_XRGB8888};
    int stagedPitch = 0;
    const uint8_t* staged = nullptr;
    // Each area is brought up to date in the staged copy before the one stretch; show() has
    // already returned if there are none, so `staged` stays null only on failure.
    for (const RECT& area : areas) staged = stagedArea(frame, area, format, stagedPitch);
    if (!staged) return {0, 0, 0, 0};
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(staged), frame.width, frame.height,
                                                             32, stagedPitch, format);
    if (!source) return {0, 0, 0, 0};
    SDL_Rect whole = sdlRect(placed);
    if (directly) {
      SDL_SoftStretchLinear(source, nullptr, target, &whole);
    } else {
      // Kept between frames and remade when the placed size changes. Its format needs no check:
      // this branch always uses XRGB8888.
      if (!stretched || stretched->w != placed.width || stretched->h != placed.height) {
        if (stretched) SDL_FreeSurface(stretched);
        stretched = SDL_CreateRGBSurfaceWithFormat(0, placed.width, placed.height, 32, format);
      }
      if (stretched && SDL_SoftStretchLinear(source, nullptr, stretched, nullptr) == 0) {
        SDL_BlitSurface(stretched, nullptr, target, &whole);
      }
    }
    SDL_FreeSurface(source);
    return whole;
  }

  SDL_Window* window;
  Scaling scaling;
  // Only compared, never dereferenced, since SDL may have freed the surface meanwhile.
  SDL_Surface* drawnTarget = nullptr;
  int drawnWidth = 0;
  int drawnHeight = 0;
  PlacedFrame drawnPlace{};
  // Keeps the converted frame between calls, which is why converting just the changed areas is
  // enough.
  SDL_Surface* stagedSurface = nullptr;
  SDL_Surface* stretched = nullptr;
  std::vector<int32_t> columns;
  int32_t columnsFrameWidth = 0;
  std::vector<uint32_t> scratch;
};

}  // namespace

std::unique_ptr<FramePresenter> createFramebufferPresenter(SDL_Window* window, Scaling scaling,
                                                           std::string& error) {
  // Set before the surface is first asked for, as SDL reads the hint when it creates the window's
  // framebuffer; "0" keeps SDL from putting a renderer behind it.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!SDL_GetWindowSurface(window)) {
    error = SDL_GetError();
    return nullptr;
  }
  return std::make_unique<FramebufferPresenter>(window, scaling);
}

}  // namespace platform::displays
