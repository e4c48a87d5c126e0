// Copies between a monochrome device bitmap and colour go through the DCs' colours: its black
// becomes the destination DC's text colour and its white the background colour; a colour is
// written onto it as white where it is the source DC's background colour, black elsewhere.
#pragma once

#include "canvas.h"

namespace platform::gdi {

class DeviceContext;

// Sets up `from` and `to` (the canvases of `source` and `destination`) for such a copy.
void throughMonochrome(const DeviceContext& source, Canvas& from, const DeviceContext& destination, Canvas& to);

}  // namespace platform::gdi
