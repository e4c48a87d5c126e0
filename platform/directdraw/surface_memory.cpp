#include "surface_memory.h"

#include <limits>
#include <new>
#include <stdexcept>

namespace platform::directdraw {

PixelView SurfaceMemory::view(const PaletteColor* palette) {
  return {bits(), width, height, pitch, format,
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
  memory.clientBits = nullptr;
  return DD_OK;
}

HRESULT borrowClientMemory(DWORD width, DWORD height, PixelFormat format, void* bits, LONG pitch,
                           SurfaceMemory& memory) {
  uint64_t row = static_cast<uint64_t>(width) * bytesPerPixel(format);
  if (!bits || pitch <= 0 || pitch % 4 != 0 || static_cast<uint64_t>(pitch) < row ||
      height > static_cast<DWORD>(std::numeric_limits<int32_t>::max())) {
    return DDERR_INVALIDPARAMS;
  }
  memory.bytes.clear();
  memory.bytes.shrink_to_fit();
  memory.clientBits = static_cast<uint8_t*>(bits);
  memory.width = static_cast<int32_t>(width);
  memory.height = static_cast<int32_t>(height);
  memory.format = format;
  memory.pitch = pitch;
  return DD_OK;
}

}  // namespace platform::directdraw
