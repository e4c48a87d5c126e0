// The library's one export and the interface identifiers.
#include "direct_draw.h"

const GUID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const GUID IID_IDirectDraw7 = {0x15E65EC0, 0x3B9C, 0x11D2, {0xB9, 0x2F, 0x00, 0x60, 0x97, 0x97, 0xEA, 0x5B}};
const GUID IID_IDirectDrawSurface7 = {0x06675A80, 0x3B9B, 0x11D2, {0xB9, 0x2F, 0x00, 0x60, 0x97, 0x97, 0xEA, 0x5B}};
const GUID IID_IDirectDrawClipper = {0x6C14DB85, 0xA733, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};
const GUID IID_IDirectDrawPalette = {0x6C14DB84, 0xA733, 0x11CE, {0xA5, 0x21, 0x00, 0x20, 0xAF, 0x0B, 0xE5, 0x60}};

namespace {

bool isDefaultDisplay(const GUID* device) {
  auto value = reinterpret_cast<uintptr_t>(device);
  return value == 0 || value == DDCREATE_HARDWAREONLY || value == DDCREATE_EMULATIONONLY;
}

}  // namespace

HRESULT WINAPI DirectDrawCreateEx(GUID* lpGuid, LPVOID* lplpDD, REFIID iid, IUnknown* pUnkOuter) {
  using namespace platform::directdraw;
  return intercept(DirectDrawCall::Create, nullptr, [&] {
    if (const platform::testing::DirectDrawFactory& factory = replacedFactory()) return factory(lpGuid, lplpDD, iid, pUnkOuter);
    if (!lplpDD) return DDERR_INVALIDPARAMS;
    // The platform leaves the output alone for another interface but clears it otherwise.
    if (!sameGuid(iid, IID_IDirectDraw7)) return DDERR_INVALIDPARAMS;
    *lplpDD = nullptr;
    if (pUnkOuter) return CLASS_E_NOAGGREGATION;
    if (!isDefaultDisplay(lpGuid)) return DDERR_INVALIDDIRECTDRAWGUID;
    *lplpDD = static_cast<IDirectDraw7*>(new SoftwareDirectDraw);
    return DD_OK;
  });
}
