// GDI calls that need more memory than there is answer their failure, with the last error
// ERROR_NOT_ENOUGH_MEMORY, and throw nothing; nothing is left half made, so the same call
// works once memory is back. Calls that need no memory still draw.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

#include "address_space_cap.h"
#include "bmp_file.h"
#include "dib_canvas.h"
#include "scratch_folder.h"
#include "testing/gdi_objects.h"
#include "win32.h"

namespace {

using platform::testing::liveGdiObjectCount;

// Half of what either large case below asks for: the file is 64 MiB, and the section's pixels take
// 4096 x 4096 x 4 bytes, also 64 MiB.
const uint64_t room = 32 * mebibyte;

// Brings handles to the integer type the case table compares, so they can stand beside BOOL, count
// and colour results. A null handle becomes 0, the failure value its rows list.
template <class Handle>
int64_t valueOf(Handle handle) {
  return static_cast<int64_t>(reinterpret_cast<intptr_t>(handle));
}

// The cap leaves some memory, unlike ExhaustedMemory in the next test, so small allocations on the
// way may succeed and it is the one large block that fails.
TEST(OutOfMemory, LargeLoadsAnswerNull) {
  if (underAddressSanitizer()) GTEST_SKIP() << "AddressSanitizer needs more address space than a cap leaves";
  ScratchFolder folder;
  // Reading it whole does not fit in the room a cap leaves; it takes no disk.
  std::ofstream("huge.bmp").close();
  // The extended file reads as zeros and has no BMP header, so a null answer alone could also mean
  // a rejected picture. The last error checked below tells the two apart.
  ASSERT_EQ(truncate("huge.bmp", static_cast<off_t>(64 * mebibyte)), 0);

  struct Case {
    const char* call;
    std::function<HANDLE()> run;
  };
  const Case cases[] = {
      {"LoadImageA", [] { return LoadImageA(nullptr, "huge.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE); }},
      {"CreateDIBSection",
       [] {
         BITMAPINFO info = {};
         info.bmiHeader = {sizeof(BITMAPINFOHEADER), 4096, -4096, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
         void* bits = nullptr;
         return static_cast<HANDLE>(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    // Cleared for each case, so that an error left by the previous one cannot satisfy the check
    // below.
    SetLastError(ERROR_SUCCESS);
    HANDLE answer = nullptr;
    {
      // The cap covers just the call; the checks on its answer run after the block, when their
      // messages can allocate again.
      AddressSpaceCap cap(room);
      EXPECT_NO_THROW(answer = c.run());
    }
    EXPECT_EQ(answer, nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  }
}

// Each call runs with every byte of the heap taken, then again with memory back.
TEST(OutOfMemory, EachCallAnswersItsFailureAndWorksOnceMemoryIsBack) {
  if (underAddressSanitizer()) GTEST_SKIP() << "AddressSanitizer needs more address space than a cap leaves";
  ScratchFolder folder;
  ASSERT_TRUE(writeBmp24("small.bmp", 4, 4, [](int x, int y) { return RGB(x * 60, y * 60, 0); }));
  DibCanvas dib(16, -16, 8, kPrimaryPalette);
  ASSERT_TRUE(dib.valid());
  HDC dc = dib.dc;

  // One row per call. `run` refers to locals of this test, so it may be used only while they live.
  // `failure` is the answer that means the call failed, and `release` gives back what a successful
  // call made, or is null when there is nothing to give back.
  struct Case {
    const char* call;
    bool needsMemory;
    // Wide enough for every kind of answer: CLR_INVALID and GDI_ERROR stay 4294967295 here and do
    // not turn into -1, so they match the unsigned results the calls return.
    int64_t failure;
    std::function<int64_t()> run;
    void (*release)(int64_t made);
  };
  // It captures nothing, which is what lets it convert to the plain function pointer in `release`.
  auto deleteObject = [](int64_t made) { DeleteObject(reinterpret_cast<HGDIOBJ>(made)); };
  HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(200, 0, 0));
  // The rows share one DC and run in this order, so state carries over: the gray brush that the
  // SelectObject row selects is the one PatBlt, Rectangle and Ellipse then fill with.
  const Case cases[] = {
      {"CreateCompatibleDC", true, 0, [&] { return valueOf(CreateCompatibleDC(dc)); },
       [](int64_t made) { DeleteDC(reinterpret_cast<HDC>(made)); }},
      {"GetDC", true, 0, [] { return valueOf(GetDC(nullptr)); },
       [](int64_t made) { ReleaseDC(nullptr, reinterpret_cast<HDC>(made)); }},
      {"CreateSolidBrush", true, 0, [] { return valueOf(CreateSolidBrush(RGB(1, 2, 3))); }, deleteObject},
      {"CreatePen", true, 0, [] { return valueOf(CreatePen(PS_SOLID, 3, RGB(1, 2, 3))); }, deleteObject},
      {"CreateHatchBrush", true, 0, [] { return valueOf(CreateHatchBrush(HS_CROSS, RGB(1, 2, 3))); }, deleteObject},
      {"CreateBitmap", true, 0, [] { return valueOf(CreateBitmap(8, 8, 1, 1, nullptr)); }, deleteObject},
      {"CreatePatternBrush", true, 0, [&] { return valueOf(CreatePatternBrush(dib.bitmap)); }, deleteObject},
      {"CreateFontIndirectA", true, 0,
       [] {
         LOGFONTA logical = {};
         logical.lfHeight = -12;
         return valueOf(CreateFontIndirectA(&logical));
       },
       deleteObject},
      {"CreatePalette", true, 0,
       [] {
         // A single entry fits the one-element array LOGPALETTE declares, so no larger block has
         // to be built.
         LOGPALETTE palette = {0x300, 1, {{1, 2, 3, 0}}};
         return valueOf(CreatePalette(&palette));
       },
       deleteObject},
      {"CreateDIBSection", true, 0,
       [] {
         BITMAPINFO info = {};
         info.bmiHeader = {sizeof(BITMAPINFOHEADER), 8, -8, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
         void* bits = nullptr;
         return valueOf(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
       },
       deleteObject},
      {"LoadImageA", true, 0,
       [] { return valueOf(LoadImageA(nullptr, "small.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE)); }, deleteObject},
      {"LoadImageA resized", true, 0,
       [] { return valueOf(LoadImageA(nullptr, "small.bmp", IMAGE_BITMAP, 8, 8, LR_LOADFROMFILE)); }, deleteObject},
      {"TextOutA", true, FALSE, [&] { return TextOutA(dc, 1, 1, "Ab", 2); }, nullptr},
      {"DrawTextA", true, 0,
       [&] {
         RECT rect = {0, 0, 16, 16};
         return DrawTextA(dc, "Ab", -1, &rect, DT_LEFT);
       },
       nullptr},
      {"GetTextExtentPoint32A", true, FALSE,
       [&] {
         SIZE size;
         return GetTextExtentPoint32A(dc, "Ab", 2, &size);
       },
       nullptr},
      {"GetTextMetricsA", true, FALSE,
       [&] {
         TEXTMETRICA metrics;
         return GetTextMetricsA(dc, &metrics);
       },
       nullptr},
      {"StretchBlt", true, FALSE, [&] { return StretchBlt(dc, 0, 0, 8, 8, dc, 4, 4, 4, 4, SRCCOPY); }, nullptr},
      {"BitBlt", true, FALSE, [&] { return BitBlt(dc, 8, 8, 4, 4, dc, 0, 0, SRCINVERT); }, nullptr},
      {"SetDIBColorTable", true, 0,
       [&] {
         const RGBQUAD colors[2] = {quad(9, 9, 9), quad(200, 0, 0)};
         // Entries 5 and 6 come after the five of kPrimaryPalette, so the colours the other rows
         // draw with stay as they are.
         return SetDIBColorTable(dc, 5, 2, colors);
       },
       nullptr},
      {"SelectObject", false, 0, [&] { return valueOf(SelectObject(dc, GetStockObject(GRAY_BRUSH))); }, nullptr},
      {"SelectPalette", false, 0,
       [&] { return valueOf(SelectPalette(dc, static_cast<HPALETTE>(GetStockObject(DEFAULT_PALETTE)), FALSE)); },
       nullptr},
      {"RealizePalette", false, GDI_ERROR, [&] { return RealizePalette(dc); }, nullptr},
      {"PatBlt", false, FALSE, [&] { return PatBlt(dc, 0, 0, 4, 4, PATCOPY); }, nullptr},
      {"FillRect", false, FALSE,
       [&] {
         RECT rect = {2, 2, 6, 6};
         return FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
       },
       nullptr},
      // A hatch's cells are laid out for each call.
      {"FillRect hatched", true, FALSE,
       [&] {
         RECT rect = {2, 2, 6, 6};
         return FillRect(dc, &rect, hatch);
       },
       nullptr},
      {"Rectangle", false, FALSE, [&] { return Rectangle(dc, 1, 1, 9, 9); }, nullptr},
      {"Ellipse", false, FALSE, [&] { return Ellipse(dc, 3, 3, 12, 12); }, nullptr},
      {"LineTo", false, FALSE, [&] { return MoveToEx(dc, 0, 15, nullptr) && LineTo(dc, 15, 0); }, nullptr},
      {"SetPixel", false, CLR_INVALID, [&] { return SetPixel(dc, 15, 15, RGB(0, 200, 0)); }, nullptr},
      {"GetPixel", false, CLR_INVALID, [&] { return GetPixel(dc, 15, 15); }, nullptr},
  };
  // What every call makes once and keeps (stock objects, the font's face and glyphs) is made now.
  for (const Case& c : cases) {
    // Objects made here are given back at once and do not disturb the counts below. A failure is
    // passed over, since the next loop reports it under the call's name.
    int64_t made = c.run();
    if (c.release != nullptr && made != c.failure) c.release(made);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    size_t objects = liveGdiObjectCount();
    SetLastError(ERROR_SUCCESS);
    // Starts as the failure, so a call that throws leaves nothing to release.
    int64_t answer = c.failure;
    bool threw = false;
    {
      // From here to the end of the block nothing but the call should need the heap. A throw is
      // therefore only noted in a flag and reported afterwards, as a failure message would
      // allocate.
      ExhaustedMemory exhausted;
      try {
        answer = c.run();
      } catch (...) {
        threw = true;
      }
    }
    EXPECT_FALSE(threw);
    // A call that needs memory must fail first, leave the object count unchanged, and then succeed
    // when repeated. The checks after this block see that second answer; for a call that needs
    // none, they see the answer given while memory was exhausted.
    if (c.needsMemory) {
      EXPECT_EQ(answer, c.failure);
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
      EXPECT_EQ(liveGdiObjectCount(), objects);
      answer = c.run();
    }
    EXPECT_NE(answer, c.failure);
    if (c.release != nullptr && answer != c.failure) c.release(answer);
    // Holds for both kinds of row: what was made has been released, and a drawing call must not
    // leave an object behind.
    EXPECT_EQ(liveGdiObjectCount(), objects);
  }
  DeleteObject(hatch);
}

// A glyph too large for the memory left is not kept half made: drawn again later, it shows.
TEST(OutOfMemory, AGlyphThatRanOutOfMemoryIsMadeAgain) {
  if (underAddressSanitizer()) GTEST_SKIP() << "AddressSanitizer needs more address space than a cap leaves";
  // At 8 bits a pixel the canvas takes 2000 x 2000 = 4,000,000 bytes, and a glyph of this height
  // is large against the 2 MiB cap below. 2000 is also a multiple of 4, so the rows have no
  // padding and `size` serves as the stride.
  const int size = 2000;
  DibCanvas dib(size, -size, 8, kPrimaryPalette);
  ASSERT_TRUE(dib.valid());
  HFONT font = CreateFontA(-size, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "");
  HGDIOBJ previous = SelectObject(dib.dc, font);
  TEXTMETRICA metrics;
  // The metrics are not used; asking for them here means that whatever measuring the font
  // allocates is taken before the cap applies.
  ASSERT_TRUE(GetTextMetricsA(dib.dc, &metrics));
  SetBkMode(dib.dc, TRANSPARENT);
  // This is entry 1 of kPrimaryPalette, the index the count below looks for.
  SetTextColor(dib.dc, RGB(200, 0, 0));
  // Starts as TRUE so that a throw, which would leave it unassigned, also fails the check that
  // nothing was drawn.
  BOOL drawn = TRUE;
  {
    // Room for the face's own rendering of the glyph, not for the layer's copy of it.
    AddressSpaceCap cap(2 * mebibyte);
    EXPECT_NO_THROW(drawn = TextOutA(dib.dc, 0, 0, "W", 1));
  }
  EXPECT_FALSE(drawn);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_ENOUGH_MEMORY));
  // The same call with the cap gone: it would fail or draw nothing if the failed attempt had left
  // an unusable glyph behind.
  ASSERT_TRUE(TextOutA(dib.dc, 0, 0, "W", 1));
  size_t inked = 0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) inked += dib.row(y, size)[x] == 1;
  // More than 2000 of the 4,000,000 pixels, one full row's worth, so a few stray pixels do not
  // pass for the letter.
  EXPECT_GT(inked, size_t{size});
  // The font is deselected before it is deleted; deleted while selected, it would live on until
  // the DC goes.
  SelectObject(dib.dc, previous);
  DeleteObject(font);
}

}  // namespace
