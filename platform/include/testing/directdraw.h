// Test seams of the software DirectDraw: force the platform's failures, see what is alive and
// what was called, and put another object behind DirectDrawCreateEx. Host builds only.
#pragma once

#include <functional>
#include <vector>

#include "win32.h"

namespace platform::testing {

// The operations that can be failed or recorded (AddRef and Release are only recorded).
enum class DirectDrawCall {
  Create,  // DirectDrawCreateEx
  AddRef,
  Release,
  SetCooperativeLevel,
  SetDisplayMode,
  RestoreDisplayMode,
  CreateSurface,
  CreateClipper,
  CreatePalette,
  GetAttachedSurface,
  Flip,
  Blt,
  BltFast,
  Lock,
  Unlock,
  GetDC,
  ReleaseDC,
  Restore,
  GetSurfaceDesc,
  SetColorKey,
  GetColorKey,
  SetClipper,
  SetPalette,
  GetPalette,
  SetHWnd,
  GetHWnd,
  GetEntries,
  SetEntries,  // stays last: the layer keeps its counts in a table sized by it
};

// SetDisplayMode of this mode answers `result` (the platform's answer for a mode the
// adapter does not offer) until reset.
void refuseDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel, HRESULT result = DDERR_INVALIDMODE);

// The n-th call of `call` from now on (1: the next one) fails with `result` and does nothing
// else. Several failures may be pending at once.
void failCall(DirectDrawCall call, int nth, HRESULT result);

// The next `times` calls of Flip, Blt or BltFast answer DDERR_WASSTILLDRAWING without drawing;
// a call that asks to wait (DDFLIP_WAIT, DDBLT_WAIT, DDBLTFAST_WAIT) waits them out instead.
void answerStillDrawing(DirectDrawCall call, int times);

// Every surface of the session is lost until restored, as when the display is taken away.
void loseAllSurfaces();

// Objects of the software DirectDraw that exist; a chain's back buffers go with its front.
struct LiveDirectDrawObjects {
  int directDraws;
  int surfaces;
  int clippers;
  int palettes;
  int total() const { return directDraws + surfaces + clippers + palettes; }
};
LiveDirectDrawObjects liveDirectDrawObjects();

// How often `call` was made since the last reset (INT_MAX for more).
int countDirectDrawCalls(DirectDrawCall call);

// Every call from now until the reset, in order (off by default: a long run would pile up).
struct DirectDrawCallRecord {
  DirectDrawCall call;
  const void* object;  // the interface called on; null for DirectDrawCreateEx
  HRESULT result;      // for AddRef and Release: the new reference count
};
void recordDirectDrawCalls();
std::vector<DirectDrawCallRecord> recordedDirectDrawCalls();

// Replaces what DirectDrawCreateEx does (an empty function: the software DirectDraw again).
using DirectDrawFactory = std::function<HRESULT(GUID* guid, LPVOID* object, REFIID iid, IUnknown* outer)>;
void setDirectDrawFactory(DirectDrawFactory factory);

// Clears every injection, the record and the factory. Objects alive stay alive.
void resetDirectDrawTesting();

}  // namespace platform::testing
