// How many objects of each kind the software DirectDraw has alive, for tests.
#pragma once

namespace platform::directdraw {

enum class ObjectKind { DirectDraw, Surface, Clipper, Palette };

void objectMade(ObjectKind kind);
void objectGone(ObjectKind kind);
int liveObjects(ObjectKind kind);

}  // namespace platform::directdraw
