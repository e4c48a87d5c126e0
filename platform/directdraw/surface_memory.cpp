#include "surface_memory.h"

#include <limits>
#include <new>
#include <stdexcept>

namespace platform::directdraw {

PixelView SurfaceMemory::view(const PaletteColor* palette) {
  return {bytes.data(), width, height, pitch, format,
          format == PixelFormat::Indexed8 ? palette : nullptr};
}

HRESULT allocateSurfaceMemory(DWORD width, DWORD height, PixelFormat format, SurfaceMemory& memory) {
  uint64_t pitch = (static_cast<uint64_t>(width) * bytesPerPixel(format) + 7) / 8 * 8;
  if (pitch > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) ||
      height > static_cast<DWORD>(std::numeric_limits<int32_t>::max())) {
    return DDERR_OUTOFMEMORY;
  }
  try {
    memory.bytes.assign(pitch * height, 0);
  } catch (const std::bad_alloc&) {
    return DDERR_OUTOFMEMORY;
  } catch (const std::length_error&) {
    return DDERR_OUTOFMEMORY;
  }
  memory.width = static_cast<int32_t>(width);
  memory.height = static_cast<int32_t>(height);
  memory.format = format;
  memory.pitch = static_cast<int32_t>(pitch);
  return DD_OK;
}

}  // namespace platform::directdraw
