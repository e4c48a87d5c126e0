// Without a performance counter both counter calls fail, as on hardware that has none; the
// millisecond clock goes on.
#include <gtest/gtest.h>

#include "testing/clocks.h"
#include "win32.h"

namespace {

TEST(ClockSeam, TakingTheCounterAwayMakesBothCounterCallsFail) {
  platform::testing::setPerformanceCounterAvailable(false);
  LARGE_INTEGER frequency{};
  frequency.QuadPart = 123;
  LARGE_INTEGER count{};
  count.QuadPart = 456;
  EXPECT_FALSE(QueryPerformanceFrequency(&frequency));
  EXPECT_EQ(frequency.QuadPart, 0);
  EXPECT_FALSE(QueryPerformanceCounter(&count));
  EXPECT_EQ(count.QuadPart, 0);
  const DWORD before = timeGetTime();
  Sleep(2);
  EXPECT_NE(timeGetTime(), before);

  platform::testing::setPerformanceCounterAvailable(true);
  EXPECT_TRUE(QueryPerformanceFrequency(&frequency));
  EXPECT_EQ(frequency.QuadPart, 1000000000);
}

}  // namespace
