// A DIB section selected into its own memory DC, made through the platform's API only.
#pragma once

#include <cstring>
#include <vector>

#include "win32.h"

class DibCanvas {
 public:
  // Top-down when `height` is negative. `masks` (red, green, blue) make it BI_BITFIELDS.
  DibCanvas(int width, int height, int bitCount, std::vector<RGBQUAD> colors = {}, const DWORD* masks = nullptr) {
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD) + 3 * sizeof(DWORD));
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = width;
    header->biHeight = height;
    header->biPlanes = 1;
    header->biBitCount = static_cast<WORD>(bitCount);
    header->biCompression = masks != nullptr ? BI_BITFIELDS : BI_RGB;
    header->biClrUsed = static_cast<DWORD>(colors.size());
    BYTE* after = info.data() + sizeof(BITMAPINFOHEADER);
    if (masks != nullptr) std::memcpy(after, masks, 3 * sizeof(DWORD));
    if (!colors.empty()) std::memcpy(after, colors.data(), colors.size() * sizeof(RGBQUAD));
    bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS, &bits, nullptr, 0);
    dc = CreateCompatibleDC(nullptr);
    previous = SelectObject(dc, bitmap);
  }
  ~DibCanvas() {
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  DibCanvas(const DibCanvas&) = delete;
  DibCanvas& operator=(const DibCanvas&) = delete;

  bool valid() const { return bitmap != nullptr && dc != nullptr && previous != nullptr; }
  // Row `y` counted from the top, for a top-down section.
  BYTE* row(int y, int stride) const { return static_cast<BYTE*>(bits) + static_cast<size_t>(y) * stride; }

  HBITMAP bitmap = nullptr;
  void* bits = nullptr;
  HDC dc = nullptr;
  HGDIOBJ previous = nullptr;
};

inline RGBQUAD quad(BYTE red, BYTE green, BYTE blue) { return RGBQUAD{blue, green, red, 0}; }

// The masks of a 5-6-5 section.
inline const DWORD kRgb565Masks[3] = {0xF800, 0x07E0, 0x001F};

// Black, a red, a green, a blue and white, far enough apart that the nearest entry to a colour is plain to see.
inline const std::vector<RGBQUAD> kPrimaryPalette = {quad(0, 0, 0), quad(200, 0, 0), quad(0, 200, 0), quad(0, 0, 200),
                                                     quad(255, 255, 255)};
