// Test seam: take the performance counter away, as on a machine without one, so that
// QueryPerformanceFrequency and QueryPerformanceCounter fail. Host builds only.
#pragma once

namespace platform::testing {

void setPerformanceCounterAvailable(bool available);

}  // namespace platform::testing
