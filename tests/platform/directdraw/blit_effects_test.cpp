// Blt's effects beyond a plain copy: raster operations, the alpha and depth flags the
// emulation accepts and copies through, and destination colour keys (Blt and BltFast).
#include <cstring>

#include "directdraw_fixture.h"

namespace directdraw_test {
namespace {

// Zeroed so that fields a test does not set hold no leftover stack bytes. dwSize must be filled
// in, since DirectDraw checks it before it accepts the record.
DDBLTFX effectsRecord() {
  DDBLTFX effects;
  std::memset(&effects, 0, sizeof effects);
  effects.dwSize = sizeof effects;
  return effects;
}

// Declaration order matters: the surfaces are made from directDraw and xrgb, so both must be
// initialised first, and directDraw is released last. Tests call SetUp again whenever they need
// the starting pixels back.
class BlitEffects : public ::testing::Test {
 protected:
  Ref<IDirectDraw7> directDraw = makeDirectDraw();
  DDPIXELFORMAT xrgb = xrgb8888Format();
  Ref<IDirectDrawSurface7> source = makeSurface(directDraw.get(), 2, 1, &xrgb);
  Ref<IDirectDrawSurface7> target = makeSurface(directDraw.get(), 2, 1, &xrgb);

  void SetUp() override {
    writePixels(source.get(), {0x00F0CC0F, 0x00123456});
    writePixels(target.get(), {0x00AA55FF, 0x00AA55FF});
  }
};

TEST_F(BlitEffects, RasterOperationsCopyOrFillAndTheRestNeedHardware) {
  // The pixels are the whole target row expected afterwards. A refused operation must leave it as
  // SetUp wrote it, 0x00AA55FF twice.
  struct Case {
    const char* name;
    DWORD rop;
    bool withSource;
    HRESULT result;
    std::vector<uint32_t> pixels;
  } cases[] = {
      {"SRCCOPY", SRCCOPY, true, DD_OK, {0x00F0CC0F, 0x00123456}},
      {"SRCCOPY needs a source", SRCCOPY, false, DDERR_INVALIDPARAMS, {0x00AA55FF, 0x00AA55FF}},
      {"BLACKNESS", BLACKNESS, false, DD_OK, {0, 0}},
      {"BLACKNESS ignores a source", BLACKNESS, true, DD_OK, {0, 0}},
      {"WHITENESS sets every channel bit", WHITENESS, false, DD_OK, {0x00FFFFFF, 0x00FFFFFF}},
      {"SRCPAINT", SRCPAINT, true, DDERR_NORASTEROPHW, {0x00AA55FF, 0x00AA55FF}},
      {"SRCAND", SRCAND, true, DDERR_NORASTEROPHW, {0x00AA55FF, 0x00AA55FF}},
      {"SRCINVERT", SRCINVERT, true, DDERR_NORASTEROPHW, {0x00AA55FF, 0x00AA55FF}},
      {"NOTSRCCOPY", NOTSRCCOPY, true, DDERR_NORASTEROPHW, {0x00AA55FF, 0x00AA55FF}},
      {"DSTINVERT", DSTINVERT, false, DDERR_NORASTEROPHW, {0x00AA55FF, 0x00AA55FF}},
      {"PATCOPY", PATCOPY, false, DDERR_NORASTEROPHW, {0x00AA55FF, 0x00AA55FF}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case from the same pixels. Otherwise the refused SRCCOPY without a source would
    // find the copy made by the case before it.
    SetUp();
    DDBLTFX effects = effectsRecord();
    effects.dwROP = c.rop;
    EXPECT_EQ(target->Blt(NULL, c.withSource ? source.get() : NULL, NULL, DDBLT_ROP | DDBLT_WAIT, &effects), c.result);
    EXPECT_EQ(readPixels(target.get()), c.pixels);
  }
  DDBLTFX effects = effectsRecord();
  effects.dwROP = SRCCOPY;
  // The operation code travels in the record, so the flag without a record is refused even though
  // a source is given.
  EXPECT_EQ(target->Blt(NULL, source.get(), NULL, DDBLT_ROP, NULL), DDERR_INVALIDPARAMS);
  EXPECT_EQ(target->Blt(NULL, NULL, NULL, DDBLT_ROP | DDBLT_COLORFILL, &effects), DDERR_INVALIDPARAMS);
}

TEST_F(BlitEffects, WhitenessSetsTheFormatsChannelBitsOnly) {
  for (const FormatCase& format : everyFormat()) {
    SCOPED_TRACE(format.name);
    Ref<IDirectDrawSurface7> surface = makeSurface(directDraw.get(), 1, 1, &format.format);
    DDBLTFX effects = effectsRecord();
    effects.dwROP = WHITENESS;
    ASSERT_EQ(surface->Blt(NULL, NULL, NULL, DDBLT_ROP | DDBLT_WAIT, &effects), DD_OK);
    // For XRGB8888 this is 0x00FF0000 | 0x0000FF00 | 0x000000FF = 0x00FFFFFF, with the unused byte
    // left at 0; 5-6-5 gives 0xFFFF. Where a format has an alpha mask, its bits are set too.
    uint32_t white = format.format.dwRBitMask | format.format.dwGBitMask | format.format.dwBBitMask |
                     format.format.dwRGBAlphaBitMask;
    // A format without any masks leaves nothing to combine, and its pixel is expected to hold
    // 0xFF, every bit of one byte.
    EXPECT_EQ(readPixels(surface.get())[0], white ? white : 0xFFu);
  }
}

TEST_F(BlitEffects, AlphaAndDepthFlagsAreIgnoredAndTheBlitCopies) {
  const DWORD ignored[] = {DDBLT_ALPHADEST,           DDBLT_ALPHADESTCONSTOVERRIDE, DDBLT_ALPHADESTNEG,
                           DDBLT_ALPHADESTSURFACEOVERRIDE, DDBLT_ALPHAEDGEBLEND,   DDBLT_ALPHASRC,
                           DDBLT_ALPHASRCCONSTOVERRIDE, DDBLT_ALPHASRCNEG,        DDBLT_ALPHASRCSURFACEOVERRIDE,
                           DDBLT_ZBUFFER,             DDBLT_ZBUFFERDESTCONSTOVERRIDE, DDBLT_ZBUFFERDESTOVERRIDE,
                           DDBLT_ZBUFFERSRCCONSTOVERRIDE, DDBLT_ZBUFFERSRCOVERRIDE};
  for (DWORD flag : ignored) {
    SCOPED_TRACE(flag);
    // Puts the target's old pixels back. Without this, a flag that made Blt return DD_OK and copy
    // nothing would pass on the pixels the previous flag left.
    SetUp();
    DDBLTFX effects = effectsRecord();
    EXPECT_EQ(target->Blt(NULL, source.get(), NULL, flag | DDBLT_WAIT, &effects), DD_OK);
    EXPECT_EQ(readPixels(target.get()), (std::vector<uint32_t>{0x00F0CC0F, 0x00123456}));
  }
  SetUp();
  DDBLTFX effects = effectsRecord();
  // A depth fill is not among the ignored flags: on this colour surface it is refused. The
  // non-zero depth would show in the pixels if it were written as a colour.
  effects.dwFillDepth = 0x1234;
  EXPECT_EQ(target->Blt(NULL, NULL, NULL, DDBLT_DEPTHFILL | DDBLT_WAIT, &effects), DDERR_INVALIDPARAMS);
  EXPECT_EQ(readPixels(target.get()), (std::vector<uint32_t>{0x00AA55FF, 0x00AA55FF}));
}

// The four source values all differ, so a result shows which source pixel went where. The target
// holds 0xAAAA at 0 and 2, 0x0F0F at 1 and 0x5555 at 3, so a key can pick two places or one. There
// is no SetUp, so a test must call reset before its first blit.
class DestinationKeys : public ::testing::Test {
 protected:
  Ref<IDirectDraw7> directDraw = makeDirectDraw();
  DDPIXELFORMAT format = rgb565Format();
  Ref<IDirectDrawSurface7> source = makeSurface(directDraw.get(), 4, 1, &format);
  Ref<IDirectDrawSurface7> target = makeSurface(directDraw.get(), 4, 1, &format);

  // Writes the pixels only. Colour keys set on the surfaces stay in force, which lets a test set a
  // key once and reset between blits.
  void reset() {
    writePixels(source.get(), {0x1111, 0x2222, 0x3333, 0x4444});
    writePixels(target.get(), {0xAAAA, 0x0F0F, 0xAAAA, 0x5555});
  }
  // Low and high are equal, so the key is one value and not a range. A failed ASSERT here ends
  // only this helper; the calling test goes on.
  void setKey(IDirectDrawSurface7* surface, DWORD kind, DWORD value) {
    DDCOLORKEY key = {value, value};
    ASSERT_EQ(surface->SetColorKey(kind, &key), DD_OK);
  }
};

TEST_F(DestinationKeys, WithoutAKeyOrARecordTheKeyedBltIsRefused) {
  reset();
  DDBLTFX effects = effectsRecord();
  EXPECT_EQ(target->Blt(NULL, source.get(), NULL, DDBLT_KEYDEST, NULL), DDERR_INVALIDPARAMS);
  // A record does not stand in for the missing key: DDBLT_KEYDEST looks to a surface's key, and
  // only the override flag takes the one in the record.
  EXPECT_EQ(target->Blt(NULL, source.get(), NULL, DDBLT_KEYDEST, &effects), DDERR_INVALIDPARAMS);
  EXPECT_EQ(target->Blt(NULL, source.get(), NULL, DDBLT_KEYDESTOVERRIDE, NULL), DDERR_INVALIDPARAMS);
  EXPECT_EQ(target->Blt(NULL, source.get(), NULL, DDBLT_KEYDEST | DDBLT_KEYDESTOVERRIDE, &effects),
            DDERR_INVALIDPARAMS);
  EXPECT_EQ(target->Blt(NULL, source.get(), NULL, DDBLT_KEYSRC | DDBLT_KEYSRCOVERRIDE, &effects),
            DDERR_INVALIDPARAMS);
  // One look covers all the calls above, since none of them may have written a pixel.
  EXPECT_EQ(readPixels(target.get()), (std::vector<uint32_t>{0xAAAA, 0x0F0F, 0xAAAA, 0x5555}));
}

TEST_F(DestinationKeys, PixelsGoOnlyWhereTheDestinationHoldsItsKey) {
  // The platform keys on the destination's own key; Wine takes the destination key from the source.
  if (runningOnWine()) GTEST_SKIP() << "Wine keys a destination on the source surface's destination key";
  // Set on the target itself. Places 0 and 2 hold 0xAAAA and take 0x1111 and 0x3333; places 1 and
  // 3 keep what they had.
  setKey(target.get(), DDCKEY_DESTBLT, 0xAAAA);
  reset();
  ASSERT_EQ(target->Blt(NULL, source.get(), NULL, DDBLT_KEYDEST | DDBLT_WAIT, NULL), DD_OK);
  EXPECT_EQ(readPixels(target.get()), (std::vector<uint32_t>{0x1111, 0x0F0F, 0x3333, 0x5555}));
  reset();
  ASSERT_EQ(target->BltFast(0, 0, source.get(), NULL, DDBLTFAST_DESTCOLORKEY | DDBLTFAST_WAIT), DD_OK);
  EXPECT_EQ(readPixels(target.get()), (std::vector<uint32_t>{0x1111, 0x0F0F, 0x3333, 0x5555}));
  // Both keys: onto the destination's key, leaving out the source's.
  setKey(source.get(), DDCKEY_SRCBLT, 0x3333);
  reset();
  // Place 0 passes both tests and takes 0x1111. Place 2 holds the destination's key, but its
  // source pixel 0x3333 is the source's key, so 0xAAAA stays.
  ASSERT_EQ(target->Blt(NULL, source.get(), NULL, DDBLT_KEYDEST | DDBLT_KEYSRC | DDBLT_WAIT, NULL), DD_OK);
  EXPECT_EQ(readPixels(target.get()), (std::vector<uint32_t>{0x1111, 0x0F0F, 0xAAAA, 0x5555}));
  reset();
  ASSERT_EQ(target->BltFast(0, 0, source.get(), NULL, DDBLTFAST_DESTCOLORKEY | DDBLTFAST_SRCCOLORKEY), DD_OK);
  EXPECT_EQ(readPixels(target.get()), (std::vector<uint32_t>{0x1111, 0x0F0F, 0xAAAA, 0x5555}));
}

TEST_F(DestinationKeys, AnOverrideKeysOnTheRecordsKeyScaledOrNot) {
  DDBLTFX effects = effectsRecord();
  // Neither surface has a key in this test, so the match can only come from the record. 0x0F0F
  // stands at place 1 alone, and only that pixel becomes 0x2222.
  effects.ddckDestColorkey.dwColorSpaceLowValue = effects.ddckDestColorkey.dwColorSpaceHighValue = 0x0F0F;
  reset();
  ASSERT_EQ(target->Blt(NULL, source.get(), NULL, DDBLT_KEYDESTOVERRIDE | DDBLT_WAIT, &effects), DD_OK);
  EXPECT_EQ(readPixels(target.get()), (std::vector<uint32_t>{0xAAAA, 0x2222, 0xAAAA, 0x5555}));
  // Two source pixels over four: each target pixel takes the source pixel under its centre.
  RECT half = {0, 0, 2, 1};
  effects.ddckDestColorkey.dwColorSpaceLowValue = effects.ddckDestColorkey.dwColorSpaceHighValue = 0xAAAA;
  reset();
  // Target pixel 2 has its centre at 2.5, which is 1.25 in the source, so it takes source pixel 1,
  // 0x2222. Pixel 0 maps to 0.25 and takes 0x1111. The key is compared with the target's pixel at
  // its full-size place, so 1 and 3 stay.
  ASSERT_EQ(target->Blt(NULL, source.get(), &half, DDBLT_KEYDESTOVERRIDE | DDBLT_WAIT, &effects), DD_OK);
  EXPECT_EQ(readPixels(target.get()), (std::vector<uint32_t>{0x1111, 0x0F0F, 0x2222, 0x5555}));
}

TEST_F(DestinationKeys, KeysOnXrgbCompareTheColourAndNotTheUnusedByte) {
  DDPIXELFORMAT xrgb = xrgb8888Format();
  Ref<IDirectDrawSurface7> sprite = makeSurface(directDraw.get(), 2, 1, &xrgb);
  Ref<IDirectDrawSurface7> frame = makeSurface(directDraw.get(), 2, 1, &xrgb);
  // The first pixel differs from the key only in its top byte. Compared whole, 0xFF123456 would
  // not match 0x00123456 and would be copied.
  writePixels(sprite.get(), {0xFF123456, 0x00654321});
  setKey(sprite.get(), DDCKEY_SRCBLT, 0x00123456);
  for (bool fast : {false, true}) {
    SCOPED_TRACE(fast ? "BltFast" : "Blt");
    // Rewritten for each call, so BltFast cannot pass on what Blt left. The top bytes are set
    // here, so the untouched first pixel must come back as 0x11111111, unused byte included.
    writePixels(frame.get(), {0x11111111, 0x22222222});
    ASSERT_EQ(fast ? frame->BltFast(0, 0, sprite.get(), NULL, DDBLTFAST_SRCCOLORKEY)
                   : frame->Blt(NULL, sprite.get(), NULL, DDBLT_KEYSRC, NULL),
              DD_OK);
    EXPECT_EQ(readPixels(frame.get()), (std::vector<uint32_t>{0x11111111, 0x00654321}));
  }
}

}  // namespace
}  // namespace directdraw_test
