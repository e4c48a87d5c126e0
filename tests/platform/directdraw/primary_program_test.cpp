// A small full-screen program of yet another kind: it never flips but draws straight onto the
// primary, builds its backdrop through a surface's DC (a filled band, lines, text), clears
// with raster operations, places a marker through a destination key, and keeps drawing
// through a change of display mode, restoring what it lost. Each frame is read back from the
// primary and compared with one composed here by hand; the text with the same text drawn by
// GDI into a DIB section of its own.
#include <algorithm>
#include <cstring>

#include "directdraw_fixture.h"

namespace directdraw_test {
namespace {

const LONG sceneWidth = 96, sceneHeight = 48, backdropWidth = 64, backdropHeight = 32;
const uint16_t sky = 0x001F, band = 0x07E0, red = 0xF800, white = 0xFFFF;
const char* const caption = "Hi";

DDSURFACEDESC2 emptyDescription() {
  DDSURFACEDESC2 description;
  std::memset(&description, 0, sizeof description);
  description.dwSize = sizeof description;
  return description;
}

DDBLTFX effectsRecord() {
  DDBLTFX effects;
  std::memset(&effects, 0, sizeof effects);
  effects.dwSize = sizeof effects;
  return effects;
}

// The 5-6-5 pixels of `caption` in white on the band, drawn by GDI into a DIB section.
std::vector<uint16_t> captionPixels() {
  std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 3 * sizeof(DWORD));
  auto* header = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
  header->biSize = sizeof(BITMAPINFOHEADER);
  header->biWidth = backdropWidth;
  header->biHeight = -backdropHeight;
  header->biPlanes = 1;
  header->biBitCount = 16;
  header->biCompression = BI_BITFIELDS;
  const DWORD masks[3] = {0xF800, 0x07E0, 0x001F};
  std::memcpy(info.data() + sizeof(BITMAPINFOHEADER), masks, sizeof masks);
  void* bits = nullptr;
  HBITMAP section = CreateDIBSection(NULL, reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS, &bits, NULL, 0);
  HDC dc = CreateCompatibleDC(NULL);
  HGDIOBJ previous = SelectObject(dc, section);
  auto* pixels = static_cast<uint16_t*>(bits);
  for (LONG i = 0; i < backdropWidth * backdropHeight; ++i) pixels[i] = band;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  TextOutA(dc, 20, 8, caption, 2);
  std::vector<uint16_t> drawn(pixels, pixels + backdropWidth * backdropHeight);
  SelectObject(dc, previous);
  DeleteDC(dc);
  DeleteObject(section);
  return drawn;
}

// The backdrop as the program draws it through its DC: the band, the caption, a red frame
// line along the top and bottom and a white one down the left.
std::vector<uint16_t> composedBackdrop(const std::vector<uint16_t>& text) {
  std::vector<uint16_t> pixels = text;
  for (LONG x = 0; x < backdropWidth; ++x) pixels[x] = pixels[(backdropHeight - 1) * backdropWidth + x] = red;
  for (LONG y = 0; y < backdropHeight; ++y) pixels[y * backdropWidth] = white;
  return pixels;
}

// Frame `frame` of the scene: the left half cleared black and the right white by raster
// operations, the backdrop at its place of the frame, and an 8 x 8 marker of `markerColor`
// put wherever the backdrop shows its band inside the marker's square.
std::vector<uint16_t> composedScene(int frame, const std::vector<uint16_t>& backdrop, uint16_t markerColor) {
  std::vector<uint16_t> pixels(sceneWidth * sceneHeight);
  for (LONG y = 0; y < sceneHeight; ++y)
    for (LONG x = 0; x < sceneWidth; ++x) pixels[y * sceneWidth + x] = x < sceneWidth / 2 ? 0 : white;
  LONG left = 4 + 8 * frame, top = 8;
  for (LONG y = 0; y < backdropHeight; ++y)
    for (LONG x = 0; x < backdropWidth; ++x) pixels[(top + y) * sceneWidth + left + x] = backdrop[y * backdropWidth + x];
  for (LONG y = 0; y < 8; ++y) {
    for (LONG x = 0; x < 8; ++x) {
      uint16_t& pixel = pixels[(top + 20 + y) * sceneWidth + left + 40 + x];
      if (pixel == band) pixel = markerColor;
    }
  }
  return pixels;
}

std::vector<uint16_t> sceneOnScreen(IDirectDrawSurface7* primary) {
  DDSURFACEDESC2 description = emptyDescription();
  std::vector<uint16_t> pixels;
  if (primary->Lock(NULL, &description, DDLOCK_WAIT, NULL) != DD_OK) return pixels;
  for (LONG y = 0; y < sceneHeight; ++y) {
    const auto* row = reinterpret_cast<const uint16_t*>(static_cast<const BYTE*>(description.lpSurface) +
                                                        y * description.lPitch);
    pixels.insert(pixels.end(), row, row + sceneWidth);
  }
  primary->Unlock(NULL);
  return pixels;
}

class PrimaryProgram : public ExclusiveScreen {
 protected:

  // The backdrop, drawn through its DC.
  Ref<IDirectDrawSurface7> drawBackdrop() {
    DDPIXELFORMAT format = rgb565Format();
    Ref<IDirectDrawSurface7> backdrop = makeSurface(directDraw.get(), backdropWidth, backdropHeight, &format);
    DDBLTFX fill = effectsRecord();
    fill.dwFillColor = band;
    EXPECT_EQ(backdrop->Blt(NULL, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &fill), DD_OK);
    HDC dc = NULL;
    EXPECT_EQ(backdrop->GetDC(&dc), DD_OK);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 255));
    TextOutA(dc, 20, 8, caption, 2);
    HPEN redPen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ previousPen = SelectObject(dc, redPen);
    MoveToEx(dc, 0, 0, NULL);
    LineTo(dc, backdropWidth, 0);
    MoveToEx(dc, 0, backdropHeight - 1, NULL);
    LineTo(dc, backdropWidth, backdropHeight - 1);
    SelectObject(dc, GetStockObject(WHITE_PEN));
    MoveToEx(dc, 0, 0, NULL);
    LineTo(dc, 0, backdropHeight);
    SelectObject(dc, previousPen);
    DeleteObject(redPen);
    EXPECT_EQ(backdrop->ReleaseDC(dc), DD_OK);
    return backdrop;
  }

  // One frame straight onto the primary.
  void drawFrame(IDirectDrawSurface7* primary, IDirectDrawSurface7* backdrop, IDirectDrawSurface7* marker,
                 int frame) {
    DDBLTFX rop = effectsRecord();
    RECT leftHalf = {0, 0, sceneWidth / 2, sceneHeight}, rightHalf = {sceneWidth / 2, 0, sceneWidth, sceneHeight};
    rop.dwROP = BLACKNESS;
    ASSERT_EQ(primary->Blt(&leftHalf, NULL, NULL, DDBLT_ROP | DDBLT_WAIT, &rop), DD_OK);
    rop.dwROP = WHITENESS;
    ASSERT_EQ(primary->Blt(&rightHalf, NULL, NULL, DDBLT_ROP | DDBLT_WAIT, &rop), DD_OK);
    LONG left = 4 + 8 * frame, top = 8;
    RECT place = {left, top, left + backdropWidth, top + backdropHeight};
    rop.dwROP = SRCCOPY;
    ASSERT_EQ(primary->Blt(&place, backdrop, NULL, DDBLT_ROP | DDBLT_WAIT, &rop), DD_OK);
    DDBLTFX onBand = effectsRecord();
    onBand.ddckDestColorkey.dwColorSpaceLowValue = onBand.ddckDestColorkey.dwColorSpaceHighValue = band;
    RECT square = {left + 40, top + 20, left + 48, top + 28};
    ASSERT_EQ(primary->Blt(&square, marker, NULL, DDBLT_KEYDESTOVERRIDE | DDBLT_WAIT, &onBand), DD_OK);
  }

};

TEST_F(PrimaryProgram, DrawsOntoThePrimaryFrameByFrameExactlyAsComposedThroughAModeChange) {
  DDSURFACEDESC2 description = emptyDescription();
  description.dwFlags = DDSD_CAPS;
  description.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  IDirectDrawSurface7* made = nullptr;
  ASSERT_EQ(directDraw->CreateSurface(&description, &made, NULL), DD_OK);
  Ref<IDirectDrawSurface7> primary(made);
  Ref<IDirectDrawSurface7> backdrop = drawBackdrop();
  DDPIXELFORMAT format = rgb565Format();
  Ref<IDirectDrawSurface7> marker = makeSurface(directDraw.get(), 8, 8, &format);
  writePixels(marker.get(), std::vector<uint32_t>(64, red));
  std::vector<uint16_t> text = captionPixels();
  ASSERT_GT(std::count(text.begin(), text.end(), white), 5);
  std::vector<uint16_t> backdropPixels = composedBackdrop(text);

  for (int frame = 0; frame < 4; ++frame) {
    SCOPED_TRACE(frame);
    if (frame == 2) {
      // The display changes mode between frames: what it lost comes back with the mode.
      if (directDraw->SetDisplayMode(640, 480, 16, 0, 0) == DD_OK) {
        EXPECT_EQ(primary->IsLost(), DDERR_SURFACELOST);
        EXPECT_EQ(primary->Restore(), DDERR_WRONGMODE);
        ASSERT_EQ(directDraw->SetDisplayMode(800, 600, 16, 0, 0), DD_OK);
      } else {
        ASSERT_TRUE(runningOnWine()) << "the layer offers 640x480x16";
      }
      if (primary->IsLost() != DD_OK) { ASSERT_EQ(primary->Restore(), DD_OK); }
      if (backdrop->IsLost() != DD_OK) backdrop = drawBackdrop();
      if (marker->IsLost() != DD_OK) {
        ASSERT_EQ(marker->Restore(), DD_OK);
        writePixels(marker.get(), std::vector<uint32_t>(64, red));
      }
    }
    drawFrame(primary.get(), backdrop.get(), marker.get(), frame);
    EXPECT_EQ(sceneOnScreen(primary.get()), composedScene(frame, backdropPixels, red));
  }
}

}  // namespace
}  // namespace directdraw_test
