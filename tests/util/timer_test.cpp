// The stopwatch is process-wide: every test begins by restarting it, so that none depends on
// another or on their order.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <thread>

#include "timer.h"
#include "timer_reference_clock.h"

namespace {

using referenceClock::nowSeconds;

// Start first: a Reset while frozen would take the stop time an earlier test left behind.
void restart() {
  timer(Start);
  timer(Reset);
}

void sleepMilliseconds(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

// The stopwatch's float against the test's double bounds, one float step of slack for the
// rounding of the bounds themselves.
void expectBetween(float reading, double low, double high) {
  EXPECT_GE(reading, std::nextafter(static_cast<float>(low), -std::numeric_limits<float>::infinity()));
  EXPECT_LE(reading, std::nextafter(static_cast<float>(high), std::numeric_limits<float>::infinity()));
}

TEST(Timer, ControlCommandsReturnZero) {
  for (TimerCommand command : {Reset, Stop, Advance, Start, Reset}) EXPECT_EQ(timer(command), 0.0f) << command;
}

TEST(Timer, ElapsedWhileFrozenIsZeroUntilAnAdvance) {
  restart();
  timer(Stop);
  EXPECT_EQ(timer(ElapsedTime), 0.0f);
  timer(Advance);
  EXPECT_EQ(timer(ElapsedTime), referenceClock::advancedReading(1));
  EXPECT_EQ(timer(ElapsedTime), 0.0f);
  timer(Advance);
  timer(Advance);
  EXPECT_EQ(timer(ElapsedTime), referenceClock::advancedReading(2));
}

TEST(Timer, AdvancesCarryIntoApplicationTimeAndStartResumesFromThere) {
  restart();
  timer(Stop);
  const float stopped = timer(ApplicationTime);
  sleepMilliseconds(5);
  EXPECT_EQ(timer(ApplicationTime), stopped);
  for (int i = 0; i < 3; ++i) timer(Advance);
  const float advanced = timer(ApplicationTime);
  EXPECT_NEAR(advanced - stopped, 3 * referenceClock::stepSeconds(), 1e-6);

  // Time spent stopped does not count.
  sleepMilliseconds(30);
  const double low = nowSeconds();
  timer(Start);
  timer(Stop);
  const double high = nowSeconds();
  expectBetween(timer(ApplicationTime), advanced, advanced + (high - low));
}

TEST(Timer, AbsoluteTimeFollowsTheLiveClockWhileFrozen) {
  restart();
  timer(Stop);
  const double stoppedBy = nowSeconds();
  const float frozen = timer(ApplicationTime);
  // Wait until the live clock differs from the stop time even as a float.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (static_cast<float>(nowSeconds()) <= static_cast<float>(stoppedBy) &&
         std::chrono::steady_clock::now() < giveUp) {
    sleepMilliseconds(1);
  }
  const double low = nowSeconds();
  const float absolute = timer(AbsoluteTime);
  const double high = nowSeconds();
  EXPECT_GT(absolute, static_cast<float>(stoppedBy));
  EXPECT_GE(absolute, static_cast<float>(low));
  EXPECT_LE(absolute, static_cast<float>(high));
  EXPECT_EQ(timer(ApplicationTime), frozen);
}

TEST(Timer, SecondStopKeepsTheFirstStopTime) {
  restart();
  timer(Stop);
  const float stopped = timer(ApplicationTime);
  sleepMilliseconds(20);
  timer(Stop);
  EXPECT_EQ(timer(ApplicationTime), stopped);
  EXPECT_EQ(timer(ElapsedTime), 0.0f);
}

TEST(Timer, ResetWhileFrozenCountsFromTheStop) {
  restart();
  const double stopLow = nowSeconds();
  timer(Stop);
  const double stopHigh = nowSeconds();
  sleepMilliseconds(30);
  const double low = nowSeconds();
  timer(Reset);
  const float application = timer(ApplicationTime);
  const float elapsed = timer(ElapsedTime);
  const double high = nowSeconds();
  expectBetween(application, low - stopHigh, high - stopLow);
  expectBetween(elapsed, low - stopHigh, high - stopLow);
  // And it runs again.
  sleepMilliseconds(20);
  EXPECT_GT(timer(ApplicationTime), application);
}

TEST(Timer, ResetEndsTheStopSoThatAStartAfterItPausesNothing) {
  restart();
  const double stopLow = nowSeconds();
  timer(Stop);
  timer(Reset);
  sleepMilliseconds(10);
  timer(Start);
  const float application = timer(ApplicationTime);
  const double high = nowSeconds();
  expectBetween(application, 0.0, high - stopLow);
}

// A running stopwatch has a zero stop time: Advance freezes it one step after the clock's
// origin, and Start then only unfreezes it, as it was never stopped.
TEST(Timer, AdvanceOnARunningStopwatchFreezesAtOneStepOfClockTime) {
  timer(Start);
  const double resetLow = nowSeconds();
  timer(Reset);
  const double resetHigh = nowSeconds();
  timer(Advance);
  const float frozen = timer(ApplicationTime);
  expectBetween(frozen, referenceClock::stepSeconds() - resetHigh, referenceClock::stepSeconds() - resetLow);
  sleepMilliseconds(5);
  EXPECT_EQ(timer(ApplicationTime), frozen);

  timer(Start);
  const float resumed = timer(ApplicationTime);
  const double high = nowSeconds();
  expectBetween(resumed, 0.0, high - resetLow);
}

TEST(Timer, UnrecognisedCommandsReturnMinusOneAndChangeNothing) {
  restart();
  timer(Stop);
  timer(Advance);
  const float application = timer(ApplicationTime);
  for (int32_t value : {7, -1, 100, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
    EXPECT_EQ(timer(static_cast<TimerCommand>(value)), -1.0f) << value;
  }
  EXPECT_EQ(timer(ApplicationTime), application);
  EXPECT_EQ(timer(ElapsedTime), referenceClock::advancedReading(1));
}

}  // namespace
