// The pixel memory of one surface: rows of `pitch` bytes starting on cache-line boundaries, so
// that wide stores in fills and blits never split a line; or memory the program lends, with
// its own pitch.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <utility>

#include "pixels.h"
#include "win32.h"

namespace platform::directdraw {

constexpr size_t surfaceAlignment = 64;

// Zeroed bytes on a cache-line boundary. They come from calloc, whose fresh pages the system
// has zeroed already: a large surface is not written twice before it is drawn on.
class SurfaceBytes {
 public:
  SurfaceBytes() = default;
  // std::bad_alloc when the memory cannot be had.
  explicit SurfaceBytes(size_t size);
  SurfaceBytes(SurfaceBytes&& other) noexcept { swap(other); }
  SurfaceBytes& operator=(SurfaceBytes&& other) noexcept {
    swap(other);
    return *this;
  }
  ~SurfaceBytes() { std::free(block); }

  uint8_t* data() const { return aligned; }
  void swap(SurfaceBytes& other) noexcept {
    std::swap(block, other.block);
    std::swap(aligned, other.aligned);
  }

 private:
  void* block = nullptr;
  uint8_t* aligned = nullptr;
};

inline void swap(SurfaceBytes& a, SurfaceBytes& b) noexcept { a.swap(b); }

struct SurfaceMemory {
  int32_t width = 0;
  int32_t height = 0;
  PixelFormat format = PixelFormat::Rgb565;
  int32_t pitch = 0;
  SurfaceBytes bytes;
  // The program's memory (DDSD_LPSURFACE); null while the surface owns `bytes`.
  uint8_t* clientBits = nullptr;

  uint8_t* bits() const { return clientBits ? clientBits : bytes.data(); }
  PixelView view(const PaletteColor* palette) const;
};

// The bytes that allocateSurfaceMemory takes for such a surface, its row padding included.
uint64_t surfaceMemoryBytes(DWORD width, DWORD height, PixelFormat format);

// DDERR_OUTOFMEMORY when it cannot be had; the new memory is zero.
HRESULT allocateSurfaceMemory(DWORD width, DWORD height, PixelFormat format, SurfaceMemory& memory);

// The program's memory as the surface's: DDERR_INVALIDPARAMS unless `bits` is there and the
// pitch is positive, a multiple of 4 and holds a row.
HRESULT borrowClientMemory(DWORD width, DWORD height, PixelFormat format, void* bits, LONG pitch,
                           SurfaceMemory& memory);

}  // namespace platform::directdraw
