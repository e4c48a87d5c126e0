#include "raster_operation.h"

namespace platform::gdi {
namespace {

uint32_t truthTable(DWORD rop) { return (rop >> 16) & 0xFF; }

}  // namespace

// An input matters when flipping it changes some entry of the table: entry bit 2 is the
// brush's, bit 1 the source's, bit 0 the destination's.
bool usesSource(DWORD rop) {
  uint32_t table = truthTable(rop);
  return ((table >> 2) & 0x33) != (table & 0x33);
}

bool usesPattern(DWORD rop) {
  uint32_t table = truthTable(rop);
  return (table >> 4) != (table & 0x0F);
}

uint32_t applyRop(DWORD rop, uint32_t pattern, uint32_t source, uint32_t destination) {
  uint32_t table = truthTable(rop);
  uint32_t result = 0;
  for (int entry = 0; entry < 8; ++entry) {
    if (!((table >> entry) & 1)) continue;
    result |= ((entry & 4) ? pattern : ~pattern) & ((entry & 2) ? source : ~source) &
              ((entry & 1) ? destination : ~destination);
  }
  return result;
}

}  // namespace platform::gdi
