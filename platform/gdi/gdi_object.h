// The objects behind GDI handles. A handle is the object's address; every call looks it up
// among the live objects first, so a stale or foreign handle fails instead of crashing.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform::gdi {

enum class ObjectKind : uint8_t { Bitmap, Font, DeviceContext, Brush, Pen, Palette };

class GdiObject {
 public:
  explicit GdiObject(ObjectKind kind, bool stock = false);
  virtual ~GdiObject();
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

  const ObjectKind kind;
  // Stock objects are never deleted.
  const bool stock;
  // Device contexts it is selected into; DeleteObject waits until this drops to 0.
  int selections = 0;
  bool deletePending = false;
};

// The live object behind `handle` of that kind, or null (also once its deletion was asked for).
GdiObject* findObject(const void* handle, ObjectKind kind);

template <class T>
T* find(const void* handle) {
  return static_cast<T*>(findObject(handle, T::objectKind));
}

// Selecting keeps an object alive; deselecting an object whose deletion was asked for frees it.
void noteSelected(GdiObject* object);
void noteDeselected(GdiObject* object);

}  // namespace platform::gdi
