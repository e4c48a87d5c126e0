// The recorder writes what the input script reads: whatever happens during a play, the file
// parses back as exactly the events recorded, and it is there only once the play ends.
#include "input_recorder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "../file_size_limit.h"
#include "headless/input_script.h"
#include "temp_path.h"
#include "unsaved_output.h"

namespace platform::displays {
namespace {

// Read as binary so that the bytes compare exactly. A file that cannot be opened gives an empty
// string.
std::string contents(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

// Sorted because a directory is listed in no particular order. The tests compare the whole list to
// show that no working file is left beside the recording.
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

// The three fields of a ScriptEvent with an equality of its own, so that whole plays compare in
// one expectation.
struct Event {
  uint32_t frame;
  ScriptAction action;
  uint32_t argument;
  bool operator==(const Event& other) const {
    return frame == other.frame && action == other.action && argument == other.argument;
  }
};

// Goes through the real script parser, so a recorded line that a replay could not read fails the
// test and prints the whole text.
std::vector<Event> parsed(const std::string& text) {
  std::istringstream in(text);
  std::vector<ScriptEvent> events;
  std::string error;
  EXPECT_TRUE(parseInputScript(in, events, error)) << error << "\n" << text;
  std::vector<Event> plain;
  for (const ScriptEvent& event : events) plain.push_back({event.frame, event.action, event.argument});
  return plain;
}

class InputRecorderTest : public ::testing::Test {
 protected:
  void SetUp() override { folder = emptyTempFolder("input-recorder"); }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // What `play` records, as the file holds it once the recorder is gone.
  std::string record(const std::function<void(InputRecorder&)>& play) {
    std::string error;
    std::unique_ptr<InputRecorder> recorder = InputRecorder::open((folder / "play.txt").string(), error);
    EXPECT_TRUE(recorder) << error;
    if (recorder) play(*recorder);
    // Destroying the recorder is what puts the file in place; read any earlier, the path would
    // still show what was there before.
    recorder.reset();
    return contents(folder / "play.txt");
  }

  std::filesystem::path folder;
};

// Notes carry any bytes (a screenshot folder's name) and never become events.
TEST_F(InputRecorderTest, WhatIsRecordedParsesBackAsTheSameEvents) {
  // The line break is followed by a valid script line. Written unescaped, the note would replay as
  // a key press at frame 999999.
  const std::string hostile = "shots\n999999 keydown 27\n#\r\x01\\\x7F end";
  const std::string text = record([&](InputRecorder& r) {
    r.keyEvent(39, true);
    r.framePresented();
    r.note("screenshot " + hostile);
    r.keyEvent(39, false);
    // Each break takes four characters once escaped, 20000 in all, far past the 1024 the parser
    // allows in a line, so the note has to be shortened as well as escaped.
    r.note(std::string(5000, '\n'));
    r.framePresented();
    r.minimize();
    r.restore();
    // Codes 0 and 255 lie outside the 1 to 254 a script accepts, so they must not turn into
    // events; 254 is the highest that does.
    r.keyEvent(0, true);
    r.keyEvent(255, false);
    r.keyEvent(254, true);
    r.close();
  });
  EXPECT_EQ(parsed(text), (std::vector<Event>{{0, ScriptAction::KeyDown, 39},
                                              {1, ScriptAction::KeyUp, 39},
                                              {2, ScriptAction::Minimize, 0},
                                              {2, ScriptAction::Restore, 0},
                                              {2, ScriptAction::KeyDown, 254},
                                              {2, ScriptAction::Close, 0}}));
  // The note was made after one presented frame, hence frame 1. The breaks, the control bytes and
  // the backslash each appear as \x and two hex digits, on a single comment line.
  EXPECT_NE(text.find("# frame 1: screenshot shots\\x0A999999 keydown 27\\x0A#\\x0D\\x01\\x5C\\x7F end\n"),
            std::string::npos)
      << text;
}

TEST_F(InputRecorderTest, EventsPastTheLastFrameAScriptMayNameAreOnlyNoted) {
  const std::string text = record([](InputRecorder& r) {
    // Brings the count to exactly the last frame a script may name, where the key press still
    // becomes an event. One more frame makes it 10000001, and the release is written as a comment,
    // which the parser skips.
    for (uint32_t frame = 0; frame < maxScriptFrame; ++frame) r.framePresented();
    r.keyEvent(65, true);
    r.framePresented();
    r.keyEvent(65, false);
  });
  EXPECT_EQ(parsed(text), (std::vector<Event>{{maxScriptFrame, ScriptAction::KeyDown, 65}}));
  EXPECT_NE(text.find("# frame 10000001: keyup 65 (past frame 10000000, not replayable)\n"), std::string::npos)
      << text;
}

TEST(EscapedNoteTest, ControlCharactersAndBackslashesAreEscapedWithinTheLimit) {
  // `limit` counts characters after escaping. With "abc\ndef" and 5, the escape would make 3 + 4 =
  // 7, so the text ends at "abc" and the letters after the break are not used to fill the space.
  // The bytes of é pass through unescaped.
  const struct {
    std::string text;
    size_t limit;
    std::string escaped;
  } cases[] = {
      {"plain text é", 100, "plain text é"},
      {std::string("a\0b", 3), 100, "a\\x00b"},
      {"tab\there", 100, "tab\\x09here"},
      {"\\", 100, "\\x5C"},
      {"abc\ndef", 5, "abc"},  // an escape is never cut in half
      {"abcdef", 4, "abcd"},
  };
  for (const auto& c : cases) EXPECT_EQ(escapedNote(c.text, c.limit), c.escaped) << c.text;
}

TEST_F(InputRecorderTest, TheFileIsReplacedOnlyWhenThePlayEndsAndThatIsSaid) {
  std::ofstream(folder / "play.txt") << "keep\n";
  std::string error;
  std::unique_ptr<InputRecorder> recorder = InputRecorder::open((folder / "play.txt").string(), error);
  ASSERT_TRUE(recorder) << error;
  recorder->keyEvent(27, true);
  // The event is already recorded, yet the old file stays untouched until the recorder is
  // destroyed.
  EXPECT_EQ(contents(folder / "play.txt"), "keep\n");
  ::testing::internal::CaptureStderr();
  recorder.reset();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "recording: " + (folder / "play.txt").string() +
                " now holds this play; the file that was there is replaced\n");
  EXPECT_EQ(parsed(contents(folder / "play.txt")), (std::vector<Event>{{0, ScriptAction::KeyDown, 27}}));
  EXPECT_EQ(namesIn(folder), std::vector<std::string>{"play.txt"});
}

// An installed program moves into its data folder once the display is open: the recording
// still lands where it was named.
TEST_F(InputRecorderTest, ARelativePathMeansTheFolderTheRunStartedIn) {
  const std::filesystem::path started = std::filesystem::current_path();
  std::filesystem::create_directories(folder / "data");
  // The path is opened from one working folder and finished from another, so the recorder has to
  // fix its meaning at open.
  std::filesystem::current_path(folder);
  std::string error;
  std::unique_ptr<InputRecorder> recorder = InputRecorder::open("play.txt", error);
  std::filesystem::current_path(folder / "data");
  ASSERT_TRUE(recorder) << error;
  recorder->keyEvent(27, true);
  recorder.reset();
  // Restored before TearDown removes the folder, and because the working folder is shared by the
  // whole test process.
  std::filesystem::current_path(started);
  EXPECT_EQ(parsed(contents(folder / "play.txt")), (std::vector<Event>{{0, ScriptAction::KeyDown, 27}}));
  EXPECT_TRUE(std::filesystem::is_empty(folder / "data"));
}

// Ctrl-C, or a kill that lets the process act, still keeps the play so far.
TEST_F(InputRecorderTest, ARunEndedByASignalPutsItsPlaySoFarInPlace) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    // Written anew for each signal, so the play saved in the previous round cannot pass for this
    // one's.
    std::ofstream(folder / "play.txt") << "keep\n";
    // The signal has to end a whole process, so the play happens in a child and the parent
    // inspects the file it leaves.
    const pid_t child = fork();
    if (child == 0) {
      std::string error;
      std::unique_ptr<InputRecorder> recorder = InputRecorder::open((folder / "play.txt").string(), error);
      recorder->keyEvent(39, true);
      recorder->framePresented();
      recorder->keyEvent(39, false);
      raise(signal);
      // Reached only if the signal did not end the child; the parent then sees a normal exit and
      // fails. _exit also skips the exit handlers copied from the parent.
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Saving the play must not swallow the signal: the parent still has to see the child die of
    // it.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    EXPECT_EQ(parsed(contents(folder / "play.txt")),
              (std::vector<Event>{{0, ScriptAction::KeyDown, 39}, {1, ScriptAction::KeyUp, 39}}));
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{"play.txt"});
  }
}

TEST_F(InputRecorderTest, AFullDiskDropsTheRecordingKeepsTheOldFileAndChangesTheExitCode) {
  std::ofstream(folder / "play.txt") << "keep\n";
  // Taken before the failure as a baseline: with nothing unsaved, a successful exit code stays 0.
  EXPECT_EQ(exitCodeAfterOutput(0), 0);
  ::testing::internal::CaptureStderr();
  {
    // A file size limit stands in for the full disk. In the script's form, 500 lines of "0 keydown
    // 39" and 500 of "0 keyup 39" come to about 12000 bytes, well past 4096.
    FileSizeLimit limit(4096);
    record([](InputRecorder& r) {
      for (int i = 0; i < 1000; ++i) r.keyEvent(39, i % 2 == 0);
    });
  }
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "recording: cannot write " + (folder / "play.txt").string() +
                      ": File too large; the play is not recorded\n");
  EXPECT_EQ(contents(folder / "play.txt"), "keep\n");
  EXPECT_EQ(namesIn(folder), std::vector<std::string>{"play.txt"});
  // The failure outlives the recorder that met it, and replaces a code of 0 but not one that
  // already reports a failure.
  EXPECT_EQ(exitCodeAfterOutput(0), unsavedOutputExitCode);
  EXPECT_EQ(exitCodeAfterOutput(3), 3) << "the program's own failure stays its code";
}

// Checked before the display opens: a refused place is named and nothing is made there.
TEST_F(InputRecorderTest, APlaceThatCannotHoldTheRecordingIsRefusedTouchingNothing) {
  std::ofstream(folder / "a-file") << "in the way";
  std::filesystem::create_symlink(folder / "a-file", folder / "link.txt");
  // Opening a pipe for writing can block until a reader comes, so the check has to go by the kind
  // of file. The link is refused too, although it points to a regular file.
  ASSERT_EQ(mkfifo((folder / "pipe.txt").c_str(), 0600), 0);
  const struct {
    std::string path;
    std::string reason;
  } cases[] = {
      {(folder / "missing" / "play.txt").string(), "No such file or directory"},
      {(folder / "a-file" / "play.txt").string(), "Not a directory"},
      {(folder / "link.txt").string(), "not a regular file"},
      {(folder / "pipe.txt").string(), "not a regular file"},
      {folder.string(), "not a regular file"},
      {"/dev/full", "not a regular file"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(InputRecorder::checkPath(c.path, error)) << c.path;
    EXPECT_EQ(error, "QUORREL_RECORD=" + c.path + ": " + c.reason);
  }
  std::string error;
  // An existing regular file and a new name in an existing folder are both accepted. The listing
  // below lacks new.txt, so even an accepted check creates nothing.
  EXPECT_TRUE(InputRecorder::checkPath((folder / "a-file").string(), error)) << error;
  EXPECT_TRUE(InputRecorder::checkPath((folder / "new.txt").string(), error)) << error;
  EXPECT_EQ(namesIn(folder), (std::vector<std::string>{"a-file", "link.txt", "pipe.txt"}));
  EXPECT_EQ(contents(folder / "a-file"), "in the way");
}

}  // namespace
}  // namespace platform::displays
