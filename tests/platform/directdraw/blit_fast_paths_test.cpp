// The blits' fast paths, each checked against the per-pixel rule: keyed copies over formats,
// keys, source rectangles and widths whose rows are padded or not; keyed copies after every way
// a source's pixels or key can change; whole-surface fills and copies, copies larger than the
// caches, a whole copy repeated after every way either side can change, and a whole fill seen
// through every way the surface is read or partly written next.
#include <algorithm>
#include <cstring>
#include <functional>

#include "directdraw_fixture.h"

namespace directdraw_test {
namespace {

const LONG height = 5;

// The bits of a pixel that hold colour. XRGB8888's top byte is left out: Wine drops it from
// fill values and key comparisons, and nothing the program draws has it set.
uint32_t colourMask(const FormatCase& format) { return format.pixelMask & 0x00FFFFFF; }

// Mostly `key`, in runs of varying length, with other values between: a sprite's rows.
std::vector<uint32_t> spritePixels(LONG width, uint32_t mask, uint32_t key, uint32_t seed) {
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
  uint32_t state = seed;
  for (uint32_t& pixel : pixels) {
    state = state * 1103515245u + 12345u;
    bool shown = (state >> 16) % 10 < 4;
    pixel = shown ? (state >> 8) & mask : key;
    if (shown && pixel == key) pixel = (key + 1) & mask;
  }
  return pixels;
}

std::vector<uint32_t> patternPixels(LONG width, LONG rows, uint32_t mask, uint32_t seed) {
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * rows);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint32_t>((seed + i * 2654435761u) >> 7) & mask;
  return pixels;
}

// What a keyed copy of `area` of the source to (x, y) leaves: the target, except where the
// source pixel lies outside [low, high].
std::vector<uint32_t> keyedCopyRule(std::vector<uint32_t> target, LONG targetWidth, LONG x, LONG y,
                                    const std::vector<uint32_t>& source, LONG sourceWidth, const RECT& area,
                                    DDCOLORKEY key) {
  for (LONG row = area.top; row < area.bottom; ++row) {
    for (LONG column = area.left; column < area.right; ++column) {
      uint32_t pixel = source[row * sourceWidth + column];
      if (pixel < key.dwColorSpaceLowValue || pixel > key.dwColorSpaceHighValue)
        target[(y + row - area.top) * targetWidth + x + column - area.left] = pixel;
    }
  }
  return target;
}

class BlitFastPaths : public ::testing::Test {
 protected:
  // Keyed BltFast of `area` of the source to (1, 1) of a new target; checks the pixels against
  // the rule for `sourcePixels` and `key`. Without `sourcePixels`, the source is read after the
  // copy: a lock of it before would hide whether the copy saw a change on its own.
  void expectKeyedCopy(IDirectDrawSurface7* source, const RECT& area, DDCOLORKEY key, const FormatCase& format,
                       const std::vector<uint32_t>* sourcePixels = nullptr) {
    LONG width = static_cast<LONG>(widthOf(source));
    LONG targetWidth = area.right - area.left + 3;
    Ref<IDirectDrawSurface7> target = makeSurface(directDraw.get(), targetWidth, height + 2, &format.format);
    std::vector<uint32_t> before = patternPixels(targetWidth, height + 2, colourMask(format), 99);
    writePixels(target.get(), before);
    RECT from = area;
    ASSERT_EQ(target->BltFast(1, 1, source, &from, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT), DD_OK);
    std::vector<uint32_t> after = readPixels(target.get());
    EXPECT_EQ(after, keyedCopyRule(before, targetWidth, 1, 1, sourcePixels ? *sourcePixels : readPixels(source), width,
                                   area, key));
  }

  Ref<IDirectDraw7> directDraw = makeDirectDraw();
};

struct KeyCase {
  const char* name;
  uint32_t value;
};

const KeyCase keyCases[] = {
    {"pure green", 0x07E0},
    {"zero", 0},
    {"all ones", 0x00FFFFFF},
};

TEST_F(BlitFastPaths, KeyedBltFastFollowsThePixelRuleForEveryFormatKeyWidthAndSourceRectangle) {
  const LONG widths[] = {1, 7, 32, 33, 70};
  for (const FormatCase& format : everyFormat()) {
    for (const KeyCase& keyCase : keyCases) {
      for (LONG width : widths) {
        SCOPED_TRACE(std::string(format.name) + ", key " + keyCase.name + ", width " + std::to_string(width));
        DDCOLORKEY key = {keyCase.value & colourMask(format), keyCase.value & colourMask(format)};
        Ref<IDirectDrawSurface7> source = makeSurface(directDraw.get(), width, height, &format.format);
        std::vector<uint32_t> pixels = spritePixels(width, colourMask(format), key.dwColorSpaceLowValue, width * 31u);
        writePixels(source.get(), pixels);
        ASSERT_EQ(source->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
        const RECT areas[] = {{0, 0, width, height},
                              {width / 3, 1, width - width / 4, height - 1},
                              {width - 1, 0, width, height},
                              {width / 2, 2, width / 2 + 1, 3}};
        // Twice each: the second copy reads what the first one may have kept.
        for (int pass = 0; pass < 2; ++pass) {
          for (const RECT& area : areas) expectKeyedCopy(source.get(), area, key, format, &pixels);
        }
      }
    }
  }
}

TEST_F(BlitFastPaths, WholeSurfaceFillsAndCopiesLeaveEveryPixelAsTheRuleSays) {
  // The wide ones have rows, or a whole run, long enough for string stores, padded or not.
  const LONG widths[] = {1, 16, 32, 33, 64, 1030, 2048, 2050};
  for (const FormatCase& format : everyFormat()) {
    for (LONG width : widths) {
      SCOPED_TRACE(std::string(format.name) + ", width " + std::to_string(width));
      Ref<IDirectDrawSurface7> source = makeSurface(directDraw.get(), width, height, &format.format);
      Ref<IDirectDrawSurface7> target = makeSurface(directDraw.get(), width, height, &format.format);
      std::vector<uint32_t> pixels = patternPixels(width, height, colourMask(format), 5);
      writePixels(source.get(), pixels);

      DDBLTFX effects{};
      effects.dwSize = sizeof effects;
      effects.dwFillColor = 0x12345678 & colourMask(format);
      ASSERT_EQ(target->Blt(NULL, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &effects), DD_OK);
      EXPECT_EQ(readPixels(target.get()), std::vector<uint32_t>(pixels.size(), effects.dwFillColor));

      ASSERT_EQ(target->BltFast(0, 0, source.get(), NULL, DDBLTFAST_WAIT), DD_OK);
      EXPECT_EQ(readPixels(target.get()), pixels);
      ASSERT_EQ(target->Blt(NULL, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &effects), DD_OK);
      ASSERT_EQ(target->Blt(NULL, source.get(), NULL, DDBLT_WAIT, NULL), DD_OK);
      EXPECT_EQ(readPixels(target.get()), pixels);

      // All of the target from part of a wider source, whose rows are padded otherwise.
      Ref<IDirectDrawSurface7> wider = makeSurface(directDraw.get(), width + 3, height, &format.format);
      std::vector<uint32_t> widerPixels = patternPixels(width + 3, height, colourMask(format), 8);
      writePixels(wider.get(), widerPixels);
      RECT part = {2, 0, width + 2, height};
      ASSERT_EQ(target->BltFast(0, 0, wider.get(), &part, DDBLTFAST_WAIT), DD_OK);
      std::vector<uint32_t> expected;
      for (LONG y = 0; y < height; ++y)
        expected.insert(expected.end(), widerPixels.begin() + y * (width + 3) + 2, widerPixels.begin() + y * (width + 3) + 2 + width);
      EXPECT_EQ(readPixels(target.get()), expected) << "from part of a wider source";
    }
  }
}

// Shown in long runs that start and end at every alignment, with a few key pixels between.
std::vector<uint32_t> longRunPixels(LONG width, LONG rows, uint32_t mask, uint32_t key) {
  std::vector<uint32_t> pixels = patternPixels(width, rows, mask, 21);
  for (LONG y = 0; y < rows; ++y) {
    for (LONG x = 0; x < width; ++x) {
      uint32_t& pixel = pixels[static_cast<size_t>(y) * width + x];
      const bool keyed = x == (y * 7) % 97 || x == width - 1 - (y * 13) % 389 || (x + y) % 701 == 0;
      if (keyed) {
        pixel = key;
      } else if (pixel == key) {
        pixel = (key + 1) & mask;
      }
    }
  }
  return pixels;
}

// Copies larger than the caches hold go another way, the same for every format: whole, into
// part of a surface, and keyed.
TEST_F(BlitFastPaths, CopiesLargerThanTheCachesLeaveEveryPixelAsTheRuleSays) {
  const LONG width = 2050, rows = 1100;  // 9 MB at 32 bits a pixel
  // A key range no pixel lies in: the rule of an unkeyed copy.
  const DDCOLORKEY none = {1, 0};
  const FormatCase& format = *std::find_if(everyFormat().begin(), everyFormat().end(),
                                           [](const FormatCase& each) { return each.format.dwRGBBitCount == 32; });
  DDCOLORKEY key = {0x07E0 & colourMask(format), 0x07E0 & colourMask(format)};
  Ref<IDirectDrawSurface7> source = makeSurface(directDraw.get(), width, rows, &format.format);
  std::vector<uint32_t> pixels = longRunPixels(width, rows, colourMask(format), key.dwColorSpaceLowValue);
  writePixels(source.get(), pixels);
  ASSERT_EQ(source->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
  const struct {
    const char* name;
    LONG x, y;
    RECT area;
    DWORD flags;
    DDCOLORKEY key;
  } copies[] = {
      {"whole", 0, 0, {0, 0, width, rows}, DDBLTFAST_NOCOLORKEY, none},
      {"into part", 5, 1, {2, 0, width - 6, rows - 1}, DDBLTFAST_NOCOLORKEY, none},
      {"keyed, whole", 0, 0, {0, 0, width, rows}, DDBLTFAST_SRCCOLORKEY, key},
      {"keyed, into part", 3, 1, {0, 1, width - 5, rows}, DDBLTFAST_SRCCOLORKEY, key},
  };
  for (const auto& copy : copies) {
    SCOPED_TRACE(copy.name);
    Ref<IDirectDrawSurface7> target = makeSurface(directDraw.get(), width, rows, &format.format);
    std::vector<uint32_t> before = patternPixels(width, rows, colourMask(format), 0x40000000);
    writePixels(target.get(), before);
    RECT area = copy.area;
    ASSERT_EQ(target->BltFast(copy.x, copy.y, source.get(), &area, copy.flags | DDBLTFAST_WAIT), DD_OK);
    EXPECT_TRUE(readPixels(target.get()) ==
                keyedCopyRule(before, width, copy.x, copy.y, pixels, width, copy.area, copy.key));
  }
}

// One way to change a keyed source after a keyed copy from it; returns the key it has then.
struct ChangeCase {
  const char* name;
  // Given the source's pixels before the change, which it must not read through a lock.
  std::function<DDCOLORKEY(IDirectDraw7*, IDirectDrawSurface7*, const FormatCase&, DDCOLORKEY,
                           const std::vector<uint32_t>& before)>
      change;
};

const RECT middleArea = {2, 1, 9, 4};

void fillMiddle(IDirectDrawSurface7* surface, uint32_t value) {
  DDBLTFX effects{};
  effects.dwSize = sizeof effects;
  effects.dwFillColor = value;
  RECT area = middleArea;
  ASSERT_EQ(surface->Blt(&area, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &effects), DD_OK);
}

Ref<IDirectDrawSurface7> patternSurface(IDirectDraw7* directDraw, const FormatCase& format) {
  Ref<IDirectDrawSurface7> surface = makeSurface(directDraw, 12, height, &format.format);
  writePixels(surface.get(), patternPixels(12, height, colourMask(format), 17));
  return surface;
}

const ChangeCase changeCases[] = {
    {"lock",
     [](IDirectDraw7*, IDirectDrawSurface7* source, const FormatCase& format, DDCOLORKEY key, const std::vector<uint32_t>&) {
       writePixels(source, patternPixels(12, height, colourMask(format), 3));
       return key;
     }},
    {"device context",
     [](IDirectDraw7*, IDirectDrawSurface7* source, const FormatCase&, DDCOLORKEY key, const std::vector<uint32_t>&) {
       HDC dc = NULL;
       EXPECT_EQ(source->GetDC(&dc), DD_OK);
       for (LONG y = middleArea.top; y < middleArea.bottom; ++y)
         for (LONG x = middleArea.left; x < middleArea.right; ++x) SetPixel(dc, x, y, RGB(255, 255, 255));
       EXPECT_EQ(source->ReleaseDC(dc), DD_OK);
       return key;
     }},
    {"colour fill into it",
     [](IDirectDraw7*, IDirectDrawSurface7* source, const FormatCase& format, DDCOLORKEY key, const std::vector<uint32_t>&) {
       fillMiddle(source, 0x00FFFFFF & colourMask(format));
       return key;
     }},
    {"colour fill with the key",
     [](IDirectDraw7*, IDirectDrawSurface7* source, const FormatCase&, DDCOLORKEY key, const std::vector<uint32_t>&) {
       fillMiddle(source, key.dwColorSpaceLowValue);
       return key;
     }},
    {"BltFast into it",
     [](IDirectDraw7* directDraw, IDirectDrawSurface7* source, const FormatCase& format, DDCOLORKEY key, const std::vector<uint32_t>&) {
       Ref<IDirectDrawSurface7> other = patternSurface(directDraw, format);
       RECT area = middleArea;
       EXPECT_EQ(source->BltFast(3, 0, other.get(), &area, DDBLTFAST_WAIT), DD_OK);
       return key;
     }},
    {"Blt into it",
     [](IDirectDraw7* directDraw, IDirectDrawSurface7* source, const FormatCase& format, DDCOLORKEY key, const std::vector<uint32_t>&) {
       Ref<IDirectDrawSurface7> other = patternSurface(directDraw, format);
       RECT area = middleArea;
       EXPECT_EQ(source->Blt(&area, other.get(), NULL, DDBLT_WAIT, NULL), DD_OK);
       return key;
     }},
    {"keyed BltFast from itself",
     [](IDirectDraw7*, IDirectDrawSurface7* source, const FormatCase&, DDCOLORKEY key, const std::vector<uint32_t>&) {
       RECT area = {0, 0, 6, height};
       EXPECT_EQ(source->BltFast(5, 0, source, &area, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT), DD_OK);
       return key;
     }},
    {"restore",
     [](IDirectDraw7*, IDirectDrawSurface7* source, const FormatCase&, DDCOLORKEY key, const std::vector<uint32_t>&) {
       // A surface that was not lost keeps its pixels; what Restore answers then is the platform's.
       source->Restore();
       return key;
     }},
    {"another key",
     [](IDirectDraw7*, IDirectDrawSurface7* source, const FormatCase&, DDCOLORKEY old, const std::vector<uint32_t>& before) {
       // A value the source shows, so that the copy changes with the key.
       uint32_t shown =
           *std::find_if(before.begin(), before.end(), [&](uint32_t p) { return p != old.dwColorSpaceLowValue; });
       DDCOLORKEY key = {shown, shown};
       EXPECT_EQ(source->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
       return key;
     }},
};

TEST_F(BlitFastPaths, AKeyedCopySeesEveryChangeToItsSourcesPixelsOrKey) {
  const RECT whole = {0, 0, 12, height};
  for (const FormatCase& format : everyFormat()) {
    for (const ChangeCase& changeCase : changeCases) {
      SCOPED_TRACE(std::string(format.name) + ", " + changeCase.name);
      DDCOLORKEY key = {0x07E0 & colourMask(format), 0x07E0 & colourMask(format)};
      Ref<IDirectDrawSurface7> source = makeSurface(directDraw.get(), 12, height, &format.format);
      std::vector<uint32_t> pixels = spritePixels(12, colourMask(format), key.dwColorSpaceLowValue, 7);
      writePixels(source.get(), pixels);
      ASSERT_EQ(source->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
      expectKeyedCopy(source.get(), whole, key, format, &pixels);

      DDCOLORKEY now = changeCase.change(directDraw.get(), source.get(), format, key, pixels);
      expectKeyedCopy(source.get(), whole, now, format);
    }
  }
}

// Changes beyond those above that a surface holding a whole copy can see: all of it filled,
// or all of it copied from elsewhere.
const ChangeCase wholeChangeCases[] = {
    {"whole colour fill",
     [](IDirectDraw7*, IDirectDrawSurface7* surface, const FormatCase& format, DDCOLORKEY key, const std::vector<uint32_t>&) {
       DDBLTFX effects{};
       effects.dwSize = sizeof effects;
       effects.dwFillColor = 0x00123456 & colourMask(format);
       EXPECT_EQ(surface->Blt(NULL, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &effects), DD_OK);
       return key;
     }},
    {"whole copy from another",
     [](IDirectDraw7* directDraw, IDirectDrawSurface7* surface, const FormatCase& format, DDCOLORKEY key, const std::vector<uint32_t>&) {
       Ref<IDirectDrawSurface7> other = makeSurface(directDraw, 12, height, &format.format);
       writePixels(other.get(), patternPixels(12, height, colourMask(format), 99));
       EXPECT_EQ(surface->BltFast(0, 0, other.get(), NULL, DDBLTFAST_WAIT), DD_OK);
       return key;
     }},
};

// The same whole opaque copy again need only write where the target was written over since,
// when neither side changed otherwise. Whatever changed on either side, each copy must leave
// exactly the source's pixels, and the target must read as such through a lock.
TEST_F(BlitFastPaths, AWholeCopyAgainLeavesTheSourcesPixelsWhateverChangedOnEitherSide) {
  using Copy = std::function<HRESULT(IDirectDrawSurface7* target, IDirectDrawSurface7* source)>;
  const struct {
    const char* name;
    Copy copy;
  } copies[] = {
      {"BltFast", [](IDirectDrawSurface7* target, IDirectDrawSurface7* source) {
         return target->BltFast(0, 0, source, NULL, DDBLTFAST_WAIT);
       }},
      {"Blt", [](IDirectDrawSurface7* target, IDirectDrawSurface7* source) {
         return target->Blt(NULL, source, NULL, DDBLT_WAIT, NULL);
       }},
  };
  std::vector<const ChangeCase*> changes;
  for (const ChangeCase& change : changeCases) changes.push_back(&change);
  for (const ChangeCase& change : wholeChangeCases) changes.push_back(&change);
  for (const FormatCase& format : everyFormat()) {
    for (const auto& copy : copies) {
      for (const ChangeCase* change : changes) {
        for (bool changeSource : {false, true}) {
          SCOPED_TRACE(std::string(format.name) + ", " + copy.name + ", " + change->name +
                       (changeSource ? " on the source" : " on the target"));
          Ref<IDirectDrawSurface7> source = patternSurface(directDraw.get(), format);
          Ref<IDirectDrawSurface7> target = makeSurface(directDraw.get(), 12, height, &format.format);
          DDCOLORKEY key = {0x07E0 & colourMask(format), 0x07E0 & colourMask(format)};
          ASSERT_EQ(copy.copy(target.get(), source.get()), DD_OK);
          IDirectDrawSurface7* changed = changeSource ? source.get() : target.get();
          change->change(directDraw.get(), changed, format, key, readPixels(changed));
          ASSERT_EQ(copy.copy(target.get(), source.get()), DD_OK);
          EXPECT_EQ(readPixels(target.get()), readPixels(source.get())) << "after the change";
          ASSERT_EQ(copy.copy(target.get(), source.get()), DD_OK);
          EXPECT_EQ(readPixels(target.get()), readPixels(source.get())) << "once more, nothing changed";
        }
      }
    }
  }
}

// Memory the program lent changes without a call: a whole copy from it or into it is made
// whole again every time. And a source with a lock out changes under the lock.
TEST_F(BlitFastPaths, AWholeCopyAgainSeesLentMemoryAndALockedSourceChangeWithoutACall) {
  for (const FormatCase& format : everyFormat()) {
    SCOPED_TRACE(format.name);
    const int bytes = static_cast<int>(format.format.dwRGBBitCount / 8);
    std::vector<uint8_t> lentSource(12 * height * 4), lentTarget(12 * height * 4);
    auto lent = [&](std::vector<uint8_t>& memory) {
      DDSURFACEDESC2 description = offscreenDescription(12, height, &format.format);
      description.dwFlags |= DDSD_LPSURFACE | DDSD_PITCH;
      description.ddsCaps.dwCaps |= DDSCAPS_SYSTEMMEMORY;
      description.lPitch = 12 * bytes;
      description.lpSurface = memory.data();
      IDirectDrawSurface7* made = nullptr;
      EXPECT_EQ(directDraw->CreateSurface(&description, &made, NULL), DD_OK);
      return Ref<IDirectDrawSurface7>(made);
    };
    Ref<IDirectDrawSurface7> source = lent(lentSource), target = lent(lentTarget);
    Ref<IDirectDrawSurface7> ownSource = patternSurface(directDraw.get(), format);
    Ref<IDirectDrawSurface7> ownTarget = makeSurface(directDraw.get(), 12, height, &format.format);
    writePixels(source.get(), patternPixels(12, height, colourMask(format), 5));

    ASSERT_EQ(ownTarget->BltFast(0, 0, source.get(), NULL, DDBLTFAST_WAIT), DD_OK);
    std::fill(lentSource.begin(), lentSource.begin() + 12 * bytes, uint8_t{0x11});
    ASSERT_EQ(ownTarget->BltFast(0, 0, source.get(), NULL, DDBLTFAST_WAIT), DD_OK);
    EXPECT_EQ(readPixels(ownTarget.get()), readPixels(source.get())) << "from lent memory";

    ASSERT_EQ(target->BltFast(0, 0, ownSource.get(), NULL, DDBLTFAST_WAIT), DD_OK);
    std::fill(lentTarget.begin(), lentTarget.begin() + 12 * bytes, uint8_t{0x22});
    ASSERT_EQ(target->BltFast(0, 0, ownSource.get(), NULL, DDBLTFAST_WAIT), DD_OK);
    EXPECT_EQ(readPixels(target.get()), readPixels(ownSource.get())) << "into lent memory";

    // Wine refuses a copy from a locked source (DDERR_SURFACEBUSY); the layer copies, so it
    // must see what is written under the lock.
    if (runningOnWine()) continue;
    DDSURFACEDESC2 locked{};
    locked.dwSize = sizeof locked;
    ASSERT_EQ(ownSource->Lock(NULL, &locked, DDLOCK_WAIT, NULL), DD_OK);
    ASSERT_EQ(ownTarget->BltFast(0, 0, ownSource.get(), NULL, DDBLTFAST_WAIT), DD_OK);
    std::memset(locked.lpSurface, 0x33, 12 * bytes);
    ASSERT_EQ(ownTarget->BltFast(0, 0, ownSource.get(), NULL, DDBLTFAST_WAIT), DD_OK);
    ASSERT_EQ(ownSource->Unlock(NULL), DD_OK);
    EXPECT_EQ(readPixels(ownTarget.get()), readPixels(ownSource.get())) << "from a locked source";
  }
}

// After a whole fill of a surface holding a pattern, one way to read or partly write it; gives
// what that read gave and what the rule says it should.
struct AfterFillCase {
  const char* name;
  std::function<void(IDirectDraw7*, IDirectDrawSurface7*, const FormatCase&, DWORD fill, std::vector<uint32_t>& seen,
                     std::vector<uint32_t>& expected)>
      read;
};

const LONG fillWidth = 12;

std::vector<uint32_t> filled(DWORD fill, LONG width = fillWidth, LONG rows = height) {
  return std::vector<uint32_t>(static_cast<size_t>(width) * rows, fill);
}

// `pixels` of a fillWidth-wide surface with `area` replaced by what `inside` gives.
std::vector<uint32_t> withArea(std::vector<uint32_t> pixels, const RECT& area,
                               const std::function<uint32_t(LONG x, LONG y)>& inside) {
  for (LONG y = area.top; y < area.bottom; ++y)
    for (LONG x = area.left; x < area.right; ++x) pixels[y * fillWidth + x] = inside(x, y);
  return pixels;
}

// A sprite copied with its key over all of a filled surface, by Blt or by BltFast.
void keyedCopyInto(bool byBlt, IDirectDraw7* directDraw, IDirectDrawSurface7* surface, const FormatCase& format,
                   DWORD fill, std::vector<uint32_t>& seen, std::vector<uint32_t>& expected) {
  DDCOLORKEY key = {0x07E0 & colourMask(format), 0x07E0 & colourMask(format)};
  Ref<IDirectDrawSurface7> sprite = makeSurface(directDraw, fillWidth, height, &format.format);
  std::vector<uint32_t> spritePicture = spritePixels(fillWidth, colourMask(format), key.dwColorSpaceLowValue, 3);
  writePixels(sprite.get(), spritePicture);
  ASSERT_EQ(sprite->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
  if (byBlt) {
    ASSERT_EQ(surface->Blt(NULL, sprite.get(), NULL, DDBLT_KEYSRC | DDBLT_WAIT, NULL), DD_OK);
  } else {
    ASSERT_EQ(surface->BltFast(0, 0, sprite.get(), NULL, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT), DD_OK);
  }
  seen = readPixels(surface);
  RECT whole = {0, 0, fillWidth, height};
  expected = keyedCopyRule(filled(fill), fillWidth, 0, 0, spritePicture, fillWidth, whole, key);
}

const AfterFillCase afterFillCases[] = {
    {"lock",
     [](IDirectDraw7*, IDirectDrawSurface7* surface, const FormatCase&, DWORD fill, auto& seen, auto& expected) {
       seen = readPixels(surface);
       expected = filled(fill);
     }},
    {"device context",
     [](IDirectDraw7* directDraw, IDirectDrawSurface7* surface, const FormatCase& format, DWORD fill, auto& seen,
        auto& expected) {
       Ref<IDirectDrawSurface7> reference = makeSurface(directDraw, fillWidth, height, &format.format);
       writePixels(reference.get(), filled(fill));
       for (IDirectDrawSurface7* read : {surface, reference.get()}) {
         HDC dc = NULL;
         ASSERT_EQ(read->GetDC(&dc), DD_OK);
         (read == surface ? seen : expected).push_back(GetPixel(dc, 5, 2));
         read->ReleaseDC(dc);
       }
     }},
    {"as the source of BltFast",
     [](IDirectDraw7* directDraw, IDirectDrawSurface7* surface, const FormatCase& format, DWORD fill, auto& seen,
        auto& expected) {
       Ref<IDirectDrawSurface7> target = patternSurface(directDraw, format);
       ASSERT_EQ(target->BltFast(0, 0, surface, NULL, DDBLTFAST_WAIT), DD_OK);
       seen = readPixels(target.get());
       expected = filled(fill);
     }},
    {"as the source of a stretching Blt",
     [](IDirectDraw7* directDraw, IDirectDrawSurface7* surface, const FormatCase& format, DWORD fill, auto& seen,
        auto& expected) {
       Ref<IDirectDrawSurface7> target = makeSurface(directDraw, 2 * fillWidth, height, &format.format);
       ASSERT_EQ(target->Blt(NULL, surface, NULL, DDBLT_WAIT, NULL), DD_OK);
       seen = readPixels(target.get());
       expected = filled(fill, 2 * fillWidth);
     }},
    {"as a keyed source",
     [](IDirectDraw7* directDraw, IDirectDrawSurface7* surface, const FormatCase& format, DWORD fill, auto& seen,
        auto& expected) {
       DDCOLORKEY key = {0x07E0 & colourMask(format), 0x07E0 & colourMask(format)};
       ASSERT_EQ(surface->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
       Ref<IDirectDrawSurface7> target = patternSurface(directDraw, format);
       std::vector<uint32_t> before = readPixels(target.get());
       ASSERT_EQ(target->BltFast(0, 0, surface, NULL, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT), DD_OK);
       seen = readPixels(target.get());
       expected = fill == key.dwColorSpaceLowValue ? before : filled(fill);
     }},
    {"keyed BltFast into it",
     [](IDirectDraw7* directDraw, IDirectDrawSurface7* surface, const FormatCase& format, DWORD fill, auto& seen,
        auto& expected) { keyedCopyInto(false, directDraw, surface, format, fill, seen, expected); }},
    {"a whole keyed Blt into it",
     [](IDirectDraw7* directDraw, IDirectDrawSurface7* surface, const FormatCase& format, DWORD fill, auto& seen,
        auto& expected) { keyedCopyInto(true, directDraw, surface, format, fill, seen, expected); }},
    {"a partial fill",
     [](IDirectDraw7*, IDirectDrawSurface7* surface, const FormatCase& format, DWORD fill, auto& seen, auto& expected) {
       DWORD other = 0x00123456 & colourMask(format);
       fillMiddle(surface, other);
       seen = readPixels(surface);
       expected = withArea(filled(fill), middleArea, [&](LONG, LONG) { return other; });
     }},
    {"a partial BltFast into it",
     [](IDirectDraw7* directDraw, IDirectDrawSurface7* surface, const FormatCase& format, DWORD fill, auto& seen,
        auto& expected) {
       Ref<IDirectDrawSurface7> other = patternSurface(directDraw, format);
       std::vector<uint32_t> otherPixels = readPixels(other.get());
       RECT area = middleArea;
       ASSERT_EQ(surface->BltFast(middleArea.left, middleArea.top, other.get(), &area, DDBLTFAST_WAIT), DD_OK);
       seen = readPixels(surface);
       expected = withArea(filled(fill), middleArea, [&](LONG x, LONG y) { return otherPixels[y * fillWidth + x]; });
     }},
    {"a whole BltFast from itself",
     [](IDirectDraw7*, IDirectDrawSurface7* surface, const FormatCase&, DWORD fill, auto& seen, auto& expected) {
       ASSERT_EQ(surface->BltFast(0, 0, surface, NULL, DDBLTFAST_WAIT), DD_OK);
       seen = readPixels(surface);
       expected = filled(fill);
     }},
    {"a whole Blt from itself",
     [](IDirectDraw7*, IDirectDrawSurface7* surface, const FormatCase&, DWORD fill, auto& seen, auto& expected) {
       ASSERT_EQ(surface->Blt(NULL, surface, NULL, DDBLT_WAIT, NULL), DD_OK);
       seen = readPixels(surface);
       expected = filled(fill);
     }},
    {"a whole BltFast from another surface",
     [](IDirectDraw7* directDraw, IDirectDrawSurface7* surface, const FormatCase& format, DWORD, auto& seen,
        auto& expected) {
       Ref<IDirectDrawSurface7> other = patternSurface(directDraw, format);
       ASSERT_EQ(surface->BltFast(0, 0, other.get(), NULL, DDBLTFAST_WAIT), DD_OK);
       seen = readPixels(surface);
       expected = readPixels(other.get());
     }},
    {"a whole Blt from another surface",
     [](IDirectDraw7* directDraw, IDirectDrawSurface7* surface, const FormatCase& format, DWORD, auto& seen,
        auto& expected) {
       Ref<IDirectDrawSurface7> other = patternSurface(directDraw, format);
       ASSERT_EQ(surface->Blt(NULL, other.get(), NULL, DDBLT_WAIT, NULL), DD_OK);
       seen = readPixels(surface);
       expected = readPixels(other.get());
     }},
    {"another whole fill",
     [](IDirectDraw7*, IDirectDrawSurface7* surface, const FormatCase& format, DWORD, auto& seen, auto& expected) {
       DWORD other = 0x00654321 & colourMask(format);
       DDBLTFX effects{};
       effects.dwSize = sizeof effects;
       effects.dwFillColor = other;
       ASSERT_EQ(surface->Blt(NULL, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &effects), DD_OK);
       seen = readPixels(surface);
       expected = filled(other);
     }},
};

TEST_F(BlitFastPaths, AWholeFillShowsInEveryWayTheSurfaceIsReadOrPartlyWrittenNext) {
  for (const FormatCase& format : everyFormat()) {
    for (DWORD fill : {0u, 0x07E0u & colourMask(format), 0x00ABCDEFu & colourMask(format)}) {
      for (const AfterFillCase& afterFill : afterFillCases) {
        SCOPED_TRACE(std::string(format.name) + ", fill " + std::to_string(fill) + ", then " + afterFill.name);
        Ref<IDirectDrawSurface7> surface = patternSurface(directDraw.get(), format);
        DDBLTFX effects{};
        effects.dwSize = sizeof effects;
        effects.dwFillColor = fill;
        ASSERT_EQ(surface->Blt(NULL, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &effects), DD_OK);
        std::vector<uint32_t> seen, expected;
        afterFill.read(directDraw.get(), surface.get(), format, fill, seen, expected);
        EXPECT_EQ(seen, expected);
      }
    }
  }
}

// Memory lent out sees a fill at once.
TEST_F(BlitFastPaths, AWholeFillShowsThroughALockThatIsOut) {
  for (const FormatCase& format : everyFormat()) {
    SCOPED_TRACE(format.name);
    Ref<IDirectDrawSurface7> surface = patternSurface(directDraw.get(), format);
    DDSURFACEDESC2 description{};
    description.dwSize = sizeof description;
    ASSERT_EQ(surface->Lock(NULL, &description, DDLOCK_WAIT, NULL), DD_OK);
    DDBLTFX effects{};
    effects.dwSize = sizeof effects;
    effects.dwFillColor = 0x00ABCDEF & colourMask(format);
    // A colour fill is taken while the surface is locked (under Wine too; copies are refused),
    // and the lock sees it.
    EXPECT_EQ(surface->Blt(NULL, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &effects), DD_OK);
    uint32_t first = 0;
    std::memcpy(&first, description.lpSurface, description.ddpfPixelFormat.dwRGBBitCount / 8);
    EXPECT_EQ(first, effects.dwFillColor);
    surface->Unlock(NULL);
  }
}

TEST_F(BlitFastPaths, AWholeFillShowsThroughADeviceContextThatIsOut) {
  Ref<IDirectDrawSurface7> surface = patternSurface(directDraw.get(), everyFormat()[1]);
  HDC dc = NULL;
  ASSERT_EQ(surface->GetDC(&dc), DD_OK);
  DDBLTFX effects{};
  effects.dwSize = sizeof effects;
  effects.dwFillColor = 0xFFFF;
  // Taken with a DC out as with a lock out (under Wine too), and the DC sees it.
  EXPECT_EQ(surface->Blt(NULL, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &effects), DD_OK);
  EXPECT_EQ(GetPixel(dc, 3, 1), RGB(255, 255, 255));
  surface->ReleaseDC(dc);
}

}  // namespace
}  // namespace directdraw_test
