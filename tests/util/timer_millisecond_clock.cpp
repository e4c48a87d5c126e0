// The millisecond clock: the performance counter is taken away before main, so that the
// stopwatch's first call finds none.
#include "timer_reference_clock.h"

#include "testing/clocks.h"
#include "win32.h"

namespace {

const bool counterTakenAway = (platform::testing::setPerformanceCounterAvailable(false), true);

// The stopwatch's own step: the single-precision tenth, widened.
constexpr double step = static_cast<double>(0.1f);

}  // namespace

double referenceClock::nowSeconds() { return static_cast<double>(timeGetTime()) * 0.001; }

double referenceClock::stepSeconds() { return step; }

// A few steps added to the frozen time round to within far less than a float step of the
// product, whatever the frozen time.
float referenceClock::advancedReading(int steps) { return static_cast<float>(steps * step); }
