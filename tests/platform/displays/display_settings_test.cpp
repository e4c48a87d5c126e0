// The headless display's settings: the frame list, the mode list, and how a bad setting is
// reported (one line naming the variable and the line).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "display_modes.h"
#include "headless/frame_capture.h"
#include "headless/headless_settings.h"
#include "scoped_environment.h"
#include "temp_path.h"

namespace platform::displays {
namespace {

// Checks how text settings become frame selections, display modes and a full HeadlessSettings, and
// how bad text is refused. The parsers are called directly on strings, while readHeadlessSettings
// is driven through environment variables and real files in a temporary folder. The fixture clears
// the variables before each test, so a test sees only what it sets. Failure is a false result
// together with an error text, and most tests check both.
TEST(FrameSelectionTest, ListsAndAll) {
  struct Case {
    const char* text;
    bool all;
    std::set<uint64_t> frames;
  };
  const Case cases[] = {
      {"1,14,100", false, {1, 14, 100}},
      {" 3 , 4 ", false, {3, 4}},
      {"7,7", false, {7}},
      {"all", true, {}},
      {" all ", true, {}},
  };
  // Spaces around an item are ignored and a repeated number counts once. The word all sets the
  // flag and leaves the set of frames empty.
  for (const Case& c : cases) {
    FrameSelection selection;
    std::string error;
    ASSERT_TRUE(parseFrameSelection(c.text, selection, error)) << c.text << ": " << error;
    EXPECT_EQ(selection.all, c.all) << c.text;
    EXPECT_EQ(selection.frames, c.frames) << c.text;
  }
}

TEST(FrameSelectionTest, MalformedListsAreRefused) {
  // Frames count from 1, so 0 is refused. So are empty items in any place, ranges, numbers parted
  // by a space, all beside a number, and all in capitals.
  for (const char* text : {"", "0", "1,,2", "1,", ",1", "x", "-1", "all,1", "1-3", "1 2", "ALL"}) {
    FrameSelection selection;
    std::string error;
    EXPECT_FALSE(parseFrameSelection(text, selection, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(FrameSelectionTest, ContainsListedFramesOnly) {
  FrameSelection listed;
  listed.frames = {1, 14};
  EXPECT_TRUE(listed.contains(1));
  EXPECT_TRUE(listed.contains(14));
  EXPECT_FALSE(listed.contains(2));
  FrameSelection all;
  all.all = true;
  // The set is empty here, so the answer must come from the flag.
  EXPECT_TRUE(all.contains(123456789));
}

TEST(CaptureFileNameTest, SixDigitsAtLeast) {
  EXPECT_EQ(captureFileName(1), "frame-000001.bmp");
  EXPECT_EQ(captureFileName(999999), "frame-999999.bmp");
  // Six digits is a minimum width, not a limit: a longer number is written whole rather than cut.
  EXPECT_EQ(captureFileName(1234567), "frame-1234567.bmp");
}

TEST(DisplayModesTest, ParsesModeLists) {
  std::vector<DisplayMode> modes;
  std::string error;
  ASSERT_TRUE(parseDisplayModes("800x600x16,640x480x8, 1024x768x32 ", modes, error)) << error;
  ASSERT_EQ(modes.size(), 3u);
  // The modes keep the order of the list, and the spaces around the last item are dropped.
  EXPECT_TRUE(sameMode(modes[0], {800, 600, 16}));
  EXPECT_TRUE(sameMode(modes[1], {640, 480, 8}));
  EXPECT_TRUE(sameMode(modes[2], {1024, 768, 32}));
}

TEST(DisplayModesTest, MalformedModeListsAreRefused) {
  // Among the refused are a depth of 24, a zero side, a side of 99999, a capital X, a fourth
  // number and a semicolon between modes.
  for (const char* text : {"", "800x600", "800x600x24", "0x600x16", "800x0x16", "800x600x16,", "800X600X16", "axbxc",
                           "800x600x16x1", "99999x600x16", "800x600x16;640x480x8"}) {
    // Starts with one mode so that the size check can show that a refused list leaves the caller's
    // modes in place.
    std::vector<DisplayMode> modes{{1, 1, 8}};
    std::string error;
    EXPECT_FALSE(parseDisplayModes(text, modes, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
    EXPECT_EQ(modes.size(), 1u) << text;
  }
}

TEST(DisplayModesTest, CommonModesOfferTheGamesModeAtEveryDepth) {
  std::vector<DisplayMode> modes = commonDisplayModes();
  for (int32_t bits : {8, 16, 32}) EXPECT_TRUE(containsMode(modes, {800, 600, bits})) << bits;
  // No mode of 24 bits is offered, in line with the parser, which refuses that depth.
  EXPECT_FALSE(containsMode(modes, {800, 600, 24}));
}

class HeadlessSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = emptyTempFolder("headless-settings");
    for (const char* name : {"QUORREL_INPUT", "QUORREL_CAPTURE", "QUORREL_CAPTURE_FRAMES", "QUORREL_DISPLAY_MODES",
                           "QUORREL_FRAMES_AFTER_INPUT"}) {
      // A null value unsets the variable, so settings from the shell that started the tests cannot
      // reach them.
      environment.set(name, nullptr);
    }
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  std::string writeFile(const std::string& name, const std::string& text) {
    std::string path = (folder / name).string();
    // The stream is a temporary, closed at the end of this statement, so the text is in the file
    // before the path is handed on.
    std::ofstream(path) << text;
    return path;
  }

  // The one-line error, or "" when the settings are good.
  std::string settingsError() {
    HeadlessSettings settings;
    std::string error;
    bool read = readHeadlessSettings(settings, error);
    // The result and the text must agree: success with an error text, or failure without one,
    // fails the test.
    EXPECT_EQ(read, error.empty()) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    return error;
  }

  std::filesystem::path folder;
  ScopedEnvironment environment;
};

TEST_F(HeadlessSettingsTest, NothingSetGivesTheDefaults) {
  HeadlessSettings settings;
  std::string error;
  ASSERT_TRUE(readHeadlessSettings(settings, error)) << error;
  EXPECT_TRUE(settings.script.empty());
  EXPECT_TRUE(settings.captureFolder.empty());
  EXPECT_TRUE(containsMode(settings.modes, {800, 600, 16}));
  // With the variable unset the count is 600, which differs from an explicit 0, accepted in a
  // later test.
  EXPECT_EQ(settings.framesAfterInput, 600u);
  EXPECT_EQ(settingsError(), "");
}

TEST_F(HeadlessSettingsTest, EmptyVariablesCountAsUnset) {
  for (const char* name : {"QUORREL_INPUT", "QUORREL_CAPTURE", "QUORREL_CAPTURE_FRAMES", "QUORREL_DISPLAY_MODES",
                           "QUORREL_FRAMES_AFTER_INPUT"}) {
    environment.set(name, "");
  }
  EXPECT_EQ(settingsError(), "");
}

// The program may change its working directory later (to its installed data folder).
TEST_F(HeadlessSettingsTest, ARelativeCaptureFolderIsFixedWhereItWasRead) {
  // The working directory belongs to the whole process, so it is put back before the first ASSERT
  // that could leave the test.
  std::filesystem::path caller = std::filesystem::current_path();
  std::filesystem::current_path(folder);
  environment.set("QUORREL_CAPTURE", "frames");
  HeadlessSettings settings;
  std::string error;
  bool read = readHeadlessSettings(settings, error);
  std::filesystem::current_path(caller);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(settings.captureFolder, (folder / "frames").string());
}

TEST_F(HeadlessSettingsTest, ReadsEverySetting) {
  environment.set("QUORREL_INPUT", writeFile("script", "0 keydown 39\n3 close\n").c_str());
  // None of these three nested folders exists yet, so reading the settings has to make them all.
  std::string captures = (folder / "made" / "on" / "demand").string();
  environment.set("QUORREL_CAPTURE", captures.c_str());
  environment.set("QUORREL_CAPTURE_FRAMES", "2,5");
  environment.set("QUORREL_DISPLAY_MODES", "640x480x8");
  environment.set("QUORREL_FRAMES_AFTER_INPUT", "0");
  HeadlessSettings settings;
  std::string error;
  ASSERT_TRUE(readHeadlessSettings(settings, error)) << error;
  // One event for each line of the script.
  EXPECT_EQ(settings.script.size(), 2u);
  EXPECT_EQ(settings.captureFolder, captures);
  EXPECT_TRUE(std::filesystem::is_directory(captures));
  EXPECT_TRUE(std::filesystem::is_empty(captures)) << "the writability probe is removed again";
  EXPECT_EQ(settings.captureFrames.frames, (std::set<uint64_t>{2, 5}));
  ASSERT_EQ(settings.modes.size(), 1u);
  EXPECT_TRUE(sameMode(settings.modes[0], {640, 480, 8}));
  EXPECT_EQ(settings.framesAfterInput, 0u);
}

// A FIFO nobody writes to does not hold the run before it starts; a pipe that was written
// to (a shell's <(...)) is read as any script.
TEST_F(HeadlessSettingsTest, AScriptFromAPipeIsReadWithoutWaitingForAWriter) {
  const std::string fifo = (folder / "fifo").string();
  // Nobody ever opens this FIFO for writing, so a plain blocking open would hang the test. It must
  // count as an empty script.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const std::string text = "0 keydown 39\n3 close\n";
  // The text is far smaller than a pipe's buffer, so the write finishes although nobody is reading
  // yet.
  ASSERT_EQ(write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
  // Closing the only write end lets the reader meet the end of the file after the text instead of
  // waiting for more.
  close(ends[1]);
  // The path names the open read end by its descriptor, so that end must stay open until the loop
  // is done.
  const std::string written = "/dev/fd/" + std::to_string(ends[0]);
  for (const auto& [path, events] : {std::pair{fifo, size_t{0}}, std::pair{written, size_t{2}}}) {
    environment.set("QUORREL_INPUT", path.c_str());
    HeadlessSettings settings;
    std::string error;
    ASSERT_TRUE(readHeadlessSettings(settings, error)) << path << ": " << error;
    EXPECT_EQ(settings.script.size(), events) << path;
  }
  close(ends[0]);
}

TEST_F(HeadlessSettingsTest, CaptureWithoutFrameListCapturesEveryFrame) {
  // The folder exists already, which is no error, and the frame list stays unset, which selects
  // every frame.
  environment.set("QUORREL_CAPTURE", folder.string().c_str());
  HeadlessSettings settings;
  std::string error;
  ASSERT_TRUE(readHeadlessSettings(settings, error)) << error;
  EXPECT_TRUE(settings.captureFrames.all);
}

TEST_F(HeadlessSettingsTest, BadSettingIsOneLineNamingItAndTheLine) {
  std::string script = writeFile("script", "0 keydown 39\n1 fly\n");
  std::string missing = (folder / "missing").string();
  // The path runs through a plain file, so the folder cannot be made whatever rights the test runs
  // with.
  std::string notAFolder = writeFile("plain-file", "") + "/captures";
  struct Case {
    const char* name;
    std::string value;
    std::string error;
  };
  // The frame counts lie on both sides of the allowed range: -1 is no count at all, 10000001 is
  // one above the most, and 4294967295, the largest unsigned 32-bit number, gets the same answer
  // as any other count that is too large.
  const Case cases[] = {
      {"QUORREL_INPUT", script, "QUORREL_INPUT=" + script + ": line 2: unknown event \"fly\""},
      {"QUORREL_INPUT", missing, "QUORREL_INPUT=" + missing + ": cannot be read: No such file or directory"},
      {"QUORREL_CAPTURE", notAFolder, "QUORREL_CAPTURE=" + notAFolder + ": cannot make the folder: "},
      {"QUORREL_CAPTURE_FRAMES", "1,x", "QUORREL_CAPTURE_FRAMES=1,x: \"x\" is not a frame number"},
      {"QUORREL_DISPLAY_MODES", "800x600", "QUORREL_DISPLAY_MODES=800x600: \"800x600\" is not a mode"},
      {"QUORREL_FRAMES_AFTER_INPUT", "-1", "QUORREL_FRAMES_AFTER_INPUT=-1: not a number of frames"},
      {"QUORREL_FRAMES_AFTER_INPUT", "10000001",
       "QUORREL_FRAMES_AFTER_INPUT=10000001: more frames than the most, 10000000"},
      {"QUORREL_FRAMES_AFTER_INPUT", "4294967295",
       "QUORREL_FRAMES_AFTER_INPUT=4294967295: more frames than the most, 10000000"},
  };
  for (const Case& c : cases) {
    // Made anew for each case, so that it ends with the case. A bad value still set from an
    // earlier one could be reported instead of the one under test.
    ScopedEnvironment one;
    one.set(c.name, c.value.c_str());
    std::string error = settingsError();
    // Only the start is compared, because the folder error goes on with a reason that the expected
    // text leaves out.
    EXPECT_EQ(error.substr(0, c.error.size()), c.error) << error;
  }
}

}  // namespace
}  // namespace platform::displays
