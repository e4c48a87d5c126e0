/*
 * Puts frames into an SDL window in one of two ways, and finds out whether the machine has
 * graphics hardware worth using for it. Both presenters first pass a frame through uploadable,
 * which gives pixels SDL can read, and ask placedIn where the picture goes; one then draws a
 * texture through a renderer, the other blits into the window's own surface. Each keeps its
 * conversion buffer and its texture or scaled surface from frame to frame and makes the latter
 * anew only when size or format changes.
 */
#include "frame_presenter.h"

#include <cstring>
#include <filesystem>

#include "letterbox.h"
#include "rgb_conversion.h"

namespace platform::displays {
namespace {

// A frame in a form SDL takes: 5-6-5 and 32-bit pixels as they are, 8-bit ones converted
// through the palette, since neither path scales palettised pixels well.
struct UploadablePixels {
  // Borrowed: points either into the frame itself or into the caller's `converted` buffer, so it
  // holds only until one of them changes.
  const void* pixels;
  int pitch;
  Uint32 format;
};

// `converted` is touched only for the formats that need it, and keeps its memory between frames.
// Its rows are packed, which makes the pitch width * 4: 2560 bytes for a 640-pixel row.
UploadablePixels uploadable(const PixelView& frame, std::vector<uint32_t>& converted) {
  switch (frame.format) {
    case PixelFormat::Rgb565:
      return {frame.bits, frame.pitch, SDL_PIXELFORMAT_RGB565};
    case PixelFormat::Xrgb8888:
      return {frame.bits, frame.pitch, SDL_PIXELFORMAT_XRGB8888};
    case PixelFormat::Indexed8:
    case PixelFormat::Argb8888:
      break;
  }
  converted.resize(static_cast<size_t>(frame.width) * frame.height);
  for (int32_t y = 0; y < frame.height; ++y) {
    convertRowToXrgb(frame, 0, y, frame.width, converted.data() + static_cast<size_t>(y) * frame.width);
  }
  return {converted.data(), frame.width * 4, SDL_PIXELFORMAT_XRGB8888};
}

SDL_Rect placedIn(int frameWidth, int frameHeight, int windowWidth, int windowHeight) {
  PlacedFrame placed = letterbox(frameWidth, frameHeight, windowWidth, windowHeight);
  return {placed.x, placed.y, placed.width, placed.height};
}

// Owns the renderer it is given, and the texture made from it, but not the window.
class RendererPresenter final : public FramePresenter {
 public:
  explicit RendererPresenter(SDL_Renderer* renderer) : renderer(renderer) {}
  ~RendererPresenter() override {
    // The texture goes first: destroying a renderer frees its textures too, and the pointer would
    // then be stale.
    if (texture) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
  }

  void show(const PixelView& frame) override {
    UploadablePixels pixels = uploadable(frame, converted);
    // A texture's size and format are fixed when it is made, so a change from 640x480 to 800x600
    // needs a new one. If making it fails, the pointer stays null, this frame is skipped and the
    // next one tries again.
    if (!texture || textureWidth != frame.width || textureHeight != frame.height || textureFormat != pixels.format) {
      if (texture) SDL_DestroyTexture(texture);
      texture = SDL_CreateTexture(renderer, pixels.format, SDL_TEXTUREACCESS_STREAMING, frame.width, frame.height);
      textureWidth = frame.width;
      textureHeight = frame.height;
      textureFormat = pixels.format;
    }
    if (!texture) return;
    SDL_UpdateTexture(texture, nullptr, pixels.pixels, pixels.pitch);
    draw();
  }

  void showAgain() override {
    if (texture) draw();
  }

 private:
  // Needs a texture; both callers check. The output size is asked for at every draw, so a resized
  // window gets a fresh placement.
  void draw() {
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    SDL_Rect target = placedIn(textureWidth, textureHeight, outputWidth, outputHeight);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    // Clears the whole target, which paints the black bars; what a back buffer holds after a
    // present is undefined.
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, &target);
    SDL_RenderPresent(renderer);
  }

  SDL_Renderer* renderer;
  SDL_Texture* texture = nullptr;
  int textureWidth = 0;
  int textureHeight = 0;
  Uint32 textureFormat = 0;
  std::vector<uint32_t> converted;
};

// Borrows the window, and frees only the `scaled` surface it makes itself.
class FramebufferPresenter final : public FramePresenter {
 public:
  explicit FramebufferPresenter(SDL_Window* window) : window(window) {}
  ~FramebufferPresenter() override {
    if (scaled) SDL_FreeSurface(scaled);
  }

  void show(const PixelView& frame) override {
    // Asked for with each frame, because SDL makes a new surface after the window changes size.
    // SDL owns it, so it is not freed here.
    SDL_Surface* target = SDL_GetWindowSurface(window);
    if (!target) return;
    UploadablePixels pixels = uploadable(frame, converted);
    // Wraps the pixels without copying them; freeing this surface later leaves them alone. They
    // must stay in place until the blits below are done.
    SDL_Surface* source =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<void*>(pixels.pixels), frame.width, frame.height,
                                           SDL_BITSPERPIXEL(pixels.format), pixels.pitch, pixels.format);
    if (!source) return;
    SDL_Rect placed = placedIn(frame.width, frame.height, target->w, target->h);
    if (placed.w == frame.width && placed.h == frame.height) {
      // A frame that covers the whole window needs no black behind it, which saves the fill.
      if (placed.w != target->w || placed.h != target->h) SDL_FillRect(target, nullptr, 0);
      SDL_BlitSurface(source, nullptr, target, &placed);
    } else {
      SDL_FillRect(target, nullptr, 0);
      // SDL stretches quickly only between equal formats: convert at frame size first.
      SDL_Surface* sameFormat = convertedForScaling(source, target->format->format);
      // Without the intermediate surface the window just shows black for this frame.
      if (sameFormat) SDL_BlitScaled(sameFormat, nullptr, target, &placed);
    }
    SDL_FreeSurface(source);
    SDL_UpdateWindowSurface(window);
  }

  void showAgain() override {
    if (SDL_GetWindowSurface(window)) SDL_UpdateWindowSurface(window);
  }

 private:
  // Returns either `source` itself or the `scaled` member, so the caller must not free the result.
  SDL_Surface* convertedForScaling(SDL_Surface* source, Uint32 format) {
    if (source->format->format == format) return source;
    if (!scaled || scaled->w != source->w || scaled->h != source->h || scaled->format->format != format) {
      if (scaled) SDL_FreeSurface(scaled);
      scaled = SDL_CreateRGBSurfaceWithFormat(0, source->w, source->h, SDL_BITSPERPIXEL(format), format);
      if (!scaled) return nullptr;
    }
    // Both surfaces have the same size, so this blit only changes the pixel format.
    SDL_BlitSurface(source, nullptr, scaled, nullptr);
    return scaled;
  }

  SDL_Window* window;
  SDL_Surface* scaled = nullptr;
  std::vector<uint32_t> converted;
};

bool namesSoftwareRasterizer(const char* glRenderer) {
  for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
    // Looks for the name anywhere in the string, since drivers add details such as versions around
    // it. Upper and lower case count.
    if (std::strstr(glRenderer, name)) return true;
  }
  return false;
}

// Graphics hardware that OpenGL can draw with shows itself as a render node.
bool anyRenderNode() {
  // With an error code, a missing /dev/dri gives an empty range instead of an exception, and the
  // answer is false.
  std::error_code failure;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", failure)) {
    // rfind from position 0 tests the beginning only: renderD128 counts, card0 does not.
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  }
  return false;
}

}  // namespace

bool hardwareRendererAvailable() {
  // Without one there is nothing to find, and OpenGL need not be loaded to learn it.
  if (!anyRenderNode()) return false;
  // Hidden, so that the test does not flash a window on the screen.
  SDL_Window* probe = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
  if (!probe) return false;
  bool hardware = false;
  if (SDL_Renderer* renderer = SDL_CreateRenderer(probe, -1, SDL_RENDERER_ACCELERATED)) {
    SDL_RendererInfo info;
    hardware = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    // OpenGL drivers call themselves accelerated even when the rasterizer is software.
    if (hardware && std::strncmp(info.name, "opengl", 6) == 0) {
      using GetString = const unsigned char* (*)(unsigned);
      // This works only while the probe's renderer exists, whose creation made an OpenGL context
      // current. If the function or the name cannot be had, the answer is no hardware.
      auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
      const unsigned glRendererName = 0x1F01;
      const unsigned char* name = getString ? getString(glRendererName) : nullptr;
      hardware = name && !namesSoftwareRasterizer(reinterpret_cast<const char*>(name));
    }
    SDL_DestroyRenderer(renderer);
  }
  SDL_DestroyWindow(probe);
  return hardware;
}

// The presenter takes over the renderer; the window stays the caller's and must outlive it.
std::unique_ptr<FramePresenter> createRendererPresenter(SDL_Window* window, std::string& error) {
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) {
    error = SDL_GetError();
    return nullptr;
  }
  return std::make_unique<RendererPresenter>(renderer);
}

std::unique_ptr<FramePresenter> createFramebufferPresenter(SDL_Window* window, std::string& error) {
  // Set before the first SDL_GetWindowSurface, as SDL reads the hint when it sets up the window's
  // framebuffer; "0" keeps it from going through a texture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!SDL_GetWindowSurface(window)) {
    error = SDL_GetError();
    return nullptr;
  }
  return std::make_unique<FramebufferPresenter>(window);
}

}  // namespace platform::displays
