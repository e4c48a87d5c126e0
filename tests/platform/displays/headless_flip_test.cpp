// What DirectDraw presents is what a headless capture shows: a flip makes the back buffer's
// pixels the captured frame, a windowed copy lands in the desktop's primary (and the window's
// client area is captured beside it), and a scripted loss of the display loses the surfaces.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "bmp_file.h"
#include "headless/headless_display.h"
#include "message_recorder.h"
#include "temp_path.h"
#include "windowed_gdi_program.h"

namespace platform::displays {
namespace {

// Runs DirectDraw calls against a headless display that writes each captured frame to a numbered
// bitmap, then reads the bitmaps back and compares pixels. SetUp makes the display active before
// DirectDraw is created, so the surfaces a test creates present to it. Tests fill surfaces with
// raw pixel values, present them by a flip or a copy to the primary, and look up the result by
// frame number. The capture folder is the only channel back from the display: it starts empty,
// which lets the highest number found there stand for the latest frame.
class HeadlessFlipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = emptyTempFolder("headless-flip-test");
    HeadlessSettings settings;
    settings.captureFolder = folder.string();
    settings.captureFrames.all = true;
    settings.modes = {{800, 600, 16}, {640, 480, 8}, {320, 240, 32}};
    // One scripted event, due after frame 1. It is in place for each test here, but only the
    // surface loss test depends on it.
    std::istringstream script("1 lose-surfaces\n");
    std::string error;
    parseInputScript(script, settings.script, error);
    display = std::make_unique<HeadlessDisplay>(std::move(settings));
    // The active display is held as a plain pointer to an object the fixture owns, so TearDown has
    // to clear it before the fixture's members are destroyed.
    setActiveDisplay(display.get());
    ASSERT_EQ(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&directDraw), IID_IDirectDraw7, nullptr), DD_OK);
  }
  // Runs even when SetUp or a test stopped at a failed assertion, hence the null checks. Surfaces
  // go before the DirectDraw object, and exclusive mode is left while the recorder's window still
  // exists.
  void TearDown() override {
    if (back) back->Release();
    if (front) front->Release();
    if (directDraw) {
      directDraw->SetCooperativeLevel(recorder.window, DDSCL_NORMAL);
      directDraw->Release();
    }
    setActiveDisplay(nullptr);
    std::filesystem::remove_all(folder);
  }

  // Sets the mode first, then creates a primary with one back buffer, so both surfaces take the
  // mode's size and depth. GetAttachedSurface hands out a reference of its own, which is why
  // TearDown releases back as well as front.
  void openFullScreen(DWORD width, DWORD height, DWORD bits) {
    ASSERT_EQ(directDraw->SetCooperativeLevel(recorder.window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
    ASSERT_EQ(directDraw->SetDisplayMode(width, height, bits, 0, 0), DD_OK);
    DDSURFACEDESC2 desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.dwBackBufferCount = 1;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    ASSERT_EQ(directDraw->CreateSurface(&desc, &front, nullptr), DD_OK);
    DDSCAPS2 caps{};
    caps.dwCaps = DDSCAPS_BACKBUFFER;
    ASSERT_EQ(front->GetAttachedSurface(&caps, &back), DD_OK);
  }

  // The value is a raw pixel in the surface's own format: 0xF800 is red at 16 bits, while 7 is a
  // palette index at 8 bits. A null area fills the whole surface.
  static HRESULT fill(IDirectDrawSurface7* surface, DWORD value, RECT* area = nullptr) {
    DDBLTFX effects{};
    effects.dwSize = sizeof effects;
    effects.dwFillColor = value;
    return surface->Blt(area, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &effects);
  }

  // Uses EXPECT because a fatal assertion cannot leave a function that returns a value; the
  // message names the frame that could not be read.
  Bmp24 capture(uint64_t frame) {
    std::string error;
    Bmp24 image = readBmp24((folder / captureFileName(frame)).string(), error);
    EXPECT_EQ(error, "") << "frame " << frame;
    return image;
  }
  // DirectDraw may show changes of the front surface besides flips (a new palette, a copy
  // into the window): the last frame is what the screen shows now.
  Bmp24 lastCapture() {
    // Frames count from 1 without gaps, so the first missing file ends the search; 0 means that no
    // file was found.
    uint64_t last = 0;
    while (std::filesystem::exists(folder / captureFileName(last + 1))) ++last;
    EXPECT_GT(last, 0u) << "nothing was presented";
    return capture(last);
  }

  std::filesystem::path folder;
  MessageRecorder recorder;
  std::unique_ptr<HeadlessDisplay> display;
  IDirectDraw7* directDraw = nullptr;
  IDirectDrawSurface7* front = nullptr;
  // Either the back buffer attached to front or, in the windowed copy test, a separate off-screen
  // surface; TearDown releases both kinds alike.
  IDirectDrawSurface7* back = nullptr;
};

// The game's path: nothing but flips reaches the screen, so the n-th flip is frame n.
TEST_F(HeadlessFlipTest, FlipShowsTheBackBuffersPixels) {
  openFullScreen(800, 600, 16);
  ASSERT_EQ(fill(back, 0xF800), DD_OK);
  // Right and bottom are exclusive: the square covers 10 to 19 both ways, so (15, 15) lies inside
  // it and (0, 0) outside.
  RECT square{10, 10, 20, 20};
  ASSERT_EQ(fill(back, 0x0C19, &square), DD_OK);
  ASSERT_EQ(front->Flip(nullptr, DDFLIP_WAIT), DD_OK);
  // After the flip, back stands for the other buffer. Painting it green before frame 1 is read
  // also shows that the first capture is not touched by later drawing.
  ASSERT_EQ(fill(back, 0x07E0), DD_OK);
  ASSERT_EQ(front->Flip(nullptr, DDFLIP_WAIT), DD_OK);

  Bmp24 first = capture(1);
  ASSERT_EQ(first.width, 800);
  ASSERT_EQ(first.height, 600);
  EXPECT_EQ(first.at(0, 0), 0xFF0000u);
  // 0x0C19 holds red 1, green 32 and blue 25. Repeating the high bits in the low ones widens them
  // to 0x08, 0x82 and 0xCE.
  EXPECT_EQ(first.at(15, 15), 0x0882CEu);
  EXPECT_EQ(first.at(799, 599), 0xFF0000u);
  EXPECT_EQ(capture(2).at(400, 300), 0x00FF00u) << "the second flip shows the buffer drawn after the first";
}

TEST_F(HeadlessFlipTest, EightBitFrameShowsThePrimarysPalette) {
  openFullScreen(640, 480, 8);
  PALETTEENTRY entries[256] = {};
  // Only entry 7 has a colour, so a wrong index or a missing palette would show as something else.
  entries[7] = {10, 200, 30, 0};
  IDirectDrawPalette* palette = nullptr;
  ASSERT_EQ(directDraw->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, entries, &palette, nullptr), DD_OK);
  ASSERT_EQ(front->SetPalette(palette), DD_OK);
  ASSERT_EQ(fill(back, 7), DD_OK);
  ASSERT_EQ(front->Flip(nullptr, DDFLIP_WAIT), DD_OK);
  palette->Release();
  // Entry 7 is 10, 200, 30, which is 0x0A, 0xC8, 0x1E. The last capture is read because setting
  // the palette may have produced a frame before the flip did.
  EXPECT_EQ(lastCapture().at(320, 240), 0x0AC81Eu);
}

TEST_F(HeadlessFlipTest, ThirtyTwoBitFrameKeepsItsColours) {
  openFullScreen(320, 240, 32);
  ASSERT_EQ(fill(back, 0x123456), DD_OK);
  ASSERT_EQ(front->Flip(nullptr, DDFLIP_WAIT), DD_OK);
  EXPECT_EQ(lastCapture().at(5, 5), 0x123456u);
}

TEST_F(HeadlessFlipTest, RefusedModeIsNotSet) {
  ASSERT_EQ(directDraw->SetCooperativeLevel(recorder.window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
  // SetUp offers 800 x 600 at 16 bits, 640 x 480 at 8 and 320 x 240 at 32. This size is refused
  // although the desktop itself measures 1024 x 768.
  EXPECT_TRUE(FAILED(directDraw->SetDisplayMode(1024, 768, 16, 0, 0)));
}

TEST_F(HeadlessFlipTest, WindowedCopyLandsInTheDesktopPrimary) {
  // No mode is set, so the primary has the desktop's size, which the capture's 1024 x 768 confirms
  // below.
  ASSERT_EQ(directDraw->SetCooperativeLevel(recorder.window, DDSCL_NORMAL), DD_OK);
  DDSURFACEDESC2 desc{};
  desc.dwSize = sizeof desc;
  desc.dwFlags = DDSD_CAPS;
  desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  ASSERT_EQ(directDraw->CreateSurface(&desc, &front, nullptr), DD_OK);
  // The description is reused: a primary takes its size from the screen, but an off-screen surface
  // needs its width and height given and flagged.
  desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
  desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
  desc.dwWidth = 64;
  desc.dwHeight = 32;
  ASSERT_EQ(directDraw->CreateSurface(&desc, &back, nullptr), DD_OK);
  ASSERT_EQ(fill(back, 0x00ABCDEF), DD_OK);
  // Clears the desktop so that the pixels around the copy have a known value. This may be captured
  // too, so the test reads the last frame.
  ASSERT_EQ(fill(front, 0), DD_OK);
  // 64 x 32, the same size as the source, so the copy does not stretch. The last pixel inside is
  // (163, 231), and (164, 232) is the first beyond the corner.
  RECT client{100, 200, 164, 232};
  ASSERT_EQ(front->Blt(&client, back, nullptr, DDBLT_WAIT, nullptr), DD_OK);

  Bmp24 desktop = lastCapture();
  ASSERT_EQ(desktop.width, 1024);
  ASSERT_EQ(desktop.height, 768);
  EXPECT_EQ(desktop.at(100, 200), 0xABCDEFu);
  EXPECT_EQ(desktop.at(163, 231), 0xABCDEFu);
  EXPECT_EQ(desktop.at(99, 200), 0u);
  EXPECT_EQ(desktop.at(164, 232), 0u);
}

// Beside the whole desktop, the window's client area is captured on its own, as the program
// window shows it: what the program wrote to the primary there.
TEST_F(HeadlessFlipTest, AWindowedProgramsClientAreaIsCapturedOnItsOwn) {
  SetWindowPos(recorder.window, nullptr, 100, 200, 64, 32, SWP_NOZORDER | SWP_NOACTIVATE);
  ASSERT_EQ(directDraw->SetCooperativeLevel(recorder.window, DDSCL_NORMAL), DD_OK);
  DDSURFACEDESC2 desc{};
  desc.dwSize = sizeof desc;
  desc.dwFlags = DDSD_CAPS;
  desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  ASSERT_EQ(directDraw->CreateSurface(&desc, &front, nullptr), DD_OK);
  RECT client{};
  GetClientRect(recorder.window, &client);
  POINT origin{0, 0};
  // The primary is addressed in screen coordinates, so the client area's origin is converted
  // before drawing there.
  ClientToScreen(recorder.window, &origin);
  ASSERT_EQ(fill(front, 0), DD_OK);
  RECT corner{origin.x, origin.y, origin.x + 4, origin.y + 4};
  ASSERT_EQ(fill(front, 0x00ABCDEF, &corner), DD_OK);

  // The window's picture carries the same frame number as the desktop's, so counting the desktop
  // files finds both.
  uint64_t last = 0;
  while (std::filesystem::exists(folder / captureFileName(last + 1))) ++last;
  std::string error;
  Bmp24 window = readBmp24((folder / windowCaptureFileName(last)).string(), error);
  ASSERT_EQ(error, "");
  EXPECT_EQ(window.width, client.right);
  EXPECT_EQ(window.height, client.bottom);
  EXPECT_EQ(window.at(0, 0), 0xABCDEFu);
  EXPECT_EQ(window.at(3, 3), 0xABCDEFu);
  // The corner is 4 x 4: (3, 3) is its last pixel and (4, 4) still shows the cleared primary.
  EXPECT_EQ(window.at(4, 4), 0u);
}

// A windowed program's frames, drawn through DirectDraw and its window's DC, moved and
// resized between them: each capture of the client area, and its place in the desktop's,
// holds the frame composed by hand.
TEST_F(HeadlessFlipTest, AWindowedProgramsBltAndGdiDrawingAreCapturedWhereverItsWindowGoes) {
  WindowedGdiProgram program;
  ASSERT_TRUE(program.start({100, 200, 196, 264}));
  // The second frame stays in place at 96 x 64; the third moves and grows to 128 x 80, so a stale
  // position or size would show.
  const struct {
    int number;
    RECT place;
  } frames[] = {{0, {100, 200, 196, 264}}, {3, {100, 200, 196, 264}}, {5, {300, 120, 428, 200}}};
  for (const auto& frame : frames) {
    SCOPED_TRACE(frame.number);
    // The window is placed before the frame is drawn, so that the drawing lands at the new
    // position.
    SetWindowPos(program.window, nullptr, frame.place.left, frame.place.top, frame.place.right - frame.place.left,
                 frame.place.bottom - frame.place.top, SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(program.frame(frame.number));
    uint64_t last = 0;
    while (std::filesystem::exists(folder / captureFileName(last + 1))) ++last;
    std::string error;
    const Bmp24 window = readBmp24((folder / windowCaptureFileName(last)).string(), error);
    ASSERT_EQ(error, "");
    const Bmp24 desktop = capture(last);
    const LONG width = frame.place.right - frame.place.left, height = frame.place.bottom - frame.place.top;
    ASSERT_EQ(window.width, width);
    ASSERT_EQ(window.height, height);
    int textPixels = 0;
    for (LONG y = 0; y < height; ++y) {
      for (LONG x = 0; x < width; ++x) {
        bool text = false;
        const uint32_t expected = program.composed(frame.number, x, y, height, text);
        // Compared for text pixels too: the window's capture must equal its part of the desktop's
        // capture everywhere.
        ASSERT_EQ(desktop.at(frame.place.left + x, frame.place.top + y), window.at(x, y)) << x << "," << y;
        if (text) {
          // Glyph shapes are not checked exactly. Pixels in the text area that differ from the
          // composed frame are only counted, as proof that something was drawn.
          textPixels += window.at(x, y) != expected;
        } else {
          ASSERT_EQ(window.at(x, y), expected) << x << "," << y;
        }
      }
    }
    EXPECT_GT(textPixels, 10) << "the counter was drawn";
  }
  program.stop();
}

TEST_F(HeadlessFlipTest, ScriptedLossOfTheDisplayLosesTheSurfaces) {
  openFullScreen(800, 600, 16);
  // This flip makes frame 1, which the script's event waits for; the loss arrives only when
  // messages are next pumped.
  ASSERT_EQ(front->Flip(nullptr, DDFLIP_WAIT), DD_OK);
  recorder.take();  // the script's "1 lose-surfaces" is due now
  EXPECT_EQ(front->Flip(nullptr, DDFLIP_WAIT), DDERR_SURFACELOST);
  EXPECT_EQ(front->IsLost(), DDERR_SURFACELOST);
  EXPECT_EQ(back->IsLost(), DDERR_SURFACELOST);
  // Restoring the front surface is enough for the next flip to succeed; the script holds no second
  // loss.
  EXPECT_EQ(front->Restore(), DD_OK);
  EXPECT_EQ(front->Flip(nullptr, DDFLIP_WAIT), DD_OK);
}

}  // namespace
}  // namespace platform::displays
