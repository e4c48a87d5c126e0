// Frames streamed into a texture that the graphics driver scales and presents; changed areas
// wait in the texture until the next presentPending().
#include <vector>

#include "frame_presenter.h"
#include "frame_rows.h"

namespace platform::displays {
namespace {

// show() only writes into the texture and sets `pending`; presentPending() draws the texture,
// borders and overlay and clears the flag. Several show() calls can thus share one presentation.
// The presenter owns the renderer it is given.
class RendererPresenter final : public FramePresenter {
 public:
  RendererPresenter(SDL_Renderer* renderer, Scaling scaling) : renderer(renderer), scaling(scaling) {}
  ~RendererPresenter() override {
    // The texture goes first, because destroying the renderer frees its textures too.
    if (texture) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
  }

  void show(const PixelView& frame, const ChangedAreas& changed) override {
    const Uint32 format = sdlFormatOf(frame.format);
    ChangedAreas areas = changed;
    if (!texture || textureWidth != frame.width || textureHeight != frame.height || textureFormat != format) {
      if (texture) SDL_DestroyTexture(texture);
      texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, frame.width, frame.height);
      textureWidth = frame.width;
      textureHeight = frame.height;
      textureFormat = format;
      // A new texture has no earlier content, so the whole frame is uploaded whatever changed. If
      // creation failed, the null texture makes the next show() try again.
      areas = ChangedAreas(wholeOf(frame));
      if (!texture) return;
      SDL_SetTextureScaleMode(texture, scaling == Scaling::Smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    }
    for (const RECT& area : areas) {
      void* pixels = nullptr;
      int pitch = 0;
      // The right and bottom edges are exclusive: an area from 10,20 to 30,50 locks 20 by 30
      // pixels at 10,20.
      SDL_Rect locked{area.left, area.top, area.right - area.left, area.bottom - area.top};
      if (SDL_LockTexture(texture, &locked, &pixels, &pitch) != 0) continue;
      // `pixels` points at the locked area's first pixel, not the texture's, so no offset is
      // added. Locked memory need not hold the old pixels, hence every one in the area is written.
      convertArea(frame, area, format, static_cast<uint8_t*>(pixels), pitch, scratch);
      SDL_UnlockTexture(texture);
      pending = true;
    }
  }

  void presentPending() override {
    if (!pending || !texture) return;
    pending = false;
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    // Worked out anew each time from the current output size, so a resized window needs no notice
    // here.
    SDL_Rect target = sdlRect(placeFrame(scaling, textureWidth, textureHeight, outputWidth, outputHeight));
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    // The back buffer's content is undefined after a present, so borders, frame and overlay are
    // all drawn again each time.
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &target);
    drawOverlay(outputHeight);
    SDL_RenderPresent(renderer);
  }

  bool hasPending() const override { return pending; }

 private:
  void drawOverlay(int outputHeight) {
    if (overlay.pixels.empty()) return;
    // Made and destroyed within each presentation, so a changed overlay needs no tracking; on
    // failure the frame is shown without it.
    SDL_Texture* picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STATIC,
                                             overlay.width, overlay.height);
    if (!picture) return;
    SDL_UpdateTexture(picture, nullptr, overlay.pixels.data(), overlay.width * 4);
    const SDL_Rect place = overlayPlace(outputHeight);
    SDL_RenderCopy(renderer, picture, nullptr, &place);
    SDL_DestroyTexture(picture);
  }

  SDL_Renderer* renderer;
  Scaling scaling;
  SDL_Texture* texture = nullptr;
  int textureWidth = 0;
  int textureHeight = 0;
  Uint32 textureFormat = 0;
  bool pending = false;
  std::vector<uint32_t> scratch;
};

}  // namespace

std::unique_ptr<FramePresenter> createRendererPresenter(SDL_Window* window, Scaling scaling, bool vsync,
                                                        std::string& error) {
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
  // On failure SDL's message goes into `error` and the caller gets null.
  if (!renderer) {
    error = SDL_GetError();
    return nullptr;
  }
  return std::make_unique<RendererPresenter>(renderer, scaling);
}

}  // namespace platform::displays
