// One more interface of a DirectDraw object, of an older version: it forwards to the object,
// converting the records and interfaces of its version, and keeps its own reference count,
// as the platform counts each interface apart. The object lives while any of them is held.
#pragma once

#include "com_object.h"

namespace platform::directdraw {

template <class Interface, class Object>
class InterfaceView : public Interface {
 public:
  explicit InterfaceView(Object& object) : object(object) {}
  InterfaceView(const InterfaceView&) = delete;
  InterfaceView& operator=(const InterfaceView&) = delete;
  virtual ~InterfaceView() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override { return object.QueryInterface(riid, out); }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  ULONG STDMETHODCALLTYPE Release() override {
    ULONG left = --references;
    if (left == 0) object.viewReleased();
    return left;
  }

  bool held() const { return references > 0; }

  Object& object;

 private:
  ULONG references = 0;
};

}  // namespace platform::directdraw
