// Whether SDL's renderer would draw with the graphics hardware: the renderer presenter is
// chosen only then, since on a software rasterizer the framebuffer is much faster.
#pragma once

namespace platform::displays {

// Needs SDL's video subsystem.
bool hardwareRendererAvailable();

}  // namespace platform::displays
