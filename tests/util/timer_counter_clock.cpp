/*
 * Reads the performance counter as seconds, querying the frequency anew on each call.
 */
#include "timer_reference_clock.h"

#include "win32.h"

namespace {

LONGLONG ticksPerSecond() {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return frequency.QuadPart;
}

}  // namespace

double referenceClock::nowSeconds() {
  LARGE_INTEGER count;
  QueryPerformanceCounter(&count);
  return static_cast<double>(count.QuadPart) / static_cast<double>(ticksPerSecond());
}

// A tenth of the frequency in whole ticks.
double referenceClock::stepSeconds() {
  // The integer division drops the remainder first: at 1193182 ticks a second a step is 119318
  // ticks, slightly under 0.1 s.
  return static_cast<double>(ticksPerSecond() / 10) / static_cast<double>(ticksPerSecond());
}

float referenceClock::advancedReading(int steps) {
  return static_cast<float>(static_cast<double>(steps * (ticksPerSecond() / 10)) /
                            static_cast<double>(ticksPerSecond()));
}
