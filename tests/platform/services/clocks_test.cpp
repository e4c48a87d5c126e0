// The performance counter and the millisecond clock move forward with real time.
#include <gtest/gtest.h>

#include "win32.h"

namespace {

TEST(Clocks, ThePerformanceCounterIsThereAndNeverGoesBack) {
  LARGE_INTEGER frequency{};
  ASSERT_TRUE(QueryPerformanceFrequency(&frequency));
  EXPECT_GT(frequency.QuadPart, 0);
  LARGE_INTEGER previous{};
  ASSERT_TRUE(QueryPerformanceCounter(&previous));
  for (int i = 0; i < 10000; ++i) {
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    ASSERT_GE(now.QuadPart, previous.QuadPart);
    previous = now;
  }
}

TEST(Clocks, BothClocksCountASleepInTheirOwnUnits) {
  constexpr DWORD sleepMilliseconds = 50;
  LARGE_INTEGER frequency{}, counterBefore{}, counterAfter{};
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counterBefore);
  const DWORD millisecondsBefore = timeGetTime();
  Sleep(sleepMilliseconds);
  const DWORD millisecondsAfter = timeGetTime();
  QueryPerformanceCounter(&counterAfter);

  const double counterSeconds =
      static_cast<double>(counterAfter.QuadPart - counterBefore.QuadPart) / static_cast<double>(frequency.QuadPart);
  // A sleep lasts at least as long as asked, give or take the millisecond clock's own tick.
  EXPECT_GE(counterSeconds, 0.045);
  EXPECT_GE(millisecondsAfter - millisecondsBefore, sleepMilliseconds - 5);
  EXPECT_LT(millisecondsAfter - millisecondsBefore, counterSeconds * 1000 + 20);
}

}  // namespace
