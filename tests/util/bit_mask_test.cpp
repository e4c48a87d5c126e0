#include <gtest/gtest.h>

#include "bit_mask.h"

namespace {

TEST(BitMask, SplitsTheLowestRunOfOnes) {
  struct Case {
    DWORD mask;
    DWORD shift;
    DWORD width;
  } cases[] = {
      {0x00000000, 0, 0},   // nothing set
      {0x0000F800, 11, 5},  // red of 5-6-5
      {0x000007E0, 5, 6},   // green of 5-6-5
      {0x0000001F, 0, 5},   // blue of 5-6-5
      {0xFFFFFFFF, 0, 32},  // the width may reach the whole word
      {0x80000000, 31, 1},  // the shift may reach the top bit
      {0x00000F0F, 0, 4},   // a second run is ignored
      {0x00FF0000, 16, 8},
  };
  for (const Case& c : cases) {
    DWORD shift = 99;
    DWORD width = 99;
    EXPECT_EQ(bitMaskShiftAndWidth(c.mask, &shift, &width), S_OK);
    EXPECT_EQ(shift, c.shift) << std::hex << c.mask;
    EXPECT_EQ(width, c.width) << std::hex << c.mask;
  }
}

TEST(BitMask, NullPointerIsRefusedAndNothingWritten) {
  DWORD kept = 99;
  EXPECT_EQ(bitMaskShiftAndWidth(0xF800, nullptr, &kept), E_INVALIDARG);
  EXPECT_EQ(bitMaskShiftAndWidth(0xF800, &kept, nullptr), E_INVALIDARG);
  EXPECT_EQ(kept, 99u);
}

}  // namespace
