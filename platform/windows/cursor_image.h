// A cursor resource's image (RT_CURSOR): its hot spot, then a DIB twice the cursor's height,
// the colour rows and below them the mask rows, as the platform stores it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cursor_shape.h"

namespace platform::windows {

// False when the bytes are no such image (1, 4, 8, 24 or 32 bits, uncompressed, at most
// 256 x 256); never reads outside `data`.
bool decodeCursorImage(const uint8_t* data, size_t size, CursorShape& shape);

}  // namespace platform::windows
