// The game end to end: the real program, headless, driven by input scripts; every captured
// frame is checked against one composed from the game's bitmaps and the actor's rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>

#include "../actor/actor_script.h"
#include "expected_frame.h"
#include "game_process.h"

namespace {

constexpr WPARAM keyEscape = 27;
const std::string gameDirectory = std::string(QUORREL_SOURCE_DIR) + "/game";
const std::string initFailedLine = "DirectDraw: DirectDraw init failed. The sample will now exit.\n";
const std::string frameFailedLine = "DirectDraw: Displaying the next frame failed. The sample will now exit.\n";
const std::string refusedModeLine = "DirectDraw: 這顯示咭不支持 800x600x16.\n";

// Loaded at the first call and shared by the tests after that. A test that needs other art changes
// its own copy.
const GameArt& art() {
  static GameArt loaded = loadGameArt(gameDirectory);
  return loaded;
}

// One line for each event, in the order given: {3, true, 27} becomes "3 keydown 27".
std::string scriptOf(const std::vector<KeyEvent>& events) {
  std::ostringstream script;
  for (const KeyEvent& event : events)
    script << event.afterFrame << (event.down ? " keydown " : " keyup ") << event.key << "\n";
  return script.str();
}


struct Session {
  const char* name;
  std::vector<KeyEvent> keys;  // ends with Escape
};

// Both lists are taken by value, so the caller's stay as they were. The second is put at the end
// without sorting, so its events should be the later ones.
std::vector<KeyEvent> then(std::vector<KeyEvent> events, std::vector<KeyEvent> more) {
  events.insert(events.end(), more.begin(), more.end());
  return events;
}

// Key-downs after consecutive frames with no key-up between them: repeated(VK_LEFT, 0, 12) presses
// after frames 0 to 11.
std::vector<KeyEvent> repeated(WPARAM key, int fromFrame, int count) {
  std::vector<KeyEvent> events;
  for (int i = 0; i < count; ++i) events.push_back({fromFrame + i, true, key});
  return events;
}

GameSetup scripted(std::string script) {
  GameSetup setup;
  setup.script = std::move(script);
  return setup;
}

// With Escape as the last event, its frame number is also the number of frames the run shows. The
// list must not be empty.
int lastFrameOf(const std::vector<KeyEvent>& keys) { return keys.back().afterFrame; }

TEST(GameHeadless, EveryFrameOfAScriptedSessionShowsTheActorAsItsRulesSay) {
  // Without the portrait the expected frames would just leave it out, and each comparison would
  // then fail for a reason that is hard to see.
  ASSERT_EQ(art().face.width, 80) << "the portrait must load";
  const Session sessions[] = {
      {"first frames, then Escape", {{3, true, keyEscape}}},
      {"one-row chain", {{0, true, 83}, {50, true, keyEscape}}},
      {"three-row chain from held S", then(hold(83, 0, 100, 2), {{125, true, keyEscape}})},
      {"walk with the rise, then Right released", then(hold(VK_RIGHT, 0, 30, 3), {{45, true, keyEscape}})},
      {"A mid-walk keeps the column", {{0, true, VK_DOWN}, {20, true, 65}, {50, true, keyEscape}}},
      {"walking off the left edge", then(repeated(VK_LEFT, 0, 12), {{30, true, keyEscape}})},
  };
  // The sessions are independent programs: run them side by side.
  std::vector<std::future<GameRun>> runs;
  // The lambdas refer to the sessions array. If an assertion below returns early, the futures'
  // destructors wait for the remaining runs, and the array, declared before them, is still there.
  for (const Session& session : sessions)
    runs.push_back(std::async(std::launch::async, [&session] { return runGame(scripted(scriptOf(session.keys))); }));
  for (size_t i = 0; i < runs.size(); ++i) {
    const Session& session = sessions[i];
    SCOPED_TRACE(session.name);
    GameRun run = runs[i].get();
    EXPECT_EQ(run.exitCode, 0) << run.errorOutput;
    int frames = lastFrameOf(session.keys);
    // The size and the look-up of each number below together prove that the captures are exactly 1
    // to frames, with no gap and none extra.
    ASSERT_EQ(static_cast<int>(run.frames.size()), frames) << "no frame after Escape";
    ActorState actor = initialActorState;
    Playback playback = play(actor, frames, session.keys);
    // Captures are numbered from 1 and the playback is indexed from 0, so frame 1 is compared with
    // playback.frames[0].
    for (int frame = 1; frame <= frames; ++frame) {
      ASSERT_EQ(run.frames.count(frame), 1u) << "frame " << frame;
      FrameDifference difference =
          compareFrames(composeFrame(art(), playback.frames[frame - 1]), to565(run.frames[frame]));
      ASSERT_EQ(difference.count, 0) << "frame " << frame << " differs first at (" << difference.firstX << ", "
                                     << difference.firstY << ")";
    }
  }
}

TEST(GameHeadless, AnActorPartlyOffScreenIsNotDrawnAtAll) {
  ActorState actor = initialActorState;
  // Eleven presses before a single step must bring x below 0. The assertion after the step checks
  // this premise, since the rest of the test means nothing without it.
  for (int i = 0; i < 11; ++i) actorKeyDown(actor, VK_LEFT);
  advanceActor(actor);
  ASSERT_LT(actor.x, 0);
  ActorState hidden = actor;
  hidden.y = 100000;  // surely off-screen: the same frame without the actor
  // First the composed frame itself is shown to leave the actor out; only then is the program's
  // own frame held against the same picture.
  EXPECT_EQ(compareFrames(composeFrame(art(), hidden), composeFrame(art(), actor)).count, 0);

  // The same eleven presses, all after frame 0, so the one step before frame 1 sees them together.
  // Escape waits until frame 2 so that frame 1 is surely captured.
  GameRun run = runGame(scripted(scriptOf(then(std::vector<KeyEvent>(11, {0, true, VK_LEFT}), {{2, true, keyEscape}}))));
  ASSERT_EQ(run.frames.count(1), 1u);
  EXPECT_EQ(compareFrames(composeFrame(art(), hidden), to565(run.frames[1])).count, 0);
}

TEST(GameHeadless, MinimisedTheLoopSleepsAndTheClockStands) {
  GameRun run = runGame(scripted("5 minimize\n5 wait 1500\n5 restore\n10 keydown 27\n"));
  EXPECT_EQ(run.exitCode, 0) << run.errorOutput;
  ASSERT_EQ(run.frames.size(), 10u) << "no frame while minimised";
  ActorState actor = initialActorState;
  Playback playback = play(actor, 10);
  // Frame 6 is the first one after the restore. If the 1500 ms of waiting counted as playing time,
  // the actor could be further on than its sixth state.
  EXPECT_EQ(compareFrames(composeFrame(art(), playback.frames[5]), to565(run.frames[6])).count, 0);
  EXPECT_GE(run.wallSeconds, 1.5);
  // The run lasts at least 1.5 s because of the wait. A loop that spins through it would use about
  // as much processor time as wall time, so a gap of a full second shows that it slept.
  EXPECT_LT(run.cpuSeconds, run.wallSeconds - 1.0) << "the wait must sleep, not spin";
}

// Minimised the program draws no frames: the restore of a later frame still comes.
TEST(GameHeadless, ARestoreOfALaterFrameReachesTheMinimisedProgram) {
  // Drawing stops at frame 5, so a script that only counted drawn frames would never reach 8 and
  // the run would time out. All 20 frames must still be shown in the end.
  GameRun run = runGame(scripted("5 minimize\n8 restore\n20 keydown 27\n"));
  EXPECT_EQ(run.exitCode, 0) << run.errorOutput;
  EXPECT_EQ(run.errorOutput, "");
  EXPECT_EQ(run.frames.size(), 20u);
}

TEST(GameHeadless, ARunWhoseScriptEndsWithoutACloseIsClosedAfterTheStatedFrames) {
  // An empty script and one that ends with a key and no Escape must both close the window: five
  // frames are shown, and the message on the error output gives the reason.
  for (const char* script : {"", "0 keydown 39\n"}) {
    GameSetup setup = scripted(script);
    setup.environment = {"QUORREL_FRAMES_AFTER_INPUT=5"};
    GameRun run = runGame(setup);
    EXPECT_EQ(run.exitCode, 0) << script;
    EXPECT_EQ(run.errorOutput, "headless: input script ended 5 frames ago: closing the window\n") << script;
    EXPECT_EQ(run.frames.size(), 5u) << script;
  }
}

TEST(GameHeadless, SurfacesLostWhileMinimisedEndTheProgramAtTheNextFrame) {
  // The frame after the restore is the first to need the lost surfaces. It fails, so the captures
  // stop at 5, and the script needs no Escape because the program ends by itself.
  GameRun run = runGame(scripted("5 minimize\n5 lose-surfaces\n5 restore\n"));
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.errorOutput, frameFailedLine);
  EXPECT_EQ(run.frames.size(), 5u);
}

// A 24-bit bottom-up BMP of one colour.
void writeSolidBmp(const std::string& path, int width, int height, Rgb colour) {
  // Rounds the row up to a multiple of 4 bytes: 400 pixels take exactly 1200, while 5 pixels take
  // 15 and are stored in 16.
  const int stride = (width * 3 + 3) / 4 * 4;
  const uint32_t pixelBytes = static_cast<uint32_t>(stride * height);
  std::vector<uint8_t> file(54 + pixelBytes, 0);
  auto put32 = [&](size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) file[at + i] = static_cast<uint8_t>(value >> (8 * i));
  };
  file[0] = 'B';
  file[1] = 'M';
  put32(2, static_cast<uint32_t>(file.size()));
  // The pixels follow the 14-byte file header and the 40-byte information header. Fields not set
  // here stay 0, which for the compression means none.
  put32(10, 54);
  put32(14, 40);
  put32(18, static_cast<uint32_t>(width));
  put32(22, static_cast<uint32_t>(height));
  file[26] = 1;   // planes
  file[28] = 24;  // bits per pixel
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint8_t* pixel = &file[54 + static_cast<size_t>(y) * stride + static_cast<size_t>(x) * 3];
      pixel[0] = colour.blue;
      pixel[1] = colour.green;
      pixel[2] = colour.red;
    }
  }
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), file.size());
}

TEST(GameHeadless, BackgroundSmallerThanTheScreenIsNotDrawnAndTheBlackFillShows) {
  const std::string folder = makeTemporaryDirectory();
  std::filesystem::create_directory(folder + "/game");
  // Everything but the background is the game's own, so a difference in the frame can only come
  // from the background.
  for (const char* file : {"a.bmp", "b.bmp", "c.bmp", "face.bmp"})
    std::filesystem::copy_file(gameDirectory + "/" + file, folder + "/game/" + file);
  writeSolidBmp(folder + "/game/bg.bmp", 400, 300, Rgb{255, 0, 0});

  GameSetup setup = scripted("1 keydown 27\n");
  setup.workingDirectory = folder;
  GameRun run = runGame(setup);
  // Removed before the checks, so that a failed assertion does not leave the folder behind.
  removeTree(folder);
  EXPECT_EQ(run.exitCode, 0) << run.errorOutput;
  ASSERT_EQ(run.frames.count(1), 1u);
  GameArt blackBehind = art();
  // Black at the full 800 x 600 composes to the same frame as a background that was never drawn.
  // The shared art is left alone, as this is a copy.
  std::fill(blackBehind.background.pixels.begin(), blackBehind.background.pixels.end(), uint16_t{0});
  ActorState actor = initialActorState;
  const Playback playback = play(actor, 1);
  EXPECT_EQ(compareFrames(composeFrame(blackBehind, playback.frames[0]), to565(run.frames[1])).count, 0);
}

TEST(GameHeadless, SetUpFailuresShowTheirMessagesAndExitZero) {
  std::string withoutFace = makeTemporaryDirectory();
  std::filesystem::create_directory(withoutFace + "/game");
  for (const char* file : {"a.bmp", "b.bmp", "c.bmp", "bg.bmp"})
    std::filesystem::copy_file(gameDirectory + "/" + file, withoutFace + "/game/" + file);

  // Neither case has a script: the program must end by itself during set-up, or the run is killed
  // at its time limit.
  GameSetup missingPortrait;
  missingPortrait.workingDirectory = withoutFace;
  GameSetup modeRefused;
  // The modes come close without matching: the right depth at two other sizes, and the right size
  // at another depth.
  modeRefused.environment = {"QUORREL_DISPLAY_MODES=640x480x16,1024x768x16,800x600x32"};
  struct Case {
    const char* name;
    GameSetup setup;
    std::string messages;
  } cases[] = {
      // The layer names the file it could not open; the program's own message stays as it is.
      {"missing portrait", missingPortrait,
       "LoadImageA: cannot load the bitmap " + withoutFace + "/game/face.bmp: No such file or directory\n" +
           initFailedLine},
      {"display without 800x600x16", modeRefused, refusedModeLine + initFailedLine},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameRun run = runGame(c.setup);
    // The exit code is 0 even when set-up fails, so only the messages and the lack of frames tell
    // the failure apart from a normal run.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.errorOutput, c.messages);
    EXPECT_TRUE(run.frames.empty());
  }
  removeTree(withoutFace);
}

}  // namespace
