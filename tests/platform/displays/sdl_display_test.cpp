// The SDL display on a private Xvfb screen: what a present puts on the X screen (read back
// with ImageMagick), keys typed and the mouse moved with xdotool arriving as the platform's
// messages, the program's cursor as the X server shows it, window events becoming close,
// minimise and restore, and presentation that does not spin.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <filesystem>
#include <functional>
#include <thread>

#include "cursor_resource.h"
#include "display_list.h"
#include "win32.h"
#include "x_damage.h"
#include "x_pointer.h"
#include "message_recorder.h"
#include "png_reader.h"
#include "scoped_environment.h"
#include "temp_path.h"
#include "windowed_gdi_program.h"
#include "x_window.h"
#include "xvfb_screen.h"

namespace platform::displays {
namespace {

using Words = std::vector<std::string>;
using Clock = std::chrono::steady_clock;

// A frame of pixels that the tests fill; 8-bit frames carry their palette.
struct Frame {
  // `memory` is declared before `view` and so is ready when `view` takes its address. Moving a
  // Frame keeps the buffer and the view stays good; a copy's view would still point into the
  // original's memory. The pixels start as zero.
  Frame(PixelFormat format, int32_t width, int32_t height)
      : memory(static_cast<size_t>(width) * height * bytesPerPixel(format)),
        view{memory.data(), width, height, width * bytesPerPixel(format), format, nullptr} {}
  // Right and bottom are exclusive, and nothing is clipped, so the rectangle has to lie within the
  // frame. `value` is in the frame's own format, and its low bytes are copied: two for 5-6-5, one
  // for a palette index.
  void fill(uint32_t value, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const int bytes = bytesPerPixel(view.format);
    for (int32_t y = top; y < bottom; ++y) {
      for (int32_t x = left; x < right; ++x) {
        std::memcpy(&memory[static_cast<size_t>(y) * view.pitch + x * bytes], &value, bytes);
      }
    }
  }
  void fill(uint32_t value) { fill(value, 0, 0, view.width, view.height); }
  std::vector<uint8_t> memory;
  PixelView view;
};

// A frame as a flip presents it: `area` of `view` shown, the frame ended, the next one waited for.
void presentFrame(DisplayBackend& display, const PixelView& view, const RECT& area) {
  // The whole area is passed as changed, so what was shown before does not matter. The order is
  // that of a program's flip: show, end the frame, then wait for the next.
  display.show(view, area, ChangedAreas(area));
  display.endFrame(view);
  display.waitForFrame();
}

// Fixture for tests that drive a display and look at both of its ends: frames go in through show()
// and come back as screenshots of the X screen, while input goes in through xdotool or SDL events
// and comes back as words from the recorder. Settings are environment variables, so a test that
// changes one in its body calls reopenDisplay() for it to count.
class SdlDisplayTest : public ::testing::Test {
 protected:
  // One X screen and one SDL video session for the whole run, as a program has one: a first
  // display that lives until the process ends keeps SDL's video up, so the OpenGL driver stays
  // loaded and what it allocated at start-up stays reachable for the leak check.
  static void SetUpTestSuite() {
    // GoogleTest calls this once for each suite built on the fixture, the parameterised one
    // included. The screen is static, so the later calls find it running and leave it alone.
    if (!screen.display.empty()) return;
    std::string error;
    screen.start("1024x768x24", error);
    ASSERT_EQ(error, "");
    sessionKeeper = createDisplay("sdl", error).release();
    ASSERT_TRUE(sessionKeeper) << error;
  }

  void SetUp() override {
    ASSERT_FALSE(screen.display.empty()) << "no X screen";
    std::string error;
    display = createDisplay("sdl", error);
    ASSERT_TRUE(display) << error;
    // The Win32 and DirectDraw calls in the tests take no display argument; they reach this one as
    // the active display.
    setActiveDisplay(display.get());
    shotPath = tempPath("sdl-display-test") + ".ppm";
  }
  void TearDown() override {
    // The active display is cleared before the object goes, so that no call can reach a destroyed
    // display. reopenDisplay() keeps the same order.
    setActiveDisplay(nullptr);
    display.reset();
    std::remove(shotPath.c_str());
  }

  // The display again, now that the test changed its settings.
  void reopenDisplay() {
    setActiveDisplay(nullptr);
    // The old display is gone before the new one is made, so there are not two windows titled
    // "recorder" for xdotool to find.
    display.reset();
    std::string error;
    display = createDisplay("sdl", error);
    ASSERT_TRUE(display) << error;
    setActiveDisplay(display.get());
  }

  // A few frames, as a program shows them, so that the window is mapped and drawn.
  void show(const Frame& frame, const RECT& area) {
    // The count matters to the recording test, which expects the input after one call of show() to
    // carry frame number 5, and 10 after two.
    for (int i = 0; i < 5; ++i) {
      presentFrame(*display, frame.view, area);
      display->pumpEvents(0);
    }
  }
  void showFullScreen(const Frame& frame) {
    // Exclusive first and then the mode, the order in which a DirectDraw program calls
    // SetCooperativeLevel and SetDisplayMode. The mode takes the frame's size and depth, so the
    // frame covers all of it.
    display->setExclusive(recorder.window, true);
    display->setMode({frame.view.width, frame.view.height, bitsPerPixel(frame.view.format)});
    show(frame, {0, 0, frame.view.width, frame.view.height});
  }
  // The display opened again, now in a window around the frame (QUORREL_WINDOW=1), showing it.
  void showInAWindow(const Frame& frame) {
    // The setting comes before the reopening, which is when the new display gets to see it. The
    // setting stays for the rest of the test.
    settings.set("QUORREL_WINDOW", "1");
    reopenDisplay();
    showFullScreen(frame);
  }
  Screenshot screenshot() { return takeScreenshot(shotPath); }

  // Pumps until what arrived satisfies `done` or `patience` passed.
  Words waitUntil(const std::function<bool(const Words&)>& done, Clock::duration patience = std::chrono::seconds(3)) {
    // Words add up over the rounds, and `done` sees all of them each time. It is first called with
    // none, so a condition that looks at back() has to test for empty first. When time runs out
    // the words so far are returned, and the caller's own check fails and prints them. What is
    // returned has been taken from the recorder and will not come again.
    Words words;
    const Clock::time_point giveUp = Clock::now() + patience;
    while (!done(words) && Clock::now() < giveUp) {
      display->pumpEvents(50);
      for (std::string& word : recorder.take()) words.push_back(word);
    }
    return words;
  }
  // What arrives while pumping for a moment: for input that must not come, or to settle.
  Words pumpAWhile() {
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(300);
    // The condition looks only at the clock, so every message of the 300 milliseconds is
    // collected. This is well within the three seconds after which waitUntil() would give up by
    // itself.
    return waitUntil([end](const Words&) { return Clock::now() >= end; });
  }
  // `count` is the least to wait for. Words that arrive in the same round are returned as well, so
  // a comparison with an exact list also catches extra messages.
  Words waitForMessages(size_t count) {
    return waitUntil([count](const Words& words) { return words.size() >= count; });
  }

  static XvfbScreen screen;
  // A plain pointer that nothing deletes: a static unique_ptr would destroy the display at exit,
  // and this one has to outlast every test.
  static DisplayBackend* sessionKeeper;
  ScopedEnvironment settings;
  MessageRecorder recorder;
  std::unique_ptr<DisplayBackend> display;
  std::string shotPath;
};

XvfbScreen SdlDisplayTest::screen;
DisplayBackend* SdlDisplayTest::sessionKeeper = nullptr;

// Each way of presenting, chosen as a user would choose it.
class SdlPresentationTest : public SdlDisplayTest, public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    // Set before the base SetUp(), which creates the display; set afterwards, it would come too
    // late for that display.
    settings.set("SDL_FRAMEBUFFER_ACCELERATION", GetParam());
    SdlDisplayTest::SetUp();
  }
};

INSTANTIATE_TEST_SUITE_P(Paths, SdlPresentationTest, ::testing::Values("0", "1"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           // Names the two runs of each test, so that a failure reads
                           // ".../Framebuffer" or ".../Renderer" instead of a number.
                           return std::string(info.param) == "0" ? "Framebuffer" : "Renderer";
                         });

TEST_P(SdlPresentationTest, FullScreenFrameIsScaledToFitTheDesktopWithBlackBorders) {
  // The seam between red and blue at column 320 lands on screen column 320 * 1.6 = 512.
  Frame frame(PixelFormat::Rgb565, 640, 400);
  frame.fill(0xF800, 0, 0, 320, 400);
  frame.fill(0x001F, 320, 0, 640, 400);
  showFullScreen(frame);

  // 640 x 400 fills the width of 1024 x 768: 1024 x 640 with 64 black rows above and below.
  Screenshot shot = screenshot();
  ASSERT_EQ(shot.width, 1024);
  ASSERT_EQ(shot.height, 768);
  // The points stand about two pixels to either side of each edge: rows 62 and 66 around the upper
  // border at 64, 700 and 706 around the lower one at 704, columns 510 and 514 around the seam.
  // Sampling that rounds differently right at an edge does no harm.
  const struct {
    int x, y;
    uint32_t color;
  } points[] = {{512, 0, 0},          {512, 62, 0},          {0, 66, 0xFF0000}, {510, 384, 0xFF0000},
                {514, 384, 0x0000FF}, {1023, 700, 0x0000FF}, {512, 706, 0},     {512, 767, 0}};
  for (const auto& point : points) EXPECT_EQ(shot.at(point.x, point.y), point.color) << point.x << "," << point.y;
}

// Widening 5-6-5 to 8 bits a channel may round instead of replicating bits: one step apart.
bool nearlyEqual(uint32_t shown, uint32_t expected) {
  // Each channel is compared by itself, and the top byte is left out. A 5-bit 3 becomes 24 when
  // its bits are replicated and 25 when 3 * 255 / 31 is rounded; both pass.
  for (int shift : {0, 8, 16}) {
    const int difference = static_cast<int>(shown >> shift & 0xFF) - static_cast<int>(expected >> shift & 0xFF);
    if (std::abs(difference) > 1) return false;
  }
  return true;
}

TEST_P(SdlPresentationTest, EveryFormatShowsItsColours) {
  static PaletteColor palette[256] = {};
  palette[42] = {0x20, 0xC0, 0x60, 0};
  struct Case {
    PixelFormat format;
    uint32_t value;
    const PaletteColor* palette;
    uint32_t color;
  };
  // 0x0C19 holds red 1, green 32 and blue 25. Replicating the bits gives 8, 130 and 206, which is
  // 0x0882CE. The cases run on one display, so its mode changes from 16 to 32 to 8 bits on the
  // way.
  const Case cases[] = {
      {PixelFormat::Rgb565, 0x0C19, nullptr, 0x0882CE},
      {PixelFormat::Xrgb8888, 0x00123456, nullptr, 0x123456},
      {PixelFormat::Indexed8, 42, palette, 0x20C060},
  };
  for (const Case& c : cases) {
    Frame frame(c.format, 320, 240);
    frame.view.palette = c.palette;
    frame.fill(c.value);
    showFullScreen(frame);
    EXPECT_TRUE(nearlyEqual(screenshot().at(512, 384), c.color)) << bitsPerPixel(c.format) << " bits";
  }
}

// Every pixel its own colour, so that a pixel out of place shows.
Frame patterned(int32_t width, int32_t height) {
  Frame frame(PixelFormat::Xrgb8888, width, height);
  for (int32_t y = 0; y < height; ++y) {
    // Red steps by 7 a column and green by 5 a row, so a pixel differs from its neighbours, and a
    // shift by one column or row is noticed. Pixel (3, 2) gets red 21, green 10 and blue 3 ^ 2 =
    // 1: 0x150A01.
    for (int32_t x = 0; x < width; ++x) frame.fill((x * 7 & 0xFF) << 16 | (y * 5 & 0xFF) << 8 | ((x ^ y) & 0xFF), x, y, x + 1, y + 1);
  }
  return frame;
}

// For XRGB8888 frames only, as the 4 bytes a pixel show. The top byte is returned too; it is zero
// in frames made by patterned(), so the value can be compared with a screenshot's colour directly.
uint32_t pixelOf(const Frame& frame, int32_t x, int32_t y) {
  uint32_t value;
  std::memcpy(&value, &frame.memory[static_cast<size_t>(y) * frame.view.pitch + x * 4], 4);
  return value;
}

TEST_P(SdlPresentationTest, IntegerScalingShowsEveryFramePixelAsAnEqualSquare) {
  settings.set("QUORREL_SCALE", "integer");
  reopenDisplay();
  Frame frame = patterned(320, 240);
  showFullScreen(frame);

  // 3.2x would fit 1024 x 768; integer scaling takes 3x: 960 x 720 at (32, 24), black around.
  Screenshot shot = screenshot();
  ASSERT_EQ(shot.width, 1024);
  int wrong = 0;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const bool inside = x >= 32 && x < 992 && y >= 24 && y < 744;
      // The division gives three screen pixels to one frame pixel: columns 32 to 34 show frame
      // column 0, and column 35 starts frame column 1.
      const uint32_t expected = inside ? pixelOf(frame, (x - 32) / 3, (y - 24) / 3) : 0;
      // Each wrong pixel is counted, but only the first five are printed, so that a picture that
      // is wrong all over does not flood the log. The count goes up only when the colours differ,
      // as && stops before it otherwise.
      if (shot.at(x, y) != expected && wrong++ < 5) ADD_FAILURE() << x << "," << y << ": " << std::hex << shot.at(x, y);
    }
  }
  EXPECT_EQ(wrong, 0);

  // A change to a few pixels shows exactly there.
  frame.fill(0xFFFFFF, 100, 50, 101, 52);
  // Only one column of two rows is declared as changed, and endFrame() is not called: this is a
  // program drawing on what is already shown, not a flip.
  display->show(frame.view, {0, 0, 320, 240}, ChangedAreas({100, 50, 101, 52}));
  display->waitForFrame();
  shot = screenshot();
  // Frame pixels (100, 50) and (100, 51) cover screen columns 332 to 334 and rows 174 to 179. The
  // first two checks are opposite corners of that block, the last two the first pixels beyond it
  // to the right and below, which have to keep their old colours.
  EXPECT_EQ(shot.at(32 + 300, 24 + 150), 0xFFFFFFu);
  EXPECT_EQ(shot.at(32 + 302, 24 + 155), 0xFFFFFFu);
  EXPECT_EQ(shot.at(32 + 303, 24 + 150), pixelOf(frame, 101, 50));
  EXPECT_EQ(shot.at(32 + 300, 24 + 156), pixelOf(frame, 100, 52));
}

TEST_P(SdlPresentationTest, SmoothScalingBlendsNeighbouringPixels) {
  settings.set("QUORREL_SCALE", "smooth");
  reopenDisplay();
  Frame frame(PixelFormat::Xrgb8888, 320, 240);
  frame.fill(0xFF0000, 0, 0, 160, 240);
  frame.fill(0x0000FF, 160, 0, 320, 240);
  showFullScreen(frame);

  // Nearest-pixel scaling shows only red and blue; filtering shows blends at the seam.
  Screenshot shot = screenshot();
  int blends = 0;
  // The seam at frame column 160 falls on 160 * 3.2 = 512, in the middle of the columns looked at.
  // A blend of red and blue has no green, so a pixel with green in it does not count.
  for (int x = 500; x < 524; ++x) {
    const uint32_t color = shot.at(x, 384);
    if (color != 0xFF0000 && color != 0x0000FF && (color & 0x00FF00) == 0) ++blends;
  }
  EXPECT_GT(blends, 0);
  // Far from the seam a filter mixes equal pixels, so the colours there have to come out exact.
  EXPECT_EQ(shot.at(100, 384), 0xFF0000u);
  EXPECT_EQ(shot.at(900, 384), 0x0000FFu);
}

// The program's screen is the desktop: its client area shows in a window of its size at its
// place, also where it reaches past the screen's edges.
TEST_P(SdlPresentationTest, WindowedPresentShowsTheClientAreaAtItsPlaceInAWindowOfItsSize) {
  Frame desktop(PixelFormat::Xrgb8888, 1024, 768);
  display->setExclusive(recorder.window, false);
  const struct {
    const char* name;
    RECT client;
  } cases[] = {
      {"on the screen", {100, 100, 420, 340}},
      {"past the left and top edges", {-60, -40, 260, 200}},
      {"past the right and bottom edges", {900, 700, 1220, 940}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const RECT onScreen{std::max<LONG>(c.client.left, 0), std::max<LONG>(c.client.top, 0),
                        std::min<LONG>(c.client.right, 1024), std::min<LONG>(c.client.bottom, 768)};
    desktop.fill(0x0000FF);
    desktop.fill(0x00FF00, onScreen.left, onScreen.top, onScreen.right, onScreen.bottom);
    XWindowPlace place;
    const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(3);
    do {
      show(desktop, c.client);
      place = xWindowPlace("recorder");
    } while (place.x != c.client.left && Clock::now() < giveUp);
    ASSERT_TRUE(place.found);
    EXPECT_EQ(place.x, c.client.left);
    EXPECT_EQ(place.y, c.client.top);
    EXPECT_EQ(place.width, c.client.right - c.client.left);
    EXPECT_EQ(place.height, c.client.bottom - c.client.top);

    Screenshot shot = screenshot();
    int wrong = 0;
    for (int y = 0; y < shot.height; ++y) {
      for (int x = 0; x < shot.width; ++x) {
        const POINT at{x, y};
        const uint32_t color = shot.at(x, y);
        const bool ok = PtInRect(&onScreen, at) ? color == 0x00FF00 : color != 0x00FF00 && color != 0x0000FF;
        if (!ok && wrong++ < 5) ADD_FAILURE() << x << "," << y << ": " << std::hex << color;
      }
    }
    EXPECT_EQ(wrong, 0) << "only the client area of the primary is shown, where it is";
  }
}

// A whole windowed program on the X screen: what it copies onto the primary and draws
// through its window's DC shows in the SDL window as composed by hand, and the SDL window
// follows when the program moves or resizes its window; when the player moves the SDL
// window, the program's window is where the player put it, its picture with it.
TEST_F(SdlDisplayTest, AWindowedProgramShowsInAnSdlWindowThatGoesWhereItsWindowGoes) {
  WindowedGdiProgram program;
  ASSERT_TRUE(program.start({100, 120, 260, 240}));
  const struct {
    const char* what;
    int number;  // the frame drawn there, or the one shown last
    RECT place;
    bool byThePlayer;
    bool draws;
  } steps[] = {
      {"first frame", 0, {100, 120, 260, 240}, false, true},
      {"moved by the program", 2, {300, 200, 460, 320}, false, true},
      {"moved and resized by the program", 4, {50, 60, 290, 240}, false, true},
      {"moved by the player", 4, {400, 300, 640, 480}, true, false},
      {"drawn where the player put it", 6, {400, 300, 640, 480}, true, true},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    const LONG width = step.place.right - step.place.left, height = step.place.bottom - step.place.top;
    if (step.byThePlayer) {
      ASSERT_TRUE(moveXWindow(WindowedGdiProgram::title, step.place.left, step.place.top));
    } else {
      SetWindowPos(program.window, nullptr, step.place.left, step.place.top, width, height,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    }
    XWindowPlace place;
    RECT rect{};
    const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(3);
    do {
      if (step.draws) { ASSERT_TRUE(program.frame(step.number)); }
      recorder.take();
      place = xWindowPlace(WindowedGdiProgram::title);
      GetWindowRect(program.window, &rect);
    } while ((place.x != step.place.left || place.y != step.place.top || rect.left != step.place.left) &&
             Clock::now() < giveUp);
    // The program draws its next frame where its window is now.
    if (step.draws) { ASSERT_TRUE(program.frame(step.number)); }
    ASSERT_TRUE(place.found);
    EXPECT_EQ(place.x, step.place.left);
    EXPECT_EQ(place.y, step.place.top);
    EXPECT_EQ(place.width, width);
    EXPECT_EQ(place.height, height);
    EXPECT_TRUE(EqualRect(&rect, &step.place)) << rect.left << "," << rect.top;
    POINT corner{0, 0};
    ClientToScreen(program.window, &corner);
    EXPECT_EQ(corner.x, step.place.left);
    EXPECT_EQ(corner.y, step.place.top);

    Screenshot shot = screenshot();
    int wrong = 0, textPixels = 0;
    for (LONG y = 0; y < height; ++y) {
      for (LONG x = 0; x < width; ++x) {
        bool text = false;
        const uint32_t expected = program.composed(step.number, x, y, height, text);
        const uint32_t color = shot.at(step.place.left + x, step.place.top + y);
        if (text) {
          textPixels += color != expected;
        } else if (color != expected && wrong++ < 5) {
          ADD_FAILURE() << x << "," << y << ": " << std::hex << color;
        }
      }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(textPixels, 10) << "the counter was drawn";
  }
  program.stop();
}

// A full-screen program without a back buffer: each pass fills a strip and draws twenty keyed
// sprites straight onto the primary, then waits for the vertical blank. The screen must show
// the frame composed here by hand, every pixel in its place at the scaling's size.
TEST_P(SdlPresentationTest, SpritesDrawnStraightOntoThePrimaryShowInPlace) {
  const int width = 800, height = 600, spriteSize = 16, passes = 3;
  const uint16_t key = 0xF81F, stripColor = 0x07E0;
  // The key colour makes a hole of 4 x 4 pixels in the middle. Elsewhere red is at most 30, green
  // at most 60 and blue at most 30, so each fits its bits, and no drawn pixel can equal the key,
  // which has red 31.
  auto spritePixel = [&](int x, int y) -> uint16_t {
    if (x >= 6 && x < 10 && y >= 6 && y < 10) return key;
    return static_cast<uint16_t>((x * 2) << 11 | (y * 4) << 5 | ((x + y) & 0x1F));
  };
  // Left is at most 699 and top at most 519, so a sprite of 16 pixels stays inside 800 x 600,
  // which BltFast needs because it does not clip. It also ends above the strip at row 560. Each
  // pass moves the sprites on by 5 columns.
  auto spriteAt = [&](int pass, int i) { return POINT{(37 * i + 5 * pass) % 700, 40 + (23 * i) % 480}; };

  IDirectDraw7* directDraw = nullptr;
  ASSERT_EQ(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&directDraw), IID_IDirectDraw7, nullptr), DD_OK);
  ASSERT_EQ(directDraw->SetCooperativeLevel(recorder.window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
  ASSERT_EQ(directDraw->SetDisplayMode(width, height, 16, 0, 0), DD_OK);
  DDSURFACEDESC2 description{};
  description.dwSize = sizeof description;
  description.dwFlags = DDSD_CAPS;
  description.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
  IDirectDrawSurface7* primary = nullptr;
  ASSERT_EQ(directDraw->CreateSurface(&description, &primary, nullptr), DD_OK);
  // The description is used again for the sprite. The flags say which fields count, so the size
  // and the colour key have to be named here besides being filled in.
  description.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_CKSRCBLT;
  description.dwWidth = description.dwHeight = spriteSize;
  description.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
  // Low and high end of the key range are the same, so exactly one colour is transparent.
  description.ddckCKSrcBlt = {key, key};
  IDirectDrawSurface7* sprite = nullptr;
  ASSERT_EQ(directDraw->CreateSurface(&description, &sprite, nullptr), DD_OK);
  DDSURFACEDESC2 locked{};
  locked.dwSize = sizeof locked;
  ASSERT_EQ(sprite->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr), DD_OK);
  for (int y = 0; y < spriteSize; ++y) {
    for (int x = 0; x < spriteSize; ++x) {
      const uint16_t value = spritePixel(x, y);
      // Rows are found through lPitch, since a surface's rows may be longer than its pixels need.
      std::memcpy(static_cast<uint8_t*>(locked.lpSurface) + y * locked.lPitch + x * 2, &value, 2);
    }
  }
  ASSERT_EQ(sprite->Unlock(nullptr), DD_OK);

  // The frame as it should be, starting black. It is not cleared between passes, just as the
  // primary is not, so the sprites of earlier passes stay visible beside the later ones.
  std::vector<uint16_t> composed(width * height, 0);
  RECT strip = {0, 560, width, 580};
  RECT whole = {0, 0, spriteSize, spriteSize};
  for (int pass = 0; pass < passes; ++pass) {
    DDBLTFX effects{};
    effects.dwSize = sizeof effects;
    effects.dwFillColor = stripColor;
    ASSERT_EQ(primary->Blt(&strip, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &effects), DD_OK);
    for (int y = strip.top; y < strip.bottom; ++y) std::fill_n(&composed[y * width], width, stripColor);
    for (int i = 0; i < 20; ++i) {
      const POINT at = spriteAt(pass, i);
      ASSERT_EQ(primary->BltFast(at.x, at.y, sprite, &whole, DDBLTFAST_SRCCOLORKEY | DDBLTFAST_WAIT), DD_OK);
      // Done right after each blit, so that where sprites overlap the later one wins here as it
      // does on the primary. Pixels of the key colour leave what was there.
      for (int y = 0; y < spriteSize; ++y) {
        for (int x = 0; x < spriteSize; ++x) {
          if (spritePixel(x, y) != key) composed[(at.y + y) * width + at.x + x] = spritePixel(x, y);
        }
      }
    }
    ASSERT_EQ(directDraw->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr), DD_OK);
  }

  // 800 x 600 fills 1024 x 768. A screen pixel shows a frame pixel under it or under a screen
  // neighbour (nearest sampling rounds either way at the edges), its colour widened either way.
  auto expectedAt = [&](int x, int y) {
    // Widens by repeating the top bits of each channel in the low ones, so that 31 becomes 255 and
    // not 248.
    const uint32_t v = composed[y * width + x];
    const uint32_t red = v >> 11, green = v >> 5 & 0x3F, blue = v & 0x1F;
    return (red << 3 | red >> 2) << 16 | (green << 2 | green >> 4) << 8 | (blue << 3 | blue >> 2);
  };
  auto under = [](int screen, int frame, int screenSize) {
    // The clamp is for the neighbours just off the screen: column 1024 would give 1024 * 800 /
    // 1024 = 800, one past the last frame column, while 1023 gives 799.
    return std::clamp(screen, 0, screenSize - 1) * frame / screenSize;
  };
  auto shows = [&](const Screenshot& shot, int x, int y) {
    for (int dy : {-1, 0, 1}) {
      for (int dx : {-1, 0, 1}) {
        if (nearlyEqual(shot.at(x, y), expectedAt(under(x + dx, width, 1024), under(y + dy, height, 768)))) return true;
      }
    }
    return false;
  };
  int wrong = 0;
  const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(3);
  // The X screen may lag behind the drawing, so the whole comparison is repeated with a fresh
  // screenshot until it matches or three seconds have passed. `wrong` starts again at zero each
  // time, so the check after the loop judges the last screenshot alone.
  do {
    display->pumpEvents(20);
    ASSERT_EQ(directDraw->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr), DD_OK);
    const Screenshot shot = screenshot();
    ASSERT_EQ(shot.width, 1024);
    wrong = 0;
    for (int y = 0; y < shot.height; ++y) {
      for (int x = 0; x < shot.width; ++x) {
        if (!shows(shot, x, y)) ++wrong;
      }
    }
  } while (wrong > 0 && Clock::now() < giveUp);
  EXPECT_EQ(wrong, 0) << "pixels out of place";

  sprite->Release();
  primary->Release();
  // Leaves exclusive mode while the object still exists, so that the display is back to normal
  // before the fixture takes it down.
  directDraw->SetCooperativeLevel(recorder.window, DDSCL_NORMAL);
  directDraw->Release();
}

// What the game's kind of flipping sends the X server: something exactly when the new
// front's pixels differ from the old one's, seen as damage to the root window.
TEST_P(SdlPresentationTest, AFlipDrawsOnTheXScreenOnlyWhenItsPixelsDiffer) {
  IDirectDraw7* directDraw = nullptr;
  ASSERT_EQ(DirectDrawCreateEx(nullptr, reinterpret_cast<void**>(&directDraw), IID_IDirectDraw7, nullptr), DD_OK);
  ASSERT_EQ(directDraw->SetCooperativeLevel(recorder.window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
  ASSERT_EQ(directDraw->SetDisplayMode(800, 600, 16, 0, 0), DD_OK);
  DDSURFACEDESC2 description{};
  description.dwSize = sizeof description;
  description.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
  description.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
  description.dwBackBufferCount = 1;
  IDirectDrawSurface7* front = nullptr;
  ASSERT_EQ(directDraw->CreateSurface(&description, &front, nullptr), DD_OK);
  DDSCAPS2 caps{};
  caps.dwCaps = DDSCAPS_BACKBUFFER;
  IDirectDrawSurface7* back = nullptr;
  ASSERT_EQ(front->GetAttachedSurface(&caps, &back), DD_OK);
  description = DDSURFACEDESC2{};
  description.dwSize = sizeof description;
  description.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
  description.dwWidth = 800;
  description.dwHeight = 600;
  description.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY;
  IDirectDrawSurface7* background = nullptr;
  ASSERT_EQ(directDraw->CreateSurface(&description, &background, nullptr), DD_OK);
  auto fill = [](IDirectDrawSurface7* surface, RECT* area, DWORD value) {
    DDBLTFX effects{};
    effects.dwSize = sizeof effects;
    effects.dwFillColor = value;
    ASSERT_EQ(surface->Blt(area, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &effects), DD_OK);
  };
  fill(background, nullptr, 0x39E7);
  RECT dot = {400, 300, 401, 301};
  // As the game draws: the background whole, then what goes over it.
  auto flip = [&](bool withDot) {
    fill(back, nullptr, 0);
    ASSERT_EQ(back->BltFast(0, 0, background, nullptr, DDBLTFAST_NOCOLORKEY | DDBLTFAST_WAIT), DD_OK);
    if (withDot) fill(back, &dot, 0xFFFF);
    ASSERT_EQ(front->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    display->pumpEvents(0);
  };

  ScreenDamage screenDamage(screen.display);
  ASSERT_TRUE(screenDamage.watching());
  // SDL waits for the server after each picture it sends: the damage is there when the flip returns.
  auto damaged = [&] { return screenDamage.drawnSince(); };
  // The window mapped, sized and drawn, and both buffers holding the background.
  for (int i = 0; i < 10; ++i) flip(false);
  pumpAWhile();
  damaged();

  const struct {
    const char* step;
    bool withDot;
    bool drawn;
  } steps[] = {
      {"the same frame again", false, false},
      {"the same frame again, from the other buffer", false, false},
      {"one pixel changed", true, true},
      {"the same pixel again, in the other buffer", true, false},
      {"the pixel gone from the new front only", false, true},
      {"gone from both", false, false},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.step);
    flip(step.withDot);
    EXPECT_EQ(damaged(), step.drawn);
  }

  background->Release();
  back->Release();
  front->Release();
  directDraw->SetCooperativeLevel(recorder.window, DDSCL_NORMAL);
  directDraw->Release();
}

TEST_F(SdlDisplayTest, WindowCarriesTheProgramWindowsTitle) {
  Frame frame(PixelFormat::Rgb565, 64, 48);
  showFullScreen(frame);
  // The expression is anchored at both ends, so a longer title does not match. xdotool reports
  // failure when it finds no window. Other tests find the window by this same title in order to
  // resize it.
  EXPECT_EQ(std::system("xdotool search --name '^recorder$' >/dev/null"), 0);
}

TEST_F(SdlDisplayTest, TypedKeysArriveAsTheirVirtualKeys) {
  Frame frame(PixelFormat::Rgb565, 64, 48);
  showFullScreen(frame);
  // Throws away what showing the window brought, so that the first word after this belongs to the
  // first key.
  recorder.take();
  const struct {
    const char* name;
    UINT virtualKey;
  } keys[] = {{"Right", VK_RIGHT},
              {"Left", VK_LEFT},
              {"Up", VK_UP},
              {"Down", VK_DOWN},
              {"a", 'A'},
              {"s", 'S'},
              {"z", 'Z'},
              {"0", '0'},
              {"9", '9'},
              {"Escape", VK_ESCAPE},
              {"Return", VK_RETURN},
              {"space", VK_SPACE},
              {"Shift_L", VK_SHIFT},
              {"Control_L", VK_CONTROL},
              {"F1", VK_F1},
              {"F10", VK_F10},
              {"Tab", VK_TAB},
              {"BackSpace", VK_BACK},
              {"Delete", VK_DELETE},
              {"comma", VK_OEM_COMMA}};
  for (const auto& key : keys) {
    std::string command = std::string("xdotool key ") + key.name;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string code = std::to_string(key.virtualKey);
    // The exact pair is expected, so a key that came twice or brought another message along would
    // fail. Either Shift or Control key is to arrive as the general code: Shift_L as "keydown 16".
    EXPECT_EQ(waitForMessages(2), (Words{"keydown " + code, "keyup " + code})) << key.name;
  }
}

TEST_F(SdlDisplayTest, HeldKeyRepeatsItsKeyDown) {
  Frame frame(PixelFormat::Rgb565, 64, 48);
  showFullScreen(frame);
  recorder.take();
  // The command returns only after the key is up again, so a whole second of holding is waiting
  // when the pumping starts.
  ASSERT_EQ(std::system("xdotool keydown Right && sleep 1 && xdotool keyup Right"), 0);
  Words words = waitUntil([](const Words& words) { return !words.empty() && words.back() == "keyup 39"; });
  // At least the press, one repeat and the release. The number of repeats depends on timing and is
  // left open.
  ASSERT_GE(words.size(), 3u);
  EXPECT_EQ(words.front(), "keydown 39");
  EXPECT_EQ(words[1], "keydown 39 repeat");
  EXPECT_EQ(words.back(), "keyup 39");
}

TEST_F(SdlDisplayTest, WindowEventsBecomeCloseMinimiseAndRestore) {
  Frame frame(PixelFormat::Rgb565, 64, 48);
  showFullScreen(frame);
  recorder.take();
  // The numbers are those of WM_SIZE: 1 is SIZE_MINIMIZED and 0 is SIZE_RESTORED.
  const struct {
    Uint8 event;
    const char* words;
  } cases[] = {
      {SDL_WINDOWEVENT_MINIMIZED, "size 1"}, {SDL_WINDOWEVENT_RESTORED, "size 0"}, {SDL_WINDOWEVENT_CLOSE, "close"}};
  for (const auto& c : cases) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = c.event;
    // The event is put straight into SDL's queue, so the test needs no window manager.
    // SDL_PushEvent returns 1 when the event was queued.
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    EXPECT_EQ(waitForMessages(1), Words{c.words});
  }
}

TEST_P(SdlPresentationTest, PresentingInALoopIsPacedInsteadOfSpinning) {
  Frame frame(PixelFormat::Rgb565, 800, 600);
  showFullScreen(frame);
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < 30; ++i) presentFrame(*display, frame.view, {0, 0, 800, 600});
  // Unpaced, this screen takes several hundred frames a second; paced, no more than the display's rate.
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(240));
}

// Where on the X screen the frame's colour is: the bounding box of its pixels.
struct ShownBox {
  // Right and bottom are exclusive. The starting values are an empty box turned inside out, so the
  // first pixel found sets all four sides; if none is found they stay, and the box equals no
  // expected one.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
};
ShownBox boxOf(const Screenshot& shot, uint32_t color) {
  ShownBox box;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      // The colour has to match exactly, so blended or rounded edges would make the box smaller.
      if (shot.at(x, y) != color) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x + 1);
      box.bottom = std::max(box.bottom, y + 1);
    }
  }
  return box;
}

// Presents until the frame's colour covers `expected` (the window manager takes its time), or
// three seconds passed; returns where it was seen last.
ShownBox presentUntilShownAt(DisplayBackend& display, const Frame& frame, uint32_t color, const ShownBox& expected,
                             const std::string& shotPath) {
  ShownBox box;
  const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(3);
  do {
    // Several frames are presented and pumped for each screenshot, so that the display can take in
    // a resize and draw again before it is looked at. Messages that arrive meanwhile stay with the
    // recorder for the test to read later.
    for (int i = 0; i < 5; ++i) {
      presentFrame(display, frame.view, {0, 0, frame.view.width, frame.view.height});
      display.pumpEvents(0);
    }
    box = boxOf(takeScreenshot(shotPath), color);
  } while ((box.left != expected.left || box.top != expected.top || box.right != expected.right ||
            box.bottom != expected.bottom) &&
           Clock::now() < giveUp);
  return box;
}

void expectBox(const ShownBox& box, const ShownBox& expected, const std::string& what) {
  // Four checks instead of one, so that a failure tells which side is off.
  EXPECT_EQ(box.left, expected.left) << what;
  EXPECT_EQ(box.top, expected.top) << what;
  EXPECT_EQ(box.right, expected.right) << what;
  EXPECT_EQ(box.bottom, expected.bottom) << what;
}

TEST_P(SdlPresentationTest, AltEnterAndF11ToggleWindowAndFullScreenUnseenByTheProgram) {
  Frame frame(PixelFormat::Xrgb8888, 400, 300);
  frame.fill(0x00FF00);
  showFullScreen(frame);
  recorder.take();
  struct Step {
    const char* keys;
    ShownBox box;
  };
  // Windowed: the largest whole multiple of 400 x 300 in 1024 x 768 is 2x, centred.
  const Step steps[] = {{"F11", {112, 84, 912, 684}},
                        {"F11", {0, 0, 1024, 768}},
                        {"alt+Return", {112, 84, 912, 684}},
                        {"alt+Return", {0, 0, 1024, 768}}};
  for (const Step& step : steps) {
    const std::string command = std::string("xdotool key ") + step.keys;
    ASSERT_EQ(std::system(command.c_str()), 0);
    expectBox(presentUntilShownAt(*display, frame, 0x00FF00, step.box, shotPath), step.box, step.keys);
  }
  // Alt itself is an ordinary key, down and up around each Alt+Enter; Return and F11 never
  // reach the program.
  EXPECT_EQ(recorder.take(), (Words{"keydown 18", "keyup 18", "keydown 18", "keyup 18"}));
}

TEST_P(SdlPresentationTest, KeyHeldAcrossAltEnterIsReleasedOnceWhenLetGo) {
  Frame frame(PixelFormat::Xrgb8888, 400, 300);
  frame.fill(0x00FF00);
  showFullScreen(frame);
  recorder.take();
  ASSERT_EQ(std::system("xdotool keydown Right"), 0);
  // The press has to arrive before the toggle is sent, or Right would not yet be held when the
  // window changes.
  EXPECT_EQ(waitForMessages(1), Words{"keydown 39"});
  ASSERT_EQ(std::system("xdotool key alt+Return"), 0);
  const ShownBox windowed{112, 84, 912, 684};
  expectBox(presentUntilShownAt(*display, frame, 0x00FF00, windowed, shotPath), windowed, "windowed");
  // Its first round also collects what arrived while the window was being waited for, as
  // presentUntilShownAt() leaves the messages with the recorder.
  Words whileHeld = pumpAWhile();
  ASSERT_EQ(std::system("xdotool keyup Right"), 0);
  Words afterwards = waitUntil([](const Words& words) { return !words.empty() && words.back() == "keyup 39"; });
  // Goes on listening after the release, so that a second "keyup 39" would be caught.
  for (const std::string& word : pumpAWhile()) afterwards.push_back(word);

  // The walk goes on through the toggle: Right is still held, with Alt down and up on the way.
  Words held;
  // Repeats are left out, since how many arrive depends on timing. A release of Right caused by
  // the toggle would remain in the list and fail the check.
  for (const std::string& word : whileHeld)
    if (word != "keydown 39 repeat") held.push_back(word);
  EXPECT_EQ(held, (Words{"keydown 18", "keyup 18"}));
  Words released;
  for (const std::string& word : afterwards)
    if (word != "keydown 39 repeat") released.push_back(word);
  EXPECT_EQ(released, Words{"keyup 39"}) << "released once, when let go";
}

TEST_P(SdlPresentationTest, PointerHidesInFullScreenAndWhenStillInTheWindowAndShowsWhenMoved) {
  ASSERT_EQ(std::system("xdotool mousemove 500 380"), 0);
  Frame frame(PixelFormat::Xrgb8888, 400, 300);
  frame.fill(0x00FF00);
  showFullScreen(frame);
  struct Step {
    const char* command;  // what the player does
    bool shown;           // the pointer afterwards
    const char* what;
  };
  const Step steps[] = {
      {nullptr, false, "full screen"},
      {"xdotool mousemove 520 400", true, "moved in full screen"},
      {nullptr, false, "still in full screen"},
      {"xdotool key F11", true, "in the window"},
      {nullptr, false, "still in the window"},
      {"xdotool mousemove 500 380", true, "moved in the window"},
      {"xdotool key F11", false, "full screen again"},
  };
  for (const Step& step : steps) {
    if (step.command) { ASSERT_EQ(std::system(step.command), 0); }
    // A still pointer hides after its moment; the wait allows for it and then some.
    waitUntil([&](const Words&) { return pointerShown() == step.shown; }, std::chrono::seconds(5));
    EXPECT_EQ(pointerShown(), step.shown) << step.what;
  }
}

class SdlMouseTest : public SdlDisplayTest {
 protected:
  void SetUp() override {
    SdlDisplayTest::SetUp();
    MessageRecorder::recordMouse() = true;
  }
  void TearDown() override {
    MessageRecorder::recordMouse() = false;
    MessageRecorder::ownCursor() = nullptr;
    SetCursor(nullptr);
    SdlDisplayTest::TearDown();
  }
  // Moves the pointer to (x, y) of the SDL window that shows the program.
  void pointAt(int x, int y) {
    const std::string command =
        "xdotool search --onlyvisible --name '^recorder$' mousemove --window %1 " + std::to_string(x) + " " + std::to_string(y);
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  Words waitForWords(const Words& expected) {
    Words words = waitUntil([&](const Words& got) { return got.size() >= expected.size(); });
    for (const std::string& word : pumpAWhile()) words.push_back(word);
    return words;
  }
};

TEST_F(SdlMouseTest, MovesAndClicksArriveInClientCoordinatesAfterWmSetCursor) {
  Frame desktop(PixelFormat::Xrgb8888, 1024, 768);
  desktop.fill(0x0000FF);
  SetWindowPos(recorder.window, nullptr, 100, 100, 320, 240, SWP_NOZORDER | SWP_NOACTIVATE);
  display->setExclusive(recorder.window, false);
  show(desktop, {100, 100, 420, 340});
  recorder.take();
  const struct {
    const char* name;
    std::function<void()> act;
    Words words;
  } steps[] = {
      {"move", [&] { pointAt(10, 20); }, {"setcursor 1 512", "mousemove 10 20 0"}},
      {"left click", [] { ASSERT_EQ(std::system("xdotool click 1"), 0); },
       {"setcursor 1 513", "lbuttondown 10 20 1", "setcursor 1 514", "lbuttonup 10 20 0"}},
      {"right press", [] { ASSERT_EQ(std::system("xdotool mousedown 3"), 0); }, {"setcursor 1 516", "rbuttondown 10 20 2"}},
      {"move held", [&] { pointAt(319, 239); }, {"setcursor 1 512", "mousemove 319 239 2"}},
      {"right release", [] { ASSERT_EQ(std::system("xdotool mouseup 3"), 0); }, {"setcursor 1 517", "rbuttonup 319 239 0"}},
  };
  for (const auto& step : steps) {
    step.act();
    EXPECT_EQ(waitForWords(step.words), step.words) << step.name;
  }
}

// Full screen scales the frame: 400 x 300 fills 1024 x 768 at 2.56 times, so the screen's
// points come back to the frame's, where the program's window covers the program's screen.
TEST_F(SdlMouseTest, InFullScreenTheScaledPointIsThePointOfTheProgramsScreen) {
  Frame frame(PixelFormat::Xrgb8888, 400, 300);
  frame.fill(0x00FF00);
  SetWindowPos(recorder.window, nullptr, 0, 0, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
  showFullScreen(frame);
  recorder.take();
  const struct {
    int x, y;
    const char* words;
  } points[] = {{512, 384, "mousemove 200 150 0"}, {0, 0, "mousemove 0 0 0"}, {1023, 767, "mousemove 399 299 0"}, {256, 700, "mousemove 100 273 0"}};
  for (const auto& point : points) {
    const std::string command = "xdotool mousemove " + std::to_string(point.x) + " " + std::to_string(point.y);
    ASSERT_EQ(std::system(command.c_str()), 0);
    const Words expected{"setcursor 1 512", point.words};
    EXPECT_EQ(waitForWords(expected), expected) << point.x << "," << point.y;
  }
}

bool shownAtAll(const PointerImage& image) {
  for (uint32_t pixel : image.pixels) {
    if (pixel >> 24) return true;
  }
  return false;
}

// A shape of the system's: its hot spot where it points (at the top left for an arrow, in the
// middle for a cross).
bool isArrow(const PointerImage& image) {
  return shownAtAll(image) && image.hotX < image.width / 4 && image.hotY < image.height / 4;
}
bool isCross(const PointerImage& image) {
  return shownAtAll(image) && std::abs(image.hotX - image.width / 2) <= 2 && std::abs(image.hotY - image.height / 2) <= 2;
}

TEST_F(SdlMouseTest, ThePointerShowsTheProgramsCursorAndShowCursorHidesIt) {
  const CursorPicture picture = samplePicture(true);
  addCursorResource("SamplePointer", 610, picture, 4);
  HCURSOR own = LoadCursorA(GetModuleHandleA(nullptr), "SamplePointer");
  ASSERT_NE(own, nullptr);
  Frame desktop(PixelFormat::Xrgb8888, 1024, 768);
  desktop.fill(0x0000FF);
  SetWindowPos(recorder.window, nullptr, 100, 100, 320, 240, SWP_NOZORDER | SWP_NOACTIVATE);
  display->setExclusive(recorder.window, false);
  show(desktop, {100, 100, 420, 340});
  pointAt(100, 100);
  pumpAWhile();

  // The picture at 4 bits: its colours, the inverting band black.
  auto isOwn = [&](const PointerImage& image) {
    if (image.width != picture.width || image.height != picture.height || image.hotX != picture.hotX ||
        image.hotY != picture.hotY) {
      return false;
    }
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
      const uint32_t pixel = picture.pixels[i];
      const uint32_t expected = pixel >> 24 ? pixel : (pixel & 0xFFFFFF) ? 0xFF000000 : 0;
      if (image.pixels[i] != expected) return false;
    }
    return true;
  };
  const struct {
    const char* name;
    std::function<void()> act;
    std::function<bool(const PointerImage&)> expected;
  } steps[] = {
      {"the program's own", [&] { SetCursor(own); }, isOwn},
      {"hidden", [] { ShowCursor(FALSE); }, [](const PointerImage& image) { return !shownAtAll(image); }},
      {"shown again", [] { ShowCursor(TRUE); }, isOwn},
      {"the arrow", [] { SetCursor(LoadCursorA(nullptr, IDC_ARROW)); }, isArrow},
      {"the cross", [] { SetCursor(LoadCursorA(nullptr, IDC_CROSS)); }, isCross},
      {"none", [] { SetCursor(nullptr); }, [](const PointerImage& image) { return !shownAtAll(image); }},
      {"the class's, on a move", [&] { pointAt(120, 110); }, isArrow},
  };
  for (const auto& step : steps) {
    step.act();
    waitUntil([&](const Words&) { return step.expected(pointerImage()); });
    EXPECT_TRUE(step.expected(pointerImage())) << step.name;
  }
}

// In exclusive full screen the display still hides the pointer for the player, whatever the
// program shows; a move shows it, in the program's cursor.
TEST_F(SdlMouseTest, InFullScreenThePointerHidesAsBeforeAndShowsTheProgramsCursorWhenMoved) {
  ASSERT_EQ(std::system("xdotool mousemove 500 380"), 0);
  Frame frame(PixelFormat::Xrgb8888, 400, 300);
  frame.fill(0x00FF00);
  SetWindowPos(recorder.window, nullptr, 0, 0, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
  showFullScreen(frame);
  const struct {
    const char* name;
    const char* command;
    std::function<bool(const PointerImage&)> expected;
  } steps[] = {
      {"the cross set, full screen", nullptr, [](const PointerImage& image) { return !shownAtAll(image); }},
      {"moved", "xdotool mousemove 520 400", isCross},
      {"still", nullptr, [](const PointerImage& image) { return !shownAtAll(image); }},
  };
  // The program answers WM_SETCURSOR with the cross.
  MessageRecorder::ownCursor() = LoadCursorA(nullptr, IDC_CROSS);
  SetCursor(MessageRecorder::ownCursor());
  for (const auto& step : steps) {
    if (step.command) { ASSERT_EQ(std::system(step.command), 0); }
    waitUntil([&](const Words&) { return step.expected(pointerImage()); }, std::chrono::seconds(5));
    EXPECT_TRUE(step.expected(pointerImage())) << step.name;
  }
}

TEST_F(SdlDisplayTest, WindowSettingStartsExclusiveModeInAResizableWindowThatLetterboxes) {
  settings.set("QUORREL_WINDOW", "1");
  reopenDisplay();
  Frame frame(PixelFormat::Xrgb8888, 400, 300);
  frame.fill(0x00FF00);
  showFullScreen(frame);
  // 2x is the largest whole multiple of 400 x 300 that fits 1024 x 768, centred.
  const ShownBox twice{112, 84, 912, 684};
  expectBox(presentUntilShownAt(*display, frame, 0x00FF00, twice, shotPath), twice, "2x");
  // Made wide and low, the window shows the frame at its height, centred across.
  ASSERT_EQ(std::system("xdotool search --onlyvisible --name '^recorder$' windowsize 600 300"), 0);
  // The resized window keeps its upper left corner at (112, 84). At 600 x 300 the frame fits at
  // its own size, with (600 - 400) / 2 = 100 columns free on either side.
  const ShownBox letterboxed{112 + 100, 84, 112 + 500, 384};
  expectBox(presentUntilShownAt(*display, frame, 0x00FF00, letterboxed, shotPath), letterboxed, "600 x 300");
}

TEST_F(SdlDisplayTest, MonitorSettingSendsFullScreenToTheNamedMonitorOrSaysOnceThatItIsNotThere) {
  struct Case {
    const char* monitor;
    const char* said;  // on standard error, over a toggle there and back
  };
  // Xvfb's one monitor is SDL's first, named "screen".
  const Case cases[] = {
      {"1", ""},
      {"Screen", ""},
      {"2", "sdl: QUORREL_MONITOR=2: no such monitor among the 1 here; full screen goes to the window's own\n"},
  };
  Frame frame(PixelFormat::Xrgb8888, 400, 300);
  frame.fill(0x00FF00);
  const ShownBox whole{0, 0, 1024, 768};
  for (const Case& c : cases) {
    settings.set("QUORREL_MONITOR", c.monitor);
    reopenDisplay();
    ::testing::internal::CaptureStderr();
    showFullScreen(frame);
    expectBox(presentUntilShownAt(*display, frame, 0x00FF00, whole, shotPath), whole, c.monitor);
    // Out to the window and back, so the display enters full screen a second time.
    for (const char* keys : {"F11", "F11"}) {
      ASSERT_EQ(std::system((std::string("xdotool key ") + keys).c_str()), 0);
      pumpAWhile();
    }
    expectBox(presentUntilShownAt(*display, frame, 0x00FF00, whole, shotPath), whole, c.monitor);
    // The whole text is compared: a message repeated on the second way into full screen would
    // fail, and so would any output for a monitor that exists.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.said) << c.monitor;
  }
}

TEST_F(SdlDisplayTest, WindowSizeSettingSizesTheWindowAroundTheFrame) {
  struct Case {
    const char* size;
    ShownBox box;
  };
  // A 400 x 300 frame on the 1024 x 768 screen, the window centred on it.
  const Case cases[] = {
      {"1", {312, 234, 712, 534}},
      {"2", {112, 84, 912, 684}},
      // 500 x 400 takes the frame at its width, 375 rows high, 12 rows down.
      {"500x400", {262, 196, 762, 571}},
  };
  Frame frame(PixelFormat::Xrgb8888, 400, 300);
  frame.fill(0x00FF00);
  for (const Case& c : cases) {
    settings.set("QUORREL_WINDOW_SIZE", c.size);
    showInAWindow(frame);
    expectBox(presentUntilShownAt(*display, frame, 0x00FF00, c.box, shotPath), c.box, c.size);
  }
}

TEST_F(SdlDisplayTest, TheWindowComesBackWhereThePlayerLeftItAcrossTogglesAndRuns) {
  const std::filesystem::path config = emptyTempFolder("sdl-window-place");
  // Points the settings to an empty folder, so the test starts without a remembered place and does
  // not touch the user's own settings.
  settings.set("XDG_CONFIG_HOME", config.c_str());
  Frame frame(PixelFormat::Xrgb8888, 400, 300);
  frame.fill(0x00FF00);
  showInAWindow(frame);
  const ShownBox twice{112, 84, 912, 684};
  expectBox(presentUntilShownAt(*display, frame, 0x00FF00, twice, shotPath), twice, "2x");
  // One xdotool command does both, so the window is resized and moved before the test looks again.
  ASSERT_EQ(std::system("xdotool search --onlyvisible --name '^recorder$' windowsize 500 400 windowmove 50 60"), 0);
  // 500 x 400 at (50, 60): the frame at its width, 375 rows high, 12 rows down.
  const ShownBox left{50, 72, 550, 447};
  expectBox(presentUntilShownAt(*display, frame, 0x00FF00, left, shotPath), left, "moved");
  const ShownBox whole{0, 0, 1024, 768};
  ASSERT_EQ(std::system("xdotool key F11"), 0);
  expectBox(presentUntilShownAt(*display, frame, 0x00FF00, whole, shotPath), whole, "full screen");
  ASSERT_EQ(std::system("xdotool key F11"), 0);
  // After the way through full screen the window has to return to the player's place, not to the
  // centred 2x it started with.
  expectBox(presentUntilShownAt(*display, frame, 0x00FF00, left, shotPath), left, "back in the window");

  // The display's end keeps the place in the settings file; the next run reads it from there
  // as QUORREL_WINDOW_PLACE (the entry's part, tested with the entry).
  setActiveDisplay(nullptr);
  // The file is written when the display is destroyed, so it can be read only after this.
  display.reset();
  std::ifstream kept(config / "quorrel" / "settings.ini");
  std::string line;
  std::getline(kept, line);
  EXPECT_EQ(line, "window_place = 500x400+50+60");
  // Skips "= " and passes on "500x400+50+60". The size and place have to come from this setting,
  // since the new display starts without the old one's memory.
  settings.set("QUORREL_WINDOW_PLACE", line.substr(line.find('=') + 2).c_str());
  showInAWindow(frame);
  expectBox(presentUntilShownAt(*display, frame, 0x00FF00, left, shotPath), left, "the next run");
  std::filesystem::remove_all(config);
}

TEST_P(SdlPresentationTest, F12SavesTheFrameAsAPngAtItsOwnSizeNeverOverwritingWithANoteInTheWindowOnly) {
  // "nested" does not exist yet, so the first screenshot also has to create its folder.
  const std::filesystem::path folder = emptyTempFolder("sdl-screenshots") / "nested";
  settings.set("QUORREL_SCREENSHOT_DIR", folder.c_str());
  reopenDisplay();
  Frame frame = patterned(160, 120);
  showFullScreen(frame);
  recorder.take();
  auto pictures = [&folder] {
    std::vector<std::filesystem::path> found;
    std::error_code failure;
    // With the error code, a folder that does not exist yet gives an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, failure)) found.push_back(entry.path());
    return found;
  };
  // The note's dark box in the screen's bottom left corner, over the frame scaled to fill it.
  const int noteX = 9, noteY = 758;
  auto noteShown = [&] { return screenshot().at(noteX, noteY) == 0x202020u; };
  // Makes sure that the frame itself does not have the note's colour at this point, which would
  // make the later checks pass by themselves.
  ASSERT_FALSE(noteShown());
  std::vector<std::filesystem::path> taken;
  for (size_t expected = 1; expected <= 2; ++expected) {
    ASSERT_EQ(std::system("xdotool key F12"), 0);
    waitUntil([&](const Words&) { return pictures().size() >= expected; });
    ASSERT_EQ(pictures().size(), expected) << "two screenshots in the same second are two files";
    // A folder lists its files in no fixed order, so only the path not seen before is added. That
    // keeps `taken` in the order of the key presses.
    for (const std::filesystem::path& path : pictures()) {
      if (std::find(taken.begin(), taken.end(), path) == taken.end()) taken.push_back(path);
    }
    waitUntil([&](const Words&) { return noteShown(); });
    EXPECT_TRUE(noteShown()) << "a note in the corner";
  }
  std::vector<std::filesystem::path> sorted = taken;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, taken) << "names sort in the order taken";
  // The second screenshot was taken with the first one's note on the screen: neither holds it.
  for (const std::filesystem::path& path : pictures()) {
    EXPECT_EQ(path.extension(), ".png");
    EXPECT_EQ(path.filename().string().rfind("quorrel-", 0), 0u) << path;
    RgbPicture picture;
    ASSERT_TRUE(readPng(path.string(), picture)) << path;
    ASSERT_EQ(picture.width, 160);
    ASSERT_EQ(picture.height, 120);
    int wrong = 0;
    for (int y = 0; y < 120; ++y) {
      for (int x = 0; x < 160; ++x) {
        const uint8_t* p = &picture.rgb[(static_cast<size_t>(y) * 160 + x) * 3];
        // The picture has three bytes a pixel, red first. They are packed as 0xRRGGBB to compare
        // with the frame's own pixel, so any scaling, border or note in the file would show.
        if ((uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2]) != pixelOf(frame, x, y)) ++wrong;
      }
    }
    EXPECT_EQ(wrong, 0) << path;
  }
  // A while later the note is gone and the frame shows there again.
  waitUntil([&](const Words&) { return !noteShown(); }, std::chrono::seconds(5));
  // The screen point goes back to frame pixel (9 * 160 / 1024, 758 * 120 / 768) = (1, 118), whose
  // colour is 0x074E77.
  EXPECT_EQ(screenshot().at(noteX, noteY), pixelOf(frame, noteX * 160 / 1024, noteY * 120 / 768));
  EXPECT_EQ(recorder.take(), Words{}) << "the program never sees F12";
  std::filesystem::remove_all(folder.parent_path());
}

// A program's loop of `frames` frames: what reaches its window, each with the frame it came
// after; `during(frame)` is what the player does meanwhile.
Words playFrames(DisplayBackend& display, MessageRecorder& recorder, int frames,
                 const std::function<void(int)>& during = [](int) {}) {
  Frame frame(PixelFormat::Rgb565, 64, 48);
  Words seen;
  // What was waiting before the first frame counts as frame 0.
  for (const std::string& word : recorder.take()) seen.push_back("0 " + word);
  for (int i = 1; i <= frames; ++i) {
    // The frame is presented before the messages are collected, so a word's number is the count of
    // frames presented so far. What `during` does is seen by the pump of the same frame at the
    // earliest.
    presentFrame(display, frame.view, {0, 0, 64, 48});
    during(i);
    display.pumpEvents(0);
    for (const std::string& word : recorder.take()) seen.push_back(std::to_string(i) + " " + word);
  }
  return seen;
}

std::string writeScript(const std::string& text) {
  const std::string path = tempPath("replay") + ".txt";
  // The stream is a temporary and closes at the end of the statement, so the file is complete
  // before its path is returned. The caller removes it.
  std::ofstream(path) << text;
  return path;
}

TEST_F(SdlDisplayTest, ReplayGivesTheProgramTheScriptAtTheFramesHeadlessDoesAndIgnoresThePlayersKeys) {
  const std::string script = writeScript(
      "# a recorded play\n0 keydown 39\n3 keydown 39\n3 keyup 39\n5 keydown 65\n5 keyup 65\n8 minimize\n9 restore\n"
      "12 keydown 83\n30 keyup 83\n");
  settings.set("QUORREL_VIDEO", "headless");
  settings.set("QUORREL_INPUT", script.c_str());
  std::string error;
  std::unique_ptr<DisplayBackend> headless = createDisplay("headless", error);
  ASSERT_TRUE(headless) << error;
  setActiveDisplay(headless.get());
  const Words expected = playFrames(*headless, recorder, 40);
  setActiveDisplay(nullptr);
  headless.reset();
  settings.set("QUORREL_INPUT", nullptr);
  settings.set("QUORREL_VIDEO", nullptr);

  settings.set("QUORREL_REPLAY", script.c_str());
  reopenDisplay();
  display->setExclusive(recorder.window, true);
  // The player presses a key while the replay runs, and another once it is over.
  const Words replayed = playFrames(*display, recorder, 40, [](int frame) {
    if (frame == 20) { ASSERT_EQ(std::system("xdotool key Left"), 0); }
  });
  EXPECT_EQ(replayed, expected);
  ASSERT_EQ(std::system("xdotool key Left"), 0);
  EXPECT_EQ(waitForMessages(2), (Words{"keydown 37", "keyup 37"})) << "the player's keys, once the replay is over";
  std::remove(script.c_str());
}

TEST_F(SdlDisplayTest, EscapeStopsAReplayReleasingItsKeysAndHandsThemToThePlayer) {
  const std::string script = writeScript("0 keydown 39\n1000 keyup 39\n");
  settings.set("QUORREL_REPLAY", script.c_str());
  reopenDisplay();
  display->setExclusive(recorder.window, true);
  const Words replayed = playFrames(*display, recorder, 30, [](int frame) {
    if (frame == 10) { ASSERT_EQ(std::system("xdotool key Escape"), 0); }
  });
  ASSERT_FALSE(replayed.empty());
  EXPECT_EQ(replayed.front(), "0 keydown 39");
  EXPECT_EQ(replayed.back().substr(replayed.back().find(' ') + 1), "keyup 39") << "released when stopped";
  EXPECT_EQ(replayed.size(), 2u) << "Escape itself is the display's";
  ASSERT_EQ(std::system("xdotool key Left"), 0);
  EXPECT_EQ(waitForMessages(2), (Words{"keydown 37", "keyup 37"}));
  std::remove(script.c_str());
}

TEST_F(SdlDisplayTest, TimedemoReplaysThenPrintsItsRateAndClosesTheWindow) {
  const std::string script = writeScript("2 keydown 39\n4 keyup 39\n");
  settings.set("QUORREL_TIMEDEMO", script.c_str());
  reopenDisplay();
  display->setExclusive(recorder.window, true);
  ::testing::internal::CaptureStdout();
  const Words replayed = playFrames(*display, recorder, 10);
  const std::string printed = ::testing::internal::GetCapturedStdout();
  // The close comes with the last event, at frame 4. playFrames() goes on to frame 10, so anything
  // sent after the end would be in the list too.
  EXPECT_EQ(replayed, (Words{"2 keydown 39", "4 keyup 39", "4 close"}));
  // Only the fixed parts of the line are checked, as the time and the rate differ from run to run.
  EXPECT_EQ(printed.rfind("timedemo: 4 frames in ", 0), 0u) << printed;
  EXPECT_NE(printed.find(" seconds, "), std::string::npos) << printed;
  EXPECT_NE(printed.find(" frames a second\n"), std::string::npos) << printed;
  std::remove(script.c_str());
}

// A virtual gamepad, as SDL offers one for tests: buttons and axes set by hand.
class VirtualGamepad {
 public:
  VirtualGamepad() {
    SDL_InitSubSystem(SDL_INIT_JOYSTICK);
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    // A negative index means that no virtual joystick could be attached. `joystick` then stays
    // null, which the tests check before they use the gamepad.
    if (index >= 0) joystick = SDL_JoystickOpen(index);
  }
  ~VirtualGamepad() { unplug(); }
  void unplug() {
    // A test may unplug the gamepad itself; the destructor's call then finds null and does
    // nothing.
    if (!joystick) return;
    // Read before closing, as the joystick cannot be asked afterwards. Detaching needs the device
    // index, which may have changed since attaching, so the device is looked up by this id.
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  }
  void button(SDL_GameControllerButton button, bool down) { SDL_JoystickSetVirtualButton(joystick, button, down); }
  void axis(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick, axis, value); }
  SDL_Joystick* joystick = nullptr;
};

TEST_F(SdlDisplayTest, GamepadButtonsAndStickActAsTheProgramsKeys) {
  Frame frame(PixelFormat::Rgb565, 64, 48);
  showFullScreen(frame);
  VirtualGamepad pad;
  ASSERT_TRUE(pad.joystick) << SDL_GetError();
  pumpAWhile();  // the gamepad is plugged in
  recorder.take();
  const struct {
    SDL_GameControllerButton button;
    UINT virtualKey;
  } buttons[] = {{SDL_CONTROLLER_BUTTON_A, 'S'},          {SDL_CONTROLLER_BUTTON_X, 'S'},
                 {SDL_CONTROLLER_BUTTON_B, 'A'},          {SDL_CONTROLLER_BUTTON_Y, 'A'},
                 {SDL_CONTROLLER_BUTTON_START, VK_ESCAPE}, {SDL_CONTROLLER_BUTTON_BACK, VK_ESCAPE},
                 {SDL_CONTROLLER_BUTTON_DPAD_UP, VK_UP},  {SDL_CONTROLLER_BUTTON_DPAD_DOWN, VK_DOWN},
                 {SDL_CONTROLLER_BUTTON_DPAD_LEFT, VK_LEFT}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, VK_RIGHT}};
  for (const auto& b : buttons) {
    const std::string code = std::to_string(b.virtualKey);
    // The gamepad's state is read when events are pumped: each change needs its own.
    pad.button(b.button, true);
    EXPECT_EQ(waitForMessages(1), (Words{"keydown " + code})) << b.button;
    pad.button(b.button, false);
    EXPECT_EQ(waitForMessages(1), (Words{"keyup " + code})) << b.button;
  }
  const struct {
    SDL_GameControllerAxis axis;
    Sint16 value;
    UINT virtualKey;
  } directions[] = {{SDL_CONTROLLER_AXIS_LEFTX, 30000, VK_RIGHT},
                    {SDL_CONTROLLER_AXIS_LEFTX, -30000, VK_LEFT},
                    {SDL_CONTROLLER_AXIS_LEFTY, -30000, VK_UP},
                    {SDL_CONTROLLER_AXIS_LEFTY, 30000, VK_DOWN}};
  for (const auto& d : directions) {
    const std::string code = std::to_string(d.virtualKey);
    pad.axis(d.axis, d.value);
    EXPECT_EQ(waitForMessages(1), (Words{"keydown " + code})) << d.axis << " " << d.value;
    // Back in the centre, the stick has to release the key just as a button does. It also leaves a
    // clean start for the next direction.
    pad.axis(d.axis, 0);
    EXPECT_EQ(waitForMessages(1), (Words{"keyup " + code})) << d.axis << " " << d.value;
  }
}

// The gamepads start after the first frame: one plugged in before the program started is
// read all the same.
TEST_F(SdlDisplayTest, GamepadPluggedInBeforeTheDisplayOpensIsRead) {
  VirtualGamepad pad;
  ASSERT_TRUE(pad.joystick) << SDL_GetError();
  reopenDisplay();
  Frame frame(PixelFormat::Rgb565, 64, 48);
  showFullScreen(frame);
  pumpAWhile();
  recorder.take();
  pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  EXPECT_EQ(waitForMessages(1), (Words{"keydown 37"}));
  pad.button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  EXPECT_EQ(waitForMessages(1), (Words{"keyup 37"}));
}

TEST_F(SdlDisplayTest, HeldGamepadDirectionRepeatsUntilReleasedOrUnplugged) {
  Frame frame(PixelFormat::Rgb565, 64, 48);
  showFullScreen(frame);
  VirtualGamepad pad;
  ASSERT_TRUE(pad.joystick) << SDL_GetError();
  pumpAWhile();
  recorder.take();

  pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  // Held: down, then after the keyboard's repeat delay, repeats at its pace.
  Words words = waitUntil([](const Words& words) { return words.size() >= 12; });
  ASSERT_GE(words.size(), 12u);
  EXPECT_EQ(words[0], "keydown 39");
  for (size_t i = 1; i < words.size(); ++i) EXPECT_EQ(words[i], "keydown 39 repeat");
  // The stick pressed the same way as well: one key, still held when the D-pad lets go.
  pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
  // The stick is pressed before the D-pad lets go, so the direction is held by at least one of
  // them throughout. A release or a second press without "repeat" would fail the next line.
  pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
  for (const std::string& word : pumpAWhile()) EXPECT_EQ(word, "keydown 39 repeat");
  // The stick is still pushed when the gamepad goes, so there is no movement back to the centre:
  // the release has to come from the unplugging.
  pad.unplug();
  EXPECT_EQ(waitUntil([](const Words& words) { return !words.empty() && words.back() == "keyup 39"; }).back(),
            "keyup 39");
}

TEST_F(SdlDisplayTest, KeysHeldWhenFocusLeavesAreReleased) {
  Frame frame(PixelFormat::Rgb565, 64, 48);
  showFullScreen(frame);
  recorder.take();
  ASSERT_EQ(std::system("xdotool keydown Right"), 0);
  EXPECT_EQ(waitForMessages(1).front(), "keydown 39");
  // The focus is lost only as far as SDL is told; the key is still down on the X server. That is
  // why repeats are accepted further down, but a second release is not.
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  ASSERT_EQ(SDL_PushEvent(&event), 1);
  Words words = waitUntil([](const Words& words) { return !words.empty() && words.back() == "keyup 39"; });
  ASSERT_EQ(std::system("xdotool keyup Right"), 0);
  for (const std::string& word : pumpAWhile()) EXPECT_EQ(word, "keydown 39 repeat") << "released once";
  EXPECT_EQ(words.back(), "keyup 39");
}

TEST_F(SdlDisplayTest, LosingAndRegainingFocusMovesTheForeground) {
  Frame frame(PixelFormat::Rgb565, 64, 48);
  showFullScreen(frame);
  recorder.take();
  ASSERT_EQ(GetActiveWindow(), recorder.window);
  // A null window is what both calls have to report while the program is in the background.
  for (auto [change, active] : {std::pair{SDL_WINDOWEVENT_FOCUS_LOST, HWND{}},
                                std::pair{SDL_WINDOWEVENT_FOCUS_GAINED, recorder.window}}) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = change;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    recorder.take();
    EXPECT_EQ(GetActiveWindow(), active) << int(change);
    EXPECT_EQ(GetForegroundWindow(), active) << int(change);
  }
}

TEST_F(SdlDisplayTest, RecordingWritesEachInputWithTheFrameItCameAfter) {
  const std::string record = tempPath("sdl-record") + ".txt";
  settings.set("QUORREL_RECORD", record.c_str());
  reopenDisplay();
  Frame frame(PixelFormat::Rgb565, 64, 48);
  showFullScreen(frame);  // frames 1 to 5
  ASSERT_EQ(std::system("xdotool key Right"), 0);
  waitForMessages(2);
  show(frame, {0, 0, 64, 48});  // frames 6 to 10
  for (Uint8 change : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_CLOSE}) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = change;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    waitForMessages(1);
  }
  settings.set("QUORREL_RECORD", nullptr);
  // Opening the display again destroys the recording one. The setting was taken back first, so the
  // new display does not write to the same file.
  reopenDisplay();  // the recording display closes its file
  std::ifstream file(record);
  std::string header, line;
  Words lines;
  std::getline(file, header);
  while (std::getline(file, line)) lines.push_back(line);
  EXPECT_EQ(header.rfind("# ", 0), 0u);
  // The frame count stands still while messages are waited for, so both words of Right carry 5,
  // and the three window events carry 10.
  EXPECT_EQ(lines, (Words{"5 keydown 39", "5 keyup 39", "10 minimize", "10 restore", "10 close"}));
  std::remove(record.c_str());
}

TEST_F(SdlDisplayTest, PacingSettingSetsTheRateAndAMinimisedWindowSleepsEvenUnpaced) {
  struct Case {
    const char* pacing;
    bool minimised;
    int presents;
    std::chrono::milliseconds atLeast;
  };
  // At 20 frames a second 11 presents have 10 gaps of 50 milliseconds, 500 in all, and 450 leaves
  // some room. For the minimised window the same limit over 30 gaps asks for at least 15
  // milliseconds each.
  const Case cases[] = {{"20", false, 11, std::chrono::milliseconds(450)},
                        {"off", true, 31, std::chrono::milliseconds(450)}};
  for (const Case& c : cases) {
    settings.set("QUORREL_PACING", c.pacing);
    reopenDisplay();
    Frame frame(PixelFormat::Rgb565, 64, 48);
    showFullScreen(frame);
    if (c.minimised) {
      SDL_Event event{};
      event.type = SDL_WINDOWEVENT;
      event.window.event = SDL_WINDOWEVENT_MINIMIZED;
      ASSERT_EQ(SDL_PushEvent(&event), 1);
      // The minimising has to be taken in before the clock starts, or the first presents would
      // still run unpaced.
      waitForMessages(1);
    }
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < c.presents; ++i) presentFrame(*display, frame.view, {0, 0, 64, 48});
    EXPECT_GE(Clock::now() - start, c.atLeast) << c.pacing;
  }
}

TEST_F(SdlDisplayTest, WakeEndsAWaitForInputAndDeliversNothing) {
  Frame frame(PixelFormat::Rgb565, 64, 48);
  showFullScreen(frame);
  recorder.take();
  std::atomic<bool> wakeSent{false};
  std::thread waker([this, &wakeSent] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Set before wake(), so that the flag is true whenever it was the wake that ended the wait. It
    // is atomic because two threads use it.
    wakeSent = true;
    display->wake();
  });
  // -1 sets no time limit, so only an event or the wake gets the test past this line.
  display->pumpEvents(-1);
  EXPECT_TRUE(wakeSent) << "the wait ended before anything woke it";
  waker.join();
  EXPECT_EQ(recorder.take(), Words{}) << "a wake is no input";
}

// Waits for a top-level window named CAPTION, writes its id to FOUND and presses Return in it.
const char* const pressReturnInWindow = R"(
caption=$1 found=$2
for attempt in $(seq 100); do
  id=$(xwininfo -root -tree | awk -v name="\"$caption\":" '$2 == name { print $1; exit }')
  [ -n "$id" ] && break
  sleep 0.1
done
[ -n "$id" ] || exit 1
echo "$id" > "$found"
sleep 0.2
xdotool key --window "$id" Return
)";

TEST_F(SdlDisplayTest, MessageBoxIsAModalWindowWithTheCaptionThatReturnClosesAndALineOnStandardError) {
  const std::string script = tempPath("press-return-in-window") + ".sh";
  const std::string found = tempPath("message-box-window");
  std::ofstream(script) << pressReturnInWindow;
  // Removes what an earlier run may have left, so that a window id found later was written by this
  // run's helper.
  std::remove(found.c_str());
  // The & at the end puts the helper in the background: messageBox() returns only when the box is
  // closed, so the key has to come from another process that is already looking for the window.
  const std::string helper = "sh '" + script + "' DirectDraw '" + found + "' >/dev/null 2>&1 &";
  ASSERT_EQ(std::system(helper.c_str()), 0);

  ::testing::internal::CaptureStderr();
  EXPECT_EQ(
      display->messageBox(recorder.window, "DirectDraw init failed. The sample will now exit.", "DirectDraw", MB_OK),
      IDOK);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "DirectDraw: DirectDraw init failed. The sample will now exit.\n");
  std::ifstream window(found);
  std::string id;
  // The helper writes the id only after finding a window with this caption, so the file proves
  // that a box was really shown and not just answered with IDOK.
  EXPECT_TRUE(std::getline(window, id) && !id.empty()) << "no window with the caption was shown";
  std::remove(found.c_str());
  std::remove(script.c_str());
}

}  // namespace
}  // namespace platform::displays
