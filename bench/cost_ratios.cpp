// What the layer's frame work costs beside its floor or peer, as one table of ratios: fill and
// copy in the game's surfaces against memset/memcpy, the keyed copy of every cell of the three
// sheets against SDL2's RLE blit, and the game's own frame (initScene, then updateFrame) against
// copying its bytes; then how fill, copy, the keyed copy of a solid sprite and the conversion to
// XRGB8888 grow from 400x300 to 3200x2400. Run from the directory that holds game/. Each
// figure is the median of the repetitions (--benchmark_repetitions, 5 by default).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench_window.h"
#include "display_list.h"
#include "rgb_conversion.h"
#include "scene.h"
#include "win32.h"

namespace {

const int screenWidth = 800, screenHeight = 600;
const size_t frameBytes = size_t{screenWidth} * screenHeight * 2;
const uint16_t pureGreen = 0x07E0;

// A cell grid of a sheet: four cells a row.
struct Sheet {
  const char* file;
  int cellWidth, cellHeight;
};
const Sheet sheets[] = {{"game/a.bmp", 140, 140}, {"game/b.bmp", 190, 140}, {"game/c.bmp", 190, 165}};
// Where the game draws the actor at the start.
const int actorX = 50, actorY = 280;

// Memory on the cache-line boundaries the layer's surfaces have, so the floor is not slowed
// by a placement ours does not have.
struct AlignedBytes {
  explicit AlignedBytes(size_t size, uint8_t value = 0)
      : bytes(static_cast<uint8_t*>(::operator new(size, std::align_val_t(64)))), size(size) {
    std::memset(bytes, value, size);
  }
  ~AlignedBytes() { ::operator delete(bytes, std::align_val_t(64)); }
  AlignedBytes(const AlignedBytes&) = delete;
  AlignedBytes& operator=(const AlignedBytes&) = delete;
  uint8_t* bytes;
  size_t size;
};

DDSURFACEDESC2 emptyDescription() {
  DDSURFACEDESC2 description;
  std::memset(&description, 0, sizeof description);
  description.dwSize = sizeof description;
  return description;
}

// A sheet as SDL loads it, in the game's 5-6-5.
SDL_Surface* loadSheet(const char* file) {
  SDL_Surface* loaded = SDL_LoadBMP(file);
  if (!loaded) {
    std::fprintf(stderr, "cost_ratios: %s: %s (run from the directory that holds game/)\n", file, SDL_GetError());
    std::exit(1);
  }
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB565, 0);
  SDL_FreeSurface(loaded);
  return converted;
}

// Off-screen surfaces of the software DirectDraw, as the game's pictures are.
class Surfaces {
 public:
  Surfaces() {
    DirectDrawCreateEx(NULL, reinterpret_cast<void**>(&directDraw), IID_IDirectDraw7, NULL);
    directDraw->SetCooperativeLevel(NULL, DDSCL_NORMAL);
  }
  ~Surfaces() {
    for (IDirectDrawSurface7* surface : made) surface->Release();
    directDraw->Release();
  }

  IDirectDrawSurface7* make(int width, int height) {
    DDSURFACEDESC2 description = emptyDescription();
    description.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    description.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
    description.dwWidth = width;
    description.dwHeight = height;
    description.ddpfPixelFormat.dwSize = sizeof description.ddpfPixelFormat;
    description.ddpfPixelFormat.dwFlags = DDPF_RGB;
    description.ddpfPixelFormat.dwRGBBitCount = 16;
    description.ddpfPixelFormat.dwRBitMask = 0xF800;
    description.ddpfPixelFormat.dwGBitMask = 0x07E0;
    description.ddpfPixelFormat.dwBBitMask = 0x001F;
    IDirectDrawSurface7* surface = nullptr;
    if (FAILED(directDraw->CreateSurface(&description, &surface, NULL))) {
      std::fprintf(stderr, "cost_ratios: CreateSurface %dx%d failed\n", width, height);
      std::exit(1);
    }
    made.push_back(surface);
    return surface;
  }

  // A surface holding the pixels of an SDL surface of the same format.
  IDirectDrawSurface7* copyOf(SDL_Surface* pixels) {
    IDirectDrawSurface7* surface = make(pixels->w, pixels->h);
    DDSURFACEDESC2 locked = emptyDescription();
    surface->Lock(NULL, &locked, DDLOCK_WAIT, NULL);
    for (int y = 0; y < pixels->h; ++y) {
      std::memcpy(static_cast<uint8_t*>(locked.lpSurface) + y * locked.lPitch,
                  static_cast<uint8_t*>(pixels->pixels) + y * pixels->pitch, pixels->w * 2);
    }
    surface->Unlock(NULL);
    return surface;
  }

 private:
  IDirectDraw7* directDraw = nullptr;
  std::vector<IDirectDrawSurface7*> made;
};

// The cells of a sheet's grid, left to right, top to bottom.
std::vector<RECT> cellsOf(const Sheet& sheet, int sheetWidth, int sheetHeight) {
  std::vector<RECT> cells;
  for (int top = 0; top + sheet.cellHeight <= sheetHeight; top += sheet.cellHeight)
    for (int left = 0; left + sheet.cellWidth <= sheetWidth; left += sheet.cellWidth)
      cells.push_back({left, top, left + sheet.cellWidth, top + sheet.cellHeight});
  return cells;
}

void Fill_Ours(benchmark::State& state) {
  Surfaces surfaces;
  IDirectDrawSurface7* back = surfaces.make(screenWidth, screenHeight);
  DDBLTFX effects;
  std::memset(&effects, 0, sizeof effects);
  effects.dwSize = sizeof effects;
  DDSURFACEDESC2 locked = emptyDescription();
  for (auto _ : state) {
    back->Blt(NULL, NULL, NULL, DDBLT_COLORFILL, &effects);
    // A lock reads the surface: the fill must be in its pixels by then.
    back->Lock(NULL, &locked, DDLOCK_WAIT, NULL);
    back->Unlock(NULL);
    benchmark::ClobberMemory();
  }
}

void Fill_Memset(benchmark::State& state) {
  AlignedBytes frame(frameBytes);
  for (auto _ : state) {
    std::memset(frame.bytes, 0, frame.size);
    benchmark::ClobberMemory();
  }
}

// Two backgrounds in turn: the same copy again would write only what changed since.
void Copy_Ours(benchmark::State& state) {
  Surfaces surfaces;
  SDL_Surface* background = loadSheet("game/bg.bmp");
  IDirectDrawSurface7* backdrops[2] = {surfaces.copyOf(background), surfaces.copyOf(background)};
  IDirectDrawSurface7* back = surfaces.make(screenWidth, screenHeight);
  SDL_FreeSurface(background);
  int turn = 0;
  for (auto _ : state) {
    back->BltFast(0, 0, backdrops[turn++ & 1], NULL, DDBLTFAST_NOCOLORKEY);
    benchmark::ClobberMemory();
  }
}

// Its floor: the same bytes from two sources in turn, as ours reads, so that both sides have the
// same memory to hold in the caches.
void copyInTurns(benchmark::State& state, size_t bytes) {
  AlignedBytes from[2] = {AlignedBytes(bytes, 1), AlignedBytes(bytes, 2)};
  AlignedBytes to(bytes);
  int turn = 0;
  for (auto _ : state) {
    std::memcpy(to.bytes, from[turn++ & 1].bytes, bytes);
    benchmark::ClobberMemory();
  }
}

void Copy_Memcpy(benchmark::State& state) { copyInTurns(state, frameBytes); }

// Every cell of the sheet, one keyed copy each, per iteration.
void KeyedCells_Ours(benchmark::State& state, const Sheet& sheet) {
  Surfaces surfaces;
  SDL_Surface* pixels = loadSheet(sheet.file);
  IDirectDrawSurface7* sprite = surfaces.copyOf(pixels);
  std::vector<RECT> cells = cellsOf(sheet, pixels->w, pixels->h);
  SDL_FreeSurface(pixels);
  DDCOLORKEY key = {pureGreen, pureGreen};
  sprite->SetColorKey(DDCKEY_SRCBLT, &key);
  IDirectDrawSurface7* back = surfaces.make(screenWidth, screenHeight);
  for (auto _ : state) {
    for (RECT& cell : cells) back->BltFast(actorX, actorY, sprite, &cell, DDBLTFAST_SRCCOLORKEY);
    benchmark::ClobberMemory();
  }
}

void KeyedCells_SdlRle(benchmark::State& state, const Sheet& sheet) {
  SDL_Surface* sprite = loadSheet(sheet.file);
  SDL_SetColorKey(sprite, SDL_TRUE, pureGreen);
  SDL_SetSurfaceRLE(sprite, 1);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, screenWidth, screenHeight, 16, SDL_PIXELFORMAT_RGB565);
  std::vector<SDL_Rect> cells;
  for (const RECT& cell : cellsOf(sheet, sprite->w, sprite->h))
    cells.push_back({cell.left, cell.top, cell.right - cell.left, cell.bottom - cell.top});
  for (auto _ : state) {
    for (SDL_Rect& cell : cells) {
      SDL_Rect at = {actorX, actorY, cell.w, cell.h};
      SDL_BlitSurface(sprite, &cell, target, &at);
    }
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(target);
  SDL_FreeSurface(sprite);
}

// The game's own frame on the headless display: fill, advance, three copies, flip.
void Frame_Ours(benchmark::State& state) {
  std::string error;
  std::unique_ptr<platform::DisplayBackend> display = platform::displays::createDisplay("headless", error);
  platform::setActiveDisplay(display.get());
  if (FAILED(initScene(benchWindow()))) {
    state.SkipWithError("initScene failed (run from the directory that holds game/)");
    return;
  }
  for (auto _ : state) {
    updateFrame();
    benchmark::ClobberMemory();
  }
  releaseScene();
  platform::setActiveDisplay(nullptr);
}

// Its floor: the bytes a frame must move, the background, a walk cell and the portrait, into
// a flipping pair of frames as the chain has.
void Frame_Floor(benchmark::State& state) {
  const size_t cellBytes = 190 * 165 * 2, portraitBytes = 80 * 80 * 2;
  AlignedBytes background(frameBytes, 1), cell(cellBytes, 2), portrait(portraitBytes, 3);
  AlignedBytes frames[2] = {AlignedBytes(frameBytes), AlignedBytes(frameBytes)};
  int drawn = 0;
  for (auto _ : state) {
    uint8_t* frame = frames[drawn++ & 1].bytes;
    std::memcpy(frame, background.bytes, frameBytes);
    std::memcpy(frame + 280 * 1600, cell.bytes, cellBytes);
    std::memcpy(frame, portrait.bytes, portraitBytes);
    benchmark::ClobberMemory();
  }
}

// The growth table: one surface of each size, as the layer and as its floor or peer see it.
struct Size {
  int width, height;
};
const Size growthSizes[] = {{400, 300}, {800, 600}, {1600, 1200}, {3200, 2400}};

std::string sizeName(const Size& size) { return std::to_string(size.width) + "x" + std::to_string(size.height); }

void GrowFill_Ours(benchmark::State& state, Size size) {
  Surfaces surfaces;
  IDirectDrawSurface7* surface = surfaces.make(size.width, size.height);
  DDBLTFX effects;
  std::memset(&effects, 0, sizeof effects);
  effects.dwSize = sizeof effects;
  DDSURFACEDESC2 locked = emptyDescription();
  for (auto _ : state) {
    surface->Blt(NULL, NULL, NULL, DDBLT_COLORFILL, &effects);
    surface->Lock(NULL, &locked, DDLOCK_WAIT, NULL);
    surface->Unlock(NULL);
    benchmark::ClobberMemory();
  }
}

void GrowFill_Memset(benchmark::State& state, Size size) {
  AlignedBytes bytes(size_t{2} * size.width * size.height);
  for (auto _ : state) {
    std::memset(bytes.bytes, 0, bytes.size);
    benchmark::ClobberMemory();
  }
}

// A surface whose pixels are `value` but for a keyed frame one pixel wide: a solid sprite.
IDirectDrawSurface7* solidSprite(Surfaces& surfaces, Size size, uint16_t value) {
  IDirectDrawSurface7* sprite = surfaces.make(size.width, size.height);
  DDSURFACEDESC2 locked = emptyDescription();
  sprite->Lock(NULL, &locked, DDLOCK_WAIT, NULL);
  for (int y = 0; y < size.height; ++y) {
    uint16_t* row = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(locked.lpSurface) + y * locked.lPitch);
    for (int x = 0; x < size.width; ++x) {
      const bool edge = x == 0 || y == 0 || x == size.width - 1 || y == size.height - 1;
      row[x] = edge ? pureGreen : value;
    }
  }
  sprite->Unlock(NULL);
  DDCOLORKEY key = {pureGreen, pureGreen};
  sprite->SetColorKey(DDCKEY_SRCBLT, &key);
  return sprite;
}

void GrowCopy_Ours(benchmark::State& state, Size size) {
  Surfaces surfaces;
  IDirectDrawSurface7* sources[2] = {solidSprite(surfaces, size, 0x1234), solidSprite(surfaces, size, 0x4321)};
  IDirectDrawSurface7* target = surfaces.make(size.width, size.height);
  int turn = 0;
  for (auto _ : state) {
    target->BltFast(0, 0, sources[turn++ & 1], NULL, DDBLTFAST_NOCOLORKEY);
    benchmark::ClobberMemory();
  }
}

void GrowCopy_Memcpy(benchmark::State& state, Size size) { copyInTurns(state, size_t{2} * size.width * size.height); }

void GrowKeyedSolid_Ours(benchmark::State& state, Size size) {
  Surfaces surfaces;
  IDirectDrawSurface7* sprite = solidSprite(surfaces, size, 0x1234);
  IDirectDrawSurface7* target = surfaces.make(size.width, size.height);
  for (auto _ : state) {
    target->BltFast(0, 0, sprite, NULL, DDBLTFAST_SRCCOLORKEY);
    benchmark::ClobberMemory();
  }
}

void GrowKeyedSolid_SdlRle(benchmark::State& state, Size size) {
  SDL_Surface* sprite = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 16, SDL_PIXELFORMAT_RGB565);
  for (int y = 0; y < size.height; ++y) {
    uint16_t* row = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(sprite->pixels) + y * sprite->pitch);
    for (int x = 0; x < size.width; ++x) {
      const bool edge = x == 0 || y == 0 || x == size.width - 1 || y == size.height - 1;
      row[x] = edge ? pureGreen : 0x1234;
    }
  }
  SDL_SetColorKey(sprite, SDL_TRUE, pureGreen);
  SDL_SetSurfaceRLE(sprite, 1);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 16, SDL_PIXELFORMAT_RGB565);
  for (auto _ : state) {
    SDL_BlitSurface(sprite, nullptr, target, nullptr);
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(target);
  SDL_FreeSurface(sprite);
}

// The floor of the keyed copy of a solid sprite: memcpy of the rows it shows, laid out as the
// layer's surfaces are (rows on a pitch rounded up to 64 bytes).
void GrowKeyedSolid_Memcpy(benchmark::State& state, Size size) {
  const size_t pitch = (size_t{2} * size.width + 63) / 64 * 64, row = size_t{2} * (size.width - 2);
  AlignedBytes sprite(pitch * size.height, 1), target(pitch * size.height);
  for (auto _ : state) {
    for (int y = 1; y < size.height - 1; ++y) std::memcpy(target.bytes + y * pitch + 2, sprite.bytes + y * pitch + 2, row);
    benchmark::ClobberMemory();
  }
}

void GrowConvert_Ours(benchmark::State& state, Size size) {
  std::vector<uint16_t> frame(size_t{1} * size.width * size.height, 0x1234);
  std::vector<uint32_t> out(frame.size());
  const platform::PixelView view{reinterpret_cast<uint8_t*>(frame.data()), size.width, size.height, size.width * 2,
                                 platform::PixelFormat::Rgb565, nullptr};
  for (auto _ : state) {
    platform::displays::convertArea(view, {0, 0, size.width, size.height}, platform::PixelFormat::Xrgb8888,
                                    reinterpret_cast<uint8_t*>(out.data()), size.width * 4);
    benchmark::ClobberMemory();
  }
}

void GrowConvert_Sdl(benchmark::State& state, Size size) {
  std::vector<uint16_t> frame(size_t{1} * size.width * size.height, 0x1234);
  std::vector<uint32_t> out(frame.size());
  for (auto _ : state) {
    SDL_ConvertPixels(size.width, size.height, SDL_PIXELFORMAT_RGB565, frame.data(), size.width * 2,
                      SDL_PIXELFORMAT_XRGB8888, out.data(), size.width * 4);
    benchmark::ClobberMemory();
  }
}

// Keeps each benchmark's median, or its one run when it is repeated only once.
class MedianCollector : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (median || run.run_type == Run::RT_Iteration) medians[run.run_name.function_name] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> medians;  // nanoseconds
};

struct Row {
  std::string what, ours, reference, referenceName, goal;
  bool costRatio;  // ours / reference (lower is better); otherwise reference / ours
};

void printTable(const std::vector<Row>& rows, const std::map<std::string, double>& medians) {
  std::printf("\n| What | Ours | Floor or peer | Ratio | Goal |\n|---|---|---|---|---|\n");
  for (const Row& row : rows) {
    // A row names one benchmark, or the start of several whose times add up.
    auto total = [&](const std::string& prefix) {
      double sum = 0;
      for (const auto& [name, time] : medians)
        if (name == prefix || name.rfind(prefix + "/", 0) == 0) sum += time;
      return sum;
    };
    double ours = total(row.ours), reference = total(row.reference);
    if (ours == 0 || reference == 0) {
      std::printf("| %s | not measured | | | %s |\n", row.what.c_str(), row.goal.c_str());
      continue;
    }
    double ratio = row.costRatio ? ours / reference : reference / ours;
    std::printf("| %s | %.2f µs | %s %.2f µs | %.2fx%s | %s |\n", row.what.c_str(), ours / 1000,
                row.referenceName.c_str(), reference / 1000, ratio, row.costRatio ? " the cost" : " the speed",
                row.goal.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> arguments(argv, argv + argc);
  // Repetitions of all benchmarks taken in turn, so that a floor and ours see the same load.
  std::string repetitions = "--benchmark_repetitions=5", aggregates = "--benchmark_report_aggregates_only=true",
              interleaving = "--benchmark_enable_random_interleaving=true";
  arguments.insert(arguments.begin() + 1, {repetitions.data(), aggregates.data(), interleaving.data()});
  int count = static_cast<int>(arguments.size());
  benchmark::Initialize(&count, arguments.data());

  std::vector<Row> rows = {
      {"colour fill of an 800x600x16 surface, written (the game's own clear is deferred, then dropped unwritten by "
       "the background copy)",
       "Fill_Ours", "Fill_Memset", "memset", "≥ 0.95x", false},
      {"opaque copy of the background, every pixel (another background each time)", "Copy_Ours", "Copy_Memcpy",
       "memcpy", "≥ 0.95x", false},
  };
  benchmark::RegisterBenchmark("Fill_Ours", Fill_Ours);
  benchmark::RegisterBenchmark("Fill_Memset", Fill_Memset);
  benchmark::RegisterBenchmark("Copy_Ours", Copy_Ours);
  benchmark::RegisterBenchmark("Copy_Memcpy", Copy_Memcpy);
  for (const Sheet& sheet : sheets) {
    std::string ours = std::string("KeyedCells_Ours/") + sheet.file, peer = std::string("KeyedCells_SdlRle/") + sheet.file;
    benchmark::RegisterBenchmark(ours.c_str(), KeyedCells_Ours, sheet);
    benchmark::RegisterBenchmark(peer.c_str(), KeyedCells_SdlRle, sheet);
    rows.push_back({std::string("colour-keyed copy of every cell of ") + sheet.file, ours, peer,
                    "SDL2 RLE SDL_BlitSurface", "≥ 1.5x", false});
  }
  rows.push_back({"colour-keyed copy of every cell of the three sheets", "KeyedCells_Ours", "KeyedCells_SdlRle",
                  "SDL2 RLE SDL_BlitSurface", "≥ 1.5x", false});
  benchmark::RegisterBenchmark("Frame_Ours", Frame_Ours);
  benchmark::RegisterBenchmark("Frame_Floor", Frame_Floor);
  rows.push_back({"whole headless frame (updateFrame; the background rewritten only where the last frames drew)",
                  "Frame_Ours", "Frame_Floor", "memcpy of background + cell + portrait", "≤ 1.2x", true});

  const struct {
    const char* what;
    void (*ours)(benchmark::State&, Size);
    void (*reference)(benchmark::State&, Size);
    const char* referenceName;
    const char* goal;
  } growth[] = {
      {"fill, written", GrowFill_Ours, GrowFill_Memset, "memset", "≥ 0.95x"},
      {"opaque copy", GrowCopy_Ours, GrowCopy_Memcpy, "memcpy", "≥ 0.95x"},
      {"keyed copy of a solid sprite", GrowKeyedSolid_Ours, GrowKeyedSolid_SdlRle, "SDL2 RLE SDL_BlitSurface",
       "≥ 1.2x"},
      {"keyed copy of a solid sprite, against copying its rows", GrowKeyedSolid_Ours, GrowKeyedSolid_Memcpy,
       "memcpy of each row", "≥ 0.95x"},
      {"5-6-5 to XRGB8888", GrowConvert_Ours, GrowConvert_Sdl, "SDL_ConvertPixels", "≥ 1x"},
  };
  for (const auto& kind : growth) {
    for (const Size& size : growthSizes) {
      const std::string ours = std::string("Grow_Ours/") + kind.what + "/" + sizeName(size);
      const std::string reference = std::string("Grow_Reference/") + kind.what + "/" + sizeName(size);
      benchmark::RegisterBenchmark(ours.c_str(), kind.ours, size);
      benchmark::RegisterBenchmark(reference.c_str(), kind.reference, size);
      rows.push_back({std::string("growth: ") + kind.what + ", " + sizeName(size), ours, reference, kind.referenceName,
                      kind.goal, false});
    }
  }

  MedianCollector collector;
  benchmark::RunSpecifiedBenchmarks(&collector);
  benchmark::Shutdown();
  printTable(rows, collector.medians);
  return 0;
}
