/*
 * Keeps one view per older interface version inside the Surface and converts between a surface and
 * its interfaces. as() picks a view, or the surface itself for version 7, and adds no reference;
 * surfaceBehind() leads back from an interface to the Surface.
 */
#include "surface_views.h"

namespace platform::directdraw {

struct Surface::Views {
  SurfaceView<SurfaceVersion1> version1;
  SurfaceView<SurfaceVersion2> version2;
  SurfaceView<SurfaceVersion3> version3;
  SurfaceView<SurfaceVersion4> version4;
  explicit Views(Surface& surface) : version1(surface), version2(surface), version3(surface), version4(surface) {}
};

// Views is complete only in this file, so it is both created and deleted here, the latter through
// ViewsDeleter.
std::unique_ptr<Surface::Views, Surface::ViewsDeleter> Surface::makeViews(Surface& surface) {
  return std::unique_ptr<Views, ViewsDeleter>(new Views(surface));
}

void Surface::ViewsDeleter::operator()(Views* views) const { delete views; }

template <>
IDirectDrawSurface* Surface::as<IDirectDrawSurface>() {
  return &views->version1;
}
template <>
IDirectDrawSurface2* Surface::as<IDirectDrawSurface2>() {
  return &views->version2;
}
template <>
IDirectDrawSurface3* Surface::as<IDirectDrawSurface3>() {
  return &views->version3;
}
template <>
IDirectDrawSurface4* Surface::as<IDirectDrawSurface4>() {
  return &views->version4;
}
template <>
IDirectDrawSurface7* Surface::as<IDirectDrawSurface7>() {
  return this;
}

// IUnknown is the interface of the version the surface was made through.
IUnknown* Surface::findInterface(REFIID riid) {
  if (sameGuid(riid, IID_IUnknown)) {
    // Versions 4 and 7 answer their own interface; any other origin answers the first version's.
    if (origin.version == 4) return as<IDirectDrawSurface4>();
    if (origin.version == 7) return as<IDirectDrawSurface7>();
    return as<IDirectDrawSurface>();
  }
  if (sameGuid(riid, IID_IDirectDrawSurface)) return as<IDirectDrawSurface>();
  if (sameGuid(riid, IID_IDirectDrawSurface2)) return as<IDirectDrawSurface2>();
  if (sameGuid(riid, IID_IDirectDrawSurface3)) return as<IDirectDrawSurface3>();
  if (sameGuid(riid, IID_IDirectDrawSurface4)) return as<IDirectDrawSurface4>();
  return ComObject::findInterface(riid);
}

bool Surface::viewsHeld() const {
  return views->version1.held() || views->version2.held() || views->version3.held() || views->version4.held();
}

Surface* surfaceBehind(IDirectDrawSurface7* surface) { return static_cast<Surface*>(surface); }

template <class Interface>
Surface* surfaceBehind(Interface* surface) {
  if (!surface) return nullptr;
  // The cast holds only for a pointer that is one of this layer's views of exactly that version.
  return &static_cast<InterfaceView<Interface, Surface>*>(surface)->object;
}

// The template's body is visible only here, so other files link against these four instantiations;
// a further version needs its own line.
template Surface* surfaceBehind(IDirectDrawSurface*);
template Surface* surfaceBehind(IDirectDrawSurface2*);
template Surface* surfaceBehind(IDirectDrawSurface3*);
template Surface* surfaceBehind(IDirectDrawSurface4*);

}  // namespace platform::directdraw
