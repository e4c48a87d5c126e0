/*
 * Keeps the set of addresses of live GDI objects, which constructors add to and destructors remove
 * from, and checks handles against it. Selection counts postpone a requested deletion until the
 * last deselection.
 */
#include "gdi_object.h"

#include "testing/gdi_objects.h"

#include <unordered_set>

namespace platform::gdi {
namespace {

std::unordered_set<const GdiObject*>& liveObjects() {
  static std::unordered_set<const GdiObject*> objects;
  return objects;
}

size_t liveStockObjects = 0;

}  // namespace

GdiObject::GdiObject(ObjectKind kind, bool stock) : kind(kind), stock(stock) {
  liveObjects().insert(this);
  if (stock) ++liveStockObjects;
}

GdiObject::~GdiObject() {
  liveObjects().erase(this);
  if (stock) --liveStockObjects;
}

GdiObject* findObject(const void* handle, ObjectKind kind) {
  if (handle == nullptr) return nullptr;
  auto& objects = liveObjects();
  // The address is looked up before it is dereferenced, so a stale handle is not read through.
  auto found = objects.find(static_cast<const GdiObject*>(handle));
  if (found == objects.end() || (*found)->kind != kind || (*found)->deletePending) return nullptr;
  return const_cast<GdiObject*>(*found);
}

void noteSelected(GdiObject* object) { ++object->selections; }

// May free the object, so callers must not use it afterwards.
void noteDeselected(GdiObject* object) {
  --object->selections;
  if (object->selections == 0 && object->deletePending) delete object;
}

}  // namespace platform::gdi

namespace platform::testing {

size_t liveGdiObjectCount() { return platform::gdi::liveObjects().size() - platform::gdi::liveStockObjects; }

}  // namespace platform::testing
