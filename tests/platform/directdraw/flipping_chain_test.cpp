// The exclusive full-screen flipping chain: what it is made of, its references and Flip.
#include "directdraw_fixture.h"

namespace directdraw_test {
namespace {

// Runs a full-screen 800 x 600, 16-bit chain of one front and one back buffer through creation,
// lookup, reference counting and flipping. The fixture takes exclusive mode before a test body
// runs and gives it back afterwards. Tests that need a chain build it with makeChain, or with
// makePatternedChain when the pixels matter, and reach the back buffer through attached. A flip
// exchanges pixels and leaves the interface pointers in place, so the content tests write
// different pictures, flip, and read again through the same two pointers.
DDSURFACEDESC2 chainDescription(DWORD flags, DWORD caps, DWORD backBuffers) {
  DDSURFACEDESC2 description{};
  description.dwSize = sizeof description;
  description.dwFlags = flags;
  description.dwBackBufferCount = backBuffers;
  description.ddsCaps.dwCaps = caps;
  return description;
}

// Neighbouring pixels differ by 7 and the mask keeps each value within a 16-bit pixel: seed 1
// gives 1, 8, 15 and so on, wrapping past 65535. As 7 is odd, a value comes back only after 65536
// pixels, so shifted rows show up in a comparison. Seeds 1 and 2 give pictures that differ at
// every pixel.
std::vector<uint32_t> pattern(uint32_t seed) {
  std::vector<uint32_t> pixels(800 * 600);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = (seed + i * 7) & 0xFFFF;
  return pixels;
}

const DWORD chainCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_3DDEVICE;

class FlippingChain : public ::testing::Test {
 protected:
  // The order matters: exclusive mode needs a top-level window, and the mode is set under that
  // exclusive level. A fatal failure here skips the test body, but TearDown still runs.
  void SetUp() override {
    window = makePopupWindow(0, 0, 800, 600);
    ASSERT_NE(window, (HWND)NULL);
    ASSERT_EQ(directDraw->SetCooperativeLevel(window, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DD_OK);
    ASSERT_EQ(directDraw->SetDisplayMode(800, 600, 16, 0, 0), DD_OK);
  }
  void TearDown() override {
    // Leaves exclusive mode while the window still exists; destroying the window first would leave
    // the DirectDraw object tied to a dead handle.
    directDraw->SetCooperativeLevel(NULL, DDSCL_NORMAL);
    DestroyWindow(window);
  }

  // EXPECT rather than ASSERT, since a fatal assertion cannot return from a function that has a
  // value to return. When creation fails the result is null, so callers check it before use. The
  // Ref takes over the reference CreateSurface gave and adds none, which is why the front later
  // counts 1.
  Ref<IDirectDrawSurface7> makeChain() {
    DDSURFACEDESC2 description = chainDescription(DDSD_CAPS | DDSD_BACKBUFFERCOUNT, chainCaps, 1);
    IDirectDrawSurface7* front = nullptr;
    EXPECT_EQ(directDraw->CreateSurface(&description, &front, NULL), DD_OK);
    return Ref<IDirectDrawSurface7>(front);
  }

  // A chain whose front holds pattern(1) and back buffer pattern(2).
  void makePatternedChain(Ref<IDirectDrawSurface7>& front, Ref<IDirectDrawSurface7>& back) {
    // A fatal assertion leaves only this function, not the test that called it. Callers therefore
    // wrap the call in ASSERT_NO_FATAL_FAILURE; without that they would go on with null surfaces.
    front = makeChain();
    ASSERT_TRUE(front);
    back = attached(front.get(), DDSCAPS_BACKBUFFER);
    ASSERT_TRUE(back);
    writePixels(front.get(), pattern(1));
    writePixels(back.get(), pattern(2));
  }

  // The lookup adds a reference to the surface it finds, and the returned Ref owns that one. It
  // expects success, so tests of a failing lookup call GetAttachedSurface themselves.
  static Ref<IDirectDrawSurface7> attached(IDirectDrawSurface7* surface, DWORD caps) {
    DDSCAPS2 wanted{};
    wanted.dwCaps = caps;
    IDirectDrawSurface7* found = nullptr;
    EXPECT_EQ(surface->GetAttachedSurface(&wanted, &found), DD_OK);
    return Ref<IDirectDrawSurface7>(found);
  }

  Ref<IDirectDraw7> directDraw = makeDirectDraw();
  HWND window = NULL;
};

TEST_F(FlippingChain, FlipShowsTheBackBuffersPixelsOnTheFront) {
  Ref<IDirectDrawSurface7> front, back;
  ASSERT_NO_FATAL_FAILURE(makePatternedChain(front, back));

  // With a NULL target the flip goes to the next buffer of the chain, here the only one.
  // DDFLIP_WAIT keeps trying while the hardware is busy instead of answering
  // DDERR_WASSTILLDRAWING.
  ASSERT_EQ(front->Flip(NULL, DDFLIP_WAIT), DD_OK);
  EXPECT_EQ(readPixels(front.get()), pattern(2));
  EXPECT_EQ(readPixels(back.get()), pattern(1));

  // With two surfaces, a second flip brings the first picture back to the front.
  ASSERT_EQ(front->Flip(NULL, DDFLIP_WAIT), DD_OK);
  EXPECT_EQ(readPixels(front.get()), pattern(1));
}

// A flip hands both surfaces other pixels: keyed copies from either must show those.
TEST_F(FlippingChain, KeyedCopiesFromFrontAndBackShowTheirPixelsAfterAFlip) {
  Ref<IDirectDrawSurface7> front, back;
  ASSERT_NO_FATAL_FAILURE(makePatternedChain(front, back));
  DDCOLORKEY key = {0x07E0, 0x07E0};
  // Replaces pattern(2) with a picture made wholly of the key colour, so a keyed copy of it must
  // leave its target untouched.
  writePixels(back.get(), std::vector<uint32_t>(800 * 600, key.dwColorSpaceLowValue));
  RECT corner = {0, 0, 16, 4};
  // The 16 x 4 corner of a whole picture.
  auto cornerOf = [](const std::vector<uint32_t>& picture) {
    std::vector<uint32_t> pixels;
    for (LONG y = 0; y < 4; ++y)
      for (LONG x = 0; x < 16; ++x) pixels.push_back(picture[y * 800 + x]);
    return pixels;
  };
  Ref<IDirectDrawSurface7> targets[2] = {makeSurface(directDraw.get(), 16, 4), makeSurface(directDraw.get(), 16, 4)};
  IDirectDrawSurface7* sources[2] = {front.get(), back.get()};
  // Wine copies the key colour from a keyed primary: there only the back buffer is a source.
  const int first = runningOnWine() ? 1 : 0;
  // These copies come before the flip and their results are not read. They give the implementation
  // a chance to keep something derived from the old pixels, which the copies after the flip would
  // then expose.
  for (int i = first; i < 2; ++i) {
    ASSERT_TRUE(targets[i]);
    ASSERT_EQ(sources[i]->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
    ASSERT_EQ(targets[i]->BltFast(0, 0, sources[i], &corner, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT), DD_OK);
  }

  ASSERT_EQ(front->Flip(NULL, DDFLIP_WAIT), DD_OK);
  for (int i = first; i < 2; ++i) {
    SCOPED_TRACE(i == 0 ? "from the front" : "from the back buffer");
    // Wipes what the first copy left, so a 0 afterwards means the key held that pixel back. In the
    // corner pattern(1) runs 1 to 106, 5601 to 5706, 11201 to 11306 and 16801 to 16906; neither 0
    // nor the key, 2016, is among them, so its copy must arrive whole.
    writePixels(targets[i].get(), std::vector<uint32_t>(16 * 4, 0));
    ASSERT_EQ(targets[i]->BltFast(0, 0, sources[i], &corner, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT), DD_OK);
    // The front now holds the keyed picture, so nothing shows; the back buffer the pattern.
    EXPECT_EQ(readPixels(targets[i].get()), i == 0 ? std::vector<uint32_t>(16 * 4, 0) : cornerOf(pattern(1)));
  }
}

TEST_F(FlippingChain, AColourFillOfTheWholeBackBufferShowsOnTheFrontAfterTheFlip) {
  Ref<IDirectDrawSurface7> front, back;
  ASSERT_NO_FATAL_FAILURE(makePatternedChain(front, back));
  DDBLTFX effects{};
  effects.dwSize = sizeof effects;
  // A raw pixel value in the surface's own 16-bit format, not a COLORREF.
  effects.dwFillColor = 0x1234;
  ASSERT_EQ(back->Blt(NULL, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &effects), DD_OK);

  ASSERT_EQ(front->Flip(NULL, DDFLIP_WAIT), DD_OK);
  EXPECT_EQ(readPixels(front.get()), std::vector<uint32_t>(800 * 600, 0x1234));
  EXPECT_EQ(readPixels(back.get()), pattern(1));
}

TEST_F(FlippingChain, FrontAndBackDescribeTheModeAndTheirPlaceInTheChain) {
  Ref<IDirectDrawSurface7> front = makeChain();
  ASSERT_TRUE(front);
  Ref<IDirectDrawSurface7> back = attached(front.get(), DDSCAPS_BACKBUFFER);
  ASSERT_TRUE(back);
  struct Case {
    const char* name;
    IDirectDrawSurface7* surface;
    // Each bit given here must be present, while no bit of capsClear may be. Caps named in neither
    // mask are not judged.
    DWORD capsSet;
    DWORD capsClear;
  } cases[] = {
      {"front", front.get(), DDSCAPS_PRIMARYSURFACE | DDSCAPS_FRONTBUFFER | DDSCAPS_FLIP | DDSCAPS_COMPLEX |
                                 DDSCAPS_VISIBLE | DDSCAPS_3DDEVICE,
       DDSCAPS_BACKBUFFER},
      {"back", back.get(), DDSCAPS_BACKBUFFER | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_3DDEVICE,
       DDSCAPS_PRIMARYSURFACE | DDSCAPS_FRONTBUFFER | DDSCAPS_VISIBLE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DDSURFACEDESC2 description{};
    description.dwSize = sizeof description;
    ASSERT_EQ(c.surface->GetSurfaceDesc(&description), DD_OK);
    EXPECT_EQ(description.dwWidth, 800u);
    EXPECT_EQ(description.dwHeight, 600u);
    // 800 pixels of 2 bytes make 1600; a driver may pad rows, so a larger pitch is accepted.
    EXPECT_GE(description.lPitch, 1600);
    EXPECT_EQ(description.ddsCaps.dwCaps & c.capsSet, c.capsSet);
    EXPECT_EQ(description.ddsCaps.dwCaps & c.capsClear, 0u);
    // Equality, not a bit test: an alpha or palette flag beside DDPF_RGB would fail.
    EXPECT_EQ(description.ddpfPixelFormat.dwFlags, static_cast<DWORD>(DDPF_RGB));
    EXPECT_EQ(description.ddpfPixelFormat.dwRGBBitCount, 16u);
    EXPECT_EQ(description.ddpfPixelFormat.dwRBitMask, 0xF800u);
    EXPECT_EQ(description.ddpfPixelFormat.dwGBitMask, 0x07E0u);
    EXPECT_EQ(description.ddpfPixelFormat.dwBBitMask, 0x001Fu);
  }
}

TEST_F(FlippingChain, GetAttachedSurfaceAddsAReferenceToTheBackBuffer) {
  Ref<IDirectDrawSurface7> front = makeChain();
  ASSERT_TRUE(front);
  Ref<IDirectDrawSurface7> back = attached(front.get(), DDSCAPS_BACKBUFFER);
  ASSERT_TRUE(back);
  EXPECT_EQ(referencesHeld(back.get()), 2u);  // the chain's and ours
  Ref<IDirectDrawSurface7> again = attached(front.get(), DDSCAPS_BACKBUFFER);
  EXPECT_EQ(again.get(), back.get());
  EXPECT_EQ(referencesHeld(back.get()), 3u);
  // Looking up the back buffer leaves the front's count alone.
  EXPECT_EQ(referencesHeld(front.get()), 1u);
}

TEST_F(FlippingChain, TheBackBufferStaysWithTheChainWhenAllItsReferencesAreGivenBack) {
  Ref<IDirectDrawSurface7> front = makeChain();
  ASSERT_TRUE(front);
  // Detaches the pointer from its Ref, so the two Release calls below are the test's own and no
  // destructor adds a third.
  IDirectDrawSurface7* back = attached(front.get(), DDSCAPS_BACKBUFFER).release();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Release(), 1u);
  EXPECT_EQ(back->Release(), 0u);  // even the chain's own
  // The front still flips with the back buffer's count at zero, so the chain's life does not hang
  // on that count. The old pointer is from here on only compared as an address.
  EXPECT_EQ(front->Flip(NULL, DDFLIP_WAIT), DD_OK);
  Ref<IDirectDrawSurface7> again = attached(front.get(), DDSCAPS_BACKBUFFER);
  EXPECT_EQ(again.get(), back);
}

TEST_F(FlippingChain, AttachmentsLeadFromFrontToBackAndBackToFront) {
  Ref<IDirectDrawSurface7> front = makeChain();
  ASSERT_TRUE(front);
  Ref<IDirectDrawSurface7> back = attached(front.get(), DDSCAPS_BACKBUFFER);
  // The attachments form a ring: asked for DDSCAPS_FLIP, the back buffer leads on to the next
  // surface, which in a chain of two is the front again.
  Ref<IDirectDrawSurface7> next = attached(back.get(), DDSCAPS_FLIP);
  EXPECT_EQ(next.get(), front.get());

  struct Case {
    const char* name;
    IDirectDrawSurface7* surface;
    DWORD caps;
  } missing[] = {{"front has no off-screen surface", front.get(), DDSCAPS_OFFSCREENPLAIN},
                 {"back has no back buffer", back.get(), DDSCAPS_BACKBUFFER}};
  for (const Case& c : missing) {
    SCOPED_TRACE(c.name);
    DDSCAPS2 wanted{};
    wanted.dwCaps = c.caps;
    IDirectDrawSurface7* found = nullptr;
    EXPECT_EQ(c.surface->GetAttachedSurface(&wanted, &found), DDERR_NOTFOUND);
  }
}

TEST_F(FlippingChain, AFlipWithoutVsyncShowsTheBackBufferToo) {
  Ref<IDirectDrawSurface7> front, back;
  ASSERT_NO_FATAL_FAILURE(makePatternedChain(front, back));
  // Even without waiting for the vertical blank, the exchange must be visible to a read that
  // follows at once.
  ASSERT_EQ(front->Flip(NULL, DDFLIP_NOVSYNC), DD_OK);
  EXPECT_EQ(readPixels(front.get()), pattern(2));
}

// The documentation: the start or the end of the blank; the event form is not supported. It
// names no answer for no flags: Wine waits, as for the start.
TEST_F(FlippingChain, WaitForVerticalBlankWaitsForItsStartOrEnd) {
  Ref<IDirectDrawSurface7> front = makeChain();
  ASSERT_TRUE(front);
  const struct {
    DWORD flags;
    HRESULT expected;
  } cases[] = {{DDWAITVB_BLOCKBEGIN, DD_OK},
               {DDWAITVB_BLOCKEND, DD_OK},
               {DDWAITVB_BLOCKBEGINEVENT, DDERR_UNSUPPORTED},
               {0, DD_OK}};
  for (const auto& c : cases) EXPECT_EQ(directDraw->WaitForVerticalBlank(c.flags, NULL), c.expected) << c.flags;
}

TEST_F(FlippingChain, OnlyTheFrontOfAChainFlips) {
  Ref<IDirectDrawSurface7> front = makeChain();
  ASSERT_TRUE(front);
  Ref<IDirectDrawSurface7> back = attached(front.get(), DDSCAPS_BACKBUFFER);
  Ref<IDirectDrawSurface7> offscreen = makeSurface(directDraw.get(), 8, 8);
  // The back buffer reports DDSCAPS_FLIP in its description, yet that cap does not let a flip
  // start from it.
  EXPECT_EQ(back->Flip(NULL, DDFLIP_WAIT), DDERR_NOTFLIPPABLE);
  EXPECT_EQ(offscreen->Flip(NULL, DDFLIP_WAIT), DDERR_NOTFLIPPABLE);
}

TEST_F(FlippingChain, AChainNeedsComplexCapsAndABackBufferCount) {
  // The first case stores a count of 1 but leaves out DDSD_BACKBUFFERCOUNT, so the member does not
  // count as given. The second gives the flag with a count of 0, and the third drops only
  // DDSCAPS_COMPLEX.
  struct Case {
    const char* name;
    DDSURFACEDESC2 description;
  } cases[] = {
      {"no back buffer count", chainDescription(DDSD_CAPS, chainCaps, 1)},
      {"zero back buffers", chainDescription(DDSD_CAPS | DDSD_BACKBUFFERCOUNT, chainCaps, 0)},
      {"flip without complex", chainDescription(DDSD_CAPS | DDSD_BACKBUFFERCOUNT, chainCaps & ~DDSCAPS_COMPLEX, 1)},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    IDirectDrawSurface7* front = nullptr;
    EXPECT_EQ(directDraw->CreateSurface(&c.description, &front, NULL), DDERR_INVALIDCAPS);
  }
}

TEST_F(FlippingChain, OffscreenSurfacesTakeTheModesPixelFormat) {
  Ref<IDirectDrawSurface7> offscreen = makeSurface(directDraw.get(), 190, 165);
  ASSERT_TRUE(offscreen);
  DDSURFACEDESC2 description{};
  description.dwSize = sizeof description;
  ASSERT_EQ(offscreen->GetSurfaceDesc(&description), DD_OK);
  EXPECT_EQ(description.dwWidth, 190u);
  EXPECT_EQ(description.dwHeight, 165u);
  EXPECT_EQ(description.ddpfPixelFormat.dwRGBBitCount, 16u);
  // Six green bits tell 5-6-5 from 5-5-5, whose green mask would be 0x03E0; the bit count alone
  // could not.
  EXPECT_EQ(description.ddpfPixelFormat.dwGBitMask, 0x07E0u);
}

}  // namespace
}  // namespace directdraw_test
