/*
 * Fills a surface description from a display mode, deriving the pixel format from the bit depth.
 */
#include "display_mode_description.h"

#include "pixel_format.h"

namespace platform::directdraw {

void describeMode(const DisplayMode& mode, DWORD rate, DDSURFACEDESC2& description) {
  PixelFormat format = formatOfDisplayBits(mode.bitsPerPixel);
  // Saved because the next line clears the whole record.
  DWORD size = description.dwSize;
  description = DDSURFACEDESC2{};
  description.dwSize = size;
  description.dwFlags = DDSD_HEIGHT | DDSD_WIDTH | DDSD_PITCH | DDSD_PIXELFORMAT | DDSD_REFRESHRATE;
  description.dwWidth = mode.width;
  description.dwHeight = mode.height;
  // Rows without padding: 800 pixels of two bytes give 1600.
  description.lPitch = mode.width * bytesPerPixel(format);
  description.dwRefreshRate = rate;
  description.ddpfPixelFormat = describeFormat(format);
}

}  // namespace platform::directdraw
