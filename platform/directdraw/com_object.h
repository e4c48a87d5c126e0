// Reference counting shared by the DirectDraw objects: AddRef and Release answer the new
// count; the last Release hands the object to lastReferenceReleased (normally: delete).
#pragma once

#include <cstring>

#include "call_interception.h"
#include "live_objects.h"

namespace platform::directdraw {

inline bool sameGuid(const GUID& a, const GUID& b) { return std::memcmp(&a, &b, sizeof(GUID)) == 0; }

template <class Interface>
class ComObject : public Interface {
 public:
  ComObject(const ComObject&) = delete;
  ComObject& operator=(const ComObject&) = delete;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
    if (!object) return DDERR_INVALIDPARAMS;
    if (!sameGuid(riid, IID_IUnknown) && !sameGuid(riid, interfaceId)) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    *object = static_cast<Interface*>(this);
    return S_OK;
  }

  ULONG STDMETHODCALLTYPE AddRef() override {
    ++references;
    recordCall(DirectDrawCall::AddRef, this, static_cast<HRESULT>(references));
    return references;
  }

  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --references;
    recordCall(DirectDrawCall::Release, this, static_cast<HRESULT>(left));
    if (left == 0) lastReferenceReleased();
    return left;
  }

 protected:
  ComObject(ObjectKind kind, const GUID& interfaceId) : kind(kind), interfaceId(interfaceId) { objectMade(kind); }
  virtual ~ComObject() { objectGone(kind); }

  virtual void lastReferenceReleased() { delete this; }

 private:
  ULONG references = 1;
  ObjectKind kind;
  const GUID& interfaceId;
};

}  // namespace platform::directdraw
