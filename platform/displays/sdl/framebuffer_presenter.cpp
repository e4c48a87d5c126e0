// Frames scaled here into the window's framebuffer (XShm on X11), only the changed rows sent.
#include <cstring>
#include <vector>

#include "frame_presenter.h"
#include "frame_rows.h"

namespace platform::displays {
namespace {

// One window row from one frame row of the same format: column x shows frame column columns[x].
template <typename Pixel>
void scaleRow(const uint8_t* sourceRow, uint8_t* destinationRow, const std::vector<int32_t>& columns) {
  const Pixel* source = reinterpret_cast<const Pixel*>(sourceRow);
  Pixel* destination = reinterpret_cast<Pixel*>(destinationRow);
  for (size_t x = 0; x < columns.size(); ++x) destination[x] = source[columns[x]];
}

class FramebufferPresenter final : public FramePresenter {
 public:
  FramebufferPresenter(SDL_Window* window, Scaling scaling) : window(window), scaling(scaling) {}
  ~FramebufferPresenter() override {
    if (stagedSurface) SDL_FreeSurface(stagedSurface);
    if (stretched) SDL_FreeSurface(stretched);
  }

  void show(const PixelView& frame, RowSpan changed) override {
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (!target) return;
    const PlacedFrame placed = placeFrame(scaling, frame.width, frame.height, target->w, target->h);
    if (placed.width <= 0 || placed.height <= 0) return;
    if (target != drawnTarget || target->w != drawnWidth || target->h != drawnHeight || placedChanged(placed)) {
      SDL_FillRect(target, nullptr, 0);
      drawnTarget = target;
      drawnWidth = target->w;
      drawnHeight = target->h;
      drawnPlace = placed;
      changed = {0, frame.height};
      bordersRedrawn = true;
    }
    if (changed.empty()) return;
    SDL_Rect updated = scaling == Scaling::Smooth ? showSmooth(frame, changed, target, placed)
                                                  : showNearest(frame, changed, target, placed);
    if (bordersRedrawn) {
      SDL_UpdateWindowSurface(window);
      bordersRedrawn = false;
    } else if (updated.h > 0) {
      SDL_UpdateWindowSurfaceRects(window, &updated, 1);
    }
  }

  void redraw(const PixelView& frame) override {
    drawnTarget = nullptr;
    show(frame, {0, frame.height});
  }

 private:
  bool placedChanged(const PlacedFrame& placed) const {
    return placed.x != drawnPlace.x || placed.y != drawnPlace.y || placed.width != drawnPlace.width ||
           placed.height != drawnPlace.height;
  }

  // The frame in `format` at its own size: the frame itself where it already is in that format.
  const uint8_t* stagedRows(const PixelView& frame, RowSpan& changed, Uint32 format, int& pitch) {
    if (frame.format != PixelFormat::Indexed8 && sdlFormatOf(frame.format) == format) {
      pitch = frame.pitch;
      return frame.bits;
    }
    if (!stagedSurface || stagedSurface->w != frame.width || stagedSurface->h != frame.height ||
        stagedSurface->format->format != format) {
      if (stagedSurface) SDL_FreeSurface(stagedSurface);
      stagedSurface = SDL_CreateRGBSurfaceWithFormat(0, frame.width, frame.height, SDL_BITSPERPIXEL(format), format);
      if (!stagedSurface) return nullptr;
      changed = {0, frame.height};
    }
    convertRows(frame, changed, format,
                static_cast<uint8_t*>(stagedSurface->pixels) + static_cast<ptrdiff_t>(changed.first) * stagedSurface->pitch,
                stagedSurface->pitch, paletteRows);
    pitch = stagedSurface->pitch;
    return static_cast<const uint8_t*>(stagedSurface->pixels);
  }

  // Nearest pixel: each window row repeats one frame row, so only the window rows of the
  // changed frame rows are drawn.
  SDL_Rect showNearest(const PixelView& frame, RowSpan changed, SDL_Surface* target, const PlacedFrame& placed) {
    if (placed.width == frame.width && placed.height == frame.height) return showUnscaled(frame, changed, target, placed);
    int stagedPitch = 0;
    const uint8_t* staged = stagedRows(frame, changed, target->format->format, stagedPitch);
    if (!staged) return {0, 0, 0, 0};
    if (static_cast<int32_t>(columns.size()) != placed.width || columnsFrameWidth != frame.width) {
      columns.resize(static_cast<size_t>(placed.width));
      for (int32_t x = 0; x < placed.width; ++x) columns[x] = static_cast<int32_t>(int64_t{x} * frame.width / placed.width);
      columnsFrameWidth = frame.width;
    }
    const int bytes = target->format->BytesPerPixel;
    // The first window row that shows frame row y is ceil(y * placed.height / frame.height).
    auto firstWindowRow = [&](int32_t y) {
      return static_cast<int32_t>((int64_t{y} * placed.height + frame.height - 1) / frame.height);
    };
    const int32_t top = firstWindowRow(changed.first);
    const int32_t bottom = firstWindowRow(changed.last);
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    uint8_t* windowPixels = static_cast<uint8_t*>(target->pixels) + placed.x * bytes;
    int32_t previousSourceRow = -1;
    for (int32_t row = top; row < bottom; ++row) {
      const int32_t sourceRow = static_cast<int32_t>(int64_t{row} * frame.height / placed.height);
      uint8_t* destination = windowPixels + static_cast<ptrdiff_t>(placed.y + row) * target->pitch;
      if (sourceRow == previousSourceRow) {
        std::memcpy(destination, destination - target->pitch, static_cast<size_t>(placed.width) * bytes);
        continue;
      }
      previousSourceRow = sourceRow;
      const uint8_t* source = staged + static_cast<ptrdiff_t>(sourceRow) * stagedPitch;
      if (bytes == 4) {
        scaleRow<uint32_t>(source, destination, columns);
      } else if (bytes == 2) {
        scaleRow<uint16_t>(source, destination, columns);
      } else {
        for (int32_t x = 0; x < placed.width; ++x) std::memcpy(destination + x * bytes, source + columns[x] * bytes, bytes);
      }
    }
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return {placed.x, placed.y + top, placed.width, bottom - top};
  }

  // At the frame's own size the changed rows go straight into the window, converted on the way.
  SDL_Rect showUnscaled(const PixelView& frame, RowSpan changed, SDL_Surface* target, const PlacedFrame& placed) {
    if (SDL_MUSTLOCK(target)) SDL_LockSurface(target);
    uint8_t* firstRow = static_cast<uint8_t*>(target->pixels) +
                        static_cast<ptrdiff_t>(placed.y + changed.first) * target->pitch +
                        placed.x * target->format->BytesPerPixel;
    convertRows(frame, changed, target->format->format, firstRow, target->pitch, paletteRows);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
    return {placed.x, placed.y + changed.first, placed.width, changed.last - changed.first};
  }

  // Filtered: SDL's linear stretch works between equal 32-bit formats only, so the frame is
  // staged at 32 bits and, for a window of another depth, stretched beside it first.
  SDL_Rect showSmooth(const PixelView& frame, RowSpan changed, SDL_Surface* target, const PlacedFrame& placed) {
    const bool directly = target->format->BytesPerPixel == 4;
    const Uint32 format = directly ? target->format->format : Uint32{SDL_PIXELFORMAT_XRGB8888};
    int stagedPitch = 0;
    const uint8_t* staged = stagedRows(frame, changed, format, stagedPitch);
    if (!staged) return {0, 0, 0, 0};
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(staged), frame.width, frame.height,
                                                             32, stagedPitch, format);
    if (!source) return {0, 0, 0, 0};
    SDL_Rect whole = sdlRect(placed);
    if (directly) {
      SDL_SoftStretchLinear(source, nullptr, target, &whole);
    } else {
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
  SDL_Surface* drawnTarget = nullptr;
  int drawnWidth = 0;
  int drawnHeight = 0;
  PlacedFrame drawnPlace{};
  bool bordersRedrawn = false;
  SDL_Surface* stagedSurface = nullptr;
  SDL_Surface* stretched = nullptr;
  std::vector<int32_t> columns;
  int32_t columnsFrameWidth = 0;
  std::vector<uint32_t> paletteRows;
};

}  // namespace

std::unique_ptr<FramePresenter> createFramebufferPresenter(SDL_Window* window, Scaling scaling,
                                                           std::string& error) {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!SDL_GetWindowSurface(window)) {
    error = SDL_GetError();
    return nullptr;
  }
  return std::make_unique<FramebufferPresenter>(window, scaling);
}

}  // namespace platform::displays
