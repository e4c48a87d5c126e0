// Raster operations (ROP3 codes): bits 16-23 of the code are a truth table over the brush's,
// the source's and the destination's bits, applied to raw pixel values bit by bit, as GDI
// does on device-independent memory.
#pragma once

#include <cstdint>

#include "host/base_types.h"

namespace platform::gdi {

bool usesSource(DWORD rop);
bool usesPattern(DWORD rop);

// Each bit of the result from the brush's, the source's and the destination's bit there.
uint32_t applyRop(DWORD rop, uint32_t pattern, uint32_t source, uint32_t destination);

}  // namespace platform::gdi
