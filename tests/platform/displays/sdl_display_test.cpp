// The SDL display on a private Xvfb screen: what a present puts on the X screen (read back
// with ImageMagick), keys typed with xdotool arriving as the platform's key messages, window
// events becoming close, minimise and restore, and presentation that does not spin.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <thread>

#include "display_list.h"
#include "message_recorder.h"
#include "scoped_environment.h"
#include "temp_path.h"
#include "xvfb_screen.h"

namespace platform::displays {
namespace {

using Words = std::vector<std::string>;
using Clock = std::chrono::steady_clock;

// A frame of pixels that the tests fill; 8-bit frames carry their palette.
struct Frame {
  Frame(PixelFormat format, int32_t width, int32_t height)
      : memory(static_cast<size_t>(width) * height * bytesPerPixel(format)),
        view{memory.data(), width, height, width * bytesPerPixel(format), format, nullptr} {}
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

class SdlDisplayTest : public ::testing::Test {
 protected:
  // One X screen and one SDL video session for the whole run, as a program has one: a first
  // display that lives until the process ends keeps SDL's video up, so the OpenGL driver stays
  // loaded and what it allocated at start-up stays reachable for the leak check.
  static void SetUpTestSuite() {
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
    setActiveDisplay(display.get());
    shotPath = tempPath("sdl-display-test") + ".ppm";
  }
  void TearDown() override {
    setActiveDisplay(nullptr);
    display.reset();
    std::remove(shotPath.c_str());
  }

  // A few frames, as a program shows them, so that the window is mapped and drawn.
  void show(const Frame& frame, const RECT& area) {
    for (int i = 0; i < 5; ++i) {
      display->present(frame.view, area);
      display->pumpEvents(0);
    }
  }
  void showFullScreen(const Frame& frame) {
    display->setExclusive(recorder.window, true);
    display->setMode({frame.view.width, frame.view.height, bitsPerPixel(frame.view.format)});
    show(frame, {0, 0, frame.view.width, frame.view.height});
  }
  Screenshot screenshot() { return takeScreenshot(shotPath); }

  // Pumps until what arrived satisfies `done` or three seconds passed.
  Words waitUntil(const std::function<bool(const Words&)>& done) {
    Words words;
    const Clock::time_point giveUp = Clock::now() + std::chrono::seconds(3);
    while (!done(words) && Clock::now() < giveUp) {
      display->pumpEvents(50);
      for (std::string& word : recorder.take()) words.push_back(word);
    }
    return words;
  }
  Words waitForMessages(size_t count) {
    return waitUntil([count](const Words& words) { return words.size() >= count; });
  }

  static XvfbScreen screen;
  static DisplayBackend* sessionKeeper;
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
    environment.set("SDL_FRAMEBUFFER_ACCELERATION", GetParam());
    SdlDisplayTest::SetUp();
  }
  ScopedEnvironment environment;
};

INSTANTIATE_TEST_SUITE_P(Paths, SdlPresentationTest, ::testing::Values("0", "1"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param) == "0" ? "Framebuffer" : "Renderer";
                         });

TEST_P(SdlPresentationTest, FullScreenFrameIsScaledToFitTheDesktopWithBlackBorders) {
  Frame frame(PixelFormat::Rgb565, 640, 400);
  frame.fill(0xF800, 0, 0, 320, 400);
  frame.fill(0x001F, 320, 0, 640, 400);
  showFullScreen(frame);

  // 640 x 400 fills the width of 1024 x 768: 1024 x 640 with 64 black rows above and below.
  Screenshot shot = screenshot();
  ASSERT_EQ(shot.width, 1024);
  ASSERT_EQ(shot.height, 768);
  const struct {
    int x, y;
    uint32_t color;
  } points[] = {{512, 0, 0},          {512, 62, 0},          {0, 66, 0xFF0000}, {510, 384, 0xFF0000},
                {514, 384, 0x0000FF}, {1023, 700, 0x0000FF}, {512, 706, 0},     {512, 767, 0}};
  for (const auto& point : points) EXPECT_EQ(shot.at(point.x, point.y), point.color) << point.x << "," << point.y;
}

// Widening 5-6-5 to 8 bits a channel may round instead of replicating bits: one step apart.
bool nearlyEqual(uint32_t shown, uint32_t expected) {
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

TEST_P(SdlPresentationTest, WindowedPresentShowsTheClientAreaInAWindowOfItsSize) {
  Frame desktop(PixelFormat::Xrgb8888, 1024, 768);
  desktop.fill(0x0000FF);
  desktop.fill(0x00FF00, 100, 100, 420, 340);
  display->setExclusive(recorder.window, false);
  show(desktop, {100, 100, 420, 340});

  // The 320 x 240 window stands in the middle of the screen.
  Screenshot shot = screenshot();
  EXPECT_EQ(shot.at(512, 384), 0x00FF00u);
  EXPECT_EQ(shot.at(353, 265), 0x00FF00u);
  EXPECT_EQ(shot.at(671, 503), 0x00FF00u);
  EXPECT_NE(shot.at(512 - 170, 384), 0x00FF00u);
  EXPECT_NE(shot.at(512, 384 + 125), 0x00FF00u);
  EXPECT_FALSE(shot.contains(0x0000FF)) << "only the client area of the primary is shown";
}

TEST_F(SdlDisplayTest, WindowCarriesTheProgramWindowsTitle) {
  Frame frame(PixelFormat::Rgb565, 64, 48);
  showFullScreen(frame);
  EXPECT_EQ(std::system("xdotool search --name '^recorder$' >/dev/null"), 0);
}

TEST_F(SdlDisplayTest, TypedKeysArriveAsTheirVirtualKeys) {
  Frame frame(PixelFormat::Rgb565, 64, 48);
  showFullScreen(frame);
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
    EXPECT_EQ(waitForMessages(2), (Words{"keydown " + code, "keyup " + code})) << key.name;
  }
}

TEST_F(SdlDisplayTest, HeldKeyRepeatsItsKeyDown) {
  Frame frame(PixelFormat::Rgb565, 64, 48);
  showFullScreen(frame);
  recorder.take();
  ASSERT_EQ(std::system("xdotool keydown Right && sleep 1 && xdotool keyup Right"), 0);
  Words words = waitUntil([](const Words& words) { return !words.empty() && words.back() == "keyup 39"; });
  ASSERT_GE(words.size(), 3u);
  EXPECT_EQ(words.front(), "keydown 39");
  EXPECT_EQ(words[1], "keydown 39 repeat");
  EXPECT_EQ(words.back(), "keyup 39");
}

TEST_F(SdlDisplayTest, WindowEventsBecomeCloseMinimiseAndRestore) {
  Frame frame(PixelFormat::Rgb565, 64, 48);
  showFullScreen(frame);
  recorder.take();
  const struct {
    Uint8 event;
    const char* words;
  } cases[] = {
      {SDL_WINDOWEVENT_MINIMIZED, "size 1"}, {SDL_WINDOWEVENT_RESTORED, "size 0"}, {SDL_WINDOWEVENT_CLOSE, "close"}};
  for (const auto& c : cases) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = c.event;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
    EXPECT_EQ(waitForMessages(1), Words{c.words});
  }
}

TEST_P(SdlPresentationTest, PresentingInALoopIsPacedInsteadOfSpinning) {
  Frame frame(PixelFormat::Rgb565, 800, 600);
  showFullScreen(frame);
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < 30; ++i) display->present(frame.view, {0, 0, 800, 600});
  // Unpaced, this screen takes several hundred frames a second; paced, no more than the display's rate.
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(240));
}

TEST_F(SdlDisplayTest, WakeEndsAWaitForInput) {
  std::thread waker([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    display->wake();
  });
  display->pumpEvents(-1);
  waker.join();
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

TEST_F(SdlDisplayTest, MessageBoxIsAModalWindowWithTheCaptionThatReturnCloses) {
  const std::string script = tempPath("press-return-in-window") + ".sh";
  const std::string found = tempPath("message-box-window");
  std::ofstream(script) << pressReturnInWindow;
  std::remove(found.c_str());
  const std::string helper = "sh '" + script + "' DirectDraw '" + found + "' >/dev/null 2>&1 &";
  ASSERT_EQ(std::system(helper.c_str()), 0);

  EXPECT_EQ(
      display->messageBox(recorder.window, "DirectDraw init failed. The sample will now exit.", "DirectDraw", MB_OK),
      IDOK);
  std::ifstream window(found);
  std::string id;
  EXPECT_TRUE(std::getline(window, id) && !id.empty()) << "no window with the caption was shown";
  std::remove(found.c_str());
  std::remove(script.c_str());
}

}  // namespace
}  // namespace platform::displays
