// The library's exports and the interface identifiers.
#include <cstring>

#include "clipper.h"
#include "direct_draw.h"

// ComObject keeps a reference to its identifier, not a copy, so these must live as long as any
// object does. sameGuid compares them byte by byte.
const GUID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const GUID IID_IDirectDraw = {0x6C14DB80, 0xA733, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};
const GUID IID_IDirectDraw2 = {0xB3A6F3E0, 0x2B43, 0x11CF, {0xA2, 0xDE, 0x00, 0xAA, 0x00, 0xB9, 0x33, 0x56}};
const GUID IID_IDirectDraw4 = {0x9C59509A, 0x39BD, 0x11D1, {0x8C, 0x4A, 0x00, 0xC0, 0x4F, 0xD9, 0x30, 0xC5}};
const GUID IID_IDirectDrawSurface = {0x6C14DB81, 0xA733, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};
const GUID IID_IDirectDrawSurface2 = {0x57805885, 0x6EEC, 0x11CF, {0x94, 0x41, 0xA8, 0x23, 0x03, 0xC1, 0x0E, 0x27}};
const GUID IID_IDirectDrawSurface3 = {0xDA044E00, 0x69B2, 0x11D0, {0xA1, 0xD5, 0x00, 0xAA, 0x00, 0xB8, 0xDF, 0xBB}};
const GUID IID_IDirectDrawSurface4 = {0x0B2B8630, 0xAD35, 0x11D0, {0x8E, 0xA6, 0x00, 0x60, 0x97, 0x97, 0xEA, 0x5B}};
const GUID IID_IDirectDraw7 = {0x15E65EC0, 0x3B9C, 0x11D2, {0xB9, 0x2F, 0x00, 0x60, 0x97, 0x97, 0xEA, 0x5B}};
const GUID IID_IDirectDrawSurface7 = {0x06675A80, 0x3B9B, 0x11D2, {0xB9, 0x2F, 0x00, 0x60, 0x97, 0x97, 0xEA, 0x5B}};
const GUID IID_IDirectDrawClipper = {0x6C14DB85, 0xA733, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};
const GUID IID_IDirectDrawPalette = {0x6C14DB84, 0xA733, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};

namespace {

// DirectDraw lets the caller pass small constants in place of a GUID address, so the pointer is
// compared as a number and never read through. A pointer to a real GUID is refused, whatever it
// holds.
bool isDefaultDisplay(const GUID* device) {
  auto value = reinterpret_cast<uintptr_t>(device);
  return value == 0 || value == DDCREATE_HARDWAREONLY || value == DDCREATE_EMULATIONONLY;
}

}  // namespace

HRESULT WINAPI DirectDrawCreateEx(GUID* lpGuid, LPVOID* lplpDD, REFIID iid, IUnknown* pUnkOuter) {
  using namespace platform::directdraw;
  return intercept(DirectDrawCall::Create, nullptr, [&] {
    // A factory set for tests takes over the whole call, so it receives the arguments unchecked,
    // null ones included. DirectDrawCreate does not consult it.
    if (const platform::testing::DirectDrawFactory& factory = replacedFactory()) return factory(lpGuid, lplpDD, iid, pUnkOuter);
    if (!lplpDD) return DDERR_INVALIDPARAMS;
    // The platform leaves the output alone for another interface but clears it otherwise.
    if (!sameGuid(iid, IID_IDirectDraw7)) return DDERR_INVALIDPARAMS;
    *lplpDD = nullptr;
    // From here on a failure leaves the caller's pointer null.
    if (pUnkOuter) return CLASS_E_NOAGGREGATION;
    if (!isDefaultDisplay(lpGuid)) return DDERR_INVALIDDIRECTDRAWGUID;
    *lplpDD = static_cast<IDirectDraw7*>(new SoftwareDirectDraw);
    return DD_OK;
  });
}

// Hands out the oldest interface, which carries the only reference: the object stays alive through
// that view until it is released.
HRESULT WINAPI DirectDrawCreate(GUID* lpGUID, LPDIRECTDRAW* lplpDD, IUnknown* pUnkOuter) {
  using namespace platform::directdraw;
  return intercept(DirectDrawCall::Create, nullptr, [&] {
    if (!lplpDD) return DDERR_INVALIDPARAMS;
    *lplpDD = nullptr;
    if (pUnkOuter) return CLASS_E_NOAGGREGATION;
    if (!isDefaultDisplay(lpGUID)) return DDERR_INVALIDDIRECTDRAWGUID;
    *lplpDD = SoftwareDirectDraw::createAsFirstVersion();
    return DD_OK;
  });
}

// A clipper of no DirectDraw object, as CreateClipper makes one.
HRESULT WINAPI DirectDrawCreateClipper(DWORD, LPDIRECTDRAWCLIPPER* lplpDDClipper, IUnknown* pUnkOuter) {
  using namespace platform::directdraw;
  // `new` can throw, and an exception must not leave an exported function. Unlike the two creators
  // above, this one does not go through intercept.
  return withoutThrowing([&] {
    // Neither refusal clears the output pointer.
    if (pUnkOuter) return CLASS_E_NOAGGREGATION;
    if (!lplpDDClipper) return DDERR_INVALIDPARAMS;
    *lplpDDClipper = new Clipper;
    return DD_OK;
  });
}

namespace {

// The one adapter, the display itself, as the platform names it.
char adapterDescription[] = "DirectDraw HAL";
// Both texts are writable arrays because the callbacks take LPSTR, to which a string literal does
// not convert.
char adapterName[] = "display";

}  // namespace

// The null GUID stands for the default display, and isDefaultDisplay accepts it when the program
// passes it back. The callback's answer is ignored, as there is no second adapter to go on to. The
// last null is the monitor handle.
HRESULT WINAPI DirectDrawEnumerateExA(LPDDENUMCALLBACKEXA lpCallback, LPVOID lpContext, DWORD) {
  if (!lpCallback) return DDERR_INVALIDPARAMS;
  lpCallback(nullptr, adapterDescription, adapterName, lpContext, nullptr);
  return DD_OK;
}

HRESULT WINAPI DirectDrawEnumerateA(LPDDENUMCALLBACKA lpCallback, LPVOID lpContext) {
  if (!lpCallback) return DDERR_INVALIDPARAMS;
  lpCallback(nullptr, adapterDescription, adapterName, lpContext);
  return DD_OK;
}
