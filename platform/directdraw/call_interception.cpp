/*
 * Holds the test controls in one shared state and applies them to DirectDraw calls. The testing
 * functions at the end fill that state; the functions in the directdraw namespace use it up as
 * calls arrive. In intercept, injectedFailure runs before the call's body and recordCall after it,
 * so an injected failure is counted and recorded like a real answer. Nothing here takes a lock.
 */
#include "call_interception.h"

#include <algorithm>
#include <array>
#include <climits>

#include "directdraw_control.h"
#include "live_objects.h"

namespace platform::directdraw {

namespace {

// callsLeft includes the call that fails: 1 means the next one.
struct PendingFailure {
  DirectDrawCall call;
  int callsLeft;
  HRESULT result;
};

struct ModeRefusal {
  DisplayMode mode;
  HRESULT result;
};

// By call, looked up by index: every blit of a frame passes here.
template <class Count>
using PerCall = std::array<Count, static_cast<size_t>(DirectDrawCall::SetEntries) + 1>;

// The arrays end at SetEntries, so that must stay the highest enumerator; a call numbered above it
// would index past the end.
template <class Count>
Count& of(PerCall<Count>& counts, DirectDrawCall call) {
  return counts[static_cast<size_t>(call)];
}

struct Injections {
  std::vector<PendingFailure> failures;
  PerCall<int> busyAnswers{};
  std::vector<ModeRefusal> refusedModes;
  // Counted in every build, so wide enough for years of unpaced frames.
  PerCall<uint64_t> callCounts{};
  std::vector<testing::DirectDrawCallRecord> record;
  bool recording = false;
  testing::DirectDrawFactory factory;
};

Injections& injections() {
  static Injections state;
  return state;
}

}  // namespace

// Each entry for this call counts down, even after one has fired. With entries at 1 and 2, the
// first call fails and the second entry drops to 1, so the next call fails too. If two fall due
// together, the one added first gives the result and both are removed. On false, result is left
// untouched.
bool injectedFailure(DirectDrawCall call, HRESULT& result) {
  auto& failures = injections().failures;
  bool failed = false;
  for (auto it = failures.begin(); it != failures.end();) {
    if (it->call == call && --it->callsLeft == 0) {
      if (!failed) result = it->result;
      failed = true;
      it = failures.erase(it);
    } else {
      ++it;
    }
  }
  return failed;
}

void recordCall(DirectDrawCall call, const void* object, HRESULT result) noexcept {
  Injections& state = injections();
  // Counted before the recording check, so counts grow whether or not a record is kept.
  ++of(state.callCounts, call);
  if (!state.recording) return;
  try {
    state.record.push_back({call, object, result});
  } catch (const std::bad_alloc&) {
    // The record is for tests; the call's own answer stands.
  }
}

// With 3 pending, three calls that do not wait are answered busy and the fourth goes through; one
// waiting call clears all three.
bool stillDrawing(DirectDrawCall call, bool callerWaits) {
  int& pending = of(injections().busyAnswers, call);
  if (pending == 0) return false;
  if (callerWaits) {
    pending = 0;
    return false;
  }
  --pending;
  return true;
}

HRESULT injectedModeRefusal(const DisplayMode& mode) {
  // The first match answers, so refusing the same mode again does not replace the earlier result.
  for (const ModeRefusal& refusal : injections().refusedModes) {
    if (refusal.mode.width == mode.width && refusal.mode.height == mode.height &&
        refusal.mode.bitsPerPixel == mode.bitsPerPixel) {
      return refusal.result;
    }
  }
  return DD_OK;
}

const testing::DirectDrawFactory& replacedFactory() { return injections().factory; }

}  // namespace platform::directdraw

namespace platform::testing {

void refuseDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel, HRESULT result) {
  DisplayMode mode{static_cast<int32_t>(width), static_cast<int32_t>(height), static_cast<int32_t>(bitsPerPixel)};
  directdraw::injections().refusedModes.push_back({mode, result});
}

void failCall(DirectDrawCall call, int nth, HRESULT result) {
  // A count of 0 or less is dropped, since the countdown tests for exactly zero after subtracting
  // one.
  if (nth > 0) directdraw::injections().failures.push_back({call, nth, result});
}

void answerStillDrawing(DirectDrawCall call, int times) {
  // Repeated requests add up: 2 and then 3 leave 5 busy answers.
  directdraw::of(directdraw::injections().busyAnswers, call) += times;
}

void loseAllSurfaces() { directdraw::loseAllSurfaces(); }

LiveDirectDrawObjects liveDirectDrawObjects() {
  using directdraw::liveObjects;
  using directdraw::ObjectKind;
  return {liveObjects(ObjectKind::DirectDraw), liveObjects(ObjectKind::Surface), liveObjects(ObjectKind::Clipper),
          liveObjects(ObjectKind::Palette)};
}

void recordDirectDrawCalls() {
  // Starts an empty record; the call counts carry on from where they were.
  directdraw::injections().record.clear();
  directdraw::injections().recording = true;
}

std::vector<DirectDrawCallRecord> recordedDirectDrawCalls() { return directdraw::injections().record; }

int countDirectDrawCalls(DirectDrawCall call) {
  uint64_t count = directdraw::of(directdraw::injections().callCounts, call);
  // Clamped before narrowing, so a count beyond INT_MAX reads as INT_MAX and not as a negative
  // number.
  return static_cast<int>(std::min<uint64_t>(count, INT_MAX));
}

void setDirectDrawFactory(DirectDrawFactory factory) { directdraw::injections().factory = std::move(factory); }

// Assigns over the state in place, so references such as the one from replacedFactory stay valid
// and show the cleared values.
void resetDirectDrawTesting() { directdraw::injections() = directdraw::Injections(); }

}  // namespace platform::testing
