/*
 * Ties the three older interfaces to one object. The views are built together with it,
 * findInterface hands them out for their own IIDs and leaves other IIDs to ComObject, and
 * viewsHeld tells whether a reference on one of them is still out.
 */
#include "direct_draw_views.h"

namespace platform::directdraw {

struct SoftwareDirectDraw::Views {
  DirectDrawView<DirectDrawVersion1> version1;
  DirectDrawView<DirectDrawVersion2> version2;
  DirectDrawView<DirectDrawVersion4> version4;
  explicit Views(SoftwareDirectDraw& object) : version1(object), version2(object), version4(object) {}
};

void SoftwareDirectDraw::ViewsDeleter::operator()(Views* views) const { delete views; }

SoftwareDirectDraw::SoftwareDirectDraw() : ComObject(ObjectKind::DirectDraw, IID_IDirectDraw7), views(new Views(*this)) {}

IDirectDraw* SoftwareDirectDraw::createAsFirstVersion() {
  auto* object = new SoftwareDirectDraw;
  IDirectDraw* first = &object->views->version1;
  // Taken before the object's own reference is dropped, since the object lives while one of its
  // interfaces is held.
  first->AddRef();
  object->Release();
  return first;
}

// IUnknown is IDirectDraw7, whichever interface asks.
IUnknown* SoftwareDirectDraw::findInterface(REFIID riid) {
  if (sameGuid(riid, IID_IDirectDraw)) return &views->version1;
  if (sameGuid(riid, IID_IDirectDraw2)) return &views->version2;
  if (sameGuid(riid, IID_IDirectDraw4)) return &views->version4;
  return ComObject::findInterface(riid);
}

bool SoftwareDirectDraw::viewsHeld() const {
  return views->version1.held() || views->version2.held() || views->version4.held();
}

}  // namespace platform::directdraw
