// A run of narrow text in a device context's font: its code points (through the ANSI code
// page), its width, and its pixels.
#pragma once

#include <vector>

#include "device_context.h"
#include "font_face.h"
#include "shapes.h"

namespace platform::gdi {

std::vector<char32_t> codePointsOf(LPCSTR text, int length);
LONG widthOf(FontFace& face, const std::vector<char32_t>& codePoints);
FontFace* faceOf(const DeviceContext& dc);

// Draws the run with its cells' top-left corner at (x, y), inside `clip`: in OPAQUE mode the
// cells are first filled with the background colour; glyph pixels then take the text colour.
void drawRun(const DeviceContext& dc, const Canvas& canvas, FontFace& face, int64_t x, int64_t y,
             const std::vector<char32_t>& codePoints, const Box& clip);

}  // namespace platform::gdi
