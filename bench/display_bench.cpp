// The host displays' presentation of an 800x600 RGB565 frame: SDL's two paths (a streamed
// texture through the renderer, the window's framebuffer through SDL's blitter), 1:1 and
// scaled to a 1024x768 desktop, and the headless display's BMP capture; beside memcpy of the
// frame and SDL's own 5-6-5 to 32-bit blit. The SDL cases need an X display (Xvfb will do);
// pacing is left out, so the figures are what each path costs.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "headless/frame_capture.h"
#include "sdl/frame_presenter.h"
#include "rgb_conversion.h"

namespace {

using platform::PixelFormat;
using platform::PixelView;

const int frameWidth = 800, frameHeight = 600;

std::vector<uint16_t>& framePixels() {
  static std::vector<uint16_t> pixels = [] {
    std::vector<uint16_t> made(frameWidth * frameHeight);
    for (size_t i = 0; i < made.size(); ++i) made[i] = static_cast<uint16_t>(i * 2654435761u >> 16);
    return made;
  }();
  return pixels;
}

PixelView frameView() {
  return {reinterpret_cast<uint8_t*>(framePixels().data()),
          frameWidth,
          frameHeight,
          frameWidth * 2,
          PixelFormat::Rgb565,
          nullptr};
}

using PresenterMaker = std::unique_ptr<platform::displays::FramePresenter> (*)(SDL_Window*, std::string&);

std::unique_ptr<platform::displays::FramePresenter> framebufferPresenter(SDL_Window* window, std::string& error) {
  return platform::displays::createFramebufferPresenter(window, platform::displays::Scaling::Fit, error);
}
std::unique_ptr<platform::displays::FramePresenter> rendererPresenter(SDL_Window* window, std::string& error) {
  return platform::displays::createRendererPresenter(window, platform::displays::Scaling::Fit, false, error);
}

// Presents the frame in a window of the given size, as many times as the benchmark asks.
void presentThrough(benchmark::State& state, PresenterMaker make, int windowWidth, int windowHeight) {
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  // As the SDL display does: X11 where there is no Wayland, whose client would only complain.
  if (!std::getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no display to open a window on");
    return;
  }
  SDL_Window* window = SDL_CreateWindow("bench", 0, 0, windowWidth, windowHeight, 0);
  std::string error;
  std::unique_ptr<platform::displays::FramePresenter> presenter = window ? make(window, error) : nullptr;
  if (!presenter) {
    state.SkipWithError("cannot present into a window");
  } else {
    PixelView frame = frameView();
    for (auto _ : state) {
      framePixels()[state.iterations() % framePixels().size()] ^= 1;
      // The whole frame, as after a change everywhere: the presenter's whole cost.
      presenter->show(frame, platform::ChangedAreas({0, 0, frameWidth, frameHeight}));
      presenter->presentPending();
      SDL_PumpEvents();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * frameWidth * frameHeight * 2);
  }
  presenter.reset();
  if (window) SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlFramebuffer_800x600(benchmark::State& state) {
  presentThrough(state, framebufferPresenter, 800, 600);
}
void SdlFramebuffer_ScaledTo1024x768(benchmark::State& state) {
  presentThrough(state, framebufferPresenter, 1024, 768);
}
void SdlRenderer_800x600(benchmark::State& state) {
  presentThrough(state, rendererPresenter, 800, 600);
}
void SdlRenderer_ScaledTo1024x768(benchmark::State& state) {
  presentThrough(state, rendererPresenter, 1024, 768);
}

void Floor_MemcpyOfAFrame(benchmark::State& state) {
  std::vector<uint16_t> target(framePixels().size());
  for (auto _ : state) {
    std::memcpy(target.data(), framePixels().data(), target.size() * 2);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * frameWidth * frameHeight * 2);
}

void Peer_SdlBlit565To8888(benchmark::State& state) {
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(framePixels().data(), frameWidth, frameHeight, 16,
                                                           frameWidth * 2, SDL_PIXELFORMAT_RGB565);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, frameWidth, frameHeight, 32, SDL_PIXELFORMAT_XRGB8888);
  for (auto _ : state) {
    SDL_BlitSurface(source, nullptr, target, nullptr);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * frameWidth * frameHeight * 2);
  SDL_FreeSurface(target);
  SDL_FreeSurface(source);
}

void HeadlessCapture_Bmp24(benchmark::State& state) {
  const std::string path = "display-bench-capture.bmp";
  PixelView frame = frameView();
  std::string error;
  for (auto _ : state) {
    if (!platform::displays::writeBmp24(path, frame, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * frameWidth * frameHeight * 2);
  std::remove(path.c_str());
}

// The display's own 5-6-5 to XRGB8888 rows beside SDL_ConvertPixels of the same frame.
void Convert565ToXrgb_OwnRows(benchmark::State& state) {
  std::vector<uint32_t> target(framePixels().size());
  const PixelView frame = frameView();
  for (auto _ : state) {
    platform::displays::convertArea(frame, {0, 0, frameWidth, frameHeight}, PixelFormat::Xrgb8888,
                                    reinterpret_cast<uint8_t*>(target.data()), frameWidth * 4);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * frameWidth * frameHeight);
}

void Peer_SdlConvertPixels565ToXrgb(benchmark::State& state) {
  std::vector<uint32_t> target(framePixels().size());
  for (auto _ : state) {
    SDL_ConvertPixels(frameWidth, frameHeight, SDL_PIXELFORMAT_RGB565, framePixels().data(), frameWidth * 2,
                      SDL_PIXELFORMAT_XRGB8888, target.data(), frameWidth * 4);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * frameWidth * frameHeight);
}

}  // namespace

BENCHMARK(Convert565ToXrgb_OwnRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(Peer_SdlConvertPixels565ToXrgb)->Unit(benchmark::kMicrosecond);
BENCHMARK(SdlFramebuffer_800x600)->Unit(benchmark::kMicrosecond);
BENCHMARK(SdlFramebuffer_ScaledTo1024x768)->Unit(benchmark::kMicrosecond);
BENCHMARK(SdlRenderer_800x600)->Unit(benchmark::kMicrosecond);
BENCHMARK(SdlRenderer_ScaledTo1024x768)->Unit(benchmark::kMicrosecond);
BENCHMARK(Floor_MemcpyOfAFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(Peer_SdlBlit565To8888)->Unit(benchmark::kMicrosecond);
BENCHMARK(HeadlessCapture_Bmp24)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
