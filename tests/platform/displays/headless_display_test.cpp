// The headless display through the real window system: when scripted input arrives, how a
// wait holds it back, captures of the presented frames, and message boxes on standard error.
#include "headless/headless_display.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "bmp_file.h"
#include "message_recorder.h"
#include "temp_path.h"

namespace platform::displays {
namespace {

using Words = std::vector<std::string>;
using Clock = std::chrono::steady_clock;

// Turns script text into events. A bad script marks the test as failed but still returns what was
// parsed, since a function with a result cannot use ASSERT.
std::vector<ScriptEvent> script(const char* text) {
  std::istringstream in(text);
  std::vector<ScriptEvent> events;
  std::string error;
  EXPECT_TRUE(parseInputScript(in, events, error)) << error;
  return events;
}

// A frame of one 16-bit value, for presents whose pixels do not matter or are all one colour.
struct SolidFrame {
  // The pitch is width * 2, two bytes a pixel with no padding.
  explicit SolidFrame(uint16_t value, int32_t width = 8, int32_t height = 4)
      : pixels(static_cast<size_t>(width) * height, value),
        view{reinterpret_cast<uint8_t*>(pixels.data()), width, height, width * 2, PixelFormat::Rgb565, nullptr} {}
  // Must stay declared before `view`: members are initialised in this order, and the view takes
  // its pointer from this vector. A copied SolidFrame would still point into the original's
  // pixels.
  std::vector<uint16_t> pixels;
  PixelView view;
};

// Owns the display under test and makes it the active one. Calling install again within a test
// replaces it, so each case of a loop starts with a new script and a new frame count.
class HeadlessDisplayTest : public ::testing::Test {
 protected:
  // The active display is only a pointer to the fixture's object, so it is cleared before that
  // object is destroyed.
  void TearDown() override { setActiveDisplay(nullptr); }

  HeadlessDisplay& install(HeadlessSettings settings) {
    display = std::make_unique<HeadlessDisplay>(std::move(settings));
    setActiveDisplay(display.get());
    return *display;
  }
  // `grace` is how long an endless wait for input may last once the script has nothing more to
  // give; after that the display ends the process. Tests set it short to reach that end or long to
  // stay clear of it.
  HeadlessDisplay& install(const char* scriptText, std::chrono::milliseconds grace = std::chrono::seconds(2)) {
    HeadlessSettings settings;
    settings.script = script(scriptText);
    settings.inputGrace = grace;
    return install(std::move(settings));
  }
  // Presents one frame. It moves the script's frame count on, but events arrive only with a later
  // pump.
  void present() { display->endFrame(frame.view); }

  std::unique_ptr<HeadlessDisplay> display;
  SolidFrame frame{0};
};

TEST_F(HeadlessDisplayTest, EventsOfFrameNArriveAtTheFirstPumpAfterTheNthPresent) {
  struct Case {
    const char* script;
    std::vector<Words> arrivals;  // [0] before the first present, [n] after the n-th
  };
  // Script lines need not be in order: the frame number decides. A second keydown without a keyup
  // between counts as a repeat, and after the keyup it is a fresh press. Minimising and restoring
  // show as size 1 and size 0, the Win32 values for these states.
  const Case cases[] = {
      {"0 keydown 65\n1 keydown 66\n1 keyup 66\n3 close\n",
       {{"keydown 65"}, {"keydown 66", "keyup 66"}, {}, {"close"}, {}}},
      {"2 keydown 2\n0 keydown 1\n", {{"keydown 1"}, {}, {"keydown 2"}}},
      {"1 minimize\n2 restore\n", {{}, {"size 1"}, {"size 0"}}},
      {"0 keydown 39\n0 keydown 39\n0 keyup 39\n0 keydown 39\n",
       {{"keydown 39", "keydown 39 repeat", "keyup 39", "keydown 39"}}},
      {"", {{}, {}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    MessageRecorder recorder;
    install(c.script);
    // `frames` is the number of presents made so far, so round 0 checks the events due before any
    // present.
    for (size_t frames = 0; frames < c.arrivals.size(); ++frames) {
      if (frames > 0) {
        present();
        // Looked at before take() below, so a message sent during the present itself would show up
        // here.
        EXPECT_EQ(MessageRecorder::taken(), Words{}) << "presenting delivers nothing by itself";
      }
      EXPECT_EQ(recorder.take(), c.arrivals[frames]) << "after " << frames << " presents";
    }
  }
}

TEST_F(HeadlessDisplayTest, WaitHoldsTheRestOfTheScriptEvenWhileTheProgramSleeps) {
  MessageRecorder recorder;
  install("0 keydown 65\n0 wait 300\n0 keydown 66\n1 keydown 67\n");
  // Taken before the first pump, which starts the 300 ms hold, so the time measured further down
  // cannot fall short of it.
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(recorder.take(), Words{"keydown 65"});
  // This makes the event of frame 1 due by its number, yet it has to stay behind the held one.
  present();
  EXPECT_EQ(recorder.take(), Words{}) << "a later frame's events wait behind the held ones";
  // Sleeps until the hold is over. Both remaining events are then due, and they arrive in script
  // order.
  WaitMessage();
  EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(300));
  EXPECT_EQ(recorder.take(), (Words{"keydown 66", "keydown 67"}));
}

// The hold of 400 ms is far longer than the grace of 50 ms. If the grace ran while an event is
// held, the process would end before the close arrived.
TEST_F(HeadlessDisplayTest, WaitingForAHeldEventIsNotTheEndOfTheScript) {
  MessageRecorder recorder;
  install("0 wait 400\n0 close\n", std::chrono::milliseconds(50));
  WaitMessage();
  EXPECT_EQ(recorder.take(), Words{"close"});
}

TEST_F(HeadlessDisplayTest, HeldEventPastTheGracePeriodIsAwaitedAsleepNotSpinning) {
  MessageRecorder recorder;
  HeadlessDisplay& headless = install("0 wait 300\n0 close\n", std::chrono::milliseconds(20));
  WaitMessage();
  EXPECT_EQ(recorder.take(), Words{"close"});
  // Waking once for each grace period of 20 ms would take about 300 / 20 = 15 sleeps, well over
  // this limit.
  EXPECT_LE(headless.sleepsSoFar(), 5u) << "one sleep until the held event, give or take spurious wake-ups";
}

// The count starts at the frame of the last scripted event: an event at frame 4 with 2 frames
// after it closes at 6. An empty script counts from 0, so with 0 frames the close comes before the
// first present.
TEST_F(HeadlessDisplayTest, ProgramStillDrawingAfterTheScriptIsClosedAfterTheStatedFrames) {
  struct Case {
    const char* script;
    uint32_t framesAfterInput;
    uint64_t closedAfterFrame;
  };
  const Case cases[] = {
      {"", 3, 3},
      {"", 0, 0},
      {"0 keydown 39\n", 2, 2},
      {"4 keyup 39\n", 2, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    MessageRecorder recorder;
    HeadlessSettings settings;
    settings.script = script(c.script);
    settings.framesAfterInput = c.framesAfterInput;
    install(std::move(settings));
    std::vector<std::string> closes;
    // Runs two frames past the expected close, so that a second close would be caught.
    for (uint64_t frames = 0; frames <= c.closedAfterFrame + 2; ++frames) {
      if (frames > 0) present();
      for (const std::string& message : recorder.take()) {
        if (message == "close") closes.push_back("close after " + std::to_string(frames));
      }
    }
    EXPECT_EQ(closes, Words{"close after " + std::to_string(c.closedAfterFrame)}) << "exactly one close";
  }
}

// Minimised, the program presents nothing: a wait for input takes the script on without the
// frames it names; a poll does not.
TEST_F(HeadlessDisplayTest, AMinimisedProgramThatWaitsGetsTheNextEventsWithoutTheirFrames) {
  MessageRecorder recorder;
  // One present is made and the window is minimised. The next events name frames 5 and 8, which a
  // program that draws nothing would never reach.
  install("1 minimize\n5 keydown 65\n8 restore\n10 close\n", std::chrono::milliseconds(50));
  present();
  EXPECT_EQ(recorder.take(), Words{"size 1"});
  // A timeout of 0 only looks for input and returns, so it must not move the script on.
  display->pumpEvents(0);
  EXPECT_EQ(recorder.take(), Words{}) << "a poll waits for the frames";
  WaitMessage();
  // The size is sent at once, the key posted behind it.
  EXPECT_EQ(recorder.take(), (Words{"size 0", "keydown 65"})) << "up to the restore, not beyond";
  std::vector<std::string> closes;
  // Starts at 2 because one frame was presented before the wait. The close still comes at the
  // tenth present in all: the events taken early did not change the frame count.
  for (int frame = 2; frame <= 10; ++frame) {
    present();
    for (const std::string& message : recorder.take()) closes.push_back(message + " after " + std::to_string(frame));
  }
  EXPECT_EQ(closes, Words{"close after 10"});
}

TEST_F(HeadlessDisplayTest, WakeEndsAWaitForInput) {
  MessageRecorder recorder;
  // A grace far longer than the waker's 100 ms, so that a slow machine does not run into it.
  install("", std::chrono::seconds(30));
  std::atomic<bool> wakeSent{false};
  std::thread waker([this, &wakeSent] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Set before the wake is sent, so that it is true by the time the wait returns because of it.
    wakeSent = true;
    display->wake();
  });
  display->pumpEvents(-1);  // without the wake the process would end after the grace period
  EXPECT_TRUE(wakeSent) << "the wait ended before anything woke it";
  // The thread uses this test's locals and display, so it must end before they do. The check above
  // is an EXPECT for that reason: leaving early would destroy a running thread object, which
  // terminates the process.
  waker.join();
  EXPECT_GE(display->sleepsSoFar(), 1u) << "it slept until woken";
  EXPECT_EQ(recorder.take(), Words{}) << "a wake is no input";
}

TEST_F(HeadlessDisplayTest, FiniteWaitReturnsWhenNothingComesAndKeepsWhatIsStillDue) {
  MessageRecorder recorder;
  // The close belongs to frame 2 and nothing has been presented, so the wait below has to run out
  // its time.
  install("2 close\n", std::chrono::milliseconds(10));
  display->pumpEvents(50);  // a timed wait longer than the grace never ends the process
  EXPECT_GE(display->sleepsSoFar(), 1u) << "it slept until the timeout";
  EXPECT_EQ(recorder.take(), Words{}) << "nothing was due";
  present();
  present();
  EXPECT_EQ(recorder.take(), Words{"close"}) << "the script goes on after the wait";
}

using HeadlessDisplayDeathTest = HeadlessDisplayTest;

TEST_F(HeadlessDisplayDeathTest, WaitingForInputAfterTheScriptEndedExitsWithCode3) {
  // In the third script the event for frame 9 is still open, but a program that waits without
  // drawing and is not minimised never gets there. It ends like the finished scripts.
  for (const char* text : {"", "0 keydown 65\n", "0 keydown 65\n9 keyup 65\n"}) {
    SCOPED_TRACE(text);
    MessageRecorder recorder;
    install(text, std::chrono::milliseconds(100));
    // Takes the events of frame 0 first, so that the wait below finds nothing left to return for.
    recorder.take();
    // The statement runs in a child process, so the exit does not end the test and the loop goes
    // on.
    EXPECT_EXIT(WaitMessage(), ::testing::ExitedWithCode(inputScriptEndedExitCode),
                "^headless: input script ended while the program waits for input\n$");
  }
}

TEST_F(HeadlessDisplayDeathTest, ProgramThatDrawsOnAfterTheCloseIsStopped) {
  HeadlessSettings settings;
  // With an empty script the close comes after frame 1, and the loop below ignores it.
  settings.framesAfterInput = 1;
  install(std::move(settings));
  MessageRecorder recorder;
  EXPECT_EXIT(
      {
        for (;;) {
          // The loop has no end of its own: only the display's exit with the expected code and
          // message can stop it.
          present();
          recorder.take();
        }
      },
      ::testing::ExitedWithCode(inputScriptEndedExitCode),
      "headless: the program still draws after the close that ended its input script\n$");
}

// Adds a folder for the captured frames to the display fixture.
class HeadlessCaptureTest : public HeadlessDisplayTest {
 protected:
  void SetUp() override {
    folder = emptyTempFolder("headless-capture-test");
  }
  void TearDown() override {
    // The override replaces the base version, so it has to call it or the active display would not
    // be cleared.
    HeadlessDisplayTest::TearDown();
    std::filesystem::remove_all(folder);
  }
  // Frames are numbered from 1, by their present. No script is set, so these tests only present
  // and never wait.
  HeadlessSettings captureSettings(std::set<uint64_t> frames) {
    HeadlessSettings settings;
    settings.captureFolder = folder.string();
    settings.captureFrames.frames = std::move(frames);
    return settings;
  }
  std::filesystem::path folder;
};

TEST_F(HeadlessCaptureTest, ListedFramesAreWrittenAfterTheirPresent) {
  install(captureSettings({1, 3}));
  // One colour for each frame. Frame 1 is red and frame 3 is blue, so the pixel checks below would
  // notice a capture taken one present too early or too late.
  const uint16_t values[] = {0xF800, 0x07E0, 0x001F, 0xFFFF};
  for (uint16_t value : values) {
    SolidFrame solid(value);
    display->endFrame(solid.view);
  }
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  // A directory is listed in no fixed order.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"frame-000001.bmp", "frame-000003.bmp"}));
  std::string error;
  // (7, 3) is the last pixel of the 8 x 4 frame, so the whole frame has to be in the file.
  EXPECT_EQ(readBmp24((folder / "frame-000001.bmp").string(), error).at(7, 3), 0xFF0000u) << error;
  EXPECT_EQ(readBmp24((folder / "frame-000003.bmp").string(), error).at(0, 0), 0x0000FFu) << error;
}

TEST_F(HeadlessCaptureTest, WholeFrontSurfaceIsCapturedWhateverAreaWasShown) {
  install(captureSettings({1}));
  // A size other than the fixture's 8 x 4, to show that the file takes its size from the presented
  // view.
  SolidFrame solid(0x07E0, 40, 30);
  display->endFrame(solid.view);
  std::string error;
  Bmp24 image = readBmp24((folder / "frame-000001.bmp").string(), error);
  EXPECT_EQ(error, "");
  EXPECT_EQ(image.width, 40);
  EXPECT_EQ(image.height, 30);
}

using HeadlessCaptureDeathTest = HeadlessCaptureTest;

TEST_F(HeadlessCaptureDeathTest, FrameThatCannotBeWrittenEndsTheProgramWithCode2) {
  install(captureSettings({1}));
  // The folder goes only after the display was installed with it, so the failure comes at the
  // present and not at the start.
  std::filesystem::remove_all(folder);
  EXPECT_EXIT(present(), ::testing::ExitedWithCode(captureFailedExitCode), "^headless: cannot capture frame 1: ");
}

TEST_F(HeadlessDisplayTest, MessageBoxIsOneLineOnStandardErrorAndAnswersOk) {
  MessageRecorder recorder;
  install("");
  struct Case {
    // A callable, so that the A and W versions share one table and the box is shown only once
    // standard error is being captured.
    std::function<int()> show;
    const char* line;
  };
  // The wide text must come out as UTF-8: U+00E9 becomes C3 A9 and U+4E2D becomes E4 B8 AD. An
  // empty caption and text still give the separator and the line break.
  const Case cases[] = {
      {[&] {
         return MessageBoxA(recorder.window, "DirectDraw init failed. The sample will now exit.", "DirectDraw", MB_OK);
       },
       "DirectDraw: DirectDraw init failed. The sample will now exit.\n"},
      {[&] { return MessageBoxW(recorder.window, u"caf\u00e9 \u4e2d", u"DirectDraw", MB_OK); },
       "DirectDraw: caf\xc3\xa9 \xe4\xb8\xad\n"},
      {[&] { return MessageBoxA(nullptr, "", "", MB_OK | MB_ICONERROR); }, ": \n"},
  };
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    int answer = c.show();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line);
    // Nobody can press a button here, so the box answers at once and the program goes on.
    EXPECT_EQ(answer, IDOK);
  }
}

// A mode is offered only if all three numbers match: 800 x 600 is listed with 16 bits, so 32 bits
// are refused. The desktop does not come from the list, which has no 1024 x 768 entry.
TEST_F(HeadlessDisplayTest, OffersTheListedModesAndADesktopOf1024x768x32) {
  HeadlessSettings settings;
  settings.modes = {{800, 600, 16}, {640, 480, 8}};
  install(std::move(settings));
  EXPECT_TRUE(display->supportsMode({800, 600, 16}));
  EXPECT_TRUE(display->supportsMode({640, 480, 8}));
  EXPECT_FALSE(display->supportsMode({800, 600, 32}));
  DisplayMode desktop = display->desktopMode();
  EXPECT_EQ(desktop.width, 1024);
  EXPECT_EQ(desktop.height, 768);
  EXPECT_EQ(desktop.bitsPerPixel, 32);
}

}  // namespace
}  // namespace platform::displays
