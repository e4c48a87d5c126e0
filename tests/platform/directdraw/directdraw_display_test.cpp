// What DirectDraw tells the active display: its modes, who holds it, and what to show.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "directdraw_control.h"
#include "directdraw_fixture.h"
#include "display_backend.h"
#include "testing/directdraw.h"

namespace directdraw_test {
namespace {

// A display that offers a few modes, keeps a copy of every picture it was shown, and notes
// each call of a frame.
class RecordingDisplay final : public platform::DisplayBackend {
 public:
  // A self-contained copy of one shown picture, so a test can still examine it after the surface
  // has been drawn on again or released. The palette stays empty when the primary came without
  // one.
  struct Frame {
    RECT area;
    platform::PixelFormat format;
    int32_t width, height;
    std::vector<uint8_t> bytes;  // rows without padding
    std::vector<platform::PaletteColor> palette;
  };

  platform::DisplayMode desktopMode() const override { return {1280, 1024, 32}; }
  // Exactly two modes pass. Even the desktop mode is refused here, so a restored desktop reaches
  // setMode without having been offered by this list.
  bool supportsMode(const platform::DisplayMode& mode) const override {
    return (mode.width == 800 && mode.height == 600 && mode.bitsPerPixel == 16) ||
           (mode.width == 640 && mode.height == 480 && mode.bitsPerPixel == 8);
  }
  void setMode(const platform::DisplayMode& mode) override { modes.push_back(mode); }
  void setExclusive(HWND window, bool exclusive) override { exclusiveChanges.push_back({window, exclusive}); }
  // The log entry is "show" followed by one "left,top,right,bottom" group for each changed
  // rectangle, as in "show 40,30,56,46". An empty list logs a bare "show", which is how the tests
  // recognise a flip that changed nothing.
  void show(const platform::PixelView& primary, const RECT& area, const platform::ChangedAreas& changed) override {
    updateScreen(primary, changed);
    std::string call = "show";
    for (const RECT& part : changed) call += " " + text(part);
    calls.push_back(call);
    Frame frame{area, primary.format, primary.width, primary.height, {}, {}};
    // Row size comes from width and pixel size, not from the pitch, because a surface row may be
    // longer than its pixels. Copying row by row drops that padding and lets frames be compared
    // byte for byte.
    size_t rowBytes = static_cast<size_t>(primary.width) * platform::bytesPerPixel(primary.format);
    for (int32_t y = 0; y < primary.height; ++y) {
      const uint8_t* row = primary.bits + static_cast<ptrdiff_t>(y) * primary.pitch;
      frame.bytes.insert(frame.bytes.end(), row, row + rowBytes);
    }
    // A palette is taken to hold 256 entries, copied at the moment of showing, so later palette
    // changes do not alter an earlier frame.
    if (primary.palette) frame.palette.assign(primary.palette, primary.palette + 256);
    frames.push_back(frame);
  }
  void endFrame(const platform::PixelView&) override { calls.push_back("end"); }
  void waitForFrame() override { calls.push_back("wait"); }
  void primaryGone() override { calls.push_back("gone"); }
  static std::string text(const RECT& area) {
    return std::to_string(area.left) + "," + std::to_string(area.top) + "," + std::to_string(area.right) + "," +
           std::to_string(area.bottom);
  }
  void pumpEvents(int) override {}
  void wake() override {}
  int messageBox(HWND, const std::string&, const std::string&, UINT) override { return 1; }

  std::vector<platform::DisplayMode> modes;
  std::vector<std::pair<HWND, bool>> exclusiveChanges;
  std::vector<Frame> frames;
  // Calls in the order they arrived. Tests clear the list just before the action they examine, so
  // what remains belongs to that action alone.
  std::vector<std::string> calls;
  // What a screen that takes only the changed rectangles would show: rows without padding.
  std::vector<uint8_t> screen;
  int32_t screenWidth = 0, screenHeight = 0;

 private:
  // Acts as a display that keeps its own picture and refreshes just the reported rectangles. A
  // changed pixel left out of the list stays stale here, while the full copy in the frame has it,
  // so comparing the two exposes the omission.
  void updateScreen(const platform::PixelView& primary, const platform::ChangedAreas& changed) {
    const int bytes = platform::bytesPerPixel(primary.format);
    platform::ChangedAreas areas = changed;
    // A first picture or a new size makes the kept picture useless, so it is cleared and the
    // reported rectangles are replaced by the whole surface.
    if (primary.width != screenWidth || primary.height != screenHeight) {
      screenWidth = primary.width;
      screenHeight = primary.height;
      screen.assign(static_cast<size_t>(screenWidth) * screenHeight * bytes, 0);
      areas = platform::ChangedAreas({0, 0, screenWidth, screenHeight});
    }
    for (const RECT& part : areas) {
      for (LONG y = part.top; y < part.bottom; ++y) {
        // The destination is indexed by the width and the source by the pitch, as just the source
        // can have padding. In an 800-wide 16-bit picture, a part starting at 40,30 lands at byte
        // (30 * 800 + 40) * 2 = 48080.
        std::memcpy(&screen[(static_cast<size_t>(y) * screenWidth + part.left) * bytes],
                    primary.bits + static_cast<ptrdiff_t>(y) * primary.pitch + part.left * bytes,
                    static_cast<size_t>(part.right - part.left) * bytes);
      }
    }
  }
};

// Works for two-byte formats and a point inside the frame; neither is checked. The copy through
// memcpy avoids reading a uint16_t from a byte buffer by cast.
uint16_t pixel16(const RecordingDisplay::Frame& frame, int x, int y) {
  uint16_t value;
  std::memcpy(&value, &frame.bytes[(static_cast<size_t>(y) * frame.width + x) * 2], 2);
  return value;
}

class DirectDrawDisplay : public ::testing::Test {
 protected:
  // The recording display is made active before the window and before a test creates its
  // DirectDraw objects, so mode and exclusivity changes are recorded from the first call.
  void SetUp() override {
    platform::testing::resetDirectDrawTesting();
    platform::setActiveDisplay(&display);
    window = makePopupWindow(0, 0, 800, 600);
  }
  // Runs after the test body's locals are destroyed, so an object still counted here means a
  // reference that nobody released. The display is deactivated first, while the member it points
  // to still exists.
  void TearDown() override {
    DestroyWindow(window);
    platform::setActiveDisplay(nullptr);
    EXPECT_EQ(platform::testing::liveDirectDrawObjects().total(), 0);
  }

  // An exclusive flip chain at the given mode, its first back buffer held.
  struct Chain {
    // Members are destroyed in reverse order, so the back buffer and the front are released before
    // the object that created them.
    Ref<IDirectDraw7> directDraw;
    Ref<IDirectDrawSurface7> front;
    Ref<IDirectDrawSurface7> back;
  };
  // The order matters: the window must hold the screen exclusively before the mode is set, and the
  // primary takes its size and format from that mode. The checks are EXPECTs because an ASSERT
  // cannot return from a function with a result. Callers therefore test `back`, which stays null
  // when the front or its attachment could not be had.
  Chain exclusiveChain(DWORD width, DWORD height, DWORD bitsPerPixel, DWORD backBuffers = 1) {
    Chain chain{makeDirectDraw(), nullptr, nullptr};
    EXPECT_EQ(chain.directDraw->SetCooperativeLevel(window, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DD_OK);
    EXPECT_EQ(chain.directDraw->SetDisplayMode(width, height, bitsPerPixel, 0, 0), DD_OK);
    chain.front = create(chain.directDraw.get(), DDSD_CAPS | DDSD_BACKBUFFERCOUNT,
                         DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX, backBuffers);
    // GetAttachedSurface picks the attached surface by these caps and adds a reference to it,
    // which `chain.back` takes over.
    DDSCAPS2 caps{};
    caps.dwCaps = DDSCAPS_BACKBUFFER;
    IDirectDrawSurface7* back = nullptr;
    if (chain.front) { EXPECT_EQ(chain.front->GetAttachedSurface(&caps, &back), DD_OK); }
    chain.back.reset(back);
    return chain;
  }

  // Sets no width or height, since a primary gets its size from the display. The back buffer count
  // takes effect just when `flags` includes DDSD_BACKBUFFERCOUNT, so other callers can leave it at
  // 0.
  Ref<IDirectDrawSurface7> create(IDirectDraw7* directDraw, DWORD flags, DWORD caps, DWORD backBuffers = 0) {
    DDSURFACEDESC2 description{};
    description.dwSize = sizeof description;
    description.dwFlags = flags;
    description.dwBackBufferCount = backBuffers;
    description.ddsCaps.dwCaps = caps;
    IDirectDrawSurface7* made = nullptr;
    EXPECT_EQ(directDraw->CreateSurface(&description, &made, NULL), DD_OK);
    return Ref<IDirectDrawSurface7>(made);
  }

  // An 800x600 surface of scattered colours; `pattern` receives its pixels.
  static Ref<IDirectDrawSurface7> scatteredBackground(IDirectDraw7* directDraw, std::vector<uint32_t>& pattern) {
    pattern.resize(800 * 600);
    // Neighbouring pixels get unrelated values, so a row or column copied to the wrong place is
    // noticed: pixel 0 is 0, pixel 1 is 7100 and pixel 2 is 14201. The bits kept, 9 to 24, lie in
    // the low half of the product, so the result does not depend on whether size_t has 32 or 64
    // bits.
    for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = (i * 2654435761u >> 9) & 0xFFFF;
    // No format is given, so the surface takes that of the current mode. The values have 16 bits,
    // which is why callers set a 16-bit mode first.
    Ref<IDirectDrawSurface7> background = makeSurface(directDraw, 800, 600);
    writePixels(background.get(), pattern);
    return background;
  }

  // A null area fills the whole surface. `value` is a raw pixel in the surface's own format, such
  // as 0xF800 for red in RGB565 or a palette index in 8-bit modes. A failed ASSERT leaves this
  // helper but not the calling test.
  static void fill(IDirectDrawSurface7* surface, RECT* area, DWORD value) {
    DDBLTFX effects{};
    effects.dwSize = sizeof effects;
    effects.dwFillColor = value;
    ASSERT_EQ(surface->Blt(area, NULL, NULL, DDBLT_COLORFILL, &effects), DD_OK);
  }

  RecordingDisplay display;
  HWND window = NULL;
};

TEST_F(DirectDrawDisplay, TheDisplaysModeListDecidesAndAModeChangeReachesDisplayAndScreenSize) {
  Ref<IDirectDraw7> directDraw = makeDirectDraw();
  ASSERT_EQ(directDraw->SetCooperativeLevel(window, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DD_OK);
  ASSERT_EQ(display.exclusiveChanges.size(), 1u);
  EXPECT_EQ(display.exclusiveChanges[0], std::make_pair(window, true));

  EXPECT_EQ(directDraw->SetDisplayMode(1024, 768, 32, 0, 0), DDERR_INVALIDMODE) << "common, but not this display's";
  // A refused mode must be stopped before the display hears of it.
  EXPECT_TRUE(display.modes.empty());
  ASSERT_EQ(directDraw->SetDisplayMode(640, 480, 8, 0, 0), DD_OK);
  ASSERT_EQ(display.modes.size(), 1u);
  EXPECT_EQ(display.modes[0].width, 640);
  EXPECT_EQ(display.modes[0].bitsPerPixel, 8);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 640);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 480);

  // No explicit restore is called: dropping the last reference alone must put the mode back and
  // give up the exclusive hold.
  directDraw.reset();
  ASSERT_EQ(display.modes.size(), 2u);
  EXPECT_EQ(display.modes[1].width, 1280) << "the desktop mode comes back";
  EXPECT_EQ(display.exclusiveChanges.back(), std::make_pair(window, false));
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
}

TEST_F(DirectDrawDisplay, FlipPresentsTheWholeFrontWhichNowHoldsTheBackBuffersPixels) {
  Chain chain = exclusiveChain(800, 600, 16);
  ASSERT_TRUE(chain.back);
  IDirectDrawSurface7* front = chain.front.get();
  IDirectDrawSurface7* back = chain.back.get();
  fill(back, NULL, 0x001F);
  // The far corner gets its own colour, so the pixel checked at 795,595 proves that the copy
  // reaches the end of the surface and not just its first rows.
  RECT corner = {790, 590, 800, 600};
  fill(back, &corner, 0xF800);
  EXPECT_TRUE(display.frames.empty()) << "drawing on the back buffer shows nothing";

  ASSERT_EQ(front->Flip(NULL, 0), DD_OK);
  ASSERT_EQ(display.frames.size(), 1u);
  const RecordingDisplay::Frame& frame = display.frames[0];
  EXPECT_EQ(frame.format, platform::PixelFormat::Rgb565);
  EXPECT_EQ(frame.area.left, 0);
  EXPECT_EQ(frame.area.right, 800);
  EXPECT_EQ(frame.area.bottom, 600);
  EXPECT_EQ(pixel16(frame, 0, 0), 0x001F);
  EXPECT_EQ(pixel16(frame, 795, 595), 0xF800);
}

TEST_F(DirectDrawDisplay, ABltToAClippedPrimaryPresentsOnlyTheClientArea) {
  // A popup without a border has a client area equal to its window, here 100,50 to 300,200 on the
  // screen.
  HWND child = makePopupWindow(100, 50, 200, 150);
  Ref<IDirectDraw7> directDraw = makeDirectDraw();
  Ref<IDirectDrawSurface7> primary = create(directDraw.get(), DDSD_CAPS, DDSCAPS_PRIMARYSURFACE);
  EXPECT_EQ(widthOf(primary.get()), 1280u) << "a windowed primary is the desktop";
  IDirectDrawClipper* clipper = nullptr;
  ASSERT_EQ(directDraw->CreateClipper(0, &clipper, NULL), DD_OK);
  ASSERT_EQ(clipper->SetHWnd(0, child), DD_OK);
  ASSERT_EQ(primary->SetClipper(clipper), DD_OK);
  // The primary keeps its own reference to the clipper, so the local one can go at once.
  clipper->Release();
  Ref<IDirectDrawSurface7> back = makeSurface(directDraw.get(), 200, 150);

  RECT bounds = {100, 50, 300, 200};
  // Reaches 50 pixels past the window on each side. The blit stretches the source to 300x250, yet
  // the clipper must cut the result to the same rectangle that `bounds` gives.
  RECT beyond = {50, 0, 350, 250};
  for (RECT* area : {&bounds, &beyond}) {
    display.frames.clear();
    ASSERT_EQ(primary->Blt(area, back.get(), NULL, DDBLT_WAIT, NULL), DD_OK);
    ASSERT_EQ(display.frames.size(), 1u);
    EXPECT_EQ(display.frames[0].area.left, 100);
    EXPECT_EQ(display.frames[0].area.top, 50);
    EXPECT_EQ(display.frames[0].area.right, 300);
    EXPECT_EQ(display.frames[0].area.bottom, 200);
  }
  DestroyWindow(child);
}

TEST_F(DirectDrawDisplay, AnEightBitPrimaryIsPresentedThroughItsLivePalette) {
  Chain chain = exclusiveChain(640, 480, 8);
  ASSERT_TRUE(chain.back);
  Ref<IDirectDraw7>& directDraw = chain.directDraw;
  IDirectDrawSurface7* front = chain.front.get();
  PALETTEENTRY entries[256] = {};
  entries[7] = {10, 20, 30, 0};
  IDirectDrawPalette* palette = nullptr;
  ASSERT_EQ(directDraw->CreatePalette(DDPCAPS_8BIT, entries, &palette, NULL), DD_OK);
  ASSERT_EQ(front->SetPalette(palette), DD_OK);
  // Entry 7 changes after the palette was attached. The frame must show 40 and 60, not 10 and 30,
  // so a copy made when the palette was set would fail.
  PALETTEENTRY changed = {40, 50, 60, 0};
  ASSERT_EQ(palette->SetEntries(0, 7, 1, &changed), DD_OK);
  palette->Release();

  // Drops anything the setup may have shown, leaving the flip's frame to be counted.
  display.frames.clear();
  ASSERT_EQ(front->Flip(NULL, 0), DD_OK);
  ASSERT_EQ(display.frames.size(), 1u);
  EXPECT_EQ(display.frames[0].format, platform::PixelFormat::Indexed8);
  ASSERT_EQ(display.frames[0].palette.size(), 256u);
  EXPECT_EQ(display.frames[0].palette[7].red, 40);
  EXPECT_EQ(display.frames[0].palette[7].blue, 60);
}

// Writes to the primary are shown at once and never wait; a flip and a wait for the vertical
// blank wait for the next frame. A frame ends at each flip, at a wait that follows writes,
// and, for a program that has not yet flipped or waited, at each write.
TEST_F(DirectDrawDisplay, WritesToThePrimaryShowAtOnceAndOnlyFlipsAndVerticalBlanksWait) {
  Ref<IDirectDraw7> directDraw = makeDirectDraw();
  ASSERT_EQ(directDraw->SetCooperativeLevel(window, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE), DD_OK);
  ASSERT_EQ(directDraw->SetDisplayMode(800, 600, 16, 0, 0), DD_OK);
  Ref<IDirectDrawSurface7> front = create(directDraw.get(), DDSD_CAPS | DDSD_BACKBUFFERCOUNT,
                                          DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX, 1);
  Ref<IDirectDrawSurface7> sprite = makeSurface(directDraw.get(), 16, 16);
  RECT strip = {0, 500, 800, 520};
  RECT spriteArea = {0, 0, 16, 16};
  using Calls = std::vector<std::string>;
  // The steps share one primary and must run in this order, since each starts from the state the
  // last one left. The first wait is the turning point: before it a write logs "show" and "end",
  // after it the same kind of write logs just "show", and the "end" comes with the next wait or
  // flip.
  const struct {
    const char* step;
    std::function<HRESULT()> call;
    Calls expected;
  } steps[] = {
      {"fill", [&] { fill(front.get(), &strip, 0x07E0); return DD_OK; }, {"show 0,500,800,520", "end"}},
      {"sprite", [&] { return front->BltFast(40, 30, sprite.get(), &spriteArea, DDBLTFAST_NOCOLORKEY); },
       {"show 40,30,56,46", "end"}},
      {"wait, nothing drawn since", [&] { return directDraw->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, NULL); },
       {"wait"}},
      {"sprite, now one of a frame",
       [&] { return front->BltFast(60, 30, sprite.get(), &spriteArea, DDBLTFAST_NOCOLORKEY); },
       {"show 60,30,76,46"}},
      {"lock and unlock", [&] {
         // The locked rectangle is given to both Lock and Unlock, and the whole of it counts as
         // written though no pixel is touched. A DC, in the next step, names no area, so there the
         // full 800x600 is shown.
         DDSURFACEDESC2 description{};
         description.dwSize = sizeof description;
         RECT area = {1, 2, 3, 4};
         HRESULT result = front->Lock(&area, &description, DDLOCK_WAIT, NULL);
         return FAILED(result) ? result : front->Unlock(&area);
       }, {"show 1,2,3,4"}},
      {"DC", [&] {
         HDC dc = NULL;
         HRESULT result = front->GetDC(&dc);
         return FAILED(result) ? result : front->ReleaseDC(dc);
       }, {"show 0,0,800,600"}},
      {"wait ends the frame", [&] { return directDraw->WaitForVerticalBlank(DDWAITVB_BLOCKEND, NULL); },
       {"end", "wait"}},
      // The two buffers differ only in the strip.
      {"flip", [&] { return front->Flip(NULL, DDFLIP_WAIT); }, {"show 0,500,800,520", "end", "wait"}},
      {"flip without vsync", [&] { return front->Flip(NULL, DDFLIP_NOVSYNC); }, {"show 0,500,800,520", "end"}},
      {"event waits are not offered", [&] {
         // Turns the expected refusal into DD_OK so that the loop can apply one check to all
         // steps. The empty list then proves that the refused wait never reached the display.
         return directDraw->WaitForVerticalBlank(DDWAITVB_BLOCKBEGINEVENT, NULL) == DDERR_UNSUPPORTED ? DD_OK : E_FAIL;
       }, {}},
      {"the primary goes", [&] { front.reset(); return DD_OK; }, {"gone"}},
  };
  // The whole list is compared, so an extra call or a wrong order fails just as a missing call
  // does.
  for (const auto& step : steps) {
    display.calls.clear();
    EXPECT_EQ(step.call(), DD_OK) << step.step;
    EXPECT_EQ(display.calls, step.expected) << step.step;
  }
}

// A flip hands the display only where the new front differs from what it showed: a screen
// that takes only those rectangles must show the front, pixel for pixel, after every flip,
// whatever the frames were drawn with. Where both hold one background copied whole, as the
// game's frames do, only the sprites drawn over it on each side changed.
TEST_F(DirectDrawDisplay, AScreenThatTakesOnlyTheChangedRectanglesShowsEveryFlippedFrame) {
  struct Drawing {
    Ref<IDirectDraw7>* directDraw;
    IDirectDrawSurface7* front;
    IDirectDrawSurface7* back;
    IDirectDrawSurface7* background;
    IDirectDrawSurface7* sprite;
  };
  // The sprite moves 9 right and 5 down a frame, less than its 16 pixels, so its places in
  // successive frames overlap. Frame 3 puts it at 67,315. Pixels of the key colour leave what lies
  // beneath.
  auto spriteAt = [](IDirectDrawSurface7* onto, IDirectDrawSurface7* sprite, int frame) {
    RECT whole = {0, 0, 16, 16};
    EXPECT_EQ(onto->BltFast(40 + 9 * frame, 300 + 5 * frame, sprite, &whole, DDBLTFAST_SRCCOLORKEY), DD_OK);
  };
  // Redraws the entire back buffer, so the result does not depend on what an earlier frame left
  // there. The background then covers the fill completely.
  auto gameFrame = [&](const Drawing& d, int frame) {
    fill(d.back, NULL, 0);
    EXPECT_EQ(d.back->BltFast(0, 0, d.background, NULL, DDBLTFAST_NOCOLORKEY), DD_OK);
    spriteAt(d.back, d.sprite, frame);
  };
  // Without a background: each buffer's sprite of two frames ago is filled over.
  auto eraseAndDraw = [&](const Drawing& d, int frame) {
    RECT old = {0, 0, 800, 600};
    if (frame == 0) fill(d.back, &old, 0x1234);
    // With two buffers, the one being drawn was last used two frames ago, so that frame's sprite
    // is the one to erase. At frame 3 this is the sprite of frame 1, at 49,305 to 65,321. For
    // frames 0 and 1 nothing was drawn that early, and the rectangle goes unused.
    RECT erased = {40 + 9 * (frame - 2), 300 + 5 * (frame - 2), 56 + 9 * (frame - 2), 316 + 5 * (frame - 2)};
    if (frame >= 2) fill(d.back, &erased, 0x1234);
    spriteAt(d.back, d.sprite, frame);
  };
  const struct {
    const char* name;
    DWORD backBuffers;
    std::function<void(const Drawing&, int frame)> draw;
    bool small;  // changes only around the sprite, once both buffers hold the background
  } cases[] = {
      {"the game's frame", 1, gameFrame, true},
      {"three buffers", 2, gameFrame, true},
      {"sprites erased by fills", 1, eraseAndDraw, false},
      {"sprites erased by fills, and writes onto the front", 1,
       [&](const Drawing& d, int frame) {
         // Each frame marks different rows, so a mark from an earlier frame is never simply
         // painted over by the next one. Since it lands on the buffer already on show, the next
         // flip has to count it as a difference.
         RECT mark = {600, 20 * frame, 610, 20 * frame + 5};
         fill(d.front, &mark, 0x001F);
         eraseAndDraw(d, frame);
       },
       false},
      {"a lock writes into the back buffer", 1,
       [&](const Drawing& d, int frame) {
         gameFrame(d, frame);
         DDSURFACEDESC2 locked{};
         locked.dwSize = sizeof locked;
         // The lock covers 20x4 pixels, but the write touches just the first four, 8 bytes at 16
         // bits each. The rectangle moves down a row a frame, so the two buffers differ in more
         // than the sprite.
         RECT area = {500, 100 + frame, 520, 104 + frame};
         ASSERT_EQ(d.back->Lock(&area, &locked, DDLOCK_WAIT, NULL), DD_OK);
         std::memset(locked.lpSurface, 0x5A, 8);
         ASSERT_EQ(d.back->Unlock(&area), DD_OK);
       },
       false},
      {"a DC draws into the back buffer", 1,
       [&](const Drawing& d, int frame) {
         gameFrame(d, frame);
         HDC dc = NULL;
         ASSERT_EQ(d.back->GetDC(&dc), DD_OK);
         // One pixel, moving left by one each frame, written through GDI where DirectDraw is not
         // told the place.
         SetPixel(dc, 700 - frame, 50, RGB(255, 255, 255));
         ASSERT_EQ(d.back->ReleaseDC(dc), DD_OK);
       },
       false},
      {"writes onto the front between flips", 1,
       [&](const Drawing& d, int frame) {
         // Writes onto the picture being shown, at a place far from the frame's own sprite: frame
         // 0 uses position 20, which is 220,400. The next flip must remove it from the screen
         // although the new front never contained it.
         spriteAt(d.front, d.sprite, 20 - frame);
         gameFrame(d, frame);
       },
       false},
      {"the background changes", 1,
       [&](const Drawing& d, int frame) {
         RECT stripe = {0, 10 * frame, 800, 10 * frame + 3};
         // Just frame 3 alters the background, rows 30 to 32. The buffer on show then holds an
         // older copy of the same surface, so having one source in common must not be taken to
         // mean equal pixels.
         if (frame == 3) fill(d.background, &stripe, 0xFFFF);
         gameFrame(d, frame);
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Chain chain = exclusiveChain(800, 600, 16, c.backBuffers);
    ASSERT_TRUE(chain.back);
    Ref<IDirectDraw7>& directDraw = chain.directDraw;
    IDirectDrawSurface7* front = chain.front.get();
    IDirectDrawSurface7* back = chain.back.get();
    std::vector<uint32_t> pattern;
    Ref<IDirectDrawSurface7> background = scatteredBackground(directDraw.get(), pattern);
    Ref<IDirectDrawSurface7> sprite = makeSurface(directDraw.get(), 16, 16);
    std::vector<uint32_t> spritePixels(16 * 16, 0xF81F);
    // Every third pixel is opaque, with values from 0x07E0 to 0x08DF, which never equal the key
    // colour. As 16 is not a multiple of 3, the pattern shifts from row to row and reaches all
    // four edges, so the changed area is the full 16x16.
    for (size_t i = 0; i < spritePixels.size(); i += 3) spritePixels[i] = 0x07E0 + i;
    writePixels(sprite.get(), spritePixels);
    DDCOLORKEY key = {0xF81F, 0xF81F};
    ASSERT_EQ(sprite->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
    Drawing drawing{&directDraw, front, back, background.get(), sprite.get()};
    // Six frames bring each buffer round again: three times with two buffers, twice with three.
    for (int frame = 0; frame < 6; ++frame) {
      SCOPED_TRACE(frame);
      c.draw(drawing, frame);
      // Cleared after drawing, because the cases that write onto the front log their own shows.
      // The first entry left is the flip's.
      display.calls.clear();
      ASSERT_EQ(front->Flip(NULL, DDFLIP_NOVSYNC), DD_OK);
      // The front as the flip showed it: read through a lock, it would count as written.
      ASSERT_FALSE(display.frames.empty());
      EXPECT_TRUE(display.screen == display.frames.back().bytes);
      // Frames 0 to 2 have by now drawn the background into each buffer, even in a chain of three,
      // so the sprite's places are all that can differ.
      if (c.small && frame >= 3) {
        ASSERT_FALSE(display.calls.empty());
        // Frame 3 expects "show 67,315,83,331 58,310,74,326": the new place first, then the one
        // the sprite left.
        auto place = [](int at) { return RecordingDisplay::text({40 + 9 * at, 300 + 5 * at, 56 + 9 * at, 316 + 5 * at}); };
        EXPECT_EQ(display.calls[0], "show " + place(frame) + " " + place(frame - 1))
            << "the sprite's places in the two frames";
      }
    }
  }
}

// A flip hands the display only the rows that differ from what it showed: nothing for a
// frame drawn again as it was, whatever was written; all of an 8-bit frame whose palette
// changed though its pixels did not.
TEST_F(DirectDrawDisplay, AFlipShowsOnlyRowsWhosePixelsDiffer) {
  Chain chain = exclusiveChain(800, 600, 16);
  ASSERT_TRUE(chain.back);
  Ref<IDirectDraw7>& directDraw = chain.directDraw;
  IDirectDrawSurface7* front = chain.front.get();
  IDirectDrawSurface7* back = chain.back.get();
  std::vector<uint32_t> pattern;
  Ref<IDirectDrawSurface7> background = scatteredBackground(directDraw.get(), pattern);
  Ref<IDirectDrawSurface7> sprite = makeSurface(directDraw.get(), 16, 16);
  writePixels(sprite.get(), std::vector<uint32_t>(16 * 16, 0xF81F));
  RECT spriteArea = {0, 0, 16, 16};
  RECT dot = {123, 45, 124, 46};
  // Rebuilds the whole back buffer for each step, so what differs from the shown frame depends on
  // the arguments alone. `more` may be null and runs last, on top of the finished picture.
  auto frame = [&](bool withSprite, std::function<void()> more) {
    fill(back, NULL, 0);
    ASSERT_EQ(back->BltFast(0, 0, background.get(), NULL, DDBLTFAST_NOCOLORKEY), DD_OK);
    if (withSprite) { ASSERT_EQ(back->BltFast(40, 300, sprite.get(), &spriteArea, DDBLTFAST_NOCOLORKEY), DD_OK); }
    if (more) more();
  };
  // Two flips put the plain background into both buffers. Without the second, the first step would
  // be compared with a buffer that had never been drawn.
  for (int i = 0; i < 2; ++i) {
    frame(false, nullptr);
    ASSERT_EQ(front->Flip(NULL, DDFLIP_NOVSYNC), DD_OK);
  }
  // Each step is compared with the frame the step before it showed, so the order is part of the
  // test. The dot drawn in step three is reported there and again in step four, where it is
  // missing; by step five both frames agree and the list is empty. Step six writes pattern[45 *
  // 800 + 123], the value already there, so a write alone must not count as a change.
  const struct {
    const char* step;
    bool withSprite;
    std::function<void()> more;
    const char* shown;
  } steps[] = {
      {"a sprite drawn over the background", true, nullptr, "show 40,300,56,316"},
      {"the same sprite again, in the other buffer", true, nullptr, "show"},
      {"one pixel changed", true, [&] { fill(back, &dot, 0x1234); }, "show 123,45,124,46"},
      {"the pixel back in the new front, changed only in the one shown before", true, nullptr, "show 123,45,124,46"},
      {"both restored by the background's copy", true, nullptr, "show"},
      {"a pixel written with the value it held", true, [&] { fill(back, &dot, pattern[45 * 800 + 123]); }, "show"},
      {"the sprite gone from the new front only", false, nullptr, "show 40,300,56,316"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.step);
    frame(step.withSprite, step.more);
    display.calls.clear();
    ASSERT_EQ(front->Flip(NULL, DDFLIP_NOVSYNC), DD_OK);
    ASSERT_FALSE(display.calls.empty());
    EXPECT_EQ(display.calls[0], step.shown);
    EXPECT_TRUE(display.screen == display.frames.back().bytes);
  }
}

TEST_F(DirectDrawDisplay, AnEightBitFlipShowsEverythingAfterAPaletteChangeAndOnlyWhatDiffersOtherwise) {
  Chain chain = exclusiveChain(640, 480, 8);
  ASSERT_TRUE(chain.back);
  Ref<IDirectDraw7>& directDraw = chain.directDraw;
  IDirectDrawSurface7* front = chain.front.get();
  IDirectDrawSurface7* back = chain.back.get();
  PALETTEENTRY entries[256] = {};
  IDirectDrawPalette* palette = nullptr;
  ASSERT_EQ(directDraw->CreatePalette(DDPCAPS_8BIT, entries, &palette, NULL), DD_OK);
  ASSERT_EQ(front->SetPalette(palette), DD_OK);
  RECT band = {0, 100, 640, 110};
  RECT dot = {5, 7, 6, 8};
  PALETTEENTRY red = {255, 0, 0, 0};
  // Leaves the same band in both buffers, so that a flip between them changes no pixel.
  for (int i = 0; i < 2; ++i) {
    fill(back, &band, 3);
    ASSERT_EQ(front->Flip(NULL, DDFLIP_NOVSYNC), DD_OK);
  }
  // The palette step draws nothing: the flip brings up a buffer with equal pixels, yet all 640x480
  // must be shown because their colours changed. The last step changes one pixel at 5,7 and
  // expects the full width of row 7, while the 16-bit test above gets the exact pixel.
  const struct {
    const char* step;
    std::function<void()> draw;
    const char* shown;
  } steps[] = {
      {"the band drawn again", [&] { fill(back, &band, 3); }, "show"},
      {"an entry changed, the pixels not", [&] { ASSERT_EQ(palette->SetEntries(0, 3, 1, &red), DD_OK); },
       "show 0,0,640,480"},
      {"the same colours again", [&] { fill(back, &band, 3); }, "show"},
      // Nothing tells where: the rows are found by comparing.
      {"a pixel changed", [&] { fill(back, &dot, 9); }, "show 0,7,640,8"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.step);
    step.draw();
    // Cleared after `draw`, so anything the palette change itself shows is not mistaken for the
    // flip's call.
    display.calls.clear();
    ASSERT_EQ(front->Flip(NULL, DDFLIP_NOVSYNC), DD_OK);
    ASSERT_FALSE(display.calls.empty());
    EXPECT_EQ(display.calls[0], step.shown);
    EXPECT_TRUE(display.screen == display.frames.back().bytes);
  }
  // Held until here because a step still changes its entries, and released before TearDown counts
  // the live objects.
  palette->Release();
}

TEST_F(DirectDrawDisplay, TheDisplayTakingItselfAwayLosesEverySurface) {
  Ref<IDirectDraw7> directDraw = makeDirectDraw();
  // Two surfaces, neither of them a primary, show that the loss reaches more than the picture on
  // screen.
  Ref<IDirectDrawSurface7> first = makeSurface(directDraw.get(), 4, 4);
  Ref<IDirectDrawSurface7> second = makeSurface(directDraw.get(), 4, 4);
  platform::directdraw::loseAllSurfaces();
  EXPECT_EQ(first->IsLost(), DDERR_SURFACELOST);
  EXPECT_EQ(second->IsLost(), DDERR_SURFACELOST);
}

}  // namespace
}  // namespace directdraw_test
