/*
 * One stopwatch shared by the whole process, driven by commands. The first call picks a clock, and
 * every call then runs the same command logic on that clock's own set of times. Application time
 * is the distance from a base time, which moves forward over pauses; elapsed time is the distance
 * from the last mark, which each elapsed reading renews.
 */
#include "timer.h"

#include "win32.h"

namespace {

// The three times exist once per clock source: ticks for the counter, seconds for the
// millisecond clock. A zero stopTime means the stopwatch is not frozen.
template <typename Time>
struct StopwatchTimes {
  Time baseTime{};
  Time stopTime{};
  Time lastElapsedTime{};
};

struct TimerState {
  bool initialised = false;
  bool usesCounter = false;
  LONGLONG ticksPerSecond = 0;
  // True from the beginning, so a first Start counts everything since time zero as a pause and
  // application time begins at 0.
  BOOL stopped = TRUE;
  StopwatchTimes<LONGLONG> counter;
  StopwatchTimes<double> milliseconds;
};

TimerState state;

struct CounterClock {
  LONGLONG ticksPerSecond;

  LONGLONG now() const {
    LARGE_INTEGER count;
    QueryPerformanceCounter(&count);
    return count.QuadPart;
  }
  LONGLONG step() const { return ticksPerSecond / 10; }
  float seconds(LONGLONG ticks) const { return static_cast<float>(static_cast<double>(ticks) / ticksPerSecond); }
};

struct MillisecondClock {
  double now() const { return static_cast<double>(timeGetTime()) * 0.001; }
  // The step is the single-precision tenth, widened: 0.100000001490116...
  double step() const { return static_cast<double>(0.1f); }
  float seconds(double time) const { return static_cast<float>(time); }
};

template <typename Time, typename Clock>
float runCommand(TimerCommand command, StopwatchTimes<Time>& times, const Clock& clock) {
  const bool frozen = times.stopTime != Time{};
  // While frozen, readings use the stop time, and a second Stop keeps the first one's time. Start
  // needs the real clock to measure the pause, and absolute time is never frozen.
  const Time now = frozen && command != Start && command != AbsoluteTime ? times.stopTime : clock.now();

  switch (command) {
    case Reset:
      times.baseTime = now;
      times.lastElapsedTime = now;
      times.stopTime = Time{};
      state.stopped = FALSE;
      return 0.0f;
    case Start:
      if (state.stopped) {
        // Base 100, stopped at 150, started at 180: the pause is 30 and the base becomes 130, so
        // application time resumes at 50, where it stopped.
        const Time paused = now - times.stopTime;
        times.baseTime = times.baseTime + paused;
      }
      times.stopTime = Time{};
      // The mark moves too, so the next elapsed reading leaves out the pause.
      times.lastElapsedTime = now;
      state.stopped = FALSE;
      return 0.0f;
    case Stop:
      times.stopTime = now;
      times.lastElapsedTime = now;
      state.stopped = TRUE;
      return 0.0f;
    case Advance:
      // On a frozen stopwatch this moves the readings on by a tenth of a second: at 10,000,000
      // ticks per second, 1,000,000 ticks.
      times.stopTime = times.stopTime + clock.step();
      return 0.0f;
    case AbsoluteTime:
      return clock.seconds(now);
    case ApplicationTime:
      return clock.seconds(now - times.baseTime);
    case ElapsedTime: {
      // The difference is taken in the clock's own unit and narrowed to float last, which keeps
      // short intervals precise however long the clock has run.
      const float elapsed = clock.seconds(now - times.lastElapsedTime);
      times.lastElapsedTime = now;
      return elapsed;
    }
  }
  return -1.0f;
}

}  // namespace

float timer(TimerCommand command) {
  if (!state.initialised) {
    state.initialised = true;
    LARGE_INTEGER frequency;
    state.usesCounter = QueryPerformanceFrequency(&frequency) != FALSE;
    if (state.usesCounter) state.ticksPerSecond = frequency.QuadPart;
  }
  if (state.usesCounter) return runCommand(command, state.counter, CounterClock{state.ticksPerSecond});
  return runCommand(command, state.milliseconds, MillisecondClock{});
}
