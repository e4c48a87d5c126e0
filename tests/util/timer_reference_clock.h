// The clock that the stopwatch of this test executable runs on, read by the test itself and
// turned into seconds the way the stopwatch turns it: the performance counter in one build,
// the millisecond clock (the counter made unavailable) in another.
#pragma once

namespace referenceClock {

double nowSeconds();
// The length of one Advance in seconds.
double stepSeconds();
// What ElapsedTime reads after a Stop and `steps` Advances (up to a few).
float advancedReading(int steps);

}  // namespace referenceClock
