// What CreateSurface accepts and what it makes of a description: caps that go together,
// off-screen chains, colour keys given at creation, and memory the program lends.
#include <cstring>

#include "directdraw_fixture.h"

namespace directdraw_test {
namespace {

// These tests pin down IDirectDraw7::CreateSurface and SetSurfaceDesc: each builds a
// DDSURFACEDESC2, passes it in, and compares the HRESULT and the resulting surface with what is
// expected. Accepted surfaces are read back through GetSurfaceDesc, Lock or their pixels, while
// refusals are mostly rows in tables of cases, traced by name. The first tests cover caps,
// flipping chains, colour keys and impossible sizes. The ClientMemory fixture then lends its own
// buffer to surfaces and looks straight into that buffer after drawing, so its tests show whether
// surface and program share the same bytes. Tests run in any order, because each makes its own
// DirectDraw object.
DDSURFACEDESC2 describedAs(IDirectDrawSurface7* surface) {
  DDSURFACEDESC2 description{};
  description.dwSize = sizeof description;
  EXPECT_EQ(surface->GetSurfaceDesc(&description), DD_OK);
  return description;
}

// The order of the checks is what matters here. The same null description yields
// DDERR_NOCOOPERATIVELEVELSET before a level is set and DDERR_INVALIDPARAMS after, so the level is
// checked before the arguments.
TEST(SurfaceCreation, WithoutACooperativeLevelNothingElseIsLookedAtAndTheOutPointerStays) {
  IDirectDraw7* directDraw = nullptr;
  ASSERT_EQ(DirectDrawCreateEx(NULL, reinterpret_cast<void**>(&directDraw), IID_IDirectDraw7, NULL), DD_OK);
  // A made-up address that is only compared, never followed. Starting from null would not tell an
  // out pointer left alone from one that was cleared.
  IDirectDrawSurface7* const untouched = reinterpret_cast<IDirectDrawSurface7*>(0x1234);
  IDirectDrawSurface7* surface = untouched;
  EXPECT_EQ(directDraw->CreateSurface(NULL, &surface, NULL), DDERR_NOCOOPERATIVELEVELSET);
  EXPECT_EQ(surface, untouched);
  EXPECT_EQ(directDraw->CreateSurface(NULL, NULL, NULL), DDERR_NOCOOPERATIVELEVELSET);

  ASSERT_EQ(directDraw->SetCooperativeLevel(NULL, DDSCL_NORMAL), DD_OK);
  EXPECT_EQ(directDraw->CreateSurface(NULL, &surface, NULL), DDERR_INVALIDPARAMS);
  EXPECT_EQ(surface, untouched);
  directDraw->Release();
}

// Each row differs in its flags and caps only. "primary texture" leaves out DDSD_WIDTH and
// DDSD_HEIGHT, since a primary surface takes its size from the display mode.
TEST(SurfaceCreation, CapsThatDoNotGoTogetherAreRefused) {
  Ref<IDirectDraw7> directDraw = makeDirectDraw();
  struct Case {
    const char* name;
    DWORD flags;
    DWORD caps;
    HRESULT expected;
  } cases[] = {
      {"primary texture", DDSD_CAPS, DDSCAPS_PRIMARYSURFACE | DDSCAPS_TEXTURE, DDERR_INVALIDCAPS},
      {"system and video memory", DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT,
       DDSCAPS_SYSTEMMEMORY | DDSCAPS_VIDEOMEMORY | DDSCAPS_OFFSCREENPLAIN, DDERR_INVALIDCAPS},
      {"alloc-on-load without texture", DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT,
       DDSCAPS_SYSTEMMEMORY | DDSCAPS_OFFSCREENPLAIN | DDSCAPS_ALLOCONLOAD, DDERR_INVALIDCAPS},
      {"alloc-on-load texture", DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, DDSCAPS_TEXTURE | DDSCAPS_ALLOCONLOAD, DD_OK},
      {"back buffer asked for", DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_BACKBUFFER,
       DDERR_INVALIDCAPS},
      {"front buffer asked for", DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_FRONTBUFFER,
       DDERR_INVALIDCAPS},
      {"flip without complex", DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_FLIP,
       DDERR_INVALIDCAPS},
      {"complex without flip", DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_COMPLEX, DD_OK},
      {"overlay", DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, DDSCAPS_OFFSCREENPLAIN | DDSCAPS_OVERLAY, DDERR_NOOVERLAYHW},
      {"texture in system memory", DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, DDSCAPS_TEXTURE | DDSCAPS_SYSTEMMEMORY,
       DD_OK},
      {"no caps at all", DDSD_WIDTH | DDSD_HEIGHT, 0, DD_OK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DDSURFACEDESC2 description{};
    description.dwSize = sizeof description;
    description.dwFlags = c.flags;
    description.ddsCaps.dwCaps = c.caps;
    // The size is filled in for all rows, but it counts only where the row's flags name it.
    description.dwWidth = 8;
    description.dwHeight = 8;
    IDirectDrawSurface7* surface = nullptr;
    EXPECT_EQ(directDraw->CreateSurface(&description, &surface, NULL), c.expected);
    // The pointer starts null and must end non-null exactly when the call succeeds, so a refusal
    // may not hand out a surface.
    EXPECT_EQ(surface != nullptr, c.expected == DD_OK);
    if (surface) {
      // Surfaces report system memory even where the request did not mention it: "no caps at all"
      // asks for 0 and still has to come back with DDSCAPS_SYSTEMMEMORY.
      EXPECT_NE(describedAs(surface).ddsCaps.dwCaps & DDSCAPS_SYSTEMMEMORY, 0u);
      surface->Release();
    }
  }
}

// A count of 2 makes three surfaces: the front, which CreateSurface returns, and two back buffers
// reached only through attachments.
TEST(SurfaceCreation, AnOffscreenChainHasAFrontBufferAndOnlyTheFrontCountsTheBackBuffers) {
  Ref<IDirectDraw7> directDraw = makeDirectDraw();
  DDSURFACEDESC2 description = offscreenDescription(64, 32);
  description.dwFlags |= DDSD_BACKBUFFERCOUNT;
  description.dwBackBufferCount = 2;
  description.ddsCaps.dwCaps |= DDSCAPS_FLIP | DDSCAPS_COMPLEX;
  IDirectDrawSurface7* made = nullptr;
  ASSERT_EQ(directDraw->CreateSurface(&description, &made, NULL), DD_OK);
  Ref<IDirectDrawSurface7> front(made);

  // The caps that tell a surface's place in the chain. Masking with them leaves out others, such
  // as where the memory lies, while the exact comparison still fails if PRIMARYSURFACE or VISIBLE
  // turns up on an off-screen chain.
  const DWORD placeCaps = DDSCAPS_FRONTBUFFER | DDSCAPS_BACKBUFFER | DDSCAPS_FLIP | DDSCAPS_COMPLEX |
                          DDSCAPS_OFFSCREENPLAIN | DDSCAPS_PRIMARYSURFACE | DDSCAPS_VISIBLE;
  DDSURFACEDESC2 frontDescription = describedAs(front.get());
  EXPECT_EQ(frontDescription.ddsCaps.dwCaps & placeCaps,
            static_cast<DWORD>(DDSCAPS_FRONTBUFFER | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_OFFSCREENPLAIN));
  EXPECT_EQ(frontDescription.dwBackBufferCount, 2u);

  // The search goes by DDSCAPS_FLIP because the whole chain carries it. DDSCAPS_BACKBUFFER would
  // not do for the second step, as the second back buffer is expected to lack that cap.
  DDSCAPS2 next{};
  next.dwCaps = DDSCAPS_FLIP;
  IDirectDrawSurface7* first = nullptr;
  ASSERT_EQ(front->GetAttachedSurface(&next, &first), DD_OK);
  Ref<IDirectDrawSurface7> firstBack(first);
  IDirectDrawSurface7* second = nullptr;
  // The chain is walked link by link: the second back buffer is asked of the first, not of the
  // front.
  ASSERT_EQ(firstBack->GetAttachedSurface(&next, &second), DD_OK);
  Ref<IDirectDrawSurface7> secondBack(second);
  struct Case {
    const char* name;
    IDirectDrawSurface7* surface;
    DWORD caps;
  } backs[] = {
      {"first back buffer", firstBack.get(), DDSCAPS_BACKBUFFER | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_OFFSCREENPLAIN},
      {"second back buffer", secondBack.get(), DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_OFFSCREENPLAIN},
  };
  // Only the first back buffer carries DDSCAPS_BACKBUFFER, and both report a count of 0 where the
  // front reports 2.
  for (const Case& c : backs) {
    SCOPED_TRACE(c.name);
    DDSURFACEDESC2 backDescription = describedAs(c.surface);
    EXPECT_EQ(backDescription.ddsCaps.dwCaps & placeCaps, c.caps);
    EXPECT_EQ(backDescription.dwBackBufferCount, 0u);
  }
  EXPECT_EQ(front->Flip(NULL, DDFLIP_WAIT), DD_OK);
}

TEST(SurfaceCreation, AKeyInTheDescriptionIsSetAndARangeOfColoursIsRefused) {
  Ref<IDirectDraw7> directDraw = makeDirectDraw();
  DDSURFACEDESC2 keyed = offscreenDescription(8, 8, &everyFormat()[1].format);
  keyed.dwFlags |= DDSD_CKSRCBLT;
  // Low and high are equal, so the key is a single colour. The cases further down use 5 to 6, a
  // real range, and are refused.
  keyed.ddckCKSrcBlt.dwColorSpaceLowValue = keyed.ddckCKSrcBlt.dwColorSpaceHighValue = 0x07E0;
  IDirectDrawSurface7* made = nullptr;
  ASSERT_EQ(directDraw->CreateSurface(&keyed, &made, NULL), DD_OK);
  Ref<IDirectDrawSurface7> surface(made);
  // Starts with values that differ from the expected key, so a GetColorKey that returned DD_OK
  // without writing anything would still fail the checks below.
  DDCOLORKEY key = {1, 2};
  ASSERT_EQ(surface->GetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
  EXPECT_EQ(key.dwColorSpaceLowValue, 0x07E0u);
  EXPECT_EQ(key.dwColorSpaceHighValue, 0x07E0u);
  DDSURFACEDESC2 description = describedAs(surface.get());
  EXPECT_NE(description.dwFlags & DDSD_CKSRCBLT, 0u);
  EXPECT_EQ(description.ddckCKSrcBlt.dwColorSpaceLowValue, 0x07E0u);

  // The member pointer lets one loop fill either key. Each row sets the flag that belongs to its
  // field, so the refusal can only come from that key.
  struct Case {
    const char* name;
    DWORD flag;
    DDCOLORKEY DDSURFACEDESC2::*field;
  } ranges[] = {{"source blit key", DDSD_CKSRCBLT, &DDSURFACEDESC2::ddckCKSrcBlt},
                {"destination blit key", DDSD_CKDESTBLT, &DDSURFACEDESC2::ddckCKDestBlt}};
  for (const Case& c : ranges) {
    SCOPED_TRACE(c.name);
    DDSURFACEDESC2 ranged = offscreenDescription(8, 8);
    ranged.dwFlags |= c.flag;
    (ranged.*c.field) = {5, 6};
    IDirectDrawSurface7* refused = nullptr;
    EXPECT_EQ(directDraw->CreateSurface(&ranged, &refused, NULL), DDERR_NOCOLORKEYHW);
    EXPECT_EQ(refused, nullptr);
  }
}
// The platform's programs are 32-bit: a chain larger than their address space cannot be had.
TEST(SurfaceCreation, AChainLargerThanAProgramCanAddressIsOutOfMemory) {
  if (runningOnWine()) GTEST_SKIP() << "Wine overflows its stack making a chain of 2^31 back buffers";
  Ref<IDirectDraw7> directDraw = makeDirectDraw();
  // The sizes are chosen so that 32-bit arithmetic would go wrong. 0xFFFFFFFF back buffers plus
  // the front wrap to 0 surfaces. 0x7FFFFFFF plus the front are 2^31 surfaces of 64 x 64 pixels,
  // 2^43 pixels in all, whose low 32 bits are 0. 4096 x 4096 with 1024 back buffers has a modest
  // count, yet needs over 16 GiB even at one byte a pixel.
  struct Case {
    DWORD width;
    DWORD backBuffers;
  } cases[] = {{1, 0xFFFFFFFF}, {1, 0x80000000}, {64, 0x7FFFFFFF}, {4096, 1024}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " wide, " << c.backBuffers << " back buffers");
    // The width serves as the height too, so the surfaces are square.
    DDSURFACEDESC2 description = offscreenDescription(c.width, c.width);
    description.dwFlags |= DDSD_BACKBUFFERCOUNT;
    description.dwBackBufferCount = c.backBuffers;
    description.ddsCaps.dwCaps |= DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    IDirectDrawSurface7* made = nullptr;
    EXPECT_EQ(directDraw->CreateSurface(&description, &made, NULL), DDERR_OUTOFMEMORY);
    EXPECT_EQ(made, (IDirectDrawSurface7*)NULL);
  }
}

// Lends the fixture's buffer to surfaces. Surfaces held by a test body are let go before the
// fixture's members are destroyed, so the buffer outlives the surfaces that draw into it.
class ClientMemory : public ::testing::Test {
 protected:
  // An RGB565 surface of width x 4 on the program's memory.
  HRESULT create(DWORD width, LONG pitch, void* bits, DWORD extraFlags, DWORD extraCaps,
                 IDirectDrawSurface7** surface) {
    DDPIXELFORMAT format = rgb565Format();
    DDSURFACEDESC2 description = offscreenDescription(width, 4, &format);
    // The pitch and the pointer are stored below whatever the flags say; extraFlags alone decides
    // whether CreateSurface looks at them. That is how a case can leave out the pitch while still
    // passing a good value.
    description.dwFlags |= extraFlags;
    description.ddsCaps.dwCaps |= extraCaps;
    description.lPitch = pitch;
    description.lpSurface = bits;
    return directDraw->CreateSurface(&description, surface, NULL);
  }

  // Locks only to learn the address, pitch and size, and unlocks at once, so callers compare the
  // returned pointer and do not draw through it. The checks are EXPECT because ASSERT cannot be
  // used in a function that returns a value.
  static DDSURFACEDESC2 lockedAs(IDirectDrawSurface7* surface) {
    DDSURFACEDESC2 description{};
    description.dwSize = sizeof description;
    EXPECT_EQ(surface->Lock(NULL, &description, DDLOCK_WAIT, NULL), DD_OK);
    EXPECT_EQ(surface->Unlock(NULL), DD_OK);
    return description;
  }

  Ref<IDirectDraw7> directDraw = makeDirectDraw();
  // 256 pixels of two bytes, 512 bytes in all. The largest use is a 16 x 8 surface at two bytes a
  // pixel, which takes 256 bytes. The zeros let a test see which pixels were never drawn.
  alignas(8) uint16_t memory[64 * 4] = {};
};

// Eight RGB565 pixels take 16 bytes. A pitch of 16 or 20 is accepted, 18 holds the row but is no
// multiple of four, and 8 is a multiple of four but too short. A width of 1 needs two bytes and
// still gets a pitch of 4.
TEST_F(ClientMemory, ThePitchMustBeAPositiveMultipleOfFourThatHoldsARow) {
  const DWORD both = DDSD_LPSURFACE | DDSD_PITCH;
  struct Case {
    const char* name;
    DWORD width;
    LONG pitch;
    // False passes NULL while DDSD_LPSURFACE stays set, so the row tests a null pointer rather
    // than a missing flag.
    bool withMemory;
    DWORD flags;
    DWORD caps;
    HRESULT expected;
  } cases[] = {
      {"exact row", 8, 16, true, both, 0, DD_OK},
      {"padded row", 8, 20, true, both, 0, DD_OK},
      {"one pixel in four bytes", 1, 4, true, both, DDSCAPS_SYSTEMMEMORY, DD_OK},
      {"not a multiple of four", 8, 18, true, both, 0, DDERR_INVALIDPARAMS},
      {"shorter than a row", 8, 8, true, both, 0, DDERR_INVALIDPARAMS},
      {"zero", 8, 0, true, both, 0, DDERR_INVALIDPARAMS},
      {"no pitch given", 8, 16, true, DDSD_LPSURFACE, 0, DDERR_INVALIDPARAMS},
      {"no memory", 8, 16, false, both, 0, DDERR_INVALIDPARAMS},
      {"video memory", 8, 16, true, both, DDSCAPS_VIDEOMEMORY, DDERR_INVALIDCAPS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IDirectDrawSurface7* surface = nullptr;
    EXPECT_EQ(create(c.width, c.pitch, c.withMemory ? memory : NULL, c.flags, c.caps, &surface), c.expected);
    if (!surface) continue;
    DDSURFACEDESC2 locked = lockedAs(surface);
    // The same address and pitch come back, which shows that the surface lies on the lent buffer
    // and not on a copy with a pitch of its own.
    EXPECT_EQ(locked.lpSurface, static_cast<void*>(memory));
    EXPECT_EQ(locked.lPitch, c.pitch);
    surface->Release();
  }
}

TEST_F(ClientMemory, DrawingLandsInTheProgramsMemory) {
  IDirectDrawSurface7* made = nullptr;
  // A pitch of 20 bytes is ten pixels a row: eight visible and two of padding.
  ASSERT_EQ(create(8, 20, memory, DDSD_LPSURFACE | DDSD_PITCH, 0, &made), DD_OK);
  Ref<IDirectDrawSurface7> surface(made);
  DDBLTFX fill{};
  fill.dwSize = sizeof fill;
  fill.dwFillColor = 0x1234;
  // Right and bottom are exclusive, so this covers x 2 and 3 of row 1. At ten pixels a row those
  // are memory[12] and memory[13].
  RECT secondRow = {2, 1, 4, 2};
  ASSERT_EQ(surface->Blt(&secondRow, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &fill), DD_OK);
  // 40 is four rows of ten, so the padding is checked as well and must stay zero.
  for (int i = 0; i < 40; ++i) EXPECT_EQ(memory[i], (i == 12 || i == 13) ? 0x1234 : 0) << i;
}

// The program reads and writes its memory without a call: nothing the layer keeps about the
// pixels may lag behind it.
TEST_F(ClientMemory, AWholeFillIsInTheProgramsMemoryAtOnce) {
  IDirectDrawSurface7* made = nullptr;
  // A pitch of 16 leaves no padding, so the four rows are 32 consecutive pixels and the fill must
  // reach all of them.
  ASSERT_EQ(create(8, 16, memory, DDSD_LPSURFACE | DDSD_PITCH, 0, &made), DD_OK);
  DDBLTFX fill{};
  fill.dwSize = sizeof fill;
  fill.dwFillColor = 0x1234;
  // EXPECT rather than ASSERT: made is a bare pointer, and leaving the test here would skip its
  // Release.
  EXPECT_EQ(made->Blt(NULL, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &fill), DD_OK);
  // The surface is gone before the buffer is read. The memory belongs to the fixture, so it stays
  // valid and must hold the fill without any Lock.
  made->Release();
  for (int i = 0; i < 32; ++i) EXPECT_EQ(memory[i], 0x1234) << i;
}

TEST_F(ClientMemory, AKeyedCopySeesTheProgramChangeItsMemory) {
  IDirectDrawSurface7* made = nullptr;
  // The whole sprite starts in the key colour, so the first copy transfers nothing. Anything
  // remembered from that copy, such as the source being all key, would be out of date after the
  // write below.
  for (int i = 0; i < 32; ++i) memory[i] = 0x07E0;
  ASSERT_EQ(create(8, 16, memory, DDSD_LPSURFACE | DDSD_PITCH, 0, &made), DD_OK);
  Ref<IDirectDrawSurface7> sprite(made);
  DDCOLORKEY key = {0x07E0, 0x07E0};
  ASSERT_EQ(sprite->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
  Ref<IDirectDrawSurface7> target = makeSurface(directDraw.get(), 8, 4, &everyFormat()[1].format);
  ASSERT_EQ(target->BltFast(0, 0, sprite.get(), NULL, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT), DD_OK);

  // Row 1, column 1 at eight pixels a row, written without Lock or any other call that could
  // announce the change. The second copy must transfer this one pixel and leave the rest of the
  // target at zero.
  memory[9] = 0x1234;
  ASSERT_EQ(target->BltFast(0, 0, sprite.get(), NULL, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT), DD_OK);
  std::vector<uint32_t> expected(32, 0);
  expected[9] = 0x1234;
  EXPECT_EQ(readPixels(target.get()), expected);
}

// The platform takes memory that is not aligned to the pixels' size, and draws into it.
TEST_F(ClientMemory, MemoryOffTheAlignmentOfItsPixelsIsDrawnByteForByte) {
  for (const FormatCase& format : everyFormat()) {
    SCOPED_TRACE(format.name);
    const int bytes = static_cast<int>(format.format.dwRGBBitCount / 8);
    // Wine drops the top byte of 32-bit pixels from fills and key comparisons.
    const uint32_t mask = format.pixelMask & 0x00FFFFFF;
    // One spare byte, then four rows of 64 bytes. The block itself is aligned to 8, so block + 1
    // is certain to be an odd address, off the alignment of 2-byte and 4-byte pixels.
    alignas(8) uint8_t block[1 + 64 * 4] = {};
    uint8_t* unaligned = block + 1;
    DDSURFACEDESC2 description = offscreenDescription(8, 4, &format.format);
    description.dwFlags |= DDSD_LPSURFACE | DDSD_PITCH;
    // Wide enough for eight pixels of up to four bytes, and a multiple of four, so only the
    // address is unusual.
    description.lPitch = 64;
    description.lpSurface = unaligned;
    IDirectDrawSurface7* made = nullptr;
    ASSERT_EQ(directDraw->CreateSurface(&description, &made, NULL), DD_OK);
    Ref<IDirectDrawSurface7> lent(made);
    // Copies bytes because reading a wider integer through an odd address is undefined in C++. The
    // platform is little-endian, so a narrow pixel lands in the low bytes and the rest stay zero.
    auto lentPixel = [&](int x, int y) {
      uint32_t pixel = 0;
      std::memcpy(&pixel, unaligned + y * 64 + x * bytes, bytes);
      return pixel;
    };

    // The repeated byte gives a usable value at each pixel size: a mask of 0xFF leaves 0x5A, and
    // 0xFFFF leaves 0x5A5A.
    const uint32_t fillValue = 0x5A5A5A5A & mask;
    DDBLTFX fill{};
    fill.dwSize = sizeof fill;
    fill.dwFillColor = fillValue;
    ASSERT_EQ(lent->Blt(NULL, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &fill), DD_OK);
    Ref<IDirectDrawSurface7> sprite = makeSurface(directDraw.get(), 8, 4, &format.format);
    std::vector<uint32_t> pattern(32);
    // The low byte is 7 * (i + 1), from 7 to 224, so it never wraps and the 32 values stay
    // distinct even at 8 bits. Only pixel 5 can therefore match the key, and none equals the fill,
    // whose low byte 90 is no multiple of 7.
    for (int i = 0; i < 32; ++i) pattern[i] = (0x01030507u * (i + 1)) & mask;
    writePixels(sprite.get(), pattern);
    DDCOLORKEY key = {pattern[5], pattern[5]};
    ASSERT_EQ(sprite->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
    ASSERT_EQ(lent->BltFast(0, 0, sprite.get(), NULL, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT), DD_OK);
    // Pixel 5 of the sprite is the key colour, so the fill shows through there; the others must be
    // the pattern.
    for (int i = 0; i < 32; ++i) EXPECT_EQ(lentPixel(i % 8, i / 8), i == 5 ? fillValue : pattern[i]) << i;

    // Read back through a stretch to twice the size, and a keyed copy on top of that.
    Ref<IDirectDrawSurface7> large = makeSurface(directDraw.get(), 16, 8, &format.format);
    ASSERT_EQ(large->Blt(NULL, lent.get(), NULL, DDBLT_WAIT, NULL), DD_OK);
    // Pixel 5 of the lent surface still holds the fill, so none of its pixels equals this key. A
    // key comparison that misread the unaligned source could leave holes in the copy.
    ASSERT_EQ(lent->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
    ASSERT_EQ(large->BltFast(8, 4, lent.get(), NULL, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT), DD_OK);
    std::vector<uint32_t> shown = readPixels(large.get());
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 16; ++x) {
        // The keyed copy covers the lower right quarter, and elsewhere each source pixel appears
        // as a 2 x 2 block. So (9,5) comes from lent pixel (1,1), while (9,3) comes from (4,1)
        // through the stretch.
        bool copiedOver = x >= 8 && y >= 4 && lentPixel(x - 8, y - 4) != pattern[5];
        uint32_t expected = copiedOver ? lentPixel(x - 8, y - 4) : lentPixel(x / 2, y / 2);
        EXPECT_EQ(shown[y * 16 + x], expected) << x << "," << y;
      }
    }
  }
}

TEST_F(ClientMemory, SetSurfaceDescShowsTheProgramsMemoryNotWhatWasDrawnBefore) {
  Ref<IDirectDrawSurface7> surface = makeSurface(directDraw.get(), 8, 4, &everyFormat()[1].format);
  DDBLTFX fill{};
  fill.dwSize = sizeof fill;
  fill.dwFillColor = 0x1234;
  // The fill, the key and the keyed copy below give the surface a history on its first memory.
  // None of it may influence the copy made after the memory is exchanged.
  ASSERT_EQ(surface->Blt(NULL, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &fill), DD_OK);
  DDCOLORKEY key = {0x07E0, 0x07E0};
  ASSERT_EQ(surface->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
  Ref<IDirectDrawSurface7> target = makeSurface(directDraw.get(), 8, 4, &everyFormat()[1].format);
  ASSERT_EQ(target->BltFast(0, 0, surface.get(), NULL, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT), DD_OK);
  ASSERT_EQ(surface->Blt(NULL, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &fill), DD_OK);

  for (int i = 0; i < 32; ++i) memory[i] = i == 3 ? 0x0F0F : 0x07E0;
  DDSURFACEDESC2 onlyMemory{};
  onlyMemory.dwSize = sizeof onlyMemory;
  onlyMemory.dwFlags = DDSD_LPSURFACE | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH;
  onlyMemory.dwWidth = 8;
  onlyMemory.dwHeight = 4;
  onlyMemory.lPitch = 16;
  onlyMemory.lpSurface = memory;
  ASSERT_EQ(surface->SetSurfaceDesc(&onlyMemory, 0), DD_OK);
  // The earlier keyed copy left 0x1234 all over the target. Clearing it makes the zeros in the
  // final comparison mean that the key held those pixels back.
  writePixels(target.get(), std::vector<uint32_t>(32, 0));
  ASSERT_EQ(target->BltFast(0, 0, surface.get(), NULL, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT), DD_OK);
  std::vector<uint32_t> expected(32, 0);
  // Only pixel 3 differs from the key. The other zeros also show that the key set before
  // SetSurfaceDesc still applies afterwards.
  expected[3] = 0x0F0F;
  EXPECT_EQ(readPixels(target.get()), expected);
  // The old fill must not have been carried over into the program's buffer.
  EXPECT_EQ(memory[0], 0x07E0);
}

TEST_F(ClientMemory, SetSurfaceDescMovesASurfaceOntoTheProgramsMemory) {
  Ref<IDirectDrawSurface7> surface = makeSurface(directDraw.get(), 16, 8, &everyFormat()[1].format);
  DDSURFACEDESC2 onlyMemory{};
  onlyMemory.dwSize = sizeof onlyMemory;
  // Only the memory is named, so the width stays 16. The surface keeps its size, and the buffer
  // must be large enough for it.
  onlyMemory.dwFlags = DDSD_LPSURFACE;
  onlyMemory.lpSurface = memory;
  ASSERT_EQ(surface->SetSurfaceDesc(&onlyMemory, 0), DD_OK);
  DDSURFACEDESC2 locked = lockedAs(surface.get());
  EXPECT_EQ(locked.lpSurface, static_cast<void*>(memory));
  EXPECT_EQ(locked.dwWidth, 16u);

  // Memory, size and pitch change together in a second call: 20 pixels of two bytes make a pitch
  // of 40, and four rows take 160 bytes of the buffer.
  DDSURFACEDESC2 resized = onlyMemory;
  resized.dwFlags |= DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH;
  resized.dwWidth = 20;
  resized.dwHeight = 4;
  resized.lPitch = 40;
  ASSERT_EQ(surface->SetSurfaceDesc(&resized, 0), DD_OK);
  locked = lockedAs(surface.get());
  EXPECT_EQ(locked.dwWidth, 20u);
  EXPECT_EQ(locked.dwHeight, 4u);
  EXPECT_EQ(locked.lPitch, 40);
}

TEST_F(ClientMemory, SetSurfaceDescRefusesWhatItCannotChange) {
  Ref<IDirectDrawSurface7> surface = makeSurface(directDraw.get(), 16, 8, &everyFormat()[1].format);
  // Fills in all the fields each time, and the flags say which of them count. A row can thus leave
  // out one flag without the values differing.
  auto request = [&](DWORD flags, LONG pitch, void* bits) {
    DDSURFACEDESC2 description{};
    description.dwSize = sizeof description;
    description.dwFlags = flags;
    description.dwWidth = 20;
    description.dwHeight = 4;
    description.lPitch = pitch;
    description.lpSurface = bits;
    description.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    return description;
  };
  // The full set that goes through in the tests above, so the rows using it fail for their value
  // alone: 42 holds the 40-byte row but is no multiple of four, and the other passes a null
  // pointer.
  const DWORD sized = DDSD_LPSURFACE | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH;
  struct Case {
    const char* name;
    DDSURFACEDESC2 description;
    DWORD flags;
    HRESULT expected;
  } cases[] = {
      {"no memory named", request(DDSD_WIDTH | DDSD_HEIGHT, 40, memory), 0, DDERR_INVALIDPARAMS},
      {"pitch without the size", request(DDSD_LPSURFACE | DDSD_PITCH, 40, memory), 0, DDERR_INVALIDPARAMS},
      {"pitch not a multiple of four", request(sized, 42, memory), 0, DDERR_INVALIDPARAMS},
      {"null memory", request(sized, 40, NULL), 0, DDERR_INVALIDPARAMS},
      {"caps", request(DDSD_LPSURFACE | DDSD_CAPS, 40, memory), 0, DDERR_INVALIDCAPS},
      {"flags", request(DDSD_LPSURFACE, 40, memory), 1, DDERR_INVALIDPARAMS},
  };
  // Not const, because SetSurfaceDesc takes a pointer to a description it could modify.
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(surface->SetSurfaceDesc(&c.description, c.flags), c.expected);
  }
  EXPECT_EQ(surface->SetSurfaceDesc(NULL, 0), DDERR_INVALIDPARAMS);
  // After all the refusals the surface must still lie on its own memory; a call that failed after
  // switching the pointer would show here.
  EXPECT_NE(lockedAs(surface.get()).lpSurface, static_cast<void*>(memory));
}

}  // namespace
}  // namespace directdraw_test
