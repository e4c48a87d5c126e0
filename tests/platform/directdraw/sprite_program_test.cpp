// A small 2D program of another kind than ours, written as such programs commonly are: it
// asks the adapter what it can do, draws keyed sprites from a surface that carries its key
// and a tag from creation onto a back buffer in its own memory, finds its sprites again by
// walking the surfaces, and moves them for a few frames. Its frames are checked against
// frames composed here by hand, so host and Wine must both draw exactly them.
#include <cstring>

#include "directdraw_fixture.h"

namespace directdraw_test {
namespace {

const DWORD frameWidth = 48, frameHeight = 32, spriteSize = 8;
// The key is a fully transparent green: with an opaque key, Wine copies an ARGB sprite's key pixels.
const uint32_t background = 0xFF203040, keyColor = 0x0000FF00;
const GUID spriteTag = {0x5b217e00, 0x4d2d, 0x4a4b, {0x80, 1, 2, 3, 4, 5, 6, 7}};

// A ring of opaque colour around a keyed centre, with a marked corner to show orientation.
uint32_t spritePixel(DWORD x, DWORD y) {
  bool centre = x >= 2 && x < 6 && y >= 2 && y < 6;
  if (centre) return keyColor;
  if (x == 0 && y == 0) return 0xFFFFFFFF;
  return 0x80000000u | (x * 30) << 16 | (y * 30) << 8 | 0x55;
}

struct SpritePlacement {
  LONG x, y;
  DWORD scale;
};

// One sprite walks right at its own size, one falls at twice its size.
std::vector<SpritePlacement> placementsIn(int frame) { return {{2 + 3 * frame, 4, 1}, {20, 2 + 2 * frame, 2}}; }

// Frame `frame` as it must look: the background, then each sprite with its key left out.
std::vector<uint32_t> composedFrame(int frame) {
  std::vector<uint32_t> pixels(frameWidth * frameHeight, background);
  for (const SpritePlacement& at : placementsIn(frame)) {
    for (DWORD y = 0; y < spriteSize * at.scale; ++y) {
      for (DWORD x = 0; x < spriteSize * at.scale; ++x) {
        uint32_t value = spritePixel(x / at.scale, y / at.scale);
        if (value != keyColor) pixels[(at.y + y) * frameWidth + at.x + x] = value;
      }
    }
  }
  return pixels;
}

HRESULT WINAPI findTaggedSprite(LPDIRECTDRAWSURFACE7 surface, LPDDSURFACEDESC2, LPVOID context) {
  DWORD tag = 0, size = sizeof tag;
  if (surface->GetPrivateData(spriteTag, &tag, &size) == DD_OK && tag == 7) {
    *static_cast<IDirectDrawSurface7**>(context) = surface;
    return DDENUMRET_CANCEL;
  }
  surface->Release();
  return DDENUMRET_OK;
}

TEST(SpriteProgram, DrawsItsKeyedSpritesFrameByFrameExactlyAsComposed) {
  Ref<IDirectDraw7> directDraw = makeDirectDraw();
  ASSERT_TRUE(directDraw);
  DDCAPS caps{};
  caps.dwSize = sizeof caps;
  ASSERT_EQ(directDraw->GetCaps(&caps, NULL), DD_OK);
  ASSERT_NE(caps.dwCaps & DDCAPS_COLORKEY, 0u);
  ASSERT_NE(caps.dwCKeyCaps & DDCKEYCAPS_SRCBLT, 0u);

  DDPIXELFORMAT format = argb8888Format();
  std::vector<uint32_t> frameMemory(frameWidth * frameHeight);
  DDSURFACEDESC2 backDescription = offscreenDescription(frameWidth, frameHeight, &format);
  backDescription.dwFlags |= DDSD_LPSURFACE | DDSD_PITCH;
  backDescription.ddsCaps.dwCaps |= DDSCAPS_SYSTEMMEMORY;
  backDescription.lPitch = frameWidth * 4;
  backDescription.lpSurface = frameMemory.data();
  IDirectDrawSurface7* made = nullptr;
  ASSERT_EQ(directDraw->CreateSurface(&backDescription, &made, NULL), DD_OK);
  Ref<IDirectDrawSurface7> backBuffer(made);

  DDSURFACEDESC2 spriteDescription = offscreenDescription(spriteSize, spriteSize, &format);
  spriteDescription.dwFlags |= DDSD_CKSRCBLT;
  spriteDescription.ddckCKSrcBlt.dwColorSpaceLowValue = spriteDescription.ddckCKSrcBlt.dwColorSpaceHighValue = keyColor;
  ASSERT_EQ(directDraw->CreateSurface(&spriteDescription, &made, NULL), DD_OK);
  Ref<IDirectDrawSurface7> sprite(made);
  std::vector<uint32_t> pixels;
  for (DWORD y = 0; y < spriteSize; ++y) {
    for (DWORD x = 0; x < spriteSize; ++x) pixels.push_back(spritePixel(x, y));
  }
  writePixels(sprite.get(), pixels);
  DWORD tag = 7;
  ASSERT_EQ(sprite->SetPrivateData(spriteTag, &tag, sizeof tag, 0), DD_OK);

  IDirectDrawSurface7* found = nullptr;
  ASSERT_EQ(directDraw->EnumSurfaces(DDENUMSURFACES_ALL | DDENUMSURFACES_DOESEXIST, NULL, &found, findTaggedSprite),
            DD_OK);
  ASSERT_EQ(found, sprite.get());
  found->Release();

  DDBLTFX clear{};
  clear.dwSize = sizeof clear;
  clear.dwFillColor = background;
  for (int frame = 0; frame < 4; ++frame) {
    SCOPED_TRACE(frame);
    ASSERT_EQ(backBuffer->Blt(NULL, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &clear), DD_OK);
    for (const SpritePlacement& at : placementsIn(frame)) {
      LONG size = static_cast<LONG>(spriteSize * at.scale);
      RECT area = {at.x, at.y, at.x + size, at.y + size};
      ASSERT_EQ(backBuffer->Blt(&area, sprite.get(), NULL, DDBLT_KEYSRC | DDBLT_WAIT, NULL), DD_OK);
    }
    EXPECT_EQ(frameMemory, composedFrame(frame));
  }
}

}  // namespace
}  // namespace directdraw_test
