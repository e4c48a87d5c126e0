// Reference counting shared by the DirectDraw objects: AddRef and Release answer the new
// count. An object may be reached through interfaces of other versions as well (views, each
// counted on its own); once neither this interface nor any view is held, the object goes to
// lastReferenceReleased (normally: delete).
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
    IUnknown* found = findInterface(riid);
    *object = found;
    if (!found) return E_NOINTERFACE;
    found->AddRef();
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
    if (left == 0 && !viewsHeld()) lastReferenceReleased();
    return left;
  }

  // A view's last reference went: the object goes too when nothing else holds it.
  void viewReleased() {
    if (references == 0 && !viewsHeld()) lastReferenceReleased();
  }

 protected:
  ComObject(ObjectKind kind, const GUID& interfaceId) : kind(kind), interfaceId(interfaceId) { objectMade(kind); }
  virtual ~ComObject() { objectGone(kind); }

  virtual void lastReferenceReleased() { delete this; }
  // The interface `riid` names: this one or IUnknown, or a view the object offers; null for none.
  virtual IUnknown* findInterface(REFIID riid) {
    return sameGuid(riid, IID_IUnknown) || sameGuid(riid, interfaceId) ? static_cast<Interface*>(this) : nullptr;
  }
  // Whether a view of another version is still held.
  virtual bool viewsHeld() const { return false; }

 private:
  ULONG references = 1;
  ObjectKind kind;
  const GUID& interfaceId;
};

}  // namespace platform::directdraw
