/*
 * Counts live objects in one array indexed by ObjectKind, whose size must cover each enumerator.
 */
#include "live_objects.h"

namespace platform::directdraw {

namespace {
int counts[4];
}

void objectMade(ObjectKind kind) { ++counts[static_cast<int>(kind)]; }
void objectGone(ObjectKind kind) { --counts[static_cast<int>(kind)]; }
int liveObjects(ObjectKind kind) { return counts[static_cast<int>(kind)]; }

}  // namespace platform::directdraw
