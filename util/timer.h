// A process-wide stopwatch in seconds. Its clock (the performance counter, or the millisecond
// clock where there is none) is chosen at the first call and kept for the life of the process.
#pragma once

#include <cstdint>

enum TimerCommand : int32_t {
  Reset = 0,
  Start = 1,
  Stop = 2,
  Advance = 3,
  AbsoluteTime = 4,
  ApplicationTime = 5,
  ElapsedTime = 6,
};

// Reset, Start, Stop and Advance return 0; the three readings return seconds; any other
// command returns -1.
float timer(TimerCommand command);
