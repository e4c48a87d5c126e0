#include <gtest/gtest.h>

#include "testing/clocks.h"
#include "timer.h"
#include "win32.h"

namespace {

// Readings of whole steps tell the single-precision tenth from the double one only now and
// then, where the two sums round to different floats: the test runs until such readings came.
TEST(TimerMilliseconds, AdvanceStepIsTheSinglePrecisionTenthInDoubles) {
  // Reset and Stop at moments the test knows exactly: the clock did not move across either.
  // Start first, so that Reset reads the live clock rather than an earlier stop time.
  DWORD resetAt = 0;
  DWORD stopAt = 0;
  for (DWORD after = 1, stopAfter = 1; resetAt != after || stopAt != stopAfter;) {
    timer(Start);
    resetAt = timeGetTime();
    timer(Reset);
    after = timeGetTime();
    stopAt = timeGetTime();
    timer(Stop);
    stopAfter = timeGetTime();
  }
  // The clock was chosen at the first call: a counter that appears later changes nothing.
  platform::testing::setPerformanceCounterAvailable(true);

  const double base = resetAt * 0.001;
  double singleTenths = stopAt * 0.001;
  double doubleTenths = singleTenths;
  int telling = 0;
  for (int steps = 1; steps <= 200 && telling < 3; ++steps) {
    timer(Advance);
    singleTenths += static_cast<double>(0.1f);
    doubleTenths += 0.1;
    const float expected = static_cast<float>(singleTenths - base);
    if (expected != static_cast<float>(doubleTenths - base)) ++telling;
    ASSERT_EQ(timer(ApplicationTime), expected) << steps << " steps";
  }
  EXPECT_EQ(telling, 3);
}

}  // namespace
