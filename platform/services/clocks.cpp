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

// Both counter calls refuse a missing answer, and answer zero while the counter is switched off.
BOOL answerFromCounter(LARGE_INTEGER* answer, LONGLONG (*value)()) {
  if (answer == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!counterAvailable) {
    answer->QuadPart = 0;
    return FALSE;
  }
  answer->QuadPart = value();
  return TRUE;
}

}  // namespace

BOOL WINAPI QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  return answerFromCounter(frequency, [] { return nanosecondsPerSecond; });
}

BOOL WINAPI QueryPerformanceCounter(LARGE_INTEGER* count) { return answerFromCounter(count, monotonicNanoseconds); }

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
