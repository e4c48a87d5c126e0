// Where every DirectDraw call passes first: injected failures and busy answers, the call
// record and counts that tests read (platform/include/testing/directdraw.h).
#pragma once

#include "display_backend.h"
#include "testing/directdraw.h"
#include "without_throwing.h"

namespace platform::directdraw {

using testing::DirectDrawCall;

// True (with the result to answer) when a test made this call fail.
bool injectedFailure(DirectDrawCall call, HRESULT& result);
void recordCall(DirectDrawCall call, const void* object, HRESULT result) noexcept;

// True when the call must answer DDERR_WASSTILLDRAWING. A caller that waits sits out every
// pending busy answer at once.
bool stillDrawing(DirectDrawCall call, bool callerWaits);

// DD_OK, or what SetDisplayMode of this mode was told to answer.
HRESULT injectedModeRefusal(const DisplayMode& mode);

// The replacement for DirectDrawCreateEx, if a test set one.
const testing::DirectDrawFactory& replacedFactory();

// Runs the body of a call that the program made: memory that cannot be had is the call's
// DDERR_OUTOFMEMORY.
template <class Body>
HRESULT withoutThrowing(Body body) noexcept {
  return platform::withoutThrowing([&]() -> HRESULT { return body(); }, [] { return DDERR_OUTOFMEMORY; });
}

// Runs `body` unless a failure was injected, and records the outcome.
template <class Body>
HRESULT intercept(DirectDrawCall call, const void* object, Body body) {
  HRESULT result;
  if (!injectedFailure(call, result)) result = withoutThrowing(body);
  recordCall(call, object, result);
  return result;
}

}  // namespace platform::directdraw
