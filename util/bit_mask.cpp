/*
 * Shifts the mask right past its low zeros, then counts ones: 0xF800 gives shift 11, width 5.
 */
#include "bit_mask.h"

HRESULT bitMaskShiftAndWidth(DWORD mask, DWORD* shift, DWORD* width) {
  if (shift == nullptr || width == nullptr) return E_INVALIDARG;
  DWORD lowestBit = 0;
  DWORD ones = 0;
  // Zero has no set bit to end the loop.
  if (mask != 0) {
    for (; (mask & 1) == 0; mask >>= 1) ++lowestBit;
  }
  for (; (mask & 1) != 0; mask >>= 1) ++ones;
  *shift = lowestBit;
  *width = ones;
  return S_OK;
}
