// The stopwatch before its first Reset, Start, Stop or Advance: its own executable, so that
// the first call of the process is the one under test.
#include <gtest/gtest.h>

#include "timer.h"
#include "timer_reference_clock.h"

namespace {

using referenceClock::nowSeconds;

// Readings come from the reference clock: the choice of clock was made at the first call.
TEST(TimerFirstCall, ReadsAbsoluteTimesUntilTheFirstStart) {
  double low = nowSeconds();
  const float application = timer(ApplicationTime);
  double high = nowSeconds();
  EXPECT_GE(application, static_cast<float>(low));
  EXPECT_LE(application, static_cast<float>(high));

  // The first elapsed time counts from zero, the whole absolute time.
  low = nowSeconds();
  const float elapsed = timer(ElapsedTime);
  high = nowSeconds();
  EXPECT_GE(elapsed, static_cast<float>(low));
  EXPECT_LE(elapsed, static_cast<float>(high));

  low = nowSeconds();
  const float absolute = timer(AbsoluteTime);
  high = nowSeconds();
  EXPECT_GE(absolute, static_cast<float>(low));
  EXPECT_LE(absolute, static_cast<float>(high));

  // The process starts stopped with a zero stop time: Start takes the whole of now out.
  low = nowSeconds();
  timer(Start);
  timer(Stop);
  high = nowSeconds();
  const float started = timer(ApplicationTime);
  EXPECT_GE(started, 0.0f);
  EXPECT_LE(started, static_cast<float>(high - low) + 1e-6f);
}

}  // namespace
