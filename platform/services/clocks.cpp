// Both clocks read CLOCK_MONOTONIC: the counter in nanoseconds, the millisecond clock cut to
// 32 bits so that it wraps as the platform's does.
#include "testing/clocks.h"

#include <time.h>

#include <atomic>
#include <cerrno>

#include "win32.h"

namespace {

constexpr LONGLONG nanosecondsPerSecond = 1000000000;
std::atomic<bool> counterAvailable{true};

LONGLONG monotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return LONGLONG{now.tv_sec} * nanosecondsPerSecond + now.tv_nsec;
}

}  // namespace

BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  if (frequency == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!counterAvailable) {
    frequency->QuadPart = 0;
    return FALSE;
  }
  frequency->QuadPart = nanosecondsPerSecond;
  return TRUE;
}

BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* count) {
  if (count == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!counterAvailable) {
    count->QuadPart = 0;
    return FALSE;
  }
  count->QuadPart = monotonicNanoseconds();
  return TRUE;
}

DWORD WINAPI timeGetTime(void) { return static_cast<DWORD>(monotonicNanoseconds() / 1000000); }

DWORD WINAPI GetTickCount(void) { return timeGetTime(); }

void WINAPI Sleep(DWORD milliseconds) {
  timespec remaining{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000};
  while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
  }
}

namespace platform::testing {

void setPerformanceCounterAvailable(bool available) { counterAvailable = available; }

}  // namespace platform::testing
