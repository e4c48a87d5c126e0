// Answers of the calls around surfaces that programs check: flipping to a surface that
// cannot be flipped to, chains described wrongly, the GDI surface, FourCC codes, private
// data, video memory and SetSurfaceDesc.
#include <cstring>

#include "directdraw_fixture.h"

namespace directdraw_test {
namespace {

// The back-buffer count is written into the structure whatever the flags are, but it only counts
// when the caller also passes DDSD_BACKBUFFERCOUNT. A test can therefore carry a count that the
// description does not declare. No size is given, because a primary surface takes it from the
// display mode.
DDSURFACEDESC2 primaryDescription(DWORD caps, DWORD flags = 0, DWORD backBuffers = 0) {
  DDSURFACEDESC2 description;
  std::memset(&description, 0, sizeof description);
  description.dwSize = sizeof description;
  description.dwFlags = DDSD_CAPS | flags;
  description.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | caps;
  description.dwBackBufferCount = backBuffers;
  return description;
}

// Chains of flipping primary surfaces need exclusive full-screen mode, so these tests use the
// DirectDraw object of the exclusive screen fixture.
class FullScreen : public ExclusiveScreen {
 protected:
  // The description is taken by value so that CreateSurface can have a writable pointer to a
  // temporary. A mismatch is recorded without stopping the test, and a refused creation gives an
  // empty Ref, so callers that go on to use the surface must check it.
  Ref<IDirectDrawSurface7> make(DDSURFACEDESC2 description, HRESULT expected = DD_OK) {
    IDirectDrawSurface7* made = nullptr;
    EXPECT_EQ(directDraw->CreateSurface(&description, &made, NULL), expected);
    return Ref<IDirectDrawSurface7>(made);
  }

};

TEST_F(FullScreen, ChainsDescribedWronglyAreRefusedAsInvalidCaps) {
  // A count of 1 is stored but its flag is missing, so the flipping chain has no declared length.
  make(primaryDescription(DDSCAPS_FLIP | DDSCAPS_COMPLEX, 0, 1), DDERR_INVALIDCAPS);
  // Here the count is declared, but DDSCAPS_FLIP is missing.
  make(primaryDescription(DDSCAPS_COMPLEX, DDSD_BACKBUFFERCOUNT, 1), DDERR_INVALIDCAPS);
}

TEST_F(FullScreen, FlipsGoOnlyToTheChainsBackBuffersAndTheGdiSurfaceStaysTheFront) {
  // No primary surface exists yet, so there is nothing to flip to. The next call differs because a
  // primary exists but has no back buffers.
  EXPECT_EQ(directDraw->FlipToGDISurface(), DDERR_NOTFOUND);
  Ref<IDirectDrawSurface7> lone = make(primaryDescription(0));
  EXPECT_EQ(directDraw->FlipToGDISurface(), DDERR_NOTFLIPPABLE);
  // Only one primary surface can exist at a time, so this one must go before the chain is created.
  lone.reset();
  Ref<IDirectDrawSurface7> front = make(primaryDescription(DDSCAPS_FLIP | DDSCAPS_COMPLEX, DDSD_BACKBUFFERCOUNT, 2));
  ASSERT_TRUE(front);
  Ref<IDirectDrawSurface7> other = makeSurface(directDraw.get(), 8, 8);
  // An offscreen surface outside the chain is refused as a target, and so is the front buffer
  // itself.
  EXPECT_EQ(front->Flip(other.get(), DDFLIP_WAIT), DDERR_NOTFLIPPABLE);
  EXPECT_EQ(front->Flip(front.get(), DDFLIP_WAIT), DDERR_NOTFLIPPABLE);
  // A null target means the next back buffer in the chain. This flip has to succeed before the GDI
  // surface is asked for, or the check would not show which surface is answered once the memory
  // has moved.
  ASSERT_EQ(front->Flip(NULL, DDFLIP_WAIT), DD_OK);
  IDirectDrawSurface7* gdi = nullptr;
  ASSERT_EQ(directDraw->GetGDISurface(&gdi), DD_OK);
  // The platform keeps answering the front it made; Wine answers the surface whose memory is now shown.
  if (!runningOnWine()) { EXPECT_EQ(gdi, front.get()); }
  // GetGDISurface hands out a counted reference, which is given back here.
  gdi->Release();
  EXPECT_EQ(directDraw->FlipToGDISurface(), DD_OK);
}

class Answers : public ::testing::Test {
 protected:
  Ref<IDirectDraw7> directDraw = makeDirectDraw();
};

TEST_F(Answers, ThereAreNoFourCCCodesAndUnknownPrivateDataIsNotFound) {
  // The starting value is not zero, so a count of 0 afterwards proves that the call wrote it.
  DWORD count = 99;
  EXPECT_EQ(directDraw->GetFourCCCodes(&count, NULL), DD_OK);
  // The documented count of an empty list; Wine leaves the count as it was.
  if (!runningOnWine()) { EXPECT_EQ(count, 0u); }
  Ref<IDirectDrawSurface7> surface = makeSurface(directDraw.get(), 4, 4);
  const GUID unknown = {0x1234, 5, 6, {7, 8, 9, 10, 11, 12, 13, 14}};
  DWORD size = 0;
  EXPECT_EQ(surface->GetPrivateData(unknown, NULL, &size), DDERR_NOTFOUND);
  // Even without a place for the size, the missing GUID decides the answer, not the null pointer.
  EXPECT_EQ(surface->GetPrivateData(unknown, NULL, NULL), DDERR_NOTFOUND);
}

TEST_F(Answers, SurfacesInSystemMemoryTakeNoVideoMemory) {
  DDSCAPS2 video;
  std::memset(&video, 0, sizeof video);
  video.dwCaps = DDSCAPS_VIDEOMEMORY;
  DWORD total = 0, freeBefore = 0, freeAfter = 0;
  ASSERT_EQ(directDraw->GetAvailableVidMem(&video, &total, &freeBefore), DD_OK);
  DDSURFACEDESC2 description = offscreenDescription(64, 64);
  description.ddsCaps.dwCaps |= DDSCAPS_SYSTEMMEMORY;
  IDirectDrawSurface7* made = nullptr;
  ASSERT_EQ(directDraw->CreateSurface(&description, &made, NULL), DD_OK);
  // The surface must stay alive until the second query, otherwise its memory could already be back
  // in the free amount.
  Ref<IDirectDrawSurface7> surface(made);
  ASSERT_EQ(directDraw->GetAvailableVidMem(&video, &total, &freeAfter), DD_OK);
  EXPECT_EQ(freeAfter, freeBefore);
}

TEST_F(Answers, FillsTakeNoSourceAndLeaveTheSourceRectangleUnread) {
  Ref<IDirectDrawSurface7> target = makeSurface(directDraw.get(), 2, 1, &everyFormat()[2].format);
  // Both surfaces share one format, so the refusal below comes from passing a source at all and
  // not from a mismatch.
  Ref<IDirectDrawSurface7> source = makeSurface(directDraw.get(), 2, 1, &everyFormat()[2].format);
  DDBLTFX effects;
  std::memset(&effects, 0, sizeof effects);
  effects.dwSize = sizeof effects;
  effects.dwFillColor = 0x99;
  EXPECT_EQ(target->Blt(NULL, source.get(), NULL, DDBLT_COLORFILL | DDBLT_WAIT, &effects), DDERR_INVALIDPARAMS);
  // Left 5 lies beyond right 1, and both corners are outside the 2 by 1 surface, so any use of
  // this rectangle would fail.
  RECT nonsense = {5, 5, 1, 1};
  EXPECT_EQ(target->Blt(NULL, NULL, &nonsense, DDBLT_COLORFILL | DDBLT_WAIT, &effects), DD_OK);
  EXPECT_EQ(readPixels(target.get()), (std::vector<uint32_t>{0x99, 0x99}));
}

TEST_F(Answers, CopiesBetweenFormatsGoThroughThePaletteOrBecomeOpaque) {
  DDPIXELFORMAT indexed = indexed8Format(), rgb565 = rgb565Format(), xrgb = xrgb8888Format(), argb = argb8888Format();
  PALETTEENTRY entries[256] = {};
  // In RGB565 this entry becomes 0xF800 for red 0xFF, 0x0400 for green 0x80 and 0x0001 for blue
  // 0x08, together 0xFC01. Entry 0 stays black.
  entries[5] = {0xFF, 0x80, 0x08, 0};
  IDirectDrawPalette* palette = nullptr;
  ASSERT_EQ(directDraw->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, entries, &palette, NULL), DD_OK);
  Ref<IDirectDrawSurface7> eightBit = makeSurface(directDraw.get(), 2, 1, &indexed);
  ASSERT_EQ(eightBit->SetPalette(palette), DD_OK);
  // The surface keeps its own reference to the palette, so the local one can go before the pixels
  // are used.
  palette->Release();
  writePixels(eightBit.get(), {5, 0});
  Ref<IDirectDrawSurface7> withAlpha = makeSurface(directDraw.get(), 2, 1, &argb);
  // The alphas 0x80 and 0x00 differ so that the expected 0xFF in both results shows that source
  // alpha is replaced and not copied.
  writePixels(withAlpha.get(), {0x80123456, 0x00ABCDEF});
  Ref<IDirectDrawSurface7> withoutAlpha = makeSurface(directDraw.get(), 2, 1, &xrgb);
  writePixels(withoutAlpha.get(), {0x00123456, 0x00ABCDEF});

  struct Case {
    const char* name;
    IDirectDrawSurface7* source;
    DDPIXELFORMAT* format;
    std::vector<uint32_t> pixels;
    bool wineConverts;
  } cases[] = {
      {"8-bit to RGB565", eightBit.get(), &rgb565, {0xFC01, 0}, false},
      {"8-bit to XRGB8888", eightBit.get(), &xrgb, {0x00FF8008, 0}, false},
      {"8-bit to ARGB8888", eightBit.get(), &argb, {0xFFFF8008, 0xFF000000}, false},
      {"ARGB8888 to XRGB8888", withAlpha.get(), &xrgb, {0xFF123456, 0xFFABCDEF}, true},
      {"XRGB8888 to ARGB8888", withoutAlpha.get(), &argb, {0xFF123456, 0xFFABCDEF}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Wine answers DD_OK and leaves the target as it was.
    if (runningOnWine() && !c.wineConverts) continue;
    // Both copy calls must give the same pixels. Each gets a new target, so the second cannot pass
    // on what the first left behind.
    for (bool fast : {false, true}) {
      Ref<IDirectDrawSurface7> target = makeSurface(directDraw.get(), 2, 1, c.format);
      ASSERT_EQ(fast ? target->BltFast(0, 0, c.source, NULL, DDBLTFAST_WAIT)
                     : target->Blt(NULL, c.source, NULL, DDBLT_WAIT, NULL),
                DD_OK);
      EXPECT_EQ(readPixels(target.get()), c.pixels) << (fast ? "BltFast" : "Blt");
    }
  }
  // Other pairs are not converted.
  Ref<IDirectDrawSurface7> target = makeSurface(directDraw.get(), 2, 1, &rgb565);
  if (!runningOnWine()) {
    EXPECT_EQ(target->Blt(NULL, withAlpha.get(), NULL, DDBLT_WAIT, NULL), DDERR_INVALIDPIXELFORMAT);
  }
}

TEST_F(Answers, SetSurfaceDescTakesAWidthOrAHeightAloneAndRefusesMemoryThePlatformPlaces) {
  // The surface draws on this buffer without owning it. Being declared before the surfaces, it is
  // destroyed after them.
  std::vector<uint32_t> memory(64 * 64);
  // All sizes are stored, but only those named in the flags count. DDSD_LPSURFACE is always set.
  auto describe = [&](DWORD flags, DWORD width, DWORD height, LONG pitch) {
    DDSURFACEDESC2 description;
    std::memset(&description, 0, sizeof description);
    description.dwSize = sizeof description;
    description.dwFlags = DDSD_LPSURFACE | flags;
    description.dwWidth = width;
    description.dwHeight = height;
    description.lPitch = pitch;
    description.lpSurface = memory.data();
    return description;
  };
  DDSURFACEDESC2 inSystem = offscreenDescription(8, 8, &everyFormat()[2].format);
  inSystem.ddsCaps.dwCaps |= DDSCAPS_SYSTEMMEMORY;
  IDirectDrawSurface7* made = nullptr;
  ASSERT_EQ(directDraw->CreateSurface(&inSystem, &made, NULL), DD_OK);
  Ref<IDirectDrawSurface7> surface(made);
  // The cases run in order on one surface, so each starts from what the last accepted one left.
  // The refused second case still expects width 8, and the refused fourth still expects 1. A pitch
  // of 4 is taken, while 6 is not a multiple of four.
  struct Case {
    const char* name;
    DDSURFACEDESC2 description;
    HRESULT result;
    DWORD width, height;
  } cases[] = {
      {"height alone", describe(DDSD_HEIGHT, 0, 12, 0), DD_OK, 8, 12},
      {"both sizes without a pitch", describe(DDSD_WIDTH | DDSD_HEIGHT, 4, 4, 0), DDERR_INVALIDPARAMS, 8, 12},
      {"a pitch of four", describe(DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH, 1, 1, 4), DD_OK, 1, 1},
      {"a pitch of six", describe(DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH, 1, 1, 6), DDERR_INVALIDPARAMS, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DDSURFACEDESC2 description = c.description;
    EXPECT_EQ(surface->SetSurfaceDesc(&description, 0), c.result);
    EXPECT_EQ(widthOf(surface.get()), c.width);
  }
  // The platform takes a width alone; Wine refuses it.
  if (!runningOnWine()) {
    // A width alone keeps the current pitch, so a pitch of 64 is set first. It has room for 16
    // pixels of up to four bytes, which the earlier pitch of 4 has not.
    DDSURFACEDESC2 wider = describe(DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH, 2, 2, 64);
    ASSERT_EQ(surface->SetSurfaceDesc(&wider, 0), DD_OK);
    DDSURFACEDESC2 widthAlone = describe(DDSD_WIDTH, 16, 0, 0);
    EXPECT_EQ(surface->SetSurfaceDesc(&widthAlone, 0), DD_OK);
    EXPECT_EQ(widthOf(surface.get()), 16u);
  }

  DDSURFACEDESC2 texture;
  std::memset(&texture, 0, sizeof texture);
  texture.dwSize = sizeof texture;
  texture.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
  texture.ddsCaps.dwCaps = DDSCAPS_TEXTURE;
  // The runtime decides where a managed texture lives, so it cannot be given memory by the caller.
  texture.ddsCaps.dwCaps2 = DDSCAPS2_TEXTUREMANAGE;
  texture.dwWidth = texture.dwHeight = 8;
  ASSERT_EQ(directDraw->CreateSurface(&texture, &made, NULL), DD_OK);
  Ref<IDirectDrawSurface7> managed(made);
  // Only the memory pointer is flagged, so the refusal comes from the kind of surface and not from
  // a size or pitch.
  DDSURFACEDESC2 onlyMemory = describe(0, 0, 0, 0);
  EXPECT_EQ(managed->SetSurfaceDesc(&onlyMemory, 0), DDERR_INVALIDSURFACETYPE);
}

}  // namespace
}  // namespace directdraw_test
