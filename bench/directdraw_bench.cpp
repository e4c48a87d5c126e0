// The software DirectDraw at 16 bits per pixel, as the game uses it every frame: the colour
// fill of the back buffer, the opaque 800x600 background, a keyed 190x165 sprite cell and the
// flip, each beside memset/memcpy of the same bytes and SDL2's blitter on the same pixels.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "bench_window.h"
#include "display_list.h"
#include "win32.h"

namespace {

const int screenWidth = 800, screenHeight = 600;
const int cellWidth = 190, cellHeight = 165;
// The cell spans 300 to 490 across and 200 to 365 down, wholly inside the 800x600 target, so no
// clipping enters the keyed measurements.
const int cellX = 300, cellY = 200;
// All six green bits of a 5-6-5 pixel, with red and blue at zero. Both layers take the key as this
// raw pixel value.
const uint16_t pureGreen = 0x07E0;
const uint16_t fillValue = 0x18E3;

// A sprite cell as the sheets have it: an opaque figure on the pure-green key.
std::vector<uint16_t> spriteCell() {
  std::vector<uint16_t> pixels(cellWidth * cellHeight, pureGreen);
  for (int y = 0; y < cellHeight; ++y) {
    for (int x = 0; x < cellWidth; ++x) {
      // dx and dy are scaled so that the figure is an ellipse with half-axes of about 73 and 78.6
      // pixels. A row through the middle has 22 key pixels, 147 opaque ones and 21 key pixels, so
      // a keyed copy meets both long runs and edges.
      double dx = (x - cellWidth / 2.0) / (cellWidth / 2.6), dy = (y - cellHeight / 2.0) / (cellHeight / 2.1);
      uint16_t shade = static_cast<uint16_t>(x * 37 + y * 91);
      // An opaque pixel whose shade equalled the key would vanish in the keyed copy, so such a
      // shade becomes 0.
      if (dx * dx + dy * dy < 1.0) pixels[y * cellWidth + x] = shade == pureGreen ? 0 : shade;
    }
  }
  return pixels;
}

std::vector<uint16_t> background() {
  std::vector<uint16_t> pixels(screenWidth * screenHeight);
  // The multiplication binds before the shift, so a pixel is bits 16 to 31 of the product: index 1
  // gives 0x9E37. The values depend on the index alone, which gives Scene and SdlScene identical
  // backgrounds.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint16_t>(i * 2654435761u >> 16);
  return pixels;
}

// Exclusive 800x600x16 on the headless display, with a flipping chain and the two pictures.
class Scene {
 public:
  Scene() {
    std::string error;
    display = platform::displays::createDisplay("headless", error);
    platform::setActiveDisplay(display.get());
    DirectDrawCreateEx(NULL, reinterpret_cast<void**>(&directDraw), IID_IDirectDraw7, NULL);
    // DirectDraw allows exclusive mode only with a top-level window, and the level must be set
    // before the display mode can be changed.
    directDraw->SetCooperativeLevel(benchWindow(), DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE);
    directDraw->SetDisplayMode(screenWidth, screenHeight, 16, 0, 0);
    DDSURFACEDESC2 description = emptyDescription();
    description.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    // One back buffer makes a chain of two surfaces: front is the created primary, and back is
    // fetched from it as its attachment.
    description.dwBackBufferCount = 1;
    description.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_3DDEVICE;
    directDraw->CreateSurface(&description, &front, NULL);
    DDSCAPS2 caps{};
    caps.dwCaps = DDSCAPS_BACKBUFFER;
    front->GetAttachedSurface(&caps, &back);
    backdrop = picture(screenWidth, screenHeight, background());
    sprite = picture(cellWidth, cellHeight, spriteCell());
    DDCOLORKEY key = {pureGreen, pureGreen};
    sprite->SetColorKey(DDCKEY_SRCBLT, &key);
  }
  // GetAttachedSurface added a reference to back, so it is released separately from front. The
  // active display is cleared in this body because the display member is destroyed only after the
  // body ends.
  ~Scene() {
    sprite->Release();
    backdrop->Release();
    back->Release();
    front->Release();
    directDraw->Release();
    platform::setActiveDisplay(nullptr);
  }

  IDirectDraw7* directDraw = nullptr;
  IDirectDrawSurface7* front = nullptr;
  IDirectDrawSurface7* back = nullptr;
  IDirectDrawSurface7* backdrop = nullptr;
  IDirectDrawSurface7* sprite = nullptr;

 private:
  static DDSURFACEDESC2 emptyDescription() {
    DDSURFACEDESC2 description;
    std::memset(&description, 0, sizeof description);
    description.dwSize = sizeof description;
    return description;
  }

  // The description names no pixel format, so the surface takes that of the display mode. The
  // constructor must have set 16 bits per pixel first, or the two bytes per pixel copied here
  // would not fit the surface.
  IDirectDrawSurface7* picture(int width, int height, const std::vector<uint16_t>& pixels) {
    DDSURFACEDESC2 description = emptyDescription();
    description.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    description.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    description.dwWidth = width;
    description.dwHeight = height;
    IDirectDrawSurface7* surface = nullptr;
    directDraw->CreateSurface(&description, &surface, NULL);
    DDSURFACEDESC2 locked = emptyDescription();
    surface->Lock(NULL, &locked, DDLOCK_WAIT, NULL);
    for (int y = 0; y < height; ++y) {
      // Rows are placed by lPitch, which may be larger than the width * 2 bytes of pixels in a
      // row.
      std::memcpy(static_cast<uint8_t*>(locked.lpSurface) + y * locked.lPitch, &pixels[y * width], width * 2);
    }
    surface->Unlock(NULL);
    return surface;
  }

  std::unique_ptr<platform::DisplayBackend> display;
};

// The same pictures as SDL2 software surfaces; the sprite keyed and RLE-accelerated.
class SdlScene {
 public:
  SdlScene() {
    target = SDL_CreateRGBSurfaceWithFormat(0, screenWidth, screenHeight, 16, SDL_PIXELFORMAT_RGB565);
    backdrop = surface(screenWidth, screenHeight, background());
    sprite = surface(cellWidth, cellHeight, spriteCell());
    SDL_SetColorKey(sprite, SDL_TRUE, pureGreen);
    // This only asks for run-length encoding; SDL does the encoding when the surface is first
    // blitted.
    SDL_SetSurfaceRLE(sprite, 1);
  }
  ~SdlScene() {
    SDL_FreeSurface(sprite);
    SDL_FreeSurface(backdrop);
    SDL_FreeSurface(target);
  }

  SDL_Surface* target;
  SDL_Surface* backdrop;
  SDL_Surface* sprite;

 private:
  static SDL_Surface* surface(int width, int height, const std::vector<uint16_t>& pixels) {
    SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(0, width, height, 16, SDL_PIXELFORMAT_RGB565);
    for (int y = 0; y < height; ++y) {
      std::memcpy(static_cast<uint8_t*>(made->pixels) + y * made->pitch, &pixels[y * width], width * 2);
    }
    return made;
  }
};

// 960000 bytes for a frame and 62700 for a cell. The first factor is widened to 64 bits, so the
// products are computed in int64_t.
const int64_t frameBytes = int64_t{screenWidth} * screenHeight * 2;
const int64_t cellBytes = int64_t{cellWidth} * cellHeight * 2;

void ColourFill_DirectDraw(benchmark::State& state) {
  // The library may call a benchmark function several times to settle the iteration count, so each
  // call builds its own Scene and tears it down again. Timing starts at the loop, which keeps this
  // setup out of the result.
  Scene scene;
  DDBLTFX effects;
  std::memset(&effects, 0, sizeof effects);
  effects.dwSize = sizeof effects;
  effects.dwFillColor = fillValue;
  DDSURFACEDESC2 locked;
  std::memset(&locked, 0, sizeof locked);
  locked.dwSize = sizeof locked;
  for (auto _ : state) {
    scene.back->Blt(NULL, NULL, NULL, DDBLT_COLORFILL, &effects);
    // A whole fill is written when the surface is next read: the lock makes it so.
    scene.back->Lock(NULL, &locked, DDLOCK_WAIT, NULL);
    scene.back->Unlock(NULL);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * frameBytes);
}

void ColourFill_Memset(benchmark::State& state) {
  std::vector<uint8_t> frame(frameBytes);
  for (auto _ : state) {
    // memset repeats a single byte, here 0xE3, so the pixels differ from fillValue while the
    // number of bytes written is the same.
    std::memset(frame.data(), fillValue & 0xFF, frame.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * frameBytes);
}

void ColourFill_SdlFillRect(benchmark::State& state) {
  SdlScene scene;
  for (auto _ : state) {
    SDL_FillRect(scene.target, NULL, fillValue);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * frameBytes);
}

void OpaqueBltFast800x600_DirectDraw(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    scene.back->BltFast(0, 0, scene.backdrop, NULL, DDBLTFAST_NOCOLORKEY);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * frameBytes);
}

void OpaqueBltFast800x600_Memcpy(benchmark::State& state) {
  // Both vectors are written when they are constructed, so their memory pages are already in place
  // when timing starts.
  std::vector<uint8_t> from(frameBytes, 1), to(frameBytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), to.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * frameBytes);
}

void OpaqueBltFast800x600_SdlBlitSurface(benchmark::State& state) {
  SdlScene scene;
  for (auto _ : state) {
    SDL_BlitSurface(scene.backdrop, NULL, scene.target, NULL);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * frameBytes);
}

void KeyedBltFast190x165_DirectDraw(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    scene.back->BltFast(cellX, cellY, scene.sprite, NULL, DDBLTFAST_SRCCOLORKEY);
    benchmark::ClobberMemory();
  }
  // The rate counts the whole cell, key pixels included, so that it compares directly with the
  // memcpy of 62700 bytes.
  state.SetBytesProcessed(state.iterations() * cellBytes);
}

void KeyedBltFast190x165_Memcpy(benchmark::State& state) {
  // The cell is one contiguous block here, without the step from row to row that a blit into a
  // wider surface has to make.
  std::vector<uint8_t> from(cellBytes, 1), to(cellBytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), to.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * cellBytes);
}

void KeyedBltFast190x165_SdlBlitSurfaceRle(benchmark::State& state) {
  SdlScene scene;
  SDL_Rect at = {cellX, cellY, cellWidth, cellHeight};
  for (auto _ : state) {
    // SDL_BlitSurface writes the clipped rectangle back into its destination argument, so each
    // iteration passes a fresh copy.
    SDL_Rect placed = at;
    SDL_BlitSurface(scene.sprite, NULL, scene.target, &placed);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * cellBytes);
}

// One pixel: what a call costs before any pixel work, in the interception and the checks.
void OpaqueBltFast1x1_DirectDraw(benchmark::State& state) {
  Scene scene;
  // Right and bottom are exclusive, so this selects exactly one pixel. No byte rate is set, since
  // the time per call is the result.
  RECT pixel = {0, 0, 1, 1};
  for (auto _ : state) {
    scene.back->BltFast(cellX, cellY, scene.backdrop, &pixel, DDBLTFAST_NOCOLORKEY);
    benchmark::ClobberMemory();
  }
}

// A flip presents the whole front on the headless display; beside it what copying a frame costs.
void HeadlessFlip_DirectDraw(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    scene.front->Flip(NULL, 0);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * frameBytes);
}

// Runs the frame copy again under a flip name, so that a filter on HeadlessFlip lists the flip
// together with its references.
void HeadlessFlip_MemcpyOfAFrame(benchmark::State& state) { OpaqueBltFast800x600_Memcpy(state); }

void HeadlessFlip_SdlBlitSurfaceOfAFrame(benchmark::State& state) { OpaqueBltFast800x600_SdlBlitSurface(state); }

// The part of the name before the underscore is the operation and the rest is who performs it;
// registering them in this order keeps each operation's rows together in the output.
BENCHMARK(ColourFill_DirectDraw);
BENCHMARK(ColourFill_Memset);
BENCHMARK(ColourFill_SdlFillRect);
BENCHMARK(OpaqueBltFast800x600_DirectDraw);
BENCHMARK(OpaqueBltFast800x600_Memcpy);
BENCHMARK(OpaqueBltFast800x600_SdlBlitSurface);
BENCHMARK(KeyedBltFast190x165_DirectDraw);
BENCHMARK(KeyedBltFast190x165_Memcpy);
BENCHMARK(KeyedBltFast190x165_SdlBlitSurfaceRle);
BENCHMARK(OpaqueBltFast1x1_DirectDraw);
BENCHMARK(HeadlessFlip_DirectDraw);
BENCHMARK(HeadlessFlip_MemcpyOfAFrame);
BENCHMARK(HeadlessFlip_SdlBlitSurfaceOfAFrame);

}  // namespace

BENCHMARK_MAIN();
