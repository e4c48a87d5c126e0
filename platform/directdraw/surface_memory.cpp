/*
 * Gives a surface its pixel memory, either a zeroed block of its own with padded rows or memory
 * the program lends with its own pitch. Both ways refuse bad sizes before they touch the
 * SurfaceMemory, so a failed call leaves it as it was. A view then reads whichever bytes are
 * current.
 */
#include "surface_memory.h"

#include <cstdint>
#include <limits>
#include <new>

#include "pages_at_once.h"

namespace platform::directdraw {

SurfaceBytes::SurfaceBytes(size_t size) : block(std::calloc(size + surfaceAlignment - 1, 1)) {
  if (!block) throw std::bad_alloc();
  mapPagesAtOnce(block, size + surfaceAlignment - 1);
  uintptr_t address = reinterpret_cast<uintptr_t>(block);
  // Rounds up to the next multiple of 64: 4112 becomes 4160. The 63 spare bytes cover the shift;
  // `block` keeps the address that free() needs.
  aligned = reinterpret_cast<uint8_t*>((address + surfaceAlignment - 1) / surfaceAlignment * surfaceAlignment);
}

PixelView SurfaceMemory::view(const PaletteColor* palette) const {
  return {bits(), width, height, pitch, format,
          format == PixelFormat::Indexed8 ? palette : nullptr};
}

namespace {

uint64_t paddedPitch(DWORD width, PixelFormat format) {
  return (static_cast<uint64_t>(width) * bytesPerPixel(format) + surfaceAlignment - 1) / surfaceAlignment *
         surfaceAlignment;
}

}  // namespace

uint64_t surfaceMemoryBytes(DWORD width, DWORD height, PixelFormat format) {
  return paddedPitch(width, format) * height;
}

HRESULT allocateSurfaceMemory(DWORD width, DWORD height, PixelFormat format, SurfaceMemory& memory) {
  uint64_t pitch = paddedPitch(width, format);
  // The first two tests hold both factors below 2^31, so the 64-bit product in the third cannot
  // wrap.
  if (pitch > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()) ||
      height > static_cast<DWORD>(std::numeric_limits<int32_t>::max()) ||
      pitch * height > std::numeric_limits<size_t>::max() - surfaceAlignment) {
    return DDERR_OUTOFMEMORY;
  }
  try {
    // The assignment swaps, so the temporary frees the old block, and only once the new one
    // exists.
    memory.bytes = SurfaceBytes(static_cast<size_t>(pitch * height));
  } catch (const std::bad_alloc&) {
    return DDERR_OUTOFMEMORY;
  }
  memory.width = static_cast<int32_t>(width);
  memory.height = static_cast<int32_t>(height);
  memory.format = format;
  memory.pitch = static_cast<int32_t>(pitch);
  // bits() prefers clientBits, so a stale pointer would hide the new block.
  memory.clientBits = nullptr;
  return DD_OK;
}

HRESULT borrowClientMemory(DWORD width, DWORD height, PixelFormat format, void* bits, LONG pitch,
                           SurfaceMemory& memory) {
  uint64_t row = static_cast<uint64_t>(width) * bytesPerPixel(format);
  // The sign is tested before the cast, which would turn a negative pitch into a huge one.
  if (!bits || pitch <= 0 || pitch % 4 != 0 || static_cast<uint64_t>(pitch) < row ||
      height > static_cast<DWORD>(std::numeric_limits<int32_t>::max())) {
    return DDERR_INVALIDPARAMS;
  }
  memory.bytes = SurfaceBytes();
  memory.clientBits = static_cast<uint8_t*>(bits);
  memory.width = static_cast<int32_t>(width);
  memory.height = static_cast<int32_t>(height);
  memory.format = format;
  memory.pitch = pitch;
  return DD_OK;
}

}  // namespace platform::directdraw
